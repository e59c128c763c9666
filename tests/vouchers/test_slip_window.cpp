// The voucher window FrmSlip_sale on the fixture firm: opening in both
// modes, a sale typed as a user types it, the guards of the cell edit, the
// lookup cells, the customer lookup and the list, panel and totals.
#include "SlipWindowFixture.h"
#include "core/db/JobGuard.h"
#include "support/CutCells.h"
#include "support/LockWatch.h"
#include "support/TableHold.h"
#include "support/WorkArea.h"
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

TEST_F(SlipWindow, OpensInEitherModeFromTheStartAndListsNothingWithoutCustomer)
{
    REQUIRE_FIRM();
    FrmSlip_sale* s = Open(1, {}, {});
    EXPECT_EQ(s->Caption(), QStringLiteral("매출전표 등록"));
    EXPECT_EQ(s->btnPay()->text(), QStringLiteral("입금 F5  "));
    // Row 0 is the heading row of the totals grid, so this reads a column title that depends on
    // the mode and not a figure.
    EXPECT_EQ(s->spSum()->GetText(7, 0), QStringLiteral("미수금"));
    EXPECT_EQ(s->spList()->MaxRows(), 0) << "no customer: no input line";
    EXPECT_FALSE(s->spList()->IsColHidden(COL_DEALNO));
    EXPECT_TRUE(s->spList()->IsColHidden(SlipCol::ShelfLife));
    EXPECT_EQ(s->Table(), QStringLiteral("sale"));
    // The sales window is closed before the purchase window opens, so the second set of checks
    // cannot read a window still in the other mode.
    s->Unload();

    FrmSlip_sale* b = Open(0, QStringLiteral("C0000001"), QStringLiteral("2026-12"));
    EXPECT_EQ(b->Caption(), QStringLiteral("매입전표 등록"));
    EXPECT_EQ(b->btnPay()->text(), QStringLiteral("출금 F5  "));
    EXPECT_EQ(b->spSum()->GetText(6, 0), QStringLiteral("지불"));
    EXPECT_TRUE(b->spList()->IsColHidden(COL_DEALNO));
    // The two modes hide opposite sets: purchases lose the block from TradeType to Count but show
    // ShelfLife, which sales hide. A column added inside that block is therefore expected to be
    // hidden for purchases.
    for (int c = SlipCol::TradeType; c <= SlipCol::Count; ++c)
        EXPECT_TRUE(b->spList()->IsColHidden(c)) << c;
    EXPECT_FALSE(b->spList()->IsColHidden(SlipCol::ShelfLife));
    EXPECT_TRUE(b->optListDay(1)->isChecked()) << "a year and month lists the month";
    EXPECT_EQ(b->Table(), QStringLiteral("buy"));
    EXPECT_EQ(b->spList()->MaxRows(), 1) << "only the input line";
    // The input line carries the mark Y and already names the current user as staff before
    // anything is typed.
    EXPECT_EQ(b->spList()->GetText(SlipCol::InputMark, 1), QStringLiteral("Y"));
    EXPECT_EQ(b->spList()->GetText(SlipCol::ChargeName, 1), modMain::CurUserName);
}

TEST_F(SlipWindow, ASaleTypedByKeysIsStoredWithBalanceAndStock)
{
    REQUIRE_FIRM();
    // The customer by part of its name.
    FrmSlip_sale* f = OpenOnCustomer(QStringLiteral("한빛"));
    // The name part has to lead to this one customer, since the counts and balances below are read
    // by the fixed code C0000001.
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(sp->ActiveCol(), SlipCol::PName);
    // Keys go to whatever cell is active, so the order of the calls below also tests where the
    // cursor moves after each Enter.
    auto typeKeys = [&](const QString& text) { TypeInCell(sp, text); };
    // A barcode, Enter: the line is stored and the cursor waits in the quantity.
    typeKeys(QStringLiteral("8801"));
    // The product alone is enough to store a line; quantity and price typed later change that
    // stored line instead of adding another.
    ASSERT_EQ(Count("sale", "ccode = 'C0000001'"), 1);
    EXPECT_EQ(sp->GetText(SlipCol::PCode, 1), QStringLiteral("P00001"));
    EXPECT_EQ(sp->MaxRows(), 2) << "a new input line below";
    EXPECT_EQ(sp->ActiveRow(), 1);
    EXPECT_EQ(sp->ActiveCol(), SlipCol::Qnt);
    typeKeys(QStringLiteral("3"));
    EXPECT_EQ(sp->ActiveCol(), SlipCol::Price);
    typeKeys(QStringLiteral("1200"));
    // The line code in the grid is the key to the stored row, so the checks that follow read
    // exactly the line being edited.
    const QString code = sp->GetText(COL_SALENO, 1);
    EXPECT_DOUBLE_EQ(Col("sale", code, "qnt"), 3);
    EXPECT_DOUBLE_EQ(Col("sale", code, "price"), 1200);
    // 3 x 1200 = 3600, and the tax of 360 comes on top because this customer's prices do not
    // include it.
    EXPECT_DOUBLE_EQ(Col("sale", code, "amount"), 3600);
    EXPECT_DOUBLE_EQ(Col("sale", code, "tax"), 360);
    // The next line by name, through the product picker.
    ASSERT_TRUE(sp->SetActiveCell(SlipCol::PName, sp->MaxRows()));
    // A name instead of a barcode goes through the picker, which the fixture answers; the count of
    // 1 also proves that the barcode above opened none.
    typeKeys(QStringLiteral("너트"));
    EXPECT_EQ(pickerShown, 1);
    ASSERT_EQ(Count("sale", "ccode = 'C0000001'"), 2);
    EXPECT_EQ(sp->GetText(SlipCol::PCode, 2), QStringLiteral("P00002"));
    EXPECT_EQ(sp->GetText(SlipCol::Proof, 2), QStringLiteral("면세계산서")) << "tax-free product";
    // The tax-free proof has to reach the database as well as the grid, because a later listing
    // reads it from there.
    EXPECT_EQ(Text("SELECT proof FROM sale WHERE pcode = 'P00002'"), QStringLiteral("면세계산서"));
    typeKeys(QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(Num("SELECT qnt FROM sale WHERE pcode = 'P00002'"), 4);

    // Sales take stock out without stopping at zero: 3 and 4 sold leave -3 and -4 in the first
    // warehouse.
    EXPECT_DOUBLE_EQ(Stock("P00001", 1, 1), -3);
    EXPECT_DOUBLE_EQ(Stock("P00002", 1, 1), -4);
    // Column 7 has to match the balance kept with the customer, and column 5 the sum of the stored
    // line totals, so the totals grid is checked against two separate sources.
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(7, 1)), SaleBaln("C0000001"));
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(5, 1)), Num("SELECT SUM(total) FROM sale WHERE ccode = 'C0000001'"));
    ExpectRowsShowTheStoredLines(f);
    ExpectConsistent();
}

