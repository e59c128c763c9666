// The picker's marks, quantities, pictures and year filter, the list's year
// filter and frozen columns, on the fixture firm.
#include "ProductsFixture.h"
#include "core/util/LoginState.h"
#include "products/FrmProd_admin.h"
#include "products/FrmProd_save.h"
#include "products/FrmProd_sel.h"
#include "support/ModalSteps.h"
#include "ui/controls/FrmSPChars.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCText.h"
#include "ui/grid/FrozenColumns.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString NUL(QChar(0));
constexpr long kRed = 0x0000FF, kBlue = 0xFF0000;
using P = FrmProd_sel;

QString rec(const QStringList& f) { return f.join(NUL) + NUL; }

// The first key opens the active cell's editor, the rest and Enter go to it.
void typeCell(fpSpread* sp, const QString& text)
{
    QTest::keyClick(sp, text.at(0).toLatin1());
    QWidget* ed = sp->indexWidget(sp->model()->index(sp->ActiveRow() - 1, sp->ActiveCol() - 1));
    ASSERT_NE(ed, nullptr) << "no editor at " << sp->ActiveCol() << "," << sp->ActiveRow();
    QTest::keyClicks(ed, text.mid(1));
    QTest::keyClick(ed, Qt::Key_Return);
    QApplication::processEvents();
}
QString filter(const QStringList& f) { return f.join(NUL); }

class ProductPicker : public ProductsTest {
protected:
    void SetUp() override
    {
        ProductsTest::SetUp();
        modMain::CurUserCode = QStringLiteral("00");
        saved = {modMain::UseBoxQty, modMain::SpecialBizType};
        savedSets = modMain::UseSetProd;
        for (const char* k : {"전거래상품표시", "매입가변동표시", "HideProdImg", "HideBuyPrice"})
            VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", k, "0");
    }
    void TearDown() override
    {
        modMain::UseBoxQty = saved.first;
        modMain::SpecialBizType = saved.second;
        modMain::UseSetProd = savedSets;
        ProductsTest::TearDown();
    }
    P* Picker()
    {
        auto* p = new P;
        p->Load();
        return p;
    }
    void Buy(const char* code, const char* date, const char* pcode, double qnt, double price)
    {
        Exec(QStringLiteral("INSERT INTO buy (code, ocode, ccode, pcode, pname, qnt, price, dealdate) "
                            "VALUES ('%1', 1, 'C0000003', '%2', '', %3, %4, '%5')")
                 .arg(QLatin1String(code), QLatin1String(pcode))
                 .arg(qnt)
                 .arg(price)
                 .arg(QLatin1String(date)));
    }
    void Sale(const char* code, const char* date, const char* ccode, const char* pcode, const QString& pname, double qnt)
    {
        Exec(QStringLiteral("INSERT INTO sale (code, ocode, ccode, pcode, pname, qnt, price, dealdate) "
                            "VALUES ('%1', 1, '%2', '%3', '%4', %5, 100, '%6')")
                 .arg(QLatin1String(code), QLatin1String(ccode), QLatin1String(pcode), pname)
                 .arg(qnt)
                 .arg(QLatin1String(date)));
    }
    std::pair<int, int> saved;
    bool savedSets = false;
};
}

