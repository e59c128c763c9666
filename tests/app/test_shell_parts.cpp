// The progress window's bars, the sealed database password and the Windows
// version code.
#include "core/util/DbSecret.h"
#include "app/modWinver.h"
#include "ui/grid/FrmProgress.h"
#include "core/util/VbSettings.h"
#include "core/util/LoginState.h"
#include <QFile>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {
// Returns a counter started at maxval and stepped the given number of times, which may exceed
// maxval.
ProgressCounter Steps(long long maxval, long long steps)
{
    ProgressCounter c;
    c.Start(maxval);
    for (long long i = 0; i < steps; ++i)
        c.Step();
    return c;
}
}

TEST(ProgressCounter, DividesTheCountIntoBlocks)
{
    struct Case { long long n; int upperMax, lowerMax; long long remainder; };
    // Up to 100 there is one block as long as the count. Above that, lowerMax is the count divided
    // by the block size, plus one: 250 gives 3 with remainder 50. Blocks of 100 last until
    // 3276700; one more switches to blocks of 32767, where 3276701 gives 101 and remainder 1. From
    // 1073676290, one above 32767 squared, lowerMax is held at 32767 with no remainder. Zero and
    // negative counts give a plain bar of 100.
    const Case cases[] = {
        {1, 1, 1, 0}, {100, 100, 1, 0}, {101, 100, 2, 1}, {250, 100, 3, 50},
        {3276700, 100, 32768, 0}, {3276701, 32767, 101, 1},
        {1073676289LL, 32767, 32768, 0}, {1073676290LL, 32767, 32767, 0},
        {0, 100, 1, 0}, {-5, 100, 1, 0},
    };
    for (const Case& c : cases) {
        ProgressCounter p;
        p.Start(c.n);
        EXPECT_EQ(p.upperMax, c.upperMax) << c.n;
        EXPECT_EQ(p.lowerMax, c.lowerMax) << c.n;
        EXPECT_EQ(p.remainder, c.remainder) << c.n;
        // Start leaves the upper bar empty and the lower one already on its first block, whatever
        // the count.
        EXPECT_EQ(p.upperValue, 0);
        EXPECT_EQ(p.lowerValue, 1);
    }
}

TEST(ProgressCounter, StepsFillTheBars)
{
    // One step fills a count of one; further steps keep both bars full.
    ProgressCounter one = Steps(1, 1);
    EXPECT_EQ(one.upperValue, 1);
    one = Steps(1, 3);
    EXPECT_EQ(one.upperValue, 1);
    EXPECT_EQ(one.lowerValue, 1);

    // A full block stays on show: after step 100 the upper bar is at 100 and the lower one still
    // at 1. The change to the next block waits for the next step.
    ProgressCounter p = Steps(101, 100);
    EXPECT_EQ(p.upperValue, 100);
    EXPECT_EQ(p.lowerValue, 1);
    p.Step();  // step 101 opens the last, one-step block
    EXPECT_EQ(p.upperValue, 1);
    EXPECT_EQ(p.lowerValue, 2);
    // On entering the last block the upper bar's maximum shrinks to the remainder, so a short
    // block can fill the bar too.
    EXPECT_EQ(p.upperMax, 1);

    // Two blocks of 100 and one of 50, which is the remainder and so the last maximum.
    p = Steps(250, 250);  // the 250th step fills both bars
    EXPECT_EQ(p.upperMax, 50);
    EXPECT_EQ(p.upperValue, 50);
    EXPECT_EQ(p.lowerValue, 3);

    // An exact multiple has no remainder block. 200 steps end with the second block full, while
    // lowerMax is 200 / 100 + 1 = 3.
    p = Steps(200, 200);
    EXPECT_EQ(p.upperValue, 100);
    EXPECT_EQ(p.lowerValue, 2);
    EXPECT_EQ(p.lowerMax, 3);
}

TEST(FrmProgress, ShowsTitleAndRestartsOnASecondCall)
{
    FrmProgress::SetFormMode(QStringLiteral("자료 처리중..."), 250);
    ASSERT_TRUE(FrmProgress::IsLoaded());
    FrmProgress* f = FrmProgress::Instance();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("자료 처리중..."));
    // 150 steps are one full block and half of the second, hence 50 and 2 below.
    for (int i = 0; i < 150; ++i)
        FrmProgress::ProgInc();
    EXPECT_EQ(f->ProgressBar1(0)->value(), 50);
    EXPECT_EQ(f->ProgressBar1(1)->value(), 2);
    // Called without unloading first. The pointer taken earlier is used again below, so the window
    // has to be reused and its counter started afresh.
    FrmProgress::SetFormMode(QStringLiteral("원가 재계산중..."), 20);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("원가 재계산중..."));
    EXPECT_EQ(f->ProgressBar1(0)->maximum(), 20);
    EXPECT_EQ(f->ProgressBar1(0)->value(), 0);
    EXPECT_EQ(f->ProgressBar1(1)->value(), 1);
    FrmProgress::Unload();
    EXPECT_FALSE(FrmProgress::IsLoaded());
    // A new load starts from the design values.
    EXPECT_EQ(FrmProgress::Instance()->Counter().upperMax, 100);
    FrmProgress::Unload();
}

