/*
 * Checks the size of a seal picture, builds its remote address from the deployment settings and
 * hands it to a transport, then tells the user how it ended. Upload drives the run; the password
 * reader and the transport are shared by the whole process, and an empty transport falls back to
 * the FTP service.
 */
#include "documents/TaxSealUpload.h"
#include "documents/TaxKeys.h"
#include "callerid/FtpUpload.h"

#include "core/util/StateReset.h"
#include "core/util/modMsgBox.h"

#include <QFile>
#include <QFileInfo>

namespace {
TaxSealUpload::PasswordReader s_reader;
TaxSealUpload::Transport s_transport;
// Registered during static initialisation, so that a state reset drops both callbacks; the
// constant exists just to run the registration.
[[maybe_unused]] const bool s_reset = StateReset::Add([] {
    s_reader = nullptr;
    s_transport = nullptr;
});

// The password never crosses the line in the clear: TLS required.
bool ftpSend(const QString& url, const QString& user, const QString& password, const QString& file, QString* error)
{
    return FtpUpload::SendFile(url, user, password, file, true, error);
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
    // Trailing slashes go first, so a host written with or without them gets one slash before the
    // id.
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
    const auto send = s_transport ? s_transport : Transport(ftpSend);
    const bool ok = send(url, WorkstationSettings::Get(TaxKeys::SealUser), s_reader ? s_reader() : QString(), localPath,
                         &error);
    modMsgBox::MsgInfo(ok ? QStringLiteral("도장 이미지 전송이 완료 되었습니다.")
                          : QStringLiteral("도장 이미지 전송을 실패하였습니다.") +
                                (error.isEmpty() ? QString() : QStringLiteral("\r\n") + error));
    return ok;
}
}
