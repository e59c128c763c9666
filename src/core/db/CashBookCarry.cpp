#include "core/db/CashBookCarry.h"
#include "core/db/CarriedRow.h"
#include "core/db/RawSql.h"
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mysql.h>
#include <set>
#include <sqlite3.h>
#include <tuple>
#include <vector>

namespace CashBookCarry {
namespace {
// A purge's carried row as every build of the purge wrote it: "전기이월"
// with no detail, person, place, transfer or receipt, by the administrator
// (the purge runs for none else), one side only. The same text in the
// server's and the archive's SQL.
const char kShaped[] = "acntname = '전기이월' AND recvcode = 0 AND detail = '' AND uname = '' AND cname = '' "
                       "AND transfer = 0 AND regucode = '00' AND NOT (income <> 0 AND outlay <> 0)";
const char kCarryAccount[] = "전기이월";
// The account of a part that no archive split (written CarriedRow::Unsplit);
// no account's name.
const QString kUnsplit = QStringLiteral("\x01");
// Rows of the cash book read at once along the code.
constexpr int kBatch = 50000;

using Key = std::tuple<int, int, int>;  // site, kind (ctype), account (subcode)
using Sums = std::map<Key, double>;
// A part of a carry: its key, the cash book's account, a receipts' own one.
using PartKey = std::tuple<int, int, int, QString, bool>;
using Parts = std::map<PartKey, double>;

bool same(double a, double b) { return std::fabs(a - b) < 0.005; }

bool sameSums(const Sums& a, const Sums& b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !same(i->second, j->second))
            return false;
    return true;
}

struct Line {
    long long code = 0;
    QString sdate;
    int ocode = 0, ctype = 0, subcode = 0;
    double income = 0, outlay = 0;
    QString acnt, detail, uname, cname, regucode;
    int transfer = 0;
    long long recvcode = 0;
    bool carried = false;
    bool unsplit = false;  // carried, its accounts not known (CarriedRow::Unsplit)
    bool shaped = false;   // as a purge writes its carried rows
    Key key() const { return {ocode, ctype, subcode}; }
    double net() const { return income - outlay; }
};

QString money(double v) { return QLocale(QLocale::Korean).toString(v, 'f', 0); }

QString kindName(int ctype)
{
    return ctype == 2 ? QStringLiteral("통장") : ctype == 3 ? QStringLiteral("카드") : QStringLiteral("현금");
}

// "1번 사업장 현금 입금 9,200원": what a clerk reads of a row.
QString describe(const Line& l)
{
    return QStringLiteral("%1번 사업장 %2 %3 %4원")
        .arg(l.ocode)
        .arg(kindName(l.ctype), l.net() >= 0 ? QStringLiteral("입금") : QStringLiteral("출금"), money(std::fabs(l.net())));
}

// ---------------------------------------------------------------- archives

// What an archive tells of the cash book it copied: the rows before its
// cut-off, as the purge that made it read them.
struct Archive {
    QString path;
    bool read = false, ok = false;
    QString last;  // the last day of its rows
    long long rows = 0;
    // Each key's net as each build's purge carried it: the cash book's
    // lines but the receipts' own (this version's predecessor), every line
    // (the first builds), the lines but the receipts' own with the cash,
    // bank and card money (the builds between).
    Sums lines, every, withMoney;
    Parts ordinary;          // the lines, by account
    std::vector<Line> kept;  // the carried rows and the receipts' own lines
};

class ArchiveFile {
public:
    explicit ArchiveFile(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~ArchiveFile()
    {
        if (m_db)
            sqlite3_close(m_db);
    }
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;
    bool Ok() const { return m_db != nullptr; }
    QStringList Columns(const char* table)
    {
        QStringList names;
        Each(QByteArray("PRAGMA table_info(") + table + ")", [&](sqlite3_stmt* s) {
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))).toLower();
        });
        return names;
    }
    // Every row of a query to f; false when it cannot be read.
    template <class F>
    bool Each(const QByteArray& sql, F&& f)
    {
        sqlite3_stmt* s = nullptr;
        if (!m_db || sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
            sqlite3_finalize(s);
            return false;
        }
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            f(s);
        sqlite3_finalize(s);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3* m_db = nullptr;
};

QString text(sqlite3_stmt* s, int i)
{
    const unsigned char* t = sqlite3_column_text(s, i);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
}

