// The road-name search: statements, row texts and the cut of a chosen line,
// and the search window driven over province files the test makes.
#include "AddressFixture.h"
#include "address/frmZipcode.h"
#include "ui/grid/fpSpread.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace AddrTest;
using RoadPost::cColumns;

namespace {
class RoadSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::ResetFolders();
        TestEnv::Clear();
        MakeDb(RegionFile("dbPost_Seoul"), PostFiles::Kind::Road, SeoulRows());
        MakeDb(RegionFile("dbPost_Jeju"), PostFiles::Kind::Road, JejuRows());
    }
    void TearDown() override { FormRegistry::UnloadAll(); }

    frmZipcode* Open()
    {
        auto* f = new frmZipcode;
        f->Load();
        f->Show();
        return f;
    }
    static void ChooseProvince(frmZipcode* f, const QString& name)
    {
        f->cmbSiDo()->setCurrentIndex(f->cmbSiDo()->findText(name));
        f->cmbSiDo_Click();
    }
    static QStringList Lines(frmZipcode* f)
    {
        QStringList l;
        for (int r = 1; r <= f->spList()->DataRowCnt(); ++r)
            l << f->spList()->GetText(4, r);
        return l;
    }
};

struct SearchCase {
    const char* what;
    const char* province;  // "전체" or a name of the list
    const char* district;  // empty: "전체"
    int tab;
    const char* word;
    const char* number;
    int addresses;
    const char* firstLine;  // row 1 on tab 1, row 2 (the lot-number line) on tab 0; empty: not checked
};

const SearchCase kCases[] = {
    {"road without number", "서울특별시", "", 1, "세종대로", "", 2, "서울특별시 종로구 세종대로 175 (세종로, 세종문화회관)"},
    {"road with number", "서울특별시", "", 1, "세종대로", "110", 1, "서울특별시 중구 세종대로 110 (태평로1가, 서울특별시청)"},
    {"underground building", "서울특별시", "", 1, "테헤란로", "151", 1, "서울특별시 강남구 테헤란로 지하 151 (역삼동)"},
    {"building sub-number, dot for the middle dot", "서울특별시", "", 1, "청계.을지로", "12-3", 1,
     "서울특별시 중구 청계·을지로 12-3 (명동2가)"},
    {"only the sub-number", "서울특별시", "", 1, "청계·을지로", "-3", 1, ""},
    {"wrong building number", "서울특별시", "", 1, "세종대로", "111", 0, ""},
    {"road name must match whole", "서울특별시", "", 1, "세종", "", 0, ""},
    {"postcode on the road tab", "서울특별시", "", 1, "06236", "", 1, "서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)"},
    {"district chosen", "서울특별시", "종로구", 1, "세종대로", "", 1, ""},
    {"all provinces", "전체", "", 1, "세종대로", "", 2, ""},
    {"building name without legal dong", "제주도", "", 1, "위미중앙로", "10", 1,
     "제주특별자치도 서귀포시 남원읍 위미중앙로 10, 위미상가"},
    {"lot number", "서울특별시", "", 0, "역삼", "737", 1, "서울특별시 강남구 역삼동 737 강남파이낸스센터"},
    {"dong prefix", "서울특별시", "", 0, "역삼", "", 2, ""},
    {"administrative dong prefix", "서울특별시", "", 0, "사직", "", 1, "서울특별시 종로구 세종로 81-3 세종문화회관"},
    {"mountain lot with sub-number", "제주도", "", 0, "애월", "100-5", 1, "제주특별자치도 제주시 애월읍 애월리 산 100-5"},
    {"lot number of three parts reads two", "제주도", "", 0, "애월", "100-5-9", 1, ""},
    {"ri name is not searched", "제주도", "", 0, "위미", "", 0, ""},
};
}

