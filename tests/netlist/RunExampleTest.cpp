#include "RunSupport.h"

TEST_F(RunFixture, DumpForDebug) {
    CCircuit& top = Load("design", "top");
    const QString sp = Netlist(top, NetlistFormat::Spice, "top.sp");
    std::cout << sp.toStdString() << std::endl;
    const QString cdl = Netlist(top, NetlistFormat::Cdl, "top.cdl");
    std::cout << cdl.toStdString() << std::endl;
    const QString v = Netlist(top, NetlistFormat::Verilog, "top.v");
    std::cout << v.toStdString() << std::endl;
    CCircuit& bench = Load("design", "bench");
    std::cout << Netlist(bench, NetlistFormat::Spice, "bench.sp").toStdString() << std::endl;
    for (auto& t : messages.shownTexts()) std::cout << "MSG " << t.toStdString() << std::endl;
    for (auto& t : log.Lines()) std::cout << "LOG " << t.toStdString() << std::endl;
}
