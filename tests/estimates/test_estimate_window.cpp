// The estimate window driven as a user drives it: customer, lines typed
// into the grid, a header field, the print on the own layout, the turning
// into sales, the search list and the deletes; checked in the database.
#include "EstimateFixture.h"
#include "core/db/modReport.h"
#include "core/util/ChangedElsewhere.h"
#include "support/OtherWorkstation.h"
#include "core/util/VbSettings.h"
#include "estimates/EstimateForms.h"
#include "estimates/EstimatePrint.h"
#include "estimates/FrmEsti_sel.h"
#include "estimates/FrmSlip_esti.h"
#include "estimates/FrmSlip_esti_prnopt.h"
#include <functional>
#include "masters/MastersForms.h"
#include "print/FrmPrintPreview.h"
#include "print/FrmRptPreview.h"
#include "print/PreviewMail.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/RptReport.h"
#include "print/modVBPrint.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modInputBox.h"
#include "support/ClerkKeys.h"
#include "support/GridTyping.h"
#include "support/TestPicker.h"
#include "app/OnDisplay.h"
#include "ui/grid/modFrmCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// Stands in for the product picker: the products whose name starts with
// the word, with the quantity the test types in the picker.
class TestProdPicker : public StandInPicker {
public:
    // The registry makes a new picker through its factory, so a test has no object to set up and
    // steers it through these statics. SetUp resets the other two but not this one, so a test that
    // changes it must put it back.
    static inline double qnt = 5;
    // A set picked whole: its components, one record each.
    static inline bool components = false;
    // The words it was asked for, as the clerk's keys reached it.
    static inline QStringList asked;
    // The answer is one string in m_result, with the fields of a record parted by NUL characters
    // and the code first. The return value tells whether something was picked, 1 or 0.
    long FindRecords(const QString& word, const QString&) override
    {
        asked << word;
        if (components) {
            // Records are parted by a bar, two NULs and a bar, which cannot be mistaken for the
            // single NUL between fields or for two NULs around an empty field. Both components
            // travel in one result, so the return is still 1.
            const QString sep = QStringLiteral("|") + QChar(0) + QChar(0) + QStringLiteral("|");
            m_result = QStringList{QStringLiteral("P00001"), QStringLiteral("볼트"), QStringLiteral("M6"), QString(),
                                   QStringLiteral("0"), QStringLiteral("EA"), QStringLiteral("2"), QString(), QString()}
                           .join(QChar(0)) +
                       sep +
                       QStringList{QStringLiteral("P00002"), QStringLiteral("너트"), QString(), QString(), QStringLiteral("0"),
                                   QStringLiteral("EA"), QStringLiteral("4"), QString(), QString()}
                           .join(QChar(0));
            return 1;
        }
        // The percent sign goes after the word alone, which makes it a match on the start of the
        // name. Hidden products and 000000 are left out, and the order by code settles which one
        // is taken when several match.
        SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT code, name, norm, bcode, unit FROM product_m "
                                                          "WHERE name LIKE ? AND hidden = 0 AND code <> '000000' ORDER BY code"),
                                           {word + QLatin1Char('%')});
        if (r.RowCount() > 0) {
            const SqlRow row = r.Row(0);
            m_result = QStringList{row.Text(0), row.Text(1), row.Text(2), row.Text(3), QStringLiteral("0"), row.Text(4),
                                   QString::number(qnt), QString()}
                           .join(QChar(0));
        }
        return r.RowCount() > 0 ? 1 : 0;
    }
};

// Runs the real windows with their outer edges replaced: the product picker, the modal loop and
// the printer. No dialog waits for a user, and what would be printed can be read back from rec.
class EstimateWindowTest : public EstimateTest {
protected:
    void SetUp() override
    {
        EstimateTest::SetUp();
        // A return inside the base SetUp leaves just that function, so the missing database has to
        // be asked for again before forms are registered.
        if (!db.Ok())
            return;
        MastersForms::Register();
        EstimateForms::Register();
        modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"), [] { return std::make_unique<TestProdPicker>(); });
        TestProdPicker::components = false;
        TestProdPicker::asked.clear();
        // A modal window returns at once unless the test has set onModal. The handler looks it up
        // at the time of the call, so a test can change its behaviour between two clicks without
        // registering again.
        FormRegistry::SetModalHandler([this](TaskForm* w) {
            if (onModal)
                onModal(w);
        });
        modVBPrint::SetPrinterFactory([this](const QString&, int) { return PrnTargets::Recorder(&rec); });
        modReport::g_sRptPath = qEnvironmentVariable("KORVEX_SOURCE_DIR") + QStringLiteral("/share/korvex/RPT");
    }
    void TearDown() override
    {
        // The handlers hold this fixture, and an input handler may hold locals of the test by
        // reference, so they are cleared before those are gone. The forms are unloaded next, and
        // the base comes last because they may still need what it set up.
        FormRegistry::SetModalHandler({});
        modInputBox::SetHandler({});
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
        for (TaskForm* f : FormRegistry::LoadedForms())
            f->Unload(TaskForm::UnloadByApp);
        EstimateTest::TearDown();
    }
    FrmSlip_esti* Open()
    {
        // Get loads the window if it is not there, while Find, used elsewhere, returns null for a
        // closed one. The wait for activation matters because key events and focus changes depend
        // on an active window.
        auto* f = qobject_cast<FrmSlip_esti*>(FormRegistry::Get(QStringLiteral("FrmSlip_esti")));
        EXPECT_NE(f, nullptr);
        f->Show();
        QApplication::setActiveWindow(f->window());
        (void)QTest::qWaitForWindowActive(f->window());
        return f;
    }
    // An estimate of 3 bolts at 1,000 stored, and shown in the window.
    void ShowAnEstimate(QString& code, FrmSlip_esti*& f)
    {
        // The class has a Line of its own that reads a row back, and it hides the base one that
        // stores, hence the qualified name. The results come back through references because
        // ASSERT needs a function that returns void.
        EstimateTest::Line(code, "P00001", 3, 1000);
        f = Open();
        f->DispData(code);
        ASSERT_EQ(f->Code(), code);
    }
    void ChooseCustomer(FrmSlip_esti* f, const char* name)
    {
        // Setting the text starts no search; Enter in the box does, and the customer is taken from
        // there.
        QLineEdit* box = f->fbCust()->txtName();
        box->setFocus();
        box->setText(QString::fromUtf8(name));
        QTest::keyClick(box, Qt::Key_Return);
    }
    // A cell typed in and left with Enter, as the grid hands the edit over.
    void Type(FrmSlip_esti* f, int col, int row, const QString& text)
    {
        // The order follows a real edit: the cell is made active, edit mode opens with 1, Enter
        // arrives, the text is in the cell, and edit mode closes with 0 and true for a changed
        // cell. The storing hangs on that last call, so the text must be set before it.
        fpSpread* sp = f->spList();
        sp->setFocus();
        sp->SetActiveCell(col, row);
        f->spList_EditMode(col, row, 1, false);
        int enter = 13;
        f->spList_KeyDown(&enter, 0);
        sp->SetText(col, row, text);
        f->spList_EditMode(col, row, 0, true);
    }
    QString Line(const QString& code, int seq, const char* cols)
    {
        // The column list is passed as SQL text, so one call can compare several columns as a
        // single string. CONCAT_WS skips NULL columns, and a missing row gives no joined values to
        // match.
        return Text(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM estimate_d WHERE mcode = '%2' AND seq = %3")
                        .arg(QString::fromLatin1(cols), code)
                        .arg(seq));
    }
    QString PageText(int page) const
    {
        // Each printed text is a separate item, joined here with a bar. A phrase searched for on
        // the page must therefore lie within one item; one that spans two will not be found.
        QStringList t;
        for (const auto& it : rec.Texts(page))
            t << it.text;
        return t.join(QStringLiteral(" | "));
    }
    std::function<void(TaskForm*)> onModal;
    PrnRecorder rec;
};
}

