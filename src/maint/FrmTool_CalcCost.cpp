/*
 * Lets the user change the shared stock valuation options and recalculates costs at the site's
 * present purchase prices. Form_Load shows the stored options with m_loading set, so filling the
 * controls does not save them again; later changes go from the click handlers to the option store
 * and, for the two combo boxes, to modMain's values too. One button corrects sales lines with a
 * single statement, the other works through production runs with a transaction for each. Both take
 * their lower date limit from FirstOpenDate; the period on the form counts for production runs
 * only.
 */
#include "maint/FrmTool_CalcCost.h"
#include "core/db/CommonOptions.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modLockMon.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "maint/RepairCommon.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/modMainLook.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// These texts are the keys under which the options are stored. Form_Load reads and the click
// handlers write with the same constants, so a changed spelling would lose touch with the values
// saved so far.
const QString kMethod = QStringLiteral("재고금액계산법");
const QString kMethodSub = QStringLiteral("재고금액계산법sub");
const QString kAddVat = QStringLiteral("매입원가부가세포함");

// Options are kept as text, so the default is passed as text too and the result is turned into a
// number here; int() cuts off a fraction.
int optionNumber(const QString& name, const QString& def) { return int(VbVal(modMain_SQL::GetOption(name, def))); }

// The combo handlers update modMain's values in this program only. Other running workstations keep
// what they have loaded, so the user is asked to restart those that enter sales slips.
void restartNotice()
{
    modMsgBox::MsgInfo(QStringLiteral("계산법 변경시 다른 컴퓨터에 실시간 적용되지 않습니다.\r\n\r\n"
                                      "정확한 계산을 위해서는 매출전표 등록처리를 하는\r\n\r\n"
                                      "모든 컴퓨터들을 다시 시작해야 합니다."));
}
}

QString FrmTool_CalcCost::FirstOpenDate()
{
    const QString close = CommonOptions::Get(CommonOptions::CloseMonth);
    // An empty closing month and "000000" both mean that nothing is closed. Callers get an empty
    // text then and must be ready for it.
    if (close.isEmpty() || close == QStringLiteral("000000"))
        return {};
    // The closed month itself stays shut, so the next month's first day is the limit: "202312"
    // goes to "202401" and comes out as "2024-01-01".
    return modLockMon::Dashed(modLockMon::AddMonths(close, 1)) + QStringLiteral("-01");
}

