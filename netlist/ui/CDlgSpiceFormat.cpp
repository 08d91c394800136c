/*
 * Shows and stores the SPICE netlist options, in the same way as the CDL dialog: a table pairing
 * controls with EditorSettings members, a copy m_options filled from the live settings, and
 * SpiceFormatOptions::Store on OK, with its result going to AcceptStored. Saving first checks the
 * line length and refuses the whole save on a bad value. Which binning boxes are enabled comes
 * from SpiceFormatOptions::EnablesOf applied to m_options, after loading and after each click on
 * either expansion box. The transistor picture beside the diffusion fields is drawn in code.
 */
#include "netlist/ui/CDlgSpiceFormat.h"

#include "model/EditorProfile.h"
#include "netlist/extcom/SpiceFormatOptions.h"
#include "platform/core/Messages.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace netlist {

using namespace NetSimControls;

namespace {

// The layout of a MOS transistor that the diffusion formulas refer to: the diffusion of width
// w, the gate of length l across it, the diffusion length ld beside the gate and the width
// reduction wd at the diffusion's edge.
QPixmap MosLayoutPicture() {
    // A fixed 117 by 79 picture; every coordinate below is laid out for this size.
    QPixmap picture(117, 79);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const QRect diffusion(14, 16, 88, 46);
    // The diffusion covers x 14 to 101 and y 16 to 61.
    p.fillRect(diffusion, QColor(0, 160, 0));
    // A darker strip 4 pixels high along the diffusion's top edge stands for the width reduction
    // wd.
    p.fillRect(QRect(diffusion.left(), diffusion.top(), diffusion.width(), 4), QColor(0, 96, 0));
    // The gate runs from y 8 to 67, past both long edges of the diffusion, so it cuts the
    // diffusion in two.
    p.fillRect(QRect(52, 8, 12, 60), QColor(200, 0, 0));
    p.setPen(Qt::black);
    p.drawRect(diffusion);
    // The labels sit outside the diffusion: w in the 14-pixel column to its left, l under the
    // gate, and ld and wd above its top edge, ld at the left end and wd at the right.
    p.drawText(QRect(0, 30, 14, 16), Qt::AlignCenter, QStringLiteral("w"));
    p.drawText(QRect(50, 66, 16, 13), Qt::AlignCenter, QStringLiteral("l"));
    p.drawText(QRect(diffusion.left(), 0, 38, 16), Qt::AlignCenter, QStringLiteral("ld"));
    p.drawText(QRect(diffusion.right() - 24, 0, 24, 16), Qt::AlignCenter, QStringLiteral("wd"));
    return picture;
}

} // namespace

