// The free-form statement on the recording paint device: both copies of
// every page, 15 lines a page, the end marker and quantity total, the
// totals row on the first or the last page, the header block, and the
// preview's single page.
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "deallist/DealListPrint.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modPrintForm.h"
#include "print/modVBPrint.h"

#include <QFontMetricsF>
#include <cmath>
#include <gtest/gtest.h>

namespace {
class DealListPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modVBPrint::SetPrinterFactory([this](const QString&, int copies) {
            lastCopies = copies;
            return PrnTargets::Recorder(&rec);
        });
        set.skipPreview = true;
        doc.supplier = QStringLiteral("벼루상사");
        doc.recipient = QStringLiteral("(주)한빛상사");
        doc.fr[0] = QStringLiteral("123-45-67890");
        doc.to[0] = QStringLiteral("220-81-12345");
        doc.fr[2] = QString(19, QChar(0xAC00)) + QLatin1Char('A');  // with the blank 40 bytes: one line
        doc.to[2] = QStringLiteral("경기도 성남시 분당구 판교로 1");
        doc.to[3] = QString(20, QChar(0xAC00));  // too long together: two lines
        doc.dealdate = QStringLiteral("2026-03-05");
        doc.number = QStringLiteral("01-0003");
    }
    void TearDown() override
    {
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
    }
    void Lines(int n, double price = 1000)
    {
        for (int i = 1; i <= n; ++i) {
            DealLine l;
            l.seq = i;
            l.pname = QStringLiteral("품목%1").arg(i, 2, 10, QLatin1Char('0'));
            l.qnt = 2;
            l.price = price;
            l.amount = 2 * price;
            l.tax = 0.2 * price;
            doc.lines.append(l);
            doc.supplyTotal += l.amount;
            doc.taxTotal += l.tax;
            doc.qntTotal += l.qnt;
        }
    }
    QList<PrnRecorder::Item> Find(const PrnRecorder& r, int page, const QString& part) const
    {
        QList<PrnRecorder::Item> out;
        for (const auto& t : r.Texts(page))
            if (t.text.contains(part))
                out.append(t);
        return out;
    }
    // Rows of the texts containing part, rounded to a tenth.
    QList<double> Rows(int page, const QString& part) const
    {
        QList<double> out;
        for (const auto& t : Find(rec, page, part))
            out << std::round(t.TopLeftInch().y() * 60) / 10;
        return out;
    }
    static double Col(const PrnRecorder::Item& t) { return std::round(t.TopLeftInch().x() * 150) / 10; }
    // The column where a text ends.
    double EndCol(const PrnRecorder::Item& t) { return t.TopLeftInch().x() * 15 + QFontMetricsF(t.font, &rec).horizontalAdvance(t.text) / t.dpi * 15; }

    PrnRecorder rec;
    int lastCopies = 0;
    DealPrintDoc doc;
    DealPrintSettings set;
};
}

TEST_F(DealListPrintTest, SixteenLinesBreakAfterFifteenWithTheTotalsOnPageOneOrOnTheLastPage)
{
    Lines(16);
    ASSERT_TRUE(DealListPrint::Print(doc, set));
    ASSERT_EQ(rec.Page(), 2);
    EXPECT_EQ(lastCopies, 1);
    // Line k of a page on row 14 + k of the upper copy and 49 + k of the lower.
    EXPECT_EQ(Rows(1, QStringLiteral("품목01")), (QList<double>{15, 50}));
    EXPECT_EQ(Rows(1, QStringLiteral("품목15")), (QList<double>{29, 64}));
    EXPECT_TRUE(Find(rec, 1, QStringLiteral("품목16")).isEmpty());
    EXPECT_EQ(Rows(2, QStringLiteral("품목16")), (QList<double>{15, 50}));
    EXPECT_EQ(Rows(2, QStringLiteral("이 하 여 백")), (QList<double>{16, 51}));
    EXPECT_TRUE(Find(rec, 1, QStringLiteral("이 하 여 백")).isEmpty());
    // Both pages carry the frame and the header block.
    for (int p : {1, 2}) {
        EXPECT_EQ(Rows(p, QStringLiteral("2026년 03월 05일01-0003")), (QList<double>{3, 38})) << p;
        EXPECT_EQ(Find(rec, p, QStringLiteral("220-81-12345")).size(), 2) << p;
    }
    // Totals: 16 x 2,000 and 16 x 200, on page 1 only, on row 30.4 of each copy.
    const auto sums = Find(rec, 1, QStringLiteral("￦"));
    ASSERT_EQ(sums.size(), 6);
    // The sign beside its figure, inside the supply cell of the frame's
    // totals strip (at column 17 with its padding it ran across the cell's rule).
    EXPECT_EQ(sums.at(0).text, QStringLiteral("￦32,000"));
    EXPECT_GT(Col(sums.at(0)), modVBPrint::StatementHalfColumn(0.4375));
    EXPECT_LT(EndCol(sums.at(0)), modVBPrint::StatementHalfColumn(1.75));
    EXPECT_EQ(Rows(1, QStringLiteral("35,200")), (QList<double>{30.4, 65.4}));
    EXPECT_TRUE(Find(rec, 2, QStringLiteral("￦")).isEmpty());

    rec.Clear();
    set.sumFirstPage = false;
    ASSERT_TRUE(DealListPrint::Print(doc, set));
    EXPECT_TRUE(Find(rec, 1, QStringLiteral("￦")).isEmpty());
    EXPECT_EQ(Find(rec, 2, QStringLiteral("￦")).size(), 6);
}

