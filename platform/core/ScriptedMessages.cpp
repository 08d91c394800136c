/*
 * Every box is recorded in shown(), and the queued answer at the front is used up even when it
 * fits none of the box's buttons; that box is then recorded as unexpected and given the unattended
 * answer.
 */
#include "platform/core/ScriptedMessages.h"

#include <algorithm>

namespace platform {

ScriptedMessages::ScriptedMessages(std::initializer_list<MsgAnswer> answers) : m_answers(answers) {}

MsgAnswer ScriptedMessages::show(const MsgRequest& request) {
    m_shown.push_back(request);
    if (!m_answers.empty()) {
        const MsgAnswer a = m_answers.front();
        m_answers.pop_front();
        const auto buttons = answersOf(request.buttons);
        if (std::find(buttons.begin(), buttons.end(), a) != buttons.end())
            return a;
    }
    m_unexpected.push_back(request);
    return unattendedAnswer(request);
}

QStringList ScriptedMessages::shownTexts() const {
    QStringList texts;
    for (const auto& r : m_shown)
        texts << r.text;
    return texts;
}

} // namespace platform
