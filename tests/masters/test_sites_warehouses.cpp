// The site and warehouse windows where they depart from the templates.
#include "MastersFixture.h"
#include "core/util/LoginState.h"
#include "masters/FrmOffice_admin.h"
#include "masters/FrmOffice_save.h"
#include "masters/FrmSHouse_admin.h"
#include "masters/FrmSHouse_save.h"
#include "masters/MastersForms.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The tail of the in-use message. It starts with the closing bracket, so the text put before it
// has to open the bracket and name the window that holds the records.
const QString kInUse = QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다.");
const QString kStock = QStringLiteral("재고가 남아 있기 때문에 삭제할 수 없습니다.\r\n"
                                      "재고를 정리(재고조정 또는 재고이동)한 후 삭제하세요.");
const QString kBase = QStringLiteral("시스템의 기본자료이므로 삭제할 수 없습니다.\r\n현재자료를 수정후 사용하세요.");

// Types text key by key, Korean letters too.
void typeText(QWidget* w, const QString& text)
{
    // Each character goes out as its own press and release, with the letter carried in the event
    // text. QTest::keyClicks works on Latin-1 characters and would lose Hangul.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QPushButton* button(QWidget* w, const QString& text)
{
    // The search goes through nested children too and compares the whole caption, mnemonic
    // included: the close button is found as "닫기 &C", not "닫기". The result is null when no caption
    // is equal.
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}
}

class SitesWarehouses : public MastersDbTest {
protected:
    void SetUp() override
    {
        MastersDbTest::SetUp();
        // Without a database nothing is seeded here. Each test then meets the same condition in
        // the REQUIRE_MASTERS_DB it begins with.
        if (!db.Ok())
            return;
        // With warehouse 1, already there, this makes three warehouses. Number 2 has only a mobile
        // number and number 3 only a telephone, which the list test uses to check which of the two
        // is shown.
        ASSERT_TRUE(db.Exec("INSERT INTO storehouse (code, name, telno, hpno) VALUES (2, '제2창고', '', '010-1'), "
                            "(3, '제3창고', '02-1', '')"));
        ASSERT_TRUE(db.Exec("INSERT INTO office (code, compname) VALUES (2, '부산지점')"));
    }
    void AddProducts()
    {
        ASSERT_TRUE(db.Exec("INSERT INTO product_m (code, name) VALUES ('000001', 'A'), ('000002', 'B'), "
                            "('000003', 'C')"));
        // Site 1 has a row for each of the three products, site 2 only for 000001, and at another
        // price (111). Tests can so tell a price taken from the right site from one copied from
        // site 1, and see what a missing row gives.
        ASSERT_TRUE(db.Exec("INSERT INTO product_d (pcode, ocode, buyprice, saleprice, safeqnt, salecharge) VALUES "
                            "('000001', 1, 100, 150, 5, 'A1'), ('000002', 1, 200, 250, 0, ''), "
                            "('000003', 1, 300, 350, 1, 'C3'), ('000001', 2, 111, 0, 0, '')"));
    }
    // Load comes before the mode, and the mode before the field text. Mode 1 with an empty key
    // starts a new record; the rename test uses mode 2 with the code of an existing one. The
    // result is that of the save.
    bool SaveNew(MasterEditorForm* ed, const QString& name)
    {
        ed->Load();
        ed->SetFormMode(1, nullptr, QString());
        ed->htField(1)->SetText(name);
        return ed->btnSave_Click();
    }
    // The Yes has to be queued before the call, because RecDelete runs to its end before it
    // returns and leaves no moment to answer a question in between.
    bool Delete(MasterListForm* w, int code)
    {
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        return w->RecDelete(code);
    }
};

