// The detail lists driven through their windows: each list's rows against
// a query written apart from it on the fixture firm, the totals and
// subtotals, and what the lists change (the special-price withdrawal).
#include "DetailFixture.h"
#include "detailrpt/FrmRPT_Cartage.h"
#include "detailrpt/HeaderLook.h"
#include "detailrpt/FrmRPT_bodyio.h"
#include "detailrpt/FrmRPT_lastprice.h"
#include "detailrpt/FrmRPT_saleVsOrd.h"
#include "detailrpt/FrmRPT_sale_gadetail.h"
#include "detailrpt/FrmRPT_sale_gasum.h"
#include "detailrpt/FrmRPT_salezone.h"
#include "detailrpt/FrmRPT_samp.h"
#include "detailrpt/FrmRPT_spec_price.h"
#include "orders/FrmSlip_ordsel.h"
#include "orders/OrderForms.h"
#include "ui/controls/HCText.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include "core/util/ResidentNo.h"
#include <QPushButton>

namespace {
// Column order that the value strings handed to Line have to follow; the line's code is a separate
// argument. Tests that need more columns append them here and append the matching values at the
// end of the string.
const QString kLineCols = QStringLiteral("ocode, ccode, pcode, pname, pnorm, qnt, price, dealdate");
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class DetailLists : public DetailTest {};

// Runs the mask without a window or the firm's data, on a number with its hyphen, one without, and
// none at all.
TEST(DetailRpt, ResidentNumbersKeepTheBirthDateAndTheFirstDigitOnly)
{
    // Both written forms end up alike: 9001011234567 gains its hyphen after six digits, keeps the
    // 1 and has the other six digits starred. An empty number stays empty instead of turning into
    // a row of stars.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"900101-1234567", "900101-1******"}, {"9001011234567", "900101-1******"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ResidentNo::Mask(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// Compares the grid with a slower reading of the same data: group the lines first, then look up
// the last price of each group separately. The lines are chosen so that site, customer, product
// name and period each change the outcome.
TEST_F(DetailLists, LastPriceTableIsThePerRowLookupInOneStatement)
{
    REQUIRE_FIRM();
    Line("sale", "S26030200001", "1, 'C0000001', 'P00001', '볼트', 'M6', 10, 1000, '2026-03-02'", kLineCols);
    // This line and the next share a day, customer and product but differ in site and code. They
    // decide which price counts as the last one when the date alone cannot.
    Line("sale", "S26031000001", "1, 'C0000001', 'P00001', '볼트', 'M6', 5, 1200, '2026-03-10'", kLineCols);
    Line("sale", "S26031000002", "2, 'C0000001', 'P00001', '볼트', 'M6', 7, 1300, '2026-03-10'", kLineCols);
    // Same product code under another name. Grouping by name as well as code gives it a row of its
    // own, with its own last day, the 8th.
    Line("sale", "S26030800001", "1, 'C0000001', 'P00001', '볼트(신)', 'M6', 1, 1000, '2026-03-08'", kLineCols);
    Line("sale", "S26030500001", "2, 'C0000002', 'P00001', '볼트', 'M6', 3, 900, '2026-03-05'", kLineCols);
    // Lies before the period that starts on 1 February, so the product P00002 has no row on the
    // sales side.
    Line("sale", "S26010500001", "1, 'C0000001', 'P00002', '너트', '', 4, 300, '2026-01-05'", kLineCols);
    Line("buy", "B26030200001", "1, 'C0000002', 'P00002', '너트', '', 8, 200, '2026-03-02'", kLineCols);
    auto* w = Open<FrmRPT_lastprice>("FrmRPT_lastprice");
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    Period(w, "2026-02-01", "2026-03-31");
    QTest::keyClick(w, Qt::Key_F5);
    // The lookup as it always ran: a statement per grouped row.
    auto expected = [&](const QString& table, const QString& where) {
        QList<QStringList> out;
        // Grouping includes the name and norm written on the line, and column 6 is the group's
        // latest day within the period. The sort continues down to the customer code, so that no
        // two groups tie and the rows can be compared by position.
        for (const QStringList& g : Rows(QStringLiteral("SELECT s.pcode, s.pname, s.pnorm, s.ccode, c.compalias, MAX(s.dealdate) FROM ") +
                                         table + QStringLiteral(" s, customer c WHERE s.ccode = c.code AND s.dealdate BETWEEN"
                                                                " '2026-02-01' AND '2026-03-31'") + where +
                                         QStringLiteral(" GROUP BY 1, 2, 3, 4, 5 ORDER BY s.pname, s.pnorm, s.pcode, c.compalias, s.ccode"))) {
            // The lookup repeats neither the site condition nor the product name. For the 10th it
            // finds codes ending in 1000001 and 1000002, sorts the greater first and so takes
            // price 1300 and quantity 7 from site 2.
            const QList<QStringList> last =
                Rows(QStringLiteral("SELECT price, qnt FROM ") + table + QStringLiteral(" WHERE dealdate = '") + g[5] +
                     QStringLiteral("' AND pcode = '") + g[0] + QStringLiteral("' AND ccode = '") + g[3] + QStringLiteral("' ORDER BY code DESC"));
            // Puts the values in the grid's column order: the last price in column 6, its day in 7
            // and its quantity in 8, so that the price comes before the day it was found by.
            out << (QStringList{g[0], g[1], g[2], g[3], g[4], last[0][0], g[5], last[0][1]});
        }
        return out;
    };
    // Reads the grid at the moment of the call, so the same lambda serves after each new query.
    // Data rows count from 1, as row 0 is the header.
    auto shown = [&] {
        QList<QStringList> out;
        for (int r = 1; r <= sp->MaxRows(); ++r)
            out << RowText(sp, r, 8);
        return out;
    };
    // Without a customer the list is held to site 1. That leaves two groups, the plain name and
    // the one with the suffix, since the other sales are either from site 2 or out of the period.
    const QList<QStringList> mine = expected(QStringLiteral("sale"), QStringLiteral(" AND s.ocode = 1"));
    ASSERT_EQ(mine.size(), 2) << "one row per name on the lines";
    EXPECT_EQ(shown(), mine);
    // The last line of the day is the greatest code, of any site.
    EXPECT_EQ(sp->GetText(6, 1), QStringLiteral("1300"));
    EXPECT_EQ(sp->GetText(8, 1), QStringLiteral("7"));
    // A chosen customer counts every site's lines.
    w->fbCust()->SetText(QStringLiteral("동해유통"));
    // Text and code are set separately; the expected query filters on the code. This customer's
    // only sale belongs to site 2, so a row appears only if the site condition is dropped.
    w->fbCust()->SetCODE(QStringLiteral("C0000002"));
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(shown(), expected(QStringLiteral("sale"), QStringLiteral(" AND s.ccode = 'C0000002'")));
    // The purchase side empties the customer; the rows wait for the query.
    w->Option1()->button(0)->click();
    EXPECT_TRUE(w->fbCust()->CODE().isEmpty());
    // A cleared grid keeps one row. The purchase query also yields one row, so the count alone
    // could not show that F5 ran; the comparison of the contents after it does.
    EXPECT_EQ(sp->MaxRows(), 1);
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(shown(), expected(QStringLiteral("buy"), QStringLiteral(" AND s.ocode = 1")));
    // The count is taken before the export and compared as a difference, so entries already in the
    // log do not matter.
    const int logs = Count(QStringLiteral("exportlog"), QStringLiteral("branch = 0"));
    QTest::keyClick(w, Qt::Key_F7);
    EXPECT_EQ(Count(QStringLiteral("exportlog"), QStringLiteral("branch = 0")), logs + 1);
}

// Follows one unit from its import purchase through its sale to the patient, then repeats the
// query as a user with fewer rights and with the two text filters.
TEST_F(DetailLists, TissueRegisterLinksEachImplantToItsUnitAndMasksThePatient)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO product_m (code, name, norm, code2, bigo) VALUES ('T00001', '조직A', 'AB123', '2027-01-01', '냉동'),"
         " ('T00002', '조직B', 'XAB1', '2027-02-01', ''), ('T00003', '조직C', 'AB9', '', '')");
    Exec("UPDATE customer SET addr1 = '서울시', addr2 = '강남구' WHERE code = 'C0000001'");
    const QString cols = QStringLiteral("ocode, ccode, pcode, pname, pnorm, qnt, price, dealdate");
    // Two import purchases of unit T00001: the cross join would double its rows.
    Line("buy", "B1", "1, 'C0000002', 'T00001', '조직A', 'AB123', 1, 100, '2026-01-05'", cols);
    Line("buy", "B2", "1, 'C0000002', 'T00001', '조직A', 'AB123', 1, 100, '2026-01-20'", cols);
    Line("buy", "B3", "1, 'C0000002', 'T00002', '조직B', 'XAB1', 1, 100, '2026-01-06'", cols);
    Line("buy", "B4", "1, 'C0000002', 'T00003', '조직C', 'AB9', 1, 100, '2026-01-06'", cols);
    // B4 gets no entry here. Its unit T00003 has a purchase, a sale and an implant like the
    // others, so the lacking papers are the one reason for its absence from the list.
    Exec("INSERT INTO buy_add (buycode, invoiceno, blno, licenseno) VALUES ('B1', 'INV1', 'BL1', 'L1'), ('B2', 'INV2', 'BL2', 'L2'),"
         " ('B3', 'INV3', 'BL3', 'L3')");
    Line("sale", "S1", "1, 'C0000001', 'T00001', '조직A', 'AB123', 1, 500, '2026-02-01'", cols);
    Line("sale", "S2", "1, 'C0000001', 'T00002', '조직B', 'XAB1', 1, 500, '2026-02-02'", cols);
    Line("sale", "S3", "1, 'C0000001', 'T00003', '조직C', 'AB9', 1, 500, '2026-02-02'", cols);
    // T00001 is implanted twice, once with an hour and marked used, once without either. The two
    // rows cover both outcomes of the time and of the used mark.
    Exec("INSERT INTO surgery (pcode, drname, part, sdate, stime, patname, patid, pataddr, pattel, used) VALUES"
         " ('T00001', '김의사', '정형외과', '2026-05-01', '09:30', '홍길동', '900101-1234567', '부산', '010', 1),"
         " ('T00001', '김의사', '정형외과', '2026-05-02', '', '임꺽정', '910101-1234567', '대구', '011', 0),"
         " ('T00002', '이의사', '외과', '2026-05-03', '14:00', '장보고', '920101-2234567', '인천', '012', 1),"
         " ('T00003', '이의사', '외과', '2026-05-03', '14:00', '왕건', '930101-1234567', '개성', '013', 1)");
    auto* w = Open<FrmRPT_bodyio>("FrmRPT_bodyio");
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    QTest::keyClick(w, Qt::Key_F5);
    // One row per implant; T00003 has no import papers and is not listed.
    ASSERT_EQ(sp->MaxRows(), 3);
    // Of the two purchases of this unit the later one, B2 of 20 January, supplies the day and the
    // papers. The last column joins the customer's two address fields with a space.
    EXPECT_EQ(RowText(sp, 1, 10), (QStringList{QStringLiteral("조직A"), "AB123", "2027-01-01", "26.01.20", "INV2", "BL2", "L2",
                                               "26.02.01", QStringLiteral("(주)한빛상사"), QStringLiteral("서울시 강남구")}));
    // Only the hour of 09:30 is shown. With an empty time the H still follows the day, as the next
    // row shows.
    EXPECT_EQ(sp->GetText(13, 1), QStringLiteral("26.05.01 09H"));
    EXPECT_EQ(sp->GetText(13, 2), QStringLiteral("26.05.02 H"));
    EXPECT_EQ(sp->GetText(15, 1), QStringLiteral("900101-1234567")) << "the administrator sees it in full";
    EXPECT_EQ(sp->GetText(18, 1), QStringLiteral("○"));
    EXPECT_EQ(sp->GetText(18, 2), QStringLiteral("Ｘ"));
    EXPECT_EQ(sp->GetText(19, 1), QStringLiteral("냉동"));

