// Label sheets on an ordinary printer, read back from the recording paint
// device: positions on the built-in and custom sheets, new sheets, copies,
// the texts around the bars and the printer chosen for barcode labels.
#include "core/util/LoginState.h"
#include "labels/LabelSettings.h"
#include "labels/LabelSheets.h"
#include "print/PrnPrinters.h"
#include "print/PrnRecorder.h"
#include "print/PrnSettings.h"
#include "print/modVBPrint.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <memory>

using namespace LabelSheets;

namespace {
void set(const char* key, const char* value) { LabelSettings::Set(QString::fromUtf8(key), QString::fromUtf8(value)); }

class Sheets : public ::testing::Test {
protected:
    void SetUp() override
    {
        rec = std::make_unique<PrnRecorder>(600);
        modVBPrint::SetPrinterFactory([this](const QString& device, int) {
            lastDevice = device;
            return PrnTargets::Recorder(rec.get());
        });
        PrnPrinters::SetListForTests({QStringLiteral("Laser"), QStringLiteral("Label")}, QStringLiteral("Laser"));
        modMain::AmountDecimals = 0;
        // Name alone above the bars, so that each label is found by its name.
        set("CUSTOM_용지", "1");
        set("기타출력1", "상품명");
        set("기타출력2", " ");
        set("기타출력3", " ");
        set("기타출력4", " ");
        set("기타출력5", "3");
    }
    void TearDown() override { modVBPrint::SetPrinterFactory({}); }
    static Table table(int rows, double copies, const char* norm = "")
    {
        Table t;
        t.headers = QStringList{QStringLiteral("코드"), QStringLiteral("상품명"), QStringLiteral("규격"), QStringLiteral("바코드"),
                                QStringLiteral("단가"), QStringLiteral("매수"), QStringLiteral("관리코드")};
        for (int i = 1; i <= rows; ++i)
            t.rows << QStringList{QString(), QStringLiteral("L%1").arg(i), QString::fromUtf8(norm), QStringLiteral("88%1").arg(i),
                                  QStringLiteral("1000"), QString::number(copies), QString()};
        return t;
    }
    // Top-left corner (mm) of the text on a page.
    QPointF at(int page, const QString& text) const
    {
        for (const auto& t : rec->Texts(page))
            if (t.text == text)
                return t.TopLeftInch() * 25.4;
        return QPointF(-1, -1);
    }
    void expectAt(int page, const QString& text, double x, double y) const
    {
        const QPointF p = at(page, text);
        EXPECT_NEAR(p.x(), x, 0.3) << text.toStdString() << " page " << page;
        EXPECT_NEAR(p.y(), y, 0.3) << text.toStdString() << " page " << page;
    }
    std::unique_ptr<PrnRecorder> rec;
    QString lastDevice;
};
}

TEST_F(Sheets, BuiltInSheetPositions)
{
    Job job;
    ASSERT_TRUE(PrintLabelSheets(table(7, 1), job));
    expectAt(1, QStringLiteral("L1"), 7, 13);
    expectAt(1, QStringLiteral("L6"), 57, 40.6);
    EXPECT_EQ(lastDevice, QStringLiteral("Laser"));  // no printer chosen: the current one
    const Geometry g = ReadGeometry();
    EXPECT_NEAR(g.X(39) + g.width, 197, 1e-9);
    EXPECT_NEAR(g.Y(39) + g.height, 284.4, 1e-9);

    rec = std::make_unique<PrnRecorder>(600);
    set("CUSTOM_용지", "2");
    set("CUSTOM_여백위", "1.5");
    set("CUSTOM_여백좌", "-1");
    PrnSettings::SetPrinter(PrnSettings::KindName(PrnSettings::Label), QStringLiteral("Label"));
    ASSERT_TRUE(PrintLabelSheets(table(7, 1), job));
    EXPECT_EQ(lastDevice, QStringLiteral("Label"));
    expectAt(1, QStringLiteral("L1"), 2, 16.5);
    expectAt(1, QStringLiteral("L7"), 42.5, 35.6);
}

TEST_F(Sheets, StartPositionCopiesAndNewSheets)
{
    Job job;
    job.startPos = 5;
    // 36 labels from position 5 end the sheet; the 37th starts the next one.
    ASSERT_TRUE(PrintLabelSheets(table(37, 1), job));
    expectAt(1, QStringLiteral("L1"), 7, 40.6);
    expectAt(1, QStringLiteral("L36"), 157, 261.4);
    expectAt(2, QStringLiteral("L37"), 7, 13);
    EXPECT_EQ(rec->Page(), 2);

    // A job that fills the sheet exactly ends without a blank one.
    rec = std::make_unique<PrnRecorder>(600);
    job.startPos = 1;
    ASSERT_TRUE(PrintLabelSheets(table(40, 1), job));
    EXPECT_EQ(rec->Page(), 1);

    // Copies rounded halves to even; an empty barcode prints nothing.
    Table t = table(3, 2.5);
    t.rows[1][5] = QStringLiteral("3.5");
    t.rows[2][3].clear();
    EXPECT_EQ(CountLabels(t, job), 6);
    const Geometry g = ReadGeometry();
    EXPECT_EQ(DrawSheets(PrnTargets::Recorder(rec.get()).get(), t, job, g), 6);
}

