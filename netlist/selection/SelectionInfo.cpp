// The selection information of a schematic, with the net and instance names a netlist of
// the current type would use.
#include "model/CCircuit.h"
#include "model/EditorSettings.h"
#include "model/Keywords.h"

QString model::CCircuit::GetSelectionInfo(const EditorSettings& settings) {
    const QString separator = QString(35, QChar('-')) + QStringLiteral("\r\n");
    QString info = separator;
    const int format = settings.NetlistType;
    NameNets(settings);
    BuildInstanceLines(format, settings);
    AssignInstanceNames(format);
    for (const auto& e : m_listElements)
        if (e->m_nView == model::ViewKind::Schema && e->IsSelected())
            info += e->GetElementInfo() + separator;
    return info;
}
