#pragma once
// One multipart form POST to the maker's web server (libcurl): HTTPS with
// a verified certificate; plain HTTP only to this computer (tests, a local
// relay). The answer's status and body come back.
//
//   HttpPost::Answer a = HttpPost::Send(url, {{"id", id}}, {});
//   if (a.ok && a.status == 200) ...
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace HttpPost {
struct Answer {
    bool ok = false;     // an answer came back
    long status = 0;
    QByteArray body;
    QString error;       // why no answer came
};
// fields: name and value; filePath: sent as the part "upfile" when not empty.
Answer Send(const QString& url, const QList<QPair<QString, QString>>& fields, const QString& filePath);
// True for the loopback names and addresses.
bool IsLoopbackHost(const QString& host);
}
