/*
 * Lists the products of a site with book stock, typed count and difference, and drives the
 * stocktaking of a date and warehouse from that list. Fill joins three sources by product code:
 * the product query, the book stock from BookStock and the stored counts from Stocktake. A count
 * typed into the grid goes through spList_EditMode to StoreCount and is stored at once, so the
 * adjustment save works from stored counts, not from the cells. CurrentKey ties these steps
 * together, which is why a changed date, warehouse or class empties the grid.
 */
#include "stocktake/FrmRPT_InvnChk.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/UserPrompt.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "stockrpt/StockQuery.h"
#include "stockrpt/StockReportCommon.h"
#include "stocktake/BookStock.h"
#include "stocktake/ListPrint.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include "core/util/Clock.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const long kEditColour = fpSpread::RGB(224, 255, 224);
}

FrmRPT_InvnChk::FrmRPT_InvnChk(QWidget* parent) : StockViewForm(QStringLiteral("FrmRPT_InvnChk"), QStringLiteral("재고실사"), parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 3);
    auto* top = new QHBoxLayout;
    top->addWidget(Label(QStringLiteral("사업장:")));
    top->addWidget(hcmbBPlace(), 1);
    top->addWidget(hcmbSHouse(), 1);
    top->addWidget(Label(QStringLiteral("상품분류:")));
    // Wide enough for its all-classes entry.
    QComboBox* cls = cmbPCls()->cmbMain();
    cmbPCls()->setMinimumWidth(cls->fontMetrics().horizontalAdvance(QStringLiteral("[전체 분류]")) +
                               cls->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24);
    top->addWidget(cmbPCls(), 1);
    top->addWidget(Label(QStringLiteral("위치:")));
    top->addWidget(cmbLoadPlace(), 1);
    top->addWidget(btnQuery());
    top->addWidget(btnPrint());
    top->addWidget(btnExcel());
    top->addWidget(btnClose());
    root->addLayout(top);
    auto* second = new QHBoxLayout;
    second->addWidget(Label(QStringLiteral("일자:")));
    m_hcDate = new HCDate(this);
    m_hcDate->setObjectName(QStringLiteral("hcDate"));
    m_hcDate->setMinimumSize(120, 24);
    second->addWidget(m_hcDate);
    second->addWidget(Label(QStringLiteral("상  품:")));
    second->addWidget(fbProd(), 1);
    m_btnSaveDiff = new QPushButton(QStringLiteral("오차맞춤"), this);
    m_btnSaveDiff->setObjectName(QStringLiteral("btnSaveDiff"));
    m_btnClearJego = new QPushButton(QStringLiteral("재고초기화"), this);
    m_btnClearJego->setObjectName(QStringLiteral("btnClearJego"));
    m_btnRecDel = new QPushButton(QStringLiteral("삭제 F4"), this);
    m_btnRecDel->setObjectName(QStringLiteral("btnRecDel"));
    // Enter must stay with the count being typed, so none of these may become the default button
    // of a dialog.
    for (QPushButton* b : {m_btnSaveDiff, m_btnClearJego, m_btnRecDel}) {
        b->setAutoDefault(false);
        second->addWidget(b);
    }
    root->addLayout(second);
    root->addWidget(spList(), 1);

    EnterMovesOn(cmbLoadPlace());
    // Printed landscape with half-inch margins.
    disconnect(btnPrint(), nullptr, this, nullptr);
    // The button's earlier connections to this form are cut first; otherwise one click would run
    // them as well as this preview.
    connect(btnPrint(), &QPushButton::clicked, this, Slot("btnPrint_Click", [this] {
                ListPrint::Preview(this, spList(), Caption(), PrintCentre(), {2, 0.5, 0.5, 0.5, 0.5}, true);
            }));
    connect(m_btnSaveDiff, &QPushButton::clicked, this, Slot("btnSaveDiff_Click", [this] { btnSaveDiff_Click(); }));
    connect(m_btnClearJego, &QPushButton::clicked, this, Slot("btnClearJego_Click", [this] { btnClearJego_Click(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { btnRecDel_Click(); }));
    // The grid always belongs to the date, site, warehouse, class and product
    // the controls show; the load place takes effect at the next query.
    connect(m_hcDate, &HCDateBase::Change, this, [this] { spList()->SetMaxRows(0); });
    // Clicks raised while the form is not visible leave the grid alone; LoadLists empties it
    // itself at its end.
    for (HCCombo* c : {hcmbSHouse(), cmbPCls()})
        connect(c, &HCCombo::Click, this, [this] {
            if (Visible())
                spList()->SetMaxRows(0);
        });
    connect(spList(), &fpSpread::EditModeChanged, this, [this](int c, int r, int mode, bool changed) {
        Guarded("spList_EditMode", [&] { spList_EditMode(c, r, mode, changed); });
    });
}

void FrmRPT_InvnChk::SpreadDesign()
{
    fpSpread* sp = spList();
    modSpread60::CommonSpreadDesign(sp, false, true, true, true, true);
    sp->SetMaxCols(kColCount);
    const std::pair<const char*, double> cols[kColCount] = {
        {"적재위치", 11}, {"C코드", 5.37}, {"분류명", 15.08}, {"코드", 6}, {"관리코드", 11}, {"바코드", 11}, {"상품명", 19.5},
        {"규격", 12.58}, {"박스", 4}, {"낱개", 4}, {"현재고", 10}, {"박스", 4}, {"낱개", 4}, {"실사재고", 10},
        {"박스", 4}, {"낱개", 4}, {"오차", 10}, {"내품수", 11}, {"실사코드", 11}};
    // Column c takes entry c - 1, so the table must keep the order of Col; entry 13, for example,
    // titles column 14, the count.
    for (int c = 1; c <= kColCount; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    // Every column but the count is locked, because spList_EditMode stores edits of that column
    // alone.
    for (int c = 1; c <= kColCount; ++c)
        modSpread60::SetColLock(sp, c, false, c != cCount);
    sp->SetCol(cCount);
    sp->SetRow(-1);
    sp->SetBackColor(kEditColour);
    // A count sheet is typed down the list: Enter goes on to the next
    // product's count.
    sp->SetEditEnterAction(fpSpread::EnterDown);
    for (int c : {cBook, cCount, cDiff})
        modSpread60::SetNumberCell(sp, c, modMain::QtyDecimals, true, -1, true);
    for (int c : {cBookBox, cBookPiece, cCountBox, cCountPiece, cDiffBox, cDiffPiece, cPack})
        modSpread60::SetNumberCell(sp, c, 0, true, -1, true);
    sp->SetCol(cLoadPlace);
    sp->SetColMerge(1);
    for (int c = cClsCode; c <= cPNorm; ++c) {
        sp->SetCol(c);
        sp->SetColMerge(2);
    }
    // The hidden box and piece columns give their room to the name and the size.
    sp->SetColWidth(cPName, sp->ColWidth(cPName) + 12);
    sp->SetColWidth(cPNorm, sp->ColWidth(cPNorm) + 12);
    // Some hidden columns still carry data: Fill writes the class code, the pack size and the code
    // of the stored count there.
    for (int c : {cBookBox, cBookPiece, cCountBox, cCountPiece, cDiffBox, cDiffPiece, cClsCode, cPack, cChkCode})
        modSpread60::SetColHidden(sp, c, true);
    StockRpt::ShowCodeColumns(sp, cPCode, cCode2, cBCode);
}

void FrmRPT_InvnChk::LoadLists()
{
    modMain::FillPClassTree(cmbPCls(), true, 0, false);
    modMain::FillOfficeCombo(hcmbBPlace(), false);
    hcmbBPlace()->FindCODE(QString::number(modMain::CurSiteCode), true);
    StockRpt::LockSiteList(hcmbBPlace());
    modMain::FillLoadPlace(cmbLoadPlace());
    modMain::FillSHouseCombo(hcmbSHouse(), false, modMain::DefSHouseCode, 3440);
    fbProd()->SetText(QString());
    fbProd()->SetCODE(QString());
    m_hcDate->SetText(Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
    spList()->SetMaxRows(0);
}

Stocktake::Key FrmRPT_InvnChk::CurrentKey() const
{
    // Read afresh from the controls at each call. The grid rows carry no date or warehouse of
    // their own, so the key fits them only because the controls empty the grid when they change.
    return {m_hcDate->Text(), int(VbVal(hcmbBPlace()->Text2())), int(VbVal(hcmbSHouse()->Text2()))};
}

bool FrmRPT_InvnChk::MonthOpen(const Stocktake::Key& k)
{
    // Called before the question is asked, to spare the user a confirmation that cannot succeed.
    // It does not replace the test for Outcome::Closed after the store call, which the callers
    // still make.
    if (!StockMove::MonthClosed(k.dealdate))
        return true;
    StockMove::ShowClosedMonth();
    return false;
}

bool FrmRPT_InvnChk::Fill()
{
    fpSpread* sp = spList();
    const Stocktake::Key k = CurrentKey();
    const int remembered = sp->ActiveRow();
    // Emptied before the first check, so a bad date or a failed statement leaves no rows of an
    // earlier key on screen.
    sp->SetMaxRows(0);
    if (!BookStock::IsDay(k.dealdate)) {
        modMsgBox::MsgInfo(QStringLiteral("날짜형식이 맞지 않습니다."));
        return false;
    }
    QHash<QString, double> book;
    // At has already reported a failed statement, so no second message follows.
    if (!BookStock::At(k.dealdate, k.ocode, k.scode, book))
        return false;
    // Values must be pushed in the order of the question marks; the site comes first, for the join
    // on product_d. That inner join leaves out products without a row for the site.
    SqlValues v{modMain::CurSiteCode};
    QString sql = QStringLiteral(
        "SELECT d.loadplace, p.classcode, c.name AS clsname, p.code, p.code2, p.bcode, p.name, p.norm, p.packqnt "
        "FROM product_m AS p JOIN product_d AS d ON d.pcode = p.code AND d.ocode = ? LEFT JOIN pclass AS c ON c.code = p.classcode "
        "WHERE p.hidden = 0 AND p.bmanage = 1");
    if (!cmbLoadPlace()->currentText().isEmpty()) {
        sql += QStringLiteral(" AND UPPER(d.loadplace) = UPPER(?)");
        v.push_back(cmbLoadPlace()->currentText());
    }
    // A chosen product sets aside the class choice and the exclusion of code 000000, but not the
    // load place above.
    if (!fbProd()->CODE().isEmpty()) {
        sql += QStringLiteral(" AND p.code = ?");
        v.push_back(fbProd()->CODE());
    } else {
        sql += QStringLiteral(" AND p.code <> '000000'");
        if (!ClassPath().isEmpty()) {
            // The prefix match takes in the classes below the chosen one. A product without a
            // class has a null fullpath from the LEFT JOIN and drops out here.
            sql += QStringLiteral(" AND c.fullpath LIKE ?");
            v.push_back(ClassPath() + QLatin1Char('%'));
        }
    }
    sql += QStringLiteral(" ORDER BY d.loadplace, c.name, p.name, p.norm, p.code");
    const SqlResult r = modMySQL_Func::Query(sql, v);
    if (!r.Ok())
        return false;
    const int rows = r.RowCount();
    if (rows == 0)
        return true;
    std::vector<Stocktake::Count> counts;
    if (!Stocktake::LoadCounts(k, counts))
        return false;
    // Keyed by product so that each row finds its count in one lookup; of two counts for one
    // product the later would win.
    QHash<QString, Stocktake::Count> byProduct;
    for (const Stocktake::Count& c : counts)
        byProduct.insert(c.pcode, c);
    UserPrompt::ProgressStart(QStringLiteral("자료 조회중..."), rows);
    sp->SetMaxRows(rows);
    for (int i = 0; i < rows; ++i) {
        const SqlRow row = r.Row(size_t(i));
        const int n = i + 1;
        const QString pcode = row.Text(3);
        sp->SetText(cLoadPlace, n, row.Text(0));
        sp->SetText(cClsCode, n, row.Text(1));
        sp->SetText(cClsName, n, row.Text(2));
        sp->SetText(cPCode, n, pcode);
        sp->SetText(cCode2, n, row.Text(4));
        sp->SetText(cBCode, n, row.Text(5));
        sp->SetText(cPName, n, row.Text(6));
        sp->SetText(cPNorm, n, row.Text(7));
        sp->SetText(cPack, n, row.Num(8));
        sp->SetText(cBook, n, book.value(pcode));
        const auto found = byProduct.constFind(pcode);
        // Without a stored count the cell stays empty, which keeps an uncounted product apart from
        // one counted as 0.
        if (found != byProduct.constEnd()) {
            sp->SetText(cCount, n, found->qnt);
            sp->SetText(cChkCode, n, QString::number(found->code));
        }
        // Becomes RC14-RC11, count less book in the same row, so the difference follows a typed
        // count without a query: count 8 against book 10 gives -2.
        sp->SetFormula(cDiff, n, QStringLiteral("RC%1-RC%2").arg(int(cCount)).arg(int(cBook)));
        UserPrompt::ProgressStep();
    }
    UserPrompt::ProgressFinish();
    // A shorter list cannot take the old row: with row 12 remembered and 8 rows found the cursor
    // goes to row 1.
    sp->SetActiveCell(cCount, remembered > 0 && remembered <= rows ? remembered : 1);
    return true;
}

void FrmRPT_InvnChk::spList_EditMode(int col, int row, int mode, bool changed)
{
    if (col != cCount || row < 1)
        return;
    // Mode 1 is the start of an edit. The text kept here serves twice: to see at the end whether
    // the count really changed, and to put it back when StoreCount is refused.
    if (mode == 1) {
        m_sOldText = spList()->GetText(col, row);
        return;
    }
    if (!changed || spList()->GetText(col, row) == m_sOldText)
        return;
    StoreCount(row);
    spList()->setFocus();
}

bool FrmRPT_InvnChk::StoreCount(int row)
{
    fpSpread* sp = spList();
    const Stocktake::Key k = CurrentKey();
    const QString text = sp->GetText(cCount, row).trimmed();
    // An emptied cell is no count: the product is left out of "오차맞춤"
    // rather than counted as 0.
    std::optional<double> qnt;
    if (!text.isEmpty())
        qnt = VbVal(text);
    long code = 0;
    const Stocktake::Outcome o = Stocktake::SetCount(k, sp->GetText(cPCode, row), qnt, code);
    if (o != Stocktake::Outcome::Done) {
        if (o == Stocktake::Outcome::Closed)
            StockMove::ShowClosedMonth();
        else
            modMsgBox::MsgInfo(QStringLiteral("자료저장 실패"));
        sp->SetText(cCount, row, m_sOldText);
        return false;
    }
    // SetCount hands back the code; when it is 0 the hidden cell is emptied rather than showing 0.
    sp->SetText(cChkCode, row, code ? QString::number(code) : QString());
    return true;
}

void FrmRPT_InvnChk::btnSaveDiff_Click()
{
    fpSpread* sp = spList();
    if (sp->MaxRows() == 0) {
        modMsgBox::MsgInfo(QStringLiteral("오차를 맞출 자료가 없습니다. 조회를 먼저 하세요."));
        return;
    }
    const Stocktake::Key k = CurrentKey();
    // The form of the date is tested first, because Known compares dates as text and MonthOpen
    // takes the date as it stands.
    if (!BookStock::IsDay(k.dealdate)) {
        modMsgBox::MsgInfo(QStringLiteral("날짜형식이 맞지 않습니다."));
        m_hcDate->setFocus();
        return;
    }
    if (!MonthOpen(k))
        return;
    // A book stock cut short by a purge would give false differences, and those would be stored as
    // adjustments.
    if (!BookStock::Known(k.dealdate)) {
        modMsgBox::MsgInfo(BookStock::UnknownText(k.dealdate));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("오차분만큼 재고조정을 하여 현재고를 실사재고와 맞추는 작업입니다.\n\n정말 처리 하시겠습니까?")) !=
        modMsgBox::AnsYes)
        return;
    // The differences from the stored counts and the book stock as the save
    // finds them, not from the figures of the last query.
    QStringList listed;
    // Just the products in the grid are handed over: after a query narrowed to one class the
    // counts of other classes are not adjusted.
    for (int r = 1; r <= sp->MaxRows(); ++r)
        listed << sp->GetText(cPCode, r);
    int stored = 0;
    const Stocktake::Outcome o = Stocktake::SaveCountedDifferences(k, listed, stored);
    if (o == Stocktake::Outcome::Closed) {
        StockMove::ShowClosedMonth();
        return;
    }
    if (o != Stocktake::Outcome::Done) {
        modMsgBox::MsgInfo(QStringLiteral("재고조정 저장에 실패하여 아무것도 저장되지 않았습니다."));
        return;
    }
    modMsgBox::MsgInfo(QString::number(stored) + QStringLiteral("건의 자료가 저장되었습니다."));
    Refresh_Sheet();
}

void FrmRPT_InvnChk::btnClearJego_Click()
{
    fpSpread* sp = spList();
    if (sp->MaxRows() == 0) {
        modMsgBox::MsgInfo(QStringLiteral("초기화 할 자료가 없습니다. 조회를 먼저 하세요."));
        return;
    }
    const Stocktake::Key k = CurrentKey();
    if (!MonthOpen(k))
        return;
    if (modMsgBox::MsgYesNo(QStringLiteral("실사재고량(현재고)을 모두 0으로 맞추는 처리입니다.\n정말 처리 하시겠습니까?")) != modMsgBox::AnsYes)
        return;
    std::vector<Stocktake::Count> zeros;
    // Rows already showing 0 are skipped, while an empty cell counts as different: the texts
    // empty, 5 and 0 give two counts to store.
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (sp->GetText(cCount, r) != QLatin1String("0"))
            zeros.push_back({0, sp->GetText(cPCode, r), 0});
    const Stocktake::Outcome o = Stocktake::SetCounts(k, zeros);
    if (o == Stocktake::Outcome::Closed) {
        StockMove::ShowClosedMonth();
        return;
    }
    if (o != Stocktake::Outcome::Done) {
        modMsgBox::MsgInfo(QStringLiteral("자료저장 실패"));
        return;
    }
    // The zeros are shown first, then the normal adjustment runs with its own checks and question.
    // Declining that question leaves the zero counts stored without an adjustment.
    Refresh_Sheet();
    btnSaveDiff_Click();
}

void FrmRPT_InvnChk::btnRecDel_Click()
{
    if (spList()->MaxRows() == 0) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 자료가 없습니다. 조회를 먼저 하세요."));
        return;
    }
    const Stocktake::Key k = CurrentKey();
    if (!MonthOpen(k))
        return;
    if (modMsgBox::MsgYesNo(k.dealdate + QStringLiteral("일 해당창고의 모든 실사재고량과 오차맞춤한 자료를 한꺼번에 삭제합니다.\n"
                                                         "즉, 재고실사 전으로 되돌립니다.\n\n정말 처리하시겠습니까?")) != modMsgBox::AnsYes)
        return;
    // Only the key is passed, so load place, class and product narrow nothing here: a grid showing
    // one product still undoes the whole warehouse for that date.
    const Stocktake::Outcome o = Stocktake::Undo(k);
    if (o == Stocktake::Outcome::Closed) {
        StockMove::ShowClosedMonth();
        return;
    }
    if (o != Stocktake::Outcome::Done) {
        modMsgBox::MsgInfo(QStringLiteral("실사자료 삭제에 실패하여 아무것도 바뀌지 않았습니다."));
        return;
    }
    Refresh_Sheet();
}

QString FrmRPT_InvnChk::PrintCentre() const
{
    QString centre = QStringLiteral("( 일자: ") + m_hcDate->Text() + QStringLiteral(", 사업장: ") + SiteText() + QStringLiteral(", 창고: ") +
                     SHouseText();
    if (!cmbLoadPlace()->currentText().isEmpty())
        centre += QStringLiteral(", ") + cmbLoadPlace()->currentText();
    return centre + QStringLiteral(" )");
}
