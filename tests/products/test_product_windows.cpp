// The product editor, picker and list on the fixture firm, driven as a
// user would and checked against the tables.
#include "ProductsFixture.h"
#include "core/util/LoginState.h"
#include "masters/ProductClassForms.h"
#include "products/FrmProd_admin.h"
#include "products/FrmProd_save.h"
#include "products/FrmProd_sel.h"
#include "core/db/JobGuard.h"
#include "support/ClosingJob.h"
#include "support/StoredRow.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>

namespace {
const QString NUL(QChar(0));

void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QString rec(const QStringList& f) { return f.join(NUL) + NUL; }

class ProductWindows : public ProductsTest {
protected:
    void SetUp() override
    {
        ProductsTest::SetUp();
        modMain::CurUserCode = QStringLiteral("00");
    }
    FrmProd_save* Open(int mode, const QString& param = {}, const QString& cls = {})
    {
        auto* ed = new FrmProd_save;
        ed->Load();
        ed->SetFormMode(mode, cls, nullptr, param);
        return ed;
    }
    FrmProd_sel* Picker()
    {
        auto* p = new FrmProd_sel;
        p->Load();
        return p;
    }
};
}

TEST_F(ProductWindows, NewProductFromTheListByKeysIsStoredAndAppended)
{
    REQUIRE_FIRM();
    auto* w = new FrmProd_admin;
    w->Load();
    ASSERT_EQ(w->GetClassCode(-2), "0003");
    EXPECT_EQ(w->spPList()->MaxRows(), 3);
    EXPECT_EQ(w->lblRecCount(0)->text(), "3");
    EXPECT_EQ(w->lblRecCount(1)->text(), "3");
    QString added;
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        auto* ed = qobject_cast<FrmProd_save*>(f);
        ASSERT_TRUE(ed);
        EXPECT_EQ(ed->Caption(), QStringLiteral("상품 - 『신규입력』"));
        EXPECT_EQ(ed->cmbField()->Text2(), "0003");
        EXPECT_TRUE(ed->chkContinueAdd()->isChecked());
        ed->chkContinueAdd()->setChecked(false);
        typeText(ed->htField(2)->txtBox(), QStringLiteral("육각렌치"));
        typeText(ed->htField(3)->txtBox(), "5mm");
        ed->htField(5)->txtBox()->clear();
        typeText(ed->htField(5)->txtBox(), "2500");
        ed->htField(4)->txtBox()->clear();
        typeText(ed->htField(4)->txtBox(), "1800");
        QTest::keyClick(ed->htField(4)->txtBox(), Qt::Key_F2);
        added = ed->AddedRec();
    });
    QTest::keyClick(w->spPList(), Qt::Key_F2);
    EXPECT_EQ(Text("SELECT CONCAT(code, ':', name, ':', norm, ':', classcode, ':', unit, ':', bmanage) FROM product_m "
                   "WHERE name = '육각렌치'"),
              QStringLiteral("000001:육각렌치:5mm:0003:EA:1"));
    EXPECT_EQ(Count("product_d", "pcode = '000001' AND saleprice = 2500 AND buyprice = 1800"), 2);
    EXPECT_EQ(Count("invn_real", "pcode = '000001'"), 4);
    EXPECT_EQ(added, QStringList({"000001", "육각렌치", "5mm", "", "2500", "EA", "1", ""}).join(NUL));
    ASSERT_EQ(w->spPList()->MaxRows(), 4);
    EXPECT_EQ(w->spPList()->GetText(FrmProd_admin::ColCode, 4), "000001");
    EXPECT_EQ(w->spPList()->GetText(FrmProd_admin::ColName, 4), QStringLiteral("육각렌치"));
    EXPECT_EQ(w->lblRecCount(1)->text(), "4");
}

