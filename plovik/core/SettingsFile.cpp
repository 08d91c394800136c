/*
 * Loads and saves the program's settings in one section of Plovik.ini. Tables of keys bound to
 * PlovikSettings members by pointer-to-member drive both the load and the save, so a key added to
 * a table is both read and written. Integers pass through ClampSetting, and texts are cut to the
 * sizes of their buffers. CheckVersion runs before LoadIniDefaults, so a section from another
 * version falls back to defaults. A save loads the whole document, writes the keys into it and
 * saves it once.
 */
#include "plovik/core/SettingsFile.h"

#include "platform/core/IniDocument.h"
#include "platform/core/IniProfile.h"
#include "plovik/core/PlovikSettings.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/TextRoutines.h"
#include "plovik/core/Utf8Cut.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace plovik {

namespace {

// Texts are read into fixed buffers of the given size, terminator included.
std::string ReadText(const platform::IniProfile& ini, const char* key, const char* def,
                     std::size_t bufferSize) {
    // With bufferSize 12 the text keeps at most 11 bytes, and the cut is made by CutUtf8.
    return std::string(CutUtf8(ini.readString(SettingsFile::Section, key, def), bufferSize - 1));
}

int ReadInt(const platform::IniProfile& ini, const char* key, int def) {
    return ClampSetting(ini.readInt(SettingsFile::Section, key, def));
}

// The ini key is the prefix followed by a FontFields suffix. For example, "TxtSca" and "H" give
// "TxtScaH", which fills Height and falls back to defaults.Height.
struct FontGroup {
    const char* prefix;
    FontRecord PlovikSettings::*font;
    FontRecord defaults;
};

const FontGroup FontGroups[] = {
    {"TxtSca", &PlovikSettings::TxtSca, {165, 66, 0, 0, 0}},
    {"TxtKou", &PlovikSettings::TxtKou, {110, 44, 0, 0, 0}},
    {"TxtHead", &PlovikSettings::TxtHead, {165, 66, 1, 1, 0}},
    {"TxtFoot", &PlovikSettings::TxtFoot, {165, 66, 0, 1, 1}},
};

struct FontField {
    const char* suffix;
    int FontRecord::*field;
};

// Crossed with the four groups, this gives twenty font keys.
const FontField FontFields[] = {
    {"H", &FontRecord::Height}, {"W", &FontRecord::Width}, {"B", &FontRecord::Bold},
    {"I", &FontRecord::Italic}, {"F", &FontRecord::Face},
};

struct IntKey {
    const char* key;
    int PlovikSettings::*value;
    int def;
};

// The integer keys between the texts and RatioScr, in the order they are read and written.
const IntKey PrintAndDrawKeys[] = {
    {"DefPriSizeW", &PlovikSettings::DefPriSizeW, 253},
    {"DefPriSizeH", &PlovikSettings::DefPriSizeH, 178},
    {"DefPriSizeF", &PlovikSettings::DefPriSizeF, 1},
    {"DefPriWaku", &PlovikSettings::DefPriWaku, 1},
    {"DefPriIchi", &PlovikSettings::DefPriIchi, 1},
    {"DefColorMode", &PlovikSettings::DefColorMode, 1},
    {"DefBkMode", &PlovikSettings::DefBkMode, 0},
    {"DefScrMode", &PlovikSettings::DefScrMode, 0},
    {"DefDataEnable", &PlovikSettings::DefDataEnable, 0},
    {"DefXScaMode", &PlovikSettings::DefXScaMode, 0},
    {"DefYScaMode", &PlovikSettings::DefYScaMode, 0},
    {"DefYSca2Mode", &PlovikSettings::DefYSca2Mode, 0},
};

const IntKey WindowKeys[] = {
    {"SnmMode", &PlovikSettings::SnmMode, 0},
    {"xSetteiWindow", &PlovikSettings::xSetteiWindow, 0},
    {"ySetteiWindow", &PlovikSettings::ySetteiWindow, 0},
};

const IntKey PointAndFrameKeys[] = {
    {"DefPointDrawMode", &PlovikSettings::DefPointDrawMode, 0},
    {"DefPointSize", &PlovikSettings::DefPointSize, 25},
    {"DefPointCycle", &PlovikSettings::DefPointCycle, 1},
    {"DefFrameMode", &PlovikSettings::DefFrameMode, 0},
    {"DefLFrameMode", &PlovikSettings::DefLFrameMode, 1},
    {"DefLFrame", &PlovikSettings::DefLFrame, 5},
    {"DefAutoLineColor", &PlovikSettings::DefAutoLineColor, 1},
    {"DefAutoLinePoint", &PlovikSettings::DefAutoLinePoint, 0},
    {"DefAutoLineLine", &PlovikSettings::DefAutoLineLine, 1},
    {"DefLineXNoBack", &PlovikSettings::DefLineXNoBack, 0},
};

// Keys are read in table order, each falling back to its default and then passing through
// ClampSetting.
template <std::size_t N>
void LoadInts(PlovikSettings& s, const platform::IniProfile& ini, const IntKey (&keys)[N]) {
    for (const IntKey& k : keys)
        s.*k.value = ReadInt(ini, k.key, k.def);
}

template <std::size_t N>
void SaveInts(const PlovikSettings& s, platform::IniDocument& ini, const IntKey (&keys)[N]) {
    for (const IntKey& k : keys)
        ini.writeInt(SettingsFile::Section, k.key, s.*k.value);
}

// The load and the save walk the same two tables, so every font key read is also written.
void LoadFonts(PlovikSettings& s, const platform::IniProfile& ini) {
    for (const FontGroup& g : FontGroups)
        for (const FontField& f : FontFields)
            (s.*g.font).*f.field =
                ReadInt(ini, (std::string(g.prefix) + f.suffix).c_str(), g.defaults.*f.field);
}

void SaveFonts(const PlovikSettings& s, platform::IniDocument& ini) {
    for (const FontGroup& g : FontGroups)
        for (const FontField& f : FontFields)
            ini.writeInt(SettingsFile::Section, std::string(g.prefix) + f.suffix,
                         (s.*g.font).*f.field);
}

// "%g" in the C locale.
std::string FormatG(double value) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

void SaveAllKeys(const PlovikSettings& s, platform::IniDocument& ini) {
    const char* section = SettingsFile::Section;
    // Writing the version stamp makes CheckVersion keep this section at the next start.
    ini.writeString(section, "XgId", VersionString);
    ini.writeInt(section, "DefSetSaveMode", s.DefSetSaveMode);
    ini.writeString(section, "DefPath", s.DefPath);
    ini.writeString(section, "DefFileSpec", s.DefFileSpec);
    ini.writeString(section, "DefFileSpecPrm", s.DefFileSpecPrm);
    SaveInts(s, ini, PrintAndDrawKeys);
    ini.writeString(section, "RatioScr", FormatG(s.RatioScr));
    SaveInts(s, ini, WindowKeys);
    SaveInts(s, ini, PointAndFrameKeys);
    SaveFonts(s, ini);
    ini.writeInt(section, "DataMode", s.DataMode);
}

} // namespace

