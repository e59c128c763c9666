#include "core/util/modINI.h"
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

IniFile::IniFile(QString path, Encoding enc) : m_path(std::move(path)), m_enc(enc) {}

bool IniFile::Load()
{
    m_sections.clear();
    m_sections.append(Section{});
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return !f.exists();
    QByteArray data = f.readAll();
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QString text = m_enc == Encoding::Utf8 ? QString::fromUtf8(data) : Cp949::ToUnicode(data);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString raw = lines[i];
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        if (i == lines.size() - 1 && raw.isEmpty())
            break;
        QString t = raw.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            Section s;
            s.name = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
            m_sections.append(s);
            continue;
        }
        Line l;
        l.raw = raw;
        qsizetype eq = raw.indexOf(QLatin1Char('='));
        if (eq > 0 && !t.startsWith(QLatin1Char(';'))) {
            l.key = raw.left(eq).trimmed();
            l.value = raw.mid(eq + 1);
        }
        m_sections.last().lines.append(l);
    }
    return true;
}

bool IniFile::Save() const
{
    QString out;
    for (const Section& s : m_sections) {
        if (!s.name.isEmpty() || &s != &m_sections.first())
            out += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        for (const Line& l : s.lines)
            out += (l.key.isEmpty() ? l.raw : l.key + QLatin1Char('=') + l.value) + QStringLiteral("\r\n");
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Set on the new copy before it takes the file's place, so that a sealed
    // password never stands in a file others may read, not even for a moment.
    if (OwnerOnly(m_path) && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    f.write(m_enc == Encoding::Utf8 ? out.toUtf8() : Cp949::FromUnicode(out));
    return f.commit();
}

bool IniFile::OwnerOnly(const QString& path)
{
    // The settings store and the data root's config.ini hold sealed secrets
    // and session ids; shared files (forms, layouts) keep the usual mode.
    const QString file = QFileInfo(path).absoluteFilePath();
    const QString settings = QFileInfo(AppEnv::SettingsRoot()).absoluteFilePath() + QLatin1Char('/');
    return file.startsWith(settings) ||
           file == QFileInfo(AppEnv::AppFile(QStringLiteral("config.ini"))).absoluteFilePath();
}

IniFile::Section* IniFile::find(const QString& name)
{
    for (Section& s : m_sections)
        if (!s.name.isEmpty() && s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::find(const QString& name) const
{
    return const_cast<IniFile*>(this)->find(name);
}

static QString cleanValue(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) ||
                          (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
        v = v.mid(1, v.size() - 2);
    return v;
}

QString IniFile::Get(const QString& section, const QString& key, const QString& def) const
{
    if (const Section* s = find(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0)
                return cleanValue(l.value);
    return def;
}

bool IniFile::Has(const QString& section, const QString& key) const
{
    if (const Section* s = find(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

void IniFile::Set(const QString& section, const QString& key, const QString& value)
{
    if (m_sections.isEmpty())
        m_sections.append(Section{});
    Section* s = find(section);
    if (!s) {
        m_sections.append(Section{section, {}});
        s = &m_sections.last();
    }
    for (Line& l : s->lines)
        if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0) {
            l.value = value;
            return;
        }
    // New keys go after the last key of the section, before trailing blank lines.
    qsizetype at = s->lines.size();
    while (at > 0 && s->lines[at - 1].key.isEmpty() && s->lines[at - 1].raw.trimmed().isEmpty())
        --at;
    s->lines.insert(at, Line{QString(), key, value});
}

void IniFile::RemoveKey(const QString& section, const QString& key)
{
    if (Section* s = find(section))
        s->lines.removeIf([&](const Line& l) {
            return !l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0;
        });
}

void IniFile::RemoveSection(const QString& section)
{
    m_sections.removeIf([&](const Section& s) {
        return !s.name.isEmpty() && s.name.compare(section, Qt::CaseInsensitive) == 0;
    });
}

QStringList IniFile::Sections() const
{
    QStringList r;
    for (const Section& s : m_sections)
        if (!s.name.isEmpty())
            r << s.name;
    return r;
}

QList<QPair<QString, QString>> IniFile::Keys(const QString& section) const
{
    QList<QPair<QString, QString>> r;
    if (const Section* s = find(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty())
                r.append({l.key, cleanValue(l.value)});
    return r;
}

namespace modINI {
QString GetIniString(const QString& file, const QString& section, const QString& key,
                     const QString& def)
{
    IniFile f(file);
    f.Load();
    return f.Get(section, key, def);
}

bool WriteIniString(const QString& file, const QString& section, const QString& key,
                    const QString& value)
{
    IniFile f(file);
    if (!f.Load())
        return false;
    f.Set(section, key, value);
    return f.Save();
}

bool DeleteIniKey(const QString& file, const QString& section, const QString& key)
{
    IniFile f(file);
    if (!f.Load())
        return false;
    f.RemoveKey(section, key);
    return f.Save();
}

bool DeleteIniSection(const QString& file, const QString& section)
{
    IniFile f(file);
    if (!f.Load())
        return false;
    f.RemoveSection(section);
    return f.Save();
}

QStringList GetIniSections(const QString& file)
{
    IniFile f(file);
    f.Load();
    return f.Sections();
}

QList<QPair<QString, QString>> GetIniKeys(const QString& file, const QString& section)
{
    IniFile f(file);
    f.Load();
    return f.Keys(section);
}
}