// A firm without a class: 상품 관리 opens on its first product, and there,
// as on 추가 F2 of the list and of the picker, the box "등록된 대분류가 하나도
// 없습니다. 먼저, 대분류를 등록하세요." is followed by the class tree it asks
// for (분류관리), never by the product editor, and no product is stored. A
// class made there is listed when the tree closes and the next 추가 F2 opens
// the editor on it.
TEST_F(ProductWindows, WithoutAClassTheNewProductKeysOpenTheClassTree)
{
    REQUIRE_FIRM();
    ProductClassForms::Register();
    Exec("DELETE FROM pclass");
    Exec("UPDATE product_m SET classcode = ''");
    Exec("DELETE FROM product_d WHERE pcode <> '000000'");
    Exec("DELETE FROM prodset");
    Exec("DELETE FROM invn_real");
    Exec("DELETE FROM product_m WHERE code <> '000000'");
    QStringList shown;
    std::function<void()> inTree;
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        shown << f->Name();
        if (f->Name() == QLatin1String("FrmProd_class") && inTree)
            inTree();
    });
    const QString kBox = QStringLiteral("등록된 대분류가 하나도 없습니다. 먼저, 대분류를 등록하세요.");
    const auto pump = [] {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    };
    TestEnv::Clear();
    auto* w = static_cast<FrmProd_admin*>(FormRegistry::Get(QStringLiteral("FrmProd_admin")));
    w->Show();
    QApplication::setActiveWindow(w);
    pump();
    EXPECT_TRUE(HasBox(kBox)) << "the list opened on a firm without products";
    EXPECT_EQ(shown, QStringList{QStringLiteral("FrmProd_class")});

    // 추가 F2 typed into the list: the box and the tree again; a class is made there.
    shown.clear();
    TestEnv::Clear();
    inTree = [this] {
        Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0001', '문구', 0, '01'), "
             "('0002', '필기구', 1, '0101'), ('0003', '볼펜류', 2, '01010003')");
    };
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    pump();
    EXPECT_TRUE(HasBox(kBox));
    EXPECT_EQ(shown, QStringList{QStringLiteral("FrmProd_class")});
    EXPECT_EQ(Count("product_m", "code <> '000000'"), 0);
    EXPECT_EQ(w->GetClassCode(-2), "0003") << "the class made in the tree is listed";

    // With a class the key opens the editor on it.
    shown.clear();
    TestEnv::Clear();
    inTree = {};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    pump();
    EXPECT_FALSE(HasBox(kBox));
    EXPECT_EQ(shown, QStringList{QStringLiteral("FrmProd_save")});
    w->Unload();

    // The picker's 추가 F2 on a firm without classes.
    Exec("DELETE FROM pclass");
    shown.clear();
    TestEnv::Clear();
    FrmProd_sel* p = Picker();
    p->FindRecords(QString(), {});
    p->Show();
    QApplication::setActiveWindow(p);
    pump();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    pump();
    EXPECT_TRUE(HasBox(kBox));
    EXPECT_EQ(shown, QStringList{QStringLiteral("FrmProd_class")});
    p->Unload();
}

