// Model binning stages of the post-processor: MOS model cards are written back under their bin
// names, and every MOS instance gets the bin whose length and width range holds its size.

#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/PostprocNumbers.h"
#include "netlist/postproc/SpiceFileParamOperation.h"

#include <array>
#include <optional>

namespace netlist {

namespace {

// A row of the level table: when levels are renumbered, a card whose LEVEL equals from is given
// to.
struct LevelRenumbering {
    double from;
    double to;
};

constexpr std::array<LevelRenumbering, 6> kLevelTable = {
    {{13, 4}, {39, 5}, {49, 8}, {53, 8}, {54, 14}, {55, 44}}};
// A card of this level moves to kSoiLevelV3 when its VERSION is 3 or more, and loses XL, XW,
// XLREF, XWREF and IGMOD wherever they equal zero.
constexpr double kSoiLevel = 57;
constexpr double kSoiLevelV3 = 58;

const QString kLevel = QStringLiteral("LEVEL");

// Sizes are held in metres and shown in microns, so 5e-7 is shown as 0.5.
double micro(double metres) {
    return metres * 1e6;
}

// The size of a transistor as given, or "?" when the line gives none.
QString sizeText(const std::optional<double>& value, double scale) {
    return value ? formatG(*value * scale) : QStringLiteral("?");
}

} // namespace

// Only lines that begin with .model in any case and parse as cards are stored and rewritten; every
// other non-empty line, including a .model line that fails to parse, goes to output unchanged
// apart from trailing blanks. The stored cards, in input order, are what ReplaceModelNames
// searches, and without this call it finds none. Always returns 1.
int CSpiceFileParamOperation::BuildBinningMap(const QStringList& input, QStringList& output,
                                              bool renumberLevel, bool eraseRange) {
    m_lstListing.append(QStringLiteral("******************************\n"));
    m_lstListing.append(QStringLiteral("*Model Parameter Binning Map *\n"));
    m_lstListing.append(QStringLiteral("******************************\n"));
    for (const QString& raw : input) {
        const QString line = withoutTrailingSpace(raw);
        if (line.isEmpty())
            continue;
        if (!line.startsWith(QStringLiteral(".model"), Qt::CaseInsensitive)) {
            output.append(line);
            continue;
        }
        auto card = std::make_unique<CBinningParam>();
        if (!card->ParseModelCard(line)) {
            output.append(line);
            continue;
        }
        m_lstModels.push_back(std::move(card));
        MapModelCard(*m_lstModels.back(), renumberLevel, eraseRange, output);
    }
    return 1;
}

void CSpiceFileParamOperation::MapModelCard(CBinningParam& card, bool renumberLevel,
                                            bool eraseRange, QStringList& output) {
    // The level is read before any change, so the map line shows the card's level as read beside
    // the one it ends with, as in LEVEL=49->8.
    const double oldLevel = card.GetParam(kLevel);
    QString note;
    if (eraseRange) {
        for (const char* name : {"Lmin", "Lmax", "Wmin", "Wmax"})
            card.RemoveParam(QString::fromLatin1(name));
        note = QStringLiteral("Lmin,Lmax,Wmin,Wmax are ELIMINATED. ");
    }
    if (renumberLevel) {
        // Each row is matched against the old level, so a value already renumbered is never looked
        // up again.
        for (const LevelRenumbering& row : kLevelTable) {
            if (oldLevel == row.from)
                card.SetParam(kLevel, row.to);
        }
        if (oldLevel == kSoiLevel) {
            if (card.GetParam(QStringLiteral("VERSION")) >= 3)
                card.SetParam(kLevel, kSoiLevelV3);
            for (const char* name : {"XL", "XW", "XLREF", "XWREF", "IGMOD"}) {
                if (card.RemoveParamIfValue(QString::fromLatin1(name), 0.0))
                    note += QString::fromLatin1(name) + u',';
            }
            if (!note.isEmpty())
                note = QStringLiteral("BSIM3SOI ") + note +
                       QStringLiteral(" is/are Default, Safety ELIMINATED.");
        }
    }
    const double newLevel = card.GetParam(kLevel);
    // The map line holds the card name, the old and new levels and the length and width bins in
    // microns, written as [min,max): N1 LEVEL=49->8 {Leff=[0.5u,1u) Weff=[1u,10u)}.
    const QString mapLine = card.GetName() + QStringLiteral(" LEVEL=") + formatG(oldLevel) +
                            QStringLiteral("->") + formatG(newLevel) + QStringLiteral(" {Leff=[") +
                            formatG(micro(card.GetLmin())) + QStringLiteral("u,") +
                            formatG(micro(card.GetLmax())) + QStringLiteral(") Weff=[") +
                            formatG(micro(card.GetWmin())) + QStringLiteral("u,") +
                            formatG(micro(card.GetWmax())) + QStringLiteral("u)}");
    m_lstListing.append(mapLine + u'\n');
    if (!note.isEmpty())
        m_lstListing.append(note + u'\n');
    // The same text goes to the listing and, boxed as comments, into the netlist just above the
    // rewritten card.
    WriteCommentBox(output, mapLine, 1);
    if (!note.isEmpty())
        WriteCommentBox(output, note, 1);
    output.append(card.FormatModelCard());
}

// Lines that begin with M or m are taken as MOS instances and rewritten, and every other non-empty
// line passes unchanged. The argument is built before the append, so the comment boxes that
// ReplaceModelName writes into output land above the instance they describe. Always returns 1.
int CSpiceFileParamOperation::ReplaceModelNames(const QStringList& input, QStringList& output) {
    m_lstListing.append(QStringLiteral("*******************************\n"));
    m_lstListing.append(QStringLiteral("*Model Name Replacement Result*\n"));
    m_lstListing.append(QStringLiteral("*******************************\n"));
    for (const QString& raw : input) {
        const QString line = withoutTrailingSpace(raw);
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'M') || line.startsWith(u'm'))
            output.append(ReplaceModelName(line, output));
        else
            output.append(line);
    }
    return 1;
}

