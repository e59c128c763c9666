#include "SlipStress.h"
#include "support/Recompute.h"
#include "core/db/PrivateServer.h"
#include "core/db/ShownRow.h"
#include "core/db/SchemaSetup.h"
#include "core/db/cMySQL.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/StateReset.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "stockmove/StockMoveStore.h"
#include "support/FirmFixture.h"
#include "support/ListedLine.h"
#include "vouchers/SlipLines.h"
#include "vouchers/SlipTables.h"
#include <QCoreApplication>
#include <QDir>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <deque>
#include <cmath>
#include <cstdio>
#include <mysql.h>
#include <csignal>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace SlipStress {
namespace {
const QStringList kCustomers{QStringLiteral("C0000001"), QStringLiteral("C0000002"), QStringLiteral("C0000003"),
                             QStringLiteral("C0000004"), QStringLiteral("C0000005"), QStringLiteral("C0000006")};
// Products: plain ones, a tax-free one and the set P00003 (made of P00001 and P00002).
const QStringList kProducts{QStringLiteral("P00001"), QStringLiteral("P00002"), QStringLiteral("P00003"),
                            QStringLiteral("P00005"), QStringLiteral("P00006"), QStringLiteral("P00007")};

QString arg(const QStringList& a, const char* name, const QString& def = {})
{
    const qsizetype i = a.indexOf(QString::fromLatin1(name));
    return i >= 0 && i + 1 < a.size() ? a[i + 1] : def;
}

// A child dies with the run: a run that is itself killed (a time-out)
// leaves no server or workstation behind.
void dieWithParent(QProcess& p)
{
    p.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

QString userName()
{
    const passwd* pw = getpwuid(getuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("root");
}

// Where the workstations connect: a socket, else host and port. The
// password comes from the environment only, never a command line.
const char* kPasswordVar = "KORVEX_STRESS_PASSWORD";
struct Target {
    QString host, socket, user = QStringLiteral("root"), db = QStringLiteral("stressdb");
    int port = 0;

    QStringList Args() const
    {
        return {QStringLiteral("--host"), host, QStringLiteral("--port"), QString::number(port), QStringLiteral("--socket"),
                socket, QStringLiteral("--user"), user, QStringLiteral("--database"), db};
    }
    static Target FromArgs(const QStringList& a, const Target& def)
    {
        Target t;
        t.host = arg(a, "--host", def.host);
        t.port = arg(a, "--port", QString::number(def.port)).toInt();
        t.socket = arg(a, "--socket", def.socket);
        t.user = arg(a, "--user", def.user);
        t.db = arg(a, "--database", def.db);
        return t;
    }
    QString Where() const
    {
        return (socket.isEmpty() ? host + QLatin1Char(':') + QString::number(port) : socket) + QLatin1Char('/') + db;
    }
};

QString password() { return qEnvironmentVariable(kPasswordVar); }

// A plain client connection (no database when db is null); null when refused.
MYSQL* rawConnect(const Target& t, const char* db)
{
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
    const QByteArray h = t.host.toLocal8Bit(), u = t.user.toLocal8Bit(), p = password().toUtf8(), so = t.socket.toLocal8Bit();
    if (!mysql_real_connect(c, h.isEmpty() ? nullptr : h.constData(), u.constData(), p.isEmpty() ? nullptr : p.constData(), db,
                            unsigned(t.port), so.isEmpty() ? nullptr : so.constData(), 0)) {
        std::fprintf(stderr, "%s: %s\n", t.Where().toUtf8().constData(), mysql_error(c));
        mysql_close(c);
        return nullptr;
    }
    return c;
}

// The first value of the first row; empty on an error or no row.
QString rawValue(MYSQL* c, const QByteArray& sql)
{
    if (mysql_real_query(c, sql.constData(), sql.size()) != 0)
        return {};
    QString v;
    if (MYSQL_RES* r = mysql_store_result(c)) {
        if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0])
            v = QString::fromLatin1(row[0]);
        mysql_free_result(r);
    }
    return v;
}

bool connectProgram(cMySQL& m, const Target& t)
{
    return m.real_connect(t.host.isEmpty() ? QStringLiteral("localhost") : t.host, t.user, password(), t.db, t.port, t.socket, 0,
                          true);
}

// ---------------------------------------------------------------- the server

class Server {
public:
    explicit Server(const QString& dir) : m_dir(dir), m_socket(dir + QStringLiteral("/mysqld.sock")) {}
    ~Server() { Stop(); }
    const QString& Socket() const { return m_socket; }

    // Its temporary tables in a folder of its own: installs run side by side
    // in one /tmp meet there and fail.
    bool Install()
    {
        QDir().mkpath(tmpDir());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("mariadb-install-db"),
                {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + m_dir + QStringLiteral("/data"),
                 QStringLiteral("--tmpdir=") + tmpDir(), QStringLiteral("--user=") + userName(),
                 QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db"),
                 QStringLiteral("--skip-name-resolve")});
        const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok)
            std::fprintf(stderr, "mariadb-install-db: %s\n", p.readAll().right(2000).constData());
        return ok;
    }
    QString tmpDir() const { return m_dir + QStringLiteral("/tmp"); }
    bool Start()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
        probe.close();
        QString mariadbd = QStandardPaths::findExecutable(QStringLiteral("mariadbd"));
        if (mariadbd.isEmpty())
            mariadbd = QStringLiteral("/usr/sbin/mariadbd");
        dieWithParent(m_proc);
        m_proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_proc.setStandardOutputFile(QProcess::nullDevice());
        m_proc.start(mariadbd, {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + m_dir + QStringLiteral("/data"),
                                QStringLiteral("--socket=") + m_socket, QStringLiteral("--port=") + QString::number(m_port),
                                QStringLiteral("--tmpdir=") + tmpDir(),
                                QStringLiteral("--bind-address=127.0.0.1"),
                                QStringLiteral("--log-error=") + m_dir + QStringLiteral("/error.log"),
                                QStringLiteral("--pid-file=") + m_dir + QStringLiteral("/mysqld.pid"),
                                QStringLiteral("--user=") + userName(), QStringLiteral("--character-set-server=euckr"),
                                QStringLiteral("--collation-server=euckr_korean_ci"),
                                QStringLiteral("--innodb-buffer-pool-size=64M"), QStringLiteral("--skip-name-resolve"),
                                QStringLiteral("--innodb-lock-wait-timeout=10")});
        if (!m_proc.waitForStarted(10000))
            return false;
        for (int i = 0; i < 240; ++i) {
            MYSQL* c = mysql_init(nullptr);
            const bool up = mysql_real_connect(c, nullptr, "root", nullptr, nullptr, 0, m_socket.toLocal8Bit().constData(), 0);
            mysql_close(c);
            if (up)
                return true;
            if (m_proc.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(250);
        }
        return false;
    }
    // As a crash: no shutdown, the server loses its open transactions.
    void Kill()
    {
        if (m_proc.state() == QProcess::NotRunning)
            return;
        m_proc.kill();
        m_proc.waitForFinished(30000);
    }
    void Stop()
    {
        if (m_proc.state() == QProcess::NotRunning)
            return;
        m_proc.terminate();
        if (!m_proc.waitForFinished(60000))
            Kill();
    }

private:
    QString m_dir, m_socket;
    int m_port = 0;
    QProcess m_proc;
};

// ---------------------------------------------------------------- the firm

bool makeFirm(const Target& t)
{
    MYSQL* c = rawConnect(t, nullptr);
    if (!c)
        return false;
    QString err;
    bool ok = SchemaSetup::CreateDatabase(c, t.db, &err);
    // The run writes its own firm: it never writes into a database that
    // holds tables already (a firm's, or an earlier run's).
    const QByteArray db = t.db.toLatin1();
    if (ok && rawValue(c, "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + db + "'") != QLatin1String("0")) {
        std::fprintf(stderr, "the database %s holds tables already: name an empty or new one (--database)\n", db.constData());
        mysql_close(c);
        return false;
    }
    ok = ok && mysql_select_db(c, db.constData()) == 0 && SchemaSetup::Apply(c, &err);
    if (!ok)
        std::fprintf(stderr, "schema: %s\n", err.toUtf8().constData());
    // Korean text crosses as code page 949: the statements are sent by the
    // program's own connection class below.
    mysql_close(c);
    if (!ok)
        return false;
    cMySQL m;
    if (!connectProgram(m, t))
        return false;
    QStringList sql = SchemaSetup::SplitStatements(TestFirm::Sql());
    sql << QStringLiteral("INSERT INTO customer (code, compname, taxmode) VALUES ('C0000004', '북부상사', 2), "
                          "('C0000005', '남부상사', 1), ('C0000006', '중앙상사', 0)")
        << QStringLiteral("INSERT INTO cust_base (yyyymm, ccode) VALUES ('000000', 'C0000004'), ('000000', 'C0000005'), "
                          "('000000', 'C0000006')")
        << QStringLiteral("INSERT INTO product_m (code, name, taxmode, bmanage, unit) VALUES ('P00005', '볼트2', 1, 1, 'EA'), "
                          "('P00006', '너트2', 0, 1, 'EA'), ('P00007', '와셔2', 1, 1, 'EA')")
        << QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice) SELECT m.code, o.code, 700, 1100 "
                          "FROM product_m m, office o WHERE m.code IN ('P00005', 'P00006', 'P00007')")
        << QStringLiteral("INSERT INTO invn_real (pcode, ocode, scode, qnt) SELECT m.code, o.code, s.code, 0 "
                          "FROM product_m m, office o, storehouse s WHERE m.code IN ('P00005', 'P00006', 'P00007')")
        << QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('전표수정로그기록', '1'), ('특별DC사용', '0')");
    for (const QString& s : sql)
        if (!s.trimmed().isEmpty() && !m.ExecuteText(s).Ok()) {
            std::fprintf(stderr, "firm: %s\n", s.toUtf8().constData());
            return false;
        }
    return true;
}

