// Uploads to a real FTP server on the loopback address (pyftpdlib): the
// file arrives byte for byte in blocks of 1024, the progress bar counts
// them, and a refused login, a missing folder and a dropped link are each
// reported and nothing crashes.
#include "callerid/FtpUpload.h"
#include "support/TestEnv.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {
// Runs the Python server as a child process for the life of one test. The script gets the folder
// and a mode, and the first line it prints is the port it listens on.
class FtpServer {
public:
    explicit FtpServer(const char* mode) : folder(TestEnv::TempRoot() + QStringLiteral("/ftp"))
    {
        // Files of an earlier test go first; a seal.gif left over could make a failed upload look
        // stored.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString py = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
        proc.start(py, {QStringLiteral(KORVEX_TEST_SOURCE_DIR "/tests/callerid/ftp_server.py"), folder, QString::fromLatin1(mode)});
        // If nothing is printed within 20 seconds, or the line is no number, port stays 0, which
        // the tests assert against before they connect.
        if (proc.waitForReadyRead(20000))
            port = QString::fromLatin1(proc.readLine()).trimmed().toInt();
    }
    ~FtpServer()
    {
        // The client's link is static state of FtpUpload, so it is closed here even when a test
        // stopped halfway; otherwise the next test would start with it.
        FtpUpload::FTP_Close();
        proc.kill();
        proc.waitForFinished(3000);
    }
    // The marker keeps a file that never arrived apart from one that arrived empty, as empty.bin
    // does.
    QByteArray Stored(const QString& rel) const
    {
        QFile f(folder + QStringLiteral("/home/") + rel);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString folder;
    QProcess proc;
    int port = 0;
};

// Random bytes include zeros and line ends, so a transfer that treats the file as text would not
// compare equal. The file is closed when f goes out of scope, before the caller uses the path.
QString LocalFile(const QString& name, int size)
{
    const QString path = TestEnv::TempRoot() + u'/' + name;
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char(QRandomGenerator::global()->bounded(256));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return path;
}
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
}

TEST(FtpUpload, FilesArriveByteForByteWithTheProgressOfTheirBlocks)
{
    FtpServer server("plain");
    ASSERT_GT(server.port, 0) << "pyftpdlib did not start";
    ASSERT_TRUE(FtpUpload::FTP_Open(QStringLiteral("127.0.0.1"), QStringLiteral("kim"), QStringLiteral("secret"), server.port, 1));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    struct Case {
        const char* name;
        int size;
        int progressMax;  // -1: no progress bar
        int progressEnd;
    };
    // The bar counts full blocks only: 2500 bytes are two blocks and a rest of 452, so it ends at
    // 2 of 2, and 3077 bytes end at 3 of 3. The empty file has no full block and leaves the
    // maximum at 7.
    const Case cases[] = {{"a.gif", 2500, 100, 0}, {"two.bin", 2048, -1, 0}, {"empty.bin", 0, 7, 0}, {"three.bin", 3 * 1024 + 5, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString local = LocalFile(QString::fromLatin1(c.name), c.size);
        QProgressBar bar;
        bar.setMaximum(c.progressMax);
        // Starting at 1 shows that the value is reset to 0 for the empty file. For three.bin the
        // maximum also starts at 1, and QProgressBar ignores values above its maximum, so the
        // upload has to raise the maximum before it counts.
        bar.setValue(c.progressMax > 0 ? 1 : 0);
        // With an empty remote name the file keeps its local one.
        ASSERT_TRUE(FtpUpload::FTP_UPLoad(local, QStringLiteral("upload"), QString(), c.progressMax < 0 ? nullptr : &bar));
        EXPECT_EQ(server.Stored(QStringLiteral("upload/") + QString::fromLatin1(c.name)), Bytes(local));
        if (c.progressMax >= 0 && c.size >= 1024) {
            EXPECT_EQ(bar.maximum(), c.size / 1024);
            EXPECT_EQ(bar.value(), c.size / 1024);
        } else if (c.progressMax >= 0) {
            EXPECT_EQ(bar.maximum(), c.progressMax);  // no full block: unchanged
            EXPECT_EQ(bar.value(), 0);
        }
    }
    // A remote name of its own, a Hangul one, the folder with a slash at the end.
    const QString local = LocalFile(QStringLiteral("seal.gif"), 1500);
    ASSERT_TRUE(FtpUpload::FTP_UPLoad(local, QStringLiteral("upload/"), QStringLiteral("도장.gif")));
    EXPECT_EQ(server.Stored(QStringLiteral("upload/도장.gif")), Bytes(local));
    // A local path without a folder: the name is unknown.
    EXPECT_FALSE(FtpUpload::FTP_UPLoad(QStringLiteral("nofolder.gif"), QStringLiteral("upload"), QString()));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("파일명을 알수 없습니다.")));
    // A folder that does not exist: the preparation fails, the link stays open.
    TestEnv::Clear();
    EXPECT_FALSE(FtpUpload::FTP_UPLoad(local, QStringLiteral("missing/deeper"), QString()));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("FTP서버에 파일저장 준비중 오류가 발생했습니다.")));
    // A failed upload does not close the link; closing stays with the caller.
    EXPECT_TRUE(FtpUpload::IsOpen());
    FtpUpload::FTP_Close();
    EXPECT_FALSE(FtpUpload::IsOpen());
}

