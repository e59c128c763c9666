// The customer selection for messages: each filter on a small firm of its
// own, and the window driven as a user would, through to the hand-off.
#include "MessagingTest.h"
#include "core/util/Clock.h"
#include "core/util/Cp949.h"
#include "core/util/VbSettings.h"
#include "messaging/FrmTool_SMS.h"
#include "messaging/SmsLink.h"
#include "messaging/SmsQuery.h"
#include "support/FirmFixture.h"
#include "ui/controls/HCText.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// Holds six customers, all in group 77, that differ in one respect at a time. Values of part run
// 0, 1 and 2: the sales cases leave out the customer with 0, the purchases case lists those with 0
// and 2, so a customer with 2 appears in both directions.
class SmsSelection : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so without
        // this check the inserts below would run with no usable database.
        if (HasFailure() || IsSkipped())
            return;
        // Two customers share name and numbers (가나상사); one has no trade; one is a supplier.
        Exec("INSERT INTO customer (code, ocode, part, compname, compalias, hpno, telno1, telno2, fax, opendate, "
             "curn_baln_sale, gcode, zip4, addr41, addr42) VALUES "
             "('M0000001', 1, 1, '가나상사', '가나', '', '02-111-2222', '010-2222-3333', '02-111-2223', '2020-12-20', 500000, 77, '06236', '서울 강남구', '1층'),"
             "('M0000002', 1, 2, '다라상사', '다라', '010-5555-6666', '', '', '', '2019-01-10', 50000, 77, '', '', ''),"
             "('M0000003', 1, 1, '마바상사', '마바', '011-777-8888', '031-1', '', '', '2018-06-01', 0, 77, '', '', ''),"
             "('M0000004', 1, 1, '가나상사', '가나2', '', '02-111-2222', '010-2222-3333', '02-111-2223', '2020-12-20', 500000, 77, '', '', ''),"
             "('M0000005', 1, 0, '사아상사', '사아', '010-1', '', '', '', '0000-00-00', 900000, 77, '', '', ''),"
             "('M0000006', 1, 1, '자차상사', '자차', '010-2', '', '', '', '0000-00-00', 0, 77, '', '', '')");
        // The window test picks its group by this name, the filter tests by the code 77.
        Exec("INSERT INTO custgroup (code, name) VALUES (77, '문자그룹')");
        // The two customers named 가나상사 are told apart by their sales: M0000001 last bought in
        // November, M0000004 in December. M0000003, M0000005 and M0000006 have no sale at all, so
        // a filter on trade dates has to leave them out.
        Exec("INSERT INTO sale (code, ocode, ccode, pcode, dealdate) VALUES "
             "('261101010001', 1, 'M0000001', 'P00001', '2026-11-01'),"
             "('261210010001', 1, 'M0000002', 'P00002', '2026-12-10'),"
             "('261205010001', 1, 'M0000004', 'P00001', '2026-12-05')");
    }
    // Codes of the rows found, in the order listed.
    QString codes(SmsQuery::Params p)
    {
        // p is a copy, so the caller keeps its own group. Whatever group a case sets is
        // overwritten here, which is why the case with group 5 cannot go through this method.
        p.groupCode = 77;
        QList<QStringList> rows;
        EXPECT_TRUE(SmsQuery::Run(p, &rows));
        QStringList out;
        // The customer code is the last column of a row, after the columns that are shown.
        for (const QStringList& r : rows)
            out << r.last();
        return out.join(QLatin1Char(','));
    }
};
}

