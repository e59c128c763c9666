// The report work database: made from its template at start, emptied,
// counted and filled with sums from the firm's database.
#include "SvcDbFixture.h"
#include "core/db/modAdoDB.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Each test hands this folder to CreateRPTFile and, where it checks files, joins the expected
// names to it with a plain slash, so the comparison with g_sRptDBFile is an exact text match.
QString dbsFolder() { return AppEnv::AppFile(QStringLiteral("DBS")); }
}

TEST(ReportDb, FreshCopyReplacesLeftoverAndTemplateComesFromScript)
{
    const QString folder = dbsFolder();
    // An ASSERT, not an EXPECT: the lines below dereference g_oRptConn, which is of use only after
    // the work database was made.
    ASSERT_TRUE(modReport::CreateRPTFile(folder));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/dbReport_SRC.db")));
    EXPECT_EQ(modReport::g_sRptDBFile, folder + QStringLiteral("/dbReport.db"));
    EXPECT_EQ(modReport::g_sRptPath, AppEnv::AppFile(QStringLiteral("RPT")));
    // The row marks this copy of the file. If the next CreateRPTFile merely opened the leftover
    // again, the count further down would be 1 instead of 0.
    modReport::g_oRptConn->Execute(QStringLiteral("INSERT INTO prevbaln (ccode, baln_sale) VALUES ('X', 5)"));
    EXPECT_EQ(modReport::CountData(QStringLiteral("prevbaln")), 1);
    // A crashed run leaves its file behind; the next start begins empty.
    modReport::g_oRptConn->Close();
    // DeleteRPTFile has not run, so dbReport.db with its row is still on disk when the second
    // start comes.
    ASSERT_TRUE(modReport::CreateRPTFile(folder));
    EXPECT_EQ(modReport::CountData(QStringLiteral("prevbaln")), 0);
    // Every work table of the reports is there and empty.
    for (const char* t : {"tmp_customer", "tmp_product", "tmp_shouse", "prevbaln", "invnlist", "salerecv",
                          "balnlist", "billlist", "dailysum"})
        EXPECT_EQ(modReport::CountData(QString::fromLatin1(t)), 0) << t;
    // This check completes the loop above. CountData also answers 0 for a table that does not
    // exist, but then it shows a message box, so zero counts count as proof only together with an
    // empty box list.
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    modReport::DeleteRPTFile();
    // Only the working copy goes; the template made beside it stays for the next start.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/dbReport.db")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/dbReport_SRC.db")));
}

TEST(ReportDb, MissingTemplateStopsWithWarning)
{
    const QString empty = TestEnv::TempRoot() + QStringLiteral("/noshare");
    QDir().mkpath(empty);
    qputenv("KORVEX_SHARE", empty.toUtf8());
    // The answer is kept in a variable so that the environment variable, which holds for the whole
    // process, is removed before any check can end the test and leave it set for later ones.
    const bool ok = modReport::CreateRPTFile(dbsFolder());
    qunsetenv("KORVEX_SHARE");
    EXPECT_FALSE(ok);
    // The lines below index the first box, so the test must stop here if there is none.
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].title, QStringLiteral("파일 오류"));
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(QStringLiteral("원본 레포트DB파일이 없어졌거나 옮겨졌습니다.\r\n"
                                                                      "원본 레포트DB파일을 확인하세요.\r\n")));
    // Only the start and the end of the text are compared, because the folder in between depends
    // on where the test runs.
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.endsWith(QStringLiteral("dbReport_SRC.db")));
}

TEST(ReportDb, WorkTextOrderPutsCarriedForwardRowFirst)
{
    ASSERT_TRUE(modReport::CreateRPTFile(dbsFolder()));
    auto& c = *modReport::g_oRptConn;
    // By character code "[" comes after the digits, so a plain comparison would put the
    // carried-forward row last. The expected order rests on the work table's own text order, which
    // places marks before digits.
    for (const char* d : {"2024-03-01", "[전기이월]", "2024-01-15", "2024-01"})
        c.Execute(QStringLiteral("INSERT INTO billlist (ccode, sdate) VALUES ('C1', ?)"), {QString::fromUtf8(d)});
    // The inserts named neither qnt nor seq. qnt is read here to see what an omitted number gives,
    // and seq settles the order of equal dates.
    RecordsetPtr rs = c.OpenRecordset(QStringLiteral("SELECT sdate, qnt FROM billlist ORDER BY sdate, seq"));
    QStringList got;
    for (size_t r = 0; r < rs->TotalRows(); ++r)
        got << rs->Value(r, 0);
    EXPECT_EQ(got, (QStringList{"[전기이월]", "2024-01", "2024-01-15", "2024-03-01"}));
    // Numbers come back as plain decimal text; omitted columns as 0.
    EXPECT_EQ(rs->Value(0, 1), QStringLiteral("0"));
    // There is no WHERE, so all four rows take 12.5 and the unordered query below may return
    // whichever it likes first.
    c.Execute(QStringLiteral("UPDATE billlist SET qnt = ?"), {12.5});
    EXPECT_EQ(c.OpenRecordset(QStringLiteral("SELECT qnt FROM billlist"))->Fields(0), QStringLiteral("12.5"));
    modReport::DeleteRPTFile();
}