CDlgSpiceFormat::CDlgSpiceFormat(model::EditorSettings& settings, model::EditorProfile& profile,
                                 QWidget* parent)
    : SettingsDialog(parent), m_settings(settings), m_profile(profile) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("SPICE形式の詳細設定"));

    m_editLineLength = Edit(IDC_LINE_LENGTH);
    m_checkNoDotEnd =
        CheckBox(QStringLiteral("ネットリストの最後に .ENDを出力しない"), IDC_NO_DOT_END);
    auto* whole = new QGridLayout;
    whole->addWidget(new QLabel(QStringLiteral("ネットリストの１行の長さ（文字数）：")), 0, 0);
    whole->addWidget(m_editLineLength, 0, 1);
    whole->addWidget(m_checkNoDotEnd, 1, 0, 1, 2);

    auto* global = new QGroupBox(QStringLiteral("GLOBAL端子"));
    m_groupGlobal =
        RadioGroup(global, IDC_GLOBAL_LINE,
                   {QStringLiteral("．GLOBAL行に出力"), QStringLiteral("サブサーキット毎に展開")});

    m_editNetHeader = Edit(IDC_NET_HEADER);
    m_editBlanket1 = Edit(IDC_BUS_BLANKET1);
    m_editBlanket2 = Edit(IDC_BUS_BLANKET2);

    m_checkExpandParam = CheckBox(QStringLiteral(".INCLUDE,.LIBを展開し、ネットリスト中の"
                                                 ".PARAM定義と、計算式を展開する。"),
                                  IDC_EXPAND_PARAM);
    m_checkExpandBinning =
        CheckBox(QStringLiteral("各MOSFETのL/W値から、対応するモデルパラメータ(.MODEL)を選択"
                                "したネットリストを生成する"),
                 IDC_EXPAND_BINNING);
    m_checkLevelNumber =
        CheckBox(QStringLiteral("MOSFETのLEVEL番号を変換する。(BSIM3：49/53→8、BSIM4：54→14、"
                                "BSIMSOI_V3：57→58等）"),
                 IDC_LEVEL_NUMBER);
    m_checkEraseRange =
        CheckBox(QStringLiteral("変換後に、MOSFETの.model文から、Lmin,Lmax,Wmin,Wmaxを除去する "
                                "(for BSIM3SOI　Warning)"),
                 IDC_ERASE_LW_RANGE);
    auto* binning = new QVBoxLayout;
    binning->addWidget(m_checkExpandParam);
    binning->addWidget(m_checkExpandBinning);
    binning->addWidget(m_checkLevelNumber);
    binning->addWidget(m_checkEraseRange);
    binning->addWidget(Note(QStringLiteral("注意：これらの処理は、回路シミュレータ側で"
                                           "行うことを推奨します")));

    m_checkAddU = CheckBox(QStringLiteral("MOSFETのサイズにU（μｍ）を追加する。"), IDC_ADD_U);
    auto* units = new QVBoxLayout;
    units->addWidget(m_checkAddU);
    units->addWidget(Note(
        QStringLiteral("注意：回路図上で、0.18e-6または、0.18Uのように指定する方法を推奨します")));

    m_checkCapa = CheckBox(QStringLiteral("AD,AS,PD,PS"), IDC_CAPA);
    m_checkCapaN = CheckBox(QStringLiteral("NRD,NRS"), IDC_CAPA_N);
    m_editCapaLd = Edit(IDC_CAPA_LD);
    m_editCapaWd = Edit(IDC_CAPA_WD);
    auto* capa = new QGridLayout;
    capa->addWidget(m_checkCapa, 0, 0, 1, 3);
    capa->addWidget(m_checkCapaN, 1, 0, 1, 3);
    capa->addWidget(new QLabel(QStringLiteral("ｌｄ：")), 2, 0);
    capa->addWidget(m_editCapaLd, 2, 1);
    capa->addWidget(new QLabel(QStringLiteral("[m]")), 2, 2);
    capa->addWidget(new QLabel(QStringLiteral("ｗｄ：")), 3, 0);
    capa->addWidget(m_editCapaWd, 3, 1);
    capa->addWidget(new QLabel(QStringLiteral("[m]")), 3, 2);
    capa->addWidget(Note(QStringLiteral("注意： 回路図上で指定済みなら、そちらを優先します。"
                                        "モデル内で計算式により定義する方法を推奨します")),
                    4, 0, 1, 3);
    // For display only: with ld 1e-6, w 10e-6 and wd 0.5e-6, w - wd*2 is 9e-6, so AD is 9e-12, PD
    // is 2e-5 and NRD is about 0.11.
    capa->addWidget(new QLabel(QStringLiteral("AD,AS = ld x (w - wd*2),  \nPD,PS = 2 x (ld + w - "
                                              "wd*2)\nNRD,NRS = ld / (w - wd*2)")),
                    5, 0, 1, 3);
    auto* picture = new QLabel;
    picture->setPixmap(MosLayoutPicture());
    capa->addWidget(picture, 0, 3, 6, 1, Qt::AlignTop);

    auto* compatible = new QVBoxLayout;
    compatible->addWidget(
        Frame(QStringLiteral("回路図エディタ側でのビニング処理、.PARAM展開"), binning));
    compatible->addWidget(
        Frame(QStringLiteral("MOSFETサイズのデフォルトユニット（不推奨）"), units));
    compatible->addWidget(Frame(QStringLiteral("MOS拡散容量簡易自動計算"), capa));

    QAbstractButton* ok = nullptr;
    QAbstractButton* cancel = nullptr;
    QLayout* buttons = OkCancelRow(&ok, &cancel);
    connect(ok, &QAbstractButton::clicked, this, &CDlgSpiceFormat::OnOK);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // Only the two expansion boxes change which binning boxes are enabled.
    connect(m_checkExpandParam, &QCheckBox::clicked, this, &CDlgSpiceFormat::OnExpandChanged);
    connect(m_checkExpandBinning, &QCheckBox::clicked, this, &CDlgSpiceFormat::OnExpandChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame(QStringLiteral("全体設定"), whole));
    layout->addWidget(global);
    layout->addWidget(NetHeaderFrame(m_editNetHeader));
    layout->addWidget(BlanketFrame(m_editBlanket1, m_editBlanket2));
    layout->addWidget(Note(QStringLiteral("注意：以下のオプションは従来との互換性以外の目的では、"
                                          "使用しないことを推奨します")));
    layout->addWidget(
        Frame(QStringLiteral("従来版のTrazelとの互換性のためのオプション"), compatible));
    layout->addLayout(buttons);

    // ShowFields and TakeFields walk only this table; the line length edit is in it too, but its
    // value reaches m_options only once UpdateData(true) has accepted it.
    m_fields = {
        {m_editNetHeader, &model::EditorSettings::SpiceNetHeader},
        {m_editBlanket1, &model::EditorSettings::SpiceBusBlanket1},
        {m_editBlanket2, &model::EditorSettings::SpiceBusBlanket2},
        {m_checkCapa, &model::EditorSettings::bCapa},
        {m_checkCapaN, &model::EditorSettings::bCapaN},
        {m_editCapaLd, &model::EditorSettings::Capa_ld},
        {m_editCapaWd, &model::EditorSettings::Capa_wd},
        {m_checkAddU, &model::EditorSettings::bAddU_Spice},
        {m_checkNoDotEnd, &model::EditorSettings::bNoDotEnd_Spice},
        {m_editLineLength, &model::EditorSettings::nNetListLineLength},
        {m_checkExpandParam, &model::EditorSettings::bExpandParam},
        {m_checkExpandBinning, &model::EditorSettings::bExpandBinning},
        {m_checkEraseRange, &model::EditorSettings::bEraseLWBinningRange},
        {m_checkLevelNumber, &model::EditorSettings::bReplaceMosLevelNumber},
        {m_groupGlobal, &model::EditorSettings::bExpandGlobal},
    };
    // Needs the table filled above.
    LoadSettings();
}

