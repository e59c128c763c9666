#include "core/db/SchemaSetup.h"
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include <QDir>
#include <QFile>
#include <mysql.h>

namespace SchemaSetup {
QString SchemaDir()
{
    QString d = QString::fromLocal8Bit(qgetenv("KORVEX_SCHEMA_DIR"));
    if (!d.isEmpty())
        return d;
    return AppEnv::ResourceRoot() + QStringLiteral("/db/schema");
}

QStringList SchemaFiles(const QString& dir)
{
    QDir d(dir);
    QStringList names = d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    QStringList r;
    for (const QString& n : names)
        r << d.absoluteFilePath(n);
    return r;
}

QStringList SplitStatements(const QString& sql)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        QChar c = sql[i];
        QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (!quote.isNull()) {
            cur += c;
            if (c == QLatin1Char('\\') && quote != QLatin1Char('`')) {
                if (i + 1 < sql.size())
                    cur += sql[++i];
            } else if (c == quote) {
                if (next == quote) {
                    cur += sql[++i];
                } else {
                    quote = QChar();
                }
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-') &&
                   (i + 2 >= sql.size() || sql[i + 2].isSpace())) {
            while (i < sql.size() && sql[i] != QLatin1Char('\n'))
                ++i;
            cur += QLatin1Char('\n');
        } else if (c == QLatin1Char('#')) {
            while (i < sql.size() && sql[i] != QLatin1Char('\n'))
                ++i;
            cur += QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 1;
            cur += QLatin1Char(' ');
        } else if (c == QLatin1Char(';')) {
            if (!cur.trimmed().isEmpty())
                out << cur.trimmed();
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

bool Apply(MYSQL* conn, QString* err, const QString& dir)
{
    for (const QString& path : SchemaFiles(dir)) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            if (err)
                *err = QStringLiteral("스키마 파일을 읽을 수 없습니다: ") + path;
            return false;
        }
        const QStringList stmts = SplitStatements(QString::fromUtf8(f.readAll()));
        for (const QString& s : stmts) {
            QByteArray b = Cp949::FromUnicode(s);
            if (mysql_real_query(conn, b.constData(), b.size()) != 0) {
                if (err)
                    *err = QStringLiteral("%1: %2\n%3")
                               .arg(QDir(dir).relativeFilePath(path),
                                    Cp949::ToUnicode(QByteArray(mysql_error(conn))), s);
                return false;
            }
            // Drain any result so that the connection is ready for the next one.
            if (MYSQL_RES* r = mysql_store_result(conn))
                mysql_free_result(r);
        }
    }
    return true;
}

bool CreateDatabase(MYSQL* conn, const QString& name, QString* err)
{
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 0x7f) {
            if (err)
                *err = QStringLiteral("데이터베이스 이름이 올바르지 않습니다: ") + name;
            return false;
        }
    QByteArray q = "CREATE DATABASE IF NOT EXISTS `" + name.toLatin1() +
                   "` DEFAULT CHARACTER SET euckr COLLATE euckr_korean_ci";
    if (mysql_real_query(conn, q.constData(), q.size()) != 0) {
        if (err)
            *err = QString::fromLocal8Bit(mysql_error(conn));
        return false;
    }
    return true;
}
}
