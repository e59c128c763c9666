// FrmSlip_sale: the documents and the neighbouring windows of the voucher:
// statement, tax invoice, spreadsheet, order book, price history, recent
// purchases, profit, short ledger, message, telephone and the customer's
// record. Each window is opened by its registered name and takes the
// voucher's customer, day or product; a window that is not there yet says so.
#include "core/db/modMain_SQL.h"
#include "masters/modSMSLink.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMsgBox.h"
#include "core/db/modMain_sel.h"
#include "masters/FrmCust_save.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/SSPanel.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/Twips.h"
#include "ui/grid/modFrmCtrl.h"
#include "vouchers/FrmSlip_sale.h"
#include "vouchers/OrderHandOff.h"
#include <QDate>
#include <QFrame>
#include <QVariant>

// An already loaded window is normally reused with whatever it shows. With fresh it is unloaded
// before Get, so that nothing of an earlier customer or period is left in it. The result can be
// null and callers must test it.
TaskForm* FrmSlip_sale::OpenByName(const QString& name, const QString& label, bool fresh)
{
    if (!FormRegistry::IsRegistered(name)) {
        FormRegistry::Missing(name);
        return nullptr;
    }
    if (fresh)
        if (TaskForm* f = FormRegistry::Find(name))
            f->Unload();
    return FormRegistry::Get(name);
}

namespace {
// The period box of a report window: from and to.
void setPeriod(TaskForm* f, const QString& from, const QString& to)
{
    // The box is reached by object name and properties, so this code needs no knowledge of its
    // class; a window without such a box is left as it is.
    if (QObject* box = f->findChild<QObject*>(QStringLiteral("hmDate"))) {
        box->setProperty("Text1", from);
        box->setProperty("Text2", to);
    }
}

void setCustomer(TaskForm* f, const QString& name, const QString& code)
{
    // An empty name and code are written as well, which clears a customer left in a reused window.
    if (auto* box = f->findChild<ucFindBox*>(QStringLiteral("fbCust"))) {
        box->SetText(name);
        box->SetCODE(code);
    }
}
}

void FrmSlip_sale::btnPrnSale_Click()
{
    // The sales test stands first, so in purchase mode the user is not asked about a right that
    // does not matter there.
    if (BusiMode() != 1 || !modMain_SQL::PassAuthority(QStringLiteral("FrmPrn_Sale"), QStringLiteral("거래명세표 발행")))
        return;
    if (!OpenByName(QStringLiteral("FrmPrn_sale"), QStringLiteral("거래명세표 발행"), true))
        return;
    // Without a customer nothing is printed and the window stays hidden.
    if (m_fbCust->CODE().isEmpty())
        return;
    // The statements of that customer and day print without the window.
    StatementStart s;
    s.date = GetRowDate(-2);
    s.custCode = m_fbCust->CODE();
    s.custName = m_fbCust->Text();
    FormRegistry::OpenWithInit(kPrnSale, s);
}

void FrmSlip_sale::btnPrnTax_Click()
{
    const bool sale = BusiMode() == 1;
    // The same name is used as the key of the right and as the registered window, so sales and
    // purchases are authorised separately.
    const QString name = sale ? QStringLiteral("FrmPrn_tax") : QStringLiteral("FrmTax_buy");
    const QString title = sale ? QStringLiteral("세금계산서 발행") : QStringLiteral("매입계산서 관리");
    if (!modMain_SQL::PassAuthority(name, title))
        return;
    TaskForm* f = OpenByName(name, title, true);
    if (!f)
        return;
    const QString day = GetRowDate(-2);
    // The sales invoice window queries the customer's lines of the day and
    // starts the issue as it opens.
    if (sale && FormRegistry::AcceptsStart<TaxIssueStart>(name)) {
        // This path hands everything over in one start value and leaves at once. A purchase, or a
        // sales window that takes no such start, is filled control by control below instead.
        FormRegistry::OpenWithInit(kPrnTax, TaxIssueStart{day, m_fbCust->CODE(), m_fbCust->Text()});
        return;
    }
    setPeriod(f, day, day);
    if (!m_fbCust->CODE().isEmpty()) {
        setCustomer(f, m_fbCust->Text(), m_fbCust->CODE());
        // Set only when a customer was handed over, and before Show, so that the window can
        // already see it while it opens.
        f->setProperty("m_bCalledSub", true);
    }
    f->Show();
}

