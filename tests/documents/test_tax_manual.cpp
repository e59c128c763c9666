// The manual invoice window on the fixture firm: numbers proposed, the
// header written with the first line, line edits as a table of cell edits
// with the stored result, header saves, deletion, and the search dialog.
#include "TaxFixture.h"
#include "app/OnDisplay.h"
#include "core/db/modMySQL_Func.h"
#include "documents/FrmTax_immd.h"
#include "documents/FrmTax_immd_sel.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/modMain_sel.h"
#include "masters/MastersForms.h"
#include "support/ClerkKeys.h"
#include "support/TestPicker.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Stands in for the product picker: products whose name starts with the
// word (none for an empty word, so that the free-line question comes up).
class ProdPicker : public StandInPicker {
public:
    long FindRecords(const QString& word, const QString&) override
    {
        m_result.clear();
        if (word.isEmpty())
            return 0;
        const SqlResult r = modMySQL_Func::Query(
            QStringLiteral("SELECT code, name, norm FROM product_m WHERE name LIKE ? AND hidden = 0 AND code <> '000000' "
                           "ORDER BY code LIMIT 1"),
            {word + QLatin1Char('%')});
        if (r.RowCount() == 0)
            return 0;
        m_result = QStringList{r.Row(0).Text(0), r.Row(0).Text(1), r.Row(0).Text(2), QString(), QString()}.join(QChar(0));
        return 1;
    }
};

using C = FrmTax_immd;

struct CellEdit {
    int row, col;
    const char* text;  // typed; "=vat:0|1|F" switches the window's VAT option or the tax-free box instead
    const char* line;  // the stored line afterwards: "pname|unit|qnt|price|amount|tax"
};
}

class TaxManualTest : public TaxTest {
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        if (!db.Ok())
            return;
        modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"), [] { return std::make_unique<ProdPicker>(); });
        Exec("UPDATE product_d SET saleprice = 500, buyprice = 400 WHERE pcode = 'P00001'");
        for (const char* r : {"FrmTax_immd_S", "FrmTax_immd_U"})
            modMain_SQL::PassAuthority(QString::fromLatin1(r), QString::fromLatin1(r), 2);
    }
    FrmTax_immd* Open(int mode)
    {
        auto* f = static_cast<FrmTax_immd*>(FormRegistry::OpenWithInit(kTaxImmd, ModeStart{mode}));
        f->Show();
        return f;
    }
    static void ChooseCustomer(FrmTax_immd* f, const QString& code)
    {
        f->fbCust()->FindName(code);
        f->fbCust_AfterFind(true);
    }
    // A cell typed in and left, as the grid hands the edit to the window.
    static void Type(FrmTax_immd* f, int col, int row, const QString& text, bool enter = true)
    {
        f->spList()->SetActiveCell(col, row);
        f->spList_EditMode(col, row, 1, false);
        if (enter) {
            int key = 13;
            f->spList_KeyDown(&key, 0);
        }
        f->spList()->SetText(col, row, text);
        f->spList_EditMode(col, row, 0, true);
    }
    // The box entered, typed into (unless text is null) and left.
    static void Edit(HCText* box, const char* text)
    {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(box->txtBox(), &in);
        if (text)
            box->SetText(QString::fromUtf8(text));
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box->txtBox(), &out);
    }
    QString Line(const QString& code, int seq)
    {
        return Text(QStringLiteral("SELECT CONCAT_WS('|', pname, unit, qnt, price, amount, tax) FROM taxlist_d WHERE code = '%1' "
                                   "AND seq = %2")
                        .arg(code)
                        .arg(seq));
    }
};

