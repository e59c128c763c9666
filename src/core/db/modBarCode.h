#pragma once
// Barcode text as scanners deliver it.
#include <QString>

namespace modBarCode {
// Removes one leading scanner prefix "&", "+" or ";"; any other text is
// returned as it is, an empty text stays empty.
QString ConvBarCode(QString sBarCode);
}
