// Start-up and shutdown of the connection slots, the report data source and
// the SQL log.
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/db/DatabaseSetup.h"
#include "core/util/AppEnv.h"
#include "core/util/DesktopOpener.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbSettings.h"
#include "core/util/modINI.h"
#include "core/util/UserPrompt.h"
#include "core/util/modMsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <mysql.h>
#include <cstdlib>

namespace {
// DBInit and CreateOdbcDsn share these, so a data source written later uses the same socket and
// port as the connection. An empty socket and a port of 0 mean "not given".
QString s_socket;
int s_port = 0;
bool s_optionsSet = false;

// Socket, port and wire character set from the connection settings, unless
// start-up gave them.
void loadConnectOptions()
{
    // Character set and TLS are read on every call, even after SetConnectOptions; the early return
    // below protects only the socket and the port. A missing or non-numeric port becomes 0.
    const QString app = DatabaseSetup::ConnSettingsApp(), sec = DatabaseSetup::ServerSection();
    cMySQL::SetWireCharSet(VbSettings::GetSetting(app, sec, QStringLiteral("CharSet"), QStringLiteral("euckr")));
    cMySQL::SetTls({VbSettings::GetSetting(app, sec, QStringLiteral("TLS")) == QLatin1String("1"),
                    VbSettings::GetSetting(app, sec, QStringLiteral("CA"))});
    if (s_optionsSet)
        return;
    s_socket = VbSettings::GetSetting(app, sec, QStringLiteral("Socket"));
    s_port = VbSettings::GetSetting(app, sec, QStringLiteral("Port")).toInt();
}

// RegisterOdbcDriver and CreateOdbcDsn both write this name, because unixODBC resolves a data
// source's Driver entry through the section of that name in a driver list.
const QString kDriverName = QStringLiteral("MySQL ODBC 3.51 Driver");

// Host of the supplier's download site (a setting).
QString downloadUrl(const QString& path)
{
    QString host = VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Options"),
                                          QStringLiteral("DownloadHost"),
                                          QStringLiteral("www.korvex.co.kr"));
    return QStringLiteral("http://") + host + path;
}

void openUrl(const QString& url)
{
    UserPrompt::OpenAddress(url);
}

// The leading number of a text, 0 when there is none.
double leadingNumber(const QString& s)
{
    // Leading blanks are part of the match, hence the trim before the conversion. " 12abc" gives
    // 12, ".5x" gives 0.5 and "abc" gives 0.
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    auto m = re.match(s);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}
}

