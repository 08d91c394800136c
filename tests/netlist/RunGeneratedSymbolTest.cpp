#include "tests/netlist/RunSupport.h"

#include <QPoint>

namespace {

class GeneratedSymbol : public RunFixture {
protected:
    // The three netlists of a cell, each written at the same clock reading.
    QStringList Netlists(model::CCircuit& top) {
        QStringList texts;
        for (int format : {model::NetlistFormat::Spice, model::NetlistFormat::Cdl,
                           model::NetlistFormat::Verilog}) {
            SetClock(QTime(9, 59, 58), 4);
            texts << Netlist(top, format, QStringLiteral("chain.net"));
        }
        return texts;
    }
};

// Terminals appended by symbol generation lacked what a terminal read from a file has, so
// instances of the cell placed in the same session put both pins on one net.
TEST_F(GeneratedSymbol, NetlistsAsTheCellReadBackFromItsFile) {
    Write("design/inv1.trz", "Schema Icon input {20 30} R0  -name {A}\n"
                             "Schema Icon output {160 30} R0  -name {Y}\n"
                             "Schema Icon pmos {100 0} R0 \n"
                             "Schema Icon nmos {100 60} R0 \n"
                             "Schema Wire {20 30} {80 30} \n"
                             "Schema Wire {80 0} {80 60} \n"
                             "Schema Wire {100 20} {100 40} \n"
                             "Schema Wire {100 30} {160 30} \n");
    model::CCircuit& inv = Load("design", "inv1");
    ASSERT_EQ(inv.CountPorts(), 2);
    inv.GenerateSymbol();
    {
        QFile file(Path("design/inv1.trz"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(inv.Serialize(file));
    }
    std::vector<QPoint> pins;
    for (const auto& e : inv.m_listElements)
        if (e->m_nKind == model::EditMode::Terminal)
            pins.push_back(e->m_ptOrigin);
    ASSERT_EQ(pins.size(), 2u);
    ASSERT_NE(pins[0], pins[1]);

    // input -> inv1 -> inv1 -> output, each pin reached at its own point.
    const auto at = [&pins](int x, int pin) { return pins[pin] + QPoint(x, 0); };
    const auto point = [](QPoint p) { return QStringLiteral("{%1 %2}").arg(p.x()).arg(p.y()); };
    Write("design/chain.trz",
          (QStringLiteral("Schema Icon input %1 R0  -name {IN}\n").arg(point(at(200, 0))) +
           QStringLiteral("Schema Icon inv1 {200 0} R0 \n") +
           QStringLiteral("Schema Icon inv1 {400 0} R0 \n") +
           QStringLiteral("Schema Wire %1 %2 \n").arg(point(at(200, 1)), point(at(400, 0))) +
           QStringLiteral("Schema Icon output %1 R0  -name {OUT}\n").arg(point(at(400, 1))))
              .toUtf8());

    const QStringList fresh = Netlists(Load("design", "chain"));
    model::app().cellCache.RemoveAll();
    const QStringList readBack = Netlists(Load("design", "chain"));
    ASSERT_EQ(fresh.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fresh[i], readBack[i]);
    EXPECT_TRUE(readBack[0].contains(QStringLiteral("\nX0 IN net_1 inv1\n")))
        << readBack[0].toStdString();
}

} // namespace
