// The rows every firm holds from its creation, as the codes new rows take
// by default name them: a new database has them, and an older one that
// lacks them gets them at its next start, keeping what it holds under the
// same codes.
#include "core/db/SchemaSetup.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>

namespace {
// Each reserved row: the table, its code and its name as a new firm has it.
const struct {
    const char* table;
    const char* code;
    const char* name;
} kReserved[] = {
    {"t_market", "1", "없음"},     {"t_market", "10", "직거래"}, {"t_deliver", "1", "없음"},
    {"custgroup", "1", "미지정"},  {"custtype", "1", "미지정"},  {"saletype", "1", "일반거래"},
    {"qlty", "1", "미지정"},       {"storehouse", "1", "기본창고"},
};

QString nameOf(TestDb& db, const char* table, const char* code)
{
    return db.Scalar(QStringLiteral("SELECT name FROM %1 WHERE code = %2").arg(QString::fromLatin1(table), QString::fromLatin1(code)));
}
}

TEST(ReservedRows, ANewFirmHoldsThemAndAnOlderOneGetsThemAtItsStart)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    for (const auto& r : kReserved)
        EXPECT_EQ(nameOf(db, r.table, r.code), QString::fromUtf8(r.name)) << r.table << " " << r.code;
    // An older firm: none of them, but a market 10 of its own.
    for (const auto& r : kReserved)
        ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM %1 WHERE code = %2").arg(QString::fromLatin1(r.table), QString::fromLatin1(r.code))));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO t_market (code, name, c_bankbook) VALUES (10, '오픈마켓', 3)")));
    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    for (const auto& r : kReserved) {
        if (QByteArray(r.table) != "t_market" || QByteArray(r.code) != "10") {
            EXPECT_EQ(nameOf(db, r.table, r.code), QString::fromUtf8(r.name)) << r.table << " " << r.code;
        }
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CONCAT(name, ':', c_bankbook) FROM t_market WHERE code = 10")),
              QStringLiteral("오픈마켓:3"));
}