    // Without the right the number is masked on screen, in print and export.
    modMain::CurUserCode = QStringLiteral("01");
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 3);
    EXPECT_EQ(sp->GetText(15, 1), QStringLiteral("900101-1******"));
    // The serial number matches from its start, the product name anywhere.
    w->htField(2)->SetText(QStringLiteral("AB"));
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(sp->MaxRows(), 2);
    // The serial filter is emptied first so that the name filter is tried alone; the unit it
    // should find, XAB1, does not begin with AB.
    w->htField(2)->SetText(QString());
    w->htField(3)->SetText(QStringLiteral("B"));
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(sp->GetText(2, 1), QStringLiteral("XAB1"));
}

// Checks that the list holds lines of the sale types 2 and 3 but not of type 1, and that the total
// is still the last row after the list shrinks.
TEST_F(DetailLists, SampleIssuesComputeTheirAmountAndKeepTheTotalLast)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO saletype (code, name) VALUES (2, '샘플'), (3, '증정')");
    const QString cols = kLineCols + QStringLiteral(", tcode, scode, prnbigo");
    // The price has a fraction so that a rounded amount would show: 3 times 1000.5 is 3001.5. S2
    // below belongs to site 2 and is listed all the same, while S3 is an ordinary sale and is not.
    Line("sale", "S1", "1, 'C0000001', 'P00001', '볼트', 'M6', 3, 1000.5, '2026-03-02', 2, 1, '견본'", cols);
    Line("sale", "S2", "2, 'C0000003', 'P00002', '너트', '', 2, 300, '2026-03-03', 3, 2, ''", cols);
    Line("sale", "S3", "1, 'C0000001', 'P00001', '볼트', 'M6', 9, 1000, '2026-03-03', 1, 1, ''", cols);
    auto* w = qobject_cast<FrmRPT_samp*>(FormRegistry::OpenWithInit(kRptSamp, ModeStart{1}));
    ASSERT_NE(w, nullptr);
    w->Show();
    fpSpread* sp = w->spList();
    Period(w, "2026-03-01", "2026-03-31");
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 3) << "two issues of every site and the total row";
    EXPECT_EQ(sp->GetText(5, 1), QStringLiteral("샘플"));
    EXPECT_DOUBLE_EQ(Cell(sp, 13, 1), 3001.5);
    EXPECT_EQ(sp->GetText(1, 3), QStringLiteral("[합 계]"));
    // Quantities 3 and 2 make 5, and 3001.5 plus 600 makes 3601.5. Had S3 been let in, the
    // quantity would be 14.
    EXPECT_DOUBLE_EQ(Cell(sp, 11, 3), 5);
    EXPECT_DOUBLE_EQ(Cell(sp, 13, 3), 3601.5);
    // A kind queries at once.
    const int i = w->cboSaleType()->findText(QStringLiteral("증정"));
    w->cboSaleType()->setCurrentIndex(i);
    // Qt sends activated only when the user picks an entry, not on setCurrentIndex, so the test
    // sends it itself. No F5 follows: the selection alone must leave S2 and the total.
    emit w->cboSaleType()->activated(i);
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(15, 1), QStringLiteral("S2"));
}

