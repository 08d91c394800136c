/*
 * Shows and stores the CDL netlist options. The constructor lays out the controls and lists each
 * one in m_fields with the EditorSettings member it edits, so showing and taking values walk the
 * same table. The dialog works on m_options, a copy of the live settings made in LoadSettings. OK
 * takes the controls into that copy and hands it to CdlFormatOptions::Store with the settings and
 * the profile, and Store's result goes to AcceptStored. Cancel rejects, and m_settings stays
 * untouched.
 */
#include "netlist/ui/CDlgCdlFormat.h"

#include "model/EditorProfile.h"
#include "netlist/extcom/CdlFormatOptions.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace netlist {

using namespace NetSimControls;

CDlgCdlFormat::CDlgCdlFormat(model::EditorSettings& settings, model::EditorProfile& profile,
                             QWidget* parent)
    : SettingsDialog(parent), m_settings(settings), m_profile(profile) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("CDL形式の詳細設定"));

    m_checkAddU = CheckBox(QStringLiteral("MOSFETのサイズにU（μｍ）を追加する。"), IDC_ADD_U);
    auto* global = new QGroupBox(QStringLiteral("GLOBAL端子"));
    m_groupGlobal =
        RadioGroup(global, IDC_GLOBAL_LINE,
                   {QStringLiteral("．GLOBAL行に出力"), QStringLiteral("サブサーキット毎に展開")});
    m_editNetHeader = Edit(IDC_NET_HEADER);
    m_editBlanket1 = Edit(IDC_BUS_BLANKET1);
    m_editBlanket2 = Edit(IDC_BUS_BLANKET2);
    // Enter starts a new line here instead of pressing OK.
    m_editCdlHeader = Named(new QPlainTextEdit, IDC_CDL_HEADER);
    // No wrapping and a scroll bar always shown, so each header line stays one line on screen as
    // it is typed.
    m_editCdlHeader->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editCdlHeader->setLineWrapMode(QPlainTextEdit::NoWrap);

    QAbstractButton* ok = nullptr;
    QAbstractButton* cancel = nullptr;
    QLayout* buttons = OkCancelRow(&ok, &cancel);
    connect(ok, &QAbstractButton::clicked, this, &CDlgCdlFormat::OnOK);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame(QStringLiteral("全体設定"), m_checkAddU));
    layout->addWidget(global);
    layout->addWidget(NetHeaderFrame(m_editNetHeader));
    layout->addWidget(BlanketFrame(m_editBlanket1, m_editBlanket2));
    layout->addWidget(Frame(QStringLiteral("CDLファイルに追加するヘッダ"), m_editCdlHeader));
    layout->addWidget(
        Frame(QStringLiteral("CDL形式出力時の注意事項"),
              Note(QStringLiteral("CDL形式では、シンボルのネットリスト指定子のうち、\n"
                                  "フォーマット名が cdl または primitive のものが使われます。"))));
    layout->addLayout(buttons);

    // ShowFields and TakeFields go only through this table: a control left out of it is laid out
    // but never filled or read.
    m_fields = {
        {m_editNetHeader, &model::EditorSettings::CdlNetHeader},
        {m_editBlanket1, &model::EditorSettings::CdlBusBlanket1},
        {m_editBlanket2, &model::EditorSettings::CdlBusBlanket2},
        {m_checkAddU, &model::EditorSettings::bAddU_Cdl},
        {m_editCdlHeader, &model::EditorSettings::CdlHeader},
        {m_groupGlobal, &model::EditorSettings::bExpandGlobalCDL},
    };
    // Needs the table above, since UpdateData(false) shows the values through it.
    LoadSettings();
}

void CDlgCdlFormat::LoadSettings() {
    // A copy, so edits stay here until OK.
    m_options = m_settings;
    UpdateData(false);
}

void CDlgCdlFormat::UpdateData(bool save) {
    if (save)
        TakeFields(m_fields, m_options);
    else
        ShowFields(m_fields, m_options);
}

void CDlgCdlFormat::OnOK() {
    // The controls go into m_options before Store reads it.
    UpdateData(true);
    AcceptStored(CdlFormatOptions::Store(m_options, m_settings, m_profile), m_profile);
}

} // namespace netlist
