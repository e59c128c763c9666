// The caller-ID unit's device messages, good and bad, as a table.
#include "callerid/CallerIdMessage.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace {
// Builds one record: fifteen head bytes with the line at index 1, the kind at 2 and the length at
// 14, then the number, zero padded. Message('2', 'C', 11, "01012345678") has 15 + 11 = 26 bytes
// and gets 230 zeros to reach 256.
QByteArray Message(char line, char kind, int lengthByte, const QByteArray& body, int size = 256)
{
    QByteArray r(15, 'x');
    r[1] = line;
    r[2] = kind;
    // The cast keeps the eight bits. Where char is signed, 200 is held as -56, so the parser has
    // to read the byte as unsigned.
    r[14] = char(lengthByte);
    r += body;
    if (r.size() < size)
        r += QByteArray(size - r.size(), '\0');
    // Size 15 leaves the head alone, ending right after the length byte.
    return r.left(size);
}
}

TEST(DeviceMessages, EachMessageRoutesItsNumberOrIsRefusedWithItsReason)
{
    using S = CallerIdMessage::Status;
    struct Case {
        const char* what;
        QByteArray record;
        S status;
        const char* line;
        const char* number;
    };
    // The order of the checks shows in the rows: 'h' with length 0 is OtherEvent and not NoLength,
    // so the kind is judged before the length. A length of 20 after ten digits takes in the bytes
    // behind them; zeros there are dropped, while 0x01 and 0xff make the number bad.
    const Case cases[] = {
        {"eleven digits on line 2", Message('2', 'C', 11, "01012345678"), S::Caller, "2", "01012345678"},
        {"dashes kept", Message('1', 'C', 12, "02-1234-5678"), S::Caller, "1", "02-1234-5678"},
        {"star and hash kept", Message('1', 'C', 8, "*23#0101"), S::Caller, "1", "*23#0101"},
        {"a dash first", Message('1', 'C', 5, "-0101"), S::BadNumber, "", ""},
        {"length byte beyond the digits, padding after", Message('1', 'C', 200, "0311112222"), S::Caller, "1", "0311112222"},
        {"length byte beyond the buffer", Message('1', 'C', 255, "0311112222", 40), S::Caller, "1", "0311112222"},
        {"length byte beyond the digits, garbage after", Message('1', 'C', 20, QByteArray("0311112222\x01\xffZZ", 14)), S::BadNumber, "", ""},
        {"garbage in place of digits", Message('1', 'C', 5, "ab#%!"), S::BadNumber, "", ""},
        {"only padding", Message('1', 'C', 4, ""), S::BadNumber, "", ""},
        {"length byte 0", Message('1', 'C', 0, "0101"), S::NoLength, "", ""},
        {"lower-case kind", Message('1', 'c', 4, "0101"), S::OtherEvent, "", ""},
        {"handset lifted", Message('1', 'H', 4, "0101"), S::OtherEvent, "", ""},
        {"handset put down", Message('1', 'h', 0, ""), S::OtherEvent, "", ""},
        {"cut before the length byte", QByteArray("x1Cxxxxx"), S::TooShort, "", ""},
        {"two bytes", QByteArray("x1"), S::TooShort, "", ""},
        {"empty", QByteArray(), S::TooShort, "", ""},
        {"head only, no number", Message('1', 'C', 4, "", 15), S::BadNumber, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CallerIdMessage::Result r = CallerIdMessage::Parse(c.record);
        EXPECT_EQ(int(r.status), int(c.status));
        // A refused record must leave line and number empty, so no half-read number gets out.
        EXPECT_EQ(r.line, QString::fromLatin1(c.line));
        EXPECT_EQ(r.number, QString::fromLatin1(c.number));
        EXPECT_EQ(CallerIdMessage::Reason(r.status).isEmpty(), c.status == S::Caller);
    }
}
