/*
 * Exercises the text services by their results: conversion to and from code page 949, key and
 * value storage in INI and settings files, and the wording and styles of messages. The storage
 * tests write through the service, read back through it, and open the file itself where the layout
 * on disk matters. The message tests lean on state shared by the program, namely the application
 * title, the last recorded error and the list of boxes the test environment has collected. In
 * those tests the order of the calls decides which box is checked at which index.
 */
#include "core/util/Cp949.h"
#include "core/util/VbSettings.h"
#include "core/util/modINI.h"
#include "core/util/modMsgBox.h"
#include "core/util/ErrorReport.h"
#include "core/util/AppEnv.h"
#include "support/TestEnv.h"
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

// The character a text cannot keep in the code page, and where it stands.
TEST(Cp949, FirstCharacterThatCannotBeStored)
{
    // Positions count UTF-16 units from 0: in "Nguyễn" the letters N, g, u and y take 0 to 3, so
    // the ễ is reported at 4. Position -1 goes with an empty result and means that the whole text
    // fits, which also holds for the empty text.
    const struct { const char* text; const char* first; int at; } cases[] = {
        {"한빛상사 (본사) ABC-12", "", -1},
        {"韓國 ㈜ ① ※ ★", "", -1},  // Hanja and symbols of the code page
        {"Café", "é", 3},
        {"Nguyễn", "ễ", 4},
        {"a😀b", "😀", 1},           // a surrogate pair counts as one
        {"㐀 extension A", "㐀", 0},  // Hanja outside the code page
        {"", "", -1},
    };
    for (const auto& c : cases) {
        // Starts at 7, a position no case expects, so a call that leaves it unset fails even where
        // -1 is the right answer.
        qsizetype at = 7;
        EXPECT_EQ(Cp949::FirstUnstorable(QString::fromUtf8(c.text), &at), QString::fromUtf8(c.first)) << c.text;
        EXPECT_EQ(at, c.at) << c.text;
        // An expected string whose first byte is the terminator is empty, so CanHold has to be
        // true in exactly the cases where FirstUnstorable finds nothing.
        EXPECT_EQ(Cp949::CanHold(QString::fromUtf8(c.text)), *c.first == 0) << c.text;
    }
    // The message opens with the whole character and its code point. The surrogate pair of the
    // emoji is shown as the single value U+1F600, and a small value is padded to four digits, as
    // in U+00E9.
    const QString m = Cp949::UnstorableMessage(QStringLiteral("😀"));
    EXPECT_TRUE(m.startsWith(QStringLiteral("'😀' (U+1F600) "))) << m.toStdString();
    EXPECT_TRUE(Cp949::UnstorableMessage(QStringLiteral("é")).startsWith(QStringLiteral("'é' (U+00E9) ")));
}

TEST(Cp949, RoundTripAndWidth)
{
    const QString s = QStringLiteral("거래처 ABC 123");
    // Hangul takes two bytes and ASCII one: three syllables make 6, the two blanks 2, "ABC" 3 and
    // "123" 3, together 14. ByteLen has to give the same figure as the converted bytes.
    QByteArray b = Cp949::FromUnicode(s);
    EXPECT_EQ(b.size(), 14);
    EXPECT_EQ(Cp949::ToUnicode(b), s);
    EXPECT_EQ(Cp949::ByteLen(s), 14);
    // A character outside the code page becomes one '?'.
    EXPECT_EQ(Cp949::FromUnicode(QStringLiteral("a😀b")), QByteArray("a?b"));
    EXPECT_EQ(Cp949::ByteLen(QString()), 0);
}

// What cannot be converted becomes one stand-in, and what follows it still
// comes through, in both directions.
TEST(Cp949, StandInsAndWhatFollowsThem)
{
    // The two emoji are four UTF-16 units but give two '?', one for each character and not one for
    // each unit. The lone surrogate has no partner to join and still counts as one character.
    const struct { const char16_t* text; QByteArray bytes; } out[] = {
        {u"가😀😀나", QByteArray("\xB0\xA1??\xB3\xAA")},
        {u"a\xD800", QByteArray("a?")},  // a lone surrogate at the end
    };
    for (const auto& c : out)
        EXPECT_EQ(Cp949::FromUnicode(QString::fromUtf16(c.text)), c.bytes) << c.bytes.toStdString();

    // The literals are split after a hex escape because the escape takes in every hex digit that
    // follows. Written in one piece, "\xA1a" would read the letter a as part of the number.
    const struct { QByteArray bytes; const char16_t* text; } in[] = {
        {QByteArray("\xB0\xA1" "a"), u"가a"},
        {QByteArray("a\xFF" "b\xB3\xAA"), u"a\xFFFD" "b나"},  // no character of the code page
        {QByteArray("a\xB0"), u"a\xFFFD"},                    // a lead byte cut off at the end
    };
    for (const auto& c : in)
        EXPECT_EQ(Cp949::ToUnicode(c.bytes), QString::fromUtf16(c.text)) << c.bytes.toHex().toStdString();
}

