/*
 * Tests the small dialogs of the controls library: the search field picker, the multi-line and
 * password inputs, the keypad, the special characters and the picture zoom. The picker tests work
 * in two rounds, where one form stores ticks and modes while shown and a second one, filled by the
 * same addCustomerFields, reads them back. The keypad and the character list write straight into a
 * field handed to them, which is read after the presses. Message boxes are recorded in TestEnv
 * instead of waiting for a user. Forms that may delete themselves on closing are held by QPointer,
 * so that a test can look at them afterwards.
 */
#include "ui/controls/FrmFindFldList.h"
#include "ui/controls/FrmImageZoom.h"
#include "ui/controls/FrmMLnInput.h"
#include "ui/controls/FrmSPChars.h"
#include "ui/controls/FrmTool_KeyPad.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCText.h"
#include "CtlTestUtil.h"
#include "support/TestEnv.h"

#include "core/util/Cp949.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "ui/grid/Twips.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// The customer picker's fields, ticked by default: 코드, 상호, 약칭, 수취인명.
void addCustomerFields(FrmFindFldList& f)
{
    // The name starts the keys of the stored settings: field 2 keeps its tick under
    // "FrmCust_sel_2" and its mode under "FrmCust_sel_2_OP". Since the key holds the position,
    // adding a field in the middle would hand the stored ticks to other fields.
    f.SetParentName("FrmCust_sel");
    f.AddFItem("코드", "c.code", "s*");
    f.AddFItem("상호", "c.compname", "*s*");
    f.AddFItem("약칭", "c.compalias", "s*");
    f.AddFItem("성명", "c.ceoname", "*s*");
    // One field may search several columns, named with commas between; it has one tick and one
    // mode for them all.
    f.AddFItem("전화번호", "c.telno1,c.telno2,c.telno3,c.telno4,c.hpno", "*s");
    f.AddFItem("번지", "c.addr2", "*s*");
    f.AddFItem("메모/계좌", "c.bigo", "*s*");
    f.AddFItem("그룹명", "g.name", "*s*");
    f.AddFItem("수취인명", "c.recename", "*s*");
    for (short i : {0, 1, 2, 8})
        f.SelDefFItem(i);
    // Comes last, since stored values are laid over the fields and default ticks set up before it.
    f.ReadSetting();
}

QList<int> ticked(const FrmFindFldList& f)
{
    QList<int> out;
    for (int i = 0; i < f.FieldCount(); ++i)
        if (f.IsTicked(i))
            out << i;
    return out;
}

// An empty answer means that nothing was stored under the key, which differs from a stored "0".
QString stored(const QString& key)
{
    return VbSettings::GetSetting(modMain::AppTitle, "Config", key);
}
}

TEST(FrmFindFldList, DefaultsThenRememberedTicks)
{
    {
        FrmFindFldList f;
        addCustomerFields(f);
        EXPECT_EQ(ticked(f), (QList<int>{0, 1, 2, 8}));
        EXPECT_EQ(f.SelCount(), 4);
        // Four of nine ticks leave the all box unchecked, not greyed.
        EXPECT_EQ(f.chkAll()->checkState(), Qt::Unchecked);
        EXPECT_EQ(stored("FrmCust_sel_0"), "");  // nothing written while hidden
        f.show();
        f.lstFindFld()->item(2)->setCheckState(Qt::Unchecked);
        f.lstFindFld()->item(5)->setCheckState(Qt::Checked);
        EXPECT_EQ(stored("FrmCust_sel_2"), "0");
        EXPECT_EQ(stored("FrmCust_sel_5"), "1");
    }
    FrmFindFldList again;
    addCustomerFields(again);
    // Field 2 lost its tick and field 5 gained one; 0, 1 and 8 were left alone and still have
    // their default ticks.
    EXPECT_EQ(ticked(again), (QList<int>{0, 1, 5, 8}));
}