// Lines whose quantity changes after the product: each row's total follows
// (10 x 10,000, 4 x 25,000, 5 x 10,000 on a customer with tax included).
TEST_F(SlipWindow, EveryShownColumnFollowsTheQuantityTyped)
{
    REQUIRE_FIRM();
    // The prices are changed before the window opens and before any line is typed, so each line
    // takes the new price when its product is entered.
    Exec("UPDATE product_d SET saleprice = 10000 WHERE pcode = 'P00001'");
    Exec("UPDATE product_d SET saleprice = 25000 WHERE pcode = 'P00002'");
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000002"));
    // The third line repeats the first barcode. It must become a row of its own with 5 x 10,000 =
    // 50,000 and leave the 100,000 of row 1 alone.
    const struct { const char* barcode; const char* qnt; double total; } lines[] = {
        {"8801", "10", 100000}, {"8802", "4", 100000}, {"8801", "5", 50000}};
    int row = 0;
    for (const auto& l : lines) {
        Type(f, SlipCol::PName, Entry(f), QString::fromLatin1(l.barcode));
        // Each product typed on the input line turns that line into a stored row, so the counter
        // names the row whose quantity comes next.
        ++row;
        Type(f, SlipCol::Qnt, row, QString::fromLatin1(l.qnt));
        EXPECT_DOUBLE_EQ(VbVal(f->spList()->GetText(SlipCol::Total, row)), l.total) << "line " << row;
    }
    {
        SCOPED_TRACE("as typed");
        ExpectRowsShowTheStoredLines(f);
    }
    SCOPED_TRACE("listed again");
    // The listing shows the same.
    f->InitForm(SlipStart{1, QStringLiteral("C0000002"), {}, QStringLiteral("2026-12-16"), {}});
    ExpectRowsShowTheStoredLines(f);
}

TEST_F(SlipWindow, ProductEntryByCodeBarcodeAndSet)
{
    REQUIRE_FIRM();
    // The UPDATE changes nothing when the option has no row yet, and the INSERT adds one just in
    // that case; together they set the value either way without a duplicate.
    Exec("UPDATE options SET optvalue = '1' WHERE optname = '세트상품처리방식'");
    Exec("INSERT INTO options (optname, optvalue) SELECT '세트상품처리방식', '1' FROM DUAL WHERE NOT EXISTS "
         "(SELECT 1 FROM options WHERE optname = '세트상품처리방식')");
    Exec("UPDATE product_m SET bcode = '8803' WHERE code = 'P00003'");
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    // A product code typed in full.
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("P00002"));
    EXPECT_EQ(f->spList()->GetText(SlipCol::PCode, 1), QStringLiteral("P00002"));
    // A complete product code is unambiguous, so the picker must stay closed.
    EXPECT_EQ(pickerShown, 0);
    // A set by its barcode: one line per component.
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8803"));
    // The set itself is not stored, its parts are: two of P00001 and one line of P00002. With the
    // P00002 typed before, that makes three lines, and the input line becomes row 4.
    EXPECT_EQ(Count("sale", "ccode = 'C0000003' AND pcode = 'P00001'"), 1);
    EXPECT_EQ(Count("sale", "ccode = 'C0000003' AND pcode = 'P00002'"), 2);
    EXPECT_DOUBLE_EQ(Num("SELECT qnt FROM sale WHERE ccode = 'C0000003' AND pcode = 'P00001'"), 2);
    EXPECT_EQ(Entry(f), 4);
    // Nothing found: the cell goes back and nothing is stored.
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("없는상품"));
    // The count stays at the three lines from above, so the unknown name has neither stored a line
    // nor touched an earlier one.
    EXPECT_EQ(Count("sale", "ccode = 'C0000003'"), 3);
    EXPECT_EQ(f->spList()->GetText(SlipCol::PName, Entry(f)), QString());
    EXPECT_TRUE(HasBox(QStringLiteral("상품이(가) 등록되어 있지 않습니다.")));
    ExpectConsistent();
}

namespace {
// One row of the table describes one edit of a stored line: the state prepared, the cell and text
// typed, the answers given, and the box and stored values expected.
struct GuardCase {
    const char* what;
    // Runs after the line is stored and before the window lists it again, so the window sees the
    // prepared state; an empty function means no preparation.
    std::function<void(SlipTest&, FrmSlip_sale*)> setup;
    int col;
    const char* typed;
    // Copying an initializer_list does not copy its elements. The cases work because kGuards is
    // static and keeps them alive; a case built from a temporary would leave this list dangling.
    std::initializer_list<int> answers;
    const char* box;        // part of the box shown ("" none)
    double qnt, price;      // the stored line afterwards
};
// GoogleTest prints the parameter of a failed case through this function, so the report shows the
// case's name instead of raw bytes.
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.what; }
class SlipGuards : public SlipWindow, public ::testing::WithParamInterface<GuardCase> {};

// Each case starts from quantity 2 at price 1000. The quantity limit is inclusive: 999999 passes
// silently, 1000000 asks, No keeps 2 and Yes stores it. A typed total is divided by the quantity,
// 2400 / 2 = 1200, while 2000 equals the present total and changes nothing.
const GuardCase kGuards[] = {
    {"quantity at the limit passes", {}, SlipCol::Qnt, "999999", {}, "", 999999, 1000},
    {"quantity above the limit answered no", {}, SlipCol::Qnt, "1000000", {modMsgBox::AnsNo}, "입력한 수량이 너무 큽니다", 2,
     1000},
    {"quantity above the limit answered yes", {}, SlipCol::Qnt, "1000000", {modMsgBox::AnsYes}, "입력한 수량이 너무 큽니다",
     1000000, 1000},
    {"tax invoice refuses", [](SlipTest& t, FrmSlip_sale*) { t.Exec("UPDATE sale SET taxlistno = '1' WHERE ccode = 'C0000003'"); },
     SlipCol::Qnt, "5", {}, "계산서가 발행된 전표는 수정할 수 없습니다.", 2, 1000},
    {"closed month refuses", [](SlipTest& t, FrmSlip_sale*) { t.Exec("UPDATE options SET optvalue = '202612' WHERE optname = '마감년월'"); },
     SlipCol::Qnt, "5", {}, "마감된 월이기 때문에", 2, 1000},
    {"statement only for the administrator",
     [](SlipTest& t, FrmSlip_sale* f) {
         // The statement number alone does not refuse the edit here; the setting on the next line
         // restricts such lines to the administrator, and the user of this case is another.
         t.Exec("UPDATE sale SET deallistno = '261216010001' WHERE ccode = 'C0000003'");
         f->setProperty("m_iAllowEditSale", 1);
     },
     SlipCol::Qnt, "5", {}, "명세표 발행된 자료는 관리자만", 2, 1000},
    {"a total becomes the unit price", {}, SlipCol::Total, "2400", {}, "", 2, 1200},
    {"the same total changes nothing", {}, SlipCol::Total, "2000", {}, "", 2, 1000},
    {"price typed", {}, SlipCol::Price, "1500", {}, "", 2, 1500},
};
}

