/*
 * Empties the business data of the database, and on request the customers and products too. Steps
 * builds the ordered list of statements, ExistingTables tells which tables this database has, and
 * Run executes the steps whose table exists, all within one transaction. The first failing step
 * ends the work, and its label goes back to the caller in the Outcome. Each Step carries its table
 * name apart from the SQL, because Run filters by it.
 */
#include "maint/DataClear.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/CommonOptions.h"
#include "core/util/Clock.h"

namespace DataClear {
namespace {
// Table and condition go into the SQL as plain text, so pass only constants. Without a condition
// the whole table is emptied.
Step del(const char* label, const char* table, const char* where = nullptr)
{
    const QString t = QString::fromLatin1(table);
    QString sql = QStringLiteral("DELETE FROM ") + t;
    if (where)
        sql += QStringLiteral(" WHERE ") + QString::fromLatin1(where);
    return {QString::fromUtf8(label), sql, t};
}
// There is no WHERE, so the new values go to every row of the table.
Step upd(const char* label, const char* table, const QString& set)
{
    const QString t = QString::fromLatin1(table);
    return {QString::fromUtf8(label), QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + set, t};
}
}

QList<Step> Steps(bool customers, bool products)
{
    // Order matters in places: lines (_d) go before their heads (_m), and in cust_base and
    // invn_base the rows of other months are deleted before the update, so only the '000000' rows
    // are left to be set to zero. Values that are not constants, such as the option names and the
    // time, are bound through placeholders.
    QList<Step> s{
        del("매출전표", "sale"),  // lease_bill goes with its lines
        del("매입전표", "buy"),   // buy_add goes with its lines
        del("AS", "aslist"),
        del("출금전표", "payment"),
        del("입금전표", "receive"),
        del("어음", "billnote"),
        del("경비입출 전표", "cashbook"),
        del("어음·카드 이월", "fundcarry"),
        del("최종 입출금일", "moneylast"),
        del("현장 이월잔액", "const_base"),
        // The lines given to the emptied firm are all there: no report says
        // an earlier purge took those before its cut-off.
        {QStringLiteral("자료정리 기준일"), QStringLiteral("DELETE FROM options WHERE optname IN (?, ?, ?, ?, ?, ?)"), QStringLiteral("options"),
         {CommonOptions::Name(CommonOptions::PurgeCutoff), CommonOptions::Name(CommonOptions::PurgeSlipCutoff),
          CommonOptions::Name(CommonOptions::PurgeArchive), CommonOptions::Name(CommonOptions::PurgeSlipArchive),
          CommonOptions::Name(CommonOptions::PurgeSlipArchiveCutoff), CommonOptions::Name(CommonOptions::PurgeMoneyLost)}},
        del("거래처 월기초", "cust_base", "yyyymm <> '000000'"),
        upd("거래처 기초잔액", "cust_base", QStringLiteral("baln_buy = 0, baln_sale = 0")),
        upd("거래처 잔액", "customer",
            QStringLiteral("cust_base_buy = 0, cust_base_sale = 0, curn_baln_buy = 0, curn_baln_sale = 0")),
        del("월기초재고", "invn_base", "yyyymm <> '000000'"),
        upd("기초재고", "invn_base", QStringLiteral("qnt = 0")),
        {QStringLiteral("현재고"), QStringLiteral("UPDATE invn_real SET qnt = 0, lastmodify = ?"), QStringLiteral("invn_real"),
         {Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}},
        del("견적서 내역", "estimate_d"),
        del("견적서", "estimate_m"),
        del("주문서 내역", "ordbook_d"),
        del("주문서", "ordbook_m"),
        del("재고조정", "invn_edit"),
        del("주문자 공지사항", "ordnotice"),
        del("매출전표 수정로그", "sale_log"),
        del("세금계산서 내역", "taxlist_d"),
        del("세금계산서", "taxlist_m"),
        del("생산 내역", "makelist_d"),
        del("생산", "makelist_m"),
        del("재고이동", "invn_move"),
        // What the vouchers leave behind elsewhere.
        del("대기매출", "sale_ready"),
        del("택배송장", "invoice"),
        del("송장 로그", "t_invoicelog"),
        del("거래명세표 내역", "deallist_d"),
        del("거래명세표", "deallist_m"),
    };
    // The tables that refer to customers come first and the customer table last. cust_base, whose
    // opening rows were only zeroed above, is now emptied completely.
    if (customers) {
        // In special_price and special_dc only rows with a customer code go; rows with a blank
        // ccode do not belong to a customer and stay.
        for (const char* t : {"ocustlink", "special_price", "special_dc", "pclsdc", "qltydc", "constrt", "cust_base"})
            s << Step{QStringLiteral("거래처 관련자료(") + QString::fromLatin1(t) + QLatin1Char(')'),
                      QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) +
                          (QLatin1String(t) == QLatin1String("special_price") || QLatin1String(t) == QLatin1String("special_dc")
                               ? QStringLiteral(" WHERE ccode <> ''")
                               : QString()),
                      QString::fromLatin1(t)};
        s << del("거래처", "customer");
    }
    if (products) {
        // Code '000000' is kept in each of these tables and in product_m below, so that product
        // stays together with its related rows. When customers are cleared too, special_price and
        // special_dc are visited twice, and this pass takes the rows left by the first.
        for (const char* t : {"invn_chk", "invn_real", "invn_base", "product_d", "multy_price", "special_price", "special_dc",
                              "prodset", "surgery"})
            s << Step{QStringLiteral("상품 관련자료(") + QString::fromLatin1(t) + QLatin1Char(')'),
                      QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) + QStringLiteral(" WHERE pcode <> '000000'"),
                      QString::fromLatin1(t)};
        s << del("상품", "product_m", "code <> '000000'");
    }
    return s;
}

