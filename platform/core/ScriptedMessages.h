#pragma once
// Test answerer: answers boxes from a queue and records every box shown. A box with no queued
// answer, or whose queued answer is not one of its buttons, is unexpected: it is recorded in
// unexpected() and answered as the stderr fallback would (default button, Retry as Cancel).

#include "platform/core/Messages.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace platform {

class ScriptedMessages : public MessageService {
public:
    ScriptedMessages() = default;
    ScriptedMessages(std::initializer_list<MsgAnswer> answers);

    void answer(MsgAnswer a) { m_answers.push_back(a); }
    MsgAnswer show(const MsgRequest& request) override;

    const std::vector<MsgRequest>& shown() const { return m_shown; }
    QStringList shownTexts() const;
    const std::vector<MsgRequest>& unexpected() const { return m_unexpected; }
    bool hadUnexpected() const { return !m_unexpected.empty(); }
    size_t pendingAnswers() const { return m_answers.size(); }

private:
    std::deque<MsgAnswer> m_answers;
    std::vector<MsgRequest> m_shown;
    std::vector<MsgRequest> m_unexpected;
};

} // namespace platform