// Quantities and fares are chosen to land on a half, positive and negative, so that the rounding
// and the place where it happens can be seen in the subtotals.
TEST_F(DetailLists, VehicleRunsRoundTheFareAndSubtotalEachVehicle)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO delcar (code, carno) VALUES (1, '12가3456'), (2, '34나5678')");
    const QString cols = kLineCols + QStringLiteral(", delcarcode, cartage");
    Line("sale", "S1", "1, 'C0000001', 'P00001', '볼트', 'M6', 3, 0, '2026-03-02', 1, 1500", cols);
    // 2.5 times 1001 is 2502.5 and becomes 2503. The next line is its negative and becomes -2503,
    // so halves are rounded away from zero on both sides.
    Line("sale", "S2", "1, 'C0000001', 'P00001', '볼트', 'M6', 2.5, 0, '2026-03-03', 1, 1001", cols);
    Line("sale", "S3", "1, 'C0000002', 'P00002', '너트', '', -2.5, 0, '2026-03-02', 2, 1001", cols);
    Line("sale", "S4", "1, 'C0000002', 'P00002', '너트', '', 1, 0, '2026-03-04', 2, 100", cols);
    // Vehicle code 0 matches no row of delcar, so this line has no vehicle to stand under and
    // stays out of the list and the total.
    Line("sale", "S5", "1, 'C0000002', 'P00002', '너트', '', 9, 0, '2026-03-04', 0, 100", cols);
    Line("sale", "S6", "1, 'C0000003', 'P00002', '너트', '', 9, 0, '2026-03-04', 1, 100", cols);  // another site's customer
    // The sale S6 itself carries site 1; only its customer moves to site 2. The list leaves it
    // out, so the site that counts is the customer's.
    Exec("UPDATE customer SET ocode = 2 WHERE code = 'C0000003'");
    auto* w = qobject_cast<FrmRPT_Cartage*>(FormRegistry::OpenWithInit(kRptCartage, ModeStart{1}));
    ASSERT_NE(w, nullptr);
    w->Show();
    EXPECT_EQ(w->Caption(), QStringLiteral("차량 운행 현황(매출)"));
    fpSpread* sp = w->spList();
    Period(w, "2026-03-01", "2026-03-31");
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 7);
    // Expected rows from top to bottom: two runs and a subtotal for each vehicle, then the total.
    // Runs are given by their fare, summary rows by their label.
    const QStringList kinds = {"4500", "2503", "[소 계]", "-2503", "100", "[소 계]", "[합 계]"};
    for (int r = 1; r <= 7; ++r) {
        const QString label = sp->GetText(2, r);
        // Column 2 holds a bracketed label on summary rows only. On the others the fare in column
        // 8 is compared, which is how one list of strings covers both sorts of row.
        EXPECT_EQ(label.startsWith(QLatin1Char('[')) ? label : sp->GetText(8, r), kinds[r - 1]) << "row " << r;
    }
    // 4500 and 2503 make 7003. Adding the unrounded fares would give 7002.5, so each run is
    // rounded before it is summed.
    EXPECT_DOUBLE_EQ(Cell(sp, 8, 3), 7003);
    EXPECT_DOUBLE_EQ(Cell(sp, 6, 6), -1.5);
    // The second vehicle comes to -2503 plus 100, that is -2403, and 7003 less 2403 leaves 4600.
    // The query below reaches the same figure with the rounding inside the sum.
    EXPECT_DOUBLE_EQ(Cell(sp, 8, 7), 4600);
    EXPECT_EQ(Cell(sp, 8, 7), Num(QStringLiteral("SELECT SUM(ROUND(s.qnt * s.cartage)) FROM sale s JOIN delcar d ON d.code = s.delcarcode"
                                                 " JOIN customer c ON c.code = s.ccode WHERE c.ocode = 1")));
}

