/*
 * Describes the columns of sale_ready once, as a shared constant table: small helpers pair each
 * column name with a value kind, and the one accessor hands out the finished description.
 */
#include "waiting/WaitingTables.h"

namespace {
using K = SqlValue::Kind;
// The name arrives as a run-time pointer, so QStringLiteral cannot take it; fromLatin1 maps each
// byte to one character.
SqlColumn text(const char* n) { return {QString::fromLatin1(n), K::Text, false, false}; }
SqlColumn whole(const char* n) { return {QString::fromLatin1(n), K::Whole, false, false}; }
// For the fields WaitingSale holds as double, such as qnt and countrate; its int fields use whole.
SqlColumn num(const char* n) { return {QString::fromLatin1(n), K::Decimal, false, false}; }
}

namespace WaitingTables {
const SqlTable& sale_ready()
{
    // Built on the first call, and only once even if threads race. Only code sets both flags true.
    // WaitingSale's seen has no column here, being a digest rather than stored data.
    static const SqlTable t(QStringLiteral("sale_ready"),
                            {{QStringLiteral("code"), K::Whole, true, true},
                             whole("ocode"),      text("sdate"),      whole("scode"),    text("charge"),
                             text("ccode"),       text("pcode"),      text("pname"),     text("pnorm"),
                             num("qnt"),          num("price"),       num("amount"),     num("tax"),
                             num("dc"),           num("total"),       whole("c_deliver"), whole("c_market"),
                             text("packageno"),   whole("receipttype"), text("proof"),   text("message"),
                             text("decname"),     text("detel"),      text("dehp"),      text("dezip"),
                             text("deaddr1"),     text("deaddr2"),    text("bigo"),      text("lasteditnow"),
                             text("inserttime"),  num("countrate"),   num("chargerate"), num("countamt"),
                             text("setcode"),     whole("print_ox"),  text("chknum"),    num("mileage")});
    return t;
}
}
