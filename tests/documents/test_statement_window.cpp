// The statement window as the user and the voucher windows drive it: the
// voucher's start prints the day's lines and shows their numbers in the
// voucher, the preview closed without printing gives the numbers back, the
// keys and clicks of the list, issuing without printing, select all, the
// blank form, the options dialog and the copy labels.
#include "StatementFixture.h"
#include "documents/DocumentForms.h"
#include "documents/FrmPrn_sale.h"
#include "documents/FrmPrn_saleWhoUse.h"
#include "documents/FrmPrn_saleopt.h"
#include "print/FrmPrintPreview.h"
#include "ui/controls/FrmMLnInput.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/WindowStarts.h"
#include "vouchers/SlipGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace StmtCol;

namespace {
// Stands for the sales voucher window: its grid with the line codes.
class FakeVoucher : public TaskForm {
public:
    // The tests never hand this form to the statement window, so the form name given here and the
    // grid's object name below are the only handles by which its numbers can be filled in.
    FakeVoucher() : TaskForm(QStringLiteral("FrmSlip_sale")), grid(new fpSpread(this))
    {
        grid->setObjectName(QStringLiteral("spList"));
        grid->SetMaxCols(SlipCol::Count);
        grid->SetMaxRows(3);
    }
    fpSpread* grid;
};

// Returns the first row whose code matches, or 0 when there is none. List rows count from 1, so 0
// can't be mistaken for a hit, and callers that need a row check for it or compare with the
// expected one.
int RowOfIn(const fpSpread* sp, const char* code)
{
    for (int r = 1; r <= StatementList::LastRow(sp); ++r)
        if (StatementList::RowCode(sp, r) == QLatin1String(code))
            return r;
    return 0;
}

// The date and code are plain Latin-1, but the name is Korean and must be read as UTF-8. Fields
// not set here keep the defaults of StatementStart.
StatementStart Start(const char* date, const char* code, const char* name)
{
    StatementStart s;
    s.date = QString::fromLatin1(date);
    s.custCode = QString::fromLatin1(code);
    s.custName = QString::fromUtf8(name);
    return s;
}

// Runs the real window without a user: modal forms are answered by a handler and printer output
// lands in rec. The counters and rec belong to one test and add up over all its prints.
class StatementWindow : public StatementTest {
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        // The forms have to be registered before a test can open the window through the registry
        // by its key.
        DocumentForms::Register();
        // Every job gets a fresh target, but all of them draw on the same rec, so a test can read
        // the output after the job has gone. The lambda holds this, which is why TearDown has to
        // take the factory out again.
        modVBPrint::SetPrinterFactory([this](const QString&, int) { return PrnTargets::Recorder(&rec); });
    }
    void TearDown() override
    {
        // The job goes first, because a target it still holds would draw on rec, which dies with
        // the fixture. The factory and then the base follow, the reverse of SetUp.
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
        StatementTest::TearDown();
    }
    // The options dialog answers with its button; the preview prints or closes.
    void Answer(const char* optionButton, bool previewPrints)
    {
        // The handler runs inside the call that shows the modal form, so it must be set before the
        // action that opens one. The button name is kept as a bare pointer, so pass a string
        // literal. Forms of other kinds get no answer.
        FormRegistry::SetModalHandler([this, optionButton, previewPrints](TaskForm* f) {
            if (auto* o = qobject_cast<FrmPrn_saleopt*>(f)) {
                ++optionsShown;
                o->findChild<QPushButton*>(QString::fromLatin1(optionButton))->click();
            } else if (auto* p = qobject_cast<FrmPrintPreview*>(f)) {
                ++previews;
                (previewPrints ? p->btnPrint() : p->btnClose())->click();
            }
        });
    }
    // Looks for part anywhere in a text and on every page, so it proves that something was printed
    // but not where or how often.
    bool Printed(const QString& part) const
    {
        for (const auto& t : rec.Items())
            if (t.kind == PrnRecorder::Item::Text && t.text.contains(part))
                return true;
        return false;
    }
    // One customer's day: 2 x 1,000 = 2,000 plus 200, and 3 x 300 = 900 with nothing added, which
    // makes 3,100, and a receipt of 1,000 on the same day. The codes are fixed, so a second call
    // in one test needs the rows deleted first.
    void DayOfTwoLines()
    {
        Sale("260303010001", "C0000001", "2026-03-03", "P00001", 2, 1000, 2000, 200);
        Sale("260303010002", "C0000001", "2026-03-03", "P00002", 3, 300, 900, 0);
        Receipt("C0000001", "2026-03-03", 1000);
    }

