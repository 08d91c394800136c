// The program's logic without a window: the read procedure, named-file formats, parameter
// files and the zoom history.

#include "tests/plovik/PlovikAppSupport.h"
#include "tests/plovik/PlovikTestSupport.h"

#include "platform/core/IniProfile.h"
#include "platform/core/ReadFaultText.h"
#include "platform/core/ScriptedMessages.h"
#include "plovik/core/AxisTransform.h"
#include "plovik/core/GraphPage.h"
#include "plovik/core/ParameterFile.h"
#include "plovik/core/ProgramStart.h"
#include "plovik/core/ReadDataFile.h"
#include "plovik/core/ViewZoom.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/StreamByteLimit.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

namespace plovik {
namespace {

using platform::MsgAnswer;

// Fixture for the read procedure: a fresh state whose settings file lies in its own temporary
// folder. Read() stores the file name, format and read mode in the state and calls ReadDataFile
// with a progress recorder, so each test sees the outcome and what was reported.
struct ReadSetup {
    ReadSetup() {
        state = std::make_unique<PlovikState>();
        // IniPath is set before StartProgramState, so any settings-file work during the start goes
        // to the temporary folder.
        state->IniPath = files.Path("Plovik.ini");
        StartProgramState(*state);
        // Set after StartProgramState so that whatever the start put in DefDataEnable is
        // overridden for every test.
        state->Settings.DefDataEnable = 1;
    }
    // dataMode is the format, numbered as DataModeForName returns it: 0 listing, 1 RAW, 2 CSV.
    // readMode 0 is a new read and -1 a reload, as the tests below use it.
    ReadOutcome Read(const std::string& path, int dataMode, int readMode) {
        state->DataFileName = path;
        state->Settings.DataMode = dataMode;
        state->ReadMode = readMode;
        return ReadDataFile(*state, progress);
    }
    // Declared before state, so the state is destroyed while its files still exist.
    test::TempFiles files;
    std::unique_ptr<PlovikState> state;
    // Counts the analysing steps and notes whether the progress dialog was closed;
    // ProgressAwareMessages below reads the closed flag.
    test::RecordingProgress progress;
};

// The ending decides the format without regard to case: .lis gives 0, .raw gives 1 and .csv gives
// 2. Any other name returns the fallback passed in, here 7. ".lis" alone and "raw" without a dot
// fall back too.
TEST(PlovikAppNamedFile, FormatFromNameEnding) {
    const struct {
        const char* name;
        int expected;
    } cases[] = {
        {"run.lis", 0}, {"RUN.RAW", 1},  {"data.CsV", 2}, {"x.lis", 0},
        {".lis", 7},    {"data.txt", 7}, {"raw", 7},      {"/tmp/a.csv", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataModeForName(c.name, 7), c.expected) << c.name;
    // Every double quote is removed, not only the outer pair: the quote before "data.raw"
    // disappears as well.
    EXPECT_EQ(RemoveQuotes("\"/tmp/my \"data.raw\""), "/tmp/my data.raw");
}

// A new read resets the annotations: the 3 lines and 4 texts set here come back as 0 lines and 1
// text, the X caption. Items are numbered from 1, and the first CSV column after "time" becomes
// Items[1].
TEST(PlovikAppRead, NewReadSetsDefaultsCaptionAndAnnotations) {
    ReadSetup r;
    r.state->NSenga = 3;
    r.state->NumMoji = 4;
    // DataDisplay asks the caller to show the data display dialog next. A new read of a different
    // file leads there.
    EXPECT_EQ(r.Read(test::AppData("ramps.csv"), 2, 0), ReadOutcome::DataDisplay);
    const PlovikState& s = *r.state;
    ASSERT_EQ(s.ItemCount, 2);
    EXPECT_EQ(s.Items[1].Name, "rise");
    EXPECT_EQ(s.Items[1].Count, 11);
    EXPECT_EQ(s.Items[1].Select, 1);
    EXPECT_EQ(s.Items[1].Width, 1);
    EXPECT_EQ(s.Items[2].Yaxe, 1);
    EXPECT_EQ(s.MojiTable[1].Text, "time");
    EXPECT_EQ(s.CurrentDataName, test::AppData("ramps.csv"));
    EXPECT_EQ(s.NSenga, 0);
    EXPECT_EQ(s.NumMoji, 1);
    // The analysis is reported to the progress recorder exactly once per read.
    EXPECT_EQ(r.progress.analysing, 1);
    EXPECT_DOUBLE_EQ(s.XRange.Min, 0);
    // The range comes from the file's time column, 0 to 1e-8, so a tolerance far below 1e-8 is
    // used.
    EXPECT_NEAR(s.XRange.Max, 1e-8, 1e-20);
}

// A second new read of the same file in the same mode only asks for a redraw. Colour and range
// changed in between survive, so the read did not reset them.
TEST(PlovikAppRead, SameDataAgainOnlyRedraws) {
    ReadSetup r;
    r.Read(test::AppData("ramps.csv"), 2, 0);
    r.state->Items[1].Color = 5;
    r.state->XRange.Max = 42;
    EXPECT_EQ(r.Read(test::AppData("ramps.csv"), 2, 0), ReadOutcome::Redraw);
    EXPECT_EQ(r.state->Items[1].Color, 5);
    EXPECT_EQ(r.state->XRange.Max, 42);
}

// A reload used to drop the last point of every curve: the end of the run was not drawn.
TEST(PlovikAppRead, ReloadKeepsAttributesAndEveryPoint) {
    // The file starts with three rows and grows to four before the reload, so the last row can be
    // checked as read.
    ReadSetup r;
    const std::string path =
        r.files.Write("grown.csv", "No,time,rise,fall,\n1,0,0,1,\n2,1,1,0,\n3,2,2,-1,\n");
    r.Read(path, 2, 0);
    // k refers to Items[2] ("fall") and is read again after the reload, so the checks see the
    // entry the reload updated in place.
    Koumoku& k = r.state->Items[2];
    k.Select = 0;
    k.Color = 3;
    k.Yoff = 0.5f;
    r.state->NSenga = 2;
    r.files.Write("grown.csv", "No,time,rise,fall,\n1,0,0,1,\n2,1,1,0,\n3,2,2,-1,\n4,3,3,-2,\n");
    // readMode -1 reloads: the outcome is Redraw rather than DataDisplay. Selection, colour and Y
    // offset stay, but the line annotations (NSenga) are still cleared.
    EXPECT_EQ(r.Read(path, 2, -1), ReadOutcome::Redraw);
    EXPECT_EQ(k.Count, 4);
    // Point 4 of item 2 pairs the time column (3) with the fall column (-2) of the new row.
    EXPECT_EQ(GetPoint(*r.state, 2, 4), std::make_pair(3.0, -2.0));
    EXPECT_EQ(k.Select, 0);
    EXPECT_EQ(k.Color, 3);
    EXPECT_FLOAT_EQ(k.Yoff, 0.5f);
    EXPECT_EQ(r.state->NSenga, 0);
}

// An empty file and a missing file fail in different ways, NoData and OpenFailed. Each shows one
// box, and neither sets CurrentDataName.
TEST(PlovikAppRead, FailuresAreReported) {
    ReadSetup r;
    platform::ScriptedMessages boxes;
    // While scope lives, every message box goes to boxes, which records it instead of showing it.
    platform::ScopedMessageService scope(boxes);
    EXPECT_EQ(r.Read(test::AppData("empty.csv"), 2, 0), ReadOutcome::NoData);
    EXPECT_EQ(r.Read(r.files.Path("missing.csv"), 2, 0), ReadOutcome::OpenFailed);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(
        boxes.shown()[0].text,
        QString::fromUtf8(" 有効データが見つかりませんでした。\n\nファイルフォーマットが異な"
                          "るかも知れません。\nファイル－>新規読み込みをやり直してみてください"));
    EXPECT_TRUE(
        boxes.shown()[1].text.endsWith(QString::fromUtf8(" を正しく読み込めませんでした．")));
    EXPECT_EQ(r.state->CurrentDataName, "");
}

// A device used to keep the listing and RAW readers busy for ever; they stop at the bound now
// and say why, with no second box about missing data. (The CSV reader stops by itself at the
// first line longer than its buffer.)
TEST(PlovikAppRead, DevicesAreReadUpToABound) {
    // ScopedStreamByteLimit lowers the reading bound for this test, so /dev/zero, which never
    // ends, is cut off quickly.
    const ScopedStreamByteLimit soon;
    for (const int mode : {DataFormat::HspiceListing, DataFormat::Spice3Raw}) {
        SCOPED_TRACE(mode);
        ReadSetup r;
        platform::ScriptedMessages boxes;
        platform::ScopedMessageService scope(boxes);
        EXPECT_EQ(r.Read("/dev/zero", mode, 0), ReadOutcome::NoData);
        // Exactly one box: the could-not-read line with the path, then the NoEnd fault text.
        EXPECT_EQ(boxes.shownTexts(),
                  QStringList{QString::fromUtf8(" /dev/zero を正しく読み込めませんでした．\n") +
                              platform::readFaultText(platform::ReadFault::NoEnd)});
    }
}

// Notes, with every box, whether the reading-progress dialog had been closed by then.
class ProgressAwareMessages : public platform::ScriptedMessages {
public:
    explicit ProgressAwareMessages(const test::RecordingProgress& progress)
        : m_progress(progress) {}
    MsgAnswer show(const platform::MsgRequest& request) override {
        progressClosed.push_back(m_progress.closed);
        return ScriptedMessages::show(request);
    }
    std::vector<bool> progressClosed;

private:
    const test::RecordingProgress& m_progress;
};

// Each case writes one file, reads it, and expects exactly one box, shown only after the progress
// dialog closed. The RAW header names two variables, time and v(a), so a good read yields one
// item.
TEST(PlovikAppRead, MessagesComeAfterTheProgressDialogCloses) {
    const std::string header = "Title: t\nFlags: real\nNo. Variables: 2\nNo. Points: 2\n"
                               "Variables:\n\t0\ttime\ttime\n\t1\tv(a)\tvoltage\n";
    const std::string ascii = header + "Values:\n0\t0\n\t1\n1\t1\n\t2\n";
    // The explicit length 16 keeps the embedded zero bytes: 8 characters of "Binary:\n" plus 8 raw
    // bytes. Without it the string would stop at the first zero.
    const std::string binary = header + std::string("Binary:\n\0\x01\xff\0\0\0\0\0", 16);
    const std::string longHeader = "No,time," + std::string(70000, 'v') + "\n1,0,1\n";
    const struct {
        const char* what;
        std::string text;
        int dataMode, maxPoints;
        ReadOutcome outcome;
        int items;
        const char* message;
    } cases[] = {
        {"no data", "nothing here\n", 2, 1000, ReadOutcome::NoData, 0,
         "有効データが見つかりません"},
        {"truncated", ascii, 1, 1, ReadOutcome::DataDisplay, 1, "まで読み込みました"},
        {"binary", binary, 1, 1000, ReadOutcome::NoData, 0, "バイナリ形式"},
        {"ascii, then binary", ascii + binary, 1, 1000, ReadOutcome::DataDisplay, 1,
         "set filetype=ascii"},
        // A line too long to read used to be blamed on memory, with 100,000,000 points read.
        {"line too long", longHeader, 2, 1000, ReadOutcome::NoData, 0, "1 行目が長すぎる"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReadSetup r;
        ProgressAwareMessages boxes(r.progress);
        platform::ScopedMessageService scope(boxes);
        // Set before the read, so the reader sees the limit of this case.
        r.state->Data.MaxPoints = c.maxPoints;
        // Every case uses the name data.raw; the format comes from dataMode, not from the ending.
        EXPECT_EQ(r.Read(r.files.Write("data.raw", c.text), c.dataMode, 0), c.outcome);
        EXPECT_EQ(r.state->ItemCount, c.items);
        // The boxes used to stand over a progress dialog that still said it was reading.
        ASSERT_EQ(boxes.shownTexts().size(), 1);
        EXPECT_TRUE(boxes.shownTexts()[0].contains(QString::fromUtf8(c.message)))
            << boxes.shownTexts()[0].toStdString();
        EXPECT_EQ(boxes.progressClosed, std::vector<bool>{true});
    }
}

// Three CSV files whose X column differs in name and spacing. Values growing by factors (1, 10,
// 100... or 1, 2, 4, 8) give logarithmic X mode 1, evenly spaced ones mode 0. Only the linear case
// named TIME (any case) gets the caption "Time [sec]"; the others keep the column name.
TEST(PlovikAppRead, LogarithmicXDetectionAndTimeCaption) {
    const struct {
        const char* xName;
        const char* xs[4];
        int logMode;
        const char* caption;
    } cases[] = {
        {"freq", {"1", "10", "100", "1000"}, 1, "freq"},
        {"TIME", {"0", "1", "2", "3"}, 0, "Time [sec]"},
        {"time", {"1", "2", "4", "8"}, 1, "time"},
    };
    for (const auto& c : cases) {
        ReadSetup r;
        // Builds "No,<x>,v," and four rows "i,x,1,": a counter, the X value and a constant curve.
        std::string text = std::string("No,") + c.xName + ",v,\n";
        for (int i = 0; i < 4; ++i)
            text += std::to_string(i + 1) + "," + c.xs[i] + ",1,\n";
        r.Read(r.files.Write("log.csv", text), 2, 0);
        EXPECT_EQ(r.state->XAxeMode(), c.logMode) << c.xName;
        EXPECT_EQ(r.state->MojiTable[1].Text, c.caption);
    }
}

TEST(PlovikAppParameters, SaveAndLoadRestoreTheSetUp) {
    ReadSetup r;
    // The data is read from the scratch folder, which lies as deep as TMPDIR does.
    const std::string data = r.files.Write(
        "ramps.csv", readBytes(QString::fromStdString(test::AppData("ramps.csv"))).toStdString());
    r.Read(data, 2, 0);
    PlovikState& s = *r.state;
    s.Items[1].SetName("input");
    s.Items[2].Color = 4;
    s.Items[2].Xoff = 1.25e-9f;
    s.Y1Range.Max = 1.23456789;
    s.Settings.DefLFrame = 7;
    s.NumMoji = 2;
    s.MojiTable[2].Text = "注記";
    s.MojiTable[2].X = 3200;
    s.NSenga = 1;
    s.SengaTable[1].X2 = 2.5e-9f;
    s.SengaTable[1].Arrow = 2;
    const std::string path = r.files.Path("set.prm");
    // Written from the changed state. Each field below is then set to something else, so only the
    // load can bring the saved values back.
    SaveParameterFile(s, path);

    s.Items[1].SetName("other");
    s.Items[2].Color = 1;
    s.Items[2].Xoff = 0;
    s.Y1Range.Max = 9;
    s.Settings.DefLFrame = 1;
    s.NumMoji = 1;
    s.NSenga = 0;
    s.CurrentDataName = "elsewhere";
    // Reads only the file's DataName, into ParameterDataName.
    ReadParameterDataName(s, path);
    EXPECT_EQ(s.ParameterDataName, data);
    // The file's DataName used to replace the name of the data shown (caption, footer).
    EXPECT_EQ(s.CurrentDataName, "elsewhere");
    // Default options load every part of the file: names, colours, offsets, ranges, frame setting,
    // texts and lines.
    ASSERT_TRUE(ApplyParameterFile(s, path, ParameterLoadOptions{}));
    EXPECT_EQ(s.Items[1].Name, "input");
    EXPECT_EQ(s.Items[2].Color, 4);
    EXPECT_FLOAT_EQ(s.Items[2].Xoff, 1.25e-9f);
    EXPECT_DOUBLE_EQ(s.Y1Range.Max, 1.23457); // six significant digits
    EXPECT_EQ(s.Settings.DefLFrame, 7);
    EXPECT_EQ(s.NumMoji, 2);
    EXPECT_EQ(s.MojiTable[2].Text, "注記");
    EXPECT_EQ(s.NSenga, 1);
    EXPECT_FLOAT_EQ(s.SengaTable[1].X2, 2.5e-9f);
    EXPECT_EQ(s.SengaTable[1].Arrow, 2);
}

// Save and load both run while LC_NUMERIC uses a decimal comma. The file must still hold "1.5",
// and reading it back must give 1.5 rather than 1 or 15. The test skips where no such locale is
// installed.
TEST(PlovikAppParameters, NumbersStayDecimalPointsUnderAGermanLocale) {
    ReadSetup r;
    r.state->Settings.RatioScr = 1.5;
    const std::string path = r.files.Path("de.prm");
    {
        DecimalCommaLocale comma(LC_NUMERIC);
        if (!comma.active())
            GTEST_SKIP() << DecimalCommaLocale::missingNote;
        SaveParameterFile(*r.state, path);
        // Changed between save and load, so the final check proves the load took the value from
        // the file.
        r.state->Settings.RatioScr = 3;
        ApplyParameterFile(*r.state, path, ParameterLoadOptions{});
    }
    EXPECT_EQ(platform::IniProfile(path).readString("Plovik_GLOBAL", "RatioScr", ""), "1.5");
    EXPECT_EQ(r.state->Settings.RatioScr, 1.5);
}

// The file has only an item section with one item's name and colour. With names and annotations
// switched off, item 1 takes the colour but keeps its name, and item 2, absent from the file, is
// untouched. The text and line counts still end at 1 and 0.
TEST(PlovikAppParameters, PartialLoadsAndFewerCurves) {
    ReadSetup r;
    r.Read(test::AppData("ramps.csv"), 2, 0);
    PlovikState& s = *r.state;
    const std::string path = r.files.Write("one.prm", "[Plovik_KOUMOKU]\nNumKoumoku=1\n"
                                                      "Name1=first\nColor1=6\n");
    s.Items[2].SetName("kept");
    s.Items[2].Color = 2;
    s.NumMoji = 3;
    s.NSenga = 2;
    ParameterLoadOptions options;
    options.Annotations = 0;
    options.Names = 0;
    ASSERT_TRUE(ApplyParameterFile(s, path, options));
    EXPECT_EQ(s.Items[1].Name, "rise");
    EXPECT_EQ(s.Items[1].Color, 6);
    EXPECT_EQ(s.Items[2].Name, "kept");
    EXPECT_EQ(s.Items[2].Color, 2);
    EXPECT_EQ(s.NumMoji, 1);
    EXPECT_EQ(s.NSenga, 0);
}

TEST(PlovikAppParameters, DataNameIsReadWhole) {
    // The data name used to be cut to an item name's 49 bytes, and then to 127, so a deep
    // folder named the wrong file.
    test::TempFiles files;
    const std::string path = files.Path("long.prm");
    // About 110 bytes, and the next name over 400: both go past the short name limits.
    const std::string deep = "/" + std::string(100, 'd') + "/wave.raw";
    const std::string longer = "/" + std::string(200, 'e') + "/" + std::string(200, 'f') + ".raw";
    // Each pair holds the name stored and the name expected back, here the same.
    for (const auto& [stored, read] : {std::pair{deep, deep}, {longer, longer}}) {
        auto s = std::make_unique<PlovikState>();
        s->CurrentDataName = stored;
        ASSERT_TRUE(SaveParameterFile(*s, path));
        s->CurrentDataName.clear();
        ReadParameterDataName(*s, path);
        EXPECT_EQ(s->ParameterDataName, read);
    }
}

// An existing file with a comment line, a foreign section and an item section in lower case that
// claims three items. Saving two items rewrites the count and Name2 but leaves Name3, the foreign
// key and the first-line comment. Section and key lookups ignore case ("plovik_koumoku", "name3"),
// and the file ends with five sections, "other" among them.
TEST(PlovikAppParameters, SaveKeepsForeignLinesAndKeysOfLongerSaves) {
    ReadSetup r;
    r.Read(test::AppData("ramps.csv"), 2, 0);
    const std::string path = r.files.Write(
        "old.prm", "; my notes\n[other]\nkeep=1\n[plovik_koumoku]\nNumKoumoku=3\nname3=old\n");
    SaveParameterFile(*r.state, path);
    const platform::IniProfile ini(path);
    EXPECT_EQ(ini.readString("other", "keep", ""), "1");
    EXPECT_EQ(ini.readInt("Plovik_KOUMOKU", "NumKoumoku", 0), 2);
    EXPECT_EQ(ini.readString("Plovik_KOUMOKU", "Name2", ""), "fall");
    EXPECT_EQ(ini.readString("Plovik_KOUMOKU", "Name3", ""), "old");
    EXPECT_EQ(ini.sections().size(), 5u);
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "; my notes");
}

// The file moves XMax from 1 to 1000, far from the current range, so applying it asks first. The
// first box gets Cancel: nothing is applied, YMax included, and false is returned. The second gets
// Ok and everything is applied.
TEST(PlovikAppParameters, FarRangeIsAskedAndCancelKeepsEverything) {
    ReadSetup r;
    PlovikState& s = *r.state;
    s.XRange.Min = 0;
    s.XRange.Max = 1;
    s.Y1Range.Max = 5;
    const std::string path =
        r.files.Write("far.prm", "[Plovik_GLOBAL]\nXMin=0\nXMax=1000\nYMax=7\n");
    platform::ScriptedMessages boxes{MsgAnswer::Cancel, MsgAnswer::Ok};
    platform::ScopedMessageService scope(boxes);
    EXPECT_FALSE(ApplyParameterFile(s, path, ParameterLoadOptions{}));
    EXPECT_EQ(s.XRange.Max, 1);
    EXPECT_EQ(s.Y1Range.Max, 5);
    EXPECT_TRUE(ApplyParameterFile(s, path, ParameterLoadOptions{}));
    EXPECT_EQ(s.XRange.Max, 1000);
    EXPECT_EQ(s.Y1Range.Max, 7);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].caption, "Check");
}

// A dot in any folder of a typed path used to keep the extension off: ".../proj.v2/setup" was
// saved as "setup".
TEST(PlovikAppParameters, DefaultExtensionLooksAtTheFilesNameOnly) {
    // The extension is added only when the last path part has no dot. "setup." and ".hidden" count
    // as having one, while dots in folder names do not.
    const struct {
        const char* typed;
        const char* saved;
    } names[] = {
        {"setup", "setup.prm"},
        {"plot.v1", "plot.v1"},
        {"setup.", "setup."},
        {"/tmp/proj.v2/setup", "/tmp/proj.v2/setup.prm"},
        {"proj.v2/setup", "proj.v2/setup.prm"},
        {"./setup", "./setup.prm"},
        {"../old.runs/plot.v1", "../old.runs/plot.v1"},
        {"/data/run/.hidden", "/data/run/.hidden"},
    };
    for (const auto& n : names)
        EXPECT_EQ(AppendDefaultExtension(n.typed, ".prm"), n.saved) << n.typed;
}

// Boxes start with one Ok. An empty name returns "" without a box. A wildcard gets an error box,
// answered by that Ok. "new" gets ".prm", and "plot.v1" keeps its own ending. "taken.prm" exists,
// so it asks to overwrite twice: Cancel returns "" and Ok returns the name, making three boxes in
// all.
TEST(PlovikAppParameters, OutputNameCheck) {
    test::TempFiles files;
    const std::string folder = files.Path("");
    files.Write("taken.prm", "x");
    platform::ScriptedMessages boxes{MsgAnswer::Ok};
    platform::ScopedMessageService scope(boxes);
    EXPECT_EQ(CheckOutputFileName("", ".prm", folder), "");
    EXPECT_EQ(CheckOutputFileName("a*.prm", ".prm", folder), "");
    boxes.answer(MsgAnswer::Cancel);
    boxes.answer(MsgAnswer::Ok);
    EXPECT_EQ(CheckOutputFileName("new", ".prm", folder), "new.prm");
    EXPECT_EQ(CheckOutputFileName("plot.v1", ".wmf", folder), "plot.v1");
    EXPECT_EQ(CheckOutputFileName("taken", ".prm", folder), "");
    EXPECT_EQ(CheckOutputFileName("taken", ".prm", folder), "taken.prm");
    ASSERT_EQ(boxes.shownTexts().size(), 3);
    EXPECT_EQ(boxes.shownTexts()[0], QString::fromUtf8("ワイルドカードの指定はできません．"));
    EXPECT_EQ(boxes.shownTexts()[1], QString::fromUtf8("上書きしますか？"));

    // The folder part keeps its trailing slash. A bare name leaves the folder part empty.
    std::string folderPart, name;
    SplitFilePath("/data/run/x.prm", folderPart, name);
    EXPECT_EQ(folderPart, "/data/run/");
    EXPECT_EQ(name, "x.prm");
    SplitFilePath("x.prm", folderPart, name);
    EXPECT_EQ(folderPart, "");
    EXPECT_EQ(name, "x.prm");
}

// LayoutPage gives the page its size. A region of zero width or zero height is refused with an
// error text and no history entry. A region from the corner to half the page halves both ranges: X
// 0..50, Y 0..5. Eleven zoom-ins leave the depth at 9. Nine zoom-outs then succeed, a tenth
// returns false, and the first view 0..100 and 0..10 is back.
TEST(PlovikAppZoom, HistoryOfTenViews) {
    PlovikState s;
    LayoutPage(s);
    s.XRange = {0, 100, 10, 20, 0};
    s.Y1Range = {0, 10, 1, 2, 0};
    s.RegionAnchor = s.RegionCorner = {100, 100};
    EXPECT_EQ(ZoomIn(s), "領域を先に指定して下さい．");
    s.RegionCorner = {100, 900};
    EXPECT_EQ(ZoomIn(s), "領域を先に指定して下さい．");
    EXPECT_EQ(s.ZoomDepth, 0);

    s.RegionAnchor = {0, 0};
    s.RegionCorner = {int(s.Page.W / 2), int(s.Page.H / 2)};
    ASSERT_EQ(ZoomIn(s), "");
    EXPECT_EQ(s.ZoomDepth, 1);
    EXPECT_NEAR(s.XRange.Max, 50, 0.1);
    EXPECT_NEAR(s.Y1Range.Max, 5, 0.01);
    for (int i = 0; i < 10; ++i) {
        s.RegionAnchor = {0, 0};
        s.RegionCorner = {int(s.Page.W * 0.9), int(s.Page.H * 0.9)};
        ASSERT_EQ(ZoomIn(s), "");
    }
    EXPECT_EQ(s.ZoomDepth, 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(ZoomOut(s));
    EXPECT_FALSE(ZoomOut(s));
    EXPECT_DOUBLE_EQ(s.XRange.Max, 100);
    EXPECT_DOUBLE_EQ(s.Y1Range.Max, 10);

    // A region far smaller than a 640th of the first view is refused.
    s.RegionAnchor = {0, 0};
    s.RegionCorner = {2, 2};
    EXPECT_EQ(ZoomIn(s), "拡大率が大きすぎます．");
}

// With the default settings the readout at mid-page is 14 characters long. With Y2Range.Mode set
// to 0 it is 22, ending in a space.
TEST(PlovikAppZoom, ReadoutFieldsAndLegendLines) {
    PlovikState s;
    LayoutPage(s);
    s.XRange = {0, 1e-6, 1e-7, 2e-7, 0};
    s.Y1Range = {0, 2, 0.5, 1, 0};
    const IntPoint p{int(s.Page.W / 2), int(s.Page.H / 2)};
    EXPECT_EQ(ReadoutText(s, p).size(), 14u);
    s.Y2Range.Mode = 0;
    EXPECT_EQ(ReadoutText(s, p).size(), 22u);
    EXPECT_EQ(ReadoutText(s, p).back(), ' ');

    // Three selected curves, curve 2 on axis 2. Legend rows count down from the page top (H + T),
    // each 1.05 font heights high. Left-margin rows list the axis-1 curves in order (1, then 3),
    // and the right margin lists curve 2 alone. An empty row or a point inside the plot gives 0.
    s.ItemCount = 3;
    for (int n = 1; n <= 3; ++n) {
        s.Items[n].Select = 1;
        s.Items[n].Yaxe = n == 2 ? 2 : 1;
    }
    const double top = s.Page.H + s.Page.T, row = 1.05 * s.Settings.TxtKou.Height;
    const int leftX = int(-0.5 * s.Page.L), rightX = int(s.Page.W + 0.5 * s.Page.R);
    EXPECT_EQ(LegendItemAt(s, {leftX, int(top - 0.5 * row)}), 1);
    EXPECT_EQ(LegendItemAt(s, {leftX, int(top - 1.5 * row)}), 3);
    EXPECT_EQ(LegendItemAt(s, {rightX, int(top - 0.5 * row)}), 2);
    EXPECT_EQ(LegendItemAt(s, {rightX, int(top - 1.5 * row)}), 0);
    EXPECT_EQ(LegendItemAt(s, {int(s.Page.W / 2), int(top - 0.5 * row)}), 0);
}

} // namespace
} // namespace plovik
