/*
 * Builds local SQLite address files and swaps each one in only when it is whole. InstallArchive
 * drives the work: it downloads a checksum and an archive, compares them, and then either installs
 * the SQLite file found inside or passes the Access file to ImportMdb. There the output of
 * mdb-export flows through RunExport and CsvReader into RowInserter, row by row, inside one
 * transaction. Both ways write to a .part file beside the target, pass VerifyDb and end in
 * Replace, in that order. A failing step returns false, and its reason travels back through why.
 */
#include "address/PostFiles.h"
#include "address/RoadPost.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <sqlite3.h>
#include <unzip.h>

#include <functional>
#include <memory>

namespace PostFiles {
namespace {
void Say(QString* why, const QString& t)
{
    // Callers may pass no string for the reason, as DownloadFile's default does.
    if (why)
        *why = t;
}

// Owns one SQLite handle and closes it at scope end. Pass it by reference, since a copy would
// close the same handle twice. Statements must be finalized first, or sqlite3_close refuses with
// SQLITE_BUSY.
struct Db {
    sqlite3* h = nullptr;
    ~Db()
    {
        if (h)
            sqlite3_close(h);
    }
    // sqlite3_exec runs the statements in the text in turn and stops at the first that fails, so a
    // whole schema can go in one call.
    bool Exec(const QString& sql)
    {
        return sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    QString Error() const { return QString::fromUtf8(sqlite3_errmsg(h)); }
};

// mdb-export's CSV, read as it comes: comma separated, texts in double
// quotes with the quote doubled inside; a quoted field may hold line breaks.
// The delimiters are ASCII, so a chunk may end inside a UTF-8 character: a
// cell is decoded only when it is whole.
class CsvReader {
public:
    // Hands each complete row to onRow; false from it stops the reading.
    explicit CsvReader(std::function<bool(const QStringList&)> onRow) : m_onRow(std::move(onRow)) {}
    // The state is kept in members between calls, so a chunk may break off anywhere. For "a""b",c
    // and a line feed, the second quote only sets m_quoteSeen, the third proves it was a doubled
    // one and adds a quote to the cell, and the comma after the fourth ends the quoted part; the
    // row is a"b and c.
    bool Feed(const QByteArray& bytes)
    {
        for (const char c : bytes) {
            if (m_quoted) {
                if (m_quoteSeen) {
                    m_quoteSeen = false;
                    if (c == '"') {
                        m_cell += c;
                        continue;
                    }
                    // The quote before this character closed the field, so the character falls
                    // through and is handled below as an ordinary one.
                    m_quoted = false;
                } else if (c == '"') {
                    m_quoteSeen = true;
                    continue;
                } else {
                    m_cell += c;
                    continue;
                }
            }
            if (c == '"') {
                m_quoted = true;
                m_any = true;
            } else if (c == ',') {
                EndCell();
                m_any = true;
            } else if (c == '\n') {
                EndCell();
                if (!EndRow())
                    return false;
            } else if (c != '\r') {
                // Carriage returns outside quotes are dropped, so CRLF and LF line ends read
                // alike; inside quotes they stay in the cell.
                m_cell += c;
                m_any = true;
            }
        }
        return true;
    }
    // Call once after the last Feed: it delivers a last row that has no line feed. After a final
    // line feed m_any is false and m_row is empty, so no extra empty row appears.
    bool Finish()
    {
        if (m_any || !m_row.isEmpty()) {
            EndCell();
            return EndRow();
        }
        return true;
    }

private:
    void EndCell()
    {
        m_row << QString::fromUtf8(m_cell);
        m_cell.clear();
    }
    bool EndRow()
    {
        const bool go = m_onRow(m_row);
        m_row.clear();
        m_any = false;
        return go;
    }
    std::function<bool(const QStringList&)> m_onRow;
    QStringList m_row;
    QByteArray m_cell;
    bool m_quoted = false, m_quoteSeen = false, m_any = false;
};

// Runs mdb-export on one table and hands its rows (the header first) to
// onRow as they arrive; a stuck export is killed at the deadline.
bool RunExport(const QString& mdbPath, const QString& table, const QDeadlineTimer& deadline,
               const std::function<bool(const QStringList&)>& onRow, QString* why)
{
    QProcess p;
    p.start(QStringLiteral("mdb-export"), {mdbPath, table});
    if (!p.waitForStarted(10000)) {
        Say(why, QStringLiteral("mdb-export를 실행할 수 없습니다."));
        return false;
    }
    p.closeWriteChannel();
    bool rowsOk = true, any = false;
    CsvReader csv([&](const QStringList& row) {
        any = true;
        return rowsOk = onRow(row);
    });
    // The wait after the kill lets the process end before p is destroyed.
    auto stop = [&] {
        p.kill();
        p.waitForFinished(5000);
    };
    while (p.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            stop();
            Say(why, QStringLiteral("[%1] 테이블을 읽는 mdb-export가 제한 시간 안에 끝나지 않아 중지했습니다.").arg(table));
            return false;
        }
        // Wakes at least once a second to test the deadline again. The lower bound of 1 matters
        // because a negative time means waiting without limit.
        p.waitForReadyRead(int(qMin<qint64>(1000, qMax<qint64>(1, deadline.remainingTime()))));
        if (!csv.Feed(p.readAllStandardOutput())) {
            // The row handler has refused a row and set its own reason, so the export is stopped
            // without a message here.
            stop();
            return false;
        }
    }
    // Output that arrived just before the process ended is still buffered, so it is read once more
    // before the last row is closed.
    if (!csv.Feed(p.readAllStandardOutput()) || !csv.Finish())
        return false;
    // Rows may already be inserted when a bad exit shows up; ImportMdb then drops the whole .part
    // file.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        Say(why, QStringLiteral("[%1] 테이블을 읽을 수 없습니다: %2")
                     .arg(table, QString::fromUtf8(p.readAllStandardError()).trimmed()));
        return false;
    }
    if (!any) {
        Say(why, QStringLiteral("[%1] 테이블의 머리글이 없습니다.").arg(table));
        return false;
    }
    return rowsOk;
}

