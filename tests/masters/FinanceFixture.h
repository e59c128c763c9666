#pragma once
// The fixture firm for the finance masters: modal windows played by a
// script, a spy for the editors' call-backs, and a second session of the
// server for work that another workstation does at the same time.
#include "masters/MastersForms.h"
#include "support/FirmFixture.h"
#include "support/ModalSteps.h"
#include "ui/controls/MasterForms.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "support/GridTyping.h"

#include <QTest>
#include <QWidget>
#include <chrono>
#include <functional>
#include <mysql.h>
#include <ostream>
#include <thread>
#include <vector>

inline const QString kInUse = QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다.");

// Another workstation: a session of its own that holds an uncommitted
// change and commits it a moment later from a thread of its own, while
// the code under test waits for the row lock.
class OtherSession {
public:
    explicit OtherSession(const TestDb& db)
    {
        m_c = mysql_init(nullptr);
        mysql_options(m_c, MYSQL_SET_CHARSET_NAME, "euckr");
        const QByteArray sock = TestDb::Socket().toLocal8Bit(), name = db.Name().toLatin1();
        m_ok = mysql_real_connect(m_c, "localhost", "root", "", name.constData(), 0, sock.constData(), 0) != nullptr;
    }
    ~OtherSession()
    {
        if (m_t.joinable())
            m_t.join();
        mysql_close(m_c);
    }
    // ASCII statements only.
    bool Begin(const char* sql)
    {
        return m_ok && mysql_query(m_c, "START TRANSACTION") == 0 && mysql_query(m_c, sql) == 0;
    }
    void CommitLater(int ms)
    {
        m_t = std::thread([this, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            mysql_query(m_c, "COMMIT");
        });
    }

private:
    MYSQL* m_c = nullptr;
    bool m_ok = false;
    std::thread m_t;
};

// A window that opens an editor and records its call-backs.
class SyncSpy : public QWidget, public MasterSyncTarget {
public:
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override
    {
        modes.push_back(eUpdateMode);
        records.push_back(frm->Record());
    }
    std::vector<int> modes;
    std::vector<MasterRecord> records;
};

class FinanceTest : public FirmTest, public ModalSteps {
protected:
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }


    QString LastBox() const { return TestEnv::Boxes().isEmpty() ? QString() : TestEnv::Boxes().last().prompt; }
    QStringList BoxTexts() const
    {
        QStringList out;
        for (const auto& b : TestEnv::Boxes())
            out << b.prompt;
        return out;
    }
    static QStringList Column(fpSpread* sp, int col)
    {
        QStringList l;
        for (int r = 1; r <= sp->MaxRows(); ++r)
            l << sp->GetText(col, r);
        return l;
    }
};

// With the masters' windows registered: the customer, product and staff
// pickers that the lookup boxes of the other windows open.
class FinanceWindowsTest : public FinanceTest {
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        if (!db.Ok())
            return;
        MastersForms::Register();
    }
};
