// The stock adjustment, transfer and sample-issue windows driven as a user
// drives them: keys into the fields and the grid cells, the buttons, and
// the database afterwards.
#include "StockMoveFixture.h"
#include "app/OnDisplay.h"
#include "core/db/CommonOptions.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/LoginPassword.h"
#include "core/util/VbSettings.h"
#include "masters/MastersForms.h"
#include "masters/OtherMasterForms.h"
#include "stockmove/FrmSlip_invn.h"
#include "stockmove/FrmSlip_invnmove.h"
#include "stockmove/FrmSlip_samp.h"
#include "stockmove/StockMoveForms.h"
#include "stockrpt/StockWindowFixture.h"
#include "stockrpt/FrmRPT_invn.h"
#include "stockrpt/StockReportForms.h"
#include "support/ClerkKeys.h"
#include "support/CutRelay.h"
#include "support/GridTyping.h"
#include "support/ModalSteps.h"
#include "support/OtherWorkstation.h"
#include "support/TestPicker.h"
#include "support/WindowOpen.h"
#include "ui/controls/FrmMLnInput.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/WindowStarts.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Stands in for the product picker (another library's window): the
// products whose name starts with the word, all chosen, each with the
// quantity a test types in the picker.
class TestProdPicker : public StandInPicker {
public:
    static inline double qnt = 0;
    long FindRecords(const QString& word, const QString&) override
    {
        SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT code, name, norm, bcode, unit, code2 FROM product_m "
                                                          "WHERE (name LIKE ? OR code = ?) AND hidden = 0 AND code <> '000000' ORDER BY code"),
                                           {word + QLatin1Char('%'), word});
        m_result = TestPickers::AllChosen(r, qnt);
        return r.RowCount();
    }
};

// Stands in for the statement window: what it was started with.
class FakePrnSale : public TaskForm {
    Q_OBJECT
public:
    FakePrnSale() : TaskForm(QStringLiteral("FrmPrn_sale")) {}
    void InitForm(const StatementStart& s)
    {
        starts.push_back(s);
    }
    static inline std::vector<StatementStart> starts;
};

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}
}

// ------------------------------------------------------------------ adjustment

class AdjustmentWindowTest : public StockMoveTest {
protected:
    void SetUp() override
    {
        StockMoveTest::SetUp();
        if (!db.Ok())
            return;
        StockMoveForms::Register();
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        StockMoveTest::TearDown();
    }
    FrmSlip_invn* Make(int mode, const QString& param)
    {
        auto* f = qobject_cast<FrmSlip_invn*>(FormRegistry::Make(QStringLiteral("FrmSlip_invn")));
        EXPECT_NE(f, nullptr);
        if (f)
            f->SetFormMode(mode, nullptr, param);
        return f;
    }
    // A stored adjustment of P00001 in warehouse 1 on 1 December.
    static StockMove::Adjustment Stored(double qnt)
    {
        StockMove::Adjustment a;
        a.dealdate = QStringLiteral("2026-12-01");
        a.scode = 1;
        a.pcode = QStringLiteral("P00001");
        a.qnt = qnt;
        EXPECT_EQ(StockMove::AddAdjustment(a), StockMove::Outcome::Done);
        return a;
    }
    // The quantity typed over and F2.
    static void TypeAndSave(FrmSlip_invn* f, const QString& qnt)
    {
        QLineEdit* box = f->htField(0)->txtBox();
        box->setFocus();
        box->selectAll();
        TypeText(box, qnt);
        QTest::keyClick(box, Qt::Key_F2);
    }
};

TEST_F(AdjustmentWindowTest, CorrectionOfAStoredRowMovesItsStockAndAnUnchangedSaveKeepsTheWindowOpen)
{
    REQUIRE_FIRM();
    const StockMove::Adjustment a = Stored(5);
    EXPECT_EQ(Moved("P00001"), QStringList{"1/1=105"});

    FrmSlip_invn* f = Make(2, QString::number(a.code));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("재고조정 - 『수정』"));
    EXPECT_EQ(f->lblPInfo(0)->text(), QStringLiteral("P00001"));
    EXPECT_EQ(f->lblPInfo(1)->text(), QStringLiteral("볼트(M6)"));
    EXPECT_EQ(f->htField(0)->Text(), QStringLiteral("5"));
    f->Show();
    ASSERT_TRUE(f->FirstActivate());

    // Nothing changed: said so, nothing posted, the window stays.
    f->btnSave()->click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")));
    EXPECT_TRUE(f->IsLoaded());

    // Into warehouse 2 with 8: 5 out of warehouse 1, 8 into warehouse 2.
    f->hcmbSHouse()->FindCODE(QStringLiteral("2"), true);
    TypeAndSave(f, QStringLiteral("8"));
    EXPECT_FALSE(f->IsLoaded());
    EXPECT_EQ(Moved("P00001"), QStringList{"1/2=108"});
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(scode, '|', qnt) FROM invn_edit WHERE code = %1").arg(a.code)), QStringLiteral("2|8"));
}