TEST_F(SitesWarehouses, NewSiteGetsItsStockRowsAndTheHeadOfficeProductRows)
{
    REQUIRE_MASTERS_DB();
    AddProducts();
    // The site of the first pass stays in the table, so the second pass gets code 4 where the
    // first got 3. Only the business type differs between them: type 8 also copies salecharge,
    // type 0 leaves it empty.
    for (int biz : {0, 8}) {
        modMain::SpecialBizType = biz;
        const int code = biz == 0 ? 3 : 4;
        ASSERT_TRUE(SaveNew(new FrmOffice_save, QStringLiteral("지점%1").arg(code)));
        const QString c = QString::number(code);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM office WHERE code = " + c), 1);
        // Three products in three warehouses give 9 rows, each an opening batch with zero quantity
        // under the all-zero month and date.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM invn_base WHERE ocode = " + c +
                        " AND yyyymm = '000000' AND indate = '0000-00-00' AND qnt = 0"),
                  9);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM invn_real WHERE ocode = " + c + " AND qnt = 0"), 9);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM invn_real WHERE pcode = '000000'"), 0);
        EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(CONCAT(pcode, ':', buyprice, ':', saleprice, ':', safeqnt, ':', "
                            "salecharge) ORDER BY pcode) FROM product_d WHERE ocode = " + c),
                  biz == 8 ? "000001:100:150:5:A1,000002:200:250:0:,000003:300:350:1:C3"
                           : "000001:100:150:5:,000002:200:250:0:,000003:300:350:1:");
        // The batch price is the buy price copied from site 1: 000001 comes in at 100, not at the
        // 111 that site 2 has for it.
        EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(DISTINCT price ORDER BY price) FROM invn_base WHERE ocode = " + c),
                  "100,200,300");
    }
    EXPECT_EQ(modMain::OfficeCount, 4);
}

TEST_F(SitesWarehouses, NewWarehousePricesItsBatchesPerSiteAndLeavesOthers)
{
    REQUIRE_MASTERS_DB();
    AddProducts();
    // A batch of warehouse 1 with a price no product has. If pricing the new warehouse's batches
    // reached beyond that warehouse, the 7 would become 100.
    ASSERT_TRUE(db.Exec("INSERT INTO invn_base (ocode, scode, pcode, price) VALUES (1, 1, '000001', 7)"));
    auto* ed = new FrmSHouse_save;
    ed->Load();
    ed->SetFormMode(1, nullptr, QString());
    ed->htField(1)->SetText("제4창고");
    // Longer than what is kept: the record ends up with the first seven characters, "123-456".
    ed->htField(10)->SetText("123-4567890");
    ed->chkFlag("hidden2")->setChecked(true);
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_EQ(db.Scalar("SELECT CONCAT(code, ':', zipcode, ':', hidden2) FROM storehouse WHERE name = '제4창고'"),
              "4:123-456:1");
    // Two sites with three products each give 6 rows for the one new warehouse.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM invn_base WHERE scode = 4"), 6);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM invn_real WHERE scode = 4"), 6);
    // Site and product code are joined without a separator, so "2000001=111" is site 2, product
    // 000001. Site 2 has no row for 000002 and 000003; their batches get 0 and do not borrow site
    // 1's price.
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(CONCAT(ocode, pcode, '=', price) ORDER BY ocode, pcode) FROM invn_base "
                        "WHERE scode = 4"),
              "1000001=100,1000002=200,1000003=300,2000001=111,2000002=0,2000003=0");
    EXPECT_EQ(db.Scalar("SELECT price FROM invn_base WHERE scode = 1"), "7");
}

