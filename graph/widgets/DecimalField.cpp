/*
 * Shows numbers in the graph dialogs' line edits and reads them back. Each read trims the text and
 * returns the value. When the text is not a number, it warns, gives the field the focus, selects
 * its text and returns nothing.
 */
#include "graph/widgets/DecimalField.h"

#include "platform/core/Messages.h"
#include "platform/text/CNumber.h"

#include <QLineEdit>

#include <charconv>
#include <cmath>

namespace graph {

namespace DecimalField {

namespace {

void refuse(QLineEdit* edit, const QString& message) {
    platform::messageBox(message, {}, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    edit->setFocus();
    edit->selectAll();
}

} // namespace

void Show(QLineEdit* edit, double value) {
    // Up to 15 significant digits, so 0.1 shows as 0.1 rather than a long binary expansion; 'g'
    // turns to exponent form for very large or small values.
    edit->setText(QString::number(value, 'g', 15));
}

void Show(QLineEdit* edit, int value) {
    edit->setText(QString::number(value));
}

std::optional<double> ReadDouble(QLineEdit* edit) {
    std::string text = edit->text().trimmed().toStdString();
    if (auto value = platform::parseDecimal(text))
        return value;
    refuse(edit, QStringLiteral("数値を入力してください。"));
    return std::nullopt;
}

std::optional<int> ReadInt(QLineEdit* edit) {
    std::string text = edit->text().trimmed().toStdString();
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars does not take a plus sign, so it is skipped: "+12" reads as 12, while a lone "+"
    // leaves nothing and is refused.
    if (begin != end && *begin == '+')
        ++begin;
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // ptr == end refuses trailing text such as "12a", and a value outside int gives an error code.
    if (begin != end && ec == std::errc() && ptr == end)
        return value;
    refuse(edit, QStringLiteral("整数を入力してください。"));
    return std::nullopt;
}

} // namespace DecimalField

} // namespace graph