// ---------------------------------------------------------------- a workstation

struct Worker {
    int index = 0;
    Target server;
    QString progress;
    // Every line the workstation was told was saved ("N table code") or
    // deleted ("D table code"), for the checks after the run.
    QString journal;
    QFile* journalFile = nullptr;
    int target = 0;
    quint32 seed = 1;
    QRandomGenerator rng;
    SlipGridRows* grid = nullptr;

    bool connect()
    {
        for (int i = 0; i < 600; ++i) {
            auto c = std::make_unique<cMySQL>();
            if (connectProgram(*c, server)) {
                modMySQL_Func::ResetConnections();
                modMySQL_Func::g_oMySQL[0] = std::move(c);
                modMySQL_Func::g_iDBIndex = 0;
                return true;
            }
            QThread::msleep(100);
        }
        return false;
    }

    int pick(int n) { return int(rng.bounded(quint32(n))); }
    QString day() { return QString::number(1 + pick(16)).rightJustified(2, QLatin1Char('0')); }

    bool newLine(SlipLines& slip, SlipGridRows& g)
    {
        slip.SetBusiMode(pick(3) == 0 ? 0 : 1);
        if (!slip.LoadCustomer(kCustomers[pick(int(kCustomers.size()))]))
            return false;
        slip.Day = day();
        slip.SHouse = 1 + pick(2);
        slip.AddInputRow();
        const int r = g.MaxRows();
        static const char* kinds[] = {"일반", "가출", "가대"};
        g.SetText(SlipCol::GaType, r, QString::fromUtf8(kinds[pick(10) < 8 ? 0 : 1 + pick(2)]));
        g.SetText(SlipCol::PCode, r, kProducts[pick(int(kProducts.size()))]);
        g.SetText(SlipCol::PName, r, QStringLiteral("상품"));
        const QString q = QString::number(pick(10) == 0 ? -(1 + pick(3)) : 1 + pick(9));
        g.SetText(SlipCol::Qnt, r, q);
        QString code;
        if (!slip.RecSave(code, SlipCol::Qnt, r, {}, q, 1))
            return false;
        note('N', slip.Table(), code);
        return true;
    }

    void note(char kind, const QString& table, const QString& code)
    {
        if (!journalFile || code.isEmpty())
            return;
        journalFile->write(QByteArray(1, kind) + ' ' + table.toLatin1() + ' ' + code.toLatin1() + '\n');
        journalFile->flush();
    }
    // A removal the workstation was told was made: "R table code row", the
    // row the database numbered (codes of lines are given again, rows never).
    void noteRemoved(const QString& table, const QString& code, const QString& row)
    {
        if (!journalFile || code.isEmpty() || row.isEmpty())
            return;
        journalFile->write("R " + table.toLatin1() + ' ' + code.toLatin1() + ' ' + row.toLatin1() + '\n');
        journalFile->flush();
    }