TEST(ReportDb, WorkTextOrderTable)
{
    ASSERT_TRUE(modReport::CreateRPTFile(dbsFolder()));
    auto& c = *modReport::g_oRptConn;
    // Blanks and marks, digits, Latin letters without case, then the rest by
    // code point; a text that is the start of another comes first.
    for (const char* d : {"가나", "b", "가", "B1", "A", "9", " x", "a", "ab", "-", "𝄞", "ﾟ"})
        c.Execute(QStringLiteral("INSERT INTO billlist (ccode, sdate) VALUES ('C1', ?)"), {QString::fromUtf8(d)});
    // "A" and "a" compare as equal, so seq decides between them and the one inserted first leads.
    // The same rule puts "b" before "B1", since the shorter text is the start of the longer.
    RecordsetPtr rs = c.OpenRecordset(QStringLiteral("SELECT sdate FROM billlist ORDER BY sdate, seq"));
    QStringList got;
    for (size_t r = 0; r < rs->TotalRows(); ++r)
        got << rs->Value(r, 0);
    // The last two texts tell code points from UTF-16 units: U+1D11E is stored as a surrogate pair
    // starting with D834, which is below FF9F, so a comparison by units would swap them.
    EXPECT_EQ(got, (QStringList{" x", "-", "9", "A", "a", "ab", "b", "B1", "가", "가나", "ﾟ", "𝄞"}));
    // The order without case also governs equality: 'AB' finds the stored "ab".
    EXPECT_EQ(c.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM billlist WHERE sdate = 'AB'"))->Fields(0),
              QStringLiteral("1"));
    modReport::DeleteRPTFile();
}

TEST(ReportDb, ReusedStatementsKeepNoValuesAndNoLocks)
{
    ASSERT_TRUE(modReport::CreateRPTFile(dbsFolder()));
    auto& c = *modReport::g_oRptConn;
    // The text is kept in one variable because a statement can be used again only for the same
    // text; the calls below differ in their values alone.
    const QString ins = QStringLiteral("INSERT INTO billlist (ccode, sdate, qnt) VALUES (?, ?, ?)");
    EXPECT_EQ(c.Execute(ins, {QStringLiteral("C1"), QStringLiteral("2024-01-01"), 5}), 1);
    // Fewer values than places: the rest is NULL, never the last use's value.
    EXPECT_THROW(c.Execute(ins, {QStringLiteral("C2")}), VbError);
    EXPECT_EQ(c.Execute(ins, {QStringLiteral("C3"), QStringLiteral("2024-01-03"), 7}), 1);
    const QString sel = QStringLiteral("SELECT ccode, qnt FROM billlist WHERE ccode >= ? ORDER BY ccode");
    RecordsetPtr rs = c.OpenRecordset(sel, {QStringLiteral("C")});
    // The refused C2 row must have left nothing behind, so only C1 and C3 are found.
    ASSERT_EQ(rs->TotalRows(), 2u);
    EXPECT_EQ(rs->Value(0, 0) + rs->Value(0, 1) + rs->Value(1, 0) + rs->Value(1, 1), QStringLiteral("C15C37"));
    // With the new value only C3 qualifies. Had the earlier "C" stayed bound, the answer would be
    // 2 rows.
    EXPECT_EQ(c.OpenRecordset(sel, {QStringLiteral("C2")})->TotalRows(), 1u);
    // A statement used before holds no lock: the table can go and come back,
    // and the same text then reads the new table.
    c.ExecuteScript(QStringLiteral("DROP TABLE billlist; CREATE TABLE billlist (ccode TEXT, qnt REAL)"));
    EXPECT_EQ(c.OpenRecordset(sel, {QStringLiteral("C")})->TotalRows(), 0u);
    // The new table has no sdate column, so the insert that worked before must fail now, while the
    // select above names only columns that both tables have.
    EXPECT_THROW(c.Execute(ins, {QStringLiteral("C1"), QStringLiteral("x"), 1}), VbError);
    modReport::DeleteRPTFile();
}

