/*
 * Builds on disk what the address tests feed to the program. MakeDb takes the schema and column
 * list from PostFiles, so its files follow the program's own layout; ReadAll passes their bytes to
 * MakeZip, and WriteSum hashes the finished archive, so it has to run after the archive's last
 * change. HttpServer then serves the folder that holds them. A failed ASSERT in a helper leaves
 * only that helper, and the calling test goes on.
 */
#pragma once
// Address files made by the tests themselves: province files and the
// lot-number file as SQLite, zip archives with their checksum files, and a
// plain HTTP server on the loopback address that serves a folder.
#include "address/PostFiles.h"
#include "address/RoadPost.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QKeyEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zip.h>

namespace AddrTest {
// One address in the column order of RoadPost::PostColumns.
using Row = QStringList;

// sqlite3_exec runs several statements separated by semicolons, so a whole schema fits in one
// call.
inline void Exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
}

// A file of the kind with these rows (and, for a province, the version).
inline void MakeDb(const QString& path, PostFiles::Kind kind, const QList<Row>& rows, const QString& ver = "2024-01-01")
{
    // A leftover file would be opened with its old tables and rows still in it.
    QFile::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    Exec(db, PostFiles::SchemaSql(kind));
    const QStringList cols = PostFiles::Columns(kind);
    QStringList marks;
    // One placeholder per column, so three columns would give (?,?,?). Values are bound, not
    // pasted into the SQL, and need no escaping.
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    QStringList quoted;
    for (const QString& c : cols)
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
    const QByteArray sql = QStringLiteral("INSERT INTO Post (%1) VALUES (%2)")
                               .arg(quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK);
    for (const Row& r : rows) {
        // A row shorter than the column list gives empty text for the missing values.
        for (int i = 0; i < cols.size(); ++i) {
            const QByteArray v = r.value(i).toUtf8();
            bool num = false;
            const qint64 n = r.value(i).toLongLong(&num);
            // In a Road file only these six columns are bound as integers. In the first Seoul row,
            // "31" at index 8 becomes the number 31, while "04524" at index 0 is bound as text,
            // since as a number it would lose its leading zero. SQLite counts parameters from 1,
            // hence i + 1. The text is copied (SQLITE_TRANSIENT) because v is gone before the
            // statement is stepped.
            if (kind == PostFiles::Kind::Road && num && (i == 7 || i == 8 || i == 9 || i == 11 || i == 12 || i == 13))
                sqlite3_bind_int64(st, i + 1, n);
            else
                sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        // A statement must be reset before it can take the next row; the old bindings stay but are
        // all overwritten.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // Only a null ver leaves the version row out; an empty string that is not null still adds one.
    if (kind == PostFiles::Kind::Road && !ver.isNull())
        Exec(db, QStringLiteral("INSERT INTO PostVer (ver) VALUES ('%1')").arg(ver));
    sqlite3_close(db);
}

// Between them the rows hold a zero and a non-zero second number ("110", "0" against "12", "3"), a
// road name with a middle dot, and empty last columns.
inline QList<Row> SeoulRows()
{
    return {
        {"04524", "서울특별시", "중구", "소공동", "태평로1가", "", "", "0", "31", "0", "세종대로", "0", "110", "0", "",
         "서울특별시청"},
        {"03172", "서울특별시", "종로구", "사직동", "세종로", "", "", "0", "81", "3", "세종대로", "0", "175", "0", "",
         "세종문화회관"},
        {"06236", "서울특별시", "강남구", "역삼1동", "역삼동", "", "", "0", "737", "0", "테헤란로", "0", "152", "0", "",
         "강남파이낸스센터"},
        {"06234", "서울특별시", "강남구", "역삼1동", "역삼동", "", "", "0", "825", "22", "테헤란로", "1", "151", "0", "",
         ""},
        {"04536", "서울특별시", "중구", "명동", "명동2가", "", "", "0", "25", "2", "청계·을지로", "0", "12", "3", "", ""},
    };
}

// Here index 4 is empty and 5 and 6 are filled, the reverse of the Seoul rows.
inline QList<Row> JejuRows()
{
    return {
        {"63005", "제주특별자치도", "제주시", "애월읍", "", "애월읍", "애월리", "1", "100", "5", "애월해안로", "0", "272",
         "0", "", ""},
        {"63612", "제주특별자치도", "서귀포시", "남원읍", "", "남원읍", "위미리", "0", "3000", "0", "위미중앙로", "0", "10",
         "0", "", "위미상가"},
    };
}

inline QString RegionFile(const char* stem) { return RoadPost::RegionDbPath(QString::fromLatin1(stem)); }

// A file that cannot be opened gives empty bytes, the same as an empty file.
inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Typed into a box key by key, as text (QTest types only ASCII).
inline void TypeText(QWidget* w, const QString& text)
{
    w->setFocus();
    // The key code is 0, so the box has only the event's text to go by. sendEvent returns after
    // the event is handled, so each character is done before the next.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// A zip archive with one member, deflated.
inline void MakeZip(const QString& zipPath, const QString& member, const QByteArray& data)
{
    QFile::remove(zipPath);
    zipFile z = zipOpen64(QFile::encodeName(zipPath).constData(), APPEND_STATUS_CREATE);
    ASSERT_TRUE(z);
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip64(z, member.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 1),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(z, data.constData(), unsigned(data.size())), ZIP_OK);
    zipCloseFileInZip(z);
    // Closing writes the zip's central directory; before this the file is not a readable archive
    // and must not be hashed.
    zipClose(z, nullptr);
}

inline void WriteFile(const QString& path, const QByteArray& data)
{
    // The file is flushed and closed when f goes out of scope, so the caller can read it back at
    // once.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// The checksum file beside an archive ("<sha256>  <name>").
inline void WriteSum(const QString& zipPath, const QByteArray& hex = {})
{
    // An empty hex means the true hash of the archive; a test passes its own digits to make the
    // sum wrong.
    const QByteArray h = hex.isEmpty()
        ? QCryptographicHash::hash(ReadAll(zipPath), QCryptographicHash::Sha256).toHex()
        : hex;
    WriteFile(zipPath + QStringLiteral(".sha256"), h + "  " + QFileInfo(zipPath).fileName().toUtf8() + "\n");
}

// python3's http.server on 127.0.0.1 and a free port, serving root.
class HttpServer {
public:
    explicit HttpServer(const QString& root)
    {
        m_proc.setProcessChannelMode(QProcess::MergedChannels);
        // Port 0 lets the system pick a free port, and -u stops Python from buffering the line
        // that tells which.
        m_proc.start(QStringLiteral("python3"), {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                                                 QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                                 QStringLiteral("--directory"), root, QStringLiteral("0")});
        QByteArray out;
        static const QRegularExpression re(QStringLiteral("port (\\d+)"));
        // Waits up to about ten seconds in steps of 100 ms, gathering the output because the line
        // may come in pieces. If no port is seen, m_port stays 0, which callers have to check.
        for (int i = 0; i < 100 && m_port == 0; ++i) {
            m_proc.waitForReadyRead(100);
            out += m_proc.readAll();
            const auto m = re.match(QString::fromUtf8(out));
            if (m.hasMatch())
                m_port = m.captured(1).toInt();
        }
    }
    ~HttpServer()
    {
        // Waiting after the kill lets the process end before its folder is removed.
        m_proc.kill();
        m_proc.waitForFinished(3000);
    }
    int Port() const { return m_port; }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    QProcess m_proc;
    int m_port = 0;
};
}
