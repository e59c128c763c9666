#include "core/util/VbSettings.h"
#include "core/util/AppEnv.h"
#include "core/util/modINI.h"
#include <QFile>

namespace VbSettings {
QString StoreFile(const QString& app)
{
    QString name = app;
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    return AppEnv::SettingsRoot() + QLatin1Char('/') + name + QStringLiteral(".ini");
}

static IniFile open(const QString& app)
{
    IniFile f(StoreFile(app), IniFile::Encoding::Utf8);
    f.Load();
    return f;
}

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& def)
{
    IniFile f = open(app);
    return f.Has(section, key) ? f.Get(section, key) : def;
}

bool SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value)
{
    IniFile f = open(app);
    // Quotes keep blanks and quotes at the ends, which reading would trim.
    bool quote = value != value.trimmed() || value.startsWith(QLatin1Char('"')) ||
                 value.startsWith(QLatin1Char('\''));
    f.Set(section, key, quote ? QLatin1Char('"') + value + QLatin1Char('"') : value);
    return f.Save();
}

void DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    if (section.isEmpty()) {
        QFile::remove(StoreFile(app));
        return;
    }
    IniFile f = open(app);
    if (key.isEmpty())
        f.RemoveSection(section);
    else
        f.RemoveKey(section, key);
    f.Save();
}

QList<QPair<QString, QString>> GetAllSettings(const QString& app, const QString& section)
{
    return open(app).Keys(section);
}
}
