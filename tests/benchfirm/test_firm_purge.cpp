// The purge on the firm the generator makes, as an owner runs it: its bank
// and card money has no account (as the shop orders' completion stores its
// receipts too), and every money figure a clerk reads of the cut-off day,
// the day after and a later day stays what it was; over a period that
// begins before the cut-off the funds summary counts what was carried as
// 이월 for every fund kind, the rest of the period as before; and every
// window that shows a balance brought forward or a running one ends a
// period that begins before the cut-off, on it or after it where it ended
// before the purge.
#include "core/db/CommonOptions.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "SmallFirm.h"
#include "core/db/SchemaSetup.h"
#include "maint/DataPurge.h"
#include "orderrpt/FrmRPT_ord_shop.h"
#include "orderrpt/OrderReportForms.h"
#include "core/db/FundBalance.h"
#include "core/util/VbVal.h"
#include "funds/FrmRPT_fund_dtl1.h"
#include "funds/FrmRPT_fund_dtl2.h"
#include "funds/FundsGrid.h"
#include "funds/FundsReportForms.h"
#include "masters/MastersForms.h"
#include "pos/FrmPosMoney.h"
#include "receipts/FrmSlip_inout.h"
#include "receipts/FrmSlip_recv.h"
#include "receipts/ReceiptForms.h"
#include "receivables/Receivables.h"
#include "reports/LedgerBuild.h"
#include "stockrpt/StockLedger.h"
#include "support/GridTyping.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include "support/FirmFixture.h"
#include "support/MoneyFigures.h"
#include "support/OlderPurge.h"
#include "support/RawSession.h"
#include "support/TestEnv.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class GeneratedFirmPurge : public SmallFirmTest {
protected:
    void TearDown() override
    {
        Clock::ClearFixed();
        SmallFirmTest::TearDown();
    }
    // A paid shop order of a customer, as the outside shop system writes it,
    // turned into sales with their receipts by the shop window on `day`, the
    // receipts on fund kind `kind`.
    void ShopOrderCompleted(const QString& day, int kind, double qnt)
    {
        ASSERT_TRUE(CommonOptions::Set(CommonOptions::ShopReceiptKind, QString::number(kind)));
        const QString ccode = FirmGen::CustomerCode(2), pcode = FirmGen::ProductCode(4);
        Exec(QStringLiteral("INSERT INTO ordbook_m (part, route, ordstate, ocode, ccode, orddate, deldate, bigo, shop_order_state) "
                            "VALUES (1, 2, 1, 1, '%1', '%2', '%2', '', 3)")
                 .arg(ccode, day));
        const QString ordno = Text(QStringLiteral("SELECT MAX(ordno) FROM ordbook_m"));
        Exec(QStringLiteral("INSERT INTO ordbook_d (ordno, seq, pcode, pname, pnorm, ordqnt, price, bigo, parentseq, deltype) "
                            "SELECT %1, 1, code, name, norm, %2, 1000, '', 1, 0 FROM product_m WHERE code = '%3'")
                 .arg(ordno)
                 .arg(qnt)
                 .arg(pcode));
        Clock::SetFixed(QDateTime(QDate::fromString(day, Qt::ISODate), QTime(11, 0)));
        auto* w = qobject_cast<FrmRPT_ord_shop*>(FormRegistry::Get(QStringLiteral("FrmRPT_ord_shop")));
        ASSERT_NE(w, nullptr);
        w->Show();
        w->hmDate()->SetText1(day);
        w->hmDate()->SetText2(day);
        ASSERT_TRUE(w->Check1()->isChecked());
        QTest::mouseClick(w->btnQuery(), Qt::LeftButton);
        ASSERT_GT(w->spList()->MaxRows(), 0);
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        QTest::mouseClick(w->btnBatchSale(), Qt::LeftButton);
        w->Unload();
        Clock::ClearFixed();
    }

    static void Pump()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // A cash receipt of a customer typed into the receipt window on `day`
    // and saved with F2: it writes its own cash-book line.
    void CashReceiptTyped(const QString& day, int customer, const QString& amount)
    {
        Clock::SetFixed(QDateTime(QDate::fromString(day, Qt::ISODate), QTime(10, 0)));
        QPointer<FrmSlip_recv> w = new FrmSlip_recv;
        w->Load();
        w->SetFormMode(1, 1, QString(), 0);
        w->Show();
        Pump();
        ASSERT_EQ(w->hdField(0)->Text(), day);
        w->fbCust()->txtName()->setFocus();
        TypeText(w->fbCust()->txtName(), QStringLiteral("거래처") + QString::number(customer + 1));
        QTest::keyClick(w->fbCust()->txtName(), Qt::Key_Return);
        Pump();
        ASSERT_EQ(w->fbCust()->CODE(), FirmGen::CustomerCode(customer));
        w->htField(2)->txtBox()->setFocus();
        w->htField(2)->txtBox()->selectAll();
        QTest::keyClicks(w->htField(2)->txtBox(), amount);
        const double lines = Num("SELECT COUNT(*) FROM cashbook WHERE recvcode <> 0");
        QTest::keyClick(w->htField(2)->txtBox(), Qt::Key_F2);
        Pump();
        EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE recvcode <> 0"), lines + 1);
        if (w)
            w->Unload();
        Clock::ClearFixed();
    }
    struct Receipt {
        const char* day;
        int customer;
        const char* amount;
    };
    struct CashLine {
        const char* day;
        const char* account;  // the start of its name
        double in, out;
    };
    // While their months were open: cash receipts typed into the receipt
    // window, lines into the cash-book window, and bank and card lines of
    // the cash book another road stored (VALUES of ocode, sdate, ctype,
    // subcode, acntname, income, outlay).
    void MoneyTyped(const std::vector<Receipt>& receipts, const std::vector<CashLine>& lines, const char* otherLines)
    {
        MastersForms::Register();
        ReceiptForms::Register();
        FundsReportForms::Register();
        const QString closed = CommonOptions::Get(CommonOptions::CloseMonth);
        ASSERT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202504")));
        Exec("INSERT INTO accounts (name, section) VALUES ('복리후생비', 2), ('잡수입', 1)");
        for (const Receipt& r : receipts)
            CashReceiptTyped(QString::fromLatin1(r.day), r.customer, QString::fromLatin1(r.amount));
        for (const CashLine& l : lines)
            CashLineTyped(QString::fromLatin1(l.day), QString::fromUtf8(l.account), l.in, l.out);
        Exec(QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, income, outlay) VALUES ") +
             QString::fromUtf8(otherLines));
        ASSERT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, closed));
    }
    // A cash line typed into the cash-book window (현금 입출): the date, an
    // account by the start of its name, then the amount in or out.
    void CashLineTyped(const QString& day, const QString& account, double in, double out)
    {
        auto* w = new FrmSlip_inout;
        w->Load();
        w->hmDate()->SetText1(day);
        w->hmDate()->SetText2(day);
        w->ListRecords();
        fpSpread* sp = w->spList();
        const int entry = sp->MaxRows();
        auto edit = [&](int col, const QString& text) {
            sp->SetActiveCell(col, entry);
            w->spList_EditMode(col, entry, 1, false);
            sp->SetText(col, entry, text);
            w->spList_EditMode(col, entry, 0, true);
        };
        const double before = Num("SELECT COUNT(*) FROM cashbook");
        edit(2, QString(day).remove(QLatin1Char('-')));
        edit(7, account);
        ASSERT_EQ(Num("SELECT COUNT(*) FROM cashbook"), before + 1);
        if (in != 0)
            edit(11, QString::number(in));
        if (out != 0)
            edit(12, QString::number(out));
        const QString code = sp->GetText(1, entry);
        EXPECT_EQ(Text("SELECT CONCAT(sdate, '|', ctype, '|', income, '|', outlay) FROM cashbook WHERE code = " + code),
                  day + QStringLiteral("|1|") + QString::number(in) + QLatin1Char('|') + QString::number(out));
        w->Unload();
    }

    // The note under a window's list, by the window's name.
    void note(const std::string& name, QWidget* w)
    {
        const QLabel* l = w->findChild<QLabel*>(QStringLiteral("lblPurged"));
        notes[name] = l && !l->isHidden() ? l->text() : QString();
    }
    std::map<std::string, QString> notes;

    // The last balance every window shows of a period, by name.
    MoneyFigures::Figures LastBalances(const QString& from, const QString& to)
    {
        MoneyFigures::Figures f;
        const std::string p = from.toStdString() + ".." + to.toStdString() + " ";
        auto last = [](fpSpread* sp, int col) {
            for (int r = sp->MaxRows(); r >= 1; --r)
                if (!sp->GetText(col, r).isEmpty())
                    return VbVal(sp->GetText(col, r));
            return 0.0;
        };
        // 현금 출납장 of every account (narrowed to some, its end is no
        // balance of the fund).
        auto* cash = qobject_cast<FrmRPT_fund_dtl1*>(FormRegistry::Get(QStringLiteral("FrmRPT_fund_dtl1")));
        EXPECT_NE(cash, nullptr);
        if (cash) {
            cash->Show();
            cash->cmbAcnt()->setCurrentIndex(0);
            cash->hmDate()->SetText1(from);
            cash->hmDate()->SetText2(to);
            cash->btnQuery()->click();
            f[p + "현금 출납장"] = last(cash->spList(), FundsGrid::cBaln);
            note(p + "현금 출납장", cash);
            cash->Unload();
        }
        // 통장 and 카드 입출 명세서 of every account.
        for (int kind : {6, 5}) {
            auto* book = qobject_cast<FrmRPT_fund_dtl2*>(FormRegistry::Get(QStringLiteral("FrmRPT_fund_dtl2")));
            EXPECT_NE(book, nullptr);
            if (!book)
                continue;
            book->Show();
            book->hmDate()->SetText1(from);
            book->hmDate()->SetText2(to);
            book->DoReport(kind, QString());
            f[p + "fund book " + std::to_string(kind)] = last(book->spList(), FundsGrid::cBaln);
            note(p + "fund book " + std::to_string(kind), book);
            book->Unload();
        }
        // 현금 입출 (경비 입출관리): every kind, then cash, bank and card; every site and the first.
        {
            auto* inout = new FrmSlip_inout;
            inout->Load();
            for (int site : {0, 1})
                for (int kind : {0, 1, 2, 3}) {
                    inout->hcmbBPlace()->SetListIndex(site);
                    inout->cboType()->setCurrentIndex(kind);
                    inout->hmDate()->SetText1(from);
                    inout->hmDate()->SetText2(to);
                    inout->ListRecords();
                    f[p + "현금 입출 site " + std::to_string(site) + " kind " + std::to_string(kind)] = last(inout->spList(), 13);
                    note(p + "현금 입출 site " + std::to_string(site) + " kind " + std::to_string(kind), inout);
                }
            inout->Unload();
        }
        // 일계표: the four closing figures; 자금 현황: every fund's.
        for (int site : {0, 1}) {
            const Funds::DailySheet d = Funds::Daily({from, to, site, true, false, QStringLiteral("00")});
            EXPECT_TRUE(d.ok);
            for (int i : {2, 5, 8, 11})
                f[p + "일계표 site " + std::to_string(site) + " " + Funds::DailyLabel(i).toStdString()] = d.fig[size_t(i)];
        }
        const Funds::Summary sum = Funds::FundSummary({from, to, 1});
        EXPECT_TRUE(sum.ok);
        for (const Funds::SummaryRow& r : sum.rows)
            f[p + "자금 현황 " + std::to_string(r.kind) + "/" + r.sub.toStdString()] = r.fin;
        // The customer ledger and 미수금 현황 of both sides: the closing balance.
        for (int side : {0, 1}) {
            fpSpread grid;
            grid.SetMaxCols(Ledger::kColCount);
            Ledger::Options lo = Ledger::FromLogin();
            lo.busiMode = side;
            lo.from = from;
            lo.to = to;
            const Ledger::Result lr = Ledger::Build(&grid, lo);
            EXPECT_TRUE(lr.ok);
            f[p + "거래처 원장 " + std::to_string(side)] = lr.baln;
            Receivables::Options ro;
            ro.busiMode = side;
            ro.from = from;
            ro.to = to;
            Receivables::Result res;
            double baln = 0;
            for (const Receivables::Row& r : Receivables::Collect(ro, res))
                baln += r.baln;
            f[p + "미수금 현황 " + std::to_string(side)] = baln;
        }
        // 수불 현황 of the product that moves most in the period.
        fpSpread grid;
        grid.SetMaxCols(StockLedger::kColCount);
        StockLedger::Options so;
        so.pcode = busiest;
        so.from = from;
        so.to = to;
        const StockLedger::Result sr = StockLedger::Build(&grid, so);
        EXPECT_TRUE(sr.ok);
        f[p + "수불 현황 " + busiest.toStdString()] = sr.closing;
        return f;
    }
    // 현금 입출 (경비 입출관리) of every site narrowed to each account: its
    // last balance, and its [전기이월] where opening (a period that begins
    // before a cut-off opens with what was carried).
    MoneyFigures::Figures CashBookWindowByAccount(const QString& from, const QString& to, const QStringList& accounts, bool opening)
    {
        MoneyFigures::Figures f;
        auto* inout = new FrmSlip_inout;
        inout->Load();
        auto* account = inout->findChild<QComboBox*>(QStringLiteral("cmbAcnt"));
        EXPECT_NE(account, nullptr);
        for (const QString& a : accounts) {
            if (!account)
                break;
            inout->hcmbBPlace()->SetListIndex(0);
            inout->cboType()->setCurrentIndex(0);
            account->setEditText(a);
            inout->hmDate()->SetText1(from);
            inout->hmDate()->SetText2(to);
            inout->ListRecords();
            const std::string k = from.toStdString() + ".." + to.toStdString() + " 현금 입출 " + a.toStdString();
            fpSpread* sp = inout->spList();
            if (opening)
                f[k + " 전기이월"] = VbVal(sp->GetText(13, 1));
            for (int r = sp->MaxRows(); r >= 1; --r)
                if (!sp->GetText(13, r).isEmpty()) {
                    f[k + " last"] = VbVal(sp->GetText(13, r));
                    break;
                }
        }
        inout->Unload();
        return f;
    }
    // The cash count of a day: its cash in and out.
    MoneyFigures::Figures CashCount(const QString& day)
    {
        MoneyFigures::Figures f;
        auto* w = new FrmPosMoney;
        w->Load();
        w->hcDate()->SetText(day);
        w->DispTotal();
        f[day.toStdString() + " 시재확인 입금"] = VbVal(w->lblData(1)->text());
        f[day.toStdString() + " 시재확인 출금"] = VbVal(w->lblData(2)->text());
        w->Unload();
        return f;
    }
    QString busiest;
};
}

