/*
 * Shows the log of edited and deleted vouchers and deletes old entries from it. An edit is a
 * before row (part 0) and an after row (part 1) under one log number; a deletion is a row of part
 * 2. The form packs its conditions into an EditLogArgs, EditLogSql builds the statement, and
 * FillEditLog writes the result straight into the grid, relying on the sort by log number and part
 * to compare neighbouring rows. FillSheet also notes the highest log number, which RecDelete
 * passes to PurgeSaleLog so that entries logged after the listing survive.
 */
#include "detailrpt/FrmRPT_sale_editlog.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "core/db/Recordset.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modInputBox.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>

namespace DetailRpt {
namespace {
// The text ends at the log table so that EditLogSql can put the join to s2 before the other joins.
// FillEditLog finds fields by these names and aliases, so renaming one here means renaming it
// there. A customer or product that no longer exists shows its code instead: "00123" becomes
// "00123(?)".
const char* kCols =
    "SELECT s.logno, s.part, s.logtime, s.saleno, s.dealdate, s.ccode, COALESCE(c.compname, CONCAT(s.ccode, '(?)')) AS compname,"
    " s.pcode, COALESCE(p.name, CONCAT(s.pcode, '(?)')) AS pname, p.norm,"
    " s.qnt, s.price, s.amount, s.tax, s.dc, s.total, u.name AS uname, s.tradetype, d.name AS dename, m.name AS maname,"
    " s.packageno, s.receipttype, s.proof, s.message, s.bigo, s.countrate, s.chargerate"
    " FROM sale_log AS s";
// Outer joins keep a log row listed even when its customer, product, user, market or deliverer is
// gone.
const char* kJoins =
    " LEFT JOIN t_deliver AS d ON d.code = s.c_deliver LEFT JOIN t_market AS m ON m.code = s.c_market"
    " LEFT JOIN customer AS c ON s.ccode = c.code LEFT JOIN product_m AS p ON s.pcode = p.code"
    " LEFT JOIN local_user AS u ON s.regucode = u.code";

// The conditions on the row that decides (s, or the after row s2).
QString conditions(const EditLogArgs& a, const QString& t, bool before, SqlValues& v)
{
    // For a before row, t is its after row, so the pair is found by the edited date. If an edit
    // moved a voucher from 03-31 to 04-01, both rows belong to April and neither to March.
    QString w = QStringLiteral(" WHERE ") + t + QStringLiteral(".dealdate BETWEEN ? AND ?");
    v.push_back(a.from);
    v.push_back(a.to);
    if (a.site > 0) {
        w += QStringLiteral(" AND ") + t + QStringLiteral(".ocode = ?");
        v.push_back(a.site);
    }
    if (!a.pcode.isEmpty()) {
        w += QStringLiteral(" AND ") + t + QStringLiteral(".pcode = ?");
        v.push_back(a.pcode);
    }
    if (!a.regucode.isEmpty()) {
        w += QStringLiteral(" AND ") + t + QStringLiteral(".regucode = ?");
        v.push_back(a.regucode);
    }
    if (a.group > 0) {
        w += QStringLiteral(" AND c.gcode = ?");
        v.push_back(a.group);
    }
    if (a.market > 0) {
        w += QStringLiteral(" AND s.c_market = ?");
        v.push_back(a.market);
    }
    // The after and deleted rows are the first half's; the second takes
    // only before rows (part 0), which the first never does.
    if (before)
        w += QStringLiteral(" AND s.part = 0 AND s.qnt <> 0");
    else if (a.branch == 1)
        w += QStringLiteral(" AND s.part = 1");
    else if (a.branch == 2)
        w += QStringLiteral(" AND s.part = 2");
    else
        w += QStringLiteral(" AND (s.part = 2 OR s.part = 1)");
    // This value is bound last in each half, after the optional ones, as its placeholder also
    // comes last.
    w += QStringLiteral(" AND s.bmode = ?");
    v.push_back(a.bmode);
    return w;
}
}

QString EditLogSql(const EditLogArgs& a, SqlValues& v)
{
    // The values of the first half go in before those of the second. With no optional condition
    // that is from, to and bmode: three for the first half, six with the union.
    v.clear();
    QString sql = QString::fromLatin1(kCols) + QString::fromLatin1(kJoins) + conditions(a, QStringLiteral("s"), false, v);
    // Before rows stand above their after row; deletions only have none.
    // The halves are disjoint by their parts and every join is on a key, so
    // the rows need no sifting for duplicates.
    if (!a.hideBefore && a.branch != 2)
        sql += QStringLiteral(" UNION ALL ") + QString::fromLatin1(kCols) +
               QStringLiteral(" INNER JOIN sale_log AS s2 ON (s.logno = s2.logno AND s2.part = 1)") + QString::fromLatin1(kJoins) +
               conditions(a, QStringLiteral("s2"), true, v);
    // The sort covers the whole union. Part 0 before part 1 puts a before row directly above its
    // after row, and the colouring in FillEditLog depends on that.
    return sql + QStringLiteral(" ORDER BY logno, part");
}

std::vector<SaleRpt::Column> EditLogColumns()
{
    using SaleRpt::Cell;
    const double def = 8.5;
    // The position in this list is the column number. FillEditLog's field table and its fixed
    // numbers 1, 3, 8, 18 and 22 follow it, so a new column has to be added in both places.
    return {{QStringLiteral("구분"), 4.12},
            {QStringLiteral("로그번호"), 8, Cell::Text, true, 1},
            {QStringLiteral("수정일시"), 13.33, Cell::Text, false, 2},
            {QStringLiteral("전표번호"), 11, Cell::Text, false, 2},
            {QStringLiteral("전표일자"), 9.58, Cell::Text, false, 2},
            {QStringLiteral("거래처"), 9.25, Cell::Text, false, 2},
            {QStringLiteral("상  품  명"), 10.25, Cell::Text, false, 2},
            {QStringLiteral("규  격"), 9.5, Cell::Text, false, 2},
            {QStringLiteral("수량"), 4.12, Cell::Qty, false, 2},
            {QStringLiteral("단가"), 7.37, Cell::Price, false, 2},
            {QStringLiteral("공급가액"), 10, Cell::Amount, false, 2},
            {QStringLiteral("부가세"), 9, Cell::Amount, false, 2},
            {QStringLiteral("할  인"), 8.5, Cell::Amount, false, 2},
            {QStringLiteral("합계액"), 10, Cell::Amount, false, 2},
            {QStringLiteral("정산률"), def, Cell::Qty},
            {QStringLiteral("카드수수료"), def, Cell::Qty},
            {QStringLiteral("처리자"), 5.75},
            {QStringLiteral("거래구분"), def},
            {QStringLiteral("택배사"), def},
            {QStringLiteral("마켓"), def},
            {QStringLiteral("라벨링"), def},
            {QStringLiteral("선/착불"), def},
            {QStringLiteral("증빙서류"), def},
            {QStringLiteral("메시지"), def},
            {QStringLiteral("비고"), def}};
}

// Fills the grid in one pass from top to bottom, since the colouring compares a row with the
// finished one above it. The result set must stay alive and unchanged throughout, because the
// string views point into it.
SaleRpt::Run FillEditLog(fpSpread* sp, const SqlResult& rows, int rememberedRow)
{
    SaleRpt::Run run;
    // Clearing comes first because empty values are skipped below; a cell left from the previous
    // listing would otherwise keep its text or colour.
    sp->SetMaxRows(0);
    const int n = rows.RowCount();
    if (n == 0)
        return run;
    sp->SetMaxRows(n);
    const Recordset& rs = *rows.Records();
    // Result fields straight into their columns (0: the column is built below).
    const char* fields[] = {nullptr, "logno", nullptr, "saleno", "dealdate", "compname", "pname", nullptr, "qnt", "price", "amount",
                            "tax", "dc", "total", "countrate", "chargerate", "uname", nullptr, "dename", "maname", "packageno",
                            nullptr, "proof", "message", "bigo"};
    constexpr int kCols = 25;
    // Field positions are looked up by name once, not per cell. Index 0 is unused so that c is the
    // grid column, and -1 marks a column built by hand.
    int at[kCols + 1] = {};
    for (int c = 1; c <= kCols; ++c)
        at[c] = fields[c - 1] ? rows.Col(QString::fromLatin1(fields[c - 1])) : -1;
    const int cPart = rows.Col(QStringLiteral("part")), cTime = rows.Col(QStringLiteral("logtime")),
              cNorm = rows.Col(QStringLiteral("norm")), cTrade = rows.Col(QStringLiteral("tradetype")),
              cReceipt = rows.Col(QStringLiteral("receipttype"));
    // The fixed texts are shared by every row that shows them.
    const QString kEdit = QStringLiteral("수정"), kAfter = QStringLiteral("▶"), kDeleted = QStringLiteral("삭제"),
                  kBlank = QStringLiteral(" ");
    const QString kTrade[] = {QString(), QStringLiteral("마켓"), QStringLiteral("직거래"), QStringLiteral("자판기")};
    const QString kReceipt[] = {QString(), QStringLiteral("선불"), QStringLiteral("착불")};
    // A value equal to the one above shares its text: a before and after
    // row differ in a few fields, and most columns repeat down the list, so
    // most cells need no text of their own.
    QString above[kCols + 1];
    // Returns the cached text of column c, replacing it only when the value differs from the last
    // one seen there. Column 8 is skipped by the field loop and uses the same cache further down.
    auto text = [&](int c, QStringView v) -> const QString& {
        if (v != above[c])
            above[c] = v.toString();
        return above[c];
    };
    QStringView prevTime;  // views the record set, unchanged while filling
    QString when;
    int prevPart = -1;
    for (int i = 0; i < n; ++i) {
        const size_t r = size_t(i);
        const SqlRow record(&rs, r);
        const int row = i + 1;
        for (int c = 1; c <= kCols; ++c)
            if (at[c] >= 0) {
                const QStringView v = rs.View(r, at[c]);
                if (!v.isEmpty())
                    sp->SetText(c, row, text(c, v));
            }
        const int part = record.Int(cPart);
        // Any part other than 0 and 1 is labelled as deleted.
        sp->SetText(1, row, part == 0 ? kEdit : part == 1 ? kAfter : kDeleted);
        // "yymmddHHMM" as "20yy-mm-dd HH:MM".
        const QStringView t = rs.View(r, cTime);
        // The text is rebuilt only when the time changes, so a before and after row with the same
        // time share it. The first row is forced because an empty time would equal the initial
        // empty view. "2403051430" becomes "2024-03-05 14:30", exactly the 16 characters reserved.
        if (i == 0 || t != prevTime) {
            prevTime = t;
            when = QString();
            when.reserve(16);
            when += QLatin1String("20");
            when += t.mid(0, 2);
            when += QLatin1Char('-');
            when += t.mid(2, 2);
            when += QLatin1Char('-');
            when += t.mid(4, 2);
            when += QLatin1Char(' ');
            when += t.mid(6, 2);
            when += QLatin1Char(':');
            when += t.mid(8, 2);
        }
        sp->SetText(3, row, when);
        // An empty size, or the size of a product that is gone, shows as one blank.
        const QStringView norm = rs.View(r, cNorm);
        sp->SetText(8, row, norm.isEmpty() ? kBlank : text(8, norm));
        const int tt = record.Int(cTrade);
        // A code outside 1 to 3 leaves the cell empty; the test also keeps the index inside the
        // array. The next lookup is guarded the same way for 1 and 2.
        if (tt >= 1 && tt <= 3)
            sp->SetText(18, row, kTrade[tt]);
        const int rt = record.Int(cReceipt);
        if (rt >= 1 && rt <= 2)
            sp->SetText(22, row, kReceipt[rt]);
        if (part == 2) {
            // Column -1 colours the whole row, so a deletion is red across.
            sp->SetRow(row);
            sp->SetCol(-1);
            sp->SetForeColor(fpSpread::RGB(255, 0, 0));
        }
        // Blue for the cells an edit changed: the after row under its before row.
        if (part == 1 && prevPart == 0 && rs.View(r, at[2]) == rs.View(r - 1, at[2]))
            for (int c = 5; c <= sp->MaxCols(); ++c) {
                // The displayed texts are compared, from column 5 on, so the label, log number,
                // time and voucher number don't count. If the quantity goes from 10 to 12 and the
                // size stays, the quantity cell turns blue and the size cell doesn't. With the
                // before rows hidden there is no pair and nothing turns blue.
                if (sp->GetText(c, row) == sp->GetText(c, row - 1))
                    continue;
                sp->SetCol(c);
                sp->SetRow(row);
                sp->SetForeColor(fpSpread::RGB(0, 0, 255));
            }
        prevPart = part;
    }
    run.rows = n;
    // The cursor returns to the same row number, not to the same record. If row 8 was active and 5
    // rows come back, it goes to row 1.
    sp->SetActiveCell(6, rememberedRow >= 1 && rememberedRow <= n ? rememberedRow : 1);
    return run;
}

// Deletes the log up to and including the given day, but no entry above upTo. A site of 0 means
// every site. Returns the number of rows deleted, or -1 if the statement failed, and leaves a
// trace only when something was deleted.
long long PurgeSaleLog(const QDate& day, int site, long long upTo)
{
    QString sql = QStringLiteral("DELETE FROM sale_log WHERE logtime <= ? AND logno <= ?");
    // logtime is text of the form "yyMMddHHMM", so the bound for 2024-03-05 is "2403059999". That
    // is above "2403052359", the last minute of the day, and below "2403060000", the first of the
    // next.
    SqlValues v{day.toString(QStringLiteral("yyMMdd")) + QStringLiteral("9999"), upTo};
    if (site > 0) {
        sql += QStringLiteral(" AND ocode = ?");
        v.push_back(site);
    }
    const SqlResult r = modMySQL_Func::Execute(sql, v);
    if (r.Failed())
        return -1;
    if (r.Affected() > 0)
        WriteTrace(QStringLiteral("◈전표 수정내역 삭제 (") + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 이전 ") +
                   QString::number(r.Affected()) + QStringLiteral("건)"));
    return r.Affected();
}
}

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_sale_editlog");
    s.purgeNote = false;  // the edit log is never purged
    s.titleSale = QStringLiteral(
        "매출전표 수정/삭제 내역  ※환경설정에서 [매출전표] 수정 및 삭제시 기록 남기기에 체크한 경우만 내역이 기록됩니다.");
    s.controls = FrameSetup::Period | FrameSetup::Site | FrameSetup::Prod | FrameSetup::Person;
    s.personLabel = QStringLiteral("처리자:");
    return s;
}

