/*
 * Walks an option file and, recursively, what it includes, appending the options of the server's
 * groups to one flat list in reading order. readFile drives it: serverLines cuts the text,
 * directive and serverGroup classify a line, withoutEndComment and unquoted prepare name and
 * value. Places where reading stops early are noted in the optional leftOut list. Named works
 * apart from this, on names in the form Read yields.
 */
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
    // Anchored at both ends: "mysqld-10.6" matches, "mysqld_safe" and "client" do not.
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
        // A backslash escapes only inside quotes, and an escaped one does not escape in turn: in
        // "a\\" the second backslash clears the flag, so the closing quote still counts.
        escape = quote && ch == '\\' && !escape;
    }
    return line;
}

QByteArray unquoted(QByteArray v)
{
    // Only a matching pair around the whole value is removed; a lone quote character stays.
    if (v.size() > 1 && (v.front() == '"' || v.front() == '\'') && v.front() == v.back())
        v = v.mid(1, v.size() - 2);
    QByteArray out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept; an unknown pair such as
        // \d keeps both characters.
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
    // The blank after the keyword is required, so "includedir /x" is not taken for "include" with
    // the argument "dir /x".
    if (!line.startsWith(k) || line.size() <= k.size() || !QChar::isSpace(uchar(line[k.size()])))
        return false;
    *arg = line.mid(k.size()).trimmed();
    return !arg->isEmpty();
}

// The file's lines as the server reads them: at most 4094 bytes at a time,
// so that the rest of a longer line is a line of its own; each with its
// line in the file, from 1.
QList<std::pair<QByteArray, int>> serverLines(const QByteArray& text)
{
    constexpr qsizetype kChunk = 4094;
    QList<std::pair<QByteArray, int>> out;
    int number = 1;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype nl = text.indexOf('\n', at);
        // The newline stays in its chunk, which is how the count below knows the line has ended. A
        // line of 5000 bytes gives chunks of 4094 and 906 bytes, both with the same number.
        const qsizetype end = std::min(nl < 0 ? text.size() : nl + 1, at + kChunk);
        out.append({text.mid(at, end - at), number});
        if (text[end - 1] == '\n')
            ++number;
        at = end;
    }
    return out;
}

void readFile(const QString& file, int depth, QList<Line>* out, QList<LeftOut>* leftOut)
{
    // Returns nothing, so "return left(...)" both notes the reason and ends this file; the files
    // that include it read on.
    auto left = [&](int number, const QByteArray& text, LeftOut::Why why) {
        if (leftOut)
            leftOut->append({file, number, QString::fromLocal8Bit(text), why});
    };
    const QFileInfo info(file);
    if (!info.exists())
        return left(0, {}, LeftOut::Unreadable);  // a link to nothing
    if (!info.isFile())
        return;  // a folder: nothing the server reads
    // As the server: world-writable files are not taken.
    if (info.permissions().testFlag(QFileDevice::WriteOther))
        return left(0, {}, LeftOut::WorldWritable);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return left(0, {}, LeftOut::Unreadable);
    // Kept per file: an included file must open a group of its own, and the group open here still
    // holds after the include.
    bool inGroup = false, read = false;
    for (const auto& [chunk, number] : serverLines(f.readAll())) {
        const QByteArray line = chunk.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            continue;
        if (line.startsWith('!')) {
            // Ends the recursion when files include each other; deeper directives are passed over
            // and the file's other lines are still read.
            if (depth >= 10)
                continue;
            const QByteArray d = line.mid(1).trimmed();
            QByteArray arg;
            // The server stops reading the file at one without its argument.
            if (d == "include" || d == "includedir")
                return left(number, line, LeftOut::BadDirective);
            if (directive(d, "includedir", &arg)) {
                const QString dir = QFile::decodeName(arg);
                // The server stops reading the file at a folder it cannot list.
                if (!QFileInfo(dir).isDir() || !QDir(dir).isReadable())
                    return left(number, line, LeftOut::MissingDir);
                QStringList names = QDir(dir).entryList({QStringLiteral("*.cnf")},
                                                        // System: a link to nothing too
                                                        QDir::Files | QDir::System | QDir::Hidden | QDir::CaseSensitive,
                                                        QDir::NoSort);
                // Sorted by the bytes of the encoded names, not by locale, because the order
                // decides which of two equal options comes later and wins.
                std::sort(names.begin(), names.end(),
                          [](const QString& a, const QString& b) { return QFile::encodeName(a) < QFile::encodeName(b); });
                for (const QString& name : names)
                    readFile(dir + QLatin1Char('/') + name, depth + 1, out, leftOut);
            } else if (directive(d, "include", &arg)) {
                const QString included = QFile::decodeName(arg);
                // A link whose target is gone fails exists() but is passed on, so readFile reports
                // it as Unreadable under its own name and not as Missing here.
                if (!QFileInfo(included).isSymLink() && !QFileInfo::exists(included))
                    left(number, line, LeftOut::Missing);
                else
                    readFile(included, depth + 1, out, leftOut);
            }
            continue;
        }
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            if (end < 0)
                return left(number, line, LeftOut::BadGroup);
            // Stays set for the rest of the file, while read is decided anew at each group line.
            inGroup = true;
            read = serverGroup(line.mid(1, end - 1).trimmed());
            continue;
        }
        // A BOM hides the '[' of a first group line from the test above, so such a file ends up
        // here.
        if (!inGroup)
            return left(number, line, line.startsWith("\xEF\xBB\xBF") ? LeftOut::Bom : LeftOut::BeforeGroup);
        if (!read)
            continue;
        // The comment goes before '=' is looked for, so "skip-x # a=b" is an option without a
        // value; text still shows the whole line.
        const QByteArray option = withoutEndComment(line);
        const qsizetype eq = option.indexOf('=');
        Line l;
        l.file = file;
        l.number = number;
        l.text = QString::fromLocal8Bit(line);
        l.name = QString::fromLocal8Bit(option.left(eq < 0 ? option.size() : eq).trimmed()).toLower();
        // Must precede the prefix test, so that "Loose_Max_Connections" becomes "max-connections".
        l.name.replace(QLatin1Char('_'), QLatin1Char('-'));
        if (l.name.startsWith(QLatin1String("loose-")))
            l.name.remove(0, 6);
        if (eq >= 0)
            l.value = QString::fromLocal8Bit(unquoted(option.mid(eq + 1).trimmed()));
        out->append(l);
    }
}
}

QList<Line> Read(const QString& file, QList<LeftOut>* leftOut)
{
    QList<Line> out;
    readFile(file, 0, &out, leftOut);
    return out;
}

QString Named(const QString& name, const QStringList& options)
{
    if (name.isEmpty())
        return {};
    // An exact name wins even when it also begins another: with "port" and "port-x", "port" is
    // found, while "por" fits both and gives empty.
    if (options.contains(name))
        return name;
    QString found;
    for (const QString& o : options)
        if (o.startsWith(name)) {
            // A second hit ends the search, also when it is the same option listed twice, so
            // options should hold each name once.
            if (!found.isEmpty())
                return {};
            found = o;
        }
    return found;
}
}
