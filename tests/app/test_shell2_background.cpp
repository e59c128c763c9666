// The main window's background colour and logo.
#include "Shell2Fixture.h"
#include "app/MainBackground.h"
#include "app/frmMain.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "ui/grid/modCMDialog.h"
#include <QDir>
#include <QImage>
#include <QMdiArea>

using namespace shell2;

namespace {
// Checks where the logo is placed on the main window's background and how the background commands
// change picture, layout and colour. The pure placement is tested with numbers alone; the other
// tests make a real main window, load the background with LoadMainBG and then run menu commands.
// Results are read from the colour of the MDI area, from the logo state and from the settings
// store under the application and section named here. LoadMainBG comes after the pictures and
// settings are prepared, since it reads them.
const QString kApp = QStringLiteral("노르할공통");
const QString kSec = QStringLiteral("메인배경");
QString Get(const QString& key) { return VbSettings::GetSetting(kApp, kSec, key, QStringLiteral("<none>")); }

class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override { main = new frmMain; }
    void TearDown() override
    {
        // The background is released while the main window still exists. The handlers below may
        // refer to a test's locals and are static, so they are taken out as well.
        modCompileEnv::FreeMainBG();
        modCompileEnv::SetMenuChooser(nullptr);
        modCMDialog::SetOpenHandler(nullptr);
        modCMDialog::SetColorHandler(nullptr);
        // Without this, closing the window could ask the user, and no answer is queued.
        main->SetCloseWithoutAsking(true);
        delete main;
    }
    // Writes a plain red picture of the given size into the program's Image folder and returns its
    // path. The data is PNG even under a .jpg name.
    QString Logo(const QString& name, int w, int h)
    {
        QDir().mkpath(AppEnv::AppFile(QStringLiteral("Image")));
        const QString path = AppEnv::AppFile(QStringLiteral("Image/") + name);
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(path, "PNG");
        return path;
    }
    QColor Colour() const { return main->MdiArea()->background().color(); }
    frmMain* main = nullptr;
};
}

TEST(Shell2Background, TilesAndCentre)
{
    // Layout 0 tiles a 300 x 250 logo over 1000 x 500. Columns start at 0, 300, 600 and 900; rows
    // at 0, 250 and also at 500, right on the lower edge, which makes 4 x 3 = 12.
    std::vector<QPoint> tiles = modCompileEnv::LogoPositions(0, 1000, 500, 300, 250);
    std::vector<int> xs;
    for (const QPoint& p : tiles)
        if (p.y() == 0)
            xs.push_back(p.x());
    EXPECT_EQ(xs, (std::vector<int>{0, 300, 600, 900}));
    EXPECT_EQ(tiles.size(), 4u * 3u);  // rows at 0, 250 and 500
    // Layout 1 centres: (1000 - 300) / 2 = 350 and (500 - 250) / 2 = 125.
    EXPECT_EQ(modCompileEnv::LogoPositions(1, 1000, 500, 300, 250), (std::vector<QPoint>{QPoint(350, 125)}));
    // Larger than the area: its middle part shows.
    EXPECT_EQ(modCompileEnv::LogoPositions(1, 100, 100, 301, 200), (std::vector<QPoint>{QPoint(-100, -50)}));
}