TEST_F(GeneratedFirmPurge, EveryMoneyFigureStaysAndWhatWasCarriedIsTheBalanceBroughtForward)
{
    REQUIRE_FIRM();
    // The firm's own bank and card money carries no account.
    ASSERT_GT(Num("SELECT COUNT(*) FROM receive WHERE type IN (5, 6) AND subcode = '' AND dealdate < '2025-07-01'"), 0);
    // Shop orders turned into sales before the cut-off, their receipts on
    // the bank and on the card, while those months were open.
    OrderReportForms::Register();
    const QString closed = CommonOptions::Get(CommonOptions::CloseMonth);
    ASSERT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202504")));
    ShopOrderCompleted(QStringLiteral("2025-06-20"), 6, 3);
    ShopOrderCompleted(QStringLiteral("2025-06-21"), 5, 2);
    ASSERT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, closed));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(type, ':[', subcode, ']') ORDER BY type) FROM receive WHERE bigo = '쇼핑몰 결제' "
                   "AND amount <> 0"),
              QStringLiteral("5:[],6:[]"));

    const QString cutoff = QStringLiteral("2025-07-01"), end = QStringLiteral("2025-12-31");
    const QStringList days{cutoff, MoneyFigures::NextDay(cutoff), QStringLiteral("2025-09-15")};
    const MoneyFigures::Figures before = MoneyFigures::Of(days, end, {1, 2});
    const Funds::Summary spanBefore = Funds::FundSummary({QStringLiteral("2025-06-01"), QStringLiteral("2025-07-31"), 1});
    ASSERT_FALSE(spanBefore.rows.empty());

    const DataPurge::Outcome o = DataPurge::Run(cutoff, {DataPurge::Vouchers, DataPurge::Expenses});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    EXPECT_EQ(Num("SELECT COUNT(*) FROM receive WHERE dealdate < '2025-07-01'"), 0);
    MoneyFigures::ExpectSame(MoneyFigures::Of(days, end, {1, 2}), before);

    // Over June and July: each fund ends as before, its money in and out
    // are July's, and what June held stands in 이월, for every kind.
    const Funds::Summary span = Funds::FundSummary({QStringLiteral("2025-06-01"), QStringLiteral("2025-07-31"), 1});
    const Funds::Summary july = Funds::FundSummary({cutoff, QStringLiteral("2025-07-31"), 1});
    ASSERT_EQ(span.rows.size(), spanBefore.rows.size());
    ASSERT_EQ(span.rows.size(), july.rows.size());
    for (size_t i = 0; i < span.rows.size(); ++i) {
        const Funds::SummaryRow &r = span.rows[i], &was = spanBefore.rows[i], &kept = july.rows[i];
        SCOPED_TRACE(std::to_string(r.kind) + "/" + r.sub.toStdString());
        EXPECT_EQ(std::tie(r.kind, r.sub), std::tie(was.kind, was.sub));
        EXPECT_DOUBLE_EQ(r.fin, was.fin);
        EXPECT_DOUBLE_EQ(r.in, kept.in);
        EXPECT_DOUBLE_EQ(r.out, kept.out);
        EXPECT_DOUBLE_EQ(r.carry(), kept.carry());
        EXPECT_LT(r.in, was.in);
    }
}