TEST_F(TaxManualTest, LinesAsCellEditsWithTheStoredResult)
{
    REQUIRE_FIRM();
    FrmTax_immd* f = Open(1);
    EXPECT_EQ(f->Caption(), "매출 계산서 임의발행");
    EXPECT_EQ(f->htTaxSn()->Text(), "000001");
    EXPECT_EQ(f->htBookNo()->Text(), "001");
    EXPECT_EQ(f->htisueNo()->Text(), "001");
    EXPECT_FALSE(f->btnRecDel()->isEnabled());
    ChooseCustomer(f, "C0000001");
    ASSERT_EQ(f->spList()->MaxRows(), 1);
    EXPECT_EQ(f->spList()->GetText(C::cDate, 1), "2026-12-17");
    EXPECT_EQ(Count("taxlist_m"), 0) << "nothing is written before the first line";

    const QString name = Text("SELECT CONCAT(name, '(', norm, ')') FROM product_m WHERE code = 'P00001'");
    const CellEdit edits[] = {
        // VAT included: 500 -> 455 + 45; 3 x 500; 3 x 1,000 -> 2,727 + 273.
        {1, C::cPName, "볼트", "|EA|1|500|455|45"},
        {1, C::cQnt, "3", "|EA|3|500|1364|136"},
        {1, C::cPrice, "1000", "|EA|3|1000|2727|273"},
        // VAT separate for the next line; the first keeps its mode on a later change.
        {0, 0, "=vat:1", nullptr},
        {2, C::cPName, "볼트", "|EA|1|500|500|50"},
        {2, C::cQnt, "3", "|EA|3|500|1500|150"},
        {2, C::cPrice, "1000", "|EA|3|1000|3000|300"},
        {2, C::cQnt, "4", "|EA|4|1000|4000|400"},
        {1, C::cQnt, "4", "|EA|4|1000|3636|364"},
        // A typed tax is stored as typed; an unchanged cell stores nothing.
        {1, C::cTax, "300", "|EA|4|1000|3636|300"},
        {1, C::cPrice, "1000", "|EA|4|1000|3636|300"},
        // A free line (Enter on an empty item, "아니오"), then an amount over quantity 2:
        // the unit price is the amount over the quantity, the amount stays as typed.
        {3, C::cPName, "", "||1|0|0|0"},
        {3, C::cQnt, "2", "||2|0|0|0"},
        {3, C::cAmount, "100000", "||2|50000|100000|10000"},
        // Tax-free invoice: a new line without tax.
        {0, 0, "=vat:F", nullptr},
        {4, C::cPName, "볼트", "|EA|1|500|500|0"},
    };
    QString code;
    for (const CellEdit& e : edits) {
        SCOPED_TRACE(std::string(e.text) + " at row " + std::to_string(e.row));
        if (e.row == 0) {
            const QString sw = QString::fromUtf8(e.text + 5);
            if (sw == "F")
                f->chkFreeTax()->setChecked(true);
            else
                f->OptVat(sw.toInt())->click();
            continue;
        }
        if (e.col == C::cPName && QString::fromUtf8(e.text).isEmpty())
            TestEnv::QueueAnswers({modMsgBox::AnsNo});
        Type(f, e.col, e.row, QString::fromUtf8(e.text));
        code = f->lblCode()->text();
        ASSERT_FALSE(code.isEmpty());
        QString want = QString::fromUtf8(e.line);
        if (want.startsWith("|EA"))
            want.prepend(name);
        EXPECT_EQ(Line(code, e.row), want);
        EXPECT_EQ(f->spList()->GetText(C::cSeq, e.row), QString::number(e.row));
    }
    EXPECT_EQ(f->spList()->MaxRows(), 5) << "four lines and the input row";
    EXPECT_TRUE(code.startsWith("26121701")) << code.toStdString();
    EXPECT_EQ(code.size(), 12);
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', taxsn, bookno, issueno, ocode, part, immd, taxtype, ccode, issuedate, recved) "
                   "FROM taxlist_m"),
              "1|1|1|1|1|1|0|C0000001|2026-12-17|0");
    EXPECT_EQ(f->pnlTot(0)->text(), "108,136 ");
    EXPECT_EQ(f->pnlTot(2)->text(), "118,836 ");
    EXPECT_EQ(Num("SELECT COUNT(*) FROM taxlist_d"), 4);
}

