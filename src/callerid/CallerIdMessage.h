#pragma once
// The device messages of the two- and four-line caller-ID unit: 256 bytes
// of code page 949 text, position 2 the line, position 3 the event ("C" a
// caller number), position 15 the number's length as a byte value and the
// number from position 16.
#include <QByteArray>
#include <QString>

namespace CallerIdMessage {
enum class Status {
    Caller,      // a caller number
    OtherEvent,  // another kind of event: nothing to do
    TooShort,    // fewer bytes than the fixed head
    NoLength,    // the length byte is 0
    BadNumber,   // the number holds no digits, or bytes that no number has
};
struct Result {
    Status status = Status::TooShort;
    QString line;
    QString number;
};
// The length byte is clamped to the bytes present; padding (NUL or blanks)
// after the number ends it, anything else there makes the message bad.
Result Parse(const QByteArray& record);
// The one rule for a caller number, from the unit or from another
// workstation: 1 to 20 digits, dashes, "*" and "#", not starting with a
// dash, with at least one digit.
bool IsNumber(const QString& n);
// The Korean text of a status that is not Caller, for the report.
QString Reason(Status s);
}
