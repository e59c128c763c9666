// Access files a firm already has, read with mdbtools' mdb-export. mdbtools
// cannot make such a file, so JetWriter.h writes a small Jet 4 file with the
// Post and PostVer tables (header page, catalog, table definitions and data
// pages as mdbtools documents them), which mdb-export then reads back.
#include "AddressFixture.h"
#include "JetWriter.h"
#include "address/frmZipcode.h"
#include "address/frmZipcodeSP.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "ui/grid/fpSpread.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QComboBox>

using namespace AddrTest;

namespace {
JetWriter::Table RoadTable(const QList<Row>& rows)
{
    JetWriter::Table t{QStringLiteral("Post"), {}, rows};
    const QStringList& cols = RoadPost::PostColumns();
    for (int i = 0; i < cols.size(); ++i) {
        const bool number = i == RoadPost::cSan || i == RoadPost::cJibun1 || i == RoadPost::cJibun2 ||
                            i == RoadPost::cUnder || i == RoadPost::cBldg1 || i == RoadPost::cBldg2;
        t.columns << JetWriter::Column{cols[i], number};
    }
    return t;
}
JetWriter::Table VerTable(const QString& ver) { return {QStringLiteral("PostVer"), {{QStringLiteral("ver")}}, {{ver}}}; }

class MdbImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::ResetFolders();
        TestEnv::Clear();
    }
    void TearDown() override { FormRegistry::UnloadAll(); }
    QTemporaryDir m_tmp;
};
}

TEST_F(MdbImport, ProvinceFileBecomesSearchable)
{
    QList<Row> rows = SeoulRows();
    // Quotes and commas inside a text survive the export's quoting.
    rows[4][RoadPost::cBldgName] = QStringLiteral("\"명동\", 빌딩");
    const QString mdb = m_tmp.path() + "/dbPost_Seoul.mdb";
    ASSERT_TRUE(JetWriter::Write(mdb, {RoadTable(rows), VerTable("2024-03-01")}));
    QString why;
    ASSERT_TRUE(PostFiles::ImportMdb(mdb, RegionFile("dbPost_Seoul"), PostFiles::Kind::Road, &why))
        << why.toStdString();

    auto* f = new frmZipcode;
    f->Load();
    f->Show();
    EXPECT_TRUE(f->SlotOpen(0));
    f->cmbSiDo()->setCurrentIndex(1);
    f->cmbSiDo_Click();
    EXPECT_EQ(f->cmbSiGunGu()->count(), 4);  // 전체, 강남구, 종로구, 중구
    f->SSTab1()->setCurrentIndex(1);
    f->txtRoad()->setText("청계·을지로");
    f->btnQuery_Click();
    ASSERT_EQ(f->spList()->DataRowCnt(), 2);
    EXPECT_EQ(f->spList()->GetText(4, 1), "서울특별시 중구 청계·을지로 12-3 (명동2가, \"명동\", 빌딩)");
    EXPECT_EQ(f->spList()->GetText(4, 2), "서울특별시 중구 명동2가 25-2 \"명동\", 빌딩");
}