TEST(FrmFindFldList, AllBoxWhileShownStoresEveryField)
{
    FrmFindFldList f;
    addCustomerFields(f);
    f.show();
    f.chkAll()->setCheckState(Qt::Checked);
    EXPECT_EQ(f.SelCount(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(stored(QString("FrmCust_sel_%1").arg(i)), "1") << i;
    f.chkAll()->setCheckState(Qt::PartiallyChecked);  // greyed: no change
    EXPECT_EQ(f.SelCount(), 9);
    f.chkAll()->setCheckState(Qt::Unchecked);
    EXPECT_EQ(f.SelCount(), 0);
    // No ticked field gives an empty condition, which a caller must not put into a WHERE clause as
    // it stands.
    EXPECT_EQ(f.GetSQL("abc"), "");
    EXPECT_EQ(stored("FrmCust_sel_8"), "0");

    FrmFindFldList again;
    addCustomerFields(again);
    EXPECT_EQ(again.SelCount(), 0);  // the stored "0" beats the default ticks
}

TEST(FrmFindFldList, ModeOfTheCurrentFieldIsStoredAndApplied)
{
    {
        FrmFindFldList f;
        addCustomerFields(f);
        f.show();
        // Choosing a row shows that field's mode in the combo, and a change of the combo then goes
        // to the current row, here field 4.
        f.lstFindFld()->setCurrentRow(0);
        EXPECT_EQ(f.cmbFindOP()->currentIndex(), 1);  // "s* : 검색어로 시작"
        f.lstFindFld()->setCurrentRow(4);
        EXPECT_EQ(f.cmbFindOP()->currentIndex(), 2);  // "*s : 검색어로 끝남"
        EXPECT_EQ(stored("FrmCust_sel_4_OP"), "");    // showing a mode writes nothing
        f.cmbFindOP()->setCurrentIndex(3);
        EXPECT_EQ(stored("FrmCust_sel_4_OP"), "=");
        EXPECT_EQ(f.Mode(4), "=");
    }
    FrmFindFldList again;
    addCustomerFields(again);
    EXPECT_EQ(again.Mode(4), "=");
    again.show();
    // The phone field is not ticked by default, so it is ticked and the four defaults are cleared
    // to leave its condition alone in the SQL.
    again.lstFindFld()->item(4)->setCheckState(Qt::Checked);
    for (int i : {0, 1, 2, 8})
        again.lstFindFld()->item(i)->setCheckState(Qt::Unchecked);
    // In the "=" mode the word is compared as typed, without wildcards, against each of the five
    // columns.
    EXPECT_EQ(again.GetSQL("1234-5678"),
              "(c.telno1 = '1234-5678' OR c.telno2 = '1234-5678' OR c.telno3 = '1234-5678' OR "
              "c.telno4 = '1234-5678' OR c.hpno = '1234-5678')");
}

TEST(FrmFindFldList, GetSqlOverTickedFields)
{
    struct Case {
        QList<int> fields;
        QString word;
        QString sql;
    };
    const QString phones = "c.telno1,c.telno2,c.telno3,c.telno4,c.hpno";
    // Builds the condition expected for the phone field in its "*s" mode: each column must end
    // with the word, and the columns are joined with OR inside brackets.
    auto over = [&](const QString& w) {
        QStringList parts;
        for (const QString& c : phones.split(','))
            parts << c + " LIKE '%" + w + "' ESCAPE '!'";
        return "(" + parts.join(" OR ") + ")";
    };
    // Eleven digits get their dashes before the search, 01012345678 becoming 010-1234-5678. A
    // quote in the word is doubled. Several fields are joined with OR and no brackets around the
    // whole, so a caller adding an AND has to bracket the result.
    const QList<Case> cases = {
        {{4}, "01012345678", over("010-1234-5678")},  // typed without dashes
        {{4}, "1234", over("1234")},                  // four characters: as typed
        {{0, 1}, "ab", "c.code LIKE 'ab%' ESCAPE '!' OR c.compname LIKE '%ab%' ESCAPE '!'"},
        {{1}, "O'Neil", "c.compname LIKE '%O''Neil%' ESCAPE '!'"},
        {{3, 7}, "김", "c.ceoname LIKE '%김%' ESCAPE '!' OR g.name LIKE '%김%' ESCAPE '!'"},
    };
    for (const Case& c : cases) {
        FrmFindFldList f;
        addCustomerFields(f);
        // Each field is set one way or the other, so neither the default ticks nor an earlier case
        // has a say.
        for (int i = 0; i < f.FieldCount(); ++i)
            f.lstFindFld()->item(i)->setCheckState(c.fields.contains(i) ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(f.GetSQL(c.word), c.sql) << qPrintable(c.word);
    }
}

TEST(FrmFindFldList, UnknownStoredModeLeavesTheFieldOut)
{
    // Stored before the form exists, because addCustomerFields reads the settings as its last
    // step.
    VbSettings::SaveSetting(modMain::AppTitle, "Config", "FrmCust_sel_1_OP", "~");
    FrmFindFldList f;
    addCustomerFields(f);
    EXPECT_EQ(f.Mode(1), "~");
    // The field with the unknown mode drops out although it is ticked; the other three default
    // fields still make up the condition.
    EXPECT_EQ(f.GetSQL("ab"), "c.code LIKE 'ab%' ESCAPE '!' OR c.compalias LIKE 'ab%' ESCAPE '!' OR c.recename LIKE '%ab%' ESCAPE '!'");
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "fixme");
}

TEST(FrmFindFldList, CloseButtonOnlyHides)
{
    // Held by QPointer so that a form deleted on closing would show as null in the ASSERT below,
    // not crash the test.
    QPointer<FrmFindFldList> f = new FrmFindFldList;
    addCustomerFields(*f);
    f->show();
    f->btnClose()->click();
    EXPECT_FALSE(f->isVisible());
    f->show();
    f->close();  // the frame's close box
    Pump();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->SelCount(), 4);
    delete f;
}

TEST(FillFindModeCombo, HCComboItemsAndSelection)
{
    HCCombo cmb;
    modDBMS_comn::FillFindModeCombo(&cmb, 1);
    ASSERT_EQ(cmb.ListCount(), 4);
    EXPECT_EQ(cmb.List(3), QStringLiteral("=  : 검색어와 일치"));
    EXPECT_EQ(cmb.Text(), QStringLiteral("s* : 검색어로 시작"));
    // The width is given in twips, 15 to the pixel: 2500 / 15 is 166 pixels.
    EXPECT_EQ(cmb.DroppedWidth(), 2500 / 15);
    // Index 4 lies past the last item, so nothing is selected. The count staying at 4 shows that a
    // second fill replaces the items instead of adding to them.
    modDBMS_comn::FillFindModeCombo(&cmb, 4);
    EXPECT_EQ(cmb.ListCount(), 4);
    EXPECT_EQ(cmb.ListIndex(), -1);
}

// The overload for a plain QComboBox has to follow the same rules as the one for HCCombo.
TEST(FillFindModeCombo, StandardComboItemsAndSelection)
{
    QComboBox cmb;
    modDBMS_comn::FillFindModeCombo(&cmb, 1);
    EXPECT_EQ(cmb.count(), 4);
    EXPECT_EQ(cmb.currentIndex(), 1);
    modDBMS_comn::FillFindModeCombo(&cmb, 4);
    EXPECT_EQ(cmb.count(), 4);
    EXPECT_EQ(cmb.currentIndex(), -1);
}

TEST(FrmMLnInput, ByteLimitCutsAndReports)
{
    // len is the length the message must report, counted before the cut; -1 stands for no message.
    struct Case {
        QString typed;
        QString kept;
        int len;
    };
    const QString k31 = QString(31, QChar(0xAC00));  // 31 x 가 = 62 bytes
    // The limit counts bytes in the Korean code page, two to a Hangul character. In the third case
    // "a" and 30 characters make 61 bytes, and the 31st would end at 63, so it goes and a space
    // fills byte 62. In the last case 62 + 4 bytes are reported as 66.
    const QList<Case> cases = {
        {k31, k31, -1},                                                        // exactly at the limit
        {k31 + "a", k31, 63},                                                  // one byte over
        {"a" + k31, "a" + QString(30, QChar(0xAC00)) + " ", 63},               // cut inside a character
        {k31 + QString(2, QChar(0xB098)), k31, 66},
    };
    for (const Case& c : cases) {
        TestEnv::Clear();
        FrmMLnInput f;
        f.SetsCaption("거래명세표 비고입력");
        f.SetMaxLine(1);
        f.SetMaxChar(62);
        f.Text1()->insertPlainText(c.typed);
        EXPECT_EQ(f.Text1()->toPlainText(), c.kept) << qPrintable(c.typed);
        EXPECT_EQ(Cp949::ByteLen(f.Text1()->toPlainText()), c.len < 0 ? 62 : 62);
        if (c.len < 0) {
            EXPECT_TRUE(TestEnv::Boxes().isEmpty());
        } else {
            ASSERT_EQ(TestEnv::Boxes().size(), 1);
            EXPECT_EQ(TestEnv::Boxes()[0].prompt,
                      QString("최대입력 길이를 넘었습니다.\n최대입력길이는 62이며,\n현재 입력길이는 %1입니다.")
                          .arg(c.len));
        }
    }
}

TEST(FrmMLnInput, StartingTextStaysWholeAndCancelKeepsIt)
{
    FrmMLnInput f;
    f.SetMaxChar(4);
    // Four characters are 8 bytes, twice the limit, yet a value set by the program is neither cut
    // nor reported.
    f.SetValue(QStringLiteral("가나다라"));
    EXPECT_EQ(f.Text1()->toPlainText(), QStringLiteral("가나다라"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());

    f.Text1()->moveCursor(QTextCursor::End);
    // The added x makes 9 bytes, and the cut to 4 takes the starting text down with it, leaving
    // two characters.
    f.Text1()->insertPlainText("x");  // the next change cuts it
    EXPECT_EQ(f.Text1()->toPlainText(), QStringLiteral("가나"));
    // Value() still holds the full starting text, because edits reach it through OK and not while
    // typing.
    f.Cancel();
    EXPECT_EQ(f.Value(), QStringLiteral("가나다라"));

    FrmMLnInput g;
    g.SetValue("abc");
    g.Text1()->setPlainText("abc\ndef");
    g.OK();
    EXPECT_EQ(g.Value(), "abc\ndef");
}

TEST(FrmMLnInput, ModalUseReadsValueAfterwards)
{
    // Stands in for the user while ShowModal runs. The ASSERT inside leaves just this function,
    // not the test.
    FormRegistry::SetModalHandler([](TaskForm* t) {
        auto* f = qobject_cast<FrmMLnInput*>(t);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Text1()->toPlainText(), "old");
        f->Text1()->setPlainText("new");
        f->btnOK()->click();
    });
    QPointer<FrmMLnInput> f = new FrmMLnInput;
    f->SetsCaption("POS영수증 전달사항");
    f->SetValue("old");
    f->SetMaxLine(10);
    f->ShowModal();
    // Taken down before the ASSERT below, which could otherwise end the test with the handler
    // still in place.
    FormRegistry::SetModalHandler({});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Caption(), "POS영수증 전달사항");
    // The form outlives its modal use, so the caller can read the value, and has to unload the
    // form itself afterwards.
    EXPECT_EQ(f->Value(), "new");
    f->Unload();
}

