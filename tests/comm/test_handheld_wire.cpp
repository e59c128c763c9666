// The handheld framing and field rules without a database: records, chunks
// of 50, the number conversions, the time estimate and the allow-lists.
#include "comm/HandheldDownload.h"
#include "comm/HandheldLink.h"
#include "comm/HandheldWire.h"
#include "core/util/Cp949.h"
#include <gtest/gtest.h>

namespace W = HandheldWire;

namespace {
// Builds n records numbered from 1. The number is passed on as well, because AppendRecord puts the
// SO after a record by that number and not by what the buffer already holds.
QByteArray records(int n)
{
    QByteArray all;
    for (int i = 1; i <= n; ++i)
        W::AppendRecord(all, {QString::number(i), QStringLiteral("이름%1").arg(i)}, i);
    return all;
}
}

TEST(HandheldWire, RecordsGoInChunksOfFiftyWithSoAfterEveryFiftieth)
{
    // The edges matter most: 50 records fill one chunk and end with SO, 51 open a second chunk
    // holding one record, and 100 end with SO without an empty third chunk.
    struct Case {
        int records;
        int chunks;
        int lastChunkRecords;
        bool endsWithSo;
    } cases[] = {{0, 0, 0, false}, {1, 1, 1, false}, {50, 1, 50, true}, {51, 2, 1, false}, {100, 2, 50, true},
                 {120, 3, 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        const QByteArray all = records(c.records);
        EXPECT_EQ(W::ChunkCount(c.records), c.chunks);
        EXPECT_EQ(all.endsWith(W::kSo), c.endsWithSo);
        const QList<QByteArray> chunks = W::SplitChunks(all, W::ChunkCount(c.records));
        // The checks below index the chunks, so a wrong count has to stop the test here.
        ASSERT_EQ(chunks.size(), c.chunks);
        int seen = 0;
        for (int i = 0; i < chunks.size(); ++i) {
            EXPECT_FALSE(chunks[i].contains(W::kSo));
            EXPECT_TRUE(chunks[i].endsWith(W::kCr));
            const int n = int(chunks[i].count(W::kCr));
            // Every chunk before the last must be full: 120 records give 50, 50 and 20.
            EXPECT_EQ(n, i + 1 < chunks.size() ? 50 : c.lastChunkRecords);
            seen += n;
        }
        EXPECT_EQ(seen, c.records);
        if (c.records > 0)
            EXPECT_TRUE(chunks[0].startsWith("1\t"));
    }
}

TEST(HandheldWire, ValuesKeepTheFramingWhole)
{
    QByteArray all;
    // A tab, CR, LF or SO inside a value would be read as framing, so each becomes one space.
    // Record 1 ends with CR alone.
    W::AppendRecord(all, {QStringLiteral("a\tb"), QStringLiteral("c\rd\ne\x0e")}, 1);
    EXPECT_EQ(all, "a b\tc d e \r");
    // Korean as code page 949 bytes, what the code page cannot hold as '?',
    // exactly as the converter writes the whole record.
    const QStringList values = {QStringLiteral("볼트 M6"), QStringLiteral("€"), QStringLiteral("\U0001F600x\ty"),
                                QString(QChar(0xFFFD)), QStringLiteral("똠방각하"), QString()};
    QByteArray one;
    // Number 50 makes SO follow the CR, though the buffer holds only this one record.
    W::AppendRecord(one, values, 50);
    QString joined = values.join(QLatin1Char('\t'));
    // Only the tab inside the value turns into a space. The search for "x\ty" finds it among the
    // tabs that separate the fields, which must stay.
    joined.replace(joined.indexOf(QLatin1String("x\ty")) + 1, 1, QLatin1Char(' '));
    EXPECT_EQ(one, Cp949::FromUnicode(joined) + "\r\x0e");
    EXPECT_TRUE(one.startsWith(Cp949::FromUnicode(QStringLiteral("볼트 M6\t"))));
}

TEST(HandheldWire, FieldConversions)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2. Number reads
    // the leading digits of "7kg", while Strict refuses it. Strict also tells an empty text from a
    // real "0", which Number and Whole both turn into 0.
    struct Case {
        const char* text;
        double number;
        int whole;
        bool strict;
    } cases[] = {{"12", 12, 12, true},     {" 3.5", 3.5, 4, true}, {"2.5", 2.5, 2, true}, {"-1.5", -1.5, -2, true},
                 {"7kg", 7, 7, false},     {"", 0, 0, false},      {"abc", 0, 0, false}, {"0", 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString t = QString::fromUtf8(c.text);
        EXPECT_DOUBLE_EQ(W::Number(t), c.number);
        EXPECT_EQ(W::Whole(t), c.whole);
        EXPECT_EQ(W::Strict(t).has_value(), c.strict);
    }
}

TEST(HandheldWire, EstimateMinutesRoundHalvesToEven)
{
    // The cases fit two roundings in a row: 899 / 10 gives 90, and 90 / 60 = 1.5 gives 2, where a
    // single division by 600 would give 1. Likewise 305 becomes 30, then 0.5 and 0, while 306
    // becomes 31 and then 1.
    const std::pair<long long, int> cases[] = {{3000, 5}, {899, 2}, {2700, 4}, {3300, 6}, {305, 0}, {306, 1}, {0, 0}};
    for (const auto& [total, minutes] : cases)
        EXPECT_EQ(HandheldDownload::EstimateMinutes(total), minutes) << total;
}

TEST(HandheldWire, AllowListsOfAddressesAndHandhelds)
{
    struct Case {
        const char* peer;
        const char* list;
        bool allowed;
    } cases[] = {
        {"127.0.0.1", "", true},
        {"192.168.0.7", "", false},
        {"192.168.0.7", "192.168.0.0/24", true},
        {"192.168.1.7", "192.168.0.0/24", false},
        {"::ffff:192.168.0.7", "192.168.0.0/24", true},
        {"10.0.0.5", "192.168.0.0/24, 10.0.0.5", true},
        {"10.0.0.6", "192.168.0.0/24;10.0.0.5", false},
        {"127.0.0.1", "192.168.0.0/24", false},
        {"10.0.0.6", "garbage/99 x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HandheldLink::AddressAllowed(QHostAddress(QString::fromLatin1(c.peer)), QString::fromLatin1(c.list)),
                  c.allowed)
            << c.peer << " in " << c.list;
    // With no list even a handheld without a name may come in. Once a list is set, a missing name
    // is refused, and names match whatever their case.
    EXPECT_TRUE(HandheldLink::DeviceAllowed(QString(), QString()));
    EXPECT_TRUE(HandheldLink::DeviceAllowed(QStringLiteral("pda-7"), QStringLiteral("PDA-7 PDA-8")));
    EXPECT_FALSE(HandheldLink::DeviceAllowed(QString(), QStringLiteral("PDA-7")));
    EXPECT_FALSE(HandheldLink::DeviceAllowed(QStringLiteral("PDA-9"), QStringLiteral("PDA-7,PDA-8")));
}

TEST(HandheldWire, OptionsHoldingPasswordsAreSecret)
{
    for (const char* s : {"PDFTP_PWD", "PDFTP_NRPWD", "shop_pwd", "SMTP_PWD", "관리자암호", "email_passwd"})
        EXPECT_TRUE(HandheldDownload::IsSecretOption(QString::fromUtf8(s))) << s;
    // PDFTP_IP shares its prefix with the secret PDFTP_PWD, so the prefix alone must not make an
    // option secret.
    for (const char* s : {"마감년월", "특별단가사용", "PDFTP_IP", "금액소수점수"})
        EXPECT_FALSE(HandheldDownload::IsSecretOption(QString::fromUtf8(s))) << s;
}
