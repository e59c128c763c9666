// Codes of another form under the day's prefix, as an older program or a
// hand import left them ("2612160112", "26121601A001"): the next line code
// is read among the codes of the program's own form, so every later save
// of that user and day goes on; a save whose code collides on every try is
// refused in Korean.
#include "SlipFixture.h"
#include <QApplication>

namespace {
const char* const kOtherForms[] = {"2612160112", "26121601A001", "26121601000A", "26121601999"};

// What the save showed, the first-trade notice left out.
QStringList Shown()
{
    QStringList out;
    for (const auto& b : TestEnv::Boxes())
        if (!b.prompt.contains(QStringLiteral("처음 거래되는 상품")))
            out << b.prompt;
    return out;
}
}

TEST_F(SlipTest, CodesOfAnotherFormUnderTheDaysPrefixArePassedOver)
{
    REQUIRE_FIRM();
    for (const int mode : {1, 0}) {
        const QString table = mode == 1 ? QStringLiteral("sale") : QStringLiteral("buy");
        SCOPED_TRACE(table.toStdString());
        slip.SetBusiMode(mode);
        ASSERT_TRUE(slip.LoadCustomer(mode == 1 ? QStringLiteral("C0000001") : QStringLiteral("C0000003")));
        // The day's own line 7, and codes of other forms above it in key order.
        QStringList codes{QStringLiteral("261216010007")};
        for (const char* c : kOtherForms)
            codes << QString::fromLatin1(c);
        for (const QString& c : codes)
            ASSERT_TRUE(db.Exec("INSERT INTO " + table + " (code, ccode, pcode, dealdate, qnt) VALUES ('" + c +
                                "', 'C0000002', 'P00002', '2026-12-16', 1)"));
        EXPECT_EQ(NewLine(QStringLiteral("P00001"), QStringLiteral("3")), QStringLiteral("261216010008"));
        EXPECT_EQ(NewLine(QStringLiteral("P00001"), QStringLiteral("2")), QStringLiteral("261216010009"));
        // A line moved to a day with only codes of other forms takes its first code.
        for (const char* c : kOtherForms)
            ASSERT_TRUE(db.Exec("INSERT INTO " + table + " (code, ccode, pcode, dealdate, qnt) VALUES ('" +
                                QString::fromLatin1(c).replace(4, 2, QStringLiteral("17")) +
                                "', 'C0000002', 'P00002', '2026-12-17', 1)"));
        QString moved;
        ASSERT_TRUE(slip.MoveLineDate(QStringLiteral("261216010009"), QStringLiteral("2026-12-17"), moved));
        EXPECT_EQ(moved, QStringLiteral("261217010001"));
        EXPECT_TRUE(Shown().isEmpty()) << Shown().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Count(table), 2 + 2 * int(std::size(kOtherForms)) + 1);
        TestEnv::Clear();
    }
}

// Every try of the save collides with a stored key (the server says so as
// it says of a code taken; here a trigger of the firm's database, as an
// import's hand-made one might): nothing is stored, and the clerk reads
// why in Korean, not the server's text.
TEST_F(SlipTest, ACodeThatCollidesOnEveryTryIsRefusedInKorean)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(db.Exec(QStringLiteral("CREATE TRIGGER taken BEFORE INSERT ON sale FOR EACH ROW SIGNAL SQLSTATE '23000' "
                                       "SET MYSQL_ERRNO = 1062, MESSAGE_TEXT = 'Duplicate entry ''261216010001'' for key "
                                       "''PRIMARY'''")));
    const double stock = Stock(QStringLiteral("P00001"), 1, 1);
    EXPECT_TRUE(NewLine(QStringLiteral("P00001"), QStringLiteral("3")).isEmpty());
    ASSERT_TRUE(db.Exec(QStringLiteral("DROP TRIGGER taken")));
    QApplication::processEvents();
    EXPECT_EQ(Count("sale"), 0);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), stock);
    const QStringList shown = Shown();
    EXPECT_EQ(shown.size(), 1) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shown.value(0).contains(QStringLiteral("번호가 이미 저장된 자료와 겹쳐"))) << shown.value(0).toStdString();
    EXPECT_FALSE(shown.join(QString()).contains(QStringLiteral("Duplicate")));
}