TEST_F(ProductWindows, EditLoadsTheSiteRowAndSavesBack)
{
    REQUIRE_FIRM();
    Exec("UPDATE product_d SET buypricepct = NULL WHERE pcode = 'P00001'");
    FrmProd_save* ed = Open(2, "P00001");
    EXPECT_EQ(ed->Caption(), QStringLiteral("상품 - 『수정』"));
    EXPECT_EQ(ed->htField(0)->Text(), "P00001");
    EXPECT_TRUE(ed->htField(0)->Locked());
    EXPECT_EQ(ed->htField(2)->Text(), QStringLiteral("볼트"));
    EXPECT_EQ(ed->htField(3)->Text(), "M6");
    EXPECT_EQ(ed->htField(5)->Text(), "1500");
    EXPECT_EQ(ed->htField(17)->Text(), "0");
    EXPECT_EQ(ed->cmbField()->Text2(), "0003");
    EXPECT_EQ(ed->fbUser()->CODE(), "02");
    ed->chkAllOffice()->setChecked(false);
    ed->htField(5)->SetText("1550");
    ed->htField(2)->SetText(QStringLiteral("볼트A"));
    // The hidden P00004 holds the same first barcode: asked, and kept.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_TRUE(HasBox(QStringLiteral("『8801』는 이미 등록된 바코드입니다.")));
    EXPECT_EQ(Text("SELECT name FROM product_m WHERE code = 'P00001'"), QStringLiteral("볼트A"));
    EXPECT_EQ(Num("SELECT saleprice FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), 1550);
    EXPECT_EQ(Num("SELECT saleprice FROM product_d WHERE pcode = 'P00001' AND ocode = 2"), 1600);
    EXPECT_EQ(Text("SELECT salecharge FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), "02");
    EXPECT_EQ(ed->AddedRec(), "");
}

TEST_F(ProductWindows, CopyMeetsTheDuplicateQuestionsInTurn)
{
    REQUIRE_FIRM();
    Exec("UPDATE product_m SET code2 = '0100' WHERE code = 'P00001'");
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "Product_SkipCode", "0");
    struct Case {
        std::initializer_list<int> answers;
        int questions;
        bool saved;
    } cases[] = {{{modMsgBox::AnsNo}, 1, false},
                 {{modMsgBox::AnsYes, modMsgBox::AnsNo}, 2, false},
                 {{modMsgBox::AnsYes, modMsgBox::AnsYes, modMsgBox::AnsYes}, 3, true}};
    for (const Case& c : cases) {
        FrmProd_save* ed = Open(3, "P00001");
        EXPECT_EQ(ed->Caption(), QStringLiteral("상품 - 『복사』"));
        EXPECT_EQ(ed->htField(0)->Text(), "");
        EXPECT_EQ(ed->htField(2)->Text(), QStringLiteral("볼트"));
        TestEnv::Clear();
        TestEnv::QueueAnswers(c.answers);
        EXPECT_EQ(ed->btnSave_Click(), c.saved);
        int asked = 0;
        for (const auto& b : TestEnv::Boxes())
            asked += b.prompt.contains(QStringLiteral("그래도, 등록하시겠습니까?"));
        EXPECT_EQ(asked, c.questions);
        EXPECT_EQ(Count("product_m", "name = '볼트'"), c.saved ? 2 : 1);
        ed->Unload();
    }
    EXPECT_EQ(Count("product_d", "pcode = '000001' AND saleprice = 1500 AND ocode = 1"), 1);
}

TEST_F(ProductWindows, SaveChecksOfTheEditor)
{
    REQUIRE_FIRM();
    struct Case {
        const char* what;
        std::function<void(FrmProd_save*)> fill;
        const char* box;
    } cases[] = {
        {"no name", [](FrmProd_save*) {}, "[상품명]은(는) 필수 입력 사항입니다."},
        {"unit of 12 bytes",
         [](FrmProd_save* e) {
             e->htField(2)->SetText("A");
             e->cmbUnit()->setEditText(QStringLiteral("가나다라마바"));
         },
         "단위의 최대길이는 영문10자(한글5자)입니다."},
        {"supplier typed without Enter",
         [](FrmProd_save* e) {
             e->htField(2)->SetText("A");
             e->fbCust()->SetText(QStringLiteral("한빛"));
         },
         "주매입처 입력후 엔터를 치지 않아"},
    };
    for (const Case& c : cases) {
        FrmProd_save* ed = Open(1);
        TestEnv::Clear();
        c.fill(ed);
        EXPECT_FALSE(ed->btnSave_Click()) << c.what;
        EXPECT_TRUE(HasBox(QString::fromUtf8(c.box))) << c.what;
        ed->Unload();
    }
    EXPECT_EQ(Count("product_m", "code <> '000000'"), 4);
    // With the barcode numbered and the management code not skipped, both
    // are drawn at the save.
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "NewProd_AutoCode1", "1");
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "Product_SkipCode", "0");
    FrmProd_save* ed = Open(1, QStringLiteral("새것"), "0004");
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_EQ(Text("SELECT CONCAT(code, ':', bcode, ':', code2, ':', classcode) FROM product_m WHERE name = '새것'"),
              "000001:000001:0001:0004");
}

TEST_F(ProductWindows, PickerOneNoneAndManyHitsAndItsResult)
{
    REQUIRE_FIRM();
    Exec("UPDATE invn_real SET qnt = 3 WHERE pcode = 'P00002' AND ocode = 1 AND scode = 1");
    Exec("UPDATE invn_real SET qnt = 4 WHERE pcode = 'P00002' AND ocode = 1 AND scode = 2");
    Exec("UPDATE invn_real SET qnt = 50 WHERE pcode = 'P00002' AND ocode = 2");
    struct Case {
        const char* word;
        long hits;
        QString result;
    } cases[] = {
        {"8802", 1, rec({"P00002", "너트", "", "8802", "300", "EA", "", ""})},
        {"없는상품", 0, ""},
        {"P0000", 3, ""},
        {"", 3, ""},
    };
    for (const Case& c : cases) {
        FrmProd_sel* p = Picker();
        EXPECT_EQ(p->FindRecords(QString::fromUtf8(c.word), {}), c.hits) << c.word;
        EXPECT_EQ(p->Result(), c.result) << c.word;
        p->Unload();
    }
    // The lookup driver shows the picker even for one hit and takes its record.
    int shown = 0;
    FormRegistry::SetModalHandler([&](TaskForm*) { ++shown; });
    QString code;
    EXPECT_EQ(modMain_sel::SelProd("8802", code, nullptr, 2, true, false, {}), QStringLiteral("너트"));
    EXPECT_EQ(code, "P00002");
    EXPECT_EQ(shown, 1);
    // Stock of the site, the hidden product never, the tax-free row red.
    FrmProd_sel* p = Picker();
    p->FindRecords("P0000", {});
    fpSpread* sp = p->spPList();
    ASSERT_EQ(sp->MaxRows(), 3);
    EXPECT_EQ(sp->GetText(FrmProd_sel::ColCode, 2), "P00002");
    EXPECT_EQ(sp->GetText(FrmProd_sel::ColStock, 2), "7");
    EXPECT_EQ(sp->GetText(FrmProd_sel::ColTax, 2), QStringLiteral("면세"));
    EXPECT_EQ(sp->CellForeColor(FrmProd_sel::ColName, 2), 0x0000FF);
    EXPECT_EQ(sp->GetText(FrmProd_sel::ColClass, 1), QStringLiteral("볼트류"));
    sp->SetActiveCell(FrmProd_sel::ColName, 1);
    p->btnSel_Click();
    EXPECT_EQ(p->Result(), rec({"P00001", "볼트", "M6", "8801", "1500", "EA", "", ""}));
}

TEST_F(ProductWindows, PickerMultipleSelectionExpandsSets)
{
    REQUIRE_FIRM();
    modMain::UseSetProd = true;
    Exec("UPDATE product_m SET code2 = 'S9' WHERE code = 'P00003'");
    const QString sep = NUL + "|" + NUL + NUL + "|";
    const QString inSet = "|" + NUL + NUL + "|";
    FrmProd_sel* p = Picker();
    const QString filter = QStringList({"0", "C0000001", "1", "1", "", "1"}).join(NUL);
    ASSERT_EQ(p->FindRecords("P0000", filter), 3);
    EXPECT_TRUE(p->MultiSel());
    EXPECT_TRUE(p->SetAllowed());
    fpSpread* sp = p->spPList();
    sp->SetText(FrmProd_sel::ColQnt, 1, "2");
    sp->SetText(FrmProd_sel::ColQnt, 3, "3");
    p->btnSel_Click();
    EXPECT_EQ(p->Result(), rec({"P00001", "볼트", "M6", "8801", "1500", "EA", "2", ""}) + sep +
                               rec({"P00001", "볼트", "M6", "8801", "1500", "EA", "6", "", "S9"}) + inSet +
                               rec({"P00002", "너트", "", "8802", "300", "EA", "12", "", "S9"}));
    p->Unload();
    // Without quantities only the active row; sets not allowed are not listed.
    p = Picker();
    ASSERT_EQ(p->FindRecords("P0000", QStringList({"0", "", "1", "1", "", "0"}).join(NUL)), 2);
    sp = p->spPList();
    sp->SetActiveCell(FrmProd_sel::ColName, 2);
    p->btnSel_Click();
    EXPECT_EQ(p->Result(), rec({"P00002", "너트", "", "8802", "300", "EA", "", ""}));
}

TEST_F(ProductWindows, ListDeletesOnlyProductsNotInUse)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO product_m (code, name, classcode) VALUES ('A00001', '여분', '0003')");
    Exec("INSERT INTO product_d (pcode, ocode) VALUES ('A00001', 1), ('A00001', 2)");
    Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) VALUES ('A00001', 1, 1, 0), ('A00001', 2, 1, 0)");
    auto* w = new FrmProd_admin;
    w->Load();
    fpSpread* sp = w->spPList();
    ASSERT_EQ(sp->MaxRows(), 4);
    ASSERT_EQ(sp->GetText(FrmProd_admin::ColCode, 1), "A00001");
    // A00001, then P00002 (a set component): the second stops the run.
    sp->SelectBlock(1, 1, FrmProd_admin::ColCount, 1);
    sp->SelectBlock(1, 3, FrmProd_admin::ColCount, 3);
    sp->SelectBlock(1, 4, FrmProd_admin::ColCount, 4);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnRecDel_Click();
    EXPECT_EQ(Count("product_m", "code = 'A00001'"), 0);
    EXPECT_EQ(Count("product_d", "pcode = 'A00001'"), 0);
    EXPECT_EQ(Count("invn_real", "pcode = 'A00001'"), 0);
    EXPECT_TRUE(HasBox(QStringLiteral("해당 데이터가 「세트상품 구성」에서 사용중이기 때문에 삭제할 수 없습니다.")));
    EXPECT_EQ(Count("product_m", "code IN ('P00002', 'P00003')"), 2);
    ASSERT_EQ(sp->MaxRows(), 3);
    EXPECT_EQ(sp->GetText(FrmProd_admin::ColCode, 1), "P00001");
    bool counted = false;
    for (const auto& n : TestEnv::Notices())
        counted = counted || n.text == QStringLiteral("1건의 자료를 삭제하였습니다.");
    EXPECT_TRUE(counted);
    EXPECT_EQ(w->lblRecCount(1)->text(), "3");
}

