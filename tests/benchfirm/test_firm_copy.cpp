// A benchmark given a firm by name works on its copy: the copy is made
// again once the firm is purged (else it would measure the rows before the
// purge), a copy of a copy is made like any copy, and the funds benchmark
// runs on a copy it is given.
#include "SmallFirm.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "maint/DataPurge.h"
#include "support/FirmFixture.h"
#include <QProcess>
#include <gtest/gtest.h>
#include <mysql.h>

namespace {
class FirmCopy : public FirmTest {
protected:
    FirmCopy() : FirmTest(Data::Schema) {}
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        QString err;
        ASSERT_TRUE(SmallFirm::Make(db, SmallFirm::Shape(3000, 40, 80), &err)) << err.toStdString();
        modMain::CurUserCode = QStringLiteral("00");
        modMain::CurSiteCode = 1;
    }
    void TearDown() override
    {
        for (const char* s : {"_c", "_c_c", "_c_funds"})
            db.Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1%2`").arg(db.Name(), QString::fromLatin1(s)));
        FirmTest::TearDown();
    }
    // The rows of a table of database `name`.
    QString Rows(const QString& name, const char* table)
    {
        return Text(QStringLiteral("SELECT COUNT(*) FROM `%1`.%2").arg(name, QString::fromLatin1(table)));
    }
    bool Copy(const QString& from, const QString& to)
    {
        QString err;
        const bool ok = FirmDb::CopyFirm(db.Raw(), from, to, &err);
        EXPECT_TRUE(ok) << err.toStdString();
        return ok;
    }
};
}

TEST_F(FirmCopy, ACopyIsMadeAgainAfterTheFirmIsPurgedAndACopyCopiesToo)
{
    REQUIRE_FIRM();
    const QString firm = db.Name(), copy = firm + QStringLiteral("_c"), second = copy + QStringLiteral("_c");
    ASSERT_TRUE(Copy(firm, copy));
    const QString sales = Rows(firm, "sale");
    ASSERT_EQ(Rows(copy, "sale"), sales);
    // Unchanged, the copy stands: its own mark on it is not made again.
    Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS `%1`.bench_prepared (step VARCHAR(200) NOT NULL PRIMARY KEY)").arg(copy));
    Exec(QStringLiteral("INSERT INTO `%1`.bench_prepared (step) VALUES ('kept')").arg(copy));
    ASSERT_TRUE(Copy(firm, copy));
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM `%1`.bench_prepared WHERE step = 'kept'").arg(copy)), QStringLiteral("1"))
        << "an unchanged firm is not copied again";

    // The firm purged: the copy holds what the firm holds now.
    const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2025-07-01"), {DataPurge::Vouchers, DataPurge::Expenses});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    ASSERT_NE(Rows(firm, "sale"), sales);
    ASSERT_TRUE(Copy(firm, copy));
    for (const char* t : {"sale", "buy", "receive", "payment", "cashbook", "fundcarry", "cust_base", "invn_base"})
        EXPECT_EQ(Rows(copy, t), Rows(firm, t)) << t;
    EXPECT_EQ(Text(QStringLiteral("SELECT optvalue FROM `%1`.options WHERE optname = '자료정리기준일'").arg(copy)),
              QStringLiteral("2025-07-01"));

    // A copy of the copy: made, marked once, and standing when asked again.
    ASSERT_TRUE(Copy(copy, second));
    EXPECT_EQ(Rows(second, "sale"), Rows(firm, "sale"));
    EXPECT_EQ(Rows(second, "bench_copy"), QStringLiteral("1"));
    ASSERT_TRUE(Copy(copy, second));
    EXPECT_EQ(Rows(second, "bench_copy"), QStringLiteral("1"));

    // The funds benchmark given the copy works on a copy of it.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(KORVEX_BENCH_DIR "/bench_funds"),
            {QStringLiteral("--socket"), TestDb::Socket(), QStringLiteral("--database"), copy, QStringLiteral("--runs"), QStringLiteral("1")});
    ASSERT_TRUE(p.waitForFinished(240000));
    const QByteArray out = p.readAll();
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    EXPECT_FALSE(out.contains("already exists")) << out.toStdString();
}
