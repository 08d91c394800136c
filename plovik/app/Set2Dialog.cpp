/*
 * Shows and edits one entry of state.Items by index. A RadioGroup table describes the five radio
 * groups, giving each group's first id, captions, Koumoku member and value offset; the same table
 * drives the layout, ShowItem's checks and Radio's writes. Radio clicks and the select box change
 * the item in the state at once. The name and offsets are written by Take when the user finishes
 * or steps. ShowItem snapshots the shown item into m_copy; reject restores that snapshot and
 * redisplays it, so a cancel undoes the edits made since the item was shown and keeps the dialog
 * open.
 */
#include "plovik/app/Set2Dialog.h"

#include "platform/CNumber.h"
#include "plovik/app/CommandIds.h"
#include "plovik/core/AxisScales.h"
#include "plovik/core/PlovikState.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>

namespace plovik {

namespace {

// One row group of radio buttons: title, id of the first button, captions in id order, the member
// it sets and the offset added to the button's index.
struct RadioGroup {
    const char* title;
    int first;
    std::vector<const char*> captions;
    int Koumoku::*field;
    int offset; // value = id - first + offset
};

const std::vector<RadioGroup>& RadioGroups() {
    // Ids run consecutively from first. For the Y-axis group the offset is 1, so 748 stores Yaxe 1
    // and 749 stores Yaxe 2.
    static const std::vector<RadioGroup> groups = {
        {"線色", 700, {"黒", "青", "赤", "紫", "緑", "水", "黄", "白"}, &Koumoku::Color, 0},
        {"点",
         500,
         {"無", "○", "●", "□", "■", "◇", "◆", "△", "▲", "▽", "▼", "＋", "×"},
         &Koumoku::Point,
         0},
        {"線種", 720, {"実線", "波線", "点線", "一点鎖線", "二点鎖線", "空線"}, &Koumoku::Line, 0},
        {"線幅", 730, {"細線", "標準", "太線"}, &Koumoku::Width, 0},
        {"Ｙ軸", 748, {"左", "右"}, &Koumoku::Yaxe, 1},
    };
    return groups;
}

} // namespace

Set2Dialog::Set2Dialog(QWidget* parent, PlovikState& state, int item)
    : PlovikDialog(parent, QString::fromUtf8("表示設定")), m_state(state), m_item(item) {
    auto* grid = new QGridLayout(this);
    // The box has no caption; ShowItem writes the item number into control 690 through
    // setFieldText.
    QAbstractButton* select = makeCheck(690, {});
    grid->addWidget(select, 0, 0);
    grid->addWidget(makeEdit(691), 0, 1, 1, 4);
    grid->addWidget(makeStatic(0, QString::fromUtf8("データ数")), 1, 0);
    grid->addWidget(makeStatic(692, {}), 1, 1);
    const std::pair<int, const char*> stats[] = {
        {742, "X最小"}, {743, "X最大"}, {744, "Y最小"}, {745, "Y平均"}, {746, "Y最大"}};
    int column = 0;
    for (auto [id, caption] : stats) {
        grid->addWidget(makeStatic(0, QString::fromUtf8(caption)), 2, column);
        grid->addWidget(makeStatic(id, {}), 3, column++);
    }
    grid->addWidget(makeStatic(0, QStringLiteral("X offset")), 4, 0);
    grid->addWidget(makeEdit(750), 4, 1);
    grid->addWidget(makeStatic(0, QStringLiteral("Y offset")), 4, 2);
    grid->addWidget(makeEdit(751), 4, 3);
    int row = 5;
    for (const RadioGroup& g : RadioGroups()) {
        grid->addWidget(makeStatic(0, QString::fromUtf8(g.title)), row, 0);
        for (std::size_t i = 0; i < g.captions.size(); ++i) {
            const int id = g.first + int(i);
            QAbstractButton* r = makeRadio(id, QString::fromUtf8(g.captions[i]));
            // Seven buttons per row: button i goes to row i / 7 and column 1 + i % 7, so the 13
            // point marks take two rows.
            grid->addWidget(r, row + int(i) / 7, 1 + int(i) % 7);
            connect(r, &QAbstractButton::clicked, this, [this, id] { Radio(id); });
        }
        // Rounds up, so 13 captions advance the row by (13 + 6) / 7 = 2 and 8 captions by 2.
        row += int(g.captions.size() + 6) / 7;
    }
    const std::pair<int, const char*> buttons[] = {
        {301, "←"}, {dlg::Finish, "設定終了"}, {dlg::IdCancel, "取消"}, {302, "→"}};
    column = 0;
    for (auto [id, caption] : buttons) {
        QAbstractButton* b = makeButton(id, QString::fromUtf8(caption));
        grid->addWidget(b, row, column++);
        // 301 steps back and 302 forward; Finish stores the fields and ends with IdOk. Cancel
        // calls the overridden reject, which restores the item instead of closing.
        connect(b, &QAbstractButton::clicked, this, [this, id = id] {
            if (id == 301 || id == 302) {
                Step(id == 301 ? -1 : 1);
            } else if (id == dlg::Finish) {
                Take();
                done(dlg::IdOk);
            } else {
                reject();
            }
        });
    }
    // The select flag is written straight into the state, so a later reject undoes it along with
    // the rest of the item.
    connect(select, &QAbstractButton::clicked, this, [this] {
        Koumoku& k = m_state.Items[m_item];
        k.Select = !k.Select;
        setChecked(690, k.Select != 0);
    });
    ShowItem();
}

void Set2Dialog::ShowItem() {
    const Koumoku& k = m_state.Items[m_item];
    // Each display retakes the snapshot that reject restores.
    m_copy = k;
    setFieldText(690, QString::number(m_item));
    setChecked(690, k.Select != 0);
    setFieldText(691, k.Name);
    setFieldText(692, QString::number(k.Count));
    const std::pair<int, double> stats[] = {
        {742, k.AvgXmin}, {743, k.AvgXmax}, {744, k.Ymin}, {745, k.Yavg}, {746, k.Ymax}};
    for (auto [id, v] : stats)
        setFieldText(id, FormatG(v));
    setFieldText(750, FormatG(k.Xoff));
    setFieldText(751, FormatG(k.Yoff));
    for (const RadioGroup& g : RadioGroups())
        for (std::size_t i = 0; i < g.captions.size(); ++i)
            setChecked(g.first + int(i), k.*g.field == int(i) + g.offset);
}

void Set2Dialog::Radio(int id) {
    Koumoku& k = m_state.Items[m_item];
    for (const RadioGroup& g : RadioGroups()) {
        // Only the group whose id range holds the clicked id is changed.
        if (id < g.first || id >= g.first + int(g.captions.size()))
            continue;
        k.*g.field = id - g.first + g.offset;
        // 749 is the right-axis button. When YAxe2Mode() returns -1, the second range takes the
        // first axis's mode and the scales are optimised again.
        if (id == 749 && m_state.YAxe2Mode() == -1) {
            m_state.Y2Range.Mode = m_state.YAxeMode();
            OptimiseScales(m_state);
        }
        for (std::size_t i = 0; i < g.captions.size(); ++i)
            setChecked(g.first + int(i), k.*g.field == int(i) + g.offset);
    }
}

void Set2Dialog::Take() {
    Koumoku& k = m_state.Items[m_item];
    k.SetName(fieldText(691, 49).toStdString());
    // Both offsets are stored as float; text that ReadDouble reads as 0 clears them.
    k.Yoff = float(ReadDouble(fieldText(751)));
    k.Xoff = float(ReadDouble(fieldText(750)));
}

void Set2Dialog::Step(int direction) {
    Take();
    // Searches from the next index in the given direction within 1..ItemCount and stops at the
    // first selected item. For example, from item 3 stepping +1 with items 4 and 6 selected gives
    // 4. When none is found, m_item stays as it was.
    for (int i = m_item + direction; i >= 1 && i <= m_state.ItemCount; i += direction) {
        if (m_state.Items[i].Select) {
            m_item = i;
            break;
        }
    }
    // ShowItem also retakes m_copy, so a cancel after stepping reverts only the newly shown item.
    ShowItem();
}

void Set2Dialog::reject() {
    // Puts back the snapshot and redisplays it; the dialog stays open.
    m_state.Items[m_item] = m_copy;
    ShowItem();
}

} // namespace plovik