TEST_F(ProductWindows, ClassGridAddsOnTheInputRowAndRenamesOthers)
{
    REQUIRE_FIRM();
    auto* w = new FrmProd_admin;
    w->Load();
    fpSpread* cl = w->spCList();
    // The middle class is chosen: two classes and the input row.
    ASSERT_EQ(cl->MaxRows(), 3);
    EXPECT_EQ(w->InputRow(), 3);
    QString code;
    ASSERT_TRUE(w->SaveClassName(code, QStringLiteral("너트류"), 1));
    EXPECT_EQ(code, "0005");
    EXPECT_EQ(Text("SELECT CONCAT(fullpath, ':', plevel) FROM pclass WHERE name = '너트류'"), "01010005:2");
    TestEnv::Clear();
    QString dup = "0004";
    EXPECT_FALSE(w->SaveClassName(dup, QStringLiteral("공구"), 2));
    EXPECT_TRUE(HasBox(QStringLiteral("『공구』 - 는 이미 존재하는 이름입니다.")));
    EXPECT_TRUE(w->SaveClassName(dup, QStringLiteral("배관자재"), 2));
    EXPECT_EQ(Count("pclass", "code = '0004' AND name = '배관자재'"), 1);
    // A class with products stays.
    cl->SetActiveCell(2, 1);
    TestEnv::Clear();
    w->btnPClsDel_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("선택된 분류에 속하는 상품이 존재하므로 삭제할 수 없습니다.")));
    EXPECT_EQ(Count("pclass", "code = '0003'"), 1);
}

