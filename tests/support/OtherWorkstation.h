#pragma once
// Another workstation in the test's process: while it lives, the query
// services (slot 0) talk to the test database on a server session of its
// own, so what it writes is committed as another workstation's would be.
// The workstation's own session comes back when it goes.
//
//   {
//       OtherWorkstation other(db);
//       ASSERT_TRUE(other.Ok());
//       ...a window of the other workstation saves...
//   }
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "support/TestDb.h"
#include <memory>
#include <utility>

class OtherWorkstation {
public:
    explicit OtherWorkstation(const TestDb& db) : m_own(std::make_unique<cMySQL>())
    {
        m_ok = m_own->real_connect(TestDb::Host(), TestDb::User(), TestDb::Password(), db.Name(), 0, TestDb::Socket(), 0, false);
        if (m_ok)
            std::swap(modMySQL_Func::g_oMySQL[0], m_own);
    }
    ~OtherWorkstation()
    {
        if (m_ok)
            std::swap(modMySQL_Func::g_oMySQL[0], m_own);
    }
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;
    bool Ok() const { return m_ok; }

private:
    std::unique_ptr<cMySQL> m_own;
    bool m_ok = false;
};
