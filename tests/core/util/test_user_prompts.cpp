// The UI-free services reach the user only through installed handlers.
#include "core/util/AppEnv.h"
#include "core/util/UserPrompt.h"
#include "core/util/modMsgBox.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace TestEnv { void Install(); }

// Without a handler a prompt has to return at once with a fixed answer, so that code calling it
// can run where there is no window.
TEST(UserPrompts, WithoutHandlersNothingWaitsOnTheUser)
{
    // An empty function removes the handler. Handlers are shared by the whole program, so this
    // affects later callers too until one is set again.
    modMsgBox::SetHandler({});
    modTindrel::SetHandler({});
    // The answer is that of the default button: Yes/No gives Yes when no default is named and No
    // with the second button as default, and the third button of Yes/No/Cancel gives Cancel.
    struct Case { int style; int answer; } cases[] = {
        {modMsgBox::StyleOkOnly, modMsgBox::AnsOk},
        {modMsgBox::StyleYesNo | modMsgBox::StyleQuestion, modMsgBox::AnsYes},
        {modMsgBox::StyleYesNo | modMsgBox::StyleDefaultButton2, modMsgBox::AnsNo},
        {modMsgBox::StyleYesNoCancel | modMsgBox::StyleDefaultButton3, modMsgBox::AnsCancel},
        {modMsgBox::StyleOkCancel | modMsgBox::StyleDefaultButton2, modMsgBox::AnsCancel},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modMsgBox::ShowBox(QStringLiteral("질문"), {}, c.style), c.answer) << c.style;
    modTindrel::ShowFloatNotice(QStringLiteral("알림"));
    TestEnv::Install();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_TRUE(TestEnv::Notices().isEmpty());

    // Without a handler the answer is an empty text and not the offered default "1".
    EXPECT_EQ(UserPrompt::AskText(QStringLiteral("번호?"), {}, QStringLiteral("1")), QString());
    // These calls give nothing back to compare; the check is that they return without a handler.
    UserPrompt::ProgressStart(QStringLiteral("처리중"), 10);
    UserPrompt::ProgressStep();
    UserPrompt::ProgressFinish();
    UserPrompt::OpenAddress(QStringLiteral("http://www.korvex.co.kr/"));
}

TEST(UserPrompts, TextQuestionGoesToTheHandler)
{
    QList<UserPrompt::TextRequest> asked;
    UserPrompt::SetTextHandler([&](const UserPrompt::TextRequest& r) {
        asked << r;
        return QStringLiteral("2");
    });
    const QString a = UserPrompt::AskText(QStringLiteral("번호?"), {}, QStringLiteral("1"));
    const QString b = UserPrompt::AskText(QStringLiteral("이름?"), QStringLiteral("선택"));
    // The handler holds a reference to the local list, so it has to be removed before the test
    // ends.
    UserPrompt::SetTextHandler({});
    // The answers are joined as text, so "2" and "2" make "22".
    EXPECT_EQ(a + b, QStringLiteral("22"));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].prompt, QStringLiteral("번호?"));
    EXPECT_EQ(asked[0].title, AppEnv::AppTitle());  // an empty title is the program's
    EXPECT_EQ(asked[0].defaultText, QStringLiteral("1"));
    EXPECT_EQ(asked[1].title, QStringLiteral("선택"));

    QStringList opened;
    UserPrompt::SetOpenHandler([&](const QString& u) { opened << u; });
    UserPrompt::OpenAddress(QStringLiteral("http://www.korvex.co.kr/download/odbc.exe"));
    UserPrompt::SetOpenHandler({});
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://www.korvex.co.kr/download/odbc.exe")});
}