void FrmSlip_sale::btnExcel_Click()
{
    // An empty result means that no export took place, and then nothing is logged.
    if (!modExcel_sp::ExportToExcelFile(m_spList, QStringLiteral("Sheet1"), true, false, false, true, true).isEmpty())
        modMain_sel::WriteExportLog(this, 1);
}

void FrmSlip_sale::btnOrdbook_Click()
{
    m_fbCust->txtName()->setFocus();
    OrderHandOff::Open(BusiMode(), m_fbCust->CODE(), m_fbCust->Text());
}

// Receipt (sales) or payment (purchases) for the customer on the active
// row's date; a card fee rate saved with it goes into that day's lines
// that carry none.
void FrmSlip_sale::btnPay_Click()
{
    // Opened without fresh, so a receipt window that is already loaded is used again.
    TaskForm* f = OpenByName(QStringLiteral("FrmSlip_recv"), BusiMode() == 1 ? QStringLiteral("입금전표") : QStringLiteral("출금전표"));
    if (!f)
        return;
    modFrmCtrl::MoveFormByCtrl(f, m_pnlList, 2, 5, 0, long(-Twips::Top(m_pnlList) / 2));
    QString rate;
    // The call runs directly and fills rate before returning. If the window has no matching
    // method, rate stays empty, counts as 0 and the fee step below is passed over.
    QMetaObject::invokeMethod(f, "PayFromSlip", Q_RETURN_ARG(QString, rate), Q_ARG(int, BusiMode()),
                              Q_ARG(QString, m_fbCust->CODE()), Q_ARG(QString, GetRowDate(-2)));
    auto* date = f->findChild<HCDate*>(QStringLiteral("hdField0"));
    if (VbVal(rate) != 0 && date) {
        // The day comes from the receipt window and not from the grid row, since the date there is
        // the one the rate belongs to. The grid's cell holds just the day, so 2026-12-16 is cut to
        // "16" for the comparison.
        const QString day = date->Text().right(2);
        fpSpread* sp = m_spList;
        // Stops before the last row, which is the blank input line and has nothing stored. With a
        // rate of 2.5, a line of that day at 0 takes it, while one already at 1.8 keeps its own.
        for (int r = 1; r < sp->MaxRows(); ++r) {
            if (sp->GetText(SlipCol::Day, r) != day || VbVal(sp->GetText(SlipCol::ChargeRate, r)) != 0)
                continue;
            // Plays a typed edit: mode 1 opens the cell, mode 0 with changeMade true finishes it.
            // The finished edit is what stores the line; SetText alone would change only what the
            // grid shows.
            spList_EditMode(SlipCol::ChargeRate, r, 1, false);
            sp->SetText(SlipCol::ChargeRate, r, rate);
            spList_EditMode(SlipCol::ChargeRate, r, 0, true);
        }
    }
    // Runs even when no fee rate was applied, because a receipt or payment changes the customer's
    // balance by itself.
    DispSumInfo(GetRowDate(-2), false);
    DispCustPoint();
    FocusGrid();
}

void FrmSlip_sale::btnPriceList_Click()
{
    if (m_fbCust->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 거래처를 입력하세요."));
        m_fbCust->txtName()->setFocus();
        return;
    }
    const int row = m_spList->ActiveRow();
    // Without an active data row the code stays empty and the user gets the same message as on a
    // line without a product.
    const QString pcode = row > 0 ? m_spList->GetText(SlipCol::PCode, row) : QString();
    if (pcode.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 상품이 입력된 라인에 커서를 두고 클릭하세요."));
        return;
    }
    TaskForm* f = OpenByName(QStringLiteral("FrmSPrice_list"), QStringLiteral("단가변동"));
    if (!f)
        return;
    // The query has to run before ShowModal, which returns only when the window is closed. The
    // method is looked up by name and argument types at run time, so a changed signature there
    // would not show up when compiling here.
    QMetaObject::invokeMethod(f, "FindRecords", Q_ARG(QString, m_fbCust->CODE()), Q_ARG(QString, pcode), Q_ARG(int, BusiMode()),
                              Q_ARG(int, 1));
    f->ShowModal(this);
    f->Unload();
}