// Goes through listing, refused and confirmed withdrawal, a row that has vanished from the table,
// and the opening of the same window in its other mode.
TEST_F(DetailLists, SpecialDiscountsListAndWithdrawOneEntryFromTheGrid)
{
    REQUIRE_FIRM();
    // Entries 1 and 2 belong in the list. Entry 3 is of the other side, 4 has a customer moved to
    // site 2 below, and 5 starts before the period, so each of the three fails one condition only.
    Exec("INSERT INTO special_dc (code, pcode, ccode, part, sdate, amount) VALUES (1, 'P00001', 'C0000001', 1, '2026-02-01', 50),"
         " (2, 'P00002', 'C0000001', 1, '2026-03-01', 10), (3, 'P00001', 'C0000002', 0, '2026-03-01', 20),"
         " (4, 'P00001', 'C0000003', 1, '2026-03-01', 30), (5, 'P00001', 'C0000002', 1, '2025-12-01', 40)");
    Exec("UPDATE customer SET ocode = 2 WHERE code = 'C0000003'");
    auto* w = qobject_cast<FrmRPT_spec_price*>(FormRegistry::OpenWithInit(kRptSpecPrice, ModeKindStart{1, 1}));
    ASSERT_NE(w, nullptr);
    w->Show();
    EXPECT_EQ(w->Caption(), QStringLiteral("특별할인 리스트(매출)"));
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->GetText(6, 0), QStringLiteral("할인"));
    EXPECT_EQ(sp->GetText(7, 0), QStringLiteral("적용일자"));
    // With discounts only the start day is shown. Column 8, the end day, is hidden but still
    // filled, and the row comparison below includes it.
    EXPECT_TRUE(sp->IsColHidden(8));
    QTest::keyClick(w, Qt::Key_F5);
    // No period is set on the window, so the dates here are those it opens with under the
    // fixture's day. The sort must match the window's to the last key, as rows are compared by
    // position.
    const QList<QStringList> want = Rows(QStringLiteral(
        "SELECT s.pcode, p.name, p.norm, s.ccode, c.compalias, s.amount, s.sdate, s.edate, s.code FROM special_dc s"
        " JOIN product_m p ON p.code = s.pcode JOIN customer c ON c.code = s.ccode WHERE s.part = 1 AND c.ocode = 1"
        " AND s.sdate BETWEEN '2026-01-01' AND '2026-03-31' ORDER BY p.name, p.norm, p.code, c.compalias, c.compname, c.code"));
    ASSERT_EQ(want.size(), 2);
    ASSERT_EQ(sp->MaxRows(), 2);
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(RowText(sp, r, 9), want[r - 1]);

    // F4 outside the grid withdraws nothing; in the grid the active row goes.
    w->btnQuery()->setFocus();
    QTest::keyClick(w->btnQuery(), Qt::Key_F4);
    EXPECT_FALSE(TestEnv::HasBox(QStringLiteral("선택한 자료를 삭제할까요?")));
    EXPECT_EQ(Count(QStringLiteral("special_dc")), 5);
    // Finds the row by the code in column 9 instead of relying on how the product names sort.
    const int row = sp->GetText(9, 1) == QLatin1String("2") ? 1 : 2;
    sp->SetActiveCell(2, row);
    sp->setFocus();
    // The answer is queued before the key, because the question comes up while the key is being
    // handled and the test cannot reply from outside.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_EQ(Count(QStringLiteral("special_dc"), QStringLiteral("code = 2")), 0);
    EXPECT_EQ(Count(QStringLiteral("special_dc")), 4);
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(sp->GetText(9, 1), QStringLiteral("1"));
    // Gone elsewhere meanwhile: the box, and the row stays.
    Exec("DELETE FROM special_dc WHERE code = 1");
    // Two boxes are expected, the question and then the failure message, and each needs its answer
    // in that order. Delete takes the same path as F4.
    TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsOk});
    QTest::keyClick(sp, Qt::Key_Delete);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("자료를 삭제 할 수 없습니다.")));
    EXPECT_EQ(sp->MaxRows(), 1);

    // The group special-price tool opens the price list of a side by name.
    w->Unload();
    TaskForm* list = FormRegistry::Get(QStringLiteral("FrmRPT_spec_price"));
    ASSERT_NE(list, nullptr);
    // The call goes through the meta-object, so the method's name and its int and bool parameters
    // must stay as written: a mismatch shows up only at run time, when invokeMethod returns false.
    ASSERT_TRUE(QMetaObject::invokeMethod(list, "InitForm", Q_ARG(int, 0), Q_ARG(bool, false)));
    EXPECT_EQ(list->Caption(), QStringLiteral("특별단가 리스트(매입)"));
    // Unit prices do show their end day, so column 8 is visible in this mode.
    EXPECT_FALSE(qobject_cast<FrmRPT_spec_price*>(list)->spList()->IsColHidden(8));
}

