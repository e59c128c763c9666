// The mailing-label window driven as a user would: rows handed over by the
// customer list, a customer typed into the entry row, a row deleted, the
// settings remembered, and the labels printed with F7.
#include "MessagingTest.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "masters/MastersForms.h"
#include "messaging/FrmCust_DM.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "support/FirmFixture.h"
#include "ui/controls/HCText.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
class DmWindow : public FirmTest {};
QString setting(const char* key)
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QString::fromUtf8(key));
}
}

TEST_F(DmWindow, RowsTypedDeletedAndPrinted)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(Connect());
    MastersForms::Register();  // the customer picker of the typed lookup
    Exec("UPDATE customer SET zipcode = '04524', addr1 = '서울 중구 세종대로 1', addr2 = '2층', telno1 = '02-333-4444' "
         "WHERE code = 'C0000002'");
    auto* f = new FrmCust_DM;
    f->Load();
    f->Show();
    ASSERT_EQ(f->spList->MaxRows(), 1);
    // Loading wrote nothing back.
    EXPECT_TRUE(setting("DM_여백T").isEmpty());

    f->AddOneLine(QStringLiteral("(주)한빛상사"), QStringLiteral("부산 해운대구 1"), QStringLiteral("3층"), QStringLiteral("48058"),
                  QStringLiteral("051-1"));
    f->AddOneLine(QStringLiteral("지울곳"), QString(), QString(), QString(), QString());
    ASSERT_EQ(f->spList->MaxRows(), 3);

    // A customer typed into the entry row takes its address from the customer record.
    f->spList->SetText(1, 3, QStringLiteral("동해유통"));
    emit f->spList->EditModeChanged(1, 3, 0, true);
    EXPECT_EQ(f->spList->GetText(1, 3), QStringLiteral("동해"));  // the name the lookup answers with
    EXPECT_EQ(f->spList->GetText(2, 3), QStringLiteral("서울 중구 세종대로 1"));
    EXPECT_EQ(f->spList->GetText(4, 3), QStringLiteral("04524"));
    EXPECT_EQ(f->spList->GetText(5, 3), QStringLiteral("02-333-4444"));
    ASSERT_EQ(f->spList->MaxRows(), 4);

    // F4 deletes the active row after the question.
    f->spList->SetActiveCell(1, 2);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(f->spList, Qt::Key_F4);
    ASSERT_EQ(f->spList->MaxRows(), 3);
    EXPECT_EQ(f->spList->GetText(1, 2), QStringLiteral("동해"));

    // Margins and the phone option are remembered as they change.
    f->txtMargin[0]->SetText(QStringLiteral("2"));
    f->txtMargin[1]->SetText(QStringLiteral("3"));
    QTest::mouseClick(f->chkPrintTel, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(setting("DM_여백T"), QStringLiteral("2"));
    EXPECT_EQ(setting("DM_여백L"), QStringLiteral("3"));
    EXPECT_EQ(setting("DM_전화번호인쇄"), QStringLiteral("0"));

    PrnRecorder rec;
    modVBPrint::SetPrinterFactory([&rec](const QString&, int) { return PrnTargets::Recorder(&rec); });
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(f->spList, Qt::Key_F7);
    modVBPrint::ResetJob();
    modVBPrint::SetPrinterFactory({});
    QStringList texts;
    for (const auto& t : rec.Texts(1))
        texts << t.text;
    EXPECT_EQ(texts.count(QStringLiteral("귀하")), 2);
    EXPECT_TRUE(texts.contains(QStringLiteral("부산 해운대구 1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("서울 중구 세종대로 1")));
    EXPECT_FALSE(texts.join(QString()).contains(QStringLiteral("Tel.")));

    // Nothing to print or delete on an empty list.
    f->Unload();
    f = new FrmCust_DM;
    f->Load();
    f->Show();
    TestEnv::Clear();
    QTest::keyClick(f->spList, Qt::Key_F7);
    QTest::keyClick(f->spList, Qt::Key_F4);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("인쇄할 자료가 없습니다.")));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("삭제할 자료가 없습니다.")));
    EXPECT_EQ(f->txtMargin[0]->Text(), QStringLiteral("2"));
    EXPECT_FALSE(f->chkPrintTel->isChecked());
    f->Unload();
}