TEST_F(SitesWarehouses, StockRowsThatFailTakeTheNewRecordBack)
{
    REQUIRE_MASTERS_DB();
    AddProducts();
    // With this table gone the save fails on the stock rows, not on the master record itself. The
    // counts below then show that neither the new record nor any opening batch stays behind.
    ASSERT_TRUE(db.Exec("RENAME TABLE invn_real TO invn_real_gone"));
    EXPECT_FALSE(SaveNew(new FrmSHouse_save, "제5창고"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM storehouse WHERE name = '제5창고'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM invn_base"), 0);
    EXPECT_EQ(BoxTexts().last(), "자료저장을 실패하였습니다.");
    EXPECT_FALSE(SaveNew(new FrmOffice_save, "대구지점"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM office"), 2);
}

TEST_F(SitesWarehouses, SiteDeleteRefusesRecordsAndStockAndTakesItsOwnRowsAlong)
{
    REQUIRE_MASTERS_DB();
    // Each case holds one statement that gives site 2 a single reason to be kept, and the exact
    // box text expected for it. The quantity of -1 shows that stock below zero blocks the delete
    // just as stock above zero does.
    struct Case {
        const char* setup;
        QString box;
    } cases[] = {
        {"INSERT INTO customer (code, compname, ocode) VALUES ('C1', 'x', 2)", "해당 데이터가 「거래처관리" + kInUse},
        {"INSERT INTO invn_move (ocode_o, ocode_i) VALUES (1, 2)", "해당 데이터가 「창고/사업장간 재고이동" + kInUse},
        {"INSERT INTO cashbook (ocode, detail) VALUES (2, '시재')", "해당 데이터가 「현금출납장" + kInUse},
        {"INSERT INTO invn_real (pcode, ocode, scode, qnt) VALUES ('000001', 2, 1, 3)", kStock},
        {"INSERT INTO invn_base (pcode, ocode, scode, qnt) VALUES ('000001', 2, 3, -1)", kStock},
    };
    auto* w = new FrmOffice_admin;
    w->Load();
    EXPECT_FALSE(Delete(w, 1));
    EXPECT_EQ(BoxTexts().last(), kBase);
    for (const Case& c : cases) {
        ASSERT_TRUE(db.Exec(c.setup)) << c.setup;
        EXPECT_FALSE(Delete(w, 2)) << c.setup;
        EXPECT_EQ(BoxTexts().last(), c.box) << c.setup;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM office WHERE code = 2"), 1);
        // Everything a case may have added is taken out or set to zero, so the next refusal can
        // only come from its own row.
        ASSERT_TRUE(db.Exec("DELETE FROM customer")); 
        ASSERT_TRUE(db.Exec("DELETE FROM invn_move"));
        ASSERT_TRUE(db.Exec("DELETE FROM cashbook"));
        // Set to zero, not deleted: the rows of site 2 must still exist when the delete at the end
        // succeeds, to show that empty stock does not block it and that its rows go along.
        ASSERT_TRUE(db.Exec("UPDATE invn_real SET qnt = 0"));
        ASSERT_TRUE(db.Exec("UPDATE invn_base SET qnt = 0"));
    }
    // One row for each site: the first has to go with site 2, the second has to survive.
    ASSERT_TRUE(db.Exec("INSERT INTO product_d (pcode, ocode) VALUES ('000001', 2), ('000001', 1)"));
    ASSERT_TRUE(db.Exec("INSERT INTO schedules (ocode) VALUES (2)"));
    EXPECT_TRUE(Delete(w, 2));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM office WHERE code = 2"), 0);
    // Counts are never negative, so a sum of 0 means that each of the four tables is free of site
    // 2.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM invn_real WHERE ocode = 2") + Count("SELECT COUNT(*) FROM invn_base WHERE ocode = 2") +
                  Count("SELECT COUNT(*) FROM product_d WHERE ocode = 2") +
                  Count("SELECT COUNT(*) FROM schedules WHERE ocode = 2"),
              0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM product_d WHERE ocode = 1"), 1);
}

TEST_F(SitesWarehouses, WarehouseDeleteRefusesDefaultAndStockThenMovesUsersToOne)
{
    REQUIRE_MASTERS_DB();
    auto* w = new FrmSHouse_admin;
    w->Load();
    EXPECT_EQ(w->spList()->GetText(3, 2), "010-1");  // telephone empty: the mobile number
    EXPECT_FALSE(Delete(w, 1));
    EXPECT_EQ(BoxTexts().last(), kBase);
    // A site that has the warehouse as its default blocks the delete. A user with the same
    // default, set further down, does not: that user is moved to warehouse 1.
    ASSERT_TRUE(db.Exec("UPDATE office SET def_scode = 2 WHERE code = 2"));
    EXPECT_FALSE(Delete(w, 2));
    EXPECT_EQ(BoxTexts().last(), "해당 데이터가 「사업장" + kInUse);
    ASSERT_TRUE(db.Exec("UPDATE office SET def_scode = 1"));
    // Half a unit is enough to refuse, so the check must not round the quantity to a whole number.
    ASSERT_TRUE(db.Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) VALUES ('000001', 1, 2, 0.5)"));
    EXPECT_FALSE(Delete(w, 2));
    EXPECT_EQ(BoxTexts().last(), kStock);
    ASSERT_TRUE(db.Exec("UPDATE invn_real SET qnt = 0"));
    ASSERT_TRUE(db.Exec("UPDATE local_user SET def_scode = 2"));
    EXPECT_TRUE(Delete(w, 2));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM storehouse WHERE code = 2"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM invn_real WHERE scode = 2"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM local_user WHERE def_scode <> 1"), 0);
    // The record is already gone, so a second delete has to report failure. Only the start of its
    // message is compared.
    EXPECT_FALSE(Delete(w, 2));
    EXPECT_TRUE(BoxTexts().last().startsWith("자료를 삭제 할 수 없습니다."));
}

TEST_F(SitesWarehouses, MergeCountsEveryQuantityOnceInWarehouseOne)
{
    REQUIRE_MASTERS_DB();
    // Product 000001 has stock in warehouses 1 and 2, which must add up to 3 + 5 = 8. Product
    // 000002 has no row in warehouse 1, so its 4 must arrive there without a partner to join.
    ASSERT_TRUE(db.Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) VALUES ('000001', 1, 1, 3), "
                        "('000001', 1, 2, 5), ('000002', 2, 3, 4)"));
    // Two partners for one month and batch: the sum goes into one of them.
    ASSERT_TRUE(db.Exec("INSERT INTO invn_base (code, yyyymm, ocode, scode, pcode, price, indate, qnt) VALUES "
                        "(1, '000000', 1, 1, '000001', 10, '0000-00-00', 3), "
                        "(2, '000000', 1, 1, '000001', 10, '0000-00-00', 1), "
                        "(3, '000000', 1, 2, '000001', 10, '0000-00-00', 5), "
                        "(4, '202401', 1, 2, '000001', 12, '2024-01-05', 2), "
                        "(5, '202401', 1, 3, '000001', 12, '2024-01-05', 4), "
                        "(6, '202402', 1, 3, '000001', 13, '2024-02-01', 7)"));
    ASSERT_TRUE(db.Exec("UPDATE office SET def_scode = 3 WHERE code = 2"));
    ASSERT_TRUE(db.Exec("INSERT INTO sale (code, scode) VALUES ('S1', 2)"));
    auto* w = new FrmSHouse_admin;
    w->Load();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ASSERT_TRUE(w->MergeWarehouses());
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(CONCAT(pcode, '/', ocode, '/', scode, '=', qnt) ORDER BY pcode, ocode) "
                        "FROM invn_real"),
              "000001/1/1=8,000002/2/1=4");
    // The 5 of warehouse 2 matches both opening rows of warehouse 1 and is added to the first
    // alone: 8 and 1. Added to both it would give 8 and 6, five units too many. January has no row
    // in warehouse 1, so its 2 and 4 become one row of 6. Sorting by code after the month keeps
    // the two opening rows in a fixed order.
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(CONCAT(yyyymm, '/', indate, '/', price, '=', qnt) ORDER BY yyyymm, code) "
                        "FROM invn_base"),
              "000000/0000-00-00/10=8,000000/0000-00-00/10=1,202401/2024-01-05/12=6,202402/2024-02-01/13=7");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM invn_base WHERE scode <> 1"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM office WHERE def_scode <> 1"), 0);
    EXPECT_EQ(db.Scalar("SELECT scode FROM sale"), "1");
    EXPECT_TRUE(BoxTexts().last().startsWith("처리완료 되었습니다."));
}

