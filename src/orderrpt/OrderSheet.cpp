#include "orderrpt/OrderSheet.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/modBasic.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modMath.h"
#include "core/util/modString.h"
#include "orderrpt/FrmRPT_ordlist.h"
#include "orders/OrderBook.h"
#include "print/PrintSamples.h"
#include "print/PrnTarget.h"
#include "core/util/VbSettings.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/SpreadPrint.h"
#include "ui/grid/WindowInit.h"
#include "ui/grid/fpSpread.h"
#include <QPainter>
#include "print/modVBPrint.h"
#include "ui/grid/modBasic.h"

namespace {
const QString kEnd = QStringLiteral("===  이 하 여 백  ===");

QString qty(double v) { return modString::LPad(modMath::DecimalText(v), 4); }
QString price(double v) { return modString::LPad(modBasic::FormatDecNum(v, modMain::PriceDecimals, true, false), 10); }
QString amount(double v) { return modString::LPad(modBasic::FormatDecNum(v, modMain::AmountDecimals, true, false), 11); }
QString total(double v)
{
    return QStringLiteral("\\") + modString::LPad(modBasic::FormatDecNum(v, modMain::AmountDecimals, true, true), 12);
}
QString dotted(const QString& date) { return QString(date).replace(QLatin1Char('-'), QLatin1Char('.')); }

// The item columns of a panel whose column offset is c, on text row r.
void itemLine(double r, int c, int nameCol, int nameBytes, const QString& pname, const QString& pnorm, double q, double p)
{
    const QString name = modCompileEnv::LeftByte(modBasic::MakeNameNorm(pname, pnorm), short(nameBytes), true);
    modVBPrint::PrintText(r, c + nameCol, name, 10, false);
    modVBPrint::PrintText(r, c + 32, qty(q), 10, false);
    modVBPrint::PrintText(r, c + 36, price(p), 10, false);
    modVBPrint::PrintText(r, c + 46, amount(q * p), 10, false);
}

void panelHeads(double row, int c)
{
    modVBPrint::PrintText(row, c + 15, QStringLiteral("품명"), 12, true);
    modVBPrint::PrintText(row, c + 32, QStringLiteral("수량"), 12, true);
    modVBPrint::PrintText(row, c + 41, QStringLiteral("단가"), 12, true);
    modVBPrint::PrintText(row, c + 51, QStringLiteral("금액"), 12, true);
}

// ---- order sheets: two copies of the sheet a page, 25 lines a panel

class SheetRun {
public:
    void Order(const OrderSheet::Order& o)
    {
        m_page = 1;
        m_pages = o.lines.empty() ? 1 : int((o.lines.size() - 1) / kPerPage) + 1;
        header(o);
        for (const OrderSheet::Line& l : o.lines) {
            if (m_n == kPerPage)
                newPage(o);
            const int n = ++m_n;
            const int c = ((n - 1) / 25) * 56;
            for (int h = 0; h < 2; ++h)
                itemLine(((n - 1) % 25) + 4.5 + 35 * h, c, 6, 26, l.pname, l.pnorm, l.ordqnt, l.price);
        }
        if (m_n < kPerPage) {
            const int n = ++m_n;
            for (int h = 0; h < 2; ++h)
                modVBPrint::PrintText(((n - 1) % 25) + 4.5 + 35 * h, ((n - 1) / 25) * 56 + 21, kEnd, 10, false);
        }
        footer(o);
    }

private:
    static constexpr int kPerPage = 50;
    void frame()
    {
        for (int h = 0; h < 2; ++h) {
            const double r = 35 * h;
            for (int p = 0; p < 2; ++p) {
                const int c = 56 * p;
                modVBPrint::PrintLine(r + 2, c + 5, r + 29, c + 59, 4, 0, true);
                panelHeads(r + 3, c);
                for (int k = 4; k <= 28; ++k)
                    modVBPrint::PrintLine(r + k, c + 5, r + k, c + 59, 1, 0, false);
            }
            modVBPrint::PrintText(r + 30, 86, QStringLiteral("합계"), 12, true);
            modVBPrint::PrintLine(r + 30.5, 86, r + 30.5, 115, 1, 0, false);
        }
        modVBPrint::PrintLine(34, 3, 34, 120, 2, 0, false);
    }
    void header(const OrderSheet::Order& o)
    {
        frame();
        for (int h = 0; h < 2; ++h) {
            modVBPrint::PrintText(1 + 35 * h, 7, o.cname, 14, true);
            modVBPrint::PrintText(1 + 35 * h, 64, QStringLiteral("주문일: ") + dotted(o.orddate), 10, true);
        }
    }
    void footer(const OrderSheet::Order& o)
    {
        m_n = 0;
        const QString t = m_page == 1 ? total(o.amount) : QString();
        const QString pg = QStringLiteral("Page: ") + QString::number(m_page) + QLatin1Char('/') + QString::number(m_pages);
        for (int h = 0; h < 2; ++h) {
            modVBPrint::PrintText(30 + 35 * h, 7, pg, 10, false);
            if (!t.isEmpty())
                modVBPrint::PrintText(30 + 35 * h, 98, t, 12, true);
        }
    }
    void newPage(const OrderSheet::Order& o)
    {
        footer(o);
        modVBPrint::PrnNewPage();
        ++m_page;
        header(o);
    }
    int m_n = 0, m_page = 1, m_pages = 1;
};

// ---- supplier statements: one sheet a page, 40 lines a half

class SupplierRun {
public:
    void Supplier(const OrderSheet::Supplier& s)
    {
        m_page = 1;
        m_total = 0;
        header(s);
        QString orderer;
        for (const OrderSheet::SupplierLine& l : s.lines) {
            if (m_n == kPerPage)
                newPage(s);
            if (l.orderer != orderer) {
                orderer = l.orderer;
                modVBPrint::PrintText(row(m_n), col(m_n) + 6, l.orderer, 12, true);
                ++m_n;
                if (m_n == kPerPage)
                    newPage(s);
            }
            itemLine(row(m_n), col(m_n), 8, 24, l.pname, l.pnorm, l.qnt, l.price);
            m_total += l.qnt * l.price;
            ++m_n;
        }
        if (m_n < kPerPage) {
            modVBPrint::PrintText(row(m_n), col(m_n) + 21, kEnd, 10, false);
            ++m_n;
        }
        modVBPrint::PrintText(65, 98, total(m_total), 12, true);
        footer();
    }

private:
    static constexpr int kPerPage = 80;
    static double row(int n) { return (n % 40) * 1.5 + 4.8; }
    static int col(int n) { return (n / 40) * 56; }
    void header(const OrderSheet::Supplier& s)
    {
        for (int h = 0; h < 2; ++h) {
            const int b = 56 * h;
            modVBPrint::PrintLine(2, b + 5, 64, b + 59, 4, 0, true);
            panelHeads(3, b);
            for (int k = 0; k < 40; ++k)
                modVBPrint::PrintLine(4.0 + 1.5 * k, b + 5, 4.0 + 1.5 * k, b + 59, 1, 0, false);
        }
        modVBPrint::PrintText(65, 86, QStringLiteral("합계"), 12, true);
        modVBPrint::PrintLine(65.8, 84, 65.8, 115, 1, 0, false);
        modVBPrint::PrintText(1, 7, s.name, 14, true);
    }
    void footer()
    {
        m_n = 0;
        modVBPrint::PrintText(65, 7, QStringLiteral("Page: ") + QString::number(m_page), 10, false);
    }
    void newPage(const OrderSheet::Supplier& s)
    {
        footer();
        modVBPrint::PrnNewPage();
        ++m_page;
        header(s);
    }
    int m_n = 0, m_page = 1;
    double m_total = 0;
};

template <class T, class F>
bool printAll(const std::vector<T>& items, F each)
{
    modVBPrint::PrnInit(nullptr, QString(), 0, 0, 1, 5);
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            modVBPrint::PrnNewPage();
        each(items[i]);
    }
    const bool ok = modVBPrint::PrnEndDoc();
    modVBPrint::PrnRestorePrinter();
    return ok;
}
}

