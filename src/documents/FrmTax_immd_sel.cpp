/*
 * Lists manually issued tax invoices for a date range and an optional customer, and keeps the code
 * of the one the user picks. Form_Load builds the grid, InitForm chooses the purchase or sales
 * side, and Refresh_Sheet fills one row per invoice, with its code in a hidden last column. The
 * button, Enter and a double click all end in btnSel_Click, which copies that code into m_result
 * and hides the dialog, so the caller can read it before unloading. InitForm has to come after
 * Form_Load, which resets the side to 1 and the customer filter with it.
 */
#include "documents/FrmTax_immd_sel.h"
#include "documents/TaxUi.h"

#include "core/db/modMain_sel.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FrmTax_immd_sel::FrmTax_immd_sel(QWidget* parent) : TaskForm(QStringLiteral("FrmTax_immd_sel"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("임의발행한 계산서 검색"));
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("검색기간:"), this));
    m_htDate = new HCTerm(this);
    m_htDate->setObjectName(QStringLiteral("htDate"));
    m_htDate->setFixedSize(CtlCommon::Px(3960), CtlCommon::Px(390));
    bar->addWidget(m_htDate);
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFindType(0);
    m_fbCust->setMinimumWidth(CtlCommon::Px(2400));
    bar->addWidget(m_fbCust, 1);
    auto button = [&](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Tab focus only: a mouse click on a button does not take the keyboard focus from the
        // grid.
        b->setFocusPolicy(Qt::TabFocus);
        bar->addWidget(b);
        return b;
    };
    m_btnFind = button(QStringLiteral("검색 F5"), "btnFind");
    m_btnSel = button(QStringLiteral("선택 &S"), "btnSel");
    m_btnPrint = button(QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnExcel = button(QStringLiteral("엑셀 F8"), "btnExcel");
    m_btnClose = button(QStringLiteral("닫기 &C"), "btnClose");
    root->addLayout(bar);
    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);

    connect(m_btnFind, &QPushButton::clicked, this, Slot("btnFind_Click", [this] { Refresh_Sheet(); }));
    connect(m_btnSel, &QPushButton::clicked, this, Slot("btnSel_Click", [this] { btnSel_Click(); }));
    // Closing hides the dialog without touching m_result, so after a fresh load with no pick
    // Result() is still empty.
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Hide(); });
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] {
                if (GridPreview)
                    GridPreview->SpreadPreview(m_spList, Name(), QStringLiteral("임의발행 계산서 리스트"), modMain::CurSiteName,
                                               QString(), 1, 0.3, 0.2, 0.5, 0.5, true, 1, QString(), false, 16);
                modMain_sel::WriteExportLog(this, 0);
            }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] {
                // The export is logged only when the call returns a non-empty string.
                if (!modExcel_sp::ExportToExcelFile(m_spList, QStringLiteral("Sheet1")).isEmpty())
                    modMain_sel::WriteExportLog(this, 1);
            }));
    connect(m_spList, &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int, int row) {
                // Row 0 holds the column titles, so a double click there must not count as a pick.
                if (row > 0)
                    btnSel_Click();
            }));
    connect(m_spList, &fpSpread::KeyDown, this, [this](int* key, int shift) {
        Guarded("spList_KeyDown", [&] {
            // Enter picks the active row, and the key is zeroed before the pick; other keys go on
            // to the common grid handler.
            if (*key == VbKeys::Return) {
                *key = 0;
                btnSel_Click();
            } else {
                modSpread60::SpreadKeyDown(m_spList, *key, shift);
            }
        });
    });
    TaxUi::WireGrid(this, m_spList);
}

