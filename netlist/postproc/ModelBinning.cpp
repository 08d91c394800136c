/*
 * Rewrites a netlist's MOS model cards and transistor lines for binning. BuildBinningMap first
 * runs ParseModelCards over every line, which parses the cards and marks as left to the simulator
 * any family whose card range or transistor L or W is no number. It then either keeps each card as
 * written or maps it (range words erased, LEVEL renumbered), and stores it in m_lstModels.
 * ReplaceModelNames runs afterwards on the same object: for each transistor outside .control
 * blocks it picks the stored card whose range holds the transistor's L and W, and writes that
 * card's output name in place of the model word. Listing lines, errors and comment boxes go to the
 * lists given at construction.
 */
#include "netlist/postproc/ModelBinning.h"

#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/PostprocNumbers.h"
#include "netlist/postproc/SimulatorStatements.h"
#include "netlist/postproc/StatementJoiner.h"
#include "netlist/postproc/WrappedNetlistFile.h"

#include <array>
#include <optional>

namespace netlist {

namespace {

// One row of kLevelTable: a LEVEL value found on a card and the value written in its place.
struct LevelRenumbering {
    double from;
    double to;
};

// MapModelCard checks each row for exact equality with the card's old LEVEL: a card with LEVEL=54
// is written with LEVEL=14, and a level in no row stays as it is.
constexpr std::array<LevelRenumbering, 6> kLevelTable = {
    {{13, 4}, {39, 5}, {49, 8}, {53, 8}, {54, 14}, {55, 44}}};
// The LEVEL for which MapModelCard also reads VERSION, becoming kSoiLevelV3 when VERSION is 3 or
// more, and drops five parameters that are exactly 0.
constexpr double kSoiLevel = 57;
constexpr double kSoiLevelV3 = 58;

const QString kLevel = QStringLiteral("LEVEL");

// Sizes are held in metres and listed in micrometres, so 1.8e-07 is shown as 0.18, with the "u"
// added by the caller.
double micro(double metres) {
    return metres * 1e6;
}

// The size of a transistor as given, or "?" when the line gives none.
QString sizeText(const std::optional<double>& value, double scale) {
    // Both calls in this file pass 1.0, so the error shows the size in metres as read.
    return value ? formatG(*value * scale) : QStringLiteral("?");
}

bool isTransistorLine(QStringView line) {
    return statementKind(line) == StatementKind::Transistor;
}

// A statement as binning reads it: normalised, without its end-of-line comment; statements are
// handed on as they were written.
QString binningForm(QStringView line) {
    // The inline comment is cut before normalising, so its words can never be read as L=, W= or
    // the model word.
    return withoutTrailingSpace(
        StatementJoiner::NormaliseStatement(withoutInlineComment(line).toString()));
}

// Whether the line belongs to a .control block, given whether the lines before it left one
// open: the block is the simulator's script, whose meas lines are no transistors.
bool insideControlBlock(QStringView line, bool& open) {
    // open is set before inside is taken and cleared only after, so the .control line and its
    // closing line both count as inside the block.
    const StatementKind kind = statementKind(line);
    if (kind == StatementKind::ControlBlock)
        open = true;
    const bool inside = open;
    if (kind == StatementKind::EndControlBlock)
        open = false;
    return inside;
}

// What binning reads of a transistor line.
struct TransistorSize {
    // The word before the first name=value word from the seventh on; -1 when there is none.
    qsizetype modelIndex = -1;
    std::optional<double> length;
    std::optional<double> width;
    // The L and W words whose values are no number (expressions left for the simulator), when
    // they are the ones that count.
    QString unresolvedLength;
    QString unresolvedWidth;

