#include "core/db/ServerOptionFiles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace ServerOptionFiles {
namespace {
// The groups the server reads (with a version of its own after a '-').
bool serverGroup(const QByteArray& group)
{
    static const QRegularExpression names(QStringLiteral("^(mysqld|mariadbd|mariadb|server|client-server|galera)(-[0-9.]+)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return names.match(QString::fromLatin1(group)).hasMatch();
}

// What follows '#' outside quotes is a comment.
QByteArray withoutEndComment(const QByteArray& line)
{
    char quote = 0;
    bool escape = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if ((ch == '\'' || ch == '"') && !escape) {
            if (!quote)
                quote = ch;
            else if (quote == ch)
                quote = 0;
        }
        if (!quote && ch == '#')
            return line.left(i);
        escape = quote && ch == '\\' && !escape;
    }
    return line;
}

QByteArray unquoted(QByteArray v)
{
    if (v.size() > 1 && (v.front() == '"' || v.front() == '\'') && v.front() == v.back())
        v = v.mid(1, v.size() - 2);
    QByteArray out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] != '\\' || i + 1 == v.size()) {
            out += v[i];
            continue;
        }
        switch (const char next = v[++i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 's': out += ' '; break;
        case '"': case '\'': case '\\': out += next; break;
        default: out += '\\'; out += next; break;
        }
    }
    return out;
}

// A directive's argument: "!include FILE", "!includedir DIR".
bool directive(const QByteArray& line, const char* keyword, QByteArray* arg)
{
    const QByteArray k(keyword);
    if (!line.startsWith(k) || line.size() <= k.size() || !QChar::isSpace(uchar(line[k.size()])))
        return false;
    *arg = line.mid(k.size()).trimmed();
    return !arg->isEmpty();
}

void readFile(const QString& file, int depth, QList<Line>* out)
{
    // As the server: world-writable files are not taken.
    const QFileInfo info(file);
    if (info.isFile() && info.permissions().testFlag(QFileDevice::WriteOther))
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = f.readAll().split('\n');
    bool read = false;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            continue;
        if (line.startsWith('!')) {
            if (depth >= 10)
                continue;
            const QByteArray d = line.mid(1).trimmed();
            QByteArray arg;
            if (directive(d, "includedir", &arg)) {
                const QString dir = QFile::decodeName(arg);
                QStringList names = QDir(dir).entryList({QStringLiteral("*.cnf")},
                                                        QDir::Files | QDir::Hidden | QDir::CaseSensitive, QDir::NoSort);
                std::sort(names.begin(), names.end(),
                          [](const QString& a, const QString& b) { return QFile::encodeName(a) < QFile::encodeName(b); });
                for (const QString& name : names)
                    readFile(dir + QLatin1Char('/') + name, depth + 1, out);
            } else if (directive(d, "include", &arg)) {
                readFile(QFile::decodeName(arg), depth + 1, out);
            }
            continue;
        }
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            read = end > 0 && serverGroup(line.mid(1, end - 1).trimmed());
            continue;
        }
        if (!read)
            continue;
        const QByteArray option = withoutEndComment(line);
        const qsizetype eq = option.indexOf('=');
        Line l;
        l.file = file;
        l.number = int(n + 1);
        l.text = QString::fromLocal8Bit(line);
        l.name = QString::fromLocal8Bit(option.left(eq < 0 ? option.size() : eq).trimmed()).toLower();
        l.name.replace(QLatin1Char('_'), QLatin1Char('-'));
        if (l.name.startsWith(QLatin1String("loose-")))
            l.name.remove(0, 6);
        if (eq >= 0)
            l.value = QString::fromLocal8Bit(unquoted(option.mid(eq + 1).trimmed()));
        out->append(l);
    }
}
}

QList<Line> Read(const QString& file)
{
    QList<Line> out;
    readFile(file, 0, &out);
    return out;
}

QString Named(const QString& name, const QStringList& options)
{
    if (name.isEmpty())
        return {};
    if (options.contains(name))
        return name;
    QString found;
    for (const QString& o : options)
        if (o.startsWith(name)) {
            if (!found.isEmpty())
                return {};
            found = o;
        }
    return found;
}
}
