#pragma once
// One MOS model card (.model name NMOS|PMOS params...) with the length and width range for which
// a binned model is valid.

#include "netlist/postproc/ModelParam.h"

#include <QString>

#include <array>
#include <vector>

namespace netlist {

// A value of a card or transistor line as binning reads it. True when the value is a number
// (readPlainNumber: scale suffix and unit letters allowed), whose value goes to *value; false
// for an expression or a key word, whose numeric prefix (0 without one) goes there.
bool readCardNumber(QStringView text, double* value);

class CBinningParam {
public:
    CBinningParam() = default;
    virtual ~CBinningParam() = default;

    // True when the statement is a MOS model card; the card is then filled from it.
    bool ParseModelCard(const QString& text);
    QString FormatModelCard() const;

    QString GetName() const { return m_strModelName; }
    const QString& GetModelType() const { return m_strModelType; }
    // The name before its last "." (the family of a bin); empty when the name has no ".".
    QString GetBinBaseName() const;
    // The name as it is written into the netlist: every "." turned into "_".
    QString GetOutputName() const;

    double GetParam(const QString& name) const;
    // Whether the first parameter of that name is a number (true when there is none).
    bool IsParamNumber(const QString& name) const;
    // The value of the first parameter of that name as the card writes it.
    QString GetParamText(const QString& name) const;
    bool SetParam(const QString& name, double value);
    bool RemoveParam(const QString& name);
    bool RemoveParamIfValue(const QString& name, double value);

    double GetLmin() const { return m_dLmin; }
    double GetLmax() const { return m_dLmax; }
    double GetWmin() const { return m_dWmin; }
    double GetWmax() const { return m_dWmax; }
    double GetXL() const { return m_dXL; }
    bool IsXLrefSet() const { return m_bXLrefSet; }
    bool IsXWrefSet() const { return m_bXWrefSet; }

    // Lower bounds inclusive, upper bounds exclusive; an all-zero range holds nothing.
    bool InRange(double l, double w) const;
    // The first range word (Lmin, Lmax, Wmin or Wmax as it counts for the range) that is no
    // number, as name=value; empty when the range is known.
    QString UnresolvedRangeWord() const;

private:
    std::vector<ModelParam>::iterator FindParam(const QString& name);
    std::vector<ModelParam>::const_iterator FindParam(const QString& name) const;
    void TakeRangeValue(const QString& name, double value, const QString& unresolved);

    QString m_strModelName;
    QString m_strModelType;
    std::vector<ModelParam> m_lstModelParams;
    double m_dLmin = 0.0;
    double m_dLmax = 0.0;
    double m_dWmin = 0.0;
    double m_dWmax = 0.0;
    double m_dXL = 0.0;
    double m_dXW = 0.0;
    double m_dXLref = 0.0;
    double m_dXWref = 0.0;
    bool m_bXLrefSet = false;
    bool m_bXWrefSet = false;
    // For Lmin, Lmax, Wmin and Wmax: the word that set the field when its value is no number.
    std::array<QString, 4> m_unresolvedRange;
};

} // namespace netlist