QString CSpiceFileParamOperation::ReplaceModelName(const QString& line, QStringList& output) {
    QStringList words = cutAtBlanks(line);
    qsizetype modelIndex = -1;
    std::optional<double> length;
    std::optional<double> width;
    // From the seventh word on, the first word holding "=" begins the assignments, and the word
    // before it is the model. In M1 d g s b nch L=1e-6 W=2e-6, modelIndex is 5 (nch), length is
    // 1e-6 and width is 2e-6. A later L or W overrides an earlier one.
    for (qsizetype i = 6; i < words.size(); ++i) {
        const QString& word = words[i];
        const qsizetype equals = word.indexOf(u'=');
        if (word.isEmpty() || equals < 0)
            continue;
        if (modelIndex < 0)
            modelIndex = i - 1;
        const QString name = word.first(equals);
        const double value = readDecimalPrefix(QStringView(word).sliced(equals + 1));
        if (name.compare(QStringLiteral("L"), Qt::CaseInsensitive) == 0)
            length = value;
        else if (name.compare(QStringLiteral("W"), Qt::CaseInsensitive) == 0)
            width = value;
    }

    // The words that name the instance, its nodes and its model; all words when no model word
    // can be told.
    const qsizetype namedCount = modelIndex >= 0 ? modelIndex + 1 : words.size();
    QString named;
    for (qsizetype i = 0; i < namedCount; ++i)
        named += u' ' + words[i];

    QString newModel;
    // Every stored card whose bin base name matches the model, ignoring case, and whose range
    // holds L and W gets a listing line and a comment box, and the last match gives the new name.
    // Nothing is tried unless the line gives both L and W.
    if (modelIndex >= 0 && length && width) {
        for (const auto& card : m_lstModels) {
            if (card->GetBinBaseName().compare(words[modelIndex], Qt::CaseInsensitive) != 0 ||
                !card->InRange(*length, *width))
                continue;
            newModel = card->GetOutputName();
            const QString result = card->GetName() + QStringLiteral(" for ") + named +
                                   QStringLiteral(" Leff=") + formatG(micro(*length)) + u'u' +
                                   u'[' + formatG(micro(card->GetLmin())) + QStringLiteral("u,") +
                                   formatG(micro(card->GetLmax())) + QStringLiteral("u) Weff=") +
                                   formatG(micro(*width)) + u'u' + u'[' +
                                   formatG(micro(card->GetWmin())) + QStringLiteral("u,") +
                                   formatG(micro(card->GetWmax())) + QStringLiteral("u)");
            m_lstListing.append(result + u'\n');
            WriteCommentBox(output, result, 1);
        }
    }
    // This is reached when no card matched, or when L, W or the model word was missing; a size the
    // line does not give shows as ?.
    if (newModel.isEmpty()) {
        m_lstErrors.append(QStringLiteral("適切なBinningパラメータがみつからない.") + named +
                           QStringLiteral(" L=") + sizeText(length, 1.0) + QStringLiteral(" W=") +
                           sizeText(width, 1.0) + u'\n');
    }
    // Without a model word nothing can be replaced: the line stays as it is.
    if (modelIndex >= 0)
        words[modelIndex] = newModel;

    // Each word is followed by a blank, so the returned line ends in one.
    QString rebuilt;
    for (const QString& word : std::as_const(words))
        rebuilt += word + u' ';
    return rebuilt;
}

} // namespace netlist
