#pragma once
// Header looks of the lists. Two column-header rows on a grid whose header has one: the grid's header
// row is made twice as high and a band painted over it shows, above runs of
// columns, a shared caption in the upper half with each column's own in the
// lower half; every other column's caption spans both halves. The grid's
// own header texts stay as they are (print and export use them), and
// clicks and border drags reach the header underneath.
#include <QString>
#include <vector>

class fpSpread;

namespace DetailRpt {
struct HeaderBand {
    int firstCol, lastCol;  // grid columns under the shared caption
    QString caption;
    std::vector<QString> lower;  // one caption per column of the run
};
// Captions of the other columns span both rows.
void SetTwoHeaderRows(fpSpread* sp, const std::vector<HeaderBand>& bands);
}