bool readArchive(Archive& a)
{
    a.read = true;
    ArchiveFile f(a.path);
    const QStringList have = f.Columns("cashbook");
    if (!f.Ok() || have.isEmpty())
        return false;
    // The columns an older archive lacks, as their defaults.
    QByteArray cols;
    const char* const wanted[][2] = {{"code", "0"},        {"sdate", "''"},     {"ocode", "1"},    {"ctype", "1"},
                                     {"subcode", "1"},     {"acntname", "''"},  {"detail", "''"},  {"income", "0"},
                                     {"outlay", "0"},      {"uname", "''"},     {"cname", "''"},   {"transfer", "0"},
                                     {"regucode", "''"},   {"recvcode", "0"},   {"carried", "0"}};
    for (const auto& [name, def] : wanted)
        cols += (cols.isEmpty() ? "" : ", ") + (have.contains(QLatin1String(name)) ? QByteArray(name)
                                                                                 : QByteArray(def) + " AS " + name);
    const QByteArray rows = "(SELECT " + cols + " FROM cashbook)";
    // A build before the mark kept the carry of the purge before it as
    // lines: those shaped as a carry on the first day.
    const QByteArray unmarked = QByteArray("(carried = 0 AND sdate = (SELECT MIN(sdate) FROM cashbook) AND ") + kShaped + ")";
    bool ok = f.Each("SELECT IFNULL(MAX(sdate), ''), COUNT(*) FROM cashbook", [&](sqlite3_stmt* s) {
        a.last = text(s, 0);
        a.rows = sqlite3_column_int64(s, 1);
    });
    ok = ok && f.Each("SELECT ocode, ctype, subcode, acntname, SUM(income) - SUM(outlay) FROM " + rows +
                          " WHERE carried = 0 AND recvcode = 0 AND NOT " + unmarked + " GROUP BY ocode, ctype, subcode, acntname",
                      [&](sqlite3_stmt* s) {
                          const Key k{sqlite3_column_int(s, 0), sqlite3_column_int(s, 1), sqlite3_column_int(s, 2)};
                          const double net = sqlite3_column_double(s, 4);
                          a.ordinary[{std::get<0>(k), std::get<1>(k), std::get<2>(k), text(s, 3), false}] += net;
                          a.lines[k] += net;
                          a.every[k] += net;
                      });
    ok = ok && f.Each("SELECT code, sdate, ocode, ctype, subcode, income, outlay, acntname, detail, uname, cname, regucode, transfer, "
                      "recvcode, carried, " + unmarked + " FROM " + rows + " WHERE carried <> 0 OR recvcode <> 0 OR " + unmarked +
                          " ORDER BY code",
                      [&](sqlite3_stmt* s) {
                          Line l;
                          l.code = sqlite3_column_int64(s, 0);
                          l.sdate = text(s, 1);
                          l.ocode = sqlite3_column_int(s, 2);
                          l.ctype = sqlite3_column_int(s, 3);
                          l.subcode = sqlite3_column_int(s, 4);
                          l.income = sqlite3_column_double(s, 5);
                          l.outlay = sqlite3_column_double(s, 6);
                          l.acnt = text(s, 7);
                          l.detail = text(s, 8);
                          l.uname = text(s, 9);
                          l.cname = text(s, 10);
                          l.regucode = text(s, 11);
                          l.transfer = sqlite3_column_int(s, 12);
                          l.recvcode = sqlite3_column_int64(s, 13);
                          l.carried = sqlite3_column_int(s, 14) != 0;
                          l.unsplit = sqlite3_column_int(s, 14) == CarriedRow::Unsplit;
                          l.shaped = sqlite3_column_int(s, 15) != 0;
                          a.every[l.key()] += l.net();
                          if (l.recvcode == 0)
                              a.lines[l.key()] += l.net();
                          a.kept.push_back(l);
                      });
    if (!ok)
        return false;
    a.withMoney = a.lines;
    // The cash, bank and card money a purge of the builds between carried
    // into the cash book: bank by its account, card by the card.
    for (const auto& [table, sign] : {std::pair{"receive", 1.0}, std::pair{"payment", -1.0}}) {
        const QStringList money = f.Columns(table);
        if (!money.contains(QLatin1String("type")) || !money.contains(QLatin1String("amount")) ||
            !money.contains(QLatin1String("subcode")) || !money.contains(QLatin1String("ocode")))
            continue;
        f.Each(QByteArray("SELECT ocode, CASE type WHEN 1 THEN 1 WHEN 6 THEN 2 ELSE 3 END, "
                          "CASE WHEN type = 1 THEN 1 ELSE CAST(subcode AS INTEGER) END AS sub, SUM(amount) FROM ") +
                   table + " WHERE type IN (1, 5, 6) AND amount <> 0 GROUP BY 1, 2, 3",
               [&, sign = sign](sqlite3_stmt* s) {
                   a.withMoney[{sqlite3_column_int(s, 0), sqlite3_column_int(s, 1), sqlite3_column_int(s, 2)}] +=
                       sign * sqlite3_column_double(s, 3);
               });
    }
    a.ok = true;
    return true;
}

