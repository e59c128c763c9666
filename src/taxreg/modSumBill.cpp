/*
 * Prints the official summary forms of invoices per counterparty from a small work database.
 * SumBill_Init copies the template to a work file, SumBill_EditUser and SumBill_QueryInit fill in
 * the submitter and period, and SumBill_InsDetail adds the counterparties. SumBill_Print then
 * hands PrintPass to the print job; it reads the rows back and draws form and figures page by
 * page. SumBill_Close deletes the work file. The connection, the ready flag and the page counters
 * are shared module state, so one summary is in work at a time.
 */
#include "taxreg/modSumBill.h"
#include "core/util/modVerifyRule.h"

#include "core/db/AdoConnection.h"
#include "core/db/modAdoDB.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/ErrorReport.h"
#include "core/util/StateReset.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "print/PrnJob.h"
#include "print/PrnSettings.h"
#include "print/modVBPrint.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>

using namespace modVBPrint;

namespace {
const QString kModule = QStringLiteral("modSumBill");

// date1 and date2 bound the period and date3 is the date the form was made out, all as yyyy-MM-dd
// texts.
struct Presenter {
    QString regno, cname, pname, addr1, addr2, date1, date2, date3;
};
// formtype is 0 for taxed purchases, 1 for taxed sales, 2 for exempt purchases and 3 for exempt
// sales. pages counts the invoices, not sheets of paper, and bigo is the text of the remarks
// column.
struct Detail {
    short formtype = 0;
    QString regno, cname, bigo;
    short pages = 0;
    double price = 0, vat = 0;
};

// SumBill_Init sets these three together once the work file is open, and SumBill_Close clears
// them. s_ready guards the public calls that use s_conn.
std::unique_ptr<AdoConnection> s_conn;
bool s_ready = false;
QString s_path;

// Print counters of one run.
struct Counters {
    // row is the place of the next detail on the page, from 1. perPage is 10 on a first page and
    // becomes 20 on continuation pages. serial runs on over the pages of one form kind.
    int page = 1, row = 1, perPage = 10, serial = 0;
};
Counters s_c;

// A reset closes the connection but leaves the work file on disk; the next SumBill_Init with the
// same folder and template name removes it.
[[maybe_unused]] const bool s_reset = StateReset::Add([] {
    if (s_conn)
        s_conn->Close();
    s_conn.reset();
    s_ready = false;
    s_path.clear();
});

void report(const VbError& e, const char* proc)
{
    ErrorReport::Show(e, QString::fromLatin1(proc), ErrObjKind::Module, kModule);
}

// Opens a query on the work file; the box of its kind on failure.
RecordsetPtr openRs(const QString& sql)
{
    // A missing connection is thrown as error 91 so that it ends in the same message box as a
    // failed query. Callers get a null recordset and must test for it.
    try {
        if (!s_conn || s_conn->State() != AdoConnection::StateOpen)
            throw VbError(91, kModule, QStringLiteral("Data Base MDB가 선언되지 않았습니다."));
        return s_conn->OpenRecordset(sql);
    } catch (const VbError& e) {
        QString msg = e.description, title = QStringLiteral("ERROR");
        if (e.number == 91) {
            msg = QStringLiteral("Data Base MDB가 선언되지 않았습니다.");
            title = QStringLiteral("MDB 오류");
        } else if (e.number == 3011) {
            msg = QStringLiteral("Jet Data Base Engine의 식을 확인하세요.");
            title = QStringLiteral("Query");
        } else if (e.number == 3261) {
            title = QStringLiteral("MDB 오류");
        }
        modMsgBox::ShowBox(msg + QStringLiteral("\r") + sql, title, modMsgBox::StyleInformation);
        return nullptr;
    }
}

// Kinds below 2 are taxed and odd kinds are sales: 3, for example, is exempt sales.
bool taxed(short kind) { return kind < 2; }
bool sales(short kind) { return kind == 1 || kind == 3; }

// One drawing step: an error costs this step only.
void step(const char* proc, const std::function<void()>& f)
{
    // Only a VbError is caught here; any other exception leaves the drawing.
    try {
        f();
    } catch (const VbError& e) {
        report(e, proc);
    }
}

void box(double x1, double y1, double x2, double y2, short width = 2)
{
    PrintLine_abs(x1, y1, x2, y2, width, 0, false, 0, false);
}
void text(double x, double y, const QString& t, bool bold = false, short align = 0)
{
    PrintText_abs(x, y, t, 0, 0, bold, QString(), align);
}

void digits(double y, double amount, double right, double stepWidth)
{
    // Group 0, the last three digits, goes to the right edge and each further group one step to
    // the left. With right 10.9 and step 1.1, 1234567 puts 567 at 10.9, 234 at 9.8 and 1 at 8.7.
    const QStringList g = modSumBill::DigitGroups(amount);
    for (int k = 0; k < g.size(); ++k)
        PrintText_abs(right - k * stepWidth, y, g.at(k), 0, 0, true, QString(), 2);
}

QString numText(double v) { return modMath::DecimalText(v); }

Presenter readPresenter()
{
    Presenter p;
    // If the query fails or there is no row, the fields stay empty and the form is still drawn,
    // with blanks in their place.
    if (RecordsetPtr rs = openRs(QStringLiteral("SELECT * FROM presenter")); rs && !rs->Eof()) {
        p.regno = rs->Fields(QStringLiteral("regno"));
        p.cname = rs->Fields(QStringLiteral("cname"));
        p.pname = rs->Fields(QStringLiteral("pname"));
        p.addr1 = rs->Fields(QStringLiteral("addr1"));
        p.addr2 = rs->Fields(QStringLiteral("addr2"));
        p.date1 = rs->Fields(QStringLiteral("date1"));
        p.date2 = rs->Fields(QStringLiteral("date2"));
        p.date3 = rs->Fields(QStringLiteral("date3"));
    }
    return p;
}

QString dateText(const QString& d, const QString& format)
{
    // Only the first ten characters are parsed, so a time after the date does no harm. Text that
    // is no date prints as nothing.
    const QDate date = QDate::fromString(d.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.toString(format) : QString();
}

// One line of the totals block. Each figure is its own step, so one that fails leaves the others
// on the paper. The tax boxes are left out on exempt forms, which have no such column.
void printTotals(double y, double count, double invoices, double amount, double tax, short kind)
{
    step("SumBill_PrintHead_Sub1", [&] { PrintText_abs(4.0, y, numText(count), 0, 0, true, QString(), 2); });
    step("SumBill_PrintHead_Sub1", [&] { PrintText_abs(5.3, y, numText(invoices), 0, 0, true, QString(), 2); });
    step("SumBill_PrintHead_Sub1", [&] { digits(y, amount, 10.9, 1.1); });
    if (taxed(kind))
        step("SumBill_PrintHead_Sub1", [&] { digits(y, tax, 16.7, 1.1); });
}

void printHead(const Presenter& p, short kind, bool first)
{
    // The empty form is drawn first and the data go on top of it. The page number comes from s_c,
    // which the caller must have set for this page.
    modSumBill::SumBill_PrintHeadForm(kind, first);
    step("SumBill_PrintHead", [&] { PrnSetFont(12, 1); });
    step("SumBill_PrintHead", [&] {
        const QString year = dateText(p.date2, QStringLiteral("yyyy"));
        text(8.55, 0.8, QStringLiteral("( ") + year + QStringLiteral(" 년    ") + QString::number(modSumBill::HalfYear(p.date2)) +
                            QStringLiteral(" 기)"), true, 1);
    });
    // A continuation page repeats only the registration number; the submitter's details and the
    // totals belong to the first page.
    if (!first) {
        step("SumBill_PrintHead", [&] { PrintText_abs(13.4, 1.6, modVerifyRule::FormatBizNo(p.regno), 0, 12, true); });
        return;
    }
    step("SumBill_PrintHead", [&] { PrintText_abs(3.7, 2.65, modVerifyRule::FormatBizNo(p.regno), 0, 12, true); });
    step("SumBill_PrintHead", [&] { PrintText_abs(11.5, 2.65, p.cname, 0, 12, true); });
    step("SumBill_PrintHead", [&] { PrintText_abs(3.7, 3.45, p.pname, 0, 12, true); });
    step("SumBill_PrintHead", [&] { PrintText_abs(11.5, 3.3, p.addr1, 0, 9, true); });
    step("SumBill_PrintHead", [&] { PrintText_abs(11.5, 3.7, p.addr2, 0, 9, true); });
    step("SumBill_PrintHead", [&] {
        PrintText_abs(3.7, 4.35,
                      dateText(p.date1, QStringLiteral("yyyy년MM월dd일~")) + dateText(p.date2, QStringLiteral("yyyy년MM월dd일")), 0,
                      9, true);
    });
    step("SumBill_PrintHead", [&] { PrintText_abs(11.5, 4.25, dateText(p.date3, QStringLiteral("yyyy년 MM월 dd일")), 0, 12, true); });
    PrnSetFont(12, 1);
    // personal is 0 or 1, so there are at most two groups: counterparties with a business number
    // and those with a resident number. The totals cover the whole kind, not just the rows of this
    // page.
    RecordsetPtr rs = openRs(QStringLiteral("SELECT personal, COUNT(*) AS cnt, SUM(pages) AS sumpg, SUM(price) AS sumprice, "
                                            "SUM(vat) AS sumvat FROM details WHERE formtype = ") +
                             QString::number(kind) + QStringLiteral(" GROUP BY personal"));
    if (!rs)
        return;
    double sum[4] = {0, 0, 0, 0};
    for (; !rs->Eof(); rs->MoveNext()) {
        const double v[4] = {VbVal(rs->Fields(QStringLiteral("cnt"))), VbVal(rs->Fields(QStringLiteral("sumpg"))),
                             VbVal(rs->Fields(QStringLiteral("sumprice"))), VbVal(rs->Fields(QStringLiteral("sumvat")))};
        // Only taxed sales show the two groups on lines of their own, business numbers at 8.6 and
        // resident numbers at 9.7. A group without rows leaves its line blank.
        if (kind == 1)
            printTotals(VbVal(rs->Fields(QStringLiteral("personal"))) == 0 ? 8.6 : 9.7, v[0], v[1], v[2], v[3], kind);
        for (int i = 0; i < 4; ++i)
            sum[i] += v[i];
    }
    // The overall line stands above the two groups but can only be drawn once both are added up.
    // Twelve customers with 30 invoices, all with business numbers, give 12 and 30 both here and
    // on the line at 8.6.
    printTotals(7.5, sum[0], sum[1], sum[2], sum[3], kind);
}

void printDetail(const Detail& d, bool first)
{
    // Rows are 0.945 apart, the spacing of the lines in SumBill_PrintHeadForm. Row 10 of a first
    // page lies at 13.4 + 9 * 0.945 = 21.905 and row 20 of a continuation page at 3.9 + 19 * 0.945
    // = 21.855, both above the lower edge at 22.5.
    const double y = (s_c.row - 1) * 0.945 + (first ? 13.4 : 3.9);
    ++s_c.serial;
    step("SumBill_PrintDetail", [&] { PrnSetFont(10, 2); });
    const bool bold = true;
    step("SumBill_PrintDetail", [&] { PrintText_abs(1.0, y, QString::number(s_c.serial), 0, 0, bold, QString(), 2); });
    step("SumBill_PrintDetail", [&] { PrintText_abs(2.45, y, modVerifyRule::FormatBizNo(d.regno), 0, 0, bold, QString(), 1); });
    step("SumBill_PrintDetail", [&] { PrintFitText_abs(d.cname, 12, y, 3.9, bold, 0, 0); });
    step("SumBill_PrintDetail", [&] { PrintText_abs(7.0, y, QString::number(d.pages), 0, 0, bold, QString(), 2); });
    step("SumBill_PrintDetail", [&] { PrintText_abs(16.3, y, d.bigo, 0, 0, bold); });
    // The detail boxes are 0.9 wide, against 1.1 in the totals. Step and right edge must agree
    // with the dividers of Block D.
    step("SumBill_PrintDetail", [&] { digits(y, d.price, 11.5, 0.9); });
    if (taxed(d.formtype))
        step("SumBill_PrintDetail", [&] { digits(y, d.vat, 16.0, 0.9); });
    step("SumBill_PrintDetail", [&] { PrnSetFont(12, 2); });
}
}

namespace modSumBill {
QString TemplateScriptPath() { return AppEnv::ResourceRoot() + QStringLiteral("/db/report/dbSumBill.sql"); }
bool IsReady() { return s_ready; }
QString WorkFile() { return s_path; }

bool SumBill_Init(const QString& folder, const QString& templateName)
{
    // Cleared first, so that after a failed start the other calls refuse to work instead of using
    // an earlier file.
    s_ready = false;
    const QString crlf = QStringLiteral("\r\n");
    const QString src = modReport::JoinPath(folder, templateName);
    const QString title = QStringLiteral("합계표 초기화 실패");
    try {
        // The template ships as a script: the file is built from it once.
        if (!QFileInfo::exists(src))
            modReport::MakeTemplate(TemplateScriptPath(), src);
        if (!QFileInfo::exists(src)) {
            modMsgBox::ShowBox(QStringLiteral("합계표용 DB파일을 찾을 수 없습니다.") + crlf + src, title, modMsgBox::StyleOkOnly);
            return false;
        }
        // The old connection has to be closed before its file is removed: Windows does not delete
        // a database file that is still open.
        if (s_conn)
            s_conn->Close();
        s_conn.reset();
        // The copy lies beside the template: dbSumBill.db becomes dbSumBill_Temp.db. Rows are
        // written to the copy only, and the template stays as built.
        const QString work = modReport::JoinPath(folder, QFileInfo(templateName).completeBaseName() + QStringLiteral("_Temp.") +
                                                  QFileInfo(templateName).suffix());
        // QFile::copy does not overwrite, so an old work file must go first. After a failed copy
        // any remainder is removed too, and the test below then reports the failure.
        QFile::remove(work);
        if (!QFile::copy(src, work))
            QFile::remove(work);
        if (!QFileInfo::exists(work)) {
            modMsgBox::ShowBox(QStringLiteral("합계표용 DB파일 준비중 오류가 발생했습니다.") + crlf + src, title,
                               modMsgBox::StyleOkOnly);
            return false;
        }
        // QFile::copy takes over the template's permissions; a read-only template would otherwise
        // give a work file that cannot be updated.
        QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner);
        auto c = std::make_unique<AdoConnection>();
        c->ConnectionTimeout = 30;
        c->CursorLocation = AdoConnection::adUseClient;
        c->Open(work);
        // The shared state changes only after Open has succeeded. If it throws, s_conn stays null
        // and s_ready false.
        s_conn = std::move(c);
        s_path = work;
        s_ready = true;
        return true;
    } catch (const VbError& e) {
        report(e, "SumBill_Init");
        return false;
    }
}

bool SumBill_EditUser(const QString& regno, const QString& cname, const QString& pname, const QString& addr1,
                      const QString& addr2)
{
    if (!s_ready)
        return false;
    try {
        // This only updates, so the template has to bring the presenter row with it. The dates in
        // the same row are left to SumBill_QueryInit, and the two calls may come in either order.
        s_conn->Execute(QStringLiteral("UPDATE presenter SET regno = ?, cname = ?, pname = ?, addr1 = ?, addr2 = ?"),
                        {regno, cname, pname, addr1, addr2});
        return true;
    } catch (const VbError& e) {
        report(e, "SumBill_EditUser");
        return false;
    }
}

bool SumBill_QueryInit(const QString& date1, const QString& date2, QString& date3)
{
    if (!s_ready)
        return false;
    try {
        // All details are deleted, so this call must come before the first SumBill_InsDetail of a
        // run.
        s_conn->Execute(QStringLiteral("DELETE FROM details"));
        // An empty date3 is filled with today's date, which the caller also gets back through the
        // reference.
        if (date3.isEmpty())
            date3 = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
        s_conn->Execute(QStringLiteral("UPDATE presenter SET date1 = ?, date2 = ?, date3 = ?"), {date1, date2, date3});
        return true;
    } catch (const VbError& e) {
        report(e, "SumBill_QueryInit");
        return false;
    }
}

int Personal(const QString& regno)
{
    const int n = int(regno.trimmed().size());
    // The length decides: a resident number has 13 digits, or 14 characters with its dash.
    // 800101-1234567 gives 1, while 130-86-55667 with 12 characters gives 0. The digits themselves
    // are not checked.
    return n == 13 || n == 14 ? 1 : 0;
}

bool SumBill_InsDetail(const QString& regno, const QString& cname, short pages, double price, double vat,
                       QString calias, short formtype, const QString& bigo)
{
    if (!s_ready)
        return false;
    // calias is the sort key within a form kind; without one the row sorts by its name.
    if (calias.isEmpty())
        calias = cname;
    try {
        s_conn->Execute(QStringLiteral("INSERT INTO details (formtype, regno, cname, calias, pages, price, vat, bigo, personal) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {int(formtype), regno, cname, calias, int(pages), price, vat, bigo, Personal(regno)});
        return true;
    } catch (const VbError& e) {
        report(e, "SumBill_InsDetail");
        return false;
    }
}

QStringList DigitGroups(double amount)
{
    // The boxes hold whole won: a fraction is rounded away first, so no
    // digit of it slides into the boxes.
    QString t = modMath::DecimalText(modMath::RoundNum(amount, 0));
    // A small negative amount such as -0.4 can round to a negative zero, which would print a stray
    // minus sign.
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    QStringList out;
    // Groups come out lowest first: 1234568 gives 568, 234, 1. The minus sign counts as a
    // character, so -123456 gives 456, 123 and a lone "-" in the next box, while -1234567500 ends
    // in "-1". Zero gives the one group "0".
    while (t.size() > 3) {
        out << t.right(3);
        t.chop(3);
    }
    out << t;
    return out;
}

QString PageText(int page)
{
    // The number is padded to three places, so page 1 gives "(   1)쪽"; a longer number widens the
    // text.
    return QStringLiteral("( ") + QString::number(page).rightJustified(3, QLatin1Char(' ')) + QStringLiteral(")쪽");
}

int HalfYear(const QString& date)
{
    const QDate d = QDate::fromString(date.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return 0;
    // Integer division maps the month to a quarter and the quarter to a half. June is quarter 2
    // and gives 1; July is quarter 3 and gives 2. An invalid date has already returned 0.
    const int quarter = (d.month() - 1) / 3 + 1;
    return (quarter - 1) / 2 + 1;
}

QString Title(short kind, bool first)
{
    // Kind 1 on a first page gives "매출처별 세금계산서 합계표(갑)"; kind 2 on a continuation page gives "매입처별
    // 계산서 합계표(을)".
    return QStringLiteral("매") + (sales(kind) ? QStringLiteral("출") : QStringLiteral("입")) + QStringLiteral("처별 ") +
           (taxed(kind) ? QStringLiteral("세금") : QString()) + QStringLiteral("계산서 합계표(") +
           (first ? QStringLiteral("갑") : QStringLiteral("을")) + QStringLiteral(")");
}

QString FormNumber(short kind, bool first)
{
    // Only the taxed forms tell first and continuation page apart by number; the exempt number
    // depends on the side alone.
    if (taxed(kind))
        return QStringLiteral("[별지 제20호의 ") + (sales(kind) ? QStringLiteral("2") : QStringLiteral("3")) + QStringLiteral(" 서식(") +
               (first ? QStringLiteral("1") : QStringLiteral("2")) + QStringLiteral(")] (2002.4.12. 개정)");
    return QStringLiteral("[별지 제29호서식(") + (sales(kind) ? QStringLiteral("1") : QStringLiteral("2")) +
           QStringLiteral(")] (2002.4.13. 개정)");
}

// Draws the empty form: lines, captions and the page number, with no figures. The positions are
// tied to those in printHead, printTotals and printDetail, so a box moved here must be moved there
// too.
void SumBill_PrintHeadForm(short kind, bool first)
{
    const char* P = "SumBill_PrintHeadForm";
    const QString side = sales(kind) ? QStringLiteral("출") : QStringLiteral("입");
    const QString taxWord = taxed(kind) ? QStringLiteral("세금") : QString();
    const bool sectionBold = !taxed(kind);
    const QString amountCaption = kind == 2 ? QStringLiteral("매입금액")
                                  : kind == 3 ? QStringLiteral("매출(수입)금액")
                                              : QStringLiteral("공급가액");
    const QStringList units = {QStringLiteral("조"), QStringLiteral("십억"), QStringLiteral("백만"), QStringLiteral("천")};

    // Block A: frame, title, form number.
    step(P, [&] { box(0, 0, 17.5, 23.5, 6); });
    step(P, [&] { PrintText_abs(8.55, 0.2, Title(kind, first), 0, taxed(kind) ? 13 : 16, true, QString(), 1); });
    step(P, [&] { PrnSetFont(10, 0); });
    step(P, [&] { text(0, -0.6, FormNumber(kind, first)); });

    if (first) {
        // Block B1: the submitter.
        step(P, [&] { box(0.3, 2.4, 17.1, 4.9); });
        for (double y : {3.24, 4.07})
            step(P, [&] { box(0.3, y, 17.1, y); });
        for (double x : {3.5, 8.5, 11.3})
            step(P, [&] { box(x, 2.4, x, 4.9); });
        step(P, [&] { text(0.4, 1.9, QStringLiteral("1. 제출자 인적사항"), sectionBold); });
        step(P, [&] { text(0.65, 2.65, QStringLiteral("사업자등록번호")); });
        step(P, [&] { text(8.8, 2.65, QStringLiteral("상호(법인명)")); });
        step(P, [&] { text(0.65, 3.5, QStringLiteral("성명(대표자)")); });
        step(P, [&] { text(8.8, 3.5, QStringLiteral("사업장소재지")); });
        step(P, [&] { text(0.65, 4.3, QStringLiteral("거 래 기 간")); });
        step(P, [&] { text(8.8, 4.3, QStringLiteral("작 성 일 자")); });

        // Block C: the totals.
        const double bottom = sales(kind) ? 10.4 : 8.2;
        // Sales forms have three lines of totals, ending at 8.2, 9.3 and 10.4; purchase forms have
        // just the first.
        if (sales(kind))
            for (double y : {8.2, 9.3})
                step(P, [&] { box(0.3, y, 17.1, y); });
        step(P, [&] { box(0.3, 6.0, 17.1, bottom); });
        step(P, [&] { box(0.3, 7.1, 17.1, 7.1); });
        for (double x : {2.2, 4.2, 5.5, 11.2})
            step(P, [&] { box(x, 6.0, x, bottom); });
        const int rows = sales(kind) ? 3 : 1;
        for (int r = 0; r < rows; ++r) {
            // b is the lower edge of line r. Four short dividers split the amount into five boxes,
            // one for each three-digit group that digits sets 1.1 apart.
            const double b = 8.2 + r * 1.1;
            for (int i = 0; i < 4; ++i) {
                step(P, [&] { box(6.7 + i * 1.1, b - 0.6, 6.7 + i * 1.1, b); });
                if (taxed(kind))
                    step(P, [&] { box(12.5 + i * 1.1, b - 0.6, 12.5 + i * 1.1, b); });
            }
        }
        for (int i = 0; i < 4; ++i) {
            step(P, [&] { text(6.7 + i * 1.1, 6.6, units.at(i), false, 1); });
            if (taxed(kind))
                step(P, [&] { text(12.5 + i * 1.1, 6.6, units.at(i), false, 1); });
        }
        step(P, [&] { text(0.4, 5.4, QStringLiteral("2. 매") + side + taxWord + QStringLiteral("계산서 총합계"), sectionBold); });
        step(P, [&] { text(0.55, 6.4, QStringLiteral("구    분")); });
        step(P, [&] { text(2.5, 6.4, QStringLiteral("매") + side + QStringLiteral("처수")); });
        step(P, [&] { text(4.5, 6.4, QStringLiteral("매수")); });
        step(P, [&] { text(8.2, 6.1, amountCaption, false, 1); });
        if (taxed(kind))
            step(P, [&] { text(14.1, 6.1, QStringLiteral("세   액"), false, 1); });
        else
            step(P, [&] { text(14.1, 6.4, QStringLiteral("비   고"), false, 1); });
        step(P, [&] { text(0.55, 7.5, QStringLiteral("합    계")); });
        // These captions go with the two group lines that printHead fills for this kind only.
        if (kind == 1) {
            step(P, [&] { text(0.35, 8.35, QStringLiteral("사업자등록")); });
            step(P, [&] { text(0.35, 8.85, QStringLiteral("번호발행분")); });
            step(P, [&] { text(0.55, 9.45, QStringLiteral("주민등록")); });
            step(P, [&] { text(0.35, 9.95, QStringLiteral("번호발행분")); });
        }
    } else {
        // Block B2: the registration number of a continuation page.
        step(P, [&] { box(9.5, 1.5, 17.1, 2.1); });
        step(P, [&] { box(12.5, 1.5, 12.5, 2.1); });
        step(P, [&] { text(9.6, 1.6, QStringLiteral("사업자등록번호")); });
    }

    // Block D: the counterparties.
    const double top = first ? 11.4 : 2.6;
    // The line counts must equal Counters::perPage, 10 at first and 20 after PrintPass turns the
    // page. Lines are measured up from 22.5, so the uppermost lies at 13.05 or 3.6 and the column
    // captions fit above it.
    const int n = first ? 10 : 20;
    step(P, [&] { box(0.3, top, 17.1, 22.5); });
    for (int k = 1; k <= n; ++k)
        step(P, [&] { box(0.3, 22.5 - k * 0.945, 17.1, 22.5 - k * 0.945); });
    for (double x : {1.1, 3.8, 6.2, 7.1, 11.6})
        step(P, [&] { box(x, top, x, 22.5); });
    // Exempt forms have no tax column; there the remarks take the whole width from 11.6 to the
    // edge.
    if (taxed(kind))
        step(P, [&] { box(16.2, top, 16.2, 22.5); });
    for (int k = 0; k < n; ++k) {
        const double b = 22.5 - k * 0.945;
        for (int i = 0; i < 4; ++i) {
            step(P, [&] { box(8.0 + i * 0.9, b - 0.5, 8.0 + i * 0.9, b); });
            if (taxed(kind))
                step(P, [&] { box(12.5 + i * 0.9, b - 0.5, 12.5 + i * 0.9, b); });
        }
    }
    if (first)
        step(P, [&] { text(0.4, 10.8, QStringLiteral("3. 매") + side + QStringLiteral("처별 명세(합계금액으로 기재)"), sectionBold); });
    const double uy = first ? 12.5 : 3.1;
    for (int i = 0; i < 4; ++i) {
        step(P, [&] { text(8.0 + i * 0.9, uy, units.at(i), false, 1); });
        if (taxed(kind))
            step(P, [&] { text(12.5 + i * 0.9, uy, units.at(i), false, 1); });
    }
    // Draws a caption at the height for the current page type, so both layouts share one list of
    // captions.
    auto cap = [&](double x, double yFirst, double yCont, const QString& t, short align = 0) {
        step(P, [&] { text(x, first ? yFirst : yCont, t, false, align); });
    };
    cap(0.35, 11.9, 2.7, QStringLiteral("일련"));
    cap(0.35, 12.3, 3.1, QStringLiteral("번호"));
    cap(1.2, 12.1, 2.9, QStringLiteral("사업자등록번호"));
    cap(3.9, 12.1, 2.9, QStringLiteral("상호(법인명)"));
    cap(6.3, 12.1, 2.9, QStringLiteral("매수"));
    cap(9.3, 11.8, 2.7, amountCaption, 1);
    if (taxed(kind)) {
        cap(13.5, 11.8, 2.7, QStringLiteral("세  액"));
        cap(16.3, 12.1, 2.9, QStringLiteral("비고"));
    } else {
        cap(14.2, 12.1, 2.9, QStringLiteral("비    고"), 1);
    }

    // Block E: management number and page number.
    const double x0 = sales(kind) ? 0 : 9.9, x1 = sales(kind) ? 7.3 : 17.1;
    // The management number box stands at the left for sales and at the right for purchases.
    step(P, [&] { box(x0, 23.75, x1, 24.3); });
    step(P, [&] { box(x0 + 3.5, 23.75, x0 + 3.5, 24.3); });
    step(P, [&] { text(x0 + 0.5, 23.85, QStringLiteral("관리번호(매") + side + QStringLiteral(")")); });
    step(P, [&] { text(x0 + 5.0, 23.85, QStringLiteral("-")); });
    step(P, [&] { text(15.7, 22.8, PageText(s_c.page)); });
}

bool PrintPass()
{
    if (!s_ready)
        return false;
    const Presenter p = readPresenter();
    // Sorting by formtype first keeps each kind in one run; PrintPass starts a new form whenever
    // the kind changes, so mixed rows would break a form into pieces.
    RecordsetPtr rs = openRs(QStringLiteral("SELECT * FROM details ORDER BY formtype, calias, cname, regno"));
    if (!rs)
        return false;
    std::vector<Detail> rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        Detail d;
        d.formtype = short(VbVal(rs->Fields(QStringLiteral("formtype"))));
        d.regno = rs->Fields(QStringLiteral("regno"));
        d.cname = rs->Fields(QStringLiteral("cname"));
        d.pages = short(VbVal(rs->Fields(QStringLiteral("pages"))));
        d.price = VbVal(rs->Fields(QStringLiteral("price")));
        d.vat = VbVal(rs->Fields(QStringLiteral("vat")));
        d.bigo = rs->Fields(QStringLiteral("bigo"));
        rows.push_back(d);
    }
    // The rows are all in memory by now, and the recordset is closed before drawing starts, as
    // printHead opens a query of its own on the same connection.
    modAdoDB::CloseAdoObject(rs);
    s_c = Counters{};
    // -1 is no form kind, so the first row always starts a form, but without a page break before
    // it. With no rows at all nothing is drawn and the result is still true.
    int prev = -1;
    bool first = true;
    for (const Detail& d : rows) {
        if (d.formtype != prev) {
            if (prev != -1)
                PrnNewPage();
            // Page number, row and serial start again at 1 for each kind, and the page holds 10
            // rows again.
            s_c = Counters{};
            first = true;
            printHead(p, d.formtype, true);
            prev = d.formtype;
        }
        // Testing before a row is printed means that exactly ten rows make no empty continuation
        // page. With twelve, the eleventh finds row = 11, turns the page and is printed there in
        // row 1 with serial 11.
        if (s_c.row > s_c.perPage) {
            PrnNewPage();
            // The page number is raised before printHead, which prints it.
            ++s_c.page;
            s_c.row = 1;
            s_c.perPage = 20;
            first = false;
            printHead(p, d.formtype, false);
        }
        printDetail(d, first);
        ++s_c.row;
    }
    return true;
}

void SumBill_Print(bool preview)
{
    if (!s_ready)
        return;
    try {
        const QString kind = PrnSettings::KindName(PrnSettings::A4);
        PrnJob::Options o;
        o.device = PrnSettings::Printer(kind);
        o.orgX = o.previewOrgX = PrnSettings::Margin(kind, QLatin1Char('L'), 1.5);
        // The extra 2 leaves room above the frame: the form number is drawn at -0.6, higher than
        // the origin.
        o.orgY = o.previewOrgY = PrnSettings::Margin(kind, QLatin1Char('T'), 1) + 2;
        o.scaleMode = 7;
        o.preview = preview;
        // PrintPass reads the rows and sets the counters anew each time, so a repeated call draws
        // the same pages.
        PrnJob::Run(o, [](bool) { PrintPass(); });
    } catch (const VbError& e) {
        report(e, "SumBill_Print");
    }
}

void SumBill_Close()
{
    // The connection is closed before the file is deleted, and the cleared path makes a second
    // call harmless. The entered rows are gone after this; another print needs SumBill_Init and
    // the filling calls again.
    if (s_conn)
        s_conn->Close();
    s_conn.reset();
    s_ready = false;
    if (!s_path.isEmpty() && QFileInfo::exists(s_path))
        QFile::remove(s_path);
    s_path.clear();
}
}