TEST_F(EstimateWindowTest, EstimateTypedPrintedAndTurnedIntoSales)
{
    REQUIRE_FIRM();
    FrmSlip_esti* f = Open();
    EXPECT_EQ(f->Caption(), QStringLiteral("견적서"));
    EXPECT_TRUE(f->lblCode()->text().isEmpty());
    // Both sales buttons follow the stored state. This one opens once the estimate has a code, the
    // delivery note button once the estimate has been turned into sales.
    EXPECT_FALSE(f->btnMoveSale()->isEnabled());
    EXPECT_EQ(f->spList()->MaxRows(), 0);
    ChooseCustomer(f, "(주)한빛상사");
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 1);
    QTest::mouseClick(f->OptVat(1), Qt::LeftButton);  // "부가세 별도" before the first line
    f->htField(0)->SetText(QStringLiteral("김과장"));

    // Typing into the entry row before a product is refused.
    TestEnv::Clear();
    // The row on offer after a customer is chosen is an entry row with no line behind it. A
    // quantity there has no product to belong to, so it is refused before a header could be
    // written.
    Type(f, EstCol::Qnt, 1, QStringLiteral("3"));
    EXPECT_TRUE(HasBox(QStringLiteral("품목을 먼저 입력하세요.")));
    EXPECT_EQ(Count("estimate_m"), 0);

    // A product by its name: the header and line 1 are stored at once.
    TestEnv::Clear();
    Type(f, EstCol::PName, 1, QStringLiteral("볼트"));
    // Every box that came up is reported with its text, which says more about a failed save than
    // the missing row found further down.
    for (const auto& b : TestEnv::Boxes())
        ADD_FAILURE() << "box: " << b.prompt.toStdString();
    const QString code = f->Code();
    const QString prefix = QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("01");
    EXPECT_EQ(code, prefix + QStringLiteral("0001"));
    EXPECT_TRUE(f->btnMoveSale()->isEnabled());
    EXPECT_FALSE(f->btnPrnSale()->isEnabled());
    // The grid holds one row more than there are stored lines: the empty entry row at the end.
    // That is why two lines make three rows later on.
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(Line(code, 1, "pcode, pname, qnt, price, amount, vat"), QStringLiteral("P00001|볼트|5|1000|5000|500"));
    // The option's index is not the stored value: OptVat(1) writes vattype 0, while OptVat(2),
    // clicked later on, writes 2. The amount is the line with its tax, 5000 + 500.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', ccode, vattype, refer, amount, state) FROM estimate_m WHERE code = '%1'")
                       .arg(code)),
              QStringLiteral("C0000001|0|김과장|5500|0"));
    // The quantity typed over: the line and the header amount follow.
    Type(f, EstCol::Qnt, 1, QStringLiteral("3"));
    EXPECT_EQ(Line(code, 1, "qnt, amount, vat"), QStringLiteral("3|3000|300"));
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT amount FROM estimate_m WHERE code = '%1'").arg(code)), 3300);
    EXPECT_DOUBLE_EQ(VbVal(f->htField(4)->Text()), 3300);
    // The amount in words is renewed along with the figure, so both must say 3300 after the edit.
    // An old text here would end up on the printed estimate.
    EXPECT_EQ(f->lblHanKum()->text(), QStringLiteral("일금삼천삼백원정"));
    // A second product on the new entry row.
    Type(f, EstCol::PName, 2, QStringLiteral("너트"));
    EXPECT_EQ(Line(code, 2, "pcode, qnt, price, amount, vat"), QStringLiteral("P00002|5|150|750|75"));
    ASSERT_EQ(sp->MaxRows(), 3);
    // The second line adds 750 + 75 = 825 to the 3300 already there.
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT amount FROM estimate_m WHERE code = '%1'").arg(code)), 4125);
    // A header field left after a change is written at once.
    QLineEdit* title = f->htField(3)->txtBox();
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("site A"));
    // The field is written when it is left, and the test does not move the focus anywhere else.
    // The event is sent by hand with the Tab reason to stand for the clerk moving on.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(title, &out);
    EXPECT_EQ(Text(QStringLiteral("SELECT title FROM estimate_m WHERE code = '%1'").arg(code)), QStringLiteral("site A"));

    // F7: the own layout, previewed and then printed.
    int previews = 0;
    // This runs while the key press is still being handled, at the point where the preview would
    // wait for the user. Clicking its print button sends the page to rec, so the page can be read
    // once the key press returns.
    onModal = [&](TaskForm* w) {
        if (auto* pv = qobject_cast<FrmPrintPreview*>(w)) {
            ++previews;
            // The estimate is one to mail to its customer.
            EXPECT_FALSE(pv->btnSendMail()->isHidden());
            EXPECT_EQ(PreviewMail::Current().recName, QStringLiteral("(주)한빛상사"));
            EXPECT_TRUE(PreviewMail::Current().subject.endsWith(QStringLiteral("견적서")));
            QTest::mouseClick(pv->btnPrint(), Qt::LeftButton);
        }
    };
    QTest::keyClick(sp, Qt::Key_F7);
    EXPECT_EQ(previews, 1);
    const QString page = PageText(1);
    for (const char* part : {"견  적  서", "(주)한빛상사", "귀하", "볼트", "너트", "==== 이 하 여 백 ====", "(1/1)쪽", "제목: site A",
                             "참조: 김과장", "(4,125)"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part << "\n" << page.toStdString();
    // On paper the code is broken up by hyphens into date, user and serial, so 261216010001 would
    // be printed as 261216-01-0001.
    EXPECT_TRUE(page.contains(QStringLiteral("No. ") + code.left(6) + QStringLiteral("-01-0001")));

    // "매출로 넘김": the date asked, the warehouse asked (no default).
    QStringList prompts;
    // The prompt is added before its answer is chosen, so a size of 1 means the first question.
    // That one gets month 13, which brings the message and the same question again; the warehouse
    // is the third prompt.
    modInputBox::SetHandler([&](const modInputBox::InputRequest& r) {
        prompts << r.prompt;
        if (r.prompt.contains(QStringLiteral("매출일자")))
            return prompts.size() == 1 ? QStringLiteral("2026-13-01") : QStringLiteral("2026-12-17");
        return QStringLiteral("2");
    });
    TestEnv::Clear();
    QTest::mouseClick(f->btnMoveSale(), Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("현재 견적서를 매출로 자동등록 하시겠습니까?")));
    EXPECT_TRUE(HasBox(QStringLiteral("올바른 날짜 형식이 아닙니다.\r\n2026-13-01")));
    ASSERT_EQ(prompts.size(), 3);
    EXPECT_TRUE(prompts[2].contains(QStringLiteral("2: 제2창고")));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', code, scode, pcode, qnt, amount, tax, total, dealdate) ORDER BY code "
                   "SEPARATOR ' / ') FROM sale"),
              QStringLiteral("261217010001:2:P00001:3:3000:300:3300:2026-12-17 / 261217010002:2:P00002:5:750:75:825:2026-12-17"));
    // The sales codes above carry the date that was typed, 261217, and not the day the test runs.
    // The state is the mark that later makes the window ask before it posts again.
    EXPECT_EQ(Num(QStringLiteral("SELECT state FROM estimate_m WHERE code = '%1'").arg(code)), 1);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), ExpectedBaln("C0000001"));
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), m_sale["C0000001"] + 4125);
    EXPECT_DOUBLE_EQ(Stock("P00001", 1, 2), ExpectedStock("P00001", 2));
    EXPECT_DOUBLE_EQ(Stock("P00002", 1, 2), Was("P00002", 2) - 5);
    EXPECT_TRUE(f->btnPrnSale()->isEnabled());
    // The delivery note on the own layout: its title, no payment terms.
    rec.Clear();
    // The recorder was emptied just before. Otherwise page 1 would still be the estimate, and the
    // missing payment terms could not be told from it.
    QTest::mouseClick(f->btnPrnSale(), Qt::LeftButton);
    EXPECT_EQ(previews, 2);
    EXPECT_TRUE(PageText(1).contains(QStringLiteral("납  품  서")));
    EXPECT_TRUE(PageText(1).contains(QStringLiteral("아래와 같이 납품합니다.")));
    EXPECT_FALSE(PageText(1).contains(QStringLiteral("지불조건")));
    // Again: the second question, No by default, nothing more.
    TestEnv::Clear();
    QTest::mouseClick(f->btnMoveSale(), Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("이미 매출로 넘긴 자료입니다.")));
    // The count is still 2 because the unanswered second question counts as No. EstimateBook
    // itself would have posted again, so this question is the one barrier against a double sale.
    EXPECT_EQ(Count("sale"), 2);

    // The search list: found, shown as turned into sales, opened again.
    QTest::mouseClick(f->btnNew(), Qt::LeftButton);
    EXPECT_TRUE(f->Code().isEmpty());
    QTest::keyClick(f->spList(), Qt::Key_F3);
    auto* list = qobject_cast<FrmEsti_sel*>(FormRegistry::Find(QStringLiteral("FrmEsti_sel")));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->spList()->MaxRows(), 1);
    EXPECT_EQ(list->spList()->GetText(4, 1), QStringLiteral("매출"));
    // Column 5 is the number of lines and column 8 the code by which Choose opens the estimate.
    // The window is still loaded and empty, so the choice fills it and does not open a second one.
    EXPECT_EQ(list->spList()->GetText(5, 1), QStringLiteral("2"));
    EXPECT_EQ(list->spList()->GetText(8, 1), code);
    list->Choose();
    EXPECT_EQ(f->Code(), code);
    EXPECT_EQ(f->spList()->MaxRows(), 3);
    EXPECT_TRUE(f->btnPrnSale()->isEnabled());
    EXPECT_TRUE(f->OptVat(1)->isChecked());
    // Another tax mode on a saved estimate: written, the lines keep their tax.
    QTest::mouseClick(f->OptVat(2), Qt::LeftButton);
    EXPECT_EQ(Num(QStringLiteral("SELECT vattype FROM estimate_m WHERE code = '%1'").arg(code)), 2);
    EXPECT_EQ(Line(code, 1, "amount, vat"), QStringLiteral("3000|300"));

    // F4 on line 1, then on line 2: the last line takes the header along.
    onModal = {};
    f->spList()->SetActiveCell(EstCol::PName, 1);
    int f4 = 115;
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->spList_KeyDown(&f4, 0);
    EXPECT_EQ(Count("estimate_d", QStringLiteral("mcode = '%1'").arg(code)), 1);
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT amount FROM estimate_m WHERE code = '%1'").arg(code)), 825);
    ASSERT_EQ(f->spList()->MaxRows(), 2);
    f->spList()->SetActiveCell(EstCol::PName, 1);
    // The key code is handed over by pointer and the handler may change it, so it is set again
    // before the second call.
    f4 = 115;
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->spList_KeyDown(&f4, 0);
    EXPECT_EQ(Count("estimate_m"), 0);
    EXPECT_TRUE(f->Code().isEmpty());
    EXPECT_EQ(f->htField(4)->Text(), QStringLiteral("0"));
    EXPECT_EQ(Count("sale"), 2);  // the sales lines stay
}