TEST_F(ProductWindows, TheNextProductEnteredStartsWithoutTheLastOnesPriceAlertAndTheListShowsItsMargin)
{
    REQUIRE_FIRM();
    auto* w = new FrmProd_admin;
    w->Load();
    w->show();
    int saved = 0;
    QString alertAfterFirst = QStringLiteral("unset");
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        auto* ed = qobject_cast<FrmProd_save*>(f);
        ASSERT_TRUE(ed);
        ed->show();
        QApplication::setActiveWindow(ed);
        ASSERT_TRUE(ed->chkContinueAdd()->isChecked());
        // The first: its purchase price typed and left, so it earns an alert.
        ed->htField(2)->txtBox()->setFocus();
        typeText(ed->htField(2)->txtBox(), QStringLiteral("만년필"));
        ed->htField(5)->SetText("1500");
        ed->htField(4)->txtBox()->setFocus();
        ed->htField(4)->txtBox()->selectAll();
        typeText(ed->htField(4)->txtBox(), "900");
        ed->htField(5)->txtBox()->setFocus();
        ASSERT_FALSE(ed->hcDate()->Text().isEmpty());
        QTest::keyClick(ed->htField(5)->txtBox(), Qt::Key_F2);
        ++saved;
        alertAfterFirst = ed->hcDate()->Text();
        // The next one, its purchase price never touched.
        ed->chkContinueAdd()->setChecked(false);
        ed->htField(2)->txtBox()->setFocus();
        typeText(ed->htField(2)->txtBox(), QStringLiteral("볼펜"));
        ed->htField(5)->SetText("1000");
        QTest::keyClick(ed->htField(2)->txtBox(), Qt::Key_F2);
        ++saved;
    });
    QTest::keyClick(w->spPList(), Qt::Key_F2);
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(alertAfterFirst, "");
    EXPECT_NE(Text("SELECT alarmedit FROM product_m WHERE name = '만년필'"), "");
    EXPECT_EQ(Text("SELECT IFNULL(alarmedit, '') FROM product_m WHERE name = '볼펜'"), "");
    // 1,500 sold, 900 paid: a margin of 40 %, not 0.40 %.
    w->Refresh_SheetP(w->GetClassCode(-2));
    int row = 0;
    for (int r = 1; r <= w->spPList()->MaxRows(); ++r)
        if (w->spPList()->GetText(FrmProd_admin::ColName, r) == QStringLiteral("만년필"))
            row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(w->spPList()->FormattedText(FrmProd_admin::ColRate, row), "40.00%");
}

// A class of sixty products, the list opened at a small size: every margin
// ("40.00%", the "100.00%" of a product bought for nothing and the
// "-1150.00%" of one sold far below its cost, both far down the list) and
// every code shows whole, in the rows scrolled to as well.
TEST_F(ProductWindows, TheListShowsEveryMarginAndCodeWhole)
{
    REQUIRE_FIRM();
    for (int i = 1; i <= 60; ++i) {
        const QString code = QStringLiteral("Q%1").arg(i, 5, 10, QLatin1Char('0'));
        Exec(QStringLiteral("INSERT INTO product_m (code, name, classcode, hidden) VALUES ('%1', '상품%2', '0003', 0)")
                 .arg(code)
                 .arg(i));
        Exec(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES ('%1', 1, %2, %3)")
                 .arg(code)
                 .arg(i == 55 ? 0 : i == 58 ? 1250 : 900)
                 .arg(i == 58 ? 100 : 1500));
    }
    auto* w = new FrmProd_admin;
    w->Load();
    w->resize(900, 500);
    w->show();
    QApplication::processEvents();
    w->Refresh_SheetP(w->GetClassCode(-2));
    QApplication::processEvents();
    fpSpread* sp = w->spPList();
    ASSERT_GE(sp->MaxRows(), 60);
    bool hundred = false, below = false;
    for (int r = 1; r <= sp->MaxRows(); ++r)
        for (int c : {int(FrmProd_admin::ColRate), int(FrmProd_admin::ColCode)}) {
            const QModelIndex at = sp->model()->index(r - 1, c - 1);
            const QString text = at.data(Qt::DisplayRole).toString();
            hundred = hundred || text == QStringLiteral("100.00%");
            below = below || text == QStringLiteral("-1150.00%");
            EXPECT_LE(sp->fontMetrics().horizontalAdvance(text) + 2, sp->visualRect(at).width())
                << "row " << r << " \"" << text.toStdString() << "\" shows cut";
        }
    EXPECT_TRUE(hundred) << "no product at 100 %";
    EXPECT_TRUE(below) << "no product at -1150 %";
    w->Unload();
}