TEST_P(SlipGuards, OfTheCellEdit)
{
    REQUIRE_FIRM();
    const GuardCase& c = GetParam();
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8802"));
    Type(f, SlipCol::Qnt, 1, QStringLiteral("2"));
    ASSERT_EQ(Count("sale", "ccode = 'C0000003'"), 1);
    // Product and stored line are put on the same price, so the starting point is 2 x 1000 = 2000
    // whatever the fixture charges for P00002.
    Exec("UPDATE product_d SET saleprice = 1000 WHERE pcode = 'P00002'");
    Exec("UPDATE sale SET price = 1000, amount = 2000, total = 2000 WHERE ccode = 'C0000003'");
    if (c.setup)
        c.setup(*this, f);
    // The direct updates went past the window. Without listing again it would still show the old
    // line, and the edit could be refused as a line changed elsewhere instead of meeting the guard
    // under test.
    f->DispSlipList(false, QString());
    // Boxes from typing the line are dropped here, because a case without an expected box requires
    // that none at all was shown.
    TestEnv::Clear();
    TestEnv::QueueAnswers(c.answers);
    Type(f, c.col, 1, QString::fromUtf8(c.typed));
    if (*c.box)
        EXPECT_TRUE(HasBox(QString::fromUtf8(c.box)));
    else
        EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().value(0).prompt.toStdString();
    // A refused edit must leave both sides alone, so quantity and price are read from the database
    // and then from the grid.
    EXPECT_DOUBLE_EQ(Num("SELECT qnt FROM sale WHERE ccode = 'C0000003'"), c.qnt);
    EXPECT_DOUBLE_EQ(Num("SELECT price FROM sale WHERE ccode = 'C0000003'"), c.price);
    EXPECT_DOUBLE_EQ(VbVal(f->spList()->GetText(SlipCol::Qnt, 1)), c.qnt) << "the grid shows what is stored";
    EXPECT_DOUBLE_EQ(VbVal(f->spList()->GetText(SlipCol::Price, 1)), c.price);
}
INSTANTIATE_TEST_SUITE_P(Table, SlipGuards, ::testing::ValuesIn(kGuards), CaseName<GuardCase>);

// The window still shows quantity 2 when another workstation makes it 5:
// a price typed on the row is refused with the stored line shown, and typed
// again on that line it is stored with amounts of quantity 5.
TEST_F(SlipWindow, APriceTypedOnALineChangedElsewhereIsRefused)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8802"));
    Type(f, SlipCol::Qnt, 1, QStringLiteral("2"));
    ASSERT_EQ(Count("sale", "ccode = 'C0000003'"), 1);
    // The price is remembered from the database because the refused edit has to leave just this
    // value behind, whatever P00002 costs.
    const double price = Num("SELECT price FROM sale WHERE ccode = 'C0000003'");
    // The other workstation's change is made consistent, with amount and total at price x 5, so
    // the refusal can come just from the line differing from what the window shows.
    Exec("UPDATE sale SET qnt = 5, amount = price * 5, tax = 0, total = price * 5 WHERE ccode = 'C0000003'");
    TestEnv::Clear();
    Type(f, SlipCol::Price, 1, QStringLiteral("1500"));
    EXPECT_TRUE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다")));
    EXPECT_DOUBLE_EQ(Num("SELECT price FROM sale WHERE ccode = 'C0000003'"), price);
    EXPECT_DOUBLE_EQ(VbVal(f->spList()->GetText(SlipCol::Qnt, 1)), 5) << "the grid shows what is stored";
    EXPECT_DOUBLE_EQ(VbVal(f->spList()->GetText(SlipCol::Price, 1)), price);
    TestEnv::Clear();
    // The refusal has refreshed the row, so the same keys now start from quantity 5 and give 5 x
    // 1500 = 7500.
    Type(f, SlipCol::Price, 1, QStringLiteral("1500"));
    EXPECT_FALSE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다")));
    EXPECT_EQ(Text("SELECT CONCAT(qnt, '|', price, '|', amount + tax) FROM sale WHERE ccode = 'C0000003'"),
              QStringLiteral("5|1500|7500"));
}

TEST_F(SlipWindow, EntryRowCellsAfterTheProductWaitForIt)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    // With no line stored yet, row 1 is the input line; a quantity there has no product to belong
    // to and must be cleared again.
    Type(f, SlipCol::Qnt, 1, QStringLiteral("5"));
    EXPECT_TRUE(HasBox(QStringLiteral("상품명을 먼저 입력하세요.")));
    EXPECT_EQ(f->spList()->GetText(SlipCol::Qnt, 1), QString());
    EXPECT_EQ(Count("sale", "ccode = 'C0000003'"), 0);
}

TEST_F(SlipWindow, ChangeQuestionsOfThisAndOtherMonths)
{
    REQUIRE_FIRM();
    // The setting is stored as 0 so that the window asks before a change; the window is opened
    // afterwards and starts with it.
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", QStringLiteral("전표수정묻지않기"), "0");
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"), QStringLiteral("2026-11-10"));
    // Answers have to be queued before the keys, because the box is answered while the typing is
    // still being handled.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    EXPECT_TRUE(HasBox(QStringLiteral("이번달 자료가 아닙니다.")));
    ASSERT_EQ(Count("sale", "ccode = 'C0000003'"), 1);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    Type(f, SlipCol::Qnt, 1, QStringLiteral("7"));
    EXPECT_TRUE(HasBox(QStringLiteral("이번달 자료가 아닙니다.")));
    // Answering No must undo the edit in both places: the stored line keeps the 1 it was entered
    // with, and the cell returns to it.
    EXPECT_DOUBLE_EQ(Num("SELECT qnt FROM sale WHERE ccode = 'C0000003'"), 1);
    EXPECT_EQ(f->spList()->GetText(SlipCol::Qnt, 1), QStringLiteral("1")) << "the old quantity is back";
}