    PrnRecorder rec;
    int optionsShown = 0, previews = 0;
};
}

TEST_F(StatementWindow, VoucherStartPrintsTheDaysLinesStampsThemAndCloses)
{
    REQUIRE_FIRM();
    DayOfTwoLines();
    auto* voucher = new FakeVoucher;
    voucher->Load();
    voucher->grid->SetText(COL_SALENO, 1, QStringLiteral("260303010001"));
    voucher->grid->SetText(COL_SALENO, 2, QStringLiteral("260303010002"));
    Answer("btnPrint", true);
    // The options and the preview are both answered within this call, so numbering, stamping and
    // printing are over when it returns.
    TaskForm* w = FormRegistry::OpenWithInit(kPrnSale, Start("2026-03-03", "C0000001", "(주)한빛상사"));
    ASSERT_TRUE(w);
    EXPECT_EQ(optionsShown, 1);
    EXPECT_EQ(previews, 1);
    // The new number reads like the first line's code only by coincidence: 260303 for the day, 01,
    // then serial 0001. That the second line gets 0001 too, and not its own 0002, shows both lines
    // share one statement.
    EXPECT_EQ(StoredNo("260303010001"), QStringLiteral("260303010001"));
    EXPECT_EQ(StoredNo("260303010002"), QStringLiteral("260303010001"));
    EXPECT_EQ(Text("SELECT deallistno FROM receive"), QStringLiteral("260303010001"));
    // The voucher shows the same number split by dashes, so 260303010001 appears as
    // 260303-01-0001.
    EXPECT_EQ(voucher->grid->GetText(COL_DEALNO, 1), QStringLiteral("260303-01-0001"));
    EXPECT_EQ(voucher->grid->GetText(COL_DEALNO, 2), QStringLiteral("260303-01-0001"));
    EXPECT_TRUE(Printed(QStringLiteral("볼트(M6)")));
    EXPECT_TRUE(Printed(QStringLiteral("(주)한빛상사")));
    // Pending events are run first, so that a close left to the event loop has taken effect before
    // the lookup.
    QCoreApplication::processEvents();
    EXPECT_EQ(FormRegistry::Find(QStringLiteral("FrmPrn_sale")), nullptr);  // nothing left: closed
}

TEST_F(StatementWindow, PreviewClosedWithoutPrintingGivesTheNumbersBackAndStaysOpen)
{
    REQUIRE_FIRM();
    DayOfTwoLines();
    Answer("btnPrint", false);
    FormRegistry::OpenWithInit(kPrnSale, Start("2026-03-03", "C0000001", "(주)한빛상사"));
    EXPECT_EQ(previews, 1);
    // In SQL a null compared with '' is not true, so this counts neither null nor empty numbers,
    // and 0 means that no line carries one.
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("deallistno <> ''")), 0);
    EXPECT_EQ(Count(QStringLiteral("receive"), QStringLiteral("deallistno <> ''")), 0);
    // The preview was shown, yet rec is empty: it receives only what goes to the printer.
    EXPECT_TRUE(rec.Texts(1).isEmpty());
    auto* w = qobject_cast<FrmPrn_sale*>(FormRegistry::Find(QStringLiteral("FrmPrn_sale")));
    ASSERT_TRUE(w);
    // The second line still stands in row 2, so the list was kept and the user can print again
    // without a new query.
    EXPECT_EQ(StatementList::RowCode(w->spList(), 2), QStringLiteral("260303010002"));
}