// The query must select the code first and the name second. The entry for all stands at index 0,
// which Args() reads as no condition.
void fillCodes(QComboBox* c, const QString& sql)
{
    c->clear();
    c->addItem(QStringLiteral("전체"), 0);
    const SqlResult r = modMySQL_Func::Query(sql);
    for (const SqlRow row : r.Rows())
        c->addItem(row.Text(1), row.Int(0));
    c->setCurrentIndex(0);
}
}

FrmRPT_sale_editlog::FrmRPT_sale_editlog(QWidget* parent) : DetailFrame(setup(), parent)
{
    m_cmbCustGroup = AddCombo("cmbCustGroup", QStringLiteral("지역/그룹별:"));
    m_cmbMarket = AddCombo("cmbMarket", QStringLiteral("마켓:"));
    // The positions of these entries are the values of EditLogArgs::branch: 0 for both kinds, 1
    // for edits, 2 for deletions. Reordering them would change what is listed.
    m_cmbBranch = AddCombo("cmbBranch", QStringLiteral("구분:"), {QStringLiteral("구분"), QStringLiteral("수정"), QStringLiteral("삭제")});
    m_opBMode = new QButtonGroup(this);
    m_opBMode->setObjectName(QStringLiteral("opBMode"));
    auto* sale = new QRadioButton(QStringLiteral("매출"), this);
    sale->setObjectName(QStringLiteral("opBMode1"));
    auto* buy = new QRadioButton(QStringLiteral("매입"), this);
    buy->setObjectName(QStringLiteral("opBMode0"));
    // The ids become EditLogArgs::bmode, 1 for sales and 0 for purchases.
    m_opBMode->addButton(sale, 1);
    m_opBMode->addButton(buy, 0);
    sale->setChecked(true);
    AddExtra(sale);
    AddExtra(buy);
    m_chkHiddenEdit = new QCheckBox(QStringLiteral("수정전 숨김"), this);
    m_chkHiddenEdit->setObjectName(QStringLiteral("chkHiddenEdit"));
    AddExtra(m_chkHiddenEdit);
    m_lblCnt = new QLabel(QStringLiteral("0"), this);
    m_lblCnt->setObjectName(QStringLiteral("lblCnt"));
    AddExtra(m_lblCnt, QStringLiteral("건수:"));
    AddDeleteButton();
    SiteClears();
    SetF3Target(hcmbBPlace());
    connect(m_opBMode, &QButtonGroup::idClicked, this, Slot("opBMode_Click", [this](int) { RunQueryIfShown(); }));
}