TEST_F(ProductPicker, SalesMarksFollowThePurchasesAndTheCustomersLastSale)
{
    REQUIRE_FIRM();
    // P00001: 1,000 then 1,200 (a later return does not count); P00002:
    // 1,000 then 900; P00003: two purchases at the same price.
    Buy("260101010001", "2026-01-01", "P00001", 5, 1000);
    Buy("260102010001", "2026-01-02", "P00001", 5, 1200);
    Buy("260103010001", "2026-01-03", "P00001", -1, 700);
    Buy("260101010002", "2026-01-01", "P00002", 5, 1000);
    Buy("260102010002", "2026-01-02", "P00002", 5, 900);
    Buy("260101010003", "2026-01-01", "P00003", 1, 3000);
    Buy("260102010003", "2026-01-02", "P00003", 1, 3000);
    // The customer's last sale whose name holds the word is 공구세트; newer
    // lines of another customer, a return and a free line do not count.
    Sale("260105010001", "2026-01-05", "C0000001", "P00003", QStringLiteral("공구세트"), 2);
    Sale("260106010001", "2026-01-06", "C0000002", "P00001", QStringLiteral("볼트"), 1);
    Sale("260106010002", "2026-01-06", "C0000001", "P00001", QStringLiteral("볼트"), -1);
    Sale("260107010001", "2026-01-07", "C0000001", "000000", QStringLiteral("특수볼트"), 1);
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "매입가변동표시", "1");
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "전거래상품표시", "1");

    P* p = Picker();
    ASSERT_EQ(p->FindRecords(QStringLiteral("트"), filter({"0", "C0000001", "1"})), 3);
    fpSpread* sp = p->spPList();
    EXPECT_FALSE(sp->IsColHidden(P::ColBuyChange));
    EXPECT_EQ(sp->GetText(P::ColBuyChange, 1), "200");
    EXPECT_EQ(sp->CellForeColor(P::ColBuyChange, 1), kBlue);
    EXPECT_EQ(sp->GetText(P::ColBuyChange, 2), "-100");
    EXPECT_EQ(sp->CellForeColor(P::ColBuyChange, 2), kRed);
    EXPECT_EQ(sp->GetText(P::ColBuyChange, 3), "");
    // 공구세트 is the row of the last sale: red and bold, the cursor on its code.
    EXPECT_TRUE(sp->CellFontBold(P::ColName, 3));
    EXPECT_EQ(sp->CellForeColor(P::ColCode2, 3), kRed);
    EXPECT_FALSE(sp->CellFontBold(P::ColName, 1));
    EXPECT_EQ(sp->CellForeColor(P::ColCode2, 1), 0);
    EXPECT_EQ(sp->ActiveRow(), 3);
    EXPECT_EQ(sp->ActiveCol(), int(P::ColCode));
    p->Unload();

    // Purchases mark nothing; without a word neither mark runs.
    struct Case {
        const char* word;
        QStringList filter;
    } quiet[] = {{"트", {"0", "C0000001", "0"}}, {"", {"0", "C0000001", "1"}}};
    for (const Case& c : quiet) {
        p = Picker();
        p->FindRecords(QString::fromUtf8(c.word), filter(c.filter));
        sp = p->spPList();
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            EXPECT_EQ(sp->GetText(P::ColBuyChange, r), "") << c.word;
            EXPECT_FALSE(sp->CellFontBold(P::ColName, r)) << c.word;
        }
        p->Unload();
    }
}