// Two workstations open one adjustment of 3. A, on a server session of its
// own, saves 5; B, still showing 3, changes only the reason: refused, said
// so and the stored row shown, the quantity and the stock stay A's. The
// reason saved again from the row as shown goes through.
TEST_F(AdjustmentWindowTest, ACorrectionFromAWindowReadBeforeAnotherWorkstationSavedIsRefused)
{
    REQUIRE_FIRM();
    const StockMove::Adjustment a = Stored(3);
    const QString code = QString::number(a.code);
    const auto row = [&] {
        return Text(QStringLiteral("SELECT CONCAT(scode, '|', qnt, '|', bigo) FROM invn_edit WHERE code = %1").arg(a.code));
    };

    FrmSlip_invn* b = Make(2, code);
    ASSERT_NE(b, nullptr);
    b->Show();
    ASSERT_TRUE(b->FirstActivate());
    ASSERT_EQ(b->htField(0)->Text(), QStringLiteral("3"));
    {
        OtherWorkstation ws(db);
        ASSERT_TRUE(ws.Ok());
        FrmSlip_invn* other = Make(2, code);
        other->Show();
        ASSERT_TRUE(other->FirstActivate());
        TypeAndSave(other, QStringLiteral("5"));
        ASSERT_FALSE(other->IsLoaded()) << "A saved";
    }
    ASSERT_EQ(row(), QStringLiteral("1|5|"));
    ASSERT_EQ(Moved("P00001"), QStringList{"1/1=105"});

    TestEnv::Clear();
    QLineEdit* reason = b->htField(2)->txtBox();
    reason->setFocus();
    TypeText(reason, QStringLiteral("파손"));
    b->btnSave()->click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다.")));
    EXPECT_TRUE(b->IsLoaded());
    EXPECT_EQ(row(), QStringLiteral("1|5|"));
    EXPECT_EQ(Moved("P00001"), QStringList{"1/1=105"});
    // The window shows the row as stored.
    EXPECT_EQ(b->htField(0)->Text(), QStringLiteral("5"));
    EXPECT_EQ(b->htField(2)->Text(), QString());

    reason->setFocus();
    TypeText(reason, QStringLiteral("파손"));
    b->btnSave()->click();
    EXPECT_FALSE(b->IsLoaded());
    EXPECT_EQ(row(), QStringLiteral("1|5|파손"));
    EXPECT_EQ(Moved("P00001"), QStringList{"1/1=105"});
}

TEST_F(AdjustmentWindowTest, RefusalsOfClosedMonthsAndOfAZeroQuantity)
{
    REQUIRE_FIRM();
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202403")));
    struct Case {
        const char* date;
        const char* qnt;
        const char* box;  // empty: saved
    } cases[] = {
        {"2024-03-31", "3", "마감된 월이기 때문에"},
        {"2024-04-01", "0", "[조정수량]은(는) 필수 입력 사항입니다."},
        {"2024-04-01", "-3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date + std::string(" ") + c.qnt);
        TestEnv::Clear();
        FrmSlip_invn* f = Make(1, QStringLiteral("P00002"));
        ASSERT_NE(f, nullptr);
        f->Show();
        f->hdField0()->SetText(QString::fromLatin1(c.date));
        f->hcmbSHouse()->FindCODE(QStringLiteral("2"), true);
        TypeAndSave(f, QString::fromLatin1(c.qnt));
        if (*c.box) {
            EXPECT_TRUE(TestEnv::HasBox(QString::fromUtf8(c.box)));
            EXPECT_TRUE(f->IsLoaded());
            f->Unload();
        } else {
            EXPECT_FALSE(f->IsLoaded());
        }
    }
    EXPECT_EQ(Count(QStringLiteral("invn_edit")), 1);
    EXPECT_EQ(Moved("P00002"), QStringList{"1/2=97"});
}

TEST_F(AdjustmentWindowTest, ScreenPasswordIsHashedComparedWithoutCaseAndLocksOnlyItsSite)
{
    REQUIRE_FIRM();
    ModalSteps modals;
    auto type = [](const char* pwd) {
        return [pwd](TaskForm* w) {
            auto* d = qobject_cast<FrmInputPwd*>(w);
            ASSERT_NE(d, nullptr);
            if (*pwd) {
                d->txtInput()->setText(QString::fromLatin1(pwd));
                d->OK();
            } else {
                d->Cancel();
            }
        };
    };
    // Stored through the window in small letters: kept as a hash, never as text.
    FrmSlip_invn* f = Make(1, QStringLiteral("P00001"));
    f->Show();
    ASSERT_TRUE(f->FirstActivate());
    f->txtSTEditPwd()->setText(QStringLiteral("secret"));
    f->btnSavePwd()->click();
    const QString stored = Text(QStringLiteral("SELECT optvalue FROM options WHERE optname = '재고수정암호_1'"));
    EXPECT_TRUE(LoginPassword::IsHashed(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("SECRET"), Qt::CaseInsensitive));
    f->Unload();

    struct Case {
        std::vector<const char*> typed;
        bool opens;
    } cases[] = {
        {{"SECRET"}, true},              // capitals for small letters
        {{"wrong", "Secret"}, true},     // one mistake
        {{"a", "b", "c"}, false},        // the third wrong entry closes
        {{""}, false},                   // a cancelled entry closes at once
    };
    for (const Case& c : cases) {
        std::vector<std::function<void(TaskForm*)>> steps;
        for (const char* t : c.typed)
            steps.push_back(type(t));
        modals.PlayModals(steps);
        FrmSlip_invn* g = Make(1, QStringLiteral("P00001"));
        g->Show();
        EXPECT_EQ(g->FirstActivate(), c.opens);
        EXPECT_EQ(g->IsLoaded(), c.opens);
        EXPECT_EQ(modals.ModalsPlayed(), c.typed.size());
        if (g->IsLoaded())
            g->Unload();
    }

    // A plain password of an older installation still opens and is hashed then.
    ASSERT_TRUE(modMain_SQL::SetOption(QStringLiteral("재고수정암호_1"), QStringLiteral("OLD")));
    modals.PlayModals({type("old")});
    FrmSlip_invn* g = Make(1, QStringLiteral("P00001"));
    g->Show();
    EXPECT_TRUE(g->FirstActivate());
    EXPECT_TRUE(LoginPassword::IsHashed(Text(QStringLiteral("SELECT optvalue FROM options WHERE optname = '재고수정암호_1'"))));
    g->Unload();

    // Site 2 has no password; an empty one removes site 1's lock.
    modMain::CurSiteCode = 2;
    modals.PlayModals({});
    g = Make(1, QStringLiteral("P00001"));
    g->Show();
    EXPECT_TRUE(g->FirstActivate());
    EXPECT_EQ(modals.ModalsPlayed(), 0u);
    g->Unload();
    modMain::CurSiteCode = 1;
    ASSERT_TRUE(modMain_SQL::SetOption(QStringLiteral("재고수정암호_1"), QString()));
    g = Make(1, QStringLiteral("P00001"));
    g->Show();
    EXPECT_TRUE(g->FirstActivate());
    EXPECT_EQ(modals.ModalsPlayed(), 0u);
}

// The stock report's correction opens the real window: preset, saved, and
// the report's row follows.
class ReportAdjustmentTest : public StockWindowsTest {
protected:
    void SetUp() override
    {
        StockWindowsTest::SetUp();
        if (!db.Ok())
            return;
        StockMoveForms::Register();
        Exec("UPDATE invn_real SET qnt = 15 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        StockWindowsTest::TearDown();
    }
};

TEST_F(ReportAdjustmentTest, StockReportCorrectionSavesAnAdjustmentAndUpdatesItsRow)
{
    REQUIRE_FIRM();
    expectBoxes = true;
    answer = modMsgBox::AnsOk;
    modMain::CurUserCode = QStringLiteral("00");
    auto* w = qobject_cast<FrmRPT_invn*>(FormRegistry::Get(QStringLiteral("FrmRPT_invn")));
    ASSERT_NE(w, nullptr);
    w->Show();
    w->hmDate()->SetText1(QStringLiteral("2026-10-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-10-31"));
    w->chkPrice()->setChecked(true);
    QTest::keyClick(w, Qt::Key_F5);
    fpSpread* sp = w->spList();
    int layer = 0;
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (sp->GetText(FrmRPT_invn::cCost, r) == QLatin1String("120"))
            layer = r;
    ASSERT_GT(layer, 0);
    const double out = VbVal(sp->GetText(FrmRPT_invn::cOut, layer));
    sp->SetActiveCell(FrmRPT_invn::cCur, layer);

    ModalSteps modals;
    modals.PlayModals({[&](TaskForm* t) {
        auto* f = qobject_cast<FrmSlip_invn*>(t);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->FirstActivate());
        EXPECT_EQ(f->Caption(), QStringLiteral("재고조정 - 『신규입력』"));
        EXPECT_EQ(f->lblPInfo(0)->text(), QStringLiteral("P00001"));
        EXPECT_EQ(f->hcmbSHouse()->Text2(), QStringLiteral("1"));
        EXPECT_FALSE(f->hcmbSHouse()->cmbMain()->isEnabled());
        EXPECT_EQ(VbVal(f->htField(1)->Text()), 120);
        f->hdField0()->SetText(QStringLiteral("2026-10-25"));
        QLineEdit* reason = f->htField(2)->txtBox();
        TypeText(reason, QStringLiteral("파손"));
        QLineEdit* box = f->htField(0)->txtBox();
        box->setFocus();
        box->selectAll();
        TypeText(box, QStringLiteral("-2"));
        QTest::keyClick(box, Qt::Key_F2);
        EXPECT_FALSE(f->IsLoaded());
    }});
    boxes.clear();
    w->btnEditQnt()->click();
    EXPECT_EQ(modals.ModalsPlayed(), 1u);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(dealdate, '|', ocode, '|', scode, '|', pcode, '|', qnt, '|', price, '|', bigo) "
                                  "FROM invn_edit")),
              QStringLiteral("2026-10-25|1|1|P00001|-2|120|파손"));
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 13);
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(FrmRPT_invn::cOut, layer)), out + 2);
}