TEST(DbSecret, SealedValueIsNeitherReadableNorForgeable)
{
    const QByteArray key(32, 'k');
    const QString sealed = DbSecret::Seal(key, QStringLiteral("p@ss 비번"));
    EXPECT_FALSE(sealed.contains(QStringLiteral("p@ss")));
    // value_or turns a failed unsealing into an empty string, so a failure shows up as a plain
    // mismatch. The Korean characters check that text outside ASCII survives the round trip.
    EXPECT_EQ(DbSecret::Unseal(key, sealed).value_or(QString()), QStringLiteral("p@ss 비번"));
    EXPECT_NE(DbSecret::Seal(key, QStringLiteral("p@ss 비번")), sealed);  // a fresh nonce each time
    // A wrong key gives no value at all, not garbled text that a caller might take for the
    // password.
    EXPECT_FALSE(DbSecret::Unseal(QByteArray(32, 'x'), sealed).has_value());
    // The sealed text is Base64. Flipping a single bit of the decoded bytes must make the whole
    // value fail, not just damage one character.
    QByteArray raw = QByteArray::fromBase64(sealed.toLatin1());
    raw[20] = char(raw[20] ^ 1);
    EXPECT_FALSE(DbSecret::Unseal(key, QString::fromLatin1(raw.toBase64())).has_value());
    EXPECT_FALSE(DbSecret::Unseal(key, QStringLiteral("short")).has_value());
}

TEST(DbSecret, StoredInTheSettingsOnlySealed)
{
    // Needs settings with no stored password, and shows that this case is reported as no value,
    // not as an empty password.
    EXPECT_FALSE(DbSecret::Load().has_value());
    ASSERT_TRUE(DbSecret::Store(QStringLiteral("Zx9-db-pw")));
    EXPECT_EQ(DbSecret::Load().value_or(QString()), QStringLiteral("Zx9-db-pw"));
    // Reads the settings file as raw bytes, past the settings functions, to see what really stands
    // on disk.
    QFile f(VbSettings::StoreFile(modMain::AppTitle));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("Zx9-db-pw"));
    DbSecret::Clear();
    EXPECT_FALSE(DbSecret::Load().has_value());
}

TEST(Winver, CodesAndNames)
{
    using modWinver::VersionRecord;
    struct Case { int platform, build, minor; bool ws; int suite; short code; const char* name; };
    // Neighbouring rows differ in the one field that decides. Build 1110 gives 10 and 1111 gives
    // 15; suite 0x200 turns 64 into 62; for build 7601, ws turns 105 into 90. Build 9600 with
    // minor 3 falls into the open-ended code 999, and the unknown platform 3 gives -1.
    const Case cases[] = {
        {0, 0, 0, true, 0, 1, "3.1"},       {1, 1110, 0, true, 0, 10, "95"},
        {1, 1111, 0, true, 0, 15, "95 OSR2"}, {1, 3000, 0, true, 0, 30, "ME"},
        {2, 2600, 1, true, 0x200, 62, "XP Home"}, {2, 2600, 1, true, 0, 64, "XP Pro"},
        {2, 7601, 1, true, 0, 90, "Win 7"}, {2, 7601, 1, false, 0, 105, "2008 R2"},
        {2, 9200, 2, true, 0, 110, "Win 8"}, {2, 9600, 3, true, 0, 999, "Win 8이상"},
        {3, 1, 0, true, 0, -1, "?"},
    };
    for (const Case& c : cases) {
        const short code = modWinver::OSTypeCodeOf(VersionRecord{c.platform, c.build, c.minor, c.ws, c.suite});
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(modWinver::GetOSTypeName(code), QString::fromUtf8(c.name));
    }
    // No version record at all gives 0, which keeps it apart from the -1 of an unknown platform.
    EXPECT_EQ(modWinver::OSTypeCodeOf(std::nullopt), 0);
    EXPECT_EQ(modWinver::GetOSTypeName(60), QStringLiteral("XP"));
    EXPECT_EQ(modWinver::GetOSTypeName(61), QStringLiteral("??"));
}