TEST_F(MdbImport, BadFilesLeaveTheOldOne)
{
    const QString target = RegionFile("dbPost_Seoul");
    MakeDb(target, PostFiles::Kind::Road, SeoulRows());
    const QByteArray before = ReadAll(target);
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
    };
    const Case cases[] = {
        {"not an Access file", [](const QString& p) { WriteFile(p, QByteArray(8192, 'x')); }},
        {"no Post table", [](const QString& p) { ASSERT_TRUE(JetWriter::Write(p, {VerTable("2024-01-01")})); }},
        {"no PostVer table", [](const QString& p) { ASSERT_TRUE(JetWriter::Write(p, {RoadTable(JejuRows())})); }},
        {"no addresses", [](const QString& p) { ASSERT_TRUE(JetWriter::Write(p, {RoadTable({}), VerTable("2024-01-01")})); }},
        {"missing file", [](const QString& p) { QFile::remove(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString mdb = m_tmp.path() + "/bad.mdb";
        c.make(mdb);
        QString why;
        EXPECT_FALSE(PostFiles::ImportMdb(mdb, target, PostFiles::Kind::Road, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(ReadAll(target), before);
        EXPECT_FALSE(QFile::exists(target + ".part"));
    }
}

TEST_F(MdbImport, DownloadedAccessArchiveAndLotFile)
{
    // The archive as the server publishes it: the province's Access file.
    QTemporaryDir www;
    const QString dir = www.path() + "/download/zipcode2/db";
    QDir().mkpath(dir);
    const QString mdb = m_tmp.path() + "/dbPost_Jeju.mdb";
    ASSERT_TRUE(JetWriter::Write(mdb, {RoadTable(JejuRows()), VerTable("2024-03-01")}));
    MakeZip(dir + "/dbPost_Jeju.zip", "dbPost_Jeju.mdb", ReadAll(mdb));
    WriteSum(dir + "/dbPost_Jeju.zip");
    // The lot-number file through the same road.
    QDir().mkpath(www.path() + "/download/zipcode/adozip");
    const QString lot = m_tmp.path() + "/dbPost.mdb";
    JetWriter::Table post{"Post", {{"ZIPCODE"}, {"SIDO"}, {"GUGUN"}, {"DONG"}, {"BUNJI"}},
                          {{"690-170", "제주", "제주시", "연동", "1"}, {"690171", "제주", "제주시", "연동", "2"}}};
    ASSERT_TRUE(JetWriter::Write(lot, {post}));
    MakeZip(www.path() + "/download/zipcode/adozip/dbPost.zip", "dbPost.mdb", ReadAll(lot));
    WriteSum(www.path() + "/download/zipcode/adozip/dbPost.zip");
    HttpServer server(www.path());
    ASSERT_GT(server.Port(), 0);

    QString why;
    ASSERT_TRUE(PostFiles::InstallArchive(server.Base() + "/download/zipcode2/db/dbPost_Jeju.zip", "dbPost_Jeju",
                                          RegionFile("dbPost_Jeju"), PostFiles::Kind::Road, &why))
        << why.toStdString();
    EXPECT_TRUE(PostFiles::VerifyDb(RegionFile("dbPost_Jeju"), PostFiles::Kind::Road, &why));

    VbSettings::SaveSetting(AppEnv::AppTitle(), "우편번호", "다운로드서버", server.Base());
    frmZipcodeSP sp;  // no file yet: the warning
    EXPECT_TRUE(TestEnv::HasBox("우편번호 DB를 찾을 수 없습니다."));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    sp.btnDBUpdate_Click();
    EXPECT_TRUE(TestEnv::HasBox("우편번호 최신 업그레이드가 정상적으로 완료 되었습니다."));
    ASSERT_TRUE(sp.HasDb());
    sp.Load();
    sp.txtInput()->setText("연동");
    sp.RefreshSheet(false);
    EXPECT_EQ(sp.spList()->MaxRows(), 2);
}

TEST_F(MdbImport, PanelTakesTheFirmsFilesAndNamesTheOthers)
{
    // The letter case of a firm's file name does not matter.
    const QString seoul = m_tmp.path() + "/dbpost_seoul.mdb";
    ASSERT_TRUE(JetWriter::Write(seoul, {RoadTable(SeoulRows()), VerTable("2024-03-01")}));
    const QString other = m_tmp.path() + "/addresses.mdb";
    ASSERT_TRUE(JetWriter::Write(other, {RoadTable(SeoulRows()), VerTable("2024-03-01")}));
    auto* f = new frmZipcode;
    f->Load();
    f->Show();
    f->ImportMdbFiles({seoul, other});
    EXPECT_TRUE(RoadPost::RegionDbExists("dbPost_Seoul"));
    EXPECT_TRUE(f->SlotOpen(0));
    ASSERT_TRUE(TestEnv::HasBox("다음 DB파일을 가져오지 못했습니다."));
    EXPECT_TRUE(TestEnv::Boxes().last().prompt.contains("addresses.mdb"));
    EXPECT_FALSE(TestEnv::Boxes().last().prompt.contains("dbpost_seoul.mdb"));
}

TEST_F(MdbImport, StuckExportIsStoppedAtTheDeadline)
{
    const QString target = RegionFile("dbPost_Seoul");
    MakeDb(target, PostFiles::Kind::Road, SeoulRows());
    const QByteArray before = ReadAll(target);
    const QString mdb = m_tmp.path() + "/dbPost_Seoul.mdb";
    ASSERT_TRUE(JetWriter::Write(mdb, {RoadTable(SeoulRows()), VerTable("2024-03-01")}));
    // An mdb-export that writes its header and then never ends.
    const QString bin = m_tmp.path() + "/bin";
    QDir().mkpath(bin);
    WriteFile(bin + "/mdb-export", "#!/bin/sh\necho 우편번호\nexec sleep 60\n");
    QFile::setPermissions(bin + "/mdb-export", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ":" + path);
    QString why;
    const bool ok = PostFiles::ImportMdb(mdb, target, PostFiles::Kind::Road, &why, 1500);
    qputenv("PATH", path);
    EXPECT_FALSE(ok);
    // Told of the deadline, which is said only of an export stopped while it
    // still ran (never of one that ended by itself, a minute later).
    EXPECT_TRUE(why.contains("제한 시간")) << why.toStdString();
    EXPECT_EQ(ReadAll(target), before);
    EXPECT_FALSE(QFile::exists(target + ".part"));
}
