// The common look of task windows, provisional-sale cell marks and the
// shared list fillers.
#include "ShellFixture.h"
#include "ui/controls/HCCombo.h"
#include "ui/grid/SSPanel.h"
#include "ui/controls/modMainFill.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/fpSpread.h"
#include <QComboBox>

using namespace shelltest;

// A panel is recoloured if its background is still the design colour; one given another colour
// keeps both of its colours. The required colour needs the star as the very first character, so
// "거래처*" and " *비고" get the plain text colour 0.
TEST(FormLook, RecoloursOnlyDesignedPanels)
{
    QWidget frm;
    struct Case { long back; const char* caption; long wantBack; long wantFore; };
    const Case cases[] = {
        {modMain::ColPanelDesign, "*거래처", modMain::ColPanel, modMain::ColRequired},
        {modMain::ColPanelDesign, "* 일자", modMain::ColPanel, modMain::ColRequired},
        {modMain::ColPanelDesign, "거래처*", modMain::ColPanel, 0},
        {modMain::ColPanelDesign, "", modMain::ColPanel, 0},
        {modMain::ColPanelDesign, " *비고", modMain::ColPanel, 0},
        {255, "*품명", 255, 123},
    };
    QList<SSPanel*> panels;
    for (const Case& c : cases) {
        auto* p = new SSPanel(QString::fromUtf8(c.caption), &frm);
        p->SetBackColor(c.back);
        // A marker value: finding 123 afterwards proves that the text colour was not touched, as
        // in the 255 case.
        p->SetForeColor(123);
        panels << p;
    }
    modMain::FormLookOn = true;
    modMain::InitFormLook(&frm, true);
    for (int i = 0; i < panels.size(); ++i) {
        EXPECT_EQ(panels[i]->BackColor(), cases[i].wantBack) << cases[i].caption;
        EXPECT_EQ(panels[i]->ForeColor(), cases[i].wantFore) << cases[i].caption;
    }
    // Mode colours take raised panels only, and the last call wins.
    panels[0]->SetBevelOuter(SSPanel::BevelRaised);
    // Differs from the first panel in its bevel, which decides whether a mode colour is taken.
    panels[1]->SetBevelOuter(SSPanel::BevelInset);
    modMain::SetFormModeColor(&frm, modMain::ColBuyMode);
    // The second call meets a panel already coloured by the first and must still change it, so the
    // choice cannot rest on the old background.
    modMain::SetFormModeColor(&frm, modMain::ColBuySaleMode);
    EXPECT_EQ(panels[0]->BackColor(), modMain::ColBuySaleMode);
    EXPECT_EQ(panels[1]->BackColor(), modMain::ColPanel);
}

TEST(FormLook, SwitchedOffGivesOnlyTheIcon)
{
    QWidget frm;
    auto* p = new SSPanel(QStringLiteral("*x"), &frm);
    p->SetBackColor(modMain::ColPanelDesign);
    modMain::FormLookOn = false;
    modMain::InitFormLook(&frm, true);
    // The switch is global, so it is turned on again before the check for the sake of later tests.
    modMain::FormLookOn = true;
    EXPECT_EQ(p->BackColor(), modMain::ColPanelDesign);
}

TEST(GaMarks, WrapAndColourTheChosenColumns)
{
    fpSpread sp;
    sp.SetMaxCols(16);
    sp.SetMaxRows(3);
    for (int c = 1; c <= 16; ++c)
        sp.SetText(c, 1, QString::number(c));
    // No columns to mark here, and a kind of 0 in the third call: all three must leave the texts
    // as they are.
    modMain::MarkGaTypeCells(&sp, 1, 1, -1, {});
    modMain::MarkGaTypeCells2(&sp, 1, 1, -1, {});
    modMain::MarkGaTypeCells(&sp, 1, 0, 5, {13});
    for (int c = 1; c <= 16; ++c)
        EXPECT_EQ(sp.GetText(c, 1), QString::number(c));
    // Wraps the listed columns 13, 14 and 16. Column 5, passed on its own, keeps its text.
    modMain::MarkGaTypeCells(&sp, 1, 2, 5, {13, 14, 16});
    EXPECT_EQ(sp.GetText(5, 1), QStringLiteral("5"));
    EXPECT_EQ(sp.GetText(13, 1), QStringLiteral("(13)"));
    EXPECT_EQ(sp.GetText(16, 1), QStringLiteral("(16)"));
    for (int c = 1; c <= 16; ++c)
        sp.SetText(c, 2, QString::number(c));
    // This variant wraps column 5 as well; 15 is in neither argument and stays bare.
    modMain::MarkGaTypeCells2(&sp, 2, 2, 5, {13, 14, 16});
    EXPECT_EQ(sp.GetText(5, 2), QStringLiteral("(5)"));
    EXPECT_EQ(sp.GetText(14, 2), QStringLiteral("(14)"));
    EXPECT_EQ(sp.GetText(15, 2), QStringLiteral("15"));

    sp.SetText(1, 3, QStringLiteral("1,250"));
    modMain::WrapCellParens(&sp, 1, 3);
    EXPECT_EQ(sp.GetText(1, 3), QStringLiteral("(1,250)"));
    EXPECT_EQ(modMain::GetParenCellValue(&sp, 1, 3), 1250);
    // Wrapping does not look for parentheses already there, so a second call nests them. Reading
    // drops them all along with the separators, and "((1,250))" still gives 1250.
    modMain::WrapCellParens(&sp, 1, 3);
    EXPECT_EQ(sp.GetText(1, 3), QStringLiteral("((1,250))"));
    EXPECT_EQ(modMain::GetParenCellValue(&sp, 1, 3), 1250);
    // Parentheses are no minus sign; the sign inside them is what counts.
    sp.SetText(2, 3, QStringLiteral("(-3)"));
    EXPECT_EQ(modMain::GetParenCellValue(&sp, 2, 3), -3);
}

