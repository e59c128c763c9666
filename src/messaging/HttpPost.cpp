#include "messaging/HttpPost.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QUrl>
#include <QDebug>
#include <curl/curl.h>

namespace {
size_t collect(char* data, size_t size, size_t n, void* out)
{
    static_cast<QByteArray*>(out)->append(data, qsizetype(size * n));
    return size * n;
}
}

namespace HttpPost {
bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress a(host);
    return !a.isNull() && a.isLoopback();
}

Answer Send(const QString& url, const QList<QPair<QString, QString>>& fields, const QString& filePath)
{
    Answer a;
    const QUrl u(url);
    if (!u.isValid() || u.host().isEmpty()) {
        a.error = QStringLiteral("주소가 설정되지 않았습니다.");
        return a;
    }
    if (u.scheme() != QLatin1String("https") && !(u.scheme() == QLatin1String("http") && IsLoopbackHost(u.host()))) {
        a.error = QStringLiteral("보안 연결(https)이 아닌 주소로는 보낼 수 없습니다: ") + url;
        return a;
    }
    if (!filePath.isEmpty() && !QFileInfo(filePath).isFile()) {
        a.error = QStringLiteral("첨부파일을 찾을 수 없습니다: ") + filePath;
        return a;
    }
    CURL* c = curl_easy_init();
    if (!c) {
        a.error = QStringLiteral("전송을 시작할 수 없습니다.");
        return a;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    const QByteArray target = u.toEncoded();
    curl_easy_setopt(c, CURLOPT_URL, target.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &a.body);
    curl_mime* mime = curl_mime_init(c);
    for (const auto& f : fields) {
        curl_mimepart* part = curl_mime_addpart(mime);
        const QByteArray name = f.first.toUtf8(), value = f.second.toUtf8();
        curl_mime_name(part, name.constData());
        curl_mime_data(part, value.constData(), size_t(value.size()));
    }
    if (!filePath.isEmpty()) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, "upfile");
        const QByteArray path = QFile::encodeName(filePath);
        curl_mime_filedata(part, path.constData());
        curl_mime_type(part, "image/jpeg");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK) {
        a.ok = true;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &a.status);
    } else {
        // The user reads Korean; the library's words go to the log.
        qWarning().noquote() << "http:" << int(rc) << QString::fromUtf8(*errbuf ? errbuf : curl_easy_strerror(rc));
        switch (rc) {
        case CURLE_COULDNT_RESOLVE_HOST: a.error = QStringLiteral("서버의 주소를 찾을 수 없습니다."); break;
        case CURLE_COULDNT_CONNECT: a.error = QStringLiteral("서버에 접속할 수 없습니다."); break;
        case CURLE_OPERATION_TIMEDOUT: a.error = QStringLiteral("서버가 제때 응답하지 않았습니다."); break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR: a.error = QStringLiteral("서버의 보안 인증서를 확인할 수 없습니다."); break;
        case CURLE_READ_ERROR: a.error = QStringLiteral("첨부파일을 읽을 수 없습니다."); break;
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_PARTIAL_FILE: a.error = QStringLiteral("서버와의 연결이 끊어졌습니다."); break;
        default: a.error = QStringLiteral("서버와 통신하지 못했습니다. (오류코드 %1)").arg(int(rc)); break;
        }
    }
    curl_mime_free(mime);
    curl_easy_cleanup(c);
    return a;
}
}