    // The length word takes precedence; empty when neither L nor W holds a non-number.
    QString Unresolved() const {
        return unresolvedLength.isEmpty() ? unresolvedWidth : unresolvedLength;
    }
};

TransistorSize readTransistorSize(const QStringList& words) {
    TransistorSize size;
    // Scanning starts at the seventh word. The first name=value word fixes modelIndex to the word
    // before it: for "M1 d g s b nch L=1u W=2u", L=1u is word 6, so modelIndex is 5 ("nch"). A
    // repeated L or W overwrites the earlier one, so the last one counts.
    for (qsizetype i = 6; i < words.size(); ++i) {
        const QString& word = words[i];
        const qsizetype equals = word.indexOf(u'=');
        if (word.isEmpty() || equals < 0)
            continue;
        if (size.modelIndex < 0)
            size.modelIndex = i - 1;
        const QStringView name = QStringView(word).first(equals);
        const bool isLength = name.compare(u"L", Qt::CaseInsensitive) == 0;
        if (!isLength && name.compare(u"W", Qt::CaseInsensitive) != 0)
            continue;
        double value = 0.0;
        // The optional is set even when the text is no number, so callers check Unresolved()
        // before using the size; a later numeric L or W clears the unresolved word again.
        const bool number = readCardNumber(QStringView(word).sliced(equals + 1), &value);
        (isLength ? size.length : size.width) = value;
        (isLength ? size.unresolvedLength : size.unresolvedWidth) = number ? QString() : word;
    }
    return size;
}

} // namespace

// Returns 1 whatever it meets. Every card is parsed before any is written, because a transistor
// after a card can still leave its family to the simulator. Lines that are empty after trailing
// blanks are cut are dropped; every other line that is not a card passes through unchanged.
int ModelBinning::BuildBinningMap(const QStringList& input, QStringList& output, bool renumberLevel,
                                  bool eraseRange) {
    m_lstListing.append(QStringLiteral("******************************\n"));
    m_lstListing.append(QStringLiteral("*Model Parameter Binning Map *\n"));
    m_lstListing.append(QStringLiteral("******************************\n"));
    std::vector<std::unique_ptr<CBinningParam>> cards = ParseModelCards(input);
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QString line = withoutTrailingSpace(input[i]);
        if (line.isEmpty())
            continue;
        // cards has one slot per input line, null for each line that is not a parsed model card,
        // cards inside .control blocks included.
        if (!cards[size_t(i)]) {
            output.append(line);
            continue;
        }
        // The card is moved out, so its slot in cards is null from here on; m_lstModels keeps the
        // cards in netlist order.
        m_lstModels.push_back(std::move(cards[size_t(i)]));
        CBinningParam& card = *m_lstModels.back();
        if (IsLeftToSimulator(card.GetBinBaseName()))
            KeepModelCard(card, line, output);
        else
            MapModelCard(card, renumberLevel, eraseRange, output);
    }
    return 1;
}

std::vector<std::unique_ptr<CBinningParam>>
ModelBinning::ParseModelCards(const QStringList& lines) {
    // A family's bins can be told only when the ranges of all its cards and the sizes of all
    // its transistors are numbers, wherever they stand: cards often follow their transistors.
    std::vector<std::unique_ptr<CBinningParam>> cards(size_t(lines.size()));
    // Carries the .control state from one line to the next, so cards and transistors inside the
    // block are never read.
    bool control = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = withoutTrailingSpace(lines[i]);
        if (insideControlBlock(line, control))
            continue;
        if (statementKind(line) == StatementKind::Model) {
            auto card = std::make_unique<CBinningParam>();
            // A card that does not parse keeps a null slot and is written out as a plain line.
            if (!card->ParseModelCard(binningForm(line)))
                continue;
            const QString range = card->UnresolvedRangeWord();
            // A card with no bin base name belongs to no family, so its unresolved range is not
            // reported.
            if (!range.isEmpty() && !card->GetBinBaseName().isEmpty())
                LeaveFamilyToSimulator(card->GetBinBaseName(), range, card->GetName());
            cards[size_t(i)] = std::move(card);
        } else if (isTransistorLine(line)) {
            const QStringList words = cutAtBlanks(binningForm(line));
            const TransistorSize size = readTransistorSize(words);
            // words[modelIndex] names the family, and the instance name words[0] is named as the
            // owner in the error.
            if (size.modelIndex >= 0 && !size.Unresolved().isEmpty())
                LeaveFamilyToSimulator(words[size.modelIndex], size.Unresolved(), words[0]);
        }
    }
    return cards;
}