TEST(FrmMLnInput, LinesSetTheHeightAndOneLineEnterMovesToOK)
{
    FrmMLnInput f;
    EXPECT_EQ(f.Text1()->height(), Twips::ToPixelsY(500));
    const int twoLineWindow = f.height();
    f.SetMaxLine(10);
    // Ten lines take 2500 twips, 250 each, against 500 at the start. The window must grow along by
    // nearly all of the 2000 difference; 1900 leaves room for rounding.
    EXPECT_EQ(f.Text1()->height(), Twips::ToPixelsY(2500));
    EXPECT_GT(f.height(), twoLineWindow + Twips::ToPixelsY(1900));
    EXPECT_GT(f.btnOK()->y(), f.Text1()->y() + f.Text1()->height());
    f.SetMaxLine(0);  // ignored
    EXPECT_EQ(f.MaxLine(), 10);

    f.SetMaxLine(1);
    f.show();
    // A widget takes the keyboard focus only in an active window, and hasFocus() is checked below.
    QApplication::setActiveWindow(&f);
    f.Text1()->setFocus();
    f.Text1()->setPlainText("note");
    f.Text1()->moveCursor(QTextCursor::End);
    QTest::keyClick(f.Text1(), Qt::Key_Return);
    EXPECT_EQ(f.Text1()->toPlainText(), "note");
    EXPECT_TRUE(f.btnOK()->hasFocus());

    // With more than one line allowed, Enter goes back to breaking the line.
    f.SetMaxLine(3);
    f.Text1()->setFocus();
    QTest::keyClick(f.Text1(), Qt::Key_Return);
    EXPECT_EQ(f.Text1()->toPlainText(), "note\n");
}