// The path is taken relative to the current folder. If that fails, the bare file name is returned.
std::string SettingsFile::ResolveIniPath() {
    std::error_code ec;
    auto path = std::filesystem::absolute(FileName, ec);
    return ec ? std::string(FileName) : path.lexically_normal().string();
}

void SettingsFile::CheckVersion(platform::IniProfile& ini) {
    // The stored stamp is cut to 19 bytes before it is compared with VersionString.
    if (ReadText(ini, "XgId", "", 20) != VersionString)
        ini.deleteSection(Section);
}

void SettingsFile::LoadIniDefaults(PlovikSettings& s, const platform::IniProfile& ini) {
    s.DefSetSaveMode = ReadInt(ini, "DefSetSaveMode", 1);
    // The value at load is remembered, because SaveIniDefaults and SavesOnClose compare it with
    // the value at the end of the run.
    s.DefSetSaveModeAtStart = s.DefSetSaveMode;
    // The text is read with the default "1.5" and then parsed by ParseLeadingDouble.
    s.RatioScr = ParseLeadingDouble(ReadText(ini, "RatioScr", "1.5", 20));
    LoadInts(s, ini, WindowKeys);
    // The data folder is held whole: a cut one is a folder that does not exist.
    s.DefPath = ini.readString(Section, "DefPath", "");
    s.DefFileSpec = ReadText(ini, "DefFileSpec", "*.*", 12);
    s.DefFileSpecPrm = ReadText(ini, "DefFileSpecPrm", "*.*", 12);
    LoadInts(s, ini, PrintAndDrawKeys);
    LoadInts(s, ini, PointAndFrameKeys);
    LoadFonts(s, ini);
    s.DataMode = ReadInt(ini, "DataMode", DataFormat::Spice3Raw);
}

bool SettingsFile::SaveIniDefaults(const PlovikSettings& s, const std::string& iniPath) {
    // The file is read and written once for the whole section, so that a file that cannot be
    // written fails the save once rather than once for every key.
    platform::IniDocument ini;
    // If the file cannot be loaded, nothing is written.
    if (!ini.load(iniPath))
        return false;
    // When saving was turned off during the run, only that switch is stored. The other keys keep
    // what the file already held.
    if (s.DefSetSaveModeAtStart == 1 && s.DefSetSaveMode == 0)
        ini.writeInt(Section, "DefSetSaveMode", 0);
    else
        SaveAllKeys(s, ini);
    return ini.save(iniPath);
}

bool SettingsFile::SavesOnClose(const PlovikSettings& s) {
    // On at start and off now gives true, so the off switch still gets written. Off at start and
    // off now gives false.
    return s.DefSetSaveModeAtStart != 0 || s.DefSetSaveMode != 0;
}

} // namespace plovik
