// The login state loaded from the options table and the user rows, without
// the shell.
#include "core/db/LoginStateLoad.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/util/AppEnv.h"
#include "support/FirmFixture.h"
#include <QDir>

class LoginStateLoadTest : public FirmTest {
protected:
    LoginStateLoadTest() : FirmTest(Data::Schema) {}
    // Both arguments are pasted between single quotes, so neither may contain one. The ASSERT only
    // returns from Opt itself; the calling test goes on after a failed insert with a fatal failure
    // recorded.
    void Opt(const char* name, const char* value)
    {
        ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('%1', '%2')")
                                .arg(QString::fromUtf8(name), QString::fromUtf8(value))));
    }
};

TEST_F(LoginStateLoadTest, EmptyDatabaseGetsEveryOptionWithItsDefault)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(modMain::LoadFeatureOptions());
    EXPECT_EQ(modMain::SafeStockAlarm, 3);
    EXPECT_EQ(modMain::UseSpecialPrice, 1);
    EXPECT_EQ(modMain::DefCourierFee, 2500);
    EXPECT_EQ(modMain::BuyPriceEditAlarm, 10);
    EXPECT_EQ(modMain::CloseYearMonth, QStringLiteral("000000"));
    EXPECT_EQ(modMain::PointRate, 0);
    // Loading also writes: every name here had no row before, and a count of 1 shows that its
    // default was stored once, neither skipped nor inserted twice.
    for (const char* name : {"적정재고부족알림", "특별단가사용", "기본택배비", "마감년월", "다중단가선택창", "특수업종코드",
                             "사용자로그기록", "포인트관리", "주문수량재고반영_1", "기초단가변경_0"})
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM options WHERE optname='%1'").arg(QString::fromUtf8(name))),
                  QStringLiteral("1"))
            << name;
}

TEST_F(LoginStateLoadTest, StoredValuesAreReadByTheirRules)
{
    REQUIRE_TEST_DB(db);
    Opt("적정재고부족알림", "");    // empty: 0, not the default
    // One above the highest code accepted further down, so it loads as 0 rather than being cut to
    // 9.
    Opt("특수업종코드", "10");
    Opt("사용자로그기록", "2");     // only "1" switches on
    Opt("세트관리", "yes");
    Opt("쇼핑몰연동", "1");
    Opt("포인트관리", "1");
    Opt("포인트율1", "2.5");
    Opt("기본택배비", "3000.5");
    Opt("원단위자리수", "-2");
    // The leading digits count and the rest is dropped, giving 2.
    Opt("금액소수점수", "2abc");
    Opt("상품사진웹공유", "1");
    ASSERT_TRUE(modMain::LoadFeatureOptions());
    EXPECT_EQ(modMain::SafeStockAlarm, 0);
    EXPECT_EQ(modMain::SpecialBizType, 0);
    EXPECT_FALSE(modMain::UseUserLog);
    EXPECT_FALSE(modMain::UseSetProd);
    EXPECT_TRUE(modMain::UseShopLink);
    EXPECT_TRUE(modMain::PointMgmtOn);
    // The stored rate is a percentage: 2.5 / 100 = 0.025. The default test sees 0 instead.
    EXPECT_DOUBLE_EQ(modMain::PointRate, 0.025);
    EXPECT_DOUBLE_EQ(modMain::DefCourierFee, 3000.5);
    EXPECT_EQ(modMain::WonUnitDigits, -2);
    EXPECT_EQ(modMain::AmountDecimals, 2);
    // The load has to create this folder as well as name it, since nothing in the test does.
    EXPECT_EQ(modMain::ProdImgFolder, AppEnv::AppPath() + QStringLiteral("/DBS/상품이미지/"));
    EXPECT_TRUE(QDir(modMain::ProdImgFolder).exists());

    // The limits of the code: -1 falls back to 0, 9 is kept, and 3.4 becomes the whole number 3.
    // SetOption is used because Opt has already inserted this row.
    for (const char* v : {"-1", "9", "3.4"}) {
        modMain_SQL::SetOption(QStringLiteral("특수업종코드"), QString::fromUtf8(v));
        ASSERT_TRUE(modMain::LoadFeatureOptions());
        EXPECT_EQ(modMain::SpecialBizType, QString::fromUtf8(v) == "-1" ? 0 : QString::fromUtf8(v) == "9" ? 9 : 3) << v;
    }
}

