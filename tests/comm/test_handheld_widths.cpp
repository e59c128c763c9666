// A handheld's sale, purchase or order line whose texts are longer than the
// line's columns is refused as a bad record, never sent to fail at the server;
// a column holds as many Korean characters as its width, as the server counts.
#include "HandheldFixture.h"

// One login carries all three lines, so a refusal must leave the connection fit for the next line.
TEST_F(HandheldTest, ALineWithTextsLongerThanItsColumnsIsRefusedAsABadRecord)
{
    REQUIRE_FIRM();
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    // Only the key, name and size vary. The rest stays the same, so a refusal comes from the long
    // text and not from another field.
    auto fields = [](const QString& key, const QString& name, const QString& norm) {
        return QStringList{QStringLiteral("02"), QStringLiteral("C0000001"), QStringLiteral("1"), QStringLiteral("P00001"),
                           name, norm, QStringLiteral("3"), QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("1"),
                           QStringLiteral("999"), QStringLiteral("2026-12-10"), QStringLiteral("14:35"), key};
    };
    struct Case {
        const char* what;
        QString code, name, norm;
        QByteArray answer;
    } cases[] = {
        {"a sale's name of 101 characters", QStringLiteral("903"), QString(101, u'볼'), QStringLiteral("M6"), "f2"},
        {"a purchase's size of 101 characters", QStringLiteral("902"), QStringLiteral("볼트"), QString(101, u'M'), "f2"},
        {"the product's stored name of 100 Korean characters", QStringLiteral("903"), QString(100, u'볼'), QStringLiteral("M6"), "ss"},
    };
    // The product takes the same 100-character name as the last line, so that line carries the
    // name the product has stored. In UTF-8 the name is 300 bytes, so a limit counted in bytes
    // would refuse it.
    Exec(QStringLiteral("UPDATE product_m SET name = '%1' WHERE code = 'P00001'").arg(QString(100, u'볼')));
    int key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keys run W1, W2, W3, so no line can be taken for a repeat of an earlier one.
        EXPECT_EQ(h.Ask(Rec(c.code, fields(QStringLiteral("W%1").arg(++key), c.name, c.norm))), c.answer);
    }
    EXPECT_EQ(Count(QStringLiteral("buy")), 0);
    // GROUP_CONCAT puts a comma between rows, so this equality also proves that just one sale was
    // stored, with its name uncut.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(pname) FROM sale"), QString(100, u'볼'));
    EXPECT_TRUE(h.Connected());
}

TEST_F(HandheldTest, AnOrderLineWithTextsLongerThanItsColumnsIsRefusedAsABadRecord)
{
    REQUIRE_FIRM();
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    // The product code varies here as well: P000011 is the valid P00001 with one character added,
    // which makes it too long.
    auto fields = [](const QString& key, const QString& pcode, const QString& name) {
        return QStringList{QString(), QStringLiteral("C0000001"), pcode, name, QStringLiteral("M6"), QStringLiteral("3"),
                           QStringLiteral("1000"), QString(), QString(), QString(), QStringLiteral("2026-12-10"),
                           QStringLiteral("2026-12-12"), QStringLiteral("14:35"), key};
    };
    struct Case {
        const char* what;
        QString pcode, name;
        QByteArray answer;
    } cases[] = {
        {"a name of 101 characters", QStringLiteral("P00001"), QString(101, u'볼'), "f2"},
        {"a product code of 7 characters", QStringLiteral("P000011"), QStringLiteral("볼트"), "f2"},
        {"a name of 100 Korean characters", QStringLiteral("P00001"), QString(100, u'볼'), "ss"},
    };
    int key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(h.Ask(Rec(QStringLiteral("901"), fields(QStringLiteral("O%1").arg(++key), c.pcode, c.name))), c.answer);
    }
    // The product was not renamed in this test, so the 100 characters found here came from the
    // order line itself.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(pname) FROM ordbook_d"), QString(100, u'볼'));
    EXPECT_TRUE(h.Connected());
}