// ------------------------------------------------------------------ transfers

class GridWindowTest : public StockMoveTest {
protected:
    void SetUp() override
    {
        StockMoveTest::SetUp();
        if (!db.Ok())
            return;
        MastersForms::Register();
        OtherMasterForms::Register();
        StockMoveForms::Register();
        modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"), [] { return std::make_unique<TestProdPicker>(); });
        TestProdPicker::qnt = 0;
        modMain::CurSiteName = QStringLiteral("노르할Soft(본사)");
        modMain::OfficeCount = 2;
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        StockMoveTest::TearDown();
    }
    template <class F>
    F* Open(const char* name)
    {
        F* f = ShowWindow<F>(QString::fromLatin1(name));
        if (f)
            Settle();
        return f;
    }
    // A sample of 5 bolts to 동해 typed into the sample window's first row:
    // its grid and the code it was stored under.
    void IssueASample(fpSpread*& ss, QString& code)
    {
        auto* samp = Open<FrmSlip_samp>("FrmSlip_samp");
        ASSERT_NE(samp, nullptr);
        ss = samp->spList();
        TypeCell(ss, SampCol::CName, 1, QStringLiteral("동해"));
        TypeCell(ss, SampCol::Qnt, 1, QStringLiteral("5"));
        TypeCell(ss, SampCol::PName, 1, QStringLiteral("볼트"));
        code = samp->GetRowCode(1);
        ASSERT_EQ(code.size(), 12);
    }
    // F4 and Yes on the first row of a grid whose line changed elsewhere:
    // told so, the row stays.
    static void F4MeetsNothing(fpSpread* sp, int col)
    {
        sp->setFocus();
        sp->SetActiveCell(col, 1);
        TestEnv::Clear();
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        QTest::keyClick(sp, Qt::Key_F4);
        EXPECT_TRUE(TestEnv::HasBox(ChangedElsewhere::GoneText())) << "F4";
        EXPECT_EQ(sp->MaxRows(), 2) << "the row stays";
    }
    // Opened as its menu entry opens it, brought to the front and listed;
    // afresh: the open one closed first, nothing told so far.
    template <class F>
    F* FromMenu(const char* name, bool afresh = false)
    {
        if (TaskForm* old = afresh ? FormRegistry::Find(QString::fromLatin1(name)) : nullptr) {
            old->Unload();
            QApplication::processEvents();
        }
        if (afresh)
            TestEnv::Clear();
        auto* f = qobject_cast<F*>(FormRegistry::Get(QString::fromLatin1(name)));
        EXPECT_NE(f, nullptr) << name;
        if (!f)
            return nullptr;
        modFrmCtrl::FormFocus(f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(f->window()));
        Settle();
        return f;
    }
};