// A number cell keeps the text it showed, separators and decimals included.
TEST(GaMarks, ANumberCellKeepsItsShownText)
{
    struct Case {
        double value;
        int decimals;
        QString wrapped;
    };
    const Case cases[] = {
        {4000, 0, QStringLiteral("(4,000)")},
        {-1234567, 0, QStringLiteral("(-1,234,567)")},
        {1234.5, 2, QStringLiteral("(1,234.50)")},
        {12, 0, QStringLiteral("(12)")},
    };
    for (const Case& c : cases) {
        fpSpread sp;
        sp.SetMaxCols(3);
        sp.SetMaxRows(1);
        // Column and row choose the cell that the type calls below apply to, so they have to come
        // first.
        sp.SetCol(2);
        sp.SetRow(1);
        sp.SetCellType(fpSpread::CT_Number);
        sp.SetTypeNumberDecPlaces(c.decimals);
        sp.SetTypeNumberShowSep(true);
        // Set as a number, so that the shown text comes from the cell's format: 1234.5 with two
        // decimals shows as 1,234.50, is wrapped to "(1,234.50)" and reads back as 1234.5.
        sp.SetText(2, 1, c.value);
        modMain::MarkGaTypeCells(&sp, 1, 2, -1, {2});
        EXPECT_EQ(sp.GetText(2, 1), c.wrapped) << c.value;
        // The stored and the displayed text must agree: the wrapped text may not be formatted as a
        // number again.
        EXPECT_EQ(sp.FormattedText(2, 1), c.wrapped) << c.value;
        EXPECT_EQ(modMain::GetParenCellValue(&sp, 2, 1), c.value) << c.value;
    }
}

TEST(ListFillers, FixedLists)
{
    QComboBox cmb;
    modMain::FillPayKind(&cmb, false, false);
    EXPECT_EQ(cmb.count(), 7);
    EXPECT_EQ(cmb.currentText(), QStringLiteral("현금"));
    // The code is in the item data and differs from the position: the third entry carries 5.
    EXPECT_EQ(cmb.itemData(2).toLongLong(), 5);
    // The switches add one entry in front and one at the end. 7 + 2 = 9 also shows that the combo
    // is emptied first, or there would be 16.
    modMain::FillPayKind(&cmb, true, true);
    EXPECT_EQ(cmb.count(), 9);
    EXPECT_EQ(cmb.itemText(0), QStringLiteral("전체"));
    EXPECT_EQ(cmb.itemText(8), QStringLiteral("상계"));
    EXPECT_EQ(cmb.itemData(8).toLongLong(), 7);

    QComboBox mail;
    modMain::FillMailDomain(&mail);
    modMain::FillMailDomain(&mail);
    // 28 is twice the 14 entries of one call.
    EXPECT_EQ(mail.count(), 28);  // not emptied first: both sets stay

    EXPECT_EQ(modMain::GetVatModeName(0), QStringLiteral("면세"));
    EXPECT_EQ(modMain::GetVatModeName(2), QStringLiteral("별도"));
    // An unknown mode gives an empty name.
    EXPECT_EQ(modMain::GetVatModeName(3), QString());
}

TEST_F(ShellTest, ListFillersFromTheDatabase)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO storehouse (code, name, hidden2) VALUES (2, '가창고', 0), (3, '나창고', 1)")));
    // A global that the filler reads at each call, so it is set before every fill whose choice
    // depends on it.
    modMain::DefSHouseCode = 3;  // hidden: the first warehouse by name is chosen
    HCCombo sh;
    modMain::FillSHouseCombo(&sh, false, -1, 2000);
    EXPECT_EQ(sh.ListIndex(), 0);
    EXPECT_EQ(sh.Text2(), QStringLiteral("2"));
    modMain::DefSHouseCode = 1;
    modMain::FillSHouseCombo(&sh, false, -1, 2000);
    EXPECT_EQ(sh.Text2(), QStringLiteral("1"));
    // With the entry for all warehouses, that entry is chosen although the default is still 1.
    modMain::FillSHouseCombo(&sh, true, -1, 2000);
    EXPECT_EQ(sh.ListIndex(), 0);
    EXPECT_EQ(sh.Text(), QStringLiteral("[전체창고]"));

    modMain::CurSiteCode = 7;  // no such site: entries, none chosen
    HCCombo off;
    modMain::FillOfficeCombo(&off, true);
    EXPECT_GE(off.ListCount(), 2);
    EXPECT_EQ(off.ListIndex(), -1);
}