// On the firm with receipts stored by the receipt window and lines typed in
// the cash-book window on both sides of the cut-off: every window that
// shows a balance brought forward or a running one ends a period that
// begins before the cut-off, on it or after it where it ended before the
// purge; the cash count of the cut-off day and the day after stays too.
TEST_F(GeneratedFirmPurge, EveryBalanceEndsItsPeriodAsBeforeThePurgeWhereverThePeriodBegins)
{
    REQUIRE_FIRM();
    // Customers whose name no other name begins with: taken by Enter.
    MoneyTyped({{"2025-06-18", 56, "15000"}, {"2025-06-30", 57, "2500"}, {"2025-07-02", 56, "700"}},
               {{"2025-06-19", "복리", 0, 4200}, {"2025-06-20", "잡수", 900, 0}, {"2025-07-01", "복리", 0, 300}, {"2025-07-03", "잡수", 60, 0}},
               "(1, '2025-06-21', 2, 0, '이자', 1100, 0), (1, '2025-06-22', 3, 0, '카드수수료', 0, 450), (1, '2025-07-04', 2, 0, '이자', 30, 0)");
    ASSERT_FALSE(HasFatalFailure());
    const QString cutoff = QStringLiteral("2025-07-01"), end = QStringLiteral("2025-07-05");
    busiest = Text("SELECT pcode FROM sale WHERE dealdate BETWEEN '2025-07-01' AND '2025-07-05' GROUP BY pcode ORDER BY COUNT(*) DESC, pcode "
                   "LIMIT 1");
    ASSERT_FALSE(busiest.isEmpty());
    const QStringList starts{QStringLiteral("2025-06-17"), cutoff, QStringLiteral("2025-07-02")};
    auto all = [&] {
        MoneyFigures::Figures f;
        for (const QString& from : starts)
            f.merge(LastBalances(from, end));
        for (const QString& day : {cutoff, QStringLiteral("2025-07-02")})
            f.merge(CashCount(day));
        return f;
    };
    const MoneyFigures::Figures before = all();
    ASSERT_GT(Num("SELECT COUNT(*) FROM cashbook WHERE sdate BETWEEN '2025-06-17' AND '2025-06-30' AND recvcode <> 0"), 0);

    const DataPurge::Outcome o = DataPurge::Run(cutoff, {DataPurge::Vouchers, DataPurge::Expenses});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    ASSERT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE sdate < '2025-07-01'"), 0);
    notes.clear();
    MoneyFigures::ExpectSame(all(), before);
    // The daily sheet over the cut period reads as from the cut-off: what
    // was carried is its 전일, the listed lines its 당일.
    for (int site : {0, 1}) {
        const Funds::DailySheet span = Funds::Daily({QStringLiteral("2025-06-17"), end, site, true, false, QStringLiteral("00")});
        const Funds::DailySheet from = Funds::Daily({cutoff, end, site, true, false, QStringLiteral("00")});
        for (int i : {6, 7, 9, 10})
            EXPECT_DOUBLE_EQ(span.fig[size_t(i)], from.fig[size_t(i)]) << site << " " << Funds::DailyLabel(i).toStdString();
    }
    // Each book over the period the purge cut says so under its list.
    ASSERT_EQ(notes.size(), 3 * (1 + 2 + 8));
    for (const auto& [name, text] : notes) {
        if (name.starts_with("2025-06-17"))
            EXPECT_TRUE(text.startsWith(QStringLiteral("※ 2025-07-01 이전의 거래는 자료정리로 삭제되어"))) << name << ": " << text.toStdString();
        else
            EXPECT_EQ(text, QString()) << name;
    }
}