TEST(FtpUpload, RefusedLoginsAndDroppedLinksAreReported)
{
    FtpServer server("drop");
    ASSERT_GT(server.port, 0);
    EXPECT_FALSE(FtpUpload::FTP_Open(QStringLiteral("127.0.0.1"), QStringLiteral("kim"), QStringLiteral("wrong"), server.port, 1));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("서버 접속 실패!")));
    EXPECT_FALSE(FtpUpload::IsOpen());
    TestEnv::Clear();
    // Port 0 cannot be connected to, and ends in the same box as the refused login.
    EXPECT_FALSE(FtpUpload::FTP_Open(QStringLiteral("127.0.0.1"), QStringLiteral("kim"), QStringLiteral("secret"), 0, 1));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("서버 접속 실패!")));

    // The server closes the data link after 1500 bytes of 200 KB.
    TestEnv::Clear();
    // In this mode the login still succeeds and only the transfer is cut, so the failure has to
    // come from the upload.
    ASSERT_TRUE(FtpUpload::FTP_Open(QStringLiteral("127.0.0.1"), QStringLiteral("kim"), QStringLiteral("secret"), server.port, 1));
    const QString big = LocalFile(QStringLiteral("big.bin"), 200 * 1024);
    EXPECT_FALSE(FtpUpload::FTP_UPLoad(big, QStringLiteral("upload"), QString()));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("FTP파일 쓰기에 실패했습니다.")));

    // Nobody listening any more.
    server.proc.kill();
    // Waiting for the process to end makes sure its port is closed before the next open. The link
    // to the dead server is then closed on this side, which must work without an answer.
    server.proc.waitForFinished(3000);
    FtpUpload::FTP_Close();
    TestEnv::Clear();
    EXPECT_FALSE(FtpUpload::FTP_Open(QStringLiteral("127.0.0.1"), QStringLiteral("kim"), QStringLiteral("secret"), server.port, 0));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("서버 접속 실패!")));
}

// SendFile takes the whole target as a URL, without FTP_Open, and reports through the error text;
// the last check proves it raises no box.
TEST(FtpUpload, AOneFileSendThatRequiresTlsSendsNothingToAServerWithout)
{
    FtpServer server("plain");
    ASSERT_GT(server.port, 0);
    const QString file = LocalFile(QStringLiteral("seal.gif"), 3000);
    const QString url = QStringLiteral("ftp://127.0.0.1:%1/seal.gif").arg(server.port);
    QString error;
    EXPECT_FALSE(FtpUpload::SendFile(url, QStringLiteral("kim"), QStringLiteral("secret"), file, true, &error));
    EXPECT_FALSE(error.isEmpty());
    // The name must not exist on the server at all, not even as an empty file.
    EXPECT_EQ(server.Stored(QStringLiteral("seal.gif")), QByteArray("<missing>"));
    error.clear();
    // The same URL, login and file go through once TLS is not required, so the refusal above came
    // from that rule alone.
    EXPECT_TRUE(FtpUpload::SendFile(url, QStringLiteral("kim"), QStringLiteral("secret"), file, false, &error)) << qPrintable(error);
    EXPECT_EQ(server.Stored(QStringLiteral("seal.gif")), Bytes(file));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}
