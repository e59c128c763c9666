/*
 * Builds the definition of each table once, on the first call of its function, and hands out a
 * reference to that same object from then on. The small helpers at the top turn a name into a
 * column of one kind, and codeTable() joins them into the shape that the code tables share. All()
 * calls the functions in turn and keeps the addresses of what they return, which stay valid
 * because the objects are function-local statics.
 */
#include "core/db/Tables.h"

namespace {
using K = SqlValue::Kind;
// The first flag marks a key column. The second stays false here and is true only in autoKey, for
// codes the database gives.
SqlColumn key(const char* n, K k = K::Whole) { return {QString::fromLatin1(n), k, true, false}; }
SqlColumn autoKey(const char* n) { return {QString::fromLatin1(n), K::Whole, true, true}; }
SqlColumn text(const char* n) { return {QString::fromLatin1(n), K::Text, false, false}; }
SqlColumn whole(const char* n) { return {QString::fromLatin1(n), K::Whole, false, false}; }

// A code table: a code the database gives and one text column.
SqlTable codeTable(const char* name, std::vector<SqlColumn> more = {})
{
    // The two common columns come first and the extras follow: custgroup gets code, name,
    // print_ox.
    std::vector<SqlColumn> cols{autoKey("code"), text("name")};
    cols.insert(cols.end(), more.begin(), more.end());
    return SqlTable(QString::fromLatin1(name), std::move(cols));
}
}

namespace Tables {
const SqlTable& options()
{
    static const SqlTable t(QStringLiteral("options"), {key("optname", K::Text), text("optvalue")});
    return t;
}

const SqlTable& local_user()
{
    // The key is text here, while office and storehouse have whole-number keys; none of the three
    // uses autoKey.
    static const SqlTable t(QStringLiteral("local_user"),
                            {key("code", K::Text), text("loginid"), text("loginpwd"), text("name"), whole("ocode"),
                             whole("def_scode"), text("serial"), text("zipcode"), text("addr1"), text("addr2"),
                             text("telno"), text("hpno"), text("bigo"), whole("pdause"), whole("hidden2"),
                             whole("hidden")});
    return t;
}

const SqlTable& regmacaddress()
{
    static const SqlTable t(QStringLiteral("regmacaddress"),
                            {autoKey("code"), text("macaddr"), text("allowid"), text("bigo")});
    return t;
}

const SqlTable& office()
{
    static const SqlTable t(QStringLiteral("office"),
                            {key("code"), text("compname"), text("ceoname"), text("compsn"), text("zipcode"),
                             text("addr1"), text("addr2"), text("status"), text("item"), text("telno1"),
                             text("telno2"), text("fax"), text("hpno"), text("bigo"), text("email"), whole("hidden"),
                             whole("def_scode")});
    return t;
}

const SqlTable& storehouse()
{
    static const SqlTable t(QStringLiteral("storehouse"),
                            {key("code"), text("name"), text("zipcode"), text("addr1"), text("addr2"), text("telno"),
                             text("fax"), text("hpno"), text("bigo"), whole("hidden2"), whole("hidden")});
    return t;
}

const SqlTable& priv_menu()
{
    // Both columns are keys, so one menuid can stand with several ucode values.
    static const SqlTable t(QStringLiteral("priv_menu"), {key("menuid"), key("ucode", K::Text)});
    return t;
}

const SqlTable& qlty() { static const SqlTable t = codeTable("qlty"); return t; }
const SqlTable& custgroup() { static const SqlTable t = codeTable("custgroup", {whole("print_ox")}); return t; }
const SqlTable& custtype() { static const SqlTable t = codeTable("custtype"); return t; }
const SqlTable& saletype() { static const SqlTable t = codeTable("saletype"); return t; }
const SqlTable& cn_notetype() { static const SqlTable t = codeTable("cn_notetype"); return t; }
const SqlTable& cn_talktype() { static const SqlTable t = codeTable("cn_talktype"); return t; }
const SqlTable& feerate()
{
    // Written out instead of using codeTable(), since its text column is rate, not name.
    static const SqlTable t(QStringLiteral("feerate"), {autoKey("code"), text("rate")});
    return t;
}

const std::vector<const SqlTable*>& All()
{
    // The list is kept by hand: a table added above reaches callers of All() only when it is
    // entered here too.
    static const std::vector<const SqlTable*> all{
        &options(), &local_user(), &regmacaddress(), &office(),   &storehouse(),  &priv_menu(),  &qlty(),
        &custgroup(), &custtype(), &saletype(),     &feerate(),  &cn_notetype(), &cn_talktype()};
    return all;
}
}
