/*
 * Carries what the safety-stock windows share: the choice controls, grid design, order sheet,
 * purchase orders, printing and export. A derived window passes its column numbers in Cols, places
 * the controls in its own layout and fills the grid; the code here reaches cells only through
 * m_cols. The grid is also the working data: quantities and prices are read back from its cells,
 * including what the user typed. DesignList() must run before DesignOrderSheet(), which copies its
 * headings, and FinishList() comes after the rows are written, since it adds the total row that
 * DataRows() leaves out.
 */
#include "stocktake/SafeStockForm.h"
#include "core/db/modMain_sel.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "orders/OrderBook.h"
#include "stocktake/ListPrint.h"
#include "stockrpt/StockReportCommon.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/controls/MasterForms.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"
#include "core/util/Clock.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>

SafeStockForm::SafeStockForm(const QString& formName, const QString& kindKey, int kinds, Cols cols, bool logPrints, QWidget* parent)
    : StockViewForm(formName, QStringLiteral("적정보유량 미달현황"), parent), m_cols(std::move(cols)), m_kindKey(kindKey), m_kinds(kinds),
      m_logPrints(logPrints)
{
    m_cboMode = new QComboBox(this);
    m_cboMode->setObjectName(QStringLiteral("cboMode"));
    const QStringList names{QStringLiteral("모든상품"), QStringLiteral("적정보유 관리상품"), QStringLiteral("적정보유 미달상품"),
                            QStringLiteral("예상소진 관리상품")};
    // Keeps the first kinds names, so a window can offer fewer; their order must match
    // SafeStock::Kind because the index is used as the kind.
    m_cboMode->addItems(names.mid(0, kinds));
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFindType(0);
    m_hcDate = new HCDate(this);
    m_hcDate->setObjectName(QStringLiteral("hcDate"));
    m_hcDate->setMinimumSize(120, 24);
    m_btnOrderSheet = new QPushButton(QStringLiteral("발주서 F6"), this);
    m_btnOrderSheet->setObjectName(QStringLiteral("btnOrderSheet"));
    m_btnPurchase = new QPushButton(QStringLiteral("발주등록"), this);
    m_btnPurchase->setObjectName(QStringLiteral("btnPurchase"));
    for (QPushButton* b : {m_btnOrderSheet, m_btnPurchase})
        b->setAutoDefault(false);
    m_spOrd = new fpSpread(this);
    m_spOrd->setObjectName(QStringLiteral("spOrd"));
    // Stays hidden: this grid only holds the rows that go to the order sheet preview.
    m_spOrd->hide();
    m_hint = new QLabel(this);

    // This list keeps its own print log rule.
    disconnect(btnPrint(), nullptr, this, nullptr);
    disconnect(btnExcel(), nullptr, this, nullptr);
    connect(btnPrint(), &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(btnExcel(), &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_btnOrderSheet, &QPushButton::clicked, this, Slot("btnOrderSheet_Click", [this] { btnOrderSheet_Click(); }));
    connect(m_btnPurchase, &QPushButton::clicked, this, Slot("btnPurchase_Click", [this] { btnPurchase_Click(); }));
    // The Visible() test keeps changes made while the window is still being set up from being
    // saved or starting a query.
    connect(m_cboMode, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!Visible() || i < 0)
            return;
        // Stored under the window's own key, so each kind of list remembers its own choice.
        VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), m_kindKey, QString::number(i));
        Guarded("Refresh_Sheet", [this] {
            spList()->SetMaxRows(0);
            Refresh_Sheet();
        });
    });
    for (HCCombo* c : {hcmbSHouse(), cmbPCls()})
        connect(c, &HCCombo::Click, this, [this] {
            if (Visible())
                Guarded("Refresh_Sheet", [this] {
                    spList()->SetMaxRows(0);
                    Refresh_Sheet();
                });
        });
    // A new site changes whose suppliers the box offers.
    connect(hcmbBPlace(), &HCCombo::Click, this, [this] {
        // Three fields parted by null characters, the middle one empty and the site code last.
        m_fbCust->SetFilterVal(QStringLiteral("0") + QChar(0) + QChar(0) + QString::number(SiteCode()));
    });
}

QHBoxLayout* SafeStockForm::ChoiceRow()
{
    auto* top = new QHBoxLayout;
    top->addWidget(Label(QStringLiteral("구   분:")));
    top->addWidget(m_cboMode);
    top->addWidget(hcmbBPlace(), 1);
    top->addWidget(Label(QStringLiteral("창고:")));
    top->addWidget(hcmbSHouse(), 1);
    top->addWidget(Label(QStringLiteral("상품분류:")));
    top->addWidget(cmbPCls(), 1);
    return top;
}

