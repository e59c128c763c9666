// Product lookup by barcode, cost price, average cost, stock and offset
// lookups of modMain_SQL.
#include "core/db/modMain_SQL_Stock.h"
#include "core/db/BalanceRule.h"
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/db/modBarCode.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/UserPrompt.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>

namespace modMain_SQL {
namespace {
const QString kModule = QStringLiteral("modMain_SQL");
const QString kCrLf = QStringLiteral("\r\n");

int site() { return modMain::CurSiteCode; }

SqlResult read(SqlTransaction* tx, const QString& sql, const SqlValues& v)
{
    return tx ? tx->Query(sql, v) : modMySQL_Func::Query(sql, v);
}

// What a failed read raises: the server's error number and text.
[[noreturn]] void raise(const SqlResult& r)
{
    throw VbError(r.ErrorNumber() != 0 ? r.ErrorNumber() : 91, kModule, r.ErrorText());
}
}

QString SetInfoSeparator()
{
    return QStringLiteral("|") + QChar(0) + QChar(0) + QStringLiteral("|");
}

// ---------------------------------------------------------------- barcode

QString GetProdByBarCode(RecordsetPtr& rs, const QString& sBarcode, bool bExpandSet, QString& sSetInfo)
{
    if (sBarcode.isEmpty())
        return {};
    const QString code = modBarCode::ConvBarCode(sBarcode);
    if (code.isEmpty())
        return {};
    try {
        SqlResult q = modMySQL_Func::Query(
            QStringLiteral("SELECT m.code, m.name, m.norm, m.unit, m.packqnt, m.bmanage, d.saleprice, m.bcode, "
                           "m.code2, IFNULL(u.name, '') AS uname, m.salestate "
                           "FROM product_m m INNER JOIN product_d d ON d.pcode = m.code AND d.ocode = ? "
                           "LEFT JOIN local_user u ON u.code = d.salecharge WHERE m.bcode = ? AND m.hidden = 0 "
                           "ORDER BY m.code"),
            {site(), code});
        if (!q.Ok()) {
            q.Report(QStringLiteral("GetProdByBarCode"), ErrObjKind::Module, kModule);
            return {};
        }
        if (q.Empty())
            return {};

        int pick = 1;
        if (q.RowCount() > 1) {
            QString prompt = QStringLiteral("동일한 바코드번호(") + code + QStringLiteral(")가 발견되었습니다.") + kCrLf +
                             QStringLiteral("선택할 상품 번호를 입력하세요.") + kCrLf + kCrLf;
            int n = 0;
            for (const SqlRow& r : q.Rows())
                prompt += kCrLf + QString::number(++n) + QStringLiteral(". (") + r.Text(0) + QStringLiteral(") ") +
                          NameWithNorm(r.Text(1), r.Text(2));
            const QString answer = UserPrompt::AskText(prompt, {}, QStringLiteral("1"));
            const long chosen = std::lround(VbVal(answer));
            if (chosen == 0)
                return {};
            if (chosen < 1 || chosen > q.RowCount())
                throw VbError(3001, kModule, QStringLiteral("Arguments are of the wrong type, are out of acceptable "
                                                            "range, or are in conflict with one another."));
            pick = int(chosen);
        }
        const SqlRow chosenRow = q.Row(size_t(pick - 1));
        const QString pcode = chosenRow.Text(0);
        const bool isSet = chosenRow.Int(5) == 2;
        rs = q.TakeRecords();
        rs->SetAbsolutePosition(pick);
        if (!bExpandSet || !isSet)
            return pcode;

        modAdoDB::CloseAdoObject(rs);
        SqlResult parts = modMySQL_Func::Query(
            QStringLiteral("SELECT m.code, m.name, m.norm, m.unit, m.packqnt, m.bcode, d.saleprice, s.qnt, m.code2, "
                           "IFNULL(u.name, '') AS uname, m.salestate "
                           "FROM prodset s INNER JOIN product_m m ON m.code = s.pscode "
                           "INNER JOIN product_d d ON d.pcode = s.pscode AND d.ocode = ? "
                           "LEFT JOIN local_user u ON u.code = d.salecharge WHERE s.pcode = ? ORDER BY s.seq"),
            {site(), pcode});
        if (!parts.Ok()) {
            parts.Report(QStringLiteral("GetProdByBarCode"), ErrObjKind::Module, kModule);
            return {};
        }
        if (parts.Empty()) {
            modMsgBox::MsgInfo(QStringLiteral("해당세트에 등록된 구성품이 하나도 없습니다."));
            return {};
        }
        const QString nul(QChar(0));
        QStringList records;
        for (const SqlRow& r : parts.Rows())
            records << (QStringList{r.Text(0), r.Text(1), r.Text(2), r.Text(5), r.Text(6), r.Text(3), r.Text(7),
                                    r.Text(8)})
                           .join(nul);
        sSetInfo = records.join(SetInfoSeparator());
        const QString first = parts.Row(0).Text(0);
        rs = parts.TakeRecords();
        rs->MoveFirst();
        return first;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("GetProdByBarCode"), ErrObjKind::Module, kModule);
        return {};
    }
}

