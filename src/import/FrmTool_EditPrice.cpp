/*
 * Changes the unit price of voucher lines already stored, for one side (purchases or sales), a
 * period and an optional customer, group or product. btnStart_Click checks the input and asks for
 * confirmation, then ProcStart reads the matching lines and works through them one by one. Each
 * changed line has its own transaction, which also moves the customer balance by the difference
 * and can save the new price as special or base price. Lines changed, or left alone for a discount
 * or a conflict, go to a log file of the run, which is opened at the end.
 */
#include "import/FrmTool_EditPrice.h"
#include "core/db/CommonOptions.h"
#include "core/db/BalanceRule.h"
#include "core/db/ShownRow.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMain_SQL_Price.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMain_SQL_Trans_Price.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/Cp949.h"
#include "core/util/DesktopOpener.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/modMainLook.h"
#include "vouchers/LineDiscount.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("Config_Form");
// One opener for all instances of the window; while it is empty, the log goes to DesktopOpener.
FrmTool_EditPrice::LogOpener g_opener;

// A setting never saved reads as "0", so the check boxes start unticked and the price method
// starts at 0.
QString setting(const char* key)
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), kSection, QString::fromUtf8(key), QStringLiteral("0"));
}
void saveSetting(const char* key, const QString& v) { VbSettings::SaveSetting(AppEnv::AppTitle(), kSection, QString::fromUtf8(key), v); }

// The word also begins the log file's name, so ProcStart and writeLogLine must both take it from
// here to reach the same file.
QString word(int side) { return side == 0 ? QStringLiteral("매입") : QStringLiteral("매출"); }
QString plain(double v) { return modMath::DecimalText(v); }
}

void FrmTool_EditPrice::SetLogOpener(LogOpener f) { g_opener = std::move(f); }

