// The purchase invoice window: the open list of purchase lines, the recorded
// list, marks, recording and deletion.
#include "documents/FrmTax_buy.h"
#include "documents/TaxUi.h"
#include "documents/TaxList.h"

#include "core/db/SqlTransaction.h"
#include "core/db/modMain_sel.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modWinApi.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr long kMarkColor = fpSpread::RGB(254, 254, 186);
constexpr long kWhite = fpSpread::RGB(255, 255, 255);
// Serves both as display text and as a marker: DelTaxList compares the invoice column with it to
// recognise rows that carry no invoice code.
const QString kUnissued = QStringLiteral("미발행");

// Entries follow the order of the Col enum, but the enum starts at 1 and the array at 0. Column c
// therefore takes entry c - 1, for example cTaxCode = 14 takes kHeaders[13]. A new column needs an
// entry at the same position here and in kWidths.
const char* const kHeaders[FrmTax_buy::ColCount] = {" ", "거래처", "발행일", "일련번호", "거래일자", "상품명/규격", "단위",
                                                    "수량", "단가", "공급가액", "부가세", "합계액", "전표NO", "계산서No"};
const double kWidths[FrmTax_buy::ColCount] = {3, 22, 10, 8, 10, 28, 5, 8, 10, 11, 10, 11, 12, 12};

QString fmtDate(const QString& s) { return TaxUi::PeriodDate(s); }

}

FrmTax_buy::FrmTax_buy(QWidget* parent) : TaskForm(QStringLiteral("FrmTax_buy"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("매입 세금계산서 관리"));
    BuildUi();
    setMinimumSize(CtlCommon::Px(4635), CtlCommon::Px(5000));
}

