#include "tests/netlist/ImportSupport.h"

#include "model/Keywords.h"
#include "netlist/import/NetlistImport.h"
#include "netlist/import/VerilogDeclarationText.h"
#include "netlist/import/VerilogNetlistReader.h"
#include "netlist/import/VerilogParameters.h"
#include "netlist/import/VerilogStatementText.h"

#include <QProcess>
#include <QStandardPaths>

using netlist::NetlistImport;
using netlist::VerilogDeclarationText;
using netlist::VerilogModule;
using netlist::VerilogNetlistReader;
using netlist::VerilogStatementText;
using platform::MsgAnswer;

namespace {

// "name(left,right):direction" for every signal of a module.
QStringList SignalsOf(const VerilogModule& module) {
    QStringList out;
    for (size_t i = 0; i < module.GetSignals().size(); ++i) {
        const auto& s = module.GetSignals()[i];
        out << QString::fromLatin1(s.GetName()) +
                   QStringLiteral("(%1,%2):").arg(s.GetLeftBound()).arg(s.GetRightBound()) +
                   QString::fromLatin1(module.GetDirections().value(qsizetype(i)));
    }
    return out;
}

// "cell inst pin=net ..." for every instance of a module.
QStringList InstancesOf(const VerilogModule& module) {
    QStringList out;
    for (const auto& inst : module.GetInstances()) {
        QString line = QString::fromLatin1(inst.GetCellName() + ' ' + inst.GetInstanceName());
        for (int p = 0; p < inst.GetPinCount(); ++p)
            line += QString::fromLatin1(' ' + inst.GetPin(p) + '=' + inst.GetNet(p));
        out << line;
    }
    return out;
}

// The cell the import writes for a module: "direction:name" per symbol terminal and the
// command of each netlist line, in order.
struct CellView {
    QStringList terminals;
    QStringList commands;
};
CellView CellOf(const VerilogModule& module) {
    CellView cell;
    for (const QString& line : module.SchematicLines()) {
        if (line.startsWith(QStringLiteral("Symbol Terminal ")))
            cell.terminals << line.section(' ', 2, 2) + QChar(':') +
                                  line.section(QStringLiteral(" -name {"), 1).chopped(1);
        if (line.contains(QStringLiteral(" -command {")))
            cell.commands << line.section(QStringLiteral(" -command {"), 1).chopped(1);
    }
    return cell;
}

// A small module and the cell, and the count of statements left out, that its import gives.
struct ModuleCase {
    QByteArray text;
    QStringList terminals;
    QStringList commands;
    int leftOut;
};
void ExpectCell(const VerilogModule& module, const ModuleCase& c) {
    const CellView cell = CellOf(module);
    EXPECT_EQ(cell.terminals, c.terminals) << c.text.constData();
    EXPECT_EQ(cell.commands, c.commands) << c.text.constData();
    EXPECT_EQ(module.GetSkippedCount(), c.leftOut) << c.text.constData();
}

QStringList Texts(const QByteArrayList& list) {
    QStringList out;
    for (const QByteArray& b : list)
        out << QString::fromUtf8(b);
    return out;
}

class ImportVerilog : public ImportTest {
protected:
    // The reader after splitting and parsing text; boxes it shows are answered OK.
    VerilogNetlistReader& Read(const QByteArray& text) {
        const QString path = Scratch(QStringLiteral("in%1.v").arg(++m_files));
        writeBytes(path, text);
        for (int i = 0; i < VerilogNetlistReader::kMaxReports; ++i)
            m_boxes.answer(MsgAnswer::Ok);
        m_reader = std::make_unique<VerilogNetlistReader>();
        m_reader->SplitStatements(path);
        m_reader->Parse();
        return *m_reader;
    }
    QStringList Statements(const QByteArray& text) { return Texts(Read(text).GetStatements()); }

    std::unique_ptr<VerilogNetlistReader> m_reader;
    int m_files = 0;
};

const QByteArray kSmallModule = "module top (a, b);\n"
                                "input a;\n"
                                "output [3:0] b;\n"
                                "wire w;\n"
                                "inv u1 (.A(a), .Y(w));\n"
                                "buf u2 (w, b);\n"
                                "endmodule\n";

} // namespace

