#include "messaging/MailSetup.h"

#include "core/util/AppEnv.h"
#include "core/util/SecretStore.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modRadix64.h"
#include "messaging/modEMail_CDO.h"

#include <QRegularExpression>

namespace {
const QString kConfig = QStringLiteral("Config");
const QString kMaker = QStringLiteral("MakerService");

QString get(const QString& section, const QString& key, const QString& def = {})
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), section, key, def);
}
void put(const QString& section, const QString& key, const QString& value)
{
    VbSettings::SaveSetting(AppEnv::AppTitle(), section, key, value);
}

// A password of the credential store; one left in the settings store by an
// older version moves over (decoded when it was kept in Base64).
QString secret(const QString& section, const QString& key, bool base64)
{
    QString value;
    if (SecretStore::Read(AppEnv::AppTitle(), key, &value) == SecretStore::Status::Ok)
        return value;
    const QString old = get(section, key);
    if (old.isEmpty())
        return {};
    value = base64 ? modRadix64::DecodeStr(old) : old;
    if (SecretStore::Write(AppEnv::AppTitle(), key, value) == SecretStore::Status::Ok)
        VbSettings::DeleteSetting(AppEnv::AppTitle(), section, key);
    return value;
}

bool storeSecret(const QString& key, const QString& value)
{
    if (value.isEmpty()) {
        const auto st = SecretStore::Remove(AppEnv::AppTitle(), key);
        return st != SecretStore::Status::Unavailable;
    }
    return SecretStore::Write(AppEnv::AppTitle(), key, value) == SecretStore::Status::Ok;
}

int index01(const QString& text)
{
    const int v = int(VbVal(text));
    return v == 1 ? 1 : 0;
}
}

