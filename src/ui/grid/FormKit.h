#pragma once
// What task windows build and keep alike: the parts of a header (a button
// Enter never presses, a value panel, a caption), the window's place on
// the screen and in its layout file, and the keys F3, F7 and F8 of a
// window with a find, a print and an excel button.
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TaskForm;
class fpSpread;

namespace FormKit {
// name, when given, is the button's object name.
QPushButton* Button(QWidget* owner, const QString& text, const char* name = nullptr);
QLabel* Panel(QWidget* owner, const QString& text = {});
QLabel* FieldCaption(QWidget* owner, const QString& text);
// The window's list grid "spList", taking the rest of its column.
fpSpread* ListGrid(QWidget* owner, QBoxLayout* column);

// width × height twips at the top, centred over the main window.
void CenterTop(TaskForm* frm, double width, double height);
// The same, but without a main window (a window opened alone) it keeps its
// place and takes the size only.
void CenterTopOrStay(TaskForm* frm, double width, double height);
// For Form_Resize: a normal window is not made smaller than 4635 × 5000.
void KeepMinSize(TaskForm* frm);

// The place the layout file gave the window; Unload writes the file again
// only when the user has moved or sized the window since.
class Place {
public:
    // Loads the layout file (LoadFormIni) and remembers the place.
    void Load(TaskForm* frm, bool keepSize = false);
    void SaveIfMoved(TaskForm* frm) const;

private:
    double m_at[4] = {0, 0, 0, 0};
};

// The grid menu on the right button; a column width the user drags goes
// to the layout file.
void WireGridLayout(TaskForm* frm, fpSpread* sp);
// A list to choose from, laid out as WireGridLayout: a double click on a
// row, or Enter with a row active, chooses, guarded under dblName or
// keyName.
void WireChoiceList(TaskForm* frm, fpSpread* sp, const char* dblName, const char* keyName, const std::function<void()>& choose);
// The bar of a window that lists things to choose from: 검색 F5, 선택 &S and
// 닫기 &C (btnFind, btnSel, btnClose) at the end of bar, the bar into root
// and the list spList under it. Find runs refresh, select and a choice on
// the list (WireChoiceList) run choose, close unloads.
struct ChoiceParts {
    QPushButton *find, *sel, *close;
    fpSpread* list;
};
ChoiceParts ChoiceBar(TaskForm* frm, QHBoxLayout* bar, QVBoxLayout* root, const std::function<void()>& refresh,
                      const std::function<void()>& choose);

// F3 find, F7 print, F8 excel without Shift, each run guarded under its
// button's handler name; a key handled is eaten.
struct FindPrintExcel {
    std::function<void()> find, print, excel;
};
void HandleKeys(TaskForm* frm, int* key, int shift, const FindPrintExcel& k);

// The function keys without a modifier: F3 to the box f3Focus when given,
// the others (F number, button) click their button; a key handled is eaten,
// any other key passes.
void ClickKeys(int* key, int shift, QWidget* f3Focus, std::initializer_list<std::pair<int, QPushButton*>> buttons);
}