// The bulk writer stores every row given, in order, whatever the batch
// size: full batches and the rest, numbers, empty, null and Korean text.
TEST(ReportDb, BulkRowsAreStoredAsGivenAndBadRowsAreRefused)
{
    ASSERT_TRUE(modReport::CreateRPTFile(dbsFolder()));
    auto& c = *modReport::g_oRptConn;
    // Since t refuses NULL, a null QString gets through only if the writer stores it as empty
    // text.
    c.ExecuteScript(QStringLiteral("CREATE TABLE bulk (n INTEGER NOT NULL, x REAL, t TEXT NOT NULL)"));
    // The second entry is a null QString and the third an empty one. Qt tells them apart, but both
    // are expected back as empty text.
    const QString text[] = {QStringLiteral("A1"), QString(), QStringLiteral(""), QStringLiteral("볼트 M6")};
    // The counts cover no rows at all, a single one, both sides of 100, and 250, which is two
    // hundreds and a remainder.
    for (int rows : {0, 1, 99, 100, 101, 250}) {
        SCOPED_TRACE(rows);
        c.Execute(QStringLiteral("DELETE FROM bulk"));
        {
            // The writer has its own block so that it is gone before the rows are read back.
            // finish() has to be called inside it, because the destructor does not store what is
            // still held.
            WorkRows out(c, QStringLiteral("bulk"), QStringLiteral("n, x, t"));
            for (int i = 0; i < rows; ++i) {
                out << i << i * 0.25 << text[i % 4];
                // end() closes a row after its three values; without it the next value would be
                // one too many for the row.
                out.end();
            }
            out.finish();
        }
        // SQLite numbers the rows as they arrive, so ordering by rowid shows the order in which
        // the writer stored them.
        RecordsetPtr rs = c.OpenRecordset(QStringLiteral("SELECT n, x, t FROM bulk ORDER BY rowid"));
        ASSERT_EQ(rs->TotalRows(), size_t(rows));
        for (int i = 0; i < rows; ++i) {
            ASSERT_EQ(rs->Value(size_t(i), 0), QString::number(i));
            // The expected text comes from the connection's own number formatting, so for i = 3
            // both sides are the text for 0.75.
            ASSERT_EQ(rs->Value(size_t(i), 1), AdoConnection::NumberText(i * 0.25));
            ASSERT_EQ(rs->Value(size_t(i), 2), text[i % 4].isNull() ? QStringLiteral("") : text[i % 4]);
        }
    }
    c.Execute(QStringLiteral("DELETE FROM bulk"));
    {
        WorkRows out(c, QStringLiteral("bulk"), QStringLiteral("n, t"));
        out << 1;
        EXPECT_THROW(out.end(), VbError) << "a value short";
        // The failed end() kept the 1, so this value completes the row as (1, "a") and the next
        // end() accepts it.
        out << QStringLiteral("a");
        out.end();
        EXPECT_THROW(out << 2 << QStringLiteral("b") << 3, VbError) << "a value too many";
        // The third value was refused but 2 and "b" remain, so the row is whole and can be closed.
        out.end();
        // Rows held but not finished are dropped with the writer.
        EXPECT_EQ(modReport::CountData(QStringLiteral("bulk")), 0);
    }
    // Two complete rows were held when the writer went out of scope without finish(), and neither
    // may appear in the table.
    EXPECT_EQ(modReport::CountData(QStringLiteral("bulk")), 0);
    // A row the table refuses fails its batch, reported as the table's.
    {
        WorkRows out(c, QStringLiteral("bulk"), QStringLiteral("n, t"));
        out << 1 << QStringLiteral("a");
        out.end();
        // The table is replaced while the closed row is still held in memory. Its n of 1 breaks
        // the new CHECK, so the refusal first shows in finish().
        c.ExecuteScript(QStringLiteral("DROP TABLE bulk; CREATE TABLE bulk (n INTEGER CHECK (n > 1), t TEXT)"));
        EXPECT_THROW(out.finish(), VbError);
    }
    // A missing table is already reported by the constructor, before any value is given.
    EXPECT_THROW(WorkRows(c, QStringLiteral("nowhere"), QStringLiteral("n")), VbError);
    modReport::DeleteRPTFile();
}

