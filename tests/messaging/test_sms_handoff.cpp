// The hand-off to the text-message program: files, parameter and questions,
// read back by a fake sender program.
#include "MessagingTest.h"
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include "core/util/VbSettings.h"
#include "masters/modSMSLink.h"
#include "messaging/SmsLink.h"
#include "ui/grid/fpSpread.h"

#include <gtest/gtest.h>

namespace {
// Fixture with a fake sender program. It leaves its parameter and copies of the files it was
// handed in the "got" folder, where the tests read them back.
class SmsHandOff : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::ResetFolders();
        // The folder name has a blank and Korean letters, so the paths handed over must survive
        // both.
        folder = TestEnv::TempRoot() + QStringLiteral("/보내기 프로그램");
        QDir(folder).removeRecursively();
        MsgTest::FakeProgram(folder + QStringLiteral("/NrSMS.exe"));
        VbSettings::SaveSetting(QStringLiteral("노르할SMS"), QStringLiteral("환경설정"), QStringLiteral("AppPath"), folder);
        SmsLink::Install();
    }
    // Reads the copy the program took, so call it after WaitParam.
    QString numbers() { return Cp949::ToUnicode(MsgTest::Read(folder + QStringLiteral("/got/ExternTelNo.txt"))); }
    // Rows of (mark, name, number).
    void fill(fpSpread& sp, const QList<QStringList>& rows)
    {
        // The grid gets its size before its texts. Its columns and rows count from 1, the list
        // from 0.
        sp.SetMaxCols(3);
        sp.SetMaxRows(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 3; ++c)
                sp.SetText(c + 1, r + 1, rows[r][c]);
    }
    // Records starts instead of running the program.
    void recordStarts()
    {
        // Returning true reports a successful start, so the caller goes on as if the program ran.
        SmsLink::SetStarter([this](const QString& program, const QString& param, const QString&) {
            starts << program + QLatin1Char('|') + param;
            return true;
        });
    }
    QString folder;
    QStringList starts;
};
}

