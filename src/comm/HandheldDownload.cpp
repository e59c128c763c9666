/*
 * Turns a download code and a filter into SQL, and for a handheld's request also runs it and
 * writes the rows as wire records. Select only builds the statement with its bound values, so the
 * window's preview and Build share the same conditions. Build then runs the query, leaves out
 * secret options, trims the values and counts the records it really wrote. Nothing is kept between
 * calls.
 */
#include "comm/HandheldDownload.h"
#include "comm/HandheldWire.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/Recordset.h"
#include <QRegularExpression>
#include <QVarLengthArray>
#include <cmath>

namespace HandheldDownload {
namespace {
// The date condition of a dated selection: rows changed on the filter date
// or later; none when every row goes.
void dated(const Filter& f, const QString& column, QString& where, SqlValues& values)
{
    // An empty where gets " WHERE ", a started one " AND ". The values are bound by position, so a
    // caller must have pushed those for earlier question marks before calling. Both sides of the
    // comparison are eight digits, year first, so comparing them as text follows the calendar. arg
    // replaces only %1 and leaves %Y, %m and %d for the database.
    if (f.allData || f.sinceDate.isEmpty())
        return;
    where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
             QStringLiteral("DATE_FORMAT(%1, '%Y%m%d') >= ?").arg(column);
    values.push_back(f.sinceDate);
}

QStringView rtrim(QStringView s)
{
    // Cuts spaces only, and returns a view into the same memory, which must outlive it.
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}
}

bool Select(const QString& code, const Filter& f, Selection& out, bool withLastModify)
{
    // Cleared first, so an unknown code leaves no SQL or values of an earlier call behind.
    out = Selection();
    QString where;
    if (code == QLatin1String("001")) {
        out.label = QStringLiteral("직원");
        // The empty loginpwd keeps its place in the record, so name stays the fourth value.
        out.sql = QStringLiteral("SELECT code, loginid, '' AS loginpwd, name FROM local_user WHERE pdause = 1");
    } else if (code == QLatin1String("011")) {
        out.label = QStringLiteral("옵션");
        out.sql = QStringLiteral("SELECT optname, optvalue FROM options");
    } else if (code == QLatin1String("002")) {
        out.label = QStringLiteral("거래처");
        // The date condition belongs to the customer half alone; offices go out every time. The
        // constants 9, 0, 0, 0, 0 fill the office half up to the same 16 columns, which UNION
        // requires.
        dated(f, QStringLiteral("lastmodify"), where, out.values);
        out.sql = QStringLiteral("SELECT code, compname, ceoname, compsn, telno1, fax, zipcode, addr1, addr2, status, "
                                 "item, part, curn_baln_buy, curn_baln_sale, multypriceno, taxmode FROM customer") +
                  where +
                  QStringLiteral(" UNION SELECT code, compname, ceoname, compsn, telno1, fax, zipcode, addr1, addr2, "
                                 "status, item, 9, 0, 0, 0, 0 FROM office");
    } else if (code == QLatin1String("003")) {
        out.label = QStringLiteral("창고");
        out.sql = QStringLiteral("SELECT code, name FROM storehouse");
    } else if (code == QLatin1String("004")) {
        out.label = QStringLiteral("상품");
        // Pushed before dated runs, because the question mark in the join stands ahead of the one
        // in the date condition. A product without a product_d row for this site is left out by
        // the inner join.
        out.values.push_back(f.site);
        dated(f, QStringLiteral("m.lastmodify"), where, out.values);
        out.sql = QStringLiteral("SELECT m.code, m.bcode, m.name, m.norm, m.unit, d.baseprice, ") +
                  (f.hideBuyPrice ? QStringLiteral("0 AS buyprice") : QStringLiteral("d.buyprice")) +
                  QStringLiteral(", d.saleprice, m.taxmode, m.code2") +
                  (withLastModify ? QStringLiteral(", m.lastmodify") : QString()) +
                  QStringLiteral(" FROM product_m AS m INNER JOIN product_d AS d ON d.pcode = m.code AND d.ocode = ?") +
                  where;
    } else if (code == QLatin1String("005")) {
        out.label = QStringLiteral("특별단가");
        where = QStringLiteral(" WHERE amount <> 0");
        dated(f, QStringLiteral("lastmodify"), where, out.values);
        out.sql = QStringLiteral("SELECT pcode, ccode, amount, sdate, part FROM special_price") + where;
    } else if (code == QLatin1String("055")) {
        out.label = QStringLiteral("다중단가");
        where = QStringLiteral(" WHERE code > 0");
        dated(f, QStringLiteral("lastmodify"), where, out.values);
        out.sql = QStringLiteral("SELECT ocode, part, pcode, pseq, price, pricetype FROM multy_price") + where;
    } else if (code == QLatin1String("006")) {
        out.label = QStringLiteral("재고수량");
        where = QStringLiteral(" WHERE ocode = ?");
        out.values.push_back(f.site);
        dated(f, QStringLiteral("lastmodify"), where, out.values);
        out.sql = QStringLiteral("SELECT scode, pcode, qnt FROM invn_real") + where;
    } else {
        return false;
    }
    return true;
}

bool IsSecretOption(const QString& name)
{
    // Matches any part of the name in any letter case, so "MailPwd" and "DbPassword" both count as
    // secret.
    static const QRegularExpression secret(QStringLiteral("pwd|passw|암호|비밀번호|secret|apikey|api_key"),
                                           QRegularExpression::CaseInsensitiveOption);
    return secret.match(name).hasMatch();
}

Answer Build(const QString& code, const Filter& f)
{
    Answer a;
    Selection s;
    // An unknown code returns an empty answer with failed still false, just like a selection
    // without rows but with no label.
    if (!Select(code, f, s))
        return a;
    a.label = s.label;
    const SqlResult r = modMySQL_Func::Query(s.sql, s.values);
    if (!r.Ok()) {
        r.Report(QStringLiteral("makeDownloadData"), ErrObjKind::Form, QStringLiteral("FrmPDASocket"));
        a.failed = true;
        return a;
    }
    const bool options = code == QLatin1String("011");
    const Recordset* rs = r.Records();
    const int cols = rs ? int(rs->FieldCount()) : 0;
    const size_t rows = rs ? rs->TotalRows() : 0;
    // The values are read in place and written as the wire's bytes at once:
    // a download of every product holds a large firm's products.
    if (rs)
        a.text.reserve(qsizetype(rs->MemoryBytes() / sizeof(char16_t)) + qsizetype(rows) * 2);
    // Reused for every row. Sixteen places cover the widest selection, 002, without a heap
    // allocation. The views point into the record set, so each row is written out before the next
    // one is read.
    QVarLengthArray<QStringView, 16> values(cols);
    for (size_t i = 0; i < rows; ++i) {
        // Skipped before a.rows is raised, so record numbers stay without gaps and the chunk count
        // covers only what is sent.
        if (options && IsSecretOption(rs->Value(i, 0)))
            continue;
        for (int c = 0; c < cols; ++c)
            values[c] = rtrim(rs->View(i, c));
        HandheldWire::AppendRecord(a.text, values.constData(), cols, ++a.rows);
    }
    a.chunks = HandheldWire::ChunkCount(a.rows);
    return a;
}

int EstimateMinutes(long long total)
{
    // 12345 records give 1234.5, rounded to 1234, then 20.57, rounded to 21 minutes. 300 records
    // give 30, then 0.5, which rounds to 0.
    const double perSecond = std::nearbyint(double(total) / 10.0);
    return int(std::nearbyint(perSecond / 60.0));
}
}
