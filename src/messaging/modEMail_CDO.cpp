#include "messaging/modEMail_CDO.h"

#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/Cp949.h"
#include "core/util/StateReset.h"
#include "core/util/modMsgBox.h"
#include "core/util/modRadix64.h"
#include "messaging/HttpPost.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QDebug>
#include <QProcess>
#include <QUuid>
#include <curl/curl.h>

namespace {
struct Server {
    QString server, user, password, port;
    bool ssl = false;
};
Server s_server;
long s_errNo = 0;
QString s_errText;
[[maybe_unused]] const bool s_reset = StateReset::Add([] {
    s_server = {};
    s_errNo = 0;
    s_errText.clear();
});

const char* kCharset = "ks_c_5601-1987";

void fail(long number, const QString& text)
{
    s_errNo = number;
    s_errText = text;
}

QByteArray headerName(const QString& text)
{
    // "\"name\" <address>" with the name as an encoded word.
    const QString t = text.trimmed();
    const int lt = t.lastIndexOf(QLatin1Char('<'));
    if (lt < 0)
        return t.toUtf8();
    QString name = t.left(lt).trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    const QByteArray addr = t.mid(lt).toUtf8();
    if (name.isEmpty())
        return addr;
    return modEMail_CDO::EncodedWord(name) + ' ' + addr;
}

// What the user is told, always in Korean; the library's own words go to the log.
QString describe(CURLcode rc, const char* errbuf)
{
    const QString detail = QString::fromUtf8(*errbuf ? errbuf : curl_easy_strerror(rc));
    qWarning().noquote() << "mail:" << int(rc) << detail;
    // The server's refusal of a command comes as a send error naming it.
    if (detail.contains(QLatin1String("RCPT")))
        return QStringLiteral("메일서버가 받는 사람 주소를 거부했습니다.");
    if (detail.contains(QLatin1String("MAIL")))
        return QStringLiteral("메일서버가 보내는 사람 주소를 거부했습니다.");
    switch (rc) {
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("메일서버가 사용자 ID 또는 암호를 받아들이지 않았습니다.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("메일서버의 주소를 찾을 수 없습니다. 보내는 메일서버 설정을 확인하세요.");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("메일서버에 접속할 수 없습니다. 보내는 메일서버와 포트 설정을 확인하세요.");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("메일서버가 제때 응답하지 않아 전송을 중단했습니다.");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("메일서버가 보안 연결(TLS)을 지원하지 않아 암호를 보낼 수 없습니다.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("메일서버의 보안 인증서를 확인할 수 없습니다.");
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("메일서버와의 연결이 끊어져 메일을 보내지 못했습니다.");
    case CURLE_READ_ERROR:
        return QStringLiteral("첨부파일을 읽을 수 없습니다.");
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("메모리가 부족하여 메일을 보내지 못했습니다.");
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("보내는 메일서버 설정이 잘못되었습니다.");
    default:
        break;
    }
    if (rc == CURLE_SEND_FAIL_REWIND || rc == CURLE_ABORTED_BY_CALLBACK)
        return QStringLiteral("메일 전송이 중단되었습니다.");
    return QStringLiteral("메일서버가 메일을 받지 않았습니다. (오류코드 %1)").arg(int(rc));
}

// RFC 2231: a parameter in the mail's code page, continued over several
// lines when long; each piece holds whole characters.
QByteArray fileNameParam(const QString& name)
{
    bool plain = true;
    for (QChar ch : name)
        if (ch.unicode() < 32 || ch.unicode() > 126 || ch == QLatin1Char('"') || ch == QLatin1Char('\\'))
            plain = false;
    if (plain)
        return "filename=\"" + name.toLatin1() + '"';
    static const QByteArray keep = "!#$&+-.^_`|~";
    QList<QByteArray> pieces{QByteArray()};
    for (int i = 0; i < name.size(); ++i) {
        const int n = name.at(i).isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        QByteArray enc;
        for (char b : Cp949::FromUnicode(name.mid(i, n))) {
            const uchar u = uchar(b);
            if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || keep.contains(char(u)))
                enc += char(u);
            else
                enc += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
        }
        i += n - 1;
        if (pieces.last().size() + enc.size() > 48)
            pieces << QByteArray();
        pieces.last() += enc;
    }
    const QByteArray lead = QByteArray(kCharset) + "''";
    if (pieces.size() == 1)
        return "filename*=" + lead + pieces.first();
    QByteArray out;
    for (int i = 0; i < pieces.size(); ++i)
        out += QByteArray(i ? ";\r\n " : "") + "filename*" + QByteArray::number(i) + "*=" + (i ? QByteArray() : lead) + pieces[i];
    return out;
}

bool smtpSend(const QString& to, const QString& from, const QString& subject, const QString& body,
              const QStringList& attachments)
{
    s_errNo = 0;
    s_errText.clear();
    if (!to.contains(QLatin1Char('@'))) {
        modMsgBox::MsgInfo(QStringLiteral("받는사람 메일주소가 잘못되었습니다.\r\n\r\n") + to);
        return false;
    }
    QString rcpt = to, sender = from;
    for (QString* s : {&rcpt, &sender}) {
        s->replace(QLatin1Char('('), QLatin1Char(' '));
        s->replace(QLatin1Char(')'), QLatin1Char(' '));
    }
    for (const QString& a : attachments)
        if (!a.isEmpty() && !QFileInfo(a).isFile()) {
            fail(CURLE_READ_ERROR, QStringLiteral("첨부파일을 찾을 수 없습니다: ") + a);
            return false;
        }
    const Server& sv = s_server;
    if (sv.server.trimmed().isEmpty()) {
        fail(CURLE_URL_MALFORMAT, QStringLiteral("보내는 메일서버가 설정되지 않았습니다."));
        return false;
    }
    CURL* c = curl_easy_init();
    if (!c) {
        fail(CURLE_FAILED_INIT, QStringLiteral("메일 전송을 시작할 수 없습니다."));
        return false;
    }
    const QString port = sv.port.trimmed().isEmpty() ? QStringLiteral("25") : sv.port.trimmed();
    const bool implicitTls = sv.ssl && port == QLatin1String("465");
    const QByteArray url =
        ((implicitTls ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) + sv.server.trimmed() + QLatin1Char(':') + port)
            .toUtf8();
    const QByteArray user = sv.user.toUtf8(), pass = sv.password.toUtf8();
    const QByteArray mailFrom = ('<' + modEMail_CDO::AddressOf(sender).toUtf8() + '>');
    const QByteArray rcptTo = ('<' + modEMail_CDO::AddressOf(rcpt).toUtf8() + '>');
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // A password goes to another host only inside TLS; otherwise TLS is used
    // whenever the server offers it.
    const bool login = !sv.user.isEmpty();
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     long(sv.ssl || (login && !HttpPost::IsLoopbackHost(sv.server.trimmed())) ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (login) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData());
    curl_slist* rcpts = curl_slist_append(nullptr, rcptTo.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpts);

    // RFC 5322 wants the zone as an offset ("+0900"), not its name.
    const QByteArray date = Clock::Now().toString(Qt::RFC2822Date).toLatin1();
    const QByteArray hFrom = "From: " + headerName(sender), hTo = "To: " + headerName(rcpt),
                     hSubject = "Subject: " + modEMail_CDO::EncodedWord(subject), hDate = "Date: " + date,
                     hId = "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@korvex>";
    curl_slist* headers = nullptr;
    for (const QByteArray* h : {&hDate, &hFrom, &hTo, &hSubject, &hId})
        headers = curl_slist_append(headers, h->constData());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);