// ---------------------------------------------------------------- cost price

double GetCostPrice(const QString& sPCode, const QString& sDate)
{
    if (sPCode == QLatin1String("000000"))
        return 0;
    double dummy1 = 0, dummy2 = 0;
    const auto basePrice = [&] { return GetProdPrice(sPCode, 0, dummy1, dummy2); };
    if (modMain::StockValueMethod == 2)
        return basePrice();
    if (modMain::StockValueMethod != 1)
        return 0;

    const QString year = sDate.left(4), month = sDate.mid(5, 2);
    QString from, to;
    switch (modMain::StockValueSub) {
    case 0:
        from = to = sDate;
        break;
    case 1:
        from = sDate.left(7) + QStringLiteral("-01");
        to = modDate2::GetMonthEnd(year, month);
        break;
    case 2: {
        int y = year.toInt(), m = month.toInt() - 1;
        if (m < 1) {
            m = 12;
            --y;
        }
        from = QStringLiteral("%1-%2-01").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
        to = modDate2::GetMonthEnd(year, month);
        break;
    }
    case 3:
        from = year + QStringLiteral("-01-01");
        to = year + QStringLiteral("-12-31");
        break;
    default:
        break;
    }

    double cost = 0;
    if (!from.isEmpty()) {
        SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT SUM(qnt), SUM(total) FROM buy WHERE pcode = ? "
                                                          "AND ocode = ? AND dealdate BETWEEN ? AND ? AND qnt > 0"),
                                           {sPCode, site(), from, to});
        if (!q.Ok())
            q.Report(QStringLiteral("GetCostPrice"), ErrObjKind::Module, kModule);
        else if (!q.Empty()) {
            const double qn = q.Row(0).Num(0), t = q.Row(0).Num(1);
            if (qn > 0)
                cost = modMath::RoundNum(t / qn, modMain::PriceDecimals);
        }
    }
    return cost == 0 ? basePrice() : cost;
}

// ---------------------------------------------------------------- average cost