TEST(ReportDb, LocalFileOpeningAndRecordSetBoxes)
{
    EXPECT_EQ(modAdoDB::JetConnectionString(QStringLiteral("/x/a.db"), {}),
              QStringLiteral("Provider=SQLite;Data Source=/x/a.db"));
    EXPECT_TRUE(modAdoDB::JetConnectionString(QStringLiteral("/x/a.db"), QStringLiteral("pw"))
                    .endsWith(QStringLiteral(";Database Password=pw")));
    AdoConnection missing;
    // SQLite can create a missing file on opening, so the false answer matters: a wrong path must
    // be reported, not turned into a new empty database.
    EXPECT_FALSE(modAdoDB::OpenJetDatabase(missing, TestEnv::TempRoot() + QStringLiteral("/none.db"), {}));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].title, QStringLiteral("오류"));
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(QStringLiteral("DB 연결 실패\r\n3024 : ")));
    TestEnv::Clear();

    ASSERT_TRUE(modReport::CreateRPTFile(dbsFolder()));
    RecordsetPtr rs;
    // title and first describe the expected message box and are read only for a case with ok
    // false.
    struct Case { const char* source; long options; bool ok; const char* title; const char* first; };
    const Case cases[] = {
        {"SELECT code FROM tmp_shouse", modAdoDB::adCmdText, true, "", ""},
        {"tmp_shouse", modAdoDB::adCmdTable, true, "", ""},
        {"SELECT nope FROM nowhere", modAdoDB::adCmdText, false, "Query", "Jet Data Base Engine의 식을 확인하세요."},
    };
    for (const Case& k : cases) {
        TestEnv::Clear();
        EXPECT_EQ(modAdoDB::OpenAdoRecordset(modReport::g_oRptConn.get(), rs, QString::fromUtf8(k.source), 3, 3,
                                             k.options),
                  k.ok)
            << k.source;
        // rs is shared by the cases, so in the failing one it still holds the recordset of the
        // case before. The failure must clear it, or a caller could read old rows.
        EXPECT_EQ(bool(rs), k.ok);
        if (!k.ok) {
            ASSERT_EQ(TestEnv::Boxes().size(), 1);
            EXPECT_EQ(TestEnv::Boxes()[0].title, QString::fromUtf8(k.title));
            EXPECT_EQ(TestEnv::Boxes()[0].prompt,
                      QString::fromUtf8(k.first) + QStringLiteral("\r") + QString::fromUtf8(k.source));
        }
    }
    TestEnv::Clear();
    // A null connection must be answered with false and a box of its own title.
    EXPECT_FALSE(modAdoDB::OpenAdoRecordset(nullptr, rs, QStringLiteral("SELECT 1"), 0, 1, 1));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].title, QStringLiteral("MDB 오류"));
    modReport::DeleteRPTFile();
}

