#include "tests/support/FilePermissions.h"
#include "tests/support/MachineLimit.h"
#include "tests/writers/WriterTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

using TargetRightsWriters = WriterTest;

void WriteOld(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

constexpr auto kReadOnly = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
constexpr auto kReadOnlyFolder = kReadOnly | QFile::ExeOwner | QFile::ExeUser;
constexpr auto kWritableFolder = kReadOnlyFolder | QFile::WriteOwner | QFile::WriteUser;

// A save used to write beside a write-protected file and rename over it: the protection was
// bypassed, success reported and the file then belonged to whoever saved. A writable file in a
// folder the user may not write could not be saved at all: it is now written in place, its
// new and old bytes meanwhile in the private temporary folder.
TEST_F(TargetRightsWriters, ProtectedTargetsAreRefusedAndLinksFollowed) {
    const HonouredFilePermissions permissions;
    if (!permissions.hold())
        SKIP_FOR_MACHINE_LIMIT(MachineLimit::FilePermissions);
    enum class Place { File, LinkToFile, MissingFolder, NewFile };
    const struct {
        const char* name;
        Place place;
        bool protectFile;
        bool protectFolder;
        bool saves;
        int reason; // what a refusal's box names
    } situations[] = {
        {"write-protected file", Place::File, true, false, false, EACCES},
        {"writable file in a write-protected folder", Place::File, false, true, true, 0},
        {"new file in a write-protected folder", Place::NewFile, false, true, false, EACCES},
        {"link to a file", Place::LinkToFile, false, false, true, 0},
        {"link to a write-protected file", Place::LinkToFile, true, false, false, EACCES},
        {"missing folder", Place::MissingFolder, false, false, false, ENOENT},
    };
    const QString privateFolder = PrivateTemporaryFolder();
    int n = 0;
    for (const auto& s : situations) {
        SCOPED_TRACE(s.name);
        for (const Writer& w : Writers()) {
            SCOPED_TRACE(w.name);
            const QByteArray& old = w.old;
            const QString folder = Folder() + QStringLiteral("case%1/").arg(++n);
            ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("target")));
            const QString name = QString::fromLatin1(w.file);
            QString path = folder + name; // what the writer is given
            QString real = path;          // where the bytes are
            if (s.place == Place::LinkToFile) {
                real = folder + QStringLiteral("target/") + name;
                ASSERT_TRUE(QFile::link(real, path));
            } else if (s.place == Place::MissingFolder) {
                path = real = folder + QStringLiteral("missing/") + name;
            }
            if (s.place != Place::MissingFolder && s.place != Place::NewFile)
                WriteOld(real, old);
            // What the writer writes beside the file is there too, so that only the file
            // decides whether the save can be done.
            if (s.place == Place::File && s.protectFolder) {
                for (const QString& beside : w.besides(path))
                    WriteOld(beside, old);
            }
            if (s.protectFile)
                QFile::setPermissions(real, kReadOnly);
            if (s.protectFolder)
                QFile::setPermissions(folder, kReadOnlyFolder);
            const QStringList before = Entries(folder);
            const FileIdentity identity = FileIdentity::Of(real);

            const int result = Save(w, path);

            QFile::setPermissions(folder, kWritableFolder);
            if (s.saves) {
                EXPECT_EQ(result & (kSaved | kMessage), kSaved);
                const QByteArray written = editor::EditorTest::ReadText(real).toUtf8();
                EXPECT_FALSE(written.isEmpty() || written == old);
                if (s.protectFolder) {
                    EXPECT_EQ(FileIdentity::Of(real), identity);
                }
            } else {
                EXPECT_EQ(result, kModified | (w.message ? kMessage : 0));
                EXPECT_EQ(editor::EditorTest::ReadText(real).toUtf8(),
                          s.place == Place::MissingFolder || s.place == Place::NewFile
                              ? QByteArray()
                              : old);
                EXPECT_EQ(FileIdentity::Of(real), identity);
                if (s.protectFile) {
                    EXPECT_EQ(fs::status(real.toStdString()).permissions(),
                              fs::perms::owner_read | fs::perms::group_read |
                                  fs::perms::others_read);
                }
            }
            if (result & kMessage) {
                // The box used to say only "Unable To Write", never why.
                const QString box = m_messages.shownTexts().back();
                EXPECT_TRUE(box.contains(path));
                EXPECT_TRUE(box.contains(QString::fromLocal8Bit(std::strerror(s.reason))))
                    << box.toStdString();
            }
            EXPECT_EQ(QFileInfo(path).isSymLink(), s.place == Place::LinkToFile);
            EXPECT_EQ(LeftOver(folder, before, w, path), QStringList()) << "temporary files left";
            EXPECT_EQ(Entries(privateFolder), QStringList()) << "temporary files left";
        }
    }
}

} // namespace
