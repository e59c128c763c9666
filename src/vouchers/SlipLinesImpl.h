#pragma once
// Helpers shared by the source files of SlipLines (not for other callers).
#include "core/db/SqlTable.h"
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/util/VbVal.h"
#include <QString>
#include <functional>
#include <optional>

namespace SlipImpl {
inline const QString kForm = QStringLiteral("FrmSlip_sale");
inline const QString kCrLf = QStringLiteral("\r\n");
inline const QString kNotStored = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");

// A code cell: the number when positive, else 1 (courier and channel).
inline int PositiveOr1(const QString& text)
{
    const double v = VbVal(text);
    return v > 0 ? int(v) : 1;
}
// "HHMM" of the workstation clock.
QString NowHHMM();
// Whether the date text is a real date "YYYY-MM-DD".
bool IsDate(const QString& sDate);
// The stored line of table t under its lock (empty record when gone).
SqlResult LoadForUpdate(SqlTransaction& tx, const SqlTable& t, const QString& code, SqlRecord& rec);
// The values of a row of t's columns (as Load gives them).
void RecordFrom(const SqlTable& t, const SqlRow& row, SqlRecord& rec);
// Numbers and texts of a record.
inline double Num(const SqlRecord& r, const char* col) { return VbVal(r.Text(QString::fromLatin1(col))); }
inline QString Txt(const SqlRecord& r, const char* col) { return r.Text(QString::fromLatin1(col)); }

// How a change of stored lines ended: made, not made, or not known (its
// commit's reply was lost and the server did not answer the look after it).
enum class Changed { Yes, No, Unknown };
// Runs a change of stored lines as one transaction (retried on deadlocks
// and code collisions); a commit whose reply was lost is settled by
// `committed`, a read-back of what the change wrote: whether it is there,
// or nothing when the read-back itself failed. A failure goes into
// `failure` when given.
using Look = std::function<std::optional<bool>()>;
Changed RunChange(const std::function<bool(SqlTransaction&)>& body, const Look& committed, SqlResult* failure = nullptr);
// A change that met a lost server, told once: not known, or not made;
// false (nothing told) when it met none.
bool TellLoss(Changed c, const cMySQL::ReportScope& watch, cMySQL::Work w);
// The look's answer of a read: nothing when the server did not answer.
inline std::optional<bool> Answered(const SqlResult& read, bool made)
{
    return read.Ok() ? std::optional<bool>(made) : std::nullopt;
}

// The next free line code under prefix (yymmdd + user code) inside the
// transaction: Done with code set, Failed on a failed read, NoChange when
// the four-digit serials are used up.
enum class NextCode { Done, Failed, Overflow };
NextCode NextLineCode(SqlTransaction& tx, const SqlTable& t, const QString& prefix, QString& code);

// The posting line of a stored record.
modMain_SQL_Trans::SlipLine LineOf(const SqlRecord& r);
}
