#pragma once

#include "graph/core/CXgLine.h"
#include "graph/core/UnreadData.h"
#include "platform/core/TextBuffer.h"
#include "platform/files/FileStamp.h"
#include "platform/text/ChunkedFileSource.h"
#include "platform/text/LineEnds.h"
#include "velkor/TextEncoding.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

namespace velkor {

// A velkor document: a text file and the curves its text holds. The text is the master; the
// text window edits it in place and every graph window draws the curves parsed from it.
class CVelkorDoc : public QObject {
    Q_OBJECT
public:
    CVelkorDoc();
    ~CVelkorDoc() override;

    // The text buffer that the text window shows and edits.
    platform::TextBuffer& Text() { return m_text; }
    const platform::TextBuffer& Text() const { return m_text; }

    // Loads the file in place of the text; false, changing nothing, when it cannot be read, and
    // fault, when given, tells why the reading stopped.
    bool OnOpenDocument(const QString& path, platform::ReadFault* fault = nullptr);
    // Writes the text, each line with the end it was loaded with and edited lines with the
    // mode's (every line so once the user chose a mode); false when the file cannot be
    // written, which leaves an existing file as it was.
    bool OnSaveDocument(const QString& path);
    // Whether the file at m_strFilePath is no longer the one this document read or last
    // saved: another window, program or user has written it since. A file that has gone, or a
    // document never read nor saved, is not.
    bool IsFileChangedOnDisk() const;

    void OnLineEndDos() {
        m_nLineEnd = platform::LineEndDos;
        ApplyLineEnd();
    }
    void OnLineEndUnix() {
        m_nLineEnd = platform::LineEndUnix;
        ApplyLineEnd();
    }

    // Replaces every curve with those the text holds now.
    void RebuildCurves();
    // What the text held at the last rebuild that gives no curves.
    graph::UnreadData Unread() const { return m_unread; }

    // Set by every change of the text, cleared when a graph window rebuilds the curves; it
    // tells whether the curves still match the text.
    bool AreCurvesStale() const { return m_bCurvesStale; }
    void SetCurvesStale(bool stale) { m_bCurvesStale = stale; }
    // The text control's own flag: changes not saved yet; this one decides the save prompt.
    bool IsTextModified() const { return m_text.IsModified(); }

    // The logical lines joined by LF, without a line end after the last.
    QString PlainText() const;
    // What a save writes: the text in its file encoding with its line ends.
    QByteArray FileBytes();
    // Whether the file's encoding can hold the text as it is now; a save writes UTF-8 when not.
    bool EncodingHoldsText() const {
        return m_encoding.kind() == TextEncoding::Utf8 || m_encoding.CanHold(PlainText());
    }
    QString EncodingName() const { return m_encoding.Name(); }

    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title);

    // The mode of the file's lines: the end most of them have; the end of every line the user
    // edits, and of all once the user chooses one.
    int m_nLineEnd = platform::LineEndDos;
    // Full path of the file last loaded or saved; empty for a new document.
    QString m_strFilePath;
    graph::XgCurveList m_listCurves;

signals:
    // Every change of the text, typed or loaded.
    void textChanged();
    // A file's text has replaced the whole buffer.
    void textLoaded();
    void titleChanged();

private:
    // Every line of the text ends as m_nLineEnd says.
    void ApplyLineEnd();

    platform::TextBuffer m_text;
    TextEncoding m_encoding;
    // The file as this document last read or saved it.
    std::optional<platform::FileStamp> m_diskStamp;
    bool m_bCurvesStale = false;
    graph::UnreadData m_unread = graph::UnreadData::None;
    QString m_strTitle;
};

} // namespace velkor