// The generated firm purged, then started by this version as an older
// database (the cash book without the column of the mark, as before it
// came, its carried rows without their accounts and the receipts' own
// lines) beside a session that holds the cash book, then alone: the start
// alone marks the rows the purge carried and no other line, a clerk's own
// "전기이월" of the cut-off day among them, makes them of the purge's
// archive by account, and every money figure of the cut-off day, the day
// after and a later day reads as before the purge.
TEST_F(GeneratedFirmPurge, AnOlderDatabasesStartMarksOnlyThePurgesCarriedRows)
{
    REQUIRE_FIRM();
    const QString cutoff = QStringLiteral("2025-07-01"), end = QStringLiteral("2025-12-31");
    // The cash book's own lines on both sides of the cut-off, and the clerk's line.
    Exec(QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, detail, income, outlay, regucode) VALUES "
                        "(1, '2025-06-10', 1, 1, '식대', '점심', 0, 12000, '01'), (1, '2025-06-11', 2, 1, '이자', '', 300, 0, '01'), "
                        "(2, '2025-06-12', 1, 1, '잡수입', '', 800, 0, '01'), (1, '2025-07-05', 1, 1, '식대', '', 0, 500, '01'), "
                        "(1, '%1', 1, 1, '전기이월', '', 5000, 0, '01')")
             .arg(cutoff));
    const QStringList days{cutoff, MoneyFigures::NextDay(cutoff), QStringLiteral("2025-09-15")};
    const MoneyFigures::Figures before = MoneyFigures::Of(days, end, {1, 2});
    const DataPurge::Outcome o = DataPurge::Run(cutoff, {DataPurge::Vouchers, DataPurge::Expenses});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    // As an older version's purge left it: no cash receipt's own line
    // carried, no account in a carried row.
    Exec("DELETE FROM cashbook WHERE carried = 1 AND recvcode = -1");
    Exec("UPDATE cashbook SET detail = '' WHERE carried = 1");
    const QString carried = QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS(':', ocode, ctype, subcode, net) ORDER BY ocode, ctype, "
                                           "subcode), '') FROM (SELECT ocode, ctype, subcode, SUM(income - outlay) AS net FROM cashbook "
                                           "WHERE carried = 1 AND recvcode = 0 GROUP BY ocode, ctype, subcode) k");
    const QString purged = Text(carried);
    ASSERT_FALSE(purged.isEmpty());
    Exec("ALTER TABLE cashbook DROP COLUMN carried");
    Exec("DELETE FROM dbversion WHERE dbid <> 'main'");

    Session holder;
    ASSERT_TRUE(holder.Ok());
    ASSERT_TRUE(holder.Exec(QStringLiteral("START TRANSACTION")));
    ASSERT_TRUE(holder.Exec(QStringLiteral("SELECT COUNT(*) FROM `%1`.cashbook").arg(db.Name())));
    QString err;
    SchemaSetup::Report report;
    EXPECT_FALSE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report));
    EXPECT_TRUE(report.othersMustClose) << err.toStdString();
    ASSERT_TRUE(holder.Exec(QStringLiteral("COMMIT")));
    holder.Close(&db);

    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
    EXPECT_EQ(Text(carried), purged);
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM cashbook WHERE carried = 0 AND regucode = '01' AND sdate = '%1'").arg(cutoff)), 1);
    EXPECT_TRUE(report.told.isEmpty()) << report.told.join(QLatin1Char('\n')).toStdString();
    MoneyFigures::ExpectSame(MoneyFigures::Of(days, end, {1, 2}), before);
}