namespace {
// The site rows one lock statement names at most: the range analysis of an
// IN list grows with it, a statement's round trip is paid once a chunk.
constexpr size_t kLockChunk = 1000;

// A product code as the server compares it: without case, trailing blanks
// left out.
QString matchKey(const QString& sPCode)
{
    QString k = sPCode.toUpper();
    while (k.endsWith(QLatin1Char(' ')))
        k.chop(1);
    return k;
}

QString aveCostKey(const QString& sPCode, int nOCode)
{
    return QStringLiteral("product_d ") + sPCode + QLatin1Char(' ') + QString::number(nOCode);
}

// How the reads of an average cost inside a save are held.
enum class Held {
    None,   // outside a transaction: plain reads
    First,  // the site row locked before the snapshot: purchases read plain
    Now,    // the site row locked now: purchases and stock read locked
};

double calcAveCost(SqlTransaction* tx, Held held, const QString& sPCode, int nOCode, const QString& sDate,
                   QString& sShelfLife, bool& ok)
{
    ok = false;
    // Inside a save: the stock as committed, then the site row, in the
    // postings' lock order. Locked also where the site row was taken first:
    // a sale at another warehouse takes no site row, and one committed while
    // this save waited is missing from the snapshot. A purchase that did
    // not take the site row first and holds a stock row while it waits for
    // it meets this read as a deadlock: one of the two runs again.
    const QString stockLock = held != Held::None ? QStringLiteral(" LOCK IN SHARE MODE") : QString();
    const QString rowLock = held != Held::None ? QStringLiteral(" FOR UPDATE") : QString();
    SqlResult head = read(tx,
                          QStringLiteral("SELECT (SELECT SUM(qnt) FROM invn_real WHERE pcode = ? AND ocode = ?") +
                              stockLock + QStringLiteral("), (SELECT buyprice FROM product_d WHERE pcode = ? AND ocode = ?") +
                              rowLock + QLatin1Char(')'),
                          {sPCode, nOCode, sPCode, nOCode});
    if (!head.Ok())
        return 0;
    const double stock = head.Row(0).Num(0);
    const double buyPrice = head.Row(0).Num(1);
    if (stock <= 0) {
        ok = true;
        return buyPrice;
    }

    // Newest purchases first, read once in pages that follow the index
    // (pcode, ocode, dealdate, dealtime, code): each page starts below the
    // last line of the one before, so nothing is sorted or skipped again.
    // Up to the server's day, asked of the session that reads (a save's
    // own, which may be a worker's): no statement of its own.
    const bool serverDay = sDate.isEmpty() && !Clock::IsFixed();
    const QString until = !sDate.isEmpty() ? sDate
                          : serverDay       ? QString()
                                            : Clock::ServerToday().toString(QStringLiteral("yyyy-MM-dd"));
    const QString base = QStringLiteral("SELECT qnt, total, shelflife, dealdate, dealtime, code FROM buy "
                                        "WHERE pcode = ? AND ocode = ? AND dealdate <= ") +
                         (serverDay ? QStringLiteral("CURDATE()") : QStringLiteral("?")) + QStringLiteral(" AND qnt > 0");
    const QString order = QStringLiteral(" ORDER BY dealdate DESC, dealtime DESC, code DESC LIMIT ");
    // Without the site row held from the start, purchases another save
    // committed after this one's snapshot are read locked.
    const QString linesLock = held == Held::Now ? QStringLiteral(" LOCK IN SHARE MODE") : QString();
    double covered = 0, value = 0;
    int page = 64;
    QString lastDate, lastTime, lastCode;
    for (bool first = true;; first = false) {
        SqlValues v{sPCode, nOCode};
        if (!serverDay)
            v.emplace_back(until);
        QString sql = base;
        if (!first) {
            sql += QStringLiteral(" AND dealdate <= ? AND (dealdate < ? OR (dealdate = ? AND (dealtime < ? OR "
                                  "(dealtime = ? AND code < ?))))");
            v.insert(v.end(), {lastDate, lastDate, lastDate, lastTime, lastTime, lastCode});
        }
        SqlResult q = read(tx, sql + order + QString::number(page) + linesLock, v);
        if (!q.Ok())
            return 0;
        for (const SqlRow& r : q.Rows()) {
            const double qn = r.Num(0), t = r.Num(1);
            if (covered + qn >= stock) {
                value += (stock - covered) * (t / qn);
                covered = stock;
                sShelfLife = r.Text(2);
                break;
            }
            covered += qn;
            value += t;
        }
        if (covered >= stock || q.RowCount() < page)
            break;
        const SqlRow last = q.Row(size_t(q.RowCount() - 1));
        lastDate = last.Text(3);
        lastTime = last.Text(4);
        lastCode = last.Text(5);
        page = std::min(page * 4, 4096);
    }

    if (covered < stock) {
        SqlResult lots = read(tx, QStringLiteral("SELECT SUM(qnt), SUM(qnt * price) FROM invn_base WHERE pcode = ? AND ocode = ?"),
                              {sPCode, nOCode});
        if (!lots.Ok())
            return 0;
        const double lq = lots.Empty() ? 0 : lots.Row(0).Num(0);
        const double la = lots.Empty() ? 0 : lots.Row(0).Num(1);
        if (lq > 0) {
            if (covered + lq >= stock) {
                value += (stock - covered) * (la / lq);
                covered = stock;
            } else {
                covered += lq;
                value += la;
            }
        }
    }
    if (covered < stock)
        value += (stock - covered) * buyPrice;
    ok = true;
    return value / stock;
}
}

