/*
 * Types into an HCText as a user would and checks the text shown, the text returned, the beeps and
 * the message boxes. TextFixture builds the window, sets the kind of input and gives the box the
 * focus; type and key then act on the inner line edit. Numbers are formatted at each key, while
 * telephone numbers, times and the ten-digit mask are formatted when leave moves the focus away.
 * Beeps are counted in one shared counter, so tests compare it with a value read beforehand.
 */
#include "ui/controls/HCText.h"
#include "CtlTestUtil.h"
#include "support/TestEnv.h"
#include "core/util/VbError.h"

#include <gtest/gtest.h>

namespace {
struct TextFixture {
    CtlWindow w;
    HCText* t;
    // The kinds used here are 0 for free text, 1 for numbers, 2 for letters, 3 for telephone
    // numbers, 4 for times and 5 for the ten-digit mask. The settings are made before the window
    // is shown and the box focused.
    TextFixture(int kind, bool sep = false, short dec = 0)
    {
        t = w.add(new HCText);
        t->SetAcceptType(kind);
        t->SetShowSeparate(sep);
        t->SetDecPlace(dec);
        w.show();
        t->txtBox()->setFocus();
        Pump();
    }
    void type(const QString& keys) { QTest::keyClicks(t->txtBox(), keys); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(t->txtBox(), k, m);
    }
    // Moving the focus to the next widget is what triggers the formatting and length checks on
    // leaving, so the shown text is read after this.
    void leave()
    {
        w.after->setFocus();
        Pump();
    }
    QString shown() const { return t->txtBox()->text(); }
};
}

TEST(HCText, NumberWithDecimalsFormatsWhileTyping)
{
    TextFixture f(1, true, 2);
    f.type("1234");
    EXPECT_EQ(f.shown(), "1,234.00");
    // The caret stays before the point, behind the five characters of "1,234", so further digits
    // extend the whole part.
    EXPECT_EQ(f.t->SelStart(), 5);
    // Text drops the thousands separators but keeps the padded decimals.
    EXPECT_EQ(f.t->Text(), "1234.00");
    // Backspace right behind the point and Delete right before it do nothing.
    f.t->SetSelStart(6);
    f.key(Qt::Key_Backspace);
    EXPECT_EQ(f.shown(), "1,234.00");
    f.t->SetSelStart(5);
    f.key(Qt::Key_Delete);
    EXPECT_EQ(f.shown(), "1,234.00");
}

TEST(HCText, DecimalPointKeyMovesIntoTheDecimals)
{
    TextFixture f(1, true, 2);
    int beeps = CtlCommon::BeepCount();
    f.type("5");
    EXPECT_EQ(f.shown(), "5.00");
    EXPECT_EQ(f.t->SelStart(), 1);
    f.type(".");
    // The refused point still moves the caret from 1 to 2, past the point; the next digits then
    // overwrite the zeros, "5.00" to "5.20" to "5.25".
    EXPECT_EQ(f.t->SelStart(), 2);
    EXPECT_EQ(CtlCommon::BeepCount(), beeps + 1);  // the point itself is refused
    f.type("2");
    EXPECT_EQ(f.shown(), "5.20");
    f.type("5");
    EXPECT_EQ(f.shown(), "5.25");
    f.type("7");  // beyond the last decimal
    EXPECT_EQ(f.shown(), "5.25");
    EXPECT_EQ(f.t->Text(), "5.25");
}