// The class grid beside the list shows each class's code and name whole,
// none scrolled out of view on the left ("반" for "일반"), in the list
// window and in the picker that shares its pane.
TEST_F(ProductWindows, TheClassGridShowsItsCodesAndNamesWhole)
{
    REQUIRE_FIRM();
    Exec("UPDATE pclass SET name = '일반' WHERE code = '0003'");
    Exec("UPDATE pclass SET name = '볼트너트류 특수 규격 모음 스테인리스' WHERE code = '0004'");
    auto check = [](TaskForm* w, fpSpread* cl, const char* what) {
        w->resize(1024, 700);
        w->show();
        QApplication::processEvents();
        ASSERT_GE(cl->MaxRows(), 2) << what;
        EXPECT_EQ(cl->horizontalScrollBar()->maximum(), 0) << what << ": the grid scrolls sideways";
        for (int c : {1, 2}) {
            EXPECT_GE(cl->columnViewportPosition(c - 1), 0) << what << " column " << c;
            EXPECT_LE(cl->columnViewportPosition(c - 1) + cl->columnWidth(c - 1), cl->viewport()->width())
                << what << " column " << c;
        }
    };
    auto* w = new FrmProd_admin;
    w->Load();
    check(w, w->spCList(), "상품 관리");
    w->Unload();
    auto* p = new FrmProd_sel;
    p->Load();
    p->FindRecords(QString(), {});
    check(p, p->spCList(), "상품 검색");
    p->Unload();
}

// 계속 등록하기 from the list: after each save the name and size boxes are
// left empty and crossed by the user; an empty name, or the free-line
// product's, is no duplicate, so no box stops the next products. A name
// and size of another product, typed, is still told.
TEST_F(ProductWindows, ContinuedEntryCrossesTheEmptyNameAndSizeWithoutADuplicateBox)
{
    REQUIRE_FIRM();
    ASSERT_EQ(Text("SELECT CONCAT('[', name, '][', norm, ']') FROM product_m WHERE code = '000000'"), "[][]");
    auto* w = new FrmProd_admin;
    w->Load();
    w->show();
    const QString dup = QStringLiteral("는 이미 등록된 상품명(규격)입니다.");
    const QStringList names = {QStringLiteral("십자드라이버"), QStringLiteral("일자드라이버"), QStringLiteral("롱노즈"),
                               QStringLiteral("니퍼"), QStringLiteral("줄자")};
    QStringList boxesAfterSaves;
    bool toldDuplicate = false;
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        auto* ed = qobject_cast<FrmProd_save*>(f);
        ASSERT_TRUE(ed);
        ed->show();
        QApplication::setActiveWindow(ed);
        (void)QTest::qWaitForWindowActive(ed);
        ASSERT_TRUE(ed->chkContinueAdd()->isChecked());
        QLineEdit* name = ed->htField(2)->txtBox();
        QLineEdit* norm = ed->htField(3)->txtBox();
        for (int i = 0; i < names.size(); ++i) {
            // Into the size and back, over the empty boxes, as a clerk does.
            norm->setFocus(Qt::MouseFocusReason);
            name->setFocus(Qt::MouseFocusReason);
            norm->setFocus(Qt::MouseFocusReason);
            name->setFocus(Qt::MouseFocusReason);
            typeText(name, names[i]);
            norm->setFocus(Qt::TabFocusReason);
            if (i % 2 == 0)
                typeText(norm, QStringLiteral("%1호").arg(i));
            QTest::keyClick(norm, Qt::Key_F2);
            QApplication::processEvents();
        }
        for (const auto& b : TestEnv::Boxes())
            boxesAfterSaves << b.prompt;
        // Another product's name and size typed: told, the focus in the size.
        TestEnv::Clear();
        name->setFocus(Qt::MouseFocusReason);
        typeText(name, QStringLiteral("볼트"));
        norm->setFocus(Qt::TabFocusReason);
        typeText(norm, QStringLiteral("M6"));
        name->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        toldDuplicate = HasBox(dup) && QApplication::focusWidget() == norm;
        ed->chkContinueAdd()->setChecked(false);
        ed->Unload();
    });
    QTest::keyClick(w->spPList(), Qt::Key_F2);
    EXPECT_TRUE(boxesAfterSaves.filter(dup).isEmpty()) << boxesAfterSaves.join(u'|').toStdString();
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(Text(QStringLiteral("SELECT norm FROM product_m WHERE name = '%1'").arg(names[i])),
                  i % 2 == 0 ? QStringLiteral("%1호").arg(i) : QString())
            << names[i].toStdString();
    EXPECT_EQ(Count("product_m", "name IN ('십자드라이버', '일자드라이버', '롱노즈', '니퍼', '줄자')"), 5);
    EXPECT_TRUE(toldDuplicate);
}

