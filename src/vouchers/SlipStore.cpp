#include "vouchers/SlipStore.h"
#include "core/db/JobGuard.h"
#include "core/db/cMySQL.h"
#include "core/db/SqlDeferred.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Stock.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "vouchers/LineDiscount.h"
#include "vouchers/SlipLinesImpl.h"
#include "vouchers/SlipTables.h"
#include <QDate>
#include <map>

namespace {
const int kTries = 8;
}

SlipBatch::SlipBatch(int nBusiMode) : m_mode(nBusiMode == 0 ? 0 : 1) {}

QString SlipBatch::DealTime() { return SlipImpl::NowHHMM(); }

QString SlipBatch::CodePrefix(const QString& sDate, const QString& sUserCode)
{
    const QDate d = QDate::fromString(sDate.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.toString(QStringLiteral("yyMMdd")) + sUserCode.rightJustified(2, QLatin1Char('0')).right(2);
}

int SlipBatch::columnsOf(const QStringList& names)
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].names == names)
            return int(i);
    // A road stores its lines by the same few lists, save after save.
    const bool split = modMain::UseBoxQty == 1;
    const int kind = m_mode * 2 + (split ? 1 : 0);
    thread_local std::vector<std::pair<int, Columns>> known;
    for (const auto& [mode, k] : known)
        if (mode == kind && k.names == names) {
            m_columns.push_back(k);
            return int(m_columns.size()) - 1;
        }
    Columns c;
    c.names = names;
    auto at = [&](const char* n) {
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names[i].compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    };
    c.ccode = at("ccode");
    c.pcode = at("pcode");
    c.qnt = at("qnt");
    c.total = at("total");
    c.gatype = at("gatype");
    c.scode = at("scode");
    c.ocode = at("ocode");
    c.dealdate = at("dealdate");
    c.pname = at("pname");
    c.amount = at("amount");
    c.tax = at("tax");
    c.dc = at("dc");
    static const char* const derived[DerivedCount] = {"boxqnt", "piceqnt", "cost", "countrate", "decname"};
    QStringList stored = names;
    // A purchase takes only the box split.
    const int count = m_mode != 0 ? int(DerivedCount) : int(Cost);
    for (int d = 0; d < count; ++d) {
        c.derived[d] = at(derived[d]);
        // Boxes not split and not given are the columns' own 0.
        if (c.derived[d] < 0 && (d == Boxes || d == Pieces) && !split)
            continue;
        if (c.derived[d] < 0) {
            c.added.push_back(d);
            stored << QLatin1String(derived[d]);
        }
    }
    c.joined = stored.join(QStringLiteral(", "));
    c.head = QStringLiteral("INSERT INTO ") + SlipTables::Lines(m_mode).Name() + QStringLiteral(" (code, ") + c.joined +
             QStringLiteral(") VALUES ");
    c.one = QStringLiteral("(?");
    for (qsizetype i = 1; i < stored.size() + 1; ++i)
        c.one += QStringLiteral(", ?");
    c.one += QLatin1Char(')');
    if (known.size() >= 16)
        known.erase(known.begin());
    known.emplace_back(kind, c);
    m_columns.push_back(std::move(c));
    return int(m_columns.size()) - 1;
}

void SlipBatch::Add(const SqlRecord& given, const QString& prefix)
{
    QStringList names;
    SqlValues values;
    names.reserve(qsizetype(given.Values().size()));
    values.reserve(given.Values().size());
    for (const auto& [name, v] : given.Values()) {
        if (name.compare(QLatin1String("code"), Qt::CaseInsensitive) == 0)
            continue;
        names << name;
        values.push_back(v);
    }
    m_lines.push_back({columnsOf(names), std::move(values), prefix, {}, {}, 1});
}

void SlipBatch::CostFrom(const QString& table, const QString& code, double sign)
{
    if (m_lines.empty())
        return;
    Line& l = m_lines.back();
    l.costTable = table;
    l.costCode = code;
    l.costSign = sign;
}