TEST_F(SlipWindow, CreditLimitCountsTheNewLine)
{
    REQUIRE_FIRM();
    // At a price of 1000 the limit of 5000 allows five pieces: 6 would make 6000 and is refused,
    // while 5 reaches exactly 5000 and is stored.
    Exec("UPDATE customer SET limitbaln = 5000 WHERE code = 'C0000003'");
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    ASSERT_EQ(Count("sale", "ccode = 'C0000003'"), 1) << "1000 within 5000";
    TestEnv::Clear();
    Type(f, SlipCol::Qnt, 1, QStringLiteral("6"));
    EXPECT_TRUE(HasBox(QStringLiteral("초과되어 더 이상 자료를 입력할 수 없습니다.")));
    EXPECT_DOUBLE_EQ(Num("SELECT qnt FROM sale WHERE ccode = 'C0000003'"), 1);
    // The edit is measured by its new total and not added to the old one: 5000 passes, although
    // 1000 + 5000 would not.
    Type(f, SlipCol::Qnt, 1, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(Num("SELECT qnt FROM sale WHERE ccode = 'C0000003'"), 5);
    TestEnv::Clear();
    // A new line that would pass the limit is not stored.
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    EXPECT_TRUE(HasBox(QStringLiteral("초과되어 더 이상 자료를 입력할 수 없습니다.")));
    // The stored line already uses up the 5000, so one more piece at 1000 is too much and the
    // count stays at 1.
    EXPECT_EQ(Count("sale", "ccode = 'C0000003'"), 1);
    // Stop state 2 lifts the limit for the time being.
    Exec("UPDATE customer SET salestop = 2 WHERE code = 'C0000003'");
    // The customer row was changed behind the open window, so the window is told to take up the
    // new stop state before the next line is typed.
    f->SyncUpdateCust();
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    EXPECT_EQ(Count("sale", "ccode = 'C0000003'"), 2);
    ExpectConsistent();
}

TEST_F(SlipWindow, DayAndStaffCells)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"), QStringLiteral("2026-11-10"));
    // With the question about changes switched off, the November lines below can be typed without
    // queued answers.
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", QStringLiteral("전표수정묻지않기"), "1");
    f->setProperty("m_iNoLOCK", 1);
    const int e = Entry(f);
    // The typed day is joined to the window's month, so 31 becomes 2026-11-31, which does not
    // exist, and the cell returns to 10.
    Type(f, SlipCol::Day, e, QStringLiteral("31"));
    EXPECT_TRUE(HasBox(QStringLiteral("2026-11-31는 올바른 날짜가 아닙니다.")));
    EXPECT_EQ(f->spList()->GetText(SlipCol::Day, e), QStringLiteral("10"));
    // A single digit is padded to two, and the new day also becomes the window's working day,
    // which the stored line and the next input line then take.
    Type(f, SlipCol::Day, e, QStringLiteral("7"));
    EXPECT_EQ(f->spList()->GetText(SlipCol::Day, e), QStringLiteral("07"));
    EXPECT_EQ(f->WorkDay(), QStringLiteral("07"));
    Type(f, SlipCol::PName, e, QStringLiteral("8801"));
    EXPECT_EQ(Text("SELECT dealdate FROM sale WHERE ccode = 'C0000003'"), QStringLiteral("2026-11-07"));
    EXPECT_EQ(f->spList()->GetText(SlipCol::Day, Entry(f)), QStringLiteral("07")) << "the next line's day";

    // Staff: one, none and many matches.
    struct { const char* word; int shown; const char* code; bool box; } cases[] = {
        {"영희", 0, "02", false}, {"없는사람", 0, "02", true}, {"", 1, "00", false}};
    for (const auto& c : cases) {
        pickerShown = 0;
        TestEnv::Clear();
        Type(f, SlipCol::ChargeName, 1, QString::fromUtf8(c.word));
        EXPECT_EQ(pickerShown, c.shown) << c.word;
        EXPECT_EQ(Text("SELECT charge FROM sale WHERE ccode = 'C0000003'"), QString::fromLatin1(c.code)) << c.word;
        EXPECT_EQ(HasBox(QStringLiteral("등록되어 있지 않습니다")), c.box) << c.word;
    }
}

TEST_F(SlipWindow, CourierAndMarketCellsKeepTheOldValueWhenNothingIsChosen)
{
    REQUIRE_FIRM();
    // The picker offers two couriers. The fixture's choice among them decides the result of the
    // word that matches both.
    modMain_Search::RegisterPicker(QStringLiteral("fBDeliver_Search"), [] {
        return std::make_unique<NamePicker>(QStringList{QStringLiteral("한진택배"), QStringLiteral("한국택배")});
    });
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    Type(f, SlipCol::Deliver, 1, QStringLiteral("한진"));  // one match
    EXPECT_EQ(f->spList()->GetText(SlipCol::DeliverCode, 1), QStringLiteral("2"));
    // The grid holds the courier's name and code, while the sale row stores the code, so both
    // sides are compared.
    EXPECT_EQ(Num("SELECT c_deliver FROM sale WHERE ccode = 'C0000003'"), 2);
    Type(f, SlipCol::Deliver, 1, QStringLiteral("택배"));  // two: the picker's choice
    EXPECT_EQ(f->spList()->GetText(SlipCol::Deliver, 1), QStringLiteral("한진택배"));
    // An unknown courier leads to the question whether to add it; No has to bring back the earlier
    // name and leave code 2 stored.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    Type(f, SlipCol::Deliver, 1, QStringLiteral("우체국"));  // none, no new courier
    EXPECT_EQ(f->spList()->GetText(SlipCol::Deliver, 1), QStringLiteral("한진택배"));
    EXPECT_EQ(Num("SELECT c_deliver FROM sale WHERE ccode = 'C0000003'"), 2);
    // A master whose picker this program does not hold takes nothing.
    TestEnv::Clear();
    Type(f, SlipCol::Market, 1, QStringLiteral("쿠팡"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(f->spList()->GetText(SlipCol::Market, 1), QString());
}

TEST_F(SlipWindow, StoppedCustomerIsRefusedUnlessTheAdministratorMayTrade)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET salestop = 1 WHERE code = 'C0000003'");
    FrmSlip_sale* f = Open(1, {}, QStringLiteral("2026-12-16"));
    // Name and code are set by hand and AfterFind is called with true, which stands for a lookup
    // that found this customer.
    f->fbCust()->SetText(QStringLiteral("서해물산"));
    f->fbCust()->SetCODE(QStringLiteral("C0000003"));
    f->fbCust_AfterFind(true);
    EXPECT_TRUE(HasBox(QStringLiteral("는『거래중지』업체입니다.")));
    // The refusal has to leave nothing to type into: no input line, no customer code and a
    // disabled product box.
    EXPECT_EQ(f->spList()->MaxRows(), 0);
    EXPECT_TRUE(f->fbCust()->CODE().isEmpty());
    EXPECT_FALSE(f->fbProdInput()->Enabled());

    // User 00 acts as the administrator here, and the option lets that user trade with stopped
    // customers; the window is opened anew so that it starts under both.
    modMain::CurUserCode = QStringLiteral("00");
    Exec("UPDATE options SET optvalue = '1' WHERE optname = '기능제한_거래중지'");
    f->Unload();
    f = Open(1, {}, QStringLiteral("2026-12-16"));
    TestEnv::Clear();
    f->fbCust()->SetText(QStringLiteral("서해물산"));
    f->fbCust()->SetCODE(QStringLiteral("C0000003"));
    f->fbCust_AfterFind(true);
    // The administrator is still told about the stop, but the line typed afterwards goes in.
    EXPECT_TRUE(HasBox(QStringLiteral("관리자는 처리가능합니다.")));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    EXPECT_EQ(Count("sale", "ccode = 'C0000003'"), 1);
}

TEST_F(SlipWindow, ListPanelAndTotalsHideNothing)
{
    REQUIRE_FIRM();
    // These lines are saved through the fixture and not typed in the window, so the window later
    // opens on data it did not write.
    QString a = NewLine("P00001", "2");
    QString b = NewLine("P00002", "3", QStringLiteral("너트"));
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    // A product without this site's row, a customer without a group.
    Exec("DELETE FROM product_d WHERE pcode = 'P00002' AND ocode = 1");
    Exec("UPDATE customer SET gcode = 999, ceoname = '홍길동', limitbaln = 90000 WHERE code = 'C0000001'");
    // The receipt feeds two columns: its amount of 1000 appears as paid, and its discount of 300
    // is added to the discount column.
    Exec("INSERT INTO receive (ocode, ccode, dealdate, amount, dc) VALUES (1, 'C0000001', '2026-12-16', 1000, 300)");
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000001"));
    EXPECT_EQ(f->spList()->MaxRows(), 3) << "two lines and the input line";
    EXPECT_EQ(f->pnlInfo(0)->Caption(), QStringLiteral("홍길동"));
    EXPECT_EQ(f->pnlInfo(5)->Caption(), QStringLiteral("90000"));
    EXPECT_EQ(f->txtInput(2)->text(), QStringLiteral("기본단가"));
    f->DispSumInfo(QStringLiteral("2026-12-16"), false);
    const double total = Num("SELECT SUM(total) FROM sale WHERE ccode = 'C0000001'");
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(5, 1)), total);
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(6, 1)), 1000);
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(4, 1)), 300) << "receipt discounts add to the discount";
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(7, 1)), SaleBaln("C0000001"));
    // The day view shows the day, the month view the month; InitForm puts
    // the cursor on the line it was given.
    NewLine("P00001", "1");
    // The newest line moves to the 20th, which puts it outside the day but inside the month. The
    // inner select is wrapped once more because MySQL refuses a subquery that reads the table
    // being updated directly.
    Exec("UPDATE sale SET dealdate = '2026-12-20' WHERE code = (SELECT MAX(code) FROM (SELECT code FROM sale) x)");
    f->Unload();
    // A year and month opens the month view with three lines and the input line, so four rows; the
    // code of the second line puts the cursor on row 2.
    f = Open(1, QStringLiteral("C0000001"), QStringLiteral("2026-12"), b);
    EXPECT_EQ(f->spList()->MaxRows(), 4);
    EXPECT_EQ(f->spList()->ActiveRow(), 2);
    // A day picked in the month of the month view changes only the day.
    f->MonthView1_DateClick(QDate(2026, 12, 16));
    EXPECT_EQ(f->WorkDay(), QStringLiteral("16"));
    EXPECT_EQ(f->spList()->MaxRows(), 4);
    // Switching to the day view stores the choice in the settings and drops the line of the 20th:
    // two lines and the input line remain.
    f->optListDay(0)->setChecked(true);
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), "Config", QStringLiteral("전표일월설정"), "x"), QStringLiteral("0"));
    EXPECT_EQ(f->spList()->MaxRows(), 3);
}