TEST_F(SmsSelection, FiltersAsATable)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(Connect());
    using P = SmsQuery::Params;
    // Each case starts from default parameters and changes only what its filter needs, so a new
    // field in Params reaches the cases with its default value.
    auto make = [](int filter, auto fill) {
        P p;
        p.filter = filter;
        fill(p);
        return p;
    };
    // Expected codes are in name order, not code order. With a threshold of 100000 the two
    // balances of 500000 stay and 50000 drops out; M0000005 owes 900000 but is no sales customer.
    // For the anniversaries only month and day count: 2020-12-20 and 2019-01-10 both fall between
    // 2026-12-15 and 2027-01-15, and an opening date of 0000-00-00 matches neither range.
    struct Case {
        const char* what;
        P p;
        const char* codes;
    } cases[] = {
        {"all sales customers by name, same names kept apart", make(0, [](P&) {}), "M0000001,M0000004,M0000002,M0000003,M0000006"},
        {"one customer ignores the group", make(0, [](P& p) { p.custCode = QStringLiteral("M0000003"); p.groupCode = 5; }), "M0000003"},
        {"purchases direction", make(0, [](P& p) { p.direction = 0; }), "M0000002,M0000005"},
        {"balance threshold", make(1, [](P& p) { p.threshold = 100000; }), "M0000001,M0000004"},
        {"anniversary over the year end", make(2, [](P& p) { p.annivFrom = QStringLiteral("2026-12-15"); p.annivTo = QStringLiteral("2027-01-15"); }),
         "M0000001,M0000004,M0000002"},
        {"anniversary within a year", make(2, [](P& p) { p.annivFrom = QStringLiteral("2026-05-01"); p.annivTo = QStringLiteral("2026-06-30"); }),
         "M0000003"},
        {"no trade since", make(3, [](P& p) { p.lastDate = QStringLiteral("2026-11-30"); }), "M0000001"},
        {"traded in the period", make(4, [](P& p) { p.termFrom = QStringLiteral("2026-12-01"); p.termTo = QStringLiteral("2026-12-31"); }),
         "M0000004,M0000002"},
        {"traded the product", make(4, [](P& p) { p.termFrom = QStringLiteral("2026-12-01"); p.termTo = QStringLiteral("2026-12-31"); p.prodCode = QStringLiteral("P00001"); }),
         "M0000004"},
        {"last trade in the period", make(5, [](P& p) { p.term1From = QStringLiteral("2026-12-01"); p.term1To = QStringLiteral("2026-12-31"); }),
         "M0000004,M0000002"},
        {"staff condition", make(0, [](P& p) { p.staff = QStringLiteral("02"); }), ""},
    };
    for (const Case& c : cases) {
        P p = c.p;
        const long group = p.groupCode;
        QList<QStringList> rows;
        // Group 5 marks the case with a customer code. It calls Run directly so that the 5 really
        // arrives there; M0000003 belongs to group 77 and must be found all the same.
        if (group == 5) {
            // The customer road: the group given is not applied.
            EXPECT_TRUE(SmsQuery::Run(p, &rows));
            ASSERT_EQ(rows.size(), 1) << c.what;
            EXPECT_EQ(rows[0].last(), QString::fromUtf8(c.codes)) << c.what;
            continue;
        }
        EXPECT_EQ(codes(p), QString::fromUtf8(c.codes)) << c.what;
    }
}

TEST_F(SmsSelection, RowColumnsShowNumbersAndTheFilterValue)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(Connect());
    SmsQuery::Params p;
    p.groupCode = 77;
    p.filter = SmsQuery::Balance;
    p.threshold = 100000;
    p.phone = true;
    p.fax = true;
    QList<QStringList> rows;
    ASSERT_TRUE(SmsQuery::Run(p, &rows));
    // Both rows carry the same name, and M0000001 comes first. The column numbers in the next
    // comment are those of the grid, where the name is column 2; the index into a row is two less,
    // so the filter value of column 10 is index 8.
    ASSERT_EQ(rows.size(), 2);
    // 2 name, 3 alias, 4 zip, 5, 6 address, 7 numbers, 8 mobile, 9 last sale, 10 filter value.
    EXPECT_EQ(rows[0].mid(0, 9), (QStringList{"가나상사", "가나", "06236", "서울 강남구", "1층",
                                             "010-2222-3333,02-111-2222,02-111-2223", "010-2222-3333", "", "500,000"}));
    // The same Params object is used on, so the group still applies while the threshold no longer
    // matters. The first row is now M0000004, whose last sale is 2026-12-05; under the balance
    // filter the last sale column stayed empty.
    p.filter = SmsQuery::LastTradeIn;
    p.term1From = QStringLiteral("2026-12-01");
    p.term1To = QStringLiteral("2026-12-31");
    p.phone = p.fax = false;
    ASSERT_TRUE(SmsQuery::Run(p, &rows));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][7], QStringLiteral("2026-12-05"));
    // A mobile number is looked for in the phones when the mobile box is empty; "011" counts too.
    p.filter = SmsQuery::All;
    // Here hpno itself holds the 011 number. The search through the phone columns was exercised
    // above, where 010-2222-3333 came from telno2.
    p.custCode = QStringLiteral("M0000003");
    ASSERT_TRUE(SmsQuery::Run(p, &rows));
    EXPECT_EQ(rows[0][6], QStringLiteral("011-777-8888"));
}