namespace {
// A printer that never starts (nothing can be drawn) or whose document ends
// in failure; it draws on a recorder otherwise.
class FailingPrinter : public PrnTarget {
public:
    // The two modes fail at different moments: with startFails there is no painter and nothing can
    // be drawn, otherwise the pages reach the recorder and only the end of the document reports
    // failure.
    FailingPrinter(PrnRecorder* rec, bool startFails) : PrnTarget(true), m_inner(PrnTargets::Recorder(rec)), m_startFails(startFails) {}
    QPainter* Painter() override { return m_startFails ? nullptr : m_inner->Painter(); }
    QPaintDevice* Device() override { return m_inner->Device(); }
    double Dpi() const override { return m_inner->Dpi(); }
    double WidthPixels() const override { return m_inner->WidthPixels(); }
    // Fails in both modes and does not pass the call on to the inner target.
    bool EndDoc() override { return false; }
    QString Where() const override { return QStringLiteral("사무실프린터"); }

private:
    std::unique_ptr<PrnTarget> m_inner;
    bool m_startFails;
};
}

TEST_F(StatementWindow, APrintThatFailsTakesTheNumbersAndTheVoucherStampsBack)
{
    REQUIRE_FIRM();
    // Each pass builds its own data, voucher and window and removes them at the end, because the
    // same line codes are inserted again in the next one.
    for (bool startFails : {true, false}) {
        SCOPED_TRACE(startFails ? "the printer does not start" : "the print ends in failure");
        DayOfTwoLines();
        auto* voucher = new FakeVoucher;
        voucher->Load();
        voucher->grid->SetText(COL_SALENO, 1, QStringLiteral("260303010001"));
        // Replaces the recorder factory from SetUp. startFails is copied into the lambda, since
        // the factory is called later, when the window prints.
        modVBPrint::SetPrinterFactory(
            [this, startFails](const QString&, int) { return std::make_unique<FailingPrinter>(&rec, startFails); });
        // The preview has to answer with print: closing it would give the numbers back by the
        // other path, and the failing printer would never be reached.
        Answer("btnPrint", true);
        // Drops the boxes of the pass before, whose identical messages would otherwise satisfy the
        // checks below.
        TestEnv::Clear();
        FormRegistry::OpenWithInit(kPrnSale, Start("2026-03-03", "C0000001", "(주)한빛상사"));
        EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("deallistno <> ''")), 0);
        EXPECT_EQ(Count(QStringLiteral("receive"), QStringLiteral("deallistno <> ''")), 0);
        EXPECT_EQ(voucher->grid->GetText(COL_DEALNO, 1).trimmed(), QString());
        // The same message is expected in both modes, even when the printer did start and only the
        // end of the document failed.
        EXPECT_TRUE(HasBox(QStringLiteral("인쇄를 시작할 수 없습니다.")));
        EXPECT_TRUE(HasBox(QStringLiteral("인쇄하지 못하여 부여한 명세표 번호를 취소하였습니다.")));
        // The window stays with its lines unissued, ready for another try.
        auto* w = qobject_cast<FrmPrn_sale*>(FormRegistry::Find(QStringLiteral("FrmPrn_sale")));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->spList()->GetText(DealNo, 1), StatementList::NotIssued);
        // Both windows must go before the next pass, or the lookup by form name could find the old
        // ones.
        FormRegistry::UnloadAll();
        Exec("DELETE FROM sale");
        Exec("DELETE FROM receive");
    }
}

