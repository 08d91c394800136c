#pragma once
// One parameter word of a MOS model card.

#include <QString>

namespace netlist {

struct ModelParam {
    QString m_strParamName;
    bool m_bHasValue = false;
    double m_dParamValue = 0.0;
    // The value as written when it is no number (an expression left for the simulator, a key
    // word): it is written back so, never as its numeric prefix.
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
    const QString& GetName() const { return m_strParamName; }
    bool HasValue() const { return m_bHasValue; }
    double GetValue() const { return m_dParamValue; }
    bool IsNumber() const { return m_bNumber; }
    // The value as written, for a value that is no number.
    const QString& GetValueText() const { return m_strValueText; }
};

} // namespace netlist
