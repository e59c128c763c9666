// The counter receipts through the recording paint device: every row on
// its row (1/6 inch) and column (1/15 inch), 38-byte lines, the sums, the
// card and cash-receipt blocks and the buyer's receivable.
#include "PaymentFixture.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/util/Cp949.h"
#include "core/util/modBasic.h"
#include "core/util/modString.h"
#include "pos/PosReceipt.h"
#include "pos/PosReceiptSamples.h"

#include <QDate>
#include <QMap>

using RData = PosReceipt::Data;
using PosReceipt::Item;

namespace {
// The widths make a row of 38 bytes: an 8-byte label with a value field of 30, or a 20-byte tax
// label with one of 18. A Korean character counts as two bytes here.
QString tot(const QString& label, const QString& value, int width = 30)
{
    return label + modString::LPad(value, short(width));
}
const QString kSep(40, QLatin1Char('-'));
QString sp(int n) { return QString(n, QLatin1Char(' ')); }

// The texts of a receipt by row and column of the receipt grid.
struct Placed {
    int row;
    // Columns are 1/15 inch and rows 1/6 inch; at 72 points to the inch that is 4.8 and 12 points,
    // the two divisors used in placed().
    double col;
    QString text;
};
QList<Placed> placed(const RecordingDevice& dev)
{
    QList<Placed> out;
    const auto& texts = dev.Texts();
    // The grid is anchored on the second text, so with fewer than two there is nothing to measure
    // from and the list stays empty.
    if (texts.size() < 2)
        return out;
    // Row 3 is the first 9-point row: every 9-point baseline follows from it.
    const double base = texts[1].pos.y() - 3 * 12.0;
    // Rounding to the nearest row absorbs small differences of the baseline. The title is set in
    // 16 points and may not fit this grid, so the tests find it as the first entry and not by its
    // row.
    for (const auto& t : texts)
        out.append({int(std::lround((t.pos.y() - base) / 12.0)), t.pos.x() / 4.8, t.text});
    return out;
}
// Joins the texts in the order in which they were drawn and ignores their columns. A row without
// texts gives an empty string, which is how blank rows are checked.
QString at(const QList<Placed>& p, int row)
{
    QString s;
    for (const auto& t : p)
        if (t.row == row)
            s += t.text;
    return s;
}
// The first text drawn on the row.
int rowIndex(const QList<Placed>& p, int row)
{
    // A row that is not there gives 0, the index of the first text, so the caller has to know
    // beforehand that the row exists.
    for (int i = 0; i < p.size(); ++i)
        if (p[i].row == row)
            return i;
    return 0;
}
// The whole drawn text has to match and the first match counts; -1 stands for not found.
int rowOf(const QList<Placed>& p, const QString& text)
{
    for (const auto& t : p)
        if (t.text == text)
            return t.row;
    return -1;
}

// The payment adds up on its own, 2,000 cash + 2,800 card = 4,800, and does not match the items,
// whose sum is far larger. The receipt takes its subtotal from the items and its payment rows from
// these amounts.
RData sample()
{
    RData d;
    d.hasOffice = true;
    d.office.Set(QStringLiteral("compname"), QStringLiteral("벼루상사"));
    d.office.Set(QStringLiteral("addr1"), QStringLiteral("서울시 중구"));
    d.office.Set(QStringLiteral("addr2"), QStringLiteral("1층"));
    d.office.Set(QStringLiteral("compsn"), QStringLiteral("123-45-67891"));
    d.office.Set(QStringLiteral("ceoname"), QStringLiteral("홍길동"));
    d.office.Set(QStringLiteral("telno1"), QStringLiteral("02-123-4567"));
    d.saleNoCaption = QStringLiteral("26-12-17 01 0007");
    // The last three values of an item are its total, the amount without tax and the tax: 3,000 =
    // 2,727 + 273. An item with tax 0 is printed with a leading asterisk and its amount goes into
    // the tax-free sum.
    d.items = {Item{QStringLiteral("8801"), QStringLiteral("볼트"), QStringLiteral("M6"), QStringLiteral("3"),
                    QStringLiteral("1000"), QStringLiteral("3000"), QStringLiteral("2727"), QStringLiteral("273")},
               Item{QStringLiteral("8802"), QStringLiteral("너트"), QString(), QStringLiteral("12"), QStringLiteral("150"),
                    QStringLiteral("1800"), QStringLiteral("1800"), QStringLiteral("0")},
               // 17 bytes with the mark: the Korean character the cut would split becomes a blank.
               Item{QStringLiteral("8803"), QStringLiteral("육각렌치세트대형"), QString(), QStringLiteral("1"),
                    QStringLiteral("1234567890"), QStringLiteral("1234567890"), QStringLiteral("1000"), QStringLiteral("0")}};
    d.due = 4800;
    d.cash = 2000;
    d.card = 2800;
    d.dc = 300;
    d.usePoint = 300;
    d.changeCaption = QStringLiteral("0");
    PosReceiptSamples::CardApproval(d, QStringLiteral("2800"));
    d.ccode = QStringLiteral("C0000001");
    d.saleDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    return d;
}
}