enum class Rule { Lines, Every, WithMoney };

class ArchiveSet {
public:
    explicit ArchiveSet(const QStringList& paths)
    {
        for (const QString& p : paths) {
            m_all.push_back(std::make_unique<Archive>());
            m_all.back()->path = p;
        }
    }
    struct Found {
        const Archive* archive = nullptr;
        Rule rule = Rule::Lines;  // how its purge carried
        explicit operator bool() const { return archive != nullptr; }
    };
    // The newest archive of a purge whose rows before day a carry of these
    // sums was made of by one of the rules.
    Found Of(const QString& day, const Sums& sums, const std::vector<Rule>& rules)
    {
        for (const auto& a : m_all) {
            if (!a->read)
                readArchive(*a);
            if (!a->ok || a->rows == 0 || a->last >= day)
                continue;
            for (Rule r : rules)
                if (sameSums(r == Rule::Lines ? a->lines : r == Rule::Every ? a->every : a->withMoney, sums))
                    return {a.get(), r};
        }
        return {};
    }
    bool Any() const { return !m_all.empty(); }
    // The names of those it could not read as an archive.
    QStringList Unread() const
    {
        QStringList names;
        for (const auto& a : m_all)
            if (a->read && !a->ok)
                names << QFileInfo(a->path).fileName();
        return names;
    }

private:
    std::vector<std::unique_ptr<Archive>> m_all;
};

// ---------------------------------------------------------------- the parts of a carry

// What an older purge carried on a day, made of its archive's rows: the
// lines by account, the carried rows before it in their own parts (from
// their archive in turn), the receipts' own lines one by one.
struct Split {
    Parts parts;
    std::vector<Line> own;
    QStringList told;
};

Sums sumsOf(const std::vector<const Line*>& rows)
{
    Sums s;
    for (const Line* l : rows)
        if (l->recvcode == 0)
            s[l->key()] += l->net();
    return s;
}

// Carried rows of a day an older purge wrote (one a site, kind and
// account, no account of the cash book in them).
bool olderShaped(const std::vector<const Line*>& rows)
{
    for (const Line* l : rows)
        if (l->recvcode == 0 && l->detail.isEmpty())
            return true;
    return false;
}

// Rows of a day that only an older purge wrote so: none names an account or
// a receipt, none is marked unsplit yet. (This version's purge writes such
// a day only of lines that all lacked an account: its archive says so.)
bool onlyOlder(const std::vector<const Line*>& rows)
{
    return !rows.empty() &&
           std::all_of(rows.begin(), rows.end(), [](const Line* l) { return l->recvcode == 0 && l->detail.isEmpty() && !l->unsplit; });
}

// The part a carried row stands for as it is.
PartKey partOf(const Line& l, bool older)
{
    const bool unsplit = l.unsplit || (older && l.recvcode == 0 && l.detail.isEmpty());
    return {l.ocode, l.ctype, l.subcode, unsplit ? kUnsplit : l.detail, l.recvcode != 0};
}

QString toldUnsplit(const QString& day, int rows, const QString& why)
{
    return QStringLiteral("현금 출납장: %1 자료정리의 이월 %2건은 %3 계정별로 나누지 못해 사업장, 종류, 계좌마다 '전기이월' 한 줄로 "
                          "두었습니다. "
                          "경비 입출 관리에서 계정을 골라 보면 그 계정의 이월이 빠져 있고, 그 자료정리가 지운 현금 입금의 "
                          "출납장 줄(이 판의 자료정리는 이월합니다)은 경비 입출 관리의 잔액에 들어 있지 않습니다.")
        .arg(day)
        .arg(rows)
        .arg(why);
}

// The carries a purge's archive makes by account: the previous release's
// (the lines but the receipts' own) and the first builds' (every line, the
// receipts' own among the others: they stay in them).
const std::vector<Rule> kByAccount{Rule::Lines, Rule::Every};

