/*
 * Turns money, point and stock movements into relative updates of customer and invn_real, and
 * writes opening rows and the user log. SlipPosting gathers changes in maps through its Add
 * methods, touching no table until Post sends them inside the caller's transaction and empties the
 * maps. Within Post, resolveSets splits pending stock into plain stock and set-making runs,
 * postRuns turns runs into component stock, and postStock writes the sum, so these steps depend on
 * their order. The single postings send one statement themselves, except UpdateInvnReal, which
 * goes through SlipPosting.
 */
#include "core/db/modMain_SQL_Trans.h"
#include "core/util/Clock.h"
#include "core/db/BalanceRule.h"
#include "core/db/JobGuard.h"
#include "core/db/SqlDeferred.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Stock.h"
#include "core/db/modMain_SQL_Trans_Set.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <cmath>
#include <vector>

namespace modMain_SQL_Trans {
namespace {
const QString kModule = QStringLiteral("modMain_SQL_Trans");

QString nowText() { return Clock::NowStamp(); }

// Done before a site enters a map key, so that -1 and the logged-in site's own code meet in one
// entry instead of making two changes for the same stock row.
int resolveSite(int nOCode) { return nOCode == -1 ? modMain::CurSiteCode : nOCode; }

bool setMaking() { return modMain::UseSetProd && modMain::SetProdMode == 1; }

// Sums of typed decimals: dust below a millionth of a unit is no change.
bool isZero(double v) { return std::fabs(v) < 1e-9; }

// Repeats one, separated by commas: n = 3 gives "?, ?, ?". With n = 0 the text is empty, which
// neither IN () nor VALUES accepts, so callers turn away empty lists first.
QString placeholders(int n, const QString& one = QStringLiteral("?"))
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << one;
    return l.join(QStringLiteral(", "));
}

// Speaks up for an unknown outcome as well as a failed one, since in both cases the caller cannot
// count on the change being stored.
void report(const SqlResult& r, const char* proc)
{
    if (r.Failed() || r.Unknown())
        r.Report(QString::fromLatin1(proc), ErrObjKind::Module, kModule);
}

// One statement for the stock rows, in key order; a missing row is made.
SqlResult upsertStock(SqlTransaction* tx, const std::vector<std::tuple<QString, int, int, double>>& rows)
{
    const QString now = nowText();
    SqlValues v;
    v.reserve(rows.size() * 5);
    // The order of the five values must match the column list and the "(?, ?, ?, ?, ?)" group
    // below. Rows are sent in the order given, so the key order comes from the caller's map.
    for (const auto& [pcode, ocode, scode, qnt] : rows) {
        v.emplace_back(pcode);
        v.emplace_back(ocode);
        v.emplace_back(scode);
        v.emplace_back(qnt);
        v.emplace_back(now);
    }
    // VALUES(qnt) is the quantity this row tried to insert, so a stored 10 with a change of -3
    // becomes 7, while a missing row starts at -3. The addition happens in the server, with no
    // earlier read that could be out of date.
    const QString sql = QStringLiteral("INSERT INTO invn_real (pcode, ocode, scode, qnt, lastmodify) VALUES ") +
                        placeholders(int(rows.size()), QStringLiteral("(?, ?, ?, ?, ?)")) +
                        QStringLiteral(" ON DUPLICATE KEY UPDATE qnt = invn_real.qnt + VALUES(qnt), "
                                       "lastmodify = VALUES(lastmodify)");
    // Without a transaction object the statement goes through modMySQL_Func, as InsertInvnReal
    // uses it.
    return tx ? tx->Execute(sql, v) : modMySQL_Func::Execute(sql, v);
}

// bmanage of the products, one query; a missing product reads 0.
bool readBManage(SqlTransaction& tx, const QStringList& codes, std::map<QString, int>& out)
{
    if (codes.isEmpty())
        return true;
    SqlValues v(codes.begin(), codes.end());
    SqlResult q = tx.Query(QStringLiteral("SELECT code, bmanage FROM product_m WHERE code IN (") +
                               placeholders(int(codes.size())) + QLatin1Char(')'),
                           v);
    if (!q.Ok())
        return false;
    // Each code asked for gets an entry before the rows are read, so a lookup in postRuns finds a
    // value even for a code product_m does not hold.
    for (const QString& c : codes)
        out[c] = 0;
    for (const SqlRow& r : q.Rows())
        out[r.Text(0)] = r.Int(1);
    return true;
}
}

