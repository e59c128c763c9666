// The records of free-form statements: the header with its first line and
// its number from the sales statements' series, line writes with "no
// change" told apart from failures, header columns, loading, the list and
// the deletions with the renumbering of the later lines.
#include "DealListFixture.h"
#include "documents/StatementNumbering.h"

// The code and the number carry the state from call to call: with code 0 InsertLine creates the
// header and fills in both, and with the code it returned it adds just a line to that header.
TEST_F(DealListTest, FirstLineCreatesOneNumberedHeaderLaterLinesOnlyLines)
{
    REQUIRE_FIRM();
    long code = 0;
    QString no;
    DealHeader h = Header();
    // Both kinds of quotation mark have to reach the column unchanged, so the text must be escaped
    // on its way into the SQL.
    h.bigo = QStringLiteral("O'Neil \"특\" 배송");
    h.prebaln = 5000;
    h.curbaln = 16000;
    ASSERT_TRUE(DealListStore::InsertLine(code, no, h, 1, Line("볼트(M6)", 1, 11000, 10000, 1000, "P00001")));
    EXPECT_GT(code, 0);
    // The number is the date as 261217, the user code 01 and a serial of four digits.
    EXPECT_EQ(no, QStringLiteral("261217010001"));
    ASSERT_TRUE(DealListStore::InsertLine(code, no, h, 2, Line("자유품목", 2, 500, 1000, 0)));
    EXPECT_EQ(Count(QStringLiteral("deallist_m")), 1);
    // CONCAT_WS leaves out NULL values but keeps empty strings. The two bars side by side
    // therefore show that taxlistno is stored as an empty text; a NULL would leave a single bar.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', dealno, ocode, ccode, dealdate, taxlistno, bigo, prebaln, curbaln) "
                                  "FROM deallist_m")),
              QStringLiteral("261217010001|1|C0000001|2026-12-17||O'Neil \"특\" 배송|5000|16000"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', seq, pname, qnt, price, amount, tax, dc, pcode) FROM deallist_d "
                                  "WHERE seq = 1")),
              QStringLiteral("1|볼트(M6)|1|11000|10000|1000|0|P00001"));
    EXPECT_EQ(Lines(code), QStringLiteral("1:볼트(M6),2:자유품목"));
    // Moves no stock, no balance, no sales row.
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
}

TEST_F(DealListTest, NumbersShareTheSeriesOfSalesStatementsPerUserAndDate)
{
    REQUIRE_FIRM();
    // A sales row already carries serial 4 for this user and date, while deallist_m is still
    // empty. The 5 expected next can come only from looking at the sale table as well.
    Exec("INSERT INTO sale (code, ocode, ccode, pcode, pname, dealdate, deallistno) "
         "VALUES ('261217010001', 1, 'C0000001', 'P00001', '볼트', '2026-12-17', '261217010004')");
    long a = 0;
    QString no;
    ASSERT_TRUE(DealListStore::InsertLine(a, no, Header(), 1, Line("가", 1, 1, 1, 0)));
    EXPECT_EQ(no, QStringLiteral("261217010005"));
    // The sales statements go on after the free-form one.
    EXPECT_EQ(StatementNumbering::GetNextDealNo(QStringLiteral("2026-12-17"), QStringLiteral("sale")),
              QStringLiteral("261217010006"));
    // Another user, another date: their own serials.
    modMain::CurUserCode = QStringLiteral("02");
    // A code of 0 asks for a new statement. The variable no still holds the previous number and is
    // overwritten.
    long b = 0;
    ASSERT_TRUE(DealListStore::InsertLine(b, no, Header(), 1, Line("나", 1, 1, 1, 0)));
    EXPECT_EQ(no, QStringLiteral("261217020001"));
    long c = 0;
    ASSERT_TRUE(DealListStore::InsertLine(c, no, Header("2026-12-18"), 1, Line("다", 1, 1, 1, 0)));
    EXPECT_EQ(no, QStringLiteral("261218020001"));
    // Past 9999: no statement, the overflow box.
    Exec("UPDATE deallist_m SET dealno = '261218029999' WHERE dealno = '261218020001'");
    // With 9999 as the highest serial of this user and date, the next one would need a fifth
    // digit. The call fails, the code stays 0 and neither table gains a row: the three statements
    // made before remain, with one line each.
    long d = 0;
    TestEnv::Clear();
    EXPECT_FALSE(DealListStore::InsertLine(d, no, Header("2026-12-18"), 1, Line("라", 1, 1, 1, 0)));
    EXPECT_EQ(d, 0);
    EXPECT_TRUE(HasBox(QStringLiteral("최대값을 넘어")));
    EXPECT_EQ(Count(QStringLiteral("deallist_m")), 3);
    EXPECT_EQ(Count(QStringLiteral("deallist_d")), 3);
}