void ModelBinning::LeaveFamilyToSimulator(const QString& family, const QString& word,
                                          const QString& owner) {
    // Only the first unresolved word met for a family is reported, so each family gives at most
    // one error.
    if (IsLeftToSimulator(family))
        return;
    // Stored in upper case, so a family is matched whatever the case it is written in.
    m_familiesLeft.insert(family.toUpper());
    m_lstErrors.append(QStringLiteral("Error : Binning of %1 left to the simulator, as %2 of %3 "
                                      "is no number\n")
                           .arg(family, word, owner));
}

bool ModelBinning::IsLeftToSimulator(const QString& family) const {
    return !m_familiesLeft.isEmpty() && m_familiesLeft.contains(family.toUpper());
}

void ModelBinning::KeepModelCard(const CBinningParam& card, const QString& line,
                                 QStringList& output) {
    // The simulator bins the family by the cards' own names and ranges, so nothing of a card
    // is changed, its name included.
    const QString note = card.GetName() + QStringLiteral(" kept as written: binning of ") +
                         card.GetBinBaseName() + QStringLiteral(" is left to the simulator");
    m_lstListing.append(note + u'\n');
    WriteCommentBox(output, note, 1);
    output.append(line);
}

void ModelBinning::MapModelCard(CBinningParam& card, bool renumberLevel, bool eraseRange,
                                QStringList& output) {
    // The old LEVEL value and text are taken before any change, so the map line reads old->new,
    // e.g. "LEVEL=54->14".
    const double oldLevel = card.GetParam(kLevel);
    const QString oldLevelText = card.GetParamText(kLevel);
    QString note;
    if (eraseRange) {
        for (const char* name : {"Lmin", "Lmax", "Wmin", "Wmax"})
            card.RemoveParam(QString::fromLatin1(name));
        note = QStringLiteral("Lmin,Lmax,Wmin,Wmax are ELIMINATED. ");
    }
    // A LEVEL left for the simulator is no row of the table.
    if (renumberLevel && card.IsParamNumber(kLevel)) {
        for (const LevelRenumbering& row : kLevelTable) {
            // Compared with the old value rather than the current one, so each card is renumbered
            // at most once, whatever order the rows have.
            if (oldLevel == row.from)
                card.SetParam(kLevel, row.to);
        }
        if (oldLevel == kSoiLevel) {
            // VERSION is compared as a number: a level-57 card with VERSION=3.2 is written with
            // LEVEL=58.
            if (card.GetParam(QStringLiteral("VERSION")) >= 3)
                card.SetParam(kLevel, kSoiLevelV3);
            for (const char* name : {"XL", "XW", "XLREF", "XWREF", "IGMOD"}) {
                // Each parameter goes only when its value is exactly 0, and its name is added to
                // the note with a trailing comma.
                if (card.RemoveParamIfValue(QString::fromLatin1(name), 0.0))
                    note += QString::fromLatin1(name) + u',';
            }
            if (!note.isEmpty())
                note = QStringLiteral("BSIM3SOI ") + note +
                       QStringLiteral(" is/are Default, Safety ELIMINATED.");
        }
    }
    // Ranges are listed as half-open intervals, min included and max excluded, in micrometres.
    const QString mapLine =
        card.GetName() + QStringLiteral(" LEVEL=") + oldLevelText + QStringLiteral("->") +
        card.GetParamText(kLevel) + QStringLiteral(" {Leff=[") + formatG(micro(card.GetLmin())) +
        QStringLiteral("u,") + formatG(micro(card.GetLmax())) + QStringLiteral(") Weff=[") +
        formatG(micro(card.GetWmin())) + QStringLiteral("u,") + formatG(micro(card.GetWmax())) +
        QStringLiteral("u)}");
    m_lstListing.append(mapLine + u'\n');
    if (!note.isEmpty())
        m_lstListing.append(note + u'\n');
    // The comment boxes go into the output before the rewritten card, in the same order as in the
    // listing.
    WriteCommentBox(output, mapLine, 1);
    if (!note.isEmpty())
        WriteCommentBox(output, note, 1);
    // The card is written from its parsed parameters rather than from the line, so that removed
    // and renumbered values show.
    output.append(withBlanksInStrings(card.FormatModelCard()));
}