class ReceiptTest : public PaymentTest {};

TEST_F(ReceiptTest, CardReceiptRowByRow)
{
    REQUIRE_FIRM();
    // The first argument picks the kind of receipt: 3 prints the card approval block, 2 the cash
    // receipt block and 1 neither.
    PosReceipt::Print(3, sample(), QStringLiteral("FrmSlip_posrecv"));
    ASSERT_EQ(pages.size(), 1u);
    const QList<Placed> p = placed(*pages[0]);
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(p[0].text, QStringLiteral("벼루상사"));  // 16 points, column 0
    EXPECT_NEAR(p[0].col, 0, 0.01);
    // The first entry stands for row 1, which the loop leaves out, hence head[r - 1].
    const QStringList head = {QString(), QString(), QStringLiteral("*상    호: 벼루상사"), QStringLiteral("*주    소: 서울시 중구"),
                              QStringLiteral("           1층"), QStringLiteral("*등록번호: 123-45-67891"),
                              QStringLiteral("*대 표 자: 홍길동"), QStringLiteral("*전화번호: 02-123-4567"),
                              QStringLiteral("*담 당 자: 김철수")};
    for (int r = 2; r <= 9; ++r)
        EXPECT_EQ(at(p, r), head[r - 1]) << r;
    EXPECT_TRUE(at(p, 10).startsWith(QStringLiteral("*판매일자: ") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + " "));
    EXPECT_EQ(at(p, 11), QStringLiteral("*거래번호: 26-12-17 01 0007"));
    EXPECT_EQ(at(p, 12), kSep);
    EXPECT_EQ(at(p, 13), QStringLiteral("상품명/규격      수량    단가     금액"));
    // An item row has 16 bytes for the name, 4 for the quantity, 9 for the price and 9 for the
    // sum, 38 together. 볼트(M6) takes 8 of the 16 and blanks fill the rest.
    EXPECT_EQ(at(p, 15), QStringLiteral("볼트(M6)") + sp(8) + "   3" + "    1,000" + "    3,000");
    EXPECT_EQ(at(p, 16), QStringLiteral("*너트") + sp(11) + "  12" + "      150" + "    1,800");
    // Too wide for their fields: the first bytes, never a wider line.
    EXPECT_EQ(at(p, 17), QStringLiteral("*육각렌치세트대 ") + "   1" + "1,234,567" + "1,234,567");
    for (int r : {15, 16, 17})
        EXPECT_EQ(Cp949::ByteLen(at(p, r)), 38) << r;
    // These rows start at 18, behind the three items. The subtotal is 3,000 + 1,800 +
    // 1,234,567,890, the tax-free sum 1,800 + 1,000 = 2,800, and the amount claimed 4,800 - 300
    // discount = 4,500. The empty entry is a blank row between cash and card.
    const QStringList rest = {
        kSep,
        tot(QStringLiteral("소    계"), QStringLiteral("1,234,572,690")),
        kSep,
        tot(QStringLiteral("부가세 면세 물품가액"), QStringLiteral("2,800"), 18),
        tot(QStringLiteral("부가세 과세 물품가액"), QStringLiteral("2,727"), 18),
        tot(QStringLiteral("부       가       세"), QStringLiteral("273"), 18),
        kSep,
        tot(QStringLiteral("할    인"), QStringLiteral("300")),
        tot(QStringLiteral("청구금액"), QStringLiteral("4,500")),
        tot(QStringLiteral("받은금액"), QStringLiteral("4,800")),
        tot(QStringLiteral("포 인 트"), QStringLiteral("300")),
        tot(QStringLiteral("거스름돈"), QStringLiteral("0")),
        kSep,
        tot(QStringLiteral("현    금"), QStringLiteral("2,000")),
        QString(),
        tot(QStringLiteral("신용카드"), QStringLiteral("2,800")),
        kSep,
        QStringLiteral("카드번호 :9410-1234-****-1234"),
        QStringLiteral("유효기간 :25년 12월"),
        QStringLiteral("카 드 명 :모의카드"),
        QStringLiteral("가맹점NO :00000000001"),
        QStringLiteral("결제금액 :2,800"),
        QStringLiteral("할부개월 :일시불"),
        QStringLiteral("승인번호 :30001234"),
        QStringLiteral("전표번호 :000000000007"),
        kSep,
        QStringLiteral("서    명:"),
        kSep,
        QStringLiteral("정성을 다하겠습니다."),
        QStringLiteral("결제취소시 반드시 영수증을 지참해"),
        QStringLiteral("주시기 바랍니다."),
    };
    for (int i = 0; i < rest.size(); ++i)
        EXPECT_EQ(at(p, 18 + i), rest[i]) << 18 + i;
    EXPECT_EQ(at(p, 18 + int(rest.size())), QString());
    // Every row starts at the left edge.
    QMap<int, double> first;
    // Keeps the smallest column of a row, so the check below does not depend on the order in which
    // its texts were drawn.
    for (const auto& t : p)
        first[t.row] = first.contains(t.row) ? std::min(first[t.row], t.col) : t.col;
    for (auto it = first.begin(); it != first.end(); ++it)
        EXPECT_NEAR(it.value(), 0, 0.01) << it.key();
    // In the installed fixed-pitch font: a missing one falls back per script
    // and the columns drift.
    for (const auto& t : pages[0]->Texts())
        EXPECT_EQ(t.family, QStringLiteral("NanumGothicCoding")) << t.text.toStdString();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST_F(ReceiptTest, TwoLineCashReceiptAndTheVariants)
{
    REQUIRE_FIRM();
    RData d = sample();
    d.items.resize(1);
    d.twoLine = true;
    d.card = 0;
    d.cardNo.clear();
    d.usePoint = 0;
    // After the discount of 300 there are 4,500 to pay, so 5,000 in cash leaves 500 of change, and
    // 4,500 is printed as the cash amount.
    d.cash = 5000;
    d.changeCaption = QStringLiteral("500");
    // The number is given unmasked and has to come out as 010-1234-****. The approval number is
    // still the one that CardApproval put in.
    d.vanCardNo = QStringLiteral("01012345678");
    d.vanAmount = QStringLiteral("4500");
    // The message is stored and not passed in the data, so it has to be saved before Print. Its
    // line break makes two rows on the receipt.
    PosReceipt::SaveNotice(QStringLiteral("감사합니다\r\n또 오세요"));
    Config(QStringLiteral("현금영수증상담전화"), QStringLiteral("126"));
    PosReceipt::Print(2, d, QStringLiteral("FrmSlip_posrecv"));
    ASSERT_EQ(pages.size(), 1u);
    const QList<Placed> p = placed(*pages[0]);
    EXPECT_EQ(at(p, 15), QStringLiteral("볼트(M6)"));
    EXPECT_EQ(at(p, 16), QStringLiteral("8801") + sp(12) + "   3" + "    1,000" + "    3,000");
    EXPECT_EQ(Cp949::ByteLen(at(p, 16)), 38);
    // No points row: the change follows what was received.
    const int received = rowOf(p, tot(QStringLiteral("받은금액"), QStringLiteral("5,000")));
    ASSERT_GT(received, 0);
    EXPECT_EQ(at(p, received + 1), tot(QStringLiteral("거스름돈"), QStringLiteral("500")));
    EXPECT_EQ(at(p, received + 3), tot(QStringLiteral("현    금"), QStringLiteral("4,500")));
    EXPECT_EQ(at(p, received + 5), QStringLiteral("신용카드"));  // no card number: the label alone
    const int title = rowOf(p, QStringLiteral("<현금 영수증(소득공제)>"));
    // This has to hold before the next check: for a missing title rowOf gives -1, and rowIndex
    // would then point at the first text of the receipt.
    ASSERT_EQ(title, received + 7);
    EXPECT_NEAR(p[rowIndex(p, title)].col, 8, 0.01);
    const QStringList block = {kSep,
                               QStringLiteral("번    호 :010-1234-****"),
                               QStringLiteral("승인번호 :30001234"),
                               QStringLiteral("승인금액 :4,500"),
                               QStringLiteral("*         현금영수증상담센터        *"),
                               QStringLiteral("*             Tel: 126              *"),
                               QStringLiteral("*         www.hometax.go.kr         *"),
                               kSep,
                               QStringLiteral("서    명:"),
                               kSep,
                               QStringLiteral("감사합니다"),
                               QStringLiteral("또 오세요")};
    for (int i = 0; i < block.size(); ++i)
        EXPECT_EQ(at(p, title + 1 + i), block[i]) << i;

    // Kind 1 with an empty grid and no message: sums of 0, the closing block after "신용카드".
    pages.clear();
    d.items.clear();
    PosReceipt::SaveNotice(QString());
    PosReceipt::Print(1, d, QStringLiteral("FrmSlip_posrecv"));
    const QList<Placed> q = placed(*pages[0]);
    EXPECT_EQ(at(q, 15), kSep);
    EXPECT_EQ(at(q, 16), tot(QStringLiteral("소    계"), QStringLiteral("0")));
    const int card = rowOf(q, QStringLiteral("신용카드"));
    // Kind 1 prints no approval block, although d still holds the cash receipt number and amount.
    EXPECT_EQ(at(q, card + 1), kSep);
    EXPECT_EQ(at(q, card + 2), QStringLiteral("서    명:"));
    EXPECT_EQ(at(q, card + 3), kSep);
    EXPECT_EQ(at(q, card + 4), QString());
}

TEST_F(ReceiptTest, SiteMissingLeavesItsRowsOutAndPrintsTheRest)
{
    REQUIRE_FIRM();
    RData d = sample();
    d.hasOffice = false;
    PosReceipt::Print(1, d, QStringLiteral("FrmSlip_posrecv"));
    ASSERT_EQ(pages.size(), 1u);
    // One box comes up for each row left out. placed() is not used in this test, because the text
    // it takes for row 3 is among those missing and its row numbers would be shifted.
    EXPECT_EQ(TestEnv::Boxes().size(), 7);  // the title and six rows of the site
    EXPECT_TRUE(pages[0]->Lines(1).contains(QStringLiteral("*담 당 자: 김철수")));
    EXPECT_TRUE(pages[0]->Lines(1).contains(QStringLiteral("서    명:")));
}

TEST_F(ReceiptTest, BuyerReceiptShowsTheReceivableBeforeAndAfter)
{
    REQUIRE_FIRM();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    Exec("UPDATE customer SET compname = '한빛상회', addr1 = '부산시', addr2 = '2층', telno1 = '051-222-3333', part = 2 "
         "WHERE code = 'C0000001'");
    // Both balances are read before the inserts, so that whatever the customer already owes drops
    // out of the checks. The second argument picks the side: 1 for sales, 0 for purchases.
    const double sale0 = modMain_SQL::GetCustBalnAt(QStringLiteral("C0000001"), 1, today);
    const double buy0 = modMain_SQL::GetCustBalnAt(QStringLiteral("C0000001"), 0, today);
    // This sale of 10,000 with 4,000 paid, and 3,000 bought from the customer.
    Exec(QStringLiteral("INSERT INTO sale (code, ocode, dealdate, ccode, pcode, qnt, amount, total, deallistno) "
                        "VALUES ('T1', 1, '%1', 'C0000001', 'P00001', 1, 10000, 10000, '261217010007')").arg(today));
    Exec(QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, amount, type, deallistno) "
                        "VALUES (1, '%1', 'C0000001', 4000, 1, '261217010007')").arg(today));
    Exec(QStringLiteral("INSERT INTO buy (code, ocode, dealdate, ccode, pcode, qnt, amount, total) "
                        "VALUES ('T2', 1, '%1', 'C0000001', 'P00001', 1, 3000, 3000)").arg(today));
    RData d = sample();
    // The one item sums to 3,000 while the sale is 10,000, so the receipt has to show both without
    // deriving one from the other.
    d.items.resize(1);
    d.due = 10000;
    d.dc = 0;
    // 5,000 received less the change of 1,000 is the 4,000 that the receipt shows as paid. The
    // change is given as text with a thousands comma.
    d.cash = 5000;
    d.changeCaption = QStringLiteral("1,000");
    d.card = 0;
    d.cardNo.clear();
    PosReceipt::PrintCustom(d, QStringLiteral("FrmSlip_posrecv"));
    ASSERT_EQ(pages.size(), 1u);
    const QList<Placed> p = placed(*pages[0]);
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(p[0].text, QStringLiteral("벼루상사"));
    EXPECT_NEAR(p[0].col, 1, 0.01);
    const QStringList head = {QStringLiteral("*사업번호: 123-45-67891"), QStringLiteral("*주    소: 서울시 중구"),
                              QStringLiteral("           1층"), QStringLiteral("*전화번호: 02-123-4567"), QString(),
                              QStringLiteral("*공급받는자: 한빛상회"), QStringLiteral("*주    소: 부산시"),
                              QStringLiteral("           2층"), QStringLiteral("*전화번호: 051-222-3333"), QString()};
    for (int i = 0; i < head.size(); ++i)
        EXPECT_EQ(at(p, 3 + i), head[i]) << 3 + i;
    EXPECT_TRUE(at(p, 13).startsWith(QStringLiteral("*판매일자: ")));
    EXPECT_EQ(at(p, 14), QStringLiteral("*거래번호: 26-12-17 01 0007"));
    EXPECT_EQ(at(p, 16), QStringLiteral("상품명/규격      수량    단가     금액"));
    EXPECT_EQ(at(p, 18), QStringLiteral("볼트(M6)") + sp(8) + "   3" + "    1,000" + "    3,000");
    // The sale adds 10,000 - 4,000 = 6,000 to what the customer owes, and the purchase of 3,000 is
    // set against it, because with part 2 both sides count.
    const double current = sale0 + 6000 - (buy0 + 3000);
    auto money = [](double v) { return modBasic::FormatDecNum(v, modMain::AmountDecimals, true, true); };
    // 전 미 수 is the receivable before this sale: the current one with the 10,000 taken off and the
    // 4,000 paid put back.
    const QStringList rest = {
        kSep,
        tot(QStringLiteral("소    계"), QStringLiteral("3,000")),
        tot(QStringLiteral("전 미 수"), money(current - 10000 + 4000)),
        kSep,
        tot(QStringLiteral("부가세 면세 물품가액"), QStringLiteral("0"), 18),
        tot(QStringLiteral("부가세 과세 물품가액"), QStringLiteral("2,727"), 18),
        tot(QStringLiteral("부       가       세"), QStringLiteral("273"), 18),
        kSep,
        tot(QStringLiteral("할    인"), QStringLiteral("0")),
        tot(QStringLiteral("총 합 계"), QStringLiteral("10,000")),
        tot(QStringLiteral("입    금"), QStringLiteral("4,000")),
        tot(QStringLiteral("현재미수"), money(current)),
        kSep,
        tot(QStringLiteral("현    금"), QStringLiteral("4,000")),
        kSep,  // no card: the closing block follows the cash
        QStringLiteral("서    명:"),
    };
    for (int i = 0; i < rest.size(); ++i)
        EXPECT_EQ(at(p, 19 + i), rest[i]) << 19 + i;

    // A buyer only: the sale side alone.
    pages.clear();
    // With part 1 the purchase of 3,000 no longer lowers the receivable.
    Exec("UPDATE customer SET part = 1 WHERE code = 'C0000001'");
    PosReceipt::PrintCustom(d, QStringLiteral("FrmSlip_posrecv"));
    EXPECT_TRUE(pages[0]->Lines(1).contains(tot(QStringLiteral("현재미수"), money(sale0 + 6000))));

    // No such customer: said once, its rows empty, the rest printed.
    pages.clear();
    TestEnv::Clear();
    d.ccode = QStringLiteral("C9999999");
    PosReceipt::PrintCustom(d, QStringLiteral("FrmSlip_posrecv"));
    EXPECT_TRUE(HasBox(QStringLiteral("공급받는자 정보를 구할수 없습니다.")));
    const QList<Placed> q = placed(*pages[0]);
    // The four rows of the buyer stay blank rather than closing up, so what follows keeps its
    // place, as the slip number on row 14 shows.
    for (int r = 8; r <= 11; ++r)
        EXPECT_EQ(at(q, r), QString()) << r;
    EXPECT_EQ(at(q, 14), QStringLiteral("*거래번호: 26-12-17 01 0007"));
}