TEST_F(ProductPicker, BoxesPiecesAndTicksMakeTheQuantityOfTheResult)
{
    REQUIRE_FIRM();
    modMain::UseBoxQty = 1;
    modMain::UseSetProd = true;
    Exec("UPDATE product_m SET packqnt = 12 WHERE code = 'P00001'");
    Exec("UPDATE product_m SET packqnt = 1 WHERE code = 'P00002'");
    P* p = Picker();
    ASSERT_EQ(p->FindRecords("P0000", filter({"1", "", "1", "1"})), 2);
    fpSpread* sp = p->spPList();
    ASSERT_EQ(sp->GetText(P::ColCode, 1), "P00001");
    EXPECT_FALSE(sp->IsColHidden(P::ColBox));

    // Typed cells of the 12-piece product: (column, quantity, boxes, pieces)
    // before → boxes, pieces and quantity after.
    struct Case {
        int col;
        const char *qnt, *box, *piece;
        const char *wantBox, *wantPiece, *wantQnt;
    } cases[] = {
        {P::ColQnt, "30", "", "", "2", "6", "30"},
        {P::ColQnt, "0", "2", "6", "0", "0", "0"},
        {P::ColQnt, "-7", "", "", "0", "-7", "-7"},
        {P::ColPiece, "0", "1", "25", "3", "1", "37"},
        {P::ColPiece, "0", "0", "-25", "-2", "-1", "-25"},
        {P::ColBox, "5", "2", "5", "2", "5", "29"},
    };
    for (const Case& c : cases) {
        sp->SetText(P::ColQnt, 1, QString::fromUtf8(c.qnt));
        sp->SetText(P::ColBox, 1, QString::fromUtf8(c.box));
        sp->SetText(P::ColPiece, 1, QString::fromUtf8(c.piece));
        p->QtyEdited(c.col, 1);
        const QString at = QStringLiteral("col %1 qnt %2").arg(c.col).arg(QString::fromUtf8(c.qnt));
        EXPECT_EQ(sp->GetText(P::ColBox, 1), QString::fromUtf8(c.wantBox)) << at.toStdString();
        EXPECT_EQ(sp->GetText(P::ColPiece, 1), QString::fromUtf8(c.wantPiece)) << at.toStdString();
        EXPECT_EQ(sp->GetText(P::ColQnt, 1), QString::fromUtf8(c.wantQnt)) << at.toStdString();
        // A quantity ticks the row, none takes the tick away.
        EXPECT_EQ(sp->GetText(P::ColTick, 1), VbVal(c.wantQnt) != 0 ? "1" : "0") << at.toStdString();
    }

    // Without an inner quantity boxes are refused and pieces are the quantity.
    Exec("UPDATE product_m SET packqnt = 0 WHERE code = 'P00002'");
    sp->SetText(P::ColPack, 2, "0");
    sp->SetText(P::ColBox, 2, "3");
    TestEnv::Clear();
    p->QtyEdited(P::ColBox, 2);
    EXPECT_TRUE(HasBox(QStringLiteral("내품수량이 관리되지 않는 품목입니다.")));
    EXPECT_EQ(sp->GetText(P::ColBox, 2), "");
    sp->SetText(P::ColPiece, 2, "7");
    p->QtyEdited(P::ColPiece, 2);
    EXPECT_EQ(sp->GetText(P::ColQnt, 2), "7");
    // An inner quantity that rounds to none cannot divide: the same refusal.
    sp->SetText(P::ColPack, 2, "0.4");
    sp->SetText(P::ColBox, 2, "1");
    TestEnv::Clear();
    p->QtyEdited(P::ColBox, 2);
    EXPECT_TRUE(HasBox(QStringLiteral("내품수량이 관리되지 않는 품목입니다.")));
    EXPECT_EQ(sp->GetText(P::ColQnt, 2), "7");

    // Ticking: no quantity gives one box of 12; unticking empties it; the
    // header counts the ticks and the row takes the tick colour.
    sp->SetText(P::ColQnt, 1, "");
    sp->SetText(P::ColBox, 1, "");
    sp->SetText(P::ColTick, 1, "1");
    p->TickClicked(1);
    EXPECT_EQ(sp->GetText(P::ColBox, 1), "1");
    EXPECT_EQ(sp->GetText(P::ColQnt, 1), "12");
    EXPECT_EQ(p->TickCount(), 1);
    EXPECT_EQ(sp->CellBackColor(P::ColName, 1), fpSpread::RGB(254, 254, 186));
    sp->SetText(P::ColTick, 1, "0");
    p->TickClicked(1);
    EXPECT_EQ(sp->GetText(P::ColQnt, 1), "");
    EXPECT_EQ(p->TickCount(), 0);
    EXPECT_EQ(sp->CellBackColor(P::ColName, 1), 0xFFFFFF);
    // A row of quantity 5 keeps it.
    sp->SetText(P::ColQnt, 1, "5");
    sp->SetText(P::ColTick, 1, "1");
    p->TickClicked(1);
    EXPECT_EQ(sp->GetText(P::ColQnt, 1), "5");

    p->btnSel_Click();
    EXPECT_EQ(p->Result(), rec({"P00001", "볼트", "M6", "8801", "1500", "EA", "5", ""}) + NUL + "|" + NUL + NUL + "|" +
                               rec({"P00002", "너트", "", "8802", "300", "EA", "7", ""}));
}

