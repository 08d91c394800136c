#pragma once
// Message boxes and questions. Library code asks through messages(); a GUI program installs
// a QtMessageService (platform_widgets), tests install a ScriptedMessages.

#include <QString>

#include <vector>

namespace platform {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Information, Warning, Error, Question };
// Values of the Windows IDOK... answers, for callers that compare numbers.
enum class MsgAnswer { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

struct MsgRequest {
    QString text;
    QString caption;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 0; // index of the default button, 0 = first
};

class MessageService {
public:
    virtual ~MessageService();
    virtual MsgAnswer show(const MsgRequest& request) = 0;
};

// The installed service, or the fallback that prints to stderr and answers the default button
// (Retry is answered Cancel, so no caller loops without a user).
MessageService& messages();
// nullptr restores the fallback.
void setMessageService(MessageService* service);
// The installed service, nullptr when the fallback is in use.
MessageService* installedMessageService();

MsgAnswer messageBox(const QString& text, const QString& caption = {},
                     MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                     int defaultButton = 0);

// The buttons of a box in display order, and the answer of its default button.
std::vector<MsgAnswer> answersOf(MsgButtons buttons);
MsgAnswer defaultAnswer(const MsgRequest& request);
// What a box answers with nobody to ask: its default button, but Cancel for Retry.
MsgAnswer unattendedAnswer(const MsgRequest& request);

// A box shown the first time it is asked for only: for a failure that would otherwise come
// back with every action of the user, such as settings that cannot be stored.
class OnceMessage {
public:
    void show(const QString& text, const QString& caption = {}, MsgIcon icon = MsgIcon::None);

private:
    bool m_bShown = false;
};

class ScopedMessageService {
public:
    explicit ScopedMessageService(MessageService& service);
    ~ScopedMessageService();
    ScopedMessageService(const ScopedMessageService&) = delete;
    ScopedMessageService& operator=(const ScopedMessageService&) = delete;

private:
    MessageService* m_previous;
};

} // namespace platform