double CalcAveCostAt(SqlTransaction* tx, const QString& sPCode, int nOCode, const QString& sDate, QString& sShelfLife,
                     bool& ok)
{
    Held held = Held::None;
    if (tx)
        held = tx->Connection() && tx->Connection()->LockedFirst(aveCostKey(sPCode, nOCode)) ? Held::First : Held::Now;
    return calcAveCost(tx, held, sPCode, nOCode, sDate, sShelfLife, ok);
}

SiteRow HeldSiteRows::Of(const QString& sPCode, int nOCode) const
{
    const auto it = m_rows.find({sPCode, nOCode});
    return it == m_rows.end() ? SiteRow{} : it->second;
}

bool LockSiteRows(SqlTransaction& tx, std::vector<std::pair<QString, int>> products, HeldSiteRows* held)
{
    products.erase(std::remove_if(products.begin(), products.end(),
                                  [](const auto& p) { return p.first.isEmpty() || p.first == BalanceRule::FreeLineCode; }),
                   products.end());
    std::sort(products.begin(), products.end());
    products.erase(std::unique(products.begin(), products.end()), products.end());
    if (products.empty())
        return !tx.Failed();
    if (held)
        for (const auto& [pcode, ocode] : products)
            held->Put(pcode, ocode, SiteRow{});
    // The locks are taken in the primary key's order (pcode, then ocode)
    // over the whole save, as every other statement that locks several
    // site rows takes them (one scan of the key): two saves over
    // overlapping products meet at their first shared row, never each
    // holding one the other waits for. An OR of (pcode, ocode) pairs costs
    // the server's range analysis the square of its pairs, so the rows go
    // as runs of consecutive products that share their sites, each run as
    // "pcode IN (…) AND ocode IN (…)" (exactly its pairs) in chunks, read
    // along the primary key.
    struct Run {
        size_t from, to;  // products[from, to)
        std::vector<int> sites;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < products.size();) {
        size_t j = i;
        std::vector<int> sites;
        while (j < products.size() && products[j].first == products[i].first)
            sites.push_back(products[j++].second);
        if (!runs.empty() && runs.back().sites == sites)
            runs.back().to = j;
        else
            runs.push_back({i, j, std::move(sites)});
        i = j;
    }
    for (const Run& run : runs) {
        const size_t width = run.sites.size();
        const size_t per = std::max<size_t>(1, kLockChunk / width) * width;  // whole products a statement
        for (size_t from = run.from; from < run.to; from += per) {
            const size_t to = std::min(run.to, from + per);
            SqlValues v;
            v.reserve((to - from) / width + width);
            QStringList keys;
            for (size_t k = from; k < to; ++k)
                keys << aveCostKey(products[k].first, products[k].second);
            QString sql = QStringLiteral("SELECT pcode, ocode, avecost, buyprice, saleprice FROM product_d ");
            SqlTransaction::Shape shape = SqlTransaction::Shape::Varies;
            if (to - from == 1) {
                // A lone row (a one-line sale, say) has no order to keep: its
                // key alone costs the server less than the index forced and
                // the rows sorted; of one shape in every such save, it is
                // kept prepared.
                sql += QStringLiteral("WHERE pcode = ? AND ocode = ? FOR UPDATE");
                v = {products[from].first, products[from].second};
                shape = SqlTransaction::Shape::Kept;
            } else {
                sql += QStringLiteral("FORCE INDEX (PRIMARY) WHERE pcode IN (");
                for (size_t k = from; k < to; k += width) {
                    sql += k == from ? QStringLiteral("?") : QStringLiteral(", ?");
                    v.emplace_back(products[k].first);
                }
                sql += width == 1 ? QStringLiteral(") AND ocode = ?") : QStringLiteral(") AND ocode IN (");
                for (size_t s = 0; s < width; ++s) {
                    if (width > 1)
                        sql += s == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
                    v.emplace_back(run.sites[s]);
                }
                if (width > 1)
                    sql += QLatin1Char(')');
                sql += QStringLiteral(" ORDER BY pcode, ocode FOR UPDATE");
            }
            const SqlResult r = tx.LockFirst(sql, v, keys, shape);
            if (!r.Ok())
                return false;
            if (!held)
                continue;
            // A row stands for every code asked that the server matched to
            // it (its codes compare without case and trailing blanks).
            std::map<std::pair<QString, int>, SiteRow> found;
            for (const SqlRow& row : r.Rows()) {
                const SiteRow s{true, row.Num(2), row.Num(3), row.Num(4)};
                held->Put(row.Text(0), row.Int(1), s);
                found[{matchKey(row.Text(0)), row.Int(1)}] = s;
            }
            for (size_t k = from; k < to; ++k) {
                const auto it = found.find({matchKey(products[k].first), products[k].second});
                if (it != found.end())
                    held->Put(products[k].first, products[k].second, it->second);
            }
        }
    }
    return true;
}

