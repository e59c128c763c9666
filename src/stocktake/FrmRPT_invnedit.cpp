/*
 * Lists the stored stock adjustments of the login site that meet the chosen period, warehouse,
 * product and direction, and deletes them one at a time. Fill builds the statement from the
 * controls, writes a row for each record and has ShowTotals add a total row. That row is part of
 * the grid, so sorting, deleting and finding the active record all have to allow for it. Deletion,
 * by button or F4, goes through RecDelete, which has Stocktake remove the record and then takes
 * out the grid row without a new query.
 */
#include "stocktake/FrmRPT_invnedit.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "stockrpt/StockQuery.h"
#include "stocktake/ListPrint.h"
#include "stocktake/StocktakeStore.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/PurgeNote.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"
#include "core/db/modMain_sel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FrmRPT_invnedit::FrmRPT_invnedit(QWidget* parent)
    : StockViewForm(QStringLiteral("FrmRPT_invnedit"), QStringLiteral("재고조정 내역"), parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 3);
    auto* top = new QHBoxLayout;
    m_btnRecDel = new QPushButton(QStringLiteral("삭제 F4"), this);
    m_btnRecDel->setObjectName(QStringLiteral("btnRecDel"));
    m_btnRecDel->setAutoDefault(false);
    top->addStretch();
    top->addWidget(m_btnRecDel);
    top->addWidget(btnExcel());
    top->addWidget(btnClose());
    root->addLayout(top);
    auto* cond = new QHBoxLayout;
    cond->addWidget(Label(QStringLiteral("기간:")));
    m_hmDate = new HCTerm(this);
    m_hmDate->setObjectName(QStringLiteral("hmDate"));
    m_hmDate->setMinimumSize(260, 24);
    cond->addWidget(m_hmDate);
    cond->addWidget(Label(QStringLiteral("창고:")));
    cond->addWidget(hcmbSHouse(), 1);
    cond->addWidget(Label(QStringLiteral("상품:")));
    cond->addWidget(fbProd(), 1);
    m_cboFilter = new QComboBox(this);
    m_cboFilter->setObjectName(QStringLiteral("cboFilter"));
    // The index is the filter: Fill reads 1 as quantities above 0 and 2 as quantities below 0, so
    // the entries cannot be reordered alone. An adjustment of 0 is listed under the first entry
    // only.
    m_cboFilter->addItems({QStringLiteral("전체"), QStringLiteral("입고"), QStringLiteral("출고")});
    cond->addWidget(m_cboFilter);
    cond->addWidget(btnQuery());
    cond->addWidget(btnPrint());
    root->addLayout(cond);
    root->addWidget(spList(), 1);
    m_purged = PurgeNote::NewLabel(this);
    root->addWidget(m_purged);
    // Only the logged-in site's adjustments are listed.
    hcmbBPlace()->hide();
    // Fill applies no class or load place, so these boxes would offer a choice without effect.
    cmbPCls()->hide();
    cmbLoadPlace()->hide();

    disconnect(btnPrint(), nullptr, this, nullptr);
    connect(btnPrint(), &QPushButton::clicked, this, Slot("btnPrint_Click", [this] {
                ListPrint::Preview(this, spList(), Caption(), PrintCentre(), {1, 0.2, 0.2, 0.5, 0.5}, true);
            }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("RecDelete", [this] { RecDelete(); }));
    // The total row would be sorted in among the records, so it is cut off before the sort and
    // built again after it: five records make six rows, five during the sort and six again.
    connect(spList(), &fpSpread::BeforeUserSort, this, [this](int, bool*) {
        if (spList()->MaxRows() > 0)
            spList()->SetMaxRows(spList()->MaxRows() - 1);
    });
    connect(spList(), &fpSpread::AfterUserSort, this, [this](int) {
        if (spList()->MaxRows() > 0)
            ShowTotals(true);
    });
}