bool SlipBatch::readCopiedCosts(SqlTransaction& tx)
{
    std::map<QString, QStringList> codes;  // by table
    for (const Line& l : m_lines)
        if (!l.costCode.isEmpty() && !codes[l.costTable].contains(l.costCode))
            codes[l.costTable] << l.costCode;
    for (const auto& [table, list] : codes) {
        SqlValues v(list.begin(), list.end());
        QString marks = QStringLiteral("?");
        for (qsizetype i = 1; i < list.size(); ++i)
            marks += QStringLiteral(", ?");
        const SqlResult q = tx.Query(QStringLiteral("SELECT code, cost FROM ") + SlipTables::Lines(table == QLatin1String("buy") ? 0 : 1).Name() +
                                         QStringLiteral(" WHERE code IN (") + marks + QStringLiteral(") ORDER BY code LOCK IN SHARE MODE"),
                                     v);
        if (!q.Ok())
            return false;
        std::map<QString, double> cost;
        for (const SqlRow& r : q.Rows())
            cost[r.Text(0)] = r.Num(1);
        for (Line& l : m_lines) {
            if (l.costCode.isEmpty() || l.costTable != table)
                continue;
            int at = -1;
            const QStringList& names = m_columns[size_t(l.columns)].names;
            for (qsizetype i = 0; i < names.size() && at < 0; ++i)
                if (names[i].compare(QLatin1String("cost"), Qt::CaseInsensitive) == 0)
                    at = int(i);
            // A source line gone since carries no cost: 0, as a line of none.
            const auto c = cost.find(l.costCode);
            if (at >= 0)
                l.values[size_t(at)] = l.costSign * (c == cost.end() ? 0.0 : c->second);
        }
    }
    return true;
}

void SlipBatch::SetColumns(const QStringList& columns) { m_current = columnsOf(columns); }

void SlipBatch::AddValues(SqlValues values, const QString& prefix)
{
    values.resize(size_t(m_columns[size_t(m_current)].names.size()));
    m_lines.push_back({m_current, std::move(values), prefix, {}, {}, 1});
}

double SlipBatch::number(const Line& l, int Columns::*col) const
{
    const int i = m_columns[size_t(l.columns)].*col;
    if (i < 0 || size_t(i) >= l.values.size())
        return 0;
    return SlipDerived::Number(l.values[size_t(i)]);
}

QString SlipBatch::text(const Line& l, int Columns::*col) const
{
    const int i = m_columns[size_t(l.columns)].*col;
    return i >= 0 && size_t(i) < l.values.size() ? l.values[size_t(i)].toText() : QString();
}

