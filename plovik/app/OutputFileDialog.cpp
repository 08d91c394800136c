/*
 * Asks for an output file name for kind 2, 3 or 4 and, except for the parameter file, for the
 * change threshold. Accept checks both, resolves the name against the default folder, stores the
 * chosen folder as the new default and ends with IDOK.
 */
#include "plovik/app/OutputFileDialog.h"

#include "plovik/app/CommandIds.h"
#include "plovik/core/ParameterFile.h"
#include "plovik/core/PlovikState.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace plovik {

namespace {

const char* TitleOf(int kind) {
    switch (kind) {
    case 2:
        return "ウインドウズメタファイル出力";
    case 3:
        return "ＱＤＬ線画ファイル出力";
    default:
        return "Ｐｌｏｖｉｋパラメータファイル出力";
    }
}

const char* ExtensionOf(int kind) {
    // Kind 3 gives .qdx, kind 4 gives .prm and any other kind gives .wmf.
    return kind == 3 ? ".qdx" : kind == 4 ? ".prm" : ".wmf";
}

// Without a default path, the current directory with a trailing slash is used.
std::string FolderOf(const std::string& defPath) {
    if (!defPath.empty())
        return defPath;
    return QDir::currentPath().toStdString() + "/";
}

} // namespace

OutputFileDialog::OutputFileDialog(QWidget* parent, PlovikState& state, int kind,
                                   const std::string& exportName)
    : PlovikDialog(parent, QString::fromUtf8(TitleOf(kind))), m_state(state), m_kind(kind),
      m_exportName(exportName) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(makeStatic(0, QString::fromUtf8("ファイル名:")), 0, 0);
    QLineEdit* name = makeEdit(FileName);
    grid->addWidget(name, 0, 1, 1, 3);
    grid->addWidget(makeStatic(Folder, QString::fromStdString(FolderOf(state.Settings.DefPath))), 1,
                    0, 1, 4);
    if (kind != 4) {
        grid->addWidget(makeStatic(0, QString::fromUtf8("隣接データの変動率")), 2, 0);
        grid->addWidget(makeEdit(Threshold), 2, 1);
        grid->addWidget(makeStatic(0, QString::fromUtf8("％以上で出力")), 2, 2);
        setFieldText(Threshold, FormatG(state.ExportThreshold));
    }
    QPushButton* ok = makeButton(IDOK, QString::fromUtf8(kind == 4 ? "保管" : "変換実行"));
    ok->setDefault(true);
    grid->addWidget(ok, 3, 1);
    grid->addWidget(makeEndButton(IDCANCEL, QString::fromUtf8("取消"), IDCANCEL), 3, 2);
    connect(ok, &QPushButton::clicked, this, &OutputFileDialog::Accept);
    // Connected before the initial name is set, so setting that name already enables the button.
    connect(name, &QLineEdit::textChanged, ok, [ok] { ok->setEnabled(true); });
    name->setText(QString::fromStdString(exportName));
    name->selectAll();
    name->setFocus();
}

void OutputFileDialog::Accept() {
    if (m_kind != 4) {
        double threshold = ReadDouble(fieldText(Threshold));
        // A negative threshold keeps the dialog open; values above 10 are stored as 10, so 25
        // becomes 10.
        if (threshold < 0)
            return;
        m_state.ExportThreshold = std::min(threshold, 10.0);
    }
    const std::string folder = FolderOf(m_state.Settings.DefPath);
    const std::string name = CheckOutputFileName(fieldText(FileName, WholeField).toStdString(),
                                                 ExtensionOf(m_kind), folder);
    // An empty result from the name check keeps the dialog open.
    if (name.empty())
        return;
    std::filesystem::path full(name);
    // A relative name is taken from the folder, and the path is normalised before it is split.
    if (full.is_relative())
        full = std::filesystem::path(folder) / full;
    m_outputPath = full.lexically_normal().string();
    std::string newFolder;
    SplitFilePath(m_outputPath, newFolder, m_exportName);
    // The folder of the file becomes the default for later dialogs, and its name part replaces the
    // export name.
    m_state.Settings.DefPath = newFolder;
    done(IDOK);
}

} // namespace plovik
