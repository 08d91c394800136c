#include "platform/files/SaveLock.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MachineLimit.h"
#include "tests/writers/WriterTable.h"

#include <QDir>
#include <QFile>

#include <csignal>

#include <optional>
#include <string>

namespace {

using SharedFileWriters = WriterTest;

// Someone the test may give a file to: no user of the machine needs to exist for that.
constexpr uid_t kOtherOwner = 4242;
constexpr gid_t kSharedGroup = 4242;

// A name of the longest a folder holds, 255 bytes, ending as file does; its Japanese
// characters put the limit inside a character.
QString LongestName(const QString& file) {
    const QString ending = file.mid(file.indexOf(QChar('.')));
    const qsizetype room = 255 - ending.toUtf8().size();
    return QString(room / 3, QChar(0x65E5)) + QString(room % 3, QChar('a')) + ending;
}

enum class Sharing { Private, HardLinked, OtherOwner, LongestName };

struct SharingRow {
    const char* name;
    Sharing kind;
    bool sameInode; // written in place: a rename could not keep what the file is
};

// Each situation is a test of its own, so that one the machine cannot make here is counted
// as skipped, with its reason, rather than passing unrun.
class SharedFileWriterRows : public WriterTest, public testing::WithParamInterface<SharingRow> {};

const SharingRow kSharingRows[] = {
    {"PrivateFile", Sharing::Private, false},
    {"FileWithASecondHardLink", Sharing::HardLinked, true},
    {"FileOfAnotherMemberOfItsGroup", Sharing::OtherOwner, true},
    {"NameOf255Bytes", Sharing::LongestName, false},
};

// A save used to put a new file in the old one's place by a rename: a file shared with the
// group came back owned by whoever saved it, another hard link kept the old bytes, a private
// file became readable to all, and a name of 249 bytes or more could not be saved at all.
// As an ordinary user the file of another member of the group used to pass unrun.
TEST_P(SharedFileWriterRows, SaveKeepsOwnerGroupModeAndLinks) {
    const SharingRow& s = GetParam();
    if (s.kind == Sharing::OtherOwner && ::geteuid() != 0)
        SKIP_FOR_MACHINE_LIMIT(MachineLimit::OtherOwner);
    int n = 0;
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        const QByteArray& old = w.old;
        const QString folder = Folder() + QStringLiteral("shared%1/").arg(++n);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QString::fromLatin1(w.file);
        const QString path = folder + (s.kind == Sharing::LongestName ? LongestName(file) : file);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
            f.write(old);
        }
        const QString twin = folder + QStringLiteral("twin");
        if (s.kind == Sharing::Private)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        if (s.kind == Sharing::HardLinked) {
            ASSERT_EQ(::link(QFile::encodeName(path), QFile::encodeName(twin)), 0);
        }
        if (s.kind == Sharing::OtherOwner) {
            ASSERT_EQ(::chown(QFile::encodeName(path), kOtherOwner, kSharedGroup), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(path), 0664), 0);
        }
        const QStringList before = Entries(folder);
        const FileIdentity identity = FileIdentity::Of(path);

        int result = 0;
        {
            // As a member of the group who may write the file but not give one away.
            std::optional<WithoutCapability> member;
            if (s.kind == Sharing::OtherOwner)
                member.emplace(CAP_CHOWN);
            ASSERT_TRUE(!member || member->active());
            result = Save(w, path);
        }

        EXPECT_EQ(result & kSaved, kSaved);
        const QString written = editor::EditorTest::ReadText(path);
        EXPECT_FALSE(written.isEmpty() || written.toUtf8() == old);
        const FileIdentity now = FileIdentity::Of(path);
        EXPECT_TRUE(now.SameOwnersModeAndLinks(identity)) << now << " was " << identity;
        if (s.sameInode) {
            EXPECT_EQ(now.inode, identity.inode);
        }
        if (s.kind == Sharing::HardLinked) {
            EXPECT_EQ(editor::EditorTest::ReadText(twin), written);
        }
        EXPECT_EQ(LeftOver(folder, before, w, path), QStringList()) << "temporary files left";
    }
}

INSTANTIATE_TEST_SUITE_P(SharedFileWriters, SharedFileWriterRows, testing::ValuesIn(kSharingRows),
                         [](const testing::TestParamInfo<SharingRow>& row) {
                             return std::string(row.param.name);
                         });

// A save into a file with a second hard link, killed while it copied the old text aside, left
// that copy cut short under the name that says it holds the old text.
TEST_F(SharedFileWriters, SaveKilledWhileKeepingTheOldTextLeavesNoPartialCopy) {
    QByteArray filler;
    for (int i = 0; i < 20000; ++i)
        filler += "* old line " + QByteArray::number(i) + '\n';
    int n = 0;
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        const QByteArray old = w.old + filler;
        const QString folder = Folder() + QStringLiteral("killed%1/").arg(++n);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QString::fromLatin1(w.file);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
            f.write(old);
        }
        ASSERT_EQ(
            ::link(QFile::encodeName(path), QFile::encodeName(folder + QStringLiteral("twin"))), 0);

        // Ended by the file size limit part way through the old text's copy.
        runWithFileSizeLimit(rlim_t(old.size() / 2), [&] {
            std::signal(SIGXFSZ, SIG_DFL);
            return Save(w, path);
        });

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".before-save")));

        // The killed save's lock file stayed for good (13 a run); the next save removes it.
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        const QString lockFile =
            QString::fromStdString(platform::saveLockPath(st.st_dev, st.st_ino));
        EXPECT_EQ(Save(w, path) & kSaved, kSaved);
        EXPECT_FALSE(!lockFile.isEmpty() && QFile::exists(lockFile)) << "lock file left behind";
    }
}

} // namespace