// ---------------------------------------------------------------- single postings

void UpdateCustBaln(const QString& sCCode, double fAmount, long nKind)
{
    if (fAmount == 0)
        return;
    // Any nKind other than 0 counts as the receivable side. The column name is joined into the
    // text because a placeholder can stand for a value only, not for a column.
    const QString col = BalanceRule::CurrentBalanceColumn(nKind == 0 ? 0 : 1);
    report(modMySQL_Func::Execute(QStringLiteral("UPDATE customer SET ") + col + QStringLiteral(" = ") + col +
                                      QStringLiteral(" + ?, lastmodify = ? WHERE code = ?"),
                                  {fAmount, nowText(), sCCode}),
           "UpdateCustBaln");
}

// A negative fPoint takes points away; the sum is made in the UPDATE itself, so two workstations
// changing the same customer both count.
void UpdateCustPoint(const QString& sCCode, double fPoint)
{
    if (fPoint == 0)
        return;
    report(modMySQL_Func::Execute(QStringLiteral("UPDATE customer SET curnpoint = curnpoint + ?, lastmodify = ? "
                                                 "WHERE code = ?"),
                                  {fPoint, nowText(), sCCode}),
           "UpdateCustPoint");
}

void UpdateInvnReal(const QString& sPCode, double fQnt, int nSCode, int nOCode, bool bToBoard)
{
    if (fQnt == 0 || sPCode == BalanceRule::FreeLineCode || sPCode.isEmpty())
        return;
    // Posting through SlipPosting rather than upsertStock gives this movement the set rule and the
    // stock alert too. No date is added, so Post makes no closing check for it.
    SlipPosting post(bToBoard);
    post.AddStock(sPCode, nOCode, nSCode, fQnt);
    // Joins an open transaction; on its own it is one statement.
    SqlTransaction tx;
    // When Post returns false it has already marked a running tx as failed, so there is nothing to
    // commit.
    if (post.Post(tx))
        tx.Commit();
}

// ---------------------------------------------------------------- SlipPosting

void SlipPosting::AddLine(long nKind, const SlipLine& line, int nSign)
{
    // Everything but 0 is folded into 1 here, because resolveSets later compares the kind with
    // exactly 1 to recognise a sale.
    const int side = nKind == 0 ? 0 : 1;
    AddBalance(side, line.ccode, nSign * BalanceRule::LineBalance(line.total, line.gatype));
    const double qnt = nSign * BalanceRule::LineStock(side, line.pcode, line.qnt, line.gatype);
    const int site = resolveSite(line.ocode);
    // The quantity is only parked here: whether the product is a set may need a query, and that
    // waits for Post. The line's date goes along because a set-making run is kept by day.
    if (!isZero(qnt))
        m_lineStock.push_back({side, StockKey{line.pcode, site, line.scode}, qnt, line.dealdate, line.bmanage});
    // Asked for whatever the sign or quantity, since taking a purchase back moves the average just
    // as saving one does.
    if (side == 0 && m_aveCost && !line.pcode.isEmpty() && line.pcode != BalanceRule::FreeLineCode)
        AddAveCost(line.pcode, site);
    // A line taken back leaves the last trade date alone; the date of the trade before it is not
    // known here.
    if (nSign > 0)
        AddLastTrade(line.ccode, line.dealdate);
    // Added for both signs, so removing a line from a closed month meets the same check as saving
    // one.
    AddDate(line.dealdate);
}

void SlipPosting::AddDate(const QString& sDate)
{
    // Text comparison gives calendar order because dates are "YYYY-MM-DD": of "2024-03-05" and
    // "2024-02-28" the second is kept. An empty date never replaces a real one.
    if (!sDate.isEmpty() && (m_earliest.isEmpty() || sDate < m_earliest))
        m_earliest = sDate;
}