TEST_F(SmsHandOff, SingleNumberWritesOneLineInCodePage949AndNamesTheFile)
{
    // ";" and ":" are dropped from the name, while the comma stays. The grid road below drops the
    // comma too.
    EXPECT_TRUE(modSMSLink::TransSMS(QStringLiteral("010-1234-5678"), QStringLiteral("한;국:상사,본점"), false, QString()));
    // The program runs on its own, so the test waits for its parameter before reading the files.
    EXPECT_EQ(MsgTest::WaitParam(folder), folder + QStringLiteral("/ExternTelNo.txt"));
    EXPECT_EQ(MsgTest::Read(folder + QStringLiteral("/got/ExternTelNo.txt")),
              Cp949::FromUnicode(QStringLiteral("한국상사,본점,010-1234-5678\r\n")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/got/ExternSMSMsg.txt")));
}

TEST_F(SmsHandOff, EmptyNumberAsksAndHandsOnlyTheMessage)
{
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    // A number of blanks alone counts as empty. The parameter then starts with a blank where the
    // number file would stand, followed by the message file.
    EXPECT_TRUE(modSMSLink::TransSMS(QStringLiteral("  "), QStringLiteral("홍길동"), false, QStringLiteral("내일 납품합니다")));
    EXPECT_EQ(MsgTest::WaitParam(folder), QStringLiteral(" ") + folder + QStringLiteral("/ExternSMSMsg.txt"));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("전화번호가 입력되지 않았습니다.\r\n그래도, 문자전송 프로그램을 실행할까요?")));
    EXPECT_EQ(Cp949::ToUnicode(MsgTest::Read(folder + QStringLiteral("/got/ExternSMSMsg.txt"))),
              QStringLiteral("내일 납품합니다\r\n"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/got/ExternTelNo.txt")));
}

TEST_F(SmsHandOff, EmptyNumberWithoutMessageStartsWithZeroOrNothingOnNo)
{
    recordStarts();
    // Answers are used in order: the first call gets No and starts nothing, the second gets Yes
    // and starts the program with "0".
    TestEnv::QueueAnswers({modMsgBox::AnsNo, modMsgBox::AnsYes});
    EXPECT_FALSE(modSMSLink::TransSMS(QString(), QStringLiteral("홍길동"), false, QString()));
    EXPECT_TRUE(starts.isEmpty());
    EXPECT_TRUE(modSMSLink::TransSMS(QString(), QStringLiteral("홍길동"), false, QString()));
    EXPECT_EQ(starts, QStringList{folder + QStringLiteral("/NrSMS.exe|0")});
}

TEST_F(SmsHandOff, GridRoadSplitsNumbersAndAsksOnceAboutDuplicates)
{
    fpSpread sp;
    // The first row holds two numbers and gives two lines. The unmarked row and the one without a
    // number give none, and the other two repeat numbers already taken.
    fill(sp, {{"1", "김;철:수,상사", "010-1111-2222, 010-3333-4444"},
              {"0", "안보냄", "010-9999-9999"},
              {"1", "이영희", "010-1111-2222"},
              {"1", "박민수", "010-3333-4444"},
              {"1", "빈번호", ""}});
    // Yes removes every duplicate without asking again.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    // Columns 1, 2 and 3 are mark, name and number; the last argument would ask for fax.
    EXPECT_TRUE(modSMSLink::TransFromSpread(&sp, 1, 2, 3, false));
    EXPECT_EQ(MsgTest::WaitParam(folder), folder + QStringLiteral("/ExternTelNo.txt"));
    EXPECT_EQ(numbers(), QStringLiteral("김철수상사,010-1111-2222\r\n김철수상사,010-3333-4444\r\n"));
    // Two duplicates are in the grid, yet the question may come just once.
    int asked = 0;
    for (const auto& b : TestEnv::Boxes())
        asked += b.prompt.contains(QStringLiteral("중복 되어 있는 고객이 있습니다."));
    EXPECT_EQ(asked, 1);

    // No sends the duplicates and every later line.
    QDir(folder + QStringLiteral("/got")).removeRecursively();
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    EXPECT_TRUE(modSMSLink::TransFromSpread(&sp, 1, 2, 3, false));
    MsgTest::WaitParam(folder);
    EXPECT_EQ(numbers(), QStringLiteral("김철수상사,010-1111-2222\r\n김철수상사,010-3333-4444\r\n이영희,010-1111-2222\r\n"
                                        "박민수,010-3333-4444\r\n"));
}

TEST_F(SmsHandOff, CancelAtTheDuplicateQuestionStartsNothing)
{
    recordStarts();
    fpSpread sp;
    fill(sp, {{"1", "김철수", "010-1111-2222"}, {"1", "이영희", "010-1111-2222"}});
    TestEnv::QueueAnswers({modMsgBox::AnsCancel});
    EXPECT_FALSE(modSMSLink::TransFromSpread(&sp, 1, 2, 3, false));
    EXPECT_TRUE(starts.isEmpty());
    // Cancel comes before the number file is written, so none is left behind.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/ExternTelNo.txt")));
}

TEST_F(SmsHandOff, RefusalsAndMissingPrograms)
{
    recordStarts();
    fpSpread sp;
    fill(sp, {{"1", "김철수", "02-111-2222"}});
    // The fax flag is refused even though the row is marked and has a number.
    EXPECT_FALSE(modSMSLink::TransFromSpread(&sp, 1, 2, 3, true));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("팩스,음성은 현재 지원하지 않은 기능입니다.")));

    // Nothing marked: asked, and Yes starts the program with "0".
    sp.SetText(1, 1, QString());
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    EXPECT_TRUE(modSMSLink::TransFromSpread(&sp, 1, 2, 3, false));
    EXPECT_EQ(starts, QStringList{folder + QStringLiteral("/NrSMS.exe|0")});

    // No fax program set up; a text program set up in a folder without it.
    TestEnv::Clear();
    EXPECT_FALSE(modSMSLink::TransSMS(QStringLiteral("010-1"), QStringLiteral("a"), true, QString()));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("문자전송 실행파일을 찾을 수 없습니다.")));
    VbSettings::SaveSetting(QStringLiteral("노르할SMS"), QStringLiteral("환경설정"), QStringLiteral("AppPath"),
                            TestEnv::TempRoot() + QStringLiteral("/없는곳"));
    EXPECT_FALSE(modSMSLink::TransSMS(QStringLiteral("010-1"), QStringLiteral("a"), false, QString()));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("문자전송 프로그램을 찾을 수 없습니다.")));
    // Still the one start from above: neither failed call reached the starter.
    EXPECT_EQ(starts.size(), 1);

    // The program in the system's own folder is used without the setting.
    MsgTest::FakeProgram(AppEnv::AppPath() + QStringLiteral("/NrSMS.exe"));
    EXPECT_TRUE(modSMSLink::TransSMS(QStringLiteral("010-1"), QStringLiteral("a"), false, QString()));
    EXPECT_EQ(starts.last(), AppEnv::AppPath() + QStringLiteral("/NrSMS.exe|") + AppEnv::AppPath() +
                                 QStringLiteral("/ExternTelNo.txt"));
}
