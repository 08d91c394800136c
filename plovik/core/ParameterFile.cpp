/*
 * Saves and loads the parameter file, an INI document with sections for global settings, items,
 * texts and line drawings, and checks names typed for output files. IndexedProfile loads the file
 * once and handles each key formed from a base name plus an index. The key tables and the field
 * visitors give writing and reading the same keys. ApplyParameterFile reads only the groups the
 * options select, and it can stop after a confirmation box when the X range differs greatly.
 * SaveParameterFile rewrites the keys in the loaded document and saves it once.
 */
#include "plovik/core/ParameterFile.h"

#include "platform/core/IniDocument.h"
#include "platform/core/Messages.h"
#include "platform/text/CNumber.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/TextRoutines.h"
#include "plovik/core/Utf8Cut.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace plovik {

namespace {

constexpr const char* Global = "Plovik_GLOBAL";
constexpr const char* Items = "Plovik_KOUMOKU";
constexpr const char* Texts = "Plovik_MOJI";
constexpr const char* Drawings = "Plovik_SENGA";
// Numeric values are cut to this many characters before they are parsed.
constexpr std::size_t NumberBuffer = 23;

// Index 0 gives the bare key, such as XMin, while index 3 gives a key such as Name3.
std::string KeyOf(const char* base, int index) {
    return index == 0 ? std::string(base) : std::string(base) + std::to_string(index);
}

// %g keeps six significant digits, so a saved double can come back slightly changed.
std::string FormatParameterG(double v) {
    return platform::formatC("%g", v);
}

// Writer and reader of indexed keys; every read takes the current value as its default. The
// file is read once and written once: a file with many curves holds thousands of keys.
class IndexedProfile {
public:
    explicit IndexedProfile(const std::string& path) : m_path(path) {
        // When the load fails, m_readable stays false and Save refuses to write.
        m_readable = m_ini.load(path);
    }

    // An unreadable file is not replaced, so lines of others in it are not lost.
    bool Save() const { return m_readable && m_ini.save(m_path); }

    void PutString(const std::string& v, const char* base, int i, const char* section) {
        // A line break would split the line; it ends the value instead.
        m_ini.writeString(section, KeyOf(base, i), v.substr(0, v.find_first_of("\r\n")));
    }
    void PutDouble(double v, const char* base, int i, const char* section) {
        m_ini.writeString(section, KeyOf(base, i), FormatParameterG(v));
    }
    void PutInt(int v, const char* base, int i, const char* section) {
        m_ini.writeString(section, KeyOf(base, i), std::to_string(v));
    }