TEST_F(SlipWindow, TheProductBoxAddsToTheSameDaysLine)
{
    REQUIRE_FIRM();
    // With this setting a product already on the day's voucher gets a higher quantity instead of a
    // second line.
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", QStringLiteral("동일상품한건처리"), "1");
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    f->fbCust_AfterFind(true);
    ASSERT_TRUE(f->fbProdInput()->Enabled());
    // The first round stores the line with quantity 1, the second finds it again: one row with
    // quantity 2, and stock and balance have to follow.
    for (int i = 0; i < 2; ++i) {
        f->fbProdInput()->SetText(QStringLiteral("볼트"));
        f->fbProdInput()->SetCODE(QStringLiteral("P00001"));
        f->fbProdInput_AfterFind(true);
    }
    EXPECT_EQ(Count("sale", "ccode = 'C0000003'"), 1);
    EXPECT_DOUBLE_EQ(Num("SELECT qnt FROM sale WHERE ccode = 'C0000003'"), 2);
    ExpectConsistent();
}

TEST_F(SlipWindow, SettingsWindowsHandOverTheirValues)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = Open(1);
    for (const char* p : {"m_iNoLOCK", "m_iUseSpecDC", "m_iTypeBatchDC", "m_iInputTypePri", "m_iAllowEditSale", "m_iAllowTStop",
                          "m_iAutoMVCol", "m_iSkipQnt", "m_iFirstProdMsg", "m_iViewOnlyMine", "m_iEditLog"}) {
        // QObject::setProperty returns false for a name the class does not declare and merely adds
        // a dynamic property, so the assertion catches a renamed or misspelled property that the
        // read below would not.
        ASSERT_TRUE(f->setProperty(p, 1)) << p;
        EXPECT_EQ(f->property(p).toInt(), 1) << p;
    }
    ASSERT_TRUE(f->setProperty("m_iAutoToday", QStringLiteral("1")));
    // The properties must reach the settings the voucher logic works with, not just a copy held by
    // the window.
    EXPECT_EQ(f->Slip().Settings.editLog, 1);
    EXPECT_EQ(f->Slip().Settings.allowEditSale, 1);
}

TEST_F(SlipWindow, DeleteTheTickedLinesOrTheActiveOne)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    for (int i = 0; i < 3; ++i)
        Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    ASSERT_EQ(Count("sale", "ccode = 'C0000003'"), 3);
    fpSpread* sp = f->spList();
    // Nothing ticked, the cursor on the input line.
    sp->SetActiveCell(SlipCol::PName, Entry(f));
    TestEnv::Clear();
    f->btnDelete_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("삭제할 행을 선택하세요.")));
    // The active line alone, answered No: it stays and is unticked again.
    sp->SetActiveCell(SlipCol::Qnt, 2);
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    f->btnDelete_Click();
    EXPECT_EQ(Count("sale", "ccode = 'C0000003'"), 3);
    EXPECT_EQ(sp->GetText(SlipCol::Check, 2), QStringLiteral("0"));
    // Two ticked lines.
    for (int r : {1, 3}) {
        sp->SetText(SlipCol::Check, r, QStringLiteral("1"));
        // Setting the cell's text does not stand for a click, so the signal of a clicked tick box
        // is sent by hand before CheckCount is read.
        emit sp->ButtonClicked(SlipCol::Check, r, 1);
    }
    EXPECT_EQ(f->CheckCount(), 2);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnDelete_Click();
    EXPECT_EQ(Count("sale", "ccode = 'C0000003'"), 1);
    // Two of three lines are gone, so the input line moves up to row 2.
    EXPECT_EQ(Entry(f), 2);
    // A paid day keeps its lines.
    Exec("INSERT INTO receive (ocode, ccode, dealdate, amount) VALUES (1, 'C0000003', '2026-12-16', 99999)");
    // The receipt was inserted directly, so the balance is lowered by hand to match; otherwise
    // ExpectConsistent at the end would report the test's own data.
    Exec("UPDATE customer SET curn_baln_sale = curn_baln_sale - 99999 WHERE code = 'C0000003'");  // as posted
    sp->SetActiveCell(SlipCol::Qnt, 1);
    TestEnv::Clear();
    // No answer is queued, because the refusal for a paid day is expected in place of the delete
    // question.
    f->btnDelete_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("이미 입금처리된 매출은 삭제할수 없습니다.")));
    EXPECT_EQ(Count("sale", "ccode = 'C0000003'"), 1);
    ExpectConsistent();
}