// Names come back in lower case because Run compares them, case-sensitively, with the lower-case
// names in Steps. A failed query also returns an empty list, so only ok tells it from a database
// without tables. A null db uses the connection of modMySQL_Func.
QStringList ExistingTables(bool* ok, cMySQL* db)
{
    const QString sql = QStringLiteral("SELECT LOWER(table_name) FROM information_schema.tables WHERE table_schema = DATABASE()");
    SqlResult q = db ? db->Query(sql) : modMySQL_Func::Query(sql);
    QStringList out;
    if (ok)
        *ok = q.Ok();
    if (q.Ok())
        for (const SqlRow row : q.Rows())
            out << row.Text(0);
    return out;
}

Outcome Run(bool customers, bool products, const std::function<void(int, int)>& progress)
{
    Outcome o;
    bool listed = false;
    const QStringList tables = ExistingTables(&listed);
    if (!listed) {
        // Without the list nothing would be deleted, yet the work would pass.
        o.failedStep = QStringLiteral("테이블 목록");
        return o;
    }
    QList<Step> steps;
    // A statement on a table that does not exist would fail and end the whole work, so such steps
    // are left out beforehand. The total given to progress is the filtered count.
    for (const Step& s : Steps(customers, products))
        if (tables.contains(s.table))
            steps << s;
    QStringList log;
    QString failed;
    SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        tx.SetReport(false);
        // Cleared on entry, so if the work were run a second time the log would not hold lines
        // twice.
        log.clear();
        failed.clear();
        int done = 0;
        for (const Step& s : steps) {
            SqlResult e = tx.Execute(s.sql, s.values);
            if (!e.Ok()) {
                // Kept for the caller; returning false tells the transaction that the work failed.
                failed = s.label;
                return false;
            }
            log << QStringLiteral("[%1]: %2건").arg(s.label).arg(e.Affected());
            // Called after the step has succeeded, so the first call passes 1 and the last one
            // equals the total.
            if (progress)
                progress(++done, int(steps.size()));
        }
        return true;
    });
    o.ok = r.Ok();
    // After a failure the log still lists the steps done before it, so read ok first.
    o.log = log;
    // With no label set, every executed step succeeded and the failure lies in the transaction
    // itself, which is reported under the label for saving.
    o.failedStep = o.ok ? QString() : (failed.isEmpty() ? QStringLiteral("저장") : failed);
    return o;
}
}
