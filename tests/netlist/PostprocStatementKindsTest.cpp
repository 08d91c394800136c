// What each stage of the post-processor takes a statement for, and the words it reads of it.

#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/SimulatorStatements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string_view>

using netlist::StatementKind;

namespace {

const char* kindName(StatementKind kind) {
    switch (kind) {
    case StatementKind::Empty:
        return "Empty";
    case StatementKind::Comment:
        return "Comment";
    case StatementKind::Param:
        return "Param";
    case StatementKind::Subckt:
        return "Subckt";
    case StatementKind::Ends:
        return "Ends";
    case StatementKind::Func:
        return "Func";
    case StatementKind::If:
        return "If";
    case StatementKind::ElseIf:
        return "ElseIf";
    case StatementKind::EndIf:
        return "EndIf";
    case StatementKind::ControlBlock:
        return "ControlBlock";
    case StatementKind::EndControlBlock:
        return "EndControlBlock";
    case StatementKind::Include:
        return "Include";
    case StatementKind::Library:
        return "Library";
    case StatementKind::EndLibrary:
        return "EndLibrary";
    case StatementKind::Measure:
        return "Measure";
    case StatementKind::Output:
        return "Output";
    case StatementKind::Model:
        return "Model";
    case StatementKind::ControlledSource:
        return "ControlledSource";
    case StatementKind::DigitalInstance:
        return "DigitalInstance";
    case StatementKind::Alterparam:
        return "Alterparam";
    case StatementKind::End:
        return "End";
    case StatementKind::CsParam:
        return "CsParam";
    case StatementKind::Command:
        return "Command";
    case StatementKind::SubcircuitInstance:
        return "SubcircuitInstance";
    case StatementKind::Transistor:
        return "Transistor";
    case StatementKind::Other:
        return "Other";
    }
    return "?";
}

QStringList toStrings(const QList<QStringView>& views) {
    QStringList words;
    for (const QStringView view : views)
        words.append(view.toString());
    return words;
}

} // namespace