TEST_F(SlipWindow, StoredLineQuantityPriceAndDiscountEntry)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    Type(f, SlipCol::Qnt, 1, QStringLiteral("10"));
    const QString code = f->spList()->GetText(COL_SALENO, 1);
    // A price as a percentage of the previous one (the purchase-price floor
    // looks at the typed number, so the product is bought at 0 here).
    Exec("UPDATE product_d SET buyprice = 0 WHERE pcode = 'P00001'");
    // In this mode the typed number is a percentage of the line's present price: 90 turns 1000
    // into 900, and 150 then gives 900 x 1.5 = 1350.
    f->setProperty("m_iInputTypePri", 1);
    Type(f, SlipCol::Price, 1, QStringLiteral("90"));
    EXPECT_DOUBLE_EQ(Col("sale", code, "price"), 900);
    // A number above 100 could also be meant as a price, so the window asks; No means that 150 is
    // taken as a percentage.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});  // 150 is a percentage
    Type(f, SlipCol::Price, 1, QStringLiteral("150"));
    EXPECT_DOUBLE_EQ(Col("sale", code, "price"), 1350);
    f->setProperty("m_iInputTypePri", 0);
    // A discount kept as the special discount of customer and product.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    Type(f, SlipCol::Dc, 1, QStringLiteral("500"));
    EXPECT_DOUBLE_EQ(Col("sale", code, "dc"), 500);
    EXPECT_DOUBLE_EQ(Num("SELECT amount FROM special_dc WHERE ccode = 'C0000003' AND pcode = 'P00001' AND part = 1"), 500);
    ExpectConsistent();
}

TEST_F(SlipWindow, BoxesAndPiecesMakeTheQuantity)
{
    REQUIRE_FIRM();
    // Box handling needs the stored setting and the program-wide switch on the next line, both set
    // before the window opens.
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", QStringLiteral("박스관리여부"), "1");
    modMain::UseBoxQty = 1;
    Exec("UPDATE product_m SET packqnt = 10 WHERE code = 'P00001'");
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    const QString code = f->spList()->GetText(COL_SALENO, 1);
    ASSERT_DOUBLE_EQ(VbVal(f->spList()->GetText(SlipCol::PackQnt, 1)), 10);
    Type(f, SlipCol::Boxes, 1, QStringLiteral("1"));
    // One box of 10 and 25 pieces make 35, and the window regroups them into 3 boxes and 5 pieces;
    // the stored row has to hold all three numbers.
    Type(f, SlipCol::Pieces, 1, QStringLiteral("25"));
    EXPECT_EQ(f->spList()->GetText(SlipCol::Boxes, 1), QStringLiteral("3"));
    EXPECT_EQ(f->spList()->GetText(SlipCol::Pieces, 1), QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(Col("sale", code, "qnt"), 35);
    EXPECT_DOUBLE_EQ(Col("sale", code, "boxqnt"), 3);
    EXPECT_DOUBLE_EQ(Col("sale", code, "piceqnt"), 5);
    // Units per box below a half count as none: boxes are refused.
    Exec("UPDATE product_m SET packqnt = 0.4 WHERE code = 'P00001'");
    // Listing again brings the new units per box into the row, which still showed 10 from the time
    // the product was typed.
    f->DispSlipList(false, QString());
    TestEnv::Clear();
    Type(f, SlipCol::Boxes, 1, QStringLiteral("2"));
    EXPECT_TRUE(HasBox(QStringLiteral("내품수량이 관리되지 않는 품목입니다.")));
    // The refused entry must leave the earlier 35 untouched; with 0.4 units per box, 2 boxes have
    // no whole number of pieces to stand for.
    EXPECT_DOUBLE_EQ(Col("sale", code, "qnt"), 35);
    ExpectConsistent();
}

TEST_F(SlipWindow, RemarkWarehouseAndDateOfStoredLines)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    Type(f, SlipCol::Qnt, 1, QStringLiteral("5"));
    fpSpread* sp = f->spList();
    // The remark and the warehouse box act on the active line, so the cursor is put on the stored
    // line before either is used.
    sp->SetActiveCell(SlipCol::Qnt, 1);
    const QString code = sp->GetText(COL_SALENO, 1);
    // The printed remark, refused when too long.
    f->txtMemo()->setText(QString(51, QChar(0xAC00)));
    TestEnv::Clear();
    f->txtMemo_LostFocus();
    EXPECT_TRUE(HasBox(QStringLiteral("비고는 최대 한글100자까지 입력 가능합니다.")));
    EXPECT_EQ(Text("SELECT prnbigo FROM sale WHERE code = '" + code + "'"), QString());
    f->txtMemo()->setText(QStringLiteral("문앞에 두세요"));
    f->txtMemo_LostFocus();
    EXPECT_EQ(Text("SELECT prnbigo FROM sale WHERE code = '" + code + "'"), QStringLiteral("문앞에 두세요"));
    // A stored remark is marked by a bold product name, the one sign of it in the row that is
    // checked here.
    EXPECT_TRUE(sp->CellFontBold(SlipCol::PName, 1));
    // The warehouse: asked, then the stock moves between the two.
    ASSERT_GT(f->hcmbSHouse()->ListCount(), 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    // The choice is made in code, so the click handler is called separately afterwards, as a
    // user's selection would do.
    f->hcmbSHouse()->FindCODE(QStringLiteral("2"), true);
    f->hcmbSHouse_Click();
    EXPECT_EQ(Num("SELECT scode FROM sale WHERE code = '" + code + "'"), 2);
    // The sale of 5 is given back to warehouse 1, which returns to 0, and taken from warehouse 2,
    // which goes to -5.
    EXPECT_DOUBLE_EQ(Stock("P00001", 1, 1), 0);
    EXPECT_DOUBLE_EQ(Stock("P00001", 1, 2), -5);
    // A line on a tax invoice stays where it is.
    Exec("UPDATE sale SET taxlistno = '7' WHERE code = '" + code + "'");
    // The invoice number is put in the grid as well as in the database, so the refusal does not
    // depend on which of the two the window looks at.
    sp->SetText(SlipCol::TaxListNo, 1, QStringLiteral("7"));
    TestEnv::Clear();
    f->hcmbSHouse()->FindCODE(QStringLiteral("1"), true);
    f->hcmbSHouse_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("계산서가 발행된 전표는 수정할 수 없습니다.")));
    EXPECT_EQ(Num("SELECT scode FROM sale WHERE code = '" + code + "'"), 2);
    // The invoice number is removed and the line listed again, since the date change below would
    // otherwise meet a line on a tax invoice.
    Exec("UPDATE sale SET taxlistno = '' WHERE code = '" + code + "'");
    f->DispSlipList(false, QString());
    // The date of ticked lines.
    sp->SetText(SlipCol::Check, 1, QStringLiteral("1"));
    emit sp->ButtonClicked(SlipCol::Check, 1, 1);
    // The answer to the date prompt has to be ready before the button is clicked, because the
    // prompt is handled inside the click.
    inputs = {QStringLiteral("2026-12-31")};
    AnswerInputs();
    f->btnEditDate_Click();
    // The input handler is global to the program, so it is taken out again before other tests run.
    modInputBox::SetHandler({});
    // A line that changes its date also gets a new code, which begins with the new date as 261231.
    EXPECT_EQ(Count("sale", "ccode = 'C0000003' AND dealdate = '2026-12-31' AND code LIKE '26123101%'"), 1);
    EXPECT_EQ(f->spList()->MaxRows(), 1) << "the line left the day";
    ExpectConsistent();
}

