/*
 * Registers sample prints of the statement layouts and of the billing statement, each a function
 * run on demand. A run stores fixed parties, sales and receipts for the current amount set unless
 * they are already there, then saves the print settings and drives the list, the numbering and the
 * print job, or the billing window. Stored lines carry over between runs, so statements numbered
 * once are looked up again as a reissue. Rows, settings and the template path outlive a run, while
 * the order form kind and the preview handler are put back.
 */
#include "documents/StatementSamples.h"

#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "documents/FrmPrn_bill.h"
#include "print/RptReport.h"
#include "ui/controls/HCTerm.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "documents/StatementList.h"
#include "documents/StatementNumbering.h"
#include "documents/StatementPrint.h"
#include "print/PrintSamples.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QFileInfo>
#include <cstdio>

namespace {
using PrintSamples::Amounts;

// The fixture's day, and the days of the longest amounts, the return and
// the free goods.
QString sampleDate()
{
    // Each amount set has a day of its own, so the sets can lie in one database and a list of one
    // day shows one set. The dates must match those in the inserts of sampleLines.
    switch (PrintSamples::AmountSet()) {
    case Amounts::Longest: return QStringLiteral("2026-03-06");
    case Amounts::Returns: return QStringLiteral("2026-03-07");
    case Amounts::Zero: return QStringLiteral("2026-03-09");
    default: return QStringLiteral("2026-03-05");
    }
}

bool exec(const QString& sql, const SqlValues& values = {})
{
    // A failure is written to stderr and returned as false, which lets callers chain steps with &&
    // and stop at the first one that fails.
    const SqlResult r = modMySQL_Func::Execute(sql, values);
    if (r.Failed())
        std::fprintf(stderr, "%s\n", r.ErrorText().toLocal8Bit().constData());
    return r.Ok();
}

// The firm and the first customer as their windows store them: the firm's
// registration number without dashes, the customer's with them.
bool sampleParties()
{
    // These are updates, so office 1 and customer C0000001 must already exist for them to have an
    // effect. sampleLines gets here only when the lines of the set are missing, so later runs
    // leave the parties as they are.
    return exec(QStringLiteral(
               "UPDATE office SET compname = '벼루상사', compsn = '1234567891', ceoname = '홍길동', "
               "addr1 = '서울특별시 중구 세종대로 110', addr2 = '3층', status = '도소매', item = '공구', "
               "telno1 = '02-123-4567', fax = '02-123-4568' WHERE code = 1")) &&
           exec(QStringLiteral("UPDATE customer SET compsn = '314-81-04563', ceoname = '김대표', "
                               "addr1 = '경기도 성남시 분당구 판교로 1', status = '제조', item = '기계부품', "
                               "telno1 = '031-700-1000' WHERE code = 'C0000001'")) &&
           PrintSamples::StoreLongParties(QStringLiteral("C0000001"));
}

bool sampleExists(const char* code)
{
    // One sale code stands for its whole set. A line added to a set later will not reach a
    // database that already holds the tested code.
    return !modMySQL_Func::Query(QStringLiteral("SELECT code FROM sale WHERE code = ?"), {QString::fromLatin1(code)}).Empty();
}

// Sample lines of two customers on one day, and a receipt of the first.
bool sampleLines()
{
    // Returns and Zero are tested before LongAmounts, and the ordinary set is what remains. Each
    // branch returns true at once when its lines are stored, which makes repeated runs harmless to
    // the sums: nothing is inserted twice.
    if (PrintSamples::AmountSet() == Amounts::Returns) {
        // The tested code is the first line of the March day, not the February sale stored with
        // it. That sale lies outside the one-day list and serves as earlier business of the
        // customer. The statement's total is -1100000000 - 134567890 + 0 = -1234567890, and the
        // receipt of the day is negative as well.
        if (sampleExists("260307010901"))
            return true;
        // What the first customer bought in February comes back: negative
        // quantities and amounts, the statement's total -1,234,567,890, a
        // free item of 0 among them; the second customer returns one line.
        return sampleParties() &&
               exec(QStringLiteral(
                   "INSERT INTO sale (code, ocode, ccode, pcode, pname, pnorm, qnt, price, amount, tax, dc, total, "
                   "dealdate, dealtime, charge, prnbigo) VALUES "
                   "('260207010901', 1, 'C0000001', 'P00001', '볼트', 'M6', 20000, 100000, 2000000000, 200000000, 0, 2200000000, '2026-02-07', '0900', '01', ''), "
                   "('260307010901', 1, 'C0000001', 'P00001', '볼트', 'M6', -10000, 100000, -1000000000, -100000000, 0, -1100000000, '2026-03-07', '0930', '01', '반품, 포장 불량'), "
                   "('260307010902', 1, 'C0000001', 'P00003', '공구세트', '', -1, 122334446, -122334446, -12233444, 0, -134567890, '2026-03-07', '0931', '01', ''), "
                   "('260307010903', 1, 'C0000001', 'P00002', '너트', '사은품', -5, 0, 0, 0, 0, 0, '2026-03-07', '0932', '01', ''), "
                   "('260307010904', 1, 'C0000002', 'P00001', '볼트', 'M6', -10, 1650, -15000, -1500, 0, -16500, '2026-03-07', '1000', '01', '')")) &&
               exec(QStringLiteral("INSERT INTO receive (ocode, dealdate, dealtime, ccode, amount) "
                                   "VALUES (1, '2026-03-07', '1100', 'C0000001', -50000)"));
    }
    // This set stores no receipt, so the day adds nothing but zeros. The first line has a quantity
    // of 0 too, while the others have a quantity at price 0, which covers both ways to a zero
    // amount.
    if (PrintSamples::AmountSet() == Amounts::Zero) {
        if (sampleExists("260309010901"))
            return true;
        // Free goods: every figure of the statement 0.
        return sampleParties() &&
               exec(QStringLiteral(
                   "INSERT INTO sale (code, ocode, ccode, pcode, pname, pnorm, qnt, price, amount, tax, dc, total, "
                   "dealdate, dealtime, charge, prnbigo) VALUES "
                   "('260309010901', 1, 'C0000001', 'P00001', '볼트', 'M6', 0, 0, 0, 0, 0, 0, '2026-03-09', '0930', '01', '견본'), "
                   "('260309010902', 1, 'C0000001', 'P00002', '너트', '', 10, 0, 0, 0, 0, 0, '2026-03-09', '0931', '01', ''), "
                   "('260309010903', 1, 'C0000002', 'P00001', '볼트', 'M6', 5, 0, 0, 0, 0, 0, '2026-03-09', '1000', '01', '')"));
    }
    // These lines are dated 2026-03-06, the day sampleDate gives for Longest, so LongAmounts has
    // to agree with that set for the list to find them. The February sale of 99999 x 99999 =
    // 9999800001 lies outside the list's day.
    if (PrintSamples::LongAmounts()) {
        if (sampleExists("260306010901"))
            return true;
        // Lines of hundreds of millions, totals and balances in the billions.
        return sampleParties() &&
               exec(QStringLiteral(
                   "INSERT INTO sale (code, ocode, ccode, pcode, pname, pnorm, qnt, price, amount, tax, dc, total, "
                   "dealdate, dealtime, charge, prnbigo) VALUES "
                   "('260206010901', 1, 'C0000001', 'P00002', '너트', '', 99999, 99999, 9999800001, 0, 0, 9999800001, '2026-02-06', '0900', '01', ''), "
                   "('260306010901', 1, 'C0000001', 'P00001', '모나미볼펜153(0.7mm 흑) 사무용 12자루 묶음', '0.7mm 흑색 12개입', 9999, 99999, 999890001, 99989000, 0, 1099879001, '2026-03-06', '0930', '01', '오전 배송, 하차 후 검수'), "
                   "('260306010902', 1, 'C0000001', 'P00002', '너트', 'M12 스테인리스', 99999, 9999, 999890001, 0, 0, 999890001, '2026-03-06', '0931', '01', ''), "
                   "('260306010903', 1, 'C0000001', 'P00003', '공구세트', '', 9999, 99999, 999890001, 99989000, 9999999, 1089879001, '2026-03-06', '0932', '01', ''), "
                   "('260306010904', 1, 'C0000002', 'P00001', '볼트', 'M6', 9999, 99999, 999890001, 99989000, 0, 1099879001, '2026-03-06', '1000', '01', '')")) &&
               exec(QStringLiteral("INSERT INTO receive (ocode, dealdate, dealtime, ccode, amount) "
                                   "VALUES (1, '2026-03-06', '1100', 'C0000001', 1234567890)"));
    }
    if (sampleExists("260305010901"))
        return true;
    // In this set total = amount + tax - dc: the third line is 10000 + 1000 - 1000 = 10000. The
    // first customer's lines come to 198000 + 75000 + 10000 = 283000, against a receipt of 50000.
    // The second customer's unit price includes the tax: 10 x 1650 = 16500, stored as 15000 and
    // 1500.
    return sampleParties() &&
           exec(QStringLiteral(
               "INSERT INTO sale (code, ocode, ccode, pcode, pname, pnorm, qnt, price, amount, tax, dc, total, "
               "dealdate, dealtime, charge, prnbigo) VALUES "
               "('260305010901', 1, 'C0000001', 'P00001', '볼트', 'M6', 120, 1500, 180000, 18000, 0, 198000, '2026-03-05', '0930', '01', '오전 배송'), "
               "('260305010902', 1, 'C0000001', 'P00002', '너트', '', 250, 300, 75000, 0, 0, 75000, '2026-03-05', '0931', '01', ''), "
               "('260305010903', 1, 'C0000001', 'P00003', '공구세트', '', 2, 5000, 10000, 1000, 1000, 10000, '2026-03-05', '0932', '01', ''), "
               "('260305010904', 1, 'C0000002', 'P00001', '볼트', 'M6', 10, 1650, 15000, 1500, 0, 16500, '2026-03-05', '1000', '01', '')")) &&
           exec(QStringLiteral("INSERT INTO receive (ocode, dealdate, dealtime, ccode, amount) "
                               "VALUES (1, '2026-03-05', '1100', 'C0000001', 50000)"));
}

// A customer who owes money, paid last in February and bought nothing in March.
bool receivableOnly()
{
    // Any receipt of this customer counts as done. The balance is therefore that of the amount set
    // that ran first, and a later run with another set does not change it.
    if (!modMySQL_Func::Query(QStringLiteral("SELECT code FROM receive WHERE ccode = 'C0000003'")).Empty())
        return true;
    const bool longest = PrintSamples::LongAmounts();
    // A return's firm: the customer paid over and is owed -1,234,567,890.
    const bool paidOver = PrintSamples::AmountSet() == Amounts::Returns;
    // The stored balance must equal the sale less the receipt, so change the three figures
    // together. Ordinary: 165000 - 80000 = 85000. Paid over: 165000 - 1234732890 = -1234567890.
    // Longest: 9696296280 - 930864180 = 8765432100.
    return exec(QStringLiteral("UPDATE customer SET curn_baln_sale = ?, prnmisu = 1 WHERE code = 'C0000003'"),
                {longest ? 8765432100.0 : paidOver ? -1234567890.0 : 85000.0}) &&
           exec(QStringLiteral("INSERT INTO sale (code, ocode, ccode, pcode, pname, pnorm, qnt, price, amount, tax, dc, "
                               "total, dealdate, dealtime, charge) VALUES ('260210010901', 1, 'C0000003', 'P00002', "
                               "'너트', '', ?, 300, ?, ?, 0, ?, '2026-02-10', '1000', '01')"),
                longest ? SqlValues{29382716, 8814814800.0, 881481480.0, 9696296280.0}
                        : SqlValues{500, 150000, 15000, 165000}) &&
           exec(QStringLiteral("INSERT INTO receive (ocode, dealdate, dealtime, ccode, amount) "
                               "VALUES (1, '2026-02-25', '1400', 'C0000003', ?)"),
                {longest ? 930864180.0 : paidOver ? 1234732890.0 : 80000.0});
}

// Returns the drawing function and does nothing else yet; mode is captured by value because the
// function runs after the call that made it has ended.
PrintSamples::Draw statement(int mode)
{
    return [mode] {
        if (!sampleLines() || !PrintSamples::StoreLongProducts())
            return false;
        // The settings are saved before the job exists because LoadSettings reads the run's
        // options later. They are not put back, so the layout chosen here stays configured after
        // the run.
        const QString app = modMain::AppTitle;
        auto set = [&](const char* key, const QString& v) {
            VbSettings::SaveSetting(app, QStringLiteral("Config"), QString::fromUtf8(key), v);
        };
        set("거래명세표_양식종류", QString::number(mode));
        set("거래명세표_미수금인쇄", QStringLiteral("1"));
        set("거래명세표_입금인쇄", QStringLiteral("1"));
        set("거래명세표_수량합계인쇄", QStringLiteral("1"));
        // The quarter form's firm also lists customers who owe and bought nothing.
        const bool owing = mode == 25;
        if (owing && !receivableOnly())
            return false;
        // The destructor restores the global on every way out, including the early returns below.
        // The object lives to the end of the function, so the changed kind is still in force while
        // the job prints.
        struct FormKind {
            int old = modMain::OrderFormKind;
            ~FormKind() { modMain::OrderFormKind = old; }
        } formKind;
        if (owing)
            modMain::OrderFormKind = 2;
        fpSpread list;
        StatementList::DesignGrid(&list);
        StatementQuery q;
        q.from = q.to = sampleDate();
        q.reissue = true;  // numbered by an earlier run of the sample
        StmtContext ctx;
        // Refresh returns the table the lines came from. It must reach both the numbering and the
        // job, so the second Refresh below assigns it again.
        ctx.lineTable = StatementList::Refresh(&list, q, false);
        // Lines of the earlier run, not only the receivable rows listed in either mode.
        bool lines = false;
        for (int r = 1; r <= StatementList::LastRow(&list); ++r)
            lines |= !StatementList::RowCode(&list, r).isEmpty() && StatementList::RowCode(&list, r) != QLatin1String("R");
        // No numbered sale lines means this is the first run for the day. The list is then read
        // again for lines without a number, and reissue = false also tells the code below to
        // number them.
        if (!lines) {
            q.reissue = false;
            ctx.lineTable = StatementList::Refresh(&list, q, false);
        }
        // Ticks go on the final list, since the job cuts statements from ticked rows. Rows without
        // a code are left out, and the receivable rows marked "R" are ticked for the quarter form
        // only.
        for (int r = 1; r <= StatementList::LastRow(&list); ++r)
            if (!StatementList::RowCode(&list, r).isEmpty() && (owing || StatementList::RowCode(&list, r) != QLatin1String("R")))
                list.SetText(StmtCol::Tick, r, QStringLiteral("1"));
        // Numbers are given only on a first run; a reissue keeps the ones it has. If numbering
        // fails, nothing is printed.
        if (!q.reissue && !StatementNumbering::SetDealListNo(&list, ctx.lineTable, false, nullptr))
            return false;
        // The site must be set before LoadSupplier, which looks up the supplier record by it.
        // LoadSettings follows and can load the supplier again if the configured site differs.
        ctx.supplierSite = modMain::CurSiteCode;
        StatementJob job(ctx, &list);
        job.LoadSupplier();
        job.LoadSettings();
        // A layout the clerk never previews (the continuous and roll forms
        // go straight to the printer) prints as ever.
        return job.PrnDealList(StatementJob::UsesPreview(mode) ? PrintSamples::PreviewTarget() : nullptr);
    };
}

// The billing statements of March for every customer, with unit and unit price.
bool billing()
{
    if (!sampleLines())
        return false;
    // The report connection is shared, so it is opened only when no earlier code has done so.
    if (!modReport::g_oRptConn && !modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS"))))
        return false;
    // The templates of the source tree when the data root has none.
    if (!QFileInfo::exists(modReport::g_sRptPath + QStringLiteral("/청구서B.rpt")))
        modReport::g_sRptPath = qEnvironmentVariable("KORVEX_SOURCE_DIR") + QStringLiteral("/share/korvex/RPT");
    // Unlike the sample lines, this balance is written on every run and so follows the current
    // amount set, with 120000 for the ordinary one. A failed update is reported on stderr and does
    // not stop the print.
    const Amounts set = PrintSamples::AmountSet();
    exec(QStringLiteral("UPDATE cust_base SET baln_sale = ? WHERE ccode = 'C0000001'"),
         {set == Amounts::Longest ? 8765432100.0 : set == Amounts::Returns ? -1234567890.0 : set == Amounts::Zero ? 0.0 : 120000.0});
    auto* w = new FrmPrn_bill;
    w->Load();
    // Period and price option are set before RefreshList fills the list, and the marks come after
    // it because they apply to the rows it has loaded.
    w->hmDate()->SetText1(QStringLiteral("2026-03-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-03-31"));
    w->chkPrnPrice()->setChecked(true);
    w->RefreshList();
    w->SetAllMarks(true);
    bool printed = false;
    // Stands in for the preview and sends the document straight to the printer. printed stays
    // false if the window never hands over a document, so a click that produces nothing counts as
    // a failure. With several documents, the last result counts.
    RptPrint::SetPreviewHandler([&](const RptDocument& doc) {
        printed = RptPrint::ToPrinter(doc, QString());
        return printed;
    });
    w->btnPrint_Click();
    // The handler holds a reference to the local variable printed, so it must be removed before
    // this function returns.
    RptPrint::SetPreviewHandler({});
    w->Unload();
    return printed;
}
}

namespace StatementSamples {
void Register()
{
    // mode is the number saved as the layout setting, so a new row needs one that StatementJob can
    // print. The name is read as Latin-1 and must stay plain ASCII; the title is UTF-8.
    struct Sample {
        const char* name;
        const char* title;
        int mode;
    } const samples[] = {
        {"statement-a4half", "거래명세표 A4 반장 일반 (양식지)", 0},
        {"statement-a4half-blank", "거래명세표 A4 반장 일반 (백지, 양식인쇄)", 1},
        {"statement-a4half-b", "거래명세표 A4 반장 B형 (백지, 양식인쇄)", 10},
        {"statement-a4half-remark", "거래명세표 A4 반장 비고 (양식지)", 15},
        {"statement-a4half-total", "거래명세표 A4 반장 합계 (백지, 양식인쇄)", 16},
        {"statement-a4half-book", "거래명세표 A4 반장 도서유통 (양식지)", 22},
        {"statement-a4half-barcode", "거래명세표 A4 반장 바코드/비고 (양식지)", 23},
        {"statement-a4full", "거래명세표 A4 전체 42라인 일반 (양식지)", 2},
        {"statement-a4full-blank", "거래명세표 A4 전체 42라인 일반 (백지, 양식인쇄)", 3},
        {"statement-a4full-b", "거래명세표 A4 전체 42라인 B형 (백지, 양식인쇄)", 18},
        {"statement-a4full-lens", "거래명세표 A4 전체 42라인 C형 렌즈용 (백지, 양식인쇄)", 19},
        {"statement-a4full-total", "거래명세표 A4 전체 42라인 D형 합계금액 (백지, 양식인쇄)", 21},
        {"statement-a4full21", "거래명세표 A4 전체 21라인 일반 (양식지)", 7},
        {"statement-a4full21-blank", "거래명세표 A4 전체 21라인 일반 (백지, 양식인쇄)", 8},
        {"statement-a4full21-site", "거래명세표 A4 전체 21라인 공사현장용", 11},
        {"statement-a4full30", "거래명세표 A4 전체 30라인 일반 (양식지)", 27},
        {"statement-estimate", "거래명세표 A4 견적서 (양식지)", 17},
        {"statement-roll-a", "거래명세표 영수증 프린터 8cm 롤지 A형", 9},
        {"statement-roll-b", "거래명세표 영수증 프린터 8cm 롤지 B형 약식", 13},
        {"statement-dot27", "거래명세표 연속용지 27라인", 12},
        {"statement-dot27-box", "거래명세표 연속용지 27라인 박스/낱개용", 4},
        {"statement-dot11", "거래명세표 연속용지 11라인 DC표시", 5},
        {"statement-dot10", "거래명세표 연속용지 10라인", 6},
        {"statement-dot18", "거래명세표 연속용지 18라인", 24},
        {"statement-dot46", "거래명세표 연속용지 46라인", 14},
        {"statement-a4quarter", "거래명세표 A4 1/4 10라인 (백지, 양식인쇄)", 25},
        {"statement-contract", "거래명세표 A4 계약서 (백지, 양식인쇄)", 26},
    };
    // Registering only builds the functions. Neither the database nor the settings are touched
    // until a sample is drawn.
    for (const Sample& s : samples)
        PrintSamples::Register(QString::fromLatin1(s.name), QString::fromUtf8(s.title), statement(s.mode));
    PrintSamples::Register(QStringLiteral("billing"), QStringLiteral("청구서 (단위, 단가 인쇄)"), billing);
}
}