    // A random stored line into the grid; its row, 0 when there is none.
    int someLine(SlipLines& slip, SlipGridRows& g, QString& code, QString* rowNo = nullptr)
    {
        slip.SetBusiMode(pick(3) == 0 ? 0 : 1);
        SqlRecord rec;
        if (!readLine(slip.BusiMode(), code, rec))
            return 0;
        if (rowNo)
            *rowNo = rec.Text(QStringLiteral("rowno"));
        return showLine(slip, g, rec);
    }
    bool readLine(int mode, QString& code, SqlRecord& rec)
    {
        SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code FROM ") + SlipTables::Lines(mode).Name() +
                                           QStringLiteral(" ORDER BY RAND() LIMIT 1"));
        if (!q.Ok() || q.Empty())
            return false;
        code = q.Value();
        return !SlipTables::Lines(mode).Load({code}, rec).Empty();
    }
    // A line as read into the grid; its row, 0 when its customer is gone.
    int showLine(SlipLines& slip, SlipGridRows& g, const SqlRecord& rec)
    {
        slip.Month = rec.Text(QStringLiteral("dealdate")).left(7);
        if (!slip.LoadCustomer(rec.Text(QStringLiteral("ccode"))))
            return 0;
        AppendListedLine(g, rec);
        const int r = g.MaxRows();
        slip.AddInputRow();  // the blank line under it, as the window has
        slip.AddInputRow();
        return r;
    }

    // Every fourth workstation is slow to save: each edit stands on a line
    // it read eight edits ago, which the others may have changed meanwhile.
    bool slowToSave() const { return index % 4 == 3; }
    struct ReadLine {
        int mode;
        QString code;
        SqlRecord rec;
    };
    std::deque<ReadLine> readEarlier;

    // The row of the line this edit stands on.
    int lineToEdit(SlipLines& slip, SlipGridRows& g, QString& code)
    {
        if (!slowToSave())
            return someLine(slip, g, code);
        ReadLine now{pick(3) == 0 ? 0 : 1, {}, {}};
        if (readLine(now.mode, now.code, now.rec))
            readEarlier.push_back(now);
        if (readEarlier.size() < 8)
            return 0;
        const ReadLine old = readEarlier.front();
        readEarlier.pop_front();
        slip.SetBusiMode(old.mode);
        code = old.code;
        return showLine(slip, g, old.rec);
    }

    bool edit(SlipLines& slip, SlipGridRows& g)
    {
        QString code;
        const int r = lineToEdit(slip, g, code);
        if (r == 0)
            return false;
        int col = 0;
        QString text;
        // A slow workstation changes what the amounts stand on: quantity,
        // price or discount.
        switch (slowToSave() ? pick(3) : pick(8)) {
        case 0: col = SlipCol::Qnt; text = QString::number(1 + pick(9)); break;
        case 1: col = SlipCol::Price; text = QString::number(500 + 50 * pick(20)); break;
        case 2: col = SlipCol::Dc; text = QString::number(10 * pick(30)); break;
        case 3:
            col = SlipCol::PName;
            g.SetText(SlipCol::PCode, r, kProducts[pick(int(kProducts.size()))]);
            text = QStringLiteral("바뀐상품");
            break;
        case 4: col = SlipCol::Day; text = day(); break;
        case 5: {
            static const char* kinds[] = {"일반", "가출", "가대"};
            col = SlipCol::GaType;
            text = QString::fromUtf8(kinds[pick(3)]);
            break;
        }
        case 6: col = SlipCol::PrnBigo; text = QStringLiteral("비고%1").arg(pick(100)); break;
        default: {
            const QString to = QString::number(1 + pick(2));
            if (to == g.Text(SlipCol::SHouse, r))
                return false;
            // The line may be stored afresh under another code: its fate is not followed.
            note('I', slip.Table(), code);
            const bool moved = slip.ChangeLineSHouse(code, r, g.Text(SlipCol::SHouse, r), to);
            note('?', slip.Table(), code);
            return moved;
        }
        }
        const QString old = g.Text(col, r);
        if (old == text)
            return false;
        g.SetText(col, r, text);
        const QString before = code;
        note('I', slip.Table(), before);
        if (!slip.RecSave(code, col, r, old, text, 2)) {
            note('?', slip.Table(), before);
            return false;
        }
        // A line moved to another day is numbered in that day's series.
        if (code != before) {
            note('D', slip.Table(), before);
            note('N', slip.Table(), code);
        } else {
            note('N', slip.Table(), code);
        }
        return true;
    }

    bool remove(SlipLines& slip, SlipGridRows& g)
    {
        QString code, row;
        if (someLine(slip, g, code, &row) == 0)
            return false;
        note('I', slip.Table(), code);
        if (!slip.RecDeleteDB(code)) {
            note('?', slip.Table(), code);
            return false;
        }
        note('D', slip.Table(), code);
        noteRemoved(slip.Table(), code, row);
        return true;
    }

    // ---- stock moves: adjustments, transfers and sample issues ----
    QString moveDate() { return QStringLiteral("2026-12-") + day(); }
    QString anyProduct() { return kProducts[pick(int(kProducts.size()))]; }
    int site() { return 1 + pick(2); }
    int store() { return 1 + pick(2); }
    // A random stored row of the table, empty when there is none.
    QString someRow(const char* table, const char* where = "1")
    {
        SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code FROM %1 WHERE %2 ORDER BY RAND() LIMIT 1")
                                               .arg(QString::fromLatin1(table), QString::fromLatin1(where)));
        return q.Ok() ? q.Value() : QString();
    }

    bool adjustment()
    {
        using StockMove::Outcome;
        const int op = pick(10);
        if (op < 5) {
            StockMove::Adjustment a;
            a.dealdate = moveDate();
            a.scode = store();
            a.pcode = anyProduct();
            a.qnt = pick(4) == 0 ? -(1 + pick(5)) : 1 + pick(9);
            a.price = 500;
            return StockMove::AddAdjustment(a) == Outcome::Done;
        }
        StockMove::Adjustment a;
        if (!StockMove::LoadAdjustment(long(VbVal(someRow("invn_edit"))), a))
            return false;
        if (op < 8) {
            a.qnt = 1 + pick(9);
            a.scode = store();
            a.dealdate = moveDate();
            return StockMove::ChangeAdjustment(a) == Outcome::Done;
        }
        if (StockMove::RemoveAdjustment(a.code) != Outcome::Done)
            return false;
        noteRemoved(QStringLiteral("invn_edit"), QString::number(a.code), QString::number(a.code));
        return true;
    }

    bool transfer()
    {
        using StockMove::Outcome;
        const int op = pick(10);
        if (op < 5) {
            StockMove::Transfer t;
            t.dealdate = moveDate();
            t.ocodeO = modMain::CurSiteCode;
            t.scodeO = store();
            t.ocodeI = site();
            t.scodeI = store();
            t.pcode = anyProduct();
            t.qnt = 1 + pick(9);
            return StockMove::AddTransfer(t) == Outcome::Done;
        }
        const long code = long(VbVal(someRow("invn_move")));
        if (code == 0)
            return false;
        if (op < 8) {
            StockMove::TransferChange c;
            switch (pick(5)) {
            case 0: c.qntDelta = pick(7) - 3; break;
            case 1: c.scodeO = store(); break;
            case 2: c.scodeI = store(); break;
            case 3: c.ocodeI = site(); break;
            default: c.pcode = anyProduct(); break;
            }
            return StockMove::ChangeTransfer(code, c) == Outcome::Done;
        }
        if (StockMove::RemoveTransfer(code) != Outcome::Done)
            return false;
        noteRemoved(QStringLiteral("invn_move"), QString::number(code), QString::number(code));
        return true;
    }

    bool sample()
    {
        using StockMove::Outcome;
        const int op = pick(10);
        if (op < 5) {
            StockMove::SampleIssue s;
            s.dealdate = moveDate();
            s.ccode = kCustomers[pick(int(kCustomers.size()))];
            s.scode = store();
            s.pcode = anyProduct();
            s.pname = QStringLiteral("샘플");
            s.qnt = 1 + pick(5);
            s.tcode = 2;
            return StockMove::AddSample(s) == Outcome::Done;
        }
        const QString code = someRow("sale", "tcode <> 1");
        if (code.isEmpty())
            return false;
        if (op < 8) {
            StockMove::SampleChange c;
            switch (pick(3)) {
            case 0: c.qntDelta = pick(5) - 2; break;
            case 1: c.scode = store(); break;
            default: c.pcode = anyProduct(); break;
            }
            // A provisional sales line is a line of another issue kind too.
            note('I', QStringLiteral("sale"), code);
            const bool changed = StockMove::ChangeSample(code, c) == Outcome::Done;
            note('?', QStringLiteral("sale"), code);
            return changed;
        }
        StockMove::SampleIssue was;
        if (!StockMove::LoadSample(code, was))
            return false;
        note('I', QStringLiteral("sale"), code);
        // Only the line read: its code may name another one by now.
        ShownRow shown;
        shown.Row(was.rowno);
        const bool removed = StockMove::RemoveSample(code, nullptr, &shown) == Outcome::Done;
        note('?', QStringLiteral("sale"), code);
        if (removed)
            noteRemoved(QStringLiteral("sale"), code, was.rowno);
        return removed;
    }

    int Run()
    {
        modMsgBox::SetHandler([this](const modMsgBox::BoxRequest& b) {
            std::fprintf(stderr, "[%d] %s\n", index, b.prompt.left(160).toUtf8().constData());
            return modMsgBox::DefaultAnswer(b.style);
        });
        if (!connect())
            return 3;
        modMain::CurUserCode = QStringLiteral("%1").arg(1 + index / 2, 2, 10, QLatin1Char('0'));
        modMain::CurSiteCode = index == 7 ? 2 : 1;
        modMain::UseSetProd = true;
        modMain::SetProdMode = 1;
        modMain::UseGaSale = true;
        modMain::SafeStockAlarm = 0;
        modMain::UseSpecialPrice = 0;
        QFile out(progress);
        if (!out.open(QIODevice::Append))
            return 3;
        QFile told(journal);
        if (!journal.isEmpty() && !told.open(QIODevice::Append))
            return 3;
        journalFile = journal.isEmpty() ? nullptr : &told;
        int done = 0;
        while (done < target) {
            // A connection whose reopening failed while the server was
            // down stays closed: the workstation connects again.
            if (!modMySQL_Func::g_oMySQL[0] || !modMySQL_Func::g_oMySQL[0]->IsConnected()) {
                if (!connect())
                    return 3;
            }
            SlipGridRows g;
            SlipLines slip(g);
            slip.Month = QStringLiteral("2026-12");
            slip.Settings.Load();
            const int op = pick(100);
            const bool ok = op < 40   ? newLine(slip, g)
                            : op < 62 ? edit(slip, g)
                            : op < 72 ? remove(slip, g)
                            : op < 81 ? adjustment()
                            : op < 91 ? transfer()
                                      : sample();
            if (ok) {
                ++done;
                out.write("1");
                out.flush();
            } else {
                QThread::msleep(5);
            }
        }
        return 0;
    }
};

// ---------------------------------------------------------------- the checks

struct Checks {
    int failed = 0;
    void Expect(bool ok, const QString& what, const QString& detail = {})
    {
        std::printf("  [%s] %s%s\n", ok ? "ok" : "FAILED", what.toUtf8().constData(),
                    detail.isEmpty() ? "" : (QStringLiteral(" — ") + detail).toUtf8().constData());
        if (!ok)
            ++failed;
    }
};

double num(const QString& sql)
{
    SqlResult q = modMySQL_Func::Query(sql);
    if (!q.Ok())
        std::fprintf(stderr, "%s\n%s\n", sql.toUtf8().constData(), q.ErrorText().toUtf8().constData());
    return VbVal(q.Value());
}