// The window left open over a purge that freed its estimate's code, which
// another workstation of the same login then took for a new estimate: F4
// on the shown line, an edit of it and the delete of the estimate change
// nothing of the other estimate.
TEST_F(EstimateWindowTest, F4DeletesOnlyTheLineTheRowShows)
{
    REQUIRE_FIRM();
    QString code;
    FrmSlip_esti* f = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowAnEstimate(code, f));
    // The rows go by plain SQL, past the window and EstimateBook, so the window learns nothing of
    // it and keeps showing its line.
    ASSERT_TRUE(db.Exec("DELETE FROM estimate_d WHERE mcode = '" + code + "'"));
    ASSERT_TRUE(db.Exec("DELETE FROM estimate_m WHERE code = '" + code + "'"));
    QString other;
    {
        OtherWorkstation b(db);
        ASSERT_TRUE(b.Ok());
        EstimateTest::Line(other, "P00002", 7, 500, QStringLiteral("2026-12-16"), EstimateBook::VatAdded,
                           QStringLiteral("C0000002"));
    }
    ASSERT_EQ(other, code) << "the purge freed the code";
    // These two texts are the state to be kept: the new line is 7 x 500 = 3500, and with 350 of
    // tax the header holds 3850. The code and line number equal those on screen, so a delete by
    // these two alone would hit the wrong line.
    const QString held = Line(code, 1, "pcode, qnt, amount");
    const QString header = Text(QStringLiteral("SELECT CONCAT(ccode, '|', amount) FROM estimate_m WHERE code = '%1'").arg(code));
    f->spList()->SetActiveCell(EstCol::PName, 1);
    int f4 = 115;
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->spList_KeyDown(&f4, 0);
    EXPECT_TRUE(HasBox(ChangedElsewhere::GoneText()));
    EXPECT_EQ(Line(code, 1, "pcode, qnt, amount"), held);
    EXPECT_TRUE(header.startsWith(QStringLiteral("C0000002|")));
    EXPECT_EQ(f->Code(), code) << "the window keeps what it shows";
    // Nor does a quantity typed on it, nor the delete of the whole estimate.
    TestEnv::Clear();
    // The window still shows the old line, so the same row can be edited after the refused delete.
    // The edit must be checked against the line that was loaded, not just against its code and
    // number.
    Type(f, EstCol::Qnt, 1, QStringLiteral("9"));
    EXPECT_TRUE(HasBox(ChangedElsewhere::GoneText()));
    EXPECT_EQ(Line(code, 1, "pcode, qnt, amount"), held);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnRecDel_Click();
    EXPECT_TRUE(HasBox(ChangedElsewhere::GoneText()));
    EXPECT_EQ(Count("estimate_d", QStringLiteral("mcode = '%1'").arg(code)), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(ccode, '|', amount) FROM estimate_m WHERE code = '%1'").arg(code)), header);
}

