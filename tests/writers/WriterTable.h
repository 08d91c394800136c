#pragma once

#include "editor/CCirvoDoc.h"
#include "tests/editor/EditorTestSupport.h"

#include <QString>

#include <functional>
#include <memory>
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

    void TearDown() override {
        m_doc.reset();
        editor::EditorTest::TearDown();
    }

private:
    std::unique_ptr<editor::CCirvoDoc> m_doc;
};