void splitOf(ArchiveSet& archives, const ArchiveSet::Found& found, Split& out)
{
    const Archive& a = *found.archive;
    for (const auto& [k, v] : a.ordinary)
        out.parts[k] += v;
    std::map<QString, std::vector<const Line*>> carriedOn;
    std::vector<const Line*> unmarked;
    for (const Line& l : a.kept) {
        if (l.carried)
            carriedOn[l.sdate].push_back(&l);
        else if (l.shaped)
            unmarked.push_back(&l);
        else if (found.rule == Rule::Every)
            out.parts[{l.ocode, l.ctype, l.subcode, l.acnt, false}] += l.net();
        else
            out.own.push_back(l);
    }
    for (const auto& [day, rows] : carriedOn) {
        const ArchiveSet::Found older = olderShaped(rows) ? archives.Of(day, sumsOf(rows), kByAccount) : ArchiveSet::Found{};
        if (older) {
            splitOf(archives, older, out);
            continue;
        }
        if (olderShaped(rows))
            out.told << toldUnsplit(day, int(rows.size()), QStringLiteral("그 자료정리의 백업 파일을 찾지 못해"));
        // Rows of this version's purge (or unknown ones) stand as they are.
        for (const Line* l : rows)
            out.parts[partOf(*l, olderShaped(rows))] += l->net();
    }
    // Made of the archive that holds their rows; lines else.
    if (!unmarked.empty()) {
        const ArchiveSet::Found older = archives.Of(unmarked.front()->sdate, sumsOf(unmarked), kByAccount);
        if (older)
            splitOf(archives, older, out);
        else
            for (const Line* l : unmarked)
                out.parts[{l->ocode, l->ctype, l->subcode, l->acnt, false}] += l->net();
    }
}

// ---------------------------------------------------------------- the live cash book

bool recorded(MYSQL* conn, const char* record, bool* has, RawSql::Error* err)
{
    QByteArray n, dummy;
    if (!RawSql::Pair(conn, QByteArray("SELECT COUNT(*), 0 FROM dbversion WHERE dbid = '") + record + "'", &n, &dummy, err))
        return false;
    *has = n.toInt() > 0;
    return true;
}

bool hasColumn(MYSQL* conn, bool* has, RawSql::Error* err)
{
    QByteArray n, dummy;
    if (!RawSql::Pair(conn,
                      "SELECT COUNT(*), 0 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                      "AND TABLE_NAME = 'cashbook' AND COLUMN_NAME = 'carried'",
                      &n, &dummy, err))
        return false;
    *has = n.toInt() > 0;
    return true;
}

QByteArray shaped() { return Cp949::FromUnicode(QString::fromUtf8(kShaped)); }

// The cash book's rows that matter, read once along the code: the carried
// rows, and the rows shaped as a purge's carry that no row stored before
// them dated before them (a purge deletes those first).
struct Scan {
    std::vector<Line> carried, candidates;
    QString lastMarked;  // the latest day a purge marked its carry
};

const char kColumns[] = "ocode, ctype, subcode, income, outlay, acntname, detail, uname, cname, regucode, transfer, recvcode";

Line lineOf(const QByteArrayList& r, int at)
{
    Line l;
    l.ocode = r[at].toInt();
    l.ctype = r[at + 1].toInt();
    l.subcode = r[at + 2].toInt();
    l.income = r[at + 3].toDouble();
    l.outlay = r[at + 4].toDouble();
    l.acnt = Cp949::ToUnicode(r[at + 5]);
    l.detail = Cp949::ToUnicode(r[at + 6]);
    l.uname = Cp949::ToUnicode(r[at + 7]);
    l.cname = Cp949::ToUnicode(r[at + 8]);
    l.regucode = Cp949::ToUnicode(r[at + 9]);
    l.transfer = r[at + 10].toInt();
    l.recvcode = r[at + 11].toLongLong();
    return l;
}

bool scan(MYSQL* conn, Scan* s, RawSql::Error* err)
{
    const QByteArray wanted = "carried <> 0 OR (" + shaped() + ")";
    QByteArray cols;
    for (const QByteArray& c : QByteArray(kColumns).split(','))
        cols += ", IF(" + wanted + ", " + c.trimmed() + ", NULL)";
    QString firstBefore;
    bool any = false;
    long long after = -1;
    for (;;) {
        QList<QByteArrayList> rows;
        if (!RawSql::Rows(conn,
                          "SELECT code, sdate, carried, (" + shaped() + ") AS shaped" + cols + " FROM cashbook WHERE code > " +
                              QByteArray::number(after) + " ORDER BY code LIMIT " + QByteArray::number(kBatch),
                          &rows, err))
            return false;
        for (const QByteArrayList& r : rows) {
            const QString day = QString::fromLatin1(r[1]);
            const bool carried = r[2].toInt() != 0, isShaped = r[3].toInt() == 1;
            if (carried || (isShaped && (!any || firstBefore >= day))) {
                Line l = lineOf(r, 4);
                l.code = r[0].toLongLong();
                l.sdate = day;
                l.carried = carried;
                l.unsplit = r[2].toInt() == CarriedRow::Unsplit;
                l.shaped = isShaped;
                (carried ? s->carried : s->candidates).push_back(l);
                if (carried && day > s->lastMarked)
                    s->lastMarked = day;
            }
            if (!any || day < firstBefore)
                firstBefore = day;
            any = true;
        }
        if (rows.size() < kBatch)
            return true;
        after = rows.last()[0].toLongLong();
    }
}

