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
#include "support/MoneyWindows.h"
#include "support/RawSession.h"
#include "support/TestEnv.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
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

    // Shop orders turned into sales, their receipts on the bank and on the
    // card, while those months were open.
    void ShopOrdersPaidOnTheBankAndTheCard(const QString& bankDay, const QString& cardDay)
    {
        OrderReportForms::Register();
        const QString closed = CommonOptions::Get(CommonOptions::CloseMonth);
        ASSERT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202412")));
        ShopOrderCompleted(bankDay, 6, 3);
        ShopOrderCompleted(cardDay, 5, 2);
        ASSERT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, closed));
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
    // Lines of the cash book without an account on both sides of 2025-07-01
    // beside a cash receipt and lines typed with theirs; what the money
    // windows show of the days to `end` then.
    MoneyFigures::Figures LinesWithoutAnAccountTyped(const QStringList& days, const QString& end)
    {
        MoneyTyped({{"2025-06-18", 56, "15000"}}, {{"2025-06-19", "복리", 0, 4200}, {"2025-07-03", "잡수", 60, 0}},
                   "(1, '2025-02-03', 1, 1, '', 0, 7500), (1, '2025-04-04', 2, 0, '', 2500, 0), (1, '2025-07-08', 1, 1, '', 0, 3800)");
        return HasFatalFailure() ? MoneyFigures::Figures{} : MoneyFigures::Of(days, end, {1, 2});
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

    MoneyFigures::Figures LastBalances(const QString& from, const QString& to)
    {
        return MoneyWindows::LastBalances(from, to, busiest, &notes);
    }
    std::map<std::string, QString> notes;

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
    // Shop orders turned into sales before the cut-off.
    ShopOrdersPaidOnTheBankAndTheCard(QStringLiteral("2025-06-20"), QStringLiteral("2025-06-21"));
    ASSERT_FALSE(HasFatalFailure());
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

namespace {
// 자금 현황 계정별로 상세히 보기 of site 1 over a period, by fund kind,
// account and cash-book account: each row's 이월, 입금, 출금 and 최종잔액.
struct ByAccount {
    double carry = 0, in = 0, out = 0, fin = 0;
};
std::map<std::string, ByAccount> FundsByAccount(const QString& from, const QString& to)
{
    Funds::SummaryQuery q{from, to, 1};
    q.byAccount = true;
    const Funds::Summary sum = Funds::FundSummary(q);
    EXPECT_TRUE(sum.ok);
    std::map<std::string, ByAccount> m;
    for (const Funds::SummaryRow& r : sum.rows)
        m[std::to_string(r.kind) + "/" + r.sub.toStdString() + " [" + r.account.toStdString() + "]"] = {r.carry(), r.in, r.out, r.fin};
    return m;
}

// Over a period that begins before the cut-off each account ends as in the
// twin and opens with what the twin brings into the cut-off day, its money
// in and out the twin's from that day on; from the cut-off on, as the twin.
void ExpectFundsByAccountAsTheTwin(const std::map<std::string, ByAccount>& got, const std::map<std::string, ByAccount>& twinSpan,
                                   const std::map<std::string, ByAccount>& twinFromCutoff, const std::string& what)
{
    EXPECT_EQ(got.size(), twinSpan.size()) << what;
    for (const auto& [k, span] : twinSpan) {
        SCOPED_TRACE(what + " " + k);
        const auto g = got.find(k);
        const auto c = twinFromCutoff.find(k);
        if (g == got.end() || c == twinFromCutoff.end()) {
            ADD_FAILURE() << "no row";
            continue;
        }
        EXPECT_DOUBLE_EQ(g->second.fin, span.fin);
        EXPECT_DOUBLE_EQ(g->second.carry, c->second.carry);
        EXPECT_DOUBLE_EQ(g->second.in, c->second.in);
        EXPECT_DOUBLE_EQ(g->second.out, c->second.out);
    }
}
}

// The firm with eight accounts of the cash book and lines without one (as
// other roads store them), the owner's own "전기이월" line, shop orders
// paid on the bank and the card (no account) and cash receipts typed in
// the receipt window (their own cash-book lines), purged before 07-01, then
// before 09-17 twice: 자금 현황 계정별로 상세히 보기 and 경비 입출 관리
// narrowed to each account, over 2025, from each cut-off and after it, read
// as the never-purged firm for every account, the blank one and "전기이월"
// among them; the carry of the lines without an account stands under none;
// and every window that shows a balance ends those periods as before.
TEST_F(GeneratedFirmPurge, TheFundsByAccountReadAsTheNeverPurgedFirmForEveryAccountAfterEachPurge)
{
    REQUIRE_FIRM();
    ShopOrdersPaidOnTheBankAndTheCard(QStringLiteral("2025-06-20"), QStringLiteral("2025-08-21"));
    ASSERT_FALSE(HasFatalFailure());
    Exec("INSERT INTO accounts (name, section) VALUES ('소모품비', 2), ('식대', 2), ('이자', 1), ('임대료', 2), ('운반비', 2), "
         "('수수료', 2)");
    MoneyTyped({{"2025-06-18", 56, "15000"}, {"2025-08-12", 57, "700"}, {"2025-09-20", 56, "300"}},
               {{"2025-05-19", "복리", 0, 4200}, {"2025-06-20", "잡수", 900, 0}, {"2025-08-13", "소모", 0, 1000}, {"2025-09-18", "식대", 0, 200}},
               "(1, '2025-01-01', 1, 1, '전기이월', 5000000, 0), (1, '2025-02-03', 1, 1, '', 0, 7500), (1, '2025-04-04', 2, 0, '', 2500, 0), "
               "(1, '2025-05-05', 3, 0, '', 0, 1200), (1, '2025-05-06', 2, 0, '이자', 1100, 0), (1, '2025-06-07', 1, 1, '임대료', 0, 300000), "
               "(1, '2025-07-08', 1, 1, '', 0, 3800), (1, '2025-08-09', 2, 0, '운반비', 0, 4400), (1, '2025-08-10', 1, 1, '수수료', 0, 90), "
               "(1, '2025-09-11', 1, 1, '', 1600, 0), (1, '2025-10-12', 1, 1, '', 0, 500), (2, '2025-03-03', 1, 1, '', 0, 650)");
    ASSERT_FALSE(HasFatalFailure());
    const QString year = QStringLiteral("2025-01-01"), end = QStringLiteral("2025-12-31");
    const QStringList cutoffs{QStringLiteral("2025-07-01"), QStringLiteral("2025-09-17"), QStringLiteral("2025-09-17")};
    const QStringList accounts = MoneyFigures::CashBookAccounts();
    ASSERT_TRUE(accounts.contains(QString()) && accounts.contains(QStringLiteral("전기이월"))) << accounts.join(',').toStdString();
    busiest = Text("SELECT pcode FROM sale WHERE dealdate >= '2025-09-17' GROUP BY pcode ORDER BY COUNT(*) DESC, pcode LIMIT 1");
    // The twin: the firm before any purge, and the last balance of every
    // money window.
    std::map<QString, std::map<std::string, ByAccount>> twin;
    std::map<QString, MoneyFigures::Figures> twinLast;
    for (const QString& from : {year, cutoffs[0], MoneyFigures::NextDay(cutoffs[0]), cutoffs[1], MoneyFigures::NextDay(cutoffs[1])}) {
        twin[from] = FundsByAccount(from, end);
        twinLast[from] = LastBalances(from, end);
    }
    ASSERT_TRUE(twin[year].count("1/1 []"));
    EXPECT_DOUBLE_EQ(twin[cutoffs[0]]["1/1 []"].carry, -7500);
    EXPECT_DOUBLE_EQ(twin[cutoffs[0]]["1/1 [전기이월]"].carry, 5000000);
    MoneyFigures::Figures windows;
    for (const QString& from : {cutoffs[1], MoneyFigures::NextDay(cutoffs[1])})
        windows.merge(CashBookWindowByAccount(from, end, accounts, true));

    for (int i = 0; i < cutoffs.size(); ++i) {
        const QString& cutoff = cutoffs[i];
        const DataPurge::Outcome o = DataPurge::Run(cutoff, {DataPurge::Vouchers, DataPurge::Expenses});
        ASSERT_TRUE(o.ok) << o.error.toStdString();
        const std::string purge = "purge " + std::to_string(i + 1) + " before " + cutoff.toStdString();
        ExpectFundsByAccountAsTheTwin(FundsByAccount(year, end), twin[year], twin[cutoff], purge + " over 2025");
        for (const QString& from : {cutoff, MoneyFigures::NextDay(cutoff)})
            ExpectFundsByAccountAsTheTwin(FundsByAccount(from, end), twin[from], twin[from], purge + " from " + from.toStdString());
        for (const QString& from : {year, cutoff, MoneyFigures::NextDay(cutoff)}) {
            SCOPED_TRACE(purge + " every window from " + from.toStdString());
            MoneyFigures::ExpectSame(LastBalances(from, end), twinLast[from]);
        }
    }
    // The carried rows say what they are: the lines without an account
    // carried under none, no row of an older purge's.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried = 1 AND detail = '' AND recvcode = 0 AND ocode = 1 AND ctype = 1"), 1);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried = 2"), 0);
    notes.clear();
    MoneyFigures::Figures after;
    for (const QString& from : {cutoffs[1], MoneyFigures::NextDay(cutoffs[1])})
        after.merge(CashBookWindowByAccount(from, end, accounts, true));
    MoneyFigures::ExpectSame(after, windows);
}

// A firm this version purged whose start has not yet made the change of the
// marks (its record gone, as the previous release left it): the start
// leaves this version's carry of the lines without an account as it is. A
// carry only an older purge wrote (no account nor receipt in its rows, the
// mark of a release before) is made of its archive by account where the
// archive is in DBS, else marked as an older purge's, under "전기이월", and
// told; each start records the change.
TEST_F(GeneratedFirmPurge, TheStartTellsAnOlderPurgesCarryFromThisVersionsCarryOfTheLinesWithoutAnAccount)
{
    REQUIRE_FIRM();
    const QString cutoff = QStringLiteral("2025-07-01"), end = QStringLiteral("2025-12-31");
    const QStringList days{cutoff, MoneyFigures::NextDay(cutoff)};
    const MoneyFigures::Figures before = LinesWithoutAnAccountTyped(days, end);
    ASSERT_FALSE(HasFatalFailure());
    const QString rows = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', ocode, sdate, ctype, subcode, acntname, detail, income - outlay, "
                                        "recvcode, carried) ORDER BY ocode, ctype, subcode, detail, recvcode) FROM cashbook WHERE carried <> 0");
    auto start = [&](SchemaSetup::Report* report) {
        QString err;
        EXPECT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), report)) << err.toStdString();
        EXPECT_EQ(Num("SELECT COUNT(*) FROM dbversion WHERE dbid IN ('cashbook_carried', 'cashbook_carry_marks')"), 2);
    };
    {
        SCOPED_TRACE("this version's purge");
        const DataPurge::Outcome o = DataPurge::Run(cutoff, {DataPurge::Vouchers, DataPurge::Expenses});
        ASSERT_TRUE(o.ok) << o.error.toStdString();
        const QString purged = Text(rows);
        ASSERT_TRUE(purged.contains(QStringLiteral(":1:1:전기이월::-7500:0:1"))) << purged.toStdString();
        Exec("DELETE FROM dbversion WHERE dbid = 'cashbook_carry_marks'");
        SchemaSetup::Report report;
        start(&report);
        EXPECT_EQ(Text(rows), purged);
        EXPECT_TRUE(report.told.isEmpty()) << report.told.join(QLatin1Char('\n')).toStdString();
        MoneyFigures::ExpectSame(MoneyFigures::Of(days, end, {1, 2}), before);
    }
}