bool SlipBatch::StoreIn(SqlTransaction& tx, QStringList* codes)
{
    const SqlTable& t = SlipTables::Lines(m_mode);
    m_codes.clear();
    m_rowNos.assign(m_lines.size(), 0);
    if (tx.Failed())
        return false;
    if (m_lines.empty()) {
        if (codes)
            codes->clear();
        return true;
    }
    // Every road's new line under the one rule of its discount; the roads
    // tell it first, this keeps a road that does not from storing it.
    for (const Line& l : m_lines) {
        if (m_columns[size_t(l.columns)].dc < 0)
            continue;
        const QString why = LineDiscount::Refusal(number(l, &Columns::amount), number(l, &Columns::tax),
                                                  number(l, &Columns::dc), text(l, &Columns::pname));
        if (why.isEmpty())
            continue;
        if (cMySQL* c = tx.Connection())
            c->FailTransactionAs(SqlResult::Failure(cMySQL::ErrJobRunning, why));
        tx.Fail();
        return false;
    }
    // The first read the save sends after the site rows' lock: the
    // closing's look at the earliest day (its closing month read locked: a
    // statement's plain reads see the snapshot taken as it began, before its
    // own locks) and the day's highest code of every prefix, as scalar reads
    // of a row without a table; then what the lines derive from their
    // products and customers. Parts of one UNION cost the server more, and
    // the statement after them too. The site rows' lock cannot ride on this
    // read: its plain reads would see a snapshot from before the lock was
    // had, and a NOWAIT is the whole statement's.
    QString earliest;
    QStringList prefixes, customers;
    std::vector<std::pair<QString, int>> products;
    products.reserve(m_lines.size());
    for (const Line& l : m_lines) {
        const QString day = text(l, &Columns::dealdate);
        if (!day.isEmpty() && (earliest.isEmpty() || day < earliest))
            earliest = day;
        if (!prefixes.contains(l.prefix))
            prefixes << l.prefix;
        const Columns& c = m_columns[size_t(l.columns)];
        products.emplace_back(text(l, &Columns::pcode), c.ocode >= 0 ? int(number(l, &Columns::ocode)) : int(modMain::CurSiteCode));
        if (m_mode != 0) {
            const QString cc = text(l, &Columns::ccode);
            if (!customers.contains(cc))
                customers << cc;
        }
    }
    // The products' site rows first: a sale's cost is their average cost
    // as it stands once they are held, a purchase recomputes it from the
    // purchases stored before it. A purchase that leaves the average alone
    // (a copy) takes them too: one that recomputes it reads the purchases
    // from a snapshot taken once it holds them, and a line stored meanwhile
    // by a save that never took them would be missing from it.
    modMain_SQL::HeldSiteRows held = m_held;
    std::vector<std::pair<QString, int>> lacking;
    for (const auto& p : products)
        if (!held.Asked(p.first, p.second))
            lacking.push_back(p);
    if (!modMain_SQL::LockSiteRows(tx, std::move(lacking), &held))
        return false;
    // What the lines derive from their products and customers; one
    // customer's recipient alone (the products held) is read as a column of
    // the first read, a statement less.
    m_derived.Clear();
    m_derived.Hold(held);
    SqlValues dv;
    QString derived = m_derived.Joined(m_mode, products, customers, dv);
    const bool recipientHere = !derived.isEmpty() && m_derived.RecipientAlone();
    // Each column the server sends costs it and the client: no tag, and a
    // lone prefix of the current month is a plain read of its last code.
    JobGuard::ClosingLook look(tx, earliest);
    SqlValues hv;
    QString head;
    if (look.Needed()) {
        head = QStringLiteral("SELECT ") + look.Columns(0);
        look.Bind(hv);
    }
    const int firstCode = look.Needed() ? 2 : 0;
    const bool lone = head.isEmpty() && prefixes.size() == 1 && !recipientHere;
    const QString top = SqlLike::TopCode(t.Name());
    for (qsizetype i = 0; i < prefixes.size(); ++i) {
        if (lone)
            head = top;
        else
            head += (head.isEmpty() ? QStringLiteral("SELECT (") : QStringLiteral(", (")) + top + QStringLiteral(") AS c") +
                    QString::number(firstCode + i);
        const SqlValues bounds = SqlLike::LastCodeBounds(prefixes[i]);
        hv.insert(hv.end(), bounds.begin(), bounds.end());
    }
    const int recipientAt = firstCode + int(prefixes.size());
    if (recipientHere) {
        head += QStringLiteral(", ") + SlipDerived::Source::RecipientColumn() + QStringLiteral(" AS c") + QString::number(recipientAt);
        hv.insert(hv.end(), dv.begin(), dv.end());
        derived.clear();
    }
    const SqlResult read = look.Read(head, hv);
    if (!look.Answer(read, 0) || !read.Ok())
        return false;
    // The lone read has no row for a day without lines.
    if (read.RowCount() != 1 && !(lone && read.Empty()))
        return false;
    std::map<QString, int> next;
    for (qsizetype i = 0; i < prefixes.size(); ++i) {
        QString last = read.Empty() ? QString() : read.Row(0).Text(firstCode + int(i));
        // A code of another form on top (an import's): the own form's top
        // is read after it.
        if (!last.isEmpty() && !SqlLike::OwnForm(last, prefixes[i].size())) {
            const SqlResult own = tx.Query(SqlLike::LastCode(t.Name(), prefixes[i].size()), SqlLike::LastCodeBounds(prefixes[i]));
            if (!own.Ok())
                return false;
            last = own.Value();
        }
        next[prefixes[i]] = last.isEmpty() ? 1 : int(VbVal(last.right(12 - int(prefixes[i].size())))) + 1;
    }
    if (recipientHere)
        m_derived.TakeRecipient(read.Row(0).Text(recipientAt));
    if (!readCopiedCosts(tx))
        return false;
    if (!derived.isEmpty()) {
        const SqlResult d = tx.Query(derived, dv);
        if (!d.Ok())
            return false;
        m_derived.Take(d);
    }
    m_codes.reserve(qsizetype(m_lines.size()));
    for (const Line& l : m_lines) {
        const int serial = next[l.prefix]++;
        if (serial > 9999) {
            m_overflow = true;
            SqlDeferred::WhenIdle([] {
                modMsgBox::MsgInfo(QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다."));
            });
            tx.Fail();
            return false;
        }
        m_codes << l.prefix + QString::number(serial).rightJustified(12 - int(l.prefix.size()), QLatin1Char('0'));
    }

    // Lines go in code order, one statement for each column list.
    std::vector<size_t> order(m_lines.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return m_codes[int(a)] < m_codes[int(b)]; });
    std::map<int, std::vector<size_t>> groups;
    for (size_t i : order)
        groups[m_lines[i].columns].push_back(i);
    for (const auto& [cols, members] : groups) {
        const Columns& c = m_columns[size_t(cols)];
        const size_t n = size_t(c.names.size()) + c.added.size() + 1;
        const QString& one = c.one;
        QString sql = c.head;
        sql.reserve(sql.size() + qsizetype(members.size()) * (one.size() + 2));
        SqlValues v;
        v.reserve(members.size() * n);
        for (size_t k = 0; k < members.size(); ++k) {
            const size_t i = members[k];
            const Line& l = m_lines[i];
            if (k)
                sql += QStringLiteral(", ");
            sql += one;
            v.emplace_back(m_codes[int(i)]);
            const size_t at = v.size();
            v.insert(v.end(), l.values.begin(), l.values.end());
            SlipDerived::Line d;
            d.pcode = text(l, &Columns::pcode);
            d.ccode = text(l, &Columns::ccode);
            d.ocode = c.ocode >= 0 ? int(number(l, &Columns::ocode)) : int(modMain::CurSiteCode);
            d.qnt = number(l, &Columns::qnt);
            const SqlValue** given[DerivedCount] = {&d.boxes, &d.pieces, &d.cost, &d.rate, &d.recipient};
            for (int x = 0; x < DerivedCount; ++x)
                if (c.derived[x] >= 0)
                    *given[x] = &l.values[size_t(c.derived[x])];
            const SlipDerived::Filled f = SlipDerived::Fill(m_mode, d, m_derived);
            auto value = [&](int x) -> SqlValue {
                switch (x) {
                case Boxes: return f.boxes;
                case Pieces: return f.pieces;
                case Cost: return f.cost;
                case Rate: return f.rate;
                default: return f.recipient;
                }
            };
            const int count = m_mode != 0 ? int(DerivedCount) : int(Cost);
            for (int x = 0; x < count; ++x)
                if (c.derived[x] >= 0)
                    v[at + size_t(c.derived[x])] = value(x);
            for (int x : c.added)
                v.emplace_back(value(x));
        }
        SqlResult r = tx.Execute(sql, v);
        if (r.ErrorNumber() == 1062) {
            // Another workstation of the same user took a code meanwhile.
            tx.RetryLaterTold(SqlLike::CodeTakenText());
            return false;
        }
        if (!r.Ok())
            return false;
        if (members.size() == 1)
            m_rowNos[members.front()] = r.InsertId();
    }
    modMain_SQL_Trans::SlipPosting post;
    post.SetAveCost(m_aveCost);
    for (const Line& l : m_lines) {
        modMain_SQL_Trans::SlipLine line;
        line.ccode = text(l, &Columns::ccode);
        line.pcode = text(l, &Columns::pcode);
        line.qnt = number(l, &Columns::qnt);
        line.total = number(l, &Columns::total);
        line.gatype = int(number(l, &Columns::gatype));
        if (m_columns[size_t(l.columns)].scode >= 0)
            line.scode = int(number(l, &Columns::scode));
        if (m_columns[size_t(l.columns)].ocode >= 0)
            line.ocode = int(number(l, &Columns::ocode));
        line.dealdate = text(l, &Columns::dealdate);
        post.AddLine(m_mode, line, 1);
    }
    if (!post.Post(tx))
        return false;
    if (codes)
        *codes = m_codes;
    return true;
}

