#pragma once
// Address labels on the 2 × 8 sheet (102.06 × 33.86 mm a label), drawn in
// millimetres through the print engine from a start position 1 to 16.
//
//   modVBPrint::PrnInit(nullptr, device, 0, 0, 1, 6);
//   DmLabels::Draw(rows, 1, 2, 3, true);
//   modVBPrint::PrnEndDoc();
#include <QList>
#include <QString>

namespace DmLabels {
struct Label {
    QString name, addr1, addr2, zip, tel;
};
// Origin of label slot 0 .. 15 with the margins (mm).
void Origin(int slot, double top, double left, double* x, double* y);
// The postcode in seven one-character places separated by blanks, filled from the right.
QString ZipPlaces(const QString& zip);
// Draws the labels from the start position; a new sheet after slot 16
// only when another label follows.
void Draw(const QList<Label>& labels, int startPos, double top, double left, bool phone);
}
