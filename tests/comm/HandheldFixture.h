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
#include <QTcpSocket>
#include <QThread>
#include <memory>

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
    // An upload record as a handheld sends it, ended by CR.
    static QString Rec(const QString& code, const QStringList& fields)
    {
        return code + fields.join(QLatin1Char('\t')) + QLatin1Char('\r');
    }

    std::unique_ptr<HandheldLink> link;
    QStringList log;
};