// Sets shipped lines against what is still open on the orders of the same side, customer and
// product, and then follows the double click into the order search.
TEST_F(DetailLists, ShippedLinesShowTheOpenOrdersOfTheirKind)
{
    REQUIRE_FIRM();
    // The double click at the end looks up the order search by name, so the order windows have to
    // be registered before it.
    OrderForms::Register();
    const QString cols = kLineCols + QStringLiteral(", tcode");
    Line("buy", "B1", "1, 'C0000001', 'P00001', '볼트', 'M6', 4, 1000, '2026-03-02', 1", cols);
    Line("sale", "S1", "1, 'C0000001', 'P00001', '볼트', 'M6', 2, 1500, '2026-03-02', 1", cols);
    Line("sale", "S2", "1, 'C0000001', 'P00001', '볼트', 'M6', 1, 1500, '2026-03-05', 1", cols);
    Line("sale", "S3", "1, 'C0000001', '000000', '운임', '', 1, 500, '2026-03-05', 1", cols);
    Line("sale", "S4", "1, 'C0000002', 'P00001', '볼트', 'M6', 1, 1500, '2026-03-05', 1", cols);
    Line("sale", "S5", "1, 'C0000001', 'P00001', '볼트', 'M6', 1, 0, '2026-03-06', 2", cols);  // a sample
    // Order 1 is a purchase order, 2 and 3 are sales orders. Customer C0000001 has one of each for
    // the same product, so mixing the sides would give 12 where 7 and 5 are due.
    Exec("INSERT INTO ordbook_m (ordno, part, ocode, ccode) VALUES (1, 0, 1, 'C0000001'), (2, 1, 1, 'C0000001'), (3, 1, 1, 'C0000002')");
    // Order 1 leaves 10 less 3, that is 7. Of order 2 only the first line counts, with 5: it names
    // itself as parent, the line of 100 hangs under it and the line of 50 has deltype 1. Order 3
    // is delivered in full and leaves 0.
    Exec("INSERT INTO ordbook_d (ordno, seq, parentseq, pcode, ordqnt, delqnt, deltype) VALUES"
         " (1, 1, 0, 'P00001', 10, 3, 0), (2, 1, 1, 'P00001', 5, 0, 0), (2, 2, 1, 'P00001', 100, 0, 0),"
         " (2, 3, 0, 'P00001', 50, 0, 1), (2, 4, 0, '000000', 9, 0, 0), (3, 1, 0, 'P00001', 2, 2, 0)");
    auto* w = Open<FrmRPT_saleVsOrd>("FrmRPT_saleVsOrd");
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    Period(w, "2026-03-01", "2026-03-31");
    w->cmbOrderBy()->setCurrentIndex(0);
    QTest::keyClick(w, Qt::Key_F5);
    // C0000001 by code: its purchase and sales lines interleave by day and code.
    ASSERT_EQ(sp->MaxRows(), 5);
    EXPECT_EQ(RowText(sp, 1, 9), (QStringList{"C0000001", QStringLiteral("한빛"), "2026-03-02", QStringLiteral("매입"), "P00001",
                                              QStringLiteral("볼트"), "M6", "4", "7"}));
    // Column 2 of this first row, a purchase line, is drawn in blue.
    EXPECT_EQ(sp->CellForeColor(2, 1), fpSpread::RGB(0, 0, 255));
    EXPECT_EQ(sp->GetText(9, 2), QStringLiteral("5")) << "child and closed lines do not count";
    EXPECT_EQ(sp->GetText(9, 3), QStringLiteral("5")) << "every line of the pair shows the whole figure";
    // This is S3 with product 000000. Order 2 has a line of 9 for that code, yet the cell stays
    // blank, so the code is not matched with orders.
    EXPECT_EQ(sp->GetText(9, 4), QString()) << "a free line";
    // A remainder of 0 is shown as an empty cell, not as a zero.
    EXPECT_EQ(sp->GetText(9, 5), QString()) << "a fully delivered order";
    // A double click on the remainder opens the order search on it.
    emit sp->DblClick(8, 2);
    EXPECT_EQ(FormRegistry::Find(QStringLiteral("FrmSlip_ordsel")), nullptr);
    emit sp->DblClick(9, 2);
    auto* ord = qobject_cast<FrmSlip_ordsel*>(FormRegistry::Find(QStringLiteral("FrmSlip_ordsel")));
    ASSERT_NE(ord, nullptr);
    EXPECT_EQ(ord->fbCust()->CODE(), QStringLiteral("C0000001"));
    EXPECT_EQ(ord->fbProd()->CODE(), QStringLiteral("P00001"));
    EXPECT_TRUE(ord->chkDelState(4)->isChecked());
}