// BuyListPeriod is a static function that works on its arguments alone, so this test needs neither
// the fixture nor a database.
TEST(SlipWindowPeriods, RecentPurchasesCoverTheAveragingPeriod)
{
    // Method 1 picks the span by sub: 0 the day, 1 its month, 2 from the first of the month before
    // to the end of this one, 3 the year. An unknown sub gives empty dates. Method 0 yields the
    // month even for sub 2, so sub does not mean the same under both methods.
    struct { int method, sub; const char *from, *to; } cases[] = {
        {1, 0, "2024-03-15", "2024-03-15"}, {1, 1, "2024-03-01", "2024-03-31"}, {1, 2, "2024-02-01", "2024-03-31"},
        {1, 3, "2024-01-01", "2024-12-31"}, {1, 9, "", ""},                     {0, 2, "2024-03-01", "2024-03-31"},
    };
    for (const auto& c : cases) {
        QString from, to;
        FrmSlip_sale::BuyListPeriod(QStringLiteral("2024-03-15"), c.method, c.sub, from, to);
        EXPECT_EQ(from, QString::fromLatin1(c.from)) << c.method << "/" << c.sub;
        EXPECT_EQ(to, QString::fromLatin1(c.to)) << c.method << "/" << c.sub;
    }
}

TEST_F(SlipWindow, HandOffsToWindowsThisProgramDoesNotHoldOpenNothing)
{
    REQUIRE_FIRM();
    // With every right granted, a missing permission cannot be the reason why a button opens
    // nothing.
    modMain::CurUserCode = QStringLiteral("00");  // every right
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    struct { void (FrmSlip_sale::*click)(); const char* name; } cases[] = {
        {&FrmSlip_sale::btnPrnSale_Click, "FrmPrn_sale"},   {&FrmSlip_sale::btnPrnTax_Click, "FrmPrn_tax"},
        {&FrmSlip_sale::btnOrdbook_Click, "FrmSlip_ord"},   {&FrmSlip_sale::btnBuyList_Click, "FrmRPT_sale_date"},
        {&FrmSlip_sale::btnQuery2_Click, "FrmRPT_ledger2"}, {&FrmSlip_sale::btnCalcProfit_Click, "FrmTool_CalcCost"},
    };
    // The member pointers let one loop press each button; neither a box nor a registered window
    // may result.
    for (const auto& c : cases) {
        TestEnv::Clear();
        (f->*c.click)();
        EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << c.name;
        EXPECT_EQ(FormRegistry::Find(QString::fromLatin1(c.name)), nullptr) << c.name;
    }
    // Preconditions come first.
    TestEnv::Clear();
    // The cursor is not on a line with a product, so the message about the cursor has to come
    // before any attempt to open a window.
    f->btnPriceList_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("먼저 상품이 입력된 라인에 커서를 두고 클릭하세요.")));
    f->Unload();
    f = Open(0, {});
    TestEnv::Clear();
    f->btnPrnSale_Click();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << "no statement of purchases";
    f->btnCustEdit_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("수정할 거래처가 선택되지 않았습니다.")));
}

TEST_F(SlipWindow, CopyDialogCopiesTheTickedLinesToAnotherCustomer)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    Type(f, SlipCol::Qnt, 1, QStringLiteral("4"));
    fpSpread* sp = f->spList();
    sp->SetText(SlipCol::Check, 1, QStringLiteral("1"));
    emit sp->ButtonClicked(SlipCol::Check, 1, 1);
    int shown = 0;
    // The handler takes the place of the user while the dialog is modal, so it has to be set
    // before the button is clicked; it fills in the target and confirms.
    FormRegistry::SetModalHandler([&](TaskForm* w) {
        auto* d = qobject_cast<FrmSlip_sale_copy*>(w);
        // Other modal windows are passed over, so the counter and the checks concern the copy
        // dialog alone.
        if (!d)
            return;
        ++shown;
        EXPECT_EQ(d->fbCust()->CODE(), QStringLiteral("C0000003")) << "the voucher's customer is proposed";
        EXPECT_TRUE(d->optSType(1)->isChecked());
        d->fbCust()->SetText(QStringLiteral("동해유통"));
        d->fbCust()->SetCODE(QStringLiteral("C0000002"));
        d->hcDate()->SetText(QStringLiteral("2026-12-18"));
        d->btnOK_Click(false);
    });
    // The answers are used in the order the boxes appear: first whether to copy, then whether to
    // go to the other customer.
    TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsNo});  // copy; do not go there
    f->findChild<QPushButton*>(QStringLiteral("btnCopyData_0"))->click();
    // The handler holds a reference to the local counter and must be removed before the test
    // returns.
    FormRegistry::SetModalHandler({});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Count("sale", "ccode = 'C0000002' AND dealdate = '2026-12-18' AND pcode = 'P00001' AND qnt = 4"), 1);
    ExpectConsistent();
}

// A sale typed while another workstation runs the purge (its guard and a
// lock on the customer held by a connection of its own): the clerk is told
// while the purge still holds that a purge is running and nothing was
// saved, no SQL box; after the purge the same keys store the line.
TEST_F(SlipWindow, ASaleTypedBesideAPurgeIsToldWhileItHoldsAndKeepsNothing)
{
    REQUIRE_FIRM();
    const double baln = SaleBaln("C0000001");
    // The test's own connection plays the purge. Its locks last until the ROLLBACK below, so the
    // typed line meets them for the whole of its attempt.
    ASSERT_TRUE(db.Exec(QStringLiteral("START TRANSACTION")));
    ASSERT_EQ(db.Scalar(QStringLiteral("SELECT name FROM job_guard WHERE name = 'purge' FOR UPDATE")), QStringLiteral("purge"));
    // Setting the column to its own value changes no data but still locks the customer's row,
    // which saving a line needs for the balance.
    ASSERT_TRUE(db.Exec(QStringLiteral("UPDATE customer SET lastmodify = lastmodify WHERE code = 'C0000001'")));
    FrmSlip_sale* f = OpenOnCustomer(QStringLiteral("한빛"));
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    fpSpread* sp = f->spList();
    auto typeKeys = [&](const QString& text) { TypeInCell(sp, text); };
    TestEnv::Clear();
    // The watch is set up before the keys are typed, since it has to see the state of the purge's
    // transaction at the moment the clerk is told.
    LockWatch watch;
    typeKeys(QStringLiteral("8801"));
    EXPECT_TRUE(watch.InTransaction((unsigned long)mysql_thread_id(db.Raw()))) << "told only once the purge let go";
    ASSERT_FALSE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, JobGuard::RunningText());
    EXPECT_FALSE(HasBox(QStringLiteral("Error ")));
    // The locks are released before the counts, and the unchanged count and balance then show that
    // the refused line left no trace.
    db.Exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(Count("sale", "ccode = 'C0000001'"), 0);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), baln);
    // The purge over, the line goes in as ever.
    ASSERT_TRUE(sp->SetActiveCell(SlipCol::PName, sp->MaxRows()));
    typeKeys(QStringLiteral("8801"));
    EXPECT_EQ(Count("sale", "ccode = 'C0000001'"), 1);
    ExpectConsistent();
}