// The checks of the stored figures, on the server the workstations wrote to.
bool verify(const Target& t, Checks& c)
{
    Worker w;
    w.server = t;
    if (!w.connect())
        return false;
    const double sales = num(QStringLiteral("SELECT COUNT(*) FROM sale")), buys = num(QStringLiteral("SELECT COUNT(*) FROM buy"));
    std::printf("checked after the run: %.0f sales lines, %.0f purchase lines, %.0f log rows, %.0f set runs\n", sales, buys,
                num(QStringLiteral("SELECT COUNT(*) FROM sale_log")), num(QStringLiteral("SELECT COUNT(*) FROM makelist_m")));
    std::printf("  and %.0f adjustments, %.0f transfers, %.0f sample issues\n", num(QStringLiteral("SELECT COUNT(*) FROM invn_edit")),
                num(QStringLiteral("SELECT COUNT(*) FROM invn_move")), num(QStringLiteral("SELECT COUNT(*) FROM sale WHERE tcode <> 1")));

    // Balances: the fixture's opening balances plus the lines by the balance rule.
    const double badBaln = num(Recompute::BalanceDiffersSql(QStringLiteral("IF(c.code = 'C0000001', 1000, 0)"),
                                                            QStringLiteral("IF(c.code = 'C0000001', 300, 0)")));
    c.Expect(badBaln == 0, QStringLiteral("every customer balance equals its opening balance plus its stored lines"),
             QStringLiteral("%1 customers differ").arg(badBaln));

    // Stock: purchases in, sales out, set components out through the runs,
    // adjustments and transfers; sets keep none.
    const double badStock = num(Recompute::StockDiffersSql(QStringLiteral("p.bmanage = 2")));
    c.Expect(badStock == 0, QStringLiteral("every stock figure equals the stored lines, set runs, adjustments and transfers"),
             QStringLiteral("%1 stock rows differ").arg(badStock));
    const double lost = num(QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT pcode, ocode, scode FROM sale UNION SELECT pcode, ocode, scode FROM buy UNION "
        "SELECT pcode, ocode, scode FROM invn_edit UNION SELECT pcode, ocode_o, scode_o FROM invn_move UNION "
        "SELECT pcode, ocode_i, scode_i FROM invn_move) l "
        "LEFT JOIN invn_real r USING (pcode, ocode, scode) WHERE r.pcode IS NULL AND l.pcode <> '000000'"));
    c.Expect(lost == 0, QStringLiteral("every line's stock row exists"));

    // Set runs: one per day, site, warehouse and set, equal to the day's sales of the set.
    const double badRuns = num(QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT dealdate, ocode, scode, pcode, SUM(IF(gatype = 1, 0, qnt)) AS q FROM sale "
        "WHERE pcode = 'P00003' GROUP BY dealdate, ocode, scode, pcode) s "
        "LEFT JOIN (SELECT dealdate, ocode, scode, pcode, SUM(qnt) AS q, COUNT(*) AS n FROM makelist_m GROUP BY "
        "dealdate, ocode, scode, pcode) m USING (dealdate, ocode, scode, pcode) "
        "WHERE ABS(s.q - IFNULL(m.q, 0)) > 1e-6 OR IFNULL(m.n, 1) > 1"));
    const double strayRuns = num(QStringLiteral(
        "SELECT COUNT(*) FROM makelist_m m LEFT JOIN sale s ON s.pcode = m.pcode AND s.dealdate = m.dealdate AND "
        "s.ocode = m.ocode AND s.scode = m.scode AND s.gatype <> 1 WHERE s.code IS NULL"));
    c.Expect(badRuns == 0 && strayRuns == 0, QStringLiteral("set-making runs match the sales of the set, one per day"),
             QStringLiteral("%1 differ, %2 without a sale").arg(badRuns).arg(strayRuns));
    const double badParts = num(QStringLiteral(
        "SELECT COUNT(*) FROM makelist_d d JOIN makelist_m m ON m.code = d.code WHERE ABS(d.qnt - m.qnt * d.unitqnt) > 1e-6"));
    c.Expect(badParts == 0, QStringLiteral("every component row follows its run"));

    // Lines: unique codes of their date, whole sums.
    for (const char* t : {"sale", "buy"}) {
        const QString table = QString::fromLatin1(t);
        const double dup = num(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT code) FROM ") + table);
        const double badCode = num(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                                   QStringLiteral(" WHERE LEFT(code, 6) <> DATE_FORMAT(dealdate, '%y%m%d') OR LENGTH(code) <> 12"));
        const double badSum = num(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                                  QStringLiteral(" WHERE ABS(total - (amount + tax - dc)) > 1e-6 OR pcode = '' OR ccode = ''"));
        c.Expect(dup == 0 && badCode == 0, QStringLiteral("no line code of %1 repeats or names another day").arg(table),
                 QStringLiteral("%1 repeated, %2 not of their day").arg(dup).arg(badCode));
        c.Expect(badSum == 0, QStringLiteral("no half-saved %1 line (total = amount + tax - dc, product and customer)").arg(table));
    }
    // Amounts: each line's supply and tax follow its quantity and price (no
    // edit computed them from a quantity or price the line no longer held).
    {
        double wrong = 0;
        QString first;
        for (const char* t : {"sale", "buy"}) {
            SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code, ccode, pcode, qnt, price, amount, tax FROM ") +
                                               QString::fromLatin1(t) + QStringLiteral(" WHERE tcode = 1"));
            for (const SqlRow row : q.Rows()) {
                double supply = 0, vat = 0;
                modMain_SQL::CalcSupplyVAT(row.Text(1), row.Text(2), VbVal(row.Text(3)), VbVal(row.Text(4)), supply, vat);
                if (std::fabs(supply - VbVal(row.Text(5))) > 1e-6 || std::fabs(vat - VbVal(row.Text(6))) > 1e-6) {
                    if (wrong++ == 0)
                        first = QString::fromLatin1(t) + QLatin1Char(' ') + row.Text(0);
                }
            }
        }
        c.Expect(wrong == 0, QStringLiteral("every line's amount and tax follow its stored quantity and price"),
                 QStringLiteral("%1 lines differ, first %2").arg(wrong).arg(first));
    }
    // Edit log: every change is a pair of one number; no number is shared.
    const double badLog = num(QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT logno, SUM(part = 0) AS b, SUM(part = 1) AS a, SUM(part = 2) AS d FROM sale_log "
        "GROUP BY logno) l WHERE NOT ((b = 1 AND a = 1 AND d = 0) OR (b = 0 AND a = 0 AND d = 1))"));
    c.Expect(badLog == 0, QStringLiteral("edit log: each change one pair, each deletion one row, numbers never shared"));
    return true;
}

// ---------------------------------------------------------------- a replica set or a cluster

// A primary with a replica, or a three-node Galera cluster, as the scripts
// scripts/replica and scripts/galera start them in a folder: each server in
// DIR/<node> with its socket and pid file. The run kills the servers
// itself and has the script start them again.
class ServerSet {
public:
    ServerSet(bool galera, const QString& dir)
        : m_galera(galera), m_dir(dir),
          m_script(QStringLiteral(KORVEX_STRESS_SOURCE_DIR "/scripts/") +
                   (galera ? QStringLiteral("galera") : QStringLiteral("replica")))
    {
    }
    bool Galera() const { return m_galera; }
    const QString& Dir() const { return m_dir; }
    QStringList Nodes() const
    {
        return m_galera ? QStringList{QStringLiteral("node1"), QStringLiteral("node2"), QStringLiteral("node3")}
                        : QStringList{QStringLiteral("primary"), QStringLiteral("replica")};
    }
    Target At(const QString& node, const QString& db) const
    {
        Target t;
        t.socket = m_dir + QLatin1Char('/') + node + QStringLiteral("/mysqld.sock");
        t.db = db;
        return t;
    }
    // scripts/<set> CMD DIR; its output is shown when it fails. exitCode: its exit code.
    bool Script(const char* cmd, int* exitCode = nullptr) const
    {
        std::unique_ptr<QProcess> p = Begin(cmd);
        Wait(*p, cmd);
        return End(*p, cmd, exitCode);
    }
    // The script started, not waited for.
    std::unique_ptr<QProcess> Begin(const char* cmd) const
    {
        auto p = std::make_unique<QProcess>();
        // The script dies with the run; the servers it started are the watcher's.
        dieWithParent(*p);
        p->setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Small servers: the run's data is small, and several may run at once.
        if (!env.contains(QStringLiteral("KORVEX_NODE_BUFFER_POOL")))
            env.insert(QStringLiteral("KORVEX_NODE_BUFFER_POOL"), QStringLiteral("64M"));
        if (!env.contains(QStringLiteral("KORVEX_GALERA_GCACHE")))
            env.insert(QStringLiteral("KORVEX_GALERA_GCACHE"), QStringLiteral("32M"));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral("bash"), {m_script, QString::fromLatin1(cmd), m_dir});
        return p;
    }
    // The run's own time limit, set once: every wait on the script ends by it.
    void SetDeadline(QDeadlineTimer d) { m_deadline = d; }
    int LeftMs() const { return int(std::max<qint64>(1000, m_deadline.remainingTime())); }
    // Until the script of Begin ends, at most to the run's time limit (said so).
    void Wait(QProcess& p, const char* cmd) const
    {
        if (p.waitForFinished(LeftMs()))
            return;
        std::fprintf(stderr, "%s %s did not end within the run's time limit: stopped\n", m_script.toUtf8().constData(), cmd);
        p.kill();
        p.waitForFinished(5000);
    }
    // Whether the finished script of Begin did its work.
    bool End(QProcess& p, const char* cmd, int* exitCode = nullptr) const
    {
        const bool ran = p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit;
        if (exitCode)
            *exitCode = ran ? p.exitCode() : -1;
        if (ran && p.exitCode() == 0)
            return true;
        std::fprintf(stderr, "%s %s %s:\n%s\n", m_script.toUtf8().constData(), cmd, m_dir.toUtf8().constData(),
                     p.readAll().constData());
        return false;
    }
    long Pid(const QString& node) const
    {
        QFile f(m_dir + QLatin1Char('/') + node + QStringLiteral("/mysqld.pid"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLong() : 0;
    }
    // The pid names a live server process (a killed one not yet reaped is not).
    static bool Alive(long pid)
    {
        if (pid <= 0)
            return false;
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid)), stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!comm.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray name = comm.readAll();
        if (!name.startsWith("mariadbd") && !name.startsWith("mysqld"))
            return false;
        const QByteArray s = stat.readAll();
        const qsizetype close = s.lastIndexOf(')');
        return close >= 0 && close + 2 < s.size() && s[close + 2] != 'Z';
    }
    bool Running(const QString& node) const { return Alive(Pid(node)); }
    // As a crash: the server process is killed and gone before this returns.
    void Kill(const QString& node) const
    {
        const long pid = Pid(node);
        if (pid <= 0 || ::kill(pid_t(pid), SIGKILL) != 0)
            return;
        for (int i = 0; i < 300 && Alive(pid); ++i)
            QThread::msleep(100);
    }
    // A run that ends in any way (a time-out kills it) stops the set it
    // started: a watcher outside it waits for its end.
    void StopWithRun(bool removeDir) const
    {
        const QString cmd = QStringLiteral("exec </dev/null >/dev/null 2>&1; while kill -0 %1; do sleep 1; done; "
                                           "bash \"$0\" stop \"$1\"%2")
                                .arg(qint64(getpid()))
                                .arg(removeDir ? QStringLiteral("; rm -rf \"$1\"") : QString());
        QProcess::startDetached(QStringLiteral("bash"), {QStringLiteral("-c"), cmd, m_script, m_dir});
    }

private:
    bool m_galera;
    QString m_dir, m_script;
    QDeadlineTimer m_deadline{15 * 60 * 1000};
};

