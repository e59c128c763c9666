#include "comm/HandheldUpload.h"
#include "core/db/ColumnWidths.h"
#include "core/db/JobGuard.h"
#include "comm/HandheldWire.h"
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Price.h"
#include "core/db/modMain_SQL_Stock.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMain_SQL_Trans_Price.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "orders/OrderBook.h"
#include "receipts/RecvStore.h"
#include "stockmove/StockMoveStore.h"
#include "stocktake/StocktakeStore.h"
#include "vouchers/SlipStore.h"
#include <QDate>
#include <QStringList>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace HandheldUpload {
namespace {
// Fields of each layout, before the record's key.
int layoutFields(const QString& code)
{
    if (code == QLatin1String("904"))
        return 5;
    if (code == QLatin1String("910"))
        return 7;
    return 13;
}

bool validDate(const QString& s) { return s.size() == 10 && QDate::fromString(s, QStringLiteral("yyyy-MM-dd")).isValid(); }

bool exists(const char* sql, const QString& value)
{
    if (value.trimmed().isEmpty())
        return false;
    const SqlResult r = modMySQL_Func::Query(QString::fromLatin1(sql), {value});
    return r.Ok() && !r.Empty();
}
bool customerExists(const QString& c) { return exists("SELECT 1 FROM customer WHERE code = ?", c); }
bool productExists(const QString& p) { return exists("SELECT 1 FROM product_m WHERE code = ?", p); }
bool houseExists(int s) { return exists("SELECT 1 FROM storehouse WHERE code = ?", QString::number(s)); }

// Whether a text is longer than its column, counted in characters as the
// server counts them (the tables are euckr: VARCHAR(60) holds 60 Korean
// characters), so that a name the database holds passes; why says which.
struct Labelled {
    QString column, label, value;
};
bool overlong(const QString& table, std::initializer_list<Labelled> texts, QString* why)
{
    for (const Labelled& t : texts) {
        const int limit = ColumnWidths::Of(table, t.column);
        if (limit > 0 && t.value.size() > limit) {
            if (why)
                *why = QStringLiteral("%1은(는) 최대 %2자까지 저장할 수 있습니다. (입력: %3자)")
                           .arg(t.label)
                           .arg(limit)
                           .arg(t.value.size());
            return true;
        }
    }
    return false;
}

// "14:35", "1435" or "14:35:10" as the voucher lines keep it: "HHMM".
QString hhmm(const QString& s)
{
    QString digits;
    for (QChar c : s)
        if (c.isDigit())
            digits += c;
    return digits.size() >= 4 ? digits.left(4) : QStringLiteral("0000");
}

// Whether the row a record became (sql on its ref) holds the texts and
// numbers of the record; true when the row is gone.
bool sameAs(const QString& sql, const SqlValues& where, const QStringList& texts, const std::vector<double>& numbers)
{
    const SqlResult q = modMySQL_Func::Query(sql, where);
    if (!q.Ok() || q.Empty())
        return true;
    const SqlRow r = *q.Rows().begin();
    int c = 0;
    for (const QString& t : texts)
        if (r.Text(c++).trimmed() != t.trimmed())
            return false;
    for (double n : numbers)
        if (std::fabs(r.Text(c++).toDouble() - n) > 1e-6)
            return false;
    return true;
}

QString numberText(double n) { return QString::number(n, 'f', 4); }

// Every field of the record stored as ref that a handheld sends, texts
// (trimmed) before numbers (in one form) as RecordFields lists them; empty
// when its row is gone. Two records whose keys differ only by a cut are
// the same record when these agree.
QStringList storedFields(const QString& code, const QString& ref)
{
    QString sql;
    SqlValues where{ref};
    int numbersFrom = 0;
    if (code == QLatin1String("902") || code == QLatin1String("903")) {
        sql = QStringLiteral("SELECT ccode, pcode, pname, pnorm, dealdate, dealtime, scode, qnt, price FROM %1 "
                             "WHERE code = ?")
                  .arg(code == QLatin1String("903") ? QStringLiteral("sale") : QStringLiteral("buy"));
        numbersFrom = 6;
    } else if (code == QLatin1String("901")) {
        sql = QStringLiteral("SELECT m.ccode, d.pcode, d.pname, d.pnorm, d.dealdate, d.ordqnt, d.price FROM ordbook_d d "
                             "JOIN ordbook_m m ON m.ordno = d.ordno WHERE d.ordno = ? AND d.seq = ?");
        where = {ref.section(QLatin1Char('-'), 0, 0), ref.section(QLatin1Char('-'), 1)};
        numbersFrom = 5;
    } else if (code == QLatin1String("904")) {
        sql = QStringLiteral("SELECT ccode, dealdate, dealtime, amount FROM receive WHERE code = ?");
        numbersFrom = 3;
    } else {
        sql = QStringLiteral("SELECT pcode, dealdate, scode, qnt FROM invn_chk WHERE code = ?");
        numbersFrom = 2;
    }
    const SqlResult q = modMySQL_Func::Query(sql, where);
    if (ref.isEmpty() || !q.Ok() || q.Empty())
        return {};
    const SqlRow r = *q.Rows().begin();
    QStringList out;
    for (int c = 0; c < q.Records()->FieldCount(); ++c)
        out << (c < numbersFrom ? r.Text(c).trimmed() : numberText(r.Num(c)));
    return out;
}

// The record's fields as storedFields gives them.
struct RecordFields {
    QStringList texts;
    std::vector<double> numbers;
    QStringList List() const
    {
        QStringList out;
        for (const QString& t : texts)
            out << t.trimmed();
        for (double n : numbers)
            out << numberText(n);
        return out;
    }
};

// The keys a key may have been cut from or into: its own beginnings.
QStringList beginnings(const QString& key)
{
    QStringList out;
    for (qsizetype n = 1; n < key.size(); ++n)
        out << key.left(n);
    return out;
}

// Takes back what the record stored as ref posted, as a delete of its
// voucher line or receipt does, inside the caller's transaction.
bool takeBack(SqlTransaction& tx, const QString& code, const QString& ref)
{
    if (code == QLatin1String("902") || code == QLatin1String("903")) {
        const long kind = code == QLatin1String("903") ? 1 : 0;
        const SqlResult del = tx.Query(QStringLiteral("DELETE FROM %1 WHERE code = ? RETURNING ccode, pcode, qnt, total, "
                                                      "gatype, scode, ocode, dealdate")
                                           .arg(kind ? QStringLiteral("sale") : QStringLiteral("buy")),
                                       {ref});
        if (!del.Ok() || del.Empty())
            return false;
        const SqlRow r = del.Row(0);
        modMain_SQL_Trans::SlipLine line;
        line.ccode = r.Text(0);
        line.pcode = r.Text(1);
        line.qnt = r.Num(2);
        line.total = r.Num(3);
        line.gatype = r.Int(4);
        line.scode = r.Int(5);
        line.ocode = r.Int(6);
        line.dealdate = r.Text(7);
        modMain_SQL_Trans::SlipPosting post;
        post.AddLine(kind, line, -1);
        return post.Post(tx);
    }
    if (code == QLatin1String("904"))
        return RecvStore::Delete(1, ref.toLong()) == RecvStore::Outcome::Saved;
    if (code == QLatin1String("901"))  // order lines post nothing
        return tx.Execute(QStringLiteral("DELETE FROM ordbook_d WHERE ordno = ? AND seq = ?"),
                          {ref.section(QLatin1Char('-'), 0, 0), ref.section(QLatin1Char('-'), 1)})
                   .Affected() == 1;
    return true;  // a count: the one row of its product already holds it
}

// The record stored under a key, its row locked until the transaction ends.
SqlResult lockedKey(SqlTransaction& tx, const Context& ctx, const QString& code, const QString& key)
{
    return tx.Query(QStringLiteral("SELECT ref FROM pda_upload WHERE regucode = ? AND device = ? AND kind = ? AND ukey = ? "
                                   "FOR UPDATE"),
                    {ctx.user, ctx.device, code, key});
}

// The rows stored under keys this one may have been cut from or into: its
// own beginnings and the keys it begins; locked until the transaction ends.
// Columns: ukey, ref, ended.
SqlResult nearKeys(SqlTransaction& tx, const Context& ctx, const QString& code, const QString& key)
{
    SqlValues near{ctx.user, ctx.device, code, SqlLike::StartsWith(key), key};
    QStringList alternatives{QStringLiteral("(ukey LIKE ? ESCAPE '!' AND ukey <> ?)")};
    QString marks;
    for (const QString& b : beginnings(key)) {
        near.push_back(b);
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    }
    if (!marks.isEmpty())
        alternatives << QStringLiteral("ukey IN (%1)").arg(marks);
    return tx.Query(QStringLiteral("SELECT ukey, ref, ended FROM pda_upload WHERE regucode = ? AND device = ? AND kind = ? "
                                   "AND (%1) ORDER BY ukey FOR UPDATE")
                        .arg(alternatives.join(QStringLiteral(" OR "))),
                    near);
}

bool dropKey(SqlTransaction& tx, const Context& ctx, const QString& code, const QString& key)
{
    return tx.Execute(QStringLiteral("DELETE FROM pda_upload WHERE regucode = ? AND device = ? AND kind = ? AND ukey = ?"),
                      {ctx.user, ctx.device, code, key})
        .Ok();
}

// Runs body with the record's key stored first; a key stored before means
// the record posted before. out.ref gets what the record became (a line
// code, a receipt's number).
// same(ref): whether the record stored before under the key is this one;
// fields: the record's fields, to tell it among records stored under a
// key that its own may have been cut from or into.
Result withKey(const QString& code, const QString& key, const Context& ctx, Arrival arrival,
               const std::function<bool(SqlTransaction&, QString& ref)>& body,
               const std::function<bool(const QString& ref)>& same, const RecordFields& fields, Outcome& out,
               const std::function<bool(SqlTransaction&)>& first = {})
{
    const bool mayBeCut = arrival == Arrival::OnQuiet;
    const QStringList mine = fields.List();
    bool repeated = false;   // the key is stored: the record posted before
    bool sameRecord = false; // and that record is this one
    QString& ref = out.ref;
    QStringList nearby;      // stored keys so near, of other records
    QStringList unended;     // equal records under a beginning of this key whose end was never seen: key=ref
    // No box may wait for a user here: the link serves unattended and says
    // in its log what failed.
    const SqlResult r = SqlTransaction::RunQuiet([&](SqlTransaction& tx) {
        tx.SetReport(false);
        repeated = sameRecord = false;
        ref.clear();
        nearby.clear();
        unended.clear();
        out.twinKey.clear();
        out.twinRef.clear();
        if (first && !first(tx))
            return false;
        // A record without a key is stored as it comes, each time.
        if (key.isEmpty())
            return body(tx, ref);
        const SqlResult k = lockedKey(tx, ctx, code, key);
        if (!k.Ok())
            return false;
        if (!k.Empty()) {
            repeated = true;
            ref = k.Value();
            sameRecord = same(ref);
            return false;  // nothing to store
        }
        // A key near a stored one is another record: a record told stored
        // stays as it is whatever comes after it. Only where a cut can have
        // made the keys so near is it told: this key taken on quiet, short
        // of its end, under the beginning of a stored key; or a stored key
        // whose end was never seen (its connection lost) that this one
        // begins with.
        const SqlResult n = nearKeys(tx, ctx, code, key);
        if (!n.Ok())
            return false;
        for (const SqlRow row : n.Rows()) {
            const QString near = row.Text(0);
            const bool longer = near.size() > key.size();
            if (longer ? !mayBeCut : row.Int(2) != 0)
                continue;
            if (storedFields(code, row.Text(1)) != mine) {
                nearby << near;
            } else if (!longer) {
                unended << near + QLatin1Char('=') + row.Text(1);
            } else if (out.twinKey.isEmpty()) {
                out.twinKey = near;
                out.twinRef = row.Text(1);
            }
        }
        const SqlResult ins = tx.Execute(QStringLiteral("INSERT INTO pda_upload (regucode, device, kind, ukey, ref, stamp, "
                                                        "ended) VALUES (?, ?, ?, ?, '', ?, ?)"),
                                         {ctx.user, ctx.device, code, key,
                                          Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), mayBeCut ? 0 : 1});
        if (ins.ErrorNumber() == 1062) {
            tx.RetryLater();  // the same record on another connection just now
            return false;
        }
        if (!ins.Ok() || !body(tx, ref))
            return false;
        return tx.Execute(QStringLiteral("UPDATE pda_upload SET ref = ? WHERE regucode = ? AND device = ? AND kind = ? "
                                         "AND ukey = ?"),
                          {ref, ctx.user, ctx.device, code, key})
            .Ok();
    });
    if (repeated) {
        // Another record under a key stored before: the key is wrong (or
        // came cut), never a resend.
        if (!sameRecord) {
            out.why = QStringLiteral("같은 자료 키(%1)로 다른 자료가 왔습니다.").arg(key);
            ref.clear();
            return Result::BadRecord;
        }
        out.why = QStringLiteral("이미 처리된 자료입니다.");
        return Result::Repeated;
    }
    if (!r.Ok()) {
        ref.clear();
        out.twinKey.clear();
        out.twinRef.clear();
        // A job of another workstation (a closing, a purge) refused it in
        // its own words; the server's text may quote the record's values:
        // the number only.
        if (JobGuard::Told(r))
            out.why = r.ErrorText().simplified();
        else if (out.why.isEmpty())
            out.why = r.ErrorNumber() != 0 ? QStringLiteral("데이터베이스 오류 %1로 저장되지 않았습니다.").arg(r.ErrorNumber())
                                           : QStringLiteral("저장되지 않았습니다.");
        return Result::Failed;
    }
    QStringList lines;
    if (!nearby.isEmpty())
        lines << QStringLiteral("자료 키 %1(%2)이(가) 저장된 자료 키 %3와(과) 잘린 부분만 다르지만 내용이 달라 다른 자료로 "
                                "저장했습니다(자료 %4).")
                     .arg(key, code, nearby.join(QStringLiteral(", ")), ref);
    if (!out.twinKey.isEmpty())
        lines << QStringLiteral("자료 키 %1(%2)은(는) 저장된 자료 %3(자료 키 %4)의 앞부분이고 내용도 같아, 키가 잘려 다시 온 "
                                "같은 자료일 수 있습니다: 자료 %5(으)로 저장했습니다. 키의 나머지가 오면 되돌리고, 다음 요청이 "
                                "오면 다른 자료로 둡니다.")
                     .arg(key, code, out.twinRef, out.twinKey, ref);
    out.why = lines.join(QLatin1Char('\n'));
    QStringList checks;
    for (const QString& u : unended)
        checks << QStringLiteral("자료 %1(%2, 자료 키 %3)은(는) 끝까지 오지 않고 연결이 끊긴 자료 %4(자료 키 %5)와 내용이 "
                                 "같습니다: 키가 잘린 같은 자료인지 다른 자료인지 알 수 없어 둘 다 저장했으니, 두 번 "
                                 "저장되었는지 확인하세요.")
                      .arg(ref, code, key, u.section(QLatin1Char('='), 1), u.section(QLatin1Char('='), 0, 0));
    out.check = checks.join(QLatin1Char('\n'));
    return Result::Stored;
}

