// Every balance brought forward and movement of the funds that a window
// shows, held against plain sums of the lines written here: the cash book
// (현금 출납장), the daily sheet's cash and bank panels, the bank and card
// books, the cash-book window (경비 입출관리), the funds summary and the
// counter's cash count; over periods that begin before, on and after a
// purge's cut-off, before the purge and after it. After the purge a period
// that begins before the cut-off opens with what was carried: its figures
// are those of the same period begun on the cut-off day.
#include "../funds/FundsFixture.h"
#include "core/util/VbVal.h"
#include "funds/FrmRPT_dailysum.h"
#include "funds/FrmRPT_fund_dtl1.h"
#include "funds/FrmRPT_fund_dtl2.h"
#include "funds/FrmRPT_fund_sum.h"
#include "funds/FundsGrid.h"
#include "funds/FundsReportForms.h"
#include "maint/DataPurge.h"
#include "pos/FrmPosMoney.h"
#include "receipts/FrmSlip_inout.h"
#include "support/MoneyFigures.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCDateAdv.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace {
using MoneyFigures::Figures;

const QString kCutOff = QStringLiteral("2026-03-01");
const QString kEnd = QStringLiteral("2026-03-10");

// The lines of the funds as a clerk reads them off the tables: receipts and
// payments by kind (the offsets are no money), the cash book's own lines by
// the kind it belongs to; a cash receipt's own cash-book line is its
// receipt. k kind, s account ("1" for cash and notes), o site, d date, i in,
// x out, a the account of the money (the trade's for receipts and payments).
const QString kFundLines = QStringLiteral(
    "SELECT type AS k, IF(type <= 4, '1', subcode) AS s, ocode AS o, dealdate AS d, amount AS i, 0 AS x, '매입/매출대금' AS a "
    "FROM receive WHERE type <> 7 "
    "UNION ALL SELECT type, IF(type <= 4, '1', subcode), ocode, dealdate, 0, amount, '매입/매출대금' FROM payment WHERE type <> 7 "
    "UNION ALL SELECT CASE ctype WHEN 2 THEN 6 WHEN 3 THEN 5 ELSE 1 END, CAST(subcode AS CHAR), ocode, sdate, income, outlay, acntname "
    "FROM cashbook WHERE recvcode = 0");
// The cash book's own lines, the receipts' own among them: k its kind
// (ctype), a the account.
const QString kBookLines = QStringLiteral("SELECT ctype AS k, ocode AS o, sdate AS d, income AS i, outlay AS x, acntname AS a FROM cashbook");

double money(QString text)
{
    text.remove(QLatin1Char(','));
    return VbVal(text.trimmed());
}
double cell(fpSpread* sp, int col, int row) { return money(sp->GetText(col, row)); }

void pickSite(HCCombo* c, int site)
{
    for (int i = 0; i < c->ListCount(); ++i)
        if (site == 0 ? i == 0 : int(VbVal(c->List2(i))) == site) {
            c->SetListIndex(i);
            return;
        }
    ADD_FAILURE() << "no site " << site;
}

struct Io {
    double in = 0, out = 0;
};

