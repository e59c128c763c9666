// The reports over a period that a purge cut say so under their list, as a
// clerk opens and queries them (F5): that the lines before the cut-off were
// purged, under which heading their figures stand and where the archive
// is; over a period from the cut-off, and in the lists the purge does not
// cut (logs, orders), they say nothing.
#include "app/AppWindows.h"
#include "core/util/LoginState.h"
#include "maint/DataPurge.h"
#include "pos/FrmPosMoney.h"
#include "receipts/FrmSlip_inout.h"
#include "salesrpt/ReportFrame.h"
#include "salesrpt/SalesReportForms.h"
#include "support/PurgeNoteQuery.h"
#include "PurgeNoteFirm.h"
#include "support/ReportFirm.h"
#include "support/TestEnv.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/WindowInit.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <functional>

namespace {
class PurgeNoteTest : public PurgeNoteFirm {
protected:
    void SetUp() override
    {
        PurgeNoteFirm::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        // A sale, a receipt, a stock adjustment and cash-book lines on both
        // sides of the cut-off.
        for (const char* day : {"2026-01-12", "2026-02-12"}) {
            const QString d = QString::fromLatin1(day), code = d.mid(2, 2) + d.mid(5, 2) + d.mid(8, 2) + QStringLiteral("010001");
            Exec(QStringLiteral("INSERT INTO sale (code, ocode, scode, ccode, pcode, pname, qnt, price, amount, total, dealdate) "
                                "VALUES ('%1', 1, 1, 'C0000001', 'P00001', '볼트', 2, 1000, 2000, 2000, '%2')")
                     .arg(code, d));
            Exec(QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, amount, type) VALUES (1, '%1', 'C0000001', 500, 1)").arg(d));
            Exec(QStringLiteral("INSERT INTO invn_edit (ocode, scode, pcode, qnt, dealdate) VALUES (1, 1, 'P00001', 3, '%1')").arg(d));
            Exec(QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, income) VALUES (1, '%1', 1, 1, '잡수입', 70)")
                     .arg(d));
        }
        // More paid out of the cash than came in before the cut-off, and
        // cash of the cut-off day itself.
        Exec("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, outlay) VALUES (1, '2026-01-20', 1, 1, '식대', 900)");
        Exec("INSERT INTO receive (ocode, dealdate, ccode, amount, type) VALUES (1, '2026-02-01', 'C0000002', 40, 1)");
    }
    // The purge before 2026-02-01 of vouchers and expenses.
    void Purge()
    {
        const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2026-02-01"), {DataPurge::Vouchers, DataPurge::Expenses});
        ASSERT_TRUE(o.ok) << o.error.toStdString();
        archive = QDir::toNativeSeparators(o.archive);
    }
    // What the window says under its list after F5 over the period from
    // `from` to `until` (the end of February); empty when it says nothing.
    QString NoteAfterQuery(TaskForm* w, const char* from, const char* until = "2026-02-28")
    {
        return PurgeNoteAfterQuery(w, QString::fromLatin1(from), QString::fromLatin1(until));
    }
    QString archive;
    struct Case {
        const char* window;
        std::function<TaskForm*()> open;
        const char* carriedAs;  // null: the list says nothing
    };
    // The case's window, opened and shown.
    static TaskForm* Opened(const Case& c)
    {
        TaskForm* w = c.open();
        if (w) {
            w->Show();
            QApplication::processEvents();
        }
        return w;
    }
    // The windows over a period, each with where its note says the purged
    // lines' figures stand.
    static std::vector<Case> Windows()
    {
        auto plain = [](const char* name) { return [name] { return FormRegistry::Get(QString::fromLatin1(name)); }; };
        return {
            {"자금현황", plain("FrmRPT_fund_sum"), "이월에 합쳐져 있습니다"},
            {"현금 출납장", plain("FrmRPT_fund_dtl1"), "[전기이월]에 합쳐져 있습니다"},
            {"일계표", plain("FrmRPT_dailysum"), "전일 금액에 합쳐져 있습니다"},
            {"현금출납장(계정별)", plain("FrmRPT_cashbook"), "이 목록에 없습니다"},
            {"입출금 전표", plain("FrmSlip_inout"), "[전기이월]에 합쳐져 있습니다"},
            {"수불 현황", plain("FrmRPT_invnIO"), "[전기이월]에 합쳐져 있습니다"},
            {"일별 재고현황", plain("FrmRPT_invn"), "이월에 합쳐져 있습니다"},
            {"재고조정 내역", plain("FrmRPT_invnedit"), "이 목록에 없습니다"},
            {"매출장", plain("FrmRPT_ledgerAll"), "[전기이월]에 합쳐져 있습니다"},
            {"일자별 매출현황", [] { return FormRegistry::OpenWithInit(kRptSaleDate, ModeStart{1}); }, "이 목록에 없습니다"},
            {"출력 기록", plain("fRExportLog"), nullptr},
        };
    }
};
}

TEST_F(PurgeNoteTest, AReportOverAPeriodThePurgeCutSaysSoUnderItsList)
{
    REQUIRE_FIRM();
    Purge();
    for (const Case& c : Windows()) {
        SCOPED_TRACE(c.window);
        TaskForm* w = Opened(c);
        ASSERT_NE(w, nullptr);
        const QString cut = NoteAfterQuery(w, "2026-01-01");
        if (!c.carriedAs) {
            EXPECT_EQ(cut, QString());
        } else {
            EXPECT_TRUE(cut.startsWith(QStringLiteral("※ 2026-02-01 이전의 거래는 자료정리로 삭제되어 ") + QString::fromUtf8(c.carriedAs)))
                << cut.toStdString();
            EXPECT_TRUE(cut.contains(archive)) << cut.toStdString();
        }
        EXPECT_EQ(NoteAfterQuery(w, "2026-02-01"), QString());
        w->Unload();
    }
}