Result saleBuy(int kind, const QStringList& f, const QString& key, const Context& ctx, Arrival arrival, Outcome& out)
{
    const QString ccode = f[1], pcode = f[3], date = f[11];
    const int scode = HandheldWire::Whole(f[2]);
    const double qnt = HandheldWire::Number(f[6]);
    const double price = HandheldWire::Number(f[7]);
    if (!validDate(date) || !customerExists(ccode) || !productExists(pcode) || !houseExists(scode)) {
        out.why = QStringLiteral("일자, 거래처, 상품 또는 창고가 올바르지 않습니다.");
        return Result::BadRecord;
    }
    if (overlong(kind ? QStringLiteral("sale") : QStringLiteral("buy"),
                 {{QStringLiteral("pname"), QStringLiteral("상품명"), f[4]}, {QStringLiteral("pnorm"), QStringLiteral("규격"), f[5]}},
                 &out.why))
        return Result::BadRecord;
    if (StockMove::MonthClosed(date))
        return Result::Closed;
    // As a voucher line would have it: supply and tax from quantity and price.
    double supply = 0, vat = 0;
    modMain_SQL::CalcSupplyVAT(ccode, pcode, qnt, price, supply, vat);
    const double total = supply + vat;
    double proposed = 0;
    if (ctx.specialPrice)
        proposed = modMain_SQL::GetSlipUnitPrice(pcode, date, kind, ccode, true, false, -1.0, true);
    modMain_SQL::HeldSiteRows held;
    return withKey(kind ? QStringLiteral("903") : QStringLiteral("902"), key, ctx, arrival,
                   [&](SqlTransaction& tx, QString& ref) {
                       SlipBatch batch(kind);
                       batch.HoldSiteRows(held);
                       batch.SetColumns({QStringLiteral("ocode"), QStringLiteral("ccode"), QStringLiteral("scode"),
                                         QStringLiteral("pcode"), QStringLiteral("pname"), QStringLiteral("pnorm"),
                                         QStringLiteral("qnt"), QStringLiteral("price"), QStringLiteral("amount"),
                                         QStringLiteral("tax"), QStringLiteral("dc"), QStringLiteral("total"),
                                         QStringLiteral("dealdate"), QStringLiteral("charge"),
                                         QStringLiteral("regucode"), QStringLiteral("tcode"),
                                         QStringLiteral("dealtime")});
                       batch.AddValues({ctx.site, ccode, scode, pcode, f[4], f[5], qnt, price, supply, vat, 0.0, total,
                                        date, ctx.user, ctx.user, 1, hhmm(f[12])},
                                       SlipBatch::CodePrefix(date, ctx.user));
                       QStringList codes;
                       if (!batch.StoreIn(tx, &codes))
                           return false;
                       ref = codes.value(0);
                       if (ctx.specialPrice && std::fabs(price - proposed) > 1e-9 &&
                           !modMain_SQL_Trans::SaveSpecialPrice(date, price, pcode, ccode, kind))
                           return false;
                       return !tx.Failed();
                   },
                   [&](const QString& stored) {
                       return sameAs(QStringLiteral("SELECT ccode, pcode, dealdate, qnt, price FROM %1 WHERE code = ?")
                                         .arg(kind ? QStringLiteral("sale") : QStringLiteral("buy")),
                                     {stored}, {ccode, pcode, date}, {qnt, price});
                   },
                   {{ccode, pcode, f[4], f[5], date, hhmm(f[12])}, {double(scode), qnt, price}}, out,
                   [&](SqlTransaction& tx) {
                       // The product's site row first: a sale's cost is its
                       // average cost once held, a purchase's average stands
                       // on the purchases stored before it.
                       held = {};
                       return modMain_SQL::LockSiteRows(tx, {{pcode, ctx.site}}, &held);
                   });
}

