// 상품 관리 as a clerk of a stationer opens it on a 1,024 x 768 screen under
// a window manager, in the main window's work area: the names and sizes of
// its products (모나미볼펜153, 0.7mm 흑) show whole at the columns' default
// widths, beside the prices the list is read for, on the first screen.
#include "OnDisplay.h"
#include "StartedMain.h"
#include "products/FrmProd_admin.h"
#include "support/CutCells.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QTest>

namespace {
class ProductListColumns : public StartedMainTest {};
}

TEST_F(ProductListColumns, TypicalNamesAndSizesShowWholeBesideThePrices)
{
    if (!ondisplay::OnTheDisplay()) {
        ondisplay::RunOnDisplay(ondisplay::CurrentTest(), QSize(1024, 768));
        return;
    }
    REQUIRE_FIRM();
    LogIn();
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0001', '문구', 0, '01'), "
         "('0002', '필기구', 1, '0101'), ('0003', '볼펜류', 2, '01010003')");
    Exec("UPDATE product_m SET classcode = '0003' WHERE code <> '000000'");
    const struct {
        const char *code, *name, *norm;
    } products[] = {
        {"P00001", "모나미볼펜153", "0.7mm 흑"},
        {"P00002", "제트스트림 볼펜", "0.5mm 청"},
        {"P00003", "하이테크C 0.4", "3색 12입"},
    };
    for (const auto& p : products)
        Exec(QStringLiteral("UPDATE product_m SET name = '%1', norm = '%2' WHERE code = '%3'")
                 .arg(QString::fromUtf8(p.name), QString::fromUtf8(p.norm), QString::fromLatin1(p.code)));
    MakeMain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    auto* w = qobject_cast<FrmProd_admin*>(FormRegistry::Get(QStringLiteral("FrmProd_admin")));
    ASSERT_NE(w, nullptr);
    w->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
    QTest::qWait(500);
    fpSpread* sp = w->spPList();
    ASSERT_EQ(sp->MaxRows(), 3);
    for (int r = 1; r <= sp->MaxRows(); ++r)
        for (const int c : {int(FrmProd_admin::ColName), int(FrmProd_admin::ColNorm)}) {
            const QModelIndex at = sp->model()->index(r - 1, c - 1);
            EXPECT_LE(CellTextNeed(sp, at), sp->visualRect(at).width())
                << "row " << r << " \"" << at.data().toString().toStdString() << "\" shows cut";
        }
    for (const int c : {int(FrmProd_admin::ColName), int(FrmProd_admin::ColSale), int(FrmProd_admin::ColBuy)}) {
        EXPECT_GE(sp->columnViewportPosition(c - 1), 0) << "column " << c;
        EXPECT_LE(sp->columnViewportPosition(c - 1) + sp->columnWidth(c - 1), sp->viewport()->width())
            << "column " << c << " out of view";
    }
}
