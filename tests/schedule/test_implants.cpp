// The implant records driven as a user drives them: a record typed on the
// entry row, the patient's number sealed and masked by the right, the
// checks of dates, times and lengths, and the product that keeps them.
#include "ScheduleFixture.h"
#include "core/db/modMain_SQL.h"
#include "core/util/SealedText.h"
#include "schedule/FrmSlip_transplan.h"
#include "schedule/PatientId.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"

using namespace ImplantCol;

class Implants : public ScheduleTest {
protected:
    void SetUp() override
    {
        ScheduleTest::SetUp();
        firmKey = QString::fromLatin1(QByteArray(32, 'k').toBase64());
        FirmKey::SetSource([this] { return installed ? std::optional<QString>(firmKey) : std::nullopt; });
    }
    void TearDown() override
    {
        FirmKey::SetSource({});
        ScheduleTest::TearDown();
    }
    static void ClearCell(fpSpread* sp, int col, int row)
    {
        sp->setFocus();
        sp->SetActiveCell(col, row);
        const QModelIndex at = sp->model()->index(row - 1, col - 1);
        if (!sp->indexWidget(at))
            static_cast<QAbstractItemView*>(sp)->edit(at);
        QWidget* ed = sp->indexWidget(at);
        ASSERT_NE(ed, nullptr);
        if (auto* line = qobject_cast<QLineEdit*>(ed))
            line->clear();
        QTest::keyClick(ed, Qt::Key_Return);
        Pump();
    }
    QString firmKey;
    bool installed = true;
};

TEST_F(Implants, RecordTypedOnTheEntryRowKeepsThePatientsNumberSealedAndMasked)
{
    REQUIRE_FIRM();
    auto* f = Open<FrmSlip_transplan>("FrmSlip_transplan");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("이식관리"));
    EXPECT_EQ(f->hmDate()->Text1(), QStringLiteral("2026-12-01"));
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 1);
    TypeCell(sp, STime, 1, QStringLiteral("930"));
    EXPECT_EQ(sp->GetText(STime, 1), QStringLiteral("09:30"));
    TypeCell(sp, DrName, 1, QStringLiteral("이의사"));
    // Longer than the column: the cell takes no more than the table holds.
    TypeCell(sp, PatName, 1, QStringLiteral("가나다라마바사아자차카타파하가나다라마바사아"));
    TypeCell(sp, PatId, 1, QStringLiteral("900101-1234567"));
    TypeCell(sp, PName, 1, QStringLiteral("볼트"));
    ASSERT_EQ(Count(QStringLiteral("surgery")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', pcode, sdate, stime, drname, CHAR_LENGTH(patname), used) FROM surgery")),
              QStringLiteral("P00001|2026-12-16|09:30|이의사|20|0"));
    const QString stored = Text(QStringLiteral("SELECT patid FROM surgery"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("enc1:"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("1234567")));
    EXPECT_EQ(sp->GetText(PatId, 1), QStringLiteral("900101-1******")) << "user 01 has no right to the number";
    EXPECT_EQ(sp->GetText(Serial, 1), QStringLiteral("M6"));
    ASSERT_EQ(sp->MaxRows(), 2);

    // Changing another cell leaves the sealed number as it was.
    TypeCell(sp, PatTel, 1, QStringLiteral("010-1234-5678"));
    EXPECT_EQ(Text(QStringLiteral("SELECT patid FROM surgery")), stored);
    // An unreadable time and an emptied date are refused.
    TypeCell(sp, STime, 1, QStringLiteral("2599"));
    EXPECT_EQ(sp->GetText(STime, 1), QStringLiteral("09:30"));
    TestEnv::Clear();
    ClearCell(sp, SDate, 1);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("이식일자가 입력되지 않았습니다. 필수입력 입니다.")));
    EXPECT_EQ(sp->GetText(SDate, 1), QStringLiteral("2026-12-16"));
    EXPECT_EQ(Text(QStringLiteral("SELECT sdate FROM surgery")), QStringLiteral("2026-12-16"));

    // With the right the tissue register asks for the same numbers they show in full.
    modMain_SQL::PassAuthority(QStringLiteral("FRMRPT_BODYIO_PATID"), QStringLiteral("환자주민번호 보기"), 0, QString(), false, true);
    Exec("INSERT INTO priv_menu (menuid, ucode) SELECT menuid, '01' FROM app_menu WHERE menuname = 'FRMRPT_BODYIO_PATID'");
    f->Unload();
    f = Open<FrmSlip_transplan>("FrmSlip_transplan");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->spList()->GetText(PatId, 1), QStringLiteral("900101-1234567"));

    // A product with implant records is not deleted with them.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(DELETE_RULE, '/', UPDATE_RULE) FROM information_schema.REFERENTIAL_CONSTRAINTS "
                                  "WHERE CONSTRAINT_SCHEMA = DATABASE() AND CONSTRAINT_NAME = 'surgery_pm_fk'")),
              QStringLiteral("RESTRICT/CASCADE"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                  "AND TABLE_NAME = 'surgery' AND COLUMN_NAME = 'patid'")),
              QStringLiteral("160"));
}