QByteArray codesOf(const std::vector<long long>& codes)
{
    QByteArray s;
    for (long long c : codes)
        s += (s.isEmpty() ? "" : ",") + QByteArray::number(c);
    return s;
}

// The receipts' own lines put back as they were, under their own codes
// where those are free (a new one else), some hundred a statement.
bool restore(MYSQL* conn, const std::vector<Line>& lines, RawSql::Error* err)
{
    constexpr size_t kRows = 500;
    for (size_t i = 0; i < lines.size(); i += kRows) {
        const size_t n = std::min(lines.size(), i + kRows) - i;
        std::vector<long long> codes;
        for (size_t j = i; j < i + n; ++j)
            codes.push_back(lines[j].code);
        QList<QByteArrayList> held;
        if (!RawSql::Rows(conn, "SELECT code FROM cashbook WHERE code IN (" + codesOf(codes) + ")", &held, err))
            return false;
        std::set<long long> taken;
        for (const QByteArrayList& r : held)
            taken.insert(r[0].toLongLong());
        QByteArray sql = "INSERT INTO cashbook (code, ocode, sdate, ctype, subcode, acntname, detail, income, outlay, uname, cname, "
                         "transfer, regucode, recvcode, carried) VALUES ";
        QVariantList v;
        for (size_t j = i; j < i + n; ++j) {
            const Line& l = lines[j];
            sql += QByteArray(j == i ? "" : ", ") + "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)";
            v << (taken.count(l.code) ? QVariant() : QVariant(l.code)) << l.ocode << l.sdate << l.ctype << l.subcode << l.acnt << l.detail
              << l.income << l.outlay << l.uname << l.cname << l.transfer << l.regucode << l.recvcode;
        }
        if (!RawSql::Bound(conn, sql, v, err))
            return false;
    }
    return true;
}

// What a day's carry becomes: the rows it replaces, those it writes, the
// receipts' own lines it puts back.
struct Remake {
    QString day, regucode;
    std::vector<long long> replaced;
    Parts parts;
    std::vector<Line> restored;
};

const char kChanging[] = "현금 출납장의 이월이 바뀌는 중입니다.";

bool write(MYSQL* conn, const Remake& r, RawSql::Error* err, bool* changed)
{
    long long gone = 0;
    if (!r.replaced.empty() &&
        !RawSql::Bound(conn, "DELETE FROM cashbook WHERE carried <> 0 AND code IN (" + codesOf(r.replaced) + ")", {}, err, &gone))
        return false;
    if (gone != static_cast<long long>(r.replaced.size())) {
        *changed = true;
        if (err)
            *err = {0, QString::fromUtf8(kChanging)};
        return false;
    }
    for (const auto& [k, net] : r.parts) {
        const auto& [site, kind, sub, account, own] = k;
        const bool unsplit = account == kUnsplit;
        if (!RawSql::Bound(conn,
                           "INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, detail, income, outlay, regucode, carried, "
                           "recvcode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {site, r.day, kind, sub, QString::fromUtf8(kCarryAccount), unsplit ? QString() : account, std::max(net, 0.0),
                            std::max(-net, 0.0), r.regucode, unsplit ? CarriedRow::Unsplit : CarriedRow::Account, own ? -1 : 0},
                           err))
            return false;
    }
    return restore(conn, r.restored, err);
}

