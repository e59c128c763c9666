// Every stock brought forward, received, issued and on hand that a window
// shows, held against plain sums of the lines written here: 수불 현황,
// 일별 재고현황 (valued and in quantities only), 재고실사's book stock,
// 최종 재고현황 and 당일 출고분 재고; every site and warehouse and narrowed
// to a site, a warehouse and both; over periods that begin before, on and
// after a purge's cut-off, before the purge and after it. After the purge a
// period that begins before the cut-off opens with what was carried and
// ends where it ended before, and the ledger lists every product whose
// stock the purge carried, one that no longer moves too.
#include "core/db/StockBalance.h"
#include "core/util/LoginState.h"
#include "maint/DataPurge.h"
#include "stockrpt/StockReportForms.h"
#include "stocktake/StocktakeForms.h"
#include "support/ReportFirm.h"
#include "support/MoneyFigures.h"
#include "support/StockFigures.h"
#include "support/GridTyping.h"
#include "support/TestEnv.h"
#include "support/TestPicker.h"
#include "stocktake/BookStock.h"
#include "stocktake/FrmRPT_invnedit.h"
#include "stocktake/StocktakeStore.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/HCDate.h"
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <QTest>

namespace {
using StockFigures::Figures;

const QString kCutOff = QStringLiteral("2026-03-04");
const QString kEnd = QStringLiteral("2026-03-10");

QString Said(const QList<TestEnv::Box>& boxes)
{
    QStringList out;
    for (const auto& b : boxes)
        out << b.prompt;
    return out.join(QLatin1Char('|'));
}

class StockBalancePin : public ReportFirmTest {
protected:
    void SetUp() override
    {
        ReportFirmTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        StockReportForms::Register();
        StocktakeForms::Register();
        modMain::CurUserCode = QStringLiteral("00");
        modMain::OfficeCount = 2;
        modMain::QtyDecimals = 2;
        // The provisional sales: the first view ("가대") leaves them out.
        modMain::UseGaSale = true;
        TestEnv::Clear();
        // 상품5 moves only before the cut-off; 상품103 never moves; 패킹 is
        // sold out before the cut-off; 상품8, without opening rows, is
        // bought, returned and oversold at site 2 before it (negative stock)
        // and bought at site 1.
        Exec("INSERT INTO product_m (code, name, norm, taxmode, bmanage, unit, hidden) VALUES "
             "('P00005', '상품5', '', 1, 1, 'EA', 0), ('P00006', '상품103', 'L', 1, 1, 'EA', 0), ('P00007', '패킹', '', 1, 1, 'EA', 0), "
             "('P00008', '상품8', '', 1, 1, 'EA', 0)");
        Exec("INSERT INTO product_d (pcode, ocode, buyprice, saleprice) SELECT p.code, o.code, 500, 700 FROM product_m p, office o "
             "WHERE p.code IN ('P00005', 'P00006', 'P00007', 'P00008')");
        Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) SELECT p.code, o.code, s.code, 0 FROM product_m p, office o, storehouse s "
             "WHERE p.code IN ('P00005', 'P00006', 'P00007', 'P00008')");
        const struct {
            const char* p;
            int o, h;
            double q;
        } opening[] = {{"P00001", 1, 1, 100}, {"P00001", 1, 2, 20}, {"P00001", 2, 1, 30}, {"P00002", 1, 1, 50},
                       {"P00005", 1, 1, 60},  {"P00006", 1, 1, 388}, {"P00007", 1, 2, 5},  {"P00004", 1, 1, 7}};
        for (const auto& [p, o, h, q] : opening)
            Exec(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) VALUES ('000000', %1, %2, '%3', 900, "
                                "'0000-00-00', %4)")
                     .arg(o)
                     .arg(h)
                     .arg(QLatin1String(p))
                     .arg(q));
        Buy("2026-01-15", "P00001", 1, 1, 10);
        Sale("2026-01-20", "P00002", 1, 1, 5);
        // February, before the cut-off.
        Buy("2026-02-05", "P00001", 1, 1, 20);
        Sale("2026-02-12", "P00001", 1, 1, 15, 0, 1, "C0000002");
        Move("2026-02-14", "P00001", 1, 1, 1, 2, 10);
        Move("2026-02-16", "P00001", 1, 1, 2, 1, 5);
        Sale("2026-02-17", "P00005", 1, 1, 4);
        Edit("2026-02-18", "P00002", 1, 1, -3);
        Make("2026-02-20", 1, 1, 2, 0);
        Sale("2026-02-22", "P00001", 1, 1, 3, 1);  // provisional
        Sale("2026-02-23", "P00001", 1, 1, 3, 2);  // its delivery
        Sale("2026-02-25", "P00001", 1, 1, 1, 0, 2);  // a sample
        Buy("2026-02-26", "P00001", 1, 1, -2);        // a return
        Sale("2026-02-27", "P00007", 1, 2, 5);
        Buy("2026-02-06", "P00008", 2, 1, 4);
        Buy("2026-02-07", "P00008", 1, 1, 5);
        Buy("2026-02-09", "P00008", 2, 1, -1);
        Sale("2026-02-19", "P00008", 2, 1, 6);
        // March: in the month of the cut-off before it, on it and after it.
        Buy("2026-03-02", "P00002", 1, 1, 12);
        Edit("2026-03-03", "P00001", 1, 2, 5);
        Buy("2026-03-04", "P00002", 1, 1, 6);
        Sale("2026-03-04", "P00001", 2, 1, 2);
        Sale("2026-03-05", "P00001", 1, 1, 7);
        Move("2026-03-05", "P00001", 2, 1, 1, 1, 6);
        Make("2026-03-05", 1, 1, 1, 1);  // components out only
        Make("2026-03-06", 1, 1, 3, 2);  // the set in only
        Sale("2026-03-06", "P00002", 2, 1, 2);
        Sale("2026-03-06", "P00004", 1, 1, 1);  // hidden
        Buy("2026-03-08", "P00001", 1, 1, 4, 1);   // provisional
        Sale("2026-03-08", "P00001", 1, 2, 2);
        Sale("2026-03-12", "P00001", 1, 1, 1);  // after the period
        // The month bases the closings left: February's and March's, from the lines.
        for (const char* month : {"202602", "202603"}) {
            const QString start = QStringLiteral("%1-%2-01").arg(QLatin1String(month).left(4), QLatin1String(month).mid(4));
            Exec(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) SELECT '%1', o, h, p, 900, "
                                "'0000-00-00', SUM(q) FROM (")
                     .arg(QLatin1String(month)) +
                 StockFigures::kLines + QStringLiteral(") l WHERE d < '%1' GROUP BY p, o, h").arg(start));
        }
        // The running stock as the postings left it.
        Exec(QStringLiteral("UPDATE invn_real i JOIN (SELECT p, o, h, SUM(q) AS q FROM (") + StockFigures::kLines +
             QStringLiteral(") l GROUP BY p, o, h) x ON x.p = i.pcode AND x.o = i.ocode AND x.h = i.scode SET i.qnt = x.q"));
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        modMain::UseGaSale = false;
        ReportFirmTest::TearDown();
    }

    int m_line = 0;
    void Line(const char* table, const char* date, const char* p, int o, int h, double q, int gatype, int tcode, const char* c)
    {
        Exec(QStringLiteral("INSERT INTO %1 (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, amount, total, dealdate, tcode, "
                            "gatype) VALUES ('T%2', %3, '%4', %5, '%6', '', '', %7, 1000, %8, %8, '%9', %10, %11)")
                 .arg(QLatin1String(table))
                 .arg(++m_line, 10, 10, QLatin1Char('0'))
                 .arg(o)
                 .arg(QLatin1String(c))
                 .arg(h)
                 .arg(QLatin1String(p))
                 .arg(q)
                 .arg(q * 1000)
                 .arg(QLatin1String(date))
                 .arg(tcode)
                 .arg(gatype));
    }
    void Buy(const char* date, const char* p, int o, int h, double q, int gatype = 0)
    {
        Line("buy", date, p, o, h, q, gatype, 1, "C0000001");
    }
    void Sale(const char* date, const char* p, int o, int h, double q, int gatype = 0, int tcode = 1, const char* c = "C0000001")
    {
        Line("sale", date, p, o, h, q, gatype, tcode, c);
    }
    void Move(const char* date, const char* p, int o1, int h1, int o2, int h2, double q)
    {
        Exec(QStringLiteral("INSERT INTO invn_move (dealdate, pcode, ocode_o, scode_o, ocode_i, scode_i, qnt, price) VALUES "
                            "('%1', '%2', %3, %4, %5, %6, %7, 900)")
                 .arg(QLatin1String(date), QLatin1String(p))
                 .arg(o1)
                 .arg(h1)
                 .arg(o2)
                 .arg(h2)
                 .arg(q));
    }
    void Edit(const char* date, const char* p, int o, int h, double q)
    {
        Exec(QStringLiteral("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price, bigo) VALUES ('%1', %2, %3, '%4', %5, 800, '')")
                 .arg(QLatin1String(date))
                 .arg(o)
                 .arg(h)
                 .arg(QLatin1String(p))
                 .arg(q));
    }
    // 공구세트 (P00003) made of two 볼트 and four 너트 each.
    void Make(const char* date, int o, int h, double sets, int maketype)
    {
        Exec(QStringLiteral("INSERT INTO makelist_m (ocode, scode, dealdate, pcode, qnt, price, maketype) VALUES (%1, %2, '%3', 'P00003', "
                            "%4, 3000, %5)")
                 .arg(o)
                 .arg(h)
                 .arg(QLatin1String(date))
                 .arg(sets)
                 .arg(maketype));
        Exec(QStringLiteral("INSERT INTO makelist_d (code, pcode, unitqnt, qnt, price) SELECT MAX(code), 'P00001', 2, %1, 100 FROM makelist_m")
                 .arg(2 * sets));
        Exec(QStringLiteral("INSERT INTO makelist_d (code, pcode, unitqnt, qnt, price) SELECT MAX(code), 'P00002', 4, %1, 100 FROM makelist_m")
                 .arg(4 * sets));
    }
};
}