TEST_F(SvcDbTest, RptUpdateAddsSumsToMatchingRows)
{
    REQUIRE_TEST_DB(db);
    // This test neither makes nor deletes the work database, so g_oRptConn has to be open already
    // through the fixture.
    auto& w = *modReport::g_oRptConn;
    // The quote in A'1 would break a statement that pasted the key in unescaped.
    for (const char* c : {"A'1", "B2", "C3"})
        w.Execute(QStringLiteral("INSERT INTO balnlist (ccode, gcode, prebaln, tot) VALUES (?, 7, 10, 1)"),
                  {QString::fromLatin1(c)});
    // A second B2 row under another gcode shows whether an update goes by ccode alone or by both
    // keys.
    w.Execute(QStringLiteral("INSERT INTO balnlist (ccode, gcode, prebaln) VALUES ('B2', 8, 0)"));
    Exec("CREATE TABLE t_sums (ccode VARCHAR(8), g INT, a DOUBLE, b DOUBLE)");
    Exec("INSERT INTO t_sums VALUES ('A''1', 7, 5.5, 2), ('B2', 8, NULL, 3), ('B2', 7, 1, 1), ('ZZ', 7, 9, 9)");

    // One field, text key: NULL adds nothing, an unknown key adds no row.
    ASSERT_TRUE(modReport::RPTUpdate(QStringLiteral("SELECT ccode, a FROM t_sums"), QStringLiteral("balnlist"),
                                     QStringLiteral("prebaln"), 1, QStringLiteral("ccode"), 0, {}, 0, {}, 0, true));
    // Given a single query, WorkRows is not the bulk writer but a lookup: rows are found by their
    // first column, and index 0 is the column after it.
    auto rows = WorkRows(QStringLiteral("SELECT ccode || '/' || gcode, prebaln, tot FROM balnlist"));
    EXPECT_EQ(rows.size(), 4);
    // A'1 goes from 10 to 15.5. The sum of 1 for B2 reaches both B2 rows, giving 11 and 1, because
    // only ccode was compared, and ZZ leaves the count at 4.
    EXPECT_EQ(rows[QStringLiteral("A'1/7")][0], QStringLiteral("15.5"));
    EXPECT_EQ(rows[QStringLiteral("B2/7")][0], QStringLiteral("11"));
    EXPECT_EQ(rows[QStringLiteral("B2/8")][0], QStringLiteral("1"));

    // Two fields and a second numeric key.
    ASSERT_TRUE(modReport::RPTUpdate(QStringLiteral("SELECT ccode, g, a, b FROM t_sums WHERE a IS NOT NULL"),
                                     QStringLiteral("balnlist"), QStringLiteral("prebaln"), 2, QStringLiteral("ccode"),
                                     0, QStringLiteral("tot"), 3, QStringLiteral("gcode"), 1, true));
    rows = WorkRows(QStringLiteral("SELECT ccode || '/' || gcode, prebaln, tot FROM balnlist"));
    // The numbers in the call are column positions in the query: 0 and 1 are the keys, 2 goes to
    // prebaln and 3 to tot. A'1/7 becomes 15.5 + 5.5 = 21 and 1 + 2 = 3. B2/8 keeps its values
    // because its sum row has a NULL in a and was filtered out.
    EXPECT_EQ(rows[QStringLiteral("A'1/7")], (QStringList{"21", "3"}));
    EXPECT_EQ(rows[QStringLiteral("B2/7")], (QStringList{"12", "2"}));
    EXPECT_EQ(rows[QStringLiteral("B2/8")], (QStringList{"1", "0"}));

    // Numeric key; a query without rows changes nothing and succeeds.
    ASSERT_TRUE(modReport::RPTUpdate(QStringLiteral("SELECT 8, 100"), QStringLiteral("balnlist"),
                                     QStringLiteral("prebaln"), 1, QStringLiteral("gcode"), 0, {}, 0, {}, 0, false));
    // The row with gcode 8 stood at 1 and gains 100. The last argument is false here because the
    // key is a number, not text.
    EXPECT_EQ(WorkRows(QStringLiteral("SELECT ccode || '/' || gcode, prebaln FROM balnlist"))[QStringLiteral("B2/8")][0],
              QStringLiteral("101"));
    EXPECT_TRUE(modReport::RPTUpdate(QStringLiteral("SELECT ccode, a FROM t_sums WHERE 1 = 0"),
                                     QStringLiteral("balnlist"), QStringLiteral("prebaln"), 1, QStringLiteral("ccode"),
                                     0, {}, 0, {}, 0, true));
    TestEnv::Clear();
    // A failing query or work statement answers false after the report.
    EXPECT_FALSE(modReport::RPTUpdate(QStringLiteral("SELECT x FROM no_table"), QStringLiteral("balnlist"),
                                      QStringLiteral("prebaln"), 0, QStringLiteral("ccode"), 0, {}, 0, {}, 0, true));
    EXPECT_FALSE(modReport::RPTUpdate(QStringLiteral("SELECT ccode, a FROM t_sums"), QStringLiteral("balnlist"),
                                      QStringLiteral("nocolumn"), 1, QStringLiteral("ccode"), 0, {}, 0, {}, 0, true));
    EXPECT_TRUE(TestEnv::Boxes().last().prompt.contains(QStringLiteral("in procedure RPTUpdate of Module modReport")));
    EXPECT_FALSE(modReport::ClearTable(QStringLiteral("no_table")));
    // The 0 alone does not tell a missing table from an empty one; the message box checked next
    // does.
    EXPECT_EQ(modReport::CountData(QStringLiteral("no_table")), 0);
    EXPECT_TRUE(TestEnv::Boxes().last().prompt.contains(QStringLiteral("in procedure CountData of Module modReport")));
    ASSERT_TRUE(modReport::ClearTable(QStringLiteral("balnlist")));
    EXPECT_EQ(modReport::CountData(QStringLiteral("balnlist")), 0);
}