void SlipPosting::AddBalance(long nKind, const QString& sCCode, double fAmount)
{
    if (sCCode.isEmpty() || fAmount == 0)
        return;
    // The entry starts at zero on both sides, and later changes for the same customer add up in
    // it. An edited line of 100 now at 120 leaves a single change of 20.
    CustChange& c = m_cust[sCCode];
    (nKind == 0 ? c.buy : c.sale) += fAmount;
}

// Kind -1 marks a movement that is neither sale nor purchase. If the product proves to be a set
// under set making, resolveSets drops the quantity without starting a run; callers who want one
// use AddSetMaking.
void SlipPosting::AddStock(const QString& sPCode, int nOCode, int nSCode, double fQnt)
{
    if (fQnt == 0 || sPCode.isEmpty() || sPCode == BalanceRule::FreeLineCode)
        return;
    // Told apart from a set product when posted: a set keeps no stock under set making.
    m_lineStock.push_back({-1, StockKey{sPCode, resolveSite(nOCode), nSCode}, fQnt, QString(), -1});
}

void SlipPosting::AddLastTrade(const QString& sCCode, const QString& sDate)
{
    if (sCCode.isEmpty() || sDate.isEmpty())
        return;
    // This can create an entry with no balance change, in which case postCustomers writes the date
    // alone.
    CustChange& c = m_cust[sCCode];
    if (sDate > c.lastTrade)
        c.lastTrade = sDate;
}

// fQnt is the quantity of sets made, so a positive value means making, the opposite sign to the
// stock change of a sold set. Calls with the same day, site, warehouse and set are summed into one
// run.
void SlipPosting::AddSetMaking(const QString& sDate, const QString& sPCode, double fQnt, int nOCode, int nSCode)
{
    if (fQnt == 0 || sPCode.isEmpty() || sPCode == BalanceRule::FreeLineCode)
        return;
    m_runs[RunKey{sDate, resolveSite(nOCode), nSCode, sPCode}] += fQnt;
    AddDate(sDate);
}

// A set, so ten purchase lines of one product at one site lead to one recomputation.
void SlipPosting::AddAveCost(const QString& sPCode, int nOCode) { m_aveCostOf.insert({sPCode, resolveSite(nOCode)}); }

bool SlipPosting::Empty() const
{
    // The earliest date is left out: a posting that holds only a date counts as empty, though Post
    // would still check that date.
    return m_cust.empty() && m_lineStock.empty() && m_stock.empty() && m_runs.empty() && m_aveCostOf.empty();
}

double SlipPosting::Balance(long nKind, const QString& sCCode) const
{
    auto it = m_cust.find(sCCode);
    return it == m_cust.end() ? 0.0 : (nKind == 0 ? it->second.buy : it->second.sale);
}

double SlipPosting::StockChange(const QString& sPCode, int nOCode, int nSCode) const
{
    // Resolved stock is filled only during Post, so before it the answer comes from the pending
    // lines. A set's quantity is therefore still included, even if Post will turn it into
    // components.
    double sum = 0;
    const StockKey key{sPCode, resolveSite(nOCode), nSCode};
    for (const PendingStock& p : m_lineStock)
        if (p.key == key)
            sum += p.qnt;
    auto it = m_stock.find(key);
    return sum + (it == m_stock.end() ? 0.0 : it->second);
}