const QStringList kStarts{QStringLiteral("2026-02-10"), kCutOff, QStringLiteral("2026-03-06")};

TEST_F(StockBalancePin, EveryStockWindowShowsThePlainSumsOfItsLines)
{
    REQUIRE_FIRM();
    for (const QString& from : kStarts) {
        SCOPED_TRACE("from " + from.toStdString());
        const Figures want = StockFigures::Expected(from, kEnd, from);
        // The fixture reaches every kind of figure.
        for (const char* k : {"수불 현황 every place P00005 이월", "수불 현황 site 1 warehouse 1 P00003 입고",
                              "일별 재고현황 warehouse 2 P00001|2 출고", "재고실사 site 1 warehouse 1 P00006",
                              "최종 재고현황 every place P00001|1"})
            ASSERT_TRUE(want.count(k) || from != kStarts[0]) << k;
        MoneyFigures::ExpectSame(StockFigures::Shown(from, kEnd, from), want);
    }
    EXPECT_EQ(Said(TestEnv::Boxes()), QString());
}

// 상품5 sold only before the cut-off and 상품103, which never moved, stand
// in the ledger over a period the purge cut with the stock it carried.
TEST_F(StockBalancePin, AfterAPurgeEveryWindowOpensWithWhatWasCarriedAndEndsAsBefore)
{
    REQUIRE_FIRM();
    std::map<QString, Figures> afterPurge;
    for (const QString& from : kStarts)
        afterPurge[from] = StockFigures::Expected(from, kEnd, from, kCutOff);
    const Figures& cut = afterPurge.at(kStarts[0]);
    ASSERT_EQ(cut.count("수불 현황 every place P00005 이월"), 1);
    EXPECT_DOUBLE_EQ(cut.at("수불 현황 every place P00005 이월"), 56);
    EXPECT_DOUBLE_EQ(cut.at("수불 현황 every place P00006 현재고"), 388);
    EXPECT_EQ(cut.count("수불 현황 every place P00007 이월"), 0) << "nothing left to carry";
    ASSERT_EQ(cut.count("수불 현황 site 2 P00008 이월"), 1);
    EXPECT_DOUBLE_EQ(cut.at("수불 현황 site 2 P00008 이월"), -3) << "oversold before the cut-off";
    const DataPurge::Outcome o = DataPurge::Run(kCutOff, {DataPurge::Vouchers});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    ASSERT_EQ(Num("SELECT COUNT(*) FROM sale WHERE dealdate < '2026-03-04'"), 0);
    ASSERT_EQ(Num("SELECT COUNT(*) FROM invn_move WHERE dealdate < '2026-03-04'"), 0);
    for (const QString& from : kStarts) {
        SCOPED_TRACE("after the purge, from " + from.toStdString());
        MoneyFigures::ExpectSame(StockFigures::Shown(from, kEnd, from, from >= kCutOff), afterPurge.at(from));
    }
    EXPECT_EQ(Said(TestEnv::Boxes()), QString());
}

