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

// Lines of one insert statement share their column list.
QString columnList(const SqlRecord& r)
{
    QStringList names;
    for (const auto& [name, v] : r.Values())
        names << name;
    return names.join(QStringLiteral(", "));
}
}

SlipBatch::SlipBatch(int nBusiMode) : m_mode(nBusiMode == 0 ? 0 : 1) {}

QString SlipBatch::CodePrefix(const QString& sDate, const QString& sUserCode)
{
    const QDate d = QDate::fromString(sDate.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.toString(QStringLiteral("yyMMdd")) + sUserCode.rightJustified(2, QLatin1Char('0')).right(2);
}

void SlipBatch::Add(const SqlRecord& line, const QString& prefix)
{
    SqlRecord r = line;
    r.Remove(QStringLiteral("code"));
    m_lines.push_back({std::move(r), prefix});
}

bool SlipBatch::StoreIn(SqlTransaction& tx, QStringList* codes)
{
    const SqlTable& t = SlipTables::Lines(m_mode);
    m_codes.clear();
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
    std::map<QString, std::vector<size_t>> groups;
    for (size_t i : order)
        groups[columnList(m_lines[i].rec)].push_back(i);
    modMain_SQL_Trans::SlipPosting post;
    post.SetAveCost(m_aveCost);
    for (const auto& [cols, members] : groups) {
        const int n = int(m_lines[members.front()].rec.Values().size()) + 1;
        QStringList holes;
        for (int i = 0; i < n; ++i)
            holes << QStringLiteral("?");
        const QString one = QLatin1Char('(') + holes.join(QStringLiteral(", ")) + QLatin1Char(')');
        QStringList rows;
        SqlValues v;
        v.reserve(members.size() * size_t(n));
        for (size_t i : members) {
            rows << one;
            v.emplace_back(m_codes[int(i)]);
            for (const auto& [name, val] : m_lines[i].rec.Values())
                v.push_back(t.Coerce(name, val));
        }
        SqlResult r = tx.Execute(QStringLiteral("INSERT INTO ") + t.Name() + QStringLiteral(" (code, ") + cols +
                                     QStringLiteral(") VALUES ") + rows.join(QStringLiteral(", ")),
                                 v);
        if (r.ErrorNumber() == 1062) {
            // Another workstation of the same user took a code meanwhile.
            tx.RetryLater();
            return false;
        }
        if (!r.Ok())
            return false;
    }
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const SqlRecord& r = m_lines[i].rec;
        modMain_SQL_Trans::SlipLine line;
        line.ccode = r.Text(QStringLiteral("ccode"));
        line.pcode = r.Text(QStringLiteral("pcode"));
        line.qnt = VbVal(r.Text(QStringLiteral("qnt")));
        line.total = VbVal(r.Text(QStringLiteral("total")));
        line.gatype = int(VbVal(r.Text(QStringLiteral("gatype"))));
        line.scode = r.Has(QStringLiteral("scode")) ? int(VbVal(r.Text(QStringLiteral("scode")))) : 1;
        line.ocode = r.Has(QStringLiteral("ocode")) ? int(VbVal(r.Text(QStringLiteral("ocode")))) : -1;
        line.dealdate = r.Text(QStringLiteral("dealdate"));
        post.AddLine(m_mode, line, 1);
    }
    if (!post.Post(tx))
        return false;
    if (codes)
        *codes = m_codes;
    return true;
}

SqlResult SlipBatch::Store(QStringList* codes)
{
    m_overflow = false;
    if (m_lines.empty()) {
        SqlResult r;
        r.setDone(0, 0, false);
        return r;
    }
    QStringList made;
    SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) { return !m_overflow && StoreIn(tx, &made); }, kTries);
    if (r.Unknown()) {
        // The commit's reply was lost: the lines are there or none is.
        const SqlTable& t = SlipTables::Lines(m_mode);
        SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT ccode, pcode FROM ") + t.Name() +
                                               QStringLiteral(" WHERE code = ?"),
                                           {m_codes.value(0)});
        const SqlRecord& first = m_lines.front().rec;
        if (q.Ok() && !q.Empty() && q.Row(0).Text(0) == first.Text(QStringLiteral("ccode")) &&
            q.Row(0).Text(1) == first.Text(QStringLiteral("pcode"))) {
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
