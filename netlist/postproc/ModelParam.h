#pragma once
// One parameter word of a MOS model card.

#include <QString>

namespace netlist {

struct ModelParam {
    QString m_strParamName;
    bool m_bHasValue = false;
    double m_dParamValue = 0.0;

    void Set(const QString& name, bool hasValue, double value) {
        m_strParamName = name;
        m_bHasValue = hasValue;
        m_dParamValue = value;
    }
    void SetValue(double value) {
        m_dParamValue = value;
        m_bHasValue = true;
    }
    const QString& GetName() const { return m_strParamName; }
    bool HasValue() const { return m_bHasValue; }
    double GetValue() const { return m_dParamValue; }
};

} // namespace netlist
