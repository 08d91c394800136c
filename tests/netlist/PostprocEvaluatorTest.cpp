#include "tests/netlist/PostprocTestSupport.h"

#include "netlist/postproc/AlgebricExpression.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using netlist::CAlgebricExpression;

namespace {

struct ValueCase {
    const char* text;
    double value;
};

struct ErrorCase {
    const char* text;
    int error;
};

} // namespace

TEST(PostprocEvaluator, ValuesFollowTheGrammarAndSuffixTable) {
    const ValueCase cases[] = {
        {"1+2*3", 7},
        {"10-4-3", 3},
        {"12/3/2", 2},
        {"2^3^2", 64}, // powers group from the left
        // A leading sign binds less tightly than "^", as the simulator reads it; -2^2 used to
        // give 4.
        {"-2^2", -4},
        {"-(2)^2", -4},
        {"-a^2*2", -4.5},
        {"2^-1", 0.5},
        {"2*-3^2", 18}, // behind an operator "-" signs the number, and "^" raises its magnitude
        {"(-2)^3", 8},
        {"-(2+3)", -5},
        {"+4", 4},
        {"1k+2meg", 2001000},
        {"10uF", 1e-5},
        {"3mil", 3e-3}, // the simulator reads MIL in an expression as milli; was 7.62e-5
        {"2M", 2e-3},   // M is milli
        {"1MEGohm", 1e6},
        {"1t+1g", 1.001e12},
        {"5n*2", 1e-8},
        {"3p", 3e-12},
        {"7f", 7e-15},
        {"1.5e-3", 1.5e-3},
        {"1.5E3K", 1.5e6},
        {"0x10", 16}, // hexadecimal, as the C library reads it; was 0
        {"0x1p-2", 0.25},
        {"1e3e", 1000},
        {"1k_", 1000},
        {"2.", 2},
        {"max(2,3)^2", 9},
        {"min(2,3)", 2},
        {"pow(2,3)", 8},
        {"pwr(2,3)", 8},
        {"pwr(-2,3)", 8}, // the magnitude is raised; was -8
        {"pow(-2,3)", -8},
        {"sqr(3)", 9},      // a square, not the square root it used to be
        {"pwr(-8,1/3)", 2}, // refused as not a number before
        {"-a^0.5", -std::sqrt(1.5)},
        {"log(1)+ln(1)", 0},
        {"log10(1000)", 3},
        {"sqrt (4)", 2}, // blanks before "(" of a call
        {"abs(-3)", 3},
        {"exp(0)", 1},
        {"cos(0)+cosh(0)", 2},
        {"SQRT(4)", 2},
        {" ( 1 + 2 ) * 3 ", 9},
        {"a*2+B", 2 * 1.5 + 4}, // variables ignore case
        // SPICE number forms that used to be syntax or name errors: a leading point and unit
        // letters after an unscaled number.
        {".6322", 0.6322},
        {"-.9+1", 0.1},
        {"1.0v", 1},
        {"5V*2", 10},
        {"1e", 1},
        {"2*.5e1", 10},
    };
    CAlgebricExpression e;
    e.SetVariable("A", 1.5);
    e.SetVariable("b", 4);
    for (const ValueCase& c : cases) {
        e.SetText(QString::fromUtf8(c.text));
        ASSERT_EQ(e.Evaluate(), CAlgebricExpression::NoError) << c.text;
        EXPECT_NEAR(e.GetResult(), c.value, std::fabs(c.value) * 1e-12) << c.text;
    }
}

TEST(PostprocEvaluator, ErrorCodes) {
    using enum CAlgebricExpression::ErrorCode;
    const ErrorCase cases[] = {
        {"", MissingOperand},
        {"1+", MissingOperand},
        {"*2", SyntaxError},
        {"()", MissingOperand},
        {"1/0", DivisionByZero},
        {"4/(2-2)", DivisionByZero},
        // A function is called only with "(" and by its whole name; the other names are
        // parameters (they used to select the first function they began: s for sin, lo for log).
        {"min 1", UnknownName},
        {"s(0)", UnknownName},
        {"lo(1)", UnknownName},
        {"log1(100)", UnknownName},
        {"sq 16", UnknownName},
        {"a+1", UnknownName},
        {"t-1", UnknownName},
        // Functions the simulator does not know, or knows but not computed here (db used to
        // give 20 where the simulator stops).
        {"db(10)", UnknownName},
        {"int(2.5)", UnknownName},
        // Signs the simulator reads in no way we know, or refuses: left to it.
        {"2*-x", SyntaxError},
        {"--2", SyntaxError},
        {"2*+3", SyntaxError},
        // Numbers the simulator refuses.
        {"1k5", SyntaxError},
        {"1e3.5", SyntaxError},
        {"0xg", SyntaxError},
        {"(1+2", MissingRightParenthesis},
        {"min(1,2", MissingRightParenthesis},
        {"min(1 2)", SyntaxError},
        {"3.3.0", SyntaxError},
        {"x+1", UnknownName},
        {"sinx(1)", UnknownName},
        {".", SyntaxError},
        {"1 2", SyntaxError},
        {"1+$", SyntaxError},
        {"1.5.", SyntaxError},
        {"x10", UnknownName},
        // A name may be written in any script; µ is one that nothing defines.
        {"2µ", UnknownName},
    };
    CAlgebricExpression e;
    for (const ErrorCase& c : cases) {
        e.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(e.Evaluate(), c.error) << c.text;
    }
}