TEST_F(ProductPicker, PickedByKeysInMultipleSelectionAndAProductAddedOnTheWay)
{
    REQUIRE_FIRM();
    modMain::UseBoxQty = 1;
    modMain::UseSetProd = true;
    Exec("UPDATE product_m SET packqnt = 12 WHERE code = 'P00001'");
    P* p = Picker();
    ASSERT_EQ(p->FindRecords("P0000", filter({"1", "", "1", "1"})), 2);
    p->show();
    fpSpread* sp = p->spPList();
    sp->setFocus();
    // 30 pieces of 볼트 typed into the quantity: 2 boxes and 6 pieces.
    sp->SetActiveCell(P::ColQnt, 1);
    typeCell(sp, "30");
    EXPECT_EQ(sp->GetText(P::ColBox, 1), "2");
    EXPECT_EQ(sp->GetText(P::ColPiece, 1), "6");
    EXPECT_EQ(sp->GetText(P::ColTick, 1), "1");

    // F2 adds a product; it reaches the list, and so the result.
    ModalSteps steps;
    steps.PlayModals({[](TaskForm* f) {
        auto* ed = qobject_cast<FrmProd_save*>(f);
        ASSERT_TRUE(ed);
        ed->htField(2)->SetText(QStringLiteral("앵커"));
        ed->htField(5)->SetText("700");
        ASSERT_TRUE(ed->btnSave_Click());
        ed->Hide();
    }});
    sp->setFocus();
    QTest::keyClick(sp, Qt::Key_F2);
    EXPECT_EQ(steps.ModalsPlayed(), 1u);
    EXPECT_EQ(Text("SELECT CONCAT(code, ':', classcode) FROM product_m WHERE name = '앵커'"), "000001:0003");
    EXPECT_EQ(Count("product_d", "pcode = '000001' AND saleprice = 700"), 2);
    ASSERT_EQ(sp->MaxRows(), 3);
    EXPECT_EQ(sp->GetText(P::ColName, 3), QStringLiteral("앵커"));
    // Its quantity typed on the new row, then F12 chooses.
    sp->setFocus();
    sp->SetActiveCell(P::ColQnt, 3);
    typeCell(sp, "4");
    QTest::keyClick(sp, Qt::Key_F12);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->Result(), rec({"P00001", "볼트", "M6", "8801", "1500", "EA", "30", ""}) + NUL + "|" + NUL + NUL + "|" +
                               rec({"000001", "앵커", "", "", "700", "EA", "4", ""}));
}

TEST_F(ProductPicker, SingleSelectionKeysAndTheEditorRules)
{
    REQUIRE_FIRM();
    modMain::UseSetProd = true;
    P* p = Picker();
    ASSERT_EQ(p->FindRecords("P0000", filter({"0", "", "1", "0", "", "1"})), 3);
    p->show();
    fpSpread* sp = p->spPList();
    // A set is edited in the product list only.
    sp->SetActiveCell(P::ColName, 3);
    ModalSteps steps;
    steps.PlayModals({[](TaskForm*) { FAIL() << "the editor opened on a set"; }});
    TestEnv::Clear();
    p->EditSelProd(2);
    EXPECT_TRUE(HasBox(QStringLiteral("세트(패키지)는 상품검색중 수정을 할 수 없습니다.")));
    EXPECT_EQ(steps.ModalsPlayed(), 0u);
    // An edit that moves the product to another class drops its row while
    // one class is listed, and rewrites it while all are.
    p->chkAllClass()->setChecked(false);
    p->chkAllClass_Click();
    ASSERT_EQ(sp->MaxRows(), 3);
    sp->SetActiveCell(P::ColName, 1);
    steps.PlayModals({[](TaskForm* f) {
        auto* ed = qobject_cast<FrmProd_save*>(f);
        ASSERT_TRUE(ed);
        ASSERT_GE(ed->cmbField()->FindCODE("0004", true), 0);
        // The hidden P00004 shares the barcode: asked, and kept.
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        ASSERT_TRUE(ed->btnSave_Click());
        ed->Hide();
    }});
    p->EditSelProd(2);
    EXPECT_EQ(Text("SELECT classcode FROM product_m WHERE code = 'P00001'"), "0004");
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(P::ColCode, 1), "P00002");
    // Enter chooses the active row; Space only ticks.
    sp->setFocus();
    sp->SetActiveCell(P::ColName, 1);
    QTest::keyClick(sp, Qt::Key_Space);
    EXPECT_EQ(sp->GetText(P::ColTick, 1), "1");
    QTest::keyClick(sp, Qt::Key_Return);
    EXPECT_EQ(p->Result(), rec({"P00002", "너트", "", "8802", "300", "EA", "", ""}));
}

