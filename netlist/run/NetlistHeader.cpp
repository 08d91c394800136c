#include "netlist/run/NetlistHeader.h"

#include "netlist/run/NetlistLog.h"
#include "platform/core/Messages.h"
#include "platform/text/TextLineReader.h"

#include <QFile>
#include <QFileInfo>

namespace netlist {

namespace NetlistHeader {

namespace {

// The header lies in the first few lines; more is never read.
constexpr qint64 kHeadBytes = 4096;

// A rule of asterisks, also a piece of one that the post-processor folded ("*+***") and the
// post-processor's own empty title line ("* ").
bool IsRule(std::string_view line) {
    const size_t end = line.find_last_not_of(' ');
    line = line.substr(0, end == std::string_view::npos ? 0 : end + 1);
    return !line.empty() && line.front() == '*' &&
           line.find_first_not_of("*+") == std::string_view::npos;
}

// The line begins with the label, the prefix without its trailing blank, followed by a blank or
// nothing: a header line too long for the netlist's width (a long path or cell name) is folded
// at that blank, which then ends the line or begins the next.
bool StartsWithLabel(std::string_view line, const QString& prefix) {
    const QByteArray bytes = prefix.trimmed().toUtf8();
    const std::string_view label(bytes.data(), size_t(bytes.size()));
    return line.substr(0, label.size()) == label &&
           (line.size() == label.size() || line[label.size()] == ' ');
}

} // namespace

bool IsOwnNetlist(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(kHeadBytes);
    platform::TextLineReader lines(std::string_view(head.data(), size_t(head.size())));
    std::string_view line;
    if (!lines.next(line))
        return false;
    if (line == "//")
        return lines.next(line) && StartsWithLabel(line, kVerilogTopLevel);
    if (!IsRule(line))
        return false;
    while (lines.next(line))
        if (!IsRule(line))
            return StartsWithLabel(line, kTopLevel);
    return false;
}

bool MayReplace(const QString& path, const QString& name, NetlistLog& log) {
    if (!QFileInfo(path).isFile() || IsOwnNetlist(path))
        return true;
    const QString foreign =
        name + QStringLiteral(" は、このプログラムが書いたネットリストではありません。");
    const auto answer = platform::messageBox(
        foreign +
            QStringLiteral("\n(インポート元のネットリストなど、別のファイルかもしれません)"
                           "\n\n上書きしてもよろしいですか？\n\n") +
            path,
        {}, platform::MsgButtons::YesNo, platform::MsgIcon::Warning, 1);
    log.AddLine(foreign);
    if (answer == platform::MsgAnswer::Yes) {
        log.AddLine(QStringLiteral("確認の上、上書きします。"));
        return true;
    }
    log.AddLine(QStringLiteral("上書きせず、ネットリスト作成を中止しました。"));
    return false;
}

} // namespace NetlistHeader

} // namespace netlist
