/*
 * Opens the file named by DataFileName, prepares the item table and hands the file to the CSV,
 * Spice3 RAW or HSPICE listing reader picked by DataMode. A ReadMode of 0 or below empties the
 * table first, while a positive one appends after the items already there; a negative one also
 * keeps how the curves were shown. The new items then get their statistics, line styles and
 * scales. The file's fault and any early end a reader reports are gathered before the file is
 * closed. All warnings wait until the progress dialog has closed, and the ReadOutcome tells the
 * caller what to show next.
 */
#include "plovik/core/ReadDataFile.h"

#include "platform/core/Messages.h"
#include "platform/core/ReadFaultText.h"
#include "platform/text/CNumber.h"
#include "plovik/core/AxisScales.h"
#include "plovik/core/CsvReader.h"
#include "plovik/core/CurveStyle.h"
#include "plovik/core/DataStore.h"
#include "plovik/core/HspiceListingReader.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/RawReader.h"
#include "plovik/core/ReadProgress.h"
#include "plovik/core/TextFile.h"
#include "plovik/core/Utf8Cut.h"

#include <algorithm>
#include <cctype>

namespace plovik {

namespace {

constexpr const char* NoDataText =
    " 有効データが見つかりませんでした。\n\nファイルフォーマットが異なるかも知れません。\n"
    "ファイル－>新規読み込みをやり直してみてください";

constexpr const char* CannotReadText = " %s を正しく読み込めませんでした．";

constexpr const char* LineTooLongText =
    "%lld 行目が長すぎるため、その行から後は読み込んでいません (1 行 %zu 文字まで)。";

constexpr const char* BinaryRawText =
    " %s はバイナリ形式の Spice3 RAW ファイルです。\n読み込めるのは ASCII 形式の RAW "
    "ファイルだけです。\n(ngspice では set filetype=ascii を指定して出力してください)";

void Warn(const std::string& text) {
    platform::messageBox(QString::fromStdString(text), {}, platform::MsgButtons::Ok,
                         platform::MsgIcon::Warning);
}

// The file's name and why it was not read to its end.
void WarnCannotRead(const std::string& name, const std::string& reason) {
    Warn(platform::formatC(CannotReadText, name.c_str()) + "\n" + reason);
}

// What a reader found that ended its read early.
struct ReaderEnd {
    bool binary = false;          // the file is a binary RAW file
    std::int64_t tooLongLine = 0; // the number of a CSV line too long to read, else 0
};

// Only the RAW reader returns a binary flag and only the CSV reader returns a long-line number;
// the listing reader returns the default ReaderEnd. The RAW reader lets the scale name item 0 only
// when the table was emptied, not on an append.
ReaderEnd RunReader(PlovikState& state, TextFile& file, ReadProgress& progress) {
    switch (state.Settings.DataMode) {
    case DataFormat::Csv:
        return {false, ReadCsv(state, file, progress)};
    case DataFormat::Spice3Raw: {
        RawReader reader(state, file, progress, state.ReadMode <= 0);
        reader.ReadRaw();
        return {reader.FoundBinary(), 0};
    }
    default:
        ReadHspiceListing(state, file, progress);
        return {};
    }
}

// X values that grow by more than 3 % per step, point after point, mean a log sweep.
void DetectLogX(PlovikState& state) {
    // Looks at the first four points of item 1, numbered from 1. For x = 1, 2, 4, 8 the steps are
    // 1, 2 and 4: 2 > 1.03 and 4 > 2.06, so Mode becomes 1. For x = 0, 1, 2, 3 the steps are
    // equal, so the mode is left as it is.
    if (state.Items[1].Count < 4)
        return;
    double x[5];
    for (int i = 1; i <= 4; ++i)
        x[i] = GetPoint(state, 1, i).first;
    if (x[3] - x[2] > 1.03 * (x[2] - x[1]) && x[4] - x[3] > 1.03 * (x[3] - x[2]))
        state.XRange.Mode = 1;
}

// Items start + 1 to ItemCount are the ones this read added. Item 0 is the scale and is not
// touched here.
void PrepareNewItems(PlovikState& state, int start, ReadProgress& progress) {
    state.XRange.Min = -1e30;
    state.XRange.Max = 1e30;
    const int added = state.ItemCount - start;
    for (int i = start + 1; i <= state.ItemCount; ++i) {
        Koumoku& item = state.Items[i];
        // A reload keeps how each curve is shown, and every point it read.
        if (state.ReadMode >= 0) {
            item.Select = 1;
            item.Width = 1;
            item.Yaxe = 1;
            item.Xoff = 0;
            item.Yoff = 0;
        }
        ComputeItemStats(state, i);
        // Progress runs over the added items: with start 2 and ItemCount 6, item 3 shows 25 and
        // item 6 shows 100.
        if (added > 0)
            progress.ShowPercent((i - start) * 100 / added);
    }
    if (state.ItemCount > 0)
        DetectLogX(state);
    if (state.ItemCount != start) {
        AssignLineStyles(state);
        OptimiseScales(state);
        // The X axis text is set only when the table started empty. A "TIME" scale gets a fixed
        // label, and any other name is cut to 49 bytes.
        if (start == 0) {
            const std::string& xName = state.Items[0].Name;
            state.MojiTable[1].Text =
                xName == "TIME" ? std::string("Time [sec]") : std::string(CutUtf8(xName, 49));
        }
    }
    // Except on a reload, the final selection of each new curve follows the DefDataEnable setting.
    if (state.ReadMode >= 0)
        for (int i = start + 1; i <= state.ItemCount; ++i)
            state.Items[i].Select = state.Settings.DefDataEnable;
}

} // namespace

ReadOutcome ReadDataFile(PlovikState& state, ReadProgress& progress) {
    TextFile file;
    if (!file.Open(state.DataFileName)) {
        Warn(platform::formatC(CannotReadText, state.DataFileName.c_str()));
        return ReadOutcome::OpenFailed;
    }
    // These snapshots are compared after the read to detect a read that left the table exactly as
    // it was.
    const int countBefore = state.ItemCount;
    const std::int64_t usedBefore = state.Data.DataUsed;
    state.Data.BeginRead();
    if (state.ReadMode <= 0) {
        state.ItemCount = 0;
        state.Data.DataUsed = 0;
    }
    const int start = state.ItemCount;
    const ReaderEnd end = RunReader(state, file, progress);
    // Taken before Close, which ends the source that holds the fault.
    const platform::ReadFault fault = file.Fault();
    file.Close();
    progress.ShowAnalysing();

    // This happens when the read produced the same number of items and the same amount of data as
    // before, for example when the same file is reloaded. The existing items then keep their
    // statistics and defaults.
    const bool unchanged =
        state.ItemCount > 0 && state.ItemCount == countBefore && state.Data.DataUsed == usedBefore;
    if (!unchanged)
        PrepareNewItems(state, start, progress);
    // A message over a dialog that still says it is reading would leave it standing.
    progress.Close();

    if (end.binary)
        Warn(platform::formatC(BinaryRawText, state.DataFileName.c_str()));
    // What was read before the fault or the long line is kept, as at a limit; the box says why
    // it ends there.
    if (fault != platform::ReadFault::None)
        WarnCannotRead(state.DataFileName, platform::readFaultText(fault).toStdString());
    if (end.tooLongLine > 0)
        WarnCannotRead(state.DataFileName,
                       platform::formatC(LineTooLongText, static_cast<long long>(end.tooLongLine),
                                         CsvMaxLineChars));
    // Checked before the empty case, so a read cut at the limits still shows what was kept. The
    // data size is shown in units of 1048576 bytes.
    if (state.Data.Truncated) {
        Warn(platform::formatC("項目数　%d × データ数  %u\n データメモリ　%luＭバイト \n "
                               "まで読み込みました。\n メインメモリ空間を増やしてください。",
                               state.ItemCount, unsigned(state.Data.MaxPoints),
                               static_cast<unsigned long>(state.Data.DataSize / 1048576)));
    } else if (state.ItemCount == start) {
        // The general no-data box appears only when no earlier box has already explained why
        // nothing was read.
        if (!end.binary && end.tooLongLine == 0 && fault == platform::ReadFault::None)
            Warn(NoDataText);
        return ReadOutcome::NoData;
    }
    state.CurrentDataName = state.DataFileName;
    if (state.ReadMode <= 0) {
        state.NSenga = 0;
        state.NumMoji = 1;
    }
    // A reload only redraws; new curves go on to the data display.
    if (unchanged || state.ReadMode < 0)
        return ReadOutcome::Redraw;
    return ReadOutcome::DataDisplay;
}

// The name must be longer than its four-character extension. "a.CSV" gives Csv, while ".csv" alone
// returns current. Each character is passed to tolower as an unsigned char, as the C library
// requires.
int DataModeForName(const std::string& name, int current) {
    if (name.size() <= 4)
        return current;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (tail == ".lis")
        return DataFormat::HspiceListing;
    if (tail == ".raw")
        return DataFormat::Spice3Raw;
    if (tail == ".csv")
        return DataFormat::Csv;
    return current;
}

std::string RemoveQuotes(const std::string& name) {
    std::string out;
    std::copy_if(name.begin(), name.end(), std::back_inserter(out),
                 [](char c) { return c != '"'; });
    return out;
}

std::string WindowCaption(const std::string& dataName) {
    return "Plovik - " + dataName;
}

} // namespace plovik