TEST_F(SitesWarehouses, MergeNeedsItsRightAndChangesNothingWithout)
{
    REQUIRE_MASTERS_DB();
    ASSERT_TRUE(db.Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) VALUES ('000001', 1, 2, 5)"));
    ASSERT_TRUE(db.Exec("INSERT INTO local_user (code, loginid, name) VALUES ('01', 'KIM', 'KIM')"));
    modMain::CurUserCode = QStringLiteral("01");
    auto* w = new FrmSHouse_admin;
    w->Load();
    // The answer waiting is Yes, so the refusal comes from the missing right of user 01 and not
    // from the reply.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    EXPECT_FALSE(w->MergeWarehouses());
    EXPECT_EQ(db.Scalar("SELECT scode FROM invn_real"), "2");
    // The other way to stop: user 00 replies No, and the stock stays in warehouse 2 again.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    modMain::CurUserCode = QStringLiteral("00");
    EXPECT_FALSE(w->MergeWarehouses());
    EXPECT_EQ(db.Scalar("SELECT scode FROM invn_real"), "2");
}

TEST_F(SitesWarehouses, KeysAndClicksOnTheWarehouseListAddARecordToTheDatabase)
{
    REQUIRE_MASTERS_DB();
    AddProducts();
    auto* w = new FrmSHouse_admin;
    w->Load();
    ASSERT_EQ(w->spList()->MaxRows(), 3);
    // The handler is set up before F2 is sent. The editor opens as a modal window inside that key
    // press, so the code after it runs only once the handler has closed the editor.
    PlayModals({[](TaskForm* f) {
        auto* ed = static_cast<MasterEditorForm*>(f);
        typeText(ed->htField(1)->txtBox(), QStringLiteral("물류센터"));
        QTest::keyClicks(ed->htField(3)->txtBox(), QStringLiteral("0311234567"));
        // The percent sign and the quotes must reach the database and the list unchanged; a text
        // pasted raw into an SQL statement would break at the quote.
        typeText(ed->htField(13)->txtBox(), QStringLiteral("50% 'B'"));
        QTest::keyClick(ed->htField(13)->txtBox(), Qt::Key_F2);
        // "계속 등록하기" keeps the editor open for the next one.
        EXPECT_TRUE(ed->htField(1)->Text().isEmpty());
        QTest::mouseClick(button(ed, QStringLiteral("닫기 &C")), Qt::LeftButton);
    }});
    QTest::keyClick(w->spList(), Qt::Key_F2);
    EXPECT_EQ(db.Scalar("SELECT CONCAT(code, '|', name, '|', bigo) FROM storehouse WHERE code = 4"), "4|물류센터|50% 'B'");
    // Only the presence of a number is checked, not the form in which the typed digits are stored.
    EXPECT_FALSE(db.Scalar("SELECT telno FROM storehouse WHERE code = 4").isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM invn_real WHERE scode = 4"), 6);
    // The test does not reload the list, so the fourth row has to come from the window itself
    // after the editor closes.
    ASSERT_EQ(w->spList()->MaxRows(), 4);
    EXPECT_EQ(w->spList()->GetText(2, 4), "물류센터");
    EXPECT_EQ(w->spList()->GetText(5, 4), "50% 'B'");

    // Ctrl + right button on the edit button asks for the merge; plain right does nothing.
    TestEnv::Clear();
    QTest::mouseClick(w->btnRecEdit(), Qt::RightButton);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    // The reply is No, so the merge is asked for but not run; the one box recorded since the
    // clearing above is its question.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    QTest::mouseClick(w->btnRecEdit(), Qt::RightButton, Qt::ControlModifier);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes().first().prompt, "창고통합작업을 정말 시작하시겠습니까?");
}

TEST_F(SitesWarehouses, RenamingTheLoginSiteUpdatesTheMainWindowPanelOnly)
{
    REQUIRE_MASTERS_DB();
    QWidget main;
    auto* panel = new QLabel(QStringLiteral("본사"), &main);
    // The save is handed no panel, only the registered main window, so this object name is what
    // tells the label apart. It has to match the name the save looks for.
    panel->setObjectName(QStringLiteral("pnlUserName"));
    FormRegistry::SetMainWindow(&main);
    modMain::CurSiteCode = 1;
    // Site 2 goes first, while the panel still shows its starting text. In the other order the
    // panel would already have changed when the site that must not touch it is saved.
    for (int site : {2, 1}) {
        auto* ed = new FrmOffice_save;
        ed->Load();
        ed->SetFormMode(2, nullptr, QString::number(site));
        ed->htField(1)->SetText(site == 1 ? QStringLiteral("A&B 본점") : QStringLiteral("부산 2지점"));
        ASSERT_TRUE(ed->btnSave_Click()) << site;
        if (ed->IsLoaded())
            ed->Unload();
        // Another site's rename leaves the panel alone.
        EXPECT_EQ(panel->text(), site == 1 ? QStringLiteral("A&&B 본점") : QStringLiteral("본사")) << site;
    }
    // Only the panel gets the doubled ampersand, Qt's way to show a literal one in a caption. The
    // name in memory and in the table keeps a single one.
    EXPECT_EQ(modMain::CurSiteName, "A&B 본점");
    EXPECT_EQ(db.Scalar("SELECT compname FROM office WHERE code = 1"), "A&B 본점");
    // The main window is a local of this test, so the registry must let go of its address before
    // the test returns.
    FormRegistry::SetMainWindow(nullptr);
}

TEST_F(SitesWarehouses, LookupsReachThePickersThroughTheRegistration)
{
    REQUIRE_MASTERS_DB();
    MastersForms::Register();
    EXPECT_EQ(FormRegistry::WindowFor(QStringLiteral("창고"), FormRegistry::Role::Picker), "FrmSHouse_sel");
    EXPECT_EQ(FormRegistry::WindowFor(QStringLiteral("사업장"), FormRegistry::Role::Editor), "FrmOffice_save");
    // Hiding site 2 takes away the only name containing "지점", so the lookup below returns an empty
    // name and an empty code.
    ASSERT_TRUE(db.Exec("UPDATE office SET hidden = 1 WHERE code = 2"));
    QString code;
    EXPECT_EQ(modMain_sel::SelOffice(QStringLiteral("지점"), code, nullptr, 0), "");
    EXPECT_EQ(code, "");
    EXPECT_EQ(modMain_sel::SelOffice(QStringLiteral("본사"), code, nullptr, 0), "노르할Soft(본사)");
    EXPECT_EQ(code, "1");
    // "제" fits two warehouses, 제2창고 and 제3창고, so the picker opens to let the user choose. The cell
    // is given as column, then row: row 2 is 제3창고, whose code 3 comes back through the argument.
    PlayModals({[](TaskForm* f) {
        auto* p = static_cast<MasterPickerForm*>(f);
        EXPECT_EQ(p->spList()->MaxRows(), 2);
        p->spList()->SetActiveCell(1, 2);
        p->btnSel_Click();
    }});
    EXPECT_EQ(modMain_sel::SelSHouse(QStringLiteral("제"), code, nullptr, 0), "제3창고");
    EXPECT_EQ(code, "3");
    FormRegistry::UnloadAll(true);
}
