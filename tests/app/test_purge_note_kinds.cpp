// Two purges of different kinds: the vouchers before 2026-02-01, later the
// expenses alone before 2026-03-01. A list of the vouchers (stock, sales)
// over February still holds its lines: its note says nothing of the later
// cut-off and never that the period has none; over January it says its
// lines were purged. A list with the cash book over February holds the
// month's receipts: it tells the cash book's cut-off, never that the
// period has no lines.
#include "app/AppWindows.h"
#include "core/util/LoginState.h"
#include "maint/DataPurge.h"
#include "support/PurgeNoteQuery.h"
#include "PurgeNoteFirm.h"
#include "support/ReportFirm.h"
#include "ui/grid/WindowInit.h"

namespace {
class PurgeKindsNote : public PurgeNoteFirm {
protected:
    void SetUp() override
    {
        PurgeNoteFirm::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        for (const char* day : {"2026-01-12", "2026-02-12", "2026-03-12"}) {
            const QString d = QString::fromLatin1(day), code = d.mid(2, 2) + d.mid(5, 2) + d.mid(8, 2) + QStringLiteral("010001");
            Exec(QStringLiteral("INSERT INTO sale (code, ocode, scode, ccode, pcode, pname, qnt, price, amount, total, dealdate) "
                                "VALUES ('%1', 1, 1, 'C0000001', 'P00001', '볼트', 2, 1000, 2000, 2000, '%2')")
                     .arg(code, d));
            Exec(QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, income) VALUES (1, '%1', 1, 1, '잡수입', 70)")
                     .arg(d));
            Exec(QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, amount, type) VALUES (1, '%1', 'C0000001', 500, 1)").arg(d));
        }
    }
};
}

TEST_F(PurgeKindsNote, EachListTellsTheCutOffOfTheLinesItHolds)
{
    REQUIRE_FIRM();
    DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2026-02-01"), {DataPurge::Vouchers, DataPurge::Expenses});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    o = DataPurge::Run(QStringLiteral("2026-03-01"), {DataPurge::Expenses});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    ASSERT_EQ(Count(QStringLiteral("sale"), QStringLiteral("dealdate = '2026-02-12'")), 1);
    const QString none = QStringLiteral("이 기간에는 거래가 없습니다");
    const struct Case {
        const char* window;
        const char* february;  // how February's note begins; empty: none
    } cases[] = {
        {"FrmRPT_invnIO", ""},
        {"FrmRPT_invn", ""},
        {"FrmRPT_ledgerAll", ""},
        {"FrmRPT_invnedit", ""},
        {"FrmRPT_fund_dtl1", "※ 2026-03-01 이전의 거래는 자료정리로 삭제되어 "},
        {"FrmRPT_fund_sum", "※ 2026-03-01 이전의 거래는 자료정리로 삭제되어 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        auto* w = FormRegistry::Get(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        w->Show();
        QApplication::processEvents();
        const QString february = PurgeNoteAfterQuery(w, QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28"));
        const QString want = QString::fromUtf8(c.february);
        EXPECT_TRUE(want.isEmpty() ? february.isEmpty() : february.startsWith(want)) << february.toStdString();
        EXPECT_FALSE(february.contains(none)) << february.toStdString();
        const QString january = PurgeNoteAfterQuery(w, QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31"));
        EXPECT_TRUE(january.contains(none)) << january.toStdString();
        w->Unload();
    }
}
