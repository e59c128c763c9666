#pragma once
// The seal picture of electronic tax invoices, uploaded to the maker's
// seal-image host under the hub login id and the file's extension
// ("/1234567890.gif"). The host is a deployment setting, an "sftp://" or
// "ftps://" address (an "ftp://" one is used only with TLS required); the
// account is a setting and its password comes through the reader the shell
// installs; nothing of them is built in.
#include <QString>
#include <functional>

namespace TaxSealUpload {
constexpr qint64 MaxBytes = 1048576;
using PasswordReader = std::function<QString()>;
void SetPasswordReader(PasswordReader r);
// Sends the file to the URL; false with *error set on failure.
using Transport = std::function<bool(const QString& url, const QString& user, const QString& password,
                                     const QString& file, QString* error)>;
// Tests: another transport; empty: the FTP upload service, TLS required.
void SetTransport(Transport t);

// The remote address of the login id's seal: host + "/" + id + the last
// four characters of the local path; empty when no usable host is set.
QString RemoteUrl(const QString& host, const QString& loginId, const QString& localPath);
// The whole upload with its messages; true when the file was sent.
bool Upload(const QString& localPath, const QString& loginId);
}