    curl_mime* mime = curl_mime_init(c);
    curl_mimepart* text = curl_mime_addpart(mime);
    const QByteArray bodyBytes = Cp949::FromUnicode(body);
    curl_mime_data(text, bodyBytes.constData(), size_t(bodyBytes.size()));
    curl_mime_type(text, (QByteArray("text/plain; charset=") + kCharset).constData());
    curl_mime_encoder(text, "base64");
    for (const QString& a : attachments) {
        if (a.isEmpty())
            continue;
        curl_mimepart* part = curl_mime_addpart(mime);
        const QByteArray path = QFile::encodeName(a);
        curl_mime_filedata(part, path.constData());
        // The name goes in a disposition of our own, encoded; the library would write raw UTF-8.
        curl_mime_filename(part, nullptr);
        curl_mime_type(part, "application/octet-stream");
        curl_mime_encoder(part, "base64");
        const QByteArray disposition = "Content-Disposition: attachment;\r\n " + fileNameParam(QFileInfo(a).fileName());
        curl_slist* partHeaders = curl_slist_append(nullptr, disposition.constData());
        curl_mime_headers(part, partHeaders, 1);
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);

    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK)
        fail(long(rc), describe(rc, errbuf));
    curl_mime_free(mime);
    curl_slist_free_all(headers);
    curl_slist_free_all(rcpts);
    curl_easy_cleanup(c);
    return rc == CURLE_OK;
}
}