TEST_F(StatementWindow, UserQueriesTicksAGroupAndIssuesWithoutPrinting)
{
    REQUIRE_FIRM();
    DayOfTwoLines();
    Sale("260303010003", "C0000002", "2026-03-03", "P00001", 1, 1000, 1000, 100);
    auto* w = FrmPrn_sale::OpenFresh();
    ASSERT_TRUE(w);
    w->hmDate()->SetText1(QStringLiteral("2026-03-03"));
    w->hmDate()->SetText2(QStringLiteral("2026-03-03"));
    // The key goes to the grid, not the window: the list itself has to answer F5, F7, Space and
    // Delete.
    QTest::keyClick(w->spList(), Qt::Key_F5);
    fpSpread* sp = w->spList();
    ASSERT_EQ(RowOfIn(sp, "260303010001"), 1);
    EXPECT_EQ(w->lblCountRec()->text(), QStringLiteral("0"));
    // Double click on the customer column ticks the customer's whole run.
    emit sp->DblClick(Group, 1);
    // Two lines, not three rows: the subtotal in row 3 belongs to the run but is not counted.
    EXPECT_EQ(w->lblCountRec()->text(), QStringLiteral("2"));
    // Column and row select the cell that BackColor reads. Row 2 was not the one clicked, so its
    // colour shows that the tick spread over the run.
    sp->SetCol(PName);
    sp->SetRow(2);
    EXPECT_EQ(sp->BackColor(), fpSpread::RGB(254, 254, 186));
    // Space on the other customer's line ticks it too; a subtotal row cannot be ticked.
    const int other = RowOfIn(sp, "260303010003");
    sp->SetActiveCell(PName, other);
    QTest::keyClick(sp, Qt::Key_Space);
    EXPECT_EQ(w->lblCountRec()->text(), QStringLiteral("3"));
    w->SetTick(3, true);  // row 3 is the first customer's subtotal
    EXPECT_EQ(w->lblCountRec()->text(), QStringLiteral("3"));
    // With this button no preview opens, so the second argument has no effect here; previews stays
    // 0 below.
    Answer("btnIgnorePrint", true);
    QTest::keyClick(sp, Qt::Key_F7);
    EXPECT_EQ(optionsShown, 1);
    EXPECT_EQ(previews, 0);
    // One statement for each customer: the first takes serial 0001 for its two lines, and the
    // other's line, though its code ends in 0003, takes serial 0002.
    EXPECT_EQ(StoredNo("260303010001"), QStringLiteral("260303010001"));
    EXPECT_EQ(StoredNo("260303010003"), QStringLiteral("260303010002"));
    EXPECT_TRUE(rec.Texts(1).isEmpty());
    // LastRow gives 0 for an empty list, so the day's receipt has no row of its own left either.
    EXPECT_EQ(StatementList::LastRow(sp), 0);  // the issued lines left the unissued list
    // Reissue mode lists them; the cancel takes one line out again.
    w->chkRePrn()->setChecked(true);
    EXPECT_TRUE(w->btnRecDel()->isEnabled());
    // Ticking the box refilled the list by itself; no F5 is sent in between.
    ASSERT_GT(StatementList::LastRow(sp), 0);
    w->SetTick(RowOfIn(sp, "260303010002"), true);
    // The answer is queued before the key because the question comes up while keyClick is still
    // running.
    TestEnv::QueueAnswers({6});
    QTest::keyClick(sp, Qt::Key_Delete);
    EXPECT_EQ(StoredNo("260303010002"), QString());
    EXPECT_EQ(StoredNo("260303010001"), QStringLiteral("260303010001"));
    EXPECT_EQ(Count(QStringLiteral("receive"), QStringLiteral("deallistno <> ''")), 0);
}

TEST_F(StatementWindow, SelectAllReachesTheLastReceiptRowAndEmptyPrintsAreRefused)
{
    REQUIRE_FIRM();
    Sale("260303010001", "C0000001", "2026-03-03", "P00001", 1, 1000, 1000, 100);
    Receipt("C0000002", "2026-03-03", 400);
    Receipt("C0000003", "2026-03-03", 600);
    Receipt("C0000001", "2026-03-03", 100);
    auto* w = FrmPrn_sale::OpenFresh();
    w->hmDate()->SetText1(QStringLiteral("2026-03-03"));
    w->hmDate()->SetText2(QStringLiteral("2026-03-03"));
    TestEnv::Clear();
    // Nothing has been queried yet, so this is the print with an empty list.
    w->btnPrint()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("발행할 자료가 선택되지 않았습니다.")));
    w->btnQuery()->click();
    fpSpread* sp = w->spList();
    const int last = StatementList::LastRow(sp);
    // Three receipts were entered but only two get rows: C0000001 also bought that day, so its
    // receipt has no row of its own. That leaves one sale line and two receipts, the 3 counted
    // below.
    ASSERT_EQ(sp->GetText(DealNo, last), QStringLiteral("입금-002"));
    EXPECT_EQ(sp->GetText(DealNo, last - 1), QStringLiteral("입금-001"));
    w->chkAllSel()->setChecked(true);
    EXPECT_EQ(w->lblCountRec()->text(), QStringLiteral("3"));
    // The last row is checked by itself, since a loop that ended one row early would miss just
    // this one.
    EXPECT_TRUE(StatementList::Ticked(sp, last));
    w->chkAllSel()->setChecked(false);
    EXPECT_EQ(w->lblCountRec()->text(), QStringLiteral("0"));
}