// c is a position in the column list, not a name. For PostVer the list holds only ver, so position
// 0 is tested there as well. Lot files have text columns throughout.
bool IsIntegerColumn(Kind kind, int c)
{
    using namespace RoadPost;
    return kind == Kind::Road && (c == cSan || c == cJibun1 || c == cJibun2 || c == cUnder || c == cBldg1 || c == cBldg2);
}

// Inserts the rows of one table as mdb-export hands them over, by their
// header names; columns the file lacks keep their defaults.
class RowInserter {
public:
    RowInserter(Db& db, QString table, QStringList columns, Kind kind, QString* why)
        : m_db(db), m_table(std::move(table)), m_columns(std::move(columns)), m_kind(kind), m_why(why)
    {
    }
    // Must run before the Db closes; CopyTable sees to this by keeping the inserter in its own
    // scope.
    ~RowInserter()
    {
        if (m_st)
            sqlite3_finalize(m_st);
    }
    // The first row is the header and only prepares the statement; later rows are bound and run.
    // False stops the export, with the reason in why.
    bool Row(const QStringList& row)
    {
        if (!m_st)
            return Prepare(row);
        // A blank line arrives from CsvReader as one empty cell and is no record. In PostVer, with
        // its single column, an empty ver is skipped the same way.
        if (row.size() == 1 && row[0].isEmpty())
            return true;
        // Parameters count from 1 and exist only for columns the file has, so b moves on only
        // after a bind, apart from i.
        int b = 1;
        for (int i = 0; i < m_columns.size(); ++i) {
            if (m_from[i] < 0)
                continue;
            // A row shorter than the header gives empty text here, which is stored as 0 or as
            // empty text.
            const QString v = row.value(m_from[i]);
            if (IsIntegerColumn(m_kind, i)) {
                // By way of double, a number written as 12.0 still becomes 12; text that is no
                // number becomes 0.
                sqlite3_bind_int64(m_st, b++, qint64(v.toDouble()));
            } else {
                const QByteArray u = v.trimmed().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, since u is gone before the step.
                sqlite3_bind_text(m_st, b++, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            }
        }
        const bool ok = sqlite3_step(m_st) == SQLITE_DONE;
        if (!ok)
            Say(m_why, m_db.Error());
        // Without the reset the statement would not accept new values for the next row.
        sqlite3_reset(m_st);
        return ok;
    }

private:
    // Fills m_from in step with m_columns: the position in the export, or -1 for a column the
    // header lacks. For a lot file with the header ZIPCODE,DONG it becomes 0, -1, -1, 1, -1, and
    // the statement names two columns with two placeholders. Header names must match exactly,
    // letter case included.
    bool Prepare(const QStringList& head)
    {
        QStringList names, marks;
        for (const QString& c : m_columns) {
            m_from << head.indexOf(c);
            if (m_from.last() >= 0) {
                names << QLatin1Char('[') + c + QLatin1Char(']');
                marks << QStringLiteral("?");
            }
        }
        if (names.isEmpty()) {
            Say(m_why, QStringLiteral("[%1] 테이블에 읽을 열이 없습니다.").arg(m_table));
            return false;
        }
        const QByteArray sql =
            (QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(m_table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))))
                .toUtf8();
        if (sqlite3_prepare_v2(m_db.h, sql.constData(), -1, &m_st, nullptr) != SQLITE_OK) {
            Say(m_why, m_db.Error());
            m_st = nullptr;
            return false;
        }
        return true;
    }
    Db& m_db;
    QString m_table;
    QStringList m_columns;
    Kind m_kind;
    QString* m_why;
    QList<int> m_from;
    sqlite3_stmt* m_st = nullptr;
};