// The same firm purged by the previous release, then started by a release
// that marked its carried rows without making them by account: this
// version's start makes them of the archive, and every figure reads as
// before the purge; without the archive they stand as an older purge's,
// under "전기이월" (a later purge keeps them so), and the start says so.
TEST_F(GeneratedFirmPurge, AnOlderPurgesCarryAReleaseMarkedIsMadeByAccountOrToldAsSuch)
{
    REQUIRE_FIRM();
    const QString cutoff = QStringLiteral("2025-07-01"), end = QStringLiteral("2025-12-31");
    const MoneyFigures::Figures before = LinesWithoutAnAccountTyped({cutoff, MoneyFigures::NextDay(cutoff)}, end);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList days{cutoff, MoneyFigures::NextDay(cutoff)};
    const double cashLines = Num("SELECT SUM(income - outlay) FROM cashbook WHERE ocode = 1 AND ctype = 1 AND recvcode = 0 AND sdate < '2025-07-01'");
    ASSERT_NE(cashLines, 0);
    const DataPurge::Outcome o = OlderPurge::Run(cutoff, {DataPurge::Vouchers, DataPurge::Expenses});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    // As the release that marked them left it: marked, recorded, no later mark.
    Exec("INSERT INTO dbversion (dbid, ver) VALUES ('cashbook_carried', 1)");
    Exec("DELETE FROM dbversion WHERE dbid = 'cashbook_carry_marks'");
    ASSERT_GT(Num("SELECT COUNT(*) FROM cashbook WHERE carried = 1 AND detail = ''"), 0);
    Exec("CREATE TABLE cashbook_kept AS SELECT * FROM cashbook");
    // With the archive in DBS: made of it by account, every figure as before.
    SchemaSetup::Report report;
    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
    EXPECT_TRUE(report.told.isEmpty()) << report.told.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried = 2"), 0);
    MoneyFigures::ExpectSame(MoneyFigures::Of(days, end, {1, 2}), before);

    // Without it, from the rows as they were: marked as an older purge's, and told.
    Exec("DELETE FROM cashbook");
    Exec("INSERT INTO cashbook SELECT * FROM cashbook_kept");
    Exec("DROP TABLE cashbook_kept");
    Exec("DELETE FROM dbversion WHERE dbid = 'cashbook_carry_marks'");
    ASSERT_TRUE(QFile::rename(o.archive, o.archive + QStringLiteral(".aside")));
    report = {};
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried = 1"), 0);
    EXPECT_GT(Num("SELECT COUNT(*) FROM cashbook WHERE carried = 2"), 0);
    ASSERT_EQ(report.told.size(), 1) << report.told.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(report.told[0].contains(QStringLiteral("계정별로 나누지 못해"))) << report.told[0].toStdString();
    // Under "전기이월" in 자금 현황 by account, none under the blank account.
    const std::map<std::string, ByAccount> unsplit = FundsByAccount(cutoff, end);
    ASSERT_TRUE(unsplit.count("1/1 [전기이월]") && unsplit.count("1/1 []"));
    EXPECT_DOUBLE_EQ(unsplit.at("1/1 []").carry, 0);
    EXPECT_DOUBLE_EQ(unsplit.at("1/1 [전기이월]").carry, cashLines);
    // A later purge carries it on as an older purge's, apart from the lines
    // without an account.
    const QString later = QStringLiteral("2025-07-10");
    const std::map<std::string, ByAccount> fromLater = FundsByAccount(later, end);
    const DataPurge::Outcome again = DataPurge::Run(later, {DataPurge::Vouchers, DataPurge::Expenses});
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    ExpectFundsByAccountAsTheTwin(FundsByAccount(later, end), fromLater, fromLater, "after a later purge");
    EXPECT_DOUBLE_EQ(Num("SELECT SUM(income - outlay) FROM cashbook WHERE carried = 2 AND ocode = 1 AND ctype = 1 AND sdate = '2025-07-10'"),
                     cashLines);
    EXPECT_DOUBLE_EQ(Num("SELECT SUM(income - outlay) FROM cashbook WHERE carried = 1 AND detail = '' AND ocode = 1 AND ctype = 1"), -3800);
}