TEST_F(StatementWindow, LayoutsNotBuiltAndBlankFormsWithoutFrameAreRefusedBeforeNumbering)
{
    REQUIRE_FIRM();
    DayOfTwoLines();
    // Skips the options dialog, so that the mode stored in the next line is the one the print has
    // to deal with.
    Setting("명세표인쇄옵션생략", "1");
    Setting("거래명세표_양식종류", "28");  // beyond the modes there are
    Answer("btnPrint", true);
    auto* w = FrmPrn_sale::OpenFresh();
    w->hmDate()->SetText1(QStringLiteral("2026-03-03"));
    w->hmDate()->SetText2(QStringLiteral("2026-03-03"));
    w->btnQuery()->click();
    w->chkAllSel()->setChecked(true);
    TestEnv::Clear();
    w->btnPrint()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("아직 인쇄할 수 없습니다")));
    // The refusal comes before any number is given, so there is nothing to take back.
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("deallistno <> ''")), 0);
    // Shift and Ctrl on the print button: the blank form, which mode 22 does not have.
    Setting("거래명세표_양식종류", "22");
    TestEnv::Clear();
    TestEnv::QueueAnswers({6});
    // Press and release are sent separately, both with the modifiers, so the window sees the keys
    // held from the moment the button goes down.
    QTest::mousePress(w->btnPrint(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::mouseRelease(w->btnPrint(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(HasBox(QStringLiteral("해당양식은 빈양식인쇄를 지원하지 않습니다.")));
    // Mode 0 has one: the empty half-A4 frame is printed.
    Setting("거래명세표_양식종류", "0");
    TestEnv::QueueAnswers({6});
    // Sets directly what the modifier click asks for and then calls the handler, so this part does
    // not depend on mouse events.
    w->SetBlankFormRequest(true);
    w->btnPrint_Click();
    EXPECT_TRUE(Printed(QStringLiteral("(공급받는자 보관용)")));
    // The lines were ticked earlier in this test, yet printing the blank form numbers none of
    // them.
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("deallistno <> ''")), 0);
}

TEST_F(StatementWindow, RemarkEntryTakesOneLineOf62BytesOrThreeLinesForFullPageLayouts)
{
    REQUIRE_FIRM();
    DayOfTwoLines();
    auto* w = FrmPrn_sale::OpenFresh();
    w->hmDate()->SetText1(QStringLiteral("2026-03-03"));
    w->hmDate()->SetText2(QStringLiteral("2026-03-03"));
    w->btnQuery()->click();
    struct Seen {
        short lines, chars;
    } seen{0, 0};
    // Reads the limits while the dialog is open, before the value is entered and accepted. A
    // failed ASSERT in here leaves only the lambda, not the test.
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        auto* d = qobject_cast<FrmMLnInput*>(f);
        ASSERT_TRUE(d);
        seen = {d->MaxLine(), d->MaxChar()};
        d->SetValue(QStringLiteral("오후 배송"));
        d->OK();
    });
    emit w->spList()->DblClick(Bigo, 1);
    EXPECT_EQ(seen.lines, 1);
    EXPECT_EQ(seen.chars, 62);
    EXPECT_EQ(w->spList()->GetText(Bigo, 1), QStringLiteral("오후 배송"));
    EXPECT_EQ(w->lblCountRec()->text(), QStringLiteral("0"));  // no tick from the remark column
    // The window stays open across this change, so the mode must be read at each entry and not
    // once at loading.
    Setting("거래명세표_양식종류", "2");
    w->InputLineBigo(2);
    EXPECT_EQ(seen.lines, 3);
    EXPECT_EQ(seen.chars, 0);
    TestEnv::Clear();
    // Row 0 means no line, as list rows count from 1; it must be refused with a message.
    w->InputLineBigo(0);
    EXPECT_TRUE(HasBox(QStringLiteral("비고를 입력할 라인을 선택하세요.")));
}