class FundBalancePin : public FundsTest {
protected:
    void SetUp() override
    {
        FundsTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        ASSERT_TRUE(Connect());
        FundsReportForms::Register();
        // Every day of a book closes with its subtotal, one of a single line too.
        m_oneLine = modMain::OneLineSubTotal;
        modMain::OneLineSubTotal = 1;
        // Cash: receipts with their own cash-book lines, payments, the cash
        // book's lines, a balance typed as a line and transfers to and from
        // the bank, on both sides of the cut-off and on it.
        Cash("2026-02-01", 1, 1, "전기이월(입출전표)", "", 5000, 0);
        Recv("2026-02-10", "C0000001", 1, 1000);
        OwnLine("2026-02-10", 1000);
        Cash("2026-02-11", 1, 1, "식대", "점심", 0, 100);
        Cash("2026-02-15", 1, 1, "잡수입", "", 500, 0);
        Pay("2026-02-12", "C0000003", 1, 300);
        Cash("2026-02-20", 1, 1, "이체", "", 0, 500, 1, 1);
        Cash("2026-02-20", 2, 1, "이체", "", 500, 0, 1, 1);
        Recv("2026-03-01", "C0000002", 1, 200);
        OwnLine("2026-03-01", 200);
        Cash("2026-03-02", 1, 1, "잡수입", "", 70, 0);
        Cash("2026-03-03", 2, 1, "이체", "", 0, 80, 1, 1);
        Cash("2026-03-03", 1, 1, "이체", "", 80, 0, 1, 1);
        Recv("2026-03-05", "C0000001", 1, 50);
        OwnLine("2026-03-05", 50);
        Pay("2026-03-06", "C0000003", 1, 40);
        // Bank accounts: the one the books look at and another of the site.
        Recv("2026-02-05", "C0000001", 6, 5000, QStringLiteral("1"));
        Cash("2026-02-06", 2, 1, "이자", "", 30, 0);
        Recv("2026-02-09", "C0000002", 6, 444, QStringLiteral("2"));
        Pay("2026-03-03", "C0000003", 6, 600, QStringLiteral("1"));
        Cash("2026-03-04", 2, 1, "수수료", "", 0, 10);
        Recv("2026-03-06", "C0000002", 6, 11, QStringLiteral("2"));
        // Cards, a note and an offset, which is no money.
        Recv("2026-02-07", "C0000001", 5, 900, QStringLiteral("1"));
        Pay("2026-02-14", "C0000003", 5, 150, QStringLiteral("2"));
        Cash("2026-03-07", 3, 1, "카드수수료", "", 0, 20);
        Recv("2026-02-13", "C0000001", 2, 2000, QStringLiteral("가1"));
        Pay("2026-03-08", "C0000003", 2, 700, QStringLiteral("가1"));
        Recv("2026-02-16", "C0000001", 7, 250);
        Recv("2026-03-02", "C0000001", 7, 25);
        // The other site's money, left out of the windows of site 1.
        Recv("2026-02-08", "C0000002", 1, 777, QString(), 2);
        Cash("2026-02-08", 1, 1, "매입/매출대금", "", 777, 0, 2, 0, Num("SELECT MAX(code) FROM receive"));
        Cash("2026-03-02", 1, 1, "식대", "", 0, 55, 2);
        Recv("2026-02-09", "C0000002", 6, 8000, QStringLiteral("3"), 2);
        Cash("2026-03-04", 2, 3, "이자", "", 9, 0, 2);
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        modMain::OneLineSubTotal = m_oneLine;
        FundsTest::TearDown();
    }
    short m_oneLine = 0;
    void OwnLine(const char* date, double amount)
    {
        Cash(date, 1, 1, "매입/매출대금", "", amount, 0, 1, 0, Num("SELECT MAX(code) FROM receive"));
    }

    Io sum(const QString& lines, const QString& where)
    {
        const QString from = QStringLiteral(" FROM (") + lines + QStringLiteral(") l WHERE ") + where;
        return {Num(QStringLiteral("SELECT IFNULL(SUM(i), 0)") + from), Num(QStringLiteral("SELECT IFNULL(SUM(x), 0)") + from)};
    }
    static QString days(const QString& from, const QString& beforeDay)
    {
        return QStringLiteral(" AND d >= '%1' AND d < '%2'").arg(from, beforeDay);
    }
    // A fund's lines (kind, account, site; empty or 0 all) from `from` to the
    // day before `beforeDay`.
    Io fund(int kind, const QString& sub, int site, const QString& from, const QString& beforeDay, const QString& account = {})
    {
        QString w = QStringLiteral("k = %1").arg(kind);
        if (!account.isEmpty())
            w += QStringLiteral(" AND a = '%1'").arg(account);
        if (!sub.isEmpty())
            w += QStringLiteral(" AND s = '%1'").arg(sub);
        if (site > 0)
            w += QStringLiteral(" AND o = %1").arg(site);
        return sum(kFundLines, w + days(from, beforeDay));
    }
    // The cash-book window's lines; its balance brought forward leaves out
    // a balance typed as a line.
    Io book(int kind, int site, const QString& from, const QString& beforeDay, bool forward, const QString& account = {})
    {
        QString w = account.isEmpty() ? QStringLiteral("1 = 1") : QStringLiteral("a = '%1'").arg(account);
        if (kind > 0)
            w += QStringLiteral(" AND k = %1").arg(kind);
        if (site > 0)
            w += QStringLiteral(" AND o = %1").arg(site);
        if (forward)
            w += QStringLiteral(" AND a <> '전기이월(입출전표)'");
        return sum(kBookLines, w + days(from, beforeDay));
    }

    struct Fund {
        int kind;
        const char* sub;
    };
    // The cash-book window over every account, then narrowed to one that a
    // purge carries and to one it does not.
    inline static const QStringList kAccounts{QString(), QStringLiteral("식대"), QStringLiteral("잡수입"), QStringLiteral("이자")};
    static constexpr Fund kFunds[] = {{1, "1"}, {2, "1"}, {5, "1"}, {5, "2"}, {6, "1"}, {6, "2"}};