TEST_F(BackgroundTest, NoSettingsAndNoPictureGiveThePlainDefaultColour)
{
    modCompileEnv::LoadMainBG(main);
    EXPECT_FALSE(modCompileEnv::LogoLoaded());
    EXPECT_EQ(Colour(), QColor(241, 241, 241));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST_F(BackgroundTest, StoredLayoutOutsideTheRangeIsTiled)
{
    Logo(QStringLiteral("mainbg.jpg"), 30, 20);
    // The layouts are 0 and 1, so 2 is the first value out of range; it must be read as tiled.
    VbSettings::SaveSetting(kApp, kSec, QStringLiteral("로고배치형태"), QStringLiteral("2"));
    modCompileEnv::LoadMainBG(main);
    EXPECT_TRUE(modCompileEnv::LogoLoaded());
    EXPECT_EQ(modCompileEnv::LogoLayout(), 0);
    int ticked = -1;
    // The chooser takes the place of the popup menu: it gets the entries and the ticked number,
    // and returns the number chosen. The ticked entry is the layout plus 1, so tiled ticks 1, and
    // choosing 2 centres the logo.
    modCompileEnv::SetMenuChooser([&](const QStringList& entries, int t) {
        ticked = t;
        EXPECT_EQ(entries.size(), 11);
        return 2;
    });
    modCompileEnv::ShowBGMenu(main);
    EXPECT_EQ(ticked, 1);
    EXPECT_EQ(modCompileEnv::LogoLayout(), 1);
    EXPECT_EQ(Get(QStringLiteral("로고배치형태")), QStringLiteral("1"));
}

TEST_F(BackgroundTest, PictureCommandsStoreThePath)
{
    const QString other = Logo(QStringLiteral("other.png"), 10, 10);
    Logo(QStringLiteral("mainbg.jpg"), 10, 10);
    modCompileEnv::LoadMainBG(main);
    // Removing shows the bare colour at once; removing again changes nothing.
    modCompileEnv::RunBGCommand(4, main);
    EXPECT_EQ(Get(QStringLiteral("로고파일경로")), QString());
    EXPECT_FALSE(modCompileEnv::LogoLoaded());
    VbSettings::SaveSetting(kApp, kSec, QStringLiteral("로고파일경로"), QStringLiteral(""));
    modCompileEnv::RunBGCommand(4, main);
    EXPECT_FALSE(modCompileEnv::LogoLoaded());
    // A chosen picture; a cancelled dialog changes nothing.
    modCMDialog::SetOpenHandler([&](const modCMDialog::OpenRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("메인 Logo이미지 선택"));
        return other;
    });
    modCompileEnv::RunBGCommand(3, main);
    EXPECT_EQ(Get(QStringLiteral("로고파일경로")), other);
    EXPECT_TRUE(modCompileEnv::LogoLoaded());
    // An empty path stands for a cancelled dialog; the picture chosen before has to stay.
    modCMDialog::SetOpenHandler([](const modCMDialog::OpenRequest&) { return QString(); });
    modCompileEnv::RunBGCommand(3, main);
    EXPECT_EQ(Get(QStringLiteral("로고파일경로")), other);
    modCompileEnv::RunBGCommand(5, main);
    EXPECT_EQ(Get(QStringLiteral("로고파일경로")), modCompileEnv::DefaultLogoPath());
}

TEST_F(BackgroundTest, ColourWhileTiledWarnsButIsStored)
{
    Logo(QStringLiteral("mainbg.jpg"), 10, 10);
    modCompileEnv::LoadMainBG(main);
    modCMDialog::SetColorHandler([](const modCMDialog::ColorRequest& r) {
        EXPECT_EQ(r.color, modCompileEnv::DefaultColor);
        // The red part sits in the lowest byte, so 255 is pure red.
        return 255L;  // red
    });
    modCompileEnv::RunBGCommand(6, main);
    EXPECT_EQ(Get(QStringLiteral("배경색상")), QStringLiteral("255"));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(QStringLiteral("로고가 타일형으로 배치되어 있으면")));
    // Default colour while centred: no box.
    TestEnv::Clear();
    // Command 2 centres the logo first, because the warning belongs to the tiled layout.
    modCompileEnv::RunBGCommand(2, main);
    modCompileEnv::RunBGCommand(7, main);
    // The default grey 241, 241, 241 as one number: 241 + 241 x 256 + 241 x 65536 = 15856113.
    EXPECT_EQ(Get(QStringLiteral("배경색상")), QStringLiteral("15856113"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    // Cancelled colour dialog.
    modCMDialog::SetColorHandler([](const modCMDialog::ColorRequest&) { return -1L; });
    modCompileEnv::RunBGCommand(6, main);
    EXPECT_EQ(Get(QStringLiteral("배경색상")), QStringLiteral("15856113"));
}