// Checks how quantities split into full boxes and loose pieces, returns included, and how sorting,
// the load place filter and the box setting shape the list.
TEST_F(DetailLists, ShippingListSplitsBoxesAndLeavesProvisionalSalesOut)
{
    REQUIRE_FIRM();
    // Set before the window opens, so that it opens with the box columns visible.
    modMain::UseBoxQty = 1;
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('A1', '체결', 0, '01000000')");
    // One class for all products, so the first sort key is equal everywhere and the load place
    // decides the order.
    Exec("UPDATE product_m SET classcode = 'A1'");
    Exec("UPDATE product_m SET packqnt = 12 WHERE code = 'P00001'");
    Exec("UPDATE product_m SET packqnt = 4 WHERE code = 'P00002'");
    Exec("UPDATE product_d SET loadplace = 'a-1' WHERE pcode = 'P00001' AND ocode = 1");
    const QString cols = kLineCols + QStringLiteral(", scode, gatype");
    // 30 in packs of 12 makes 2 boxes and 6 loose. S2 below is the same with a minus sign, so the
    // pair cancels out in the totals. S4 has gatype 1 and is the one left out, or its 99 would
    // show in the total.
    Line("sale", "S1", "1, 'C0000001', 'P00001', '볼트', 'M6', 30, 0, '2026-03-31', 1, 0", cols);
    Line("sale", "S2", "1, 'C0000001', 'P00001', '볼트', 'M6', -30, 0, '2026-03-31', 2, 2", cols);
    Line("sale", "S3", "1, 'C0000001', 'P00002', '너트', '', 10.5, 0, '2026-03-31', 1, 0", cols);
    Line("sale", "S4", "1, 'C0000001', 'P00002', '너트', '', 99, 0, '2026-03-31', 1, 1", cols);
    auto* w = Open<FrmRPT_salezone>("FrmRPT_salezone");
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    Period(w, "2026-03-31", "2026-03-31");
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 4);
    // Ordered by class, load place, product name: 너트 (no place) before 볼트.
    EXPECT_EQ(sp->GetText(7, 1), QStringLiteral("너트"));
    // A product with no load place shows a single space, not an empty text.
    EXPECT_EQ(sp->GetText(8, 1), QStringLiteral(" "));
    // 10.5 in packs of 4 fills 2 boxes. Of the 2.5 left over, the loose column shows 2, and the
    // exact quantity stands in column 13.
    EXPECT_DOUBLE_EQ(Cell(sp, 11, 1), 2);
    EXPECT_DOUBLE_EQ(Cell(sp, 12, 1), 2);
    EXPECT_DOUBLE_EQ(Cell(sp, 13, 1), 10.5);
    EXPECT_EQ(sp->GetText(5, 2), QStringLiteral("a-1"));
    double boxes = 0, loose = 0;
    // S1 and S2 agree in class, place and name, so either may come first. The test therefore adds
    // the two rows and accepts 2 or -2 in the upper one.
    for (int r = 2; r <= 3; ++r) {
        boxes += Cell(sp, 11, r);
        loose += Cell(sp, 12, r);
    }
    EXPECT_DOUBLE_EQ(boxes, 0) << "2 and -2 boxes";
    EXPECT_TRUE(sp->GetText(11, 2) == QLatin1String("2") || sp->GetText(11, 2) == QLatin1String("-2"));
    EXPECT_EQ(sp->GetText(2, 4), QStringLiteral("[합 계]"));
    EXPECT_DOUBLE_EQ(Cell(sp, 13, 4), 10.5);
    // 6 and -6 cancel out and the 2 of the first row remains.
    EXPECT_DOUBLE_EQ(Cell(sp, 12, 4), 2);
    // The load place typed in upper case finds the lower-case one.
    w->cmbLoadPlace()->setEditText(QStringLiteral("A-1"));
    QTest::keyClick(w, Qt::Key_F5);
    // The two lines at a-1 and the total; the line without a load place drops out.
    EXPECT_EQ(sp->MaxRows(), 3);
    // Without box quantities the two columns are hidden.
    modMain::UseBoxQty = 0;
    // The window is closed so that the next Open builds one under the changed setting.
    w->Unload();
    auto* again = Open<FrmRPT_salezone>("FrmRPT_salezone");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->spList()->IsColHidden(11));
    EXPECT_TRUE(again->spList()->IsColHidden(12));
}

