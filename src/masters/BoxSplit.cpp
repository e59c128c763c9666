/*
 * Rounds both inputs before dividing, so -17 at 5 per box gives -3 boxes and -2 pieces.
 */
#include "masters/BoxSplit.h"
#include <cmath>

namespace BoxSplit {
void Split(double qty, double perBox, double& boxes, double& pieces)
{
    const double q = std::nearbyint(qty), p = std::nearbyint(perBox);
    // A perBox of 0.4 also lands here after rounding.
    if (p == 0) {
        boxes = 0;
        pieces = q;
        return;
    }
    boxes = std::trunc(q / p);
    pieces = std::fmod(q, p);
    // No negative zero in a cell.
    if (boxes == 0)
        boxes = 0;
    if (pieces == 0)
        pieces = 0;
}
}