// Returns 1 whatever it meets. Lines inside .control blocks and lines that are not transistors
// pass through, without trailing blanks.
int ModelBinning::ReplaceModelNames(const QStringList& input, QStringList& output) {
    m_lstListing.append(QStringLiteral("*******************************\n"));
    m_lstListing.append(QStringLiteral("*Model Name Replacement Result*\n"));
    m_lstListing.append(QStringLiteral("*******************************\n"));
    bool control = false;
    for (const QString& raw : input) {
        const QString line = withoutTrailingSpace(raw);
        if (line.isEmpty())
            continue;
        if (insideControlBlock(line, control) || !isTransistorLine(line)) {
            output.append(line);
            continue;
        }
        const QString normal = binningForm(line);
        // The name is replaced in the normalised form and then laid back over the line's own
        // spacing; the inline comment is added afterwards and the line ends with a blank.
        QString replaced = withoutTrailingSpace(withOriginalLayout(
            withoutInlineComment(line), normal, ReplaceModelName(normal, output)));
        const QStringView comment = inlineComment(line);
        if (!comment.isEmpty())
            replaced += u' ' + comment.toString();
        replaced += u' ';
        output.append(replaced);
    }
    return 1;
}

QString ModelBinning::ReplaceModelName(const QString& line, QStringList& output) {
    QStringList words = cutAtBlanks(line);
    const TransistorSize size = readTransistorSize(words);
    const qsizetype modelIndex = size.modelIndex;
    const std::optional<double>& length = size.length;
    const std::optional<double>& width = size.width;
    if (modelIndex >= 0) {
        // The sizes are checked again here, because the lines given to this pass need not be the
        // ones the card pass read.
        if (!size.Unresolved().isEmpty())
            LeaveFamilyToSimulator(words[modelIndex], size.Unresolved(), words[0]);
        // The simulator bins the transistor by the model name as written.
        if (IsLeftToSimulator(words[modelIndex]))
            return line + u' ';
    }

    // The words that name the instance, its nodes and its model; all words when no model word
    // can be told.
    const qsizetype namedCount = modelIndex >= 0 ? modelIndex + 1 : words.size();
    QString named;
    for (qsizetype i = 0; i < namedCount; ++i)
        named += u' ' + words[i];

    QString newModel;
    if (modelIndex >= 0 && length && width) {
        // Every card of the family whose range fits is listed, but newModel ends as the last one:
        // with overlapping bins the later card wins.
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
    if (newModel.isEmpty()) {
        // The error shows the sizes in metres, or "?" where the line gives none; the line is still
        // rebuilt below.
        m_lstErrors.append(QStringLiteral("適切なBinningパラメータがみつからない.") + named +
                           QStringLiteral(" L=") + sizeText(length, 1.0) + QStringLiteral(" W=") +
                           sizeText(width, 1.0) + u'\n');
    }
    // Without a model word nothing can be replaced: the line stays as it is.
    if (modelIndex >= 0)
        words[modelIndex] = newModel;

    QString rebuilt;
    // Words are joined by single blanks with one trailing blank; the caller puts back the original
    // spacing.
    for (const QString& word : std::as_const(words))
        rebuilt += word + u' ';
    return rebuilt;
}

void ModelBinning::WriteCommentBox(QStringList& output, const QString& text,
                                   int bannerSwitch) const {
    // m_nLineWidth is a reference, so each box uses the run's width as it stands at the moment of
    // the call.
    appendCommentBox(output, text, bannerSwitch, m_nLineWidth);
}

} // namespace netlist
