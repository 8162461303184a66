#pragma once

#include "treasury/checks/engine/CheckPrintBuffer.h"

#include <QString>

class QPagedPaintDevice;

// The body of a receipt of `kind` (ResidKinds) from the buffer; `today` is
// the receipt's date. Kinds 1 and 2 spell the amount here; kind 0 uses the
// words the designer built. Any other kind gives an empty body.
QString BuildReceiptText(int kind, const CheckPrintRecord &buffer, const QString &today);

// Everything a receipt shows, label by label.
struct ReceiptContent
{
    QString company;   // Label1(0)
    QString number;    // Label1(1): "شماره: " + document number
    QString date;      // Label1(2): "تاريخ: " + today
    QString stamp;     // Label1(4): today, a blank, the time
    QString title;     // Label1(5)
    QString body;      // Label1(3)
    QString signature; // Label1(6)
    QString name;      // Label1(7): the counter account's name
};

// The receipt of `kind` as the receipt window shows it. The name line is
// left empty for a received check, whose opener does not set it, so an
// earlier document's name never appears there.
ReceiptContent ComposeReceipt(int kind, const QString &title, const CheckPrintRecord &buffer, const QString &company,
                              const QString &today, const QString &time);

// Where each piece stands on the receipt, in twips from its top-left
// corner (left, top, width, height).
struct ReceiptPlace
{
    double left, top, width, height;
};
inline constexpr ReceiptPlace ReceiptCompanyPlace{2610, 285, 5115, 435};
inline constexpr ReceiptPlace ReceiptNumberPlace{375, 405, 1710, 435};
inline constexpr ReceiptPlace ReceiptDatePlace{375, 765, 1710, 435};
inline constexpr ReceiptPlace ReceiptTitlePlace{4275, 765, 1785, 360};
inline constexpr ReceiptPlace ReceiptStampPlace{8655, 1005, 1305, 150};
inline constexpr ReceiptPlace ReceiptBodyPlace{375, 1485, 9555, 1395};
inline constexpr ReceiptPlace ReceiptSignaturePlace{1095, 2925, 1635, 360};
inline constexpr ReceiptPlace ReceiptNamePlace{1860, 3240, 1635, 360};
inline constexpr ReceiptPlace ReceiptFramePlace{120, 240, 10095, 3375};
inline constexpr double ReceiptRuleTop = 1245, ReceiptRuleLeft = 135, ReceiptRuleRight = 10215;
inline constexpr double ReceiptWidth = 10350, ReceiptHeight = 3735;

// Prints the receipt on one page per copy (at least one), its top-left
// corner a quarter inch inside the paper's corner. False with `error` when
// the device could not be painted on.
bool PrintReceipt(QPagedPaintDevice &device, const ReceiptContent &receipt, int copies, QString *error = nullptr);