// As a clerk asks it: 상품5 typed into the product box and taken by Enter,
// the period typed into its two boxes, F5. Over a period that begins before
// the cut-off, to the cut-off day and beyond, the product that sold 4 of its
// 60 before the cut-off and never moved after stands with the 56 carried
// into it, and the note under the list says where the purged lines went;
// every product then, 상품103 that never moved among them.
TEST_F(StockBalancePin, AClerkFindsTheStockOfAProductThatMovedOnlyBeforeThePurge)
{
    REQUIRE_FIRM();
    const Figures all = StockFigures::Expected(kStarts[0], kEnd, kStarts[0], kCutOff);
    const DataPurge::Outcome o = DataPurge::Run(kCutOff, {DataPurge::Vouchers});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    // The product picker stands in: it takes the product the word names.
    modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"),
                                [] { return std::make_unique<TestPicker>(TestPickers::ProductAtSitePrice); });
    auto* w = qobject_cast<FrmRPT_invnIO*>(FormRegistry::Get(QStringLiteral("FrmRPT_invnIO")));
    ASSERT_NE(w, nullptr);
    w->Show();
    StockFigures::Settle();
    auto typeInto = [](QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);  // and on
        else
            TypeIntoFocus(text);
    };
    auto f5 = [] {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        StockFigures::Settle();
    };
    typeInto(w->fbProd()->txtName(), QStringLiteral("상품5"));
    ASSERT_EQ(w->fbProd()->CODE(), QStringLiteral("P00005"));
    fpSpread* sp = w->spList();
    using namespace StockLedger;
    for (const char* to : {"20260304", "20260310"}) {
        SCOPED_TRACE(to);
        TestEnv::Clear();
        typeInto(w->hmDate()->meDate(0), QStringLiteral("20260210"));
        typeInto(w->hmDate()->meDate(1), QString::fromLatin1(to));
        ASSERT_EQ(w->hmDate()->Text1(), QStringLiteral("2026-02-10"));
        f5();
        EXPECT_EQ(Said(TestEnv::Boxes()), QString()) << "no box of an empty period";
        ASSERT_EQ(sp->MaxRows(), 2) << "the carried row and the total";
        EXPECT_EQ(sp->GetText(cPCode, 1), QStringLiteral("P00005"));
        EXPECT_EQ(sp->GetText(cDate, 1), QStringLiteral("[전기이월]"));
        EXPECT_DOUBLE_EQ(StockFigures::Cell(sp, cStock, 1), 56);
        EXPECT_DOUBLE_EQ(StockFigures::Cell(sp, cStock, 2), 56);
        EXPECT_DOUBLE_EQ(w->LastResult().closing, 56);
        EXPECT_TRUE(w->lblPurged()->isVisible());
        EXPECT_TRUE(w->lblPurged()->text().contains(QStringLiteral("[전기이월]에 합쳐져 있습니다"))) << w->lblPurged()->text().toStdString();
    }
    // Every product of the login site the window opens with: the product
    // box emptied, F5 from it.
    typeInto(w->fbProd()->txtName(), QString());
    ASSERT_EQ(w->fbProd()->CODE(), QString());
    f5();
    QStringList listed, want;
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (sp->GetText(cDate, r) == QStringLiteral("[전기이월]"))
            listed << sp->GetText(cPCode, r);
    for (const auto& [k, v] : all)
        if (k.starts_with("수불 현황 site 1 P") && k.ends_with(" 이월"))
            want << QString::fromStdString(k.substr(std::string("수불 현황 site 1 ").size(), 6));
    listed.sort();
    EXPECT_EQ(listed, want);
    EXPECT_TRUE(listed.contains(QStringLiteral("P00005")) && listed.contains(QStringLiteral("P00006"))) << listed.join(',').toStdString();
}

