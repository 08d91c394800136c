#pragma once
// The settings file Plovik.ini, section "Plovik", in the folder the program was started in.

#include <string>

namespace platform {
class IniProfile;
}

namespace plovik {

struct PlovikSettings;

class SettingsFile {
public:
    static constexpr const char* Section = "Plovik";
    static constexpr const char* FileName = "Plovik.ini";

    // The absolute path of Plovik.ini in the current folder; taken once at start.
    static std::string ResolveIniPath();

    // A section written by another version is deleted, so every key takes its default.
    static void CheckVersion(platform::IniProfile& ini);
    static void LoadIniDefaults(PlovikSettings& settings, const platform::IniProfile& ini);
    // Writes only DefSetSaveMode = 0 when saving was switched off during the run, else the
    // whole section, in one write of the file. False when the file could not be read or
    // written; it then stays as it was.
    static bool SaveIniDefaults(const PlovikSettings& settings, const std::string& iniPath);
    // Closing saves when saving was on at start or is on now.
    static bool SavesOnClose(const PlovikSettings& settings);
};

} // namespace plovik
