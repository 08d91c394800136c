/*
 * Checks with ngspice that the diffusion parameters AddMosDiffusionParams adds to a MOS line agree
 * whether the width is written as a braced expression, a quoted expression or a parameter, or as
 * the number it stands for. Each width is written both ways as separate devices in one subcircuit,
 * ngspice prints every device's six parameters after an operating point, and each device's values
 * are compared with those of its numeric twin. The test is skipped when ngspice cannot be found.
 */
#include "tests/netlist/PostprocTestSupport.h"

#include "model/EditorSettings.h"
#include "model/Keywords.h"
#include "model/MosDiffusionParams.h"

#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <string>

namespace {

// The six instance parameters printed and compared for each device; their count is why the parsed
// map must hold n * 6 values.
const char* const kDiffusion[] = {"ad", "as", "pd", "ps", "nrd", "nrs"};

// What ngspice prints for "@m.x1.<device>[<parameter>]" after an operating point.
QMap<QString, double> PrintedParameters(const QByteArray& log) {
    QMap<QString, double> values;
    // Matches lines such as "@m.x1.m3[ad] = 1.2e-12" and stores the value under the key "m3.ad".
    const QRegularExpression row(QStringLiteral(R"(^@m\.x1\.(\w+)\[(\w+)\] = (\S+)$)"),
                                 QRegularExpression::MultilineOption);
    for (auto it = row.globalMatch(QString::fromUtf8(log)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        values[m.captured(1) + QChar('.') + m.captured(2)] = m.captured(3).toDouble();
    }
    return values;
}

} // namespace

// A width written as an expression or a parameter got AD=0P AS=0P PD=2U PS=2U, or no areas at
// all with NRD,NRS; ngspice must read what the options make of the same width as a number.
TEST(NetRunMosDiffusion, NgspiceReadsAParameterisedWidthsDiffusionAsTheNumbers) {
    const QString ngspice = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    if (ngspice.isEmpty())
        GTEST_SKIP() << "ngspice is not installed";
    // Each width as a designer writes it, and the number it is for wn = 1.5u.
    const struct {
        QString written, number;
    } widths[] = {{"{wn*2}", "3u"}, {"'wn*2'", "3u"}, {"wn", "1.5u"}};
    // Every combination with at least one of the two options on, so both the area/perimeter group
    // and the nr group are exercised.
    const struct { bool capa, capaN; } options[] = {{true, false}, {false, true}, {true, true}};

    for (const auto& option : options) {
        model::EditorSettings settings;
        settings.bCapa = option.capa;
        settings.bCapaN = option.capaN;
        settings.Capa_ld = QStringLiteral("0.8u");
        settings.Capa_wd = QStringLiteral("0.1u");
        QString devices;
        int n = 0;
        for (const auto& width : widths)
            for (const QString& value : {width.written, width.number}) {
                const model::MosLine mos = model::AddMosDiffusionParams(
                    QStringLiteral("M%1 d g 0 0 nch W=%2 L=1u").arg(++n).arg(value), settings,
                    model::NetlistFormat::Spice);
                ASSERT_TRUE(mos.complaint.isEmpty() && mos.note.isEmpty())
                    << mos.text.toStdString();
                devices += mos.text + QChar('\n');
            }
        QString prints;
        for (int device = 1; device <= n; ++device)
            for (const char* parameter : kDiffusion)
                prints += QStringLiteral("print @m.x1.m%1[%2]\n").arg(device).arg(parameter);
        QTemporaryDir dir;
        postproc_test::writeBytes(dir.filePath(QStringLiteral("deck.sp")),
                                  ("* diffusion of a parameterised width\n"
                                   ".model nch nmos level=1\n"
                                   ".subckt cell d g wn=1u\n" +
                                   devices +
                                   ".ends\n"
                                   "X1 d g cell wn=1.5u\n"
                                   "V1 d 0 1\nV2 g 0 1\n"
                                   ".op\n.print op v(d)\n"
                                   ".control\nop\n" +
                                   prints + ".endc\n.end\n")
                                      .toUtf8());
        const QByteArray log =
            postproc_test::runNgspice(ngspice, dir.path(), {QStringLiteral("-b"), "deck.sp"});
        const QMap<QString, double> values = PrintedParameters(log);
        ASSERT_EQ(values.size(), n * 6) << log.toStdString();
        // device / 2 maps 1, 3 and 5 to the widths 0, 1 and 2.
        for (int device = 1; device <= n; device += 2)
            for (const char* parameter : kDiffusion) {
                const double written = values[QStringLiteral("m%1.%2").arg(device).arg(parameter)];
                const double number =
                    values[QStringLiteral("m%1.%2").arg(device + 1).arg(parameter)];
                // The number's text is rounded to a few digits; the expression is not.
                EXPECT_NEAR(written, number, 1e-3 * std::abs(number))
                    << widths[device / 2].written.toStdString() << " " << parameter << " capa "
                    << option.capa << " capaN " << option.capaN;
                // The nr parameters depend on capaN and the others on capa. When a group's option
                // is on, its numeric value must be positive, so the comparison above is not only
                // of zeros.
                if (std::string(parameter).starts_with("nr") ? option.capaN : option.capa) {
                    EXPECT_GT(number, 0) << parameter;
                }
            }
    }
}