void FrmTax_immd_sel::Form_Load()
{
    Move(Left(), Top(), 11500, 6500);
    modMain::InitFormLook(this, true);
    m_result.clear();
    m_mode = 1;
    m_htDate->ThisMonth();
    m_fbCust->SetText(QStringLiteral("거래처"));
    m_fbCust->SetFilterVal(QStringLiteral("1"));
    fpSpread* sp = m_spList;
    modSpread60::CommonSpreadDesign(sp, true, true, true, true, true);
    sp->SetMaxCols(ColCount);
    const std::pair<const char*, double> cols[] = {{"발행일자", 10}, {"거래처명", 20}, {"공급가액", 11}, {"세 액", 10},
                                                   {"합 계", 11},    {"내역", 26},     {"PKey", 12}};
    // Grid columns count from 1 and the array from 0, hence c - 1; the array must keep the order
    // of the Col enum.
    for (int c = 1; c <= ColCount; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    for (int c : {cAmount, cTax, cTotal})
        modSpread60::SetNumberCell(sp, c, modMain::AmountDecimals, true, -1, true);
    // The code is hidden from the user but must stay in the grid, because btnSel_Click reads it
    // back from there.
    modSpread60::SetColHidden(sp, cCode, true);
    sp->SetMaxRows(0);
    modFormIni::LoadFormIni(this, true);
}

// Mode 0 is purchases and 1 is sales; the same number filters the customer box and, as m_mode, the
// query's m.part. Clearing both the text and the code drops any earlier customer, so the next
// search covers all of them.
void FrmTax_immd_sel::InitForm(int busiMode)
{
    m_mode = busiMode;
    m_fbCust->SetFilterVal(QString::number(busiMode));
    m_fbCust->SetText(QString());
    m_fbCust->SetCODE(QString());
    if (busiMode == 0) {
        SetCaption(QStringLiteral("임의발행한 매입계산서 검색"));
        modMain::SetFormModeColor(this, TaxUi::PurchaseColor);
    } else if (busiMode == 1) {
        SetCaption(QStringLiteral("임의발행한 매출계산서 검색"));
    }
}

void FrmTax_immd_sel::Refresh_Sheet()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_spList->SetReDraw(false);
    m_spList->SetMaxRows(0);
    // Both ends of the date range are included. The inner joins leave out an invoice that has no
    // detail line or no customer record.
    QString sql = QStringLiteral(
        "SELECT m.issuedate, c.compname, SUM(d.amount), SUM(d.tax), MIN(d.pname), COUNT(*), m.code "
        "FROM taxlist_m AS m JOIN taxlist_d AS d ON d.code = m.code JOIN customer AS c ON c.code = m.ccode "
        "WHERE m.part = ? AND m.immd = 1 AND m.ocode = ? AND m.issuedate >= ? AND m.issuedate <= ?");
    SqlValues values{m_mode, int(modMain::CurSiteCode), m_htDate->Text1(), m_htDate->Text2()};
    // The filter goes by the customer's code, not the text in the box. Its value is appended last
    // because its placeholder comes after the four above.
    if (!m_fbCust->CODE().isEmpty()) {
        sql += QStringLiteral(" AND m.ccode = ?");
        values.push_back(SqlValue(m_fbCust->CODE()));
    }
    // Grouping by m.code keeps invoices of the same day and customer on separate rows.
    sql += QStringLiteral(" GROUP BY m.issuedate, m.ccode, c.compname, m.code ORDER BY m.issuedate, m.code");
    const SqlResult q = modMySQL_Func::Query(sql, values);
    // A failed query is reported but does not return early, so redraw and the cursor are still
    // restored at the end.
    if (q.Failed())
        q.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, Name());
    m_spList->SetMaxRows(q.RowCount());
    int r = 0;
    for (const SqlRow& row : q.Rows()) {
        ++r;
        const double amount = row.Num(2), tax = row.Num(3);
        const int n = row.Int(5);
        m_spList->SetText(cIssueDate, r, row.Text(0));
        m_spList->SetText(cCust, r, row.Text(1));
        m_spList->SetText(cAmount, r, amount);
        m_spList->SetText(cTax, r, tax);
        m_spList->SetText(cTotal, r, amount + tax);
        // The item cell shows the lowest-sorting product name plus the number of other lines:
        // three lines with "A" first give "A 외2건", a single line just "A".
        m_spList->SetText(cLines, r, n > 1 ? row.Text(4) + QStringLiteral(" 외") + QString::number(n - 1) + QStringLiteral("건")
                                           : row.Text(4));
        m_spList->SetText(cCode, r, row.Text(6));
    }
    // Row 1 becomes active so that a pick works without clicking first. The no-result notice needs
    // a visible window, so a search run before the dialog is shown stays silent.
    if (r > 0)
        m_spList->SetActiveCell(cCode, 1);
    else if (isVisible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."));
    m_spList->SetReDraw(true);
    QApplication::restoreOverrideCursor();
}

void FrmTax_immd_sel::btnSel_Click()
{
    const int row = m_spList->ActiveRow();
    // With rows listed but none active, the user is asked to choose and the dialog stays open;
    // with an empty list it closes with an empty result.
    if (m_spList->MaxRows() > 0 && row <= 0) {
        modMsgBox::MsgInfo(QStringLiteral("리스트에서 자료를 선택하세요."));
        return;
    }
    m_result = m_spList->MaxRows() > 0 ? m_spList->GetText(cCode, row) : QString();
    Hide();
}

void FrmTax_immd_sel::showEvent(QShowEvent* e)
{
    TaskForm::showEvent(e);
    // When the search ran before the dialog was shown, the list takes the focus at once and Enter
    // can pick straight away.
    if (m_spList->MaxRows() > 0)
        m_spList->setFocus();
}

void FrmTax_immd_sel::Form_KeyDown(int* key, int)
{
    // F1 + 2 is F3, which jumps to the date range.
    if (*key == VbKeys::F1 + 2) {
        m_htDate->setFocus();
        *key = 0;
    }
}