TEST_F(Sheets, TextsAroundTheBarsByTheFieldSettings)
{
    set("기타출력1", "상품명");
    set("기타출력2", "금액");
    set("기타출력3", "바코드");
    set("기타출력5", "4");
    Job job;
    job.priceFactor = 1.1;
    ASSERT_TRUE(PrintLabelSheets(table(1, 1, " M6 "), job));
    expectAt(1, QStringLiteral("L1(M6)"), 7, 13);
    const QPointF price = at(1, QStringLiteral("\\1,100"));
    EXPECT_GT(price.x(), 30);  // right-aligned at 47 mm
    EXPECT_LT(price.x(), 47);
    const QPointF code = at(1, QStringLiteral("881"));
    EXPECT_NEAR(code.x(), 7, 0.3);
    EXPECT_GT(code.y(), 28);  // below the bars
    // The bars fill the label width between the two text lines.
    QRectF bars;
    for (const auto& r : rec->Items(1, PrnRecorder::Item::Rect))
        bars = bars.isNull() ? r.RectInch() : bars.united(r.RectInch());
    EXPECT_NEAR(bars.left() * 25.4, 7, 0.05);
    EXPECT_NEAR(bars.right() * 25.4, 47, 0.05);
    EXPECT_GT(bars.top() * 25.4, 13.5);
    EXPECT_LT(bars.bottom() * 25.4, 36);

    // The box "규격 인쇄 안함" drops the 규격; a field named twice prints once.
    rec = std::make_unique<PrnRecorder>(600);
    set("규격인쇄안함", "1");
    set("기타출력2", "상품명");
    ASSERT_TRUE(PrintLabelSheets(table(1, 1, "M6"), job));
    int names = 0;
    for (const auto& t : rec->Texts(1))
        names += t.text == QLatin1String("L1");
    EXPECT_EQ(names, 1);
}

TEST_F(Sheets, CustomSheetDefaultsAreMillimetresAndBadSheetsAreRefused)
{
    set("CUSTOM_용지", "0");
    const Geometry g = ReadGeometry();
    EXPECT_DOUBLE_EQ(g.width, 28);
    EXPECT_DOUBLE_EQ(g.height, 8);
    EXPECT_DOUBLE_EQ(g.vgap, 7.7);
    EXPECT_DOUBLE_EQ(g.top, 8.3);
    EXPECT_DOUBLE_EQ(g.left, 5.5);
    EXPECT_EQ(g.across, 4);
    EXPECT_EQ(g.perSheet, 40);
    QComboBox cmb;
    FillStartPositions(&cmb);
    EXPECT_EQ(cmb.count(), 40);
    cmb.setCurrentIndex(7);
    FillStartPositions(&cmb);
    EXPECT_EQ(cmb.currentIndex(), 7);  // the same count keeps the choice

    set("CUSTOM_칸수", "0");
    FillStartPositions(&cmb);
    EXPECT_EQ(cmb.count(), 0);
    TestEnv::Clear();
    EXPECT_FALSE(PrintLabelSheets(table(1, 1), Job()));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("라벨 용지의 크기나 칸수가 올바르지 않습니다.")));

    // A barcode outside code set B is refused before anything prints.
    set("CUSTOM_용지", "1");
    Table t = table(2, 1);
    t.rows[1][3] = QStringLiteral("88한");
    TestEnv::Clear();
    EXPECT_FALSE(PrintLabelSheets(t, Job()));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("바코드(Code 128)로 인쇄할 수 없습니다")));
    EXPECT_TRUE(rec->Texts(1).isEmpty());
}

TEST(SheetFields, FirstUseDefaultsAndKinds)
{
    int kinds[4];
    EXPECT_EQ(ReadLabelFields(kinds), 4);
    EXPECT_EQ(kinds[0], 1);
    EXPECT_EQ(kinds[1], 3);
    EXPECT_EQ(kinds[2], 2);
    EXPECT_EQ(kinds[3], 0);
    EXPECT_EQ(LabelSettings::Get(QStringLiteral("CUSTOM_용지")), QStringLiteral("1"));
    // Once any key is stored the defaults are not written again.
    LabelSettings::Set(QStringLiteral("기타출력5"), QStringLiteral("2"));
    LabelSettings::Set(QStringLiteral("기타출력4"), QStringLiteral("기타"));
    EXPECT_EQ(ReadLabelFields(kinds), 2);
    EXPECT_EQ(kinds[3], 4);
}
