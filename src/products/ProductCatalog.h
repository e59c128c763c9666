#pragma once
// The picture catalogue of products: eight to an A4 page in two columns,
// each with its picture, management code, name, price, size,
// remarks and Code 128 barcode.
#include <QList>
#include <QString>

namespace ProductCatalog {
struct Item {
    QString code2, name, norm, bcode, bigo, picture;
    double price = 0;
};
// Draws every page of the items on the current print job (a new page
// after every eighth item); footer is the class path.
void Draw(const QList<Item>& items, const QString& footer, bool preview);
// The preview, then the printer of the document kind "A4일반" with its
// margins; false when the user did not print.
bool Print(const QList<Item>& items, const QString& footer, bool preview = true);
}
