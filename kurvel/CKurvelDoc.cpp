/*
 * Reads RAW files into the curve list and remembers the path, which gives the window title. The
 * title falls back to 無題 when no path is set.
 */
#include "kurvel/CKurvelDoc.h"

#include <QFileInfo>

namespace kurvel {

bool CKurvelDoc::OnOpenDocument(const QString& path, platform::ReadFault* fault) {
    graph::RawLayout layout = graph::RawLayout::NotRaw;
    if (!graph::ReadRawFile(path.toStdString(), m_listCurves, &layout, fault))
        return false;
    // The layout and the path change only after a successful read, so a failed open leaves both as
    // they were.
    m_layout = layout;
    m_strPathName = path;
    return true;
}

void CKurvelDoc::OnNewDocument() {
    m_strPathName.clear();
}

QString CKurvelDoc::Title() const {
    return m_strPathName.isEmpty() ? QStringLiteral("無題") : QFileInfo(m_strPathName).fileName();
}

} // namespace kurvel