TEST(HCText, MinusSignsAndEmptyNumbers)
{
    struct Case { short dec; bool sep; const char* keys; const char* shown; const char* left; };
    // The column shown is the text after typing and left is the text after the focus has gone.
    // With separators on, a minus typed last moves to the front, "12-" to "-12", and a second
    // minus has no effect. With them off, "12-3" stays as typed. A bare "-", a "-0" or an empty
    // box becomes zero on leaving, with the decimals asked for.
    const Case cases[] = {
        {0, true, "-", "-", "0"},
        {0, true, "-0", "-0", "0"},
        {2, true, "-0", "-0.00", "0.00"},
        {0, true, "12-", "-12", "-12"},
        {0, true, "--5", "-5", "-5"},
        {0, true, "1234567", "1,234,567", "1,234,567"},
        {0, false, "12-3", "12-3", "12-3"},
        {0, false, "", "", "0"},
        {0, true, "abc", "", "0"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so no text or caret position carries over.
        TextFixture f(1, c.sep, c.dec);
        f.type(QString::fromUtf8(c.keys));
        EXPECT_EQ(f.shown(), QString::fromUtf8(c.shown)) << c.keys;
        f.leave();
        EXPECT_EQ(f.shown(), QString::fromUtf8(c.left)) << c.keys;
    }
}

TEST(HCText, MinusTypedInsideMakesTheNumberNegative)
{
    TextFixture f(1, true, 0);
    f.type("1234");
    ASSERT_EQ(f.shown(), "1,234");
    // Position 2 lies between "1," and "234"; the sign still lands in front and the grouping is
    // kept.
    f.t->SetSelStart(2);
    f.type("-");
    EXPECT_EQ(f.shown(), "-1,234");
    EXPECT_EQ(f.t->Text(), "-1234");
}

TEST(HCText, TextSetByCodeIsFormattedAndMarksChange)
{
    TextFixture f(1, true, 2);
    int changes = 0;
    QObject::connect(f.t, &HCText::Change, [&] { ++changes; });
    f.t->SetText("1234.5");
    EXPECT_EQ(f.shown(), "1,234.50");
    EXPECT_EQ(f.t->Text(), "1234.50");
    EXPECT_TRUE(f.t->bChanged());
    // Only a lower bound, because the test does not fix how many Change signals the formatting
    // raises.
    EXPECT_GE(changes, 1);
    // The changed mark can be read but not set from outside.
    EXPECT_THROW(f.t->SetbChanged(false), VbError);
}

TEST(HCText, TelephoneNumbersOnLeaving)
{
    struct Case { const char* in; const char* out; };
    // The prefix sets the first group: two digits for 02, three for 031 and 010, four for 0505.
    // The last four digits form the last group and the rest goes between. Thus "021234" has
    // nothing left for the middle and gives "02--1234", and "0311234" without a middle group gives
    // "031-1234". "12345" matches no pattern and stays as it is.
    const Case cases[] = {
        {"0212345678", "02-1234-5678"}, {"0311234567", "031-123-4567"},
        {"01012345678", "010-1234-5678"}, {"05051234567", "0505-123-4567"},
        {"12345678", "1234-5678"}, {"0311234", "031-1234"},
        {"021234", "02--1234"}, {"12345", "12345"},
    };
    for (const Case& c : cases) {
        TextFixture f(3);
        f.type(c.in);
        f.leave();
        EXPECT_EQ(f.shown(), c.out) << c.in;
    }
    TextFixture f(3);
    f.t->SetText("02-123-4567");
    f.leave();
    EXPECT_EQ(f.shown(), "02-123-4567");
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST(HCText, TelephoneNumberTooShortForItsAreaIsReported)
{
    TextFixture f(3);
    // After the four-digit prefix 0505 only two digits remain, too few for a last group of four.
    // The failure is reported in a box and the typed text is kept.
    f.type("050512");
    f.leave();
    EXPECT_EQ(f.shown(), "050512");
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains("procedure FormatTelNo of User Control HCText"));
}

TEST(HCText, TimesOnLeaving)
{
    struct Case { const char* in; const char* out; bool message; };
    // One digit is taken as an hour, so "7" gives "07:00", and four digits split into hour and
    // minute. Three digits such as "930" are emptied silently, while an hour of 24 or a minute of
    // 60 empties the box with a message.
    const Case cases[] = {
        {"7", "07:00", false}, {"1425", "14:25", false}, {"0105", "01:05", false},
        {"930", "", false}, {"2400", "", true}, {"1260", "", true},
    };
    for (const Case& c : cases) {
        // Each case counts its own boxes, so those of the case before must go first.
        TestEnv::Clear();
        TextFixture f(4);
        f.type(c.in);
        f.leave();
        EXPECT_EQ(f.shown(), c.out) << c.in;
        ASSERT_EQ(TestEnv::Boxes().size(), c.message ? 1 : 0) << c.in;
        if (c.message) {
            // The message quotes both halves of the input, for example [24:00] for "2400".
            EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(
                QStringLiteral("[%1:%2]는 시간형식이 아닙니다.(00:00~23:59)")
                    .arg(QString(c.in).left(2), QString(c.in).right(2))));
        }
    }
    HCText t;
    // A time that already has its colon passes through unchanged.
    EXPECT_EQ(t.FormatTime("14:25"), "14:25");
}

TEST(HCText, TenDigitMaskOnLeaving)
{
    struct Case { const char* in; const char* out; };
    // The digits are grouped 3-3-4 from the right and padded with zeros to ten: "123" becomes
    // "000-000-0123". Eleven digits with a leading zero lose that zero, so "01012345678" gives
    // "101-234-5678".
    const Case cases[] = {
        {"0212345678", "021-234-5678"}, {"01012345678", "101-234-5678"}, {"123", "000-000-0123"},
    };
    for (const Case& c : cases) {
        TextFixture f(5);
        f.type(c.in);
        f.leave();
        EXPECT_EQ(f.shown(), c.out) << c.in;
    }
}