// Pending stock changes become stock rows, or set-making runs for sets
// sold while set making is on.
bool SlipPosting::resolveSets(SqlTransaction& tx)
{
    std::map<QString, int> bmanage;
    // Products whose bmanage came with the line cost no query, and with set making off none is
    // sent at all, since every product then keeps plain stock.
    if (setMaking()) {
        QStringList unknown;
        for (const PendingStock& p : m_lineStock)
            if (p.bmanage < 0 && !unknown.contains(std::get<0>(p.key)))
                unknown << std::get<0>(p.key);
        if (!readBManage(tx, unknown, bmanage))
            return false;
    }
    for (const PendingStock& p : m_lineStock) {
        const QString& pcode = std::get<0>(p.key);
        // The value carried by the line wins over the one read. The fallback 0 means an ordinary
        // product.
        const int bm = p.bmanage >= 0 ? p.bmanage : (bmanage.count(pcode) ? bmanage[pcode] : 0);
        // Stock falls when a set is sold, so the sign is turned: a change of -3 adds 3 to the run,
        // and the same line taken back adds -3 and cancels it.
        if (setMaking() && bm == 2) {
            // A sold set is made from its components: the run takes the
            // sold quantity; a set bought keeps no stock either.
            if (p.kind == 1)
                m_runs[RunKey{p.date, std::get<1>(p.key), std::get<2>(p.key), pcode}] += -p.qnt;
            continue;
        }
        // Changes to one key merge here: an edit that gives back 5 and takes 7 ends as a single
        // row of -2.
        m_stock[p.key] += p.qnt;
    }
    // The quantities now stand in m_stock or m_runs; left here as well, StockChange would count
    // them twice.
    m_lineStock.clear();
    return true;
}

bool SlipPosting::postCustomers(SqlTransaction& tx)
{
    const QString now = nowText();
    for (const auto& [code, c] : m_cust) {  // code order
        QStringList sets;
        SqlValues v;
        // Dust left by sums that cancel, such as 0.1 + 0.2 - 0.3, is treated as no change, so the
        // row is not touched for it. Each value must be appended in step with its column text, as
        // the placeholders are matched by position.
        if (!isZero(c.buy)) {
            sets << QStringLiteral("curn_baln_buy = curn_baln_buy + ?");
            v.emplace_back(c.buy);
        }
        if (!isZero(c.sale)) {
            sets << QStringLiteral("curn_baln_sale = curn_baln_sale + ?");
            v.emplace_back(c.sale);
        }
        // lastmodify moves only with a balance; a new last trade date alone does not stamp the
        // row.
        if (!sets.isEmpty()) {
            sets << QStringLiteral("lastmodify = ?");
            v.emplace_back(now);
        }
        if (!c.lastTrade.isEmpty()) {
            // The date only moves forward: posting an older voucher leaves a later lasttrade in
            // place. The date is bound twice, once to compare and once to store.
            sets << QStringLiteral("lasttrade = IF(lasttrade < ?, ?, lasttrade)");
            v.emplace_back(c.lastTrade);
            v.emplace_back(c.lastTrade);
        }
        if (sets.isEmpty())
            continue;
        v.emplace_back(code);
        if (tx.Execute(QStringLiteral("UPDATE customer SET ") + sets.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE code = ?"),
                       v)
                .Failed())
            return false;
    }
    return true;
}

bool SlipPosting::postRuns(SqlTransaction& tx)
{
    // Collected over all runs before anything reaches m_stock, so a component shared by several
    // sets is looked up once and ends in one stock row.
    std::map<StockKey, double> parts;
    for (const auto& [key, qnt] : m_runs) {  // date, site, warehouse, set order
        if (isZero(qnt))
            continue;
        const auto& [date, site, scode, pcode] = key;
        std::map<QString, double> comp;
        // comp comes back as the change for each component of this run, which is then booked at
        // the run's own site and warehouse. This must happen before postStock, which sends
        // whatever m_stock holds by then.
        if (!SaveMakeListIn(tx, date, pcode, qnt, site, scode, 3, QString(), comp))
            return false;
        for (const auto& [c, change] : comp)
            parts[StockKey{c, site, scode}] += change;
    }
    // Components that are sets themselves keep no stock either.
    QStringList codes;
    for (const auto& [k, q] : parts)
        if (!codes.contains(std::get<0>(k)))
            codes << std::get<0>(k);
    std::map<QString, int> bmanage;
    // Runs added through AddSetMaking are posted even while set making is off; the bmanage read is
    // then skipped and all components keep stock.
    if (setMaking() && !readBManage(tx, codes, bmanage))
        return false;
    for (const auto& [k, q] : parts)
        if (!(setMaking() && bmanage[std::get<0>(k)] == 2))
            m_stock[k] += q;
    return true;
}

