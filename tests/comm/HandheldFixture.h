#pragma once
// The fixture firm with user 01 (KIM) working with a handheld (password
// "pw01"), a handheld link listening on a free loopback port, and a test
// handheld that talks to it through the event loop.
#include "comm/HandheldLink.h"
#include "comm/HandheldWire.h"
#include "core/db/CommonOptions.h"
#include "core/util/Cp949.h"
#include "core/util/LoginPassword.h"
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QThread>
#include <functional>
#include <memory>
#include <vector>

namespace TestEnv { void Install(); }

// Runs the event loop until pred holds or ms passed; false on time-out.
template <class P>
bool PumpUntil(P pred, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

class Handheld {
public:
    // from: the loopback address to speak from (another handheld's).
    explicit Handheld(quint16 port, bool wait = true, const QHostAddress& from = {})
    {
        if (!from.isNull())
            s.bind(from);
        s.connectToHost(QHostAddress::LocalHost, port);
        if (wait)
            PumpUntil([&] { return s.state() == QAbstractSocket::ConnectedState; });
    }
    bool Connected() const { return s.state() == QAbstractSocket::ConnectedState; }
    void Send(const QByteArray& b)
    {
        s.write(b);
        s.flush();
    }
    void Send(const QString& t) { Send(Cp949::FromUnicode(t)); }
    // What arrived until done(bytes so far, quiet ms since the last bytes,
    // ms since the start) says it is enough, or 10 s passed.
    template <class Done>
    QByteArray ReadUntil(Done done)
    {
        QByteArray got;
        QElapsedTimer quiet, all;
        quiet.start();
        all.start();
        while (all.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const QByteArray b = s.readAll();
            if (!b.isEmpty()) {
                got += b;
                quiet.restart();
            }
            if (done(got, quiet.elapsed(), all.elapsed()))
                break;
            QThread::usleep(200);
        }
        return got + s.readAll();
    }
    // What arrived until the link was quiet for quietMs after its first
    // bytes; nothing when none came within firstMs.
    QByteArray Read(int quietMs = 150, int firstMs = 5000)
    {
        return ReadUntil([&](const QByteArray& got, qint64 quiet, qint64 all) {
            return got.isEmpty() ? all >= firstMs : quiet >= quietMs;
        });
    }
    QByteArray Ask(const QByteArray& req) { Send(req); return Read(); }
    QByteArray Ask(const QString& req) { Send(req); return Read(); }
    // Reads a chunk: its 50 records, or fewer once nothing more comes; empty
    // when the link closes instead.
    QByteArray Chunk()
    {
        Send(QByteArrayLiteral("000"));
        return ReadUntil([&](const QByteArray& got, qint64 quiet, qint64) {
            return got.count(HandheldWire::kCr) >= HandheldWire::kChunkRows ||
                   s.state() != QAbstractSocket::ConnectedState || (!got.isEmpty() && quiet >= 150);
        });
    }
    bool ClosedByLink(int ms = 2000)
    {
        return PumpUntil([&] { return s.state() == QAbstractSocket::UnconnectedState; }, ms);
    }
    bool LogIn(const QString& id = QStringLiteral("KIM"), const QString& pwd = QStringLiteral("pw01"),
               const QString& device = {})
    {
        QString req = QStringLiteral("100") + id + QLatin1Char('\t') + pwd;
        if (!device.isEmpty())
            req += QLatin1Char('\t') + device;
        return Ask(req + QLatin1Char('\r')) == "1";
    }
    QTcpSocket s;
};

class HandheldTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        TestEnv::Install();
        TestEnv::Clear();
        Exec(QStringLiteral("UPDATE local_user SET pdause = 1, loginpwd = '%1' WHERE code = '01'")
                 .arg(LoginPassword::Hash(QStringLiteral("pw01"))));
        Exec(QStringLiteral("UPDATE local_user SET pdause = 0, loginpwd = '%1' WHERE code = '02'")
                 .arg(LoginPassword::Hash(QStringLiteral("pw02"))));
        EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("000000")));
        link = std::make_unique<HandheldLink>();
        link->filter.site = 1;
        link->filter.allData = true;
        QObject::connect(link.get(), &HandheldLink::Log, [this](const QString& l) { log << l; });
        ASSERT_TRUE(link->Listen(QHostAddress::LocalHost, 0));
    }
    void TearDown() override
    {
        link.reset();
        QCoreApplication::processEvents();
        FirmTest::TearDown();
    }
    quint16 Port() const { return link->Port(); }
    // The lines the link has kept for the clerk to check, without their stamp.
    static QStringList Checked()
    {
        QFile f(HandheldLink::CheckLogPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        for (const QString& l : Cp949::ToUnicode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lines << l.section(QLatin1Char(' '), 2);
        return lines;
    }
    // An upload record as a handheld sends it, ended by CR.
    static QString Rec(const QString& code, const QStringList& fields)
    {
        return code + fields.join(QLatin1Char('\t')) + QLatin1Char('\r');
    }

    std::unique_ptr<HandheldLink> link;
    QStringList log;
};

// A sale or purchase line of C0000001 (3 of P00001 at 1,000 in warehouse 1,
// 3,300 with tax) under key, the last field.
inline QStringList saleFields(const QString& key, const QString& date = QStringLiteral("2026-12-10"),
                              const QString& cust = QStringLiteral("C0000001"), double qnt = 3, double price = 1000)
{
    // The handheld's user, amount, tax and total are not believed.
    return {QStringLiteral("02"), cust, QStringLiteral("1"), QStringLiteral("P00001"), QStringLiteral("볼트"),
            QStringLiteral("M6"), QString::number(qnt), QString::number(price), QStringLiteral("1"),
            QStringLiteral("1"), QStringLiteral("999"), date, QStringLiteral("14:35"), key};
}
// A receipt of amount from C0000002 under key.
inline QStringList receiptFields(const QString& key, const QString& amount = QStringLiteral("500"))
{
    return {QStringLiteral("01"), QStringLiteral("C0000002"), amount, QStringLiteral("2026-12-10"),
            QStringLiteral("15:00"), key};
}
// A request as the handhelds in the field send it: whole, without CR.
inline QString Whole(const QString& code, const QStringList& fields) { return code + fields.join(QLatin1Char('\t')); }

// The records that post (a sale, a purchase, a receipt), each of the same
// fields under any key, as the handheld sends them without CR; table: where
// the row that pda_upload.ref names is kept.
struct Posted {
    const char* code;
    const char* table;
    std::function<QString(const QString&)> rec;
};
inline const std::vector<Posted>& postedKinds()
{
    static const std::vector<Posted> kinds{
        {"903", "sale", [](const QString& k) { return Whole(QStringLiteral("903"), saleFields(k)); }},
        {"902", "buy", [](const QString& k) { return Whole(QStringLiteral("902"), saleFields(k)); }},
        {"904", "receive", [](const QString& k) { return Whole(QStringLiteral("904"), receiptFields(k)); }}};
    return kinds;
}

// The firm's balances and stock as the fixture has them, and a check that
// every line stored has posted once, and nothing else has.
class HandheldPostingTest : public HandheldTest {
protected:
    void SetUp() override
    {
        HandheldTest::SetUp();
        if (!db.Ok())
            return;
        sales = SaleBaln(QStringLiteral("C0000001"));
        payable = BuyBaln(QStringLiteral("C0000001"));
        received = SaleBaln(QStringLiteral("C0000002"));
        stock = Stock(QStringLiteral("P00001"), 1, 1);
    }
    void ExpectPostingsOfTheLines()
    {
        EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), sales + Num(QStringLiteral("SELECT SUM(total) FROM sale")));
        EXPECT_DOUBLE_EQ(BuyBaln(QStringLiteral("C0000001")), payable + Num(QStringLiteral("SELECT SUM(total) FROM buy")));
        EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000002")),
                         received - Num(QStringLiteral("SELECT SUM(amount) FROM receive")));
        EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), stock - Num(QStringLiteral("SELECT SUM(qnt) FROM sale")) +
                                                                  Num(QStringLiteral("SELECT SUM(qnt) FROM buy")));
        EXPECT_EQ(Count(QStringLiteral("cashbook")), Count(QStringLiteral("receive")));
    }
    // The rows of kind's table that the device's keys name.
    int Keyed(const Posted& kind, const QString& device)
    {
        return Count(QString::fromLatin1(kind.table),
                     QStringLiteral("code IN (SELECT ref FROM pda_upload WHERE device = '%1' AND kind = '%2')")
                         .arg(device, QString::fromLatin1(kind.code)));
    }
    QString Keys(const QString& device)
    {
        return Text(QStringLiteral("SELECT GROUP_CONCAT(ukey ORDER BY ukey) FROM pda_upload WHERE device = '%1'").arg(device));
    }
    double sales = 0, payable = 0, received = 0, stock = 0;
};