// The cash count of the cut-off day, the cash-book window's lines of that
// day and the month's expenses in the monthly totals read as before the
// purge: what it carried into the day is its balance brought forward,
// neither cash of the day, a line to change nor an expense of its month.
TEST_F(PurgeNoteTest, TheCashCountAndTheMonthsExpensesOfTheCutOffReadAsBefore)
{
    REQUIRE_FIRM();
    auto figures = [] {
        QStringList out;
        auto* count = qobject_cast<FrmPosMoney*>(FormRegistry::Get(QStringLiteral("FrmPosMoney")));
        EXPECT_NE(count, nullptr);
        if (!count)
            return out;
        count->Show();
        count->hcDate()->SetText(QStringLiteral("2026-02-01"));
        count->DispTotal();
        for (int i = 0; i < 4; ++i)
            out << count->lblData(i)->text();
        count->Unload();
        // The cash-book window: date, account, income, outlay and balance.
        auto* book = qobject_cast<FrmSlip_inout*>(FormRegistry::Get(QStringLiteral("FrmSlip_inout")));
        EXPECT_NE(book, nullptr);
        if (!book)
            return out;
        book->Show();
        book->hmDate()->SetText1(QStringLiteral("2026-02-01"));
        book->hmDate()->SetText2(QStringLiteral("2026-02-01"));
        QTest::keyClick(book, Qt::Key_F5);
        for (int r = 1; r <= book->spList()->MaxRows(); ++r)
            out << QStringList{book->spList()->GetText(2, r), book->spList()->GetText(7, r), book->spList()->GetText(11, r),
                               book->spList()->GetText(12, r), book->spList()->GetText(13, r)}
                       .join(QLatin1Char('|'));
        book->Unload();
        auto* months = qobject_cast<ReportFrame*>(FormRegistry::Get(QStringLiteral("FrmRPT_sum_month")));
        EXPECT_NE(months, nullptr);
        if (!months)
            return out;
        months->Show();
        months->hmDate()->SetText1(QStringLiteral("2026-02-01"));
        months->hmDate()->SetText2(QStringLiteral("2026-02-28"));
        QTest::keyClick(months, Qt::Key_F5);
        for (int r = 1; r <= months->spList()->MaxRows(); ++r)
            out << months->spList()->GetText(1, r) + QLatin1Char(':') + months->spList()->GetText(5, r);
        months->Unload();
        return out;
    };
    const QStringList before = figures();
    ASSERT_GE(before.size(), 6);
    Purge();
    EXPECT_EQ(figures(), before);
}

// A period that ends before the cut-off holds none of the purged lines and
// brings none of them forward (the cash-book window's [전기이월] is 0):
// its note says that the period's lines were purged and from which day
// their figures stand under the list's heading, never that they stand
// there in this period. The cash count of a purged day says its lines were
// purged; of a day after the cut-off it says nothing.
TEST_F(PurgeNoteTest, APeriodWhollyBeforeTheCutOffSaysItsLinesWerePurgedAndWhereTheirFiguresStand)
{
    REQUIRE_FIRM();
    Purge();
    const QString purged = QStringLiteral("※ 2026-02-01 이전의 거래는 자료정리로 삭제되어 이 기간에는 거래가 없습니다.");
    const QString where = QStringLiteral(" 삭제된 자료는 ") + archive;
    for (const Case& c : Windows()) {
        SCOPED_TRACE(c.window);
        TaskForm* w = Opened(c);
        ASSERT_NE(w, nullptr);
        const QString note = NoteAfterQuery(w, "2026-01-01", "2026-01-25");
        if (!c.carriedAs) {
            EXPECT_EQ(note, QString());
        } else {
            EXPECT_TRUE(note.startsWith(purged)) << note.toStdString();
            EXPECT_TRUE(note.contains(archive)) << note.toStdString();
            // Where the figures stand only with the day they stand from.
            EXPECT_TRUE(!note.contains(QStringLiteral("합쳐져")) || note.contains(QStringLiteral("2026-02-01부터 조회하면 ")))
                << note.toStdString();
        }
        if (QString::fromUtf8(c.window) == QStringLiteral("입출금 전표")) {
            auto* book = qobject_cast<FrmSlip_inout*>(w);
            ASSERT_NE(book, nullptr);
            EXPECT_EQ(book->spList()->GetText(2, 1), QStringLiteral("[전기이월]"));
            EXPECT_EQ(book->spList()->GetText(13, 1).toDouble(), 0);
            EXPECT_TRUE(note.startsWith(purged + QStringLiteral(" 삭제된 거래는 2026-02-01 날짜로 이월되어, 2026-02-01부터 조회하면 "
                                                                "[전기이월]에 합쳐져 있습니다.") +
                                        where))
                << note.toStdString();
        }
        w->Unload();
    }
    auto* count = qobject_cast<FrmPosMoney*>(FormRegistry::Get(QStringLiteral("FrmPosMoney")));
    ASSERT_NE(count, nullptr);
    count->Show();
    auto* note = count->findChild<QLabel*>(QStringLiteral("lblPurged"));
    ASSERT_NE(note, nullptr);
    count->hcDate()->SetText(QStringLiteral("2026-01-12"));
    count->DispTotal();
    EXPECT_EQ(count->lblData(1)->text(), QStringLiteral("0"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(purged + where)) << note->text().toStdString();
    count->hcDate()->SetText(QStringLiteral("2026-02-12"));
    count->DispTotal();
    EXPECT_FALSE(note->isVisible());
    count->Unload();
}
