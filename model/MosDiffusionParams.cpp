#include "model/MosDiffusionParams.h"

#include "model/CWordList.h"
#include "model/EditorSettings.h"
#include "model/Keywords.h"
#include "model/SpiceNumbers.h"
#include "platform/text/SpiceNumber.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace model {

namespace {

enum MosError { TooFewWords = 0, BadIc = 1, BadW = 2, BadL = 3, BadParameter = 10 };

QString ErrorText(int code, const QString& line) {
    QString format;
    switch (code) {
    case TooFewWords:
        format = QStringLiteral("SPICEにおけるMOSFET定義に必要な情報が足りません\n%s");
        break;
    case BadIc:
        format = QStringLiteral("MOSFETのIC定義が不正です\n%s");
        break;
    case BadW:
        format = QStringLiteral("MOSFETのW定義が不正です\n%s");
        break;
    case BadL:
        format = QStringLiteral("MOSFETのL定義が不正です\n%s");
        break;
    default:
        format = QStringLiteral("CAPA処理中にエラーが発生しました\n以下の記述は不正です%s");
    }
    return format.replace(QStringLiteral("%s"), line);
}

MosLine Fail(int code, const QString& line) {
    return {line, ErrorText(code, line), {}};
}

bool Is(const QString& word, const char* name) {
    return word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A number as SPICE writes one: digits with a point and an exponent, then only letters (a
// scale, a unit). Anything else is an expression or a parameter, which a unit would break.
bool IsNumber(const QString& value) {
    const std::string text = value.toStdString();
    const platform::SpiceNumberScan scan = platform::scanSpiceNumber(
        text, platform::MilSuffix::Inch, platform::SuffixScaling::Exponent);
    if (scan.numberLength == 0)
        return false;
    for (std::size_t i = scan.numberLength + scan.suffixLength; i < text.size(); ++i)
        if (!std::isalpha(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

QString WithMicroUnit(const QString& value, bool bAddU) {
    if (bAddU && IsNumber(value) && !value.contains(QChar('U')) && !value.contains(QChar('u')))
        return value + QChar('U');
    return value;
}

// A number the simulator reads back as the same double, in the C locale.
QString ExactNumber(double v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return QString::fromLatin1(text, end - text);
}

// The expression a width that is no number stands for: the text inside its braces or quotes,
// or a parameter's name as it stands. Empty when a netlist cannot carry it in braces.
QString WidthExpression(const QString& value) {
    QString expression = value;
    if (expression.size() >= 2 &&
        ((expression.startsWith(QChar('{')) && expression.endsWith(QChar('}'))) ||
         (expression.startsWith(QChar('\'')) && expression.endsWith(QChar('\'')))))
        expression = expression.mid(1, expression.size() - 2);
    expression = expression.trimmed();
    for (const QChar c : expression)
        if (c == QChar('{') || c == QChar('}') || c == QChar('\''))
            return {};
    return expression;
}

// The diffusion values of one transistor as netlist text: numbers for a width that is one,
// else expressions of the width that the simulator evaluates as it does the width.
struct DiffusionTexts {
    QString area, perimeter, squares;
    // Only for a number: the squares are no finite number (no diffusion width is left).
    bool finite = true;
};

DiffusionTexts NumberDiffusion(double width, double ld, double wd) {
    const double effective = width - 2 * wd;
    const double squares = ld / effective;
    return {FormatSpiceValue(effective * ld), FormatSpiceValue((effective + ld) * 2),
            FormatSpiceValue(squares), std::isfinite(squares)};
}

DiffusionTexts ExpressionDiffusion(const QString& width, double ld, double wd) {
    const QString effective =
        wd == 0 ? QChar('(') + width + QChar(')')
                : QChar('(') + width + QChar('-') + ExactNumber(2 * wd) + QChar(')');
    const QString length = ExactNumber(ld);
    return {QChar('{') + effective + QChar('*') + length + QChar('}'),
            QStringLiteral("{(") + effective + QChar('+') + length + QStringLiteral(")*2}"),
            QChar('{') + length + QChar('/') + effective + QChar('}')};
}

// The line with "=" and "," made blanks where they part words, but not inside a brace
// expression, whose commas and comparisons are the designer's: {max(a,b)} stays whole.
QString WithSeparatorsAsBlanks(const QString& line) {
    QString copy = line;
    int depth = 0;
    for (QChar& c : copy) {
        if (c == QChar('{'))
            ++depth;
        else if (c == QChar('}') && depth > 0)
            --depth;
        else if (depth == 0 && (c == QChar('=') || c == QChar(',')))
            c = QChar(' ');
    }
    return copy;
}

} // namespace

MosLine AddMosDiffusionParams(const QString& line, const EditorSettings& options, int format) {
    const bool spice = format == NetlistFormat::Spice;
    const bool bAddU = (spice ? options.bAddU_Spice : options.bAddU_Cdl) != 0;
    const bool bCapa = spice && options.bCapa != 0;
    const bool bCapaN = spice && options.bCapaN != 0;
    if (!bAddU && !bCapa && !bCapaN)
        return {line, {}, {}};
    CWordList words;
    words.SetText(WithSeparatorsAsBlanks(line));
    words.SplitWords(CWordList::Braces::Keep);
    const int count = words.GetCount();
    if (count < 6)
        return Fail(TooFewWords, line);

    QString result;
    for (int i = 0; i < 6; ++i)
        result += words.GetWord(i) + QChar(' ');

    QString width, length;
    bool areasGiven = false;
    bool squaresGiven = false;
    for (int i = 6; i < count;) {
        const QString word = words.GetWord(i);
        if (Is(word, "OFF")) {
            result += word + QChar(' ');
            i += 1;
        } else if (Is(word, "IC")) {
            if (i + 3 >= count)
                return Fail(BadIc, line);
            result += QStringLiteral("IC=") + words.GetWord(i + 1) + QChar(',') +
                      words.GetWord(i + 2) + QChar(',') + words.GetWord(i + 3) + QChar(' ');
            i += 4;
        } else if (Is(word, "W") || Is(word, "L")) {
            const bool isWidth = Is(word, "W");
            if (i + 1 >= count)
                return Fail(isWidth ? BadW : BadL, line);
            const QString value = WithMicroUnit(words.GetWord(i + 1), bAddU);
            result += (isWidth ? QStringLiteral("W=") : QStringLiteral("L=")) + value + QChar(' ');
            (isWidth ? width : length) = value;
            i += 2;
        } else {
            if (i + 1 >= count)
                return Fail(BadParameter, line);
            if (Is(word, "AD") || Is(word, "AS") || Is(word, "PD") || Is(word, "PS"))
                areasGiven = true;
            if (Is(word, "NRD") || Is(word, "NRS"))
                squaresGiven = true;
            result += word + QChar('=') + words.GetWord(i + 1) + QChar(' ');
            i += 2;
        }
    }
    if (width.isEmpty() || length.isEmpty())
        return {line, QStringLiteral("W または L のパラメータが見つかりません"), {}};

    const bool wantsAreas = bCapa && !areasGiven;
    const bool wantsSquares = bCapaN && !squaresGiven;
    if (!wantsAreas && !wantsSquares)
        return {result, {}, {}};
    const double ld = SpiceValue(options.Capa_ld);
    const double wd = SpiceValue(options.Capa_wd);
    // A width of parameters read as a number would be 0: areas of nothing, and no squares.
    const QString expression = IsNumber(width) ? QString() : WidthExpression(width);
    if (!IsNumber(width) && expression.isEmpty())
        return {result,
                {},
                QStringLiteral("W=%1 から拡散領域のパラメータ（AD,AS,PD,PS / NRD,NRS）を"
                               "計算できないため、出力していません：\n%2")
                    .arg(width, line)};
    const DiffusionTexts diffusion = expression.isEmpty()
                                         ? NumberDiffusion(SpiceValue(width), ld, wd)
                                         : ExpressionDiffusion(expression, ld, wd);
    // A width that leaves no diffusion would put "inf" or "nan" into the netlist.
    if (wantsSquares && !diffusion.finite)
        return Fail(BadParameter, line);
    if (wantsAreas)
        result += QStringLiteral(" AD=") + diffusion.area + QStringLiteral(" AS=") +
                  diffusion.area + QStringLiteral(" PD=") + diffusion.perimeter +
                  QStringLiteral(" PS=") + diffusion.perimeter;
    if (wantsSquares)
        result += QStringLiteral(" NRD=") + diffusion.squares + QStringLiteral(" NRS=") +
                  diffusion.squares;
    return {result, {}, {}};
}

} // namespace model
