/*
 * Lays out the two counter receipts as rows of fixed width and sends them to a PosPrint job. Print
 * and PrintCustom each open a Sheet, which owns the job and the row counter, and then call the
 * shared blocks (site head, items, tax split, closing) in printing order; that order alone decides
 * where a row lands. The item block returns the sums that the tax rows need, so it has to run
 * first. Missing site or buyer data is reported and leaves its row empty, and the receipt goes on.
 */
#include "pos/PosReceipt.h"
#include "core/util/modVerifyRule.h"
#include "core/util/Clock.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "pos/PosPrint.h"
#include "pos/modVan.h"
#include "ui/grid/modBasic.h"

#include <QDateTime>
#include <initializer_list>

namespace PosReceipt {
namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString config(const QString& key, const QString& def = {})
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), key, def);
}

// Cell texts and captions carry grouping commas, and a parse in the manner of VB's Val would stop
// at the first one, reading "7,700" as 7.
double num(const QString& s) { return VbVal(QString(s).remove(QLatin1Char(','))); }
QString amt(double v) { return modBasic::FormatDecNum(v, modMain::AmountDecimals, true, true); }
QString won(double v) { return modBasic::FormatNumber(v, QStringLiteral("#,##0")); }
QString right(const QString& s, int w) { return modString::LPad(s, short(w)); }
QString left(const QString& s, int w) { return modString::rpad(s, short(w)); }

// "*" + the text centred in 35 columns + "*".
QString framed(const QString& text) { return QStringLiteral("*") + modString::CPad(text, 35) + QStringLiteral("*"); }

// One receipt: the rows one below the other from row 1.
class Sheet {
public:
    // Printer and bold setting are read anew for each receipt, so a changed setting holds from the
    // next one on.
    Sheet(const QString& proc, const QString& form)
        : m_job(config(QStringLiteral("영수증_Printer")), proc, form),
          m_bold(VbVal(config(QStringLiteral("POS영수증BOLD"), QStringLiteral("0"))) != 0)
    {
    }
    bool Ok() const { return m_job.Ok(); }
    PosPrint::Job& Job() { return m_job; }
    int Row() const { return m_row; }
    // The next row; an empty text leaves it empty.
    void Line(const QString& text, double col = 0)
    {
        // The counter moves before drawing: the first row is 1, and an empty text still takes up
        // its row.
        ++m_row;
        if (!text.isEmpty())
            m_job.Text(m_row, col, text, 0, m_bold);
    }
    // A row whose text needs data that is missing: reported, left empty.
    void Failed(long number, const QString& why)
    {
        // The row is used up even though nothing is drawn, so the rows below keep their places.
        ++m_row;
        m_job.Fail(number, why);
    }
    void Title(const QString& text, double col)
    {
        ++m_row;
        m_job.Text(m_row, col, text, 16, m_bold);
        // Job::Text keeps the 16 points for later texts; this goes back to 9 and leaves bold
        // alone.
        m_job.SetFont(9, 2);
    }
    void Sep()
    {
        ++m_row;
        m_job.Text(m_row, 0, QString(40, QLatin1Char('-')), 9, false);
        m_job.SetFont(9, 2);
    }
    // Label and width together should fill the 38 columns. A Hangul character takes two, so a
    // label of two characters with four blanks between them is 8 wide and goes with a width of 30.
    void Total(const QString& label, const QString& value, int width) { Line(label + right(value, width)); }

private:
    PosPrint::Job m_job;
    bool m_bold;
    int m_row = 0;
};

// A header row of the site: the office must be there.
void officeRow(Sheet& s, const Data& d, const QString& head, const char* column)
{
    if (!d.hasOffice) {
        s.Failed(91, QStringLiteral("공급자정보를 구할수 없습니다."));
        return;
    }
    // The business number in the one form every printed page shows.
    const QString v = d.office.Text(QString::fromLatin1(column));
    // Only the business number is reformatted; the other columns are printed as stored.
    s.Line(head + (qstrcmp(column, "compsn") == 0 ? modVerifyRule::FormatBizNo(v) : v));
}