// A count of a day before the cut-off was settled before the purge; after
// it the book stock of that day is the stock the purge carried to the
// cut-off, so a save of the difference would post a movement that never
// was. The clerk is told and nothing is written; the day before the
// cut-off (whose end the carried stock is) and the days after still take
// their differences.
TEST_F(StockBalancePin, AStocktakeOfADayThePurgeTookTakesNoDifference)
{
    REQUIRE_FIRM();
    const struct {
        const char* day;
        double off;       // the count against the book stock of the day
        bool refused;
    } cases[] = {{"2026-03-06", -2, false}, {"2026-03-03", -2, false}, {"2026-02-26", -3, true}, {"2026-02-10", 0, true}};
    const QString p = QStringLiteral("P00001");
    // Each day's count as its book stock stood; the later days are saved first.
    for (const auto& c : cases) {
        QHash<QString, double> book;
        ASSERT_TRUE(BookStock::At(QString::fromLatin1(c.day), 1, 1, book));
        long code = 0;
        ASSERT_EQ(Stocktake::SetCount({QString::fromLatin1(c.day), 1, 1}, p, book.value(p) + c.off, code), Stocktake::Outcome::Done);
    }
    ASSERT_TRUE(DataPurge::Run(kCutOff, {DataPurge::Vouchers}).ok);
    auto stock = [&] { return Num("SELECT SUM(qnt) FROM invn_real WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1"); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        const double before = stock();
        const long long adjusted = Num("SELECT COUNT(*) FROM invn_edit");
        auto* w = qobject_cast<FrmRPT_InvnChk*>(FormRegistry::Get(QStringLiteral("FrmRPT_InvnChk")));
        ASSERT_NE(w, nullptr);
        w->Show();
        StockFigures::Settle();
        StockFigures::PickCode(w->hcmbBPlace(), 1);
        StockFigures::PickCode(w->hcmbSHouse(), 1);
        QTest::mouseClick(w->hcDate()->meDate(), Qt::LeftButton);
        w->hcDate()->meDate()->selectAll();
        TypeIntoFocus(QString::fromLatin1(c.day).remove(QLatin1Char('-')));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        StockFigures::Settle();
        ASSERT_GT(w->spList()->MaxRows(), 0);
        TestEnv::Clear();
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        w->btnSaveDiff()->click();
        StockFigures::Settle();
        const QString said = Said(TestEnv::Boxes());
        if (c.refused) {
            EXPECT_TRUE(said.contains(QStringLiteral("2026-03-04 이전의 거래가 자료정리로 삭제되어"))) << said.toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("2026-03-03 이후"))) << said.toStdString();
            EXPECT_EQ(Num("SELECT COUNT(*) FROM invn_edit"), adjusted);
            EXPECT_DOUBLE_EQ(stock(), before);
            // Nor does the store take one for it.
            int stored = 0;
            EXPECT_EQ(Stocktake::SaveDifferences({QString::fromLatin1(c.day), 1, 1}, {{p, 5}}, stored), Stocktake::Outcome::Invalid);
            EXPECT_EQ(stored, 0);
        } else {
            EXPECT_TRUE(said.contains(QStringLiteral("1건의 자료가 저장되었습니다."))) << said.toStdString();
            EXPECT_EQ(Num("SELECT COUNT(*) FROM invn_edit"), adjusted + 1);
            EXPECT_DOUBLE_EQ(stock(), before + c.off);
        }
        EXPECT_DOUBLE_EQ(stock(), Num(QStringLiteral("SELECT SUM(q) FROM (") + StockFigures::kLines +
                                      QStringLiteral(") l WHERE p = 'P00001' AND o = 1 AND h = 1")));
        w->Unload();
    }
}

