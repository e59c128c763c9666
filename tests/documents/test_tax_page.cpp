// The printed tax invoice page through the recording paint device: every
// item at its row (1/6 inch) and column (1/15 inch), both copies of the A4
// kinds, the digit boxes, the seal, the end marker and the footer, in the
// print engine's fixed-pitch Korean face.
#include "TaxFixture.h"
#include "core/util/modString.h"
#include "documents/TaxKeys.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modPrintForm.h"
#include "print/modVBPrint.h"

#include <QFontMetricsF>
#include <QImage>
#include <cmath>
#include <tuple>

namespace {
class TaxPageTest : public TaxTest {
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        modVBPrint::SetPrinterFactory([this](const QString&, int) { return PrnTargets::Recorder(&rec); });
    }
    void TearDown() override
    {
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
        TaxTest::TearDown();
    }
    // Invoice T of the given lines (amount, tax each) for C0000001, stored as
    // issued with serial 12, book 3 and issue 7, then printed as a reprint.
    void PrintInvoice(const std::vector<std::pair<double, double>>& lines, int recved = 1)
    {
        Exec(QStringLiteral("INSERT INTO taxlist_m (code, taxsn, bookno, issueno, ocode, part, ccode, issuedate, recved) "
                            "VALUES ('T', 12, 3, 7, 1, 1, 'C0000001', '2026-12-05', %1)")
                 .arg(recved));
        int seq = 0;
        for (const auto& [amount, tax] : lines) {
            ++seq;
            Exec(QStringLiteral("INSERT INTO taxlist_d (code, seq, dealdate, pname, unit, qnt, price, amount, tax) VALUES "
                                "('T', %1, '2026-12-05', '품목%1', 'EA', 2, %2, %3, %4)")
                     .arg(seq)
                     .arg(amount / 2)
                     .arg(amount)
                     .arg(tax));
        }
        auto* f = static_cast<FrmPrn_tax*>(FormRegistry::Get("FrmPrn_tax"));
        f->chkRePrn()->setChecked(true);
        f = Open("2026-12-01", "2026-12-31");
        MarkAll(f);
        f->m_iOCode = 1;
        rec.Clear();
        f->PrintMarked();
    }
    // The texts printed at a grid position (row, column), in drawing order.
    QStringList At(double row, double col) const
    {
        QStringList out;
        for (const auto& t : rec.Items())
            if (t.kind == PrnRecorder::Item::Text && std::abs(t.TopLeftInch().x() - col / 15) < 0.004 &&
                std::abs(t.TopLeftInch().y() - row / 6) < 0.004)
                out << t.text;
        return out;
    }
    const PrnRecorder::Item* Find(const QString& text) const
    {
        for (const auto& t : rec.Items())
            if (t.kind == PrnRecorder::Item::Text && t.text == text)
                return &t;
        return nullptr;
    }
    // The characters of the digit boxes of one row, box by box from the base column.
    QString Boxes(double row, double base, int boxes) const
    {
        QString s;
        for (int k = 0; k < boxes; ++k) {
            const QStringList t = At(row, base + 2.47 * k);
            s += t.isEmpty() ? QStringLiteral("_") : t.first();
        }
        return s;
    }
    PrnRecorder rec;
};
}

