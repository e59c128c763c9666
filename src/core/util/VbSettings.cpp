/*
 * Reads and writes single settings by loading the INI file anew on each call, so no copy is held
 * between calls and a successful save is seen by the next read. SaveSetting chooses between a
 * plain, a quoted and an escaped form of the value; GetSetting and GetAllSettings undo the escaped
 * form through decodeLines.
 */
#include "core/util/VbSettings.h"
#include "core/util/AppEnv.h"
#include "core/util/modINI.h"
#include <QFile>

namespace VbSettings {
QString StoreFile(const QString& app)
{
    QString name = app;
    // Path separators and control characters would break the file name or lead out of the settings
    // folder: "a/b" becomes "a_b.ini".
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    return AppEnv::SettingsRoot() + QLatin1Char('/') + name + QStringLiteral(".ini");
}

// A line of the file holds one value, so a text of several lines is kept in a
// marked, escaped form; a plain value that looks marked is escaped too, so
// every value reads back exactly as it was saved.
static const QString kLines = QStringLiteral("@Lines(");

static QString encodeLines(const QString& value)
{
    QString out = kLines;
    for (QChar c : value) {
        // The backslash must be doubled as well, or a typed backslash followed by "n" would read
        // back as a line break.
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else
            out += c;
    }
    return out + QLatin1Char(')');
}

static QString decodeLines(const QString& stored)
{
    // Both the marker and the closing bracket are required; any other text is a plain value and
    // passes unchanged.
    if (!stored.startsWith(kLines) || !stored.endsWith(QLatin1Char(')')))
        return stored;
    const QString body = stored.mid(kLines.size(), stored.size() - kLines.size() - 1);
    QString out;
    for (int i = 0; i < body.size(); ++i) {
        if (body[i] == QLatin1Char('\\') && i + 1 < body.size()) {
            // Apart from r and n, the character after a backslash stands for itself, which turns a
            // doubled backslash into one.
            const QChar n = body[++i];
            out += n == QLatin1Char('r') ? QChar(QLatin1Char('\r')) : n == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : n;
        } else {
            out += body[i];
        }
    }
    return out;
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
    // Asking Has first keeps a stored empty value apart from a missing key: only the latter gives
    // def.
    return f.Has(section, key) ? decodeLines(f.Get(section, key)) : def;
}

bool SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value)
{
    IniFile f = open(app);
    // The last test keeps "@Lines(x)" intact: it is stored as "@Lines(@Lines(x))", and decoding
    // strips just the outer pair.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) || value.startsWith(kLines)) {
        f.Set(section, key, encodeLines(value));
        return f.Save();
    }
    // Quotes keep blanks and quotes at the ends, which reading would trim.
    bool quote = value != value.trimmed() || value.startsWith(QLatin1Char('"')) ||
                 value.startsWith(QLatin1Char('\''));
    f.Set(section, key, quote ? QLatin1Char('"') + value + QLatin1Char('"') : value);
    return f.Save();
}

void DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    // The section is tested before the key, so with an empty section the file goes even if a key
    // was given.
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
    auto keys = open(app).Keys(section);
    for (auto& kv : keys)
        kv.second = decodeLines(kv.second);
    return keys;
}
}