TEST(FrmInputPwd, MaskedEntryOkAndEscape)
{
    FrmInputPwd f;
    f.Load();
    EXPECT_EQ(f.Caption(), "암호입력");
    EXPECT_EQ(f.txtInput()->echoMode(), QLineEdit::Password);
    // Without an input method the keys reach the masked box as they are, not composed into Hangul.
    EXPECT_FALSE(f.txtInput()->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(f.m_sInput, "");
    f.show();
    QTest::keyClicks(f.txtInput(), "Secret");
    QTest::keyClick(f.txtInput(), Qt::Key_Return);
    EXPECT_EQ(f.m_sInput, "Secret");
    EXPECT_FALSE(f.isVisible());

    FrmInputPwd g;
    g.Load();
    g.show();
    QTest::keyClicks(g.txtInput(), "abc");
    QTest::keyClick(g.txtInput(), Qt::Key_Escape);
    // Cancelling leaves m_sInput empty, so a caller takes an empty entry for a cancel.
    EXPECT_EQ(g.m_sInput, "");
    EXPECT_FALSE(g.isVisible());

    FrmInputPwd h;
    h.Load();
    h.show();
    QTest::keyClicks(h.txtInput(), "abc");
    // The focus has to move first, because Return in the text box would accept the entry.
    h.cmdCancel()->setFocus();
    QTest::keyClick(h.cmdCancel(), Qt::Key_Return);  // Enter on the cancel button cancels
    EXPECT_EQ(h.m_sInput, "");
}

TEST(FrmTool_KeyPad, FirstKeyStartsANewValue)
{
    HCText field;
    field.SetAcceptType(1);
    // Separators are for display: the steps below expect Text() to give "2000", without a comma.
    field.SetShowSeparate(true);
    field.SetText("1500");
    QPointer<FrmTool_KeyPad> pad = new FrmTool_KeyPad;
    pad->Load();
    pad->SetFormMode(&field);
    pad->show();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString text;
    };
    // The steps build on one another. The first key replaces the 1500, later ones append: * adds
    // three zeros, / two and + four. So 2 becomes 2000, Backspace makes it 200, / makes 20000 and
    // 5 makes 200005, until Delete sets it to 0.
    const QList<Step> steps = {
        {Qt::Key_2, Qt::NoModifier, "2"},            // not 15002
        {Qt::Key_Asterisk, Qt::KeypadModifier, "2000"},
        {Qt::Key_Backspace, Qt::NoModifier, "200"},
        {Qt::Key_Slash, Qt::KeypadModifier, "20000"},
        {Qt::Key_5, Qt::KeypadModifier, "200005"},
        {Qt::Key_Delete, Qt::NoModifier, "0"},
        {Qt::Key_Plus, Qt::KeypadModifier, "0"},     // "0" + "0000" reads as 0
        {Qt::Key_A, Qt::NoModifier, "0"},            // other keys do nothing
    };
    for (const Step& s : steps) {
        QTest::keyClick(pad, s.key, s.mods);
        EXPECT_EQ(field.Text(), s.text) << s.key;
    }
    EXPECT_TRUE(pad->btnClose()->hasFocus() || !pad->isActiveWindow());
    field.SetText("7");
    pad->btnBack()->click();  // one character left becomes "0"
    EXPECT_EQ(field.Text(), "0");
    pad->btnNumber(11)->click();
    pad->btnNumber(3)->click();
    // Compared as a number, so that zeros left in front of the 3 would not matter.
    EXPECT_EQ(VbVal(field.Text()), 3);
    QTest::keyClick(pad, Qt::Key_Escape);
    Pump();
    // Closing may delete the form or just unload it, and either will do.
    EXPECT_TRUE(!pad || !pad->IsLoaded());
}

