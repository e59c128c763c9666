// Province archives fetched from an HTTP server on the loopback address:
// a good archive installs, a damaged one or one with the wrong checksum
// leaves the installed file as it was, and an all-province download names
// every province it could not install.
#include "AddressFixture.h"
#include "address/frmZipcode.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"

#include <QCheckBox>
#include <QProgressBar>

using namespace AddrTest;

namespace {
// Gives each test its own web root, a server on it and the setting that sends the program there. A
// test publishes archives, then either calls PostFiles directly with Url or works through the
// frmZipcode form.
class Downloads : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::ResetFolders();
        TestEnv::Clear();
        // A failed ASSERT in SetUp keeps the test body from running, so no test works without a
        // folder or a server.
        ASSERT_TRUE(m_www.isValid());
        m_dir = m_www.path() + QStringLiteral("/download/zipcode2/db");
        QDir().mkpath(m_dir);
        m_server = std::make_unique<HttpServer>(m_www.path());
        ASSERT_GT(m_server->Port(), 0);
        // The form is given no address by the tests, so this setting is what leads its downloads
        // to the local server.
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("우편번호"), QStringLiteral("다운로드서버"),
                                m_server->Base());
    }
    // The tests make their forms with new and do not delete them. This runs while the server and
    // the web root still exist.
    void TearDown() override { FormRegistry::UnloadAll(); }

    // The archive of a province holding a ready file with these rows.
    void Publish(const char* stem, const QList<Row>& rows)
    {
        // The database is built in the web root only to be packed, and is removed at the end. The
        // member in the archive carries the province's stem, and the checksum comes last because
        // it hashes the finished zip.
        const QString made = m_www.path() + QStringLiteral("/made.db");
        MakeDb(made, PostFiles::Kind::Road, rows);
        const QString zip = m_dir + QLatin1Char('/') + QString::fromLatin1(stem) + QStringLiteral(".zip");
        MakeZip(zip, QString::fromLatin1(stem) + QStringLiteral(".db"), ReadAll(made));
        WriteSum(zip);
        QFile::remove(made);
    }
    // The path has to match the folder set in SetUp, since the server maps it straight onto the
    // web root.
    QString Url(const char* stem) const
    {
        return m_server->Base() + QStringLiteral("/download/zipcode2/db/") + QString::fromLatin1(stem) + QStringLiteral(".zip");
    }

    // Members are destroyed in reverse order, so the server stops before its folder is deleted.
    QTemporaryDir m_www;
    QString m_dir;
    std::unique_ptr<HttpServer> m_server;
};
}