namespace OrderSheet {
std::vector<Line> ReadLines(long ordno)
{
    std::vector<Line> out;
    SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT pname, pnorm, ordqnt, price, bigo FROM ordbook_d WHERE ordno = ? "
                                                      "AND (parentseq = 0 OR parentseq = seq) ORDER BY seq"),
                                       {ordno});
    for (int i = 0; r.Ok() && i < int(r.RowCount()); ++i) {
        const SqlRow row = r.Row(i);
        out.push_back({row.Text(0), row.Text(1), row.Text(4), row.Num(2), row.Num(3)});
    }
    return out;
}

bool Print(const std::vector<Order>& orders)
{
    SheetRun run;
    return printAll(orders, [&](const Order& o) { run.Order(o); });
}

bool PrintSuppliers(const std::vector<Supplier>& suppliers)
{
    SupplierRun run;
    return printAll(suppliers, [&](const Supplier& s) { run.Supplier(s); });
}

QStringList RemarkFields(const QString& bigo)
{
    if (bigo.isEmpty())
        return {};
    return bigo.split(QLatin1Char(';'));
}

void RegisterSamples()
{
    PrintSamples::Register(QStringLiteral("order-list-sheet"), QStringLiteral("주문처별 주문서 (2매 1장, 51줄 주문 포함)"), [] {
        std::vector<Order> orders;
        Order a;
        a.orddate = QStringLiteral("2026-12-16");
        a.cname = QStringLiteral("한빛상사");
        const char* names[] = {"볼트", "너트", "와셔", "스패너 세트 (대형)", "육각렌치"};
        for (int i = 0; i < 51; ++i) {
            Line l;
            l.pname = QString::fromUtf8(names[i % 5]);
            l.pnorm = i % 2 ? QStringLiteral("M%1").arg(6 + i % 4) : QString();
            l.ordqnt = 1 + i % 7;
            l.price = i % 9 == 0 ? 0 : 1200 + 150 * i;
            a.amount += l.ordqnt * l.price;
            a.lines.push_back(l);
        }
        orders.push_back(a);
        Order b;
        b.orddate = QStringLiteral("2026-12-17");
        b.cname = QStringLiteral("동해유통");
        b.lines.push_back({QStringLiteral("공구세트"), QStringLiteral("10종"), QString(), 2, 35000});
        b.amount = 70000;
        orders.push_back(b);
        return Print(orders);
    });
    PrintSamples::Register(QStringLiteral("order-supplier"), QStringLiteral("상품 구매처별 명세서"), [] {
        Supplier s;
        s.name = QStringLiteral("대성볼트");
        for (int i = 0; i < 45; ++i)
            s.lines.push_back({i < 20 ? QStringLiteral("한빛상사") : QStringLiteral("동해유통"), QStringLiteral("볼트"),
                               QStringLiteral("M%1").arg(6 + i % 4), double(1 + i % 5), 800.0 + 10 * i});
        Supplier none;
        none.name = QStringLiteral("미지정");
        none.lines.push_back({QStringLiteral("한빛상사"), QStringLiteral("너트"), QString(), 3, 100});
        return PrintSuppliers({s, none});
    });
    PrintSamples::Register(QStringLiteral("order-prescription"), QStringLiteral("주문서 (처방 양식)"), [] {
        OrderHeader h;
        h.part = 1;
        h.ccode = QStringLiteral("C0000002");
        h.orddate = QStringLiteral("2026-12-16");
        long n = 0;
        int seq = 0;
        const char* remarks[] = {"양면 코팅;-1.25;-0.50;180;;;;;-1.00;-0.75;175;;;;;62;4;2", "", "근용;+1.00;;;+2.00"};
        const char* names[] = {"누진렌즈 1.60", "안경테", "단초점렌즈"};
        for (int i = 0; i < 3; ++i) {
            OrderLine l;
            l.pcode = QStringLiteral("P00001");
            l.pname = QString::fromUtf8(names[i]);
            l.pnorm = i == 1 ? QStringLiteral("티타늄") : QString();
            l.ordqnt = 1;
            l.price = 50000;
            l.bigo = QString::fromUtf8(remarks[i]);
            if (!OrderBook::InsertDetail(n, h, l, seq))
                return false;
        }
        VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("주문서_처방양식"), QStringLiteral("1"));
        auto* f = qobject_cast<FrmRPT_ordlist*>(
            FormRegistry::OpenWithInit(FormRegistry::InitKey<ModeStart>{"FrmRPT_ordlist"}, ModeStart{1}));
        if (!f)
            return false;
        f->hmDate()->SetText1(QStringLiteral("2026-12-01"));
        f->hmDate()->SetText2(QStringLiteral("2026-12-31"));
        f->Refresh_Sheet();
        const bool built = f->BuildPrescription() > 0;
        bool printed = false;
        if (built) {
            std::unique_ptr<PrnTarget> t = modVBPrint::MakePrinterPass(QString(), 1);
            if (QPainter* p = t ? t->Painter() : nullptr) {
                SpreadPrint::Render(f->spPrintForm(), *p, t->Dpi(), t->Dpi(), [&] { t->NewPage(); });
                printed = modVBPrint::EndPrinterPass(t.get());
            }
        }
        f->Unload();
        return printed;
    });
}
}
