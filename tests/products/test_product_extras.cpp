// The editor's barcode and picture rules, the catalogue print and the
// yearly average cost of sales.
#include "ProductsFixture.h"
#include "core/util/LoginState.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "products/FrmProd_save.h"
#include "products/ProductCatalog.h"
#include "products/ProductCost.h"
#include "products/ProductImages.h"
#include "ui/controls/HCText.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {
class ProductExtras : public ProductsTest {
protected:
    void TearDown() override
    {
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
        ProductsTest::TearDown();
    }
};

void writePicture(const QString& path, QRgb colour)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(path, "PNG"));
}
}

TEST_F(ProductExtras, CheckDigitOnEnterAndBarcodeLeave)
{
    REQUIRE_FIRM();
    auto* ed = new FrmProd_save;
    ed->Load();
    ed->SetFormMode(1, QString(), nullptr, QString());
    struct Case {
        const char* typed;
        const char* after;
        bool explained;
    } cases[] = {{"880123456789", "8801234567893", false},
                 {"88012345678", "88012345678", true},
                 {"8801234567893", "8801234567893", false}};
    for (const Case& c : cases) {
        TestEnv::Clear();
        ed->htField(1)->SetText(QString::fromLatin1(c.typed));
        ed->htBarcode_Enter();
        EXPECT_EQ(ed->htField(1)->Text(), QString::fromLatin1(c.after)) << c.typed;
        EXPECT_EQ(HasBox(QStringLiteral("체크digit는 바코드 12자리 입력시")), c.explained) << c.typed;
    }
    // A scanner's prefix goes; another product's barcode is only reported.
    TestEnv::Clear();
    ed->htField(1)->SetText(";8802");
    ed->htBarcode_Leave();
    EXPECT_EQ(ed->htField(1)->Text(), "8802");
    EXPECT_TRUE(HasBox(QStringLiteral("『8802』는 이미 존재하는 코드입니다.")));
}