TEST_F(ProductPicker, PicturesOfTheActiveRowAndHidingThePanel)
{
    REQUIRE_FIRM();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString front = dir.filePath("front.png"), side = dir.filePath("side.png");
    QPixmap pic(20, 10);
    pic.fill(Qt::red);
    ASSERT_TRUE(pic.save(front));
    ASSERT_TRUE(pic.save(side));
    Exec(QStringLiteral("UPDATE product_m SET pic1 = '%1', pic3 = '%2' WHERE code = 'P00002'").arg(front, side));
    P* p = Picker();
    ASSERT_EQ(p->FindRecords("P0000", {}), 3);
    fpSpread* sp = p->spPList();
    p->show();
    // Moving onto 너트 shows its front and left views.
    sp->SetActiveCell(P::ColName, 2);
    EXPECT_FALSE(p->imgPic(0)->pixmap().isNull());
    EXPECT_TRUE(p->imgPic(1)->pixmap().isNull());
    EXPECT_FALSE(p->imgPic(2)->pixmap().isNull());
    sp->SetActiveCell(P::ColName, 1);
    EXPECT_TRUE(p->imgPic(0)->pixmap().isNull());
    // An empty box has nothing to zoom.
    TestEnv::Clear();
    QTest::mouseClick(p->imgPic(0), Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("확대할 등록된 이미지가 없습니다.")));
    // Hiding the panel is kept for the workstation and empties the boxes.
    sp->SetActiveCell(P::ColName, 2);
    p->chkHideImage()->setChecked(true);
    EXPECT_FALSE(p->pnlPicture()->isVisible());
    EXPECT_TRUE(p->imgPic(0)->pixmap().isNull());
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), "Config", "HideProdImg", "0"), "1");
    p->chkHideImage()->setChecked(false);
    EXPECT_TRUE(p->pnlPicture()->isVisible());
    EXPECT_FALSE(p->imgPic(0)->pixmap().isNull());
}

