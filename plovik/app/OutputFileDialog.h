#pragma once
// The output file dialog of the metafile and QDL exports and of the parameter file save.

#include "plovik/app/PlovikDialog.h"

#include <string>

namespace plovik {

struct PlovikState;

class OutputFileDialog : public PlovikDialog {
    Q_OBJECT
public:
    // The controls, by number.
    static constexpr int FileName = 401;
    static constexpr int Folder = 403;
    static constexpr int Threshold = 792;

    // kind: 2 metafile, 3 QDL, 4 parameter file.
    OutputFileDialog(QWidget* parent, PlovikState& state, int kind, const std::string& exportName);

    const std::string& OutputPath() const { return m_outputPath; }
    const std::string& ExportName() const { return m_exportName; }

private:
    void Accept();

    PlovikState& m_state;
    int m_kind;
    std::string m_exportName;
    std::string m_outputPath;
};

} // namespace plovik
