#pragma once
// INI files with the rules of profile files: "[section]" lines, "key=value"
// lines, case-insensitive names, code page 949 on disk, comments and unknown
// lines kept as they are when the file is written back.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class IniFile {
public:
    enum class Encoding { Cp949, Utf8 };
    explicit IniFile(QString path, Encoding enc = Encoding::Cp949);
    // Reads the file; a missing file is an empty one.
    bool Load();
    bool Save() const;

    QString Get(const QString& section, const QString& key, const QString& def = {}) const;
    bool Has(const QString& section, const QString& key) const;
    void Set(const QString& section, const QString& key, const QString& value);
    void RemoveKey(const QString& section, const QString& key);
    void RemoveSection(const QString& section);
    QStringList Sections() const;
    QList<QPair<QString, QString>> Keys(const QString& section) const;
    const QString& Path() const { return m_path; }
    // Files written for the owner alone (mode 0600), whatever the umask.
    static bool OwnerOnly(const QString& path);

private:
    struct Line {
        QString raw;      // the line as read, for lines that are no key
        QString key;      // empty for non-key lines
        QString value;
    };
    struct Section {
        QString name;     // empty for lines before the first section
        QList<Line> lines;
    };
    Section* find(const QString& name);
    const Section* find(const QString& name) const;
    QString m_path;
    Encoding m_enc;
    QList<Section> m_sections;
};

namespace modINI {
// Reads one value; the default when the file, section or key is missing.
// Values are trimmed of blanks, and one pair of surrounding quotes is removed.
QString GetIniString(const QString& file, const QString& section, const QString& key,
                     const QString& def = {});
// Writes one value, creating the file and section as needed; returns false
// when the file cannot be written.
bool WriteIniString(const QString& file, const QString& section, const QString& key,
                    const QString& value);
bool DeleteIniKey(const QString& file, const QString& section, const QString& key);
bool DeleteIniSection(const QString& file, const QString& section);
QStringList GetIniSections(const QString& file);
QList<QPair<QString, QString>> GetIniKeys(const QString& file, const QString& section);
}