TEST_F(ImportVerilog, ReadsSignalsAndInstancesOfAModule) {
    for (const QByteArray& text : {kSmallModule, QByteArray(kSmallModule).replace("\n", "\r\n"),
                                   "\xEF\xBB\xBF" + kSmallModule}) {
        VerilogNetlistReader& reader = Read(text);
        ASSERT_EQ(reader.GetModuleCount(), 1);
        EXPECT_EQ(reader.GetModuleName(0), "top");
        EXPECT_EQ(reader.GetModuleName(1), "");
        EXPECT_EQ(SignalsOf(reader.GetModule(0)),
                  QStringList({"a(-1,-1):input", "b(3,0):output", "w(-1,-1):wire"}));
        // The bus b named whole was the net "b" of the SPICE lines, apart from its bits.
        EXPECT_EQ(InstancesOf(reader.GetModule(0)),
                  QStringList({"inv u1 A=a Y=w", "buf u2 =w =b[3:0]"}));
    }
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(ImportVerilog, InstanceFormsOfGateLevelNetlistsKeepEveryConnection) {
    // Escaped names once lost their bit select to a positional net ("A=\b =[2]"), and an
    // empty ".B()" took the next pin as its net ("B=.Y").
    const struct {
        QByteArray statement;
        QString command;
    } cases[] = {
        {"nand2_1 _05_ (.A(a), .B(b), .Y(y));", "X_05_ $PINS A=a B=b Y=y nand2_1"},
        // A constant is its bits: "1'h0" was a net of its own beside the "1'b0" of a concatenation.
        {"conb_1 _06_ (.HI(1'b1), .LO(1'h0));", "X_06_ $PINS HI=1'b1 LO=1'b0 conb_1"},
        {"inv_1 _07_ ( /* src */ .A(a), // out\n .Y(y));", "X_07_ $PINS A=a Y=y inv_1"},
        {"inv_1 _08_ (.A(\\u.bus [2]), .Y(\\u.out ));", "X_08_ $PINS A=\\u.bus[2] Y=\\u.out inv_1"},
        {"inv_1 \\u.g[3]  (.A(\\u.bus  [ 1 ] ), .Y(y));", "X_u.g[3] $PINS A=\\u.bus[1] Y=y inv_1"},
        {"nand2_1 _09_ (.A(a), .B(), .Y(y));", "X_09_ $PINS A=a B= Y=y nand2_1"},
        {"nand2_1 _10_ (.A(a), .B( ), .Y());", "X_10_ $PINS A=a B= Y= nand2_1"},
        {"reg4 _11_ (.D(d[3:0]), .Q({q[1], \\r.s [0]}));",
         "X_11_ $PINS D=d[3:0] Q=q[1] Q=\\r.s[0] reg4"},
        {"inv_1 _12_ (\\a.b [0], \\y.o );", "X_12_ $PINS =\\a.b[0] =\\y.o inv_1"},
        // An empty positional connection used to be dropped, moving "y" to the second pin.
        {"nand2_1 _13_ (a, , y);", "X_13_ $PINS =a = =y nand2_1"},
        {"nand2_1 _14_ (, b,y);", "X_14_ $PINS = =b =y nand2_1"},
        {"nand2_1 _15_ (a, b, );", "X_15_ $PINS =a =b = nand2_1"},
        {"nand2_1 _16_ ( , ,\\y.o );", "X_16_ $PINS = = =\\y.o nand2_1"},
        {"nand2_1 _17_ (,);", "X_17_ $PINS = = nand2_1"},
        {"reg4 _18_ ({a, b}, , q);", "X_18_ $PINS =a =b = =q reg4"},
        {"inv_1 _19_ ();", "X_19_ $PINS inv_1"},
    };
    for (const auto& c : cases) {
        VerilogNetlistReader& reader = Read("module m;\n" + c.statement + "\nendmodule\n");
        ASSERT_EQ(reader.GetModuleCount(), 1) << c.statement.constData();
        const QString line = reader.GetModule(0).SchematicLines().last();
        EXPECT_EQ(line.section(QStringLiteral(" -command "), 1),
                  QChar('{') + c.command + QChar('}'))
            << c.statement.constData();
    }
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.shownTexts().join('|').toStdString();
}

TEST_F(ImportVerilog, FormsOfSynthesisedNetlistsImportWhole) {
    const ModuleCase cases[] = {
        // Attributes hid every module ("no module"), and "(* keep *)" gave an instance Xkeep.
        {"(* top = 1 *) (* src = \"spi.v:1.1-30.10\" *)\nmodule spi(a, y);\n"
         "(* src = \"spi.v:2\" *)\ninput a;\n(* keep *) output y;\n"
         "(* keep *) nand2 g1 (.A(a), .B(a), .Y(y));\ninv (* keep *) g2 (.A(a) /* c */, .Y(y));\n"
         "(* src = \"x*);//\",\n keep *)\ninv g3 (a, y);\nendmodule\n",
         {"input:a", "output:y"},
         {"Xg1 $PINS A=a B=a Y=y nand2", "Xg2 $PINS A=a Y=y inv", "Xg3 $PINS =a =y inv"},
         0},
        // "@(*)" opens no attribute that would swallow what follows.
        {"module m(a, y);\ninput a;\noutput y;\nalways @(*) begin\n y = a;\nend\n"
         "always @ (* ) y = a;\n(* keep *) inv g (a, y);\nendmodule\n",
         {"input:a", "output:y"},
         {"Xg $PINS =a =y inv"},
         4},
        // "end" inside names cut statements: ports vanished and instances were invented.
        {"module spi(data_send_enable, pending, append);\ninput data_send_enable;\n"
         "input [1:0] append;\noutput pending;\nwire endian, backend, begin_x;\n"
         "nand2 g (.A(data_send_enable), .B(append[1]), .Y(pending));\nendmodule\n",
         {"input:data_send_enable", "input:append[1]", "input:append[0]", "output:pending"},
         {"Xg $PINS A=data_send_enable B=append[1] Y=pending nand2"},
         0},
        {"module m;\ninput \\a;end ;\ninv \\g//begin (\\a;end , \\n.endmodule );\nendmodule\n",
         {"input:\\a;end"},
         {"X_g//begin $PINS =\\a;end =\\n.endmodule inv"},
         0},
        // A derived module's name holds "=": its instances were refused as illegal lines.
        {"module top(clk);\ninput clk;\n"
         "\\$paramod\\sync_r2w\\ASIZE=s32'00000000000000000000000000000100 sync (.clk(clk));\n"
         "endmodule\n",
         {"input:clk"},
         {"Xsync $PINS clk=clk \\$paramod\\sync_r2w\\ASIZE=s32'00000000000000000000000000000100"},
         0},
        // Overrides and delays made instances named "#"; then the values given to a module
        // vanished without a word, importing it with its defaults: now it is left out.
        {"module m(a, y);\ninput a;\noutput y;\nbufw #(.W(2)) g1 (.A(a), .Y(y));\n"
         "nand2 #(1, 2) g2 (y, a, a);\nbuf #5 g3 (y, a);\ncell #( .S(\"a)b\") ) g4 (a);\n"
         "cell #5 g5 (a);\ncell #( ) g6 (a), g7 (y);\nendmodule\n",
         {"input:a", "output:y"},
         {"Xg3 $PINS =y =a buf", "Xg6 $PINS =a cell", "Xg7 $PINS =y cell"},
         4},
        // Net types glued to ranges, other net types and ascending ranges lost or invented ports.
        {"module m;\ninput wire[1:0] a;\ninout tri [1:0] p;\ninput wand w;\noutput supply1 s;\n"
         "output wor[0:1] q;\ninput[2:1]b;\ninput [0:1] c;\nendmodule\n",
         {"input:a[1]", "input:a[0]", "inout:p[1]", "inout:p[0]", "input:w", "output:s",
          "output:q[0]", "output:q[1]", "input:b[2]", "input:b[1]", "input:c[0]", "input:c[1]"},
         {},
         0},
        // An ANSI header gave no terminals at all.
        {"module m (input wire [1:0] a, b, output y,\n (* keep *) output reg [0:1] q, inout \\e,f "
         ");"
         "\nendmodule\n",
         {"input:a[1]", "input:a[0]", "input:b[1]", "input:b[0]", "output:y", "output:q[0]",
          "output:q[1]", "inout:\\e,f"},
         {},
         0},
        // A split scalar "\\d[0] " became bit 0 of a bus "\\d".
        {"module spi(\\i_TX_Byte[0] , \\i_TX_Byte[1] , \\e.q );\ninput \\i_TX_Byte[0] ;\n"
         "input \\i_TX_Byte[1] ;\noutput [1:0] \\e.q ;\n"
         "\\$_DFF_P_ \\q_reg[0] (.C(\\i_TX_Byte[0] ), .D(\\e.q [1]), .Q(\\e.q [0]));\n"
         "sub s (.\\d[0] (\\i_TX_Byte[1] ));\nendmodule\n",
         {"input:\\i_TX_Byte[0]\\", "input:\\i_TX_Byte[1]\\", "output:\\e.q[1]", "output:\\e.q[0]"},
         {"X_q_reg[0] $PINS C=\\i_TX_Byte[0]\\ D=\\e.q[1] Q=\\e.q[0] \\$_DFF_P_",
          "Xs $PINS \\d[0]\\=\\i_TX_Byte[1]\\ sub"},
         0},
    };
    for (const auto& c : cases) {
        VerilogNetlistReader& reader = Read(c.text);
        ASSERT_EQ(reader.GetModuleCount(), 1) << c.text.constData();
        ExpectCell(reader.GetModule(0), c);
    }
}

TEST_F(ImportVerilog, HandWrittenFormsImportAsWrittenOrAreLeftOut) {
    const ModuleCase cases[] = {
        // The second instance of a statement used to be lost in the first one's pins.
        {"module m(a, b, y);\ninput [1:0] a;\ninput b;\noutput y;\nwire n1;\n"
         "nand2 g1 (.A(a[0]), .B(b), .Y(n1)), g2 (.A(n1), .B(a[1]), .Y(y));\n"
         "buf #(1) b1 (n1, b), b2 (y, b);\nendmodule\n",
         {"input:a[1]", "input:a[0]", "input:b", "output:y"},
         {"Xg1 $PINS A=a[0] B=b Y=n1 nand2", "Xg2 $PINS A=n1 B=a[1] Y=y nand2",
          "Xb1 $PINS =n1 =b buf", "Xb2 $PINS =y =b buf"},
         0},
        // An unnamed gate used to take its output's name and lose that connection.
        {"module m(a, y, z);\ninput [1:0] a;\noutput y, z;\nand (y, a[0], a[1]);\n"
         "buf #1 (z, a[0]);\nor (y, a[0], a[1]), (z, a[1], a[0]);\n"
         "nor \\$and$1 (y, a[0], a[1]);\nendmodule\n",
         {"input:a[1]", "input:a[0]", "output:y", "output:z"},
         {"X$and$1 $PINS =y =a[0] =a[1] and", "X$buf$2 $PINS =z =a[0] buf",
          "X$or$3 $PINS =y =a[0] =a[1] or", "X$or$4 $PINS =z =a[1] =a[0] or",
          "X_$and$1 $PINS =y =a[0] =a[1] nor"},
         0},
        {"module m(a, b, y);\ninput a, b;\noutput y;\nor g (y, a, b);\nendmodule\n",
         {"input:a", "input:b", "output:y"},
         {"Xg $PINS =y =a =b or"},
         0},
        // A range over parameters used to be read as [0:0], the gates still using a[3].
        {"module m(a, y);\nparameter W = 4;\nlocalparam H = W / 2, L = (W - 1) * 2 >> 1;\n"
         "input [W-1:0] a;\noutput [ H - 1 : 0 ] y;\ninv g (.A(a[W-1]), .Y(y[H-1:L-2]));\n"
         "inv h (.A(a[ W / 2 ]), .Y(y [ 0 ]));\nendmodule\n",
         {"input:a[3]", "input:a[2]", "input:a[1]", "input:a[0]", "output:y[1]", "output:y[0]"},
         {"Xg $PINS A=a[3] Y=y[1:1] inv", "Xh $PINS A=a[2] Y=y[0] inv"},
         0},
        // An ANSI header with a parameter gave a one-bit port and said nothing.
        {"module m #(parameter W = 2, H = W + 1) (input [W-1:0] a, output [H-1:0] y);\n"
         "endmodule\n",
         {"input:a[1]", "input:a[0]", "output:y[2]", "output:y[1]", "output:y[0]"},
         {},
         0},
        // A range or select without a value is left out, never drawn narrower.
        {"module m(a, b, y);\ninput [N-1:0] a;\ninput [`W-1:0] b;\noutput y;\n"
         "inv g (.A(a[N]), .Y(y));\nendmodule\n",
         {"output:y"},
         {},
         3},
        // A net declared with a value used to vanish without a word.
        {"module m(a, y);\ninput [1:0] a;\noutput y;\nwire n = a[0];\n"
         "wire [1:0] p = {a[0], a[1]}, q;\ninv g (n, y);\nendmodule\n",
         {"input:a[1]", "input:a[0]", "output:y"},
         {"Xg $PINS =n =y inv"},
         2},
        // An instance array used to be one gate on the whole buses.
        {"module inv2 (A, Y);\ninput [1:0] A;\noutput Y;\nendmodule\n"
         "module inv3 (output Y, input [2:0] A);\nendmodule\n"
         "module m(a, c, y, z, w);\ninput [1:0] a;\ninput c;\noutput [1:0] y;\noutput [0:1] z;\n"
         "output [3:0] w;\nnot g[1:0] (y, a);\nnot h[0:1] (z, a);\n"
         "inv k [ 1 : 0 ] (.A(c), .Y(c));\ninv2 j[1:0] (.A({a, c, 1'b0}), .Y(w[3:2]));\n"
         "inv2 i[1:0] (a, y);\ninv3 v[1:0] (y, {a, c, a, c});\ninv u[1:0] (.A(a), .Y(y));\n"
         "endmodule\n",
         {"input:a[1]", "input:a[0]", "input:c", "output:y[1]", "output:y[0]", "output:z[0]",
          "output:z[1]", "output:w[3]", "output:w[2]", "output:w[1]", "output:w[0]"},
         {"Xg[1] $PINS =y[1] =a[1] not", "Xg[0] $PINS =y[0] =a[0] not",
          "Xh[0] $PINS =z[0] =a[1] not", "Xh[1] $PINS =z[1] =a[0] not", "Xk[1] $PINS A=c Y=c inv",
          "Xk[0] $PINS A=c Y=c inv", "Xj[1] $PINS A=a[1:0] Y=w[3] inv2",
          "Xj[0] $PINS A=c A=1'b0 Y=w[2] inv2", "Xi[1] $PINS =a[1:0] =y[1] inv2",
          "Xi[0] $PINS =a[1:0] =y[0] inv2", "Xv[1] $PINS =y[1] =a[1:0] =c inv3",
          "Xv[0] $PINS =y[0] =a[1:0] =c inv3"},
         1},
        // Words on lines that were not indented used to run together: "nand2g", "outputy;".
        {"module\nm(a, y);\ninput\n[1:0]\na;\noutput\ny;\nnand2\ng (.A(a[0]),\n.B(a[1]), "
         ".Y(y));\nendmodule\n",
         {"input:a[1]", "input:a[0]", "output:y"},
         {"Xg $PINS A=a[0] B=a[1] Y=y nand2"},
         0},
        // A generate block used to become instances of cells ":" and "endgenerate".
        {"module m(a, y, z);\ninput [1:0] a;\noutput [1:0] y;\noutput z;\ngenvar i;\n"
         "generate for (i = 0; i < 2; i = i + 1) begin : G\ninv g (.A(a[i]), .Y(y[i]));\n"
         "end endgenerate\nnand2 n (.A(a[0]), .B(a[1]), .Y(z));\nendmodule\n",
         {"input:a[1]", "input:a[0]", "output:y[1]", "output:y[0]", "output:z"},
         {"Xn $PINS A=a[0] B=a[1] Y=z nand2"},
         1},
        // With endmodule right after endgenerate the whole file used to be refused.
        {"module m(a, y);\ninput a;\noutput y;\ngenerate if (1) begin\ninv g (a, y);\nend\n"
         "endgenerate\nendmodule\n",
         {"input:a", "output:y"},
         {},
         1},
        // Both branches of a conditional used to be taken.
        {"`define FAST\nmodule m(a, y);\ninput a;\noutput y;\n`ifdef FAST\n"
         "inv_fast g (.A(a), .Y(y));\n`else\ninv_slow g (.A(a), .Y(y));\n`endif\n"
         "`ifndef FAST\nbuf b1 (y, a);\n`elsif FAST\nbuf b2 (y, a);\n`else\nbuf b3 (y, a);\n"
         "`endif\n`ifdef SLOW inv s (a, y); `ifdef FAST inv t (a, y); `endif `endif\n"
         "`undef FAST\n`ifdef FAST inv v (a, y); `else inv w (a, y); `endif\nendmodule\n",
         {"input:a", "output:y"},
         {"Xg $PINS A=a Y=y inv_fast", "Xb2 $PINS =y =a buf", "Xw $PINS =a =y inv"},
         0},
        // Forms read right before: net types, constants, comments holding ";", left-out
        // statements (a supply net's constant, defparam, assign with a delay), CR LF.
        {"module m(a, p, y);\r\ninput a;\r\ninout tri [1:0] p;\r\noutput supply0 y;\r\n"
         "supply0 gnd;\r\ndefparam g.W = 2;\r\nassign #1 y = a;\r\n"
         "nand2 g (.A(1'b0), /* ; */ .B(a), // ;\r\n .Y(y));\r\nendmodule\r\n",
         {"input:a", "inout:p[1]", "inout:p[0]", "output:y"},
         {"Xg $PINS A=1'b0 B=a Y=y nand2"},
         3},
        // Statements of behaviour are never instances, whatever parentheses they hold: a loop
        // without "generate" used to give a cell ":"; an unclosed generate block ends at
        // endmodule.
        {"module m(a, y);\ninput [1:0] a;\noutput [1:0] y;\n"
         "for (i = 0; i < 2; i = i + 1) begin : G inv g (.A(a[i]), .Y(y[i])); end\n"
         "initial $display(\"x\");\ngenerate inv h (a[0], y[0]);\nendmodule\n",
         {"input:a[1]", "input:a[0]", "output:y[1]", "output:y[0]"},
         {},
         7},
        // A task's or function's "input x;" used to become a port, and the gate after
        // "endspecify", "endcase" or "join" was taken into that statement.
        {"module m(a, y);\ninput a;\noutput y;\nfunction f; input x; f = x; endfunction\n"
         "task t; input z; begin end endtask\nspecify (a => y) = 1; endspecify inv g (a, y);\n"
         "always @(a) case (a) 0: q = 1; endcase inv h (y, a);\n"
         "initial fork #1 q = 0; join inv j (y, a);\nendmodule\n",
         {"input:a", "output:y"},
         {"Xg $PINS =a =y inv", "Xh $PINS =y =a inv", "Xj $PINS =y =a inv"},
         7},
        // An expression in a connection used to reach the cell as extra pins or as a net "~b",
        // a nested concatenation was cut in two, a module instance without a name (a task
        // call) was invented, named and positional connections were mixed, and a concatenation
        // left open was taken as a net.
        {"module m(a, b, y);\ninput [1:0] a;\ninput b;\noutput y;\ninv g1 (.A(~b), .Y(y));\n"
         "nand2 g2 (.A(a[0] & b), .B(b), .Y(y));\nnand2 g3 (y, a[1] | b, b);\n"
         "inv g4 (.A(a[0]&b), .Y(y));\ninv2 g5 (.A({{a[1], b}, a[0]}), .Y(y));\n"
         "show(a, y);\ninv g6 (.A(b), y);\ninv g7 (.A({b, {b}), .Y(y));\nendmodule\n",
         {"input:a[1]", "input:a[0]", "input:b", "output:y"},
         {"Xg5 $PINS A=a[1] A=b A=a[0] Y=y inv2"},
         7},
        // A macro used as a net became the net "`N" without a word, the gate's output undriven.
        // A macro that the file does not define, that takes arguments or that uses itself leaves
        // its statement out.
        {"`define N a\n`define OUT y[0]\n`define PAIR {a, \\\n b}\n`define F(x) x\n"
         "`define R `R\nmodule m(a, b, y);\ninput a, b;\noutput [1:0] y;\n"
         "inv g (.A(`N), .Y(`OUT)); // `N\ninv2 h (.A(`PAIR), .Y(y[1]));\n`undef N\n"
         "`define N b // not a\ninv k (`N, y[1]);\ninv u (.A(`M), .Y(y[1]));\n"
         "inv v (.A(`F(a)), .Y(y[1]));\ninv r (.A(`R), .Y(y[1]));\nendmodule\n",
         {"input:a", "input:b", "output:y[1]", "output:y[0]"},
         {"Xg $PINS A=a Y=y[0] inv", "Xh $PINS A=a A=b Y=y[1] inv2", "Xk $PINS =b =y[1] inv"},
         3},
        // A concatenation reached the SPICE netlist as one word "D={a[1],a[0]}", where the same
        // nets as a slice give "D=a[1] D=a[0]"; a constant or a bus from its lower bound up too.
        {"module m(a, b, y);\ninput [1:0] a;\ninput b;\noutput [3:0] y;\nwire [0:1] u;\n"
         "reg4 g (.D({a[1], a[0]}), .Q(y));\nreg4 h (.D({1'b0, a[1:0], b}), .Q({u, y[1:0]}));\n"
         "reg4 k (.D({{2{b}}, 2'b10}), .Q({u[0:1], y[3:2]}));\nreg4 c (.D(4'd3), .Q(u[0:1]));\n"
         "reg4 n (.D({a, 'b1}), .Q(y));\nreg4 r (.D({b{a}}), .Q(y));\nreg4 p (.D({2{b}, a}), "
         ".Q(y));\n"
         "endmodule\n",
         {"input:a[1]", "input:a[0]", "input:b", "output:y[3]", "output:y[2]", "output:y[1]",
          "output:y[0]"},
         {"Xg $PINS D=a[1:0] Q=y[3:0] reg4",
          "Xh $PINS D=1'b0 D=a[1:0] D=b Q=u[0] Q=u[1] Q=y[1:0] reg4",
          "Xk $PINS D=b D=b D=1'b1 D=1'b0 Q=u[0] Q=u[1] Q=y[3:2] reg4",
          "Xc $PINS D=1'b0 D=1'b0 D=1'b1 D=1'b1 Q=u[0] Q=u[1] reg4"},
         3},
        // The module after a user-defined primitive used to be lost in its table's statements.
        {"primitive inv_udp (o, i);\noutput o;\ninput i;\ntable\n0 : 1;\n1 : 0;\nendtable\n"
         "endprimitive\nmodule m(a, y);\ninput a;\noutput y;\ninv_udp u (y, a);\nendmodule\n",
         {"input:a", "output:y"},
         {"Xu $PINS =y =a inv_udp"},
         0},
        // An array of a module given other parameter values used to be split by the widths of
        // its defaults.
        {"module sub #(parameter W = 2) (input [W-1:0] A, output Y);\nendmodule\n"
         "module m(a, y);\ninput [3:0] a;\noutput [1:0] y;\n"
         "sub #(.W(4)) u[1:0] (.A(a), .Y(y));\nsub v[1:0] (.A(a), .Y(y));\nendmodule\n",
         {"input:a[3]", "input:a[2]", "input:a[1]", "input:a[0]", "output:y[1]", "output:y[0]"},
         {"Xv[1] $PINS A=a[3:2] Y=y[1] sub", "Xv[0] $PINS A=a[1:0] Y=y[0] sub"},
         1},
    };
    for (const auto& c : cases) {
        VerilogNetlistReader& reader = Read(c.text);
        ASSERT_GE(reader.GetModuleCount(), 1) << c.text.constData();
        ExpectCell(reader.GetModule(reader.GetModuleCount() - 1), c);
    }
    // The net given a value is declared all the same.
    EXPECT_EQ(SignalsOf(Read("module m; wire n = a, \\p,q=1 = b; endmodule").GetModule(0)),
              QStringList({"n(-1,-1):wire", "\\p,q=1(-1,-1):wire"}));
}

TEST_F(ImportVerilog, ParameterExpressionsHaveTheirValues) {
    netlist::VerilogParameters parameters;
    parameters.Define("W", "4");
    parameters.Define("H", "W / 2 + 1");
    parameters.Define("R", "1.5");
    const struct {
        const char* expression;
        std::optional<qint64> value;
    } cases[] = {
        {"W-1", 3},
        {"H", 3},
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        // Powers grouped from the right: 2 ** (3 ** 2) was 512, 2 ** (3 ** 0) was 2.
        {"2 ** 3 ** 2", 64},
        {"2 ** 3 ** 0", 1},
        {"8'hF0 >> 4", 15},
        {"'b1010 + 4'd1_0", 20},
        {"8 'sd 7", 7},
        {"$clog2(W * 2 + 1)", 4},
        {"W > 2 ? W < 3 ? 1 : 2 : 3", 2},
        {"W == 4 && H != 3 || W >= 4", 1},
        {"~0 & 3 | 4 ^ 1", 7},
        {"3 ^~ 1", -3},
        {"-W + +1 - !0", -4},
        {"1 << 3 <= 8", 1},
        // No value: an unknown name, a real, a division by zero, x digits, an overflow, a
        // broken expression.
        {"U + 1", std::nullopt},
        {"R + 1", std::nullopt},
        {"W / (H - 3)", std::nullopt},
        {"4'bx1", std::nullopt},
        {"2 ** 70", std::nullopt},
        {"W +", std::nullopt},
        {"W = 1", std::nullopt},
        {"", std::nullopt},
        // Powers of 0, 1 and -1 never ended for a large exponent; others overflow at once.
        {"0 ** 64'h7fffffffffffffff", 0},
        {"1 ** 40000000000", 1},
        {"-1 ** 40000000001", -1},
        {"-1 ** 40000000000", 1},
        {"0 ** 0", 1},
        {"3 ** 40000000000", std::nullopt},
        {"-2 ** 63", INT64_MIN},
        {"2 ** 63", std::nullopt},
        {"7 ** 22", 3909821048582988049},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parameters.Evaluate(c.expression), c.value) << c.expression;
    // Deep nesting is refused before it exhausts the stack.
    EXPECT_EQ(parameters.Evaluate(QByteArray(100000, '(') + '1' + QByteArray(100000, ')')),
              std::nullopt);
    EXPECT_EQ(parameters.Evaluate(QByteArray(100000, '-') + '1'), std::nullopt);
    EXPECT_EQ(parameters.Evaluate(QByteArray(20, '(') + '1' + QByteArray(20, ')')), 1);
    // A chain of powers overflowed the stack; grouped from the left it nests no deeper.
    EXPECT_EQ(parameters.Evaluate("2" + QByteArray(" ** 1").repeated(50000)), 2);
    EXPECT_EQ(parameters.Evaluate("2" + QByteArray(" ** 1").repeated(20)), 2);
}

TEST_F(ImportVerilog, WorkPastItsBoundIsLeftOutNamingTheStatement) {
    // A range nested past the evaluator's depth (once a chain of powers, which took cirvo down)
    // has no value and is left out.
    const QByteArray nested =
        "input [" + QByteArray(50000, '(') + '2' + QByteArray(50000, ')') + " : 0] a;";
    VerilogNetlistReader& reader = Read("module m;\n" + nested + "\noutput y;\nendmodule\n");
    ASSERT_EQ(reader.GetModuleCount(), 1);
    EXPECT_EQ(SignalsOf(reader.GetModule(0)), QStringList({"y(-1,-1):output"}));
    EXPECT_EQ(reader.GetModule(0).GetSkippedCount(), 1);
    ASSERT_EQ(m_boxes.shownTexts().size(), 1);
    EXPECT_TRUE(m_boxes.shownTexts().last().startsWith("ILLEGAL LINE : input [((("));

    // Three short arrays made 299,997 instances: the arrays of a file make no more elements
    // than a bound past its size, and the ones beyond it are left out by name.
    QByteArray arrays = "module m(a, y);\ninput a;\noutput y;\n";
    for (int k = 0; k < 3; ++k)
        arrays += "inv g" + QByteArray::number(k) + "[99998:0] (a, y);\n";
    const qsizetype before = m_boxes.shown().size();
    const VerilogModule& big = Read(arrays + "inv h (a, y);\nendmodule\n").GetModule(0);
    EXPECT_EQ(big.GetInstances().size(), 99999u + 1u);
    EXPECT_EQ(big.GetInstances().back().GetInstanceName(), "h");
    EXPECT_EQ(big.GetSkippedCount(), 2);
    EXPECT_EQ(m_boxes.shownTexts().mid(before),
              QStringList({"ILLEGAL LINE : inv g1[99998:0] (a, y);",
                           "ILLEGAL LINE : inv g2[99998:0] (a, y);"}));

    // Short text for much work: a macro doubling its text 40 times, a chain of macros deeper
    // than the reader follows, a replication of a billion bits, concatenations nested past the
    // depth taken apart. Each statement is left out, and the gate after it imported.
    QByteArray doubling = "`define A0 a\n";
    QByteArray chain = "`define C0 a\n";
    for (int k = 1; k <= 100; ++k) {
        const QByteArray n = QByteArray::number(k);
        const QByteArray previous = QByteArray::number(k - 1);
        if (k <= 40)
            doubling += "`define A" + n + " `A" + previous + ", `A" + previous + "\n";
        chain += "`define C" + n + " `C" + previous + "\n";
    }
    const struct {
        QByteArray defines;
        QByteArray statement;
    } bounds[] = {
        {doubling, "inv g (.A({`A40}), .Y(y));"},
        {chain, "inv g (.A(`C100), .Y(y));"},
        {"", "inv g (.A({1000000000{a}}), .Y(y));"},
        {"", "inv g (.A(" + QByteArray(100, '{') + "a" + QByteArray(100, '}') + "), .Y(y));"},
    };
    for (const auto& b : bounds) {
        const VerilogModule& module = Read(b.defines + "module m(a, y);\ninput a;\noutput y;\n" +
                                           b.statement + "\ninv h (a, y);\nendmodule\n")
                                          .GetModule(0);
        EXPECT_EQ(InstancesOf(module), QStringList({"inv h =a =y"})) << b.statement.constData();
        EXPECT_EQ(module.GetSkippedCount(), 1) << b.statement.constData();
    }
}

TEST_F(ImportVerilog, DeclarationsAreCutAtBlanksAndCommas) {
    const struct {
        QByteArray statement;
        QStringList signalNames;
        QStringList bounds; // "left:right" when a range is seen
    } cases[] = {
        // The comma used to stay in the name ("a,"), and the port reached the cell so.
        {"input a, b;", {"a", "b"}, {}},
        // The second name used to be ",b".
        {"input a ,b;", {"a", "b"}, {}},
        // The net type used to be a signal ("wire", then "a").
        {"input wire a;", {"a"}, {}},
        // The bounds used to be read from "reg" (0:0), and "[3:0]" was a signal.
        {"output reg [3:0] q;", {"q"}, {"3:0"}},
        {"output reg signed [ 7 : 4 ]q, r;", {"q", "r"}, {"7:4"}},
        // A range glued to its name used to leave no signal at all.
        {"input [3:0]a;", {"a"}, {"3:0"}},
        {"input wire", {}, {}},
        // The first name of a ranged list used to keep its comma ("a,").
        {"input [ 7 : 0 ] a, b;", {"a", "b"}, {"7:0"}},
        {"input\t[2:1]\tc // note\n;", {"c"}, {"2:1"}},
        {"wire append", {}, {}},
        {"input a,b,c", {}, {}},
        // A lone "," used to be a signal of its own.
        {"inout (x), y;", {"(x", "y"}, {}},
    };
    for (const auto& c : cases) {
        VerilogDeclarationText text;
        text.SetText(c.statement);
        EXPECT_EQ(Texts(text.GetSignalNames()), c.signalNames) << c.statement.constData();
        EXPECT_EQ(text.GetSignalCount(), std::max<qsizetype>(c.signalNames.size(), 0))
            << c.statement.constData();
        for (int k = 0; k < c.signalNames.size(); ++k)
            EXPECT_EQ(text.GetSignalName(k), c.signalNames[k].toUtf8());
        QStringList bounds;
        if (text.HasRange())
            bounds << QStringLiteral("%1:%2").arg(text.GetLeftBound()).arg(text.GetRightBound());
        EXPECT_EQ(bounds, c.bounds) << c.statement.constData();
    }
    VerilogDeclarationText normal;
    normal.SetText("input [ 7 : 0 ] a, b;");
    EXPECT_EQ(normal.GetText(), "input [7:0] a, b ");
}

TEST_F(ImportVerilog, DeclarationFormsGiveOneSignalPerName) {
    const struct {
        QByteArray declaration;
        QStringList signalList;
    } cases[] = {
        {"input a, b, c;", {"a(-1,-1):input", "b(-1,-1):input", "c(-1,-1):input"}},
        {"input a,b;", {"a(-1,-1):input", "b(-1,-1):input"}},
        {"wire x , y ;", {"x(-1,-1):wire", "y(-1,-1):wire"}},
        {"output y,z ,\n w;", {"y(-1,-1):output", "z(-1,-1):output", "w(-1,-1):output"}},
        {"input [3:0] a, b;", {"a(3,0):input", "b(3,0):input"}},
        {"inout [ 1 : 0 ] p,q ;", {"p(1,0):inout", "q(1,0):inout"}},
        {"input a,, b,;", {"a(-1,-1):input", "b(-1,-1):input"}},
        // An escaped name ends at its blank, commas and all.
        {"input \\a,b , c;", {"\\a,b(-1,-1):input", "c(-1,-1):input"}},
        {"output p,\\q,r ,s;", {"p(-1,-1):output", "\\q,r(-1,-1):output", "s(-1,-1):output"}},
        // A whole escaped name that ends in "]" is held closed by a "\\": no bit of a bus.
        {"reg \\m[0] ,n;", {"\\m[0]\\(-1,-1):reg", "n(-1,-1):reg"}},
        {"input \\a/b:c , d;", {"\\a/b:c(-1,-1):input", "d(-1,-1):input"}},
        // Net types after the direction used to be signals and to hide the range.
        {"input wire a, b;", {"a(-1,-1):input", "b(-1,-1):input"}},
        {"output reg [3:0] q;", {"q(3,0):output"}},
        {"input wire signed [7:0] s;", {"s(7,0):input"}},
        {"wire signed [1:0] w;", {"w(1,0):wire"}},
        {"reg signed r;", {"r(-1,-1):reg"}},
        // A range glued to the name used to give no signal.
        {"input [3:0]a;", {"a(3,0):input"}},
        {"output reg [2:1]q,r;", {"q(2,1):output", "r(2,1):output"}},
    };
    for (const auto& c : cases) {
        VerilogNetlistReader& reader = Read("module m;\n" + c.declaration + "\nendmodule\n");
        ASSERT_EQ(reader.GetModuleCount(), 1) << c.declaration.constData();
        EXPECT_EQ(SignalsOf(reader.GetModule(0)), c.signalList) << c.declaration.constData();
    }
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.shownTexts().join('|').toStdString();
}

TEST_F(ImportVerilog, StatementsAreCutAtTerminatorsAndKeywords) {
    const struct {
        QByteArray text;
        QStringList statements;
    } cases[] = {
        {"", {}},
        {"a;b", {"a;"}},
        {"wire\tx;\n\n  wire   y ;", {"wire x;", "wire y ;"}},
        // A line feed used to glue the words on either side of it: "wirex;".
        {"wire\nx;", {"wire x;"}},
        {"a// c\nb/* c */c;", {"a b c;"}},
        // "end" used to cut "append" and "pending", as words of their own do.
        {"wire append;", {"wire append;"}},
        {"wire pending, endian,backend ,begin_x;", {"wire pending, endian,backend ,begin_x;"}},
        {"begin x endmodule", {"begin", "x endmodule"}},
        {"x end\ny;", {"x end", "y;"}},
        // No keyword, terminator or comment inside an escaped name; a line feed ends one.
        {"wire \\a;end//x ;", {"wire \\a;end//x ;"}},
        {"wire \\a.b\n;", {"wire \\a.b ;"}},
        // Attributes go wherever they stand, with or without a value.
        {"(* top = 1 *) (* keep *)\nmodule m; (* src = \"a*);//\\\"b\",\n x *) wire w;",
         {"module m;", "wire w;"}},
        {"always @(*) y = a; always @ (* ) z = b;", {"always @(*) y = a;", "always @ (* ) z = b;"}},
        // A string is taken whole, and ends at its line's end when left open.
        {"initial $display(\"a;\\n\\\"end\"); x;", {"initial $display(\"a;\\n\\\"end\");", "x;"}},
        {"p(\"open\n;", {"p(\"open;"}},
        {"a; // c;\nb; /* c; */ d;", {"a;", "b;", "d;"}},
        {"/*/ x; */ y;", {"x;", "*/ y;"}},
        {"a /*Logic0*/ b;", {"a /*Logic0*/ b;"}},
        {"`timescale 1ns/1ps\nx;", {"`timescale 1ns/1ps", "x;"}},
        {"a `define X 1 ; y\nz;", {"a z;"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Statements(c.text), c.statements) << c.text.constData();
}

TEST_F(ImportVerilog, TokensGroupBracesAndDropTheirBlanks) {
    const struct {
        QByteArray statement;
        QStringList tokens;
        bool instance;
    } cases[] = {
        {"inv u1 (.A({a, b}), .Y(y));", {"inv", "u1", ".A", "{a,b}", ".Y", "y"}, true},
        {"x {a (b} c;", {"x", "{a(b}", "c"}, false},
        // The blank that ends an escaped name was dropped: "{\\s[1],b}" is bit 1 of a bus "\\s",
        // "{\\x,y,c}" one name, and so was "{\\r[0],c}".
        {"inv2 u ({\\s[1] , b}, {\\x,y , c}, { q[1], \\r [0] }, {\\e\f});",
         {"inv2", "u", "{\\s[1] ,b}", "{\\x,y ,c}", "{q[1],\\r [0]}", "{\\e }"},
         true},
        {"x {open;", {"x", "{open;"}, false},
        {"f(a) = b;", {"f", "a", "=", "b"}, false},
        // yosys's derived module names hold "=": they used to make the statement illegal.
        {"\\$paramod\\s\\W=2 u(.\\d[0] (\\x(y) ));",
         {"\\$paramod\\s\\W=2", "u", ".\\d[0]\\", "\\x(y)"},
         true},
        {"assign \\a=1 = b;", {"assign", "\\a=1", "=", "b"}, false},
        {"  ", {}, false},
    };
    for (const auto& c : cases) {
        VerilogStatementText text;
        text.SetText(c.statement);
        EXPECT_EQ(Texts(text.GetTokens()), c.tokens) << c.statement.constData();
        EXPECT_EQ(text.GetTokenCount(), c.tokens.size());
        EXPECT_EQ(QString::fromUtf8(text.GetToken(1)), c.tokens.value(1));
        EXPECT_EQ(text.IsInstanceStatement(), c.instance) << c.statement.constData();
    }
}

TEST_F(ImportVerilog, ReportsWhatItCannotPlace) {
    const struct {
        QByteArray text;
        QStringList boxes;
        int modules;
    } cases[] = {
        {"`timescale 1ns/1ps\nmodule m;\nassign y = a;\nf(a) = b;\nendmodule\n",
         {"ILLEGAL LINE : `timescale 1ns/1ps", "ILLEGAL LINE : assign y = a;",
          "ILLEGAL LINE : f(a) = b;"},
         1},
        {"module m;\nwire append;\nendmodule\n", {}, 1},
        {"module m; (* keep\nwire x;", {"Attribute End is not found : \n"}, 0},
        {"module m; wire x; /* open\n", {"Block Comment End is not found : \n"}, 0},
        {"`endif\nmodule m; `ifdef X\nwire x;\nendmodule\n",
         {"Conditional End is not found : \n`ifdef X", "ILLEGAL LINE : `endif"},
         0},
        {"x" + QByteArray(2000, 'y') + ";", {"ILLEGAL LINE : x" + QString(1007, 'y')}, 0},
        // A second "module" is an instance of a cell called module.
        {"module a; module b (x); endmodule", {}, 1},
    };
    for (const auto& c : cases) {
        const qsizetype before = m_boxes.shown().size();
        EXPECT_EQ(Read(c.text).GetModuleCount(), c.modules);
        const QStringList texts = m_boxes.shownTexts().mid(before);
        EXPECT_EQ(texts, c.boxes) << c.text.constData();
        for (qsizetype i = before; i < qsizetype(m_boxes.shown().size()); ++i)
            EXPECT_EQ(m_boxes.shown()[size_t(i)].caption, m_boxes.shown()[size_t(i)].text);
    }
    EXPECT_EQ(InstancesOf(m_reader->GetModule(0)), QStringList({"module b =x"}));

    const qsizetype before = m_boxes.shown().size();
    VerilogNetlistReader& reader = Read(QByteArray("x;").repeated(12));
    EXPECT_EQ(reader.GetStatements().size(), 12);
    EXPECT_EQ(m_boxes.shown().size() - before, size_t(VerilogNetlistReader::kMaxReports));

    VerilogNetlistReader missing;
    m_boxes.answer(MsgAnswer::Ok);
    EXPECT_EQ(missing.SplitStatements(Scratch("missing.v")), 0);
    EXPECT_TRUE(missing.OpenFailed());
    EXPECT_EQ(m_boxes.shownTexts().last(), "Cannot Open " + Scratch("missing.v") + "\n");
    EXPECT_FALSE(m_boxes.hadUnexpected());
}

TEST_F(ImportVerilog, ModuleBecomesACellByteExactAndReadsBack) {
    VerilogNetlistReader reader;
    for (int i = 0; i < 3; ++i)
        m_boxes.answer(MsgAnswer::Ok);
    reader.SplitStatements(ImportData("design.v"));
    ASSERT_EQ(reader.Parse(), 3);
    EXPECT_EQ(m_boxes.shownTexts(),
              QStringList({"ILLEGAL LINE : `timescale 1ns/1ps", "ILLEGAL LINE : assign Y = ~A;",
                           "ILLEGAL LINE : assign Y = ~(A & B);"}));
    const QString out = Scratch("top.trz");
    ASSERT_TRUE(reader.GetModule(2).WriteSchematic(out));
    EXPECT_EQ(readBytes(out), readBytes(ImportData("top_expected.trz")));

    const auto cell = ReadCell(out);
    QStringList symbolTerminals;
    QStringList schemaIcons;
    QStringList commands;
    for (const auto& e : cell->m_listElements) {
        if (e->m_nKind == model::EditMode::Terminal)
            symbolTerminals << e->m_strName + ":" + e->m_strText;
        if (e->m_nKind == model::EditMode::Icon) {
            EXPECT_EQ(e->m_nView, model::ViewKind::Schema);
            schemaIcons << e->m_strName;
            if (e->m_mapOptions.contains("command"))
                commands << e->m_mapOptions.value("command");
        }
    }
    EXPECT_EQ(symbolTerminals,
              QStringList({"input:a", "input:b[1]", "input:b[0]", "output:y", "inout:io"}));
    EXPECT_EQ(schemaIcons,
              QStringList({"input", "input", "input", "output", "inout", "title",
                           "netlist_line_SPICE", "netlist_line_SPICE", "netlist_line_SPICE"}));
    EXPECT_EQ(commands, QStringList({"Xu1 $PINS A=a B=b[1] Y=w nand2", "X_u2.g $PINS =w =y inv",
                                     "Xu3 $PINS A=b[0] Y=io inv"}));
}

TEST_F(ImportVerilog, WriterEdgeCases) {
    const struct {
        QByteArray text;
        QStringList records; // the cell's records after the Info lines
    } cases[] = {
        {"module e; wire [0:3] up; endmodule",
         {"Symbol Rect {-160 -30} {160 10}", "Schema Rect {-160 -30} {160 10}",
          "Symbol Text {0 -30} {e} UpperCenter", "Schema Text {0 -30} {e} UpperCenter",
          "Symbol Text {0 -30} {$name} LowerCenter", "Symbol Property {-100 60} name {}",
          "Schema Icon title {-160 -100} R0"}},
        // A single-bit vector is named with its index; names in Latin-1 arrive as text.
        {"module \xe9t; output [2:2] q; inv \\u\xe9 ({a, b}, q); endmodule",
         {"Symbol Terminal output {160 0} R0 -name {q[2]}",
          "Schema Icon output {160 0} R0 -name {q[2]}", "Symbol Text {150 0} {q[2]} CenterRight",
          "Schema Text {150 0} {q[2]} CenterRight", "Symbol Rect {-160 -30} {160 30}",
          "Schema Rect {-160 -30} {160 30}", "Symbol Text {0 -30} {\u00e9t} UpperCenter",
          "Schema Text {0 -30} {\u00e9t} UpperCenter", "Symbol Text {0 -30} {$name} LowerCenter",
          "Symbol Property {-100 80} name {}", "Schema Icon title {-160 -100} R0",
          "Schema Icon netlist_line_SPICE {-160 80} R0 -name {%} -command {X_u\u00e9 $PINS "
          "=a =b =q[2] inv}"}},
    };
    for (const auto& c : cases) {
        VerilogNetlistReader& reader = Read(c.text);
        ASSERT_EQ(reader.GetModuleCount(), 1) << c.text.constData();
        const QString out = Scratch("edge.trz");
        ASSERT_TRUE(reader.GetModule(0).WriteSchematic(out));
        const QStringList lines = QString::fromUtf8(readBytes(out)).split('\n');
        EXPECT_EQ(lines.mid(3, lines.size() - 4), c.records);
        EXPECT_EQ(lines.last(), "");
    }
}

TEST_F(ImportVerilog, OverlyWideBusIsRefusedWithoutWriting) {
    VerilogNetlistReader& reader = Read("module w; input [2000000000:0] a; endmodule");
    ASSERT_EQ(reader.GetModuleCount(), 1);
    m_boxes.answer(MsgAnswer::Ok);
    EXPECT_FALSE(reader.GetModule(0).WriteSchematic(Scratch("w.trz")));
    EXPECT_FALSE(QFile::exists(Scratch("w.trz")));
    EXPECT_EQ(m_boxes.shownTexts().last(), "Too Many Port Bits : w");
}

TEST_F(ImportVerilog, ImportRunsChooserThenWrites) {
    const QString input = Scratch("design.v");
    QFile::copy(ImportData("design.v"), input);
    for (int i = 0; i < 3; ++i)
        m_boxes.answer(MsgAnswer::Ok);
    NetlistImport::Result result = NetlistImport::ImportVerilogModule(
        input, [&](const QStringList& names, const QString& path) {
            EXPECT_EQ(names, QStringList({"inv", "nand2", "top"}));
            EXPECT_EQ(path, input);
            return NetlistImport::VerilogChoice{2, Scratch("top.trz")};
        });
    EXPECT_TRUE(result.Written());
    EXPECT_EQ(result.cellPath, Scratch("top.trz"));
    EXPECT_EQ(readBytes(result.cellPath), readBytes(ImportData("top_expected.trz")));

    auto never = [](const QStringList&, const QString&) {
        ADD_FAILURE() << "no chooser without modules";
        return std::optional<NetlistImport::VerilogChoice>();
    };
    const QString empty = Scratch("empty.v");
    writeBytes(empty, "// nothing here\n");
    m_boxes.answer(MsgAnswer::Ok);
    result = NetlistImport::ImportVerilogModule(empty, never);
    EXPECT_EQ(result.status, NetlistImport::Result::Status::Cancelled);
    EXPECT_EQ(m_boxes.shownTexts().last(), empty + "には、モジュール記述が含まれていません。");

    // An unreadable file says so once.
    const qsizetype before = m_boxes.shown().size();
    m_boxes.answer(MsgAnswer::Ok);
    result = NetlistImport::ImportVerilogModule(Scratch("missing.v"), never);
    EXPECT_EQ(result.status, NetlistImport::Result::Status::Cancelled);
    EXPECT_EQ(m_boxes.shown().size() - before, 1u);
    EXPECT_FALSE(m_boxes.hadUnexpected());
}

TEST_F(ImportVerilog, ImportEndsWithTheStatementsItLeftOut) {
    // The logic of assign-only modules vanished while the import said nothing.
    QByteArray text = "module lost (a, y);\ninput a;\noutput [12:0] y;\n";
    for (int bit = 0; bit < 13; ++bit)
        text += QStringLiteral("assign y[%1] = ~a;\n").arg(bit).toUtf8();
    text += "inv_1 _0_ (.A(a), .Y(w));\nendmodule\nmodule kept (a);\ninput a;\nendmodule\n";
    const QString input = Scratch("lost.v");
    writeBytes(input, text);
    struct Case {
        int module;
        QStringList closing;
    };
    const Case cases[] = {
        {0, {"モジュール lost の 13 個の文は取り込まれていません。最初の文：\nassign y[0] = ~a;"}},
        {1, {}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < VerilogNetlistReader::kMaxReports; ++i)
            m_boxes.answer(MsgAnswer::Ok);
        for (qsizetype i = 0; i < c.closing.size(); ++i)
            m_boxes.answer(MsgAnswer::Ok);
        const qsizetype before = m_boxes.shown().size();
        const auto result =
            NetlistImport::ImportVerilogModule(input, [&](const QStringList&, const QString&) {
                return NetlistImport::VerilogChoice{c.module, Scratch("out.trz")};
            });
        EXPECT_TRUE(result.Written());
        const QStringList texts = m_boxes.shownTexts().mid(before);
        // Eleven ILLEGAL LINE boxes at most; the closing count still knows all thirteen.
        ASSERT_EQ(texts.size(), VerilogNetlistReader::kMaxReports + c.closing.size());
        EXPECT_EQ(texts.mid(VerilogNetlistReader::kMaxReports), c.closing);
    }

    // A statement of a whole design is shown by its start.
    const QByteArray wide =
        "module w (y);\noutput y;\nassign y = " + QByteArray("a & ").repeated(100) +
        "b;\nendmodule\n";
    writeBytes(input, wide);
    m_boxes.answer(MsgAnswer::Ok);
    m_boxes.answer(MsgAnswer::Ok);
    NetlistImport::ImportVerilogModule(input, [&](const QStringList&, const QString&) {
        return NetlistImport::VerilogChoice{0, Scratch("out.trz")};
    });
    const QString closing = m_boxes.shownTexts().last();
    EXPECT_TRUE(closing.startsWith("モジュール w の 1 個の文")) << closing.toStdString();
    EXPECT_TRUE(closing.endsWith(" ...")) << closing.toStdString();
    EXPECT_LT(closing.size(), 260);
    EXPECT_FALSE(m_boxes.hadUnexpected());
}

TEST_F(ImportVerilog, FormFeedsGroupsAndPowersReadAsVerilogReadsThem) {
    // A form feed was no white space: the module after a page break was lost with five
    // ILLEGAL LINE boxes and "input<FF>a;" declared nothing. A group lost the blank that ends an
    // escaped name ("{\\x,y , c}" gave the one name "\\x,y,c"), and powers grouped from the
    // right ("[2 ** 3 ** 0 : 0]" gave three bits).
    VerilogNetlistReader reader;
    reader.SplitStatements(ImportData("white_space.v"));
    ASSERT_EQ(reader.Parse(), 4);
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.shownTexts().join('|').toStdString();
    const ModuleCase cells[] = {
        {"paged", {"input:a", "output:y"}, {"Xg $PINS =y =a not"}, 0},
        {"pair", {"input:A[1]", "input:A[0]", "output:Y"}, {"Xg $PINS =Y =A[1] =A[0] and"}, 0},
        {"groups",
         {"input:\\x,y", "input:c", "input:\\s[1]\\", "input:d", "output:y[1]", "output:y[0]",
          "output:w[1]", "output:w[0]", "output:z"},
         {"Xg[1] $PINS =y[1] =\\x,y not", "Xg[0] $PINS =y[0] =c not",
          "Xp[1] $PINS A=\\x,y A=c Y=w[1] pair", "Xp[0] $PINS A=\\s[1]\\ A=d Y=w[0] pair",
          "Xq $PINS A=\\s[1]\\ A=d Y=z pair"},
         0},
        {"powers", {"input:a[1]", "input:a[0]"}, {}, 0},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reader.GetModuleName(i).toUtf8(), cells[i].text);
        ExpectCell(reader.GetModule(i), cells[i]);
    }
}

TEST_F(ImportVerilog, FormFeedsGroupsAndPowersReadAsIverilogReadsThem) {
    const QString iverilog = QStandardPaths::findExecutable(QStringLiteral("iverilog"));
    const QString vvp = QStandardPaths::findExecutable(QStringLiteral("vvp"));
    if (iverilog.isEmpty() || vvp.isEmpty())
        GTEST_SKIP() << "iverilog or vvp is not installed";
    // The fixture's modules driven by iverilog: the width of powers' port (the import's terminals
    // of it), then y, w and z of groups and y of paged for the inputs \x,y = 1, c = 0,
    // \s[1] = 1, d = 1 and a = 0, as the import's cells above connect them: g[1] inverts \x,y
    // and g[0] c, so y is 01; p[1] ands \x,y with c and p[0] \s[1] with d, so w is 01; q ands
    // \s[1] with d; paged inverts a.
    VerilogNetlistReader& reader = Read(readBytes(ImportData("white_space.v")));
    ASSERT_EQ(reader.GetModuleName(3), "powers");
    const qsizetype width = CellOf(reader.GetModule(3)).terminals.size();
    const QString probe = Scratch("probe.v");
    writeBytes(probe, "module probe;\nreg xy, c, s1, d, pa;\nwire [1:0] y, w;\nwire z, py;\n"
                      "groups dut (.\\x,y (xy), .c(c), .\\s[1] (s1), .d(d), .y(y), .w(w), .z(z));\n"
                      "paged pg (.a(pa), .y(py));\npowers pw (.a());\n"
                      "initial begin xy = 1; c = 0; s1 = 1; d = 1; pa = 0;\n"
                      "#1 $display(\"%0d %b %b %b %b\", $bits(pw.a), y, w, z, py); end\n"
                      "endmodule\n");
    QProcess compile;
    compile.start(iverilog, {"-g2012", "-s", "probe", "-o", Scratch("probe.vvp"),
                             ImportData("white_space.v"), probe});
    ASSERT_TRUE(compile.waitForFinished(30000));
    ASSERT_EQ(compile.exitCode(), 0) << compile.readAllStandardError().toStdString();
    QProcess run;
    run.start(vvp, {"-n", Scratch("probe.vvp")});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.readAllStandardOutput().trimmed(), QByteArray::number(width) + " 01 01 1 1");
}

TEST_F(ImportVerilog, FixtureIsValidVerilog) {
    const QString iverilog = QStandardPaths::findExecutable(QStringLiteral("iverilog"));
    if (iverilog.isEmpty())
        GTEST_SKIP() << "iverilog is not installed";
    QProcess process;
    process.start(iverilog, {"-t", "null", "-o", Scratch("null.out"), ImportData("design.v")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

TEST_F(ImportVerilog, EscapedNamesThatSpellPlainOnesAreThoseNames) {
    // ".Y(\\n1 )" and ".A(n1)" were two nets, the second gate's input floating without a word,
    // and "\\a " was cut off from the port a; an escaped keyword stays escaped.
    VerilogNetlistReader reader;
    reader.SplitStatements(ImportData("escaped_plain.v"));
    ASSERT_EQ(reader.Parse(), 2);
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.shownTexts().join('|').toStdString();
    EXPECT_EQ(reader.GetModuleName(1), "joined");
    ExpectCell(reader.GetModule(1),
               {"joined",
                {"input:a", "output:y", "output:z[1]", "output:z[0]", "output:k"},
                {"Xg1 $PINS A=a Y=n1 inv", "Xg2 $PINS A=n1 Y=y inv", "Xg3 $PINS A=n1 Y=z[1] inv",
                 "Xg4 $PINS A=n1 Y=z[0] inv", "Xg5 $PINS A=a Y=\\input inv",
                 "Xg6 $PINS A=\\input Y=k inv"},
                0});
}

TEST_F(ImportVerilog, EscapedNamesThatSpellPlainOnesJoinAsYosysReadsThem) {
    // yosys proves that the fixture's y, z and k follow a, as the import's cell above connects
    // them: g2, g3 and g4 read the n1 that g1 drives, g5 the port a.
    const QString yosys = QStandardPaths::findExecutable(QStringLiteral("yosys"));
    if (yosys.isEmpty())
        GTEST_SKIP() << "yosys is not installed";
    QProcess prove;
    prove.setProcessChannelMode(QProcess::MergedChannels);
    prove.start(yosys, {"-q", "-p",
                        "read_verilog \"" + ImportData("escaped_plain.v") +
                            "\"; hierarchy -check -top joined; proc; flatten; "
                            "sat -verify -prove y a -prove z[1] a -prove z[0] a -prove k a"});
    ASSERT_TRUE(prove.waitForFinished(60000));
    EXPECT_EQ(prove.exitCode(), 0) << prove.readAll().toStdString();
}

namespace {

// Statements holding a vertical tab, which Verilog tools refuse outside comments and strings,
// with the boxes and cell of their import.
struct VerticalTabCase {
    QByteArray text;
    QStringList boxes;
    QStringList terminals;
    QStringList commands;
};
const VerticalTabCase kVerticalTabs[] = {
    {"module m(a, y);\ninput\va;\noutput y;\nendmodule\n",
     {"ILLEGAL LINE : input\va;"},
     {"output:y"},
     {}},
    {"module m(y);\noutput [1:0]\vy;\nendmodule\n", {"ILLEGAL LINE : output [1:0]\vy;"}, {}, {}},
    {"module m(a, y);\ninput a;\noutput y;\nwire b\vc;\nbuf g (b\vc, a);\nbuf h (y, a);\n"
     "endmodule\n",
     {"ILLEGAL LINE : wire b\vc;", "ILLEGAL LINE : buf g (b\vc, a);"},
     {"input:a", "output:y"},
     {"Xh $PINS =y =a buf"}},
    {"module m(y);\ninput \\a\vb ;\noutput y;\nbuf g (y, \\a\vb );\nendmodule\n",
     {"ILLEGAL LINE : input \\a\vb ;", "ILLEGAL LINE : buf g (y, \\a\vb );"},
     {"output:y"},
     {}},
    // Comments and strings may hold one.
    {"module m(a, y);\ninput a; // a\vb\noutput y; /* \v */\nparameter S = \"x\vy\";\n"
     "buf g (y, a);\nendmodule\n",
     {},
     {"input:a", "output:y"},
     {"Xg $PINS =y =a buf"}},
};

} // namespace

TEST_F(ImportVerilog, VerticalTabsAreRefusedOutsideCommentsAndStrings) {
    // A vertical tab was refused in instance statements only: "input<VT>a;" lost the port
    // without a word, "output [1:0]<VT>y;" made the port "<VT>y", and the net "b<VT>c" reached
    // the SPICE line.
    for (const VerticalTabCase& c : kVerticalTabs) {
        const qsizetype before = m_boxes.shown().size();
        VerilogNetlistReader& reader = Read(c.text);
        EXPECT_EQ(m_boxes.shownTexts().mid(before), c.boxes) << c.text.constData();
        ASSERT_EQ(reader.GetModuleCount(), 1) << c.text.constData();
        ExpectCell(reader.GetModule(0), {c.text, c.terminals, c.commands, int(c.boxes.size())});
    }
}

TEST_F(ImportVerilog, VerticalTabsAreRefusedAsIverilogAndYosysRefuseThem) {
    const QString iverilog = QStandardPaths::findExecutable(QStringLiteral("iverilog"));
    const QString yosys = QStandardPaths::findExecutable(QStringLiteral("yosys"));
    if (iverilog.isEmpty() || yosys.isEmpty())
        GTEST_SKIP() << "iverilog or yosys is not installed";
    for (const VerticalTabCase& c : kVerticalTabs) {
        const QString path = Scratch(QStringLiteral("tab%1.v").arg(++m_files));
        writeBytes(path, c.text);
        // What the import refuses, a tool refuses: both, but iverilog reads an escaped name
        // holding one; what it reads, both read.
        QString refusals;
        for (const QStringList& command :
             {QStringList{iverilog, "-t", "null", "-o", Scratch("null.out"), path},
              QStringList{yosys, "-q", "-p", "read_verilog \"" + path + "\""}}) {
            QProcess tool;
            tool.setProcessChannelMode(QProcess::MergedChannels);
            tool.start(command.first(), command.mid(1));
            ASSERT_TRUE(tool.waitForFinished(60000));
            if (tool.exitCode() != 0)
                refusals += command.first() + ": " + QString::fromUtf8(tool.readAll());
        }
        EXPECT_EQ(refusals.isEmpty(), c.boxes.isEmpty())
            << c.text.constData() << refusals.toStdString();
    }
}
