#include "SlipStress.h"
#include "support/Recompute.h"
#include "core/db/SchemaSetup.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/StateReset.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "stockmove/StockMoveStore.h"
#include "support/FirmFixture.h"
#include "vouchers/SlipLines.h"
#include "vouchers/SlipTables.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <mysql.h>
#include <csignal>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace SlipStress {
namespace {
const char* kDb = "stressdb";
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

// ---------------------------------------------------------------- the server

class Server {
public:
    explicit Server(const QString& dir) : m_dir(dir), m_socket(dir + QStringLiteral("/mysqld.sock")) {}
    ~Server() { Stop(); }
    const QString& Socket() const { return m_socket; }

    bool Install()
    {
        QProcess p;
        p.start(QStringLiteral("mariadb-install-db"),
                {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + m_dir + QStringLiteral("/data"),
                 QStringLiteral("--user=") + userName(), QStringLiteral("--auth-root-authentication-method=normal"),
                 QStringLiteral("--skip-test-db"), QStringLiteral("--skip-name-resolve")});
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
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

bool makeFirm(const QString& socket)
{
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
    if (!mysql_real_connect(c, nullptr, "root", nullptr, nullptr, 0, socket.toLocal8Bit().constData(), 0))
        return false;
    QString err;
    bool ok = SchemaSetup::CreateDatabase(c, QString::fromLatin1(kDb), &err) && mysql_select_db(c, kDb) == 0 &&
              SchemaSetup::Apply(c, &err);
    if (!ok)
        std::fprintf(stderr, "schema: %s\n", err.toUtf8().constData());
    // Korean text crosses as code page 949: the statements are sent by the
    // program's own connection class below.
    mysql_close(c);
    if (!ok)
        return false;
    cMySQL m;
    if (!m.real_connect(QStringLiteral("localhost"), QStringLiteral("root"), {}, QString::fromLatin1(kDb), 0, socket, 0, true))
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
    QString socket, progress;
    int target = 0;
    quint32 seed = 1;
    QRandomGenerator rng;
    SlipGridRows* grid = nullptr;

    bool connect()
    {
        for (int i = 0; i < 600; ++i) {
            auto c = std::make_unique<cMySQL>();
            if (c->real_connect(QStringLiteral("localhost"), QStringLiteral("root"), {}, QString::fromLatin1(kDb), 0, socket,
                                0, true)) {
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

    // The row of a stored line, as the listing fills it.
    void listLine(SlipGridRows& g, const SqlRecord& rec)
    {
        g.AppendRow();
        const int r = g.MaxRows();
        auto set = [&](int col, const char* name) { g.SetText(col, r, rec.Text(QString::fromLatin1(name))); };
        set(SlipCol::PCode, "pcode");
        set(SlipCol::PName, "pname");
        set(SlipCol::Qnt, "qnt");
        set(SlipCol::Price, "price");
        set(SlipCol::Amount, "amount");
        set(SlipCol::Tax, "tax");
        set(SlipCol::Dc, "dc");
        set(SlipCol::Total, "total");
        set(SlipCol::SaleNo, "code");
        set(SlipCol::SHouse, "scode");
        set(SlipCol::Charge, "charge");
        g.SetText(SlipCol::Day, r, rec.Text(QStringLiteral("dealdate")).right(2));
        static const char* kinds[] = {"일반", "가출", "가대"};
        g.SetText(SlipCol::GaType, r, QString::fromUtf8(kinds[std::clamp(int(VbVal(rec.Text(QStringLiteral("gatype")))), 0, 2)]));
    }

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
        return slip.RecSave(code, SlipCol::Qnt, r, {}, q, 1);
    }

    // A random stored line into the grid; its row, 0 when there is none.
    int someLine(SlipLines& slip, SlipGridRows& g, QString& code)
    {
        slip.SetBusiMode(pick(3) == 0 ? 0 : 1);
        SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code FROM ") + slip.Table() +
                                           QStringLiteral(" ORDER BY RAND() LIMIT 1"));
        if (!q.Ok() || q.Empty())
            return 0;
        code = q.Value();
        SqlRecord rec;
        if (SlipTables::Lines(slip.BusiMode()).Load({code}, rec).Empty())
            return 0;
        slip.Month = rec.Text(QStringLiteral("dealdate")).left(7);
        if (!slip.LoadCustomer(rec.Text(QStringLiteral("ccode"))))
            return 0;
        listLine(g, rec);
        const int r = g.MaxRows();
        slip.AddInputRow();  // the blank line under it, as the window has
        slip.AddInputRow();
        return r;
    }

    bool edit(SlipLines& slip, SlipGridRows& g)
    {
        QString code;
        const int r = someLine(slip, g, code);
        if (r == 0)
            return false;
        int col = 0;
        QString text;
        switch (pick(8)) {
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
            return slip.ChangeLineSHouse(code, r, g.Text(SlipCol::SHouse, r), to);
        }
        }
        const QString old = g.Text(col, r);
        if (old == text)
            return false;
        g.SetText(col, r, text);
        return slip.RecSave(code, col, r, old, text, 2);
    }

    bool remove(SlipLines& slip, SlipGridRows& g)
    {
        QString code;
        if (someLine(slip, g, code) == 0)
            return false;
        return slip.RecDeleteDB(code);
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
        return StockMove::RemoveAdjustment(a.code) == Outcome::Done;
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
        return StockMove::RemoveTransfer(code) == Outcome::Done;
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
            return StockMove::ChangeSample(code, c) == Outcome::Done;
        }
        return StockMove::RemoveSample(code) == Outcome::Done;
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

bool verify(const QString& socket)
{
    Worker w;
    w.socket = socket;
    if (!w.connect())
        return false;
    Checks c;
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
    // Edit log: every change is a pair of one number; no number is shared.
    const double badLog = num(QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT logno, SUM(part = 0) AS b, SUM(part = 1) AS a, SUM(part = 2) AS d FROM sale_log "
        "GROUP BY logno) l WHERE NOT ((b = 1 AND a = 1 AND d = 0) OR (b = 0 AND a = 0 AND d = 1))"));
    c.Expect(badLog == 0, QStringLiteral("edit log: each change one pair, each deletion one row, numbers never shared"));
    std::printf("%s\n", c.failed == 0 ? "all checks held" : "SOME CHECKS FAILED");
    return c.failed == 0;
}

// ---------------------------------------------------------------- the driver

int drive(const Options& o, bool keep)
{
    QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/korvex-stress-XXXXXX"));
    tmp.setAutoRemove(!keep);
    const QString dir = tmp.path();
    if (QStandardPaths::findExecutable(QStringLiteral("mariadb-install-db")).isEmpty())
        return 77;
    Server server(dir);
    if (!server.Install() || !server.Start()) {
        std::fprintf(stderr, "no private server could be started in %s\n", dir.toUtf8().constData());
        return 77;
    }
    if (!makeFirm(server.Socket()))
        return 1;
    std::printf("stress run: %d saves by %d workstations, %d server kills, %d workstation kills (in %s)\n", o.saves,
                o.workers, o.serverKills, o.workerKills, dir.toUtf8().constData());

    struct Proc {
        std::unique_ptr<QProcess> p;
        QString progress;
        int target = 0;
        int restarts = 0;
        bool finished = false;
    };
    std::vector<Proc> procs(size_t(o.workers));
    auto doneOf = [](const Proc& w) { return int(QFileInfo(w.progress).size()); };
    auto launch = [&](int i) {
        Proc& w = procs[size_t(i)];
        w.p = std::make_unique<QProcess>();
        dieWithParent(*w.p);
        w.p->setProcessChannelMode(QProcess::SeparateChannels);
        w.p->setStandardOutputFile(QProcess::nullDevice());
        w.p->setStandardErrorFile(dir + QStringLiteral("/worker%1.log").arg(i), QIODevice::Append);
        w.p->start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--worker"), QString::number(i), QStringLiteral("--socket"), server.Socket(),
                    QStringLiteral("--target"), QString::number(std::max(0, w.target - doneOf(w))),
                    QStringLiteral("--progress"), w.progress, QStringLiteral("--seed"),
                    QString::number(1000 * i + 17 * w.restarts + 1)});
        w.p->waitForStarted(10000);
    };
    for (int i = 0; i < o.workers; ++i) {
        procs[size_t(i)].progress = dir + QStringLiteral("/progress%1").arg(i);
        procs[size_t(i)].target = o.saves / o.workers + (i < o.saves % o.workers ? 1 : 0);
        launch(i);
    }
    QRandomGenerator rng(4711);
    // Kill points as shares of the saves made.
    std::vector<double> serverAt, workerAt;
    for (int i = 0; i < o.serverKills; ++i)
        serverAt.push_back(0.1 + 0.8 * rng.generateDouble());
    for (int i = 0; i < o.workerKills; ++i)
        workerAt.push_back(0.05 + 0.9 * rng.generateDouble());
    std::sort(serverAt.begin(), serverAt.end());
    std::sort(workerAt.begin(), workerAt.end());
    int serverKilled = 0, workerKilled = 0;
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
                if (w.p->exitStatus() == QProcess::NormalExit && w.p->exitCode() == 0 && doneOf(w) >= w.target)
                    w.finished = true;
                else {
                    ++w.restarts;
                    launch(i);
                }
            }
            all = all && w.finished;
        }
        if (all)
            break;
        const double share = double(done) / std::max(1, o.saves);
        if (serverKilled < int(serverAt.size()) && share >= serverAt[size_t(serverKilled)]) {
            ++serverKilled;
            std::printf("  server killed after %d saves\n", done);
            server.Kill();
            QThread::msleep(200 + rng.bounded(800));
            if (!server.Start()) {
                std::fprintf(stderr, "the server did not come back\n");
                return 1;
            }
        }
        if (workerKilled < int(workerAt.size()) && share >= workerAt[size_t(workerKilled)]) {
            ++workerKilled;
            const int i = int(rng.bounded(quint32(o.workers)));
            if (procs[size_t(i)].p->state() != QProcess::NotRunning) {
                std::printf("  workstation %d killed after %d saves\n", i, done);
                procs[size_t(i)].p->kill();
                procs[size_t(i)].p->waitForFinished(10000);
            }
        }
        if (clock.elapsed() > 30 * 60 * 1000) {
            std::fprintf(stderr, "the run did not finish in time\n");
            return 1;
        }
        QThread::msleep(20);
    }
    int restarts = 0;
    for (const Proc& w : procs)
        restarts += w.restarts;
    std::printf("  %d saves made in %.1f s, %d workstation restarts\n", o.saves, clock.elapsed() / 1000.0, restarts);
    const bool ok = verify(server.Socket());
    modMySQL_Func::ResetConnections();
    server.Stop();
    return ok ? 0 : 1;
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
        w.socket = arg(a, "--socket");
        w.target = arg(a, "--target").toInt();
        w.progress = arg(a, "--progress");
        w.rng.seed(arg(a, "--seed", QStringLiteral("1")).toUInt());
        return w.Run();
    }
    Options o = defaults;
    o.saves = arg(a, "--saves", QString::number(o.saves)).toInt();
    o.workers = std::max(1, arg(a, "--workers", QString::number(o.workers)).toInt());
    o.serverKills = arg(a, "--server-kills", QString::number(o.serverKills)).toInt();
    o.workerKills = arg(a, "--worker-kills", QString::number(o.workerKills)).toInt();
    return drive(o, a.contains(QStringLiteral("--keep")));
}
}
