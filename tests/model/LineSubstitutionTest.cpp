#include "tests/model/ModelFixtures.h"

#include "model/CCircuit.h"
#include "model/WordReplace.h"

#include <gtest/gtest.h>

namespace model {

TEST(ModelLineSubstitution, ReplaceWordNeedsADelimiterBehind) {
    const struct {
        QString text, find, replacement, result;
    } cases[] = {
        {"$A+$AB $A.x $A", "$A", "netA", "netA+$AB $A.x netA"},
        {"x$A y", "$A", "n", "xn y"},
        {"$A'$A($A)$A*$A+$A,$A-$A/$A^$A\t$A", "$A", "n", "n'n(n)n*n+n,n-n/n^n\tn"},
        {"$A_1 $A[0] $A=1 $A:2 $A1", "$A", "n", "$A_1 $A[0] $A=1 $A:2 $A1"},
        {QString("$A") + QChar(0x3042), "$A", "n", QString("$A") + QChar(0x3042)},
        // Inserted text is not searched again.
        {"$A+$A", "$A", "$A ", "$A +$A "},
        {"$A $A", "", "n", "$A $A"},
        // The text behind an undelimited match is skipped, even where a match ends there.
        {"$A$A$A x", "$A$A", "n", "$A$A$A x"},
        {"$ $A", "$", "n", "n $A"},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        ReplaceWord(text, c.find, c.replacement);
        EXPECT_EQ(text, c.result) << c.text.toStdString();
        if (!c.find.startsWith(QChar('$')))
            continue;
        text = c.text;
        ReplaceReference(text, QStringView(c.find).sliced(1), c.replacement);
        EXPECT_EQ(text, c.result) << "reference in " << c.text.toStdString();
    }
    EXPECT_TRUE(IsWordDelimiter(QChar(0)));
    EXPECT_FALSE(IsWordDelimiter(QChar('.')));
}

namespace {

// A cell with terminals A, AB and Q$k at (0, 0), (20, 0), (40, 0), properties W (1u),
// WL (5u), k (1) and L (""), and one instance of it at (100, 0) whose nodes are named.
struct PlacedCell {
    CCircuit sym;
    CCircuit top;
    CCirvoElement* inst = nullptr;
    PlacedCell() {
        AddTerminal(sym, {0, 0}, "A");
        AddTerminal(sym, {20, 0}, "AB");
        AddTerminal(sym, {40, 0}, "Q$k");
        AddElement(sym, ViewKind::Symbol, EditMode::Property, {0, 10}, "W", "1u");
        AddElement(sym, ViewKind::Symbol, EditMode::Property, {0, 20}, "WL", "5u");
        AddElement(sym, ViewKind::Symbol, EditMode::Property, {0, 30}, "k", "1");
        AddElement(sym, ViewKind::Symbol, EditMode::Property, {0, 40}, "L", "");
        inst = AddInstance(top, &sym, {100, 0});
        inst->BindProperties();
        top.BuildNodes();
        const char* nets[] = {"netA", "netAB", "netQ"};
        for (int i = 0; i < 3; ++i)
            inst->GetNode(i)->m_strNetName = nets[i];
    }
};

} // namespace

TEST(ModelLineSubstitution, TerminalReferencesBecomeNets) {
    PlacedCell placed;
    CCirvoElement& inst = *placed.inst;
    EXPECT_EQ(inst.SubstituteParams("X1 $A $AB $Q $A.x $Q2"), "X1 netA netAB netQ $A.x $Q2");
    EXPECT_EQ(inst.SubstituteParams("no references"), "no references");

    // The terminal name's own property references are expanded for the instance.
    inst.SetPropertyValue("$k", "2");
    EXPECT_EQ(inst.SubstituteParams("X1 $Q $Q2"), "X1 $Q netQ");

    // A net name of the form of a later terminal's reference is replaced in its turn.
    inst.GetNode(0)->m_strNetName = "$AB";
    EXPECT_EQ(inst.SubstituteParams("$A"), "netAB");
}

TEST(ModelLineSubstitution, PropertyReferences) {
    PlacedCell placed;
    CCirvoElement& inst = *placed.inst;
    const struct {
        QString w; // the instance's value of W
        QString text;
        bool expandDefaults;
        QString result;
    } cases[] = {
        {"2u", "W=$W", true, "W=2u"},
        {"2u", "W=$W", false, "W=2u"},
        {"", "W=$W", true, "W=1u"},
        {"", "W=$W", false, "W="},
        {"1u", "W=$W L=$W", false, "W= L="},
        {"$W*2", "$W $W", true, "Recursive Reference Error!! ($W) $W"},
        // W comes before WL, so $WL is W's value and the letter L.
        {"2u", "$WL", true, "2uL"},
        // A value may refer to a property later in the list, not to one before it.
        {"$k", "$W", true, "1"},
        {"2u", "$zz $", true, "$zz $"},
        {"2u", "plain", true, "plain"},
    };
    for (const auto& c : cases) {
        inst.SetPropertyValue("$W", c.w);
        EXPECT_EQ(inst.ExpandPropertyRefs(c.text, c.expandDefaults), c.result)
            << c.w.toStdString() << " / " << c.text.toStdString();
    }
    inst.SetPropertyValue("$W", "2u");
    inst.SetPropertyValue("$k", "$W");
    EXPECT_EQ(inst.ExpandPropertyRefs("$k", true), "$W");
}

} // namespace model