TEST_F(EstimateWindowTest, ReportRoadPassesTheFormulasAndPrintsTheTemplate)
{
    REQUIRE_FIRM();
    QString code;
    EstimateTest::Line(code, "P00001", 100, 1000, "2024-03-05", EstimateBook::VatAdded);
    FrmSlip_esti* f = Open();
    f->DispData(code);
    f->chkVatHide()->setChecked(true);
    // The stored header holds 110000, the line with its tax. Typing 100000 over it makes the
    // formulas start from the supply amount, to which the added-tax mode gives 10,000 of tax and
    // 110,000 in total.
    f->htField(4)->SetText(QStringLiteral("100000"));
    EXPECT_EQ(EstimatePrint::Formula(f, 0, 2), QStringLiteral("견적금액 = '") + f->lblHanKum()->text() +
                                                    QStringLiteral("(\\100,000) VAT별도(\\110,000)'"));
    EXPECT_EQ(EstimatePrint::Formula(f, 0, 7), QStringLiteral("공급가액 = '\\100,000'"));
    EXPECT_EQ(EstimatePrint::Formula(f, 0, 8), QStringLiteral("부가세 = '\\10,000'"));
    EXPECT_EQ(EstimatePrint::Formula(f, 0, 9), QStringLiteral("합계 = '\\110,000'"));
    EXPECT_EQ(EstimatePrint::Formula(f, 1, 4), QStringLiteral("일자2 = ''"));
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("견적년월만인쇄"), QStringLiteral("1"));
    EXPECT_EQ(EstimatePrint::Formula(f, 0, 3), QStringLiteral("일자1 = '2024-03'"));
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("견적번호인쇄"), QStringLiteral("0"));
    // A switched-off item is still passed, with an empty value, so that the template's own field
    // is overwritten. The project formula at the end of this block is different: it is an empty
    // string, so there is nothing to pass.
    EXPECT_EQ(EstimatePrint::Formula(f, 0, 5), QStringLiteral("견적번호 = ''"));
    f->OptVat(0)->setChecked(true);
    // The same 100,000 now includes the tax: 100000 / 1.1 = 90909.09 gives 90,909, and the
    // remaining 9,091 is the tax. The two add up to the 100,000 expected as the total.
    EXPECT_EQ(EstimatePrint::Formula(f, 0, 7), QStringLiteral("공급가액 = '\\90,909'"));
    EXPECT_EQ(EstimatePrint::Formula(f, 0, 8), QStringLiteral("부가세 = '\\9,091'"));
    f->chkVatHide()->setChecked(false);
    EXPECT_EQ(EstimatePrint::Formula(f, 0, 9), QStringLiteral("합계 = '\\100,000'"));
    EXPECT_TRUE(EstimatePrint::Formula(f, 0, 11).isEmpty());  // project feature off

    // "견적서양식종류" 1: F7 takes the template road, printed to the recorder.
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config_Form"), QStringLiteral("견적서양식종류"), QStringLiteral("1"));
    // This handler takes the place of the preview and prints at once, which brings the page to the
    // recorder. It is removed after the click, so the second click opens the real preview window
    // and reaches onModal.
    RptPrint::SetPreviewHandler([](const RptDocument& doc) { return RptPrint::ToPrinter(doc, QString()); });
    TestEnv::Clear();
    QTest::mouseClick(f->btnPrint(), Qt::LeftButton);
    RptPrint::SetPreviewHandler({});
    for (const auto& b : TestEnv::Boxes())
        ADD_FAILURE() << "box: " << b.prompt.toStdString();
    const QString page = PageText(1);
    EXPECT_TRUE(page.contains(QStringLiteral("(주)한빛상사 귀하"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("볼트"))) << page.toStdString();
    // Its preview offers the mail button too, to the estimate's customer.
    bool mailShown = false;
    // The first print may have left the customer's name here. Emptying it makes sure that the name
    // found below was set by the second click.
    PreviewMail::Current() = {};
    onModal = [&](TaskForm* w) {
        if (auto* pv = qobject_cast<FrmRptPreview*>(w)) {
            mailShown = !pv->btnSendMail()->isHidden();
            // The button is read first, since the close ends the preview. If no preview came up at
            // all, mailShown would stay false and the test would fail as well.
            pv->btnClose()->click();
        }
    };
    QTest::mouseClick(f->btnPrint(), Qt::LeftButton);
    EXPECT_TRUE(mailShown);
    EXPECT_EQ(PreviewMail::Current().recName, QStringLiteral("(주)한빛상사"));
    EXPECT_TRUE(PreviewMail::Current().subject.endsWith(QStringLiteral("견적서"))) << PreviewMail::Current().subject.toStdString();
}

