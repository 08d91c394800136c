#pragma once
// The main window of the viewer: menus by command number, the dispatch of every command,
// the opening of a named or dropped file, and the read, export, print and parameter flows
// around the core library.

#include "platform/widgets/CommandTable.h"
#include "plovik/core/AnnotationEditing.h"
#include "plovik/core/ParameterFile.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>

class QAction;
class QDialog;
class QMenu;
class QPrinter;

namespace plovik {

struct PlovikState;
class GraphView;
class PlovikDialog;

class PlovikWindow : public QMainWindow, public AnnotationDialogs {
    Q_OBJECT
public:
    // Runs a modal dialog and returns its result; tests answer dialogs without a user.
    using DialogRunner = std::function<int(QDialog&)>;
    // Picks a data file of the format; false on cancel.
    using FileChooser = std::function<bool(int format, std::string& path)>;
    // Lets the user choose a printer; false on cancel.
    using PrinterChooser = std::function<bool(QPrinter&)>;

    explicit PlovikWindow(PlovikState& state, QWidget* parent = nullptr);

    // False when start-up failed (no data memory); the program then ends.
    bool Started() const { return m_started; }

    void Dispatch(int id);
    // The command line or a dropped file name (command 101).
    void OpenNamedFile(const std::string& name);

    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    void SetPrinterChooser(PrinterChooser chooser) { m_choosePrinter = std::move(chooser); }

    GraphView* View() const { return m_view; }
    QAction* Action(int id) const;
    const platform::CommandTable& Commands() const { return m_commands; }
    // Enables the graph commands from GraphShown.
    void UpdateCommandStates();

    // The export of ExportKind to outputPath (kinds 2 and 3) or the clipboard (kind 1).
    bool ExportGraph(const std::string& outputPath);
    // Prints one page on a printer that is already set up.
    void PrintGraph(QPrinter& printer);

    int EditText(PlovikState& state) override;
    int EditLine(PlovikState& state) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool StartUp();
    void AddCommands();
    void BuildMenus();

    int RunDialog(PlovikDialog& dialog);
    void RedrawGraphWindow();
    void ReadCommand(int dataMode, int readMode);
    bool ChooseDataFile(int format);
    void RunReadProcedure();
    void DataDisplayFlow();
    void AxisRangeCommand();
    void DrawingConditionsCommand();
    void FontCommand();
    void SaveSettingsCommand();
    void ExportCommand(int kind);
    void PrintCommand();
    void AboutCommand();
    void SaveParametersCommand();
    void LoadParametersCommand();
    void ZoomCommand(int id);

    PlovikState& m_state;
    GraphView* m_view;
    platform::CommandTable m_commands;
    bool m_started = false;
    std::vector<QMenu*> m_graphMenus;
    DialogRunner m_runDialog;
    FileChooser m_chooseFile;
    PrinterChooser m_choosePrinter;
    ParameterLoadOptions m_loadOptions;
    // The names the output-file dialog offers (no folder): the picture exports share the
    // last export's, a parameter file save offers the parameter file's own, so that neither
    // offers to overwrite the other's file.
    std::string m_exportName;
    std::string m_parameterName;
};

} // namespace plovik