TEST_F(TaxManualTest, HeaderSavesDatesAndDeletion)
{
    REQUIRE_FIRM();
    FrmTax_immd* f = Open(1);
    ChooseCustomer(f, "C0000002");
    // A date typed in the input row is normalised and dates the next row.
    Type(f, C::cDate, 1, "20261216");
    EXPECT_EQ(f->spList()->GetText(C::cDate, 1), "2026-12-16");
    Type(f, C::cPName, 1, "볼트");
    const QString code = f->lblCode()->text();
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(Text("SELECT dealdate FROM taxlist_d"), "2026-12-16");
    EXPECT_EQ(f->spList()->GetText(C::cDate, 2), "2026-12-16");
    // An invalid date goes back to what the cell held (left by a click: an
    // Enter here would take its own move to the next cell).
    TestEnv::Clear();
    Type(f, C::cDate, 1, "2026-13-45", false);
    EXPECT_EQ(f->spList()->GetText(C::cDate, 1), "2026-12-16");
    EXPECT_EQ(Text("SELECT dealdate FROM taxlist_d"), "2026-12-16");

    // Header fields are saved as they are left; an empty issue date is refused.
    f->hdField0()->SetText("2026-12-10");
    EXPECT_EQ(Text("SELECT issuedate FROM taxlist_m"), "2026-12-10");
    TestEnv::Clear();
    f->hdField0()->SetText(QString());
    EXPECT_TRUE(HasBox("발행일자는 비워둘 수 없습니다."));
    EXPECT_EQ(Text("SELECT issuedate FROM taxlist_m"), "2026-12-10");
    EXPECT_EQ(f->hdField0()->Text(), "2026-12-10");
    Edit(f->htRemark(), "O'Neil 납품");
    EXPECT_EQ(Text("SELECT bigo FROM taxlist_m"), "O'Neil 납품");
    Exec("UPDATE taxlist_m SET bookno = 9");
    Edit(f->htBookNo(), nullptr);
    EXPECT_EQ(Text("SELECT bookno FROM taxlist_m"), "9") << "left without an edit: nothing written";
    Edit(f->htTaxSn(), "42");
    EXPECT_EQ(Text("SELECT taxsn FROM taxlist_m"), "42");
    f->opRecved(1)->click();
    EXPECT_EQ(Text("SELECT recved FROM taxlist_m"), "1");
    TestEnv::Clear();
    f->chkFreeTax()->click();
    EXPECT_EQ(Text("SELECT taxtype FROM taxlist_m"), "0");
    EXPECT_TRUE(HasBox("면세계산서인데 세액이 입력되어 있습니다.")) << "the line carries tax";

    // F4 on the only line asks in the invoice's words and takes the header with it.
    f->spList()->SetActiveCell(C::cPName, 1);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    int f4 = 115;
    f->spList_KeyDown(&f4, 0);
    ASSERT_FALSE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(TestEnv::Boxes().first().title, "계산서 내역 삭제");
    EXPECT_EQ(Count("taxlist_d"), 0);
    EXPECT_EQ(Count("taxlist_m"), 0);
    EXPECT_TRUE(f->lblCode()->text().isEmpty());
    EXPECT_EQ(f->spList()->MaxRows(), 1);

    // The next item makes a new invoice; the whole delete removes header and lines.
    Type(f, C::cPName, 1, "볼트");
    ASSERT_EQ(Count("taxlist_m"), 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnRecDel()->click();
    EXPECT_EQ(Count("taxlist_m"), 0);
    EXPECT_EQ(Count("taxlist_d"), 0);
    EXPECT_TRUE(f->lblCode()->text().isEmpty());
    EXPECT_EQ(f->htTaxSn()->Text(), "000001");
}

TEST_F(TaxManualTest, NoInvoiceWithoutIssueDateAndPurchaseSideNumbersApart)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO taxlist_m (code, taxsn, bookno, issueno, ocode, part, ccode, issuedate) VALUES "
         "('S1', 5, 3, 999, 1, 1, 'C0000001', '2026-03-01')");
    FrmTax_immd* f = Open(1);
    EXPECT_EQ(f->htTaxSn()->Text(), "000006");
    EXPECT_EQ(f->htBookNo()->Text(), "004");
    EXPECT_EQ(f->htisueNo()->Text(), "001");
    ChooseCustomer(f, "C0000001");
    f->hdField0()->SetText(QString());
    TestEnv::Clear();
    Type(f, C::cPName, 1, "볼트");
    EXPECT_TRUE(HasBox("발행일자 형식이 잘못되었습니다."));
    EXPECT_EQ(Count("taxlist_m"), 1) << "only the earlier invoice";
    EXPECT_EQ(Count("taxlist_d"), 0);
    EXPECT_TRUE(f->lblCode()->text().isEmpty());
    f->Unload();

    f = Open(0);
    EXPECT_EQ(f->Caption(), "매입 계산서 임의발행");
    EXPECT_FALSE(f->btnPrint()->isEnabled());
    EXPECT_FALSE(f->pnlOptCtin2()->isVisible());
    EXPECT_EQ(f->htTaxSn()->Text(), "000001") << "purchase numbers count apart";
    ChooseCustomer(f, "C0000003");
    Type(f, C::cPName, 1, "볼트");
    EXPECT_EQ(Text("SELECT CONCAT(part, '/', price) FROM taxlist_m JOIN taxlist_d USING (code) WHERE part = 0"), "0/400")
        << "purchase lines take the buying price";
}