TEST(IniFile, ProfileRules)
{
    const QString path = AppEnv::AppFile(QStringLiteral("FormIni/Test.ini"));
    // Only names the file at this point. It is opened after the writes, so that the bytes read are
    // those the service left on disk.
    QFile f(path);
    ASSERT_TRUE(modINI::WriteIniString(path, QStringLiteral("LPID"), QStringLiteral("kim"), QStringLiteral("42")));
    ASSERT_TRUE(modINI::WriteIniString(path, QStringLiteral("서버"), QStringLiteral("주소"), QStringLiteral("본사 서버")));
    // Names are compared without case; a missing key gives the default.
    EXPECT_EQ(modINI::GetIniString(path, QStringLiteral("lpid"), QStringLiteral("KIM")), QStringLiteral("42"));
    EXPECT_EQ(modINI::GetIniString(path, QStringLiteral("LPID"), QStringLiteral("lee"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(modINI::GetIniString(path, QStringLiteral("서버"), QStringLiteral("주소")), QStringLiteral("본사 서버"));
    // Updating keeps a single key; the file is code page 949.
    ASSERT_TRUE(modINI::WriteIniString(path, QStringLiteral("LPID"), QStringLiteral("Kim"), QStringLiteral("43")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray raw = f.readAll();
    f.close();
    // The search in the raw bytes minds case, so this also shows that the update under "Kim" kept
    // the spelling "kim" of the first write and changed just the value.
    EXPECT_EQ(raw.count("kim="), 1);
    EXPECT_TRUE(raw.contains("kim=43"));
    EXPECT_TRUE(raw.contains(Cp949::FromUnicode(QStringLiteral("[서버]"))));
    ASSERT_TRUE(modINI::DeleteIniKey(path, QStringLiteral("LPID"), QStringLiteral("kim")));
    // Deleting the last key leaves the section header behind: LPID has no keys here, yet it is
    // still listed as a section at the end of the test.
    EXPECT_TRUE(modINI::GetIniKeys(path, QStringLiteral("LPID")).isEmpty());
    ASSERT_TRUE(modINI::DeleteIniSection(path, QStringLiteral("서버")));
    EXPECT_EQ(modINI::GetIniSections(path), QStringList{QStringLiteral("LPID")});
}

TEST(IniFile, KeepsCommentsAndForeignLines)
{
    const QString path = AppEnv::AppFile(QStringLiteral("keep.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written in binary mode, so the line ends are exactly these bytes on each platform. The later
    // comparisons of raw text depend on that.
    f.write("; comment\r\n[A]\r\nx = \"  spaced  \"\r\nodd line\r\n\r\n[B]\r\ny=1\r\n");
    f.close();
    // Blanks around the equals sign are dropped and the enclosing quotes removed, while the blanks
    // inside the quotes belong to the value.
    EXPECT_EQ(modINI::GetIniString(path, QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("  spaced  "));
    ASSERT_TRUE(modINI::WriteIniString(path, QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("2")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray raw = f.readAll();
    EXPECT_TRUE(raw.startsWith("; comment\r\n[A]\r\n"));
    // A new key goes below the last filled line of its section, here the line without an equals
    // sign, and above the blank line that sets off [B].
    EXPECT_TRUE(raw.contains("odd line\r\nz=2\r\n\r\n[B]"));
}

TEST(VbSettings, StoreByApplicationSectionKey)
{
    const QString app = QStringLiteral("노르할Soft 접속관리자");
    // Nothing is stored yet, so this is the default coming back. The value saved next is a
    // different one, so the later read cannot pass on a default.
    EXPECT_EQ(VbSettings::GetSetting(app, QStringLiteral("서버정보"), QStringLiteral("서버Type"), QStringLiteral("0")), QStringLiteral("0"));
    VbSettings::SaveSetting(app, QStringLiteral("서버정보"), QStringLiteral("서버Type"), QStringLiteral("1"));
    VbSettings::SaveSetting(app, QStringLiteral("서버정보"), QStringLiteral("Host"), QStringLiteral(" with blanks "));
    VbSettings::SaveSetting(app, QStringLiteral("Other"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(VbSettings::GetSetting(app, QStringLiteral("서버정보"), QStringLiteral("서버Type")), QStringLiteral("1"));
    EXPECT_EQ(VbSettings::GetSetting(app, QStringLiteral("서버정보"), QStringLiteral("Host")), QStringLiteral(" with blanks "));
    auto all = VbSettings::GetAllSettings(app, QStringLiteral("서버정보"));
    ASSERT_EQ(all.size(), 2);
    // Settings come back in the order in which they were saved. Sorted by name, "Host" would stand
    // before the Hangul key.
    EXPECT_EQ(all[0].first, QStringLiteral("서버Type"));
    VbSettings::DeleteSetting(app, QStringLiteral("서버정보"), QStringLiteral("Host"));
    EXPECT_EQ(VbSettings::GetAllSettings(app, QStringLiteral("서버정보")).size(), 1);
    // Without a key the whole section goes. The section "Other" of the same application has to
    // survive this.
    VbSettings::DeleteSetting(app, QStringLiteral("서버정보"));
    EXPECT_TRUE(VbSettings::GetAllSettings(app, QStringLiteral("서버정보")).isEmpty());
    EXPECT_EQ(VbSettings::GetSetting(app, QStringLiteral("Other"), QStringLiteral("k")), QStringLiteral("v"));
}

// Texts of several lines (a statement notice of three lines, say) come back
// whole, and values that only look like the stored form of one come back as
// they were.
TEST(VbSettings, KeepsTextsOfSeveralLines)
{
    const QString app = QStringLiteral("여러줄");
    // The index of a value becomes its key, so the plain path is k3, which the check of the raw
    // file at the end relies on. A value added above it would shift that name.
    const QStringList values = {
        QStringLiteral("첫째 줄\r\n둘째 줄\r\n셋째 줄"),
        QStringLiteral("LF만\n있음"),
        QStringLiteral(" 앞뒤 공백\r\n끝에 역슬래시\\"),
        QStringLiteral("C:\\Korvex\\RPT"),
        QStringLiteral("@Lines(표시처럼 보이는 값)"),
        QStringLiteral("@Lines(a\\nb)"),
        QString(),
    };
    for (int i = 0; i < values.size(); ++i)
        ASSERT_TRUE(VbSettings::SaveSetting(app, QStringLiteral("Config"), QStringLiteral("k%1").arg(i), values[i]));
    // The default "x" differs from all stored values. For the empty last one it proves that a key
    // stored with an empty text is told apart from a missing key.
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(VbSettings::GetSetting(app, QStringLiteral("Config"), QStringLiteral("k%1").arg(i), QStringLiteral("x")),
                  values[i])
            << i;
    const auto all = VbSettings::GetAllSettings(app, QStringLiteral("Config"));
    ASSERT_EQ(all.size(), values.size());
    EXPECT_EQ(all[0].second, values[0]);
    // One line of the file per key: a later key is not swallowed by a value.
    QFile f(VbSettings::StoreFile(app));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The multiline option lets ^ match at the start of each line, so the count is of lines that
    // begin with a key. A raw line break inside a value could split its line, but must not hide
    // the next key.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("^k\\d+="), QRegularExpression::MultilineOption)),
              values.size());
    // A plain path is stored as it stands.
    EXPECT_TRUE(text.contains(QStringLiteral("k3=C:\\Korvex\\RPT")));
}

TEST(MessageServices, FormatMsg)
{
    struct Case { const char* tmpl; QStringList values; const char* expected; };
    // The last syllable of the word decides: 창고 ends in a vowel and takes 는, 상품 ends in a
    // consonant and takes 은. A mark with no value at its index stays in the text, as %1 does when
    // just one value is given.
    const Case cases[] = {
        // the paired particle becomes the one the word takes
        {"%0은(는) 공백이 허용되지 않습니다.", {QStringLiteral("거래처")}, "거래처는 공백이 허용되지 않습니다."},
        {"%0은(는) 공백이 허용되지 않습니다.", {QStringLiteral("창고")}, "창고는 공백이 허용되지 않습니다."},
        {"%0은(는) 공백이 허용되지 않습니다.", {QStringLiteral("상품")}, "상품은 공백이 허용되지 않습니다."},
        {"%0이(가) 없고 %0을(를) 찾을 %1과(와)", {QStringLiteral("창고"), QStringLiteral("상품")},
         "창고가 없고 창고를 찾을 상품과"},
        {"%0을(를) %1이(가)", {QStringLiteral("날짜"), QStringLiteral("수량")}, "날짜를 수량이"},
        // a word that does not end in a Hangul syllable keeps the pair
        {"%0은(는) 없습니다.", {QStringLiteral("PDA")}, "PDA은(는) 없습니다."},
        {"%0은(는) 없습니다.", {QStringLiteral("코드7")}, "코드7은(는) 없습니다."},
        {"%0은(는) 없습니다.", {QString()}, "은(는) 없습니다."},
        // a particle not right after the mark stays as written
        {"%0 은(는)", {QStringLiteral("창고")}, "창고 은(는)"},
        {"%0 and %0", {QStringLiteral("x")}, "x and x"},
        {"%0 %1", {}, "%0 %1"},
        {"%0 %1", {QStringLiteral("a")}, "a %1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modMain_MSG::FormatMsg(QString::fromUtf8(c.tmpl), c.values), QString::fromUtf8(c.expected)) << c.tmpl;
}

TEST(MessageServices, BoxesStylesTitlesAndAnswers)
{
    // Has to come before the first box, since MsgInfo is given no title and shows the
    // application's.
    AppEnv::SetAppTitle(QStringLiteral("벼루솔"));
    modMsgBox::MsgInfo(QStringLiteral("정보"));
    modMsgBox::MsgWarn(QStringLiteral("경고"), QStringLiteral("삭제"));
    // No answer is queued, so the box is answered by its default button, which the last argument
    // places on No or on Yes.
    EXPECT_EQ(modMsgBox::MsgYesNo(QStringLiteral("q"), {}, false), modMsgBox::AnsNo);  // Enter on No
    EXPECT_EQ(modMsgBox::MsgYesNo(QStringLiteral("q"), {}, true), modMsgBox::AnsYes);
    // The queued answer goes before the default button. The box below has its default on the first
    // button, so Cancel can come only from the queue.
    TestEnv::QueueAnswers({modMsgBox::AnsCancel});
    EXPECT_EQ(modMsgBox::MsgButtons(QStringLiteral("q")), modMsgBox::AnsCancel);
    // MsgError takes the number and description from the last recorded error, so they have to be
    // set before the call.
    ErrorReport::SetLast(1062, QStringLiteral("Duplicate entry"));
    modMsgBox::MsgError(QStringLiteral("저장 실패"));
    const auto& b = TestEnv::Boxes();
    // One entry for each call above, in call order. The list must have been empty when the test
    // began, or the indexes below would point at other boxes.
    ASSERT_EQ(b.size(), 6);
    EXPECT_EQ(b[0].style, 64);
    EXPECT_EQ(b[0].title, QStringLiteral("벼루솔"));
    EXPECT_EQ(b[1].style, 48);
    EXPECT_EQ(b[1].title, QStringLiteral("삭제"));
    // 36 is 4 for Yes and No plus 32 for the question icon; 256 makes the second button the
    // default. The 35 further down is 3 for Yes, No and Cancel plus the same icon.
    EXPECT_EQ(b[2].style, 36 + 256);
    EXPECT_EQ(b[3].style, 36);
    EXPECT_EQ(b[4].style, 35);
    EXPECT_EQ(b[5].title, QStringLiteral("오류"));
    EXPECT_EQ(b[5].prompt, QStringLiteral("저장 실패\r\n오류번호 : 1062\r\n오류내용 : Duplicate entry"));
}

TEST(MessageServices, ErrorReportText)
{
    EXPECT_EQ(ErrorReport::Text(5, QStringLiteral("Invalid"), QStringLiteral("GetOption"), ErrObjKind::Module,
                                QStringLiteral("modMySQL_Func")),
              QStringLiteral("Error 5 (Invalid) in procedure GetOption of Module modMySQL_Func"));
    // With a statement given, it follows on a line of its own; without one, the text ends after
    // the module name. ClassModule is written as two words.
    EXPECT_EQ(ErrorReport::Text(1, QStringLiteral("x"), QStringLiteral("Open"), ErrObjKind::ClassModule,
                                QStringLiteral("cMySQL"), QStringLiteral("SELECT 1")),
              QStringLiteral("Error 1 (x) in procedure Open of Class Module cMySQL\r\nSELECT 1"));
}