void FrmTax_buy::BuildUi()
{
    auto* root = new QVBoxLayout(this);
    // Fills m_pnlTop, which is still null here, and returns the layout that takes the two rows. It
    // has to run before the panel is added to the root layout below.
    auto* top = TaxUi::TopPanel(this, m_pnlTop);

    auto* row1 = new QHBoxLayout;
    row1->addWidget(new QLabel(QStringLiteral("거래기간:"), this));
    m_hmDate = new HCTerm(this);
    m_hmDate->setObjectName(QStringLiteral("hmDate"));
    m_hmDate->setFixedSize(CtlCommon::Px(3960), CtlCommon::Px(390));
    row1->addWidget(m_hmDate);
    row1->addWidget(new QLabel(QStringLiteral("거래처:"), this));
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFindType(0);
    m_fbCust->setMinimumWidth(CtlCommon::Px(2400));
    row1->addWidget(m_fbCust, 1);
    // The group makes the three buttons exclusive, and their ids 0 to 2 are the positions in
    // m_optVat that VatOption() works with.
    auto* gVat = new QButtonGroup(this);
    const QStringList vat{QStringLiteral("전체(&T)"), QStringLiteral("과세(&V)"), QStringLiteral("면세(&F)")};
    for (int i = 0; i < 3; ++i) {
        m_optVat[i] = new QRadioButton(vat[i], this);
        m_optVat[i]->setObjectName(QStringLiteral("optVat_%1").arg(i));
        gVat->addButton(m_optVat[i], i);
        row1->addWidget(m_optVat[i]);
    }
    top->addLayout(row1);

    auto* row2 = new QHBoxLayout;
    row2->addWidget(new QLabel(QStringLiteral("일련번호:"), this));
    m_htTaxSn = new HCText(this);
    m_htTaxSn->setObjectName(QStringLiteral("htTaxSn"));
    m_htTaxSn->SetAcceptType(1);
    m_htTaxSn->setFixedWidth(CtlCommon::Px(900));
    row2->addWidget(m_htTaxSn);
    row2->addWidget(new QLabel(QStringLiteral("발행일:"), this));
    m_hdDate = new HCDate(this);
    m_hdDate->setObjectName(QStringLiteral("hdDate"));
    m_hdDate->setFixedSize(CtlCommon::Px(1980), CtlCommon::Px(390));
    row2->addWidget(m_hdDate);
    row2->addWidget(new QLabel(QStringLiteral("(계산서 처리시 적용)"), this));
    m_chkAllSel = new QCheckBox(QStringLiteral("전체선택(&A)"), this);
    m_chkAllSel->setObjectName(QStringLiteral("chkAllSel"));
    row2->addWidget(m_chkAllSel);
    row2->addWidget(new QLabel(QStringLiteral("선택수:"), this));
    m_lblCountRec = new QLabel(QStringLiteral("0"), this);
    m_lblCountRec->setObjectName(QStringLiteral("lblCountRec"));
    m_lblCountRec->setMinimumWidth(CtlCommon::Px(600));
    row2->addWidget(m_lblCountRec);
    m_chkRePrn = new QCheckBox(QStringLiteral("처리내역(&L)"), this);
    m_chkRePrn->setObjectName(QStringLiteral("chkRePrn"));
    row2->addWidget(m_chkRePrn);
    row2->addStretch(1);
    m_btnQuery = TaxUi::Button(this, row2, QStringLiteral("조회 F5"), "btnQuery");
    m_btnRecAdd = TaxUi::Button(this, row2, QStringLiteral("계산서 처리 F2"), "btnRecAdd");
    m_btnRecDel = TaxUi::Button(this, row2, QStringLiteral("계산서 삭제 F4"), "btnRecDel");
    m_btnExcel = TaxUi::Button(this, row2, QStringLiteral("엑셀 F8"), "btnExcel");
    m_btnClose = TaxUi::Button(this, row2, QStringLiteral("닫기 &C"), "btnClose");
    top->addLayout(row2);
    root->addWidget(m_pnlTop);

    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnRecAdd, &QPushButton::clicked, this, Slot("btnRecAdd_Click", [this] { btnRecAdd_Click(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { DelTaxList(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_chkAllSel, &QCheckBox::clicked, this, Slot("chkAllSel_Click", [this] { chkAllSel_Click(); }));
    // Connected to toggled, not clicked, because btnRecAdd_Click switches this box by code and
    // relies on the handler running. QCheckBox emits clicked only for a user action, never for
    // setChecked.
    connect(m_chkRePrn, &QCheckBox::toggled, this, Slot("chkRePrn_Click", [this] { chkRePrn_Click(); }));
    // idClicked does not fire when Form_Load checks the default button, so only a choice by the
    // user reruns the query.
    connect(gVat, &QButtonGroup::idClicked, this, Slot("optVat_Click", [this] {
                if (!m_loading && isVisible())
                    btnQuery_Click();
            }));
    connect(m_spList, &fpSpread::ButtonClicked, this, Slot("spList_ButtonClicked", [this](int col, int row, int down) {
                if (col != cMark || row < 1)
                    return;
                // Subtotal and total rows share the checkbox column, so a click on one is undone
                // by emptying the cell, and the count stays as it was.
                if (!IsListRow(row)) {
                    m_spList->SetText(cMark, row, QString());
                    return;
                }
                // The click has already changed the cell, so only the count and colour are left to
                // update. SetMark would find the cell in the wanted state and return without
                // counting it.
                mark(row, down != 0);
            }));
    connect(m_spList, &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int col, int row) { spList_DblClick(col, row); }));
    connect(m_spList, &fpSpread::BlockSelected, this,
            Slot("spList_BlockSelected", [this](int c, int r, int c2, int r2) { spList_BlockSelected(c, r, c2, r2); }));
    TaxUi::WireMarkList(this, m_spList, [this](int key) { spList_KeyDown(key); });
}

// ---------------------------------------------------------------- load

void FrmTax_buy::Form_Load()
{
    // While this is set, the handlers of the mode box and the tax options return at once, so
    // initialising the controls starts no query.
    m_loading = true;
    Move(Left(), 0, 15300, 9195);
    modMain::InitFormLook(this, true);
    // Clears any hand-over flag set earlier, so a caller has to set it after the form has loaded
    // and before the window is shown.
    m_bCalledSub = false;
    m_fbCust->SetText(QString());
    m_fbCust->SetCODE(QString());
    m_fbCust->SetFilterVal(QStringLiteral("0"));
    m_hmDate->ToDay();
    m_hdDate->ToDay();
    m_optVat[1]->setChecked(true);

    fpSpread* sp = m_spList;
    sp->SetMaxCols(ColCount);
    modSpread60::CheckListSpreadDesign(sp, cMark, true, false);
    // Spread columns count from 1 and row 0 is the header row, hence c - 1 for the arrays.
    for (int c = 1; c <= ColCount; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(kHeaders[c - 1]));
        sp->SetColWidth(c, kWidths[c - 1]);
    }
    sp->SetCol(cMark);
    // Row -1 addresses the whole column, so rows added by later queries get the checkbox type too.
    sp->SetRow(-1);
    sp->SetCellType(fpSpread::CT_CheckBox);
    sp->SetCol(cCust);
    sp->SetColMerge(1);
    for (int c = cIssueDate; c <= cPName; ++c) {
        sp->SetCol(c);
        sp->SetColMerge(2);
    }
    modSpread60::SetNumberCell(sp, cQnt, modMain::QtyDecimals, true, -1, true);
    modSpread60::SetNumberCell(sp, cPrice, modMain::PriceDecimals, true, -1, true);
    for (int c : {cAmount, cTax, cTotal})
        modSpread60::SetNumberCell(sp, c, modMain::AmountDecimals, true, -1, true);
    sp->SetMaxRows(0);
    // The form opens on purchase lines without invoice, where there is nothing to delete.
    // chkRePrn_Click swaps the two buttons when the mode changes.
    m_btnRecDel->setEnabled(false);

    modFormIni::LoadFormIni(this);
    // Taken after the stored settings are loaded, so Form_Unload compares with the geometry the
    // user actually started from, not with the defaults set at the top.
    m_geom[0] = Left();
    m_geom[1] = Top();
    m_geom[2] = Width();
    m_geom[3] = Height();
    modMain::SetFormModeColor(this, TaxUi::PurchaseColor);
    m_loading = false;
}

void FrmTax_buy::Form_Unload(int*)
{
    // Settings are written only if the window was moved or resized since loading.
    if (Left() != m_geom[0] || Top() != m_geom[1] || Width() != m_geom[2] || Height() != m_geom[3])
        modFormIni::SaveFormIni(this);
}

void FrmTax_buy::showEvent(QShowEvent* e)
{
    TaskForm::showEvent(e);
    // The voucher sets the flag and shows the window: the path runs once the
    // window is up, as on its activation.
    if (m_bCalledSub)
        QTimer::singleShot(0, this, [this] { Guarded("Form_Activate", [this] { Form_Activate(); }); });
}

void FrmTax_buy::Form_Activate()
{
    if (!m_bCalledSub)
        return;
    // Cleared before the work starts, so showing the window again, even while the question below
    // is open, does not run the hand-over a second time.
    m_bCalledSub = false;
    btnQuery_Click();
    // setChecked does not emit clicked, so the handler is called by hand to mark the rows. It must
    // follow the query, which unchecks the box and resets the count.
    m_chkAllSel->setChecked(true);
    chkAllSel_Click();
    if (m_nMarked == 0)
        return;
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 계산서처리 하시겠습니까?"), QString(), true) == modMsgBox::AnsYes)
        btnRecAdd_Click();
}

// Returns the index of the chosen option: 0 adds no tax condition, 1 keeps taxed lines and 2 keeps
// tax-free lines. fillList turns it into SQL.
int FrmTax_buy::VatOption() const { return TaxUi::Chosen(m_optVat, 3); }

void FrmTax_buy::chkRePrn_Click()
{
    if (m_loading)
        return;
    const bool recorded = m_chkRePrn->isChecked();
    // Exactly one of the two buttons is enabled: recording for open purchase lines, deletion for
    // recorded invoices. The list is then reloaded, because the two modes read different tables.
    m_btnRecAdd->setEnabled(!recorded);
    m_btnRecDel->setEnabled(recorded);
    btnQuery_Click();
}

// ---------------------------------------------------------------- query

void FrmTax_buy::btnQuery_Click()
{
    // Blocks a second query while one is running. The flag is reset only at the end of the method,
    // so an early return added in between would block all later queries.
    if (m_inQuery)
        return;
    // Checked before anything is cleared, so an invalid period leaves the current list and marks
    // in place.
    if (!TaxUi::PeriodValid(m_hmDate))
        return;
    m_inQuery = true;
    const int keepRow = TaxUi::ClearForQuery(m_spList);
    m_chkAllSel->setChecked(false);
    if (m_chkRePrn->isChecked()) {
        Refresh_Sheet_Prn();
    } else {
        Refresh_Sheet_NoPrn();
        // Proposes the next serial for the end date of the period. Every query in this mode
        // overwrites a number typed by the user, so the serial has to be entered after the query
        // and before recording.
        const TaxList::Numbers n = TaxList::GetNextTaxNumbers(0, modMain::CurSiteCode, fmtDate(m_hmDate->Text2()));
        m_htTaxSn->SetText(n.serial);
    }
    // Read before the totals are added, so it counts data lines only and an empty result gets no
    // total rows.
    const int rows = m_spList->MaxRows();
    if (rows > 0) {
        // The grouping column depends on the mode: the invoice code for recorded invoices, the
        // supplier for open lines.
        TaxUi::AddTotals(m_spList, cCust, keepRow, {cQnt, cAmount, cTax, cTotal}, m_chkRePrn->isChecked() ? cTaxCode : cCust,
                         cCust);
        // Subtotal and total rows carry no mark.
        for (int r = 1; r <= m_spList->MaxRows(); ++r)
            if (!IsListRow(r))
                m_spList->SetText(cMark, r, QString());
    }
    // The list was rebuilt with every mark at 0, so the count has to restart with it. The later
    // mark calls only add to or subtract from this number.
    m_nMarked = 0;
    m_lblCountRec->setText(QStringLiteral("0"));
    m_spList->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    m_inQuery = false;
    if (rows > 0 && isVisible())
        m_spList->setFocus();
}

// Common query path of both list modes. The passed statement must end inside its WHERE clause,
// because the supplier and tax conditions are appended with AND and the ORDER BY comes last. Its
// placeholders must come in the order from date, to date, site. The fill callback writes the
// columns that differ between the modes.
void FrmTax_buy::fillList(QString sql, const QString& alias, const QString& taxed, const QString& taxFree,
                          const QString& order, const QString& proc, const std::function<void(int, const SqlRow&)>& fill)
{
    SqlValues values{fmtDate(m_hmDate->Text1()), fmtDate(m_hmDate->Text2()), int(modMain::CurSiteCode)};
    if (!m_fbCust->CODE().isEmpty()) {
        // The placeholder and its value are added together, so the values stay in step with the
        // question marks. The tax conditions that follow carry no placeholder.
        sql += QStringLiteral(" AND ") + alias + QStringLiteral(".ccode = ?");
        values.push_back(SqlValue(m_fbCust->CODE()));
    }
    if (VatOption() == 1)
        sql += taxed;
    else if (VatOption() == 2)
        sql += taxFree;
    sql += order;
    const SqlResult q = modMySQL_Func::Query(sql, values);
    if (q.Failed()) {
        q.Report(proc, ErrObjKind::Form, Name());
        return;
    }
    // Rows are created for the whole result before any cell is written. Row r then counts from 1,
    // below the header.
    m_spList->SetMaxRows(q.RowCount());
    int r = 0;
    for (const SqlRow& row : q.Rows()) {
        ++r;
        m_spList->SetText(cMark, r, QStringLiteral("0"));
        // The supplier code comes first and a space ends it. ProcTaxList reads it back by cutting
        // the text at the first space, so this format must not change on one side only.
        m_spList->SetText(cCust, r, row.Text(QStringLiteral("ccode")) + QStringLiteral(" ") + row.Text(QStringLiteral("compname")));
        fill(r, row);
    }
    if (r == 0 && isVisible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."));
}

// Lists purchase lines whose taxlistno is still empty. A line with zero tax and zero total counts
// as taxed, while zero tax with a total of 5000 is tax-free, so each line falls under exactly one
// of the two options. The inner joins drop lines without a matching customer or product record.
void FrmTax_buy::Refresh_Sheet_NoPrn()
{
    fillList(QStringLiteral("SELECT b.code, b.ccode, c.compname, b.dealdate, b.pname, b.pnorm, p.unit, b.qnt, b.price, b.amount, "
                            "b.tax FROM buy AS b JOIN customer AS c ON c.code = b.ccode JOIN product_m AS p ON p.code = b.pcode "
                            "WHERE b.dealdate >= ? AND b.dealdate <= ? AND b.taxlistno = '' AND b.ocode = ?"),
             QStringLiteral("b"), QStringLiteral(" AND (b.tax <> 0 OR b.total = 0)"),
             QStringLiteral(" AND b.tax = 0 AND b.total <> 0"),
             QStringLiteral(" ORDER BY c.compname, b.ccode, b.dealdate, b.code"), QStringLiteral("Refresh_Sheet_NoPrn"),
             [this](int r, const SqlRow& row) {
                 const auto t = [&](const char* c) { return row.Text(QString::fromLatin1(c)); };
                 m_spList->SetText(cIssueDate, r, kUnissued);
                 m_spList->SetText(cSerial, r, kUnissued);
                 m_spList->SetText(cDealDate, r, t("dealdate"));
                 m_spList->SetText(cPName, r, modBasic::MakeNameNorm(t("pname"), t("pnorm")));
                 m_spList->SetText(cUnit, r, t("unit"));
                 const double amount = row.Num(QStringLiteral("amount")), tax = row.Num(QStringLiteral("tax"));
                 m_spList->SetText(cQnt, r, row.Num(QStringLiteral("qnt")));
                 m_spList->SetText(cPrice, r, row.Num(QStringLiteral("price")));
                 m_spList->SetText(cAmount, r, amount);
                 m_spList->SetText(cTax, r, tax);
                 // The total is computed from the two columns shown beside it, for example 10000 +
                 // 1000 = 11000, and not read from the total field of the table.
                 m_spList->SetText(cTotal, r, amount + tax);
                 // The key of the purchase line. ProcTaxList uses it to stamp the record, and a
                 // non-empty value here is also what makes IsListRow accept the row.
                 m_spList->SetText(cLineNo, r, t("code"));
                 m_spList->SetText(cTaxCode, r, kUnissued);
             });
}

// Lists one row per detail line, so an invoice with three lines fills three rows with the same
// code. The tax options test the detail lines, not the header, so an invoice holding both kinds
// shows only the matching lines when one is chosen.
void FrmTax_buy::Refresh_Sheet_Prn()
{
    fillList(QStringLiteral("SELECT m.code, m.ccode, c.compname, m.issuedate, m.taxsn, d.dealdate, d.pname, d.unit, d.qnt, "
                            "d.price, d.amount, d.tax FROM taxlist_m AS m JOIN taxlist_d AS d ON d.code = m.code "
                            "JOIN customer AS c ON c.code = m.ccode "
                            "WHERE m.issuedate >= ? AND m.issuedate <= ? AND m.ocode = ? AND m.part = 0"),
             QStringLiteral("m"), QStringLiteral(" AND d.tax <> 0"), QStringLiteral(" AND d.tax = 0"),
             QStringLiteral(" ORDER BY c.compname, m.ccode, m.issuedate, m.taxsn, m.code, d.seq"),
             QStringLiteral("Refresh_Sheet_Prn"), [this](int r, const SqlRow& row) {
                 TaxUi::FillRecordedLine(m_spList, r, row,
                                         {cIssueDate, cSerial, cDealDate, cPName, cUnit, cQnt, cPrice, cAmount, cTax, cTotal});
                 // A fixed value, since this query reads no purchase line key. It only has to be
                 // non-empty, so that IsListRow treats the row as data and lets it be marked.
                 m_spList->SetText(cLineNo, r, QStringLiteral("1"));
                 // The invoice code that DelTaxList passes on for deletion.
                 m_spList->SetText(cTaxCode, r, row.Text(QStringLiteral("code")));
             });
}

// ---------------------------------------------------------------- marks

bool FrmTax_buy::IsListRow(int row) const
{
    // A data row has a line number and no tag in its row header cell. The range test comes first,
    // so the cells are read only for rows that exist, and the header row 0 is refused.
    return row >= 1 && row <= m_spList->MaxRows() && !m_spList->GetText(cLineNo, row).trimmed().isEmpty() &&
           m_spList->GetCellTag(0, row).isEmpty();
}

bool FrmTax_buy::IsMarked(int row) const { return m_spList->GetText(cMark, row) == QLatin1String("1"); }

// Updates the count, its label and the row colour but not the checkbox cell. It must run exactly
// once per real change, since a second call for the same state would shift m_nMarked away from the
// marks in the list.
void FrmTax_buy::mark(int row, bool on)
{
    m_nMarked += on ? 1 : -1;
    m_lblCountRec->setText(QString::number(m_nMarked));
    modWinApi::SetBlockBackColor(m_spList, 1, row, m_spList->MaxCols(), row, on ? kMarkColor : kWhite);
}

// The entry point for marking by code. Rows already in the wanted state and total rows are
// ignored, so bulk operations can call it for any row without disturbing the count.
void FrmTax_buy::SetMark(int row, bool on)
{
    if (!IsListRow(row) || IsMarked(row) == on)
        return;
    m_spList->SetText(cMark, row, on ? QStringLiteral("1") : QStringLiteral("0"));
    mark(row, on);
}

void FrmTax_buy::chkAllSel_Click()
{
    TaxUi::MarkAll(m_spList, m_chkAllSel->isChecked(), [this](int r, bool on) { SetMark(r, on); });
}

void FrmTax_buy::spList_BlockSelected(int col, int row, int col2, int row2)
{
    // The callbacks let the helper read and set marks without knowing the columns of this form,
    // and the changes go through SetMark, so the count stays right.
    TaxUi::ToggleBlock(m_spList, row, row2, col2, [this](int r) { return IsMarked(r); }, [this](int r, bool on) { SetMark(r, on); });
    (void)col;
}

void FrmTax_buy::spList_DblClick(int col, int row)
{
    // A double click on the mark column is left to the checkbox, which reports its changes through
    // ButtonClicked.
    if (row < 1 || col == cMark || !IsListRow(row))
        return;
    // The new state is the opposite of the clicked row's, read once before any row changes.
    TaxUi::MarkMerged(m_spList, col, row, cPName, !IsMarked(row), [this](int r, bool on) { SetMark(r, on); });
}

void FrmTax_buy::spList_KeyDown(int key)
{
    // Delete asks for deletion, and DelTaxList itself returns when open purchase lines are listed.
    // Any other key passed on here toggles the current row.
    if (key == VbKeys::Delete) {
        DelTaxList();
        return;
    }
    const int row = m_spList->ActiveRow();
    // Skipped in the mark column, where the checkbox handles its own toggling and a second change
    // would cancel the first.
    if (m_spList->ActiveCol() != cMark && IsListRow(row))
        SetMark(row, !IsMarked(row));
}

// ---------------------------------------------------------------- record

void FrmTax_buy::btnRecAdd_Click()
{
    // Needed besides the disabled button, because Form_Activate calls this method directly.
    if (m_chkRePrn->isChecked())
        return;
    if (m_nMarked == 0) {
        modMsgBox::MsgInfo(QStringLiteral("계산서 처리할 자료가 선택되지 않았습니다."));
        m_spList->setFocus();
        return;
    }
    ProcTaxList();
    modTindrel::ShowFloatNotice(QStringLiteral("계산서 처리가 완료되었습니다."));
    // Fires chkRePrn_Click, which swaps the buttons and reloads the list in recorded mode. That
    // list shows invoices whose issue date lies within the chosen period.
    m_chkRePrn->setChecked(true);
}

void FrmTax_buy::ProcTaxList()
{
    const QString issueDate = m_hdDate->Text();
    // One invoice per supplier over its marked lines, in list order.
    QList<QList<int>> invoices;
    QString last;
    for (int r = 1; r <= m_spList->MaxRows(); ++r) {
        if (!IsListRow(r) || !IsMarked(r))
            continue;
        const QString cust = m_spList->GetText(cCust, r);
        // A new group starts whenever the supplier text changes, which works because the query
        // sorts by name and code. Marked rows 1 and 2 of one supplier and row 4 of the next give
        // {1, 2} and {4}. As the text includes the code, two suppliers with the same name stay
        // apart.
        if (invoices.isEmpty() || cust != last)
            invoices.append(QList<int>());
        invoices.last().append(r);
        last = cust;
    }
    int serial = TaxList::NumberValue(m_htTaxSn->Text());
    bool first = true;
    for (const QList<int>& rows : invoices) {
        // The first invoice takes the number in the box, and later ones the number after the last
        // one used. Starting at 12, the invoices get 12, 13 and so on. If the second one fails,
        // the third tries 13 again, so a failure leaves no gap.
        const int use = first ? serial : serial + 1;
        const int head = rows.first();
        const QString ccode = m_spList->GetText(cCust, head).section(QLatin1Char(' '), 0, 0);
        const int taxtype = VbVal(m_spList->GetText(cTax, head)) != 0 ? 1 : 0;
        QString code;
        QList<int> done;
        const SqlResult res = SqlTransaction::Run([&](SqlTransaction& tx) {
            // The body can run again after a retry, so rows collected by an earlier attempt must
            // be dropped first.
            done.clear();
            code = TaxList::NextManualCode(m_spList->GetText(cDealDate, head), modMain::CurUserCode);
            if (code.isEmpty())
                return false;
            const SqlResult h = tx.Execute(
                QStringLiteral("INSERT INTO taxlist_m (code, taxsn, bookno, issueno, ocode, part, immd, taxtype, ccode, "
                               "issuedate, blank) VALUES (?, ?, 0, 0, ?, 0, 0, ?, ?, ?, 0)"),
                {code, use, int(modMain::CurSiteCode), taxtype, ccode, issueDate});
            // 1062 is the MySQL error for a duplicate key: the code just obtained is already in
            // the table. The retry runs the whole body again and asks for a new code.
            if (h.ErrorNumber() == 1062) {
                tx.RetryLater();
                return false;
            }
            if (!h.Ok())
                return false;
            int seq = 0;
            for (int r : rows) {
                // Only a line still without invoice is stamped; one that another
                // workstation took meanwhile stays out of this invoice.
                const SqlResult s = tx.Execute(QStringLiteral("UPDATE buy SET taxlistno = ? WHERE code = ? AND taxlistno = ''"),
                                               {code, m_spList->GetText(cLineNo, r).trimmed()});
                if (!s.Ok())
                    return false;
                // Skipped before seq is raised, so detail numbers stay consecutive. With three
                // lines of which the second was already taken, the stored lines get 1 and 2.
                if (s.Affected() == 0)
                    continue;
                if (!TaxUi::StoreLine(tx, code, ++seq, m_spList, r, {cDealDate, cPName, cUnit, cQnt, cPrice, cAmount, cTax}))
                    return false;
                done.append(r);
            }
            // An invoice that covers no purchase line is not kept.
            return !done.isEmpty();
        });
        // After a failed transaction nothing was stored, yet done may still hold rows from before
        // the failure. Emptying it keeps the list from showing them as invoiced.
        if (!res.Ok())
            done.clear();
        bool told = false;
        for (int r : rows) {
            if (!done.contains(r)) {
                // Shown at most once per invoice, however many of its rows were left out, and not
                // when the database returned an error number.
                if (!told && (res.Ok() || res.ErrorNumber() == 0))
                    modMsgBox::MsgInfo(QStringLiteral("계산서 번호 부여중 오류가 발생했습니다."));
                told = true;
                continue;
            }
            m_spList->SetText(cTaxCode, r, code);
            m_spList->SetText(cIssueDate, r, issueDate);
            // Pads to six digits, so 13 becomes 000013. A longer number is kept whole, as
            // rightJustified does not cut by default.
            m_spList->SetText(cSerial, r, QString::number(use).rightJustified(6, QLatin1Char('0')));
        }
        // The serial advances only when an invoice was stored, and the box then shows the last
        // number used.
        if (!done.isEmpty()) {
            serial = use;
            first = false;
            m_htTaxSn->SetText(QString::number(serial).rightJustified(6, QLatin1Char('0')));
        }
    }
}

// ---------------------------------------------------------------- delete

void FrmTax_buy::DelTaxList()
{
    // The F4 and Delete keys call this method in either mode, so the mode is checked here and not
    // only through the disabled button.
    if (!m_chkRePrn->isChecked())
        return;
    if (m_nMarked == 0) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 자료를 선택 후 [F4]나 [Del]키를 누르세요."));
        m_spList->setFocus();
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 발행내역 자료를 삭제하시겠습니까?\n\n삭제시 동일한 계산서 번호가 한꺼번에 모두다 "
                                           "삭제됩니다.\n삭제된 자료는 다시 처리가 가능합니다."),
                            QString(), true) != modMsgBox::AnsYes) {
        m_spList->setFocus();
        return;
    }
    QString lastCode;
    for (int r = 1; r <= m_spList->MaxRows(); ++r) {
        if (!IsListRow(r) || !IsMarked(r))
            continue;
        const QString code = m_spList->GetText(cTaxCode, r).trimmed();
        // Rows of one invoice are adjacent in the sort order, so remembering the last code is
        // enough to request each deletion once. Three marked rows with the same code lead to one
        // RemoveInvoice call.
        if (code == lastCode || code == kUnissued) {
            m_spList->SetText(cTaxCode, r, kUnissued);
            continue;
        }
        lastCode = code;
        if (TaxList::RemoveInvoice(code, 0) > 0)
            m_spList->SetText(cTaxCode, r, kUnissued);
        else
            modMsgBox::MsgInfo(QStringLiteral("발행내역 삭제중 오류가 발생했습니다."));
    }
    modTindrel::ShowFloatNotice(QStringLiteral("발행내역 자료를 삭제하였습니다."));
    // Reloads from the database, which replaces the texts written in the loop and resets the
    // marks.
    btnQuery_Click();
}

void FrmTax_buy::btnExcel_Click()
{
    // An empty result means no file was written, and then no export is logged.
    if (!modExcel_sp::ExportToExcelFile(m_spList, QStringLiteral("Sheet1")).isEmpty())
        modMain_sel::WriteExportLog(this, 1);
}

void FrmTax_buy::Form_KeyDown(int* key, int)
{
    // Function key codes are consecutive, so F1 + 1 is F2 and F1 + 7 is F8. A handled key is set
    // to 0 at the end, while the default branch returns earlier and leaves other keys unchanged
    // for further handling.
    switch (*key) {
    case VbKeys::F1 + 1:
        // The shortcut follows the button state, so F2 does nothing while recorded invoices are
        // listed.
        if (m_btnRecAdd->isEnabled())
            btnRecAdd_Click();
        break;
    case VbKeys::F1 + 2: m_fbCust->setFocus(); break;
    case VbKeys::F1 + 3: DelTaxList(); break;
    case VbKeys::F1 + 4: btnQuery_Click(); break;
    case VbKeys::F1 + 7: btnExcel_Click(); break;
    default: return;
    }
    *key = 0;
}