// Builds the controls first and connects them last, so the initial choice of the sales side runs
// no handler; Form_Load sets the matching customer filter itself.
FrmTool_EditPrice::FrmTool_EditPrice(QWidget* parent) : TaskForm(QStringLiteral("FrmTool_EditPrice"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("전표단가 일괄변경"));
    auto* root = new QVBoxLayout(this);
    auto* note1 = new QLabel(QStringLiteral("- 이미 처리된 전표의 단가를 한꺼번에 변경하는 기능입니다."), this);
    auto* note2 = new QLabel(QStringLiteral("- 변경후 되돌리기는 불가능하기 때문에 신중히 처리바랍니다.(백업권장)"), this);
    note2->setStyleSheet(QStringLiteral("color: red;"));
    root->addWidget(note1);
    root->addWidget(note2);

    auto* sideBox = new QGroupBox(QStringLiteral("전표구분"), this);
    auto* sl = new QHBoxLayout(sideBox);
    auto* sideGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        m_side[i] = new QRadioButton(word(i), sideBox);
        m_side[i]->setObjectName(QStringLiteral("optSaleBuy_%1").arg(i));
        sideGroup->addButton(m_side[i], i);
        sl->addWidget(m_side[i]);
    }
    m_side[1]->setChecked(true);
    root->addWidget(sideBox);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("기간:"), this), 0, 0);
    m_date = new HCTerm(this);
    m_date->setObjectName(QStringLiteral("htDate"));
    g->addWidget(m_date, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("거래처:"), this), 1, 0);
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    g->addWidget(m_fbCust, 1, 1);
    m_cboGroup = new QComboBox(this);
    m_cboGroup->setObjectName(QStringLiteral("cboGroup"));
    g->addWidget(m_cboGroup, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("상품:"), this), 2, 0);
    m_fbProd = new ucFindBox(this);
    m_fbProd->setObjectName(QStringLiteral("fbProd"));
    m_fbProd->SetFindType(1);
    g->addWidget(m_fbProd, 2, 1);
    m_chkAllProd = new QCheckBox(QStringLiteral("전체상품"), this);
    m_chkAllProd->setObjectName(QStringLiteral("chkAllProd"));
    g->addWidget(m_chkAllProd, 2, 2);
    root->addLayout(g);

    auto* priceBox = new QGroupBox(QStringLiteral("단가"), this);
    auto* pl = new QGridLayout(priceBox);
    auto* methodGroup = new QButtonGroup(this);
    // Methods 0 (fixed price) and 1 (percentage) have no caption because their input field stands
    // beside the button; method 2 has a caption and no field.
    for (int i = 0; i < 3; ++i) {
        m_method[i] = new QRadioButton(i == 2 ? QStringLiteral("다중단가 재계산") : QString(), priceBox);
        m_method[i]->setObjectName(QStringLiteral("optPrice_%1").arg(i));
        methodGroup->addButton(m_method[i], i);
        pl->addWidget(m_method[i], i, 0);
    }
    for (int i = 0; i < 2; ++i) {
        m_price[i] = new HCText(priceBox);
        m_price[i]->setObjectName(QStringLiteral("htPrice_%1").arg(i));
        m_price[i]->SetAcceptType(1);
        m_price[i]->SetShowSeparate(true);
        m_price[i]->SetText(QStringLiteral("0"));
        pl->addWidget(m_price[i], i, 1);
    }
    // Matches the starting value 0 of m_iPrevMethod: only the field of the current method is
    // enabled.
    m_price[1]->SetEnabled(false);
    pl->addWidget(new QLabel(QStringLiteral("원"), priceBox), 0, 2);
    pl->addWidget(new QLabel(QStringLiteral("%인상/인하"), priceBox), 1, 2);
    pl->addWidget(new QLabel(QStringLiteral("(예: 10%, -10%)"), priceBox), 1, 3);
    pl->addWidget(new QLabel(QStringLiteral("(매입가대비 재계산)"), priceBox), 2, 1, 1, 2);
    root->addWidget(priceBox);

    m_chkToday = new QCheckBox(QStringLiteral("기간내 오늘이 포함될 경우 알림(실수방지)"), this);
    m_chkToday->setObjectName(QStringLiteral("chkToDayMsg"));
    m_chkSaveSP = new QCheckBox(QStringLiteral("변경단가 특별단가에 저장하기"), this);
    m_chkSaveSP->setObjectName(QStringLiteral("ChkSaveSPPrice"));
    m_chkSaveBase = new QCheckBox(QStringLiteral("변경단가 기초단가에 저장하기"), this);
    m_chkSaveBase->setObjectName(QStringLiteral("ChkSaveBasePrice"));
    for (QCheckBox* c : {m_chkToday, m_chkSaveSP, m_chkSaveBase})
        root->addWidget(c);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1_0"));
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    root->addWidget(m_progress);
    auto* bar = new QHBoxLayout;
    m_btnStart = new QPushButton(QStringLiteral("시작"), this);
    m_btnStart->setObjectName(QStringLiteral("btnStart"));
    m_btnClose = new QPushButton(QStringLiteral("닫기"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    bar->addStretch();
    bar->addWidget(m_btnStart);
    bar->addWidget(m_btnClose);
    root->addLayout(bar);

    // A change of choice toggles two buttons, one off and one on; the test lets only the newly
    // chosen one act.
    for (int i = 0; i < 3; ++i)
        connect(m_method[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Guarded("optPrice_Click", [this, i] { optPrice_Click(i); });
        });
    for (int i = 0; i < 2; ++i)
        connect(m_side[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Guarded("optSaleBuy_Click", [this] { optSaleBuy_Click(); });
        });
    connect(m_chkAllProd, &QCheckBox::clicked, this, Slot("chkAllProd_Click", [this] { chkAllProd_Click(); }));
    // clicked is not emitted by setChecked, so loading the saved ticks in Form_Load does not write
    // them back.
    connect(m_chkSaveSP, &QCheckBox::clicked, this, [this] { saveCheck(m_chkSaveSP, "단가일괄변경시 특별단가저장"); });
    connect(m_chkSaveBase, &QCheckBox::clicked, this, [this] { saveCheck(m_chkSaveBase, "단가일괄변경시 기초단가저장"); });
    connect(m_chkToday, &QCheckBox::clicked, this, [this] { saveCheck(m_chkToday, "단가일괄변경시 오늘알림"); });
    connect(m_btnStart, &QPushButton::clicked, this, Slot("btnStart_Click", [this] { btnStart_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    resize(600, 480);
}

// Stores a tick as "1" or "0" under the key Form_Load reads, and only while the window is visible.
void FrmTool_EditPrice::saveCheck(QCheckBox* box, const char* key)
{
    if (Visible())
        saveSetting(key, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void FrmTool_EditPrice::Form_Load()
{
    m_loading = true;
    modMain::InitFormLook(this, true);
    m_date->ToDay();
    // Must be set before the method is chosen below, since optPrice_Click disables the field of
    // the previous method by this index.
    m_iPrevMethod = 0;
    // The filter takes the side number as text; 1 fits the sales side the constructor selected.
    m_fbCust->SetFilterVal(QStringLiteral("1"));
    m_fbCust->SetText(QString());
    m_fbProd->SetText(QString());
    m_sLogPath = QDir(AppEnv::AppPath()).filePath(QStringLiteral("log"));
    QDir().mkpath(m_sLogPath);
    // The fixed price takes as many decimals as unit prices have, the percentage none.
    m_price[0]->SetDecPlace(short(modMain::PriceDecimals));
    m_price[1]->SetDecPlace(0);
    m_chkSaveSP->setChecked(setting("단가일괄변경시 특별단가저장") == QLatin1String("1"));
    m_chkSaveBase->setChecked(setting("단가일괄변경시 기초단가저장") == QLatin1String("1"));
    m_chkToday->setChecked(setting("단가일괄변경시 오늘알림") == QLatin1String("1"));
    int method = int(VbVal(setting("단가일괄변경시 계산법")));
    // A stored value outside 0 to 2, such as 5, would index past the three buttons, so it falls
    // back to the fixed price.
    if (method < 0 || method > 2)
        method = 0;
    // setChecked on a button already checked emits no signal, so the handler is then called
    // directly; otherwise the toggle calls it.
    if (m_method[method]->isChecked())
        optPrice_Click(method);
    else
        m_method[method]->setChecked(true);
    modMain::FillCustGroupCombo(m_cboGroup, 0, true);
    m_loading = false;
}

// Enables the field of the chosen method, disables that of the one before and remembers the choice
// for the next opening. Going from 1 to 2 only disables field 1, as method 2 has none; choosing
// the same method again leaves its field enabled.
void FrmTool_EditPrice::optPrice_Click(int index)
{
    if (index < 2) {
        m_price[index]->SetEnabled(true);
        m_price[index]->setFocusPolicy(Qt::StrongFocus);
    }
    if (m_iPrevMethod != index && m_iPrevMethod < 2) {
        m_price[m_iPrevMethod]->SetEnabled(false);
        m_price[m_iPrevMethod]->setFocusPolicy(Qt::NoFocus);
    }
    // Only now, since the lines above still need the previous index.
    m_iPrevMethod = short(index);
    saveSetting("단가일괄변경시 계산법", QString::number(index));
}

// The customer is cleared because the find box now searches with the other side's filter.
// Recalculation by multiple prices is enabled for sales only, but a button already checked stays
// checked when disabled, which is why btnStart_Click tests that pair again.
void FrmTool_EditPrice::optSaleBuy_Click()
{
    const int side = m_side[0]->isChecked() ? 0 : 1;
    m_fbCust->SetFilterVal(QString::number(side));
    m_fbCust->SetText(QString());
    m_method[2]->setEnabled(side == 1);
}

void FrmTool_EditPrice::chkAllProd_Click()
{
    m_fbProd->SetText(QString());
    const bool all = m_chkAllProd->isChecked();
    m_fbProd->SetEnabled(!all);
    m_method[0]->setEnabled(!all);
    // A disabled radio button keeps its check, so the choice is moved to the percentage; otherwise
    // one fixed price would be applied to every product. Unticking the box later enables the fixed
    // price again but does not choose it.
    if (all && m_method[0]->isChecked())
        m_method[1]->setChecked(true);
}

// Runs the checks from missing input to the final question, and any of them can end the run before
// a line is read or changed.
void FrmTool_EditPrice::btnStart_Click()
{
    using namespace modMsgBox;
    // ProcStart takes an empty product code as no product filter, so it is accepted only when all
    // products were asked for.
    if (m_fbProd->CODE().isEmpty() && !m_chkAllProd->isChecked()) {
        MsgInfo(QStringLiteral("상품이 입력되지 않았습니다."));
        m_fbProd->setFocus();
        return;
    }
    const QString from = m_date->Text1(), to = m_date->Text2();
    // Plain text comparison is enough, because year-month-day text sorts in date order.
    if (to < from) {
        MsgInfo(QStringLiteral("시작일자가 종료일자보다 큽니다."));
        m_date->setFocus();
        return;
    }
    const QString today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    // Both ends of the period count. The notice also stops the run: to include today, the user has
    // to untick the box.
    if (m_chkToday->isChecked() && from <= today && today <= to) {
        MsgInfo(QStringLiteral("기간내 오늘이 포함되었습니다."));
        m_date->setFocus();
        return;
    }
    if (m_side[0]->isChecked() && m_method[2]->isChecked()) {
        MsgInfo(QStringLiteral("단가계산방법을 선택하세요.\n매입인 경우 다중단가 재계산을 사용할 수 없습니다."));
        return;
    }
    // Without a customer the run covers the group chosen in the combo, or every customer when its
    // first entry is selected.
    if (m_fbCust->CODE().isEmpty() &&
        MsgYesNo(QStringLiteral("거래처가 입력되지 않아\n전거래처 또는 특정그룹을 대상으로 처리됩니다.\n정말 처리하시겠습니까?"), {}, false) != AnsYes) {
        m_fbCust->setFocus();
        return;
    }
    // A percentage of 0 is refused outright, whereas a fixed price of 0 is a possible price and
    // only needs a confirmation.
    if (m_method[1]->isChecked() && VbVal(m_price[1]->Text()) == 0) {
        MsgInfo(QStringLiteral("단가가 0%로 입력되었습니다."));
        m_price[1]->setFocus();
        return;
    }
    if (m_method[0]->isChecked() && VbVal(m_price[0]->Text()) == 0 &&
        MsgYesNo(QStringLiteral("단가를 정말 0으로 수정하시겠습니까?"), {}, false) != AnsYes)
        return;
    if (MsgYesNo(QStringLiteral("정말 시작하겠습니까?"), {}, false) != AnsYes)
        return;
    ProcStart();
}

// Reads the lines in one query and then handles them singly, so a failure in the middle leaves the
// lines before it changed and logged. Nothing here undoes a finished line.
void FrmTool_EditPrice::ProcStart()
{
    const int side = m_side[0]->isChecked() ? 0 : 1;
    const QString table = BalanceRule::LineTable(side);
    const QString closing = CommonOptions::Get(CommonOptions::CloseMonth);
    // Lines of closed months stay as the closing counted them, and only the
    // logged-in site's lines are the user's to change.
    QString sql = QStringLiteral("SELECT a.code, a.ccode, a.pcode, a.qnt, a.price, a.total, a.dc, a.dealdate, a.pname, a.pnorm, "
                                 "a.gatype, c.compalias, c.multypriceno, a.rowno FROM ") +
                  table +
                  QStringLiteral(" a JOIN customer c ON c.code = a.ccode WHERE a.dealdate >= ? AND a.dealdate <= ? AND a.tcode = 1 "
                                 "AND a.ocode = ?");
    // The values stand in the order of the question marks, so each condition added below must
    // append its value at the same time.
    SqlValues where{m_date->Text1(), m_date->Text2(), int(modMain::CurSiteCode)};
    if (!m_fbCust->CODE().isEmpty()) {
        // A customer takes precedence over the group, which is looked at only when no customer is
        // given.
        sql += QStringLiteral(" AND a.ccode = ?");
        where.push_back(m_fbCust->CODE());
    } else if (m_cboGroup->currentIndex() > 0) {
        sql += QStringLiteral(" AND c.gcode = ?");
        where.push_back(m_cboGroup->currentData().toInt());
    }
    if (!m_fbProd->CODE().isEmpty()) {
        sql += QStringLiteral(" AND a.pcode = ?");
        where.push_back(m_fbProd->CODE());
    }
    // The date is cut to year and month without the dash and must be greater than the closing
    // month, so lines of the closing month itself are left out. The closing value goes into a
    // copy, because the count below uses the same conditions without it.
    SqlResult all = modMySQL_Func::Query(sql + QStringLiteral(" AND REPLACE(LEFT(a.dealdate, 7), '-', '') > ?"),
                                         [&] { SqlValues v = where; v.push_back(closing); return v; }());
    if (all.Failed())
        all.Report("ProcStart", ErrObjKind::Form, Name());
    if (all.Empty()) {
        // Counts again without the closing condition, to tell a period with no lines from one
        // whose lines all lie in closed months.
        SqlResult closed = modMySQL_Func::Query(QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") x"), where);
        modMsgBox::MsgInfo(closed.Ok() && !closed.Empty() && closed.Row(0).Num(0) > 0
                               ? QStringLiteral("기간내 해당자료가 한건도 없습니다.\n(마감된 월의 전표는 변경할 수 없습니다.)")
                               : QStringLiteral("기간내 해당자료가 한건도 없습니다."));
        return;
    }
    // One step per line read, whatever becomes of it; a path that leaves the loop body early has
    // to advance the bar itself.
    m_progress->setRange(0, all.RowCount());
    m_progress->setValue(0);
    m_nEditCount[0] = m_nEditCount[1] = 0;
    m_nLeftCount = m_nStaleCount = 0;
    // One name for the whole run, made once so that all its lines are appended to the same file.
    m_sLogFile = QStringLiteral("전표단가일괄변경_") + Clock::Now().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".txt");
    const int method = m_method[0]->isChecked() ? 0 : m_method[1]->isChecked() ? 1 : 2;
    for (const SqlRow& r : all.Rows()) {
        const QString code = r.Text(0), ccode = r.Text(1), pcode = r.Text(2), date = r.Text(7);
        const double qnt = r.Num(3), oldPrice = r.Num(4), oldTotal = r.Num(5), dc = r.Num(6);
        const int gatype = r.Int(10);
        double price = 0;
        bool skip = false;
        if (method == 0) {
            price = VbVal(m_price[0]->Text());
        } else if (method == 1) {
            // An old price of 1200 becomes 1320 with 10 and 1080 with -10, rounded to the decimals
            // of unit prices.
            price = modMath::RoundNum(oldPrice * (100 + VbVal(m_price[1]->Text())) / 100, modMain::PriceDecimals);
        } else if (r.Int(12) <= 0) {
            // A customer with no multiple price number above 0 has nothing to recalculate from;
            // the line is passed over without a count or a log entry.
            skip = true;
        } else {
            const double rate = -1;
            // Looked up with the line's own date and customer, not with today's, so lines of one
            // product can get different prices.
            price = modMain_SQL::GetSlipUnitPrice(pcode, date, side, ccode, true, false, rate, false);
        }
        // A line that already has the new price is not written, and so its price is not saved as
        // special or base price either.
        if (!skip && price != oldPrice) {
            double amount = 0, tax = 0;
            // Fills amount and tax through its reference parameters; the checks and the total
            // below rest on them.
            modMain_SQL::CalcSupplyVAT(ccode, pcode, qnt, price, amount, tax);
            // A discount the new price leaves no room for (or of the wrong
            // sign) is not the tool's to change: the line stays, named in the log.
            if (const QString why = LineDiscount::Reason(amount, tax, dc); !why.isEmpty()) {
                ++m_nLeftCount;
                writeLogLine(QStringLiteral("변경안함 ") + word(side) + QLatin1Char(' ') + date + QLatin1Char(' ') + r.Text(11) +
                                 QLatin1Char(' ') + r.Text(8) + QLatin1Char(' ') + r.Text(9) + QLatin1Char(' ') + r.Text(4) +
                                 QStringLiteral(" -> ") + plain(price) + QStringLiteral(" (") + why + QStringLiteral(" 금액: ") +
                                 plain(amount + tax) + QStringLiteral(", 할인: ") + plain(dc) + QLatin1Char(')'),
                             side);
                m_progress->setValue(m_progress->value() + 1);
                continue;
            }
            // The stored discount is kept: 10000 plus tax 1000 less a discount of 500 gives 10500.
            // The customer balance then moves only by the difference between the new and the old
            // line, each first converted by LineBalance for the line's gatype.
            const double total = amount + tax - dc;
            const double change = BalanceRule::LineBalance(total, gatype) - BalanceRule::LineBalance(oldTotal, gatype);
            // The line as it was read, every figure the new one is made of:
            // a line changed or deleted meanwhile elsewhere is left as stored.
            ShownRow shown;
            // tcode and ocode are not among the columns read; the query's conditions fix them at 1
            // and the current site, so those values are compared.
            shown.Row(r.Text(13))
                .Text("ccode", ccode)
                .Text("pcode", pcode)
                .Text("dealdate", date)
                .Number("qnt", qnt)
                .Number("price", oldPrice)
                .Number("total", oldTotal)
                .Number("dc", dc)
                .Number("gatype", gatype)
                .Number("tcode", 1)
                .Number("ocode", modMain::CurSiteCode);
            // Set inside the transaction and read after it, because Run also succeeds for a line
            // left alone; the flags tell the two cases apart.
            bool changed = false, stale = false;
            SqlResult w = SqlTransaction::Run([&](SqlTransaction& tx) {
                changed = stale = false;
                // Checked inside the transaction, before the first write. Failed ends it with an
                // error, while any other result than Same ends it successfully with nothing
                // written.
                const ShownRow::Held held = shown.Lock(tx, table, QStringLiteral("code = ?"), {code});
                if (held == ShownRow::Held::Failed)
                    return false;
                if (held != ShownRow::Held::Same) {
                    stale = true;
                    return true;
                }
                SqlResult u = tx.Execute(QStringLiteral("UPDATE ") + table +
                                             QStringLiteral(" SET price = ?, amount = ?, tax = ?, dc = ?, total = ? WHERE code = ?"),
                                         {price, amount, tax, dc, total, code});
                if (!u.Ok())
                    return false;
                // This call and the two price saves give back no result here, so tx.Failed() is
                // asked after them, before the line counts as changed. They belong in this
                // transaction so that line, balance and saved prices change together.
                if (change != 0)
                    modMain_SQL_Trans::UpdateCustBaln(ccode, change, side);
                if (m_chkSaveSP->isChecked())
                    modMain_SQL_Trans::SaveSpecialPrice(date, price, pcode, ccode, side);
                if (m_chkSaveBase->isChecked())
                    modMain_SQL_Trans::UpdateProdPrice(price, pcode, side);
                if (tx.Failed())
                    return false;
                changed = true;
                return true;
            });
            // A line whose transaction failed meets neither this condition nor the next: it enters
            // no count and no log line, and the loop goes on.
            if (w.Ok() && stale) {
                ++m_nStaleCount;
                writeLogLine(QStringLiteral("변경안함 ") + word(side) + QLatin1Char(' ') + date + QLatin1Char(' ') + r.Text(11) +
                                 QLatin1Char(' ') + r.Text(8) + QLatin1Char(' ') + r.Text(9) + QLatin1Char(' ') + r.Text(4) +
                                 QStringLiteral(" (다른 곳에서 수정되었거나 삭제된 자료입니다)"),
                             side);
            }
            if (w.Ok() && changed) {
                // Counted before logging, since WriteLog prints the counter as the line's running
                // number, beginning with 0001.
                ++m_nEditCount[side];
                WriteLog(date + QLatin1Char(' ') + r.Text(11) + QLatin1Char(' ') + r.Text(8) + QLatin1Char(' ') + r.Text(9) +
                             QLatin1Char(' ') + r.Text(4) + QStringLiteral(" -> ") + plain(price) + QLatin1Char('(') +
                             plain(price - oldPrice) + QLatin1Char(')'),
                         side);
            }
        }
        m_progress->setValue(m_progress->value() + 1);
    }
    // A run works on one side, so one of the two counters is always 0 here.
    QString done = QString::number(m_nEditCount[0] + m_nEditCount[1]) + QStringLiteral("건의 자료가 수정되었습니다.");
    if (m_nLeftCount > 0)
        done += QStringLiteral("\n") + QString::number(m_nLeftCount) +
                QStringLiteral("건은 할인금액이 변경된 금액에 맞지 않아 그대로 두었습니다.(로그 참조)");
    if (m_nStaleCount > 0)
        done += QStringLiteral("\n") + QString::number(m_nStaleCount) +
                QStringLiteral("건은 다른 곳에서 수정되었거나 삭제되어 그대로 두었습니다.(로그 참조)");
    modMsgBox::MsgInfo(done);
    const QString log = QDir(m_sLogPath).filePath(word(side) + m_sLogFile);
    // The file comes into being with the first logged line; when nothing was changed or left alone
    // with a reason, there is none to open.
    if (QFile::exists(log)) {
        if (g_opener)
            g_opener(log);
        else
            DesktopOpener::Open(log);
    }
}

// Puts the running number, padded to four digits (7 gives 0007, 12345 stays whole), and the side
// before the line. The number is filled in before the names are joined on, so a percent sign in a
// product name is not taken for a placeholder.
void FrmTool_EditPrice::WriteLog(const QString& line, int side)
{
    writeLogLine(QStringLiteral("%1 ").arg(m_nEditCount[side], 4, 10, QLatin1Char('0')) + word(side) + QLatin1Char(' ') + line, side);
}

// Opens, appends and closes the file for each line, so what was logged stays on disk if the run
// breaks off. The text is written as CP949 with its own CR LF, as the file is not opened in text
// mode. A failure shows a message but undoes nothing: a changed line is already stored by then.
void FrmTool_EditPrice::writeLogLine(const QString& line, int side)
{
    QFile f(QDir(m_sLogPath).filePath(word(side) + m_sLogFile));
    const QString text = line + QStringLiteral("\r\n");
    if (!f.open(QIODevice::Append) || f.write(Cp949::FromUnicode(text)) < 0)
        modMsgBox::ShowBox(QStringLiteral("Error (로그파일을 기록할 수 없습니다: ") + f.fileName() +
                               QStringLiteral(") in procedure WriteLog of Form FrmTool_EditPrice"),
                           {}, modMsgBox::StyleCritical);
}
