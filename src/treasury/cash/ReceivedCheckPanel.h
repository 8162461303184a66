#pragma once

#include <QString>

#include <array>

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

// The read-only picture of a received check that the operation windows
// share: the check frame (Slbl 0 to 4), the payer frame (Slbl 5, 6) and the
// receiver frame (Slbl 7, 8), loaded from CH_VSMA by the check's id.
struct ReceivedCheckPanel
{
    std::array<QLabel *, 9> slbl{};
    QGroupBox *receiver = nullptr;
    // The receiver frame's two captions: an account's code and name, or a
    // bank account's number and bank.
    std::array<QLabel *, 2> receiverCaptions{};

    qint64 checkId = 0;
    int state = 0;
    int generation = 0;
    qint64 amount = 0;
    QString dateReceived;

    // Builds the frames into `grid` from `row` on; answers the next row.
    int build(QWidget *owner, QGridLayout *grid, int row);
    // Reads the check and fills the labels and CheckPrintBuffer; false when
    // the check is not there (the labels stay empty).
    bool load(qint64 id);
};