Result order(const QStringList& f, const QString& key, const Context& ctx, Arrival arrival, OrderState& st, Outcome& out)
{
    const QString ccode = f[1], date = f[10];
    if (!customerExists(ccode) || f[2].trimmed().isEmpty() || !validDate(date)) {
        out.why = QStringLiteral("주문의 거래처, 상품 또는 주문일자가 올바르지 않습니다.");
        return Result::BadRecord;
    }
    if (overlong(QStringLiteral("ordbook_d"),
                 {{QStringLiteral("pcode"), QStringLiteral("상품코드"), f[2]},
                  {QStringLiteral("pname"), QStringLiteral("상품명"), f[3]},
                  {QStringLiteral("pnorm"), QStringLiteral("규격"), f[4]}},
                 &out.why))
        return Result::BadRecord;
    const bool newOrder = st.ordno == 0 || st.cust != ccode || st.user != ctx.user;
    long ordno = newOrder ? 0 : st.ordno;
    OrderHeader h;
    h.part = 1;
    h.ccode = ccode;
    h.orddate = date;
    h.deldate = f[11];
    OrderLine l;
    l.pcode = f[2];
    l.pname = f[3];
    l.pnorm = f[4];
    l.ordqnt = HandheldWire::Number(f[5]);
    l.price = HandheldWire::Number(f[6]);
    l.dealdate = date;
    const Result r = withKey(QStringLiteral("901"), key, ctx, arrival,
                             [&](SqlTransaction& tx, QString& ref) {
                                 ordno = newOrder ? 0 : st.ordno;
                                 int seq = 0;
                                 // No box here: the link's log tells the failure.
                                 QString failure;
                                 if (!OrderBook::InsertDetail(ordno, h, l, seq, &failure)) {
                                     out.why = failure;
                                     return false;
                                 }
                                 if (newOrder && !f[12].trimmed().isEmpty() &&
                                     !tx.Execute(QStringLiteral("UPDATE ordbook_m SET ordtime = ? WHERE ordno = ?"),
                                                 {f[12].trimmed().left(10), qlonglong(ordno)})
                                          .Ok())
                                     return false;
                                 ref = QString::number(ordno) + QLatin1Char('-') + QString::number(seq);
                                 return true;
                             },
                             [&](const QString& stored) {
                                 return sameAs(QStringLiteral("SELECT pcode, dealdate, ordqnt, price FROM ordbook_d "
                                                              "WHERE ordno = ? AND seq = ?"),
                                               {stored.section(QLatin1Char('-'), 0, 0), stored.section(QLatin1Char('-'), 1)},
                                               {l.pcode, date}, {l.ordqnt, l.price});
                             },
                             {{ccode, l.pcode, l.pname, l.pnorm, date}, {l.ordqnt, l.price}}, out);
    if (r == Result::Stored) {
        st.user = ctx.user;
        st.cust = ccode;
        st.ordno = ordno;
    }
    return r;
}

