/*
 * Lets the user set the path of an external editor program, held by reference in both the settings
 * and the profile, so both must outlive the dialog. The constructor builds an edit box with a
 * browse button. OnInitDialog fills the box from the settings' Editor value. OnBrowse runs a file
 * chooser and copies the file the user picks into the box. accept stores the box text in the
 * settings, writes it to the profile under "Config"/"Editor", and then closes the dialog.
 */
#include "editor/CDlgEditorReg.h"

#include "model/EditorProfile.h"
#include "model/EditorSettings.h"
#include "netlist/extcom/NetSimTexts.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

CDlgEditorReg::CDlgEditorReg(model::EditorSettings& settings, model::EditorProfile& profile,
                             Runner run, QWidget* parent)
    : ModalDialog(parent), m_settings(settings), m_profile(profile), m_run(std::move(run)) {
    setWindowTitle(QStringLiteral("テキストエディタ登録"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_pPath = Named(new QLineEdit, 1000);
    auto* browse = Named(new QPushButton(QStringLiteral("参照...")), 1023);
    // Enter in the edit box is OK's: the browse button never becomes the default.
    browse->setAutoDefault(false);
    row->addWidget(m_pPath);
    row->addWidget(browse);
    layout->addLayout(row);
    auto* note = new QGroupBox(QStringLiteral("注意"));
    auto* noteLayout = new QVBoxLayout(note);
    noteLayout->addWidget(new QLabel(
        QStringLiteral("出力ネットリストは、UNIX型の改行となるため、\nメモ帳(NOTEPAD.exed)では開け"
                       "ません。(WORDPADならＯＫ)\nUNIX改行をサポートしたテキストエディタを登録"
                       "してください。")));
    layout->addWidget(note);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgEditorReg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgEditorReg::reject);
    connect(browse, &QPushButton::clicked, this, &CDlgEditorReg::OnBrowse);
    layout->addWidget(buttons);
    // Made default once it is inside the dialog, so that the dialog knows it as its default.
    ok->setDefault(true);
}

void CDlgEditorReg::OnInitDialog() {
    m_pPath->setText(m_settings.Editor);
}

void CDlgEditorReg::OnBrowse() {
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The runner gets the file dialog and returns its result code, so a caller can drive the box
    // instead of exec.
    const int result = m_run ? m_run(dialog) : dialog.exec();
    // Both an Accepted result and a selection are required; a cancelled box leaves the edit text
    // as it was.
    if (result == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_pPath->setText(dialog.selectedFiles().first());
}

void CDlgEditorReg::accept() {
    // Settings are updated before the profile write, so the in-memory path changes even when the
    // write fails.
    m_settings.Editor = m_pPath->text();
    if (!m_profile.WriteString(QStringLiteral("Config"), QStringLiteral("Editor"), m_pPath->text()))
        netlist::ReportUnwrittenProfile(m_profile);
    QDialog::accept();
}

} // namespace editor
