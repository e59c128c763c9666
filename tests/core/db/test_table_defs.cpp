// Table definitions against the tables of a fresh database, and the
// statements made from them.
#include "SvcDbFixture.h"
#include "core/db/Tables.h"

namespace {
// Compares each table definition with what information_schema says of the real table, then runs
// the insert, load, update and delete built from two of them. kindOf turns the server's type name
// into the kind a definition must declare for that column. The statement tests store rows through
// a definition and read them back through Load or the fixture's db.
SqlValue::Kind kindOf(const QString& dataType)
{
    static const QStringList whole = {"tinyint", "smallint", "mediumint", "int", "bigint"};
    static const QStringList decimal = {"decimal", "double", "float"};
    if (whole.contains(dataType))
        return SqlValue::Kind::Whole;
    if (decimal.contains(dataType))
        return SqlValue::Kind::Decimal;
    if (dataType == QLatin1String("date"))
        return SqlValue::Kind::Date;
    // Every type not listed ends here, datetime and timestamp included, so a definition has to
    // declare those as Text.
    return SqlValue::Kind::Text;
}
}

class TableDefsTest : public SvcDbTest {};

TEST_F(TableDefsTest, EveryDefinitionMatchesItsTable)
{
    REQUIRE_TEST_DB(db);
    for (const SqlTable* t : Tables::All()) {
        SCOPED_TRACE(t->Name().toStdString());
        SqlResult cols = modMySQL_Func::Query(
            QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, EXTRA FROM information_schema.COLUMNS "
                           "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"),
            {t->Name()});
        ASSERT_TRUE(cols.Ok());
        // An unknown table gives no rows here, not an error, so Ok alone would not reveal it.
        ASSERT_FALSE(cols.Empty()) << "no such table";
        QStringList inTable;
        for (const SqlRow& r : cols.Rows()) {
            const QString name = r.Text(0);
            inTable << name;
            const SqlColumn* c = t->Column(name);
            // Ends the test on a missing column, since the lines below dereference c.
            ASSERT_NE(c, nullptr) << "column missing from the definition: " << name.toStdString();
            EXPECT_EQ(int(c->kind), int(kindOf(r.Text(1)))) << name.toStdString();
            EXPECT_EQ(c->autoIncrement, r.Text(2).contains(QStringLiteral("auto_increment"))) << name.toStdString();
        }
        // The other direction: the loop above cannot see a defined column that the table lacks.
        for (const SqlColumn& c : t->Columns())
            EXPECT_TRUE(inTable.contains(c.name)) << "not in the table: " << c.name.toStdString();
        // The key is the primary key, else the table's first index.
        SqlResult key = modMySQL_Func::Query(
            QStringLiteral("SELECT INDEX_NAME, GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM "
                           "information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                           "GROUP BY INDEX_NAME ORDER BY INDEX_NAME <> 'PRIMARY', INDEX_NAME"),
            {t->Name()});
        ASSERT_FALSE(key.Empty()) << "table without an index";
        // The comparison with 'PRIMARY' sorts as 0 for the primary key and 1 for the rest, so row
        // 0 is the primary key or else the first index by name. Column order counts: a key on a,
        // then b must read "a,b".
        EXPECT_EQ(key.Row(0).Text(1), t->KeyColumns().join(QLatin1Char(',')));
    }
}

TEST_F(TableDefsTest, StatementsWriteOnlyWhatChanged)
{
    REQUIRE_TEST_DB(db);
    const SqlTable& t = Tables::storehouse();
    // A percent sign, a placeholder, quotes and a final backslash must all come back unchanged
    // from Load.
    const QString memo = QStringLiteral("50% off, see %1 'x' \\");
    SqlResult r = t.Insert({{"code", 5}, {"name", QStringLiteral("제2창고")}, {"bigo", memo}});
    ASSERT_TRUE(r.Ok()) << r.ErrorText().toStdString();
    EXPECT_EQ(r.Affected(), 1);
    EXPECT_TRUE(t.Insert({{"code", 5}, {"name", QStringLiteral("again")}}).Failed());

    SqlRecord before;
    ASSERT_FALSE(t.Load({5}, before).Empty());
    EXPECT_EQ(before.Text(QStringLiteral("bigo")), memo);
    EXPECT_EQ(before.Get(QStringLiteral("hidden")), SqlValue(0LL));

    // Nothing differs (a control's text "0" against the number 0 included):
    // no statement, NoChange.
    SqlRecord same = before;
    same.Set(QStringLiteral("hidden"), QStringLiteral("0"));
    EXPECT_TRUE(t.Update(before, same).NoChange());

    // Another workstation changes the address meanwhile; saving the name
    // must leave that change alone.
    Exec(QStringLiteral("UPDATE storehouse SET addr1 = 'other' WHERE code = 5"));
    // This copy still carries the old addr1. Only name differs from before, so an update that
    // wrote the whole row would undo 'other'.
    SqlRecord after = before;
    after.Set(QStringLiteral("name"), QStringLiteral("본창고"));
    r = t.Update(before, after);
    EXPECT_EQ(int(r.status()), int(SqlResult::Status::Done));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CONCAT(name, '/', addr1) FROM storehouse WHERE code = 5")),
              QStringLiteral("본창고/other"));

    EXPECT_TRUE(t.Update(before, SqlRecord{{"nosuch", 1}}).Failed());
    EXPECT_TRUE(t.Delete({5}).Ok());
    // The row is already gone: deleting nothing is NoChange, while an empty key below is a
    // failure.
    EXPECT_TRUE(t.Delete({5}).NoChange());
    EXPECT_TRUE(t.Delete({}).Failed());
}

TEST_F(TableDefsTest, AutoKeyTablesGiveTheNewCode)
{
    REQUIRE_TEST_DB(db);
    SqlResult r = Tables::regmacaddress().Insert({{"macaddr", "00:11:22:33:44:55"}, {"bigo", "사무실"}});
    ASSERT_TRUE(r.Ok());
    EXPECT_GT(r.InsertId(), 0);
    SqlRecord rec;
    // Loading by InsertId shows that the number is the new row's key.
    Tables::regmacaddress().Load({r.InsertId()}, rec);
    EXPECT_EQ(rec.Text(QStringLiteral("macaddr")), QStringLiteral("00:11:22:33:44:55"));
}
