#pragma once
// Sending one e-mail: over SMTP (libcurl; TLS whenever the server offers it,
// and always before a password leaves this computer for another host) or
// through the maker's sender program "NrEmailSender.exe", which gets the
// mail in two files of the program folder and the password on its standard
// input, never in a file. The server settings are stored first with
// SetSmtpServer. The recipient and sender of the SMTP road are single texts
// "\"name\" <address>".
//
//   modEMail_CDO::SetSmtpServer("mail.example.com", "id", pw, "587", false);
//   if (!modEMail_CDO::CDOSendMail_sFile(to, from, subject, body, {jpg})) ... // the error box was shown
#include <QString>
#include <QStringList>

namespace modEMail_CDO {
void SetSmtpServer(const QString& server, const QString& user, const QString& password, const QString& port, bool ssl);

bool CDOSendMail(const QString& to, const QString& from, const QString& subject, const QString& body,
                 const QString& attachment);
bool CDOSendMail_sFile(const QString& to, const QString& from, const QString& subject, const QString& body,
                       const QStringList& attachments);
// True only when the program ended with exit code 0.
bool SendMailByProgram(const QString& toAddress, const QString& toName, const QString& fromAddress,
                       const QString& fromName, const QString& subject, const QString& body,
                       const QStringList& attachments);
// The error report of the failure pending from the last send; nothing when none is.
void ShowMailError(const QString& procedureName, const QString& moduleName);

// The pending failure (tests, callers that word their own box).
long LastErrorNumber();
QString LastErrorText();

// "\"name\" <address>" → "address"; a text without brackets is the address.
QString AddressOf(const QString& text);
// A header value in the mail's code page as encoded words when it is not
// plain ASCII: words of at most 75 characters, folded one to a line.
QByteArray EncodedWord(const QString& text);
}
