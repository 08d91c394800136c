/*
 * Lets the user pick a parameter file from two lists that FillLists fills: files in m_folder
 * matching the stored pattern, and subfolders. Picking an entry only writes the name field. Read
 * is reached by the button or a double click. A name with wildcards becomes a new folder and
 * pattern and the lists are refilled; any other name must be an existing file, whose path and
 * folder are stored before the dialog ends with IDOK. Cancel and close end with 0.
 */
#include "plovik/app/ParameterFileDialog.h"

#include "platform/core/Messages.h"
#include "platform/text/CNumber.h"
#include "plovik/app/CommandIds.h"
#include "plovik/core/ParameterFile.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/Utf8Cut.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>

namespace plovik {

namespace {

// The pattern field of the settings file holds 11 characters.
constexpr std::size_t MaxPatternBytes = 11;

QListWidget* MakeList(QWidget* parent, int id) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::number(id));
    return list;
}

} // namespace

ParameterFileDialog::ParameterFileDialog(QWidget* parent, PlovikState& state)
    : PlovikDialog(parent, QString::fromUtf8("パラメータファイル指定")), m_state(state) {
    // Without a default path, the current directory with a trailing slash is used, so plain
    // concatenation with a name gives a path.
    m_folder = state.Settings.DefPath.empty() ? QDir::currentPath().toStdString() + "/"
                                              : state.Settings.DefPath;
    auto* grid = new QGridLayout(this);
    grid->addWidget(makeStatic(0, QString::fromUtf8("ファイル名:")), 0, 0);
    grid->addWidget(makeEdit(FileName), 1, 0, 1, 2);
    grid->addWidget(makeStatic(0, QString::fromUtf8("パス:")), 2, 0);
    grid->addWidget(makeStatic(Folder, {}), 2, 1);
    QListWidget* files = MakeList(this, FileList);
    QListWidget* folders = MakeList(this, FolderList);
    grid->addWidget(files, 3, 0);
    grid->addWidget(folders, 3, 1);
    QPushButton* read = makeButton(IDOK, QString::fromUtf8("読み込み"));
    read->setDefault(true);
    grid->addWidget(read, 4, 0);
    grid->addWidget(makeEndButton(IDCANCEL, QString::fromUtf8("取消"), 0), 4, 1);
    connect(read, &QPushButton::clicked, this, &ParameterFileDialog::Read);
    connect(files, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            setFieldText(FileName, text);
    });
    // A folder pick writes the subfolder followed by the pattern, so Read moves into that folder
    // when the pattern holds * or ?.
    connect(folders, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            setFieldText(FileName, QString::fromStdString(m_folder) + text + QStringLiteral("/") +
                                       QString::fromStdString(m_state.Settings.DefFileSpecPrm));
    });
    connect(files, &QListWidget::itemDoubleClicked, this, &ParameterFileDialog::Read);
    connect(folders, &QListWidget::itemDoubleClicked, this, &ParameterFileDialog::Read);
    FillLists();
}

// Closing the window ends with 0, the same result as the cancel button.
void ParameterFileDialog::reject() {
    done(0);
}

void ParameterFileDialog::FillLists() {
    const QDir dir(QString::fromStdString(m_folder));
    setFieldText(Folder, QString::fromStdString(m_folder));
    auto* files = Control<QListWidget>(FileList);
    auto* folders = Control<QListWidget>(FolderList);
    files->clear();
    folders->clear();
    files->addItems(dir.entryList({QString::fromStdString(m_state.Settings.DefFileSpecPrm)},
                                  QDir::Files, QDir::Name | QDir::IgnoreCase));
    // NoDot drops "." but keeps "..", so the list also offers the parent folder.
    folders->addItems(dir.entryList(QDir::Dirs | QDir::NoDot, QDir::Name));
    auto* name = Control<QLineEdit>(FileName);
    // The field starts as folder plus pattern and is selected, so typing replaces it.
    name->setText(QString::fromStdString(m_folder + m_state.Settings.DefFileSpecPrm));
    name->selectAll();
    name->setFocus();
}

void ParameterFileDialog::Read() {
    const std::string typed = fieldText(FileName, WholeField).toStdString();
    // A name with * or ? is a folder and pattern to list, not a file to read.
    if (typed.find_first_of("*?") != std::string::npos) {
        std::string folder, pattern;
        SplitFilePath(typed, folder, pattern);
        // An empty folder part keeps the current folder. A relative one is appended as text to an
        // absolute m_folder, so /data/ with a folder part of ../ gives /data/../.
        if (!folder.empty())
            m_folder = std::filesystem::path(m_folder).is_absolute() &&
                               std::filesystem::path(folder).is_relative()
                           ? m_folder + folder
                           : folder;
        // Stored before FillLists, which lists by the stored pattern.
        m_state.Settings.DefFileSpecPrm = std::string(CutUtf8(pattern, MaxPatternBytes));
        FillLists();
        return;
    }
    if (typed.empty()) {
        platform::messageBox(QString::fromUtf8("ファイル名の指定がありません．"), {},
                             platform::MsgButtons::Ok, platform::MsgIcon::Error);
        return;
    }
    std::filesystem::path full(typed);
    if (full.is_relative())
        full = std::filesystem::path(m_folder) / full;
    std::error_code ec;
    // Anything but an existing regular file, including a folder or a failed check, gets the open
    // error and keeps the dialog open.
    if (!std::filesystem::is_regular_file(full, ec)) {
        platform::messageBox(
            QString::fromStdString(platform::formatC(
                "エラー %d  %s ファイルがオープンできませんでした．", 2, typed.c_str())),
            {}, platform::MsgButtons::Ok, platform::MsgIcon::Error);
        return;
    }
    // The normalised path is stored, and its folder becomes the default for the next dialog.
    m_state.ParameterFilePath = full.lexically_normal().string();
    std::string folder, name;
    SplitFilePath(m_state.ParameterFilePath, folder, name);
    m_state.Settings.DefPath = folder;
    done(IDOK);
}

} // namespace plovik