TEST_F(RoadSearch, SearchTextsFindTheirAddresses)
{
    for (const SearchCase& c : kCases) {
        SCOPED_TRACE(c.what);
        TestEnv::Clear();
        // "전체" with files missing asks about the download: No searches the installed ones.
        TestEnv::QueueAnswers({modMsgBox::AnsNo});
        frmZipcode* f = Open();
        ChooseProvince(f, QString::fromUtf8(c.province));
        if (*c.district)
            f->cmbSiGunGu()->setCurrentIndex(f->cmbSiGunGu()->findText(QString::fromUtf8(c.district)));
        f->SSTab1()->setCurrentIndex(c.tab);
        QLineEdit* word = c.tab == 0 ? f->txtDong() : f->txtRoad();
        QLineEdit* number = c.tab == 0 ? f->txtJibunNo() : f->txtBildingNo();
        number->setText(QString::fromUtf8(c.number));
        word->setText(QString::fromUtf8(c.word));
        f->btnQuery_Click();
        EXPECT_EQ(f->spList()->DataRowCnt(), c.addresses * 2);
        EXPECT_EQ(f->lblRoadCount()->text(), QStringLiteral("조회 건수: %1 건").arg(c.addresses * 2));
        if (*c.firstLine) {
            EXPECT_EQ(f->spList()->GetText(4, c.tab == 0 ? 2 : 1), QString::fromUtf8(c.firstLine));
        }
        if (c.addresses == 0 && QString::fromUtf8(c.province) != QStringLiteral("전체")) {
            EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("해당 주소를 찾을 수 없습니다.")));
        }
        f->Unload();
    }
}

TEST_F(RoadSearch, TwoRowsPerAddressWithMergeKeyAndNote)
{
    frmZipcode* f = Open();
    ChooseProvince(f, QStringLiteral("서울특별시"));
    f->SSTab1()->setCurrentIndex(0);
    f->txtDong()->setText(QStringLiteral("역삼"));
    f->btnQuery_Click();
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->DataRowCnt(), 4);
    const QStringList kinds = {sp->GetText(3, 1), sp->GetText(3, 2), sp->GetText(3, 3), sp->GetText(3, 4)};
    EXPECT_EQ(kinds, (QStringList{"도로명", "지  번", "도로명", "지  번"}));
    EXPECT_EQ(sp->GetText(1, 1), "0");
    EXPECT_EQ(sp->GetText(1, 2), "0");
    EXPECT_EQ(sp->GetText(1, 3), "1");
    EXPECT_EQ(sp->GetText(2, 1), sp->GetText(2, 2));
    EXPECT_EQ(sp->GetText(5, 1), "");
    EXPECT_EQ(sp->GetText(5, 2), "행정동: 역삼1동");
}

TEST_F(RoadSearch, ShortWordsAndBadNumbersAreRefused)
{
    frmZipcode* f = Open();
    ChooseProvince(f, QStringLiteral("서울특별시"));
    f->SSTab1()->setCurrentIndex(1);
    f->txtRoad()->setText(QStringLiteral("세"));
    f->btnQuery_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("[도로명]을 2자 이상 검색어를 입력하세요.")));
    f->txtRoad()->setText(QStringLiteral("세종대로"));
    f->txtBildingNo()->setText(QStringLiteral("12-3-4"));
    f->btnQuery_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("건물번호는 숫자 형식만 입력 해야 합니다. 확인 해주세요!")));
    EXPECT_EQ(f->spList()->DataRowCnt(), 0);
    f->SSTab1()->setCurrentIndex(0);
    f->txtDong()->setText(QStringLiteral("역삼"));
    f->txtJibunNo()->setText(QStringLiteral("가-1"));
    f->btnQuery_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("지번주소는 숫자 형식만 입력 해야 합니다. 확인 해주세요!")));
}