// The note under a stock window names the purge that took stock lines (a
// purge of the vouchers) and its archive, not a purge of the expenses
// alone at a later cut-off: first that one alone (the stock windows have no
// note), then the vouchers' purge at the earlier cut-off (over a period
// from the cut-off on nothing of the stock was purged).
TEST_F(StockBalancePin, TheNoteUnderAStockWindowNamesThePurgeOfTheStockLines)
{
    REQUIRE_FIRM();
    const QString later = QStringLiteral("2026-03-08");
    for (const bool vouchers : {false, true}) {
        SCOPED_TRACE(vouchers ? "the vouchers purged after the expenses" : "the expenses alone");
        const DataPurge::Outcome o =
            vouchers ? DataPurge::Run(kCutOff, {DataPurge::Vouchers}) : DataPurge::Run(later, {DataPurge::Expenses});
        ASSERT_TRUE(o.ok) << o.error.toStdString();
        const QString archive = QDir::toNativeSeparators(o.archive);
        for (const QString& from : {QStringLiteral("2026-02-10"), QStringLiteral("2026-03-06")}) {
            SCOPED_TRACE(from.toStdString());
            const bool noted = vouchers && from < kCutOff;
            auto check = [&](const char* window, QLabel* note) {
                ASSERT_NE(note, nullptr) << window;
                EXPECT_EQ(note->isVisible(), noted) << window << ": " << note->text().toStdString();
                if (!noted)
                    return;
                EXPECT_TRUE(note->text().startsWith(QStringLiteral("※ 2026-03-04 이전의 거래는"))) << window << ": " << note->text().toStdString();
                EXPECT_TRUE(note->text().contains(archive)) << window << ": " << note->text().toStdString();
            };
            TestEnv::Clear();
            auto* io = StockFigures::Queried<FrmRPT_invnIO>("FrmRPT_invnIO", 0, 0, [&](FrmRPT_invnIO* w) {
                w->chkTerm()->setChecked(true);
                w->hmDate()->SetText1(from);
                w->hmDate()->SetText2(kEnd);
            });
            ASSERT_NE(io, nullptr);
            check("수불 현황", io->lblPurged());
            // One product that does not move: the box of an empty list says the same.
            io->fbProd()->SetCODE(QStringLiteral("P00007"));
            TestEnv::Clear();
            QTest::keyClick(io, Qt::Key_F5);
            StockFigures::Settle();
            EXPECT_EQ(Said(TestEnv::Boxes()).contains(QStringLiteral("자료정리로 삭제되어")), noted) << Said(TestEnv::Boxes()).toStdString();
            io->Unload();
            auto* daily = StockFigures::Queried<FrmRPT_invn>("FrmRPT_invn", 0, 0, [&](FrmRPT_invn* w) {
                w->hmDate()->SetText1(from);
                w->hmDate()->SetText2(kEnd);
            });
            ASSERT_NE(daily, nullptr);
            check("일별 재고현황", daily->lblPurged());
            daily->Unload();
            auto* edits = qobject_cast<FrmRPT_invnedit*>(FormRegistry::Get(QStringLiteral("FrmRPT_invnedit")));
            ASSERT_NE(edits, nullptr);
            edits->Show();
            StockFigures::Settle();
            edits->hmDate()->SetText1(from);
            edits->hmDate()->SetText2(kEnd);
            QTest::keyClick(edits, Qt::Key_F5);
            StockFigures::Settle();
            check("재고조정 내역", edits->lblPurged());
            edits->Unload();
        }
    }
}