TEST(HCText, KindsRefuseOtherKeysWithABeep)
{
    struct Case { int kind; const char* keys; const char* shown; int beeps; };
    // Kinds 1 and 3 refuse letters and kind 2 refuses digits, one beep for each refused key; kind
    // 0 takes everything typed here.
    const Case cases[] = {
        {1, "1a2", "12", 1}, {3, "02x", "02", 1}, {2, "ab1c", "abc", 1}, {0, "a1-", "a1-", 0},
    };
    for (const Case& c : cases) {
        TextFixture f(c.kind);
        int before = CtlCommon::BeepCount();
        f.type(c.keys);
        EXPECT_EQ(f.shown(), c.shown) << c.keys;
        EXPECT_EQ(CtlCommon::BeepCount() - before, c.beeps) << c.keys;
    }
    TextFixture f(1);
    f.type("12");
    int before = CtlCommon::BeepCount();
    // In a number box the paste and copy shortcuts are refused like any wrong key, each with its
    // beep.
    f.key(Qt::Key_V, Qt::ControlModifier);
    f.key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(CtlCommon::BeepCount() - before, 2);
    EXPECT_EQ(f.shown(), "12");
}

TEST(HCText, CaseConversion)
{
    TextFixture f(0);
    // Conversion 1 gives capitals and 2 small letters; digits are unaffected, and it works in the
    // letters-only kind as well.
    f.t->SetConvertCase(1);
    f.type("abC1");
    EXPECT_EQ(f.shown(), "ABC1");
    TextFixture g(2);
    g.t->SetConvertCase(2);
    g.type("AbC");
    EXPECT_EQ(g.shown(), "abc");
}

TEST(HCText, HostCancellingAKeyHearsABeep)
{
    TextFixture f(1);
    // The handler gets the key by reference and cancels it by setting 0, so "152" loses its 5.
    QObject::connect(f.t, &HCText::KeyPress, [](short& k) { if (k == '5') k = 0; });
    int before = CtlCommon::BeepCount();
    f.type("152");
    EXPECT_EQ(f.shown(), "12");
    EXPECT_EQ(CtlCommon::BeepCount() - before, 1);
}

TEST(HCText, EnterAndArrowsMoveTheFocus)
{
    TextFixture f(0);
    QList<short> seen;
    QObject::connect(f.t, &HCText::KeyPress, [&](short& k) { seen << k; });
    f.key(Qt::Key_Return);
    Pump();
    // The host hears Enter as one KeyPress of 13 even though the key also moves the focus.
    EXPECT_EQ(seen, QList<short>{13});
    EXPECT_EQ(QApplication::focusWidget(), f.w.after);

    f.t->txtBox()->setFocus();
    Pump();
    f.key(Qt::Key_Down);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), f.w.after);

    f.t->txtBox()->setFocus();
    // Without AutoTab neither Enter nor Down leaves the box, and neither key adds a character to
    // the text.
    f.t->SetAutoTab(false);
    Pump();
    f.key(Qt::Key_Return);
    f.key(Qt::Key_Down);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), f.t->txtBox());
    EXPECT_EQ(f.shown(), "");
}

TEST(HCText, ByteLimitCutsKoreanText)
{
    TextFixture f(0);
    // The limit counts bytes, two for a Korean syllable and one for an ASCII letter, so 10 holds
    // five syllables and the sixth is cut without a message.
    f.t->SetMaxLength(10);
    TypeChars(f.t->txtBox(), QStringLiteral("가나다라마바"));
    EXPECT_EQ(f.shown(), QStringLiteral("가나다라마"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());

    // A text the program sets (a stored name) is kept whole: passing
    // through the box by keys and leaving it neither cuts nor complains.
    f.t->SetText(QStringLiteral("가나다라마바"));
    f.t->txtBox()->setFocus();
    f.key(Qt::Key_End);
    f.key(Qt::Key_Tab);
    f.leave();
    EXPECT_EQ(f.shown(), QStringLiteral("가나다라마바"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());

    // Once the user changes it, the limit holds again: a paste is measured
    // when the focus leaves, with the message, and a typed key cuts it.
    f.t->txtBox()->setFocus();
    f.t->txtBox()->selectAll();
    // Inserting text raises no key events, which makes it act like a paste: nothing is cut until
    // the focus leaves. Seven syllables give the 14 bytes named in the message.
    f.t->txtBox()->insert(QStringLiteral("가나다라마바사"));
    f.leave();
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].title, QStringLiteral("입력길이 초과"));
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(
        QStringLiteral("현재 입력된 길이는 14 이며, 최대입력 길이는 10 입니다.")));
    EXPECT_EQ(f.shown(), QStringLiteral("가나다라마"));
    f.t->SetText(QStringLiteral("가나다라마바"));
    f.t->txtBox()->setFocus();
    // The caret goes to the end with nothing selected, so the letter is appended to the twelve
    // stored bytes instead of replacing them, and the whole text is then cut to ten.
    f.t->txtBox()->end(false);
    f.type("a");
    EXPECT_EQ(f.shown(), QStringLiteral("가나다라마"));

    TextFixture g(0);
    g.t->SetMaxLength(10);
    g.type("abcdefghijk");
    EXPECT_EQ(g.shown(), "abcdefghij");
    // A cut never leaves half a Korean character.
    TextFixture h(0);
    h.t->SetMaxLength(5);
    TypeChars(h.t->txtBox(), QStringLiteral("a가나다"));
    // One byte for the letter and two for each syllable fill the limit exactly, 1 + 2 + 2 = 5, so
    // the third syllable finds no room.
    EXPECT_EQ(h.shown(), QStringLiteral("a가나"));
}