TEST_F(GridWindowTest, TransfersTypedChangedAndDeletedInTheGrid)
{
    REQUIRE_FIRM();
    using namespace MoveCol;
    auto* f = Open<FrmSlip_invnmove>("FrmSlip_invnmove");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("창고/사업장간 재고이동"));
    EXPECT_FALSE(f->hcmbBPlace(0)->cmbMain()->isEnabled()) << "only the administrator chooses the out site";
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 1) << "the entry row alone";

    // A quantity before the product is refused; warehouses save nothing yet.
    TestEnv::Clear();
    TypeCell(sp, Qnt, 1, QStringLiteral("4"));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("상품명을 먼저 입력하세요.")));
    EXPECT_EQ(sp->ActiveCol(), PName);
    sp->SetText(Qnt, 1, QString());
    TypeCell(sp, OStoreName, 1, QStringLiteral("기본"));
    TypeCell(sp, IStoreName, 1, QStringLiteral("제2"));
    EXPECT_EQ(sp->GetText(OStore, 1), QStringLiteral("1"));
    EXPECT_EQ(sp->GetText(IStore, 1), QStringLiteral("2"));
    EXPECT_EQ(Count(QStringLiteral("invn_move")), 0);

    // The product: saved with quantity 1 and the purchase price, a new entry row.
    TypeCell(sp, PName, 1, QStringLiteral("볼트"));
    ASSERT_EQ(Count(QStringLiteral("invn_move")), 1);
    const long code = f->GetRowCode(1);
    ASSERT_GT(code, 0);
    EXPECT_EQ(sp->GetText(Qnt, 1), QStringLiteral("1"));
    EXPECT_EQ(sp->GetText(Price, 1), QStringLiteral("1000"));
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(IStore, 2), QStringLiteral("2")) << "the entry row repeats the warehouses";
    EXPECT_EQ(Moved("P00001"), (QStringList{"1/1=99", "1/2=101"}));

    // The quantity typed over: 1 -> 5 moves 4 more.
    TypeCell(sp, Qnt, 1, QStringLiteral("5"));
    EXPECT_EQ(Text(QStringLiteral("SELECT qnt FROM invn_move WHERE code = %1").arg(code)), QStringLiteral("5"));
    EXPECT_EQ(Moved("P00001"), (QStringList{"1/1=95", "1/2=105"}));
    // Into warehouse 1 of the same site: asked first; No keeps everything.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    TypeCell(sp, IStoreName, 1, QStringLiteral("기본"));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("입고와 출고 창고가 동일합니다.")));
    EXPECT_EQ(sp->GetText(IStoreName, 1), QStringLiteral("제2창고"));
    EXPECT_EQ(Moved("P00001"), (QStringList{"1/1=95", "1/2=105"}));

    // Two products picked at once become two lines.
    TestProdPicker::qnt = 2;
    Exec("UPDATE product_m SET name = '볼트 롱' WHERE code = 'P00004'");
    Exec("UPDATE product_m SET hidden = 0 WHERE code = 'P00004'");
    TypeCell(sp, PName, 2, QStringLiteral("볼트"));
    EXPECT_EQ(Count(QStringLiteral("invn_move")), 3);
    EXPECT_EQ(sp->MaxRows(), 4);
    EXPECT_EQ(Moved("P00004"), (QStringList{"1/1=98", "1/2=102"}));

    // A line of another site cannot be changed.
    Exec("INSERT INTO invn_move (code, ocode_o, ocode_i, scode_o, scode_i, pcode, qnt, dealdate) "
         "VALUES (900, 2, 1, 1, 1, 'P00002', 3, CURDATE())");
    f->hmDate()->SetText1(QStringLiteral("2000-01-01"));
    f->hmDate()->SetText2(QStringLiteral("2099-12-31"));
    QTest::keyClick(f, Qt::Key_F5);
    int other = 0;
    for (int r = 1; r < sp->MaxRows(); ++r)
        if (f->GetRowCode(r) == 900)
            other = r;
    ASSERT_GT(other, 0) << "lines entering the own site are listed";
    TestEnv::Clear();
    TypeCell(sp, Qnt, other, QStringLiteral("9"));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("다른 사업장에서 등록한 자료는 수정할 수 없습니다.")));
    EXPECT_EQ(Text(QStringLiteral("SELECT qnt FROM invn_move WHERE code = 900")), QStringLiteral("3"));

    // Delete with F4: the stored line's stock goes back.
    int row = 0;
    for (int r = 1; r < sp->MaxRows(); ++r)
        if (f->GetRowCode(r) == code)
            row = r;
    ASSERT_GT(row, 0);
    sp->setFocus();
    sp->SetActiveCell(Bigo, row);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_EQ(Count(QStringLiteral("invn_move"), QStringLiteral("code = %1").arg(code)), 0);
    EXPECT_EQ(Moved("P00001"), (QStringList{"1/1=98", "1/2=102"})) << "the picked line of 2 stays";
    // The entry row has nothing to delete.
    TestEnv::Clear();
    sp->SetActiveCell(Bigo, sp->MaxRows());
    f->btnRecDel()->click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("삭제할 행을 선택하세요.")));
}

