/*
 * Shows an element's properties as rows of name and value edits. The edits are a window onto the
 * full copies kept in m_aNames and m_aValues. OnInitDialog copies the properties and sizes the
 * window from the screen height and m_nRowLimit; it adds a scroll bar when there are more
 * properties than rows. Scrolling first saves the visible edits into the arrays, then refills the
 * edits from the new first row. accept writes each changed value back to m_pElement, which the
 * caller must set before OnInitDialog.
 */
#include "editor/CDlgIconProperty.h"

#include "model/CCirvoElement.h"
#include "platform/core/Messages.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace editor {

CDlgIconProperty::CDlgIconProperty(QWidget* parent) : ModalDialog(parent) {
    setWindowTitle(QStringLiteral("プロパティ一覧"));
}

int CDlgIconProperty::RowsFor(int workAreaHeight, int h) {
    if (h <= 0)
        return kMaxRows;
    // Uses 90% of the work area divided by 1.1 times the row height: for 1000 and 20 that is
    // 900/22, giving 40 rows; for a height of 10 it is 81, capped to 50. The h<=0 guard avoids a
    // division by zero.
    return std::min(kMaxRows, int((workAreaHeight * 9 / 10) / (h * 1.1)));
}

void CDlgIconProperty::OnInitDialog() {
    m_bScroll = false;
    // A null element counts as zero properties, which leads to the no-properties message below.
    m_nCount = m_pElement ? m_pElement->GetPropertyCount() : 0;
    m_nFirstRow = 0;
    m_aNames.clear();
    m_aValues.clear();
    for (int i = 0; i < m_nCount; ++i) {
        m_aNames.append(m_pElement->GetPropertyNameAt(i));
        m_aValues.append(m_pElement->GetPropertyValueAt(i));
    }

    // The layout is built here, not in the constructor, because the row count depends on the
    // element and on the screen.
    auto* grid = new QGridLayout(this);
    auto* nameHeader = Named(new QLabel(QStringLiteral("Property")), 1000);
    nameHeader->setAlignment(Qt::AlignCenter);
    nameHeader->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* valueHeader = Named(new QLabel(QStringLiteral("        Value")), 1100);
    valueHeader->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    grid->addWidget(nameHeader, 0, 0);
    grid->addWidget(valueHeader, 0, 1);

    const int h = nameHeader->sizeHint().height();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // When there is no primary screen, a height of 768 is assumed.
    const int workArea = screen ? screen->availableGeometry().height() : 768;
    m_nRows = std::min(m_nRowLimit, RowsFor(workArea, h));
    const int shown = std::min(m_nCount, m_nRows);
    for (int r = 0; r < shown; ++r) {
        auto* name = Named(new QLineEdit, 1001 + r);
        name->setReadOnly(true);
        name->setAlignment(Qt::AlignCenter);
        auto* value = Named(new QLineEdit, 1101 + r);
        grid->addWidget(name, r + 1, 0);
        grid->addWidget(value, r + 1, 1);
        m_nameEdits.push_back(name);
        m_valueEdits.push_back(value);
    }
    // The scroll bar's value is the index of the first visible row, and its page step is the
    // number of visible rows.
    if (m_nRows < m_nCount) {
        m_bScroll = true;
        m_pScroll = Named(new QScrollBar(Qt::Vertical), 1071);
        m_pScroll->setRange(0, m_nCount - 1);
        m_pScroll->setPageStep(m_nRows);
        m_pScroll->setSingleStep(1);
        grid->addWidget(m_pScroll, 1, 2, shown, 1);
        connect(m_pScroll, &QScrollBar::valueChanged, this, &CDlgIconProperty::ScrollTo);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    cancel->setObjectName(QStringLiteral("2"));
    auto* widen = Named(new QPushButton(QStringLiteral(">>")), 3);
    grid->addWidget(ok, shown + 1, 0);
    auto* right = new QHBoxLayout;
    right->addWidget(cancel);
    right->addWidget(widen);
    grid->addLayout(right, shown + 1, 1);
    connect(ok, &QPushButton::clicked, this, &CDlgIconProperty::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgIconProperty::reject);
    // ">>" widens the dialog by half its width, trimmed by WidenColumns at the screen's right
    // edge.
    connect(widen, &QPushButton::clicked, this, [this] { WidenColumns(0, width() / 2); });

    FillRows(false);
    if (m_nCount == 0)
        platform::messageBox(
            QStringLiteral("このインスタンスには、設定できるプロパティがありません。!!"));
    else
        m_valueEdits.front()->setFocus();
}

void CDlgIconProperty::FillRows(bool save) {
    for (size_t r = 0; r < m_nameEdits.size(); ++r) {
        const int i = m_nFirstRow + int(r);
        // Skips rows past the last property: with 60 properties, 40 rows and a first row of 30,
        // rows 30 to 39 map to indices 60 to 69 and are left alone.
        if (i > m_nCount - 1)
            continue;
        if (save) {
            m_aNames[i] = m_nameEdits[r]->text();
            m_aValues[i] = m_valueEdits[r]->text();
        } else {
            m_nameEdits[r]->setText(m_aNames[i]);
            m_valueEdits[r]->setText(m_aValues[i]);
        }
    }
}

void CDlgIconProperty::ScrollTo(int position) {
    position = std::clamp(position, 0, std::max(0, m_nCount - 1));
    // Saving before moving the first row keeps any typing in the visible rows; refilling first
    // would throw it away.
    FillRows(true);
    m_nFirstRow = position;
    FillRows(false);
}

void CDlgIconProperty::WidenColumns(int a, int b) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenRight = screen ? screen->geometry().right() : 1 << 20;
    // Example: a right edge of 1800, a of 0, b of 400 and a screen right of 1919 give 2200, which
    // is past the edge, so b becomes 119.
    if (geometry().right() + a + b > screenRight)
        b = std::max(0, screenRight - geometry().right() - a);
    resize(width() + a + b, height());
    if (m_nCount > 0)
        m_valueEdits.front()->setFocus();
}

void CDlgIconProperty::accept() {
    m_bChanged = false;
    // The visible rows are saved first, so edits in them count; the name edits are read-only, so
    // the names come back unchanged.
    FillRows(true);
    for (int i = 0; i < m_nCount; ++i) {
        const QString reference = QStringLiteral("$") + m_aNames[i];
        // Each property is read through "$" plus its name, and unchanged values are skipped.
        if (m_pElement->GetPropertyValue(reference) == m_aValues[i])
            continue;
        // m_bChanged is set only when SetPropertyValue reports success, while SetOption is called
        // for every differing value whatever that result.
        if (m_pElement->SetPropertyValue(reference, m_aValues[i]))
            m_bChanged = true;
        m_pElement->SetOption(QStringLiteral("-") + m_aNames[i], m_aValues[i]);
    }
    QDialog::accept();
}

} // namespace editor
