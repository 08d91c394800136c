#pragma once
// The binning stage of the post-processor: MOS model cards are written back under their bin
// names, and every MOS instance gets the bin whose length and width range holds its size.

#include "netlist/postproc/BinningParam.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace netlist {

class ModelBinning {
public:
    // The lines the stage lists and the errors it finds are added to the run's; its comment
    // boxes are framed at the run's line width, as it stands when they are written.
    ModelBinning(QStringList& listing, QStringList& errors, const int& lineWidth)
        : m_lstListing(listing), m_lstErrors(errors), m_nLineWidth(lineWidth) {}
    ModelBinning(const ModelBinning&) = delete;
    ModelBinning& operator=(const ModelBinning&) = delete;

    int BuildBinningMap(const QStringList& input, QStringList& output, bool renumberLevel,
                        bool eraseRange);
    int ReplaceModelNames(const QStringList& input, QStringList& output);

    // The MOS model cards the binning map has read, in netlist order.
    const std::vector<std::unique_ptr<CBinningParam>>& GetModels() const { return m_lstModels; }

private:
    QString ReplaceModelName(const QString& line, QStringList& output);
    void MapModelCard(CBinningParam& card, bool renumberLevel, bool eraseRange,
                      QStringList& output);
    // Parses the model cards of the lines (null for other lines) and leaves to the simulator the
    // families whose bins cannot be told here.
    std::vector<std::unique_ptr<CBinningParam>> ParseModelCards(const QStringList& lines);
    // Binning of the family cannot be done here, as the word of the card or transistor named
    // owner is no number: its cards and transistors are written as they are, and it is an error.
    void LeaveFamilyToSimulator(const QString& family, const QString& word, const QString& owner);
    bool IsLeftToSimulator(const QString& family) const;
    void KeepModelCard(const CBinningParam& card, const QString& line, QStringList& output);
    void WriteCommentBox(QStringList& output, const QString& text, int bannerSwitch) const;

    std::vector<std::unique_ptr<CBinningParam>> m_lstModels;
    // Upper-case names of the model families whose binning is left to the simulator.
    QSet<QString> m_familiesLeft;
    QStringList& m_lstListing;
    QStringList& m_lstErrors;
    const int& m_nLineWidth;
};

} // namespace netlist