// Fills the new file's table from the Access file's table of that name.
bool CopyTable(Db& db, const QString& mdbPath, const QString& table, const QStringList& columns, Kind kind,
               const QDeadlineTimer& deadline, QString* why)
{
    RowInserter ins(db, table, columns, kind, why);
    return RunExport(mdbPath, table, deadline, [&](const QStringList& row) { return ins.Row(row); }, why);
}

// The .part file sits in the target's folder, hence on the same file system, so a rename can swap
// it in without copying.
QString PartPath(const QString& target) { return target + QStringLiteral(".part"); }

// Moves the finished file over the target in one rename.
bool Replace(const QString& part, const QString& target, QString* why)
{
    // QFile::rename refuses an existing target, while the POSIX call replaces it in one step, so a
    // reader finds either the old file or the new one.
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(part);
        Say(why, QStringLiteral("파일을 바꿀 수 없습니다: ") + target);
        return false;
    }
    return true;
}
}

// The order counts: RowInserter and IsIntegerColumn work by position. VerifyDb requires every name
// listed here to be present.
QStringList Columns(Kind kind)
{
    if (kind == Kind::Road)
        return RoadPost::PostColumns();
    return {QStringLiteral("ZIPCODE"), QStringLiteral("SIDO"), QStringLiteral("GUGUN"), QStringLiteral("DONG"),
            QStringLiteral("BUNJI")};
}

// The Post columns have defaults because RowInserter leaves out those the Access file lacks.
QString SchemaSql(Kind kind)
{
    if (kind == Kind::Road)
        return RoadPost::PostSchemaSql();
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Post (ZIPCODE TEXT NOT NULL DEFAULT '', SIDO TEXT NOT NULL DEFAULT '', "
        "GUGUN TEXT NOT NULL DEFAULT '', DONG TEXT NOT NULL DEFAULT '', BUNJI TEXT NOT NULL DEFAULT '');"
        "CREATE INDEX IF NOT EXISTS ix_lot_zip ON Post (ZIPCODE);"
        "CREATE INDEX IF NOT EXISTS ix_lot_sido ON Post (SIDO);"
        "CREATE INDEX IF NOT EXISTS ix_lot_gugun ON Post (GUGUN);"
        "CREATE INDEX IF NOT EXISTS ix_lot_dong ON Post (DONG);"
        "CREATE INDEX IF NOT EXISTS ix_lot_bunji ON Post (BUNJI);");
}

// Fills the .part file in an inner scope, so that the handle is closed before the file is verified
// through a new connection and renamed.
bool ImportMdb(const QString& mdbPath, const QString& target, Kind kind, QString* why, int deadlineMs)
{
    if (!QFileInfo(mdbPath).isFile()) {
        Say(why, QStringLiteral("파일이 없습니다: ") + mdbPath);
        return false;
    }
    const QString part = PartPath(target);
    // A leftover .part file would keep its old rows, since the schema uses IF NOT EXISTS and would
    // accept the existing tables.
    QFile::remove(part);
    {
        Db db;
        if (sqlite3_open(QFile::encodeName(part).constData(), &db.h) != SQLITE_OK) {
            Say(why, QStringLiteral("파일을 만들 수 없습니다: ") + part);
            QFile::remove(part);
            return false;
        }
        // Every row goes in as it is read, in one transaction of the new file;
        // one deadline covers both exports.
        const QDeadlineTimer deadline(deadlineMs);
        bool ok = db.Exec(QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN")) &&
                  db.Exec(SchemaSql(kind)) &&
                  CopyTable(db, mdbPath, QStringLiteral("Post"), Columns(kind), kind, deadline, why);
        if (ok && kind == Kind::Road)
            ok = CopyTable(db, mdbPath, QStringLiteral("PostVer"), {QStringLiteral("ver")}, kind, deadline, why);
        if (ok && !db.Exec(QStringLiteral("COMMIT"))) {
            Say(why, db.Error());
            ok = false;
        }
        if (!ok) {
            // Closed by hand so that the file can be removed at once; the null keeps the
            // destructor from closing it again.
            sqlite3_close(db.h);
            db.h = nullptr;
            QFile::remove(part);
            return false;
        }
    }
    if (!VerifyDb(part, kind, why)) {
        QFile::remove(part);
        return false;
    }
    return Replace(part, target, why);
}

// Selects every expected column, so a missing table or column fails at prepare, and a single step
// shows whether a row exists. PostVer is not looked at.
bool VerifyDb(const QString& path, Kind kind, QString* why)
{
    Db db;
    // Read-only also means that a missing file is an error rather than a new empty database.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db.h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        Say(why, QStringLiteral("주소 DB를 열 수 없습니다."));
        return false;
    }
    QStringList cols;
    for (const QString& c : Columns(kind))
        cols << QLatin1Char('[') + c + QLatin1Char(']');
    const QByteArray sql =
        (QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM Post LIMIT 1")).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        Say(why, QStringLiteral("주소 DB의 Post 테이블을 읽을 수 없습니다: ") + db.Error());
        return false;
    }
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) {
        Say(why, QStringLiteral("주소 DB에 주소가 없습니다."));
        return false;
    }
    return true;
}

