#include "tests/support/MachineLimit.h"
#include "tests/writers/WriterTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void PutFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Sets or clears a folder's append-only flag; false where the file system or the user cannot
// (only root may set it).
bool SetAppendOnly(const QString& folder, bool on) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

bool WriteProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY);
    const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (fd >= 0)
        ::close(fd);
    return written;
}

// Gives the process a mount table of its own, as root or as a user in a user namespace of its
// own (mapped to itself), so that a bind mount reaches nobody else. In a chroot "/" is no mount
// point and cannot be made private (EINVAL): root mounts all the same, and the bind is undone
// before the process ends, which takes any copy that spread to other mount tables with it.
bool OwnMountTable() {
    if (::geteuid() == 0)
        return ::unshare(CLONE_NEWNS) == 0 &&
               (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 ||
                errno == EINVAL);
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
           WriteProcFile("/proc/self/setgroups", "deny") &&
           WriteProcFile("/proc/self/uid_map",
                         std::to_string(uid) + ' ' + std::to_string(uid) + " 1") &&
           WriteProcFile("/proc/self/gid_map",
                         std::to_string(gid) + ' ' + std::to_string(gid) + " 1") &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

constexpr int kNoMount = 64; // what a child that could not mount ends with

// Runs save in a child process in which source is bound onto path; what Save returned, or
// kNoMount.
int SaveWithFileMountedAt(const QString& source, const QString& path,
                          const std::function<int()>& save) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const QByteArray target = QFile::encodeName(path);
        if (!OwnMountTable() || ::mount(QFile::encodeName(source).constData(), target.constData(),
                                        nullptr, MS_BIND, nullptr) != 0)
            ::_exit(kNoMount);
        const int result = save();
        ::umount2(target.constData(), MNT_DETACH);
        ::_exit(result);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A path of exactly length bytes: folder, then folders of long names, then name.
QString PathOfLength(const QString& folder, const QString& name, qsizetype length) {
    QString path = folder;
    for (qsizetype room = length - folder.size() - name.size(); room > 0;) {
        // Never less than two bytes left for the last folder, its name and its slash.
        const qsizetype part = room > 250 ? 200 : room - 1;
        path += QString(part, QChar('d')) + QChar('/');
        room -= part + 1;
    }
    return path + name;
}

enum class Place { AppendOnlyFile, AppendOnlyNewFile, BoundFile, LongPath };

struct PlaceRow {
    const char* name;
    Place place;
    bool saves;
};

// Each place is a test of its own, so that one the machine cannot make here is counted as
// skipped, with its reason, rather than passing unrun.
class PlaceWriterRows : public WriterTest, public testing::WithParamInterface<PlaceRow> {};

const PlaceRow kPlaceRows[] = {
    {"FileInAnAppendOnlyFolder", Place::AppendOnlyFile, true},
    {"NewFileInAnAppendOnlyFolder", Place::AppendOnlyNewFile, false},
    {"FileThatIsASingleFileBindMount", Place::BoundFile, true},
    // Room is left for the report the netlist run writes beside, path + ".err".
    {"PathOf4091Bytes", Place::LongPath, true},
};

// Whether the machine lets this test make the place; the reason it does not, else empty.
std::string PlaceCannotBeMade(Place place, const QString& folder) {
    if (place == Place::AppendOnlyFile || place == Place::AppendOnlyNewFile) {
        const bool made = SetAppendOnly(folder, true);
        SetAppendOnly(folder, false);
        if (!made)
            return machineLimitReason(MachineLimit::AppendOnlyFolder);
    }
    if (place == Place::BoundFile &&
        SaveWithFileMountedAt(folder, folder, [] { return 0; }) == kNoMount)
        return machineLimitReason(MachineLimit::OwnMountTable);
    return {};
}

// In an append-only folder every save used to leave a temporary it could not remove; a file
// that is a single-file bind mount could not be saved (no rename reaches it), the settings file
// without a word; a path a few bytes short of the limit could not be saved, as its temporary's
// name was longer; and a refusal's box gave no reason. Existing files there are now written in
// place, nothing is left behind, and a refusal names what the system said. As an ordinary user
// the append-only and bind-mount places used to pass unrun.
TEST_P(PlaceWriterRows, AppendOnlyFolderBoundFileAndLongPath) {
    const PlaceRow& s = GetParam();
    if (const std::string reason = PlaceCannotBeMade(s.place, Folder()); !reason.empty())
        GTEST_SKIP() << kNotAllowedHere << reason;
    const bool appendOnly = s.place == Place::AppendOnlyFile || s.place == Place::AppendOnlyNewFile;
    const QString privateFolder = PrivateTemporaryFolder();
    int n = 0;
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        const QString folder = Folder() + QStringLiteral("place%1/").arg(++n);
        const QString name = QString::fromLatin1(w.file);
        const QString path =
            s.place == Place::LongPath ? PathOfLength(folder, name, 4091) : folder + name;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        const QString source = folder + QStringLiteral("mounted");
        if (s.place != Place::AppendOnlyNewFile)
            PutFile(path, w.old);
        if (s.place == Place::BoundFile)
            PutFile(source, w.old);
        if (s.place == Place::AppendOnlyFile) {
            // What the writer writes beside is there too: only the file itself counts.
            for (const QString& beside : w.besides(path))
                PutFile(beside, w.old);
        }
        if (appendOnly) {
            ASSERT_TRUE(SetAppendOnly(folder, true));
        }
        const QStringList before = Entries(folder);
        const FileIdentity identity = FileIdentity::Of(path);

        int result;
        if (s.place == Place::BoundFile) {
            result = SaveWithFileMountedAt(source, path, [&] { return Save(w, path); });
            ASSERT_NE(result, kNoMount);
        } else {
            result = Save(w, path);
        }
        if (appendOnly)
            SetAppendOnly(folder, false);

        const QString written = s.place == Place::BoundFile ? source : path;
        if (s.saves) {
            EXPECT_EQ(result & (kSaved | kMessage), kSaved);
            const QByteArray bytes = editor::EditorTest::ReadText(written).toUtf8();
            EXPECT_FALSE(bytes.isEmpty() || bytes == w.old);
            if (s.place != Place::LongPath) {
                EXPECT_EQ(FileIdentity::Of(path), identity);
            }
        } else {
            EXPECT_EQ(result, kModified | (w.message ? kMessage : 0));
            EXPECT_FALSE(QFile::exists(path));
        }
        if (s.place == Place::BoundFile) {
            EXPECT_EQ(editor::EditorTest::ReadText(path).toUtf8(), w.old);
        }
        // A box shown in the child of the bound file is not among this process's.
        if ((result & kMessage) && s.place != Place::BoundFile) {
            const QString box = m_messages.shownTexts().back();
            EXPECT_TRUE(box.contains(path)) << box.toStdString();
            EXPECT_TRUE(box.contains(QString::fromLocal8Bit(std::strerror(EPERM))))
                << box.toStdString();
        }
        EXPECT_EQ(LeftOver(folder, before, w, path), QStringList()) << "temporary files left";
        EXPECT_EQ(Entries(privateFolder), QStringList()) << "temporary files left";
    }
}

INSTANTIATE_TEST_SUITE_P(PlaceWriters, PlaceWriterRows, testing::ValuesIn(kPlaceRows),
                         [](const testing::TestParamInfo<PlaceRow>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