TEST_F(ProductPicker, YearOfTheManagementCodeFiltersListAndPicker)
{
    REQUIRE_FIRM();
    modMain::SpecialBizType = 3;
    const int year = QDate::currentDate().year();
    const QString now = QString::number(year % 10), last = QString::number((year - 1) % 10);
    Exec(QStringLiteral("UPDATE product_m SET code2 = CONCAT('%1', code) WHERE code IN ('P00001', 'P00003')").arg(now));
    Exec(QStringLiteral("UPDATE product_m SET code2 = CONCAT('%1', code) WHERE code = 'P00002'").arg(last));

    auto* w = new FrmProd_admin;
    w->Load();
    QComboBox* y = w->cmbYear();
    ASSERT_TRUE(y->isVisibleTo(w));
    ASSERT_EQ(y->count(), 5);
    EXPECT_EQ(y->itemText(0), QStringLiteral("[년도]"));
    EXPECT_EQ(y->currentText(), QString::number(year) + QStringLiteral("년"));
    EXPECT_EQ(w->spPList()->GetText(FrmProd_admin::ColSale, 0), QStringLiteral("정    가"));
    struct Case {
        int index;
        QStringList codes;
    } cases[] = {{3, {"P00001", "P00003"}}, {2, {"P00002"}}, {0, {"P00001", "P00002", "P00003"}}};
    for (const Case& c : cases) {
        y->setCurrentIndex(c.index);
        w->Refresh_SheetP(w->GetClassCode(-2));
        QStringList got;
        for (int r = 1; r <= w->spPList()->MaxRows(); ++r)
            got << w->spPList()->GetText(FrmProd_admin::ColCode, r);
        EXPECT_EQ(got, c.codes) << c.index;
    }
    // The list's purchase rate is the purchase price over the list price.
    Exec("UPDATE product_d SET buyprice = 1200, saleprice = 2000 WHERE pcode = 'P00001'");
    w->Refresh_SheetP(w->GetClassCode(-2));
    EXPECT_EQ(VbVal(w->spPList()->GetText(FrmProd_admin::ColRate, 1)), 0.6);
    w->Unload();

    // The picker: a caller's word searches every year; in the shown window
    // the year applies.
    P* p = Picker();
    EXPECT_EQ(p->FindRecords("P0000", {}), 3);
    p->show();
    p->cmbYear()->setCurrentIndex(2);
    ASSERT_EQ(p->spPList()->MaxRows(), 1);
    EXPECT_EQ(p->spPList()->GetText(P::ColCode, 1), "P00002");
}