// After the run: every copy holds what the writer holds, table by table.
void compareCopies(const ServerSet& set, const QString& writer, const QString& db, Checks& c)
{
    struct Conn {
        QString node;
        MYSQL* m = nullptr;
    };
    std::vector<Conn> conns;
    auto closeAll = [&] {
        for (Conn& k : conns)
            if (k.m)
                mysql_close(k.m);
    };
    const QByteArray dbName = db.toLatin1();
    for (const QString& n : set.Nodes()) {
        MYSQL* m = rawConnect(set.At(n, db), dbName.constData());
        c.Expect(m != nullptr, QStringLiteral("%1 answers after the run").arg(n));
        if (!m) {
            closeAll();
            return;
        }
        conns.push_back({n, m});
    }
    std::stable_partition(conns.begin(), conns.end(), [&](const Conn& k) { return k.node == writer; });
    MYSQL* w = conns.front().m;
    if (set.Galera()) {
        // Every read of a node waits until it applied what the cluster committed.
        for (Conn& k : conns)
            rawValue(k.m, "SET SESSION wsrep_sync_wait = 1");
    } else {
        const QString pos = rawValue(w, "SELECT @@gtid_binlog_pos");
        const bool plain = !pos.isEmpty() && std::all_of(pos.begin(), pos.end(), [](QChar ch) {
            return ch.isDigit() || ch == QLatin1Char('-') || ch == QLatin1Char(',');
        });
        for (size_t i = 1; i < conns.size(); ++i) {
            const QString waited =
                plain ? rawValue(conns[i].m, "SELECT MASTER_GTID_WAIT('" + pos.toLatin1() + "', " +
                                                    QByteArray::number(std::min(300, set.LeftMs() / 1000)) + ")") : QString();
            c.Expect(waited == QLatin1String("0"),
                     QStringLiteral("the %1 caught up with the primary's binary log (GTID %2)").arg(conns[i].node, pos));
        }
    }
    const QString tablesSql = QStringLiteral("SELECT GROUP_CONCAT(TABLE_NAME ORDER BY TABLE_NAME) FROM information_schema.TABLES "
                                             "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE'");
    rawValue(w, "SET SESSION group_concat_max_len = 1000000");
    const QString tables = rawValue(w, tablesSql.toLatin1());
    const QStringList names = tables.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList differ;
    for (size_t i = 1; i < conns.size(); ++i) {
        rawValue(conns[i].m, "SET SESSION group_concat_max_len = 1000000");
        if (rawValue(conns[i].m, tablesSql.toLatin1()) != tables)
            differ << QStringLiteral("%1: other tables").arg(conns[i].node);
    }
    // One CHECKSUM TABLE of every table per server. An error on either side
    // is a difference, the same error on both too.
    QByteArray checksumSql;
    for (const QString& t : names)
        checksumSql += (checksumSql.isEmpty() ? "CHECKSUM TABLE `" : ", `") + t.toLatin1() + '`';
    auto checksums = [&](MYSQL* m, QString* err) {
        QStringList sums;
        if (mysql_real_query(m, checksumSql.constData(), checksumSql.size()) != 0) {
            *err = QString::fromLocal8Bit(mysql_error(m));
            return sums;
        }
        if (MYSQL_RES* r = mysql_store_result(m)) {
            while (MYSQL_ROW row = mysql_fetch_row(r))
                sums << (mysql_num_fields(r) > 1 && row[1] ? QString::fromLatin1(row[1]) : QString());
            mysql_free_result(r);
        }
        if (sums.size() != names.size())
            *err = QStringLiteral("%1 checksums for %2 tables").arg(sums.size()).arg(names.size());
        return sums;
    };
    QString werr;
    const QStringList wsums = checksums(w, &werr);
    if (!werr.isEmpty())
        differ << QStringLiteral("%1: %2").arg(writer, werr);
    for (size_t i = 1; i < conns.size() && werr.isEmpty(); ++i) {
        QString err;
        const QStringList sums = checksums(conns[i].m, &err);
        if (!err.isEmpty()) {
            differ << QStringLiteral("%1: %2").arg(conns[i].node, err);
            continue;
        }
        for (qsizetype k = 0; k < names.size(); ++k)
            if (sums[k] != wsums[k] || sums[k].isEmpty())
                differ << QStringLiteral("%1 on %2 (checksum %3; %4: %5)").arg(names[k], conns[i].node, sums[k], writer, wsums[k]);
    }
    QStringList copies;
    for (size_t i = 1; i < conns.size(); ++i)
        copies << conns[i].node;
    c.Expect(differ.isEmpty() && !names.isEmpty(),
             QStringLiteral("every one of the %1 tables holds the same rows on %2 as on %3 (CHECKSUM TABLE)")
                 .arg(names.size())
                 .arg(copies.join(QStringLiteral(", ")), writer),
             differ.mid(0, 5).join(QStringLiteral("; ")));
    if (set.Galera()) {
        // The statement numbering's named lock is each node's own.
        const QString held = rawValue(w, "SELECT GET_LOCK('korvex_stress.probe', 0)");
        const QString seen = rawValue(conns[1].m, "SELECT IFNULL(IS_USED_LOCK('korvex_stress.probe'), 'free')");
        rawValue(w, "SELECT RELEASE_LOCK('korvex_stress.probe')");
        std::printf("  note: a named lock (GET_LOCK) taken on %s is %s on %s: the statement numbering's lock holds on "
                    "one node, so every workstation writes to one node\n",
                    writer.toUtf8().constData(), held == QLatin1String("1") && seen == QLatin1String("free") ? "free" : "taken",
                    conns[1].node.toUtf8().constData());
    }
    closeAll();
}

// Nothing the set runs listens outside the loopback address: every listening
// TCP socket of each server's process (/proc/net/tcp and tcp6, matched by the
// inodes of its open files) is on 127.0.0.1, the server's own port among them.
// Every line a workstation was told was saved, and that no workstation
// touched again, is stored. A line changed or deleted afterwards is left
// out: its code may be taken again, and a workstation killed between a
// commit and its word leaves no trace of what it did.
bool checkJournals(const Target& t, const QString& dir, int workers, Checks& c)
{
    QHash<QString, int> words;  // table/code -> how many words the journals have of it
    QHash<QString, char> first; // table/code -> the first of them
    struct Removed {
        QByteArray table, code, row;
    };
    std::vector<Removed> removed;  // every removal a workstation was told was made
    int told = 0;
    for (int i = 0; i < workers; ++i) {
        QFile f(dir + QStringLiteral("/journal%1").arg(i));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> w = line.split(' ');
            if (w.size() == 4 && w[0] == "R")
                removed.push_back({w[1], w[2], w[3]});
            if (w.size() != 3 || w[0].size() != 1)
                continue;
            const QString key = QString::fromLatin1(w[1] + '/' + w[2]);
            if (!words.contains(key))
                first[key] = w[0][0];
            ++words[key];
            told += w[0] == "N" ? 1 : 0;
        }
    }
    MYSQL* m = rawConnect(t, t.db.toLatin1().constData());
    if (!m)
        return false;
    int judged = 0, missing = 0;
    QStringList examples;
    for (auto it = words.cbegin(); it != words.cend(); ++it) {
        if (it.value() != 1 || first.value(it.key()) != 'N')
            continue;
        const QString table = it.key().section(u'/', 0, 0), code = it.key().section(u'/', 1);
        ++judged;
        if (rawValue(m, "SELECT COUNT(*) FROM " + table.toLatin1() + " WHERE code = '" + code.toLatin1() + "'") !=
            QLatin1String("1")) {
            ++missing;
            if (examples.size() < 5)
                examples << it.key();
        }
    }
    // Every removal told made is gone: the row the database numbered (a
    // line's code may name a later line; adjustments and transfers are
    // numbered rows themselves).
    int present = 0;
    QStringList still;
    for (const Removed& r : removed) {
        const QByteArray key = r.table == "invn_edit" || r.table == "invn_move" ? "code" : "rowno";
        if (rawValue(m, "SELECT COUNT(*) FROM " + r.table + " WHERE " + key + " = '" + r.row + "'") != QLatin1String("0")) {
            ++present;
            if (still.size() < 5)
                still << QString::fromLatin1(r.table + '/' + r.code);
        }
    }
    mysql_close(m);
    c.Expect(judged > 0 && missing == 0, QStringLiteral("every line a workstation was told was saved is stored"),
             QStringLiteral("%1 saves told, %2 lines left untouched after, %3 missing %4")
                 .arg(told).arg(judged).arg(missing).arg(examples.join(u',')));
    c.Expect(!removed.empty() && present == 0, QStringLiteral("every line, adjustment and transfer a workstation was told was deleted is gone"),
             QStringLiteral("%1 deletions told, %2 still stored %3").arg(removed.size()).arg(present).arg(still.join(u',')));
    return true;
}

