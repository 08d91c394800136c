/*
 * Builds the Verilog options dialog from an upper-case check box and an instance-header edit,
 * binds both to EditorSettings fields through m_fields, and loads a working copy of the stored
 * settings into them. UpdateData moves values between that copy, m_options, and the controls. OnOK
 * reads the controls back, stores the copy into the settings and profile through
 * VerilogFormatOptions::Store, and hands Store's result to AcceptStored. m_fields must be filled
 * before LoadSettings, since ShowFields walks it.
 */
#include "netlist/ui/CDlgVerilogFormat.h"

#include "model/EditorProfile.h"
#include "netlist/extcom/VerilogFormatOptions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace netlist {

CDlgVerilogFormat::CDlgVerilogFormat(model::EditorSettings& settings, model::EditorProfile& profile,
                                     QWidget* parent)
    : SettingsDialog(parent), m_settings(settings), m_profile(profile) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("VERILOG形式の詳細設定"));

    auto* whole = new QGroupBox(QStringLiteral("全体設定"));
    m_checkUpperCase = new QCheckBox(QStringLiteral("インスタンス名、ノード名を全て大文字に変換"));
    m_checkUpperCase->setObjectName(QString::number(IDC_UPPERCASE));
    (new QVBoxLayout(whole))->addWidget(m_checkUpperCase);

    auto* header = new QGroupBox(QStringLiteral("名前未定義インスタンス用のヘッダ"));
    m_editInstanceHeader = new QLineEdit;
    m_editInstanceHeader->setObjectName(QString::number(IDC_INSTANCE_HEADER));
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->addWidget(m_editInstanceHeader);
    headerLayout->addWidget(
        new QLabel(QStringLiteral("このヘッダ名＋番号がインスタンス名になります。")));

    QAbstractButton* ok = nullptr;
    QAbstractButton* cancel = nullptr;
    QLayout* buttons = NetSimControls::OkCancelRow(&ok, &cancel);
    connect(ok, &QAbstractButton::clicked, this, &CDlgVerilogFormat::OnOK);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(whole);
    layout->addWidget(header);
    layout->addLayout(buttons);

    // Set before LoadSettings, because ShowFields and TakeFields reach only the controls listed
    // here.
    m_fields = {
        {m_checkUpperCase, &model::EditorSettings::bNodeUpperCase},
        {m_editInstanceHeader, &model::EditorSettings::InstanceHeader},
    };
    LoadSettings();
}

void CDlgVerilogFormat::LoadSettings() {
    // The dialog edits a copy, so Cancel leaves m_settings as it was.
    m_options = m_settings;
    UpdateData(false);
}

void CDlgVerilogFormat::UpdateData(bool save) {
    if (save) {
        // TakeFields writes 0 or 1 for the box. If the box still shows what was loaded, the stored
        // value is put back. For example, a stored 2 is shown unchecked and stays 2 instead of
        // becoming 0.
        const int stored = m_options.bNodeUpperCase;
        NetSimControls::TakeFields(m_fields, m_options);
        if (m_checkUpperCase->isChecked() == m_bShownChecked)
            m_options.bNodeUpperCase = stored;
        return;
    }
    // ShowFields checks the box for any nonzero value; the lines below override that so that only
    // 1 shows checked.
    NetSimControls::ShowFields(m_fields, m_options);
    // Upper case is on for exactly 1 only.
    m_bShownChecked = m_options.bNodeUpperCase == 1;
    m_checkUpperCase->setChecked(m_bShownChecked);
}

void CDlgVerilogFormat::OnOK() {
    UpdateData(true);
    AcceptStored(VerilogFormatOptions::Store(m_options, m_settings, m_profile), m_profile);
}

} // namespace netlist
