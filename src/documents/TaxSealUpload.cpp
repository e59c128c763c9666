#include "documents/TaxSealUpload.h"
#include "documents/TaxKeys.h"

#include "core/util/StateReset.h"
#include "core/util/modMsgBox.h"

#include <QFile>
#include <QFileInfo>
#include <curl/curl.h>

namespace {
TaxSealUpload::PasswordReader s_reader;
TaxSealUpload::Transport s_transport;
[[maybe_unused]] const bool s_reset = StateReset::Add([] {
    s_reader = nullptr;
    s_transport = nullptr;
});

size_t readFile(char* buf, size_t size, size_t n, void* f)
{
    return size_t(static_cast<QFile*>(f)->read(buf, qint64(size * n)));
}

bool curlSend(const QString& url, const QString& user, const QString& password, const QString& file, QString* error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    CURL* c = curl_easy_init();
    if (!c) {
        *error = QStringLiteral("curl");
        return false;
    }
    const QByteArray u = url.toUtf8(), us = user.toUtf8(), pw = password.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, u.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, us.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, pw.constData());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readFile);
    curl_easy_setopt(c, CURLOPT_READDATA, &f);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(f.size()));
    // The password never crosses the line in the clear.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK)
        *error = QString::fromUtf8(curl_easy_strerror(rc));
    curl_easy_cleanup(c);
    return rc == CURLE_OK;
}
}

namespace TaxSealUpload {
void SetPasswordReader(PasswordReader r) { s_reader = std::move(r); }
void SetTransport(Transport t) { s_transport = std::move(t); }

QString RemoteUrl(const QString& host, const QString& loginId, const QString& localPath)
{
    QString h = host.trimmed();
    const QString lower = h.toLower();
    if (!(lower.startsWith(QLatin1String("sftp://")) || lower.startsWith(QLatin1String("ftps://")) ||
          lower.startsWith(QLatin1String("ftp://"))))
        return {};
    while (h.endsWith(QLatin1Char('/')))
        h.chop(1);
    return h + QStringLiteral("/") + loginId + localPath.right(4);
}

bool Upload(const QString& localPath, const QString& loginId)
{
    if (QFileInfo(localPath).size() > MaxBytes) {
        modMsgBox::MsgInfo(QStringLiteral("파일의 용량이 너무커서 전송할 수 없습니다.\r\n용량제한 : 1MB"));
        return false;
    }
    const QString url = RemoteUrl(WorkstationSettings::Get(TaxKeys::SealHost), loginId, localPath);
    if (url.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("도장 이미지를 올릴 서버(sftp:// 또는 ftps:// 주소)가 설정되지 않았습니다."));
        return false;
    }
    QString error;
    const auto send = s_transport ? s_transport : Transport(curlSend);
    const bool ok = send(url, WorkstationSettings::Get(TaxKeys::SealUser), s_reader ? s_reader() : QString(), localPath,
                         &error);
    modMsgBox::MsgInfo(ok ? QStringLiteral("도장 이미지 전송이 완료 되었습니다.")
                          : QStringLiteral("도장 이미지 전송을 실패하였습니다.") +
                                (error.isEmpty() ? QString() : QStringLiteral("\r\n") + error));
    return ok;
}
}
