/*
 * Tests how CellLoader finds cell files through the caller's folder and the library folders,
 * caches them by the referenced name, fills info presets, asks the user through message boxes when
 * a file cannot be read, and binds instances to cells down to a given depth. Each test builds
 * files in the fixture's temporary tree, calls LoadCell or LoadCellTree with a calling cell, and
 * then checks the cache, the returned cell and the boxes shown. The CellLoad fixture installs its
 * BoxWithAction as the message service for the whole test, so every box is answered from the queue
 * the test filled beforehand.
 */
#include "tests/model/CellFolderTree.h"
#include "tests/support/MachineLimit.h"

#include "model/CellLoader.h"
#include "platform/core/ScriptedMessages.h"

#include <QDateTime>
#include <QFile>

#include <functional>

namespace model {

namespace {

using platform::MsgAnswer;

// Answers boxes from a queue, running an action first where one is queued: lets a test
// change the files while the user looks at the box.
class BoxWithAction : public platform::ScriptedMessages {
public:
    // Actions and answers sit in separate queues, and show pops one action per box, so an action
    // lines up with its answer only while every earlier box also had an action queued.
    void answerAfter(std::function<void()> action, MsgAnswer a) {
        m_actions.push_back(std::move(action));
        answer(a);
    }
    // The action runs before the queued answer is returned, so the files have already changed when
    // the loader acts on that answer.
    MsgAnswer show(const platform::MsgRequest& request) override {
        if (!m_actions.empty()) {
            m_actions.front()();
            m_actions.pop_front();
        }
        return ScriptedMessages::show(request);
    }

private:
    std::deque<std::function<void()>> m_actions;
};

// Builds the exact text expected for a missing cell from the caller's full path, the file name
// searched for, the caller's file name and the referenced name as written.
QString MissingText(const QString& callerPath, const QString& fileName, const QString& callerFile,
                    const QString& name) {
    return callerPath + "で呼び出しているセル'" + fileName +
           "' がライブラリパス内で見つかりませんでした。\n\n"
           "1) ライブラリパスの設定は、問題ありませんか？\n"
           "2) 既に実体のないセルなら、テキストエディタで" +
           callerFile + "を開き、このセルを呼び出している'Schema Icon " + name +
           " ....'の行を探し、その行を削除してください。";
}

} // namespace

class CellLoad : public CellFolderTree {
protected:
    // boxes is declared before m_scripted, so it is already constructed when the service is built
    // from it.
    CellLoad() : m_scripted(boxes) {}
    BoxWithAction boxes;

private:
    platform::ScopedMessageService m_scripted;
};

// Emptying the file after the first load shows that the second call returns the cached cell
// without rereading it: the two elements come from the first content.
TEST_F(CellLoad, ReadsOnceAndCachesUnderTheReferencedName) {
    Make("libA/nch.trz", "Schema Line {0 0} {10 0} \nSchema Line {0 0} {0 10} \n");
    CCircuit& top = Caller();
    CCircuit* first = CellLoader::LoadCell(top, "nch");
    Make("libA/nch.trz", "");
    EXPECT_EQ(CellLoader::LoadCell(top, "nch"), first);
    EXPECT_EQ(first->m_listElements.size(), 2u);
    EXPECT_EQ(first->m_strPathName, Path("libA/nch.trz"));
    EXPECT_EQ(ctx().cellCache.Lookup("nch"), first);

    // Another spelling of the same file is another cache entry.
    CCircuit* second = CellLoader::LoadCell(top, "nch.trz");
    // "nch.trz" resolves to the same file but gets its own cache key and its own cell, whose cell
    // name still drops the extension.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->m_strCellName, "nch");
    EXPECT_EQ(ctx().cellCache.Lookup("nch.trz"), second);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(CellLoad, InfoPresetsComeFromTheFilesModificationTime) {
    struct Case {
        QByteArray content;
        QString editor;
    };
    // A file without an Info line gets the fixed old-version editor text, while an Info $EDITOR
    // line supplies its own value.
    const Case cases[] = {
        {"Schema Line {0 0} {1 1} \n", "by Trazel Old Version"},
        {"Info $EDITOR editor1\nSchema Line {0 0} {1 1} \n", "editor1"},
    };
    const QDateTime stamp(QDate(2021, 3, 4), QTime(5, 6, 7));
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QString("cell%1").arg(n++);
        Make("work/" + name + ".trz", c.content);
        QFile file(Path("work/" + name + ".trz"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The time is set after Make has closed the file, because any later write would move the
        // modification time again.
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        file.close();

        // Each case uses a different name, so the cache never hands back the previous case's cell.
        const CCircuit* cell = CellLoader::LoadCell(Caller(), name);
        EXPECT_EQ(*cell->m_mapInfo.Lookup("$MDATE"), "2021/03/04");
        EXPECT_EQ(*cell->m_mapInfo.Lookup("$MTIME"), "05:06:07");
        EXPECT_EQ(*cell->m_mapInfo.Lookup("$EDITOR"), c.editor);
    }

    CCircuit unknown;
    // An invalid QDateTime gives placeholder dashes instead of a formatted date and time.
    CellLoader::SetInfoPresets(unknown, QDateTime());
    EXPECT_EQ(*unknown.m_mapInfo.Lookup("$MDATE"), "--/--/--");
    EXPECT_EQ(*unknown.m_mapInfo.Lookup("$MTIME"), "--:--:--");
}

TEST_F(CellLoad, CancelCachesAnEmptyCellAndAsksOnce) {
    boxes.answer(MsgAnswer::Cancel);
    CCircuit& top = Caller();
    // Even with Cancel, LoadCell returns a cell rather than null: it is empty, has no info, and
    // has a path in the caller's folder.
    CCircuit* cell = CellLoader::LoadCell(top, "nch");

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              MissingText(Path("work/top.trz"), "nch.trz", "top.trz", "nch"));
    EXPECT_EQ(boxes.shown()[0].buttons, platform::MsgButtons::RetryCancel);
    EXPECT_TRUE(cell->m_listElements.empty());
    EXPECT_TRUE(cell->m_mapInfo.isEmpty());
    EXPECT_EQ(cell->m_strPathName, Path("work/nch.trz"));

    // The empty cell stays, even once the file exists.
    Make("work/nch.trz");
    // The cached empty cell is returned again with no second box, so the file created in between
    // is never read.
    EXPECT_EQ(CellLoader::LoadCell(top, "nch"), cell);
    EXPECT_TRUE(cell->m_listElements.empty());
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(boxes.hadUnexpected());
}

TEST_F(CellLoad, RetryOpensTheSamePathAgain) {
    // A file appearing in a library folder is not looked for again ...
    boxes.answerAfter([this] { Make("libA/nch.trz"); }, MsgAnswer::Retry);
    // ... while one at the path named in the box is read.
    boxes.answerAfter([this] { Make("work/nch.trz", "Schema Wire {0 0} {0 20} \n"); },
                      MsgAnswer::Retry);
    // The first Retry finds nothing new and a second box appears; the second Retry reads the file
    // written at the caller's folder path.
    const CCircuit* cell = CellLoader::LoadCell(Caller(), "nch");

    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(cell->m_strPathName, Path("work/nch.trz"));
    ASSERT_EQ(cell->m_listElements.size(), 1u);
    // The single Wire element shows that the content came from the work file, not from the default
    // line Make wrote into libA.
    EXPECT_EQ(cell->m_listElements.front()->m_nKind, EditMode::Wire);
    EXPECT_FALSE(boxes.hadUnexpected());
}

TEST_F(CellLoad, NameLeavingTheFoldersIsNotOpened) {
    Make("outside.trz");
    boxes.answer(MsgAnswer::Cancel);
    CCircuit& top = Caller();
    // From work/ this name would reach root/outside.trz, which exists, yet the loader reports the
    // cell missing and returns it empty.
    const CCircuit* cell = CellLoader::LoadCell(top, "../outside");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              MissingText(Path("work/top.trz"), "../outside.trz", "top.trz", "../outside"));
    EXPECT_TRUE(cell->m_listElements.empty());
}

TEST_F(CellLoad, ReadErrorCachesNothingHalfRead) {
    // Reading this kernel file fails at its first byte.
    if (!QFile::exists("/proc/self/mem"))
        SKIP_FOR_MACHINE_LIMIT(MachineLimit::ProcessMemoryFile);
    // Replaces the set's folders so that the search reaches the kernel file.
    ctx().libPathSets[0].m_listFolders = {"/proc/self/"};
    boxes.answer(MsgAnswer::Cancel);
    const CCircuit* cell = CellLoader::LoadCell(Caller(), "mem");
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(cell->m_listElements.empty());
    EXPECT_TRUE(cell->m_mapInfo.isEmpty());
}

namespace {
// kTop places mid twice, once overriding w and once not; kMid declares w with a default of 1u and
// places leaf.
const QByteArray kTop = "Schema Icon mid {0 0} R0  -w {5u}\n"
                        "Schema Icon mid {100 0} R0 \n";
const QByteArray kMid = "Symbol Property {0 0} w {1u}\n"
                        "Schema Icon leaf {0 0} R0 \n";
} // namespace

TEST_F(CellLoad, TreeBindsOneLevel) {
    Make("work/top.trz", kTop);
    Make("libA/mid.trz", kMid);
    Make("libA/leaf.trz");
    // The caller sits in work/, so top is found there; depth 1 binds top's instances but not
    // mid's.
    CCircuit* top = CellLoader::LoadCellTree(Caller("work/scratch.trz"), "top", 1);

    const CCircuit* mid = ctx().cellCache.Lookup("mid");
    ASSERT_NE(mid, nullptr);
    ASSERT_EQ(top->m_listElements.size(), 2u);
    const CCirvoElement& set = *top->m_listElements.front();
    const CCirvoElement& unset = *top->m_listElements.back();
    EXPECT_EQ(set.m_pCell, mid);
    EXPECT_EQ(unset.m_pCell, mid);
    // The instance that sets w keeps 5u, and the other receives mid's default of 1u.
    EXPECT_EQ(set.GetPropertyValue("$w"), "5u");
    EXPECT_EQ(unset.GetPropertyValue("$w"), "1u");
    // The referenced cell's own instances stay unbound, and their cells unread.
    EXPECT_EQ(mid->m_listElements.back()->m_pCell, nullptr);
    EXPECT_EQ(ctx().cellCache.Lookup("leaf"), nullptr);
}

TEST_F(CellLoad, DepthZeroOnlyLoads) {
    Make("work/top.trz", kTop);
    Make("libA/mid.trz", kMid);
    CCircuit* top = CellLoader::LoadCellTree(Caller(), "top", 0);
    EXPECT_EQ(top->m_listElements.front()->m_pCell, nullptr);
    // Only top is read at depth zero; mid never enters the cache.
    EXPECT_EQ(ctx().cellCache.size(), 1);
}

TEST_F(CellLoad, TreeOfACachedCellSearchesFromItsFolderAndBindsAgain) {
    // "mid" is cached from a folder that is neither the caller's nor a library folder; its
    // "leaf" lives only there.
    Make("other/mid.trz", kMid);
    Make("other/leaf.trz", "Symbol Property {0 0} w {1u}\n");
    // LoadCell alone reads mid without binding its leaf instance.
    CCircuit* mid = CellLoader::LoadCell(Caller("other/any.trz"), "mid");
    CCirvoElement& leafInstance = *mid->m_listElements.back();
    ASSERT_EQ(leafInstance.m_pCell, nullptr);

    // The caller is now in work/, yet leaf is found in other/, because the tree search starts from
    // the cached cell's own folder.
    EXPECT_EQ(CellLoader::LoadCellTree(Caller("work/top.trz"), "mid", 1), mid);
    const CCircuit* leaf = ctx().cellCache.Lookup("leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->m_strPathName, Path("other/leaf.trz"));
    EXPECT_EQ(leafInstance.m_pCell, leaf);

    // Binding runs again on bound instances: values come back from the record's options.
    leafInstance.SetPropertyValue("$w", "9u");
    // The 9u set on the already bound instance is lost when binding runs again, and no box
    // appeared at any step.
    CellLoader::LoadCellTree(Caller(), "mid", 1);
    EXPECT_EQ(leafInstance.GetPropertyValue("$w"), "1u");
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace model
