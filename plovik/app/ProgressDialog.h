#pragma once
// The modeless reading-progress dialog: file name, a bar with its percentage and the item
// count, drawn at once on every report because reading runs on the interface thread.

#include "plovik/core/ReadProgress.h"

#include <QDialog>

class QLabel;

namespace plovik {

class ProgressDialog : public QDialog, public ReadProgress {
    Q_OBJECT
public:
    // The controls, by number.
    static constexpr int FileLine = 116;
    static constexpr int PercentText = 117;
    static constexpr int ItemsText = 118;

    ProgressDialog(QWidget* parent, const std::string& fileName);

    void ShowPercent(int percent) override;
    void ShowItemCount(int count) override;
    void ShowAnalysing() override;
    void Close() override { hide(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override {} // Esc does not close it

private:
    QPoint DialogPoint(int x, int y) const;
    QRect DialogRect(int x1, int y1, int x2, int y2) const;

    QLabel* m_file;
    QLabel* m_percentText;
    QLabel* m_items;
    int m_percent = 0;
};

} // namespace plovik