TEST(RoadPostRules, NumberChecksAndCuts)
{
    EXPECT_TRUE(RoadPost::CheckBuildingNo(""));
    EXPECT_TRUE(RoadPost::CheckBuildingNo("12-3"));
    EXPECT_FALSE(RoadPost::CheckBuildingNo("12-3-4"));
    EXPECT_TRUE(RoadPost::CheckJibunNo("12-3-4"));
    EXPECT_TRUE(RoadPost::CheckJibunNo("-5"));
    EXPECT_FALSE(RoadPost::CheckJibunNo("12-가"));
    // Numbers are bound as integers: only plain ASCII digits pass.
    for (const char* t : {"12.0", "1e1", "+3", "١٢", "１２"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(RoadPost::IsNumber(QString::fromUtf8(t)));
        EXPECT_FALSE(RoadPost::CheckBuildingNo(QString::fromUtf8(t)));
    }
    EXPECT_TRUE(RoadPost::IsNumber(" 12 "));

    struct Cut {
        int tab;
        const char *line, *head, *detail;
    };
    const Cut cuts[] = {
        {1, "충청북도 청주시 상당구 낭성읍 호정로 5", "충청북도 청주시 상당구 낭성읍", "호정로 5"},
        {0, "충청북도 청주시 상당구 낭성읍 호정로 5", "충청북도 청주시 상당구", "낭성읍 호정로 5"},
        {1, "서울특별시 중구 세종대로 110 (태평로1가)", "서울특별시 중구 세종대로", "110 (태평로1가)"},
        {1, "서울특별시 중구", "서울특별시 중구", ""},
    };
    for (const Cut& c : cuts) {
        QString head, detail;
        RoadPost::CutChosen(QString::fromUtf8(c.line), c.tab, head, detail);
        EXPECT_EQ(head, QString::fromUtf8(c.head)) << c.line;
        EXPECT_EQ(detail, QString::fromUtf8(c.detail)) << c.line;
    }

    EXPECT_TRUE(RoadPost::IsOldVersion("2015-08-07"));
    EXPECT_FALSE(RoadPost::IsOldVersion("2015-08-08"));
    EXPECT_TRUE(RoadPost::IsOldVersion(""));
}

TEST_F(RoadSearch, ChosenRowGoesBackAsPostcodeAndAddress)
{
    // Typed as a user would: the road word, Enter, then the choice.
    frmZipcode* f = Open();
    ChooseProvince(f, QStringLiteral("서울특별시"));
    f->SSTab1()->setCurrentIndex(1);
    f->txtBildingNo()->setText(QStringLiteral("110"));
    f->txtRoad()->setFocus();
    TypeText(f->txtRoad(), QStringLiteral("세종대로"));
    QTest::keyClick(f->txtRoad(), Qt::Key_Return);
    ASSERT_EQ(f->spList()->DataRowCnt(), 2);
    f->spList()->SetActiveCell(4, 1);
    f->btnSel_Click();
    EXPECT_EQ(f->Post(), QStringLiteral("04524"));
    EXPECT_EQ(f->Addr(), QStringLiteral("서울특별시 중구 세종대로 110 (태평로1가, 서울특별시청)"));
    EXPECT_EQ(f->Addr_s(), QStringLiteral("110 (태평로1가, 서울특별시청)"));
}

TEST_F(RoadSearch, MissingProvinceOffersTheDownloadPanel)
{
    frmZipcode* f = Open();
    ChooseProvince(f, QStringLiteral("부산광역시"));
    f->SSTab1()->setCurrentIndex(1);
    f->txtRoad()->setText(QStringLiteral("중앙대로"));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnQuery_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("조회 하려는 시/도 도로명 DB가 존재하지 않습니다.")));
    EXPECT_FALSE(f->sspRoadDBUpdate()->isHidden());
    EXPECT_TRUE(f->chkAreaDB(3)->isChecked());
    EXPECT_FALSE(f->chkAreaDB(0)->isChecked());
    EXPECT_TRUE(f->chkAreaDB(0)->styleSheet().contains("blue"));
    // Switching to the lot-number tab hides the panel.
    f->SSTab1()->setCurrentIndex(0);
    EXPECT_TRUE(f->sspRoadDBUpdate()->isHidden());
}

TEST_F(RoadSearch, OldFileIsReportedAndItsSlotEmptied)
{
    // A file of the older format: Post without the road columns, an old version.
    const QString path = RegionFile("dbPost_Daegu");
    QFile::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE Post (\"우편번호\" TEXT); CREATE TABLE PostVer (ver TEXT); INSERT INTO PostVer VALUES ('2015-08-07')");
    sqlite3_close(db);
    frmZipcode* f = Open();
    EXPECT_TRUE(f->SlotOpen(6));
    ChooseProvince(f, QStringLiteral("대구광역시"));
    f->SSTab1()->setCurrentIndex(1);
    f->txtRoad()->setText(QStringLiteral("달구벌대로"));
    f->btnQuery_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("※구버전의 우편DB파일이 있습니다.")))
        << (TestEnv::Boxes().isEmpty() ? std::string() : TestEnv::Boxes().last().prompt.toStdString());
    EXPECT_FALSE(f->SlotOpen(6));
}
