#pragma once
// Registers the windows of the product classes and set products (the class
// tree "FrmProd_class", the class-wide price percentages
// "FrmProd_util_pricepct", the set editor "FrmProd_saveset"); start-up calls
// it once. The product list opens them by name, or through the calls below,
// which ask the user's right first as the list's entries do.
#include <QString>

class QWidget;

namespace ProductClassForms {
void Register();

// The class tree, modal over owner; false when refused.
bool OpenClassTree(QWidget* owner);
// A firm without a class to put a product in: the box that asks for one,
// then the class tree it names (분류관리) instead of an editor; true when so,
// and when the count could not be read (told). False when a class exists.
bool ClassTreeFirst(QWidget* owner);
// The class-wide percentages, offered only while base prices are in use.
bool OpenPricePct(QWidget* owner);
// The set editor, modal: mode 1 a new set in the class (continuing entry
// shown and ticked), 2 edit or 3 copy of the set `code`. The caller gets
// SyncUpdateProdSet after each save when it offers one. False when not opened.
bool OpenSetEditor(int mode, const QString& classcode, QWidget* caller, const QString& code);
}