TEST_F(TaxPageTest, A4HeaderPrintsBothCopiesWithDigitBoxesInTheFixedPitchFace)
{
    REQUIRE_FIRM();
    // A supplier address of 35 bytes takes two rows; the buyer's of 35 bytes fits its 35.
    Exec("UPDATE office SET addr1 = '서울시 중구', addr2 = 'ABCDEFGHIJKLMNOPQRSTUVW', fax = '02-333' WHERE code = 1");
    Exec("UPDATE customer SET addr1 = '경기도 성남시', addr2 = 'ABCDEFGHIJKLMNOPQRSTU', telno1 = '031-1', fax = '031-2' "
         "WHERE code = 'C0000001'");
    ASSERT_EQ(modString::LenByte(QStringLiteral("서울시 중구 ABCDEFGHIJKLMNOPQRSTUVW")), 35);
    ASSERT_EQ(modString::LenByte(QStringLiteral("경기도 성남시 ABCDEFGHIJKLMNOPQRSTU")), 35);
    WorkstationSettings::Save(TaxKeys::PaperStyle, "0");
    WorkstationSettings::Save(TaxKeys::PrnPhone, "1");
    PrintInvoice({{1000000, 100000}, {234567, 23456}});

    const QString seller = Text("SELECT compname FROM office WHERE code = 1");
    for (double off : {0.0, 35.0}) {
        SCOPED_TRACE(off);
        EXPECT_EQ(At(1.5 + off, 97), QStringList{"003"});
        EXPECT_EQ(At(1.5 + off, 104.5), QStringList{"007"});
        EXPECT_EQ(At(3 + off, 97), QStringList{"0 0 0 0 1 2"});
        EXPECT_EQ(At(4.5 + off, 32), QStringList{"120-81-12345"});
        EXPECT_EQ(At(4.5 + off, 82.5), QStringList{"214-86-54321"});
        EXPECT_EQ(At(6.8 + off, 23), QStringList{seller}) << "a one-piece two-line field stands 0.2 lower";
        EXPECT_EQ(At(6.8 + off, 98), QStringList{"김대표"});
        // The two rows of an address stand in the halves of its cell, from column 23.
        const short copy = off == 0 ? 0 : 1;
        const double top = modVBPrint::TaxBillRow(copy, 1.1875) / 6, bottom = modVBPrint::TaxBillRow(copy, 1.5) / 6;
        const double mid = (top + bottom) / 2;
        for (const auto& [text, from, to] : {std::tuple{QStringLiteral("서울시 중구"), top, mid},
                                             std::tuple{QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVW"), mid, bottom}}) {
            bool found = false;
            for (const auto& t : rec.Items())
                found |= t.kind == PrnRecorder::Item::Text && t.text == text &&
                         std::abs(t.TopLeftInch().x() - 23.0 / 15) < 0.03 && t.TopLeftInch().y() >= from - 0.001 &&
                         t.TopLeftInch().y() < to;
            EXPECT_TRUE(found) << text.toStdString() << " in the address cell's half from " << from << " in";
        }
        EXPECT_EQ(At(8.8 + off, 72.5), QStringList{"경기도 성남시 ABCDEFGHIJKLMNOPQRSTU"});
        EXPECT_EQ(At(14.7 + off, 10.1), QStringList{"2026"});
        EXPECT_EQ(At(14.7 + off, 16.5), QStringList{"12"});
        EXPECT_EQ(At(14.7 + off, 21), QStringList{"05"});
        // 1234567: blank count 4, the first digit in box 4; tax 123456 in the last six of nine.
        EXPECT_EQ(At(14.7 + off, 28), QStringList{"4"});
        EXPECT_EQ(Boxes(14.7 + off, 33, 11), "____1234567");
        EXPECT_EQ(Boxes(14.7 + off, 62.9, 9), "___123456");
    }
    // The telephone lines whole in the band above each copy's title: the
    // buyer's above the upper copy, the supplier's above the lower (at row
    // 1.2 in 10 points they ran into the title).
    for (const auto& [copy, tel] : {std::pair{0, "[수신T:031-1 F:031-2]"}, std::pair{1, "[송신T:02-111-2222 F:02-333]"}}) {
        const PrnRecorder::Item* t = Find(QString::fromUtf8(tel));
        ASSERT_TRUE(t) << tel;
        const QRectF band = modVBPrint::TaxBillPhoneBand(short(copy));
        EXPECT_TRUE(band.contains(QRectF(t->TopLeftInch(), QSizeF(0.01, 0.01)))) << tel;
        EXPECT_LE(t->baseline.y() / t->dpi, band.bottom()) << tel;
    }

    const PrnRecorder::Item* sn = Find("214-86-54321");
    ASSERT_TRUE(sn);
    EXPECT_EQ(sn->font.family(), QStringLiteral("NanumGothicCoding")) << "the engine's 굴림체";
    EXPECT_DOUBLE_EQ(sn->font.pointSizeF(), 14);
    EXPECT_TRUE(sn->font.bold()) << "bold on the printer";
    EXPECT_TRUE(rec.Items(1, PrnRecorder::Item::Line).isEmpty() && rec.Items(1, PrnRecorder::Item::Rect).isEmpty())
        << "the printed sheet of kind 0 carries no frame";

    // Lines in slots 1 and 2 of both copies, the marker in slot 3, the footer.
    EXPECT_EQ(At(17.7, 10), QStringList{"12-05"});
    EXPECT_EQ(At(17.7, 17), QStringList{"품목1"});
    EXPECT_EQ(At(19.7 + 35, 17), QStringList{"품목2"});
    EXPECT_EQ(At(21.7, 20), QStringList{"==== 이 하 여 백 ===="});
    EXPECT_EQ(At(21.7 + 35, 20), QStringList{"==== 이 하 여 백 ===="});
    // On the pre-printed form as on blank paper: the word between "이 금액을"
    // and "함.", the total inside the total-amount box (row 29 put the word
    // under the sentence and column 5 the sign left of the form).
    QList<const PrnRecorder::Item*> words, totals;
    for (const auto& t : rec.Items())
        if (t.kind == PrnRecorder::Item::Text && t.text == QStringLiteral("영수"))
            words << &t;
        else if (t.kind == PrnRecorder::Item::Text && t.text.endsWith(QStringLiteral("1,358,023")))
            totals << &t;
    ASSERT_EQ(words.size(), 2);
    ASSERT_EQ(totals.size(), 2);
    for (short copy = 0; copy < 2; ++copy) {
        const QRectF gap = modVBPrint::TaxBillWordBox(copy), box = modVBPrint::TaxBillTotalBox(copy);
        const QPointF w = words[copy]->TopLeftInch(), s = totals[copy]->TopLeftInch();
        EXPECT_TRUE(w.x() > gap.left() && w.x() < gap.right() && std::abs(w.y() - gap.top()) < 0.02) << copy;
        EXPECT_TRUE(s.x() > box.left() && s.y() > box.top() && s.y() < box.bottom()) << copy;
        EXPECT_EQ(totals[copy]->text, QStringLiteral("￦1,358,023"));
    }
}

TEST_F(TaxPageTest, BlankFormSealOptionsAndZeroTotals)
{
    REQUIRE_FIRM();
    QImage seal(40, 40, QImage::Format_ARGB32);
    seal.fill(Qt::red);
    const QString sealFile = TestEnv::TempRoot() + "/seal.png";
    ASSERT_TRUE(seal.save(sealFile));
    WorkstationSettings::Save(TaxKeys::SealPath, sealFile);
    WorkstationSettings::Save(TaxKeys::PaperStyle, "1");
    WorkstationSettings::Save(TaxKeys::PrnSupplier, "0");
    WorkstationSettings::Save(TaxKeys::PrnIssueDate, "2");
    PrintInvoice({{0, 0}}, 0);

    const auto images = rec.Items(1, PrnRecorder::Item::Image);
    ASSERT_EQ(images.size(), 2) << "the seal over both copies";
    for (int i = 0; i < 2; ++i) {
        const QRectF r = images[i].RectInch();
        EXPECT_NEAR(r.left(), 53.0 / 15, 0.004);
        EXPECT_NEAR(r.top(), (i == 0 ? 5.0 : 40.0) / 6, 0.004);
        EXPECT_NEAR(r.width(), 0.7, 0.004);
    }
    EXPECT_FALSE(rec.Items(1, PrnRecorder::Item::Line).isEmpty()) << "kind 1 draws the form";
    EXPECT_TRUE(At(4.5, 32).isEmpty()) << "no supplier block";
    EXPECT_EQ(At(4.5, 82.5), QStringList{"214-86-54321"});
    EXPECT_EQ(At(14.7, 16.5), QStringList{"12"});
    EXPECT_TRUE(At(14.7, 21).isEmpty()) << "year and month only";
    // A supply total of 0: blank count 10 and a single 0 in the last box, no tax digits.
    EXPECT_EQ(At(14.7, 28), QStringList{"10"});
    EXPECT_EQ(Boxes(14.7, 33, 11), "__________0");
    EXPECT_EQ(Boxes(14.7, 62.9, 9), "_________");
    // The word of the stored receipt mark; no total text for a zero total.
    EXPECT_EQ(At(28, 101), QStringList{"청구"});
    EXPECT_TRUE(At(28.5, 5).isEmpty());
}

TEST_F(TaxPageTest, DotMatrixPrintsOneCopyWithFourSlots)
{
    REQUIRE_FIRM();
    WorkstationSettings::Save(TaxKeys::PaperStyle, "2");
    PrintInvoice({{1000, 100}, {2000, 200}, {3000, 300}, {4000, 400}, {5000, 500}, {6000, 600}});
    EXPECT_EQ(At(8.4, 67), QStringList{"214-86-54321"});
    EXPECT_EQ(At(18.5, 13.3), QStringList{"261205"});
    // 21000: blank count 10 - 5; digits from box 11 - 5 at 23.4.
    EXPECT_EQ(At(18.5, 23), QStringList{"5"});
    EXPECT_EQ(Boxes(18.5, 23.4, 11), "______21000");
    EXPECT_EQ(At(21.5, 20), QStringList{"품목1"});
    EXPECT_EQ(At(27.5, 20), QStringList{"품목4 외2건"}) << "slot 4 sums lines 4 to 6";
    EXPECT_EQ(Find("==== 이 하 여 백 ===="), nullptr);
    EXPECT_EQ(At(30, 96), QStringList{"영수"});
    EXPECT_TRUE(At(4.5 + 35, 82.5).isEmpty() && At(8.4 + 35, 67).isEmpty()) << "one copy";
}

// On blank paper the frame is drawn by the print: the grand total, won sign
// and all, stands inside the frame's total-amount box (below "합 계 금 액",
// left of the cash box) with room to its lines, small totals and large.
TEST_F(TaxPageTest, BlankFormTotalStandsInsideItsBox)
{
    REQUIRE_FIRM();
    WorkstationSettings::Save(TaxKeys::PaperStyle, "1");
    struct Case { double amount, tax; const char* shown; };
    const Case cases[] = {{210000, 21000, "￦231,000"}, {9000000000, 900000000, "￦9,900,000,000"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shown);
        Exec("DELETE FROM taxlist_d");
        Exec("DELETE FROM taxlist_m");
        PrintInvoice({{k.amount, k.tax}});
        // The box as the frame draws it: its right side is the line between
        // the total and the cash box, its top the line under the labels.
        QList<QLineF> lines;
        for (const auto& s : rec.Segments(1))
            lines << s.LineInch();
        QList<const PrnRecorder::Item*> totals;
        for (const auto& t : rec.Items())
            if (t.kind == PrnRecorder::Item::Text && t.text.startsWith(QStringLiteral("￦")))
                totals << &t;
        ASSERT_EQ(totals.size(), 2) << "one total for each copy";
        for (int copy = 0; copy < 2; ++copy) {
            const double top = 0.1875 + 4.5 + (copy ? 5.813 : 0), bottom = 0.1875 + 4.81 + (copy ? 5.813 : 0);
            const double left = 0.625, right = 0.625 + 1.0625;
            bool rightLine = false, topLine = false;
            for (const QLineF& l : lines) {
                rightLine = rightLine || (std::abs(l.x1() - right) < 0.01 && std::abs(l.x2() - right) < 0.01 &&
                                          std::min(l.y1(), l.y2()) <= top + 0.01 && std::max(l.y1(), l.y2()) >= bottom - 0.01);
                topLine = topLine || (std::abs(l.y1() - top) < 0.01 && std::abs(l.y2() - top) < 0.01 &&
                                      std::min(l.x1(), l.x2()) <= left + 0.01 && std::max(l.x1(), l.x2()) >= right - 0.01);
            }
            EXPECT_TRUE(rightLine && topLine) << "the frame draws the box of copy " << copy;
            const PrnRecorder::Item& t = *totals[copy];
            EXPECT_EQ(t.text, QString::fromUtf8(k.shown));
            const QFontMetricsF fm(t.font, &rec);
            const QPointF at = t.TopLeftInch();
            const QRectF text(at, QSizeF(fm.horizontalAdvance(t.text) / rec.Dpi(), fm.height() / rec.Dpi()));
            EXPECT_GE(text.left(), left + 0.02) << "copy " << copy;
            EXPECT_LE(text.right(), right - 0.02) << "copy " << copy << ": the last digit clear of the line";
            EXPECT_GE(text.top(), top) << "copy " << copy;
            EXPECT_LE(text.bottom(), bottom) << "copy " << copy;
        }
    }
}