TEST_F(StatementWindow, OptionsAreStoredOnChangeOnlyWhileVisibleAndSeparatorsChangeNothing)
{
    REQUIRE_FIRM();
    auto* o = new FrmPrn_saleopt;
    o->Load();
    // Filling the controls during Load changes them too. If those changes were stored, just
    // opening the dialog would overwrite settings.
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("거래명세표_도장인쇄")),
              QString());  // loading writes nothing
    o->Show();
    // From here on the dialog is visible, so a change is stored at once, without waiting for the
    // print button. This box also unlocks chkLastBeln.
    o->Check(QStringLiteral("ChkNonKum"))->setChecked(true);
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("거래명세표_미수금인쇄")),
              QStringLiteral("1"));
    EXPECT_TRUE(o->Check(QStringLiteral("chkLastBeln"))->isEnabled());
    // Takes a mode, not a row of the list. The two differ, because the list also has empty
    // separator rows.
    ASSERT_TRUE(o->SelectMode(10));
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("거래명세표_양식종류")),
              QStringLiteral("10"));
    o->cmbPaperStyle()->setCurrentIndex(2);  // the empty row after mode 1
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("거래명세표_양식종류")),
              QStringLiteral("10"));
    TestEnv::Clear();
    // The separator is still selected, so the dialog refuses to finish and Result stays 0,
    // although a valid mode 10 is stored.
    o->btnPrint_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("용지를 선택해 주세요.")));
    EXPECT_EQ(o->Result(), 0);
    // One above the upper limit of 40.
    o->htNormLen()->setText(QStringLiteral("41"));
    TestEnv::Clear();
    EXPECT_FALSE(o->SaveNormLen());
    EXPECT_TRUE(HasBox(QStringLiteral("2 ~ 40 사이의 값을 입력하세요.")));
    // The default "x" tells an empty stored value from a missing one: a key that was never written
    // would give back "x".
    o->cmdMoneySign(3)->click();
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("거래명세표_화폐기호"),
                                     QStringLiteral("x")),
              QString());
    ASSERT_TRUE(o->SelectMode(0));
    o->btnPrint_Click();
    EXPECT_EQ(o->Result(), 1);
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("거래명세표_처리사업장")),
              QStringLiteral("1"));
    o->Unload();
    // A stored mode that is no longer offered selects no row.
    Setting("거래명세표_양식종류", "22");
    // A new dialog is needed because the stored mode is matched to a row during Load.
    auto* again = new FrmPrn_saleopt;
    again->Load();
    // Qt uses -1 for no selection. Falling back to row 0 would offer a form the user never chose.
    EXPECT_EQ(again->cmbPaperStyle()->currentIndex(), -1);
    again->Unload();
}

TEST_F(StatementWindow, CopyLabelsStartWithTheDefaultsAndRefuseFewerThanTwo)
{
    REQUIRE_FIRM();
    auto* d = new FrmPrn_saleWhoUse;
    d->Load();
    // These keys lie under another application name and section than the options above, so reading
    // them through AppTitle and Config would not find them.
    auto shared = [](const QString& key) {
        return VbSettings::GetSetting(QStringLiteral("노르할공통"), QStringLiteral("양식인쇄"), key);
    };
    // Unlike the options dialog, this one writes while loading: the defaults can be read back
    // before it is shown.
    EXPECT_EQ(shared(QStringLiteral("명세표A4반_인쇄부수")), QStringLiteral("2"));
    EXPECT_EQ(shared(QStringLiteral("명세표A4반_WHO_USE2")), QStringLiteral("(공급받는자 보관용)"));
    EXPECT_EQ(d->spList()->MaxRows(), 2);
    d->Show();
    // Setting the text is enough: the list grows to 4 rows and the count is stored without any
    // confirmation.
    d->txtBu()->setText(QStringLiteral("4"));
    EXPECT_EQ(d->spList()->MaxRows(), 4);
    EXPECT_EQ(shared(QStringLiteral("명세표A4반_인쇄부수")), QStringLiteral("4"));
    TestEnv::Clear();
    d->txtBu()->setText(QStringLiteral("1"));
    EXPECT_TRUE(HasBox(QStringLiteral("최소 2부이상만 가능합니다.")));
    // The refused 1 is not stored; the last valid count stays.
    EXPECT_EQ(shared(QStringLiteral("명세표A4반_인쇄부수")), QStringLiteral("4"));
    d->Unload();
}