TEST_F(ProductPicker, PurchaseRateRulesOfTheListPriceFirms)
{
    REQUIRE_FIRM();
    modMain::SpecialBizType = 3;
    EXPECT_EQ(FrmProd_save::BuyRate(1234, 2000), 61);
    EXPECT_EQ(FrmProd_save::BuyRate(0, 2000), 0);
    EXPECT_EQ(FrmProd_save::BuyRate(1500, 0), 0);
    auto* ed = new FrmProd_save;
    ed->Load();
    ed->SetFormMode(2, QString(), nullptr, "P00001");
    // Loaded: 1,000 of a list price of 1,500 is 66 %.
    EXPECT_TRUE(ed->htField(20)->isVisibleTo(ed));
    EXPECT_EQ(ed->htField(20)->Text(), "66");
    struct Case {
        const char *buy, *sale, *rate;
        bool byRate;
        const char *wantBuy, *wantRate;
    } cases[] = {
        {"1500", "2000", "", false, "1500", "75"},
        {"0", "2000", "10", false, "0", "10"},
        {"1500", "2000", "60", true, "1200", "60"},
        {"1500", "1999", "33", true, "659", "33"},
        {"1500", "2000", "0", true, "1500", "0"},
    };
    for (const Case& c : cases) {
        ed->htField(4)->SetText(QString::fromUtf8(c.buy));
        ed->htField(5)->SetText(QString::fromUtf8(c.sale));
        ed->htField(20)->SetText(QString::fromUtf8(c.rate));
        if (c.byRate)
            ed->htBuyRate_Leave();
        else
            ed->htSalePrice_Leave();
        EXPECT_EQ(VbVal(ed->htField(4)->Text()), VbVal(c.wantBuy)) << c.buy << "/" << c.sale << "/" << c.rate;
        EXPECT_EQ(VbVal(ed->htField(20)->Text()), VbVal(c.wantRate)) << c.buy << "/" << c.sale << "/" << c.rate;
    }
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_EQ(Num("SELECT buyprice FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), 1500);
}

TEST_F(ProductPicker, TheListKeepsItsFirstNineColumnsWhenScrolledSideways)
{
    REQUIRE_FIRM();
    auto* w = new FrmProd_admin;
    w->Load();
    w->chkAllPList()->setChecked(true);
    w->chkAllPList_Click();
    fpSpread* sp = w->spPList();
    ASSERT_EQ(sp->MaxRows(), 3);
    EXPECT_EQ(FrozenColumns::Count(sp), 9);
    w->show();
    w->resize(1200, 600);
    QApplication::processEvents();
    QTableView* frozen = FrozenColumns::View(sp);
    ASSERT_TRUE(frozen);
    ASSERT_TRUE(frozen->isVisible());
    int width = 0;
    for (int c = 1; c <= 9; ++c)
        if (!sp->IsColHidden(c))
            width += sp->columnWidth(c - 1);
    EXPECT_EQ(frozen->width(), width);
    for (int c = 1; c <= FrmProd_admin::ColCount; ++c)
        EXPECT_EQ(frozen->isColumnHidden(c - 1), c > 9 || sp->IsColHidden(c)) << c;

    // Far right; then a column beyond the frozen ones comes out to their right.
    sp->SetActiveCell(FrmProd_admin::ColOnline, 1);
    QApplication::processEvents();
    ASSERT_GT(sp->horizontalScrollBar()->value(), 0);
    sp->SetActiveCell(FrmProd_admin::ColShelf, 1);
    QApplication::processEvents();
    EXPECT_GE(sp->columnViewportPosition(FrmProd_admin::ColShelf - 1), frozen->width());
    sp->SetActiveCell(FrmProd_admin::ColOnline, 1);
    QApplication::processEvents();
    const int keep = sp->horizontalScrollBar()->value();
    // A frozen cell by key: the grid keeps its scroll.
    sp->setFocus();
    sp->SetActiveCell(FrmProd_admin::ColNorm + 1, 1);
    QApplication::processEvents();
    const int atShelf = sp->horizontalScrollBar()->value();
    QTest::keyClick(sp, Qt::Key_Left);
    QApplication::processEvents();
    EXPECT_EQ(sp->ActiveCol(), int(FrmProd_admin::ColNorm));
    EXPECT_EQ(sp->horizontalScrollBar()->value(), atShelf);
    sp->SetActiveCell(FrmProd_admin::ColOnline, 1);
    QApplication::processEvents();
    ASSERT_EQ(sp->horizontalScrollBar()->value(), keep);

    // A click on a frozen cell reaches the grid as that cell, and leaves the scroll.
    const QRect cell = frozen->visualRect(frozen->model()->index(1, FrmProd_admin::ColName - 1));
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(sp->ActiveRow(), 2);
    EXPECT_EQ(sp->ActiveCol(), int(FrmProd_admin::ColName));
    EXPECT_EQ(sp->horizontalScrollBar()->value(), keep);
    // Hiding the purchase prices keeps the frozen part in step.
    w->chkHidePrice()->setChecked(true);
    QApplication::processEvents();
    width = 0;
    for (int c = 1; c <= 9; ++c)
        if (!sp->IsColHidden(c))
            width += sp->columnWidth(c - 1);
    EXPECT_EQ(frozen->width(), width);
}

TEST_F(ProductPicker, StarButtonsPutASpecialCharacterIntoNameSizeAndUnit)
{
    REQUIRE_FIRM();
    auto* ed = new FrmProd_save;
    ed->Load();
    ed->SetFormMode(1, QString(), nullptr, QString());
    ed->htField(2)->SetText(QStringLiteral("볼트"));
    ed->cmbUnit()->setEditText("EA");
    ModalSteps steps;
    auto star = [](TaskForm* f) {
        auto* c = qobject_cast<FrmSPChars*>(f);
        ASSERT_TRUE(c);
        c->ClickCell(7, 1);  // ☆
    };
    steps.PlayModals({star, star, star});
    for (int i = 0; i < 3; ++i) {
        auto* b = ed->findChild<QPushButton*>(QStringLiteral("btSPChars%1").arg(i));
        ASSERT_TRUE(b) << i;
        EXPECT_EQ(b->text(), QStringLiteral("☆"));
        b->click();
    }
    EXPECT_EQ(steps.ModalsPlayed(), 3u);
    EXPECT_EQ(ed->htField(2)->Text(), QStringLiteral("볼트☆"));
    EXPECT_EQ(ed->htField(3)->Text(), QStringLiteral("☆"));
    EXPECT_EQ(ed->cmbUnit()->currentText(), QStringLiteral("EA☆"));
}