// One row per way of writing each kind; a kind added to StatementKind gets its rows here (and
// its name in kindName, which does not compile without it): the test fails for a kind no row
// names.
TEST(PostprocStatementKinds, EachLineIsTakenForItsKind) {
    const struct {
        const char* line;
        StatementKind kind;
    } cases[] = {
        {"", StatementKind::Empty},
        {" \t\f\v\r", StatementKind::Empty},
        {"* a comment", StatementKind::Comment},
        {"\t  *indented comment", StatementKind::Comment},
        {".param a=1", StatementKind::Param},
        {".PARAMS a=1 b=2", StatementKind::Param},
        {"\t.param\ta=1", StatementKind::Param},
        {".param", StatementKind::Param},
        {".parameter a=1", StatementKind::Command},
        {".paramx a=1", StatementKind::Command},
        {".subckt inv in out w=1u", StatementKind::Subckt},
        {" .SubCkt inv in out", StatementKind::Subckt},
        {".ends", StatementKind::Ends},
        {".ENDS inv", StatementKind::Ends},
        {".func f(x) {x*2}", StatementKind::Func},
        {".if (a == 1)", StatementKind::If},
        {".elseif (a == 2)", StatementKind::ElseIf},
        {".endif", StatementKind::EndIf},
        {".control", StatementKind::ControlBlock},
        {"\f.CONTROL", StatementKind::ControlBlock},
        {".endc", StatementKind::EndControlBlock},
        // Inclusions are read by the beginning of their first word.
        {".include models.sp", StatementKind::Include},
        {".inc 'models.sp'", StatementKind::Include},
        {".INCLUDES models.sp", StatementKind::Include},
        {".lib corner.lib tt", StatementKind::Library},
        {"\t.LIB tt", StatementKind::Library},
        {".endl tt", StatementKind::EndLibrary},
        {".meas tran t1 when v(a)=1", StatementKind::Measure},
        {".MEASURE ac g max vdb(out)", StatementKind::Measure},
        {".print tran v(a)", StatementKind::Output},
        {".plot dc v(b)", StatementKind::Output},
        {".save all", StatementKind::Output},
        {".probe v(a)", StatementKind::Output},
        {".four 1k v(out)", StatementKind::Output},
        {".net v(out) vin", StatementKind::Output},
        {".ic v(a)=0", StatementKind::Output},
        {".NodeSet v(a)=1", StatementKind::Output},
        {".model nch.1 nmos level=54", StatementKind::Model},
        {"\t.MODEL\tpch pmos", StatementKind::Model},
        // Binning used to read any line beginning with .model as a model card.
        {".modelx nch nmos", StatementKind::Command},
        {".tran 1n 10n", StatementKind::Command},
        {".end", StatementKind::End},
        {"\t.END", StatementKind::End},
        {".ending", StatementKind::Command},
        // A B source is one whatever its words; E, F, G and H sources by a key word from their
        // fourth word on, cut at any blank.
        {"B1 out 0 V={a*2}", StatementKind::ControlledSource},
        {"\tb2 out 0 i=v(a)", StatementKind::ControlledSource},
        {"E1 out 0 value={a}", StatementKind::ControlledSource},
        {"E1\tout\t0\tVALUE={a}", StatementKind::ControlledSource},
        {"G1 out 0 POLY(1) a 0 1 2", StatementKind::ControlledSource},
        {"H1 out 0 TABLE{i(v1)}=(0,0) (1,1)", StatementKind::ControlledSource},
        {"f1 out 0 laplace {v(a)} = {1/(1+s)}", StatementKind::ControlledSource},
        {"E2 out 0 freq {v(a)}=(0,0,0)", StatementKind::ControlledSource},
        {"E3 out 0 a 0 2", StatementKind::Other},
        // A key word as a node name is no key word.
        {"E4 value 0 a 0 2", StatementKind::Other},
        {"a1 [in] out gate", StatementKind::DigitalInstance},
        {"A2 in out gate", StatementKind::DigitalInstance},
        {"alterparam r1=2k", StatementKind::Alterparam},
        {"\tALTERPARAM inv w=2u", StatementKind::Alterparam},
        {"alterparamx r1=2k", StatementKind::DigitalInstance},
        {"R1 a b {r}", StatementKind::Other},
        {"M1 d g s b nch l=1u w=2u", StatementKind::Transistor},
        {"\tm2 d g s b pch", StatementKind::Transistor},
        {"x1 a b inv", StatementKind::SubcircuitInstance},
        {" X2 a b inv params: w=1u", StatementKind::SubcircuitInstance},
        // Its words are parameters to ngspice, as an instance's are.
        {".csparam a=1", StatementKind::CsParam},
        {"\t.CSPARAM b={a*2}", StatementKind::CsParam},
        {".csparams a=1", StatementKind::Command},
        // A continuation line is no statement of its own: its statement has the kind.
        {"+ .param a=1", StatementKind::Other},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(kindName(netlist::statementKind(QString::fromUtf8(c.line))), kindName(c.kind))
            << '"' << c.line << '"';
    }
    // The kinds are numbered from 0 on, and kindName names each of them.
    for (int k = 0; std::string_view(kindName(StatementKind(k))) != "?"; ++k) {
        const auto named = [&](const auto& c) { return c.kind == StatementKind(k); };
        EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), named))
            << kindName(StatementKind(k)) << " has no row";
    }
}

