#pragma once
// A loopback relay to the test server's TCP port that passes every
// connection through until the statement it waits for is sent; then the
// server is lost at that statement: it never reaches the server (Before),
// it runs and its reply is lost (Reply), or it runs, is answered, and the
// statement after it never reaches the server (Next). From then on the
// relay takes no connection (a server that is gone) until Back(), or at
// once when the cut is asked with Then::Back (a server that answers again
// as soon as the workstation reconnects). A connection through it:
//
//   CutRelay relay;
//   c.real_connect("127.0.0.1", TestDb::User(), TestDb::Password(), db, relay.Port(), ...);
//   relay.CutAt("COMMIT", CutRelay::When::Reply);  // committed, the reply lost
//   ...the action...
//   EXPECT_TRUE(relay.Cut());
//   relay.Back();                                  // the server answers again
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "support/TestDb.h"
#include <QByteArray>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class CutRelay {
public:
    enum class When { Before, Reply, Next };
    enum class Then { Gone, Back };

    CutRelay()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        ::listen(m_listen, 8);
        socklen_t len = sizeof(a);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~CutRelay()
    {
        m_stop = true;
        m_thread.join();
        for (const Pair& p : m_pairs)
            closePair(p);
        ::close(m_listen);
    }
    CutRelay(const CutRelay&) = delete;
    CutRelay& operator=(const CutRelay&) = delete;

    int Port() const { return m_port; }
    // The program's connection to the firm's database db (slot 0) made
    // through the relay, as a workstation reaches its server over the
    // network; false when it could not connect.
    bool ConnectFirm(const QString& db)
    {
        auto c = std::make_unique<cMySQL>();
        if (!c->real_connect(QStringLiteral("127.0.0.1"), TestDb::User(), TestDb::Password(), db, m_port, QString(), 0, true))
            return false;
        modMySQL_Func::g_oMySQL[0] = std::move(c);
        return true;
    }
    // The statement whose text holds `part` is where the server is lost.
    void CutAt(const QByteArray& part, When when, Then then = Then::Gone)
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_part = part;
        m_when = when;
        m_then = then;
        m_cut = false;
    }
    bool Cut() const { return m_cut; }
    // The server answers again: new connections go through.
    void Back()
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_part.clear();
        m_down = false;
    }

private:
    struct Pair {
        int client = -1, server = -1;
        bool replyToEat = false;
    };
    static void closePair(const Pair& p)
    {
        ::close(p.client);
        ::close(p.server);
    }
    // A query packet (COM_QUERY) whose text holds the part waited for.
    bool isTheStatement(const char* buf, ssize_t n, When& when)
    {
        std::lock_guard<std::mutex> g(m_mutex);
        when = m_when;
        return !m_part.isEmpty() && n > 5 && buf[4] == 0x03 && QByteArray::fromRawData(buf + 5, int(n - 5)).contains(m_part);
    }
    // Once: the part is no longer waited for.
    void loseServer()
    {
        {
            std::lock_guard<std::mutex> g(m_mutex);
            m_part.clear();
            m_down = m_then == Then::Gone;
        }
        m_cut = true;
        m_next = m_nextArmed = false;
        for (const Pair& p : m_pairs)
            closePair(p);
        m_pairs.clear();
    }
    void accept()
    {
        const int client = ::accept(m_listen, nullptr, nullptr);
        if (client < 0)
            return;
        if (m_down) {
            ::close(client);
            return;
        }
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(TestDb::Port()));
        if (::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
            ::close(client);
            ::close(server);
            return;
        }
        m_pairs.push_back({client, server});
    }
    void run()
    {
        char buf[65536];
        while (!m_stop) {
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            for (const Pair& p : m_pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            if (::poll(fds.data(), nfds_t(fds.size()), 50) <= 0)
                continue;
            if (fds[0].revents)
                accept();
            for (size_t i = 0; i < m_pairs.size() && !m_down; ++i) {
                Pair& p = m_pairs[i];
                bool closed = false;
                if (fds[1 + 2 * i].revents) {
                    const ssize_t n = ::recv(p.client, buf, sizeof(buf), 0);
                    if (n <= 0) {
                        closed = true;
                    } else if (When when; m_next || isTheStatement(buf, n, when)) {
                        if (m_next || when == When::Before) {
                            loseServer();
                            break;
                        }
                        p.replyToEat = when == When::Reply;
                        m_nextArmed = when == When::Next;
                        ::send(p.server, buf, size_t(n), MSG_NOSIGNAL);
                    } else {
                        ::send(p.server, buf, size_t(n), MSG_NOSIGNAL);
                    }
                }
                if (!closed && fds[2 + 2 * i].revents) {
                    const ssize_t n = ::recv(p.server, buf, sizeof(buf), 0);
                    if (n <= 0) {
                        closed = true;
                    } else if (p.replyToEat) {
                        loseServer();
                        break;
                    } else {
                        ::send(p.client, buf, size_t(n), MSG_NOSIGNAL);
                        // Answered: the next statement is lost.
                        m_next = m_next || m_nextArmed;
                    }
                }
                if (closed) {
                    closePair(p);
                    m_pairs.erase(m_pairs.begin() + qsizetype(i));
                    break;  // the poll's slots no longer match: the next round
                }
            }
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::vector<Pair> m_pairs;  // the relay's thread alone
    bool m_nextArmed = false, m_next = false;
    std::mutex m_mutex;
    QByteArray m_part;
    When m_when = When::Before;
    Then m_then = Then::Gone;
    std::atomic<bool> m_stop{false}, m_cut{false}, m_down{false};
};