TEST_F(EstimateWindowTest, PrintOptionsStoredOnlyByOk)
{
    REQUIRE_FIRM();
    // The stored size is 14, yet the box below comes up with 10, and OK then writes 10 over it.
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("견적서_인쇄폰트크기"), QStringLiteral("14"));
    auto* d = new FrmSlip_esti_prnopt;
    d->Load();
    EXPECT_TRUE(d->optForm(0)->isChecked());
    EXPECT_TRUE(d->chkPrnNorm()->isChecked());
    EXPECT_TRUE(d->chkPrnNo()->isChecked());
    EXPECT_TRUE(d->chkPrnComp()->isChecked());
    EXPECT_FALSE(d->chkPrnBCode()->isChecked());
    EXPECT_FALSE(d->chkPrnDate()->isChecked());
    EXPECT_TRUE(d->opTitle(0)->isChecked());
    EXPECT_FALSE(d->htTitle()->isEnabled());
    EXPECT_EQ(d->cmbFontSize()->currentText(), QStringLiteral("10"));
    EXPECT_TRUE(d->picSign().isNull());
    d->opTitle(1)->setChecked(true);
    // The text for a title of one's own can be typed only while the second title choice is on;
    // with the first one the field is disabled.
    EXPECT_TRUE(d->htTitle()->isEnabled());
    d->htTitle()->setText(QStringLiteral("견 적 의 뢰 서"));
    d->chkPrnNorm()->setChecked(false);
    d->btnOK_Click();
    // The default is an empty string, so a setting that was not written cannot pass for the "0"
    // expected of the unticked box.
    const auto get = [](const char* s, const char* k) {
        return VbSettings::GetSetting(modMain::AppTitle, QString::fromUtf8(s), QString::fromUtf8(k), QString());
    };
    EXPECT_EQ(get("Config", "견적서_인쇄폰트크기"), QStringLiteral("10"));
    EXPECT_EQ(get("Config", "견적서_제목설정"), QStringLiteral("1"));
    EXPECT_EQ(get("Config", "견적서_사용자제목"), QStringLiteral("견 적 의 뢰 서"));
    EXPECT_EQ(get("Config_Form", "견적서규격인쇄"), QStringLiteral("0"));
    EXPECT_EQ(get("Config_Form", "견적서양식종류"), QStringLiteral("0"));
}