void FrmSlip_sale::btnBuyList_Click()
{
    const int row = m_spList->ActiveRow();
    const QString pcode = row > 0 ? m_spList->GetText(SlipCol::PCode, row) : QString();
    const QString text = row > 0 ? modBasic::MakeNameNorm(m_spList->GetText(SlipCol::PName, row), m_spList->GetText(SlipCol::PNorm, row))
                                 : QString();
    // The right has a key of its own, ending in _B, though the window opened is FrmRPT_sale_date;
    // InitForm then gets 0, the purchase mode.
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmRPT_sale_date_B"), QStringLiteral("일자별 매입현황")))
        return;
    TaskForm* f = OpenByName(QStringLiteral("FrmRPT_sale_date"), QStringLiteral("일자별 매입현황"), true);
    if (!f)
        return;
    QMetaObject::invokeMethod(f, "InitForm", Q_ARG(int, 0));
    QString from, to;
    BuyListPeriod(GetRowDate(-2), modMain::StockValueMethod, modMain::StockValueSub, from, to);
    setPeriod(f, from, to);
    // The test is numeric: an empty code counts as no product, and the product box is then left
    // alone.
    if (VbVal(pcode) != 0) {
        if (auto* box = f->findChild<ucFindBox*>(QStringLiteral("fbProd"))) {
            box->SetText(text);
            box->SetCODE(pcode);
        }
    }
    // Without a product the list opens unqueried.
    QObject* returns = f->findChild<QObject*>(QStringLiteral("cmbBanpum"));
    // Includes the null test of the box, so the two uses under skip need none.
    const bool skip = VbVal(pcode) == 0 && returns;
    if (skip)
        returns->setProperty("Tag", QStringLiteral("SKIP_EVENT"));
    // Comes after the period and the product, so that a query it sets off already finds them. The
    // tag holds that query back when there is no product and is cleared right after, so later
    // changes by the user work normally.
    f->setProperty("ReturnFilter", QStringLiteral("반품제외"));
    if (skip)
        returns->setProperty("Tag", QString());
    modFrmCtrl::FormFocus(f);
}

void FrmSlip_sale::BuyListPeriod(const QString& day, int method, int sub, QString& from, QString& to)
{
    const QDate d = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    from.clear();
    to.clear();
    // For a day that cannot be read both ends stay empty.
    if (!d.isValid())
        return;
    auto first = [](const QDate& x) { return QDate(x.year(), x.month(), 1).toString(QStringLiteral("yyyy-MM-dd")); };
    auto last = [](const QDate& x) {
        // The month is padded to two digits, so January goes in as "01".
        return modDate2::GetMonthEnd(QString::number(x.year()), QString::number(x.month()).rightJustified(2, QLatin1Char('0')));
    };
    // Under any method but 1 the averaging period is ignored and the whole month of the day is
    // taken: 2026-02-10 gives 2026-02-01 up to the end of February.
    if (method != 1) {
        from = first(d);
        to = last(d);
        return;
    }
    // For 2026-01-15, 0 gives that day alone, 1 gives January, 2 gives 2025-12-01 to 2026-01-31
    // and 3 gives the whole of 2026. Other values leave both ends empty.
    switch (sub) {
    case 0: from = to = day; break;
    case 1: from = first(d); to = last(d); break;
    case 2: from = first(d.addMonths(-1)); to = last(d); break;
    case 3:
        from = QString::number(d.year()) + QStringLiteral("-01-01");
        to = QString::number(d.year()) + QStringLiteral("-12-31");
        break;
    default: break;
    }
}

