#pragma once

#include "editor/CCirvoDoc.h"
#include "tests/editor/EditorTestSupport.h"

#include <QString>
#include <QStringList>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <vector>

// What a writer said about a save: whether it claimed success and whether the document still
// counts as changed (true where the writer has no document).
struct Outcome {
    bool saved;
    bool modified;
};

struct Writer {
    const char* name;
    const char* file; // a name of the kind the writer saves
    std::function<Outcome(const QString&)> save;
    bool message; // the writer itself shows a failure
    // Files the writer may write beside path besides path itself (a report, other outputs).
    std::function<QStringList(const QString& path)> besides = [](const QString&) {
        return QStringList();
    };
    // What the file holds before the save: what the writer replaces without asking.
    QByteArray old = "old\n";
    // Writes a device or a pipe as it is; a writer that reads its file again refuses them.
    bool writesDevices = true;
};

// What a file is beyond its bytes: a save must keep it.
struct FileIdentity {
    ino_t inode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    nlink_t links = 0;

    static FileIdentity Of(const QString& path) {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return {};
        return {st.st_ino, st.st_uid, st.st_gid, mode_t(st.st_mode & 07777), st.st_nlink};
    }
    // The same apart from the inode, which a rename changes.
    bool SameOwnersModeAndLinks(const FileIdentity& other) const {
        return owner == other.owner && group == other.group && mode == other.mode &&
               links == other.links;
    }
    bool operator==(const FileIdentity&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const FileIdentity& id) {
        return out << "inode " << id.inode << ", owner " << id.owner << ':' << id.group << ", mode "
                   << std::oct << id.mode << std::dec << ", links " << id.links;
    }
};

// Bits of what a save did, as Save returns them.
constexpr int kSaved = 1, kModified = 2, kMessage = 4;

// Every writer of the suite, each saving a small document of its kind.
class WriterTest : public editor::EditorTest {
protected:
    // Runs the writer: kSaved when it claimed success, kModified when its document still counts
    // as changed, kMessage when it showed a message.
    int Save(const Writer& writer, const QString& path) {
        const qsizetype shown = m_messages.shownTexts().size();
        const Outcome outcome = writer.save(path);
        return (outcome.saved ? kSaved : 0) | (outcome.modified ? kModified : 0) |
               (m_messages.shownTexts().size() > shown ? kMessage : 0);
    }

    // A table whose cirvo document is opened anew, with an edited cell; an earlier table's
    // document is closed.
    std::vector<Writer> Writers();

    // Every name below folder, links included, so that a temporary left anywhere shows.
    static QStringList Entries(const QString& folder);
    // The names below folder that were not there before and are not among what the writer
    // writes beside path: the temporaries a save left behind.
    static QStringList LeftOver(const QString& folder, const QStringList& before,
                                const Writer& writer, const QString& path);

    // Closes the document as the application does before dropping it: a document dropped
    // unclosed left its cell in the cache pointing at it, and the next save read freed memory.
    void CloseDocument() {
        if (m_doc)
            m_doc->OnCloseDocument();
        m_doc.reset();
    }

    // Points TMPDIR, where a save puts its temporaries when the file's folder takes none, at a
    // new folder of the test's until the test ends, so that one left there shows; returns it.
    QString PrivateTemporaryFolder() {
        const QString folder = Folder() + QStringLiteral("private");
        EXPECT_TRUE(QDir().mkpath(folder));
        m_previousTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(folder));
        return folder;
    }

    void TearDown() override {
        CloseDocument();
        if (m_previousTemp)
            qputenv("TMPDIR", *m_previousTemp);
        editor::EditorTest::TearDown();
    }

private:
    std::unique_ptr<editor::CCirvoDoc> m_doc;
    std::optional<QByteArray> m_previousTemp;
    // Inputs the table's writers read, apart from the folder a test watches.
    QTemporaryDir m_inputs;
};
