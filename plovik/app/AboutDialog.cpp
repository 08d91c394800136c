/*
 * Builds the About box as a column of centred labels: version, the item and data limits from the
 * state, and the data memory reserved. One button ends it with IDOK.
 */
#include "plovik/app/AboutDialog.h"

#include "platform/text/CNumber.h"
#include "plovik/app/CommandIds.h"
#include "plovik/core/PlovikState.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace plovik {

AboutDialog::AboutDialog(QWidget* parent, const PlovikState& state)
    : PlovikDialog(parent, QString::fromUtf8("Plovikについて")) {
    auto* layout = new QVBoxLayout(this);
    // Each line is appended to the vertical layout as it is called, so call order is screen order.
    const auto line = [&](int id, const QString& text) {
        QLabel* label = makeStatic(id, text);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    };
    line(0, QStringLiteral("Plovik"));
    line(0, QStringLiteral("for Windows95, WindowsNT"));
    QLabel* icon = makeStatic(0, {});
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    line(VersionLine, QString::fromUtf8(VersionString));
    line(BlankLine, {});
    // MaxPoints is cast to unsigned long to match the %lu conversion.
    line(LimitsLine, QString::fromStdString(
                         platform::formatC("最大項目数 %d ｘ 最大データ数 %lu", MaxItems,
                                           static_cast<unsigned long>(state.Data.MaxPoints))));
    // Integer division truncates, so 1,049,600 bytes shows as 1025K.
    line(MemoryLine, QString::fromStdString(platform::formatC(
                         "データメモリ　%luKバイト確保中",
                         static_cast<unsigned long>(state.Data.DataSize / 1024))));
    line(0, QString::fromUtf8("本バージョンは、Plovik(16bit)の暫定Win32版です。"));
    line(0, QString::fromUtf8("現在、完全32bit版のＶｅｌｋｏｒを開発しております。"));
    line(0, QString::fromUtf8("姉妹ツールのTrazel（回路図エディタ）もよろしく。 詳細は、、"));
    line(0, QStringLiteral("plovik@example.org"));
    layout->addWidget(makeEndButton(IDOK, QString::fromUtf8("了解"), IDOK));
}

void AboutDialog::reject() {
    done(IDOK);
}

} // namespace plovik
