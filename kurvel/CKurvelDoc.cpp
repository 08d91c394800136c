#include "CKurvelDoc.h"

#include "RawCurveReader.h"

#include <QFileInfo>

bool CKurvelDoc::OnOpenDocument(const QString& path) {
    if (!graph::ReadRawFile(path.toStdString(), m_listCurves))
        return false;
    m_strPathName = path;
    return true;
}

void CKurvelDoc::OnNewDocument() {
    m_strPathName.clear();
}

QString CKurvelDoc::Title() const {
    return m_strPathName.isEmpty() ? QStringLiteral("無題") : QFileInfo(m_strPathName).fileName();
}
