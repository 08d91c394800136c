#include "tests/support/FilePermissions.h"
#include "tests/support/MachineLimit.h"
#include "tests/writers/WriterTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

using SpecialTargetWriters = WriterTest;

// A save that waits for a reader that never comes ends the test program instead of hanging it.
class Deadline {
public:
    explicit Deadline(unsigned seconds) { ::alarm(seconds); }
    ~Deadline() { ::alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A system device that takes and drops what this user writes, for a test that may not make
// one: /dev/null, or /dev/zero where /dev/null has lost its write permissions. An empty path
// if there is none.
struct NullDevice {
    QString path;
    dev_t number = 0;
};
NullDevice WritableNullDevice() {
    for (const char* device : {"/dev/null", "/dev/zero"}) {
        struct stat st {};
        if (::access(device, W_OK) == 0 && ::stat(device, &st) == 0)
            return {QString::fromLatin1(device), st.st_rdev};
    }
    return {};
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct stat LinkStat(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Reads a pipe while a save writes into it, until told to stop and the pipe is empty.
class PipeReader {
public:
    explicit PipeReader(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)),
          m_thread([this] { Read(); }) {}
    ~PipeReader() { Stop(); }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    bool open() const { return m_fd >= 0; }
    QByteArray Stop() {
        m_done = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        return m_read;
    }

private:
    void Read() {
        char piece[4096];
        for (;;) {
            const bool last = m_done;
            pollfd p{m_fd, POLLIN, 0};
            ::poll(&p, 1, 20);
            ssize_t n;
            while ((n = ::read(m_fd, piece, sizeof piece)) > 0)
                m_read.append(piece, qsizetype(n));
            if (last)
                return;
        }
    }

    int m_fd;
    QByteArray m_read;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// Links planted at the names of the files a run makes for itself (the netlist run's
// intermediates, the post-processor's report) used to have their targets overwritten with
// netlist text and were then deleted.
TEST_F(SpecialTargetWriters, LinksAtTheRunsOwnNamesAreLeftAsTheyAre) {
    const HonouredFilePermissions permissions;
    if (!permissions.hold())
        SKIP_FOR_MACHINE_LIMIT(MachineLimit::FilePermissions);
    const struct {
        const char* ending;
        bool writable; // a target the user may write; the report is written through its link
    } planted[] = {{".tmp1", true}, {".tmp2", true}, {".tmp3", true}, {".err", false}};
    int n = 0;
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        const QString folder = Folder() + QStringLiteral("planted%1/").arg(++n);
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("victims")));
        const QString path = folder + QString::fromLatin1(w.file);
        WriteFile(path, w.old);
        QStringList links, victims;
        for (const auto& p : planted) {
            const QString victim = folder + QStringLiteral("victims/") + QLatin1String(p.ending);
            WriteFile(victim, "someone else's\n");
            if (!p.writable)
                QFile::setPermissions(victim, QFile::ReadOwner | QFile::ReadGroup);
            links << path + QLatin1String(p.ending);
            victims << victim;
            ASSERT_TRUE(QFile::link(victim, links.back()));
        }
        const QStringList before = Entries(folder);

        const int result = Save(w, path);

        EXPECT_EQ(result & kSaved, kSaved);
        EXPECT_NE(Bytes(path), w.old);
        for (qsizetype i = 0; i < links.size(); ++i) {
            EXPECT_EQ(QFileInfo(links[i]).symLinkTarget(), victims[i]) << links[i].toStdString();
            EXPECT_EQ(Bytes(victims[i]), "someone else's\n") << victims[i].toStdString();
        }
        EXPECT_EQ(LeftOver(folder, before, w, path), QStringList()) << "temporary files left";
    }
}

// Saving to a device or a pipe replaced it with a plain file and reported success; as root,
// "/dev/null" itself became a file holding the document. A pipe without a reader hung the
// settings save. Now a device is written as it is, a pipe while a program reads it, and a
// pipe that nobody reads is refused at once; the cell save, which reads its file again,
// refuses both.
TEST_F(SpecialTargetWriters, DevicesAndPipesAreWrittenNeverReplaced) {
    enum class Kind { Device, ReadPipe, UnreadPipe };
    const struct {
        const char* name;
        Kind kind;
    } situations[] = {
        {"character device", Kind::Device},
        {"pipe with a reader", Kind::ReadPipe},
        {"pipe without a reader", Kind::UnreadPipe},
    };
    const NullDevice systemDevice = WritableNullDevice();
    const Deadline deadline(120);
    int n = 0;
    for (const auto& s : situations) {
        SCOPED_TRACE(s.name);
        for (const Writer& w : Writers()) {
            SCOPED_TRACE(w.name);
            const QString folder = Folder() + QStringLiteral("special%1/").arg(++n);
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString path = folder + QString::fromLatin1(w.file);
            const QByteArray name = QFile::encodeName(path);
            dev_t device = ::makedev(1, 3);
            if (s.kind == Kind::Device) {
                // A null device of the test's own where the test may make one; the system's
                // otherwise, through a link, as only root could replace it.
                if (::mknod(name.constData(), S_IFCHR | 0666, device) != 0) {
                    if (systemDevice.path.isEmpty())
                        SKIP_FOR_MACHINE_LIMIT(MachineLimit::WritableDevice);
                    ASSERT_TRUE(QFile::link(systemDevice.path, path));
                    device = systemDevice.number;
                }
            } else {
                ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
            }
            const QStringList before = Entries(folder);
            std::optional<PipeReader> reader;
            if (s.kind == Kind::ReadPipe) {
                reader.emplace(path);
                ASSERT_TRUE(reader->open());
            }

            const int result = Save(w, path);

            struct stat st {};
            ASSERT_EQ(::stat(name.constData(), &st), 0);
            if (s.kind == Kind::Device) {
                EXPECT_TRUE(S_ISCHR(st.st_mode));
                EXPECT_EQ(st.st_rdev, device);
            } else {
                EXPECT_TRUE(S_ISFIFO(st.st_mode));
            }
            if (s.kind == Kind::UnreadPipe || !w.writesDevices) {
                EXPECT_EQ(result, kModified | (w.message ? kMessage : 0));
            } else {
                EXPECT_EQ(result & kSaved, kSaved);
            }
            if (reader) {
                EXPECT_EQ(reader->Stop().isEmpty(), !w.writesDevices);
            }
            EXPECT_EQ(LeftOver(folder, before, w, path), QStringList()) << "temporary files left";
        }
    }
}

// A link to a file not made yet ("out.sp -> sim/out.sp") became a plain file, and the
// simulator reading sim/out.sp never saw the netlist.
TEST_F(SpecialTargetWriters, DanglingLinkGetsItsTargetMade) {
    int n = 0;
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        const QString folder = Folder() + QStringLiteral("dangling%1/").arg(++n);
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("sim")));
        const QString name = QString::fromLatin1(w.file);
        const QString path = folder + name;
        const QString target = folder + QStringLiteral("sim/") + name;
        ASSERT_EQ(::symlink(QFile::encodeName(QStringLiteral("sim/") + name).constData(),
                            QFile::encodeName(path).constData()),
                  0);
        const QStringList before = Entries(folder);

        const int result = Save(w, path);

        EXPECT_EQ(result & kSaved, kSaved);
        EXPECT_TRUE(S_ISLNK(LinkStat(path).st_mode));
        EXPECT_TRUE(QFileInfo(target).isFile());
        EXPECT_FALSE(Bytes(target).isEmpty());
        QStringList made = LeftOver(folder, before, w, path);
        made.removeOne(QStringLiteral("sim/") + name);
        EXPECT_EQ(made, QStringList()) << "temporary files left";
    }
}

} // namespace