void FrmRPT_sale_editlog::Form_Load()
{
    DetailFrame::Form_Load();
    hcmbBPlace()->setEnabled(true);
    fillCodes(m_cmbCustGroup, QStringLiteral("SELECT code, name FROM custgroup WHERE code > 1 ORDER BY code"));
    fillCodes(m_cmbMarket, QStringLiteral("SELECT code, name FROM t_market WHERE code <> 1 ORDER BY code"));
    m_cmbBranch->setCurrentIndex(0);
}

void FrmRPT_sale_editlog::InitSheet() { SaleRpt::Design(spList(), DetailRpt::EditLogColumns(), false); }

// In each combo the first entry, or no selection, becomes 0, and an empty code box stays an empty
// string; conditions() adds no clause for either. currentIndex() is -1 with nothing selected,
// hence the max on branch. If neither side button is checked, sales are taken.
DetailRpt::EditLogArgs FrmRPT_sale_editlog::Args() const
{
    DetailRpt::EditLogArgs a;
    a.from = hmDate()->Text1();
    a.to = hmDate()->Text2();
    a.site = hcmbBPlace()->ListIndex() > 0 ? int(VbVal(hcmbBPlace()->Text2())) : 0;
    a.pcode = fbProd()->CODE().trimmed();
    a.regucode = fbUser()->CODE().trimmed();
    a.group = m_cmbCustGroup->currentIndex() > 0 ? m_cmbCustGroup->currentData().toInt() : 0;
    a.market = m_cmbMarket->currentIndex() > 0 ? m_cmbMarket->currentData().toInt() : 0;
    a.branch = std::max(0, m_cmbBranch->currentIndex());
    a.bmode = m_opBMode->checkedId() == 0 ? 0 : 1;
    a.hideBefore = m_chkHiddenEdit->isChecked();
    return a;
}