TEST_F(LoginStateLoadTest, UserOfALoginIdWithSiteAndRights)
{
    REQUIRE_TEST_DB(db);
    // Office 1 comes with the fixture, hence UPDATE. An update that matches no row still succeeds,
    // so a missing office would only show in the site name check below.
    ASSERT_TRUE(db.Exec(QStringLiteral("UPDATE office SET compname='본점', telno1='031-555-1234' WHERE code=1")));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO office (code, compname, telno1) VALUES (2, '부산지점', '1588-1234')")));
    // Each user covers one path: KIM belongs to office 1, LEE to office 2, and PARK to office 9,
    // which has no row.
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO local_user (code, loginid, name, ocode, def_scode, hidden) VALUES "
                                       "('05', 'KIM', '김영희', 1, 3, 1), ('06', 'LEE', '이철수', 2, 1, 0), "
                                       "('07', 'PARK', '박', 9, 1, 0)")));
    Opt("특별단가적용방식2", "2");
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO app_menu (menuname, bigo) VALUES ('EXPEXCEL', '엑셀내보내기')")));
    // Only user 06 gets the grant, so LEE may export and KIM may not.
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO priv_menu (menuid, ucode) SELECT menuid, '06' FROM app_menu WHERE menuname='EXPEXCEL'")));

    ASSERT_TRUE(modMain::GetLoginUserInfo(QStringLiteral("KIM")));  // hidden users are loaded all the same
    EXPECT_EQ(modMain::CurUserCode, QStringLiteral("05"));
    EXPECT_EQ(modMain::CurUserName, QStringLiteral("김영희"));
    EXPECT_EQ(modMain::DefSHouseCode, 3);
    EXPECT_EQ(modMain::CurSiteName, QStringLiteral("본점"));
    EXPECT_EQ(modMain::SiteAreaCode, QStringLiteral("031"));
    EXPECT_TRUE(modMain::DenyExcelExport);

    ASSERT_TRUE(modMain::GetLoginUserInfo(QStringLiteral("LEE")));
    EXPECT_EQ(modMain::CurSiteCode, 2);
    // 1588-1234 does not start with 0 and gives no area code; the empty result also shows that
    // KIM's 031 was replaced, not left over.
    EXPECT_EQ(modMain::SiteAreaCode, QString());
    EXPECT_FALSE(modMain::DenyExcelExport);
    EXPECT_EQ(modMain::SpecialPriceMode, 2);

    // No site row, or no user: not found, and nothing changes.
    EXPECT_FALSE(modMain::GetLoginUserInfo(QStringLiteral("PARK")));
    // The quotes must be matched as part of the login id. Read as SQL, the OR would be true for
    // every row and a user would be found.
    EXPECT_FALSE(modMain::GetLoginUserInfo(QStringLiteral("NOBODY' OR '1'='1")));
    // Still LEE's code from the last successful load, so a failed lookup must not clear or
    // half-fill the state.
    EXPECT_EQ(modMain::CurUserCode, QStringLiteral("06"));

    // The administrator passes the spreadsheet-export right without a grant.
    modMain::CurLoginID = QStringLiteral("admin");
    ASSERT_TRUE(modMain::GetLoginUserInfo(modMain::CurLoginID));
    EXPECT_EQ(modMain::CurUserCode, QStringLiteral("00"));
    EXPECT_FALSE(modMain::DenyExcelExport);
    // The two checks treat case differently: the lookup finds user 00 for "admin", while
    // IsAdminLogin accepts only the upper-case spelling in CurLoginID.
    EXPECT_FALSE(modMain::IsAdminLogin());
    modMain::CurLoginID = QStringLiteral("ADMIN");
    EXPECT_TRUE(modMain::IsAdminLogin());
}

TEST(AreaCode, FromTheFirstTelephoneNumber)
{
    // The code is the part before the first hyphen, and only if the number starts with 0. Without
    // a hyphen the whole text is taken, so "051" stays "051".
    const char* cases[][2] = {{"031-555-1234", "031"}, {"02-555-1234", "02"}, {"1588-1234", ""},
                              {"0", "0"}, {"02", "02"}, {"", ""}, {"051", "051"}};
    for (auto& c : cases)
        EXPECT_EQ(modMain::AreaCodeOf(QString::fromUtf8(c[0])), QString::fromUtf8(c[1])) << c[0];
}

TEST_F(LoginStateLoadTest, AnOptionTooLargeForItsVariableIsReportedNotLoaded)
{
    REQUIRE_TEST_DB(db);
    Opt("매입가수정알림", "99999");
    // The overflow does not escape as an exception: ReadOptions reports it in a message box and
    // returns false, and LoadFeatureOptions then fails too.
    EXPECT_FALSE(modMain::ReadOptions());
    EXPECT_TRUE(HasBox(QStringLiteral("in procedure ReadOptions of Module modMain")));
    EXPECT_FALSE(modMain::LoadFeatureOptions());
}