Result receipt(const QStringList& f, const QString& key, const Context& ctx, Arrival arrival, Outcome& out)
{
    const QString ccode = f[1], date = f[3];
    if (!validDate(date) || !customerExists(ccode)) {
        out.why = QStringLiteral("입금의 일자 또는 거래처가 올바르지 않습니다.");
        return Result::BadRecord;
    }
    // The closing as set now: another workstation may have closed the month
    // since this one logged in.
    if (RecvStore::InClosedMonth(date))
        return Result::Closed;
    RecvStore::Voucher v;
    v.ocode = ctx.site;
    v.dealdate = date;
    v.ccode = ccode;
    v.custName = modMySQL_Func::Query(QStringLiteral("SELECT compname FROM customer WHERE code = ?"), {ccode}).Value();
    v.amount = HandheldWire::Number(f[2]);
    v.type = 1;
    v.charge = v.regucode = ctx.user;
    v.dealtime = hhmm(f[4]);  // when the handheld took the money
    return withKey(QStringLiteral("904"), key, ctx, arrival,
                   [&](SqlTransaction&, QString& ref) {
                       v.code = 0;
                       if (RecvStore::Save(1, v) != RecvStore::Outcome::Saved)
                           return false;
                       ref = QString::number(v.code);
                       return true;
                   },
                   [&](const QString& stored) {
                       return sameAs(QStringLiteral("SELECT ccode, dealdate, amount FROM receive WHERE code = ?"), {stored},
                                     {ccode, date}, {v.amount});
                   },
                   {{ccode, date, v.dealtime}, {v.amount}}, out);
}

