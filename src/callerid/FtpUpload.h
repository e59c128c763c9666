#pragma once
// A small FTP upload service: open a connection, upload files over it,
// close. The link is encrypted (explicit TLS) whenever the server offers
// it, so the password crosses in the clear only to a server without TLS.
// Each file is written in blocks of 1024 bytes; a progress bar, when given,
// counts the full blocks (at most 32767, then it starts again at 0).
#include <QString>

class QProgressBar;

namespace FtpUpload {
// True when connected and logged in; the warning box and false otherwise.
bool FTP_Open(const QString& server, const QString& user, const QString& password, int port, int passive);
// True when the whole file was written. remoteName "" takes the local
// file's name.
bool FTP_UPLoad(const QString& localPath, const QString& remoteFolder, const QString& remoteName, QProgressBar* progress = nullptr);
void FTP_Close();
bool IsOpen();
// One file to a full address ("ftp://", "ftps://" or "sftp://" host and
// path) on a connection of its own, without boxes; false with *error.
// requireTls: an ftp:// link that cannot switch to TLS sends nothing.
bool SendFile(const QString& url, const QString& user, const QString& password, const QString& localPath,
              bool requireTls, QString* error);
}