// The product editor left open while a price job or another workstation
// changes the product: the save writes only what the user typed, and a
// typed field whose stored value moved since the load is refused in Korean,
// the product shown as stored, nothing written.
TEST_F(ProductWindows, AnEditorLeftOpenWritesOnlyWhatWasTypedAndNeverOverWhatMovedMeanwhile)
{
    REQUIRE_FIRM();
    modMain::CurLoginID = QStringLiteral("ADMIN");
    struct Case {
        const char* what;
        const char* meanwhile;  // the other client's write after the load
        int field;              // 2 name, 5 sale price
        const char* typed;
        bool saved;
        const char* stored;     // name/buy 1/buy 2/sale 1/sale 2 afterwards
    } cases[] = {
        {"prices raised elsewhere, the name typed", "UPDATE product_d SET buyprice = buyprice + 200 WHERE pcode = 'P00001'",
         2, "볼트B", true, "볼트B/1200/1300/1500/1600"},
        {"prices raised elsewhere, the sale price typed",
         "UPDATE product_d SET buyprice = buyprice + 200 WHERE pcode = 'P00001'", 5, "1700", true,
         "볼트/1200/1300/1700/1700"},
        {"the sale price changed elsewhere, the sale price typed",
         "UPDATE product_d SET saleprice = 1550 WHERE pcode = 'P00001'", 5, "1700", false, "볼트/1000/1100/1550/1550"},
        {"the name changed elsewhere, the name typed", "UPDATE product_m SET name = '볼트C' WHERE code = 'P00001'", 2,
         "볼트B", false, "볼트C/1000/1100/1500/1600"},
    };
    const QString stored = QStringLiteral(
        "SELECT CONCAT_WS('/', m.name, ROUND(d1.buyprice), ROUND(d2.buyprice), ROUND(d1.saleprice), ROUND(d2.saleprice)) "
        "FROM product_m m JOIN product_d d1 ON d1.pcode = m.code AND d1.ocode = 1 "
        "JOIN product_d d2 ON d2.pcode = m.code AND d2.ocode = 2 WHERE m.code = 'P00001'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("UPDATE product_m SET name = '볼트' WHERE code = 'P00001'");
        Exec("UPDATE product_d SET buyprice = 1000 + 100 * (ocode - 1), saleprice = 1500 + 100 * (ocode - 1) "
             "WHERE pcode = 'P00001'");
        FrmProd_save* ed = Open(2, "P00001");
        ed->Show();
        QApplication::setActiveWindow(ed->window());
        (void)QTest::qWaitForWindowActive(ed->window());
        ASSERT_TRUE(ed->chkAllOffice()->isChecked());
        Exec(QString::fromUtf8(c.meanwhile));
        TestEnv::Clear();
        // The hidden P00004 shares the first barcode: the question answered Yes.
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        QLineEdit* box = ed->htField(c.field)->txtBox();
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        typeText(box, QString::fromUtf8(c.typed));
        QTest::keyClick(box, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다.")), !c.saved);
        EXPECT_EQ(Text(stored), QString::fromUtf8(c.stored));
        if (!c.saved) {
            ASSERT_TRUE(ed->IsLoaded());
            EXPECT_EQ(ed->htField(2)->Text(), Text("SELECT name FROM product_m WHERE code = 'P00001'"));
            EXPECT_EQ(VbVal(ed->htField(5)->Text()), Num("SELECT saleprice FROM product_d WHERE pcode = 'P00001' AND ocode = 1"));
        }
        FormRegistry::UnloadAll();
    }
}

// A material and a tax mode that the editor's lists cannot show: the
// product is shown, and a save of the typed name writes the name alone;
// every other stored column stays as it was.
TEST_F(ProductWindows, ValuesTheListsCannotShowStayAsStoredWhenTheNameIsSaved)
{
    REQUIRE_FIRM();
    modMain::CurLoginID = QStringLiteral("ADMIN");
    Exec("UPDATE product_m SET qcode = 77, taxmode = 5 WHERE code = 'P00001'");
    const QStringList typed = {QStringLiteral("name"), QStringLiteral("lastmodify")};
    const QString where = QStringLiteral("code = 'P00001'");
    const QString before = StoredRowBut(db, QStringLiteral("product_m"), where, typed);
    const QString sites = StoredRowBut(db, QStringLiteral("product_d"), QStringLiteral("pcode = 'P00001'"), {});
    TestEnv::Clear();
    FrmProd_save* ed = Open(2, "P00001");
    ed->Show();
    QApplication::setActiveWindow(ed->window());
    (void)QTest::qWaitForWindowActive(ed->window());
    EXPECT_EQ(ed->htField(2)->Text(), QStringLiteral("볼트"));
    // The hidden P00004 shares the first barcode: the question answered Yes.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QLineEdit* box = ed->htField(2)->txtBox();
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    typeText(box, QStringLiteral("볼트B"));
    QTest::keyClick(box, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다.")));
    EXPECT_EQ(Text("SELECT name FROM product_m WHERE code = 'P00001'"), QStringLiteral("볼트B"));
    EXPECT_EQ(StoredRowBut(db, QStringLiteral("product_m"), where, typed).toStdString(), before.toStdString());
    EXPECT_EQ(StoredRowBut(db, QStringLiteral("product_d"), QStringLiteral("pcode = 'P00001'"), {}).toStdString(),
              sites.toStdString());
    FormRegistry::UnloadAll();
}

// An opening typed while the product had no buy price: the buy price the
// clerk saves gives its lots their price at every site and each site the
// average cost that follows. Beside a month-end closing running on another
// workstation the save is refused in the closing's one box, nothing kept;
// once the closing is done the same save goes through.
TEST_F(ProductWindows, ABuyPriceGivesAnUnpricedOpeningItsPriceAndCostAtEverySite)
{
    REQUIRE_FIRM();
    modMain::CurLoginID = QStringLiteral("ADMIN");
    Exec("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) VALUES "
         "('000000', 1, 1, 'P00002', 0, '0000-00-00', 4), ('000000', 2, 1, 'P00002', 0, '0000-00-00', 6)");
    Exec("UPDATE invn_real SET qnt = 4 WHERE pcode = 'P00002' AND ocode = 1 AND scode = 1");
    Exec("UPDATE invn_real SET qnt = 6 WHERE pcode = 'P00002' AND ocode = 2 AND scode = 1");
    Exec("UPDATE product_d SET avecost = 0 WHERE pcode = 'P00002'");
    auto stored = [&] {
        return Text("SELECT CONCAT((SELECT GROUP_CONCAT(CONCAT(ocode, ':', price) ORDER BY ocode) FROM invn_base "
                    "WHERE pcode = 'P00002' AND yyyymm = '000000'), ' / ', (SELECT GROUP_CONCAT(CONCAT(ocode, ':', buyprice, ':', "
                    "avecost) ORDER BY ocode) FROM product_d WHERE pcode = 'P00002'))");
    };
    ASSERT_EQ(stored(), QStringLiteral("1:0,2:0 / 1:200:0,2:210:0"));
    FrmProd_save* ed = Open(2, "P00002");
    ed->Show();
    QApplication::setActiveWindow(ed->window());
    (void)QTest::qWaitForWindowActive(ed->window());
    QLineEdit* box = ed->htField(4)->txtBox();
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    typeText(box, QStringLiteral("650"));

    modLockMon::Job job(QStringLiteral("2025-11"), QStringLiteral("2025-05"));
    {
        ClosingJob::Hold hold(job, 2);
        ASSERT_TRUE(job.Start());
        ASSERT_TRUE(hold.Standing());
        TestEnv::Clear();
        QTest::keyClick(box, Qt::Key_F2);
        QTest::qWait(50);
        ASSERT_EQ(TestEnv::Boxes().size(), 1u);
        EXPECT_EQ(TestEnv::Boxes()[0].prompt, JobGuard::ClosingText());
        EXPECT_EQ(stored(), QStringLiteral("1:0,2:0 / 1:200:0,2:210:0"));
    }
    ClosingJob::Finish(job);
    ASSERT_EQ(job.Result(), modLockMon::LockResult::Done);

    TestEnv::Clear();
    QTest::keyClick(box, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(TestEnv::Boxes().empty()) << TestEnv::Boxes().front().prompt.toStdString();
    EXPECT_EQ(stored(), QStringLiteral("1:650,2:650 / 1:650:650,2:650:650"));
    FormRegistry::UnloadAll();
}
