#include "tests/support/FileSizeLimit.h"
#include "tests/writers/WriterTable.h"

#include <QDir>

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
        const int result = runWithFileSizeLimit(old.size(), [&] { return Save(w, path); });
        EXPECT_EQ(result, kModified | (w.message ? kMessage : 0));
        EXPECT_EQ(editor::EditorTest::ReadText(path).toUtf8(), old);
        EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), before) << "a temporary file was left";
    }
}

} // namespace