SaleRpt::Run FrmRPT_sale_editlog::FillSheet()
{
    // Read before the list on purpose: an entry logged between the two statements may appear in
    // the grid but is above m_upTo, so a later purge leaves it alone.
    m_upTo = long(VbVal(modMySQL_Func::Query(QStringLiteral("SELECT MAX(logno) FROM sale_log")).Value()));
    SqlValues v;
    const QString sql = DetailRpt::EditLogSql(Args(), v);
    fpSpread* sp = spList();
    // Taken before the fill, which empties the grid and with it the cursor position.
    const int remembered = sp->ActiveRow();
    SqlResult rows;
    if (!ReadList(sql, v, rows)) {
        // A failed read empties the grid, so old rows don't stand under new conditions, and the
        // run is reported as not ok.
        sp->SetMaxRows(0);
        return SaleRpt::Run{false, 0};
    }
    // The fill clears the grid itself.
    const SaleRpt::Run run = DetailRpt::FillEditLog(sp, rows, remembered);
    m_lblCnt->setText(QLocale(QLocale::English).toString(run.rows));
    return run;
}

QString FrmRPT_sale_editlog::PrintCentre() const
{
    return QStringLiteral("( 사업장: ") + hcmbBPlace()->Text() + QStringLiteral(" )");
}

