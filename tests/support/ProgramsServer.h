#pragma once
// The workstation's private server as the program's start makes it
// (PrivateServer::Start under the test's data root, its settings as the
// program writes them): while it lives, the test database (TestDb) and the
// fixture firm are made on it, and the server the run shares is named again
// when it goes. Put before the firm's fixture among the bases, so that it is
// made first and goes last.
//
//   class SaleOnTheProgramsServer : protected ProgramsServer, public SlipWindow {};
//   ASSERT_TRUE(made.ok) << made.message.toStdString();
#include "core/db/PrivateServer.h"
#include <QByteArray>
#include <QFile>

class ProgramsServer {
protected:
    ProgramsServer()
        : made(PrivateServer::Start()), m_oldSocket(qgetenv("KORVEX_TEST_MYSQL_SOCKET")), m_oldPort(qgetenv("KORVEX_TEST_MYSQL_PORT"))
    {
        if (!made.ok)
            return;
        qputenv("KORVEX_TEST_MYSQL_SOCKET", QFile::encodeName(PrivateServer::SocketPath()));
        qunsetenv("KORVEX_TEST_MYSQL_PORT");
    }
    ~ProgramsServer()
    {
        qputenv("KORVEX_TEST_MYSQL_SOCKET", m_oldSocket);
        if (m_oldPort.isEmpty())
            qunsetenv("KORVEX_TEST_MYSQL_PORT");
        else
            qputenv("KORVEX_TEST_MYSQL_PORT", m_oldPort);
        PrivateServer::Stop();
    }
    ProgramsServer(const ProgramsServer&) = delete;
    ProgramsServer& operator=(const ProgramsServer&) = delete;

    const PrivateServer::Result made;

private:
    QByteArray m_oldSocket, m_oldPort;
};
