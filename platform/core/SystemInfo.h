#pragma once
// Clock, user and host, injectable so tests get fixed stamps.

#include <QDateTime>
#include <QString>

namespace platform {

class SystemInfo {
public:
    virtual ~SystemInfo();
    virtual QDateTime now();
    // $USER, else the password entry of the real user id.
    virtual QString userName();
    virtual QString hostName();
};

// The installed SystemInfo, or the real one.
SystemInfo& systemInfo();
// nullptr restores the real one.
void setSystemInfo(SystemInfo* info);

class FixedSystemInfo : public SystemInfo {
public:
    FixedSystemInfo(QDateTime now, QString user, QString host)
        : m_now(std::move(now)), m_user(std::move(user)), m_host(std::move(host)) {}
    QDateTime now() override { return m_now; }
    QString userName() override { return m_user; }
    QString hostName() override { return m_host; }
    void setNow(const QDateTime& now) { m_now = now; }

private:
    QDateTime m_now;
    QString m_user;
    QString m_host;
};

} // namespace platform
