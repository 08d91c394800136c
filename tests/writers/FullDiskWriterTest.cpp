#include "tests/support/FileSizeLimit.h"
#include "tests/writers/WriterTable.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace {

using FullDiskWriters = WriterTest;

// Before these writers went through one checked writer, a cell save on a full disk renamed an
// empty file over the old one and reported success; the plovik exports cut the old file in
// place.
TEST_F(FullDiskWriters, EveryWriterKeepsTheOldFileAndSaysItFailed) {
    const std::vector<Writer> writers = Writers();
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        const QByteArray& old = w.old;
        const QString path = Folder() + QString::fromLatin1(w.file);
        QFile::remove(path);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        const QStringList before = QDir(Folder()).entryList(QDir::Files);
        // The box used to say only "Unable To Write", never why; the child says whether it did.
        constexpr int kNamesReason = 8;
        const int result = runWithFileSizeLimit(old.size(), [&] {
            const int saved = Save(w, path);
            const bool named =
                (saved & kMessage) && m_messages.shownTexts().back().contains(
                                          QString::fromLocal8Bit(std::strerror(EFBIG)));
            return saved | (named ? kNamesReason : 0);
        });
        EXPECT_EQ(result, kModified | (w.message ? kMessage | kNamesReason : 0));
        EXPECT_EQ(editor::EditorTest::ReadText(path).toUtf8(), old);
        EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), before) << "a temporary file was left";
    }
}

} // namespace
