/*
 * Sends local files to an FTP server through libcurl, either over one kept connection or over one
 * made for a single file. FTP_Open puts a curl handle, the address base and the login in the
 * object behind conn(); FTP_UPLoad works only while that handle exists, and FTP_Close frees it.
 * SendFile leaves that object alone and uses a handle of its own. Both handles are set up by
 * Common and pull the file through ReadBlock, and a call blocks until its transfer ends. The
 * kept-connection calls report failures in message boxes, SendFile in *error.
 */
#include "callerid/FtpUpload.h"
#include "core/util/StateReset.h"
#include "core/util/modMsgBox.h"
#include <QFile>
#include <QProgressBar>
#include <QUrl>
#include <curl/curl.h>

namespace {
struct Conn {
    CURL* curl = nullptr;
    QByteArray base;  // "ftp://host:port"
    QByteArray user, password;
    bool passive = false;
};
Conn& conn()
{
    static Conn c;
    return c;
}
// The variable exists for its initialiser, which registers the closing of the kept connection as a
// reset step during static initialisation.
[[maybe_unused]] const bool s_reset = StateReset::Add([] { FtpUpload::FTP_Close(); });

// user and password must outlive the handle's transfers.
void Common(CURL* c, const QByteArray& user, const QByteArray& password, bool passive, bool requireTls)
{
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    // Once TLS starts, the certificate must verify and carry the host's name; otherwise the
    // connection fails, even where TLS itself is optional.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    // Limits the wait for a single server reply; no limit is set on a whole transfer, so a large
    // file may take longer.
    curl_easy_setopt(c, CURLOPT_FTP_RESPONSE_TIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROXY, "");  // a direct connection
    // A null FTPPORT selects passive mode; "-" selects active mode, with libcurl choosing the
    // local address the server connects back to.
    if (passive)
        curl_easy_setopt(c, CURLOPT_FTPPORT, nullptr);
    else
        curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
}

struct Upload {
    QFile* file = nullptr;
    qint64 sent = 0;
    qint64 fullBlocks = 0, block = 0;
    QProgressBar* progress = nullptr;
    bool readFailed = false;
};

// libcurl calls this until it returns 0. A 2500-byte file goes out as 1024, 1024 and 452 bytes;
// sent ends at 2500, and the short last block does not move the bar.
size_t ReadBlock(char* buf, size_t size, size_t n, void* p)
{
    auto* u = static_cast<Upload*>(p);
    const qint64 want = qMin<qint64>(1024, qint64(size * n));
    const qint64 got = u->file->read(buf, want);
    // The flag lets FTP_UPLoad tell a local read error from a server that refused the file before
    // any byte was sent.
    if (got < 0) {
        u->readFailed = true;
        return CURL_READFUNC_ABORT;
    }
    if (got == 0)
        return 0;
    u->sent += got;
    if (got == 1024 && u->progress && u->block < u->fullBlocks) {
        ++u->block;
        QProgressBar* pb = u->progress;
        if (pb->maximum() > pb->value())
            pb->setValue(pb->value() + 1);
        else
            pb->setValue(0);
    }
    return size_t(got);
}

size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }

// Encodes each part separately so that the slashes stay separators: "a b/c#1.txt" becomes
// "a%20b/c%231.txt".
QString Encoded(const QString& path)
{
    QStringList parts = path.split(u'/');
    for (QString& p : parts)
        p = QString::fromLatin1(QUrl::toPercentEncoding(p));
    return parts.join(u'/');
}
}

