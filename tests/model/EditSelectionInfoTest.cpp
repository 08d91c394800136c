/*
 * Checks GetSelectionInfo on the cell "sel" from the test design. The fixture adds the test
 * library to the app context's library paths, gives the caller cell the design's path, loads the
 * cell tree and normalizes its wires. SelectAt then selects elements by their list position. The
 * report opens with a separator and puts another after each selected element that yields text; the
 * selected rectangle adds nothing.
 */
#include "tests/model/EditFixtures.h"

#include "model/AppContext.h"
#include "model/CellLoader.h"
#include "model/CellSearch.h"
#include "platform/core/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace model {

namespace {

// Thirty-five dashes followed by CR LF.
const QString kSeparator = QString(35, '-') + "\r\n";

} // namespace

class ModelSelectionInfo : public ::testing::Test {
protected:
    // messages is declared before m_boxes, so it is already constructed when m_boxes is built from
    // it.
    ModelSelectionInfo() : m_boxes(messages) {
        m_app.context().libPathSets.Append(
            LibPathSet("lib", {QStringLiteral(TEST_DATA_DIR "/edit/lib/")}));
        CellSearch::SetPathName(m_caller, QStringLiteral(TEST_DATA_DIR "/edit/design/top.trz"));
        cell = CellLoader::LoadCellTree(m_caller, "sel", 1);
        cell->NormalizeWires(false);
    }

    // Selects the elements at these positions of the list.
    void SelectAt(std::initializer_list<int> positions) {
        for (int p : positions)
            (*std::next(cell->m_listElements.begin(), p))->m_nSelect = 1;
    }

    platform::ScriptedMessages messages;
    CCircuit* cell = nullptr;

private:
    ScopedAppContext m_app;
    platform::ScopedMessageService m_boxes;
    CCircuit m_caller;
};

TEST_F(ModelSelectionInfo, NothingSelectedGivesTheSeparatorAlone) {
    EXPECT_EQ(cell->GetSelectionInfo(EditorSettings()), kSeparator);
}

TEST_F(ModelSelectionInfo, SchematicSelectionWithNetlistNames) {
    // The first wire, the resistor, the output port and the symbol's rectangle.
    SelectAt({1, 2, 4, 6});
    EXPECT_EQ(cell->GetSelectionInfo(EditorSettings()),
              kSeparator + "Wire net name => IN\r\n" + kSeparator +
                  "Icon : res => R0\r\n"
                  "  Node 0 :  A => IN\r\n"
                  "  Node 1 :  B => OUT\r\n" +
                  kSeparator + "Icon : output => *port\r\n" + "  Node 0 :  $name => OUT\r\n" +
                  kSeparator);
    // Loading and reporting must not raise any message box that the script did not expect.
    EXPECT_FALSE(messages.hadUnexpected());
}

} // namespace model