    // Item names and texts live in fixed slots (limit); a name of a file is held whole.
    void GetString(std::string& v, const char* base, int i, const char* section,
                   std::size_t limit = MaxNameBytes) const {
        // The current value is the default, so a missing key leaves the field as it was; the
        // result is cut by CutUtf8 to limit bytes.
        v = std::string(CutUtf8(m_ini.readString(section, KeyOf(base, i), v), limit));
    }
    void GetDouble(double& v, const char* base, int i, const char* section) const {
        // The default passes through %g too, so even a missing key can round the current value to
        // six digits.
        v = ParseLeadingDouble(Read(FormatParameterG(v), base, i, section));
    }
    void GetFloat(float& v, const char* base, int i, const char* section) const {
        v = float(ParseLeadingDouble(Read(FormatParameterG(v), base, i, section)));
    }
    void GetInt(int& v, const char* base, int i, const char* section) const {
        // The parsed int goes through ClampSetting before it replaces the field.
        v = ClampSetting(ParseLeadingInt(Read(std::to_string(v), base, i, section)));
    }

private:
    std::string Read(const std::string& def, const char* base, int i, const char* section) const {
        // Only the first NumberBuffer characters reach the parser, so a longer value counts only
        // by its leading part.
        return m_ini.readString(section, KeyOf(base, i), def).substr(0, NumberBuffer);
    }
    std::string m_path;
    platform::IniDocument m_ini;
    bool m_readable = false;
};

struct RangeKeys {
    const char *min, *max, *div, *scale;
    // A pointer to member, which lets one table drive both writing and reading of all three axes.
    AxisRange PlovikState::*range;
};
const RangeKeys RangeKeyTable[] = {
    {"XMin", "XMax", "XDiv", "XScale", &PlovikState::XRange},
    {"YMin", "YMax", "YDiv", "YScale", &PlovikState::Y1Range},
    {"YMin2", "YMax2", "YDiv2", "YScale2", &PlovikState::Y2Range},
};

struct ParameterIntKey {
    const char* key;
    // Returns the address of the int field in the given state, and is used by both the save loop
    // and the read loop.
    int* (*field)(PlovikState&);
};

// The integer keys of "Plovik_GLOBAL" after the ranges and RatioScr, in file order.
const ParameterIntKey GlobalInts[] = {
    {"XAxeMode", [](PlovikState& s) { return &s.XRange.Mode; }},
    {"YAxeMode", [](PlovikState& s) { return &s.Y1Range.Mode; }},
    {"YAxe2Mode", [](PlovikState& s) { return &s.Y2Range.Mode; }},
    {"XScaMode", [](PlovikState& s) { return &s.Settings.DefXScaMode; }},
    {"YScaMode", [](PlovikState& s) { return &s.Settings.DefYScaMode; }},
    {"YSca2Mode", [](PlovikState& s) { return &s.Settings.DefYSca2Mode; }},
    {"FrameMode", [](PlovikState& s) { return &s.Settings.DefFrameMode; }},
    {"LFrameMode", [](PlovikState& s) { return &s.Settings.DefLFrameMode; }},
    {"LFrame", [](PlovikState& s) { return &s.Settings.DefLFrame; }},
    {"IpMode", [](PlovikState& s) { return &s.IpMode; }},
    {"PSize", [](PlovikState& s) { return &s.Settings.DefPointSize; }},
    {"PCycle", [](PlovikState& s) { return &s.Settings.DefPointCycle; }},
    {"PointMode", [](PlovikState& s) { return &s.Settings.DefPointDrawMode; }},
};

// The same key list serves writing and reading, so both directions use identical names in the same
// order.
template <class F> void ForItemInts(Koumoku& k, F f) {
    f(k.Select, "Select");
    f(k.Color, "Color");
    f(k.Line, "Line");
    f(k.Point, "Point");
    f(k.Width, "Width");
    f(k.Yaxe, "Yaxe");
}

template <class FI, class FD> void ForMojiFields(Moji& m, FI fi, FD fd) {
    fd(m.X, "X");
    fd(m.Y, "Y");
    fi(m.HariMode, "HariMode");
    fi(m.Hight, "Hight");
    fi(m.Width, "Width");
    fi(m.Bold, "Bold");
    fi(m.Italic, "Italic");
    fi(m.Font, "Font");
    fi(m.Length, "Length");
    fi(m.KakiMode, "KakiMode");
    fi(m.KanjiMode, "KanjiMode");
}

template <class FI, class FF> void ForSengaFields(Senga& g, FI fi, FF ff) {
    fi(g.Dtype, "Dtype");
    ff(g.X1, "X1");
    ff(g.Y1, "Y1");
    ff(g.X2, "X2");
    ff(g.Y2, "Y2");
    ff(g.X3, "X3");
    ff(g.Y3, "Y3");
    ff(g.X4, "X4");
    ff(g.Y4, "Y4");
    ff(g.Deg1, "Deg1");
    ff(g.Deg2, "Deg2");
    fi(g.Width, "Width");
    fi(g.Ltype, "Ltype");
    fi(g.Arrow, "Arrow");
    fi(g.La, "La");
    fi(g.Wa, "Wa");
    fi(g.Paint, "Paint");
}

void ReadGlobalRest(PlovikState& s, const IndexedProfile& ini) {
    for (const RangeKeys& k : RangeKeyTable) {
        AxisRange& r = s.*k.range;
        // ApplyParameterFile reads X Min and Max before its span check, so only the Y ranges read
        // theirs here.
        if (k.range != &PlovikState::XRange) {
            ini.GetDouble(r.Min, k.min, 0, Global);
            ini.GetDouble(r.Max, k.max, 0, Global);
        }
        ini.GetDouble(r.Div, k.div, 0, Global);
        ini.GetDouble(r.Scale, k.scale, 0, Global);
    }
    ini.GetDouble(s.Settings.RatioScr, "RatioScr", 0, Global);
    for (const ParameterIntKey& k : GlobalInts)
        ini.GetInt(*k.field(s), k.key, 0, Global);
}

bool SpansDiffer(double oldSpan, double newSpan) {
    // True when one span is more than 200 times the other: 0.1 against 25 is true, and 0.1 against
    // 20 is false. An old span of 0 makes any positive new span differ, while two zero spans do
    // not.
    return newSpan > 200 * oldSpan || oldSpan > 200 * newSpan;
}

} // namespace