TEST_F(EstimateWindowTest, TypedPriceFollowsIntoTheMasterOnlyOnceTheLineIsStored)
{
    REQUIRE_FIRM();
    // With this switch on, a price typed into an estimate line also becomes the product's sale
    // price at site 1. It is a global, so the test puts it back to 0 at its end.
    modMain::BasePriceChange[1] = 1;
    QString code;
    EstimateTest::Line(code, "P00001", 2, 1000);
    FrmSlip_esti* f = Open();
    f->DispData(code);
    ASSERT_EQ(f->spList()->MaxRows(), 2);
    Type(f, EstCol::Price, 1, QStringLiteral("1200"));
    EXPECT_EQ(Line(code, 1, "price, amount, vat"), QStringLiteral("1200|2400|240"));
    // The line is stored first, 2 x 1200 = 2400 with 240 of tax, and the master takes the price
    // after that. The second half of the test depends on this order.
    EXPECT_DOUBLE_EQ(Num("SELECT saleprice FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), 1200);
    // The line deleted on another workstation: nothing stored, no follow-up.
    Exec(QStringLiteral("DELETE FROM estimate_d WHERE mcode = '%1'").arg(code));
    TestEnv::Clear();
    Type(f, EstCol::Price, 1, QStringLiteral("1500"));
    EXPECT_TRUE(HasBox(QStringLiteral("견적서 자료를 찾을 수 없습니다.")));
    // The store found no line, so the cells return to the last stored values and not to what was
    // typed. Had the price gone to the master before the line was written, it would read 1500
    // below.
    EXPECT_EQ(f->spList()->GetText(EstCol::Price, 1), QStringLiteral("1200"));
    EXPECT_EQ(f->spList()->GetText(EstCol::Amount, 1), QStringLiteral("2400"));
    EXPECT_DOUBLE_EQ(Num("SELECT saleprice FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), 1200);
    modMain::BasePriceChange[1] = 0;
}

TEST_F(EstimateWindowTest, PickerListsTheSitesEstimatesOfThePeriodWithLines)
{
    REQUIRE_FIRM();
    QString a, b, c, d;
    // One estimate for each reason to be listed or not: a lies on the last day of the period, b a
    // day after it, c belongs to another customer, and d is moved to site 2 below.
    EstimateTest::Line(a, "P00001", 1, 1000, "2024-05-31");
    EstimateTest::Line(a, "P00002", 1, 150, "2024-05-31");
    EstimateTest::Line(a, "P00002", 1, 150, "2024-05-31");
    EstimateTest::Line(b, "P00001", 1, 1000, "2024-06-01");
    EstimateTest::Line(c, "P00001", 1, 1000, "2024-05-10", EstimateBook::VatAdded, QStringLiteral("C0000002"));
    EstimateTest::Line(d, "P00001", 1, 1000, "2024-05-11");
    Exec(QStringLiteral("UPDATE estimate_m SET ocode = 2 WHERE code = '%1'").arg(d));
    Exec(QStringLiteral("DELETE FROM estimate_d WHERE mcode = '%1' AND seq = 2").arg(a));
    auto* list = qobject_cast<FrmEsti_sel*>(FormRegistry::Get(QStringLiteral("FrmEsti_sel")));
    ASSERT_NE(list, nullptr);
    list->htDate()->SetText1(QStringLiteral("2024-05-01"));
    list->htDate()->SetText2(QStringLiteral("2024-05-31"));
    list->Refresh_Sheet();
    fpSpread* ls = list->spList();
    // The end date belongs to the period, so a is in; b is too late and d is of another site. Of
    // the two left, 240510 comes before 240531, which puts c first although it was stored later.
    ASSERT_EQ(ls->MaxRows(), 2);
    EXPECT_EQ(ls->GetText(8, 1), c);  // code order
    EXPECT_EQ(ls->GetText(2, 1), QStringLiteral("동해유통"));
    EXPECT_EQ(ls->GetText(8, 2), a);
    EXPECT_EQ(ls->GetText(5, 2), QStringLiteral("2"));
    EXPECT_EQ(ls->GetText(2, 2), QStringLiteral("(주)한빛상사"));
    EXPECT_EQ(ls->GetText(4, 2), QString());
    list->fbCust()->SetCODE(QStringLiteral("C0000002"));
    list->Refresh_Sheet();
    ASSERT_EQ(ls->MaxRows(), 1);
    EXPECT_EQ(ls->GetText(8, 1), c);
    // Chosen while the estimate window is closed: it opens with the estimate.
    EXPECT_EQ(FormRegistry::Find(QStringLiteral("FrmSlip_esti")), nullptr);
    // Find has just shown that no estimate window is loaded, so Choose has to open it before it
    // can show the estimate. The customer is checked too, because it must come from the estimate
    // and not be left empty.
    list->Choose();
    auto* f = qobject_cast<FrmSlip_esti*>(FormRegistry::Find(QStringLiteral("FrmSlip_esti")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Code(), c);
    EXPECT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000002"));
    list->fbCust()->SetCODE(QStringLiteral("C0000003"));
    // This customer has no estimate in the period, so the list is empty and Choose has no row to
    // read a code from. It must say so and stop.
    list->Refresh_Sheet();
    TestEnv::Clear();
    list->Choose();
    EXPECT_TRUE(HasBox(QStringLiteral("리스트에서 자료를 선택하세요.")));
}

TEST_F(EstimateWindowTest, SetPickedWholeBecomesOneStoredLinePerComponent)
{
    REQUIRE_FIRM();
    FrmSlip_esti* f = Open();
    ChooseCustomer(f, "(주)한빛상사");
    QTest::mouseClick(f->OptVat(1), Qt::LeftButton);
    TestProdPicker::components = true;
    // The picker ignores the word in this mode and returns both components. The first fills the
    // entry row it was typed in, the second needs a row and a line of its own.
    Type(f, EstCol::PName, 1, QStringLiteral("공구"));
    const QString code = f->Code();
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', seq, pcode, qnt, price, amount, vat) ORDER BY seq SEPARATOR ' / ') "
                                  "FROM estimate_d WHERE mcode = '%1'")
                       .arg(code)),
              QStringLiteral("1:P00001:2:1000:2000:200 / 2:P00002:4:150:600:60"));
    EXPECT_EQ(f->spList()->MaxRows(), 3);
    EXPECT_EQ(f->spList()->GetText(EstCol::Seq, 2), QStringLiteral("2"));
    // The prices are those of the firm and not part of the picker's answer: 2 x 1000 with 200 of
    // tax and 4 x 150 with 60. Both lines have to reach the header, 2200 + 660 = 2860.
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT amount FROM estimate_m WHERE code = '%1'").arg(code)), 2860);
}

// An estimate's twin: another workstation of the same login deletes the
// estimate the window shows and types the same one again (customer, date,
// line), which takes the freed code and line number. The window's F4, an
// edit, a new line and the delete of the estimate all leave it alone.
TEST_F(EstimateWindowTest, TheWindowNeverMeetsTheTwinThatTookItsCode)
{
    REQUIRE_FIRM();
    QString code;
    FrmSlip_esti* f = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowAnEstimate(code, f));
    // The header is kept as query text because it is run again after each act. It includes the
    // title, which one of the acts tries to write, and rowno, which the figures on screen do not
    // show.
    const QString header =
        QStringLiteral("SELECT CONCAT_WS('|', ccode, estidate, amount, title, rowno) FROM estimate_m WHERE code = '%1'").arg(code);
    const QString shownLine = Line(code, 1, "pcode, qnt, amount");
    {
        OtherWorkstation b(db);
        ASSERT_TRUE(b.Ok());
        // The delete and the new estimate both go through EstimateBook while the other workstation
        // is in place. Customer, date, product and quantity are the same as before, so code and
        // line number come out the same too.
        ASSERT_EQ(EstimateBook::DeleteEstimate(code), EstimateBook::LineWrite::Done);
        QString again;
        EstimateTest::Line(again, "P00001", 3, 1000);
        ASSERT_EQ(again, code) << "the code came free";
    }
    ASSERT_EQ(Line(code, 1, "pcode, qnt, amount"), shownLine) << "a twin in every figure";
    const QString twin = Text(header);
    // Product, quantity and amount have just been found equal to the shown line, so comparing
    // figures cannot reveal the exchange. The rowno is added here so that the row itself is
    // compared after the acts.
    const QString twinLine = Line(code, 1, "pcode, qnt, amount, rowno");

    // The acts run one after the other on the same window, so each one also shows that the refusal
    // before it left the window usable. The captures by reference are fine because the table does
    // not outlive the test.
    const struct {
        const char* what;
        std::function<void()> act;
    } acts[] = {
        {"F4",
         [&] {
             f->spList()->SetActiveCell(EstCol::PName, 1);
             int f4 = 115;
             TestEnv::QueueAnswers({modMsgBox::AnsYes});
             f->spList_KeyDown(&f4, 0);
         }},
        {"quantity", [&] { Type(f, EstCol::Qnt, 1, QStringLiteral("9")); }},
        {"title",
         [&] {
             QLineEdit* title = f->htField(3)->txtBox();
             title->setFocus();
             QTest::keyClicks(title, QStringLiteral("site A"));
             QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
             QApplication::sendEvent(title, &out);
         }},
        {"new line", [&] {
             // The entry row is the last one, read at the time of the act because a refused act
             // may have redrawn the grid. The number of lines checked in the loop is what would
             // betray a line added to the twin.
             const int entry = f->spList()->MaxRows();
             Type(f, EstCol::PName, entry, QStringLiteral("너트"));
         }},
        {"estimate delete",
         [&] {
             TestEnv::QueueAnswers({modMsgBox::AnsYes});
             f->btnRecDel_Click();
         }},
    };
    for (const auto& a : acts) {
        TestEnv::Clear();
        a.act();
        EXPECT_TRUE(HasBox(ChangedElsewhere::GoneText())) << a.what;
        EXPECT_EQ(Text(header), twin) << a.what;
        EXPECT_EQ(Line(code, 1, "pcode, qnt, amount, rowno"), twinLine) << a.what;
        EXPECT_EQ(Count("estimate_d", QStringLiteral("mcode = '%1'").arg(code)), 1) << a.what;
    }
}

// The road a clerk takes from the menu, every key to whatever holds the
// focus: the window opens with the focus in 거래처명; the customer typed
// there and taken by Enter; then each line's product, its quantity and its
// price typed one after the other, Enter after each. Every figure lands in
// its own line's cell (a quantity never reaches the product search) and is
// stored; the grid shows what was stored, whether the clerk types at ease
// or ahead of the window. Run offscreen and on displays of both sizes under
// a window manager.
TEST_F(EstimateWindowTest, AClerksKeysFillEachLineWhereTheCaretStands)
{
    REQUIRE_FIRM();
    for (const Pace pace : ClerkPaces()) {
        SCOPED_TRACE(Said(pace));
        // Each pace starts from empty estimate tables, a cleared list of asked words and a newly
        // loaded window. Without that, the words of the first pace would still be in the static
        // list and the focus would stand where the last key left it.
        Exec("DELETE FROM estimate_d");
        Exec("DELETE FROM estimate_m");
        TestProdPicker::asked.clear();
        if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmSlip_esti")))
            old->Unload();
        QApplication::processEvents();
        auto* f = qobject_cast<FrmSlip_esti*>(FormRegistry::Get(QStringLiteral("FrmSlip_esti")));
        ASSERT_NE(f, nullptr);
        modFrmCtrl::FormFocus(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f->window()));
        QApplication::processEvents();
        QLineEdit* cust = f->fbCust()->txtName();
        EXPECT_EQ(QApplication::focusWidget(), cust) << "the window opens with the focus in 거래처명";
        QTest::mouseClick(cust, Qt::LeftButton);
        TypeIntoFocus(QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        fpSpread* sp = f->spList();
        ASSERT_EQ(sp->MaxRows(), 1);
        EXPECT_TRUE(sp->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == sp)
            << "the entry row takes the keys after the customer";
        struct Key {
            const char* typed;
            int col, row;  // where the caret stands after its Enter
        };
        // Enter moves from product to quantity to price and then to the product of the next row.
        // The second price is not typed, so the caret stays there and the line keeps the firm's
        // 150.
        const Key keys[] = {
            {"볼트", EstCol::Qnt, 1}, {"3", EstCol::Price, 1}, {"1200", EstCol::PName, 2},
            {"너트", EstCol::Qnt, 2}, {"4", EstCol::Price, 2},
        };
        TypeCaretTable(keys, pace, sp);
        // Keys typed ahead may still be queued after the last one is sent; the wait lets them take
        // effect before the boxes and the database are read.
        QTest::qWait(50);
        // The list must be exactly the two product words. A figure that landed in a product cell
        // would have been searched for and would appear here as a third entry.
        EXPECT_EQ(TestProdPicker::asked, QStringList({QStringLiteral("볼트"), QStringLiteral("너트")}));
        for (const auto& b : TestEnv::Boxes())
            ADD_FAILURE() << "box: " << b.prompt.toStdString();
        const QString code = f->Code();
        ASSERT_FALSE(code.isEmpty());
        EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', seq, pcode, pname, qnt, price) ORDER BY seq SEPARATOR ' / ') "
                                      "FROM estimate_d WHERE mcode = '%1'")
                           .arg(code)),
                  QStringLiteral("1:P00001:볼트:3:1200 / 2:P00002:너트:4:150"));
        ASSERT_EQ(sp->MaxRows(), 3);
        // The grid is compared apart from the database, as a value may be stored properly and
        // still be shown in the wrong row or overwritten by a late redraw.
        for (int r = 1; r <= 2; ++r)
            EXPECT_EQ(QStringList({sp->GetText(EstCol::PName, r), sp->GetText(EstCol::Qnt, r), sp->GetText(EstCol::Price, r)}),
                      r == 1 ? QStringList({QStringLiteral("볼트"), QStringLiteral("3"), QStringLiteral("1200")})
                             : QStringList({QStringLiteral("너트"), QStringLiteral("4"), QStringLiteral("150")}))
                << r;
        EXPECT_TRUE(sp->GetText(EstCol::PName, 3).isEmpty());
    }
}

