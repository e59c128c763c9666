#pragma once
// Hand-off of phone numbers (and on the single-number road a message) to
// the text-message program "NrSMS.exe" or the fax and voice program
// "NrTelvix.exe": the hand-off files "ExternTelNo.txt" and "ExternSMSMsg.txt"
// (code page 949, CR LF) are written into the program's folder and the
// program is started there with one parameter naming them; it is not
// awaited. Install() puts these roads behind modSMSLink of the masters.
//
//   SmsLink::Install();
//   modSMSLink::TransSMS("010-1234-5678", "홍길동", false, "");
#include <QString>
#include <QStringList>
#include <functional>

class fpSpread;

namespace SmsLink {
void Install();

// The folder holding the sender program; empty after telling the user it
// cannot be found.
QString FindSenderFolder(bool fax);
bool TransSMS(const QString& number, const QString& name, bool fax, const QString& message);
bool TransFromSpread(fpSpread* sp, int markCol, int nameCol, int numberCol, bool fax);
// Writes the number file of the marked rows; false when the user cancelled
// at the duplicate question or the file could not be written.
bool CreateTelListFile(fpSpread* sp, const QString& path, int markCol, int nameCol, int numberCol);
// The parameter that names the files written.
QString StartParameter(const QString& numberFile, const QString& messageFile);

// How the program is started (detached, in its folder); tests watch it.
using Starter = std::function<bool(const QString& program, const QString& parameter, const QString& folder)>;
void SetStarter(Starter s);
}