namespace FtpUpload {
bool IsOpen() { return conn().curl != nullptr; }

bool FTP_Open(const QString& server, const QString& user, const QString& password, int port, int passive)
{
    FTP_Close();
    Conn& k = conn();
    k.curl = curl_easy_init();
    if (!k.curl) {
        modMsgBox::MsgWarn(QStringLiteral("인터넷 세션 열기 실패!\r\n오류번호: %1").arg(int(CURLE_FAILED_INIT)));
        return false;
    }
    if (port < 1 || port > 65535 || server.trimmed().isEmpty()) {
        modMsgBox::MsgWarn(QStringLiteral("서버 접속 실패!\r\n오류번호: %1").arg(int(CURLE_URL_MALFORMAT)));
        FTP_Close();
        return false;
    }
    QString host = server.trimmed();
    if (host.contains(u':') && !host.startsWith(u'['))
        host = u'[' + host + u']';
    k.base = QByteArray("ftp://") + host.toUtf8() + ':' + QByteArray::number(port);
    k.user = user.toUtf8();
    k.password = password.toUtf8();
    k.passive = passive == 1;
    Common(k.curl, k.user, k.password, k.passive, false);
    // Log in now: the connection stays in the handle for the uploads.
    curl_easy_setopt(k.curl, CURLOPT_URL, (k.base + '/').constData());
    curl_easy_setopt(k.curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(k.curl, CURLOPT_WRITEFUNCTION, Discard);
    const CURLcode rc = curl_easy_perform(k.curl);
    if (rc != CURLE_OK) {
        modMsgBox::MsgWarn(QStringLiteral("서버 접속 실패!\r\n오류번호: %1").arg(int(rc)) + QStringLiteral("\r\n") +
                           QString::fromUtf8(curl_easy_strerror(rc)));
        FTP_Close();
        return false;
    }
    // Options stay in the handle between transfers, so NOBODY is taken back before the first
    // upload.
    curl_easy_setopt(k.curl, CURLOPT_NOBODY, 0L);
    return true;
}

bool FTP_UPLoad(const QString& localPath, const QString& remoteFolder, const QString& remoteName, QProgressBar* progress)
{
    Conn& k = conn();
    QString name = remoteName;
    if (name.isEmpty()) {
        QString p = localPath;
        p.replace(u'\\', u'/');
        const qsizetype cut = p.lastIndexOf(u'/');
        if (cut < 0) {
            modMsgBox::MsgInfo(QStringLiteral("파일명을 알수 없습니다."), QStringLiteral("FTP Upload"));
            return false;
        }
        name = p.mid(cut + 1);
    }
    QString folder = remoteFolder;
    // Together with the cut of the leading slash below, folder "/log/" and name "a.txt" give the
    // path "log/a.txt"; an empty folder gives just "a.txt".
    while (folder.endsWith(u'/'))
        folder.chop(1);
    const QString remote = folder + u'/' + name;
    auto prepareFailed = [](int code) {
        modMsgBox::MsgWarn(QStringLiteral("FTP서버에 파일저장 준비중 오류가 발생했습니다.\r\n존재하는 경로인지 확인바랍니다.\r\n\r\n오류번호: %1")
                               .arg(code));
        return false;
    };
    if (!k.curl)
        return prepareFailed(int(CURLE_COULDNT_CONNECT));
    QFile f(localPath);
    if (!f.open(QIODevice::ReadOnly)) {
        modMsgBox::MsgWarn(QStringLiteral("파일을 열 수 없습니다.\r\n") + localPath);
        return false;
    }
    const qint64 size = f.size();
    Upload u;
    u.file = &f;
    u.fullBlocks = size / 1024;
    u.progress = progress;
    if (progress) {
        // A file under 1024 bytes leaves the maximum alone: a maximum of 0 would turn the bar into
        // Qt's busy indicator.
        if (u.fullBlocks > 0)
            progress->setMaximum(int(qMin<qint64>(u.fullBlocks, 32767)));
        progress->setValue(0);
    }
    // A path relative to the login folder, as the server shows it.
    const QString rel = remote.startsWith(u'/') ? remote.mid(1) : remote;
    const QByteArray url = k.base + '/' + Encoded(rel).toUtf8();
    curl_easy_setopt(k.curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(k.curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(k.curl, CURLOPT_TRANSFERTEXT, 0L);  // type I
    curl_easy_setopt(k.curl, CURLOPT_READFUNCTION, ReadBlock);
    curl_easy_setopt(k.curl, CURLOPT_READDATA, &u);
    curl_easy_setopt(k.curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    const CURLcode rc = curl_easy_perform(k.curl);
    // Without this the size query below would start another upload; it also keeps curl from using
    // the pointer to the local u after this method returns.
    curl_easy_setopt(k.curl, CURLOPT_UPLOAD, 0L);
    f.close();
    if (rc == CURLE_OK && u.sent == size) {
        // A server that dropped the data link may still answer "complete":
        // the size it holds now tells.
        curl_easy_setopt(k.curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(k.curl, CURLOPT_WRITEFUNCTION, Discard);
        // Stays -1 when the query fails or the server gives no size; the upload then counts as
        // done. Only a known size that differs from the local one is a failure.
        curl_off_t held = -1;
        if (curl_easy_perform(k.curl) == CURLE_OK)
            curl_easy_getinfo(k.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &held);
        curl_easy_setopt(k.curl, CURLOPT_NOBODY, 0L);
        if (held < 0 || held == curl_off_t(size))
            return true;
    } else if (u.sent == 0 && !u.readFailed && rc != CURLE_OK && rc != CURLE_SEND_ERROR && rc != CURLE_PARTIAL_FILE) {
        // Nothing was sent and the local file was readable, so the fault lies in the connection or
        // the remote path, and the box says so with curl's code.
        return prepareFailed(int(rc));
    }
    modMsgBox::MsgWarn(QStringLiteral("FTP파일 쓰기에 실패했습니다."));
    return false;
}

bool SendFile(const QString& url, const QString& user, const QString& password, const QString& localPath,
              bool requireTls, QString* error)
{
    QFile f(localPath);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    CURL* c = curl_easy_init();
    if (!c) {
        *error = QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT));
        return false;
    }
    // These byte arrays live until after the cleanup, as Common requires of the login.
    const QByteArray u = url.toUtf8(), us = user.toUtf8(), pw = password.toUtf8();
    Common(c, us, pw, true, requireTls);
    Upload up;
    up.file = &f;
    curl_easy_setopt(c, CURLOPT_URL, u.constData());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadBlock);
    curl_easy_setopt(c, CURLOPT_READDATA, &up);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(f.size()));
    const CURLcode rc = curl_easy_perform(c);
    curl_easy_cleanup(c);
    if (rc != CURLE_OK)
        *error = QString::fromUtf8(curl_easy_strerror(rc));
    return rc == CURLE_OK;
}

// Resetting the object also drops the stored login and makes IsOpen false. A second call finds no
// handle and does nothing harmful, so FTP_Open can call it first.
void FTP_Close()
{
    Conn& k = conn();
    if (k.curl)
        curl_easy_cleanup(k.curl);
    k = Conn();
}
}