FrmTool_CalcCost::FrmTool_CalcCost(QWidget* parent) : TaskForm(QStringLiteral("FrmTool_CalcCost"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("매출원가 계산"));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    cboCalcType = new QComboBox(this);
    cboCalcType->setObjectName(QStringLiteral("cboCalcType"));
    cboCalcTypeSub = new QComboBox(this);
    cboCalcTypeSub->setObjectName(QStringLiteral("cboCalcTypeSub"));
    chkAddVat = new QCheckBox(QStringLiteral("매입원가에 부가세 포함"), this);
    chkAddVat->setObjectName(QStringLiteral("chkAddVat"));
    hmDate = new HCTerm(this);
    hmDate->setObjectName(QStringLiteral("hmDate"));
    grid->addWidget(new QLabel(QStringLiteral("계산법:"), this), 0, 0);
    grid->addWidget(cboCalcType, 0, 1);
    grid->addWidget(cboCalcTypeSub, 0, 2);
    grid->addWidget(chkAddVat, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("기간:"), this), 1, 0);
    grid->addWidget(hmDate, 1, 1, 1, 3);
    root->addLayout(grid);
    for (const char* n : {"- 자료의 양에 따라 처리시간이 다소 길어질 수도 있습니다.",
                          "- 매출원가가 상이하거나, 재고금액 계산법이 바뀐 경우만 처리하세요."})
        root->addWidget(new QLabel(QString::fromUtf8(n), this));
    auto* buttons = new QHBoxLayout;
    btnStart = new QPushButton(QStringLiteral("계산시작"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnMakeCost = new QPushButton(QStringLiteral("세트원가 재계산"), this);
    btnMakeCost->setObjectName(QStringLiteral("btnMakeCost"));
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addStretch();
    buttons->addWidget(btnStart);
    buttons->addWidget(btnMakeCost);
    buttons->addWidget(btnClose);
    root->addLayout(buttons);

    // The handlers are connected before Form_Load fills the controls, so they also run during
    // loading. Their m_loading and isVisible() tests keep that from being taken for a user's
    // change.
    connect(cboCalcType, &QComboBox::currentIndexChanged, this,
            Slot("cboCalcType_Click", [this] { cboCalcType_Click(); }));
    connect(cboCalcTypeSub, &QComboBox::currentIndexChanged, this,
            Slot("cboCalcTypeSub_Click", [this] { cboCalcTypeSub_Click(); }));
    connect(chkAddVat, &QCheckBox::toggled, this, Slot("chkAddVat_Click", [this] { chkAddVat_Click(); }));
    connect(btnStart, &QPushButton::clicked, this, Slot("btnStart_Click", [this] { btnStart_Click(); }));
    connect(btnMakeCost, &QPushButton::clicked, this, Slot("btnMakeCost_Click", [this] { btnMakeCost_Click(); }));
    connect(btnClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmTool_CalcCost::Form_Load()
{
    // Must be set before the first control is filled and cleared only after the last one.
    // Otherwise opening the form could write options back and show the restart notice.
    m_loading = true;
    modMain::InitFormLook(this, true);
    hmDate->ToDay();
    modMain::StockValueMethod = short(optionNumber(kMethod, QStringLiteral("0")));
    modMain::StockValueSub = short(optionNumber(kMethodSub, QStringLiteral("0")));
    modMain::FillStockValueMethod(cboCalcType, cboCalcTypeSub, modMain::StockValueMethod, modMain::StockValueSub);
    // Called directly because filling the box need not change its index, and then no signal comes.
    // With m_loading set, the call only shows or hides the controls that depend on the method.
    cboCalcType_Click();
    chkAddVat->setChecked(optionNumber(kAddVat, QStringLiteral("1")) != 0);
    btnMakeCost->setVisible(modMain::UseSetProd && modMain::SetProdMode == 1);
    m_loading = false;
}

void FrmTool_CalcCost::Form_Unload(int*)
{
    // Only a workstation whose report work database is open has the table.
    if (modReport::g_oRptConn && modReport::g_oRptConn->State() == AdoConnection::StateOpen)
        modReport::ClearTable(QStringLiteral("invnlist"));
}

void FrmTool_CalcCost::cboCalcType_Click()
{
    // The method code is the entry's data, or its position when it carries none. With nothing
    // selected this gives -1, which hides both dependent controls and is not saved.
    const int code = cboCalcType->currentData().isValid() ? cboCalcType->currentData().toInt() : cboCalcType->currentIndex();
    cboCalcTypeSub->setVisible(code == 1);
    chkAddVat->setVisible(code == 0);
    if (m_loading || !isVisible() || code < 0)
        return;
    modMain_SQL::SetOption(kMethod, QString::number(code));
    modMain::StockValueMethod = short(code);
    restartNotice();
}

void FrmTool_CalcCost::cboCalcTypeSub_Click()
{
    // Unlike the method above, the sub-method is stored as its position in the list, so reordering
    // the entries would change the meaning of stored values.
    const int pos = cboCalcTypeSub->currentIndex();
    if (m_loading || !isVisible() || pos < 0)
        return;
    modMain_SQL::SetOption(kMethodSub, QString::number(pos));
    modMain::StockValueSub = short(pos);
    restartNotice();
}

void FrmTool_CalcCost::chkAddVat_Click()
{
    if (m_loading || !isVisible())
        return;
    modMain_SQL::SetOption(kAddVat, chkAddVat->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void FrmTool_CalcCost::AutoCalc(const QString&, const QString&)
{
    // This call does not come through a Slot wrapper as the button's does, so it is guarded here.
    Guarded("ProcCalc_BASE", [this] { ProcCalc_BASE(); });
}

void FrmTool_CalcCost::btnStart_Click() { ProcCalc_BASE(); }

// Sets each line's cost to quantity times the present purchase price: 3 pieces at 700 with a cost
// of 2000 become 2100, while a line already at 2100 is not written. The inner joins leave out
// lines whose product has no product_d row for the current site.
void FrmTool_CalcCost::ProcCalc_BASE()
{
    // One statement on the server; lines of closed months keep the cost they
    // were closed with.
    const SqlResult r = modMySQL_Func::Execute(
        QStringLiteral("UPDATE sale s INNER JOIN product_m m ON s.pcode = m.code "
                       "INNER JOIN product_d d ON m.code = d.pcode AND d.ocode = ? "
                       "SET s.cost = s.qnt * d.buyprice "
                       "WHERE s.qnt <> 0 AND s.cost <> s.qnt * d.buyprice AND s.gatype <> 2 AND s.ocode = ? "
                       "AND s.pcode <> '000000' AND s.dealdate >= ?"),
        {int(modMain::CurSiteCode), int(modMain::CurSiteCode), FirstOpenDate()});
    // An unknown outcome is reported like a failure, so the completion box appears only when the
    // statement is known to have run.
    if (r.Failed() || r.Unknown()) {
        r.Report(QStringLiteral("ProcCalc_BASE"), ErrObjKind::Form, QStringLiteral("FrmTool_CalcCost"));
        return;
    }
    if (isVisible())
        modMsgBox::MsgInfo(QStringLiteral("매출원가 계산이 완료되었습니다."));
}

void FrmTool_CalcCost::btnMakeCost_Click()
{
    QString from = hmDate->Text1();
    const QString to = hmDate->Text2();
    const QString open = FirstOpenDate();
    // Dates are compared as text, which gives calendar order for the yyyy-MM-dd form. A period
    // wholly in closed months ends up with from later than to; BETWEEN then finds nothing and the
    // user reads that there is no production data.
    if (!open.isEmpty() && from < open)
        from = open;
    const SqlResult runs = modMySQL_Func::Query(
        QStringLiteral("SELECT code, pcucost FROM makelist_m WHERE ocode = ? AND maketype <> 1 "
                       "AND dealdate BETWEEN ? AND ? ORDER BY code"),
        {int(modMain::CurSiteCode), from, to});
    if (runs.Failed()) {
        runs.Report(QStringLiteral("btnMakeCost_Click"), ErrObjKind::Form, QStringLiteral("FrmTool_CalcCost"));
        return;
    }
    if (runs.Empty()) {
        modMsgBox::MsgInfo(QStringLiteral("생산자료가 없습니다."));
        return;
    }
    const RepairCommon::FreshReads fresh;
    FrmProgress::SetFormMode(QStringLiteral("생산원가 계산중..."), runs.RowCount());
    // A run that fails is counted and the loop goes on. The runs before and after it keep their
    // new prices, since each has its own transaction.
    int failed = 0;
    for (const SqlRow& run : runs.Rows()) {
        const long long code = run.Long(0);
        if (code > 0) {
            // A run's components and its price change together.
            const SqlResult t = SqlTransaction::Run([&](SqlTransaction& tx) {
                const SqlResult parts = tx.Query(
                    QStringLiteral("SELECT d.pcode, d.unitqnt, pd.buyprice FROM makelist_d d "
                                   "INNER JOIN product_m m ON d.pcode = m.code "
                                   "INNER JOIN product_d pd ON m.code = pd.pcode AND pd.ocode = ? WHERE d.code = ?"),
                    {int(modMain::CurSiteCode), code});
                if (!parts.Ok())
                    return false;
                // Sums unit quantity times purchase price over the components, and the run's own
                // pcucost is added at the end. Components of 2 x 500 and 3 x 100 with a pcucost of
                // 200 give 1300 + 200 = 1500. A run without components gets its pcucost alone.
                double sum = 0;
                for (const SqlRow& p : parts.Rows()) {
                    // The row is found by run and product, so a product listed twice in a run gets
                    // the same price on both rows, while each row adds its own quantity to the
                    // sum.
                    if (!tx.Execute(QStringLiteral("UPDATE makelist_d SET price = ? WHERE code = ? AND pcode = ?"),
                                    {p.Num(2), code, p.Text(0)})
                             .Ok())
                        return false;
                    sum += p.Num(1) * p.Num(2);
                }
                return tx.Execute(QStringLiteral("UPDATE makelist_m SET price = ? WHERE code = ?"), {sum + run.Num(1), code})
                    .Ok();
            });
            if (!t.Ok())
                ++failed;
        }
        // Steps for skipped and failed runs too, because the bar was set up with the count of all
        // rows.
        FrmProgress::ProgInc();
    }
    FrmProgress::Unload();
    if (failed > 0)
        modMsgBox::MsgWarn(QStringLiteral("생산원가 계산중 %1건의 생산자료를 저장하지 못했습니다.").arg(failed));
}

namespace MaintForms {
// Makes the form available under its name; the registry calls the function to create one when it
// is needed.
void RegisterCalcCost()
{
    FormRegistry::Register(QStringLiteral("FrmTool_CalcCost"), [] { return new FrmTool_CalcCost; });
}
}
