// Displayed text of elements: text macros of symbols shown inside instances and the
// selection information of wires and instances.
#include "model/CCirvoElement.h"

#include "model/CCircuit.h"
#include "model/CCirvoNode.h"
#include "model/CWordList.h"
#include "model/Keywords.h"
#include "model/ViewedDocument.h"
#include "platform/core/SystemInfo.h"

namespace model {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The text of a netlist line before its first blank; a line without a blank names nothing.
QString FirstWordOf(const QString& line) {
    const qsizetype blank = line.indexOf(QChar(' '));
    return blank < 0 ? QString() : line.left(blank);
}

// The net name at node i, or empty when the node map lacks it (an element that was never
// registered must not bring the editor down).
QString NetNameAt(const CCirvoElement& element, int i) {
    return i < element.GetNodeCount() ? element.GetNode(i)->GetNetName() : QString();
}

} // namespace

QString CCirvoElement::ExpandTextMacros(const ViewedDocument* pDoc, const QString& text) {
    if (!text.contains(QChar('$')))
        return text;
    CWordList words;
    words.SetText(text);
    if (pDoc) {
        words.ReplaceFirst(QStringLiteral("$FILE"), pDoc->GetTitle());
        words.ReplaceFirst(QStringLiteral("$PATH"), pDoc->GetPathName());
        words.ReplaceFirst(QStringLiteral("$PARENT_FILE"), pDoc->GetTitle());
        words.ReplaceFirst(QStringLiteral("$PARENT_PATH"), pDoc->GetPathName());
    }
    if (words.GetText().contains(QStringLiteral("$CDATE"))) {
        const QDate today = platform::systemInfo().now().date();
        words.ReplaceFirst(
            QStringLiteral("$CDATE"),
            QString::asprintf("%04d / %02d / %02d", today.year(), today.month(), today.day()));
    }
    if (words.GetText().contains(QStringLiteral("$PC_USER"))) {
        platform::SystemInfo& system = platform::systemInfo();
        words.ReplaceFirst(QStringLiteral("$PC_USER"),
                           system.userName() + QChar('@') + system.hostName());
    }
    if (pDoc && pDoc->GetCircuit()) {
        for (const auto& entry : pDoc->GetCircuit()->m_mapInfo)
            // An empty key would match in front of every text.
            if (!entry.key.isEmpty())
                words.ReplaceFirst(entry.key, entry.value);
    }
    return words.GetText();
}

QString CCirvoElement::GetElementInfo() const {
    QString info;
    if (m_nKind == EditMode::Icon) {
        info = QStringLiteral("Icon : ") + (m_pCell ? m_pCell->m_strCellName : QString()) +
               QStringLiteral(" => ");
        for (int i = 0; i < GetNetLineCount(); ++i)
            info += FirstWordOf(GetNetLine(i)) + kCrLf;
        for (int i = 0; i < GetNodeCount(); ++i)
            info += QString::asprintf("  Node %d : ", i) + QChar(' ') + GetTerminalName(i) +
                    QStringLiteral(" => ") + NetNameAt(*this, i) + kCrLf;
    } else if (m_nKind == EditMode::Wire) {
        const QString first = NetNameAt(*this, 0);
        const QString second = NetNameAt(*this, 1);
        info = QStringLiteral("Wire net name => ") + first;
        if (second != first)
            info += QStringLiteral(" <-> ") + second;
        info += kCrLf;
    }
    return info;
}

} // namespace model