void FrmSlip_sale::btnCalcProfit_Click()
{
    // The right is checked before the window is created, so a refusal loads nothing.
    if (modMain_SQL::PassAuthority(QStringLiteral("FrmTool_CalcCost"), QStringLiteral("매출원가 재계산")))
        if (TaskForm* f = OpenByName(QStringLiteral("FrmTool_CalcCost"), QStringLiteral("매출원가 재계산")))
            modFrmCtrl::FormFocus(f);
}

void FrmSlip_sale::btnShowProfitList_Click()
{
    if (modMain_SQL::PassAuthority(QStringLiteral("FrmRPT_profit"), QStringLiteral("영업이익 현황")))
        if (TaskForm* f = OpenByName(QStringLiteral("FrmRPT_profit"), QStringLiteral("영업이익 현황")))
            modFrmCtrl::FormFocus(f);
}

void FrmSlip_sale::btnQuery2_Click()
{
    // A ledger that is already open is reused without asking for the right again and without
    // InitForm, which would otherwise set it up a second time; only the customer changes.
    TaskForm* f = FormRegistry::Find(QStringLiteral("FrmRPT_ledger2"));
    if (!f) {
        if (!modMain_SQL::PassAuthority(QStringLiteral("FRMRPT_LEDGER2_S"), QStringLiteral("매출장 약식")))
            return;
        f = OpenByName(QStringLiteral("FrmRPT_ledger2"), QStringLiteral("매출장 약식"));
        if (!f)
            return;
        QMetaObject::invokeMethod(f, "InitForm", Q_ARG(int, 1));
    }
    modFrmCtrl::FormFocus(f);
    setCustomer(f, m_fbCust->Text(), m_fbCust->CODE());
    // Runs the ledger's own handler for a successful look-up, so that it takes in the customer
    // just written into its box.
    QMetaObject::invokeMethod(f, "fbCust_AfterFind", Q_ARG(bool, true));
}

void FrmSlip_sale::btnSMS_Click()
{
    modSMSLink::TransSMS(m_pnlInfo[2]->Caption(), m_fbCust->Text(), false, QString());
}

void FrmSlip_sale::btnTel_Click()
{
    if (m_fbCust->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처 선택후 [전화걸기]버튼을 누르세요."));
        m_fbCust->txtName()->setFocus();
        return;
    }
    // The main window asks and dials through the caller-ID unit.
    QWidget* main = FormRegistry::MainWindow();
    // The call also fails when the main window offers no such method, and the message then covers
    // both cases.
    if (!main || !QMetaObject::invokeMethod(main, "AutoDialReady", Q_ARG(QString, m_pnlInfo[1]->Caption()),
                                            Q_ARG(QString, m_pnlInfo[2]->Caption())))
        modMsgBox::MsgInfo(QStringLiteral("전화걸기는 주 화면에서만 사용할 수 있습니다."));
}

void FrmSlip_sale::btnCustEdit_Click()
{
    if (m_fbCust->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("수정할 거래처가 선택되지 않았습니다."));
        FocusGrid();
        return;
    }
    // The cast is unchecked and relies on this name being registered for FrmCust_save itself;
    // registering another class under it would break the calls below.
    auto* ed = static_cast<FrmCust_save*>(FormRegistry::Make(QStringLiteral("FrmCust_save")));
    if (!ed) {
        // Reached when nothing could be made; OpenByName then reports a window that is not
        // registered.
        OpenByName(QStringLiteral("FrmCust_save"), QStringLiteral("거래처 등록"));
        return;
    }
    // Mode and customer must be set before ShowModal, which blocks until the user is done. The
    // editor is made for this one call and unloaded afterwards.
    ed->SetFormMode(2, 0, this, m_fbCust->CODE());
    modFrmCtrl::MoveFormByCtrl(ed, m_pnlTop, 2, 3, 0, 0);
    ed->ShowModal(this);
    ed->Unload();
    FocusGrid();
}