TEST_F(ProductExtras, SharedPictureFolderNeverReplacesAnotherFile)
{
    REQUIRE_FIRM();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shared = dir.path() + "/shared/";
    QDir().mkpath(shared);
    QDir().mkpath(dir.path() + "/a");
    QDir().mkpath(dir.path() + "/b");
    writePicture(dir.path() + "/a/pic.png", qRgb(255, 0, 0));
    writePicture(dir.path() + "/b/pic.png", qRgb(0, 0, 255));
    modMain::ShareProdImg = true;
    modMain::ProdImgFolder = shared;
    const QString first = ProductImages::Take(dir.path() + "/a/pic.png");
    EXPECT_EQ(first, shared + "pic.png");
    // The same picture again: the copy there serves.
    EXPECT_EQ(ProductImages::Take(dir.path() + "/a/pic.png"), shared + "pic.png");
    // Another picture of that name gets a name of its own.
    const QString second = ProductImages::Take(dir.path() + "/b/pic.png");
    EXPECT_EQ(second, shared + "pic_1.png");
    EXPECT_EQ(QImage(first).pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(QImage(second).pixel(0, 0), qRgb(0, 0, 255));
    // A file already in the folder is taken as it is.
    EXPECT_EQ(ProductImages::Take(second), second);
    modMain::ShareProdImg = false;
    modMain::ProdImgFolder.clear();
    // A path of 252 bytes is refused.
    TestEnv::Clear();
    EXPECT_EQ(ProductImages::Take(QString(126, QChar(0xAC00))), "");
    EXPECT_TRUE(HasBox(QStringLiteral("이미지 경로가 너무 깁니다.")));
}

TEST_F(ProductExtras, CatalogPrintsEightToAPageWithBarcodes)
{
    REQUIRE_FIRM();
    PrnRecorder rec;
    modVBPrint::SetPrinterFactory([&rec](const QString&, int) { return PrnTargets::Recorder(&rec); });
    QList<ProductCatalog::Item> items;
    for (int i = 1; i <= 9; ++i) {
        ProductCatalog::Item it;
        it.code2 = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        it.name = i == 9 ? QStringLiteral("아주긴상품이름입니다요오") : QStringLiteral("상품%1").arg(i);
        it.bcode = i == 2 ? QString() : QStringLiteral("880%1").arg(i);
        it.price = i == 3 ? 0 : 1500;
        items << it;
    }
    ASSERT_TRUE(ProductCatalog::Print(items, QStringLiteral("*공구 > 철물 > 볼트류"), false));
    auto texts = [&](int page) {
        QStringList t;
        for (const auto& it : rec.Texts(page))
            t << it.text;
        return t;
    };
    const QStringList p1 = texts(1), p2 = texts(2);
    EXPECT_EQ(p1.count(QStringLiteral("코드:")), 8);
    EXPECT_TRUE(p1.contains(QStringLiteral("상품8")));
    EXPECT_FALSE(p1.contains(QStringLiteral("상품9")));
    EXPECT_TRUE(p1.contains(QStringLiteral("0원")));
    EXPECT_TRUE(p1.contains(QStringLiteral("1,500원")));
    EXPECT_TRUE(p1.contains(QStringLiteral("8801")));
    EXPECT_FALSE(p1.contains(QStringLiteral("8802")));
    EXPECT_TRUE(p1.contains(QStringLiteral("*공구 > 철물 > 볼트류")));
    // The second page: its full frame and the ninth item, its name cut to 18 bytes.
    EXPECT_EQ(p2.count(QStringLiteral("코드:")), 8);
    EXPECT_TRUE(p2.contains(QStringLiteral("아주긴상품이름입니")));
    // The barcodes are drawn as bars (filled shapes) on the page.
    EXPECT_GT(rec.Items(1, PrnRecorder::Item::Rect).size() + rec.Items(1, PrnRecorder::Item::Path).size(), 10);
}

TEST_F(ProductExtras, YearAverageCostGoesIntoRecentOpenSales)
{
    REQUIRE_FIRM();
    Exec("UPDATE product_m SET avgcost = 1 WHERE code = 'P00001'");
    const QDate today(2026, 3, 20);
    Exec("INSERT INTO buy (code, ocode, pcode, qnt, total, dealdate) VALUES "
         "('B1', 1, 'P00001', 10, 1000, '2026-01-05'), ('B2', 1, 'P00001', 30, 5000, '2026-02-01'), "
         "('B3', 2, 'P00001', 5, 2500, '2026-02-01'), ('B4', 1, 'P00002', 10, 100, '2026-02-01')");
    Exec("INSERT INTO sale (code, ocode, pcode, qnt, cost, dealdate) VALUES "
         "('S1', 1, 'P00001', 2, 0, '2026-03-01'), ('S2', 2, 'P00001', 1, 0, '2026-03-02'), "
         "('S3', 1, 'P00001', 2, 7, '2026-01-10'), ('S4', 1, 'P00002', 2, 7, '2026-03-01'), "
         "('S5', 1, 'P00001', 4, 9, '2025-12-01')");
    ASSERT_EQ(ProductCost::RecalcYearAverage(today, 0), 2);
    EXPECT_EQ(Num("SELECT cost FROM sale WHERE code = 'S1'"), 2 * 150);
    EXPECT_EQ(Num("SELECT cost FROM sale WHERE code = 'S2'"), 500);
    // Within the 90 days but closed: January stays as it was.
    Exec("UPDATE sale SET dealdate = '2026-01-10', cost = 7 WHERE code = 'S3'");
    Exec("UPDATE options SET optvalue = '202601' WHERE optname = '마감년월'");
    Exec("UPDATE sale SET cost = 0 WHERE code = 'S1'");
    ASSERT_EQ(ProductCost::RecalcYearAverage(today, 0), 2);
    EXPECT_EQ(Num("SELECT cost FROM sale WHERE code = 'S3'"), 7);
    EXPECT_EQ(Num("SELECT cost FROM sale WHERE code = 'S1'"), 300);
    // Products without the average costing and older sales stay.
    EXPECT_EQ(Num("SELECT cost FROM sale WHERE code = 'S4'"), 7);
    EXPECT_EQ(Num("SELECT cost FROM sale WHERE code = 'S5'"), 9);
}
