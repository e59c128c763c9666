#pragma once
// What the three book windows share beside the report frame: the colour of
// the books, the customer order setting and the work table emptied when a
// book closes.
#include <QString>

class HCTerm;
class QCheckBox;
class QComboBox;
class SqlResult;
class QVBoxLayout;
class QWidget;
class TaskForm;
class fpSpread;
class ucFindBox;

namespace BooksWindow {
// RGB(210, 204, 250): the tint of the purchase-and-sales books.
inline constexpr long kColour = 210 + 256L * 204 + 65536L * 250;
// "정렬기준" / "거래처": 0 by code, otherwise by short name (default 1).
int CustomerOrder();
void SaveCustomerOrder(int index);
// The customer box's choice: one code, or the codes of a multiple selection.
void CustomerChoice(const ucFindBox* box, QString& code, QStringList& codes);
// Empties prevbaln (the books' work table) when a book window closes.
void ClearWorkTable();
// The account windows' own filters: the "기간:" tick box (ticked), the
// customer group box and the order box ("코드순", "이름순").
QCheckBox* TermBox(QWidget* parent);
QComboBox* GroupBox(QWidget* parent);
QComboBox* OrderBox(QWidget* parent);
// The account windows' "기간:" tick box in place of the period's caption
// label of the frame w (its layout root).
void TermInPlaceOfCaption(QWidget* w, QVBoxLayout* root, QCheckBox* term);
// The customer list beside an account: code (hidden) and name.
void DesignCustomerList(fpSpread* sp);
// Fills it from the rows of q (code in column 0, the shown name in nameCol;
// none after a failure), draws it again and gives back the wait cursor;
// the number of rows.
int FillCustomerList(fpSpread* sp, const SqlResult& q, int nameCol);
// Starts a search of the list: without a word only when the clerk agrees to
// list every customer; then the wait cursor, the list emptied and its
// active row remembered. False when the clerk declined.
bool BeginCustomerSearch(fpSpread* sp, const QString& word, int& remembered);
// The code of the list's row when it is another row than the last one
// taken (lastRow then becomes it); empty otherwise.
QString PickCustomerRow(fpSpread* sp, int row, int& lastRow);
// Opens the customer editor on code, modal, below anchor; false when no
// customer is chosen (the clerk is told) or the editor cannot be made.
bool EditCustomer(TaskForm* owner, const QString& code, QWidget* anchor);
// The printed centre line of an account: the period (or "전체") and the person.
QString PeriodCaption(bool term, const HCTerm* period, const ucFindBox* person);
}