TEST_F(SmsSelection, WindowFindsMarksAndHandsTheMarkedMobilesOver)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(Connect());
    const QString folder = TestEnv::TempRoot() + QStringLiteral("/sms");
    // Files left from an earlier run could satisfy the checks on the hand-off below.
    QDir(folder).removeRecursively();
    MsgTest::FakeProgram(folder + QStringLiteral("/NrSMS.exe"));
    // Points the setting at the folder of the fake program, where the test later looks for the
    // number file and the parameter passed on.
    VbSettings::SaveSetting(QStringLiteral("노르할SMS"), QStringLiteral("환경설정"), QStringLiteral("AppPath"), folder);
    SmsLink::Install();

    auto* f = new FrmTool_SMS;
    f->Load();
    f->Show();
    f->cboGroup->setCurrentIndex(f->cboGroup->findText(QStringLiteral("문자그룹")));
    // findText gives -1 for a missing name, so this stops the test both when the group is absent
    // and when the first entry is still chosen.
    ASSERT_GT(f->cboGroup->currentIndex(), 0);
    // A radio button or check box takes a click only on its mark and label. The default click
    // position is the middle of the widget, which can miss both, so the test aims near the left
    // edge.
    QTest::mouseClick(f->optFilter[1], Qt::LeftButton, {}, QPoint(5, 5));
    // Row 0 is the heading; the title of the extra column follows the chosen filter.
    EXPECT_EQ(f->spList->GetText(FrmTool_SMS::ColExtra, 0), QStringLiteral("미수금"));
    f->htField[0]->setFocus();
    QTest::keyClicks(f->htField[0]->txtBox(), QStringLiteral("40000"));
    QTest::keyClick(f->htField[0]->txtBox(), Qt::Key_F5);
    ASSERT_EQ(f->htField[0]->Text(), QStringLiteral("40000"));
    ASSERT_EQ(f->cboType->currentText(), QStringLiteral("미지정"));
    // With a limit of 40000 the balance of 50000 counts too, so M0000002 joins the two customers
    // owing 500000 and comes third by name.
    ASSERT_EQ(f->spList->MaxRows(), 3);
    EXPECT_EQ(f->spList->GetText(FrmTool_SMS::ColName, 3), QStringLiteral("다라상사"));

    // Mark all, unmark the second row by a double click, count follows.
    QTest::mouseClick(f->chkAllSel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f->lblCountRec->text(), QStringLiteral("3"));
    // Row 2 is M0000004, the second 가나상사. Unmarking it leaves M0000001 and M0000002 for the
    // hand-off.
    emit f->spList->DblClick(FrmTool_SMS::ColName, 2);
    EXPECT_EQ(f->lblCountRec->text(), QStringLiteral("2"));
    EXPECT_EQ(f->spList->CellBackColor(FrmTool_SMS::ColName, 1), fpSpread::RGB(254, 254, 186));

    QTest::mouseClick(f->btnSend[0], Qt::LeftButton);
    // The program runs as a process of its own, so the test waits for its parameter before reading
    // the file it received.
    EXPECT_EQ(MsgTest::WaitParam(folder), folder + QStringLiteral("/ExternTelNo.txt"));
    EXPECT_EQ(QString::fromUtf8(MsgTest::Read(folder + QStringLiteral("/got/ExternTelNo.txt"))).isEmpty(), false);
    // The file is in code page 949, with one line of name and mobile number for each marked row
    // and CRLF after the last one too. M0000001 has no hpno, so its number comes from telno2.
    EXPECT_EQ(Cp949::ToUnicode(MsgTest::Read(folder + QStringLiteral("/got/ExternTelNo.txt"))),
              QStringLiteral("가나상사,010-2222-3333\r\n다라상사,010-5555-6666\r\n"));

    // Fax and voice never leave through the grid.
    TestEnv::Clear();
    // Boxes recorded so far were cleared just before, so the message found next belongs to this
    // click.
    QTest::mouseClick(f->btnSend[1], Qt::LeftButton);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("팩스,음성은 현재 지원하지 않은 기능입니다.")));
    // Querying again resets the counter; nothing found says so.
    QTest::keyClick(f->htField[0]->txtBox(), Qt::Key_F5);
    // The same customers are found again, but their marks are gone.
    EXPECT_EQ(f->lblCountRec->text(), QStringLiteral("0"));
    // Higher than any balance in the fixture, so the query succeeds with no rows.
    f->htField[0]->SetText(QStringLiteral("99999999"));
    QTest::mouseClick(f->btnQuery, Qt::LeftButton);
    EXPECT_EQ(f->spList->MaxRows(), 0);
    // Must stop the test here, since last() may not be called on an empty list.
    ASSERT_FALSE(TestEnv::Notices().isEmpty());
    EXPECT_EQ(TestEnv::Notices().last().text, QStringLiteral("검색된 결과가 없습니다."));
    // The window wrote nothing.
    EXPECT_EQ(Count(QStringLiteral("exportlog")), 0);
    f->Unload();
}
