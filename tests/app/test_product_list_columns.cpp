// 상품 관리 as a clerk of a stationer opens it on a 1,024 x 768 screen under
// a window manager, in the main window's work area: the names and sizes of
// its products (모나미볼펜153, 0.7mm 흑) show whole at the columns' default
// widths, beside the prices the list is read for, on the first screen; and
// the new product window it opens shows all of itself.
#include "OnDisplay.h"
#include "StartedMain.h"
#include "products/FrmProd_admin.h"
#include "support/CutCells.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {
class ProductListColumns : public StartedMainTest {
protected:
    // A stationer logged in, its products in one class.
    void StationerStarted()
    {
        LogIn();
        Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0001', '문구', 0, '01'), "
             "('0002', '필기구', 1, '0101'), ('0003', '볼펜류', 2, '01010003')");
        Exec("UPDATE product_m SET classcode = '0003' WHERE code <> '000000'");
    }
    // The main window made, 상품 관리 opened in it and settled, active.
    FrmProd_admin* ListOpened()
    {
        MakeMain();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main));
        auto* w = qobject_cast<FrmProd_admin*>(FormRegistry::Get(QStringLiteral("FrmProd_admin")));
        if (!w)
            return nullptr;
        w->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
        QTest::qWait(500);
        return w;
    }
};
}

TEST_F(ProductListColumns, TypicalNamesAndSizesShowWholeBesideThePrices)
{
    if (!ondisplay::OnTheDisplay()) {
        ondisplay::RunOnDisplay(ondisplay::CurrentTest(), QSize(1024, 768));
        return;
    }
    REQUIRE_FIRM();
    StationerStarted();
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
    FrmProd_admin* w = ListOpened();
    ASSERT_NE(w, nullptr);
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

// 추가 F2 of 상품 관리 on a 1,024 x 768 screen under a window manager opens the
// product editor (상품 『신규입력』) inside the screen with all of it in view:
// its six picture boxes and their buttons whole, nothing to scroll to.
TEST_F(ProductListColumns, TheNewProductWindowShowsItsPicturesWhole)
{
    if (!ondisplay::OnTheDisplay()) {
        ondisplay::RunOnDisplay(ondisplay::CurrentTest(), QSize(1024, 768));
        return;
    }
    REQUIRE_FIRM();
    StationerStarted();
    FrmProd_admin* w = ListOpened();
    ASSERT_NE(w, nullptr);
    std::string seen;
    bool checked = false;
    QTimer::singleShot(0, [&] {
        QWidget* ed = nullptr;
        QTest::qWaitFor([&ed] {
            ed = QApplication::activeModalWidget();
            return ed && ed->objectName() == QLatin1String("FrmProd_save");
        }, 10000);
        if (!ed || ed->objectName() != QLatin1String("FrmProd_save"))
            return;
        QTest::qWait(500);
        checked = true;
        const QRect screen = ed->screen()->availableGeometry();
        if (!screen.contains(ed->frameGeometry()))
            seen += "\n  the window lies outside the screen";
        for (const QWidget* part : ed->findChildren<QWidget*>()) {
            const QString name = part->objectName();
            if (!part->isVisible() || !(name.startsWith(QLatin1String("imgPic")) || name.startsWith(QLatin1String("btnPic"))))
                continue;
            // the part of it the window shows: clipped by every parent up to the window
            QRect r(part->mapTo(ed, QPoint(0, 0)), part->size());
            QRect shown = r;
            for (const QWidget* p = part->parentWidget(); p && p != ed; p = p->parentWidget())
                shown &= QRect(p->mapTo(ed, QPoint(0, 0)), p->size());
            shown &= ed->rect();
            if (shown != r)
                seen += "\n  " + name.toStdString() + " shows " + std::to_string(shown.width()) + "x" +
                        std::to_string(shown.height()) + " of " + std::to_string(r.width()) + "x" + std::to_string(r.height());
        }
        if (auto* scroll = ed->findChild<QScrollArea*>(QStringLiteral("korvexFitScroll")); scroll && scroll->isVisible())
            if (scroll->verticalScrollBar()->maximum() > 0 || scroll->horizontalScrollBar()->maximum() > 0)
                seen += "\n  its contents scroll";
        ed->close();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_TRUE(checked) << "the editor opened";
    EXPECT_EQ(seen, "") << "the new product window:" << seen;
}
