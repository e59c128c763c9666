#pragma once
// Hand-off of phone numbers to the text-message program. The messaging
// windows register the sender when they are built; until then the user is
// told that sending is not available.
#include <QString>
#include <functional>

class fpSpread;

namespace modSMSLink {
// The marked rows of a grid (mark cell "1") with their name and number cells.
using Sender = std::function<bool(fpSpread* sp, int markCol, int nameCol, int numberCol, bool fax)>;
void SetSender(Sender s);
// True when the program was started.
bool TransFromSpread(fpSpread* sp, int markCol, int nameCol, int numberCol, bool fax);

// One number with its name, and optionally a message text.
using SingleSender = std::function<bool(const QString& number, const QString& name, bool fax, const QString& message)>;
void SetSingleSender(SingleSender s);
// True when the program was started.
bool TransSMS(const QString& number, const QString& name, bool fax, const QString& message);
}
