/*
 * Reads and writes the shipping list, whose rows come from two tables: sales lines in sale and
 * packages in invoice. List joins two halves built by part, and the package flag and row code it
 * returns tell MarkExported and MarkTotalSheet which table to update. CompleteAddresses fills
 * empty recipients from the customer record, so it has to run before List for the filled values to
 * show. SavePackage and SavePackages write edits to packages and move their export state. The
 * state lives in print_ox and print2_ox, which the list's filters read back.
 */
#include "waybill/WaybillStore.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "waybill/WaybillImport.h"

namespace WaybillStore {
namespace {
// The recipient's name on a line or a package (decname).
constexpr int kRecipientChars = 40;
// One half of the list: x is the row's own table (the line, or the package),
// s the sales line.
QString part(bool package, const Filter& f, SqlValues& v)
{
    const QString x = package ? QStringLiteral("x") : QStringLiteral("s");
    // Both halves come from this one text because UNION ALL pairs columns by position; a column
    // added for one half must exist in the other. The amount differs: a sales line stores its
    // whole total, a package a total per unit, so 3 at 1500 becomes 4500.
    QString sql = QStringLiteral(
        "SELECT IF(%1.print_ox IN (1, 3), 1, 0) AS printed, %1.dealdate, s.code AS salecode, u.name AS reguser, "
        "c.compalias, pd.loadplace, %1.decname, s.detel, s.dehp, %1.dezip, "
        "LEFT(CONCAT(%1.deaddr1, ' ', %1.deaddr2), 200) AS addr, LEFT(CONCAT(c.addr41, ' ', c.addr42), 200) AS custaddr, "
        "IFNULL(u2.name, '') AS prodcharge, pm.salestate, %1.pname, %1.pnorm, %1.qnt, pm.unit, %2 AS amount, "
        "%1.tradetype, COALESCE(d.name, '') AS deliver, %1.invoiceno, COALESCE(m.name, '') AS market, %1.packageno, %1.receipttype, %1.proof, "
        "%1.message, %1.bigo, %1.regucode, %1.ccode, %1.pcode, %1.c_deliver, %1.c_market, %3 AS pkgcode, "
        "%1.print_ox, %1.print2_ox, '%4' AS kind, %1.code AS rowcode, %1.checkno, pm.code2, pm.packageunit, "
        "pm.fontcolor, pm.pic1, s.dealtime AS sdealtime, %1.deaddr1, %1.deaddr2 ")
                      .arg(x, package ? QStringLiteral("x.qnt * x.total") : QStringLiteral("s.total"),
                           package ? QStringLiteral("x.code") : QStringLiteral("0"),
                           package ? QStringLiteral("1") : QStringLiteral("0"));
    if (package)
        sql += QStringLiteral("FROM invoice x INNER JOIN sale s ON s.code = x.salecode ");
    else
        sql += QStringLiteral("FROM sale s ");
    // An inner join drops the row when its user, customer, product or customer group is missing,
    // while a missing courier, market or sales person leaves an empty name. Rows without a package
    // number stay out as well.
    sql += QStringLiteral(
               "INNER JOIN local_user u ON u.code = %1.regucode "
               "INNER JOIN customer c ON c.code = %1.ccode "
               "INNER JOIN product_m pm ON pm.code = %1.pcode "
               "INNER JOIN product_d pd ON pd.pcode = %1.pcode AND pd.ocode = ? "
               "LEFT JOIN t_deliver d ON d.code = %1.c_deliver "
               "LEFT JOIN t_market m ON m.code = %1.c_market "
               "INNER JOIN custgroup g ON g.code = c.gcode "
               "LEFT JOIN local_user u2 ON u2.code = pd.salecharge "
               "WHERE %1.dealdate BETWEEN ? AND ? AND g.print_ox = 0 AND %1.ocode = ? AND %1.packageno <> '' ")
               .arg(x);
    // Values must be pushed in the order of their question marks. The login site comes first,
    // because its mark stands in the product_d join ahead of the WHERE; it chooses the stock data,
    // whereas site chooses the rows.
    v.push_back(f.loginSite);
    v.push_back(f.from);
    v.push_back(f.to);
    v.push_back(f.site);
    // A line that has been split into packages is listed through those packages, so it is left out
    // here or its goods would appear twice.
    if (!package)
        sql += QStringLiteral("AND NOT EXISTS (SELECT 1 FROM invoice i WHERE i.salecode = s.code) ");
    // Adds a condition together with its value, which keeps text and values in step. The text may
    // hold one question mark.
    auto cond = [&](const QString& text, const SqlValue& value) {
        sql += QStringLiteral("AND ") + text.arg(x) + QLatin1Char(' ');
        v.push_back(value);
    };
    // A special postcode matches wherever it occurs in the row's postcode. Empty ones are excluded
    // since INSTR finds an empty string in any text and would let every row with a postcode
    // through.
    if (f.specialOnly)
        sql += QStringLiteral("AND EXISTS (SELECT 1 FROM specialzip z WHERE z.zipcode <> '' AND INSTR(%1.dezip, z.zipcode) > 0) ").arg(x);
    if (!f.custCode.isEmpty())
        cond(QStringLiteral("%1.ccode = ?"), f.custCode);
    if (!f.userCode.isEmpty())
        cond(QStringLiteral("%1.regucode = ?"), f.userCode);
    if (f.deliver > 0)
        cond(QStringLiteral("%1.c_deliver = ?"), f.deliver);
    if (!f.checkNo.isEmpty())
        cond(QStringLiteral("%1.checkno = ?"), f.checkNo);
    // The total sheet outranks the export state: the last three cases ask for print2_ox = 0, so a
    // row with print2_ox = 1 shows under TotalPrinted whatever its print_ox is.
    switch (f.print) {
    case PrintFilter::All: break;
    case PrintFilter::TotalPrinted: sql += QStringLiteral("AND %1.print2_ox = 1 ").arg(x); break;
    case PrintFilter::Exported: sql += QStringLiteral("AND %1.print2_ox = 0 AND %1.print_ox IN (1, 3) ").arg(x); break;
    case PrintFilter::Changed: sql += QStringLiteral("AND %1.print2_ox = 0 AND %1.print_ox = 2 ").arg(x); break;
    case PrintFilter::NotExported: sql += QStringLiteral("AND %1.print2_ox = 0 AND %1.print_ox = 0 ").arg(x); break;
    }
    // Here 0 is a real trade type and a negative value means no filter, unlike courier and market,
    // where 0 means none.
    if (f.tradeType >= 0)
        cond(QStringLiteral("%1.tradetype = ?"), f.tradeType);
    if (f.market > 0)
        cond(QStringLiteral("%1.c_market = ?"), f.market);
    if (!f.loadPlace.isEmpty())
        cond(QStringLiteral("INSTR(%1.location, ?) > 0"), f.loadPlace);
    if (f.wrongAddress)
        sql += QStringLiteral("AND (c.addr41 <> %1.deaddr1 OR c.addr42 <> %1.deaddr2) ").arg(x);
    // One question mark per number, compared by the last six characters as in ShortNumber:
    // 2503042001 is searched as 042001. That key holds the day but not the month, so the date
    // range has to keep months apart.
    if (!f.shortNumbers.isEmpty()) {
        QString in;
        for (const QString& n : f.shortNumbers) {
            in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            v.push_back(n.right(6));
        }
        sql += QStringLiteral("AND RIGHT(%1.checkno, 6) IN (%2) ").arg(x, in);
    }
    return sql;
}

// Tells a missing row from one that already had the values. Marking an exported row again with the
// same number changes nothing, yet it must count as done; the extra query finds the row by its
// code.
bool matched(const SqlResult& r, const QString& table, const SqlValue& code)
{
    if (r.Failed() || r.Unknown())
        return false;
    if (!r.NoChange())
        return true;
    // Nothing changed: the row counts as marked when it is there.
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE code = ?").arg(table), {code});
    return q.Ok() && VbVal(q.Value()) > 0;
}

SqlValue codeValue(bool package, const QString& code)
{
    // Package codes are numbers and sales codes are text, so the key is bound in the type of its
    // table.
    return package ? SqlValue(qlonglong(VbVal(code))) : SqlValue(code);
}

// Leaves the transaction to the caller, so that one or two packages can share it. An exported
// package, state 1, becomes 2 and thereby shows under Changed; the next export makes it 3.
SqlResult savePackage(SqlTransaction& tx, const PackageEdit& e)
{
    return tx.Execute(QStringLiteral("UPDATE invoice SET qnt = ?, c_deliver = ?, invoiceno = ?, packageno = ?, receipttype = ?, "
                                     "print_ox = IF(print_ox = 1, 2, print_ox) WHERE code = ?"),
                      {e.qnt, e.deliver, e.invoiceNo, e.packageNo, e.freight, qlonglong(e.code)});
}
}

bool CompleteAddresses(const QString& from, const QString& to, int site)
{
    // These conditions use the aliases t and c, which both the SELECT and the UPDATE below must
    // keep. The first update needs a recipient block and the second needs its absence, so an empty
    // address is filled from one source.
    const QString lineEmpty = QStringLiteral("t.dezip = '' AND t.deaddr1 = '' AND t.deaddr2 = ''");
    const QString block = QStringLiteral("(c.zip4 <> '' OR c.addr41 <> '' OR c.addr42 <> '')");
    const QString own = QStringLiteral("(c.zipcode <> '' OR c.addr1 <> '' OR c.addr2 <> '')");
    // The customer's recipient block first: an empty address, or a first
    // line shortened below 14 bytes with the block's postcode and second line.
    const QString fromBlock = QStringLiteral("(") + lineEmpty + QStringLiteral(" AND ") + block +
                              QStringLiteral(") OR (t.deaddr1 <> '' AND LENGTH(t.deaddr1) < 14 AND t.dezip = c.zip4 AND "
                                             "t.deaddr2 = c.addr42 AND c.addr41 <> '')");
    // Without a recipient block the customer's own address, as the import
    // and the editor's main address store it.
    const QString fromOwn = lineEmpty + QStringLiteral(" AND NOT ") + block + QStringLiteral(" AND ") + own;
    // Name and phones only where the line has none: the block's, else the
    // customer's own, a name longer than the recipient's column cut to it
    // (the customer's name holds more).
    const QString given = QStringLiteral("IF(c.recename <> '', c.recename, c.compname)");
    const QString name = QStringLiteral("t.decname = IF(t.decname = '', LEFT(%1, %2), t.decname), ").arg(given).arg(kRecipientChars);
    const QString phones = QStringLiteral("t.detel = IF(t.detel = '', IF(c.recetel <> '', c.recetel, c.telno1), t.detel), "
                                          "t.dehp = IF(t.dehp = '', IF(c.recehp <> '', c.recehp, c.hpno), t.dehp), ");
    // The SELECT and the updates take the same three values, so their question marks must stay in
    // the order from, to, site.
    const SqlValues v{from, to, site};
    bool ok = true;
    // The names that will go in cut, told in the courier log once written.
    QStringList cut;
    // The long names are collected before the updates: those fill decname, and afterwards the test
    // for an empty name would no longer find these rows. A customer name of 45 characters is
    // reported here with its first 40.
    for (const QString& table : {QStringLiteral("sale"), QStringLiteral("invoice")}) {
        const SqlResult q = modMySQL_Func::Query(
            QStringLiteral("SELECT DISTINCT c.code, %1 FROM %2 t INNER JOIN customer c ON c.code = t.ccode WHERE t.dealdate BETWEEN ? "
                           "AND ? AND t.ocode = ? AND t.decname = '' AND CHAR_LENGTH(%1) > %3 AND ((%4) OR (%5)) ORDER BY c.code")
                .arg(given, table)
                .arg(kRecipientChars)
                .arg(fromBlock, fromOwn),
            v);
        ok &= q.Ok();
        for (const SqlRow row : q.Rows()) {
            const QString line = QStringLiteral("[송장출력] 거래처 %1의 이름이 수취인명 칸(%2자)보다 길어 \"%3\"(으)로 잘라 넣었습니다.")
                                     .arg(row.Text(0))
                                     .arg(kRecipientChars)
                                     .arg(row.Text(1).left(kRecipientChars));
            // A customer found in both sale and invoice gives the same line twice; one is enough.
            if (!cut.contains(line))
                cut << line;
        }
    }
    for (const QString& table : {QStringLiteral("sale"), QStringLiteral("invoice")}) {
        // A package's phones are its sales line's.
        const QString set = name + (table == QLatin1String("sale") ? phones : QString());
        // The brackets around the condition matter: fromBlock contains an OR, which without them
        // would reach rows outside the dates and the site. A failed statement turns ok false but
        // does not keep the remaining ones from running.
        auto run = [&](const QString& address, const QString& when) {
            ok &= modMySQL_Func::Execute(QStringLiteral("UPDATE ") + table +
                                             QStringLiteral(" t INNER JOIN customer c ON c.code = t.ccode SET ") + set + address +
                                             QStringLiteral(" WHERE t.dealdate BETWEEN ? AND ? AND t.ocode = ? AND (") + when +
                                             QStringLiteral(")"),
                                         v)
                      .Ok();
        };
        run(QStringLiteral("t.dezip = c.zip4, t.deaddr1 = c.addr41, t.deaddr2 = c.addr42"), fromBlock);
        run(QStringLiteral("t.dezip = c.zipcode, t.deaddr1 = c.addr1, t.deaddr2 = c.addr2"), fromOwn);
    }
    if (ok && !cut.isEmpty())
        ok = WaybillImport::WriteLog(modMain::CurUserCode, cut.join(QLatin1Char('\n')));
    return ok;
}

// Blanks count as empty, and either a postcode or an address is enough to pass as having one.
bool HasNoAddress(const QString& zip, const QString& address)
{
    return zip.trimmed().isEmpty() && address.trimmed().isEmpty();
}

SqlResult List(const Filter& f)
{
    SqlValues v;
    // Both halves push the same values in the same order, so v holds the sequence twice and it
    // does not matter which call is evaluated first. Without optional filters that is four values
    // per half, eight in all. A value pushed for one half alone would break this.
    QString sql = part(false, f, v) + QStringLiteral(" UNION ALL ") + part(true, f, v);
    // Sorting by customer, address and package number brings rows of one parcel next to each
    // other, which GroupShipments relies on. UNION results are sorted by output names, hence the
    // aliases salecode and sdealtime in the column list.
    sql += f.byCustomer ? QStringLiteral(" ORDER BY regucode, ccode, deaddr1, deaddr2, packageno, salecode, c_deliver")
                        : QStringLiteral(" ORDER BY dealdate, sdealtime, regucode, ccode, packageno");
    return modMySQL_Func::Query(sql, v);
}

// Returns the distinct first characters of the site's load places, not the full places.
QStringList LoadPlaces(int site)
{
    QStringList out;
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT DISTINCT LEFT(loadplace, 1) FROM product_d "
                                                      "WHERE ocode = ? AND loadplace <> '' ORDER BY 1"),
                                       {site});
    for (const SqlRow r : q.Rows())
        out << r.Text(0);
    return out;
}