void SafeStockForm::AddOutputButtons(QHBoxLayout* row)
{
    row->addWidget(m_btnPurchase);
    row->addWidget(m_btnOrderSheet);
    row->addWidget(btnPrint());
    row->addWidget(btnExcel());
}

// heads needs an entry for every column, in column order, as heads[c - 1] is read without a length
// test. ccode2 is passed separately because only its hiding is needed here.
void SafeStockForm::DesignList(const std::vector<std::pair<const char*, double>>& heads, int ccode2)
{
    fpSpread* sp = spList();
    modSpread60::CommonSpreadDesign(sp, false, true, true, true, true);
    sp->SetMaxCols(m_cols.count);
    for (int c = 1; c <= m_cols.count; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(heads[size_t(c - 1)].first));
        sp->SetColWidth(c, heads[size_t(c - 1)].second);
        // Only the order quantity and the price can be edited; the green background set below
        // marks the same two columns.
        modSpread60::SetColLock(sp, c, false, c != m_cols.order && c != m_cols.price);
    }
    for (int c : {m_cols.order, m_cols.price}) {
        sp->SetCol(c);
        sp->SetRow(-1);
        sp->SetBackColor(fpSpread::RGB(224, 255, 224));
    }
    modSpread60::SetNumberCell(sp, m_cols.sheetPack, 0, true, -1, true);
    modSpread60::SetNumberCell(sp, m_cols.order, modMain::QtyDecimals, true, -1, true);
    modSpread60::SetNumberCell(sp, m_cols.price, modMain::PriceDecimals, true, -1, true);
    modSpread60::SetNumberCell(sp, m_cols.amount, modMain::AmountDecimals, true, -1, true);
    // Hidden, yet still readable: btnPurchase_Click() takes a row's supplier from ccode1.
    for (int c : {m_cols.ccode1, ccode2})
        modSpread60::SetColHidden(sp, c, true);
}

// Opens the product editor modally on one product. The caller, if given, is handed to the editor;
// without one, the user is told that the edit will not show in the open list.
void SafeStockForm::EditProduct(const QString& pcode, QWidget* caller)
{
    auto* ed = qobject_cast<MasterEditorForm*>(FormRegistry::Make(QStringLiteral("FrmProd_save")));
    // The cast gives null both when the registry makes no form and when the form is not a
    // MasterEditorForm.
    if (!ed) {
        modMsgBox::MsgInfo(QStringLiteral("상품 등록 화면이 아직 준비되지 않았습니다."));
        return;
    }
    ed->Load();
    ed->SetFormMode(2, caller, pcode);
    modFrmCtrl::MoveFormByCtrl(ed, m_cboMode, 2, 3);
    ed->ShowModal(this);
    ed->Unload();
    if (caller)
        return;
    const QString key = QStringLiteral("부족재고현황 상품수정설명");
    // The question comes up only until it is answered with yes, which stores the skip mark.
    if (VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("MSGSKIP"), key) != QLatin1String("1") &&
        modMsgBox::MsgYesNo(QStringLiteral("상품정보 수정내용은 현화면(부족재고현황)에 바로 적용되지 않고, 다시 열때부터 적용됩니다.\n\n"
                                           "다음부터 이 메시지를 생략할까요?")) == modMsgBox::AnsYes)
        VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("MSGSKIP"), key, QStringLiteral("1"));
}

void SafeStockForm::LoadLists()
{
    bool ok = false;
    int kind = VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), m_kindKey, QStringLiteral("2")).toInt(&ok);
    // A stored value that is no number or lies outside this window's kinds falls back to 2, the
    // products below safety stock. With three kinds, a stored 3 becomes 2.
    if (!ok || kind < 0 || kind >= m_kinds)
        kind = 2;
    {
        // Signals are blocked so that restoring the choice neither saves it again nor starts a
        // query.
        const QSignalBlocker quiet(m_cboMode);
        m_cboMode->setCurrentIndex(kind);
    }
    modMain::FillPClassTree(cmbPCls(), true, 0, false);
    modMain::FillSHouseCombo(hcmbSHouse(), true, 0, 3440);
    modMain::FillOfficeCombo(hcmbBPlace(), true);
    // The logged-in site can only be found once the list has been filled.
    hcmbBPlace()->FindCODE(QString::number(modMain::CurSiteCode), true);
    StockRpt::LockSiteList(hcmbBPlace());
    m_hcDate->SetText(Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
    m_fbCust->SetText(QString());
    m_fbCust->SetCODE(QString());
    m_fbCust->SetFilterVal(QStringLiteral("0"));
    spList()->SetMaxRows(0);
}

