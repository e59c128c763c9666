/*
 * Runs tables of number text through the modVerifyRule checks for resident, foreigner and business
 * numbers, the printed form of a business number, and the barcode check digit. The checks are
 * called directly with no setup, except that accepted business numbers are first written to
 * config.ini, from which BizNo_Check must then take them. A refused resident number must come back
 * as plain false, without a message box.
 */
#include "core/util/AppEnv.h"
#include "core/util/modINI.h"
#include "core/util/modVerifyRule.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

TEST(RegistrationNumber, ResidentAndForeigner)
{
    // The first twelve digits are weighted 2 to 9, then 2 to 5, and the check is 11 less the sum
    // modulo 11, last digit only. For 800101-123456 the sum is 122, remainder 1, so 10 gives 0. A
    // foreigner's check is 2 higher: 000000500006 sums to 70, remainder 4, and 7 + 2 gives 9. The
    // run of nines fits neither rule and passes as an exception.
    const struct { const char* number; bool valid; } cases[] = {
        {"0000000000001", true},
        {"0000000000000", false},
        {"000000-0000001", true},
        {"000000-0000000", false},
        {" 000000-0000001 ", true},
        {"000000000001", false},    // twelve digits
        {"00000000000011", false},  // fourteen
        {"9999999999999", true},    // placeholder
        {"999999-9999999", true},
        {"800101-1234560", true},
        {"800101-1234561", false},
        {"800101-123456a", false},
        {"80O101-1234560", false},
        // Residents whose check gives 10 or 11 use 0 and 1.
        {"6000000000000", true},
        {"6000000000001", false},
        {"4100000000001", true},
        {"4100000000000", false},
        // Foreigners: office number even, digit 12 from 6 to 9.
        {"0000005000069", true},
        {"0000005010069", false},
        {"0000005000050", false},
        {"000000-5000069", true},
        {"0000006000062", true},
        {"0000006000063", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modVerifyRule::IDNo_Check(QString::fromLatin1(c.number)), c.valid) << c.number;
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST(RegistrationNumber, Business)
{
    // Weights are 1 3 7 1 3 7 1 3 5, and the tens of the ninth digit's product are added again.
    // For 123456789 that is 165 + 4 = 169, so the check digit is 1.
    const struct { const char* number; bool valid; } cases[] = {
        {"1234567891", true},
        {"123-45-67891", true},
        {"1234567890", false},
        {"0100000007", false},  // refused although its check digit matches
        {"0100000000", false},
        {"0000000000", true},
        {"123456789", false},
        {"12345678911", false},
        {"abcdefghij", false},  // letters would read as zeros
        {"000000000a", false},
        {" 123-45-67891 ", true},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modVerifyRule::BizNo_Check(QString::fromLatin1(c.number)), c.valid) << c.number;
}

// The printed form of a business number: the 사업장 window stores it without
// dashes, the 거래처 window with them; every form prints 123-45-67891.
TEST(RegistrationNumber, BusinessPrintedWithItsDashes)
{
    // Separators are replaced only where ten digits remain without them; other text keeps its own,
    // as 800101-1234567 does.
    const struct { const char* stored; const char* printed; } cases[] = {
        {"1234567891", "123-45-67891"},
        {"123-45-67891", "123-45-67891"},
        {" 123 45 67891 ", "123-45-67891"},
        {"123.45.67891", "123-45-67891"},
        {"123456789", "123456789"},          // nine digits: as stored
        {"12345678911", "12345678911"},      // eleven
        {"800101-1234567", "800101-1234567"},  // a resident's number
        {"12a4567891", "12a4567891"},
        {"강남지점", "강남지점"},            // a warehouse's site name where the number stands
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modVerifyRule::FormatBizNo(QString::fromUtf8(c.stored)), QString::fromUtf8(c.printed)) << c.stored;
}

TEST(RegistrationNumber, BusinessExceptionsFromTheInstallation)
{
    // Refused before the list is written, so the acceptance below can come only from the list.
    EXPECT_FALSE(modVerifyRule::BizNo_Check(QStringLiteral("1234567890")));
    ASSERT_TRUE(modINI::WriteIniString(AppEnv::AppFile(QStringLiteral("config.ini")), QStringLiteral("BizNoCheck"),
                                       QStringLiteral("Accept"), QStringLiteral("123-45-67890, 2222222222,,")));
    // Entries are reduced to their digits and empty ones between commas dropped, so either
    // spelling of a listed number matches.
    EXPECT_EQ(modVerifyRule::BizNoExceptions(), (QStringList{QStringLiteral("1234567890"), QStringLiteral("2222222222")}));
    EXPECT_TRUE(modVerifyRule::BizNo_Check(QStringLiteral("1234567890")));
    EXPECT_TRUE(modVerifyRule::BizNo_Check(QStringLiteral("123-45-67890")));
    // An exception covers exactly the listed number, not its neighbours.
    EXPECT_FALSE(modVerifyRule::BizNo_Check(QStringLiteral("1234567892")));
}

TEST(Barcode, CheckDigit)
{
    // Weights 3 and 1 alternate from the right end, which lets one rule serve 7, 11 and 12 digits.
    // For 880123456789 the sum is 127, so 3 is added; no digits sum to 0 and give 0.
    const struct { const char* digits; const char* withCheck; } cases[] = {
        {"1234567", "12345670"},
        {"", "0"},
        {"880123456789", "8801234567893"},
        {"400638133393", "4006381333931"},  // EAN-13
        {"9638507", "96385074"},            // EAN-8
        {"03600029145", "036000291452"},    // UPC-A
        {"0000000", "00000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modVerifyRule::AddCheckDigit(QString::fromLatin1(c.digits)), QString::fromLatin1(c.withCheck)) << c.digits;
}