// path must bring its own leading slash: a server ending in two slashes and the path /a.zip are
// joined with one. A server without a scheme yields no host and is refused. url is set only on
// success.
bool ServerUrl(const QString& server, const QString& path, QString* url, QString* why)
{
    QString base = server.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl u(base + path);
    if (!u.isValid() || u.host().isEmpty()) {
        Say(why, QStringLiteral("다운로드 서버 주소가 올바르지 않습니다: ") + server);
        return false;
    }
    const QString host = u.host();
    // QUrl gives an IPv6 host without its square brackets, hence the bare ::1.
    const bool local = host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1");
    if (u.scheme() != QLatin1String("https") && !(u.scheme() == QLatin1String("http") && local)) {
        Say(why, QStringLiteral("다운로드 서버는 https 주소여야 합니다: ") + server);
        return false;
    }
    *url = u.toString();
    return true;
}

bool DownloadFile(const QString& url, const QString& file, QString* why)
{
    QNetworkAccessManager nam;
    QNetworkRequest req{QUrl(url)};
    // Follows redirects, but not from https down to http.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setTransferTimeout(60000);
    // QSaveFile writes to a temporary file, so an existing file stays until commit succeeds.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        Say(why, QStringLiteral("파일을 만들 수 없습니다: ") + file);
        return false;
    }
    QNetworkReply* reply = nam.get(req);
    qint64 got = 0;
    bool writeOk = true;
    QObject::connect(reply, &QNetworkReply::readyRead, [&] {
        // Taking the data as it comes keeps a large archive from piling up in memory; got counts
        // the received bytes for the size check below.
        const QByteArray b = reply->readAll();
        got += b.size();
        writeOk = writeOk && out.write(b) == b.size();
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply already finished would send no further signal, and the loop would not quit. User
    // input is held back during the wait, so a click cannot start another action in the middle of
    // this one.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Bytes left after the last readyRead are fetched here, before the size is judged.
    const QByteArray rest = reply->readAll();
    got += rest.size();
    writeOk = writeOk && out.write(rest) == rest.size();
    // Without an HTTP answer the attribute is empty and status becomes 0, which selects the
    // connection message below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant len = reply->header(QNetworkRequest::ContentLengthHeader);
    const QNetworkReply::NetworkError err = reply->error();
    const QString errText = reply->errorString();
    reply->deleteLater();
    if (err != QNetworkReply::NoError || status != 200) {
        out.cancelWriting();
        Say(why, status ? QStringLiteral("HTTP %1").arg(status)
                        : QStringLiteral("다운로드 서버에 연결할 수 없습니다 (") + errText + QLatin1Char(')'));
        return false;
    }
    // An answer without a Content-Length, such as a chunked one, skips this test.
    if (len.isValid() && len.toLongLong() != got) {
        out.cancelWriting();
        Say(why, QStringLiteral("받은 크기(%1)가 알린 크기(%2)와 다릅니다.").arg(got).arg(len.toLongLong()));
        return false;
    }
    if (!writeOk || !out.commit()) {
        Say(why, QStringLiteral("파일을 쓸 수 없습니다: ") + file);
        return false;
    }
    return true;
}

// Gives 64 lower-case characters; the file is streamed through the hash rather than loaded whole.
QString Sha256Of(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return {};
    return QString::fromLatin1(h.result().toHex());
}

// An archive that cannot be opened also gives false; InstallArchive then takes the Access branch,
// where UnzipMember reports the damage.
bool HasMember(const QString& zipPath, const QString& member)
{
    unzFile z = unzOpen64(QFile::encodeName(zipPath).constData());
    if (!z)
        return false;
    const bool found = unzLocateFile(z, member.toUtf8().constData(), 2) == UNZ_OK;
    unzClose(z);
    return found;
}

bool UnzipMember(const QString& zipPath, const QString& member, const QString& outPath, QString* why)
{
    unzFile z = unzOpen64(QFile::encodeName(zipPath).constData());
    if (!z) {
        Say(why, QStringLiteral("압축 파일이 손상되었습니다."));
        return false;
    }
    // Closes the archive on every return below.
    std::unique_ptr<void, int (*)(unzFile)> guard(z, unzClose);
    // Letter case of the member name is not significant (2 = insensitive).
    if (unzLocateFile(z, member.toUtf8().constData(), 2) != UNZ_OK) {
        Say(why, QStringLiteral("압축 파일에 %1 파일이 없습니다.").arg(member));
        return false;
    }
    if (unzOpenCurrentFile(z) != UNZ_OK) {
        Say(why, QStringLiteral("압축 파일이 손상되었습니다."));
        return false;
    }
    QFile out(outPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        unzCloseCurrentFile(z);
        Say(why, QStringLiteral("파일을 만들 수 없습니다: ") + outPath);
        return false;
    }
    QByteArray buf(1 << 16, Qt::Uninitialized);
    int n = 0;
    bool ok = true;
    // A positive n is data, 0 the end and a negative n an error. After a failed write the reading
    // goes on, but ok stays false.
    while ((n = unzReadCurrentFile(z, buf.data(), unsigned(buf.size()))) > 0)
        ok = ok && out.write(buf.constData(), n) == n;
    // The CRC is checked when the member is closed.
    const int closed = unzCloseCurrentFile(z);
    out.close();
    if (n < 0 || closed != UNZ_OK || !ok) {
        QFile::remove(outPath);
        Say(why, QStringLiteral("압축을 풀 수 없습니다 (손상된 압축 파일)."));
        return false;
    }
    return true;
}

bool InstallArchive(const QString& archiveUrl, const QString& stem, const QString& target, Kind kind, QString* why)
{
    const QString dir = QFileInfo(target).absolutePath();
    const QString zip = dir + QLatin1Char('/') + stem + QStringLiteral(".zip");
    const QString sum = zip + QStringLiteral(".sha256");
    const QString work = dir + QLatin1Char('/') + stem + QStringLiteral(".unpack");
    auto cleanup = [&] {
        QFile::remove(zip);
        QFile::remove(sum);
        QDir(work).removeRecursively();
    };
    // Clears what an interrupted earlier run may have left under the same names.
    cleanup();
    QString reason;
    // The checksum comes first, so without one the archive is not fetched at all.
    bool ok = DownloadFile(archiveUrl + QStringLiteral(".sha256"), sum, &reason);
    if (!ok)
        reason = QStringLiteral("체크섬 파일을 받을 수 없습니다: ") + reason;
    if (ok)
        ok = DownloadFile(archiveUrl, zip, &reason);
    if (ok) {
        QFile f(sum);
        f.open(QIODevice::ReadOnly);
        // Takes the first word, as sha256sum writes the hash before the file name, and lowers it
        // to match Sha256Of.
        const QString want = QString::fromLatin1(f.readAll()).trimmed().section(QLatin1Char(' '), 0, 0).toLower();
        // The length test also stops an empty checksum from matching the empty result Sha256Of
        // gives for an unreadable file.
        if (want.size() != 64 || want != Sha256Of(zip)) {
            ok = false;
            reason = QStringLiteral("체크섬이 맞지 않습니다.");
        }
    }
    if (ok && HasMember(zip, stem + QStringLiteral(".db"))) {
        // A ready-made SQLite file: unpacked next to the target, checked, then over it.
        const QString part = PartPath(target);
        ok = UnzipMember(zip, stem + QStringLiteral(".db"), part, &reason) && VerifyDb(part, kind, &reason) &&
             Replace(part, target, &reason);
        // After a successful Replace nothing is left under this name; after a failure this removes
        // the unpacked file.
        QFile::remove(part);
    } else if (ok) {
        // Else the Access file, converted.
        const QString mdb = work + QLatin1Char('/') + stem + QStringLiteral(".mdb");
        ok = QDir().mkpath(work) && UnzipMember(zip, stem + QStringLiteral(".mdb"), mdb, &reason) &&
             ImportMdb(mdb, target, kind, &reason);
    }
    cleanup();
    if (!ok)
        Say(why, reason);
    return ok;
}
}