SafeStock::Options SafeStockForm::BaseOptions() const
{
    SafeStock::Options o;
    // The combo index is the kind itself. Period, reference day and window keep their defaults
    // here; a window that uses them must set them on the result.
    o.kind = m_cboMode->currentIndex();
    o.site = SiteCode();
    o.scode = SHouseCode();
    o.classPath = ClassPath();
    o.supplier = m_fbCust->CODE();
    return o;
}

int SafeStockForm::DataRows() const
{
    const int n = spList()->MaxRows();
    // The total row is known by the tag in its heading cell, not by its position alone, so the
    // count is also right before the total is added. Eleven products plus the total give 11.
    return n > 0 && spList()->GetCellTag(0, n) == modSpread60::TagGrandTotal ? n - 1 : n;
}

void SafeStockForm::FinishList(int remembered)
{
    fpSpread* sp = spList();
    const int rows = sp->MaxRows();
    // An empty list gets no total row.
    if (rows == 0)
        return;
    // A remembered row that no longer exists gives way to the first: row 8 in a list of 5 becomes
    // row 1. This uses the count taken before the total row is added, so the selection cannot land
    // on it.
    sp->SetActiveCell(m_cols.order, remembered > 0 && remembered <= rows ? remembered : 1);
    modSpread60::AddGrandTotalRow(sp, 1, true, QStringLiteral("[합 계]"), fpSpread::RGB(224, 240, 224));
    for (int c : {m_cols.order, m_cols.amount})
        modSpread60::SetColSumFormula(sp, c, true);
}

// The sheet keeps the list's column numbers and hides the columns not in sheetShown, so
// btnOrderSheet_Click() can copy cells under the same number.
void SafeStockForm::DesignOrderSheet()
{
    fpSpread* sh = m_spOrd;
    modSpread60::CommonSpreadDesign(sh, true, true, true, true, true);
    sh->SetMaxCols(m_cols.sheetCols);
    for (int c = 1; c <= m_cols.sheetCols; ++c) {
        sh->SetText(c, 0, spList()->GetText(c, 0));
        modSpread60::SetColHidden(sh, c, std::find(m_cols.sheetShown.begin(), m_cols.sheetShown.end(), c) == m_cols.sheetShown.end());
    }
    modSpread60::SetNumberCell(sh, m_cols.sheetPack, 0, true, -1, true);
    modSpread60::SetNumberCell(sh, m_cols.order, modMain::QtyDecimals, true, -1, true);
}

void SafeStockForm::btnOrderSheet_Click()
{
    fpSpread* sp = spList();
    fpSpread* sh = m_spOrd;
    sh->SetMaxRows(0);
    // Sized for the largest possible case first and cut down to the n rows used after copying.
    // Clearing before that drops the rows of an earlier sheet.
    sh->SetMaxRows(sp->MaxRows());
    int n = 0;
    for (int r = 1; r <= DataRows(); ++r) {
        // An empty quantity cell counts as 0 and is skipped, like a typed 0.
        if (VbVal(sp->GetText(m_cols.order, r)) == 0)
            continue;
        ++n;
        for (int c = 1; c <= m_cols.sheetCols; ++c)
            sh->SetText(c, n, sp->GetText(c, r));
    }
    sh->SetMaxRows(n);
    ListPrint::Preview(this, sh, QStringLiteral("발주서"), OrderCentre(), {1, 0.5, 0.5, 0.5, 0.5}, m_logPrints);
}

QString SafeStockForm::OrderCentre() const
{
    QString centre = QStringLiteral("( 발주일자: ") + m_hcDate->Text();
    if (!m_fbCust->CODE().isEmpty())
        centre += QStringLiteral(", ") + m_fbCust->Text();
    return centre + QStringLiteral(" )");
}

QString SafeStockForm::PrintCentre() const
{
    QString centre = QStringLiteral("( ") + SHouseText();
    if (!m_fbCust->CODE().isEmpty())
        centre += QStringLiteral(", 구매처: ") + m_fbCust->Text();
    return centre + QStringLiteral(", 사업장: ") + SiteText() + QStringLiteral(" )");
}

void SafeStockForm::btnPrint_Click()
{
    ListPrint::Preview(this, spList(), Caption(), PrintCentre(), {}, m_logPrints);
}