// The receipts of the own lines an older purge deleted: those the firm
// keeps, and those whose own line it still has.
bool receiptsOf(MYSQL* conn, const std::vector<Line>& own, std::set<long long>* kept, std::set<long long>* lined, RawSql::Error* err)
{
    std::vector<long long> codes;
    for (const Line& l : own)
        if (l.recvcode > 0)
            codes.push_back(l.recvcode);
    for (size_t i = 0; i < codes.size(); i += 1000) {
        const std::vector<long long> part(codes.begin() + long(i), codes.begin() + long(std::min(codes.size(), i + 1000)));
        QList<QByteArrayList> rows;
        if (!RawSql::Rows(conn, "SELECT code FROM receive WHERE code IN (" + codesOf(part) + ")", &rows, err))
            return false;
        for (const QByteArrayList& r : rows)
            kept->insert(r[0].toLongLong());
        rows.clear();
        if (!RawSql::Rows(conn, "SELECT DISTINCT recvcode FROM cashbook WHERE recvcode IN (" + codesOf(part) + ")", &rows, err))
            return false;
        for (const QByteArrayList& r : rows)
            lined->insert(r[0].toLongLong());
    }
    return true;
}

QString notedCutOff(MYSQL* conn)
{
    QList<QByteArrayList> rows;
    RawSql::Rows(conn, Cp949::FromUnicode(QStringLiteral("SELECT optvalue FROM options WHERE optname = '자료정리기준일'")), &rows, nullptr);
    return rows.isEmpty() || rows[0].isEmpty() ? QString() : Cp949::ToUnicode(rows[0][0]).trimmed();
}
}

QStringList Archives(MYSQL* conn)
{
    const QDir dbs(AppEnv::AppFile(QStringLiteral("DBS")));
    QStringList paths;
    for (const QString& n : dbs.entryList({QStringLiteral("dbDelete_*.db")}, QDir::Files, QDir::Name | QDir::Reversed))
        paths << QFileInfo(dbs.filePath(n)).canonicalFilePath();
    // The firm notes its purge's archive as "path (작업장 name)".
    QList<QByteArrayList> rows;
    if (conn && RawSql::Rows(conn, Cp949::FromUnicode(QStringLiteral("SELECT optvalue FROM options WHERE optname = '자료정리백업파일'")),
                             &rows, nullptr) &&
        !rows.isEmpty() && !rows[0].isEmpty()) {
        const QString noted = Cp949::ToUnicode(rows[0][0]).section(QStringLiteral(" (작업장 "), 0, 0);
        const QFileInfo f(QDir::fromNativeSeparators(noted));
        if (!noted.isEmpty() && f.isFile() && !paths.contains(f.canonicalFilePath()))
            paths << f.canonicalFilePath();
    }
    return paths;
}

bool Pending(MYSQL* conn, bool* pending, RawSql::Error* err)
{
    bool column = false, made = false;
    if (!hasColumn(conn, &column, err) || !recorded(conn, Record, &made, err))
        return false;
    *pending = !column || !made;
    return true;
}