bool SlipPosting::postStock(SqlTransaction& tx)
{
    std::vector<std::tuple<QString, int, int, double>> rows;
    // Keys whose changes cancelled out are skipped, so they neither create an invn_real row nor
    // raise an alert.
    for (const auto& [key, qnt] : m_stock)  // key order
        if (!isZero(qnt))
            rows.emplace_back(std::get<0>(key), std::get<1>(key), std::get<2>(key), qnt);
    if (rows.empty())
        return true;
    if (upsertStock(&tx, rows).Failed())
        return false;
    if (modMain::SafeStockAlarm != 0) {
        // Copied, like rows, because the callback runs after the commit, when this object may be
        // gone: in RepostSlipLine it lives only inside the transaction's callback.
        const bool board = m_toBoard;
        // Once per stock row, after the outermost commit; never on a rollback.
        SqlDeferred::AfterCommit([rows, board] {
            for (const auto& [pcode, ocode, scode, qnt] : rows)
                AlertStock(pcode, ocode, scode, board);
        });
    }
    return true;
}

bool SlipPosting::postAveCost(SqlTransaction& tx)
{
    // Runs after postStock because the average rests on the stock, which must already include this
    // posting. The empty date stands for the database server's date.
    for (const auto& [pcode, site] : m_aveCostOf)
        if (!modMain_SQL::UpdateAveCostIn(tx, pcode, site, QString()))
            return false;
    return true;
}

bool SlipPosting::Post(SqlTransaction& tx)
{
    // Returns before the clearing below, so what was gathered is still held after this exit.
    if (tx.Failed())
        return false;
    // The chain stops at the first step that returns false. The closing check stands first so that
    // a refused month costs no writes.
    const bool ok = (m_earliest.isEmpty() || JobGuard::MeetClosing(tx, m_earliest)) && resolveSets(tx) && postCustomers(tx) &&
                    postRuns(tx) && postStock(tx) && postAveCost(tx);
    // Marks the whole transaction, so the caller's own statements, such as the voucher line,
    // cannot be committed without their posting.
    if (!ok)
        tx.Fail();
    // Emptied on success and failure alike. The object can take new lines afterwards, but
    // repeating a failed posting means adding its lines again.
    m_earliest.clear();
    m_cust.clear();
    m_lineStock.clear();
    m_stock.clear();
    m_runs.clear();
    m_aveCostOf.clear();
    return ok;
}

// ---------------------------------------------------------------- whole lines

bool PostSlipLine(long nKind, const SlipLine& line, int nSign, bool bToBoard)
{
    // The unused side is an empty SlipLine, which RepostSlipLine skips because it has neither
    // product nor customer. A sign of 0 counts as a saved line.
    return nSign >= 0 ? RepostSlipLine(nKind, SlipLine{}, line, bToBoard)
                      : RepostSlipLine(nKind, line, SlipLine{}, bToBoard);
}

bool RepostSlipLine(long nKind, const SlipLine& oldLine, const SlipLine& newLine, bool bToBoard)
{
    try {
        const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
            // Built inside the callback, so each call of it begins with nothing gathered.
            SlipPosting post(bToBoard);
            // Both lines go into the same posting, so an unchanged customer or product gets only
            // the difference, while a changed one gets the old effect out and the new one in under
            // separate keys.
            if (!oldLine.pcode.isEmpty() || !oldLine.ccode.isEmpty())
                post.AddLine(nKind, oldLine, -1);
            if (!newLine.pcode.isEmpty() || !newLine.ccode.isEmpty())
                post.AddLine(nKind, newLine, 1);
            return post.Post(tx);
        });
        return r.Ok();
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("PostSlipLine"), ErrObjKind::Module, kModule);
        return false;
    }
}