void officeTitle(Sheet& s, const Data& d, double col)
{
    if (!d.hasOffice)
        s.Failed(91, QStringLiteral("공급자정보를 구할수 없습니다."));
    else
        s.Title(d.office.Text(QStringLiteral("compname")), col);
}

struct OfficeField {
    const char* head;
    const char* column;
};

// The site's name as the title, a blank row, then the named fields.
void officeHead(Sheet& s, const Data& d, double titleCol, std::initializer_list<OfficeField> fields)
{
    // Title and blank row take rows 1 and 2, so the first field stands on row 3. Without an office
    // row the title and each field are reported one by one.
    officeTitle(s, d, titleCol);
    s.Line(QString());
    for (const OfficeField& f : fields)
        officeRow(s, d, QString::fromUtf8(f.head), f.column);
}

QString saleTime()
{
    // Date and time come from one reading of the clock, so they cannot fall on two sides of
    // midnight.
    const QDateTime now = Clock::Now();
    return QStringLiteral("*판매일자: ") + now.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char(' ') +
           now.toString(QStringLiteral("HH:mm:ss"));
}

struct Sums {
    double sub = 0, taxFree = 0, taxable = 0, tax = 0;
};

// The item rows and their sums.
Sums items(Sheet& s, const Data& d)
{
    Sums sums;
    for (const Item& it : d.items) {
        const double tax = num(it.tax);
        // A tax of zero is the sole sign of a tax-free item: it puts the asterisk before the name
        // here and picks the sum that gets the supply value below.
        const QString mark = tax == 0 ? QStringLiteral("*") : QString();
        const QString name = mark + modBasic::MakeNameNorm(it.name, it.norm);
        // The subtotal adds the amounts, tax included, while the split adds supply values. Items
        // of 3000 (2727 + 273) and 1800 (tax 0) give a subtotal of 4800, 1800 tax-free, 2727
        // taxable and 273 tax.
        sums.sub += num(it.amount);
        if (tax != 0) {
            sums.taxable += num(it.supply);
            sums.tax += tax;
        } else {
            sums.taxFree += num(it.supply);
        }
        // Quantity 4, price 9 and amount 9 make 22 columns. With a name of 16, or a barcode of 15
        // and a blank, the row comes to 38, so a changed width must be made up elsewhere and in
        // the column heads.
        const QString figures = right(modBasic::FormatDecNum(num(it.qnt), modMain::QtyDecimals, false, true), 4) +
                                right(modBasic::FormatDecNum(num(it.price), modMain::PriceDecimals, true, true), 9) +
                                right(amt(num(it.amount)), 9);
        if (d.twoLine) {
            s.Line(name);
            s.Line(left(it.barcode, 15) + QLatin1Char(' ') + figures);
        } else {
            s.Line(left(name, 16) + figures);
        }
    }
    return sums;
}

// The column heads, the items and the subtotal.
Sums itemBlock(Sheet& s, const Data& d)
{
    s.Sep();
    s.Line(QStringLiteral("상품명/규격      수량    단가     금액"));
    s.Sep();
    const Sums sums = items(s, d);
    s.Sep();
    s.Total(QStringLiteral("소    계"), amt(sums.sub), 30);
    return sums;
}

void taxRows(Sheet& s, const Sums& sums)
{
    s.Total(QStringLiteral("부가세 면세 물품가액"), amt(sums.taxFree), 18);
    s.Total(QStringLiteral("부가세 과세 물품가액"), amt(sums.taxable), 18);
    s.Total(QStringLiteral("부       가       세"), amt(sums.tax), 18);
}

void closing(Sheet& s)
{
    s.Sep();
    s.Line(QStringLiteral("서    명:"));
    s.Sep();
    const QString msg = Notice();
    if (msg.isEmpty())
        return;
    // Parts that are empty still take a row, so blank lines inside the message are kept.
    for (const QString& part : msg.split(kCrLf))
        s.Line(part);
}
}

// Takes the change from the text shown at the counter, so the sums on the receipt agree with what
// the cashier saw.
double Data::Change() const { return num(changeCaption); }