Result count(const QStringList& f, const QString& key, const Context& ctx, Arrival arrival, Outcome& out)
{
    const QString date = f[2], pcode = f[5];
    const int scode = HandheldWire::Whole(f[4]);
    const std::optional<double> qnt = HandheldWire::Strict(f[6]);
    if (!qnt || !validDate(date) || !productExists(pcode) || !houseExists(scode)) {
        out.why = QStringLiteral("재고실사의 일자, 상품, 창고 또는 수량이 올바르지 않습니다.");
        return Result::BadRecord;
    }
    if (StockMove::MonthClosed(date))
        return Result::Closed;
    // A count of 0 is a count too; it belongs to its date.
    return withKey(QStringLiteral("910"), key, ctx, arrival,
                   [&](SqlTransaction&, QString& ref) {
                       long code = 0;
                       if (Stocktake::SetCount({date, ctx.site, scode}, pcode, *qnt, code) != Stocktake::Outcome::Done)
                           return false;
                       ref = QString::number(code);
                       return true;
                   },
                   // A later count may have replaced its date and quantity.
                   [&](const QString& stored) {
                       return sameAs(QStringLiteral("SELECT pcode, scode FROM invn_chk WHERE code = ?"), {stored}, {pcode},
                                     {double(scode)});
                   },
                   {{pcode, date}, {double(scode), *qnt}}, out);
}
}