TEST_F(StatementWindow, SealThumbnailOpensTheFullSizeSealWhereDeleteForgetsItsPath)
{
    REQUIRE_FIRM();
    const QString file = TestEnv::TempRoot() + QStringLiteral("/seal.png");
    // The odd size is there to be recognised: the large view must show exactly 90 x 60, not a
    // scaled copy.
    QImage img(90, 60, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(file));
    // The path is passed as UTF-8, because the temporary folder may have a name beyond Latin-1.
    Setting("거래명세표_공급자도장경로", file.toUtf8().constData());
    auto* o = new FrmPrn_saleopt;
    o->Load();
    o->Show();
    auto* thumb = o->findChild<QLabel*>(QStringLiteral("imgPic"));
    auto* big = o->findChild<QLabel*>(QStringLiteral("picSign"));
    ASSERT_TRUE(thumb && big);
    EXPECT_FALSE(big->isVisible());
    QTest::mouseClick(thumb, Qt::LeftButton);
    ASSERT_TRUE(big->isVisible());
    EXPECT_EQ(big->pixmap().size(), QSize(90, 60));
    QTest::mouseClick(big, Qt::LeftButton);
    EXPECT_FALSE(big->isVisible());
    // The large view was closed by the click on it and has to be opened again, as it is the one
    // that receives the Delete key.
    QTest::mouseClick(thumb, Qt::LeftButton);
    TestEnv::QueueAnswers({6});
    QTest::keyClick(big, Qt::Key_Delete);
    EXPECT_FALSE(big->isVisible());
    EXPECT_TRUE(thumb->pixmap().isNull());
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("거래명세표_공급자도장경로")),
              QString());
    EXPECT_TRUE(QFileInfo::exists(file));  // the file itself stays
    o->Unload();
}

TEST_F(StatementWindow, QuarterFormChosenInTheOptionsPrintsTheDaysLinesAndAReceivableOnlyStatement)
{
    REQUIRE_FIRM();
    const int formKind = modMain::OrderFormKind;
    // The custom form kind makes the query add receivable-only rows. It is a global that outlives
    // the test, so the old value is kept and put back after the print.
    modMain::OrderFormKind = 2;
    DayOfTwoLines();
    // C0000003 owes 4,000, paid last in February and bought nothing in March.
    Exec("UPDATE customer SET curn_baln_sale = 4000 WHERE code = 'C0000003'");
    Receipt("C0000003", "2026-02-25", 1500);
    int shown = 0;
    // Answer is not used here, because the paper must be chosen before the button is clicked. The
    // form is found by its text, so the test does not depend on its place in the list.
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        auto* o = qobject_cast<FrmPrn_saleopt*>(f);
        if (!o)
            return;
        ++shown;
        auto* paper = o->findChild<QComboBox*>(QStringLiteral("cmbPaperStyle"));
        const int i = paper->findText(QStringLiteral("『 A4 1/4 10라인 』양식지"));
        ASSERT_GE(i, 0);
        paper->setCurrentIndex(i);
        o->findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
    });
    auto* w = FrmPrn_sale::OpenFresh();
    ASSERT_TRUE(w);
    w->hmDate()->SetText1(QStringLiteral("2026-03-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-03-31"));
    fpSpread* sp = w->spList();
    QTest::keyClick(sp, Qt::Key_F5);
    const int last = StatementList::LastRow(sp);
    ASSERT_GT(last, 0);
    // The receivable-only row comes after the day's lines, so the last row is that of C0000003.
    EXPECT_EQ(sp->GetText(DealNo, last), QStringLiteral("미수-001"));
    EXPECT_EQ(sp->GetText(CCode, last), QStringLiteral("C0000003"));
    w->chkAllSel()->setChecked(true);
    QTest::keyClick(sp, Qt::Key_F7);
    modMain::OrderFormKind = formKind;
    EXPECT_EQ(shown, 1);
    // Choosing the paper stored its mode, 25, which is not its row in the list.
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("거래명세표_양식종류")),
              QStringLiteral("25"));
    // The day's lines and the day's receipt carry the new number; nothing of C0000003 does.
    EXPECT_EQ(StoredNo("260303010001"), QStringLiteral("260303010001"));
    EXPECT_EQ(StoredNo("260303010002"), QStringLiteral("260303010001"));
    EXPECT_EQ(Count(QStringLiteral("receive"), QStringLiteral("ccode = 'C0000001' AND deallistno = '260303010001'")), 1);
    // The receipt of February is only shown on the statement; it must not be marked as belonging
    // to it.
    EXPECT_EQ(Count(QStringLiteral("receive"), QStringLiteral("ccode = 'C0000003' AND deallistno <> ''")), 0);
    // Both statements on one sheet: the frames, the customers in their quarters.
    EXPECT_EQ(rec.Page(), 1);
    int frames = 0;
    QStringList names;
    for (const auto& t : rec.Texts(1)) {
        // The comparison adds 1 when true and 0 otherwise.
        frames += t.text == QStringLiteral("거래 명세서");
        // Inches times 15 give the column. The second quarter starts 60 columns, or 4 inches,
        // further right, so the names stand at 2 and 62; rounding absorbs small shifts.
        if (t.text == QStringLiteral("(주)한빛상사") || t.text == QStringLiteral("서해물산"))
            names << t.text + QLatin1Char('@') + QString::number(std::lround(t.TopLeftInch().x() * 15));
    }
    // Two statements fill only two quarters, yet the sheet gets the frames of all four.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(names, (QStringList{QStringLiteral("(주)한빛상사@2"), QStringLiteral("서해물산@62")}));
    EXPECT_TRUE(Printed(QStringLiteral("02월 25일")));
}