TEST_F(GridWindowTest, TransferListFollowsTheSitesAndOwnLinesConditions)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO invn_move (code, ocode_o, ocode_i, scode_o, scode_i, pcode, qnt, dealdate, regucode) VALUES "
         "(1, 1, 2, 1, 1, 'P00001', 1, '2026-12-10', '01'), (2, 2, 1, 1, 2, 'P00001', 1, '2026-12-10', '02'), "
         "(3, 2, 2, 1, 2, 'P00001', 1, '2026-12-10', '02'), (4, 1, 1, 1, 2, 'P00001', 1, '2026-12-10', '02')");
    auto* f = Open<FrmSlip_invnmove>("FrmSlip_invnmove");
    ASSERT_NE(f, nullptr);
    f->hmDate()->SetText1(QStringLiteral("2026-12-01"));
    f->hmDate()->SetText2(QStringLiteral("2026-12-31"));
    auto listed = [&] {
        QStringList codes;
        for (int r = 1; r < f->spList()->MaxRows(); ++r)
            codes << QString::number(f->GetRowCode(r));
        codes.sort();
        return codes;
    };
    QTest::keyClick(f, Qt::Key_F5);
    EXPECT_EQ(listed(), (QStringList{"1", "2", "4"})) << "lines leaving or entering the own site";
    f->hcmbBPlace(1)->FindCODE(QStringLiteral("2"), true);
    QTest::keyClick(f, Qt::Key_F5);
    EXPECT_EQ(listed(), QStringList{"1"}) << "from the own site to site 2";
    ASSERT_TRUE(modMain_SQL::SetOption(QStringLiteral("자기전표만보기"), QStringLiteral("1")));
    f->Unload();
    f = Open<FrmSlip_invnmove>("FrmSlip_invnmove");
    f->hmDate()->SetText1(QStringLiteral("2026-12-01"));
    f->hmDate()->SetText2(QStringLiteral("2026-12-31"));
    QTest::keyClick(f, Qt::Key_F5);
    EXPECT_EQ(listed(), QStringList{"1"}) << "only the lines the user entered";
}

// ------------------------------------------------------------------ samples

TEST_F(GridWindowTest, SampleIssuesTypedChangedAndDeletedInTheGrid)
{
    REQUIRE_FIRM();
    using namespace SampCol;
    Exec("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, tcode, dealdate) "
         "VALUES ('261201019999', 1, 'C0000002', 1, 'P00001', 7, 1, CURDATE())");
    auto* f = Open<FrmSlip_samp>("FrmSlip_samp");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("샘플출고"));
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 1) << "an ordinary sale is never listed";
    EXPECT_EQ(sp->GetText(TCode, 1), QStringLiteral("2"));
    EXPECT_EQ(sp->GetText(TName, 1), QStringLiteral("샘플"));

    // The product before the customer is refused and sends the cursor there.
    TestEnv::Clear();
    TypeCell(sp, PName, 1, QStringLiteral("볼트"));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("고객명을 먼저 입력하세요.")));
    EXPECT_EQ(sp->ActiveCol(), CName);
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("tcode <> 1")), 0);

    TypeCell(sp, CName, 1, QStringLiteral("동해"));
    EXPECT_EQ(sp->GetText(CCode, 1), QStringLiteral("C0000002"));
    TypeCell(sp, Qnt, 1, QStringLiteral("5"));
    TypeCell(sp, PName, 1, QStringLiteral("볼트"));
    ASSERT_EQ(Count(QStringLiteral("sale"), QStringLiteral("tcode <> 1")), 1);
    const QString code = f->GetRowCode(1);
    EXPECT_EQ(code.size(), 12);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(ccode, '|', pcode, '|', qnt, '|', price, '|', total, '|', tcode) FROM sale WHERE code = '%1'")
                       .arg(code)),
              QStringLiteral("C0000002|P00001|5|1500|0|2"));
    EXPECT_EQ(Moved("P00001"), QStringList{"1/1=95"});
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000002")), 0);
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(TCode, 2), QStringLiteral("2")) << "the entry row repeats the kind";

    // Quantity 5 -> 2 gives 3 back; the warehouse moves the whole line.
    TypeCell(sp, Qnt, 1, QStringLiteral("2"));
    EXPECT_EQ(Moved("P00001"), QStringList{"1/1=98"});
    TypeCell(sp, SName, 1, QStringLiteral("제2"));
    EXPECT_EQ(Moved("P00001"), QStringList{"1/2=98"});
    TestEnv::Clear();
    TypeCell(sp, PNorm, 1, QStringLiteral("X"));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("규격은 수정할 수 없습니다.")));

    // A closed month: no change, the old text back.
    const QString month = Text(QStringLiteral("SELECT DATE_FORMAT(CURDATE(), '%Y%m')"));
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, month));
    TestEnv::Clear();
    TypeCell(sp, Qnt, 1, QStringLiteral("9"));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("마감된 월이기 때문에")));
    EXPECT_EQ(sp->GetText(Qnt, 1), QStringLiteral("2"));
    EXPECT_EQ(Moved("P00001"), QStringList{"1/2=98"});
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("000000")));

    // F4 on the line: deleted, its stock back.
    sp->setFocus();
    sp->SetActiveCell(Bigo, 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("tcode <> 1")), 0);
    EXPECT_TRUE(Moved("P00001").isEmpty());
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("code = '261201019999'")), 1);
    TestEnv::Clear();
    sp->SetActiveCell(Bigo, sp->MaxRows());
    f->btnRecDel()->click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("삭제할 출고자료를 선택하세요.")));
}