namespace modMySQL_Func {
// Has to run before DBInit to affect its connections. Even an empty socket and port 0 count as
// given and keep the stored settings from being read.
void SetConnectOptions(const QString& unixSocket, int port)
{
    s_socket = unixSocket;
    s_port = port;
    s_optionsSet = true;
}

QString GetMDACVersion()
{
    // The record sets come from the client library here; its version stands
    // in for the data-access components' version.
    const char* v = mysql_get_client_info();
    return v ? QString::fromLatin1(v) : QString();
}

// Opens slot 0 for host and, when secondHost is given and differs, slot 1 for that one with the
// same user, password and database. The result is that of the last attempt that returned. A
// VbError is recorded and shown here, not passed on.
bool DBInit(const QString& host, const QString& user, const QString& password,
            const QString& dbName, const QString& secondHost, bool logSwitch)
{
    bool result = false;
    try {
        g_iDBIndex = 0;
        g_bSQLLog = logSwitch;
        // The character set and TLS choice are set on the class, not on one connection, so they
        // are loaded before the slots are made.
        loadConnectOptions();
        const QString ver = GetMDACVersion();
        // An empty version text counts as 0 and takes the same branch as a version below 2. No
        // slot is created then, whatever the user answers.
        if (leadingNumber(ver.left(3)) < 2) {
            int a = modMsgBox::ShowBox(
                QStringLiteral("MDAC(Microsoft Data Access Components)가 설치 되어 있지 않거나 버전이 낮습니다.(현재Ver:") +
                    ver + QStringLiteral(")\r\n당사 홈페이지에서 다운로드하여 설치하세요.\r\n지금 다운로드 하시겠습니까?"),
                QStringLiteral("MDAC누락"), modMsgBox::StyleYesNo | modMsgBox::StyleQuestion);
            if (a == modMsgBox::AnsYes)
                openUrl(downloadUrl(QStringLiteral("/download/mdac.exe")));
            return false;
        }
        g_oMySQL[0] = std::make_unique<cMySQL>();
        // Port 0 falls back to 3306, MySQL's standard port.
        result = g_oMySQL[0]->real_connect(host, user, password, dbName, s_port ? s_port : 3306,
                                           s_socket, 0, false, QString());
        if (!secondHost.isEmpty() && secondHost != host) {
            g_iDBIndex = 1;
            g_oMySQL[1] = std::make_unique<cMySQL>();
            // No socket is passed here: s_socket is a path on this machine and goes with the first
            // host's connection.
            result = g_oMySQL[1]->real_connect(secondHost, user, password, dbName, s_port ? s_port : 3306,
                                               QString(), 0, false, QString());
        }
    } catch (const VbError& e) {
        ErrorReport::SetLast(e);
        modMsgBox::ShowBox(QStringLiteral("Error ") + QString::number(e.number) + QStringLiteral(" (") +
                               e.description + QStringLiteral(") in procedure DBInit of Module modMySQL_Func"),
                           QString(), modMsgBox::StyleOkOnly);
    }
    return result;
}

// Slots already empty are skipped, so a second call finds nothing to free. With the SQL log
// switched off, old log files stay where they are.
void CloseDatabase()
{
    for (auto& slot : g_oMySQL) {
        if (slot) {
            // The result is freed while its connection object still exists.
            slot->free_result();
            slot.reset();
        }
    }
    if (!g_bSQLLog)
        return;
    const QDate today = Clock::Today();
    const QString keep1 = SqlLogPath(today), keep2 = SqlLogPath(today.addDays(-1));
    QDir dir(AppEnv::AppPath());
    for (const QString& name : dir.entryList({QStringLiteral("SQLLog_*")}, QDir::Files)) {
        // Built in the same form as in SqlLogPath, because the kept files are recognised by
        // comparing text. With another separator today's log would be deleted too.
        const QString full = AppEnv::AppPath() + QLatin1Char('/') + name;
        if (full == keep1 || full == keep2)
            continue;
        // The first file that cannot be removed ends the clean-up with an error for the caller;
        // the slots are already closed by then.
        if (!QFile::remove(full))
            throw VbError(75, QStringLiteral("modMySQL_Func"), QStringLiteral("Path/File access error"));
    }
}

// AppendSqlLog writes under this name and CloseDatabase spares files by it, so the prefix has to
// keep fitting the search pattern there.
QString SqlLogPath(const QDate& day)
{
    return AppEnv::AppPath() + QStringLiteral("/SQLLog_") + day.toString(QStringLiteral("yyMMdd")) +
           QStringLiteral(".dat");
}

QString EncodeSqlLog(const QString& text)
{
    QString out;
    out.reserve(text.size() * 4);
    for (QChar ch : text) {
        const ushort u = ch.unicode();
        // The value in four hex digits, padded as the log form pads it, then
        // the two halves swapped.
        QString h = QString::number(u, 16).toUpper();
        QString g;
        // A tab (9) is padded to 0009 and written as 0900, "A" (41) is padded to 4100 and written
        // as 0041, and "가" (AC00) is written as 00AC. Whatever reads the log has to undo padding
        // and swap together.
        switch (h.size()) {
        case 1: g = QStringLiteral("000") + h; break;
        case 2: g = h + QStringLiteral("00"); break;
        case 3: g = QLatin1Char('0') + h; break;
        default: g = h; break;
        }
        out += g.mid(2, 2);
        out += g.left(2);
    }
    return out;
}

// Values that must not be readable in the log: literals given to password
// columns or options, and those of account statements.
QString MaskSecrets(const QString& sql)
{
    static const QRegularExpression secretName(
        QStringLiteral("(pass|pwd|암호|비밀번호)"), QRegularExpression::CaseInsensitiveOption);
    // Tokenise into literals and the text between them.
    struct Tok { bool lit; qsizetype a, b; };  // [a, b) in sql, quotes included for literals
    // The tokens cover the statement without gaps, which lets the end of the function rebuild it
    // from them.
    std::vector<Tok> toks;
    qsizetype i = 0, start = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            if (i > start)
                toks.push_back({false, start, i});
            qsizetype j = i + 1;
            while (j < n) {
                // In 'it\'s' and 'it''s' the inner quote does not end the literal. Without these
                // two skips the rest of a password could be taken for plain text and logged.
                if (sql[j] == QLatin1Char('\\')) { j += 2; continue; }
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            // With an unclosed literal or a backslash at the very end, j can pass the end of the
            // text; the cap makes the literal run to the end instead.
            j = std::min(j + 1, n);
            toks.push_back({true, i, j});
            i = start = j;
            continue;
        }
        ++i;
    }
    if (start < n)
        toks.push_back({false, start, n});