namespace modEMail_CDO {
void SetSmtpServer(const QString& server, const QString& user, const QString& password, const QString& port, bool ssl)
{
    s_server = {server, user, password, port, ssl};
}

long LastErrorNumber() { return s_errNo; }
QString LastErrorText() { return s_errText; }

QString AddressOf(const QString& text)
{
    const int lt = text.lastIndexOf(QLatin1Char('<')), gt = text.lastIndexOf(QLatin1Char('>'));
    if (lt >= 0 && gt > lt)
        return text.mid(lt + 1, gt - lt - 1).trimmed();
    return text.trimmed();
}

QByteArray EncodedWord(const QString& text)
{
    bool plain = true;
    for (QChar ch : text)
        if (ch.unicode() < 32 || ch.unicode() > 126)
            plain = false;
    if (plain)
        return text.toLatin1();
    // Words of at most 75 characters, each holding whole characters, one to a
    // folded line: 30 bytes make 40 of base64 behind the 19 of the lead.
    constexpr int kBytes = 30;
    QList<QByteArray> words{QByteArray()};
    for (int i = 0; i < text.size(); ++i) {
        const int n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray b = Cp949::FromUnicode(text.mid(i, n));
        i += n - 1;
        if (!words.last().isEmpty() && words.last().size() + b.size() > kBytes)
            words << QByteArray();
        words.last() += b;
    }
    QByteArray out;
    for (const QByteArray& w : words)
        out += QByteArray(out.isEmpty() ? "" : "\r\n ") + "=?" + kCharset + "?B?" + w.toBase64() + "?=";
    return out;
}

bool CDOSendMail(const QString& to, const QString& from, const QString& subject, const QString& body,
                 const QString& attachment)
{
    const bool ok = smtpSend(to, from, subject, body, attachment.isEmpty() ? QStringList() : QStringList{attachment});
    ShowMailError(QStringLiteral("CDOSendMail"), QStringLiteral("modEMail_CDO"));
    return ok;
}

bool CDOSendMail_sFile(const QString& to, const QString& from, const QString& subject, const QString& body,
                       const QStringList& attachments)
{
    const bool ok = smtpSend(to, from, subject, body, attachments);
    ShowMailError(QStringLiteral("CDOSendMail_sFile"), QStringLiteral("modEMail_CDO"));
    return ok;
}

bool SendMailByProgram(const QString& toAddress, const QString& toName, const QString& fromAddress,
                       const QString& fromName, const QString& subject, const QString& body,
                       const QStringList& attachments)
{
    const QString folder = AppEnv::AppPath();
    const QString program = folder + QStringLiteral("/NrEmailSender.exe");
    if (!QFileInfo(program).isFile()) {
        modMsgBox::MsgInfo(QStringLiteral("메일 전송 프로그램을 찾을 수 없습니다.\r\n\r\n") + program);
        return false;
    }
    QString files;
    for (const QString& a : attachments)
        if (!a.isEmpty())
            files += a + QLatin1Char(';');
    // The password is not written: the program reads it from its standard input.
    const QStringList data = {QStringLiteral("fr_addr=") + fromAddress,  QStringLiteral("fr_name=") + fromName,
                              QStringLiteral("to_addr=") + toAddress,    QStringLiteral("to_name=") + toName,
                              QStringLiteral("subject=") + subject,      QStringLiteral("files=") + files,
                              QStringLiteral("is_html=0"),               QStringLiteral("smtp_host=") + s_server.server,
                              QStringLiteral("smtp_port=") + s_server.port,
                              QStringLiteral("smtp_ssl=") + (s_server.ssl ? QStringLiteral("1") : QStringLiteral("0")),
                              QStringLiteral("smtp_id=") + modRadix64::EncodeStr(s_server.user),
                              QStringLiteral("smtp_pwd=")};
    auto write = [](const QString& path, const QString& text) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Cp949::FromUnicode(text)) >= 0 && f.flush();
    };
    if (!write(folder + QStringLiteral("/NrEmailSender_Body.dat"), body + QStringLiteral("\r\n")) ||
        !write(folder + QStringLiteral("/NrEmailSender_Data.dat"), data.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))) {
        modMsgBox::MsgInfo(QStringLiteral("메일 전송 파일을 만들 수 없습니다.\r\n\r\n") + folder);
        return false;
    }
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProgram(program);
    p.setArguments({QStringLiteral("NR")});
    p.start();
    if (!p.waitForStarted(-1))
        return false;
    p.write(Cp949::FromUnicode(s_server.password) + "\r\n");
    p.closeWriteChannel();
    // The windows repaint but take no input while the program runs.
    while (p.state() != QProcess::NotRunning) {
        p.waitForFinished(50);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void ShowMailError(const QString& procedureName, const QString& moduleName)
{
    if (s_errNo == 0 && s_errText.isEmpty())
        return;
    modMsgBox::ShowBox(QStringLiteral("오류가 발생하였습니다.\r\n오류번호: 0x") + QString::number(s_errNo, 16).toUpper() +
                           QStringLiteral("\r\n오류내용: ") + s_errText +
                           QStringLiteral("\r\n오류위치 Function(Procedure) : ") + procedureName +
                           QStringLiteral("\r\nModule : ") + moduleName,
                       QString(), modMsgBox::StyleOkOnly | modMsgBox::StyleCritical);
    s_errNo = 0;
    s_errText.clear();
}
}