// An update that changes no row can mean equal values or a line that is gone. UpdateLine has to
// keep the two apart, because the first is silent and the second shows an error box.
TEST_F(DealListTest, EditedLineIsWrittenUnchangedReSaveIsNoChangeMissingLineIsAnError)
{
    REQUIRE_FIRM();
    const long code = Statement(2);
    DealLine l = Line("품목1 수정", 3, 1000, 3000, 300, "P00001");
    l.unit = QStringLiteral("EA");
    TestEnv::Clear();
    EXPECT_EQ(DealListStore::UpdateLine(code, 1, l), DealListStore::Write::Done);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', pname, unit, qnt, amount, tax, pcode) FROM deallist_d WHERE seq = 1")),
              QStringLiteral("품목1 수정|EA|3|3000|300|P00001"));
    // The same values again: the server changes no row, and that is no error.
    EXPECT_EQ(DealListStore::UpdateLine(code, 1, l), DealListStore::Write::NoChange);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    // A line deleted meanwhile on another workstation.
    EXPECT_EQ(DealListStore::UpdateLine(code, 7, l), DealListStore::Write::Missing);
    EXPECT_TRUE(HasBox(QStringLiteral("자료 저장중 계산서내역 7번째줄에서 오류가 발생했습니다.")));

    // Header columns: text quoted, numbers as numbers, others refused.
    EXPECT_EQ(DealListStore::UpdateMaster(code, QStringLiteral("dealdate"), QStringLiteral("2026-12-20"), true),
              DealListStore::Write::Done);
    EXPECT_EQ(DealListStore::UpdateMaster(code, QStringLiteral("curbaln"), QStringLiteral("1234.5"), false),
              DealListStore::Write::Done);
    EXPECT_EQ(DealListStore::UpdateMaster(code, QStringLiteral("curbaln"), QStringLiteral("1234.5"), false),
              DealListStore::Write::NoChange);
    // The statement number is not among the columns that may be written here. The call is refused
    // and the number stays as it was, as the query below confirms.
    EXPECT_EQ(DealListStore::UpdateMaster(code, QStringLiteral("dealno"), QStringLiteral("x"), true),
              DealListStore::Write::Failed);
    // Moving the date to the 20th does not renumber the statement: its number still begins with
    // 261217.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', dealno, dealdate, curbaln) FROM deallist_m")),
              QStringLiteral("261217010001|2026-12-20|1234.5"));
    TestEnv::Clear();
    EXPECT_EQ(DealListStore::UpdateMaster(0, QStringLiteral("bigo"), QStringLiteral("x"), true), DealListStore::Write::Failed);
    EXPECT_TRUE(HasBox(QStringLiteral("전표코드 정의 오류입니다.")));
}

// Line numbers have to run from 1 without gaps after each deletion, since the next call addresses
// its line by the new number.
TEST_F(DealListTest, DeletingALineRenumbersTheRestTheOnlyLineTakesTheStatement)
{
    REQUIRE_FIRM();
    const long code = Statement(4);
    const long other = Statement(2);
    EXPECT_EQ(DealListStore::DeleteLine(code, 2), DealListStore::LineDelete::Line);
    EXPECT_EQ(Lines(code), QStringLiteral("1:품목1,2:품목3,3:품목4"));
    EXPECT_EQ(DealListStore::DeleteLine(code, 1), DealListStore::LineDelete::Line);
    EXPECT_EQ(DealListStore::DeleteLine(code, 2), DealListStore::LineDelete::Line);
    EXPECT_EQ(Lines(code), QStringLiteral("1:품목3"));
    // A header without lines is not kept. The result Statement tells the caller that the code no
    // longer stands for anything.
    EXPECT_EQ(DealListStore::DeleteLine(code, 1), DealListStore::LineDelete::Statement);
    EXPECT_EQ(Count(QStringLiteral("deallist_m"), QStringLiteral("code = %1").arg(code)), 0);
    EXPECT_EQ(Count(QStringLiteral("deallist_d"), QStringLiteral("mcode = %1").arg(code)), 0);
    // The other statement is untouched; deleting it takes its lines.
    EXPECT_EQ(Lines(other), QStringLiteral("1:품목1,2:품목2"));
    EXPECT_TRUE(DealListStore::DeleteStatement(other));
    EXPECT_EQ(Count(QStringLiteral("deallist_m")), 0);
    EXPECT_EQ(Count(QStringLiteral("deallist_d")), 0);
}