// The message of several lines, as the settings store keeps it.
QString Notice()
{
    return config(QStringLiteral("POS영수증전달사항"), QStringLiteral("정성을 다하겠습니다.") + kCrLf +
                                                      QStringLiteral("결제취소시 반드시 영수증을 지참해") + kCrLf +
                                                      QStringLiteral("주시기 바랍니다."));
}

void SaveNotice(const QString& text)
{
    // Title, section and key must stay the same as in Notice, or the saved message is not found
    // again.
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("POS영수증전달사항"), text);
}

void Print(int iType, const Data& d, const QString& form)
{
    Sheet s(QStringLiteral("PrnRcpt"), form);
    // The job has already reported why it could not start, so there is nothing to add here.
    if (!s.Ok())
        return;
    // The blank head of addr2 is as wide as the other heads, which puts the second address line
    // under the first.
    officeHead(s, d, 0,
               {{"*상    호: ", "compname"},
                {"*주    소: ", "addr1"},
                {"           ", "addr2"},
                {"*등록번호: ", "compsn"},
                {"*대 표 자: ", "ceoname"},
                {"*전화번호: ", "telno1"}});
    s.Line(QStringLiteral("*담 당 자: ") + modMain::CurUserName);
    s.Line(saleTime());
    s.Line(QStringLiteral("*거래번호: ") + d.saleNoCaption);
    const Sums sums = itemBlock(s, d);
    s.Sep();
    taxRows(s, sums);
    s.Sep();
    s.Total(QStringLiteral("할    인"), amt(d.dc), 30);
    // The amount billed is the amount due less the discount; the row below shows what was handed
    // over, before change.
    s.Total(QStringLiteral("청구금액"), amt(d.due - d.dc), 30);
    s.Total(QStringLiteral("받은금액"), amt(d.cash + d.card), 30);
    if (d.usePoint != 0)
        s.Total(QStringLiteral("포 인 트"), modBasic::FormatDecNum(d.usePoint, 0, true, true), 30);
    s.Total(QStringLiteral("거스름돈"), d.changeCaption, 30);
    s.Sep();
    // Cash is shown net of change: 40000 received with 3,200 given back prints 36,800.
    s.Total(QStringLiteral("현    금"), won(d.cash - d.Change()), 30);
    s.Line(QString());
    // The card-number field decides here, not the amount: with an empty field the label is printed
    // without a figure.
    if (!d.cardNo.trimmed().isEmpty())
        s.Total(QStringLiteral("신용카드"), won(d.card), 30);
    else
        s.Line(QStringLiteral("신용카드"));

    if (iType == 2) {
        s.Sep();
        s.Line(QStringLiteral("<현금 영수증(소득공제)>"), 8);
        s.Sep();
        // vanCardNo can hold the full number, so it must pass through the mask before it reaches
        // the paper; the card block below does the same.
        s.Line(QStringLiteral("번    호 :") + modVan::MaskCardNo(d.vanCardNo, true));
        s.Line(QStringLiteral("승인번호 :") + d.vanApprovalNo.trimmed());
        s.Line(QStringLiteral("승인금액 :") + won(num(d.vanAmount)));
        s.Line(QStringLiteral("*         현금영수증상담센터        *"));
        s.Line(framed(QStringLiteral("Tel: ") + config(QStringLiteral("현금영수증상담전화"), QStringLiteral("국번없이 126"))));
        s.Line(framed(config(QStringLiteral("현금영수증홈페이지"), QStringLiteral("www.hometax.go.kr"))));
    } else if (iType == 3) {
        s.Sep();
        s.Line(QStringLiteral("카드번호 :") + modVan::MaskCardNo(d.vanCardNo, true));
        // Year first, then month: "2512" prints as 25년 12월.
        s.Line(QStringLiteral("유효기간 :") + d.vanValidYYMM.left(2) + QStringLiteral("년 ") + d.vanValidYYMM.right(2) +
               QStringLiteral("월"));
        s.Line(QStringLiteral("카 드 명 :") + d.vanIssuerName);
        s.Line(QStringLiteral("가맹점NO :") + d.vanMerchantNo);
        s.Line(QStringLiteral("결제금액 :") + won(num(d.vanAmount)));
        s.Line(QStringLiteral("할부개월 :") +
               (d.vanInstalment == QLatin1String("00") ? QStringLiteral("일시불") : d.vanInstalment));
        s.Line(QStringLiteral("승인번호 :") + d.vanApprovalNo.trimmed());
        s.Line(QStringLiteral("전표번호 :") + d.vanTradeNo);
    }
    closing(s);
    s.Job().End();
}