// A second purge carries on from the first: the lines between the two
// cut-offs go into what the first carried (in the opening stock and in the
// month bases that begin before the later cut-off), so every window over a
// period that begins before, on or after either cut-off ends as before the
// purges and opens with the stock at the later cut-off; a second purge at
// an earlier cut-off than the first carries nothing more.
namespace {
struct TwoPurges {
    const char* first;
    const char* second;
    const char* stands;  // the cut-off the windows read after both
    const char* name;
};
void PrintTo(const TwoPurges& c, std::ostream* os) { *os << c.first << " then " << c.second; }
class StockBalanceTwoPurges : public StockBalancePin, public ::testing::WithParamInterface<TwoPurges> {};
}

TEST_P(StockBalanceTwoPurges, EveryWindowReadsTheLaterCutOff)
{
    REQUIRE_FIRM();
    const TwoPurges& c = GetParam();
    const QString stands = QString::fromLatin1(c.stands);
    const QStringList starts{QStringLiteral("2026-02-10"), QString::fromLatin1(c.first), QString::fromLatin1(c.second),
                             QStringLiteral("2026-03-05")};
    std::map<QString, Figures> want;
    for (const QString& from : starts)
        want[from] = StockFigures::Expected(from, kEnd, from, stands);
    for (const char* cutoff : {c.first, c.second}) {
        const DataPurge::Outcome o = DataPurge::Run(QString::fromLatin1(cutoff), {DataPurge::Vouchers});
        ASSERT_TRUE(o.ok) << cutoff << ": " << o.error.toStdString();
    }
    for (const QString& from : starts) {
        SCOPED_TRACE("from " + from.toStdString());
        MoneyFigures::ExpectSame(StockFigures::Shown(from, kEnd, from, from >= stands), want.at(from));
    }
    EXPECT_EQ(Said(TestEnv::Boxes()), QString());
}