// Installs a Seoul file first and keeps its bytes, then tries to replace it with archives that are
// each spoiled in one way. Every attempt must fail with a reason and leave the folder exactly as
// it was.
TEST_F(Downloads, DamagedArchivesChangeNothing)
{
    const QString seoul = RegionFile("dbPost_Seoul");
    MakeDb(seoul, PostFiles::Kind::Road, SeoulRows());
    const QByteArray before = ReadAll(seoul);

    struct Case {
        const char* what;
        std::function<void(const QString& zip)> spoil;
        const char* says = nullptr;  // a word of the reason, where it matters
    };
    const Case cases[] = {
        {"wrong checksum", [](const QString& zip) { WriteSum(zip, QByteArray(64, 'a')); }},
        {"no checksum file", [](const QString& zip) { QFile::remove(zip + ".sha256"); }},
        {"broken zip with its own checksum",
         [](const QString& zip) {
             QByteArray b = ReadAll(zip);
             // Flips bits in every seventh byte between the first and last 40. XOR with a non-zero
             // value always changes the byte, for example 0x00 becomes 0x5a.
             for (int i = 40; i < b.size() - 40; i += 7)
                 b[i] = char(b[i] ^ 0x5a);
             WriteFile(zip, b);
             // The sum is made from the damaged bytes and therefore matches, so the refusal has to
             // come from a later step than the checksum.
             WriteSum(zip);
         }},
        {"not a zip at all",
         [](const QString& zip) {
             WriteFile(zip, "<html>not found</html>");
             WriteSum(zip);
         }},
        {"archive holding something else",
         [](const QString& zip) {
             // A whole zip with a matching sum; only the member is not the province's database.
             MakeZip(zip, "readme.txt", "hello");
             WriteSum(zip);
         }},
        {"database without addresses",
         [this](const QString& zip) {
             // Everything fits here, even the member's name and the version row, but the table has
             // no rows. This is the one case whose reason text is checked.
             const QString made = m_www.path() + "/empty.db";
             MakeDb(made, PostFiles::Kind::Road, {});
             MakeZip(zip, "dbPost_Seoul.db", ReadAll(made));
             WriteSum(zip);
         },
         "주소가 없습니다"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Publishing again undoes the previous case, for example by writing back a removed
        // checksum file. The Jeju rows differ from the installed Seoul ones, so an install that
        // went through would show in the comparison below.
        Publish("dbPost_Seoul", JejuRows());
        c.spoil(m_dir + "/dbPost_Seoul.zip");
        QString why;
        EXPECT_FALSE(PostFiles::InstallArchive(Url("dbPost_Seoul"), "dbPost_Seoul", seoul, PostFiles::Kind::Road, &why));
        EXPECT_FALSE(why.isEmpty());
        if (c.says) {
            EXPECT_TRUE(why.contains(QString::fromUtf8(c.says))) << why.toStdString();
        }
        EXPECT_EQ(ReadAll(seoul), before);
        // Nothing of the attempt is left in DBS.
        EXPECT_EQ(QDir(RoadPost::DbsFolder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{"dbPost_Seoul.db"});
    }
}

TEST_F(Downloads, PlainHttpOnlyToThisMachine)
{
    QString url, why;
    EXPECT_FALSE(PostFiles::ServerUrl("http://download.example.com", "/x.zip", &url, &why));
    EXPECT_TRUE(PostFiles::ServerUrl("https://download.example.com/", "/x.zip", &url, &why));
    // The base ends with a slash and the path begins with one, yet the result holds only one
    // between them.
    EXPECT_EQ(url, "https://download.example.com/x.zip");
    EXPECT_TRUE(PostFiles::ServerUrl("http://127.0.0.1:8080", "/x.zip", &url, &why));
}

TEST_F(Downloads, ChosenProvinceInstallsThroughThePanel)
{
    Publish("dbPost_Jeju", JejuRows());
    auto* f = new frmZipcode;
    f->Load();
    f->Show();
    // Slot 15 is Jeju: closed while its file is missing, open once it is installed.
    EXPECT_FALSE(f->SlotOpen(15));
    // The answer is queued before the click because the question comes up inside the call.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnDBUpdate_Click();
    EXPECT_FALSE(f->sspRoadDBUpdate()->isHidden());
    f->chkAreaDB(15)->setChecked(true);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->cmdDownloadStart_Click();
    EXPECT_TRUE(TestEnv::HasBox("우편번호 최신 업데이트가 정상적으로 완료 되었습니다."));
    EXPECT_TRUE(RoadPost::RegionDbExists("dbPost_Jeju"));
    EXPECT_TRUE(f->SlotOpen(15));
    EXPECT_TRUE(f->sspRoadDBUpdate()->isHidden());
    // The downloaded archive must not stay behind in the folder once its database is installed.
    EXPECT_FALSE(QFile::exists(RoadPost::DbsFolder() + "/dbPost_Jeju.zip"));
}

TEST_F(Downloads, AllProvincesNameEveryFailure)
{
    Publish("dbPost_Seoul", SeoulRows());
    Publish("dbPost_Jeju", JejuRows());
    // Gangwon's archive is damaged; the other 14 are absent.
    Publish("dbPost_Gangwon", JejuRows());
    // The archive itself is whole; replacing its sum with 64 zeros, the length of a SHA-256 in
    // hex, is what makes it fail.
    WriteSum(m_dir + "/dbPost_Gangwon.zip", QByteArray(64, '0'));
    auto* f = new frmZipcode;
    f->Load();
    f->Show();
    f->chkAreaDBAll()->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly. It disables the single
    // boxes, checked here on slot 4.
    f->chkAreaDBAll_Click();
    EXPECT_FALSE(f->chkAreaDB(4)->isEnabled());
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->cmdDownloadStart_Click();
    EXPECT_FALSE(TestEnv::HasBox("정상적으로 완료"));
    ASSERT_TRUE(TestEnv::HasBox("다음 지역의 우편번호 업데이트를 실패하였습니다."));
    const QString text = TestEnv::Boxes().last().prompt;
    EXPECT_TRUE(text.contains("강원도"));
    EXPECT_TRUE(text.contains("경상남도"));
    EXPECT_FALSE(text.contains("서울특별시"));
    // Fifteen provinces fail, Gangwon and the 14 absent ones. Their names one to a line need 14
    // breaks, and the text around them accounts for 2.
    EXPECT_EQ(text.count("\r\n"), 2 + 14);
    EXPECT_TRUE(RoadPost::RegionDbExists("dbPost_Seoul"));
    EXPECT_TRUE(RoadPost::RegionDbExists("dbPost_Jeju"));
    EXPECT_FALSE(RoadPost::RegionDbExists("dbPost_Gangwon"));
    // The bar ends at the number of provinces installed, not the number tried.
    EXPECT_EQ(f->RoadPostProgressBar()->value(), 2);
}

// Unlike the all-province download, a chosen list ends at its first failure: slot 0 installs, slot
// 1 fails, and the message names only that file.
TEST_F(Downloads, ChosenProvincesStopAtTheFirstFailure)
{
    Publish("dbPost_Seoul", SeoulRows());
    auto* f = new frmZipcode;
    f->Load();
    f->Show();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnDBUpdate_Click();
    f->chkAreaDB(0)->setChecked(true);   // Seoul: published
    f->chkAreaDB(1)->setChecked(true);   // Gyeonggi: absent
    f->chkAreaDB(15)->setChecked(true);  // Jeju: absent, never tried
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->cmdDownloadStart_Click();
    EXPECT_TRUE(TestEnv::HasBox("정말 [서울특별시, 경기도, 제주도] 도로명 우편번호로 업데이트 하시겠습니까?"));
    EXPECT_TRUE(TestEnv::HasBox("dbPost_Gyeonggi.zip 파일이 존재하지 않습니다."));
    // Stopping does not undo what was installed before the failure, and the panel stays open.
    EXPECT_TRUE(RoadPost::RegionDbExists("dbPost_Seoul"));
    EXPECT_FALSE(f->sspRoadDBUpdate()->isHidden());
    EXPECT_TRUE(f->sspDownloadMessage()->isHidden());
}

#include <QLineEdit>
#include <QTabWidget>
#include <QTcpServer>

TEST_F(Downloads, WithoutAnyAddressFileTheSearchSaysSoAndHowToInstallIt)
{
    auto* f = new frmZipcode;
    f->Load();
    f->Show();
    f->SSTab1()->setCurrentIndex(0);
    f->txtDong()->setText(QStringLiteral("역삼동"));
    // Answers the offer to download missing files with No, so the search goes on without any
    // database.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});  // no download now
    f->btnQuery_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("아직 다운로드 되지 않은 도로명 주소 DB가 존재합니다.")));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("주소 DB가 설치되어 있지 않아 주소를 찾을 수 없습니다.")));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("[최신 우편번호 업데이트]")));
    // The usual "not found" text would be misleading, since there was no file to search.
    EXPECT_FALSE(TestEnv::HasBox(QStringLiteral("(을)를 찾을 수 없습니다.")));
}

TEST_F(Downloads, AnUnreachableServerIsNotReportedAsAMissingFile)
{
    // A port of this machine that nobody listens on.
    QTcpServer probe;
    // Listening without a port number makes the system pick a free one. After close the number is
    // still known, and a connection to it is refused.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    // Replaces the address saved by SetUp, whose server is still running.
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("우편번호"), QStringLiteral("다운로드서버"),
                            QStringLiteral("http://127.0.0.1:%1").arg(port));
    auto* f = new frmZipcode;
    f->Load();
    f->Show();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnDBUpdate_Click();
    f->chkAreaDB(0)->setChecked(true);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->cmdDownloadStart_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("다운로드 서버에 연결할 수 없습니다")));
    // A missing file means that the server answered; here nothing did, so the two messages must
    // not be mixed up.
    EXPECT_FALSE(TestEnv::HasBox(QStringLiteral("파일이 존재하지 않습니다.")));
    EXPECT_FALSE(RoadPost::RegionDbExists("dbPost_Seoul"));
}
