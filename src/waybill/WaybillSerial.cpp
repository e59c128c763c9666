#include "waybill/WaybillSerial.h"
#include "core/db/SqlTransaction.h"
#include "core/util/VbVal.h"
#include "waybill/WaybillRules.h"

#include <algorithm>

namespace WaybillSerial {
namespace {
class TxSession : public Session {
public:
    explicit TxSession(SqlTransaction& tx) : m_tx(tx) {}
    bool Exec(const QString& sql, const SqlValues& values, QString* value, long* err) override
    {
        const bool read = sql.startsWith(QLatin1String("SELECT"));
        SqlResult r = read ? m_tx.Query(sql, values) : m_tx.Execute(sql, values);
        *err = r.ErrorNumber();
        if (value)
            *value = r.Value();
        return r.Ok();
    }

private:
    SqlTransaction& m_tx;
};
}

Step DrawIn(Session& s, const QString& userCode, const QDate& day, int count, int* first)
{
    const WaybillRules::SerialRange range = WaybillRules::RangeOf(userCode);
    const QString d = day.toString(QStringLiteral("yyMMdd"));
    long err = 0;
    QString v;
    // A lock held past the lock wait is told, not waited for again.
    auto failed = [&] { return err == 1213 || err == 1062 ? Step::Retry : Step::Failed; };
    // Every workstation drawing for the day waits here for the one before it.
    // The day's row is made only when missing, so that no shared lock on an
    // existing row stands between two workstations wanting it exclusively.
    const QString lock = QStringLiteral("SELECT day FROM waybill_day WHERE day = ? FOR UPDATE");
    if (!s.Exec(lock, {d}, &v, &err))
        return failed();
    if (v.isEmpty() && (!s.Exec(QStringLiteral("INSERT IGNORE INTO waybill_day (day) VALUES (?)"), {d}, nullptr, &err) ||
                        !s.Exec(lock, {d}, &v, &err)))
        return failed();
    int base = range.start;
    // The highest booking number of the user's range on the day, of the
    // program's own form (another one there raises no serial).
    for (const char* table : {"sale", "invoice"}) {
        const SqlLike::CodeForm form{QString::fromLatin1(table), QStringLiteral("checkno"), 10};
        if (!s.Exec(SqlLike::LastCode(form, d.size()),
                    {WaybillRules::BookingNumber(day, range.start), WaybillRules::BookingNumber(day, range.last)}, &v, &err))
            return failed();
        base = std::max(base, int(VbVal(v.mid(d.size()))));
    }
    if (!s.Exec(QStringLiteral("SELECT MAX(serial) FROM waybill_serial WHERE day = ? AND serial BETWEEN ? AND ?"),
                {d, range.start, range.last}, &v, &err))
        return failed();
    base = std::max(base, int(VbVal(v)));
    if (base + count > range.last)
        return Step::Exhausted;
    for (int n = base + 1; n <= base + count; ++n)
        if (!s.Exec(QStringLiteral("INSERT INTO waybill_serial (day, serial, usercode) VALUES (?, ?, ?)"), {d, n, userCode},
                    nullptr, &err))
            return failed();
    *first = base + 1;
    return Step::Drawn;
}

Drawn Draw(const QString& userCode, const QDate& day, int count)
{
    Drawn d;
    if (count <= 0) {
        d.ok = true;
        return d;
    }
    Step step = Step::Failed;
    int first = 0;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            TxSession s(tx);
            step = DrawIn(s, userCode, day, count, &first);
            if (step == Step::Retry)
                tx.RetryLater();
            return step == Step::Drawn;
        },
        10);
    if (step == Step::Exhausted) {
        const WaybillRules::SerialRange range = WaybillRules::RangeOf(userCode);
        d.message = QStringLiteral("오늘 사용할 수 있는 구분번호를 모두 사용하였습니다.\r\n구분번호 범위: %1 ~ %2")
                        .arg(WaybillRules::BookingNumber(day, range.start + 1), WaybillRules::BookingNumber(day, range.last));
        return d;
    }
    if (!r.Ok() || step != Step::Drawn) {
        d.message = QStringLiteral("구분번호를 받지 못했습니다.");
        return d;
    }
    d.ok = true;
    d.first = first;
    return d;
}
}
