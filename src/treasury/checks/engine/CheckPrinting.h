#pragma once

#include "treasury/checks/engine/CheckFieldTexts.h"
#include "treasury/checks/engine/CheckLayouts.h"

#include <QPageLayout>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

// How the check sits in the printer. Horizontal: lying across the top of
// the printer's own paper, centred as the designer shows it on a page
// 11600 twips wide. Vertical: standing in an A5 feed, printed on A5
// landscape with the check's right edge 50 twips inside the page's right
// edge and its top 100 twips below the page's top.
enum class CheckFeed { Horizontal, Vertical };

// The page a feed prints on: vertical is A5 landscape; horizontal keeps
// the size and orientation of `current` (the printer's). No margins: every
// position is measured from the paper's corner.
QPageLayout CheckPageLayout(CheckFeed feed, const QPageLayout &current);

// Where field `index` lands on the paper, in twips from the top-left
// corner of a page of `pageTwips`.
QRectF CheckFieldOnPaper(const CheckLayout &layout, int index, CheckFeed feed, const QSizeF &pageTwips);

// Draws one field's text (and its background unless transparent) into
// `rect`, in device units. The designer and the printer use the same
// drawing, so the paper shows what the screen shows.
void DrawCheckField(QPainter &painter, const QRectF &rect, const CheckField &field, const QString &text);

// Prints the fields whose print flag is set, at their places on the paper,
// onto `device` (a printer or a PDF writer), `copies` pages (at least one).
// No check image and no handles are printed. False with `error` when the
// device could not be painted on.
bool PrintCheckFields(QPagedPaintDevice &device, const CheckLayout &layout, const CheckFieldTextArray &texts,
                      CheckFeed feed, int copies, QString *error = nullptr);
