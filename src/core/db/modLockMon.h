#pragma once
// Month-end closing: the closing month (option "마감년월", login state
// CloseYearMonth) and the month bases behind it. Closing months F .. T
// builds the bases F+1 .. T+1, each from the one before; releasing a month U
// removes the bases from U+1 on. Month X is closed exactly while base X+1
// exists. The window FrmTool_LockMon is the only caller; it shows the
// messages.
//
// Each base month is built in one transaction: a failure leaves no half
// base behind and stops the closing before the closing month is stored.
#include <QString>
#include <functional>
#include "core/db/CommonOptions.h"

namespace modLockMon {
inline const QString kOptionName = CommonOptions::Name(CommonOptions::CloseMonth);

// "yyyymm" -> "yyyy-mm" and back; month arithmetic on "yyyymm".
QString Dashed(const QString& sYYYYMM);
QString Plain(const QString& sYYYY_MM);
QString AddMonths(const QString& sYYYYMM, int n);
// Last day of the month before base month sYYYYMM, "yyyy-mm-dd".
QString LastDayBefore(const QString& sYYYYMM);

// The typed month of the year and month boxes: "yyyy-mm" with at least four
// and two digits; empty when it is not a valid month.
QString TypedMonth(const QString& sYear, const QString& sMon);

// The first open month "yyyy-mm": the month after the closing month, or,
// when nothing is closed, the month of the earliest recorded date; "000000"
// when nothing at all is recorded.
QString FirstOpenMonth(const QString& sCloseMonth);

// True when the typed month "yyyy-mm" is closed (base of the next month).
bool IsClosed(const QString& sYYYY_MM);

// True when the date "yyyy-mm-dd" (or "yyyymmdd") lies in or before the
// closing month. The setting is read at each call: another workstation may
// have closed a month since this one logged in.
bool DateInClosedMonth(const QString& date);

// Rebuild the bases of base month sYYYYMM from the previous base month and
// the movements between. False when a statement failed.
bool CarryCustBase(const QString& sYYYYMM);
bool CarryInvnBase(const QString& sYYYYMM);

enum class LockResult { Done, AlreadyClosed, CurrentMonth, Failed, StoreFailed };
// Closes every month from sFirstOpen to sTyped (both "yyyy-mm"); today is
// the workstation's date (tests pass their own). progress(done, total), when
// given, is told before the first base and after each base made (customers
// and stock of each month), between their transactions.
LockResult LockMonths(const QString& sTyped, const QString& sFirstOpen, const QString& sToday = {},
                      const std::function<void(int, int)>& progress = {});

enum class UnlockResult { Done, NotClosed, Failed, StoreFailed };
// Releases sTyped ("yyyy-mm") and every later month; *pNewClose gets the
// closing month stored.
UnlockResult UnlockMonths(const QString& sTyped, QString* pNewClose = nullptr);
}