// The sample issue from the menu, every key to the focus: the warehouse,
// Enter over the kind, the customer (never its locked code cell), the
// product and its quantity, each where the caret stands, whether the clerk
// types at ease or ahead of the window.
TEST_F(GridWindowTest, ASampleIssueTypedByKeysNeverRestsOnTheLockedCustomerCode)
{
    REQUIRE_FIRM();
    for (const Pace pace : ClerkPaces()) {
        SCOPED_TRACE(Said(pace));
        Exec("DELETE FROM sale WHERE tcode <> 1");
        using namespace SampCol;
        auto* f = FromMenu<FrmSlip_samp>("FrmSlip_samp", true);
        ASSERT_NE(f, nullptr);
        fpSpread* sp = f->spList();
        ASSERT_EQ(sp->MaxRows(), 1);
        sp->setFocus();
        GoToCell(sp, SName, 1);
        struct Key {
            const char* typed;
            int col, row;  // where the caret stands after its Enter
        };
        const Key keys[] = {{"기본", TName, 1}, {"", CName, 1}, {"동해", PName, 1}, {"볼트", Qnt, 1}, {"5", PName, 2}};
        TypeCaretTable(keys, pace, sp);
        for (const auto& b : TestEnv::Boxes())
            ADD_FAILURE() << "box: " << b.prompt.toStdString();
        EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', ccode, scode, pcode, qnt, tcode)) FROM sale WHERE tcode <> 1")),
                  QStringLiteral("C0000002:1:P00001:5:2"));
    }
}

// Windows left open while the line under a shown code changes: a purge
// freed a sample's code and another workstation of the same login issued a
// new sample under it, or another workstation changed a transfer. F4 meets
// the line the row shows or nothing.
TEST_F(GridWindowTest, DeleteMeetsOnlyTheLineTheRowShows)
{
    REQUIRE_FIRM();
    fpSpread* ss = nullptr;
    QString code;
    ASSERT_NO_FATAL_FAILURE(IssueASample(ss, code));
    ASSERT_TRUE(db.Exec("DELETE FROM sale WHERE code = '" + code + "'"));  // the purge, its stock carried
    StockMove::SampleIssue other;
    {
        OtherWorkstation b(db);
        ASSERT_TRUE(b.Ok());
        other.dealdate = ss->GetText(SampCol::Date, 1);
        other.ccode = QStringLiteral("C0000001");
        other.pcode = QStringLiteral("P00001");
        other.pname = QStringLiteral("볼트");
        other.qnt = 7;
        ASSERT_EQ(StockMove::AddSample(other), StockMove::Outcome::Done);
    }
    ASSERT_EQ(other.code, code) << "the purge freed the code";

    auto* move = Open<FrmSlip_invnmove>("FrmSlip_invnmove");
    ASSERT_NE(move, nullptr);
    fpSpread* ms = move->spList();
    TypeCell(ms, MoveCol::OStoreName, 1, QStringLiteral("기본"));
    TypeCell(ms, MoveCol::IStoreName, 1, QStringLiteral("제2"));
    TypeCell(ms, MoveCol::PName, 1, QStringLiteral("볼트"));
    const long moveCode = move->GetRowCode(1);
    ASSERT_GT(moveCode, 0);
    {
        OtherWorkstation b(db);
        ASSERT_TRUE(b.Ok());
        StockMove::TransferChange c;
        c.qntDelta = 3;
        ASSERT_EQ(StockMove::ChangeTransfer(moveCode, c), StockMove::Outcome::Done);
    }
    const QStringList stock = Moved("P00001");
    const QString sample = Text("SELECT CONCAT(ccode, '|', qnt) FROM sale WHERE code = '" + code + "'");
    ASSERT_EQ(sample, QStringLiteral("C0000001|7"));
    for (const auto& [sp, col] : {std::pair{ss, int(SampCol::Bigo)}, std::pair{ms, int(MoveCol::Bigo)}})
        F4MeetsNothing(sp, col);
    EXPECT_EQ(Text("SELECT CONCAT(ccode, '|', qnt) FROM sale WHERE code = '" + code + "'"), sample);
    EXPECT_EQ(Text(QStringLiteral("SELECT qnt FROM invn_move WHERE code = %1").arg(moveCode)), QStringLiteral("4"));
    EXPECT_EQ(Moved("P00001"), stock);
}

