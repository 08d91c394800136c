#include "model/MosDiffusionParams.h"

#include "model/CWordList.h"
#include "model/EditorSettings.h"
#include "model/Keywords.h"
#include "model/SpiceNumbers.h"

#include <cmath>
#include <optional>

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
    return {line, ErrorText(code, line)};
}

bool Is(const QString& word, const char* name) {
    return word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A brace expression is the designer's value as written: a unit after it is no number's.
QString WithMicroUnit(const QString& value, bool bAddU) {
    if (bAddU && !value.contains(QChar('U')) && !value.contains(QChar('u')) &&
        !value.contains(QChar('{')))
        return value + QChar('U');
    return value;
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
        return {line, {}};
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
        return {line, QStringLiteral("W または L のパラメータが見つかりません")};

    const double w = SpiceValue(width);
    if (bCapa && !areasGiven) {
        const double ld = SpiceValue(options.Capa_ld);
        const double wd = SpiceValue(options.Capa_wd);
        const double effective = w - 2 * wd;
        const QString area = FormatSpiceValue(effective * ld);
        const QString perimeter = FormatSpiceValue((effective + ld) * 2);
        result += QStringLiteral(" AD=") + area + QStringLiteral(" AS=") + area +
                  QStringLiteral(" PD=") + perimeter + QStringLiteral(" PS=") + perimeter;
    }
    if (bCapaN && !squaresGiven) {
        const double ld = SpiceValue(options.Capa_ld);
        const double wd = SpiceValue(options.Capa_wd);
        const double squares = ld / (w - 2 * wd);
        // A width that leaves no diffusion would put "inf" or "nan" into the netlist.
        if (!std::isfinite(squares))
            return Fail(BadParameter, line);
        const QString text = FormatSpiceValue(squares);
        result += QStringLiteral(" NRD=") + text + QStringLiteral(" NRS=") + text;
    }
    return {result, {}};
}

} // namespace model
