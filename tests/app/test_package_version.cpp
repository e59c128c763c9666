// The package built from this tree carries the program's own release: in its
// file name, its version and the AppStream release it installs, the text a
// workstation of another release is told at its login and the main window's
// caption shows.
#include "app/modMain.h"
#include "core/db/ReleaseChanges.h"
#include "support/Patience.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Outcome of one tool run. ok is true only for a tool that started, ended in time and exited
// normally with code 0; out serves as the failure message and, for the version query, as the value
// itself.
struct Ran {
    bool ok = false;
    QString out;
};

// Blocks until the tool ends or a wait runs out. Starting and finishing each get Patience::kMs, so
// one call can last up to twice that.
Ran RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    // Error output joins out, so a failed assertion shows what the tool complained about.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Ran r;
    // The && skips the second wait when the program could not be started, for instance because it
    // is not installed.
    const bool ended = p.waitForStarted(Patience::kMs) && p.waitForFinished(Patience::kMs);
    r.out = QString::fromUtf8(p.readAll());
    // An exit code means something only after a normal exit, so a crashed tool is ruled out before
    // its code is read.
    r.ok = ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ended)
        r.out += QStringLiteral("\n(%1 did not end)").arg(program);
    return r;
}
}

TEST(Package, ItsFileNameVersionAndAppStreamReleaseAreTheProgramsRelease)
{
    const QString release = ReleaseChanges::ReleaseText(ReleaseChanges::ThisRelease());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(release).hasMatch()) << release.toStdString();
    EXPECT_EQ(modMain::VersionText(), release);

    // The package as scripts/package makes it, from this build folder.
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    // -B sends the package to the temporary folder, which starts empty, so a .deb found there
    // comes from this run.
    const Ran cpack = RunTool(QStringLiteral(KORVEX_CPACK), {QStringLiteral("--config"), QStringLiteral(KORVEX_BUILD_DIR "/CPackConfig.cmake"),
                                                         QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), out.path()});
    ASSERT_TRUE(cpack.ok) << cpack.out.toStdString();
    const QStringList debs = QDir(out.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    // Must be an ASSERT: front() below needs a non-empty list.
    ASSERT_EQ(debs.size(), 1) << debs.join(u' ').toStdString();
    EXPECT_EQ(debs.front(), QStringLiteral("korvex_%1_amd64.deb").arg(release));
    const QString deb = out.filePath(debs.front());

    const Ran version = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Version")});
    ASSERT_TRUE(version.ok) << version.out.toStdString();
    // dpkg-deb ends the field with a newline, which trimmed() removes before the comparison.
    EXPECT_EQ(version.out.trimmed(), release);

    // The metainfo as the package installs it: valid, its newest release this one.
    const QString root = out.filePath(QStringLiteral("root"));
    // -x only unpacks the files under root; nothing is installed on the machine running the test.
    const Ran unpack = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root});
    ASSERT_TRUE(unpack.ok) << unpack.out.toStdString();
    const QString metainfo = root + QStringLiteral("/usr/share/metainfo/kr.co.korvex.Korvex.metainfo.xml");
    ASSERT_TRUE(QFile::exists(metainfo));
    const Ran valid = RunTool(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    EXPECT_TRUE(valid.ok) << valid.out.toStdString();
    const QString news = out.filePath(QStringLiteral("news.yml"));
    const Ran releases = RunTool(QStringLiteral("appstreamcli"), {QStringLiteral("metainfo-to-news"), QStringLiteral("--format"),
                                                              QStringLiteral("yaml"), metainfo, news});
    ASSERT_TRUE(releases.ok) << releases.out.toStdString();
    QFile f(news);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // MultilineOption lets ^ and $ match at every line, and match() stops at the first hit. With
    // "Version: 1.4.0" above "Version: 1.3.2" it captures 1.4.0, so the newest release is taken to
    // be the first one listed.
    const QRegularExpressionMatch newest = QRegularExpression(QStringLiteral("^Version: (\\S+)$"), QRegularExpression::MultilineOption).match(text);
    ASSERT_TRUE(newest.hasMatch()) << text.toStdString();
    EXPECT_EQ(newest.captured(1), release) << text.toStdString();
}
