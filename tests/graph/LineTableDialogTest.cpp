/*
 * Opens the curve table dialog on a list of numbered curves and drives its child widgets, which it
 * finds by object names that are decimal ids. 1006 is the scroll bar, and row r (counted from 0)
 * has its name field at 2001+r, its visibility box at 2101+r and its preview at 2301+r. The tests
 * cover paging, the hiding of unused rows, and preview clicks that change a curve at once. They
 * also cover when typed edits reach the curves and when they are discarded.
 */
#include "graph/core/XgGraph.h"
#include "graph/widgets/CDlgLineDef.h"
#include "graph/widgets/LinePreview.h"
#include "tests/support/TestApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace graph {

namespace {

class GraphViewLineTableDialog : public testing::Test {
protected:
    void open(int curveCount) {
        for (int i = 0; i < curveCount; ++i)
            curves.push_back(std::make_unique<CXgLine>("v" + std::to_string(i + 1), i));
        dialog = std::make_unique<CDlgLineDef>(curves, graph);
        dialog->show();
        // Runs the events queued by show() before any test asks what is visible.
        QCoreApplication::processEvents();
    }
    template <class T> T* child(int id) { return dialog->findChild<T*>(QString::number(id)); }
    // A click on the left, middle or right third of a row's preview.
    void clickPreview(int row, int third, Qt::MouseButton button) {
        // The point sits at the middle of the chosen third: on a 120-pixel preview, thirds 0, 1
        // and 2 are clicked at x 20, 60 and 100.
        auto* preview = child<LinePreview>(2301 + row);
        QTest::mouseClick(preview, button, {},
                          QPoint(preview->width() * (2 * third + 1) / 6, preview->height() / 2));
    }
    // Does the same as a click in the scroll bar's trough below the slider.
    void pageDown() { child<QScrollBar>(1006)->triggerAction(QAbstractSlider::SliderPageStepAdd); }

    XgCurveList curves;
    // The graph as kurvel sets it up, the viewer whose curve table these tests were written on.
    XgGraph graph{XgGraphOptions{"Graphic Plot by Kurvel", true, true, 4097}};
    // Declared last, so it is destroyed before the curves and the graph it was given.
    std::unique_ptr<CDlgLineDef> dialog;
};

TEST_F(GraphViewLineTableDialog, PagesThroughTwentyFiveCurves) {
    open(25);
    EXPECT_TRUE(child<QScrollBar>(1006)->isVisibleTo(dialog.get()));
    EXPECT_EQ(child<QCheckBox>(2101)->text(), "1");
    pageDown();
    // A page is ten rows, so the first row moves from curve 1 to curve 11.
    EXPECT_EQ(dialog->Top(), 10);
    EXPECT_EQ(child<QCheckBox>(2101)->text(), "11");
    pageDown();
    EXPECT_EQ(dialog->Top(), 15); // the last page is full: curves 16 to 25
    // 2010 is the name field of the tenth row.
    EXPECT_EQ(child<QLineEdit>(2010)->text(), "v25");
}

TEST_F(GraphViewLineTableDialog, FewCurvesHideTheScrollBarAndEmptyRows) {
    open(3);
    EXPECT_FALSE(child<QScrollBar>(1006)->isVisibleTo(dialog.get()));
    EXPECT_TRUE(child<QLineEdit>(2003)->isVisibleTo(dialog.get()));
    // With three curves, the fourth row's widgets are hidden rather than shown empty.
    EXPECT_FALSE(child<QLineEdit>(2004)->isVisibleTo(dialog.get()));
    EXPECT_FALSE(child<LinePreview>(2304)->isVisibleTo(dialog.get()));
}

TEST_F(GraphViewLineTableDialog, PreviewClicksStepTheCurveAtOnce) {
    open(8);
    clickPreview(7, 0, Qt::LeftButton); // colour 7 -> 0
    EXPECT_EQ(curves[7]->m_nColor, 0);
    clickPreview(0, 0, Qt::RightButton); // colour 0 -> 7
    EXPECT_EQ(curves[0]->m_nColor, 7);
    // The middle third steps the style, here from 0 to 1.
    clickPreview(2, 1, Qt::LeftButton);
    EXPECT_EQ(curves[2]->m_nStyle, 1);
    curves[3]->m_nWidth = 0;
    clickPreview(3, 2, Qt::RightButton); // the width stops at 0
    EXPECT_EQ(curves[3]->m_nWidth, 0);
    clickPreview(3, 2, Qt::LeftButton);
    EXPECT_EQ(curves[3]->m_nWidth, 1);
    // Cancel undoes nothing that a click has changed.
    dialog->reject();
    EXPECT_EQ(curves[0]->m_nColor, 7);
}

TEST_F(GraphViewLineTableDialog, RowsAreStoredByScrollingAndOkButNotBySelectAll) {
    open(12);
    child<QLineEdit>(2001)->setText("renamed");
    // Reloads the rows from the curves: the typed name is lost on screen and never reaches curve
    // 0.
    dialog->OnSelectAll();
    EXPECT_EQ(curves[0]->m_strName, "v1");
    EXPECT_EQ(child<QLineEdit>(2001)->text(), "v1");

    child<QLineEdit>(2001)->setText("renamed");
    child<QCheckBox>(2102)->setChecked(false);
    // Scrolling stores the rows before it moves. With 12 curves the page stops at top 2, which is
    // 12 curves less 10 rows.
    pageDown();
    EXPECT_EQ(curves[0]->m_strName, "renamed");
    EXPECT_EQ(curves[1]->m_bVisible, 0);

    child<QComboBox>(2801)->setCurrentIndex(1); // row 0 now shows curve 3
    dialog->accept();
    // 2801 is row 0's Y-axis list; OK stores the rows as shown, so curve 3 gets axis 1.
    EXPECT_EQ(curves[2]->m_nYAxis, 1);
}

TEST_F(GraphViewLineTableDialog, NoMarkerDisablesTheIntervalList) {
    curves.push_back(std::make_unique<CXgLine>("a", 0));
    curves[0]->m_nPointType = 2;
    dialog = std::make_unique<CDlgLineDef>(curves, graph);
    dialog->show();
    EXPECT_TRUE(child<QComboBox>(2501)->isEnabled());
    // 2401 is row 0's marker list. Choosing entry 0, no marker, writes point type 0 at once and
    // disables the interval list 2501.
    child<QComboBox>(2401)->setCurrentIndex(0);
    EXPECT_FALSE(child<QComboBox>(2501)->isEnabled());
    EXPECT_EQ(curves[0]->m_nPointType, 0);
}

} // namespace

} // namespace graph