// The replication account's password stands in no server's binary or relay log.
void checkLogsHoldNoPassword(const ServerSet& set, Checks& c)
{
    QFile pwFile(set.Dir() + QStringLiteral("/repl.password"));
    if (set.Galera() || !pwFile.open(QIODevice::ReadOnly))
        return;
    const QByteArray pw = pwFile.readAll().trimmed();
    QStringList holding;
    int logs = 0;
    for (const QString& n : set.Nodes()) {
        const QDir data(set.Dir() + QLatin1Char('/') + n + QStringLiteral("/data"));
        for (const QString& name : data.entryList({QStringLiteral("binlog.0*"), QStringLiteral("relay.0*")}, QDir::Files)) {
            QFile f(data.filePath(name));
            ++logs;
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(pw))
                holding << n + QLatin1Char('/') + name;
        }
    }
    c.Expect(!pw.isEmpty() && logs > 0 && holding.isEmpty(),
             QStringLiteral("no binary or relay log holds the replication password"),
             holding.isEmpty() ? QStringLiteral("%1 logs read").arg(logs) : holding.join(QStringLiteral(", ")));
}

void checkLoopback(const ServerSet& set, Checks& c)
{
    struct Listen {
        bool loopback = false;
        int port = 0;
        QString text;
    };
    QHash<QString, Listen> byInode;
    for (const char* file : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& raw : f.readAll().split('\n').mid(1)) {
            const QList<QByteArray> col = raw.simplified().split(' ');
            if (col.size() < 10 || col[3] != "0A")
                continue;
            const QList<QByteArray> local = col[1].split(':');
            if (local.size() != 2)
                continue;
            Listen l;
            l.port = local[1].toInt(nullptr, 16);
            // 127.0.0.1 as the kernel writes it: IPv4, or IPv4 mapped into IPv6.
            l.loopback = local[0] == "0100007F" || local[0] == "0000000000000000FFFF00000100007F";
            l.text = QString::fromLatin1(local[0]) + QLatin1Char(':') + QString::number(l.port);
            byInode.insert(QString::fromLatin1(col[9]), l);
        }
    }
    int sockets = 0;
    QStringList wrong;
    for (const QString& n : set.Nodes()) {
        QFile portFile(set.Dir() + QLatin1Char('/') + n + QStringLiteral("/mysql.port"));
        const int port = portFile.open(QIODevice::ReadOnly) ? portFile.readAll().trimmed().toInt() : -1;
        bool ownPort = false;
        const QString fds = QStringLiteral("/proc/%1/fd").arg(set.Pid(n));
        for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
            char buf[64];
            const QByteArray path = QFile::encodeName(fds + QLatin1Char('/') + fd);
            const ssize_t len = ::readlink(path.constData(), buf, sizeof buf);
            const QString link = len > 0 ? QString::fromLatin1(buf, int(len)) : QString();
            if (!link.startsWith(QLatin1String("socket:[")))
                continue;
            const auto it = byInode.constFind(link.mid(8).chopped(1));
            if (it == byInode.constEnd())
                continue;
            ++sockets;
            if (!it->loopback)
                wrong << n + QStringLiteral(" listens on ") + it->text;
            ownPort = ownPort || (it->loopback && it->port == port);
        }
        if (!ownPort)
            wrong << QStringLiteral("%1: its port %2 not on 127.0.0.1").arg(n).arg(port);
    }
    c.Expect(wrong.isEmpty(),
             QStringLiteral("every socket the servers listen on is on 127.0.0.1, each server's port among them (%1 sockets)")
                 .arg(sockets),
             wrong.join(QStringLiteral("; ")));
}

// The node's own count of refused statements: certification failures and
// transactions aborted by a replicated write (the workstation sees 1213).
// -1 when the node does not answer.
long long refusalCount(const ServerSet& set, const QString& node)
{
    MYSQL* m = rawConnect(set.At(node, QString()), nullptr);
    if (!m)
        return -1;
    const QString v = rawValue(m, "SELECT SUM(VARIABLE_VALUE) FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME IN "
                                  "('WSREP_LOCAL_CERT_FAILURES', 'WSREP_LOCAL_BF_ABORTS')");
    mysql_close(m);
    bool ok = false;
    const long long n = v.toLongLong(&ok);
    return ok ? n : -1;
}

// What the nodes' error logs say of the refused statements (the set's
// script has each node log its conflicts): which statement lost, to which
// write. At most `most` lines, each cut short.
QStringList conflictLines(const ServerSet& set, int most = 12)
{
    QStringList lines;
    for (const QString& n : set.Nodes()) {
        QFile f(set.Dir() + QLatin1Char('/') + n + QStringLiteral("/error.log"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.contains(QLatin1String("trx conflict for key")) || line.contains(QLatin1String("Winning thread")) ||
                line.contains(QLatin1String("Victim thread")) || line.startsWith(QLatin1String("SQL: "))) {
                if (lines.size() == most)
                    return lines;
                lines << n + QStringLiteral(": ") + line.left(200);
            }
        }
    }
    return lines;
}

// ---------------------------------------------------------------- the driver

// A program the run needs is missing: skipped (77), but never under CI, where
// a skip would hide that the run did not happen.
int skipped()
{
    if (qEnvironmentVariableIsSet("CI")) {
        std::printf("CI is set: a missing program fails the run\n");
        return 1;
    }
    return 77;
}