// The firm with receipts stored by the receipt window and lines typed in
// the cash-book window on both sides of each cut-off, purged by the
// previous release before 2025-07-01 and again before 2025-09-17: it
// carried the cash book in one row a site, kind and account, the receipts'
// own lines deleted and carried nowhere. Its first start in this version
// makes each carry of the purges' archives, and every window that shows a
// balance of the cash book, the funds or the customers ends a period that
// begins before the last cut-off, on it or after it where it ended before
// the purges, the cash-book window of every kind and narrowed to an
// account among them, and every money figure of the last cut-off day and
// the day after reads as before.
TEST_F(GeneratedFirmPurge, AFirmThePreviousReleasePurgedTwiceEndsEveryPeriodAsBeforeOnceStarted)
{
    REQUIRE_FIRM();
    MoneyTyped({{"2025-06-18", 56, "15000"}, {"2025-07-02", 57, "700"}, {"2025-08-12", 56, "5000"}, {"2025-09-20", 57, "300"}},
               {{"2025-06-19", "복리", 0, 4200}, {"2025-06-20", "잡수", 900, 0}, {"2025-07-03", "잡수", 60, 0}, {"2025-08-13", "복리", 0, 1000},
                {"2025-09-17", "복리", 0, 200}},
               "(1, '2025-06-21', 2, 0, '이자', 1100, 0), (1, '2025-08-22', 3, 0, '카드수수료', 0, 450), (1, '2025-09-18', 2, 0, '이자', 30, 0)");
    ASSERT_FALSE(HasFatalFailure());
    const QString cutoff = QStringLiteral("2025-09-17"), end = QStringLiteral("2025-12-31");
    busiest = Text("SELECT pcode FROM sale WHERE dealdate BETWEEN '2025-09-17' AND '2025-12-31' GROUP BY pcode ORDER BY COUNT(*) DESC, pcode "
                   "LIMIT 1");
    const QStringList starts{QStringLiteral("2025-06-17"), cutoff, QStringLiteral("2025-09-18")};
    const QStringList accounts{QStringLiteral("복리후생비"), QStringLiteral("잡수입"), QStringLiteral("매입/매출대금")};
    auto all = [&] {
        MoneyFigures::Figures f = MoneyFigures::Of({cutoff, QStringLiteral("2025-09-18")}, end, {1, 2});
        for (const QString& from : starts) {
            f.merge(LastBalances(from, end));
            f.merge(CashBookWindowByAccount(from, end, accounts, from >= cutoff));
        }
        return f;
    };
    const MoneyFigures::Figures before = all();
    for (const QString& day : {QStringLiteral("2025-07-01"), cutoff}) {
        const DataPurge::Outcome o = OlderPurge::Run(day, {DataPurge::Vouchers, DataPurge::Expenses});
        ASSERT_TRUE(o.ok) << o.error.toStdString();
    }
    ASSERT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried = 1 AND (detail <> '' OR recvcode <> 0)"), 0);
    SchemaSetup::Report report;
    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
    EXPECT_TRUE(report.told.isEmpty()) << report.told.join(QLatin1Char('\n')).toStdString();
    notes.clear();
    MoneyFigures::ExpectSame(all(), before);
}
