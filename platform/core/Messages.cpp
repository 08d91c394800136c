/*
 * Sends every message box through one process-wide MessageService: the installed one, or a
 * fallback that prints to stderr and answers as an unattended run would. ScopedMessageService
 * installs a service for its lifetime and restores the previous one, so scopes must end in reverse
 * order.
 */
#include "platform/core/Messages.h"

#include <cstdio>

namespace platform {

namespace {

class StderrMessageService : public MessageService {
public:
    // The caption, when present, is printed before the text on one line.
    MsgAnswer show(const MsgRequest& request) override {
        const QByteArray caption = request.caption.toUtf8();
        const QByteArray text = request.text.toUtf8();
        if (caption.isEmpty())
            std::fprintf(stderr, "%s\n", text.constData());
        else
            std::fprintf(stderr, "%s: %s\n", caption.constData(), text.constData());
        return unattendedAnswer(request);
    }
};

MessageService* g_installed = nullptr;

} // namespace

MessageService::~MessageService() = default;

MessageService& messages() {
    // The fallback is created on first use.
    static StderrMessageService fallback;
    return g_installed ? *g_installed : fallback;
}

// A null pointer brings back the stderr fallback; the caller keeps ownership.
void setMessageService(MessageService* service) {
    g_installed = service;
}

MessageService* installedMessageService() {
    return g_installed;
}

MsgAnswer messageBox(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon,
                     int defaultButton) {
    return messages().show(MsgRequest{text, caption, buttons, icon, defaultButton});
}

void OnceMessage::show(const QString& text, const QString& caption, MsgIcon icon) {
    // A box is shown once per object; later calls are ignored, even with other text.
    if (m_bShown)
        return;
    m_bShown = true;
    messageBox(text, caption, MsgButtons::Ok, icon);
}

std::vector<MsgAnswer> answersOf(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        return {MsgAnswer::Ok};
    case MsgButtons::OkCancel:
        return {MsgAnswer::Ok, MsgAnswer::Cancel};
    case MsgButtons::YesNo:
        return {MsgAnswer::Yes, MsgAnswer::No};
    case MsgButtons::YesNoCancel:
        return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    case MsgButtons::RetryCancel:
        return {MsgAnswer::Retry, MsgAnswer::Cancel};
    }
    // This is reached only for a value outside the enumerators.
    return {MsgAnswer::Ok};
}

MsgAnswer defaultAnswer(const MsgRequest& request) {
    const auto answers = answersOf(request.buttons);
    const bool inRange =
        request.defaultButton >= 0 && size_t(request.defaultButton) < answers.size();
    // A default index out of range falls back to the first button: YesNo with defaultButton 2
    // answers Yes.
    return answers[inRange ? size_t(request.defaultButton) : 0];
}

MsgAnswer unattendedAnswer(const MsgRequest& request) {
    const MsgAnswer answer = defaultAnswer(request);
    // An unattended RetryCancel box never answers Retry, even when Retry is the default.
    return answer == MsgAnswer::Retry ? MsgAnswer::Cancel : answer;
}

// The previous service is saved, and the destructor restores it.
ScopedMessageService::ScopedMessageService(MessageService& service) : m_previous(g_installed) {
    g_installed = &service;
}

ScopedMessageService::~ScopedMessageService() {
    g_installed = m_previous;
}

} // namespace platform