int drive(const Options& o, const QStringList& a)
{
    const bool keep = a.contains(QStringLiteral("--keep"));
    QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/korvex-stress-XXXXXX"));
    tmp.setAutoRemove(!keep);
    const QString dir = tmp.path();
    // The program's files of the run (start.log, settings) in the run's
    // folder, never the tester's own: the workstations inherit it.
    qputenv("KORVEX_HOME", QFile::encodeName(dir + QStringLiteral("/home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir + QStringLiteral("/config")));
    AppEnv::Reset();
    const bool galera = a.contains(QStringLiteral("--galera"));
    const bool toSet = galera || a.contains(QStringLiteral("--replica"));
    // The firm's workstations over the network: a private server of the
    // run's own that takes only TLS, one account per workstation.
    const bool tlsRun = !toSet && a.contains(QStringLiteral("--tls"));
    const bool given = !toSet && !tlsRun && (a.contains(QStringLiteral("--host")) || a.contains(QStringLiteral("--socket")));
    int serverKills = o.serverKills;
    // Below the test's own time-out, so that a hang says where it hung.
    const int timeLimit = arg(a, "--time-limit", QStringLiteral("1800")).toInt();
    const QDeadlineTimer deadline(qint64(timeLimit) * 1000);
    // Each run its own kill points and workstation choices, unless one is repeated.
    const quint32 runSeed = a.contains(QStringLiteral("--seed")) ? arg(a, "--seed").toUInt()
                                                                 : quint32(QDateTime::currentMSecsSinceEpoch() % 1000000007);

    Target target;
    // How the workstations connect when not as the checks read (the TLS run).
    QStringList workerArgs;
    QList<PrivateServer::Handover> accounts;
    bool tlsServer = false;
    std::unique_ptr<Server> own;
    std::unique_ptr<ServerSet> set;
    std::unique_ptr<QTemporaryDir> setTmp;
    bool ourSet = false;
    QString writer, where;
    if (toSet) {
        // The set in the folder named, else a throwaway one of the run's own.
        QString setDir = arg(a, galera ? "--galera" : "--replica");
        if (setDir.startsWith(QLatin1String("--")))
            setDir.clear();
        if (setDir.isEmpty()) {
            const QString root = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
            setTmp = std::make_unique<QTemporaryDir>(root + (galera ? QStringLiteral("/korvex-galera-XXXXXX")
                                                                    : QStringLiteral("/korvex-replica-XXXXXX")));
            // Removed by the watcher alone, after its stop: the stop needs the folder.
            setTmp->setAutoRemove(false);
            setDir = setTmp->path();
            ourSet = true;
        }
        set = std::make_unique<ServerSet>(galera, QDir(setDir).absolutePath());
        set->SetDeadline(deadline);
        if (ourSet)
            set->StopWithRun(!keep);
        int code = 0;
        if (!set->Script("start", &code)) {
            // Only a missing program skips the run (the script's 77); any
            // other fault there fails it.
            const char* what = galera ? "a three-node Galera cluster (scripts/galera)" : "a primary with a replica (scripts/replica)";
            if (code == 77)
                std::printf("skipped: %s needs a program not installed here\n", what);
            else
                std::printf("FAILED: %s could not be started\n", what);
            if (ourSet)
                set->Script("stop");
            return code == 77 ? skipped() : 1;
        }
        writer = set->Nodes().front();
        target = set->At(writer, arg(a, "--database", target.db));
        where = galera ? QStringLiteral("a three-node Galera cluster, every workstation on one node")
                       : QStringLiteral("a primary with a replica");
        where += QStringLiteral(" (") + set->Dir() + QLatin1Char(')');
    } else if (tlsRun) {
        if (QStandardPaths::findExecutable(QStringLiteral("mariadb-install-db")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            return skipped();
        const PrivateServer::Result r = PrivateServer::Start();
        if (!r.ok) {
            std::fprintf(stderr, "no private server could be started: %s\n", r.message.toUtf8().constData());
            return 1;
        }
        tlsServer = true;
        target.socket = PrivateServer::SocketPath();
        where = QStringLiteral("a private server over TCP with TLS required");
        serverKills = 0;
    } else if (given) {
        target = Target::FromArgs(a, target);
        where = target.Where();
        if (serverKills > 0) {
            std::printf("a given server is not the run's to restart: no server kills\n");
            serverKills = 0;
        }
    } else {
        if (QStandardPaths::findExecutable(QStringLiteral("mariadb-install-db")).isEmpty())
            return skipped();
        own = std::make_unique<Server>(dir);
        if (!own->Install() || !own->Start()) {
            std::fprintf(stderr, "no private server could be started in %s\n", dir.toUtf8().constData());
            return 1;
        }
        target.socket = own->Socket();
        where = QStringLiteral("a private server");
    }
    auto stopAll = [&] {
        modMySQL_Func::ResetConnections();
        if (own)
            own->Stop();
        if (tlsServer)
            PrivateServer::Stop();
        if (set && ourSet)
            set->Script("stop");
    };
    if (!makeFirm(target)) {
        stopAll();
        return 1;
    }
    if (tlsRun) {
        PrivateServer::NetworkOptions n;
        n.listen = QStringLiteral("127.0.0.1");
        n.database = target.db;
        for (int i = 0; i < std::min(o.workers, 2); ++i)
            n.workstations << QStringLiteral("ws%1").arg(i + 1);
        const PrivateServer::NetworkResult r = PrivateServer::ServeNetwork(n);
        if (!r.ok) {
            std::fprintf(stderr, "the server could not be opened to the network: %s\n", r.message.toUtf8().constData());
            stopAll();
            return 1;
        }
        accounts = r.workstations;
        target.socket = PrivateServer::SocketPath();
        workerArgs = {QStringLiteral("--tls-ca"), accounts.front().caFile};
    }
    std::printf("stress run: %d saves by %d workstations, %d server kills, %d workstation kills, on %s (in %s)\n", o.saves,
                o.workers, serverKills, o.workerKills, where.toUtf8().constData(), dir.toUtf8().constData());
    std::printf("  seed %u (--seed %u runs the same kill points and workstation choices again)\n", runSeed, runSeed);

    // Statements the cluster refused on the writing node, counted by each
    // writer from the start of its writing (a killed node's counts are read
    // just before its kill).
    long long refused = 0, refusedBase = galera ? refusalCount(*set, writer) : 0;
    bool refusalsRead = refusedBase >= 0;
    auto countRefusals = [&] {
        const long long now = refusalCount(*set, writer);
        refusalsRead = refusalsRead && now >= 0;
        refused += now - refusedBase;
    };
    struct Proc {
        std::unique_ptr<QProcess> p;
        QString progress;
        int target = 0;
        int restarts = 0;
        bool finished = false;
        bool killed = false;    // by the run: its end is the run's
        QString endedItself;    // how it ended when nobody killed it
    };
    std::vector<Proc> procs(size_t(o.workers));
    bool held = false;  // the workstations are stopped (SIGSTOP)
    auto doneOf = [](const Proc& w) { return int(QFileInfo(w.progress).size()); };
    auto launch = [&](int i) {
        Proc& w = procs[size_t(i)];
        w.p = std::make_unique<QProcess>();
        dieWithParent(*w.p);
        w.p->setProcessChannelMode(QProcess::SeparateChannels);
        w.p->setStandardOutputFile(QProcess::nullDevice());
        w.p->setStandardErrorFile(dir + QStringLiteral("/worker%1.log").arg(i), QIODevice::Append);
        Target at = target;
        if (!accounts.isEmpty()) {
            // Each workstation its own account, over TCP; the password only in its environment.
            const PrivateServer::Handover& h = accounts[i % accounts.size()];
            at = Target{h.host, QString(), h.user, h.database, h.port};
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kPasswordVar), h.password);
            w.p->setProcessEnvironment(env);
        }
        w.p->start(QCoreApplication::applicationFilePath(),
                   QStringList{QStringLiteral("--worker"), QString::number(i)} + at.Args() + workerArgs +
                       QStringList{QStringLiteral("--target"), QString::number(std::max(0, w.target - doneOf(w))),
                                   QStringLiteral("--progress"), w.progress, QStringLiteral("--journal"),
                                   dir + QStringLiteral("/journal%1").arg(i), QStringLiteral("--seed"),
                                   QString::number(quint32(runSeed * 7919u + 1000u * quint32(i) + 17u * quint32(w.restarts) + 1u))});
        w.p->waitForStarted(10000);
        w.killed = false;
        // Held workstations stay held, the new one too.
        if (held)
            ::kill(pid_t(w.p->processId()), SIGSTOP);
    };
    for (int i = 0; i < o.workers; ++i) {
        procs[size_t(i)].progress = dir + QStringLiteral("/progress%1").arg(i);
        procs[size_t(i)].target = o.saves / o.workers + (i < o.saves % o.workers ? 1 : 0);
        launch(i);
    }
    QRandomGenerator rng(runSeed);
    // Which workstation a kill takes depends on which ones run then (the
    // run's timing): drawn apart, so that a seed repeats which servers die.
    QRandomGenerator workerRng(runSeed ^ 0x5bd1e995u);
    // Kill points as shares of the saves made.
    std::vector<double> serverAt, workerAt;
    // A set's server comes back slower than the private one while the
    // workstations go on: its kills are spread evenly.
    for (int i = 0; i < serverKills; ++i)
        serverAt.push_back(set ? 0.85 * (i + 1 + 0.3 * (rng.generateDouble() - 0.5)) / (serverKills + 1)
                               : 0.05 + 0.75 * rng.generateDouble());
    for (int i = 0; i < o.workerKills; ++i)
        workerAt.push_back(0.05 + 0.65 * rng.generateDouble());
    std::sort(serverAt.begin(), serverAt.end());
    std::sort(workerAt.begin(), workerAt.end());
    int serverKilled = 0, workerKilled = 0, moves = 0;
    QStringList killedNodes;
    // The set's script starting a killed server again; the workstations go
    // on meanwhile. A server kill that falls due before it is done holds the
    // workstations (stopped processes) until it is, so that every kill is made.
    std::unique_ptr<QProcess> restarting;
    qint64 startAt = -1;  // when the killed server of the set is started again
    auto hold = [&](bool stop) {
        for (Proc& w : procs)
            if (w.p && w.p->state() != QProcess::NotRunning)
                ::kill(pid_t(w.p->processId()), stop ? SIGSTOP : SIGCONT);
        held = stop;
    };
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QCoreApplication::processEvents();
        int done = 0;
        bool all = true;
        for (int i = 0; i < o.workers; ++i) {
            Proc& w = procs[size_t(i)];
            done += std::min(doneOf(w), w.target);
            if (!w.finished && w.p->state() == QProcess::NotRunning) {
                if (w.p->exitStatus() == QProcess::NormalExit && w.p->exitCode() == 0 && doneOf(w) >= w.target) {
                    w.finished = true;
                } else if (w.killed) {
                    ++w.restarts;
                    launch(i);
                } else {
                    // Ended by itself: a fault of the program, never one more restart.
                    w.endedItself = w.p->exitStatus() == QProcess::CrashExit
                                        ? QStringLiteral("crashed")
                                        : QStringLiteral("exit code %1").arg(w.p->exitCode());
                    w.finished = true;
                    std::printf("  workstation %d ended by itself (%s) after %d of its saves: see %s/worker%d.log\n", i,
                                w.endedItself.toUtf8().constData(), doneOf(w), dir.toUtf8().constData(), i);
                }
            }
            all = all && w.finished;
        }
        if (all)
            break;
        const double share = double(done) / std::max(1, o.saves);
        if (restarting && restarting->state() == QProcess::NotRunning) {
            if (!set->End(*restarting, "start")) {
                std::fprintf(stderr, "the servers did not come back\n");
                stopAll();
                return 1;
            }
            restarting.reset();
            if (held)
                hold(false);
        }
        if (startAt >= 0 && !restarting && clock.elapsed() >= startAt) {
            restarting = set->Begin("start");
            startAt = -1;
        }
        const bool killDue = serverKilled < int(serverAt.size()) && share >= serverAt[size_t(serverKilled)];
        const bool down = restarting || startAt >= 0;
        if (killDue && down && !held)
            hold(true);
        if (killDue && !down) {
            ++serverKilled;
            if (own) {
                std::printf("  server killed after %d saves\n", done);
                own->Kill();
                // The workstations wait, their lines broken, until the server
                // is back and this round's kills are made: they would otherwise
                // save on while the loop waits, past the next kill points.
                hold(true);
                QThread::msleep(200 + rng.bounded(800));
                if (!own->Start()) {
                    std::fprintf(stderr, "the server did not come back\n");
                    return 1;
                }
            } else {
                // The primary and the replica in turn; on a cluster first the
                // writing node, then any.
                const QStringList nodes = set->Nodes();
                const QString node = !galera          ? nodes[(serverKilled - 1) % nodes.size()]
                                     : serverKilled == 1 ? writer
                                                         : nodes[int(rng.bounded(quint32(nodes.size())))];
                std::printf("  %s killed after %d saves\n", node.toUtf8().constData(), done);
                killedNodes << node;
                if (galera && node == writer)
                    countRefusals();
                // The kill waits until the server is gone; the workstations
                // wait with it, or they may finish before the next kill point.
                const bool wasHeld = held;
                if (!wasHeld)
                    hold(true);
                set->Kill(node);
                if (!wasHeld)
                    hold(false);
                if (galera && node == writer) {
                    // The writing node is gone: the workstations are stopped
                    // and started again on the next node, the only writer now.
                    writer = nodes[(nodes.indexOf(writer) + 1) % nodes.size()];
                    target.socket = set->At(writer, target.db).socket;
                    refusedBase = refusalCount(*set, writer);
                    refusalsRead = refusalsRead && refusedBase >= 0;
                    ++moves;
                    for (int i = 0; i < o.workers; ++i) {
                        Proc& w = procs[size_t(i)];
                        if (w.finished || w.p->state() == QProcess::NotRunning)
                            continue;
                        w.killed = true;
                        w.p->kill();
                        w.p->waitForFinished(10000);
                        ++w.restarts;
                        launch(i);
                    }
                    std::printf("  workstations moved to %s\n", writer.toUtf8().constData());
                }
                // Started again after a pause, without holding up the loop:
                // the workstations save on meanwhile, and a kill that falls
                // due holds them.
                startAt = clock.elapsed() + 200 + rng.bounded(800);
            }
        }
        // Every kill due now (a server's restart may have let the saves run
        // past several), each of a running workstation; none running: the
        // next round.
        while (workerKilled < int(workerAt.size()) && share >= workerAt[size_t(workerKilled)]) {
            std::vector<int> running;
            for (int i = 0; i < o.workers; ++i)
                if (!procs[size_t(i)].finished && procs[size_t(i)].p->state() == QProcess::Running)
                    running.push_back(i);
            if (running.empty())
                break;
            ++workerKilled;
            const int i = running[workerRng.bounded(quint32(running.size()))];
            std::printf("  workstation %d killed after %d saves\n", i, done);
            procs[size_t(i)].killed = true;
            procs[size_t(i)].p->kill();
            procs[size_t(i)].p->waitForFinished(10000);
        }
        if (own && held)
            hold(false);
        if (deadline.hasExpired()) {
            int running = 0;
            for (const Proc& w : procs)
                running += w.p && w.p->state() != QProcess::NotRunning ? 1 : 0;
            std::fprintf(stderr,
                         "the run did not finish within its time limit (%d s): %d of %d saves made, %d workstations "
                         "running%s%s (their logs: %s/worker*.log)\n",
                         timeLimit, done, o.saves, running, restarting ? ", the set's script still starting a server" : "",
                         held ? ", workstations held" : "", dir.toUtf8().constData());
            stopAll();
            return 1;
        }
        QThread::msleep(20);
    }
    int restarts = 0;
    for (const Proc& w : procs)
        restarts += w.restarts;
    std::printf("  %d saves made in %.1f s, %d workstation restarts\n", o.saves, clock.elapsed() / 1000.0, restarts);
    Checks c;
    QStringList selfEnded;
    for (size_t i = 0; i < procs.size(); ++i)
        if (!procs[i].endedItself.isEmpty())
            selfEnded << QStringLiteral("%1 (%2)").arg(i).arg(procs[i].endedItself);
    c.Expect(selfEnded.isEmpty(), QStringLiteral("no workstation ended by itself (each ended by the run's kill or its work done)"),
             selfEnded.isEmpty() ? QString() : QStringLiteral("ended by itself: ") + selfEnded.join(QStringLiteral(", ")));
    {
        QFile log(AppEnv::AppFile(QStringLiteral("start.log")));
        const int lines = log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
        std::printf("  the program's start.log: %s (%d lines)\n", log.fileName().toUtf8().constData(), lines);
    }
    // A kill asked and not made is a run that did not test what it says.
    c.Expect(serverKilled == serverKills && workerKilled == o.workerKills, QStringLiteral("every kill asked was made"),
             QStringLiteral("server kills %1 of %2, workstation kills %3 of %4")
                 .arg(serverKilled).arg(serverKills).arg(workerKilled).arg(o.workerKills));
    if (set) {
        if (startAt >= 0 && !restarting)
            restarting = set->Begin("start");
        if (restarting) {
            set->Wait(*restarting, "start");
            c.Expect(set->End(*restarting, "start"), QStringLiteral("the last killed server started again"));
        }
        std::printf("  servers killed: %s; workstations moved %d times\n",
                    killedNodes.isEmpty() ? "none" : killedNodes.join(QStringLiteral(", ")).toUtf8().constData(), moves);
        // Checked before the script's start, which would start a dead server again.
        QStringList dead;
        for (const QString& n : set->Nodes())
            if (!set->Running(n))
                dead << n;
        c.Expect(dead.isEmpty(), QStringLiteral("every server of the set runs after the run"),
                 dead.isEmpty() ? QString() : QStringLiteral("not running: ") + dead.join(QStringLiteral(", ")));
        if (!dead.isEmpty())
            set->Script("start");
    }
    if (!accounts.isEmpty()) {
        // The same account offered no TLS is refused.
        const PrivateServer::Handover& h = accounts.front();
        MYSQL* plain = mysql_init(nullptr);
        const QByteArray host = h.host.toLatin1(), user = h.user.toLatin1(), pw = h.password.toLatin1(), db = h.database.toLatin1();
        my_bool off = 0;
        mysql_optionsv(plain, MYSQL_OPT_SSL_ENFORCE, &off);
        const bool took = mysql_real_connect(plain, host.constData(), user.constData(), pw.constData(), db.constData(),
                                             unsigned(h.port), nullptr, 0) != nullptr;
        const QString cipher = took ? QString::fromLatin1(mysql_get_ssl_cipher(plain) ? mysql_get_ssl_cipher(plain) : "") : QString();
        c.Expect(!took || !cipher.isEmpty(), QStringLiteral("a workstation's account never works without TLS"),
                 took ? QStringLiteral("a plain connection was taken") : QString());
        mysql_close(plain);
        // The workstations' sessions were TLS ones (each opened at least one).
        long accepted = 0;
        if (MYSQL* m = rawConnect(target, nullptr)) {
            accepted = rawValue(m, "SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME = 'SSL_ACCEPTS'")
                           .toLong();
            mysql_close(m);
        }
        c.Expect(accepted >= o.workers, QStringLiteral("the workstations connected over TLS"),
                 QStringLiteral("%1 TLS sessions accepted").arg(accepted));
    }
    if (!verify(target, c) || !checkJournals(target, dir, o.workers, c)) {
        std::fprintf(stderr, "no connection for the checks (%s)\n", target.Where().toUtf8().constData());
        stopAll();
        return 1;
    }
    if (set) {
        compareCopies(*set, writer, target.db, c);
        checkLoopback(*set, c);
        checkLogsHoldNoPassword(*set, c);
        if (galera) {
            countRefusals();
            c.Expect(refusalsRead && refused == 0,
                     QStringLiteral("the writing nodes refused no statement (wsrep_local_cert_failures, wsrep_local_bf_aborts)"),
                     refusalsRead ? QStringLiteral("%1 refused").arg(refused) : QStringLiteral("a node's counts could not be read"));
            if (refused != 0)
                for (const QString& line : conflictLines(*set))
                    std::printf("    %s\n", line.toUtf8().constData());
        }
    }
    modMySQL_Func::ResetConnections();
    if (set && ourSet) {
        // The pids before the stop: it removes the pid files.
        std::vector<long> pids;
        for (const QString& n : set->Nodes())
            pids.push_back(set->Pid(n));
        const bool stopped = set->Script("stop");
        const bool gone = std::none_of(pids.begin(), pids.end(), &ServerSet::Alive);
        c.Expect(stopped && gone, QStringLiteral("the script stopped every server of the set"));
        ourSet = false;
    }
    std::printf("%s\n", c.failed == 0 ? "all checks held" : "SOME CHECKS FAILED");
    stopAll();
    return c.failed == 0 ? 0 : 1;
}
}

int Main(int argc, char** argv, const Options& defaults)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList a = QCoreApplication::arguments();
    if (!qEnvironmentVariableIsSet("KORVEX_SCHEMA_DIR"))
        qputenv("KORVEX_SCHEMA_DIR", KORVEX_STRESS_SOURCE_DIR "/db/schema");
    if (a.contains(QStringLiteral("--worker"))) {
        Worker w;
        w.index = arg(a, "--worker").toInt();
        w.server = Target::FromArgs(a, Target{});
        w.target = arg(a, "--target").toInt();
        w.progress = arg(a, "--progress");
        w.journal = arg(a, "--journal");
        w.rng.seed(arg(a, "--seed", QStringLiteral("1")).toUInt());
        if (const QString ca = arg(a, "--tls-ca"); !ca.isEmpty())
            cMySQL::SetTls({true, ca});
        return w.Run();
    }
    Options o = defaults;
    o.saves = arg(a, "--saves", QString::number(o.saves)).toInt();
    o.workers = std::max(1, arg(a, "--workers", QString::number(o.workers)).toInt());
    o.serverKills = arg(a, "--server-kills", QString::number(o.serverKills)).toInt();
    o.workerKills = arg(a, "--worker-kills", QString::number(o.workerKills)).toInt();
    return drive(o, a);
}
}
