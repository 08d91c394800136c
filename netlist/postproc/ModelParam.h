#pragma once
// One parameter word of a MOS model card.

#include <QString>

namespace netlist {

struct ModelParam {
    QString m_strParamName;
    bool m_bHasValue = false;
    double m_dParamValue = 0.0;
    // The value as written: a number read from the card goes back as it came (the simulator's
    // reading of 30f is not the double 3e-14 reads as), and a value that is no number (an
    // expression left for the simulator, a key word) never as its numeric prefix. A value set
    // by the binning has no text.
    QString m_strValueText;
    bool m_bNumber = true;

    void Set(const QString& name, bool hasValue, double value) {
        m_strParamName = name;
        m_bHasValue = hasValue;
        m_dParamValue = value;
        m_strValueText.clear();
        m_bNumber = true;
    }
    void SetValue(double value) {
        m_dParamValue = value;
        m_bHasValue = true;
        m_strValueText.clear();
        m_bNumber = true;
    }
    void SetValueText(const QString& text) {
        m_strValueText = text;
        m_bNumber = false;
    }
    void SetWrittenNumber(const QString& text) { m_strValueText = text; }
    const QString& GetName() const { return m_strParamName; }
    bool HasValue() const { return m_bHasValue; }
    double GetValue() const { return m_dParamValue; }
    bool IsNumber() const { return m_bNumber; }
    // The value as written, empty for a value the binning set.
    const QString& GetValueText() const { return m_strValueText; }
};

} // namespace netlist