    std::vector<bool> mask(toks.size(), false);
    // Finds the column a literal is compared with or assigned to: "WHERE t.loginpwd = " captures
    // t.loginpwd. The optional PASSWORD( part keeps the column name reachable in loginpwd =
    // PASSWORD('x').
    static const QRegularExpression assignEnd(
        QStringLiteral("([A-Za-z0-9_`.\\x{AC00}-\\x{D7A3}]+)`?\\s*(=|<>|!=|LIKE)\\s*(PASSWORD\\s*\\(\\s*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression byEnd(QStringLiteral("(IDENTIFIED\\s+BY|PASSWORD\\s*\\(|PASSWORD\\s*=)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    bool secretOption = false;  // an options row whose name is a password
    for (size_t k = 0; k < toks.size(); ++k) {
        if (!toks[k].lit)
            continue;
        QString lit = sql.mid(toks[k].a, toks[k].b - toks[k].a);
        QString before = k > 0 && !toks[k - 1].lit ? sql.mid(toks[k - 1].a, toks[k - 1].b - toks[k - 1].a) : QString();
        auto m = assignEnd.match(before);
        if (m.hasMatch()) {
            const QString col = m.captured(1);
            if (secretName.match(col).hasMatch())
                mask[k] = true;
            // In SET optvalue = 'x' WHERE optname = 'smtp_pass' the telling word stands in a
            // different literal from the value. The value may come first, so the flag is acted on
            // only after all literals have been seen.
            if (col.endsWith(QLatin1String("optname"), Qt::CaseInsensitive) && secretName.match(lit).hasMatch())
                secretOption = true;
        }
        if (byEnd.match(before).hasMatch())
            mask[k] = true;
    }
    // INSERT INTO t (a, loginpwd) VALUES ('x', 'secret'): by column position.
    static const QRegularExpression insertCols(
        QStringLiteral("^\\s*(INSERT|REPLACE)\\b[^(]*\\(([^)]*)\\)\\s*VALUES\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    auto im = insertCols.match(sql);
    if (im.hasMatch()) {
        const QStringList cols = im.captured(2).split(QLatin1Char(','));
        // Just past the opening parenthesis of the value list. Counting starts here, or the commas
        // of the column list would move col.
        const qsizetype valuesAt = im.capturedEnd(0);
        int col = 0;
        int depth = 0;
        for (size_t k = 0; k < toks.size(); ++k) {
            if (toks[k].b <= valuesAt)
                continue;
            if (toks[k].lit) {
                if (depth == 0 && col < cols.size()) {
                    const QString name = cols[col].trimmed();
                    if (secretName.match(name).hasMatch())
                        mask[k] = true;
                    if (name.compare(QLatin1String("optname"), Qt::CaseInsensitive) == 0 &&
                        secretName.match(sql.mid(toks[k].a, toks[k].b - toks[k].a)).hasMatch())
                        secretOption = true;
                }
                continue;
            }
            // In the example above, 'x' is met at col 0, the comma moves col to 1, and 'secret' is
            // masked. Commas inside a nested call stand at depth 1 or more and do not count. The
            // parenthesis that closes the list puts col past the last column, so later literals
            // match no column by position.
            for (qsizetype p = std::max(toks[k].a, valuesAt); p < toks[k].b; ++p) {
                QChar c = sql[p];
                if (c == QLatin1Char('(')) ++depth;
                else if (c == QLatin1Char(')')) { if (depth == 0) { col = int(cols.size()); break; } --depth; }
                else if (c == QLatin1Char(',') && depth == 0) ++col;
            }
        }
    }
    if (secretOption) {
        // Every literal but the option's name is its value.
        for (size_t k = 0; k < toks.size(); ++k)
            if (toks[k].lit && !secretName.match(sql.mid(toks[k].a, toks[k].b - toks[k].a)).hasMatch())
                mask[k] = true;
    }
    QString out;
    out.reserve(sql.size());
    for (size_t k = 0; k < toks.size(); ++k) {
        if (toks[k].lit && mask[k]) {
            const QChar q = sql[toks[k].a];
            // Four stars whatever the length, so the log does not give away how long the value
            // was.
            out += q + QStringLiteral("****") + q;
        } else {
            out += sql.mid(toks[k].a, toks[k].b - toks[k].a);
        }
    }
    return out;
}

// The clock is read once for both stamp and file name, so an entry written around midnight lands
// in the file of its own day. If the file cannot be opened, the entry is dropped without a
// message.
void AppendSqlLog(const QString& sql)
{
    const QDateTime now = Clock::Now();
    const QString line = now.toString(QStringLiteral("yyMMddHHmmss")) + QLatin1Char('\t') + MaskSecrets(sql) +
                         QLatin1Char(';');
    QFile f(SqlLogPath(now.date()));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // Line breaks inside the statement are turned into hex as well, so the plain CR LF written
    // next marks the end of an entry.
    f.write(EncodeSqlLog(line).toLatin1());
    f.write("\r\n");
    f.close();
}

QString OdbcIniPath()
{
    QString p = QString::fromLocal8Bit(qgetenv("ODBCINI"));
    if (!p.isEmpty())
        return p;
    return QDir::homePath() + QStringLiteral("/.odbc.ini");
}

QString OdbcInstIniPath()
{
    // ODBCSYSINI names a folder, whereas ODBCINI names the file itself.
    QString d = QString::fromLocal8Bit(qgetenv("ODBCSYSINI"));
    return (d.isEmpty() ? QStringLiteral("/etc") : d) + QStringLiteral("/odbcinst.ini");
}

// "software/odbc/odbc.ini/shop" is changed to backslashes, matched without regard to case, and
// leaves the section "shop". Any other key gives false, and on false the caller's value is left
// untouched.
bool GetRegString(const QString& keyPath, const QString& valueName, QString& value)
{
    // Keys "SOFTWARE\ODBC\ODBC.INI\<name>" and "SOFTWARE\ODBC\ODBCINST.INI\<name>"
    // map to the sections of the unixODBC files.
    QString k = keyPath;
    k.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QString file, section;
    static const QString odbcIni = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\");
    static const QString odbcInst = QStringLiteral("SOFTWARE\\ODBC\\ODBCINST.INI\\");
    if (k.startsWith(odbcIni, Qt::CaseInsensitive)) {
        file = OdbcIniPath();
        section = k.mid(odbcIni.size());
    } else if (k.startsWith(odbcInst, Qt::CaseInsensitive)) {
        file = OdbcInstIniPath();
        section = k.mid(odbcInst.size());
    } else {
        return false;
    }
    IniFile ini(file, IniFile::Encoding::Utf8);
    if (!QFile::exists(file) || !ini.Load() || !ini.Has(section, valueName))
        return false;
    value = ini.Get(section, valueName);
    return true;
}

// unixODBC takes drivers from the system list and from the user's own,
// which stands beside the user's data-source file.
static QString userDriverList() { return QFileInfo(OdbcIniPath()).absolutePath() + QStringLiteral("/.odbcinst.ini"); }

static bool driverListed()
{
    for (const QString& path : {OdbcInstIniPath(), userDriverList()}) {
        IniFile inst(path, IniFile::Encoding::Utf8);
        if (QFile::exists(path) && inst.Load() && inst.Sections().contains(kDriverName, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Does nothing when either list already has the driver, so repeated calls do not pile up the same
// section. When no library is found, nothing is written.
void RegisterOdbcDriver()
{
    if (driverListed())
        return;
    QString lib;
    for (const QString& d : QDir(QStringLiteral("/usr/lib")).entryList({QStringLiteral("*-linux-gnu")}, QDir::Dirs)) {
        const QString p = QStringLiteral("/usr/lib/") + d + QStringLiteral("/odbc/libmaodbc.so");
        if (QFileInfo::exists(p)) {
            lib = p;
            break;
        }
    }
    if (lib.isEmpty())
        return;
    // Append keeps the drivers the user has already listed and creates the file when there is
    // none.
    QFile out(userDriverList());
    if (out.open(QIODevice::Append))
        out.write("[" + kDriverName.toLatin1() + "]\nDescription=MariaDB Connector/ODBC\nDriver=" + QFile::encodeName(lib) +
                  "\n\n");
}

// Does not return when the user agrees to the download, because the program ends. After a refusal
// the caller carries on without the driver.
void IsODBCDriverInstalled()
{
    if (driverListed())
        return;
    int a = modMsgBox::MsgYesNo(QStringLiteral("[MySQL ODBC 3.51]이 설치 되어있지 않습니다.\r\n지금 설치하시겠습니까?\r\n\r\n"
                                               "설치하지 않을 경우 일부 출력물을 사용할 수 없습니다."),
                                QString(), true);
    if (a == modMsgBox::AnsYes) {
        openUrl(downloadUrl(QStringLiteral("/download/odbc.exe")));
        // A page that did not open is told before the program ends.
        DesktopOpener::Settle();
        std::exit(0);
    }
}

// Socket and port come from DBInit or SetConnectOptions, so one of them has to run first. The
// password is not written to the file.
void CreateOdbcDsn(const QString& dsnName, const QString& dbName, const QString& description,
                   const QString& server, const QString& user)
{
    IsODBCDriverInstalled();
    // The driver named by the driver list, as the data source refers to it.
    IniFile ini(OdbcIniPath(), IniFile::Encoding::Utf8);
    ini.Load();
    ini.Set(dsnName, QStringLiteral("DATABASE"), dbName);
    ini.Set(dsnName, QStringLiteral("DESCRIPTION"), description);
    ini.Set(dsnName, QStringLiteral("Driver"), kDriverName);
    ini.Set(dsnName, QStringLiteral("SERVER"), server);
    ini.Set(dsnName, QStringLiteral("UID"), user);
    // Socket and port are written only when given, which leaves the choice to the driver
    // otherwise.
    if (!s_socket.isEmpty())
        ini.Set(dsnName, QStringLiteral("SOCKET"), s_socket);
    if (s_port)
        ini.Set(dsnName, QStringLiteral("PORT"), QString::number(s_port));
    ini.Set(QStringLiteral("ODBC Data Sources"), dsnName, kDriverName);
    ini.Save();
}
}