bool SaveParameterFile(const PlovikState& constState, const std::string& path) {
    // The field table hands out pointers into the state; nothing is written back.
    PlovikState& s = const_cast<PlovikState&>(constState);
    IndexedProfile ini(path);
    ini.PutString(s.CurrentDataName, "DataName", 0, Global);
    for (const RangeKeys& k : RangeKeyTable) {
        const AxisRange& r = s.*k.range;
        ini.PutDouble(r.Min, k.min, 0, Global);
        ini.PutDouble(r.Max, k.max, 0, Global);
        ini.PutDouble(r.Div, k.div, 0, Global);
        ini.PutDouble(r.Scale, k.scale, 0, Global);
    }
    ini.PutDouble(s.Settings.RatioScr, "RatioScr", 0, Global);
    for (const ParameterIntKey& k : GlobalInts)
        ini.PutInt(*k.field(s), k.key, 0, Global);
    // Every drawing sets the drawn-in-parts flag anew, so the file only keeps its place.
    ini.PutInt(0, "IpSwitch", 0, Global);

    ini.PutInt(s.ItemCount, "NumKoumoku", 0, Items);
    for (int c = 1; c <= s.ItemCount; ++c) {
        Koumoku& item = s.Items[c];
        ini.PutString(item.Name, "Name", c, Items);
        ForItemInts(item, [&](int& v, const char* key) { ini.PutInt(v, key, c, Items); });
        ini.PutDouble(item.Xoff, "Xoff", c, Items);
        ini.PutDouble(item.Yoff, "Yoff", c, Items);
    }

    // At most MojiRecords - 1 texts, counted from record 1, are written, while NumMoji itself is
    // saved unchanged.
    const int texts = std::min(s.NumMoji, MojiRecords - 1);
    ini.PutInt(s.NumMoji, "NumMoji", 0, Texts);
    for (int c = 1; c <= texts; ++c) {
        Moji& m = s.MojiTable[c];
        ini.PutString(m.Text, "Text", c, Texts);
        ForMojiFields(
            m, [&](int& v, const char* key) { ini.PutInt(v, key, c, Texts); },
            [&](double& v, const char* key) { ini.PutDouble(v, key, c, Texts); });
    }

    // Drawings follow the same rule with SengaRecords, starting at record 1.
    const int drawings = std::min(s.NSenga, SengaRecords - 1);
    ini.PutInt(s.NSenga, "NSenga", 0, Drawings);
    for (int c = 1; c <= drawings; ++c)
        ForSengaFields(
            s.SengaTable[c], [&](int& v, const char* key) { ini.PutInt(v, key, c, Drawings); },
            [&](float& v, const char* key) { ini.PutDouble(v, key, c, Drawings); });
    // False when the file could not be loaded as well as when the save fails.
    return ini.Save();
}

void ReadParameterDataName(PlovikState& state, const std::string& path) {
    // The current data name is the default, so a file without the key yields it; npos keeps a long
    // name whole.
    state.ParameterDataName = state.CurrentDataName;
    IndexedProfile(path).GetString(state.ParameterDataName, "DataName", 0, Global,
                                   std::string::npos);
}

