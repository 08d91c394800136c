/*
 * Reads an NMOS or PMOS .model card into a list of parameters, takes the bin edges Lmin, Lmax,
 * Wmin and Wmax and the XL, XW, XLref and XWref values from it as it goes, and writes the card
 * back out under a name with its dots replaced. Parameters are found by name regardless of case,
 * and each lookup, change or removal goes to the first parameter of that name. InRange then tells
 * whether a length and width fall inside this card's bin.
 */
#include "netlist/postproc/BinningParam.h"

#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/PostprocNumbers.h"

#include <algorithm>
#include <cmath>

namespace netlist {

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Returns true only when the whole text reads as a plain number; otherwise value still receives
// what readDecimalPrefix takes from the text, and the caller keeps the text itself.
bool readCardNumber(QStringView text, double* value) {
    if (readPlainNumber(text, value))
        return true;
    *value = readDecimalPrefix(text);
    return false;
}

// Word 0 is not checked. The name and type are stored before the type test, so a card of another
// type returns false but still leaves them set.
bool CBinningParam::ParseModelCard(const QString& text) {
    const QStringList words = cutAtBlanks(text);
    if (words.size() < 4)
        return false;
    m_strModelName = words[1];
    m_strModelType = words[2];
    if (!sameName(m_strModelType, QStringLiteral("NMOS")) &&
        !sameName(m_strModelType, QStringLiteral("PMOS")))
        return false;
    for (qsizetype i = 3; i < words.size(); ++i) {
        const QString& word = words[i];
        ModelParam param;
        const qsizetype equals = word.indexOf(u'=');
        if (equals < 0) {
            // A word without "=" is kept as a parameter that has no value.
            param.Set(word, false, 0.0);
        } else {
            const QString name = word.first(equals);
            const QStringView text = QStringView(word).sliced(equals + 1);
            double value = 0.0;
            const bool number = readCardNumber(text, &value);
            param.Set(name, true, value);
            if (number)
                param.SetWrittenNumber(text.toString());
            else
                param.SetValueText(text.toString());
            // A bin edge that is not a plain number keeps its whole word, so UnresolvedRangeWord
            // can report it.
            TakeRangeValue(name, value, number ? QString() : word);
        }
        m_lstModelParams.push_back(param);
    }
    return true;
}

// Only the four bin edges record the unresolved word; the X values take the number alone.
void CBinningParam::TakeRangeValue(const QString& name, double value, const QString& unresolved) {
    static const std::array<QString, 4> rangeNames = {
        QStringLiteral("Lmin"), QStringLiteral("Lmax"), QStringLiteral("Wmin"),
        QStringLiteral("Wmax")};
    const std::array<double*, 4> rangeFields = {&m_dLmin, &m_dLmax, &m_dWmin, &m_dWmax};
    for (size_t k = 0; k < rangeNames.size(); ++k) {
        if (sameName(name, rangeNames[k])) {
            *rangeFields[k] = value;
            m_unresolvedRange[k] = unresolved;
            return;
        }
    }
    if (sameName(name, QStringLiteral("XL")))
        m_dXL = value;
    else if (sameName(name, QStringLiteral("XW")))
        m_dXW = value;
    else if (sameName(name, QStringLiteral("XLref"))) {
        m_dXLref = value;
        // The flag records that the card wrote XLref, since the value by itself cannot tell that.
        m_bXLrefSet = true;
    } else if (sameName(name, QStringLiteral("XWref"))) {
        m_dXWref = value;
        m_bXWrefSet = true;
    }
}

// Each parameter is followed by one blank, so the text ends in a blank. A number with no value
// text is written with formatExact; any value text is written as it stands.
QString CBinningParam::FormatModelCard() const {
    QString text = QStringLiteral(".model ") + GetOutputName() + u' ' + m_strModelType + u' ';
    for (const ModelParam& param : m_lstModelParams) {
        text += param.GetName();
        if (param.HasValue())
            text += u'=' + (param.IsNumber() && param.GetValueText().isEmpty()
                                ? formatExact(param.GetValue())
                                : param.GetValueText());
        text += u' ';
    }
    return text;
}

// For "nch.1" this gives "nch"; a name without a dot gives an empty string.
QString CBinningParam::GetBinBaseName() const {
    const qsizetype dot = m_strModelName.lastIndexOf(u'.');
    return dot < 0 ? QString() : m_strModelName.first(dot);
}

// For "nch.1" this gives "nch_1".
QString CBinningParam::GetOutputName() const {
    QString name = m_strModelName;
    return name.replace(u'.', u'_');
}

std::vector<ModelParam>::iterator CBinningParam::FindParam(const QString& name) {
    return std::find_if(m_lstModelParams.begin(), m_lstModelParams.end(),
                        [&](const ModelParam& p) { return sameName(p.GetName(), name); });
}

std::vector<ModelParam>::const_iterator CBinningParam::FindParam(const QString& name) const {
    return std::find_if(m_lstModelParams.begin(), m_lstModelParams.end(),
                        [&](const ModelParam& p) { return sameName(p.GetName(), name); });
}

double CBinningParam::GetParam(const QString& name) const {
    const auto found = FindParam(name);
    // A parameter the card lacks reads as 0.0.
    return found == m_lstModelParams.end() ? 0.0 : found->GetValue();
}

bool CBinningParam::IsParamNumber(const QString& name) const {
    const auto found = FindParam(name);
    // A parameter the card lacks counts as a number, so GetParamText writes formatG(0.0) for it.
    return found == m_lstModelParams.end() || found->IsNumber();
}

QString CBinningParam::GetParamText(const QString& name) const {
    const auto found = FindParam(name);
    if (found != m_lstModelParams.end() && !found->IsNumber())
        return found->GetValueText();
    return formatG(GetParam(name));
}

bool CBinningParam::SetParam(const QString& name, double value) {
    const auto found = FindParam(name);
    if (found == m_lstModelParams.end())
        return false;
    found->SetValue(value);
    return true;
}

bool CBinningParam::RemoveParam(const QString& name) {
    const auto found = FindParam(name);
    if (found == m_lstModelParams.end())
        return false;
    m_lstModelParams.erase(found);
    return true;
}

// The parameter is erased only when it is a number exactly equal to value; it stays otherwise.
bool CBinningParam::RemoveParamIfValue(const QString& name, double value) {
    const auto found = FindParam(name);
    // A value left for the simulator equals no number.
    if (found == m_lstModelParams.end() || !found->IsNumber() || found->GetValue() != value)
        return false;
    m_lstModelParams.erase(found);
    return true;
}

// Each bin is half-open: with Lmin=1 and Lmax=2, l=1 is inside and l=2 is not.
bool CBinningParam::InRange(double l, double w) const {
    // Unlike ngspice, which takes the first card that matches: a size on a bin edge goes to the
    // bin whose lower edge it is (README, "What it does not do").
    return m_dLmin <= l && l < m_dLmax && m_dWmin <= w && w < m_dWmax;
}

// Checks the edges in the order Lmin, Lmax, Wmin, Wmax and returns the first unresolved word, or
// an empty string when every edge was a number.
QString CBinningParam::UnresolvedRangeWord() const {
    for (const QString& word : m_unresolvedRange) {
        if (!word.isEmpty())
            return word;
    }
    return {};
}

} // namespace netlist
