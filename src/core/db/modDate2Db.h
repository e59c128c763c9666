#pragma once
// The members of modDate2 that coordinate workstations through the firm's
// database: user presence in the batch processing window and automatic
// notices on the notice board. (The date services of modDate2 live in
// core/util/modDate2.h.)
#include <QString>
#include <QStringList>

namespace modDate2 {
// Refreshes (bClear false) or clears the logged-in user's presence row of
// t_userlogon, stamped with the server's date and time.
void SetUserLogon(bool bClear);
// bCheck true: false with a box naming them while other users are present
// (refreshed within 30 seconds); otherwise registers the presence and
// returns true. bCheck false only registers and returns false.
bool CheckOtherLogon(bool bCheck);
// The names of the other users present as CheckOtherLogon finds them
// (ordered by name), without a box and without registering; ok false when
// the read failed (after its box).
QStringList OtherLogons(bool* ok = nullptr);
// Posts the text on the notice board from today to today + 3 days, unless
// the same notice of that period is already there.
void AddAutoNotice(const QString& sText);
}