void SafeStockForm::btnExcel_Click()
{
    // An empty result means no file was written, so no log row is made; otherwise one is written
    // if this window logs its output.
    if (!modExcel_sp::ExportToExcelFile(spList(), QStringLiteral("Sheet1"), true, false, false, true, true).isEmpty() && m_logPrints)
        modMain_sel::WriteExportLog(this, 1);
}

// Turns the rows with a quantity into one purchase order per supplier and returns how many were
// made. It first collects all lines in memory, then asks, and only then writes.
int SafeStockForm::btnPurchase_Click()
{
    fpSpread* sp = spList();
    const QString chosen = m_fbCust->CODE();
    QMap<QString, std::vector<OrderLine>> bySupplier;
    int noSupplier = 0;
    for (int r = 1; r <= DataRows(); ++r) {
        const double qnt = VbVal(sp->GetText(m_cols.order, r));
        if (qnt == 0)
            continue;
        // A supplier chosen in the box takes every line, even those of products with another main
        // supplier. Without a choice each row goes to its own main supplier.
        const QString supplier = chosen.isEmpty() ? sp->GetText(m_cols.ccode1, r) : chosen;
        if (supplier.isEmpty()) {
            // Counted rather than silently dropped, so that the message can say how many products
            // are left out or why there is nothing to order.
            ++noSupplier;
            continue;
        }
        OrderLine l;
        l.pcode = sp->GetText(m_cols.pcode, r);
        l.pname = sp->GetText(m_cols.pname, r);
        l.pnorm = sp->GetText(m_cols.pnorm, r);
        l.ordqnt = qnt;
        l.price = VbVal(sp->GetText(m_cols.price, r));
        bySupplier[supplier].push_back(l);
    }
    if (bySupplier.isEmpty()) {
        modMsgBox::MsgInfo(noSupplier ? QStringLiteral("발주량이 있는 상품에 주매입처가 지정되어 있지 않습니다.\n구매처를 선택한 후 다시 하세요.")
                                      : QStringLiteral("발주량이 입력된 상품이 없습니다."));
        return 0;
    }
    QString ask = QString::number(bySupplier.size()) + QStringLiteral("곳의 매입처로 발주서를 등록합니다.");
    if (noSupplier)
        ask += QStringLiteral("\n주매입처가 없는 ") + QString::number(noSupplier) + QStringLiteral("개 상품은 제외됩니다.");
    // Nothing has been stored up to this point, so declining leaves no trace.
    if (modMsgBox::MsgYesNo(ask + QStringLiteral("\n\n정말 처리 하시겠습니까?")) != modMsgBox::AnsYes)
        return 0;
    int made = 0;
    for (auto it = bySupplier.cbegin(); it != bySupplier.cend(); ++it) {
        OrderHeader h;
        h.part = 0;
        h.ccode = it.key();
        h.orddate = m_hcDate->Text();
        // Reset for each supplier so that its lines share one order and do not join the previous
        // one. If it is still 0 after a failure, there is no order to remove.
        long ordno = 0;
        bool whole = true;
        for (const OrderLine& l : it.value()) {
            int seq = 0;
            if (!OrderBook::InsertDetail(ordno, h, l, seq)) {
                whole = false;
                break;
            }
        }
        if (!whole) {
            // Half an order is no order.
            if (ordno)
                OrderBook::DeleteOrder(ordno);
            // The first failure also ends the run for the remaining suppliers, while orders
            // already completed stay. If the second of three suppliers fails, the third is not
            // tried and the message reports 1.
            break;
        }
        ++made;
    }
    modMsgBox::MsgInfo(QString::number(made) + QStringLiteral("건의 발주서가 등록되었습니다."));
    return made;
}

// F3 (F1 + 2) moves to the kind choice and F6 (F1 + 5) opens the order sheet, both without Shift,
// Ctrl or Alt. The key is set to 0 once used; other keys go on to StockViewForm.
void SafeStockForm::Form_KeyDown(int* key, int shift)
{
    if (shift == 0 && *key == VbKeys::F1 + 2) {
        *key = 0;
        m_cboMode->setFocus();
        return;
    }
    if (shift == 0 && *key == VbKeys::F1 + 5) {
        *key = 0;
        // Called directly rather than through the button, so it needs its own Guarded() wrapper.
        Guarded("btnOrderSheet_Click", [this] { btnOrderSheet_Click(); });
        return;
    }
    StockViewForm::Form_KeyDown(key, shift);
}
