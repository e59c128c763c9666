// The voucher window's day, month and year totals after a purge: the rows
// whose period began before the cut-off lack the purged lines, and the
// window says which under its totals; over periods the purge did not cut,
// and with the totals hidden, it says nothing.
#include "SlipWindowFixture.h"
#include "maint/DataPurge.h"
#include <QLabel>

namespace {
class SlipPurgedTotals : public SlipWindow {
protected:
    // A line of 8801 typed on the voucher of `day` of C0000001.
    void Sell(const char* day, const char* qnt)
    {
        FrmSlip_sale* f = Open(1, QStringLiteral("C0000001"), QString::fromLatin1(day));
        Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
        Type(f, SlipCol::Qnt, Entry(f) - 1, QString::fromLatin1(qnt));
        f->Unload();
    }
    void Purge(const char* cutoff)
    {
        const DataPurge::Outcome o = DataPurge::Run(QString::fromLatin1(cutoff), {DataPurge::Vouchers});
        ASSERT_TRUE(o.ok) << o.error.toStdString();
    }
    // The totals of the voucher of 16 December, C0000001 typed and taken by
    // Enter: what stands under them (empty when nothing shows).
    QString NoteUnderTotals(FrmSlip_sale* f) const
    {
        QLabel* l = f->lblSumPurged();
        return l && l->isVisible() ? l->text() : QString();
    }
    double Total(FrmSlip_sale* f, int row) const { return VbVal(f->spSum()->GetText(5, row)); }
    double Sold(const QString& where) { return Num(QStringLiteral("SELECT IFNULL(SUM(total), 0) FROM sale WHERE ccode = 'C0000001' AND ") + where); }
    // The display choice picked in its list.
    static void Choose(FrmSlip_sale* f, const char* view)
    {
        f->spSum()->SetText(7, 3, QString::fromUtf8(view));
        emit f->spSum()->ComboSelChange(7, 3);
    }
};
}

TEST_F(SlipPurgedTotals, TheTotalsAPurgeCutSaySo)
{
    REQUIRE_FIRM();
    Sell("2026-03-10", "4");
    Sell("2026-12-05", "2");
    Sell("2026-12-16", "1");
    FrmSlip_sale* f = OpenOnCustomer(QStringLiteral("한빛"));
    ASSERT_DOUBLE_EQ(Total(f, 3), Sold(QStringLiteral("dealdate LIKE '2026%'")));
    EXPECT_EQ(NoteUnderTotals(f), QString()) << "never purged";
    f->Unload();

    struct Case {
        const char* cutoff;
        const char* view;
        const char* note;  // null: nothing under the totals
    };
    const Case cases[] = {
        {"2026-12-01", "집계 보기", "※ 2026-12-01 이전의 거래는 자료정리로 삭제되어 년 합계에 없습니다."},
        {"2026-12-10", "집계 보기", "※ 2026-12-10 이전의 거래는 자료정리로 삭제되어 월·년 합계에 없습니다."},
        {"2026-12-10", "년도 숨김", "※ 2026-12-10 이전의 거래는 자료정리로 삭제되어 월 합계에 없습니다."},
        {"2026-12-10", "년월 숨김", nullptr},
        {"2026-12-10", "집계 숨김", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cutoff) + " " + c.view);
        Purge(c.cutoff);
        f = OpenOnCustomer(QStringLiteral("한빛"));
        Choose(f, c.view);
        EXPECT_EQ(NoteUnderTotals(f), c.note ? QString::fromUtf8(c.note) : QString());
        if (QString::fromUtf8(c.view) == QStringLiteral("집계 보기")) {
            // The figures are what is left, as before.
            EXPECT_DOUBLE_EQ(Total(f, 1), Sold(QStringLiteral("dealdate = '2026-12-16'")));
            EXPECT_DOUBLE_EQ(Total(f, 2), Sold(QStringLiteral("dealdate LIKE '2026-12%'")));
            EXPECT_DOUBLE_EQ(Total(f, 3), Sold(QStringLiteral("dealdate LIKE '2026%'")));
        }
        Choose(f, "집계 보기");
        f->Unload();
    }
    // The whole note in the tip, where the purged lines are.
    f = OpenOnCustomer(QStringLiteral("한빛"));
    EXPECT_TRUE(f->lblSumPurged()->toolTip().contains(QStringLiteral("정리된(삭제)자료조회"))) << f->lblSumPurged()->toolTip().toStdString();
}