TEST(PostprocEvaluator, ReadingAsExpressionListsParameterNames) {
    struct Case {
        const char* text;
        bool expression;
        QStringList names;
    };
    const Case cases[] = {
        {"LAST", true, {"LAST"}},
        {"wn*2+k", true, {"wn", "k"}},
        {"3.3.0", false, {}},
        {"sqrt(4)", true, {}},
        {"1+", false, {}},
        // A name is a parameter, never the function it begins (it used to be acos).
        {"a+1", true, {"a"}},
        {"sqrt+1", true, {"sqrt"}},
    };
    CAlgebricExpression e;
    e.SetVariable("k", 1);
    for (const Case& c : cases) {
        QStringList names;
        e.SetText(c.text);
        EXPECT_EQ(e.ReadsAsExpression(names), c.expression) << c.text;
        if (c.expression) {
            EXPECT_EQ(names, c.names) << c.text;
        }
    }
    // Unknown names are accepted only while reading: evaluation still refuses them.
    e.SetText("LAST");
    EXPECT_EQ(e.Evaluate(), CAlgebricExpression::UnknownName);
}

TEST(PostprocEvaluator, ResultTextIsGFormatOrCalcError) {
    CAlgebricExpression e;
    e.SetText("1k+2meg");
    e.Evaluate();
    EXPECT_EQ(e.GetResultText(), "2.001e+06");
    e.SetText("1/0");
    EXPECT_EQ(e.Evaluate(), CAlgebricExpression::DivisionByZero);
    EXPECT_EQ(e.GetResultText(), QString::fromUtf8("Calc error ゼロによる除算"));
    const char* texts[] = {"",
                           "変数もしくは、被演算子がない",
                           "ゼロによる除算",
                           "左括弧がない",
                           "右括弧がない",
                           "コンマがない",
                           "シンタックスエラー",
                           "変数もしくは関数が見つからない"};
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(CAlgebricExpression::ErrorText(code), QString::fromUtf8(texts[code]));
}

TEST(PostprocEvaluator, VariablesAreRedefinedAndCleared) {
    CAlgebricExpression e;
    e.SetVariable("w", 1);
    e.SetVariable("W", 3);  // a later definition wins
    e.SetVariable("1x", 5); // not a name: ignored
    e.SetText("w");
    ASSERT_EQ(e.Evaluate(), CAlgebricExpression::NoError);
    EXPECT_EQ(e.GetResult(), 3);
    e.SetText("_1x");
    EXPECT_EQ(e.Evaluate(), CAlgebricExpression::UnknownName);
    e.ClearVariables();
    e.SetText("w");
    EXPECT_EQ(e.Evaluate(), CAlgebricExpression::UnknownName);
}

TEST(PostprocEvaluator, LargeVariableSetsKeepEveryNameAndTheLaterDefinition) {
    CAlgebricExpression e;
    e.ReserveVariables(4);
    // Far past the reserved room, so that the table grows while names are defined.
    constexpr int kCount = 5000;
    for (int i = kCount - 1; i >= 0; --i)
        e.SetVariable(QStringLiteral("v%1").arg(i), i, i);
    for (int i = 0; i < kCount; ++i)
        e.SetVariable(QStringLiteral("V%1").arg(i), -1, i - 1); // earlier position: ignored
    e.SetVariable(QStringLiteral("größe"), 2, 0);
    const struct {
        const char* text;
        double value;
    } cases[] = {{"v0", 0}, {"V4999", 4999}, {"v2500+v17", 2517}};
    for (const auto& c : cases) {
        e.SetText(QString::fromUtf8(c.text));
        ASSERT_EQ(e.Evaluate(), CAlgebricExpression::NoError) << c.text;
        EXPECT_EQ(e.GetResult(), c.value) << c.text;
    }
    EXPECT_TRUE(e.HasVariable(u"V123"));
    EXPECT_TRUE(e.HasVariable(u"GRÖSSE"));
    EXPECT_FALSE(e.HasVariable(u"v5000"));
}

TEST(PostprocEvaluator, OverLongTextIsRefusedNotCut) {
    CAlgebricExpression e;
    // Cut at the limit this would read as a valid sum.
    QString text = "1";
    while (text.size() < CAlgebricExpression::kMaxTextBytes)
        text += "+1";
    text += "/0";
    e.SetText(text);
    EXPECT_EQ(e.Evaluate(), CAlgebricExpression::SyntaxError);
    QString fits = "1";
    while (fits.size() + 2 <= CAlgebricExpression::kMaxTextBytes)
        fits += "+1";
    e.SetText(fits);
    ASSERT_EQ(e.Evaluate(), CAlgebricExpression::NoError);
    EXPECT_EQ(e.GetResult(), double(fits.size() / 2 + 1));
}

TEST(PostprocEvaluator, OutOfDomainGivesNonFiniteValueWithoutError) {
    CAlgebricExpression e;
    for (const char* text : {"sqrt(-1)", "log(0)", "1e400"}) {
        e.SetText(text);
        EXPECT_EQ(e.Evaluate(), CAlgebricExpression::NoError) << text;
        EXPECT_FALSE(std::isfinite(e.GetResult())) << text;
    }
}

TEST(PostprocEvaluator, NumbersIgnoreTheProcessLocale) {
    DecimalCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << DecimalCommaLocale::missingNote;
    CAlgebricExpression e;
    e.SetText("1.5k*2");
    const int error = e.Evaluate();
    const QString text = e.GetResultText();
    e.SetText("0.25");
    e.Evaluate();
    const QString quarter = e.GetResultText();
    ASSERT_EQ(error, CAlgebricExpression::NoError);
    EXPECT_EQ(text, "3000");
    EXPECT_EQ(quarter, "0.25");
}