QString SlipBatch::RowNo(int i) const
{
    return i >= 0 && size_t(i) < m_rowNos.size() && m_rowNos[size_t(i)] > 0 ? QString::number(m_rowNos[size_t(i)]) : QString();
}

SqlResult SlipBatch::Store(QStringList* codes)
{
    return Store(codes, {});
}

SqlResult SlipBatch::Store(QStringList* codes, const std::function<bool(SqlTransaction&)>& first)
{
    m_overflow = false;
    if (m_lines.empty()) {
        SqlResult r;
        r.setDone(0, 0, false);
        return r;
    }
    QStringList made;
    SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) { return !m_overflow && (!first || first(tx)) && StoreIn(tx, &made); }, kTries);
    if (r.Unknown()) {
        // The commit's reply was lost: the lines are there or none is. A
        // look the server did not answer leaves it not known (r stays).
        const SqlTable& t = SlipTables::Lines(m_mode);
        SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT ccode, pcode FROM ") + t.Name() +
                                               QStringLiteral(" WHERE code = ?"),
                                           {m_codes.value(0)});
        const Line& first = m_lines.front();
        if (q.Ok() && !q.Empty() && q.Row(0).Text(0) == text(first, &Columns::ccode) &&
            q.Row(0).Text(1) == text(first, &Columns::pcode)) {
            made = m_codes;
            r = SqlResult();
            r.setDone(m_lines.size(), 0, false);
        } else if (q.Ok()) {
            r = SqlResult::Failure(2013, QStringLiteral("Lost connection to server during query"), QStringLiteral("COMMIT"));
        }
    }
    if (r.Ok() && codes)
        *codes = made;
    return r;
}