TEST(FrmTool_KeyPad, PlainTextTarget)
{
    QLineEdit field("1500");
    FrmTool_KeyPad pad;
    pad.SetFormMode(&field);
    pad.PressNumber(2);
    pad.PressNumber(12);
    // A plain line edit does not tidy numbers: the 1500 gives way to "0", key 2 makes that "02",
    // and key 12 adds four zeros.
    EXPECT_EQ(field.text(), "020000");
    field.setText("");
    pad.PressBack();  // empty stays empty
    EXPECT_EQ(field.text(), "");
    pad.PressClear();
    EXPECT_EQ(field.text(), "0");
}

TEST(FrmSPChars, ClicksAppendCharactersInOrder)
{
    QLineEdit field("상품");
    QPointer<FrmSPChars> f = new FrmSPChars;
    f->Load();
    f->SetFormInit(&field);
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxCols(), 9);
    ASSERT_EQ(sp->MaxRows(), 10);
    EXPECT_EQ(sp->CellTypeAt(9, 10), fpSpread::CT_Button);
    // Cells are given as column, then row, both counted from 1.
    f->ClickCell(8, 1);   // ★
    f->ClickCell(2, 3);   // →
    // Sent as the grid's own signal, this also checks that the form listens to it, which ClickCell
    // would not show.
    emit sp->ButtonClicked(6, 1, 0);  // ※, as the grid reports a click
    EXPECT_EQ(field.text(), QStringLiteral("상품★→※"));
    // One character for each cell of the grid, 9 columns by 10 rows.
    EXPECT_EQ(FrmSPChars::Chars().size(), 90);
    for (QChar c : FrmSPChars::Chars())
        EXPECT_EQ(Cp949::ByteLen(QString(c)), 2) << int(c.unicode());  // all in the Korean code page
    f->show();
    QTest::keyClick(sp, Qt::Key_Escape);
    Pump();
    EXPECT_TRUE(!f || !f->IsLoaded());
}