void PrintCustom(const Data& d, const QString& form)
{
    Sheet s(QStringLiteral("PrnRcpt_Custom"), form);
    if (!s.Ok())
        return;
    officeHead(s, d, 1,
               {{"*사업번호: ", "compsn"}, {"*주    소: ", "addr1"}, {"           ", "addr2"}, {"*전화번호: ", "telno1"}});
    s.Line(QString());

    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT compname, addr1, addr2, telno1, part FROM customer WHERE code = ?"), {d.ccode});
    // A failed query and an unknown customer code are treated alike: one message box, then the
    // receipt goes on without the buyer's data.
    const bool found = q.Ok() && !q.Empty();
    if (!found)
        modMsgBox::MsgInfo(QStringLiteral("공급받는자 정보를 구할수 없습니다."));
    // The numbers are positions in the SELECT list above, and part is read as column 4 further
    // down; a change of the list must be carried over to both.
    const struct {
        const char* head;
        int col;
    } buyer[] = {{"*공급받는자: ", 0}, {"*주    소: ", 1}, {"           ", 2}, {"*전화번호: ", 3}};
    for (const auto& b : buyer) {
        if (found)
            s.Line(QString::fromUtf8(b.head) + q.Row(0).Text(b.col));
        else
            s.Failed(91, QStringLiteral("공급받는자 정보를 구할수 없습니다."));
    }
    // The receivable at the end of the sale date holds this sale and its
    // payment; a customer who also sells to us is shown net.
    double current = 0;
    try {
        current = modMain_SQL::GetCustBalnAt(d.ccode, 1, d.saleDate);
        // The balance of kind 0 is taken off when part is "2", and also when the customer was not
        // found. The test of found comes first because there is no row 0 to read otherwise.
        if (!found || q.Row(0).Text(4) == QLatin1String("2"))
            current -= modMain_SQL::GetCustBalnAt(d.ccode, 0, d.saleDate);
    } catch (const VbError& e) {
        // A failed lookup is reported and printing goes on with the balance reached so far, which
        // is 0 if the first lookup failed.
        s.Job().Fail(e.number, e.description);
    }
    const double paid = d.cash + d.card - d.Change();
    // Works back from the balance after the sale: take off the amount due, add back payment and
    // discount. With 46000 now, 36800 due, 20000 paid in cash, no change and 800 discount, the
    // balance before was 30000.
    const double previous = current - d.due + d.cash + d.card - d.Change() + d.dc;
    s.Line(QString());
    s.Line(saleTime());
    s.Line(QStringLiteral("*거래번호: ") + d.saleNoCaption);
    const Sums sums = itemBlock(s, d);
    s.Total(QStringLiteral("전 미 수"), amt(previous), 30);
    s.Sep();
    taxRows(s, sums);
    s.Sep();
    s.Total(QStringLiteral("할    인"), amt(d.dc), 30);
    s.Total(QStringLiteral("총 합 계"), amt(d.due - d.dc), 30);
    s.Total(QStringLiteral("입    금"), amt(paid), 30);
    s.Total(QStringLiteral("현재미수"), amt(current), 30);
    s.Sep();
    s.Total(QStringLiteral("현    금"), won(d.cash - d.Change()), 30);
    // Unlike in Print, the amount decides, and without a card payment the row is left out
    // altogether.
    if (d.card != 0)
        s.Total(QStringLiteral("신용카드"), won(d.card), 30);
    closing(s);
    s.Job().End();
}
}