TEST_F(TaxManualTest, SearchListsManualInvoicesOfTheSideAndSiteAndHandsOneBack)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO taxlist_m (code, ocode, part, immd, ccode, issuedate) VALUES "
         "('M2', 1, 1, 1, 'C0000002', '2026-12-05'), ('M1', 1, 1, 1, 'C0000001', '2026-12-05'), "
         "('V1', 1, 1, 0, 'C0000001', '2026-12-05'), ('P1', 1, 0, 1, 'C0000001', '2026-12-05'), "
         "('O2', 2, 1, 1, 'C0000001', '2026-12-05'), ('E1', 1, 1, 1, 'C0000001', '2026-12-06')");
    Exec("INSERT INTO taxlist_d (code, seq, pname, amount, tax) VALUES ('M1', 1, '해머', 1000, 100), ('M1', 2, '드릴', 2000, 200), "
         "('M1', 3, '톱', 500, 0), ('M2', 1, '앵커', 300, 30), ('V1', 1, 'x', 1, 0), ('P1', 1, 'x', 1, 0), ('O2', 1, 'x', 1, 0)");
    auto* sel = new FrmTax_immd_sel;
    sel->Load();
    sel->InitForm(1);
    EXPECT_EQ(sel->Caption(), "임의발행한 매출계산서 검색");
    sel->DoReport();
    fpSpread* sp = sel->spList();
    ASSERT_EQ(sp->MaxRows(), 2) << "no voucher, purchase, other-site or line-less invoice";
    EXPECT_EQ(sp->GetText(FrmTax_immd_sel::cCode, 1), "M1") << "same day: by code";
    EXPECT_EQ(sp->GetText(FrmTax_immd_sel::cLines, 1), "드릴 외2건");
    EXPECT_EQ(sp->GetText(FrmTax_immd_sel::cLines, 2), "앵커");
    EXPECT_EQ(VbVal(sp->GetText(FrmTax_immd_sel::cTotal, 1)), 3800);
    sel->Unload();

    // From the window: the dialog's choice is loaded with its lines.
    FrmTax_immd* f = Open(1);
    FormRegistry::SetModalHandler([](TaskForm* t) {
        if (auto* s = qobject_cast<FrmTax_immd_sel*>(t)) {
            s->spList()->SetActiveCell(FrmTax_immd_sel::cCode, 2);
            s->btnSel()->click();
        }
    });
    f->btnFind()->click();
    EXPECT_EQ(f->lblCode()->text(), "M2");
    EXPECT_EQ(f->fbCust()->CODE(), "C0000002");
    EXPECT_EQ(f->spList()->MaxRows(), 2);
    EXPECT_EQ(f->spList()->GetText(FrmTax_immd::cPName, 1), "앵커");
    EXPECT_TRUE(f->btnRecDel()->isEnabled());
    // Closing without a choice loads nothing.
    FormRegistry::SetModalHandler([](TaskForm* t) {
        if (auto* s = qobject_cast<FrmTax_immd_sel*>(t))
            s->btnClose()->click();
    });
    f->btnFind()->click();
    EXPECT_EQ(f->lblCode()->text(), "M2");
}

// The lines typed by keys alone, from the menu, every key to whatever holds
// the focus: the customer typed into its box and taken by Enter, then an
// item and Enter (the line stored, the caret on its quantity), the quantity
// and Enter (the next item). The customer box that holds its customer,
// clicked and Enter'ed again, goes on where taking it went. Each case ends
// in the stored lines, whether the clerk types at ease or ahead of the
// window. Run as it is and on displays of both sizes under a window manager.
TEST_F(TaxManualTest, LinesTypedByKeysGoWhereTheClerkTypes)
{
    REQUIRE_FIRM();
    MastersForms::Register();
    // Each key as typed, Enter after it; "@" clicks the customer box and
    // presses Enter.
    const struct {
        const char* what;
        std::vector<const char*> keys;
        const char* stored;  // qnt|price of each line, by seq
    } cases[] = {
        {"two lines", {"볼트", "3", "볼트", "2"}, "3|500 / 2|500"},
        {"the customer box again after a line", {"볼트", "3", "@", "볼트", "2"}, "3|500 / 2|500"},
        {"the customer box again in the middle of a line", {"볼트", "@", "볼트", "2"}, "1|500 / 2|500"},
    };
    for (const Pace pace : ClerkPaces())
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(Said(pace));
        Exec("DELETE FROM taxlist_d");
        Exec("DELETE FROM taxlist_m");
        if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmTax_immd")))
            old->Unload();
        auto* f = static_cast<FrmTax_immd*>(FormRegistry::OpenWithInit(kTaxImmd, ModeStart{1}));
        ASSERT_NE(f, nullptr);
        FromMenuTaking(f, f->fbCust()->txtName(), QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        TestEnv::Clear();
        TypeKeys(c.keys, {f->fbCust()->txtName(), f->spList(), C::cPName, {}}, pace);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS('|', qnt, price) ORDER BY seq SEPARATOR ' / ') FROM taxlist_d"),
                  QString::fromLatin1(c.stored));
        for (const auto& b : TestEnv::Boxes())
            ADD_FAILURE() << b.prompt.toStdString();
        f->Unload();
        QApplication::processEvents();
    }
}

TEST_F(TaxManualTest, LinesTypedByKeysOnEitherScreen)
{
    if (ondisplay::OnTheDisplay())
        return;
    for (const QSize screen : {QSize(1600, 1000), QSize(1024, 768)})
        ondisplay::RunOnDisplay("TaxManualTest.LinesTypedByKeysGoWhereTheClerkTypes", screen, &ondisplay::kLoaded);
}