TEST_F(DealListPrintTest, FifteenLinesFillThePageTheQuantityTotalGoesOverWithTheMarker)
{
    Lines(15);
    ASSERT_TRUE(DealListPrint::Print(doc, set));
    EXPECT_EQ(rec.Page(), 1);
    EXPECT_TRUE(Find(rec, 1, QStringLiteral("이 하 여 백")).isEmpty());

    rec.Clear();
    set.qntTotal = true;
    set.lineNo = true;
    ASSERT_TRUE(DealListPrint::Print(doc, set));
    ASSERT_EQ(rec.Page(), 2);
    EXPECT_EQ(Rows(1, QStringLiteral("15 품목15")), (QList<double>{29, 64}));
    EXPECT_EQ(Rows(2, QStringLiteral("[수량합계]")), (QList<double>{15, 50}));
    const auto q = Find(rec, 2, QStringLiteral("30"));
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q.first().text, QString(8, QLatin1Char(' ')) + QStringLiteral("30"));
    EXPECT_EQ(Col(q.first()), 62);
    EXPECT_EQ(Rows(2, QStringLiteral("이 하 여 백")), (QList<double>{16, 51}));
}

TEST_F(DealListPrintTest, ZeroFiguresBalancesRemarkAddressesAndTwoCopies)
{
    Lines(1, 0);
    doc.remark = QStringLiteral("AB") + QString(40, QChar(0xB098));  // 82 bytes: cut at 65, half a character a blank
    doc.prebaln = 0;
    doc.curbaln = 0;
    set.balances = true;
    set.twoCopies = true;
    ASSERT_TRUE(DealListPrint::Print(doc, set));
    EXPECT_EQ(lastCopies, 2);
    // Unit price 0: no amount, no tax, no supply or tax total; balances show 0.
    for (const auto& t : rec.Texts(1))
        EXPECT_FALSE(t.text.trimmed() == QStringLiteral("0") && Col(t) >= 74) << t.text.toStdString();
    const auto money = Find(rec, 1, QStringLiteral("￦"));
    ASSERT_EQ(money.size(), 4);
    // The balances inside their cells of the totals strip (their signs at
    // columns 79.5 and 100 stood across the cells' rules).
    EXPECT_EQ(money.at(0).text, QStringLiteral("￦0"));
    EXPECT_GT(Col(money.at(0)), modVBPrint::StatementHalfColumn(4.875));
    EXPECT_LT(EndCol(money.at(0)), modVBPrint::StatementHalfColumn(5.875));
    EXPECT_GT(Col(money.at(1)), modVBPrint::StatementHalfColumn(6.25));
    EXPECT_LT(EndCol(money.at(1)), modVBPrint::StatementHalfColumn(7.25));
    const auto remark = Find(rec, 1, QStringLiteral("AB"));
    ASSERT_EQ(remark.size(), 2);
    // Cut at 65 bytes, then smaller to stand between column 46 and the copy's label.
    EXPECT_EQ(remark.at(0).text, QStringLiteral("AB") + QString(31, QChar(0xB098)));
    EXPECT_LT(remark.at(0).font.pointSizeF(), 10);
    EXPECT_LT(EndCol(remark.at(0)), modVBPrint::StatementHalfColumn(6.125));
    EXPECT_EQ(Rows(1, QString(19, QChar(0xAC00)) + QStringLiteral("A ")), (QList<double>{9.1, 44.1}));
    EXPECT_EQ(Rows(1, QStringLiteral("판교로 1")), (QList<double>{8.6, 43.6}));
}

TEST_F(DealListPrintTest, PreviewDrawsPageOneOnlyWithItsTotalsWhenTheyGoFirst)
{
    Lines(40);
    PrnRecorder preview;
    auto target = PrnTargets::Recorder(&preview, false);
    modVBPrint::PrnInit(target.get(), {}, 0, 0, 1, 5);
    DealListPrint::PrintDealList(doc, set, true);
    EXPECT_EQ(preview.Page(), 1);
    EXPECT_FALSE(Find(preview, 1, QStringLiteral("￦")).isEmpty());
    EXPECT_TRUE(Find(preview, 1, QStringLiteral("품목16")).isEmpty());
    modVBPrint::ResetJob();

    PrnRecorder again;
    auto t2 = PrnTargets::Recorder(&again, false);
    set.sumFirstPage = false;
    modVBPrint::PrnInit(t2.get(), {}, 0, 0, 1, 5);
    DealListPrint::PrintDealList(doc, set, true);
    EXPECT_TRUE(Find(again, 1, QStringLiteral("￦")).isEmpty());
    EXPECT_FALSE(Find(again, 1, QStringLiteral("품목15")).isEmpty());
}
