// Records sent again, and records whose keys begin one another, over the
// link as handhelds send them: a copy whose key came cut posts once when
// its rest comes however late; a record told stored is never taken back,
// renamed or merged because another one came; where the form without CR
// cannot tell a cut copy from another record, both stay and the clerk is
// told, in the window's log and in the check log. Every case is checked on
// the firm's figures: lines, stock, balances and the cash book.
#include "HandheldFixture.h"
#include <sys/socket.h>

namespace {
void pause(int ms) { PumpUntil([] { return false; }, ms); }

// The handheld is gone at once: the link sees its connection reset, with
// nothing after what it had sent.
void lose(Handheld& h)
{
    const linger now{1, 0};
    ::setsockopt(int(h.s.socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
    h.s.abort();
}

// A kind of record of C0000003 (no tax) and what one record moves.
struct Kind {
    const char* code;
    const char* table;
    double stock, payable, receivable;
    int cash;
};
const Kind kPurchase{"902", "buy", 5, 1500, 0, 0};     // 5 of P00001 at 300
const Kind kSale{"903", "sale", -5, 0, 1500, 0};       // the same sold
const Kind kReceipt{"904", "receive", 0, 0, -63002, 1};  // 63,002 in cash

QByteArray record(const Kind& k, const QString& key)
{
    if (QByteArray(k.code) == "904")
        return Cp949::FromUnicode(Whole(QStringLiteral("904"), {QStringLiteral("01"), QStringLiteral("C0000003"),
                                                                QStringLiteral("63002"), QStringLiteral("2026-12-10"),
                                                                QStringLiteral("10:00"), key}));
    return Cp949::FromUnicode(Whole(QString::fromLatin1(k.code),
                                    {QStringLiteral("01"), QStringLiteral("C0000003"), QStringLiteral("1"),
                                     QStringLiteral("P00001"), QStringLiteral("볼트"), QStringLiteral("M6"),
                                     QStringLiteral("5"), QStringLiteral("300"), QStringLiteral("1500"),
                                     QStringLiteral("0"), QStringLiteral("1500"), QStringLiteral("2026-12-10"),
                                     QStringLiteral("10:00"), key}));
}

// Test names and traces print the kind, not its bytes.
void PrintTo(const Kind& k, std::ostream* os) { *os << k.table; }

struct Figures {
    int lines = 0, cash = 0;
    double stock = 0, payable = 0, receivable = 0;
};
}

// The firm's figures a kind of record moves, and what the check log and
// pda_upload say of one handheld.
class HandheldCopyTest : public HandheldTest {
protected:
    void SetUp() override
    {
        HandheldTest::SetUp();
        link->quietMs = 100;
        link->lateMs = 300;
    }
    Figures Now(const Kind& k)
    {
        return {Count(QString::fromLatin1(k.table)), Count(QStringLiteral("cashbook")), Stock(QStringLiteral("P00001"), 1, 1),
                BuyBaln(QStringLiteral("C0000003")), SaleBaln(QStringLiteral("C0000003"))};
    }
    // The figures moved by records of kind k since before.
    void ExpectMoved(const Figures& before, const Kind& k, int records)
    {
        const Figures now = Now(k);
        EXPECT_EQ(now.lines - before.lines, records) << k.table;
        EXPECT_DOUBLE_EQ(now.stock - before.stock, records * k.stock);
        EXPECT_DOUBLE_EQ(now.payable - before.payable, records * k.payable);
        EXPECT_DOUBLE_EQ(now.receivable - before.receivable, records * k.receivable);
        EXPECT_EQ(now.cash - before.cash, records * k.cash);
        EXPECT_EQ(Count(QStringLiteral("cashbook")), Count(QStringLiteral("receive")));
    }
    QString Keys(const QString& device)
    {
        return Text(QStringLiteral("SELECT GROUP_CONCAT(ukey ORDER BY ukey) FROM pda_upload WHERE device = '%1'").arg(device));
    }
    QString Ref(const QString& device, const QString& key)
    {
        return Text(QStringLiteral("SELECT ref FROM pda_upload WHERE device = '%1' AND ukey = '%2'").arg(device, key));
    }
    // The check log's lines of one handheld.
    QStringList CheckedOf(const QString& device) { return Checked().filter(QStringLiteral("[01 %1]").arg(device)); }
    std::unique_ptr<Handheld> Connect(const QString& device)
    {
        auto h = std::make_unique<Handheld>(Port());
        EXPECT_TRUE(h->LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), device));
        return h;
    }
    void Hang(std::unique_ptr<Handheld>& h)
    {
        if (h && h->Connected())
            h->s.disconnectFromHost();
        PumpUntil([&] { return !link->Serving(); });
        h.reset();
    }
};