    // What every window should show of the period from `from` to kEnd (the
    // daily sheet of the day `from` alone too with dayToo, the cash count of
    // the day `from`), from the lines as they are now; with `purged` as they
    // will read after a purge before kCutOff.
    Figures Expected(const QString& from, bool purged, bool dayToo)
    {
        Figures f;
        const QString open = purged ? std::max(from, kCutOff) : from;
        const QString after = MoneyFigures::NextDay(kEnd);
        auto fig = [&](const std::string& k, int kind, const QString& sub, int site) {
            const Io bf = fund(kind, sub, site, QString(), open), mv = fund(kind, sub, site, open, after);
            f[k + " prev"] = bf.in - bf.out;
            f[k + " in"] = mv.in;
            f[k + " out"] = mv.out;
            f[k + " end"] = bf.in - bf.out + mv.in - mv.out;
            // A day's subtotal row: its money and the balance at its end.
            QString w = QStringLiteral("k = %1").arg(kind) + (sub.isEmpty() ? QString() : QStringLiteral(" AND s = '%1'").arg(sub)) +
                        (site > 0 ? QStringLiteral(" AND o = %1").arg(site) : QString());
            const QString lineDays =
                Text(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT d ORDER BY d) FROM (") + kFundLines + QStringLiteral(") l WHERE ") + w +
                     days(open, after) + QStringLiteral(" AND (i <> 0 OR x <> 0)"));
            for (const QString& day : lineDays.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const Io d = fund(kind, sub, site, day, MoneyFigures::NextDay(day)),
                         upTo = fund(kind, sub, site, QString(), MoneyFigures::NextDay(day));
                const std::string dk = k + " day " + day.toStdString();
                f[dk + " in"] = d.in;
                f[dk + " out"] = d.out;
                f[dk + " balance"] = upTo.in - upTo.out;
            }
        };
        for (int site : {0, 1})
            fig("현금 출납장 site " + std::to_string(site), 1, {}, site);
        fig("통장 입출 명세서 1", 6, QStringLiteral("1"), 1);
        fig("통장 입출 명세서 all", 6, {}, 1);
        fig("카드 입출 명세서 1", 5, QStringLiteral("1"), 1);
        auto daily = [&](const std::string& k, const QString& to, int site) {
            const QString next = MoneyFigures::NextDay(to);
            for (const auto& [name, kind] : {std::pair{"현금", 1}, std::pair{"통장", 6}}) {
                const Io bf = fund(kind, {}, site, QString(), open), all = fund(kind, {}, site, QString(), next);
                const std::string p = k + " " + name;
                f[p + " 전일"] = bf.in - bf.out;
                f[p + " 총"] = all.in - all.out;
                f[p + " 당일"] = (all.in - all.out) - (bf.in - bf.out);
            }
        };
        for (int site : {0, 1}) {
            daily("일계표 to end site " + std::to_string(site), kEnd, site);
            if (dayToo)
                daily("일계표 of the day site " + std::to_string(site), from, site);
        }
        for (int site : {0, 1})
            for (int kind : {0, 1, 2, 3})
                for (const QString& account : kAccounts) {
                    const std::string k = "경비 입출관리 site " + std::to_string(site) + " kind " + std::to_string(kind) +
                                          (account.isEmpty() ? "" : " account " + account.toStdString());
                    const Io bf = book(kind, site, QString(), open, true, account), mv = book(kind, site, open, after, false, account);
                    f[k + " prev"] = bf.in - bf.out;
                    f[k + " in"] = mv.in;
                    f[k + " out"] = mv.out;
                    f[k + " end"] = bf.in - bf.out + mv.in - mv.out;
                }
        for (const Fund& x : kFunds) {
            const QString sub = QString::fromLatin1(x.sub);
            // By fund, then by account: each account its lines have.
            const QString accounts =
                Text(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT a ORDER BY a SEPARATOR '|') FROM (") + kFundLines +
                     QStringLiteral(") l WHERE k = %1 AND s = '%2' AND o = 1 AND d < '%3'").arg(x.kind).arg(sub, after));
            for (const QString& account : QStringList{QString()} + accounts.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                const std::string k = (account.isEmpty() ? "자금현황 " : "자금현황 by account ") + std::to_string(x.kind) + "/" + x.sub +
                                      (account.isEmpty() ? "" : "/" + account.toStdString());
                const Io bf = fund(x.kind, sub, 1, QString(), open, account), mv = fund(x.kind, sub, 1, open, after, account);
                // A note is paid out as it came in: the summary shows no balance of it.
                const bool note = x.kind == 2;
                f[k + " 이월"] = note ? 0 : bf.in - bf.out;
                f[k + " 입금"] = mv.in;
                f[k + " 출금"] = mv.out;
                f[k + " 잔액"] = note ? 0 : bf.in - bf.out + mv.in - mv.out;
            }
        }
        const Io day = fund(1, {}, 1, purged ? std::max(from, kCutOff) : from, MoneyFigures::NextDay(from));
        f["시재확인 입금"] = day.in;
        f["시재확인 출금"] = day.out;
        return f;
    }

    // What the windows show, each opened and queried as a clerk does.
    Figures Shown(const QString& from, bool dayToo)
    {
        Figures f;
        // A book grid: [전기이월], the total row's money in and out, its balance.
        auto bookGrid = [&](const std::string& k, fpSpread* sp) {
            ASSERT_GT(sp->MaxRows(), 0) << k;
            EXPECT_EQ(sp->GetText(FundsGrid::cDate, 1), QStringLiteral("[전기이월]")) << k;
            const int last = sp->MaxRows();
            EXPECT_EQ(sp->GetText(FundsGrid::cAcnt, last), QStringLiteral("[합 계]")) << k;
            f[k + " prev"] = cell(sp, FundsGrid::cBaln, 1);
            f[k + " in"] = cell(sp, FundsGrid::cIn, last);
            f[k + " out"] = cell(sp, FundsGrid::cOut, last);
            f[k + " end"] = cell(sp, FundsGrid::cBaln, last);
            for (int r = 2; r < last; ++r)
                if (modSpread60::IsSubTotRow(sp, r)) {
                    const std::string dk = k + " day " + sp->GetText(FundsGrid::cDate, r - 1).toStdString();
                    f[dk + " in"] = cell(sp, FundsGrid::cIn, r);
                    f[dk + " out"] = cell(sp, FundsGrid::cOut, r);
                    f[dk + " balance"] = cell(sp, FundsGrid::cBaln, r);
                }
        };
        auto* cash = qobject_cast<FrmRPT_fund_dtl1*>(FormRegistry::Get(QStringLiteral("FrmRPT_fund_dtl1")));
        EXPECT_NE(cash, nullptr);
        if (!cash)
            return f;
        cash->Show();
        for (int site : {0, 1}) {
            cash->hmDate()->SetText1(from);
            cash->hmDate()->SetText2(kEnd);
            pickSite(cash->hcmbBPlace(), site);
            cash->btnQuery()->click();
            bookGrid("현금 출납장 site " + std::to_string(site), cash->spList());
        }
        cash->Unload();

        auto* fb = qobject_cast<FrmRPT_fund_dtl2*>(FormRegistry::Get(QStringLiteral("FrmRPT_fund_dtl2")));
        EXPECT_NE(fb, nullptr);
        if (!fb)
            return f;
        fb->Show();
        for (const auto& [k, kind, sub] : {std::tuple{"통장 입출 명세서 1", 6, "1"}, std::tuple{"통장 입출 명세서 all", 6, ""},
                                           std::tuple{"카드 입출 명세서 1", 5, "1"}}) {
            fb->hmDate()->SetText1(from);
            fb->hmDate()->SetText2(kEnd);
            fb->DoReport(kind, QString::fromLatin1(sub));
            bookGrid(k, fb->spList());
        }
        fb->Unload();

        auto* daily = qobject_cast<FrmRPT_dailysum*>(FormRegistry::Get(QStringLiteral("FrmRPT_dailysum")));
        EXPECT_NE(daily, nullptr);
        if (!daily)
            return f;
        daily->Show();
        for (int site : {0, 1})
            for (const QString& to : dayToo ? QStringList{kEnd, from} : QStringList{kEnd}) {
                const std::string k =
                    std::string(to == kEnd ? "일계표 to end" : "일계표 of the day") + " site " + std::to_string(site);
                daily->hcDate(0)->SetText(from);
                daily->hcDate(1)->SetText(to);
                pickSite(daily->hcmbBPlace(), site);
                QTest::keyClick(daily, Qt::Key_F5);
                // The panels: 당일, 전일, 총 of cash (6 to 8) and of the bank (9 to 11).
                static const char* names[] = {" 당일", " 전일", " 총"};
                for (int i = 0; i < 3; ++i) {
                    f[k + " 현금" + names[i]] = money(daily->pnlSum(6 + i)->text());
                    f[k + " 통장" + names[i]] = money(daily->pnlSum(9 + i)->text());
                }
            }
        daily->Unload();

        for (int site : {0, 1})
            for (int kind : {0, 1, 2, 3})
                for (const QString& account : kAccounts) {
                const std::string k = "경비 입출관리 site " + std::to_string(site) + " kind " + std::to_string(kind) +
                                      (account.isEmpty() ? "" : " account " + account.toStdString());
                auto* w = new FrmSlip_inout;
                w->Load();
                w->cboType()->setCurrentIndex(kind);
                pickSite(w->hcmbBPlace(), site);
                // Narrowed to one account as the clerk types it into the box.
                w->cmbAcnt()->setEditText(account);
                w->hmDate()->SetText1(from);
                w->hmDate()->SetText2(kEnd);
                w->ListRecords();
                fpSpread* sp = w->spList();
                EXPECT_EQ(sp->GetText(2, 1), QStringLiteral("[전기이월]")) << k;
                // The last row is the one for a new line; the balance stands above it.
                f[k + " prev"] = cell(sp, 13, 1);
                f[k + " in"] = cell(w->spTotal(), 11, 1);
                f[k + " out"] = cell(w->spTotal(), 12, 1);
                f[k + " end"] = cell(sp, 13, sp->MaxRows() - 1);
                w->Unload();
            }

        auto* sum = qobject_cast<FrmRPT_fund_sum*>(FormRegistry::Get(QStringLiteral("FrmRPT_fund_sum")));
        EXPECT_NE(sum, nullptr);
        if (!sum)
            return f;
        sum->Show();
        sum->hmDate()->SetText1(from);
        sum->hmDate()->SetText2(kEnd);
        using S = FrmRPT_fund_sum;
        fpSpread* sp = sum->spList();
        // By fund, then by account ("계정별로 상세히 보기").
        for (const bool byAccount : {false, true}) {
            if (byAccount)
                sum->chkCashDetail()->click();
            sum->btnQuery()->click();
            for (int r = 1; r <= sp->MaxRows(); ++r) {
                if (sp->GetText(S::cType, r).isEmpty())
                    continue;  // a subtotal or the total
                const std::string k = (byAccount ? "자금현황 by account " : "자금현황 ") + sp->GetText(S::cType, r).toStdString() + "/" +
                                      sp->GetText(S::cSub, r).toStdString() +
                                      (byAccount ? "/" + sp->GetText(S::cAcnt, r).toStdString() : "");
                f[k + " 이월"] = cell(sp, S::cCarry, r);
                f[k + " 입금"] = cell(sp, S::cIn, r);
                f[k + " 출금"] = cell(sp, S::cOut, r);
                f[k + " 잔액"] = cell(sp, S::cFinal, r);
            }
        }
        sum->chkCashDetail()->click();
        sum->Unload();

        auto* count = new FrmPosMoney;
        count->Load();
        count->hcDate()->SetText(from);
        count->DispTotal();
        f["시재확인 입금"] = money(count->lblData(1)->text());
        f["시재확인 출금"] = money(count->lblData(2)->text());
        count->Unload();
        return f;
    }
};
}

