/*
 * Free functions that the book windows call to build their controls, turn the clerk's choices into
 * query values and run the customer list beside an account. They hold no state: the row last taken
 * and the row to return to live in the caller and come in by reference. A list search runs as a
 * pair, BeginCustomerSearch first and FillCustomerList after the query, because the first freezes
 * the grid and sets the wait cursor and the second undoes both.
 */
#include "books/BooksWindow.h"

#include <QHeaderView>
#include "core/db/modReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "core/db/SqlResult.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modSpread60.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace BooksWindow {
int CustomerOrder()
{
    return int(VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("정렬기준"), QStringLiteral("거래처"),
                                            QStringLiteral("1"))));
}

void SaveCustomerOrder(int index)
{
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("정렬기준"), QStringLiteral("거래처"), QString::number(index));
}

void CustomerChoice(const ucFindBox* box, QString& code, QStringList& codes)
{
    // A single code wins over a multiple selection. The list is cleared first, so codes left from
    // an earlier call cannot survive; both results empty means that no customer was chosen.
    code = box->CODE().trimmed();
    codes.clear();
    if (code.isEmpty() && box->GetMultiSelCount() > 0)
        codes = box->SelectedCodes();
}

void ClearWorkTable()
{
    // Without an open report connection there is nothing to empty, so a window can close before
    // one was made.
    if (modReport::g_oRptConn && modReport::g_oRptConn->State() == AdoConnection::StateOpen)
        modReport::ClearTable(QStringLiteral("prevbaln"));
}

QCheckBox* TermBox(QWidget* parent)
{
    auto* b = new QCheckBox(QStringLiteral("기간:"), parent);
    b->setObjectName(QStringLiteral("chkTerm"));
    b->setChecked(true);
    return b;
}

QComboBox* GroupBox(QWidget* parent)
{
    auto* b = new QComboBox(parent);
    b->setObjectName(QStringLiteral("cboGroup"));
    return b;
}

QComboBox* OrderBox(QWidget* parent)
{
    auto* b = new QComboBox(parent);
    b->setObjectName(QStringLiteral("cmbOrderBy"));
    b->addItems({QStringLiteral("코드순"), QStringLiteral("이름순")});
    return b;
}

void TermInPlaceOfCaption(QWidget* w, QVBoxLayout* root, QCheckBox* term)
{
    for (QLabel* l : w->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->text() == QStringLiteral("기간:")) {
            // replaceWidget hands back the label's old layout item, which the caller owns, hence
            // the delete. The label itself stays a child of w and would still be painted, so it is
            // hidden.
            delete root->replaceWidget(l, term, Qt::FindChildrenRecursively);
            l->hide();
            break;
        }
}

void DesignCustomerList(fpSpread* sp)
{
    modSpread60::CommonSpreadDesign(sp, true, true, false, true, true);
    sp->SetMaxCols(2);
    sp->SetText(1, 0, QStringLiteral("ccode"));
    sp->SetText(2, 0, QStringLiteral("거래처명"));
    // The names take the side panel's width, no more (a stretched column
    // keeps at least its own width): nothing to scroll to.
    sp->SetColWidth(2, 10);
    sp->horizontalHeader()->setStretchLastSection(true);
    modSpread60::SetColHidden(sp, 1, true);
    sp->SetMaxRows(0);
}

int FillCustomerList(fpSpread* sp, const SqlResult& q, int nameCol)
{
    // A failed query counts as 0 rows but still runs to the end, since the drawing and the cursor
    // must be restored in that case too.
    const int n = q.Ok() ? q.RowCount() : 0;
    sp->SetMaxRows(n);
    for (int i = 0; i < n; ++i) {
        const SqlRow r = q.Row(size_t(i));
        sp->SetText(1, i + 1, r.Text(0));
        sp->SetText(2, i + 1, r.Text(nameCol));
    }
    sp->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    return n;
}

bool BeginCustomerSearch(fpSpread* sp, const QString& word, int& remembered)
{
    // Asked before anything is touched: after a refusal the old list stands and no wait cursor is
    // left to restore.
    if (word.isEmpty() &&
        modMsgBox::MsgYesNo(QStringLiteral("검색어가 없어서 모든 거래처를 불러옵니다. 계속하시겠습니까?"), {}, false) != modMsgBox::AnsYes)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sp->SetReDraw(false);
    // Read before the list is emptied, while there still is an active row.
    remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    return true;
}

QString PickCustomerRow(fpSpread* sp, int row, int& lastRow)
{
    // One mouse click can reach the caller twice, as a cell change and as a click. With lastRow 3,
    // row 4 gives its code and sets lastRow to 4; the second call with row 4 gives an empty
    // string.
    if (row < 1 || row > sp->MaxRows() || row == lastRow)
        return {};
    lastRow = row;
    return sp->GetText(1, row);
}

bool EditCustomer(TaskForm* owner, const QString& code, QWidget* anchor)
{
    if (code.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("수정할 거래처가 선택되지 않았습니다."));
        return false;
    }
    TaskForm* ed = FormRegistry::Make(QStringLiteral("FrmCust_save"));
    if (!ed)
        return false;
    // Called by name, so the editor's header is not needed. The argument types must match the
    // editor's SetFormMode exactly: a mismatch shows up only at run time, as a call that does not
    // happen.
    QMetaObject::invokeMethod(ed, "SetFormMode", Q_ARG(int, 2), Q_ARG(int, 0), Q_ARG(QWidget*, owner), Q_ARG(QString, code));
    modFrmCtrl::MoveFormByCtrl(ed, anchor, 2, 3, 0, 0);
    ed->ShowModal(owner);
    ed->Unload();
    // True says that the editor was shown, not that anything was saved.
    return true;
}

QString PeriodCaption(bool term, const HCTerm* period, const ucFindBox* person)
{
    QString h = QStringLiteral("( 검색기간: ") +
                (term ? period->Text1() + QStringLiteral(" ~ ") + period->Text2() : QStringLiteral("전체"));
    if (!person->Text().isEmpty())
        h += QStringLiteral(", 담당자: ") + person->Text();
    return h + QStringLiteral(" )");
}
}
