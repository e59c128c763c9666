#include "core/db/modDBMS_comn.h"
#include "SvcDbFixture.h"

#include <gtest/gtest.h>

TEST(SearchConditions, FindConditionsEscapeTheWord)
{
    struct Case { const char* cols; const char* mode; const char* word; const char* want; };
    const Case cases[] = {
        {"c.compname,c.compalias", "*s*: 검색어를 포함", "가나",
         "(c.compname LIKE '%가나%' ESCAPE '!' OR c.compalias LIKE '%가나%' ESCAPE '!')"},
        {"p.name", "=  : 검색어와 일치", "O'Neil", "p.name = 'O''Neil'"},
        {"code", "s* : 검색어로 시작", "A\\", "code LIKE 'A\\\\%' ESCAPE '!'"},
        {"telno", "*s : 검색어로 끝남", "5678", "telno LIKE '%5678' ESCAPE '!'"},
        {"name", "*s*", "x' OR '1'='1", "name LIKE '%x'' OR ''1''=''1%' ESCAPE '!'"},
        // The word's own wildcards match themselves.
        {"memo", "*s*", "50%_!", "memo LIKE '%50!%!_!!%' ESCAPE '!'"},
        {"memo", "=", "50%", "memo = '50%'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modDBMS_comn::GetFindCond(QString::fromUtf8(c.cols), QString::fromUtf8(c.word),
                                            QString::fromUtf8(c.mode)),
                  QString::fromUtf8(c.want))
            << c.word;
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(modDBMS_comn::GetFindCond("name", "w", "zz"), "name");
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "fixme");
}

TEST(SearchConditions, Fragments)
{
    EXPECT_EQ(modMy_DBFunction::SqlLimit(10, 20), " LIMIT 20, 10");
    EXPECT_EQ(modMy_DBFunction::SqlTop(1, 0), "");
    EXPECT_EQ(modMy_DBFunction::SqlConcat("s.dealdate", "s.dealtime", " "),
              "CONCAT(s.dealdate, ' ', s.dealtime)");
}

class DeleteGuardTest : public SvcDbTest {};

TEST_F(DeleteGuardTest, CountsUseAndNamesThePlace)
{
    REQUIRE_TEST_DB(db);
    Exec("INSERT INTO customer (code, compname, gcode) VALUES ('C0000001', 'x', 3)");
    EXPECT_TRUE(modDBMS_comn::CheckDataInUse("customer", "gcode", 3, false, "거래처", false));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_FALSE(modDBMS_comn::CheckDataInUse("customer", "gcode", 4, false, "거래처", true));
    EXPECT_FALSE(modDBMS_comn::CheckDataInUse("customer", "code", "C' OR '1'='1", true, "거래처", true));
    EXPECT_TRUE(modDBMS_comn::CheckDataInUse("customer", "code", "C0000001", true, "거래처", true,
                                             "gcode = 3"));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt,
              QStringLiteral("해당 데이터가 「거래처」에서 사용중이기 때문에 삭제할 수 없습니다."));
    EXPECT_TRUE(modMy_DBFunction::GetServerNow().isValid());
}