INSTANTIATE_TEST_SUITE_P(Cutoffs, StockBalanceTwoPurges,
                         ::testing::Values(TwoPurges{"2026-02-15", "2026-03-04", "2026-03-04", "AMonthLater"},
                                           TwoPurges{"2026-03-04", "2026-03-06", "2026-03-06", "InTheSameMonth"},
                                           TwoPurges{"2026-03-04", "2026-02-15", "2026-03-04", "AnEarlierCutOff"}),
                         [](const ::testing::TestParamInfo<TwoPurges>& i) { return std::string(i.param.name); });

// 수불 현황 without a period (every line there is) after the purge: each
// product's [전기이월] is its opening stock with what the purge carried,
// its end is where it ended before, at every place; 상품5 and 상품103 stand
// with their stock although no line of them is left.
TEST_F(StockBalancePin, TheLedgerWithoutAPeriodEndsAsBeforeThePurge)
{
    REQUIRE_FIRM();
    using namespace StockLedger;
    auto shown = [](const StockFigures::Place& at, std::map<QString, std::pair<double, double>>& ends) {
        auto* w = StockFigures::Queried<FrmRPT_invnIO>("FrmRPT_invnIO", at.site, at.house,
                                                       [](FrmRPT_invnIO* w) { w->chkTerm()->setChecked(false); });
        ASSERT_NE(w, nullptr);
        fpSpread* sp = w->spList();
        QString p;
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            if (!StockFigures::ProductRow(sp, r, cPCode))
                continue;
            if (sp->GetText(cDate, r) == QStringLiteral("[전기이월]")) {
                p = sp->GetText(cPCode, r);
                ends[p] = {StockFigures::Cell(sp, cStock, r), StockFigures::Cell(sp, cStock, r)};
            } else if (!p.isEmpty()) {
                ends[p].second = StockFigures::Cell(sp, cStock, r);
            }
        }
        w->Unload();
    };
    using Ends = std::map<QString, std::pair<double, double>>;  // [전기이월] and the end, per product
    std::map<std::string, Ends> before;
    std::map<std::string, QHash<QString, double>> carried;  // the opening stock and the lines before the cut-off
    for (const StockFigures::Place& at : StockFigures::kPlaces) {
        shown(at, before[at.name]);
        carried[at.name] = StockFigures::Sums(at, QString(), kCutOff, -1, false, QStringLiteral("pm.hidden = 0"));
    }
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(DataPurge::Run(kCutOff, {DataPurge::Vouchers}).ok);
    for (const StockFigures::Place& at : StockFigures::kPlaces) {
        SCOPED_TRACE(at.name);
        Ends after;
        shown(at, after);
        const Ends& was = before.at(at.name);
        const QHash<QString, double>& moved = carried.at(at.name);
        QStringList ended;
        for (const auto& [p, v] : was)
            if (!StockBalance::IsZero(v.second))
                ended << p;
        for (const auto& [p, v] : after) {
            SCOPED_TRACE(p.toStdString());
            EXPECT_NEAR(v.first, moved.value(p), 1e-9);
            EXPECT_NEAR(v.second, was.count(p) ? was.at(p).second : moved.value(p), 1e-9);
            ended.removeAll(p);
        }
        EXPECT_EQ(ended, QStringList()) << "each product with stock is listed after the purge too";
    }
    const Ends& all = before.at("every place");
    EXPECT_EQ(all.count(QStringLiteral("P00005")), 1u);
    EXPECT_EQ(all.count(QStringLiteral("P00006")), 0u) << "no line of it before the purge";
}

