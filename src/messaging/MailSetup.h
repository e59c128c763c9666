#pragma once
// The mail settings of this workstation (section "Config" of the program's
// settings store; the SMTP password in the protected credential store) and
// the maker's services, whose addresses and accounts are deployment
// settings (section "MakerService"; their passwords in the credential store).
//
//   MailSetup::Settings s = MailSetup::Load();
//   MailSetup::Apply(s);                      // server settings to the transport
#include <QString>
#include <functional>

namespace MailSetup {
struct Settings {
    int type = 0;     // 0 the maker's server, 1 own server
    int method = 0;   // 0 SMTP, 1 the sender program
    bool web = false;
    QString url, port, id, pwd, email;
    bool ssl = false;
};
Settings Load();
// Stores everything; false when the password could not be remembered.
bool Save(const Settings& s);
// Hands the server of the choice to the transport.
void Apply(const Settings& s);

// The maker's services (deployment settings).
struct Maker {
    QString webServer;     // "https://host" of the maker's web server
    QString mailHost, mailUser, mailSender;
    QString mailPassword;  // from the credential store
    QString memberCheckUrl;  // the member login check (HTTPS)
    QString logUser, logPassword, logDatabase = QStringLiteral("businesslog");
    int logPort = 3306;
    QString supportTel;
};
Maker LoadMaker();
// Where the shell keeps the maker's mail password (false) and log-database
// password (true): the credential store or its sealed setting.
void SetMakerSecretSource(std::function<QString(bool logDb)> source);
// Stores the deployment settings (the passwords go to the credential store).
void SaveMaker(const Maker& m);

// The sender address shown for the choice.
QString SenderAddress(const Settings& s);
// The notice at the head of every body.
QString BodyNotice(const Settings& s);
// The address form test of the settings panel.
bool IsMailAddress(const QString& text);
}