TEST_F(GridWindowTest, QuickEntryAddsAPieceToTheSameLineOfTheDay)
{
    REQUIRE_FIRM();
    using namespace MoveCol;
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("동일상품한건처리"), QStringLiteral("1"));
    auto* f = Open<FrmSlip_invnmove>("FrmSlip_invnmove");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->fraProduct()->isVisible());
    fpSpread* sp = f->spList();
    TestEnv::Clear();
    f->fbProdInput()->SetCODE(QStringLiteral("P00001"));
    f->fbProdInput_AfterFind(true);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("입/출창고를 먼저입력하세요.")));
    TypeCell(sp, OStoreName, 1, QStringLiteral("기본"));
    TypeCell(sp, IStoreName, 1, QStringLiteral("제2"));
    for (int scan = 0; scan < 2; ++scan) {
        f->fbProdInput()->SetCODE(QStringLiteral("P00001"));
        f->fbProdInput_AfterFind(true);
    }
    // The cursor leaves the cell without another edit.
    sp->setFocus();
    sp->SetActiveCell(Bigo, 1);
    QApplication::processEvents();
    EXPECT_EQ(Count(QStringLiteral("invn_move")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT qnt FROM invn_move")), QStringLiteral("2"));
    EXPECT_EQ(sp->GetText(Qnt, 1), QStringLiteral("2"));
    EXPECT_EQ(Moved("P00001"), (QStringList{"1/1=98", "1/2=102"}));
}

// F10: the sheet of the active line (of the line above on the entry row)
// goes to the statement window with the line's day, sites and warehouses.
TEST_F(GridWindowTest, SheetKeyHandsTheLineToTheStatementWindow)
{
    REQUIRE_FIRM();
    FormRegistry::RegisterWithInit<FakePrnSale>(kPrnSale);
    FakePrnSale::starts.clear();
    modMain::CurUserCode = QStringLiteral("00");
    Exec("INSERT INTO invn_move (code, ocode_o, ocode_i, scode_o, scode_i, pcode, qnt, dealdate) VALUES "
         "(1, 1, 2, 2, 1, 'P00001', 1, CURDATE()), (2, 2, 1, 1, 1, 'P00001', 1, CURDATE())");
    auto* f = Open<FrmSlip_invnmove>("FrmSlip_invnmove");
    ASSERT_NE(f, nullptr);
    f->hcmbBPlace(0)->SetListIndex(0);
    QTest::keyClick(f, Qt::Key_F5);
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 3);
    const int own = f->GetRowCode(1) == 1 ? 1 : 2;
    const int other = 3 - own;
    // The entry row is the last row: the line above it prints.
    sp->SetActiveCell(MoveCol::Bigo, sp->MaxRows());
    TestEnv::Clear();
    QTest::keyClick(f, Qt::Key_F10);
    if (other == 2) {
        EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("출고 사업장이 로그인한 사용자의 사업장이 아닙니다.")));
        EXPECT_TRUE(FakePrnSale::starts.empty());
    }
    sp->SetActiveCell(MoveCol::Bigo, own);
    FakePrnSale::starts.clear();
    QTest::keyClick(f, Qt::Key_F10);
    ASSERT_EQ(FakePrnSale::starts.size(), 1u);
    const StatementStart& s = FakePrnSale::starts[0];
    EXPECT_EQ(s.date, sp->GetText(MoveCol::Date, own));
    EXPECT_TRUE(s.sample);
    EXPECT_TRUE(s.custLocked);
    EXPECT_EQ(s.caption, QStringLiteral("출고명세서 발행"));
    EXPECT_EQ(std::vector<int>({s.ocodeO, s.scodeO, s.ocodeI, s.scodeI}), std::vector<int>({1, 2, 2, 1}));
    sp->SetActiveCell(MoveCol::Bigo, other);
    FakePrnSale::starts.clear();
    TestEnv::Clear();
    QTest::keyClick(f, Qt::Key_F10);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("출고 사업장이 로그인한 사용자의 사업장이 아닙니다.")));
    EXPECT_TRUE(FakePrnSale::starts.empty());

    // The issue sheet of a sample line: its customer and day.
    Exec("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, tcode, dealdate) "
         "VALUES ('261201010001', 1, 'C0000002', 1, 'P00001', 7, 2, CURDATE())");
    auto* g = Open<FrmSlip_samp>("FrmSlip_samp");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->spList()->MaxRows(), 2);
    g->spList()->SetActiveCell(SampCol::Bigo, 2);
    QTest::keyClick(g, Qt::Key_F10);
    ASSERT_EQ(FakePrnSale::starts.size(), 1u);
    EXPECT_EQ(FakePrnSale::starts[0].custCode, QStringLiteral("C0000002"));
    EXPECT_EQ(FakePrnSale::starts[0].custName, QStringLiteral("동해유통"));
    EXPECT_TRUE(FakePrnSale::starts[0].sample);
    EXPECT_EQ(FakePrnSale::starts[0].ocodeO, 0);
}

// The road a clerk takes from the menu, every key to whatever holds the
// focus: the entry line's warehouses (Enter over the in site), then the
// product by its code, its quantity, a second product: each Enter leads to
// a cell that takes what is typed next, never to the locked code cell, and
// the [합 계] row follows every edit (never only the next 조회), whether the
// clerk types at ease or ahead of the window. Run offscreen and on displays
// of both sizes under a window manager.
TEST_F(GridWindowTest, AClerksKeysReachATypableCellAndTheTotalsFollowEachEdit)
{
    REQUIRE_FIRM();
    for (const Pace pace : ClerkPaces()) {
        SCOPED_TRACE(Said(pace));
        Exec("DELETE FROM invn_move");
        Exec("UPDATE invn_real SET qnt = 100 WHERE pcode <> '000000'");
        using namespace MoveCol;
        auto* f = FromMenu<FrmSlip_invnmove>("FrmSlip_invnmove", true);
        ASSERT_NE(f, nullptr);
        fpSpread* sp = f->spList();
        ASSERT_EQ(sp->MaxRows(), 1);
        ASSERT_TRUE(sp->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == sp)
            << "the grid takes the keys";
        EXPECT_EQ(sp->ActiveCol(), OStoreName);
        auto totals = [&] {
            return QStringList({f->spTotal()->FormattedText(Qnt, 1), f->spTotal()->FormattedText(Amount, 1)});
        };
        struct Key {
            const char* typed;
            int col, row;  // where the caret stands after its Enter
            const char* qnt;  // the total row's quantity and amount then
            const char* amount;
        };
        const Key keys[] = {
            {"기본", ISiteName, 1, "0", "0"},
            {"", IStoreName, 1, "0", "0"},
            {"제2", PName, 1, "0", "0"},
            {"P00001", Qnt, 1, "1", "1,000"},
            {"5", PName, 2, "5", "5,000"},
            {"너트", Qnt, 2, "6", "5,200"},
            {"3", PName, 3, "8", "5,600"},
        };
        TypeCaretTable(keys, pace, sp, [&](const Key& k) {
            EXPECT_EQ(totals(), QStringList({QString::fromUtf8(k.qnt), QString::fromUtf8(k.amount)}));
        });
        for (const auto& b : TestEnv::Boxes())
            ADD_FAILURE() << "box: " << b.prompt.toStdString();
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', scode_o, scode_i, pcode, qnt, price) ORDER BY code) FROM invn_move"),
                  QStringLiteral("1:2:P00001:5:1000,1:2:P00002:3:200"));
        EXPECT_EQ(Moved("P00001"), (QStringList{"1/1=95", "1/2=105"}));
        // A line deleted by F4: the total row follows too.
        sp->SetActiveCell(Bigo, 1);
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        QTest::keyClick(sp, Qt::Key_F4);
        EXPECT_EQ(totals(), QStringList({QStringLiteral("3"), QStringLiteral("600")}));
    }
}