namespace MailSetup {
Settings Load()
{
    Settings s;
    s.type = index01(get(kConfig, QStringLiteral("SMTP_TYPE"), QStringLiteral("0")));
    s.method = index01(get(kConfig, QStringLiteral("SMTP_METHOD"), QStringLiteral("0")));
    s.web = VbVal(get(kConfig, QStringLiteral("SMTP_WEBCHK"), QStringLiteral("0"))) != 0;
    s.url = get(kConfig, QStringLiteral("SMTP_URL"));
    s.port = get(kConfig, QStringLiteral("SMTP_PORT"));
    s.id = get(kConfig, QStringLiteral("SMTP_ID"));
    s.pwd = secret(kConfig, QStringLiteral("SMTP_PWD"), true);
    s.ssl = VbVal(get(kConfig, QStringLiteral("SMTP_SSL"), QStringLiteral("0"))) != 0;
    s.email = get(kConfig, QStringLiteral("SMTP_EMAIL"));
    return s;
}

bool Save(const Settings& s)
{
    put(kConfig, QStringLiteral("SMTP_METHOD"), QString::number(s.method));
    put(kConfig, QStringLiteral("SMTP_EMAIL"), s.email);
    put(kConfig, QStringLiteral("SMTP_URL"), s.url);
    put(kConfig, QStringLiteral("SMTP_PORT"), s.port);
    put(kConfig, QStringLiteral("SMTP_ID"), s.id);
    const bool kept = storeSecret(QStringLiteral("SMTP_PWD"), s.pwd);
    VbSettings::DeleteSetting(AppEnv::AppTitle(), kConfig, QStringLiteral("SMTP_PWD"));
    put(kConfig, QStringLiteral("SMTP_SSL"), s.ssl ? QStringLiteral("1") : QStringLiteral("0"));
    put(kConfig, QStringLiteral("SMTP_TYPE"), QString::number(s.type));
    put(kConfig, QStringLiteral("SMTP_WEBCHK"), s.web ? QStringLiteral("1") : QStringLiteral("0"));
    return kept;
}

void Apply(const Settings& s)
{
    if (s.type == 0) {
        const Maker m = LoadMaker();
        modEMail_CDO::SetSmtpServer(m.mailHost, m.mailUser, m.mailPassword, QStringLiteral("25"), false);
    } else {
        modEMail_CDO::SetSmtpServer(s.url, s.id, s.pwd, s.port, s.ssl);
    }
}

std::function<QString(bool)>& makerSource()
{
    static std::function<QString(bool)> f;
    return f;
}

QString makerSecret(bool logDb)
{
    if (makerSource()) {
        const QString v = makerSource()(logDb);
        if (!v.isEmpty())
            return v;
    }
    return secret(kMaker, logDb ? QStringLiteral("MakerLogPassword") : QStringLiteral("MakerMailPassword"), false);
}

void SetMakerSecretSource(std::function<QString(bool logDb)> source) { makerSource() = std::move(source); }

Maker LoadMaker()
{
    Maker m;
    m.webServer = get(kMaker, QStringLiteral("WebServer"));
    m.mailHost = get(kMaker, QStringLiteral("MailHost"));
    m.mailUser = get(kMaker, QStringLiteral("MailUser"));
    m.mailSender = get(kMaker, QStringLiteral("MailSender"));
    m.mailPassword = makerSecret(false);
    m.memberCheckUrl = get(kMaker, QStringLiteral("MemberCheckUrl"));
    m.logUser = get(kMaker, QStringLiteral("LogUser"));
    m.logPassword = makerSecret(true);
    m.logDatabase = get(kMaker, QStringLiteral("LogDatabase"), QStringLiteral("businesslog"));
    m.logPort = int(VbVal(get(kMaker, QStringLiteral("LogPort"), QStringLiteral("3306"))));
    m.supportTel = get(kMaker, QStringLiteral("SupportTel"));
    return m;
}

void SaveMaker(const Maker& m)
{
    put(kMaker, QStringLiteral("WebServer"), m.webServer);
    put(kMaker, QStringLiteral("MailHost"), m.mailHost);
    put(kMaker, QStringLiteral("MailUser"), m.mailUser);
    put(kMaker, QStringLiteral("MailSender"), m.mailSender);
    storeSecret(QStringLiteral("MakerMailPassword"), m.mailPassword);
    put(kMaker, QStringLiteral("MemberCheckUrl"), m.memberCheckUrl);
    put(kMaker, QStringLiteral("LogUser"), m.logUser);
    storeSecret(QStringLiteral("MakerLogPassword"), m.logPassword);
    put(kMaker, QStringLiteral("LogDatabase"), m.logDatabase);
    put(kMaker, QStringLiteral("LogPort"), QString::number(m.logPort));
    put(kMaker, QStringLiteral("SupportTel"), m.supportTel);
}

QString SenderAddress(const Settings& s) { return s.type == 0 ? LoadMaker().mailSender : s.email; }

QString BodyNotice(const Settings& s)
{
    return s.type == 0 ? QStringLiteral("[본 메일은 회신이 불가능 하므로 담당자에게 전화로 연락 바랍니다.]")
                       : QStringLiteral("[본 메일은 회신이 가능합니다.]");
}

bool IsMailAddress(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QString t = text.trimmed();
    static const QRegularExpression endsDot(QStringLiteral("@.*\\.$"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression dotAfterAt(QStringLiteral("@\\."));
    static const QRegularExpression atThenDot(QStringLiteral("@.*\\."), QRegularExpression::DotMatchesEverythingOption);
    if (endsDot.match(t).hasMatch() || dotAfterAt.match(t).hasMatch() || t.startsWith(QLatin1Char('@')) ||
        !t.contains(QLatin1Char('.')) || !atThenDot.match(t).hasMatch())
        return false;
    // "@*.*" means it begins with "@" and has a dot later; the start test above covers it.
    for (QChar ch : {QChar(' '), QChar(';'), QChar('&')})
        if (t.contains(ch))
            return false;
    return true;
}
}