double CalcAveCost(const QString& sPCode, const QString& sDate, QString& sShelfLife)
{
    bool ok = false;
    const double v = CalcAveCostAt(nullptr, sPCode, site(), sDate, sShelfLife, ok);
    if (!ok)
        throw VbError(91, kModule, QStringLiteral("Object variable or With block variable not set"));
    return v;
}

bool UpdateAveCostIn(SqlTransaction& tx, const QString& sPCode, int nOCode, const QString& sDate)
{
    QString shelf;
    bool ok = false;
    const double cost = CalcAveCostAt(&tx, sPCode, nOCode, sDate, shelf, ok);
    return ok && !tx.Execute(QStringLiteral("UPDATE product_d SET avecost = ?, shelflife = ? WHERE pcode = ? AND ocode = ?"),
                             {cost, shelf, sPCode, nOCode})
                      .Failed();
}

void UpdateAveCost(const QString& sPCode, const QString& sDate)
{
    // The figure written with the site row held from the start: a purchase
    // another workstation is storing meanwhile is in it once committed, not
    // left out by a read from before.
    SqlTransaction::Run([&](SqlTransaction& tx) {
        return LockSiteRows(tx, {{sPCode, site()}}) && UpdateAveCostIn(tx, sPCode, site(), sDate);
    });
}

// ---------------------------------------------------------------- small lookups

double GetRealStockQnt(const QString& sPCode, int nOCode, int nSCode)
{
    QString sql = QStringLiteral("SELECT SUM(qnt) FROM invn_real WHERE pcode = ?");
    SqlValues v{sPCode};
    if (nOCode > 0) {
        sql += QStringLiteral(" AND ocode = ?");
        v.emplace_back(nOCode);
    }
    if (nSCode > 0) {
        sql += QStringLiteral(" AND scode = ?");
        v.emplace_back(nSCode);
    }
    return VbVal(modMySQL_Func::GetSqlValue(sql, v));
}

QString GetProdCharge(const QString& sPCode, int nOCode, QString& sName)
{
    sName.clear();
    QString code;
    try {
        SqlResult r = modMySQL_Func::ReadRow(QStringLiteral("SELECT d.salecharge, u.name FROM product_d d INNER JOIN "
                                                            "local_user u ON u.code = d.salecharge WHERE d.pcode = ? "
                                                            "AND d.ocode = ?"),
                                             {sPCode, nOCode}, {{"salecharge", &code}, {"name", &sName}});
        if (!r.Ok())
            raise(r);
        return code;
    } catch (const VbError& e) {
        sName.clear();
        ErrorReport::Show(e, QStringLiteral("GetProdCharge"), ErrObjKind::Module, kModule);
        return {};
    }
}

long GetOffsetCode(const QString& sDate, const QString& sCCode, long nKind)
{
    return long(VbVal(modMySQL_Func::GetSqlValue(
        QStringLiteral("SELECT code FROM ") + (nKind == 1 ? QStringLiteral("receive") : QStringLiteral("payment")) +
            QStringLiteral(" WHERE dealdate = ? AND ccode = ? AND ocode = ? AND type = 7 LIMIT 1"),
        {sDate, sCCode, site()})));
}
}