TEST_F(EstimateWindowTest, AClerksKeysFillEachLineOnEitherScreen)
{
    // The test started on the display runs in this same program. If the run is already on one, it
    // returns here, so that a display does not start further displays.
    if (ondisplay::OnTheDisplay())
        return;
    // The test is named by a string, which the compiler does not check. If it is renamed, this
    // text has to follow.
    for (const QSize screen : {QSize(1600, 1000), QSize(1024, 768)})
        ondisplay::RunOnDisplay("EstimateWindowTest.AClerksKeysFillEachLineWhereTheCaretStands", screen, &ondisplay::kLoaded);
}

// The customer box that holds its customer, clicked in the middle of a line
// and Enter'ed again, gives the keys to the entry row's product as taking
// the customer did; the product and quantity typed next are the next line,
// whether the clerk types at ease or ahead of the window.
TEST_F(EstimateWindowTest, EnterInTheCustomerBoxHoldingItsCustomerGoesToTheEntryRow)
{
    REQUIRE_FIRM();
    for (const Pace pace : ClerkPaces()) {
        SCOPED_TRACE(Said(pace));
        if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmSlip_esti")))
            old->Unload();
        QApplication::processEvents();
        auto* f = qobject_cast<FrmSlip_esti*>(FormRegistry::Get(QStringLiteral("FrmSlip_esti")));
        ASSERT_NE(f, nullptr);
        // The estimates of the earlier pace are not deleted here. They do no harm, because the
        // window is new and the query at the end asks for the code that this window holds.
        FromMenuTaking(f, f->fbCust()->txtName(), QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        TestEnv::Clear();
        // The @ stands for going back to the customer box and pressing Enter there, with the box,
        // grid and column given in the second argument. No quantity follows the first product, so
        // it keeps the picker's 5, while the typed 4 replaces it on the second line.
        TypeKeys({"볼트", "@", "너트", "4"}, {f->fbCust()->txtName(), f->spList(), EstCol::PName, {}}, pace);
        // Enter on an unchanged customer must neither clear nor change it, and must not open a
        // box.
        EXPECT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        for (const auto& b : TestEnv::Boxes())
            ADD_FAILURE() << "box: " << b.prompt.toStdString();
        EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', seq, pcode, qnt) ORDER BY seq SEPARATOR ' / ') "
                                      "FROM estimate_d WHERE mcode = '%1'")
                           .arg(f->Code())),
                  QStringLiteral("1:P00001:5 / 2:P00002:4"));
    }
}

TEST_F(EstimateWindowTest, EnterInTheCustomerBoxOnEitherScreen)
{
    if (ondisplay::OnTheDisplay())
        return;
    // Both screen sizes are tried because the layout, and with it the place where the click on the
    // customer box lands, may depend on the room there is.
    for (const QSize screen : {QSize(1600, 1000), QSize(1024, 768)})
        ondisplay::RunOnDisplay("EstimateWindowTest.EnterInTheCustomerBoxHoldingItsCustomerGoesToTheEntryRow", screen,
                                &ondisplay::kLoaded);
}