// Beside the day's statement of the program's own form stands a line an
// import numbered in another ("26030301A001"): the clerk's new statement of
// the day, issued without printing, takes the serial after the own one, its
// customer's receipt of the day with it, and nothing is said.
TEST_F(StatementWindow, ANewStatementPassesOverANumberOfAnotherFormUnderTheDaysPrefix)
{
    REQUIRE_FIRM();
    // The last argument is the statement number already stored on the line; the third sale leaves
    // it out and so is unissued.
    Sale("260303010001", "C0000001", "2026-03-03", "P00001", 1, 1000, 1000, 100, 0, 0, 1, "260303010001");
    Sale("260303010002", "C0000003", "2026-03-03", "P00001", 1, 1000, 1000, 100, 0, 0, 1, "26030301A001");
    Sale("260303010003", "C0000002", "2026-03-03", "P00002", 2, 300, 600, 60);
    Receipt("C0000002", "2026-03-03", 400);
    auto* w = FrmPrn_sale::OpenFresh();
    ASSERT_TRUE(w);
    w->hmDate()->SetText1(QStringLiteral("2026-03-03"));
    w->hmDate()->SetText2(QStringLiteral("2026-03-03"));
    fpSpread* sp = w->spList();
    QTest::keyClick(sp, Qt::Key_F5);
    const int row = RowOfIn(sp, "260303010003");
    ASSERT_GT(row, 0);
    sp->SetActiveCell(PName, row);
    QTest::keyClick(sp, Qt::Key_Space);
    // Just the one line is ticked, so only one new number can be given.
    ASSERT_EQ(w->lblCountRec()->text(), QStringLiteral("1"));
    Answer("btnIgnorePrint", true);
    TestEnv::Clear();
    QTest::keyClick(sp, Qt::Key_F7);
    // Compared as text, 26030301A001 sorts after 260303010001, as A comes after 0, and its tail
    // A001 is no number to add 1 to. The next serial must therefore follow from 0001 alone, which
    // gives 0002.
    EXPECT_EQ(StoredNo("260303010003"), QStringLiteral("260303010002"));
    EXPECT_EQ(Text("SELECT deallistno FROM receive WHERE ccode = 'C0000002'"), QStringLiteral("260303010002"));
    // The existing statement still has its one line, so its number was not given out a second
    // time.
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("deallistno = '260303010001'")), 1);
    // The message after << is evaluated only when the check fails, so first() is not called on an
    // empty list.
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().first().prompt.toStdString();
}