void CDlgSpiceFormat::LoadSettings() {
    // A copy, so Cancel leaves m_settings as they were.
    m_options = m_settings;
    UpdateData(false);
    // Runs after the fields are shown, because the rules read m_options, which holds the same
    // values.
    ApplyEnableRules();
}

bool CDlgSpiceFormat::UpdateData(bool save) {
    if (!save) {
        ShowFields(m_fields, m_options);
        return true;
    }
    int length = 0;
    // The line length is checked before any field is taken, so a refused value leaves all of
    // m_options as it was, including the other controls.
    const auto check = SpiceFormatOptions::CheckLineLength(m_editLineLength->text(), &length);
    if (check != SpiceFormatOptions::LineLengthCheck::Valid) {
        platform::messageBox(SpiceFormatOptions::LineLengthMessage(check));
        // Focus and selection go back to the edit so the value can be typed again at once.
        m_editLineLength->setFocus();
        m_editLineLength->selectAll();
        return false;
    }
    // Only now do the controls reach m_options.
    TakeFields(m_fields, m_options);
    return true;
}

void CDlgSpiceFormat::ApplyEnableRules() {
    // Computed from m_options, not from the boxes, so callers must bring m_options up to date
    // first, as OnExpandChanged does for the two boxes.
    const SpiceFormatOptions::Enables enables = SpiceFormatOptions::EnablesOf(m_options);
    m_checkExpandBinning->setEnabled(enables.binning);
    m_checkLevelNumber->setEnabled(enables.levelRenumber);
    m_checkEraseRange->setEnabled(enables.rangeRemoval);
}

void CDlgSpiceFormat::OnExpandChanged() {
    // Only the boxes count here: a line length being typed is checked on OK.
    m_options.bExpandParam = GetCheck(m_checkExpandParam);
    m_options.bExpandBinning = GetCheck(m_checkExpandBinning);
    ApplyEnableRules();
}

void CDlgSpiceFormat::OnOK() {
    // A refused line length keeps the dialog open with nothing stored.
    if (!UpdateData(true))
        return;
    // Store gets the accepted options together with the settings and the profile, and its result
    // goes to AcceptStored.
    AcceptStored(SpiceFormatOptions::Store(m_options, m_settings, m_profile), m_profile);
}

} // namespace netlist