void FrmRPT_invnedit::SpreadDesign()
{
    fpSpread* sp = spList();
    modSpread60::CommonSpreadDesign(sp, true, true, true, true, true);
    sp->SetMaxCols(kColCount);
    const std::pair<const char*, double> cols[kColCount] = {{"일자", 10},  {"PCODE", 8}, {"상품명", 20.75}, {"규격", 20.37},
                                                           {"SCODE", 5}, {"창고", 12.62}, {"단가", 10},   {"수량", 8.25},
                                                           {"사유", 20.75}, {"CODE", 8}};
    for (int c = 1; c <= kColCount; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    sp->SetCol(cDate);
    sp->SetColMerge(1);
    for (int c = cPCode; c <= cSName; ++c) {
        sp->SetCol(c);
        sp->SetColMerge(2);
    }
    modSpread60::SetNumberCell(sp, cPrice, modMain::PriceDecimals, true, -1, true);
    modSpread60::SetNumberCell(sp, cQnt, modMain::QtyDecimals, true, -1, true);
    // cCode must stay filled though hidden: GetRowCode reads it to know which record to delete.
    for (int c : {cPCode, cSCode, cCode})
        modSpread60::SetColHidden(sp, c, true);
}

void FrmRPT_invnedit::LoadLists()
{
    m_hmDate->ToDay();
    fbProd()->SetText(QString());
    fbProd()->SetCODE(QString());
    m_cboFilter->setCurrentIndex(0);
    modMain::FillSHouseCombo(hcmbSHouse(), true, modMain::DefSHouseCode, 3440);
    spList()->SetMaxRows(0);
}

bool FrmRPT_invnedit::Fill()
{
    fpSpread* sp = spList();
    // These three values belong to the question marks of the fixed part; each condition added
    // below pushes its own value right after its text, which keeps both in step.
    SqlValues v{m_hmDate->Text1(), m_hmDate->Text2(), modMain::CurSiteCode};
    QString sql = QStringLiteral(
        "SELECT e.code, e.dealdate, e.pcode, p.name, p.norm, e.scode, h.name AS sname, e.price, e.qnt, e.bigo "
        "FROM invn_edit AS e JOIN product_m AS p ON p.code = e.pcode JOIN storehouse AS h ON h.code = e.scode "
        "WHERE e.dealdate BETWEEN ? AND ? AND e.ocode = ?");
    if (SHouseCode() > 0) {
        sql += QStringLiteral(" AND e.scode = ?");
        v.push_back(SHouseCode());
    }
    if (!fbProd()->CODE().isEmpty()) {
        sql += QStringLiteral(" AND e.pcode = ?");
        v.push_back(fbProd()->CODE());
    }
    if (m_cboFilter->currentIndex() == 1)
        sql += QStringLiteral(" AND e.qnt > 0");
    else if (m_cboFilter->currentIndex() == 2)
        sql += QStringLiteral(" AND e.qnt < 0");
    // The record code comes last to give adjustments alike in date, product and warehouse a fixed
    // order.
    sql += QStringLiteral(" ORDER BY e.dealdate, p.name, p.norm, e.pcode, e.scode, e.code");
    const StockQuery::Start start = StockQuery::Run(sp, sql, v, Name());
    if (!start.ok)
        return false;
    // Called before the return for an empty list, so the purge note is brought up to date even
    // when nothing is found.
    PurgeNote::Show(m_purged, m_hmDate->Text1(), {}, PurgeNote::Of::Vouchers);
    const SqlResult& r = start.rows;
    const int rows = r.RowCount();
    if (rows == 0)
        return true;
    sp->SetMaxRows(rows);
    for (int i = 0; i < rows; ++i) {
        const SqlRow row = r.Row(size_t(i));
        const int n = i + 1;
        sp->SetText(cDate, n, row.Text(1));
        sp->SetText(cPCode, n, row.Text(2));
        sp->SetText(cPName, n, row.Text(3));
        sp->SetText(cPNorm, n, row.Text(4));
        sp->SetText(cSCode, n, row.Text(5));
        sp->SetText(cSName, n, row.Text(6));
        sp->SetText(cPrice, n, row.Num(7));
        sp->SetText(cQnt, n, row.Num(8));
        sp->SetText(cBigo, n, row.Text(9));
        sp->SetText(cCode, n, row.Text(0));
    }
    sp->SetActiveCell(cDate, 1);
    ShowTotals(true);
    return true;
}

void FrmRPT_invnedit::ShowTotals(bool addRow)
{
    fpSpread* sp = spList();
    // addRow is for a grid without a total row, after a fill or a sort. With false the row is
    // already there and only its sum formula is renewed; true would then add a second one.
    if (addRow)
        modSpread60::AddGrandTotalRow(sp, cDate, true, QStringLiteral("[합 계]"), fpSpread::RGB(224, 240, 224));
    modSpread60::SetColSumFormula(sp, cQnt, true);
}

long FrmRPT_invnedit::GetRowCode() const
{
    const int row = spList()->ActiveRow();
    // The total row passes this test, but it has no code, and its empty text reads as 0.
    if (row < 1 || row > spList()->MaxRows())
        return 0;
    return long(VbVal(spList()->GetText(cCode, row)));
}

void FrmRPT_invnedit::RecDelete()
{
    fpSpread* sp = spList();
    const long code = GetRowCode();
    if (code == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
        return;
    }
    int row = sp->ActiveRow();
    if (StockMove::MonthClosed(sp->GetText(cDate, row))) {
        StockMove::ShowClosedMonth();
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("재고조정 삭제"), true) != modMsgBox::AnsYes)
        return;
    // The stock goes back by the row as it is stored, whatever the grid shows.
    const Stocktake::Outcome o = Stocktake::RemoveAdjustment(code);
    // The grid changes on success alone; a closed month or a failed removal leaves the row where
    // it is.
    if (o == Stocktake::Outcome::Closed) {
        StockMove::ShowClosedMonth();
    } else if (o != Stocktake::Outcome::Done) {
        modMsgBox::MsgWarn(QStringLiteral("자료를 삭제 할 수 없습니다.\n\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
    } else {
        modSpread60::DeleteSpreadRow(sp, row, true, true);
        ShowTotals(false);  // the last row deleted: the total row stays, with 0
    }
    sp->setFocus();
}

void FrmRPT_invnedit::Form_KeyDown(int* key, int shift)
{
    // F1 + 3 is F4. Shift must be 0, so Alt+F4 goes on to the base form. The key is cleared to
    // mark it as used before the question opens.
    if (*key == VbKeys::F1 + 3 && shift == 0) {
        *key = 0;
        Guarded("RecDelete", [this] { RecDelete(); });
        return;
    }
    StockViewForm::Form_KeyDown(key, shift);
}

QString FrmRPT_invnedit::PrintCentre() const
{
    return QStringLiteral("( 검색기간: ") + m_hmDate->Text1() + QStringLiteral(" ~ ") + m_hmDate->Text2() + QStringLiteral(", 창고: ") +
           SHouseText() + QStringLiteral(" )");
}