// The right is checked first, then the date is asked for and confirmed, and only then does
// anything get deleted. Each step can end the method with the log untouched.
void FrmRPT_sale_editlog::RecDelete()
{
    if (!modMain_SQL::PassAuthority(QStringLiteral("FRMRPT_SALE_EDITLOG_DEL"), QStringLiteral("매출전표 수정내역 삭제")))
        return;
    QString preset = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    QDate day;
    // Repeats until the answer is a date or is empty. Both "2024-03-05" and "20240305" are
    // accepted, and an empty answer leaves without deleting.
    for (;;) {
        const QString answer = modInputBox::InputBox(
            QStringLiteral("삭제 기준일자를 입력하세요. 기준일을 포함한 이전일자 자료가 삭제됩니다."), QStringLiteral("삭제 기준일자"),
            preset);
        if (answer.trimmed().isEmpty())
            return;
        day = QDate::fromString(answer.trimmed(), QStringLiteral("yyyy-MM-dd"));
        if (!day.isValid())
            day = QDate::fromString(answer.trimmed(), QStringLiteral("yyyyMMdd"));
        if (day.isValid())
            break;
        modMsgBox::MsgInfo(QStringLiteral("입력한 일자형식이 잘못되었습니다.\n입력일자:") + answer);
        // The rejected answer becomes the next preset, so the user can correct it instead of
        // typing it again.
        preset = answer;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("정말로 ") + day.toString(QStringLiteral("yyyy-MM-dd")) +
                                QStringLiteral("일 기준으로 삭제하시겠습니까?"),
                            {}, false) != modMsgBox::AnsYes)
        return;
    // Without a listing the rows present when the question was answered.
    const long long upTo =
        m_upTo > 0 && spList()->MaxRows() > 0
            ? m_upTo
            : long(VbVal(modMySQL_Func::Query(QStringLiteral("SELECT MAX(logno) FROM sale_log")).Value()));
    // Of the form's conditions only the site narrows the purge. Product, person, group, market,
    // kind and the sale or purchase side are not passed on, so matching entries go whether or not
    // the grid showed them.
    const int site = hcmbBPlace()->ListIndex() > 0 ? int(VbVal(hcmbBPlace()->Text2())) : 0;
    const long long n = DetailRpt::PurgeSaleLog(day, site, upTo);
    // PurgeSaleLog returns -1 on failure; max makes the notice show 0 in that case.
    modTindrel::ShowFloatNotice(QLocale(QLocale::English).toString(std::max(0LL, n)) + QStringLiteral("건의 자료가 삭제되었습니다."), 500);
    // The listed rows may no longer exist, so the grid is emptied. An empty grid also makes the
    // next purge ask for the highest log number afresh instead of using m_upTo.
    spList()->SetMaxRows(0);
    m_lblCnt->setText(QStringLiteral("0"));
}