bool MarkExported(bool package, const QString& code, const QString& checkNo)
{
    const QString table = package ? QStringLiteral("invoice") : QStringLiteral("sale");
    const SqlValue key = codeValue(package, code);
    // State and booking number go in with one statement, so a row cannot be marked as exported
    // without its number.
    SqlResult r = modMySQL_Func::Execute(
        QStringLiteral("UPDATE %1 SET print_ox = IF(print_ox = 2, 3, 1), checkno = ? WHERE code = ?").arg(table),
        {checkNo, key});
    return matched(r, table, key);
}

bool MarkTotalSheet(bool package, const QString& code, const QString& checkNo)
{
    const QString table = package ? QStringLiteral("invoice") : QStringLiteral("sale");
    const SqlValue key = codeValue(package, code);
    // print_ox stays as it was, so the export state survives the total sheet.
    SqlResult r = modMySQL_Func::Execute(QStringLiteral("UPDATE %1 SET print2_ox = 1, checkno = ? WHERE code = ?").arg(table),
                                         {checkNo, key});
    return matched(r, table, key);
}

bool SavePackage(const PackageEdit& e)
{
    SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) { return savePackage(tx, e).Ok(); });
    return r.Ok();
}

bool SavePackages(const PackageEdit& a, const PackageEdit& b)
{
    // Both edits are stored or neither: when the first fails, the second is not tried and the
    // transaction reports failure.
    SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) { return savePackage(tx, a).Ok() && savePackage(tx, b).Ok(); });
    return r.Ok();
}

// Gives the stored total per unit, which has to be multiplied by the quantity to get the amount
// shown in the list.
double PackageUnitTotal(long code)
{
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT total FROM invoice WHERE code = ?"), {qlonglong(code)});
    return VbVal(q.Value());
}
}
