// What a release changes in a firm's database, recorded there by name: the
// schema files' every change has its record (a change of the files without
// one fails here), a database of the previous release gets what this one
// makes whatever it records of its structure, and one a newer release
// changed gets nothing of this one's.
#include "core/db/ReleaseChanges.h"
#include "core/db/SchemaSetup.h"
#include "support/TestDb.h"
#include <QSet>
#include <gtest/gtest.h>

// The schema files as this tree holds them are those of the newest change
// that names a digest: a table, column, key or reserved row added to
// db/schema without a change of its own in ReleaseChanges::kChanges fails
// here. Each name fits dbversion and is given once, and no change is of a
// release after this program's.
TEST(ReleaseChanges, EveryChangeOfTheSchemaFilesHasItsRecord)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("KORVEX_SOURCE_DIR")) + QStringLiteral("/db/schema");
    ASSERT_FALSE(SchemaSetup::SchemaFiles(dir).isEmpty()) << dir.toStdString();
    QString last;
    QSet<QString> names, digests;
    for (const ReleaseChanges::Change& c : ReleaseChanges::kChanges) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_LE(name.size(), 20) << c.name;
        EXPECT_FALSE(name == QLatin1String("main") || name == QLatin1String(ReleaseChanges::ReleaseRow)) << c.name;
        EXPECT_FALSE(names.contains(name)) << c.name;
        names << name;
        EXPECT_LE(c.release, ReleaseChanges::ThisRelease()) << c.name;
        if (c.schemaDigest) {
            EXPECT_FALSE(digests.contains(QString::fromLatin1(c.schemaDigest))) << c.name;
            digests << QString::fromLatin1(c.schemaDigest);
            last = QString::fromLatin1(c.schemaDigest);
        }
    }
    EXPECT_EQ(ReleaseChanges::SchemaDigest(dir), last)
        << "db/schema changed: add a change to ReleaseChanges::kChanges that names what it makes, with this release and the "
           "digest "
        << ReleaseChanges::SchemaDigest(dir).toStdString();
}

namespace {
QString Records(TestDb& db)
{
    return db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(dbid, ':', ver ORDER BY dbid) FROM dbversion"));
}

QString Direct(TestDb& db) { return db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(name) FROM t_market WHERE code = 10")); }
}

// A database as the previous release left it: its structure version this
// one's, its cash book's change recorded, no market 10 and no record of
// this release's changes. What it records says what is missing; the start
// makes it (market 10 '직거래') and records each change and the release.
// A database a newer release of the same structure changed last is read
// as such and gets nothing of this release (its market 10 stays gone, its
// release is not lowered).
TEST(ReleaseChanges, WhatTheDatabaseRecordsDecidesWhatTheStartMakes)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    const QString made = Records(db);
    EXPECT_EQ(made, QStringLiteral("cashbook_carried:1,cashbook_carry_marks:1,main:%1,market_direct:200,release:%2")
                        .arg(SchemaSetup::StructureVersion)
                        .arg(ReleaseChanges::LastChange()));
    EXPECT_EQ(Direct(db), QStringLiteral("직거래"));

    ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM t_market WHERE code = 10")));
    ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM dbversion WHERE dbid IN ('market_direct', 'release')")));
    SchemaSetup::Recorded older;
    ASSERT_TRUE(SchemaSetup::ReadRecorded(db.Raw(), &older, &err)) << err.toStdString();
    EXPECT_EQ(older.version, SchemaSetup::StructureVersion);
    EXPECT_EQ(older.missing, QStringList{QStringLiteral("market_direct")});
    EXPECT_FALSE(older.Current());
    EXPECT_FALSE(older.NewerRelease());
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    EXPECT_EQ(Direct(db), QStringLiteral("직거래"));
    EXPECT_EQ(Records(db), made);
    SchemaSetup::Recorded now;
    ASSERT_TRUE(SchemaSetup::ReadRecorded(db.Raw(), &now, &err)) << err.toStdString();
    EXPECT_TRUE(now.Current());

    const int newer = ReleaseChanges::ThisRelease() + 100;
    ASSERT_TRUE(db.Exec(QStringLiteral("UPDATE dbversion SET ver = %1 WHERE dbid = 'release'").arg(newer)));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO dbversion VALUES ('newer_change', %1)").arg(newer)));
    ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM t_market WHERE code = 10")));
    SchemaSetup::Recorded changed;
    ASSERT_TRUE(SchemaSetup::ReadRecorded(db.Raw(), &changed, &err)) << err.toStdString();
    EXPECT_TRUE(changed.Current());
    EXPECT_FALSE(changed.Newer());
    EXPECT_TRUE(changed.NewerRelease());
    EXPECT_EQ(changed.release, newer);
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    EXPECT_EQ(Direct(db), QString());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT ver FROM dbversion WHERE dbid = 'release'")), QString::number(newer));
    const QString text = ReleaseChanges::NewerReleaseText(newer, QStringLiteral("월마감"));
    for (const QString& part : {QStringLiteral("이 작업장의 프로그램 (%1판) 보다 새 판 (%2판)")
                                    .arg(ReleaseChanges::ReleaseText(ReleaseChanges::ThisRelease()), ReleaseChanges::ReleaseText(newer)),
                                QStringLiteral("이 작업장에서는 월마감을(를) 하지 않았습니다")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in " << text.toStdString();
}