// Balances provisional sales (gatype 1) against deliveries on them (gatype 2) for each product and
// customer, by product first and then by customer.
TEST_F(DetailLists, OpenProvisionalSalesPerPairWithTheLastDelivery)
{
    REQUIRE_FIRM();
    const QString cols = QStringLiteral("ocode, ccode, pcode, pname, pnorm, qnt, total, dealdate, gatype");
    // Dated in the previous year, and still needed for the balance: 10 less 4 less 6 is 0. Without
    // it the pair would stand at -10.
    Line("sale", "S1", "1, 'C0000001', 'P00001', '볼트', 'M6', 10, 10000, '2025-12-01', 1", cols);
    Line("sale", "S2", "1, 'C0000001', 'P00001', '볼트', 'M6', 4, 4000, '2026-01-10', 2", cols);
    Line("sale", "S3", "1, 'C0000001', 'P00001', '볼트', 'M6', 6, 6000, '2026-02-10', 2", cols);
    Line("sale", "S4", "1, 'C0000002', 'P00001', '볼트', 'M6', 3, 3000, '2026-02-10', 1", cols);
    Line("sale", "S5", "1, 'C0000002', 'P00002', '너트', '', 2, 600, '2026-02-10', 1", cols);
    Line("sale", "S6", "1, 'C0000002', 'P00002', '너트', '', 5, 1500, '2026-03-10', 2", cols);
    // Later than the delivery of 10 March but of gatype 0. It must change neither the balance nor
    // the last delivery day.
    Line("sale", "S7", "1, 'C0000002', 'P00002', '너트', '', 5, 1500, '2026-03-12', 0", cols);
    auto* w = qobject_cast<FrmRPT_sale_gasum*>(FormRegistry::OpenWithInit(kRptGaSum, ModeStart{1}));
    ASSERT_NE(w, nullptr);
    w->Show();
    fpSpread* sp = w->spList();
    w->hcmbBPlace()->SetListIndex(0);
    QTest::keyClick(w, Qt::Key_F5);
    // 너트 (one pair) before 볼트 (two pairs and their subtotal), then the total.
    ASSERT_EQ(sp->MaxRows(), 5);
    // 2 less 5 gives -3, and 600 less 1500 gives -900. A product with a single pair gets no
    // subtotal, so the next row is already the other product.
    EXPECT_EQ(RowText(sp, 1, 9), (QStringList{"P00002", QStringLiteral("너트"), "", "C0000002", QStringLiteral("동해유통"), "2026-03-10",
                                              "-3", "EA", "-900"}));
    // A pair that is settled to 0 is still listed, with 10 February as its last delivery.
    EXPECT_EQ(RowText(sp, 2, 7), (QStringList{"P00001", QStringLiteral("볼트"), "M6", "C0000001", QStringLiteral("(주)한빛상사"),
                                              "2026-02-10", "0"}));
    EXPECT_EQ(sp->GetText(6, 3), QString()) << "no delivery yet";
    EXPECT_EQ(sp->GetText(1, 4), QStringLiteral("[소 계]"));
    EXPECT_DOUBLE_EQ(Cell(sp, 7, 4), 3);
    EXPECT_EQ(sp->GetText(1, 5), QStringLiteral("[합 계]"));
    // The amounts -900, 0 and 3000 add up to 2100; the subtotal row is not added a second time.
    EXPECT_DOUBLE_EQ(Cell(sp, 9, 5), 2100);
    // Per customer: the choice is stored and the customers lead.
    w->optSUMType()->button(1)->click();
    ASSERT_GT(sp->MaxRows(), 0);
    EXPECT_EQ(sp->GetText(1, 1), QStringLiteral("C0000001"));
    EXPECT_EQ(sp->GetText(3, 1), QStringLiteral("P00001"));
    EXPECT_EQ(sp->GetText(5, 1), QStringLiteral("M6"));
}

