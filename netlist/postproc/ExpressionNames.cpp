#include "netlist/postproc/ExpressionNames.h"

#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/PostprocNumbers.h"

namespace netlist {

namespace {

bool isDecimalDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A character outside ASCII counts as a letter: a name may be written in any script.
bool startsName(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c.unicode() >= 128;
}

bool continuesName(QChar c) {
    return startsName(c) || isDecimalDigit(c);
}

// The end of the number at begin: digits and point, an exponent, then any suffix or unit
// letters, which belong to the number.
qsizetype endOfNumber(QStringView expr, qsizetype i) {
    const qsizetype size = expr.size();
    while (i < size && (isDecimalDigit(expr[i]) || expr[i] == u'.'))
        ++i;
    if (i + 1 < size && (expr[i] == u'e' || expr[i] == u'E')) {
        qsizetype k = i + 1;
        if (k < size && (expr[k] == u'+' || expr[k] == u'-'))
            ++k;
        if (k < size && isDecimalDigit(expr[k]))
            i = k;
    }
    while (i < size && expr[i].unicode() < 128 && continuesName(expr[i]))
        ++i;
    return i;
}

void appendValueExactly(QString& out, double value) {
    if (value < 0) {
        out += u'(';
        appendExact(out, value);
        out += u')';
    } else {
        appendExact(out, value);
    }
}

} // namespace

void forEachParameterName(QStringView expr,
                          const std::function<void(qsizetype begin, qsizetype length)>& take) {
    const qsizetype size = expr.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = expr[i];
        if (isDecimalDigit(c) || (c == u'.' && i + 1 < size && isDecimalDigit(expr[i + 1]))) {
            i = endOfNumber(expr, i);
            continue;
        }
        if (!startsName(c)) {
            ++i;
            continue;
        }
        const qsizetype begin = i;
        while (i < size && continuesName(expr[i]))
            ++i;
        qsizetype next = i;
        while (next < size && isStatementBlank(expr[next]))
            ++next;
        if (next >= size || expr[next] != u'(') {
            take(begin, i - begin);
            continue;
        }
        // The arguments of v() and i() are nodes and devices, not parameters.
        const QStringView function = expr.sliced(begin, i - begin);
        if (function.compare(u"v", Qt::CaseInsensitive) == 0 ||
            function.compare(u"i", Qt::CaseInsensitive) == 0) {
            const qsizetype close = expr.indexOf(u')', next);
            i = close < 0 ? size : close + 1;
        }
    }
}

QStringList parameterNames(QStringView expr) {
    QStringList names;
    forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
        names.append(expr.sliced(begin, length).toString());
    });
    return names;
}

QString substituteValues(QStringView expr,
                         const std::function<bool(QStringView name, double* value)>& valueOf) {
    QString out;
    qsizetype copied = 0;
    forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
        double value = 0.0;
        if (!valueOf(expr.sliced(begin, length), &value))
            return;
        out += expr.sliced(copied, begin - copied);
        appendValueExactly(out, value);
        copied = begin + length;
    });
    out += expr.sliced(copied);
    return out;
}

} // namespace netlist