TEST(PostprocStatementKinds, WordsAreCutAtEveryKindOfBlank) {
    using Cut = netlist::WordReader::Cut;
    const struct {
        const char* text;
        Cut cut;
        QStringList words;
    } cases[] = {
        {"R1 a b 1k", Cut::AtBlankRuns, {"R1", "a", "b", "1k"}},
        {" \tR1\t\ta\fb\v1k\r ", Cut::AtBlankRuns, {"R1", "a", "b", "1k"}},
        {"", Cut::AtBlankRuns, {}},
        {" \t ", Cut::AtBlankRuns, {}},
        {"R1 a b 1k", Cut::AtEachBlank, {"R1", "a", "b", "1k"}},
        {" R1  a ", Cut::AtEachBlank, {"", "R1", "", "a", ""}},
        {"R1\ta", Cut::AtEachBlank, {"R1", "a"}},
        {"", Cut::AtEachBlank, {""}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QStringList words;
        netlist::WordReader reader(text, c.cut);
        for (QStringView word; reader.Next(word);)
            words.append(word.toString());
        EXPECT_EQ(words, c.words) << '"' << c.text << '"';
    }

    const QString text = QStringLiteral("E1 out\t0  value={a}");
    EXPECT_EQ(toStrings(netlist::statementWords(text)),
              QStringList({"E1", "out", "0", "value={a}"}));
    EXPECT_EQ(netlist::firstWord(QStringLiteral("\t .param a=1")), QStringLiteral(".param"));
    EXPECT_EQ(netlist::endOfWords(text, 3), text.indexOf(u'0') + 1);
    EXPECT_EQ(netlist::endOfWords(text, 9), text.size());
    EXPECT_TRUE(netlist::isBlankText(QStringLiteral(" \t\f")));
    EXPECT_FALSE(netlist::isBlankText(QStringLiteral(" +")));
    // Only ngspice's blanks and line ends are trimmed off a statement; a comment loses any space.
    EXPECT_EQ(netlist::withoutOuterBlanks(u" \t\na b\f\r\n"), QStringView(u"a b"));
    EXPECT_EQ(netlist::withoutOuterBlanks(u"\u00a0a\u3000"), QStringView(u"\u00a0a\u3000"));
    EXPECT_EQ(netlist::trimmedComment(u" $ note\u3000"), QStringView(u"$ note"));
    EXPECT_TRUE(netlist::isKeyword(u".END", u".end"));
    EXPECT_FALSE(netlist::isKeyword(u".ends", u".end"));
}

// Sets of names hold keys and sets of bare words hold hashes: both must fold alike. The hash
// used to fold only a to z, so a bare word in another case of a name with other letters (Äx for
// äx) missed the definition its key finds.
TEST(PostprocStatementKinds, NamesMeetByKeyAndByHashAlike) {
    const struct {
        const char16_t* a;
        const char16_t* b;
        bool meet;
    } cases[] = {
        {u"vdd", u"VDD", true},   {u"Vdd_1", u"vDD_1", true}, {u"\u00e4x", u"\u00c4X", true},
        {u"vdd", u"vdd1", false}, {u"a", u"b", false},        {u"\u00e4x", u"ax", false},
    };
    for (const auto& c : cases) {
        const QStringView a(c.a);
        const QStringView b(c.b);
        EXPECT_EQ(netlist::nameKey(a) == netlist::nameKey(b), c.meet) << a.toString().toStdString();
        EXPECT_EQ(netlist::foldedNameHash(a) == netlist::foldedNameHash(b), c.meet)
            << a.toString().toStdString();
    }
}

TEST(PostprocStatementKinds, InclusionLinesKeepQuotedNamesAndBraceGroups) {
    const struct {
        const char* line;
        QStringList words;
    } cases[] = {
        {".lib 'my models.lib' tt", {".lib", "'my models.lib'", "tt"}},
        {".include \"a b.sp\"", {".include", "\"a b.sp\""}},
        {".lib corner.lib tt", {".lib", "corner.lib", "tt"}},
        {".lib {a b} tt", {".lib", "a b", "tt"}},
        // A form feed separated the section's name as no blank.
        {".lib\tcorner.lib\ftt", {".lib", "corner.lib", "tt"}},
        {"\t.lib 'x.lib'\ftt", {".lib", "'x.lib'", "tt"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(netlist::inclusionWords(QString::fromUtf8(c.line)), c.words) << c.line;
}