TEST_F(Implants, WithoutTheFirmKeyNoNumberIsStoredAndTheVouchersProductIsListed)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO surgery (pcode, sdate, patname) VALUES ('P00002', '2025-01-05', '김환자'), ('P00001', '2026-12-10', '박환자')");
    installed = false;
    auto* f = Open<FrmSlip_transplan>("FrmSlip_transplan");
    ASSERT_NE(f, nullptr);
    fpSpread* sp = f->spList();
    EXPECT_EQ(Column(sp, PatName), (QStringList{"박환자", ""}));
    TypeCell(sp, PatId, sp->MaxRows(), QStringLiteral("900101-1234567"));
    TestEnv::Clear();
    TypeCell(sp, PName, sp->MaxRows(), QStringLiteral("너트"));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("회사 키가 설치되어 있지 않아")));
    EXPECT_EQ(Count(QStringLiteral("surgery")), 2);
    // The voucher hands over its line's product: its records of every date.
    f->ShowProduct(QStringLiteral("P00002"));
    EXPECT_EQ(f->fbProd()->CODE(), QStringLiteral("P00002"));
    EXPECT_EQ(Column(f->spList(), PatName), (QStringList{"김환자", ""}));
    // A patient's name searched: % is a letter like any other.
    f->htField(0)->SetText(QStringLiteral("%"));
    f->Refresh_Sheet();
    EXPECT_EQ(Column(f->spList(), PatName), (QStringList{""}));
    f->htField(0)->SetText(QStringLiteral("김"));
    f->Refresh_Sheet();
    EXPECT_EQ(Column(f->spList(), PatName), (QStringList{"김환자", ""}));
}

TEST_F(Implants, NumbersKeptInClearAreSealedWhenAWorkstationWithTheKeyOpensTheWindow)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO surgery (pcode, sdate, patname, patid) VALUES ('P00001', '2026-12-10', '박환자', '900101-1234567'), "
         "('P00001', '2026-12-11', '최환자', '')");
    const QString stored = QStringLiteral("SELECT patid FROM surgery WHERE patname = '박환자'");
    installed = false;
    auto* f = Open<FrmSlip_transplan>("FrmSlip_transplan");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Text(stored), QStringLiteral("900101-1234567")) << "nothing to seal with";
    f->Unload();
    installed = true;
    f = Open<FrmSlip_transplan>("FrmSlip_transplan");
    ASSERT_NE(f, nullptr);
    const QString sealed = Text(stored);
    EXPECT_TRUE(FirmKey::IsSealed(sealed)) << sealed.toStdString();
    EXPECT_EQ(FirmKey::Open(sealed).value_or(QString()), QStringLiteral("900101-1234567"));
    EXPECT_EQ(Text(QStringLiteral("SELECT patid FROM surgery WHERE patname = '최환자'")), QString());
    EXPECT_EQ(Column(f->spList(), PatId), (QStringList{"900101-1******", "", ""}));
    // Opened again: the sealed number is not sealed twice.
    f->Unload();
    f = Open<FrmSlip_transplan>("FrmSlip_transplan");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Text(stored), sealed);
}