namespace {
// Once: false with *changed set when a row it read changed before it held
// it (read again). marksOnly: the change of a database whose purges'
// rows are marked, where only a day of rows only an older purge wrote is
// made of its archive or marked unsplit.
bool makeOnce(MYSQL* conn, bool marksOnly, QStringList* told, RawSql::Error* err, bool* changed)
{
    Scan s;
    if (!scan(conn, &s, err))
        return false;
    const QString noted = notedCutOff(conn);
    ArchiveSet archives(Archives(conn));
    QStringList said;
    if (marksOnly)
        s.candidates.clear();

    // The marks: a shaped row on a day no purge marked a carry after is a
    // purge's own where its purge noted that day as its cut-off, or where
    // an archive holds the rows its purge carried into it.
    std::map<QString, std::vector<const Line*>> shapedOn;
    for (const Line& l : s.candidates)
        if (s.lastMarked.isEmpty() || l.sdate >= s.lastMarked)
            shapedOn[l.sdate].push_back(&l);
    std::vector<long long> marks;
    std::map<QString, std::vector<const Line*>> carriedOn;
    for (const Line& l : s.carried)
        carriedOn[l.sdate].push_back(&l);
    for (const auto& [day, rows] : shapedOn) {
        Sums sums;
        for (const Line* l : rows)
            sums[l->key()] += l->net();
        if (day == noted || archives.Of(day, sums, {Rule::Lines, Rule::Every, Rule::WithMoney})) {
            for (const Line* l : rows) {
                marks.push_back(l->code);
                carriedOn[day].push_back(l);
            }
            continue;
        }
        QStringList each;
        for (const Line* l : rows)
            each << describe(*l);
        said << QStringLiteral("현금 출납장: %1의 '전기이월' %2건(%3)은 자료정리가 이월한 것인지 알려 주는 것(그날을 기준일로 적은 "
                               "자료정리 기록, DBS 폴더에 그 자료정리의 백업 파일)이 없어 입력한 줄로 두었습니다. 그날의 입금과 출금으로 "
                               "읽힙니다.")
                    .arg(day)
                    .arg(rows.size())
                    .arg(each.join(QStringLiteral(", "))) +
                (archives.Unread().isEmpty()
                     ? QString()
                     : QStringLiteral(" DBS 폴더의 백업 파일(%1)은 읽을 수 없었습니다.").arg(archives.Unread().join(QStringLiteral(", "))));
    }

    // The previous release's start marked every "전기이월" of the noted
    // cut-off: a row beside a purge's carry that no purge writes (another
    // user's, one with a detail) is a line again.
    std::vector<long long> unmarks;
    for (auto& [day, rows] : carriedOn) {
        if (marksOnly || !olderShaped(rows) || std::none_of(rows.begin(), rows.end(), [](const Line* l) { return l->shaped; }))
            continue;
        QStringList each;
        for (const Line* l : rows)
            if (!l->shaped && l->recvcode == 0 && l->acnt == QString::fromUtf8(kCarryAccount)) {
                unmarks.push_back(l->code);
                each << describe(*l);
            }
        std::erase_if(rows, [&](const Line* l) { return std::find(unmarks.begin(), unmarks.end(), l->code) != unmarks.end(); });
        if (!each.isEmpty())
            said << QStringLiteral("현금 출납장: %1의 '전기이월' %2건(%3)은 자료정리가 쓴 줄이 아니어서(다른 사용자가 입력했거나 내역이 "
                                   "있음) 입력한 줄로 되돌렸습니다. 그날의 입금·출금으로 읽힙니다.")
                        .arg(day)
                        .arg(each.size())
                        .arg(each.join(QStringLiteral(", ")));
    }
    // A purge of a cash book of the receipts' own lines alone carried no
    // row: its noted cut-off with an archive of those lines alone.
    if (!marksOnly && !noted.isEmpty() && !carriedOn.count(noted))
        if (archives.Of(noted, {}, {Rule::Lines}))
            carriedOn[noted];

    // An older purge's carry: made of its archive's rows by account, the
    // receipts' own lines carried apart or put back with their receipts.
    // Where no archive tells them, its rows stand unsplit (CarriedRow::Unsplit).
    std::vector<Remake> remakes;
    std::vector<Line> own;
    std::vector<long long> unsplit;
    for (const auto& [day, rows] : carriedOn) {
        if (marksOnly ? !onlyOlder(rows) : !rows.empty() && !olderShaped(rows))
            continue;
        const ArchiveSet::Found a = archives.Of(day, sumsOf(rows), kByAccount);
        if (!a) {
            for (const Line* l : rows)
                if (l->recvcode == 0 && l->detail.isEmpty() && !l->unsplit)
                    unsplit.push_back(l->code);
            said << toldUnsplit(day, int(rows.size()),
                                archives.Of(day, sumsOf(rows), {Rule::WithMoney})
                                    ? QStringLiteral("그 자료정리(이전 판)가 출납장의 줄과 입출금을 한 줄에 함께 이월해")
                                : !archives.Unread().isEmpty()
                                    ? QStringLiteral("DBS 폴더의 백업 파일(%1)을 읽을 수 없어").arg(archives.Unread().join(QStringLiteral(", ")))
                                : archives.Any() ? QStringLiteral("DBS 폴더의 백업 파일 어느 것과도 금액이 맞지 않아")
                                                 : QStringLiteral("그 자료정리의 백업 파일을 DBS 폴더에서 찾지 못해"));
            continue;
        }
        Split split;
        splitOf(archives, a, split);
        // A receipts' own carry beside (none in the sums the archive made):
        // as it is.
        for (const Line* l : rows)
            if (l->recvcode != 0)
                split.parts[{l->ocode, l->ctype, l->subcode, l->detail, true}] += l->net();
        said << split.told;
        Remake r;
        r.day = day;
        r.regucode = rows.empty() ? QStringLiteral("00") : rows.front()->regucode;
        for (const Line* l : rows)
            r.replaced.push_back(l->code);
        r.parts = split.parts;
        r.restored = split.own;
        own.insert(own.end(), split.own.begin(), split.own.end());
        remakes.push_back(r);
    }
    std::set<long long> kept, lined;
    if (!receiptsOf(conn, own, &kept, &lined, err))
        return false;
    std::set<long long> taken;
    for (Remake& r : remakes) {
        std::vector<Line> back;
        for (const Line& l : r.restored) {
            if (!taken.insert(l.code).second || (l.recvcode > 0 && lined.count(l.recvcode)))
                continue;  // met before, or its receipt has its line
            if (l.recvcode > 0 && kept.count(l.recvcode))
                back.push_back(l);
            else
                r.parts[{l.ocode, l.ctype, l.subcode, l.acnt, true}] += l.net();
        }
        r.restored = back;
    }

    // One transaction with the record: the rows it changes held first, as
    // they were read.
    std::set<long long> held(marks.begin(), marks.end());
    held.insert(unmarks.begin(), unmarks.end());
    held.insert(unsplit.begin(), unsplit.end());
    for (const Remake& r : remakes)
        held.insert(r.replaced.begin(), r.replaced.end());
    const std::vector<long long> touched(held.begin(), held.end());
    if (!RawSql::Run(conn, "START TRANSACTION", err))
        return false;
    if (!touched.empty()) {
        std::map<long long, const Line*> read;
        for (const std::vector<Line>* rows : {&s.carried, &s.candidates})
            for (const Line& l : *rows)
                read[l.code] = &l;
        QList<QByteArrayList> rows;
        if (!RawSql::Rows(conn, "SELECT code, income, outlay FROM cashbook WHERE code IN (" + codesOf(touched) + ") FOR UPDATE", &rows,
                          err))
            return false;
        bool asRead = rows.size() == qsizetype(touched.size());
        for (const QByteArrayList& r : rows) {
            const auto l = read.find(r[0].toLongLong());
            asRead = asRead && l != read.end() && same(l->second->income, r[1].toDouble()) && same(l->second->outlay, r[2].toDouble());
        }
        if (!asRead) {
            *changed = true;
            if (err)
                *err = {0, QString::fromUtf8(kChanging)};
            return false;
        }
    }
    if (!marks.empty() &&
        !RawSql::Run(conn, "UPDATE cashbook SET carried = 1 WHERE carried = 0 AND code IN (" + codesOf(marks) + ")", err))
        return false;
    if (!unmarks.empty() &&
        !RawSql::Run(conn, "UPDATE cashbook SET carried = 0 WHERE carried = 1 AND code IN (" + codesOf(unmarks) + ")", err))
        return false;
    if (!unsplit.empty() && !RawSql::Run(conn,
                                         "UPDATE cashbook SET carried = " + QByteArray::number(CarriedRow::Unsplit) +
                                             " WHERE carried = 1 AND code IN (" + codesOf(unsplit) + ")",
                                         err))
        return false;
    for (const Remake& r : remakes)
        if (!write(conn, r, err, changed))
            return false;
    // The whole change leaves the marks as the later one makes them.
    for (const char* record : marksOnly ? std::vector<const char*>{MarksRecord} : std::vector<const char*>{Record, MarksRecord})
        if (!RawSql::Run(conn, QByteArray("INSERT INTO dbversion (dbid, ver) VALUES ('") + record + "', 1) ON DUPLICATE KEY UPDATE ver = ver",
                         err))
            return false;
    if (!RawSql::Run(conn, "COMMIT", err))
        return false;
    if (told)
        *told << said;
    return true;
}
}