// 상품8 had no opening row at site 1's warehouse 1: the purge makes the row
// that carries the 5 bought before the cut-off, and 일별 재고현황 values
// that stock at the site's purchase price (500) as any opening row made
// with a product, where the row it made had no price and the stock was
// worth nothing.
TEST_F(StockBalancePin, StockCarriedIntoARowThePurgeMadeKeepsAValue)
{
    REQUIRE_FIRM();
    const char* rows = "SELECT GROUP_CONCAT(CONCAT_WS(' ', yyyymm, ocode, scode, qnt, price) ORDER BY yyyymm, ocode) FROM invn_base "
                       "WHERE pcode = 'P00008' AND yyyymm IN ('000000', '202602')";
    ASSERT_EQ(Text(rows), QString());
    ASSERT_TRUE(DataPurge::Run(kCutOff, {DataPurge::Vouchers}).ok);
    EXPECT_EQ(Text(rows), QStringLiteral("000000 1 1 5 500,000000 2 1 -3 500,202602 1 1 5 500,202602 2 1 -3 500"));
    using C = FrmRPT_invn;
    // From the opening rows and from February's base.
    for (const QString& from : {QStringLiteral("2026-01-10"), QStringLiteral("2026-02-10")}) {
        SCOPED_TRACE(from.toStdString());
        auto* w = StockFigures::Queried<FrmRPT_invn>("FrmRPT_invn", 1, 1, [&](FrmRPT_invn* w) {
            w->chkFastView()->setChecked(false);
            w->chkPrice()->setChecked(false);
            w->hmDate()->SetText1(from);
            w->hmDate()->SetText2(kEnd);
        });
        ASSERT_NE(w, nullptr);
        fpSpread* sp = w->spList();
        int row = 0;
        for (int r = 1; r <= sp->MaxRows() && !row; ++r)
            if (StockFigures::ProductRow(sp, r, C::cCode) && sp->GetText(C::cCode, r) == QStringLiteral("P00008"))
                row = r;
        ASSERT_GT(row, 0);
        EXPECT_DOUBLE_EQ(StockFigures::Cell(sp, C::cCur, row), 5);
        EXPECT_DOUBLE_EQ(StockFigures::Cell(sp, C::cAmount, row), 2500);
        w->Unload();
    }
}
