#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/modINI.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace {
// A connection to the test database through the class under test.
std::unique_ptr<cMySQL> connect(const TestDb& db, bool noErrMsg = false)
{
    auto c = std::make_unique<cMySQL>();
    EXPECT_TRUE(c->real_connect(TestDb::Host(), TestDb::User(), TestDb::Password(), db.Name(), 0,
                                TestDb::Socket(), 0, noErrMsg));
    return c;
}
}

TEST(cMySQL, HangulRoundTripsByteExact)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    auto c = connect(db);
    ASSERT_TRUE(c->IsConnected());
    c->query(QStringLiteral("CREATE TABLE t_h (id INT PRIMARY KEY, s VARCHAR(40))"));
    // 똠 and 뷁 lie outside KS X 1001 but inside code page 949.
    const QString text = QStringLiteral("똠뷁 한글 거래처 ㈜");
    c->query(QStringLiteral("INSERT INTO t_h VALUES (1, '") + modMySQL_Func::EscapeSqlText(text) + QStringLiteral("')"));
    EXPECT_EQ(c->affected_rows(), 1);
    RecordsetPtr rs = c->query(QStringLiteral("SELECT s, HEX(s) FROM t_h"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields(QStringLiteral("s")), text);
    // The stored bytes are the code page 949 bytes: 똠 = 8C63, 뷁 = 94EE.
    EXPECT_TRUE(rs->Fields(1).startsWith(QStringLiteral("8C6394EE20"))) << rs->Fields(1).toStdString();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}
