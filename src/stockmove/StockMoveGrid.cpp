#include "stockmove/StockMoveGrid.h"
#include "ui/grid/WindowStarts.h"
#include <cmath>

namespace StockMoveGrid {
BoxSplit SplitBoxes(double qnt, double pack)
{
    const long long q = std::llrint(std::nearbyint(qnt));
    const long long p = std::llrint(std::nearbyint(pack));
    BoxSplit b;
    if (p == 0) {
        b.pieces = double(q);
        return b;
    }
    b.boxes = double(q / p);
    b.pieces = double(q % p);
    return b;
}

void PrintSheet(const StatementStart& s)
{
    const QString name = QString::fromLatin1(kPrnSale.name);
    // No preset of an earlier sheet may outlive it.
    if (TaskForm* open = FormRegistry::Find(name))
        open->Unload();
    FormRegistry::OpenWithInit(kPrnSale, s);
}
}