TEST_F(DealListTest, RenumberingIsOneTransaction)
{
    REQUIRE_FIRM();
    const long code = Statement(3);
    // A trigger that refuses the renumbering of line 3: the delete of line 1 is undone too.
    Exec("CREATE TRIGGER deallist_d_stop BEFORE UPDATE ON deallist_d FOR EACH ROW "
         "BEGIN IF OLD.seq = 3 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'stop'; END IF; END");
    TestEnv::Clear();
    EXPECT_EQ(DealListStore::DeleteLine(code, 1), DealListStore::LineDelete::Failed);
    // All three lines stand under their old numbers, so a caller that gets Failed can go on with
    // the line numbers it had.
    EXPECT_EQ(Lines(code), QStringLiteral("1:품목1,2:품목2,3:품목3"));
}

TEST_F(DealListTest, LoadAndListByPeriodCustomerAndSite)
{
    REQUIRE_FIRM();
    // The three statements differ in date, customer and number of lines, so each filter below
    // leaves a different set.
    const long a = Statement(20, "2026-01-10", "C0000001");
    const long b = Statement(2, "2026-02-15", "C0000002");
    const long c = Statement(1, "2026-04-01", "C0000001");
    Exec(QStringLiteral("UPDATE deallist_m SET ocode = 2, taxlistno = '260401010001' WHERE code = %1").arg(c));
    DealHeader h;
    QList<DealLine> lines;
    bool found = false;
    // The return value tells whether the reading worked, and found whether there is such a
    // statement. An unknown code is therefore true with found false, and not a failure.
    ASSERT_TRUE(DealListStore::Load(a, h, lines, &found));
    ASSERT_TRUE(found);
    EXPECT_EQ(lines.size(), 20);
    EXPECT_EQ(lines.last().seq, 20);
    EXPECT_EQ(lines.at(4).pname, QStringLiteral("품목5"));
    EXPECT_EQ(h.ccode, QStringLiteral("C0000001"));
    ASSERT_TRUE(DealListStore::Load(999999, h, lines, &found));
    EXPECT_FALSE(found);

    // Puts date, line count and total of each row into one string, so a single comparison covers
    // the content, the number and the order of the rows.
    auto codes = [](const QList<DealListRow>& rows) {
        QStringList out;
        for (const DealListRow& r : rows)
            out << QStringLiteral("%1:%2:%3").arg(r.dealdate).arg(r.lines).arg(r.total);
        return out.join(QLatin1Char(','));
    };
    DealListFilter f;
    // The total is amount plus tax: 20 lines make 1000 x 210 = 210000 and a tax of 21000, together
    // 231000. An empty filter leaves nothing out.
    EXPECT_EQ(codes(DealListStore::List(f)), QStringLiteral("2026-01-10:20:231000,2026-02-15:2:3300,2026-04-01:1:1100"));
    f.from = QStringLiteral("2026-01-01");
    f.to = QStringLiteral("2026-03-31");
    EXPECT_EQ(codes(DealListStore::List(f)), QStringLiteral("2026-01-10:20:231000,2026-02-15:2:3300"));
    // Resets the period, so that the customer is the only condition left.
    f = {};
    f.ccode = QStringLiteral("C0000001");
    EXPECT_EQ(codes(DealListStore::List(f)), QStringLiteral("2026-01-10:20:231000,2026-04-01:1:1100"));
    // Conditions add up: the customer set above still applies, and of its two statements just the
    // one moved to site 2 remains.
    f.ocode = 2;
    EXPECT_EQ(codes(DealListStore::List(f)), QStringLiteral("2026-04-01:1:1100"));
    // A statement whose customer row is gone is not listed.
    Exec("UPDATE deallist_m SET ccode = 'NONE' WHERE ccode = 'C0000002'");
    EXPECT_EQ(DealListStore::List({}).size(), 2);
    (void)b;
}
