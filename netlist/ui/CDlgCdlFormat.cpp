#include "netlist/ui/CDlgCdlFormat.h"

#include "model/EditorProfile.h"
#include "model/EditorSettings.h"
#include "netlist/ui/NetSimControls.h"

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
    LoadSettings();
}

void CDlgCdlFormat::LoadSettings() {
    m_options = CdlFormatOptions::From(m_settings);
    UpdateData(false);
}

void CDlgCdlFormat::UpdateData(bool save) {
    CdlFormatOptions& o = m_options;
    if (save) {
        o.bAddU_Cdl = GetCheck(m_checkAddU);
        o.BusBlanket1 = m_editBlanket1->text();
        o.BusBlanket2 = m_editBlanket2->text();
        o.CdlHeader = m_editCdlHeader->toPlainText();
        o.NetHeader = m_editNetHeader->text();
        GetRadio(m_groupGlobal, &o.bExpandGlobalCDL);
        return;
    }
    SetCheck(m_checkAddU, o.bAddU_Cdl);
    m_editBlanket1->setText(o.BusBlanket1);
    m_editBlanket2->setText(o.BusBlanket2);
    m_editCdlHeader->setPlainText(o.CdlHeader);
    m_editNetHeader->setText(o.NetHeader);
    SetRadio(m_groupGlobal, o.bExpandGlobalCDL);
}

void CDlgCdlFormat::OnOK() {
    UpdateData(true);
    AcceptStored(m_options.Store(m_settings, m_profile), m_profile.Path());
}

} // namespace netlist
