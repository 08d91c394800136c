/*
 * Tests CCirvoElement's text macro expansion and the info strings of instances and wires.
 * ScopedSystemInfo installs a FixedSystemInfo for the length of a test, so the current date, user
 * and host are fixed. A FakeDocument supplies the title and path, and its circuit's info map
 * supplies $MDATE, $EDITOR and other keys. The element tests build small cells, run BuildNodes and
 * name the nodes' nets before reading GetElementInfo.
 */
#include "tests/model/EditFixtures.h"

#include "platform/core/SystemInfo.h"

#include <gtest/gtest.h>

namespace model {

namespace {

class ScopedSystemInfo {
public:
    explicit ScopedSystemInfo(platform::SystemInfo* info) { platform::setSystemInfo(info); }
    // Sets the system info back to null, not to whatever was installed before.
    ~ScopedSystemInfo() { platform::setSystemInfo(nullptr); }
};

} // namespace

TEST(ModelElementText, TextMacrosAreFilledOnce) {
    platform::FixedSystemInfo system(QDateTime(QDate(2026, 3, 5), QTime(9, 30)), "alice", "host1");
    ScopedSystemInfo installed(&system);
    CCircuit viewed;
    viewed.m_mapInfo.SetAt("$MDATE", "2026/12/01");
    viewed.m_mapInfo.SetAt("$EDITOR", "bob@pc");
    viewed.m_mapInfo.SetAt("Vdd", "3.3");
    FakeDocument doc;
    doc.circuit = &viewed;

    const struct {
        const char* text;
        const char* shown;
        bool withDocument;
    } cases[] = {
        {"$FILE - $PARENT_FILE", "top.trz - top.trz", true},
        {"$PATH / $PARENT_PATH", "/work/top.trz / /work/top.trz", true},
        {"$FILE $FILE", "top.trz $FILE", true},
        {"$CDATE and $CDATE", "2026 / 03 / 05 and $CDATE", true},
        {"by $PC_USER", "by alice@host1", true},
        {"$MDATE by $EDITOR", "2026/12/01 by bob@pc", true},
        // Info keys are found wherever they stand, but only in a text with a "$" somewhere.
        {"Vdd", "Vdd", true},
        {"$x Vdd", "$x 3.3", true},
        {"$FILE on $CDATE", "$FILE on 2026 / 03 / 05", false},
    };
    // Each macro is replaced at most once, so a second $FILE or $CDATE stays literal. $PC_USER
    // joins user and host with "@". Without a document $FILE stays, but $CDATE is still filled
    // from the system info.
    for (const auto& c : cases)
        EXPECT_EQ(CCirvoElement::ExpandTextMacros(c.withDocument ? &doc : nullptr, c.text),
                  QString(c.shown))
            << c.text;
}

TEST(ModelElementText, InstanceInformation) {
    CCircuit inv;
    inv.m_strCellName = "inv";
    AddTerminal(inv, {-10, 0}, "A");
    AddTerminal(inv, {10, 0}, "Y");
    CCircuit top;
    CCirvoElement* instance = AddInstance(top, &inv, {100, 0});
    top.BuildNodes();
    instance->GetNode(0)->SetNetName("netA");
    instance->GetNode(1)->SetNetName("out");

    const struct {
        QStringList lines;
        const char* names;
    } cases[] = {
        {{"X3 netA out inv"}, "X3\r\n"},
        {{"M1 a b", "C2 c d"}, "M1\r\nC2\r\n"},
        {{"X3"}, "\r\n"},
        {{}, ""},
    };
    // The name part lists the first word of each netlist line, each followed by CR LF; a line that
    // is only "X3" yields an empty name. The node lines pair each terminal with its net.
    for (const auto& c : cases) {
        instance->ClearNetLines();
        for (int i = 0; i < c.lines.size(); ++i) {
            instance->SetNetFormat(i, "spice");
            instance->SetNetLine(i, c.lines[i]);
        }
        EXPECT_EQ(instance->GetElementInfo(), QString("Icon : inv => ") + c.names +
                                                  "  Node 0 :  A => netA\r\n"
                                                  "  Node 1 :  Y => out\r\n")
            << c.names;
    }
}

TEST(ModelElementText, WireAndOtherInformation) {
    CCircuit cell;
    CCirvoElement* same = AddWire(cell, {0, 0}, {10, 0});
    CCirvoElement* joined = AddWire(cell, {10, 0}, {10, 10});
    CCirvoElement* line = AddShape(cell, ViewKind::Schema, EditMode::Line, {0, 0}, {5, 5});
    cell.BuildNodes();
    for (auto& entry : cell.m_mapNodes)
        entry.value.SetNetName(entry.value.GetPos() == QPoint(10, 10) ? "OUT" : "net_1");
    EXPECT_EQ(same->GetElementInfo(), "Wire net name => net_1\r\n");
    // A wire whose two ends lie on different nets shows both joined by " <-> ", while a wire on
    // one net shows that net once.
    EXPECT_EQ(joined->GetElementInfo(), "Wire net name => net_1 <-> OUT\r\n");
    EXPECT_EQ(line->GetElementInfo(), "");

    // A wire the node map has not seen yet names no net rather than failing.
    CCirvoElement* fresh = AddWire(cell, {50, 50}, {60, 50});
    EXPECT_EQ(fresh->GetElementInfo(), "Wire net name => \r\n");
}

} // namespace model