namespace {
bool makeRetried(MYSQL* conn, bool marksOnly, QStringList* told, RawSql::Error* err)
{
    RawSql::Error why;
    for (int i = 0; i < 3; ++i) {
        bool changed = false;
        if (makeOnce(conn, marksOnly, told, &why, &changed))
            return true;
        // A deadlock with a workstation's save has ended the transaction.
        if (!changed && why.number != RawSql::Deadlock)
            break;
        RawSql::Run(conn, "ROLLBACK", nullptr);
    }
    // Changed under it at each read: as a wait for the workstations writing it.
    if (why.number == 0 && why.text == QString::fromUtf8(kChanging))
        why.number = RawSql::LockWait;
    if (err)
        *err = why;
    return false;
}
}

bool Make(MYSQL* conn, QStringList* told, RawSql::Error* err)
{
    bool column = false;
    if (!hasColumn(conn, &column, err) ||
        (!column && !RawSql::Run(conn, "ALTER TABLE cashbook ADD COLUMN carried TINYINT UNSIGNED NOT NULL DEFAULT 0", err)))
        return false;
    return makeRetried(conn, false, told, err);
}

bool MarksPending(MYSQL* conn, bool* pending, RawSql::Error* err)
{
    bool made = false;
    if (!recorded(conn, MarksRecord, &made, err))
        return false;
    *pending = !made;
    return true;
}

bool MakeMarks(MYSQL* conn, QStringList* told, RawSql::Error* err) { return makeRetried(conn, true, told, err); }
}