TEST_F(FundBalancePin, EveryFundWindowShowsThePlainSumsOfItsLinesBeforeAndAfterAPurge)
{
    REQUIRE_FIRM();
    const QStringList starts{QStringLiteral("2026-02-10"), kCutOff, QStringLiteral("2026-03-05")};
    std::map<QString, Figures> afterPurge;
    for (const QString& from : starts) {
        SCOPED_TRACE("before the purge, from " + from.toStdString());
        const Figures want = Expected(from, false, true);
        // The fixture reaches every kind of figure.
        ASSERT_NE(want.at("현금 출납장 site 1 prev"), want.at("현금 출납장 site 0 prev"));
        MoneyFigures::ExpectSame(Shown(from, true), want);
        afterPurge[from] = Expected(from, true, from >= kCutOff);
    }
    EXPECT_DOUBLE_EQ(Expected(starts[0], false, true).at("경비 입출관리 site 1 kind 1 prev"), 0)
        << "the balance typed as a line is no balance brought forward";
    const DataPurge::Outcome o = DataPurge::Run(kCutOff, {DataPurge::Vouchers, DataPurge::Expenses});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    ASSERT_GT(Num("SELECT COUNT(*) FROM cashbook WHERE carried = 1"), 0);
    ASSERT_GT(Num("SELECT COUNT(*) FROM fundcarry"), 0);
    ASSERT_EQ(Num("SELECT COUNT(*) FROM receive WHERE dealdate < '2026-03-01'"), 0);
    for (const QString& from : starts) {
        SCOPED_TRACE("after the purge, from " + from.toStdString());
        MoneyFigures::ExpectSame(Shown(from, from >= kCutOff), afterPurge.at(from));
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}
