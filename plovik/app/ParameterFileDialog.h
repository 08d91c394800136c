#pragma once
// The parameter-file dialog: a name field, the files of the listing folder that match the
// parameter pattern, and its sub-folders. Ends with 1 when a file was chosen, else 0.

#include "plovik/app/PlovikDialog.h"

#include <string>

namespace plovik {

struct PlovikState;

class ParameterFileDialog : public PlovikDialog {
    Q_OBJECT
public:
    // The controls, by number.
    static constexpr int FileName = 401;
    static constexpr int Folder = 403;
    static constexpr int FileList = 404;
    static constexpr int FolderList = 411;

    ParameterFileDialog(QWidget* parent, PlovikState& state);
    void reject() override;

    void Read();

private:
    void FillLists();

    PlovikState& m_state;
    std::string m_folder;
};

} // namespace plovik