int Fields(const QString& code) { return layoutFields(code); }

Outcome Store(const QString& code, const QString& body, const Context& ctx, OrderState& orders, Arrival arrival)
{
    Outcome out;
    const QStringList f = body.split(QLatin1Char(HandheldWire::kTab));
    const int n = layoutFields(code);
    // The record's own fields, or those and its key.
    const QString key = f.size() == n + 1 ? f[n].trimmed() : QString();
    if ((f.size() != n && key.isEmpty()) || key.size() > kMaxKey || ctx.user.isEmpty()) {
        out.why = QStringLiteral("필드 수가 맞지 않거나 자료 키가 없습니다.(%1개)").arg(f.size());
        return out;
    }
    if (code == QLatin1String("902") || code == QLatin1String("903"))
        out.result = saleBuy(code == QLatin1String("903") ? 1 : 0, f, key, ctx, arrival, out);
    else if (code == QLatin1String("901"))
        out.result = order(f, key, ctx, arrival, orders, out);
    else if (code == QLatin1String("904"))
        out.result = receipt(f, key, ctx, arrival, out);
    else if (code == QLatin1String("910"))
        out.result = count(f, key, ctx, arrival, out);
    return out;
}

bool CompleteLast(const QString& code, const QString& ref, const QString& body, const Context& ctx)
{
    const QStringList f = body.split(QLatin1Char(HandheldWire::kTab));
    if (f.size() != layoutFields(code) || ref.isEmpty())
        return false;
    cMySQL::ReportScope quiet(cMySQL::ReportScope::Hold::All);
    // The last field is the time, the order's time or the counted quantity.
    if (code == QLatin1String("902") || code == QLatin1String("903"))
        return modMySQL_Func::Execute(QStringLiteral("UPDATE %1 SET dealtime = ? WHERE code = ?")
                                          .arg(code == QLatin1String("903") ? QStringLiteral("sale") : QStringLiteral("buy")),
                                      {hhmm(f[12]), ref})
            .Ok();
    if (code == QLatin1String("904"))
        return modMySQL_Func::Execute(QStringLiteral("UPDATE receive SET dealtime = ? WHERE code = ?"), {hhmm(f[4]), ref}).Ok();
    if (code == QLatin1String("901")) {
        // Only the line that opened its order gave the order its time.
        if (ref.section(QLatin1Char('-'), 1) != QLatin1String("1") || f[12].trimmed().isEmpty())
            return true;
        return modMySQL_Func::Execute(QStringLiteral("UPDATE ordbook_m SET ordtime = ? WHERE ordno = ?"),
                                      {f[12].trimmed().left(10), ref.section(QLatin1Char('-'), 0, 0)})
            .Ok();
    }
    const std::optional<double> qnt = HandheldWire::Strict(f[6]);
    long row = 0;
    return code == QLatin1String("910") && qnt &&
           Stocktake::SetCount({f[2], ctx.site, HandheldWire::Whole(f[4])}, f[5], *qnt, row) == Stocktake::Outcome::Done;
}