bool PostMoneyLine(long nKind, const QString& sCCode, double fAmount, double fDC, double fUsePoint, int nSign)
{
    // Money received or paid lowers the balance, hence the minus: when MoneyBalance gives 105, a
    // saved line adds -105 and a deleted one +105. Nothing to change counts as success.
    const double change = -nSign * BalanceRule::MoneyBalance(fAmount, fDC, fUsePoint);
    if (change == 0)
        return true;
    const QString col = BalanceRule::CurrentBalanceColumn(nKind == 0 ? 0 : 1);
    // Points used count towards the balance only; curnpoint is not written here and has its own
    // posting, UpdateCustPoint.
    const SqlResult r = modMySQL_Func::Execute(QStringLiteral("UPDATE customer SET ") + col + QStringLiteral(" = ") +
                                                   col + QStringLiteral(" + ?, lastmodify = ? WHERE code = ?"),
                                               {change, nowText(), sCCode});
    report(r, "PostMoneyLine");
    return r.Ok();
}

// ---------------------------------------------------------------- month bases

void InsertCustBase(const QString& sCCode, double fBalnBuy, double fBalnSale, const QString& sYYYYMM)
{
    const QString month = sYYYYMM.isEmpty() ? Clock::Today().toString(QStringLiteral("yyyyMM")) : sYYYYMM;
    report(modMySQL_Func::Execute(
               QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES (?, ?, ?, ?)"),
               {month, sCCode, fBalnBuy, fBalnSale}),
           "InsertCustBase");
}

void CreateCustBase(const QString& sCCode, double fBalnBuy, double fBalnSale)
{
    // DISTINCT because a month has rows for many customers and only the month itself is wanted.
    // The opening month '000000' is left out since the list below starts with it.
    SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT DISTINCT yyyymm FROM cust_base WHERE yyyymm <> '000000' ORDER BY yyyymm"));
    if (!q.Ok()) {
        q.Report(QStringLiteral("CreateCustBase"), ErrObjKind::Module, kModule);
        return;
    }
    // Starting with the opening month means a customer gets that row even when no closing has made
    // a month yet.
    QStringList months{QStringLiteral("000000")};
    for (const SqlRow& r : q.Rows())
        months << r.Text(0);

    // All rows or none: a customer with only some of its month bases would
    // show a wrong balance in every month that lacks one.
    SqlTransaction tx;
    for (const QString& m : months)
        tx.Execute(QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES (?, ?, ?, ?)"),
                   {m, sCCode, fBalnBuy, fBalnSale});
    tx.Commit();
}

// The month and site are stored as given: an empty month is not replaced, as InsertCustBase does,
// nor is -1 turned into the logged-in site.
void InsertInvnBase(const QString& sPCode, int nOCode, int nSCode, const QString& sYYYYMM, const QString& sInDate,
                    double fPrice, double fQnt)
{
    report(modMySQL_Func::Execute(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                  {sYYYYMM, nOCode, nSCode, sPCode, fPrice, sInDate, fQnt}),
           "InsertInvnBase");
}

void InsertInvnReal(const QString& sPCode, int nOCode, int nSCode, double fQnt)
{
    // A row that a posting already made keeps its quantity and takes this one on top.
    report(upsertStock(nullptr, {{sPCode, nOCode, nSCode, fQnt}}), "InsertInvnReal");
}

QList<QPair<int, int>> ProdInvnStores()
{
    QList<QPair<int, int>> out;
    // With no join condition, each site is paired with each warehouse: 2 sites and 3 warehouses
    // give 6 pairs. A failed query is reported and gives an empty list, for which CreateProdInvn
    // makes no rows.
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT o.code AS ocode, s.code AS scode FROM office o, storehouse s "
                                                      "ORDER BY o.code, s.code"));
    if (!q.Ok()) {
        q.Report(QStringLiteral("CreateProdInvn"), ErrObjKind::Module, kModule);
        return out;
    }
    for (const SqlRow& r : q.Rows())
        out.append({r.Int(0), r.Int(1)});
    return out;
}

void CreateProdInvn(const QString& sPCode, double fPrice, QObject* pbar, double fOpenQnt)
{
    CreateProdInvn(sPCode, fPrice, pbar, fOpenQnt, ProdInvnStores());
}