TEST(FrmImageZoom, FitsOnlyAPictureLargerBothWays)
{
    struct Case {
        QSize pic;
        bool fitted;
        QPoint at;  // picBig's position when shown at full size
    };
    // The window is 400 x 300. A picture not larger both ways is centred at full size: (400 - 100)
    // / 2 = 150 and (300 - 80) / 2 = 110. With a width of 800 the left edge falls at (400 - 800) /
    // 2 = -200, so both sides are cut off.
    const QList<Case> cases = {
        {{100, 80}, false, {150, 110}},
        {{800, 600}, true, {}},
        {{800, 100}, false, {-200, 100}},   // wider only: centred and cut
    };
    for (const Case& c : cases) {
        FrmImageZoom f;
        f.Load();
        f.show();
        // Resized and pumped before the picture is set, since the choice between fitting and full
        // size depends on the window's size.
        f.resize(400, 300);
        Pump();
        QPixmap pm(c.pic);
        pm.fill(Qt::red);
        f.SetPicture(pm);
        EXPECT_EQ(f.Image1()->isVisible(), c.fitted) << c.pic.width();
        EXPECT_EQ(f.picBig()->isVisible(), !c.fitted);
        if (c.fitted)
            EXPECT_EQ(f.Image1()->size(), QSize(400, 300));
        else
            EXPECT_EQ(f.picBig()->pos(), c.at);
    }
}

TEST(FrmImageZoom, DoubleClickCloses)
{
    QPointer<FrmImageZoom> f = new FrmImageZoom;
    f->Load();
    f->show();
    f->resize(200, 150);
    // Larger than the 200 x 150 window both ways, so that the fitted Image1 is the one shown and
    // can take the double click.
    QPixmap pm(500, 400);
    pm.fill(Qt::blue);
    f->SetPicture(pm);
    ASSERT_TRUE(f->Image1()->isVisible());
    QTest::mouseDClick(f->Image1(), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(!f || !f->IsLoaded());
}
