// The netlist lines that stand for each placed instance of a cell in one netlist format.

#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/Keywords.h"
#include "netlist/lines/BusNames.h"
#include "netlist/naming/InstanceText.h"

#include <QVarLengthArray>

namespace {

const QString kPrimitive = QStringLiteral("primitive");

bool IsApplicable(const QString& specFormat, const QString& formatWord) {
    return specFormat == kPrimitive ||
           (!formatWord.isEmpty() && specFormat.compare(formatWord, Qt::CaseInsensitive) == 0);
}

QString WithoutTrailingSpace(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

// cell X$name? (.A($A), .B($B));
QString DefaultVerilogLine(const model::CCirvoElement& instance) {
    QStringList ports;
    for (int i = 0; i < instance.GetNodeCount(); ++i) {
        const QString terminal = instance.GetTerminalName(i);
        ports.append(QChar('.') + netlist::FormatBusName(terminal, 0) + QStringLiteral("($") +
                     terminal + QChar(')'));
    }
    return instance.m_pCell->m_strCellName + QChar(' ') +
           WithoutTrailingSpace(model::app().settings.InstanceHeader) + QStringLiteral("$name? (") +
           ports.join(QStringLiteral(", ")) + QStringLiteral(");");
}

// X$name? $A $B cell W='2u'
QString DefaultSubcircuitLine(const model::CCirvoElement& instance) {
    QString line = QStringLiteral("X$name? ");
    for (int i = 0; i < instance.GetNodeCount(); ++i)
        line += QChar('$') + instance.GetTerminalName(i) + QChar(' ');
    line += instance.m_pCell->m_strCellName;
    for (int i = 0; i < instance.GetPropertyCount(); ++i) {
        const QString name = instance.GetPropertyNameAt(i);
        const QString value = instance.GetPropertyValueAt(i);
        if (value.isEmpty() || name == QLatin1String("name"))
            continue;
        line += QChar(' ') + name + QStringLiteral("='") + InstanceText::StripQuotes(value) +
                QChar('\'');
    }
    return line;
}

void BuildLinesOf(model::CCirvoElement& instance, int format, const QString& formatWord) {
    instance.ClearNetLines();
    if (!instance.m_pCell)
        return;
    struct Spec {
        QString format;
        QString text;
    };
    QVarLengthArray<Spec, 4> applicable;
    const int specs = instance.CountNetlistSpecs(QString());
    for (int i = 0; i < specs; ++i) {
        QString specFormat = instance.GetNetlistSpecFormat(i);
        if (IsApplicable(specFormat, formatWord))
            applicable.append({std::move(specFormat), instance.GetNetlistSpecText(i)});
    }
    if (!applicable.isEmpty()) {
        instance.ReserveNetLines(int(applicable.size()));
        for (int k = 0; k < applicable.size(); ++k) {
            instance.SetNetFormat(k, applicable[k].format);
            instance.SetNetTemplate(k, applicable[k].text);
            instance.SetNetLine(k, applicable[k].text);
        }
        return;
    }
    if (instance.GetNodeCount() == 0)
        return;
    const QString line = format == model::NetlistFormat::Verilog ? DefaultVerilogLine(instance)
                                                                 : DefaultSubcircuitLine(instance);
    instance.ReserveNetLines(1);
    instance.SetNetFormat(0, QStringLiteral("Child"));
    instance.SetNetTemplate(0, line);
    instance.SetNetLine(0, line);
}

} // namespace

int model::CCircuit::BuildInstanceLines(int nFormat) {
    const QStringList& names = model::FormatNames();
    const QString formatWord = nFormat >= 0 && nFormat < names.size() ? names[nFormat] : QString();
    for (const auto& element : m_listElements)
        if (element->m_nKind == model::EditMode::Icon)
            BuildLinesOf(*element, nFormat, formatWord);
    return 1;
}
