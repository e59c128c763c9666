/*
 * Moves a product between the editor's text record and the tables product_m and product_d, and
 * looks after the rows that depend on it: opening and current stock, and the product texts copied
 * into voucher lines. The column lists at the top drive the SQL of Save, and valueOf turns each
 * text into the value to store or compare. Save and Delete each work in one transaction; failed
 * statements mark it through run, and the end of the method decides between commit and rollback.
 * UseOf answers whether other tables still refer to a product, a question Delete does not ask by
 * itself.
 */
#include "products/ProductStore.h"
#include "core/db/JobGuard.h"
#include "masters/OpeningStock.h"
#include "core/db/CommonOptions.h"
#include "core/util/Clock.h"
#include "core/db/SqlResult.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modLockMon.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"

#include <QDateTime>
#include <cmath>
#include <QSet>

namespace {
// The names are pasted into the SQL as they stand and the results are read back by position, so an
// entry must be an existing column of product_m. A column added here is inserted, locked, compared
// and updated without further code; if it holds text it must be entered in kText too.
const QStringList kMaster = {
    QStringLiteral("code2"),        QStringLiteral("bcode"),       QStringLiteral("name"),
    QStringLiteral("norm"),         QStringLiteral("taxmode"),     QStringLiteral("packqnt"),
    QStringLiteral("classcode"),    QStringLiteral("unit"),        QStringLiteral("bmanage"),
    QStringLiteral("bigo"),         QStringLiteral("ccode"),       QStringLiteral("ccode2"),
    QStringLiteral("qcode"),        QStringLiteral("pic1"),        QStringLiteral("pic2"),
    QStringLiteral("pic3"),         QStringLiteral("pic4"),        QStringLiteral("pic5"),
    QStringLiteral("pic6"),         QStringLiteral("color"),       QStringLiteral("bcode2"),
    QStringLiteral("bcode3"),       QStringLiteral("bcode4"),      QStringLiteral("bcode5"),
    QStringLiteral("bcode6"),       QStringLiteral("hidden"),      QStringLiteral("onlinehidden"),
    QStringLiteral("subqnt"),       QStringLiteral("downprice_ox"), QStringLiteral("alarmedit"),
    QStringLiteral("packageunit"),  QStringLiteral("labelexclude"), QStringLiteral("stockuseup"),
    QStringLiteral("fontcolor"),    QStringLiteral("fontbold"),    QStringLiteral("salestate"),
    QStringLiteral("avgcost"),      QStringLiteral("addmsg"),      QStringLiteral("termsqnt")};
// The product_d counterpart of kMaster. Save picks out baseprice, buypricepct and salepricepct by
// the start "base" and the end "pct", so a new name of that shape falls under SaveArgs::basePrice
// as well.
const QStringList kSite = {QStringLiteral("buyprice"),   QStringLiteral("saleprice"),   QStringLiteral("safeqnt"),
                           QStringLiteral("safeqntmax"), QStringLiteral("loadplace"),   QStringLiteral("salecharge"),
                           QStringLiteral("baseprice"),  QStringLiteral("buypricepct"), QStringLiteral("salepricepct")};
// A column of either list that is absent here counts as a number and goes through VbVal, which
// would lose the text of a name or path.
const QSet<QString> kText = {QStringLiteral("code2"),  QStringLiteral("bcode"),     QStringLiteral("name"),
                             QStringLiteral("norm"),   QStringLiteral("classcode"), QStringLiteral("unit"),
                             QStringLiteral("bigo"),   QStringLiteral("ccode"),     QStringLiteral("ccode2"),
                             QStringLiteral("pic1"),   QStringLiteral("pic2"),      QStringLiteral("pic3"),
                             QStringLiteral("pic4"),   QStringLiteral("pic5"),      QStringLiteral("pic6"),
                             QStringLiteral("bcode2"), QStringLiteral("bcode3"),    QStringLiteral("bcode4"),
                             QStringLiteral("bcode5"), QStringLiteral("bcode6"),    QStringLiteral("alarmedit"),
                             QStringLiteral("salestate"), QStringLiteral("addmsg"), QStringLiteral("loadplace"),
                             QStringLiteral("salecharge")};

// The value as it is bound to a statement: text columns unchanged, numbers through VbVal, a blank
// qcode as -1.
QVariant valueOf(const MasterRecord& r, const QString& c)
{
    if (!ProductStore::IsNumber(c))
        return r.value(c);
    // The material and the colours are whole numbers; an empty material is none.
    if (c == QLatin1String("qcode") && r.value(c).trimmed().isEmpty())
        return -1;
    return VbVal(r.value(c));
}

// Two values of a column as the save compares them.
bool same(const QString& c, const MasterRecord& a, const MasterRecord& b)
{
    // Both sides are converted first, so a different spelling is no change: "1000" equals
    // "1000.00", and a blank qcode equals "-1". Numbers may differ by less than 1e-9, texts must
    // match exactly.
    const QVariant x = valueOf(a, c), y = valueOf(b, c);
    if (!ProductStore::IsNumber(c))
        return x.toString() == y.toString();
    return std::fabs(x.toDouble() - y.toDouble()) < 1e-9;
}

// The stored columns of the product (and of its row at the site), locked
// until the save ends; false after a failed read.
bool lockStored(SqlTransaction& tx, const QString& code, int site, MasterRecord& stored)
{
    // FOR UPDATE keeps other sessions from changing the rows between the comparison in Save and
    // its updates. A missing row is not a failure: its columns stay out of stored, and when both
    // rows are missing stored remains empty, which Save reports as Gone.
    const SqlResult m = MasterData::Read(
        tx, QStringLiteral("SELECT ") + kMaster.join(QStringLiteral(", ")) + QStringLiteral(" FROM product_m WHERE code = ? FOR UPDATE"),
        {code});
    if (!m.Ok())
        return false;
    const SqlResult d = MasterData::Read(
        tx, QStringLiteral("SELECT ") + kSite.join(QStringLiteral(", ")) + QStringLiteral(" FROM product_d WHERE pcode = ? AND ocode = ? FOR UPDATE"),
        {code, site});
    if (!d.Ok())
        return false;
    if (!m.Empty())
        for (int i = 0; i < kMaster.size(); ++i)
            stored.insert(kMaster[i], m.Row(0).Text(i));
    if (!d.Empty())
        for (int i = 0; i < kSite.size(); ++i)
            stored.insert(kSite[i], d.Row(0).Text(i));
    return true;
}

QString now() { return Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Voucher lines dated after this day lie in open months; empty when no
// month is closed.
QString lastClosedDay()
{
    // A close month of 202403 is moved on to 202404, and the day before that month begins, 31
    // March 2024, is the last closed one. A setting that is not six characters long, or is 000000,
    // means no month is closed.
    const QString close = CommonOptions::Get(CommonOptions::CloseMonth);
    if (close.size() != 6 || close == QLatin1String("000000"))
        return {};
    return modLockMon::LastDayBefore(modLockMon::AddMonths(close, 1));
}

// A failure is noted on the transaction as well as returned, so callers can issue several
// statements and ask tx.Failed() once at the end. The affected count is filled in either case.
bool run(SqlTransaction& tx, const QString& sql, const MasterValues& v, long long* affected = nullptr)
{
    const SqlResult r = MasterData::Run(tx, sql, v);
    if (affected)
        *affected = r.Affected();
    if (r.Failed()) {
        tx.Fail();
        return false;
    }
    return true;
}

// The buy and sale lines carry their own copy of the product's name and norm; this brings the
// copies in open months up to the new texts. Nothing is sent when both texts are the same as
// before.
bool rename(SqlTransaction& tx, const QString& code, const ProductStore::SaveArgs& a, const QString& name,
            const QString& norm)
{
    if (name == a.oldName && norm == a.oldNorm)
        return true;
    const QString closed = lastClosedDay();
    for (const char* table : {"buy", "sale"}) {
        QString sql;
        MasterValues v;
        // With the norm unchanged, the product's lines take the new name whatever name they held.
        // With a new norm, only lines that still carry both old texts are changed, so a line with
        // its own wording keeps it.
        if (norm == a.oldNorm) {
            sql = QStringLiteral("UPDATE ") + QLatin1String(table) + QStringLiteral(" SET pname = ? WHERE pcode = ?");
            v = {name, code};
        } else {
            sql = QStringLiteral("UPDATE ") + QLatin1String(table) +
                  QStringLiteral(" SET pname = ?, pnorm = ? WHERE pcode = ? AND pname = ? AND pnorm = ?");
            v = {name, norm, code, a.oldName, a.oldNorm};
        }
        // Lines of closed months keep the texts they were closed with.
        if (!closed.isEmpty()) {
            // The date condition comes last in both forms of the statement, so its value has to be
            // appended last too.
            sql += QStringLiteral(" AND dealdate > ?");
            v << closed;
        }
        if (!run(tx, sql, v))
            return false;
    }
    return true;
}
}

namespace ProductStore {
const QStringList& MasterColumns() { return kMaster; }
const QStringList& SiteColumns() { return kSite; }
bool IsNumber(const QString& column) { return !kText.contains(column); }

MasterRecord Load(const QString& code, int site)
{
    // The inner join needs both rows, so a product without a row at this site loads as empty.
    // avecost and shelflife are there for reading only: they are not in kSite, so Save does not
    // write them.
    const MasterRows q = MasterData::Query(
        QStringLiteral("SELECT m.*, d.buyprice, d.saleprice, d.safeqnt, d.safeqntmax, d.baseprice, "
                       "IFNULL(d.buypricepct, 0) AS buypricepct, IFNULL(d.salepricepct, 0) AS salepricepct, "
                       "d.loadplace, d.salecharge, d.avecost, d.shelflife "
                       "FROM product_m AS m INNER JOIN product_d AS d ON m.code = d.pcode "
                       "WHERE d.ocode = ? AND m.code = ?"),
        {site, code});
    if (q.Count() == 0)
        return {};
    MasterRecord r = q.Row(0);
    for (const char* c : {"buypricepct", "salepricepct"})
        if (r.value(QLatin1String(c)).isEmpty())
            r.insert(QLatin1String(c), QStringLiteral("0"));
    return r;
}

// Mode 1 inserts the product and its rows for the sites and warehouses; any other mode updates an
// existing one. With a.loaded set, an update writes only typed columns and gives up as Stale when
// someone else has changed one of them; without it, the listed columns are written unchecked, the
// base columns still only with basePrice. Nothing remains in the tables unless the commit at the
// end succeeds.
SaveResult Save(const MasterRecord& r, const SaveArgs& a, QString* refusal)
{
    const QString code = r.value(QStringLiteral("code"));
    SaveResult result = SaveResult::Saved;
    SqlTransaction tx;
    tx.SetReport(false);
    // Read once, so that regdate, its first ten characters, and lastmodify come from the same
    // moment.
    const QString stamp = now();
    if (a.mode == 1) {
        QStringList cols{QStringLiteral("code")};
        MasterValues v{code};
        for (const QString& c : kMaster) {
            cols << c;
            v << valueOf(r, c);
        }
        cols << QStringLiteral("regdate") << QStringLiteral("lastmodify");
        v << stamp.left(10) << stamp;
        // Called directly instead of through run, because the error number is needed: 1062 is
        // MySQL's duplicate key error and becomes Exists, so the caller can tell a taken code from
        // other failures.
        const SqlResult ins = MasterData::Run(
            tx, QStringLiteral("INSERT INTO product_m (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                    QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')'),
            v);
        if (ins.Failed()) {
            tx.Rollback();
            return ins.ErrorNumber() == 1062 ? SaveResult::Exists : SaveResult::Failed;
        }
        tx.SetReport(true);
        // One row per site, all with the same values, checked against the sites.
        MasterValues dv{code};
        QStringList picks;
        for (const QString& c : kSite) {
            picks << QStringLiteral("?");
            dv << valueOf(r, c);
        }
        long long sites = 0;
        const long long offices = MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM office")).toLongLong();
        run(tx,
            QStringLiteral("INSERT INTO product_d (pcode, ocode, ") + kSite.join(QStringLiteral(", ")) +
                QStringLiteral(") SELECT ?, o.code, ") + picks.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM office AS o ORDER BY o.code"),
            dv, &sites);
        // With three offices the insert must report three rows; any other count fails the whole
        // save, so no product is left without its row at some site.
        if (!tx.Failed() && sites != offices)
            tx.Fail();
        // Both stock tables get a zero row for each pairing of office and storehouse: two offices
        // and three storehouses make six rows in each. The opening rows, under month 000000, also
        // take the buy price.
        const double price = VbVal(r.value(QStringLiteral("buyprice")));
        run(tx,
            QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) "
                           "SELECT '000000', o.code, s.code, ?, ?, '0000-00-00', 0 FROM office AS o, storehouse AS s"),
            {code, price});
        run(tx,
            QStringLiteral("INSERT INTO invn_real (pcode, ocode, scode, qnt) "
                           "SELECT ?, o.code, s.code, 0 FROM office AS o, storehouse AS s"),
            {code});
    } else {
        if (MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM product_m WHERE code = ?"), {code}).toInt() == 0)
            return SaveResult::Gone;
        // What the user changed is written, and only over what the window
        // loaded: a price job or another workstation may have moved the rest.
        MasterRecord stored;
        // The rows are locked before anything is compared, so what is found unchanged is still
        // unchanged when the updates run.
        if (a.loaded && !lockStored(tx, code, a.site, stored)) {
            tx.Rollback();
            return SaveResult::Failed;
        }
        if (a.loaded && stored.isEmpty()) {
            tx.Rollback();
            return SaveResult::Gone;
        }
        bool stale = false;
        // Tells whether a column is to be written, and sets stale on the way. Loaded 1000 and
        // typed 1200: a stored 1000 is overwritten, a stored 1100 makes the save stale. If the
        // user did not touch the field, the stored 1100 stays and is no conflict.
        auto written = [&](const QString& c) {
            if (!a.loaded)
                return true;
            if (same(c, r, a.shown ? *a.shown : *a.loaded))
                return false;
            if (!same(c, stored, *a.loaded))
                stale = true;
            return true;
        };
        QStringList sets;
        MasterValues v;
        for (const QString& c : kMaster) {
            if (!written(c))
                continue;
            sets << c + QStringLiteral(" = ?");
            v << valueOf(r, c);
        }
        // Added even when no column was typed, so the SET list is never empty and the product
        // still gets a new change time. The code goes last, for the WHERE.
        sets << QStringLiteral("lastmodify = ?");
        v << stamp << code;
        run(tx, QStringLiteral("UPDATE product_m SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE code = ?"),
            v);
        QStringList ds;
        MasterValues dv;
        for (const QString& c : kSite) {
            const bool base = c.startsWith(QLatin1String("base")) || c.endsWith(QLatin1String("pct"));
            // The base test stands before written, so a base column that is not to be saved cannot
            // make the save stale.
            if ((base && !a.basePrice) || !written(c))
                continue;
            ds << c + QStringLiteral(" = ?");
            dv << valueOf(r, c);
        }
        // Asked only after both loops, because a site column can be stale as well. The product_m
        // update already sent is undone by the rollback.
        if (stale) {
            tx.Rollback();
            return SaveResult::Stale;
        }
        dv << code;
        QString dsql = QStringLiteral("UPDATE product_d SET ") + ds.join(QStringLiteral(", ")) +
                       QStringLiteral(" WHERE pcode = ?");
        if (!a.allSites) {
            dsql += QStringLiteral(" AND ocode = ?");
            dv << a.site;
        }
        // Without a typed site column there is no SET list, and the statement is left out.
        if (!ds.isEmpty())
            run(tx, dsql, dv);
        // Opening lots without a price take the buy price, and their cost.
        if (!tx.Failed() && !OpeningStock::PriceUnpriced(tx, code, VbVal(r.value(QStringLiteral("buyprice")))))
            tx.Fail();
        // The lines are matched by a.oldName and a.oldNorm, so the caller has to pass the texts as
        // they were loaded.
        if (!tx.Failed())
            rename(tx, code, a, r.value(QStringLiteral("name")), r.value(QStringLiteral("norm")));
    }
    if (tx.Failed()) {
        // A job's refusal is told in its own words.
        const bool told = JobGuard::Told(tx);
        if (told && refusal)
            *refusal = tx.Connection()->TransactionFailure().ErrorText();
        tx.Rollback();
        return told ? SaveResult::Refused : SaveResult::Failed;
    }
    // The commit can fail too, so Saved is returned only once it has gone through.
    const SqlResult c = tx.CommitResult();
    if (!c.Ok())
        result = SaveResult::Failed;
    return result;
}

// Goes through the tables in the order of the list and stops at the first hit, so a product in
// both a set and a sale is reported as part of a set.
QString UseOf(const QString& code)
{
    struct Use {
        const char* table;
        const char* where;
        const char* label;
    };
    // Each condition has exactly two placeholders, because the query below binds the code twice.
    // prodset needs both, for the set and for its part; the others use the second one to match
    // nothing for an empty code. Stock counts when it is not zero, so -2 holds the product as
    // well.
    static const Use uses[] = {
        {"prodset", "pscode = ? OR pcode = ?", "세트상품 구성"},
        {"ordbook_d", "pcode = ? AND ? <> ''", "수주/발주"},
        {"special_price", "pcode = ? AND ? <> ''", "특별단가"},
        {"special_dc", "pcode = ? AND ? <> ''", "특별DC"},
        {"sale", "pcode = ? AND ? <> ''", "매출전표"},
        {"buy", "pcode = ? AND ? <> ''", "매입전표"},
        {"sale_ready", "pcode = ? AND ? <> ''", "대기매출"},
        {"invn_real", "pcode = ? AND qnt <> 0 AND ? <> ''", "현재고"},
        {"invn_base", "pcode = ? AND qnt <> 0 AND ? <> ''", "기초재고"},
        {"aslist", "pcode = ? AND ? <> ''", "AS관리"},
        {"surgery", "pcode = ? AND ? <> ''", "이식관리"},
    };
    for (const Use& u : uses) {
        const QString t = QString::fromLatin1(u.table);
        if (!MasterData::TableExists(t))
            continue;
        if (MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM ") + t + QStringLiteral(" WHERE ") +
                                  QString::fromLatin1(u.where),
                              {code, code})
                .toInt() > 0)
            return QString::fromUtf8(u.label);
    }
    return {};
}

// Stock rows with a quantity are not removed here, so UseOf should be asked first. Success needs
// exactly one deleted product_m row: an unknown code, or 000000, which the condition spares, gives
// zero and rolls everything back.
bool Delete(const QString& code)
{
    SqlTransaction tx;
    long long gone = 0;
    run(tx, QStringLiteral("DELETE FROM invn_real WHERE pcode = ? AND qnt = 0"), {code});
    run(tx, QStringLiteral("DELETE FROM invn_base WHERE pcode = ? AND qnt = 0"), {code});
    run(tx, QStringLiteral("DELETE FROM product_d WHERE pcode = ?"), {code});
    run(tx, QStringLiteral("DELETE FROM product_m WHERE code = ? AND code <> '000000'"), {code}, &gone);
    if (tx.Failed() || gone != 1) {
        tx.Rollback();
        return false;
    }
    return tx.Commit();
}

QString NextCode(const QString& prefix)
{
    return modMySQL_Func::GetNextCode(QStringLiteral("product_m"), QStringLiteral("code"), 6, prefix);
}

QString NextCode2(const QString& prefix)
{
    return modMySQL_Func::GetNextCode(QStringLiteral("product_m"), QStringLiteral("code2"), 4, prefix,
                                      QStringLiteral("code2 <> '9999'"));
}

QString NextBarcode(int length)
{
    // A barcode with letters would read as 0 and hand out "…001" again.
    return modMySQL_Func::GetNextFixedCode(QStringLiteral("product_m"), QStringLiteral("bcode"), short(std::max(length, 6)),
                                           QStringLiteral("bcode REGEXP '^[0-9]+$'"));
}

QString RecordText(const QStringList& fields, bool nulAfterEach)
{
    const QString nul(QChar(0));
    // The fields "A" and "B" give A NUL B, or A NUL B NUL with nulAfterEach, for a reader that
    // expects a closing mark after the last field too.
    return nulAfterEach ? fields.join(nul) + nul : fields.join(nul);
}
}
