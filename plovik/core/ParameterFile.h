#pragma once
// Parameter files (*.PRM): the display set-up of the viewer in four profile sections, saved
// whole and loaded in the parts the user picks.

#include <string>

namespace plovik {

struct PlovikState;

// Which parts a load applies; all on at start and kept for the whole run.
struct ParameterLoadOptions {
    int Attributes = 1;  // the item attributes Select ... Yoff
    int Names = 1;       // the item names
    int Global = 1;      // the axes and drawing options of "Plovik_GLOBAL" but DataName
    int Annotations = 1; // texts and line drawings
};

// Writes the whole file; false when it could not be written (the old file then stays). Keys
// of an earlier, longer save stay; the counts decide what a load reads.
bool SaveParameterFile(const PlovikState& state, const std::string& path);

// Reads DataName into ParameterDataName (done before the options are asked); the name of the
// data shown stays.
void ReadParameterDataName(PlovikState& state, const std::string& path);

// Applies the chosen parts. A new X span more than 200 times larger or smaller than the old
// one is asked about ("Check"); Cancel puts the old X range back and returns false.
bool ApplyParameterFile(PlovikState& state, const std::string& path,
                        const ParameterLoadOptions& options);

// Splits a path at its last '/' (or ':'): folder with the separator, and name.
void SplitFilePath(const std::string& path, std::string& folder, std::string& name);

// Appends ext when the file's name (after the last '/' of a path) holds no '.'.
std::string AppendDefaultExtension(const std::string& name, const std::string& ext);

// The check of a typed output name: empty refused silently, wildcards refused with a warning,
// the extension appended, an existing file (a relative name taken in folder) asked about.
// The completed name, or empty when refused.
std::string CheckOutputFileName(const std::string& typed, const std::string& ext,
                                const std::string& folder);

} // namespace plovik