TEST(HCText, FocusEffectPaintsAndLeavesWhite)
{
    TextFixture f(0);
    f.t->SetFocusEffect(true);
    f.t->SetBackColor(CtlCommon::Rgb(255, 255, 0));
    f.leave();
    f.t->txtBox()->setFocus();
    Pump();
    EXPECT_EQ(f.t->txtBox()->palette().color(QPalette::Base),
              CtlCommon::ToQColor(CtlCommon::ColFocusDefault));
    f.leave();
    // After the focus has gone the base is white, not the yellow set through SetBackColor.
    EXPECT_EQ(f.t->txtBox()->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST(HCText, EdgeLinesThickenWhileFocused)
{
    TextFixture f(0);
    f.t->SetBorderStyle(0);
    f.t->SetAppearance(0);
    f.t->SetEdgeWidth(2);
    f.t->SetEdgeFocus(true);
    // Colours are numbers with red in the lowest byte, so 255 is pure red.
    f.t->SetEdgeFocusColor(255);
    // The fixture has already focused the box, so it must leave first to show the resting width.
    f.leave();
    ASSERT_TRUE(f.t->EdgeLinesVisible());
    EXPECT_EQ(f.t->CurrentEdgeWidth(), 2);
    EXPECT_EQ(f.t->txtBox()->x(), 2);
    f.t->txtBox()->setFocus();
    Pump();
    // The focus adds one pixel to the edge, and the inner box moves in with it so the line does
    // not cover it.
    EXPECT_EQ(f.t->CurrentEdgeWidth(), 3);
    EXPECT_EQ(f.t->txtBox()->x(), 3);
    EXPECT_EQ(f.t->CurrentEdgeColor(), QColor(255, 0, 0));
    f.leave();
    EXPECT_EQ(f.t->CurrentEdgeWidth(), 2);
    EXPECT_EQ(f.t->txtBox()->x(), 2);
}

TEST(HCText, TopMarginBeyondHalfTheHeightGivesNoInset)
{
    HCText t;
    t.resize(100, 20);  // 300 twips high
    t.SetTopMagin(60);
    // 60 twips are 4 pixels. Half the height is 150 twips, so a margin of 200 is dropped
    // altogether and the box fills all 20 pixels.
    EXPECT_EQ(t.txtBox()->y(), 4);
    t.SetTopMagin(200);
    EXPECT_EQ(t.txtBox()->y(), 0);
    EXPECT_EQ(t.txtBox()->height(), 20);
}

TEST(HCText, NegativeDecimalsAreRefused)
{
    HCText t;
    t.SetDecPlace(-1);
    // The refused value leaves the earlier setting in place.
    EXPECT_EQ(t.DecPlace(), 0);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("음수는 설정할 수 없습니다."));
}

TEST(HCText, StoredSettingsRoundTrip)
{
    HCText t;
    t.ReadProperties({{"AcceptType", 1}, {"ShowSeparate", true}, {"Text", "1234"},
                      {"MaxLength", 7}, {"IMEMode", 8}});
    // The stored text is formatted by the kind and separator settings read with it.
    EXPECT_EQ(t.txtBox()->text(), "1,234");
    EXPECT_TRUE(t.txtBox()->alignment() & Qt::AlignRight);
    QVariantMap m = t.WriteProperties();
    EXPECT_EQ(m.value("AcceptType").toInt(), 1);
    EXPECT_EQ(m.value("MaxLength").toInt(), 7);
    // AutoTab was not changed, and it is left out of the stored map.
    EXPECT_FALSE(m.contains("AutoTab"));
    EXPECT_TRUE(t.txtBox()->inputMethodHints() & Qt::ImhDigitsOnly);
}