void CreateProdInvn(const QString& sPCode, double fPrice, QObject* pbar, double fOpenQnt, const QList<QPair<int, int>>& stores)
{
    if (stores.isEmpty())
        return;
    // The bar is reached through its properties, so that no widget is linked here.
    const int barMax = std::min(int(stores.size()), 32767);
    int barValue = 0;
    if (pbar) {
        pbar->setProperty("maximum", barMax);
        pbar->setProperty("value", 0);
        pbar->setProperty("visible", true);
    }
    // One transaction: a product never stands with only part of its rows.
    SqlTransaction tx;
    for (const auto& [ocode, scode] : stores) {
        if (tx.Failed())
            break;
        // Just one pair receives the opening quantity; the others still get rows with 0, so the
        // product exists in each warehouse from the start.
        const double qnt = (fOpenQnt != 0 && ocode == modMain::CurSiteCode && scode == 1) ? fOpenQnt : 0.0;
        tx.Execute(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) "
                                  "VALUES ('000000', ?, ?, ?, ?, '0000-00-00', ?)"),
                   {ocode, scode, sPCode, fPrice, qnt});
        // The same quantity goes into the opening lot and the current stock, so the two agree from
        // the first day.
        upsertStock(&tx, {{sPCode, ocode, scode, qnt}});
        if (pbar) {
            // With more pairs than the cap of 32767 the bar starts again at 0 once full, instead
            // of passing its maximum.
            barValue = barValue >= barMax ? 0 : barValue + 1;
            pbar->setProperty("value", barValue);
        }
    }
    tx.Commit();
    if (pbar)
        pbar->setProperty("visible", false);
}

bool CreateProdInvnRows(SqlTransaction& tx, const std::vector<NewProdInvn>& products, const QList<QPair<int, int>>& stores)
{
    // No rows would leave VALUES without a group, so nothing is sent; the answer then only tells
    // whether tx was already in trouble.
    if (products.empty() || stores.isEmpty())
        return !tx.Failed();
    SqlValues v;
    std::vector<std::tuple<QString, int, int, double>> stock;
    // Five bound values a row: 10 products over 6 pairs make 60 rows and 300 values. The month and
    // lot date are fixed in the text and take none.
    v.reserve(products.size() * size_t(stores.size()) * 5);
    stock.reserve(products.size() * size_t(stores.size()));
    for (const NewProdInvn& p : products)
        for (const auto& [ocode, scode] : stores) {
            const double qnt = (p.openQnt != 0 && ocode == modMain::CurSiteCode && scode == 1) ? p.openQnt : 0.0;
            // Filled in step with stock, whose size sets the number of groups in the INSERT below.
            // The order is site, warehouse, product, price, quantity, as in the column list.
            v.insert(v.end(), {ocode, scode, p.pcode, p.price, qnt});
            stock.emplace_back(p.pcode, ocode, scode, qnt);
        }
    tx.Execute(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) VALUES ") +
                   placeholders(int(stock.size()), QStringLiteral("('000000', ?, ?, ?, ?, '0000-00-00', ?)")),
               v);
    // Stops before the stock rows are sent. Committing is left to the caller, who owns tx.
    if (tx.Failed())
        return false;
    upsertStock(&tx, stock);
    return !tx.Failed();
}

// ---------------------------------------------------------------- user log

void WriteUserLog(const QString& sBigo)
{
    // The administrator is the code "00" itself, never logged.
    if (modMain::CurUserCode == QLatin1String("00") || !modMain::UseUserLog)
        return;
    // Read once for both columns, so a line written around midnight cannot pair one day's date
    // with the next day's time.
    const QDateTime now = Clock::Now();
    // The text ends at a NUL, as the log always kept it.
    const qsizetype nul = sBigo.indexOf(QChar(0));
    const QString text = nul >= 0 ? sBigo.left(nul) : sBigo;
    report(modMySQL_Func::Execute(QStringLiteral("INSERT INTO userlog (ucode, logdate, logtime, bigo) VALUES (?, ?, ?, ?)"),
                                  {modMain::CurUserCode, now.toString(QStringLiteral("yyyy-MM-dd")),
                                   now.toString(QStringLiteral("HH:mm")), text}),
           "WriteUserLog");
}
}
