/*
 * Builds the column descriptions of two line tables, the special discounts and the edit log as
 * constant SqlTable objects. Small helpers turn a column name into an SqlColumn with its kind and
 * its key and auto flags, and the table functions list these. The two line tables start from one
 * shared list and append their own columns. Each table is made on the first call of its function
 * and then handed out by reference, so callers share one object.
 */
#include "vouchers/SlipTables.h"

namespace {
using K = SqlValue::Kind;
// The last two flags say key and numbered by the database. Text is the default kind because
// voucher codes are text; a numeric key has to pass its kind, as `part` of the log does.
SqlColumn key(const char* n, K k = K::Text) { return {QString::fromLatin1(n), k, true, false}; }
SqlColumn autoKey(const char* n) { return {QString::fromLatin1(n), K::Whole, true, true}; }
SqlColumn text(const char* n) { return {QString::fromLatin1(n), K::Text, false, false}; }
SqlColumn whole(const char* n) { return {QString::fromLatin1(n), K::Whole, false, false}; }
SqlColumn num(const char* n) { return {QString::fromLatin1(n), K::Decimal, false, false}; }

// Numbered by the database yet not part of the key, unlike autoKey: a row is found by its code,
// and this number only comes along.
SqlColumn autoNumber(const char* n) { return {QString::fromLatin1(n), K::Whole, false, true}; }

// The columns both line tables share; rowno (never given twice) tells a
// line from a later one under its code.
std::vector<SqlColumn> lineColumns()
{
    // `code` is the one key column of a line. Product and customer codes are Text, so a code such
    // as 000000 keeps its zeros, while quantities and money are Decimal.
    return {key("code"),        autoNumber("rowno"),       whole("ocode"),    text("ccode"),      whole("scode"),    text("pcode"),
            text("pname"),     text("pnorm"),     num("qnt"),         num("weight"),     num("price"),
            num("amount"),     num("tax"),        num("dc"),          num("total"),      text("dealdate"),
            text("dealtime"),  text("charge"),    text("regucode"),   num("boxqnt"),     num("piceqnt"),
            whole("delcarcode"), num("cartage"),  whole("tcode"),     whole("gcode"),    whole("gatype"),
            text("prnbigo"),   text("deallistno"), text("taxlistno"), num("cost")};
}
}

namespace SlipTables {
const SqlTable& sale()
{
    // A lambda, since the shared list must be extended before the constant table is made from it;
    // the static runs it once, also when two threads ask first together.
    static const SqlTable t = [] {
        std::vector<SqlColumn> c = lineColumns();
        c.insert(c.end(), {num("countrate"),  num("countamt"),   num("chargerate"), whole("tradetype"), whole("c_deliver"),
                           whole("c_market"), text("packageno"), whole("receipttype"), text("proof"),
                           text("message"),   text("decname"),   text("detel"),     text("dehp"),
                           text("dezip"),     text("deaddr1"),   text("deaddr2"),   text("location"),
                           text("bigo"),      text("setcode"),   text("agohouse"),  text("receipt_ox"),
                           text("invoiceno"), text("checkno"),   whole("print_ox"), whole("print2_ox"),
                           whole("readycode")});
        return SqlTable(QStringLiteral("sale"), std::move(c));
    }();
    return t;
}

const SqlTable& buy()
{
    static const SqlTable t = [] {
        std::vector<SqlColumn> c = lineColumns();
        c.push_back(text("shelflife"));
        return SqlTable(QStringLiteral("buy"), std::move(c));
    }();
    return t;
}

const SqlTable& Lines(int nBusiMode) { return nBusiMode == 0 ? buy() : sale(); }

const SqlTable& special_dc()
{
    static const SqlTable t(QStringLiteral("special_dc"),
                            {autoKey("code"), text("pcode"), text("ccode"), whole("part"), text("sdate"),
                             text("edate"), num("amount"), text("lastmodify")});
    return t;
}

const SqlTable& sale_log()
{
    // The key is the pair `logno` and `part`: the database gives the first, the writer the second.
    // `saleno` is a plain column, so several log rows can name one voucher.
    static const SqlTable t(QStringLiteral("sale_log"),
                            {{QStringLiteral("logno"), K::Whole, true, true},
                             key("part", K::Whole), whole("bmode"), text("saleno"), whole("ocode"), whole("scode"),
                             text("ccode"), text("pcode"), num("qnt"), num("price"), num("amount"), num("tax"),
                             num("dc"), num("total"), text("dealdate"), text("logtime"), text("regucode"),
                             whole("tradetype"), whole("c_deliver"), whole("c_market"), text("packageno"),
                             whole("receipttype"), text("proof"), text("message"), text("bigo"), num("countrate"),
                             num("chargerate")});
    return t;
}

const std::vector<const SqlTable*>& All()
{
    // The pointers aim at function statics and stay valid while the program runs. A table added
    // above has to be entered here too, or code that walks this list passes it by.
    static const std::vector<const SqlTable*> all{&sale(), &buy(), &special_dc(), &sale_log()};
    return all;
}
}