class CutResendTest : public HandheldCopyTest, public ::testing::WithParamInterface<Kind> {};

// A record stored (whole, with CR or without), its answer lost, sent again
// on the same or a new connection and cut inside its key 3 bytes short
// ("RS6-q-ABCDEFGH" as "RS6-q-ABCDE"). Its rest comes at once, late (after
// the link took the copy on quiet; then quiet, the handheld hanging up or
// the next request), or never (the connection closed or lost). The firm
// holds the record once whenever the rest comes; when it never does, the
// copy taken on quiet cannot be told from a record of its own: both stay,
// and the check log names both. A copy whole at once, taken on quiet as the
// stored record sent again, before the handheld hangs up is told as well.
TEST_P(CutResendTest, IsPostedOnceWhenItsRestComesAndKeptTwiceAndToldWhenItNever)
{
    REQUIRE_FIRM();
    const Kind& k = GetParam();
    enum class Rest { AtOnce, LateThenQuiet, LateThenHangUp, LateThenRequest, NeverClosed, NeverLost };
    const std::pair<Rest, const char*> rests[] = {
        {Rest::AtOnce, "at once"},
        {Rest::LateThenQuiet, "late, then quiet"},
        {Rest::LateThenHangUp, "late, then the handheld hangs up"},
        {Rest::LateThenRequest, "late, then the next request"},
        {Rest::NeverClosed, "never: the connection closed"},
        {Rest::NeverLost, "never: the connection lost"},
    };
    const QString key = QStringLiteral("RS6-q-ABCDEFGH"), cut = QStringLiteral("RS6-q-ABCDE");
    int n = 0;
    for (const bool firstCr : {false, true})
        for (const bool sameConnection : {true, false})
            for (const auto& [rest, what] : rests) {
                const QString device = QStringLiteral("PDA-%1").arg(++n);
                SCOPED_TRACE(QStringLiteral("%1, first %2, copy on %3 connection, rest %4")
                                 .arg(device, firstCr ? QStringLiteral("with CR") : QStringLiteral("without CR"),
                                      sameConnection ? QStringLiteral("the same") : QStringLiteral("a new"),
                                      QString::fromLatin1(what))
                                 .toStdString());
                const QByteArray whole = record(k, key) + (firstCr ? "\r" : "");
                const QByteArray copy = whole.left(whole.size() - 3 - (firstCr ? 1 : 0));
                const QByteArray late = whole.mid(copy.size());
                // A connection that has ended a record with CR waits for the
                // copy's CR; on any other the copy is taken on quiet.
                const bool onQuiet = !(firstCr && sameConnection);
                const bool never = rest == Rest::NeverClosed || rest == Rest::NeverLost;
                const Figures before = Now(k);
                auto h = Connect(device);
                ASSERT_EQ(h->Ask(whole), "ss");
                const QString stored = Ref(device, key);
                if (!sameConnection) {
                    Hang(h);
                    h = Connect(device);
                }
                h->Send(copy);
                QByteArray got;
                if (rest == Rest::AtOnce) {
                    pause(20);
                    h->Send(late);
                } else {
                    // Taken on quiet (answered: the handheld waits for it
                    // however slowly it comes), or waiting for its CR (no
                    // answer past the quiet and the late window).
                    const qint64 window = link->quietMs + link->lateMs + 300;
                    got = h->ReadUntil([&](const QByteArray& g, qint64, qint64 all) {
                        return onQuiet ? g.size() >= 2 : (!g.isEmpty() || all > window);
                    });
                    EXPECT_EQ(got, onQuiet ? "ss" : "");
                    pause(20);
                }
                switch (rest) {
                case Rest::AtOnce:
                    break;
                case Rest::LateThenQuiet:
                    h->Send(late);
                    pause(link->quietMs + link->lateMs + 300);
                    break;
                case Rest::LateThenHangUp:
                    h->Send(late);
                    h->s.disconnectFromHost();
                    break;
                case Rest::LateThenRequest:
                    h->Send(late + "700");
                    break;
                case Rest::NeverClosed:
                    h->s.disconnectFromHost();
                    break;
                case Rest::NeverLost:
                    lose(*h);
                    break;
                }
                // The last answer: read until the link is quiet past its late window.
                if (h->Connected())
                    got += h->ReadUntil([&](const QByteArray& g, qint64 quiet, qint64) {
                        return (g.size() + got.size() >= 2 && quiet > link->quietMs + link->lateMs + 100) || !h->Connected();
                    });
                // Not answered once the handheld has gone before the link took it.
                const bool gone = never || rest == Rest::LateThenHangUp;
                const QByteArray answered = gone && !onQuiet ? "" : rest == Rest::LateThenRequest ? "ss0" : "ss";
                EXPECT_EQ(got, answered);
                Hang(h);

                const bool twice = never && onQuiet;
                ExpectMoved(before, k, twice ? 1 + 1 : 1);
                EXPECT_EQ(Keys(device), twice ? cut + QLatin1Char(',') + key : key);
                EXPECT_EQ(Ref(device, key), stored);
                const QStringList told = CheckedOf(device);
                if (twice) {
                    // The check log names both records.
                    EXPECT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
                    EXPECT_TRUE(told.value(0).contains(Ref(device, cut)) && told.value(0).contains(stored) &&
                                told.value(0).contains(QStringLiteral("두 번 저장되었는지 확인하세요")))
                        << told.value(0).toStdString();
                } else if (onQuiet && rest != Rest::AtOnce) {
                    // The copy, taken back by its own rest, is told.
                    EXPECT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
                    EXPECT_TRUE(told.value(0).contains(QStringLiteral("되돌렸습니다")) && told.value(0).contains(stored))
                        << told.value(0).toStdString();
                } else if (onQuiet && !firstCr) {
                    // Whole at once without CR, taken on quiet as the stored
                    // record sent again, and the handheld hung up after it:
                    // another record equal to it, its key cut onto the stored
                    // one's, would look the same. Told, naming the stored one.
                    EXPECT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
                    EXPECT_TRUE(told.value(0).contains(stored) &&
                                told.value(0).contains(QStringLiteral("같은 자료가 끝(CR)도 다음 요청도 없이 와서")))
                        << told.value(0).toStdString();
                } else {
                    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
                }
            }
    EXPECT_TRUE(TestEnv::Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Records, CutResendTest, ::testing::Values(kPurchase, kSale, kReceipt),
                         [](const ::testing::TestParamInfo<Kind>& i) { return std::string(i.param.table); });

namespace {
struct Pair {
    const char* name;
    const Kind* kind;
    const char* longer;
    const char* shorter;
};
void PrintTo(const Pair& p, std::ostream* os) { *os << p.longer << '/' << p.shorter; }
}

class NearPairTest : public HandheldCopyTest, public ::testing::WithParamInterface<Pair> {};

// Two records of one handheld whose keys begin one another, equal in every
// other field (the same item again), in either order: the first sent whole
// without CR and taken on quiet, its connection then closed, lost, or
// followed by a request; the second on a new connection, followed by the
// first sent again, with CR, taken on quiet and then its connection closed,
// or its CR late and then closed; then the first again whole. Both records
// stay as they were stored, each posting once, and the first sent again
// posts nothing. Where one may have been the other cut (the shorter one
// never seen to end), the check log names both.
TEST_P(NearPairTest, BothStayWhateverCameAfterThem)
{
    REQUIRE_FIRM();
    const Pair& p = GetParam();
    const Kind& k = *p.kind;
    enum class End { Closed, Lost, Request };
    enum class Second { FollowedByTheFirstAgain, WithCr, ThenClosed, CrLateThenClosed };
    const std::pair<End, const char*> ends[] = {
        {End::Closed, "closed"}, {End::Lost, "lost"}, {End::Request, "followed by a request"}};
    const std::pair<Second, const char*> seconds[] = {{Second::FollowedByTheFirstAgain, "followed by the first again"},
                                                      {Second::WithCr, "with CR"},
                                                      {Second::ThenClosed, "on quiet, then closed"},
                                                      {Second::CrLateThenClosed, "its CR late, then closed"}};
    int n = 0;
    for (const bool longerFirst : {true, false})
        for (const auto& [end, endWhat] : ends)
            for (const auto& [second, secondWhat] : seconds) {
                const QString device = QStringLiteral("PDA-%1").arg(++n);
                const QString first = QString::fromLatin1(longerFirst ? p.longer : p.shorter);
                const QString other = QString::fromLatin1(longerFirst ? p.shorter : p.longer);
                SCOPED_TRACE(QStringLiteral("%1: %2 then %3; the first's connection %4; the second %5")
                                 .arg(device, first, other, QString::fromLatin1(endWhat), QString::fromLatin1(secondWhat))
                                 .toStdString());
                const Figures before = Now(k);
                auto h = Connect(device);
                ASSERT_EQ(h->Ask(record(k, first)), "ss");
                const QString firstRef = Ref(device, first);
                if (end == End::Request)
                    EXPECT_EQ(h->Ask(QByteArrayLiteral("700")), "0");
                if (end == End::Lost)
                    lose(*h);
                Hang(h);

                h = Connect(device);
                switch (second) {
                case Second::FollowedByTheFirstAgain:
                    EXPECT_EQ(h->Ask(record(k, other)), "ss");
                    EXPECT_EQ(h->Ask(record(k, first)), "ss");
                    EXPECT_EQ(h->Ask(QByteArrayLiteral("700")), "0");
                    break;
                case Second::WithCr:
                    EXPECT_EQ(h->Ask(record(k, other) + '\r'), "ss");
                    break;
                case Second::ThenClosed:
                    EXPECT_EQ(h->Ask(record(k, other)), "ss");
                    break;
                case Second::CrLateThenClosed:
                    EXPECT_EQ(h->Ask(record(k, other)), "ss");
                    h->Send(QByteArrayLiteral("\r"));
                    pause(50);
                    break;
                }
                const QString otherRef = Ref(device, other);
                Hang(h);
                if (second != Second::FollowedByTheFirstAgain) {
                    h = Connect(device);
                    EXPECT_EQ(h->Ask(record(k, first) + '\r'), "ss");
                    Hang(h);
                }

                ExpectMoved(before, k, 2);
                QStringList keys{first, other};
                keys.sort();
                EXPECT_EQ(Keys(device), keys.join(QLatin1Char(',')));
                EXPECT_EQ(Ref(device, first), firstRef);
                EXPECT_EQ(Ref(device, other), otherRef);
                EXPECT_NE(firstRef, otherRef);
                // In doubt only where the shorter key was never seen to end.
                const bool told = longerFirst ? second == Second::ThenClosed : end != End::Request;
                const QStringList lines = CheckedOf(device);
                EXPECT_TRUE(lines.filter(QStringLiteral("되돌")).isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
                if (told) {
                    EXPECT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
                    const QString line = lines.value(0);
                    EXPECT_TRUE(line.contains(firstRef) && line.contains(otherRef) &&
                                line.contains(QStringLiteral("두 번 저장되었는지 확인하세요")))
                        << line.toStdString();
                    EXPECT_EQ(log.filter(line.section(QLatin1Char(' '), 2)).size(), 1);  // the window's log too
                } else {
                    EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
                }
            }
    EXPECT_TRUE(TestEnv::Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, NearPairTest,
                         ::testing::Values(Pair{"PDA9", &kSale, "PDA9-10", "PDA9-1"}, Pair{"Seven", &kSale, "77", "7"},
                                           Pair{"R9", &kReceipt, "R9-10", "R9-1"}, Pair{"K", &kPurchase, "K-10", "K-1"}),
                         [](const ::testing::TestParamInfo<Pair>& i) { return std::string(i.param.name); });

// A record taken on quiet as the one stored under its key ("PDA7-1") whose
// rest comes late ("0"): it was the handheld's "PDA7-10", told stored, and
// is stored now, once; sent again whole it posts nothing more.
TEST_F(HandheldCopyTest, ARecordTakenForAStoredOneIsStoredWhenItsLateRestMakesAnotherKey)
{
    REQUIRE_FIRM();
    const Figures before = Now(kSale);
    auto h = Connect(QStringLiteral("PDA-7"));
    EXPECT_EQ(h->Ask(record(kSale, QStringLiteral("PDA7-1")) + '\r'), "ss");
    Hang(h);
    h = Connect(QStringLiteral("PDA-7"));
    const QByteArray tenth = record(kSale, QStringLiteral("PDA7-10"));
    EXPECT_EQ(h->Ask(tenth.left(tenth.size() - 1)), "ss");
    h->Send(tenth.right(1));
    EXPECT_TRUE(h->Read(150, link->quietMs + link->lateMs + 400).isEmpty());
    ExpectMoved(before, kSale, 2);
    EXPECT_EQ(h->Ask(tenth), "ss");
    EXPECT_EQ(h->Ask(QByteArrayLiteral("700")), "0");
    Hang(h);
    ExpectMoved(before, kSale, 2);
    EXPECT_EQ(Keys(QStringLiteral("PDA-7")), QStringLiteral("PDA7-1,PDA7-10"));
    EXPECT_EQ(log.filter(QStringLiteral("자료 키 PDA7-10의 새 자료입니다")).size(), 1) << log.join(QLatin1Char('\n')).toStdString();
}

class EqualUnderItsKeyTest : public HandheldCopyTest, public ::testing::WithParamInterface<Kind> {};

// A record stored under "V7-q-1" (with CR, or without and followed by a
// request); then the handheld's next record, equal to it (the same item
// again) under "V7-q-10", sent without CR with its last byte lost: it comes
// as the stored record sent again and is answered "ss", nothing posted. When
// the connection then closes or is lost before anything more comes, the
// link cannot tell it from a resend: the clerk is told, in the window's log
// and the check log, which stored record a record equal to it came beside
// without its end. Followed by the next request or its late CR, it was the
// resend: nothing is told.
TEST_P(EqualUnderItsKeyTest, ComingWithoutItsEndBesideTheStoredOneIsTold)
{
    REQUIRE_FIRM();
    const Kind& k = GetParam();
    enum class After { Closed, Lost, Request, LateCr };
    const std::pair<After, const char*> afters[] = {
        {After::Closed, "closed"}, {After::Lost, "lost"}, {After::Request, "the next request"}, {After::LateCr, "its late CR"}};
    int n = 0;
    for (const bool storedWithCr : {true, false})
        for (const auto& [after, what] : afters) {
            const QString device = QStringLiteral("EQ-%1").arg(++n);
            SCOPED_TRACE(QStringLiteral("%1: stored %2, then %3")
                             .arg(device, storedWithCr ? QStringLiteral("with CR") : QStringLiteral("without CR"),
                                  QString::fromLatin1(what))
                             .toStdString());
            const Figures before = Now(k);
            auto h = Connect(device);
            if (storedWithCr) {
                ASSERT_EQ(h->Ask(record(k, QStringLiteral("V7-q-1")) + '\r'), "ss");
            } else {
                ASSERT_EQ(h->Ask(record(k, QStringLiteral("V7-q-1"))), "ss");
                ASSERT_EQ(h->Ask(QByteArrayLiteral("700")), "0");
            }
            const QString stored = Ref(device, QStringLiteral("V7-q-1"));
            Hang(h);
            h = Connect(device);
            const QByteArray tenth = record(k, QStringLiteral("V7-q-10"));
            h->Send(tenth.left(tenth.size() - 1));
            // The handheld waits for its answer: after the quiet and the late window.
            const QByteArray got = h->ReadUntil([](const QByteArray& g, qint64, qint64) { return g.size() >= 2; });
            EXPECT_EQ(got, "ss");
            switch (after) {
            case After::Closed:
                h->s.disconnectFromHost();
                break;
            case After::Lost:
                lose(*h);
                break;
            case After::Request:
                EXPECT_EQ(h->Ask(QByteArrayLiteral("700")), "0");
                break;
            case After::LateCr:
                h->Send(QByteArrayLiteral("\r"));
                pause(link->quietMs + 100);
                break;
            }
            Hang(h);
            ExpectMoved(before, k, 1);
            EXPECT_EQ(Keys(device), QStringLiteral("V7-q-1"));
            const QStringList told = CheckedOf(device);
            if (after == After::Closed || after == After::Lost) {
                ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
                const QString line = told.value(0);
                EXPECT_TRUE(line.contains(stored) && line.contains(QStringLiteral("V7-q-1")) &&
                            line.contains(QStringLiteral("같은 자료가 끝(CR)도 다음 요청도 없이 와서")))
                    << line.toStdString();
                EXPECT_EQ(log.filter(line.mid(line.indexOf(QStringLiteral("] ")) + 2)).size(), 1);  // the window's log too
            } else {
                EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
            }
        }
    EXPECT_TRUE(TestEnv::Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Records, EqualUnderItsKeyTest, ::testing::Values(kPurchase, kSale, kReceipt),
                         [](const ::testing::TestParamInfo<Kind>& i) { return std::string(i.param.table); });
