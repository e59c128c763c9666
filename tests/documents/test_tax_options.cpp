// The print options dialog: what it writes when, how it reports its close,
// the reprint mode; the seal upload's refusals.
#include "TaxFixture.h"
#include "core/util/VbSettings.h"
#include "documents/FrmPrn_taxopt.h"
#include "documents/TaxKeys.h"
#include "documents/TaxSealUpload.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
bool Stored(const WorkstationSettings::Key& k)
{
    return !VbSettings::GetSetting(AppEnv::AppTitle(), WorkstationSettings::Section(k), WorkstationSettings::KeyName(k),
                                   QStringLiteral("<none>"))
                .startsWith(QLatin1String("<none>"));
}
}

class TaxOptionsTest : public TaxTest {
protected:
    FrmPrn_taxopt* Make()
    {
        auto* o = new FrmPrn_taxopt;
        o->Load();
        return o;
    }
};

TEST_F(TaxOptionsTest, WritesOnChangeWhileShownAndReportsHowItClosed)
{
    REQUIRE_FIRM();
    FrmPrn_taxopt* o = Make();
    EXPECT_FALSE(Stored(TaxKeys::PaperStyle)) << "loading writes nothing";
    EXPECT_FALSE(Stored(TaxKeys::VatMode));
    EXPECT_TRUE(o->optBillType(1)->isChecked()) << "영수 by default";
    EXPECT_FALSE(o->hcmbBPlace()->isEnabled()) << "always the login site";
    o->Show();
    o->cmbPaperStyle()->setCurrentIndex(2);
    EXPECT_EQ(WorkstationSettings::Get(TaxKeys::PaperStyle), "2");
    EXPECT_FALSE(o->chkDamDang()->isVisible());
    EXPECT_FALSE(o->chkFreeTaxForm()->isEnabled());
    o->optVatType(1)->click();
    o->optBillType(0)->click();
    o->chkSkipPreview()->click();
    o->chkPrnDateCust()->setChecked(true);
    o->hdDate()->SetText("2026-12-20");
    EXPECT_EQ(WorkstationSettings::Get(TaxKeys::VatMode), "1");
    EXPECT_EQ(WorkstationSettings::Get(TaxKeys::BillType), "청구");
    EXPECT_EQ(WorkstationSettings::Get(TaxKeys::SkipPreview), "1");
    EXPECT_FALSE(Stored(TaxKeys::IssueDate)) << "the date only on confirmation";
    // Closed by its frame: 0, the changes kept.
    o->close();
    EXPECT_EQ(o->Result(), 0);
    EXPECT_FALSE(Stored(TaxKeys::IssueDate));
    EXPECT_EQ(WorkstationSettings::Get(TaxKeys::VatMode), "1");

    o = Make();
    EXPECT_EQ(o->Result(), 0);
    EXPECT_TRUE(o->chkPrnDateCust()->isChecked() == false);
    o->Show();
    o->chkPrnDateCust()->setChecked(true);
    o->hdDate()->SetText("2026-12-20");
    o->optPrnDate(0)->click();
    EXPECT_FALSE(o->chkPrnDateCust()->isEnabled()) << "공란 disables the chosen date";
    QTest::keyClick(o->cmbFontSize(), Qt::Key_F7);
    EXPECT_EQ(o->Result(), 1);
    EXPECT_EQ(WorkstationSettings::Get(TaxKeys::IssueDate), "2026-12-20") << "still ticked, so written";
    EXPECT_EQ(WorkstationSettings::Get(TaxKeys::IssueSite), "1");
}

TEST_F(TaxOptionsTest, ReprintModeAndTheETaxRight)
{
    REQUIRE_FIRM();
    WorkstationSettings::Save(TaxKeys::IssueDate, "2026-11-30");
    modMain_SQL::PassAuthority("FrmPrn_tax_etax", "FrmPrn_tax_etax", 1);
    FrmPrn_taxopt* o = Make();
    EXPECT_FALSE(o->btnPrint(1)->isEnabled());
    EXPECT_EQ(o->hdDate()->Text(), "2026-11-30");
    o->SetReprintMode();
    EXPECT_TRUE(o->ReprintMode());
    o->Show();
    EXPECT_FALSE(o->FraVat()->isVisible());
    QTest::keyClick(o->cmbFontSize(), Qt::Key_F8);
    EXPECT_TRUE(o->IsLoaded()) << "F8 does nothing while E-Tax is disabled";
    o->btnPrint(0)->click();
    EXPECT_EQ(o->Result(), 1);
    EXPECT_EQ(WorkstationSettings::Get(TaxKeys::IssueDate), "2026-11-30") << "reprints leave the date alone";
}

TEST_F(TaxOptionsTest, SealUploadRefusesPlainAddressesAndLargeFiles)
{
    EXPECT_EQ(TaxSealUpload::RemoteUrl("sftp://seal.example/up/", "1234567890", "/tmp/my seal.gif"),
              "sftp://seal.example/up/1234567890.gif");
    EXPECT_EQ(TaxSealUpload::RemoteUrl("http://seal.example", "1", "a.gif"), QString());
    QString sentTo;
    TaxSealUpload::SetTransport([&](const QString& url, const QString&, const QString&, const QString&, QString*) {
        sentTo = url;
        return true;
    });
    const QString path = QDir(TestEnv::TempRoot()).filePath("seal.gif");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(TaxSealUpload::MaxBytes, 'x'));
    f.close();
    TestEnv::Clear();
    EXPECT_FALSE(TaxSealUpload::Upload(path, "1234567890")) << "no host set, nothing built in";
    EXPECT_TRUE(sentTo.isEmpty());
    WorkstationSettings::Save(TaxKeys::SealHost, "ftps://seal.example");
    EXPECT_TRUE(TaxSealUpload::Upload(path, "1234567890")) << "exactly 1 MB is accepted";
    EXPECT_EQ(sentTo, "ftps://seal.example/1234567890.gif");
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("x");
    f.close();
    sentTo.clear();
    TestEnv::Clear();
    EXPECT_FALSE(TaxSealUpload::Upload(path, "1234567890"));
    EXPECT_TRUE(HasBox("파일의 용량이 너무커서 전송할 수 없습니다."));
    EXPECT_TRUE(sentTo.isEmpty());
    TaxSealUpload::SetTransport({});
}
