#include "vouchers/SlipStore.h"
#include "core/db/SqlDeferred.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "vouchers/SlipTables.h"
#include <QDate>
#include <map>

namespace {
const int kTries = 8;
}

SlipBatch::SlipBatch(int nBusiMode) : m_mode(nBusiMode == 0 ? 0 : 1) {}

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
    Columns c;
    c.names = names;
    c.joined = names.join(QStringLiteral(", "));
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
    m_columns.push_back(std::move(c));
    return int(m_columns.size()) - 1;
}

void SlipBatch::Add(const SqlRecord& given, const QString& prefix) { m_added.emplace_back(given, prefix); }

void SlipBatch::fillAdded()
{
    if (m_added.empty())
        return;
    std::vector<std::pair<QString, int>> products;
    QStringList customers;
    for (const auto& [line, prefix] : m_added) {
        products.emplace_back(line.Text(QStringLiteral("pcode")), SlipDerived::SiteOf(line));
        customers << line.Text(QStringLiteral("ccode"));
    }
    m_derived.Read(products, m_mode != 0 ? customers : QStringList());
    for (auto& [line, prefix] : m_added) {
        SlipDerived::Fill(m_mode, line, m_derived);
        QStringList names;
        SqlValues values;
        for (const auto& [name, v] : line.Values()) {
            if (name.compare(QLatin1String("code"), Qt::CaseInsensitive) == 0)
                continue;
            names << name;
            values.push_back(v);
        }
        m_lines.push_back({columnsOf(names), std::move(values), prefix});
    }
    m_added.clear();
}

void SlipBatch::SetColumns(const QStringList& columns) { m_current = columnsOf(columns); }

void SlipBatch::AddValues(SqlValues values, const QString& prefix)
{
    const QStringList& names = m_columns[size_t(m_current)].names;
    SqlRecord line;
    for (qsizetype i = 0; i < names.size() && size_t(i) < values.size(); ++i)
        line.Set(names[i], std::move(values[size_t(i)]));
    Add(line, prefix);
}

double SlipBatch::number(const Line& l, int Columns::*col) const
{
    const int i = m_columns[size_t(l.columns)].*col;
    if (i < 0 || size_t(i) >= l.values.size())
        return 0;
    const SqlValue& v = l.values[size_t(i)];
    switch (v.kind()) {
    case SqlValue::Kind::Whole: return double(v.whole());
    case SqlValue::Kind::Decimal: return v.decimal();
    default: return VbVal(v.toText());
    }
}

QString SlipBatch::text(const Line& l, int Columns::*col) const
{
    const int i = m_columns[size_t(l.columns)].*col;
    return i >= 0 && size_t(i) < l.values.size() ? l.values[size_t(i)].toText() : QString();
}

bool SlipBatch::StoreIn(SqlTransaction& tx, QStringList* codes)
{
    fillAdded();
    const SqlTable& t = SlipTables::Lines(m_mode);
    m_codes.clear();
    m_rowNos.assign(m_lines.size(), 0);
    // The next serial of every prefix, read inside this attempt.
    std::map<QString, int> next;
    for (const Line& l : m_lines) {
        if (next.count(l.prefix))
            continue;
        SqlResult q = tx.Query(QStringLiteral("SELECT MAX(code) FROM ") + t.Name() + QStringLiteral(" WHERE code LIKE ? ESCAPE '!'"),
                               {SqlLike::StartsWith(l.prefix)});
        if (!q.Ok())
            return false;
        const QString top = q.Value();
        next[l.prefix] = top.isEmpty() ? 1 : int(VbVal(top.right(12 - int(l.prefix.size())))) + 1;
    }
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
    modMain_SQL_Trans::SlipPosting post;
    post.SetAveCost(m_aveCost);
    for (const auto& [cols, members] : groups) {
        const size_t n = size_t(m_columns[size_t(cols)].names.size()) + 1;
        QString one = QStringLiteral("(?");
        for (size_t i = 1; i < n; ++i)
            one += QStringLiteral(", ?");
        one += QLatin1Char(')');
        QString sql = QStringLiteral("INSERT INTO ") + t.Name() + QStringLiteral(" (code, ") +
                      m_columns[size_t(cols)].joined + QStringLiteral(") VALUES ");
        sql.reserve(sql.size() + qsizetype(members.size()) * (one.size() + 2));
        SqlValues v;
        v.reserve(members.size() * n);
        bool first = true;
        for (size_t i : members) {
            if (!first)
                sql += QStringLiteral(", ");
            first = false;
            sql += one;
            v.emplace_back(m_codes[int(i)]);
            v.insert(v.end(), m_lines[i].values.begin(), m_lines[i].values.end());
        }
        SqlResult r = tx.Execute(sql, v);
        if (r.ErrorNumber() == 1062) {
            // Another workstation of the same user took a code meanwhile.
            tx.RetryLater();
            return false;
        }
        if (!r.Ok())
            return false;
        if (members.size() == 1)
            m_rowNos[members.front()] = r.InsertId();
    }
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
    fillAdded();
    if (m_lines.empty()) {
        SqlResult r;
        r.setDone(0, 0, false);
        return r;
    }
    QStringList made;
    SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) { return !m_overflow && (!first || first(tx)) && StoreIn(tx, &made); }, kTries);
    if (r.Unknown()) {
        // The commit's reply was lost: the lines are there or none is.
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
        } else {
            r = SqlResult::Failure(2013, QStringLiteral("Lost connection to server during query"), QStringLiteral("COMMIT"));
        }
    }
    if (r.Ok() && codes)
        *codes = made;
    return r;
}