// Follows the running balance in column 11 through a carry from before the period, the lines
// within it and three levels of totals.
TEST_F(DetailLists, ProvisionalDetailCarriesForwardFirst)
{
    REQUIRE_FIRM();
    const QString cols = QStringLiteral("ocode, ccode, pcode, pname, pnorm, qnt, total, dealdate, gatype");
    Line("sale", "S1", "1, 'C0000001', 'P00001', '볼트', 'M6', 10, 10000, '2026-02-01', 1", cols);
    Line("sale", "S2", "1, 'C0000001', 'P00001', '볼트', 'M6', 3, 3000, '2026-02-15', 2", cols);
    // Has a smaller code than S4 on the same day, yet must come after it. Sorting by code alone
    // would show 3 after the carry instead of 9.
    Line("sale", "S3", "1, 'C0000001', 'P00001', '볼트', 'M6', 4, 4000, '2026-03-05', 2", cols);
    Line("sale", "S4", "1, 'C0000001', 'P00001', '볼트', 'M6', 2, 2000, '2026-03-05', 1", cols);
    Line("sale", "S5", "1, 'C0000002', 'P00002', '너트', '', 5, 1500, '2026-03-10', 1", cols);
    Line("sale", "S6", "1, 'C0000002', 'P00002', '너트', '', 6, 1800, '2026-03-11', 2", cols);
    auto* w = qobject_cast<FrmRPT_sale_gadetail*>(FormRegistry::OpenWithInit(kRptGaDetail, ModeStart{1}));
    ASSERT_NE(w, nullptr);
    w->Show();
    fpSpread* sp = w->spList();
    Period(w, "2026-03-01", "2026-03-31");
    QTest::keyClick(w, Qt::Key_F5);
    // C0000001: carry, the day's provisional line before its delivery, pair
    // and customer subtotals; C0000002 likewise; the total.
    const QStringList col6 = {QStringLiteral("[전기이월]"), "2026-03-05", "2026-03-05", QStringLiteral("[소 계]"), "",
                              "2026-03-10", "2026-03-11", QStringLiteral("[소 계]"), "", ""};
    ASSERT_EQ(sp->MaxRows(), 10);
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(sp->GetText(6, r), col6[r - 1]) << "row " << r;
    // 10 provisional less 3 delivered in February leaves 7. The quantity cell beside the carry is
    // blank, since nothing moved within the period.
    EXPECT_DOUBLE_EQ(Cell(sp, 11, 1), 7) << "the carry opens the pair";
    EXPECT_EQ(sp->GetText(7, 1), QString());
    EXPECT_DOUBLE_EQ(Cell(sp, 7, 2), 2);
    // The balance runs 7, then 9 after 2 more, then 5 after the delivery of 4. The pair's subtotal
    // repeats the last balance.
    EXPECT_DOUBLE_EQ(Cell(sp, 11, 2), 9);
    EXPECT_DOUBLE_EQ(Cell(sp, 11, 3), 5);
    EXPECT_DOUBLE_EQ(Cell(sp, 11, 4), 5);
    // The customer's subtotal spells out the carry as text, quantity and amount, the latter with a
    // thousands separator: 10000 less 3000.
    EXPECT_EQ(sp->GetText(4, 5), QStringLiteral("이월수량:7"));
    EXPECT_EQ(sp->GetText(5, 5), QStringLiteral("이월금액:7,000"));
    EXPECT_DOUBLE_EQ(Cell(sp, 11, 5), 5);
    // 5 less 6. The balance goes below zero and is not cut off there.
    EXPECT_DOUBLE_EQ(Cell(sp, 11, 7), -1) << "a delivery beyond the provisional quantity";
    EXPECT_EQ(sp->GetText(2, 10), QStringLiteral("[합 계]"));
    // The total counts movements of the period only: 2 and 5 provisional make 7, 4 and 6 delivered
    // make 10. The carry of 7 is in neither.
    EXPECT_DOUBLE_EQ(Cell(sp, 7, 10), 7);
    EXPECT_DOUBLE_EQ(Cell(sp, 9, 10), 10);
}

// Measures the headers as laid out on screen, so the result depends on the header's real font and
// column widths.
TEST_F(DetailLists, HeadersShowTheirWholeCaptions)
{
    REQUIRE_FIRM();
    auto* w = Open<FrmRPT_bodyio>("FrmRPT_bodyio");
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    QHeaderView* h = sp->horizontalHeader();
    // Grid columns count from 1 with the caption in row 0, while Qt's header sections count from
    // 0, hence c - 1.
    for (int c = 1; c <= sp->MaxCols(); ++c)
        EXPECT_LE(h->fontMetrics().horizontalAdvance(sp->GetText(c, 0)), h->sectionSize(c - 1)) << sp->GetText(c, 0).toStdString();
    // The provisional detail's money columns stand under their group
    // captions on a second header row.
    auto* g = qobject_cast<FrmRPT_sale_gadetail*>(FormRegistry::OpenWithInit(kRptGaDetail, ModeStart{1}));
    ASSERT_NE(g, nullptr);
    g->Show();
    QHeaderView* gh = g->spList()->horizontalHeader();
    // The bands are a child widget of the header's viewport, found by its object name; renaming
    // the object breaks this check.
    EXPECT_NE(gh->viewport()->findChild<QWidget*>(QStringLiteral("headerBands")), nullptr);
    EXPECT_GE(gh->height(), 2 * gh->fontMetrics().height());
    // Set again, the band keeps twice the single row rather than doubling anew.
    const double two = g->spList()->RowHeight(0);
    // The window has already set up its two rows once. A second call must leave the height as it
    // is, so the call can be repeated without the header growing.
    DetailRpt::SetTwoHeaderRows(g->spList(), {{7, 8, QStringLiteral("가매출"), {}}});
    EXPECT_EQ(g->spList()->RowHeight(0), two);
}

// The customer box of a list that serves shipments or vehicle runs carries
// the list's own caption.
TEST_F(DetailLists, CustomerBoxCaptionsOfTheShippingAndVehicleLists)
{
    REQUIRE_FIRM();
    // Gathers the texts of the labels at any depth below the window, as findChildren searches
    // nested containers too.
    auto labels = [](QWidget* w) {
        QStringList out;
        for (const QLabel* l : w->findChildren<QLabel*>())
            out << l->text();
        return out;
    };
    TaskForm* zone = Open<FrmRPT_salezone>("FrmRPT_salezone");
    TaskForm* runs = FormRegistry::OpenWithInit(kRptCartage, ModeStart{1});
    // Both windows are held as their common base so that one loop can serve them. Besides finding
    // its own caption, each must lack the general one, which would otherwise stand beside it
    // unnoticed.
    const std::pair<TaskForm*, QString> cases[] = {{zone, QStringLiteral("업체:")}, {runs, QStringLiteral("운행처:")}};
    for (const auto& [w, caption] : cases) {
        ASSERT_NE(w, nullptr) << caption.toStdString();
        const QStringList shown = labels(w);
        EXPECT_TRUE(shown.contains(caption)) << shown.join('|').toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("거래처:"))) << caption.toStdString();
    }
}