bool KeyInDoubt(const Context& ctx, const QString& code, const QString& key)
{
    if (key.isEmpty())
        return false;
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT 1 FROM pda_upload WHERE regucode = ? AND device = ? AND kind = ? AND ukey LIKE ? "
                       "ESCAPE '!' LIMIT 1"),
        {ctx.user, ctx.device, code, SqlLike::StartsWith(key)});
    return q.Ok() && !q.Empty();
}

bool UsesKeys(const Context& ctx)
{
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT 1 FROM pda_upload WHERE regucode = ? AND device = ? LIMIT 1"), {ctx.user, ctx.device});
    return q.Ok() && !q.Empty();
}

bool Ended(const Context& ctx, const QString& code, const QString& key)
{
    cMySQL::ReportScope quiet(cMySQL::ReportScope::Hold::All);
    return modMySQL_Func::Execute(QStringLiteral("UPDATE pda_upload SET ended = 1 WHERE regucode = ? AND device = ? AND "
                                                 "kind = ? AND ukey = ? AND ended = 0"),
                                  {ctx.user, ctx.device, code, key})
        .Ok();
}


KeyChange ChangeKey(const Context& ctx, const QString& code, const QString& from, const QString& to, const QString& ref,
                    QString* storedRef)
{
    if (to.isEmpty() || to.size() > kMaxKey)
        return KeyChange::Refused;
    cMySQL::ReportScope quiet(cMySQL::ReportScope::Hold::All);
    KeyChange out = KeyChange::Failed;
    bool merging = false;
    QString stored;
    const SqlResult r = SqlTransaction::RunQuiet([&](SqlTransaction& tx) {
        tx.SetReport(false);
        out = KeyChange::Failed;
        merging = false;
        stored.clear();
        const SqlResult k = lockedKey(tx, ctx, code, to);
        if (!k.Ok())
            return false;
        if (!k.Empty()) {
            stored = k.Value();
            if (stored == ref) {  // completed meanwhile by the record sent again
                out = KeyChange::Done;
                return false;
            }
            // The whole key is stored already: the record just posted under
            // its beginning is that record when every field agrees, and is
            // taken back with its postings.
            const QStringList mine = storedFields(code, ref);
            if (mine.isEmpty() || storedFields(code, stored) != mine) {
                out = KeyChange::Taken;
                return false;
            }
            merging = true;
            if (!takeBack(tx, code, ref) || (!from.isEmpty() && !dropKey(tx, ctx, code, from)))
                return false;
            out = KeyChange::Merged;
            return !tx.Failed();
        }
        // The rest came: the record has ended under its whole key.
        const SqlResult c =
            from.isEmpty()
                ? tx.Execute(QStringLiteral("INSERT INTO pda_upload (regucode, device, kind, ukey, ref, stamp, ended) "
                                            "VALUES (?, ?, ?, ?, ?, ?, 1)"),
                             {ctx.user, ctx.device, code, to, ref,
                              Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))})
                : tx.Execute(QStringLiteral("UPDATE pda_upload SET ukey = ?, ended = 1 WHERE regucode = ? AND device = ? "
                                            "AND kind = ? AND ukey = ?"),
                             {to, ctx.user, ctx.device, code, from});
        if (c.ErrorNumber() == 1062)
            out = KeyChange::Taken;
        if (!c.Ok())
            return false;
        out = KeyChange::Done;
        return true;
    });
    if (storedRef)
        *storedRef = stored;
    if (out == KeyChange::Taken || (out == KeyChange::Done && !stored.isEmpty()))
        return out;  // nothing was to change
    if (!r.Ok())
        return merging ? KeyChange::NotTakenBack : KeyChange::Failed;
    return out;
}

QByteArray Answer(Result r)
{
    switch (r) {
    case Result::Stored:
    case Result::Repeated:
        return HandheldWire::Ack + HandheldWire::Ack;
    case Result::BadRecord:
        return HandheldWire::BadRecord;
    case Result::Closed:
        return HandheldWire::ClosedMonth;
    case Result::Failed:
        break;
    }
    return HandheldWire::StoreFailed;
}
}