bool ApplyParameterFile(PlovikState& s, const std::string& path,
                        const ParameterLoadOptions& options) {
    const IndexedProfile ini(path);
    if (options.Global) {
        const double oldMin = s.XRange.Min, oldMax = s.XRange.Max;
        ini.GetDouble(s.XRange.Min, "XMin", 0, Global);
        ini.GetDouble(s.XRange.Max, "XMax", 0, Global);
        // The check runs before anything else is read. On cancel, X Min and Max are restored and
        // the function returns false with nothing else changed.
        if (SpansDiffer(std::fabs(oldMax - oldMin), std::fabs(s.XRange.Max - s.XRange.Min))) {
            // The box asks whether to go on although the data range differs greatly from the
            // current one.
            const auto answer = platform::messageBox(
                QString::fromUtf8("データ範囲が今の条件とかなり異なりますが、強行しますか？"),
                QStringLiteral("Check"), platform::MsgButtons::OkCancel, platform::MsgIcon::Error);
            if (answer != platform::MsgAnswer::Ok) {
                s.XRange.Min = oldMin;
                s.XRange.Max = oldMax;
                return false;
            }
        }
        ReadGlobalRest(s, ini);
    }
    if (options.Attributes || options.Names) {
        // NumKoumoku defaults to the current item count and is clamped to 0 to MaxCurves. Items
        // past ItemCount can therefore receive names and attributes while ItemCount stays the
        // same.
        int count = s.ItemCount;
        ini.GetInt(count, "NumKoumoku", 0, Items);
        count = std::clamp(count, 0, MaxCurves);
        for (int c = 1; c <= count; ++c) {
            Koumoku& item = s.Items[c];
            if (options.Names) {
                // The name is read into a copy and stored through SetName, so the item's own name
                // rule applies.
                std::string name = item.Name;
                ini.GetString(name, "Name", c, Items);
                item.SetName(name);
            }
            if (options.Attributes) {
                ForItemInts(item, [&](int& v, const char* key) { ini.GetInt(v, key, c, Items); });
                ini.GetFloat(item.Xoff, "Xoff", c, Items);
                ini.GetFloat(item.Yoff, "Yoff", c, Items);
            }
        }
    }
    if (options.Annotations) {
        ini.GetInt(s.NumMoji, "NumMoji", 0, Texts);
        // A file with no texts still gives a count of 1, and CurrentMoji is set to the last text
        // read.
        s.NumMoji = std::clamp(s.NumMoji, 1, MojiRecords - 1);
        s.CurrentMoji = s.NumMoji;
        for (int c = 1; c <= s.NumMoji; ++c) {
            Moji& m = s.MojiTable[c];
            ini.GetString(m.Text, "Text", c, Texts);
            ForMojiFields(
                m, [&](int& v, const char* key) { ini.GetInt(v, key, c, Texts); },
                [&](double& v, const char* key) { ini.GetDouble(v, key, c, Texts); });
        }
        ini.GetInt(s.NSenga, "NSenga", 0, Drawings);
        // Drawings are clamped to 0 to SengaRecords - 1, so unlike texts they can be zero.
        s.NSenga = std::clamp(s.NSenga, 0, SengaRecords - 1);
        for (int c = 1; c <= s.NSenga; ++c)
            ForSengaFields(
                s.SengaTable[c], [&](int& v, const char* key) { ini.GetInt(v, key, c, Drawings); },
                [&](float& v, const char* key) { ini.GetFloat(v, key, c, Drawings); });
    } else {
        // Without annotations, the drawings already in the state are dropped and the text count is
        // reset to 1.
        s.NSenga = 0;
        s.NumMoji = 1;
    }
    return true;
}

void SplitFilePath(const std::string& path, std::string& folder, std::string& name) {
    // Both / and : end a folder, and the folder keeps its separator: a:/b/c.txt gives a:/b/ and
    // c.txt.
    const std::size_t cut = path.find_last_of("/:");
    if (cut == std::string::npos) {
        folder.clear();
        name = path;
        return;
    }
    folder = path.substr(0, cut + 1);
    name = path.substr(cut + 1);
}

std::string AppendDefaultExtension(const std::string& name, const std::string& ext) {
    // Only the last part counts: a dot in a folder of a typed path says nothing of the file.
    // (npos + 1 is 0: a name without a folder is searched whole.)
    const std::size_t fileName = name.find_last_of('/') + 1;
    // With .wmf, data/plot gives data/plot.wmf, and data.v1/plot gets the extension too, while
    // plot.old is left unchanged.
    return name.find('.', fileName) == std::string::npos ? name + ext : name;
}

std::string CheckOutputFileName(const std::string& typed, const std::string& ext,
                                const std::string& folder) {
    // An empty entry or a wildcard gives an empty result.
    if (typed.empty())
        return {};
    if (typed.find_first_of("*?") != std::string::npos) {
        platform::messageBox(QString::fromUtf8("ワイルドカードの指定はできません．"), {},
                             platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return {};
    }
    const std::string name = AppendDefaultExtension(typed, ext);
    // The error_code form keeps exists from throwing; on an error the file counts as absent, and
    // no overwrite question is asked.
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::path(folder) / name;
    if (std::filesystem::exists(full, ec)) {
        const auto answer =
            platform::messageBox(QString::fromUtf8("上書きしますか？"), QStringLiteral("Plovik"),
                                 platform::MsgButtons::OkCancel, platform::MsgIcon::Error);
        if (answer != platform::MsgAnswer::Ok)
            return {};
    }
    // The returned name carries the extension but not the folder.
    return name;
}

} // namespace plovik