TEST_F(GridWindowTest, AClerksKeysReachATypableCellOnEitherScreen)
{
    if (ondisplay::OnTheDisplay())
        return;
    for (const QSize screen : {QSize(1600, 1000), QSize(1024, 768)})
        ondisplay::RunOnDisplay("GridWindowTest.AClerksKeysReachATypableCellAndTheTotalsFollowEachEdit", screen,
                                &ondisplay::kLoaded);
}

#include "test_stockmove_windows.moc"

// A sample's twin: another workstation of the same login deletes the line
// the window shows and issues the same sample again, which takes the freed
// code. Neither F4 nor a quantity typed on the row meets it.
TEST_F(GridWindowTest, ASampleRowNeverMeetsTheTwinThatTookItsCode)
{
    REQUIRE_FIRM();
    fpSpread* ss = nullptr;
    QString code;
    ASSERT_NO_FATAL_FAILURE(IssueASample(ss, code));
    StockMove::SampleIssue shown;
    ASSERT_TRUE(StockMove::LoadSample(code, shown));
    {
        OtherWorkstation b(db);
        ASSERT_TRUE(b.Ok());
        ASSERT_EQ(StockMove::RemoveSample(code), StockMove::Outcome::Done);
        StockMove::SampleIssue twin;
        twin.dealdate = shown.dealdate;
        twin.ccode = shown.ccode;
        twin.pcode = shown.pcode;
        twin.pname = shown.pname;
        twin.qnt = shown.qnt;
        twin.price = shown.price;
        ASSERT_EQ(StockMove::AddSample(twin), StockMove::Outcome::Done);
        ASSERT_EQ(twin.code, code) << "the code came free";
    }
    const QString line = QStringLiteral("SELECT CONCAT_WS('|', ccode, pcode, qnt, price, rowno) FROM sale WHERE code = '%1'").arg(code);
    const QString twin = Text(line);
    ASSERT_TRUE(twin.startsWith(shown.ccode + QStringLiteral("|P00001|5|"))) << twin.toStdString();
    const QStringList stock = Moved("P00001");

    F4MeetsNothing(ss, SampCol::Bigo);
    TestEnv::Clear();
    TypeCell(ss, SampCol::Qnt, 1, QStringLiteral("8"));
    EXPECT_TRUE(TestEnv::HasBox(ChangedElsewhere::GoneText())) << "quantity";
    EXPECT_EQ(Text(line), twin);
    EXPECT_EQ(Moved("P00001"), stock);
}

// The quantity of a sample issue typed while the server goes, before and
// at the commit: one box, a true one (not saved, or not known),
// the row as the database holds the line when that is known, the stock
// as the line.
namespace {
struct SampleLoss {
    const char* what;
    QByteArray at;
    CutRelay::When when;
    CutRelay::Then then;
    double stored;   // the line's quantity in the database afterwards
    int box;         // 0 none, 1 not saved, 2 not known
};
void PrintTo(const SampleLoss& c, std::ostream* os) { *os << c.what; }
const SampleLoss kSampleLosses[] = {
    {"the line's write", "UPDATE sale", CutRelay::When::Before, CutRelay::Then::Gone, 5, 1},
    {"the stock's posting", "INTO invn_real", CutRelay::When::Before, CutRelay::Then::Gone, 5, 1},
    {"the commit unsent, server back", "COMMIT", CutRelay::When::Before, CutRelay::Then::Back, 5, 1},
    {"the commit's reply, server gone", "COMMIT", CutRelay::When::Reply, CutRelay::Then::Gone, 2, 2},
    {"the commit's reply, server back", "COMMIT", CutRelay::When::Reply, CutRelay::Then::Back, 2, 0},
};
}

class SampleLossTest : public GridWindowTest, public ::testing::WithParamInterface<SampleLoss> {
protected:
    CutRelay relay;
};

TEST_P(SampleLossTest, OneTrueBoxAndTheRowAsTheDatabaseHoldsIt)
{
    REQUIRE_FIRM();
    const SampleLoss& k = GetParam();
    fpSpread* ss = nullptr;
    QString code;
    ASSERT_NO_FATAL_FAILURE(IssueASample(ss, code));
    auto c = std::make_unique<cMySQL>();
    ASSERT_TRUE(c->real_connect(QStringLiteral("127.0.0.1"), TestDb::User(), TestDb::Password(), db.Name(), relay.Port(), QString(),
                                0, true));
    modMySQL_Func::g_oMySQL[0] = std::move(c);
    relay.CutAt(k.at, k.when, k.then);
    TestEnv::Clear();
    TypeCell(ss, SampCol::Qnt, 1, QStringLiteral("2"));
    EXPECT_TRUE(relay.Cut());
    relay.Back();
    QStringList shown;
    for (const TestEnv::Box& b : TestEnv::Boxes())
        shown << b.prompt;
    const QString expected = k.box == 1 ? cMySQL::ServerLostText() : k.box == 2 ? cMySQL::UnknownOutcomeText() : QString();
    EXPECT_EQ(shown.join(QStringLiteral("\n----\n")).toStdString(), expected.toStdString());
    EXPECT_DOUBLE_EQ(VbVal(Text(QStringLiteral("SELECT qnt FROM sale WHERE code = '%1'").arg(code))), k.stored);
    EXPECT_EQ(Moved("P00001"), QStringList{QStringLiteral("1/1=%1").arg(100 - k.stored)});
    if (k.box != 2)
        EXPECT_DOUBLE_EQ(VbVal(ss->GetText(SampCol::Qnt, 1)), k.stored) << "the row shows the line as stored";
}

INSTANTIATE_TEST_SUITE_P(LostAt, SampleLossTest, ::testing::ValuesIn(kSampleLosses),
                         [](const ::testing::TestParamInfo<SampleLoss>& i) {
                             std::string s = i.param.what;
                             for (char& ch : s)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return s;
                         });