// A sale typed while another session holds the lines' table (LOCK TABLES
// sale WRITE, or an ALTER queued behind an open transaction that read it),
// the program's session waiting two seconds for a table, on a workstation
// whose line reads the customer's earlier lines (the last quantity, the
// last price, the first-trade notice): the line's action, with all its
// reads, waits once and is told once in Korean while the table is still
// held, no SQL box, nothing stored; once the table is let go the same keys
// store the line.
TEST_F(SlipWindow, ASaleTypedBehindAHeldTableIsToldOnceAfterOneWait)
{
    REQUIRE_FIRM();
    // Each of these settings makes a new line read the customer's earlier sales, so there are
    // several places where the held table could make it wait.
    for (auto [k, v] : {std::pair{"첫거래상품알림", "1"}, {"전거래수량표시", "1"}})
        VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", QString::fromUtf8(k), QString::fromUtf8(v));
    modMain::UseSpecialPrice = 1;
    modMain::SpecialPriceMode = 0;
    double baln = SaleBaln("C0000001");
    // Counts the lines that earlier rounds have stored. Each kind of hold adds one after its
    // release, and the refused try must leave the number as it was.
    int stored = 0;
    for (const TableHold::Kind kind : TableHold::kEvery) {
        SCOPED_TRACE(TableHold::Named(kind));
        // The window opens and lists before the table is held; its own reading of the sale table
        // would otherwise run into the hold first.
        FrmSlip_sale* f = OpenOnCustomer(QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        fpSpread* sp = f->spList();
        ASSERT_TRUE(sp->SetActiveCell(SlipCol::PName, sp->MaxRows()));
        cMySQL& c = modMySQL_Func::MainConnection();
        // lock_wait_timeout governs waits for table locks, and its server default is a year. It
        // belongs to the session, so it is set on the program's connection and not on the test's.
        ASSERT_TRUE(c.Execute(QStringLiteral("SET SESSION lock_wait_timeout = 2")).Ok());
        TableHold hold(db.Name(), QStringLiteral("sale"), kind);
        ASSERT_TRUE(hold.Holding()) << hold.Why().toStdString();
        ExpectToldOnceBehind(hold, c, [&] { TypeInCell(sp, QStringLiteral("8801")); });
        // The hold has to end before the count, which reads the same table and would otherwise
        // wait as well.
        hold.Release();
        EXPECT_EQ(Count("sale", "ccode = 'C0000001'"), stored);
        EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), baln) << "a line's balance moved without the line";
        // Let go, the line goes in as ever.
        TestEnv::Clear();
        ASSERT_TRUE(sp->SetActiveCell(SlipCol::PName, sp->MaxRows()));
        TypeInCell(sp, QStringLiteral("8801"));
        EXPECT_EQ(Count("sale", "ccode = 'C0000001'"), ++stored);
        EXPECT_FALSE(HasBox(cMySQL::TableLockedText())) << "the next action was refused by the last one's table";
        // The stored line has raised the balance, so the next round compares with the new figure.
        baln = SaleBaln("C0000001");
        f->Unload();
    }
    ExpectConsistent();
}

// In the work area of a 1,024 x 768 screen the totals over the lines show
// their figures whole (hundreds of millions), each inside the grid's view,
// and the window's contents need no more than the area's width.
TEST_F(SlipWindow, OnASmallScreenTheTotalsShowTheirFiguresWhole)
{
    REQUIRE_FIRM();
    // The small work area has to be in force before the window opens, because the window fits
    // itself to the area while opening.
    WorkAreaWindow area(QSize(1024, 640));
    // A customer of a longer name, and a line of 1,000 x 749,768 typed as a clerk types it.
    Exec("UPDATE customer SET compname = '(주)한빛상사문구사무용품' WHERE code = 'C0000001'");
    FrmSlip_sale* f = OpenOnCustomer(QStringLiteral("한빛"));
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    fpSpread* sp = f->spList();
    // Product, quantity and price are typed without choosing cells, as the cursor moves on by
    // itself: 1,000 x 749,768 = 749,768,000.
    TypeInCell(sp, QStringLiteral("8801"));
    TypeInCell(sp, QStringLiteral("1000"));
    TypeInCell(sp, QStringLiteral("749768"));
    // Layout and resizing run through the event queue, so a few rounds are processed before any
    // width is measured.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    fpSpread* sum = f->spSum();
    // These two assertions make sure the grid really holds nine-digit figures; with smaller ones
    // the width check would pass without proving anything.
    ASSERT_GE(VbVal(sum->GetText(2, 1)), 749768000.0) << "the day's amount";
    ASSERT_GE(VbVal(sum->GetText(7, 1)), 749768000.0) << "the balance";
    // Every cut cell is collected with its column, row and text, so one failure names them all
    // instead of stopping at the first.
    std::string cut;
    for (int r = 1; r <= 3; ++r)
        for (int c = 2; c <= 7; ++c) {
            // The grid counts rows and columns from 1 and the Qt model from 0, hence the shift in
            // both.
            const QModelIndex at = sum->model()->index(r - 1, c - 1);
            const QRect shown = sum->visualRect(at);
            // A cell fails in two ways: its text is wider than the cell, or its right edge lies
            // beyond the visible part of the grid. With a viewport 500 wide, 499 is the last pixel
            // that still shows.
            if (CellTextCut(sum, c, r) || shown.right() >= sum->viewport()->width())
                cut += " " + std::to_string(c) + "," + std::to_string(r) + " \"" + sum->GetText(c, r).toStdString() + "\"";
        }
    EXPECT_TRUE(cut.empty()) << "cut:" << cut;
    // The customer's name and code show whole.
    const QLineEdit* name = f->fbCust()->txtName();
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->contentsRect().width() - 4) << "the name is cut";
    const QLabel* code = f->fbCust()->findChild<QLabel*>(QStringLiteral("pnlCCode"));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->text(), QStringLiteral("C0000001"));
    EXPECT_LE(code->fontMetrics().horizontalAdvance(code->text()), code->contentsRect().width()) << "the code is cut";
    const QRect frame = f->Frame()->frameGeometry();
    // The frame including its border is measured, as that is what takes up room on the screen.
    EXPECT_LE(frame.width(), 1024) << "the window runs past the work area";
    // A frame inside the area, its contents wider and scrolled: the right of the window out of sight.
    if (auto* scroll = f->findChild<QScrollArea*>(QStringLiteral("korvexFitScroll"), Qt::FindDirectChildrenOnly))
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "the window's contents scroll sideways";
}
