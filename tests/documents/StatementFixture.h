/*
 * Writes sales lines and receipts into the fixture firm, reads a period into a statement grid and,
 * for print tests, carries it on to pages that can be searched. Both fixtures work on one shared
 * grid: rows are refreshed into it, ticked, and then numbered and printed from there. Data must
 * therefore be inserted before the refresh, and rows ticked after it. The print fixture swaps the
 * printer for a recorder, so a test looks up texts and their positions instead of paper.
 */
#pragma once
// Sales lines and receipts of the fixture firm for the statement tests, and
// the statement list they are read into.
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "documents/StatementList.h"
#include "documents/StatementNumbering.h"
#include "documents/StatementPrint.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "support/FirmFixture.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"

#include <memory>

// Each test gets a newly designed grid and starts with no rows of another test in it.
class StatementTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        list = std::make_unique<fpSpread>();
        StatementList::DesignGrid(list.get());
    }
    // Undoes the setup from the outside in: windows and their modal handler go first, then the
    // grid, and the firm last.
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        list.reset();
        FirmTest::TearDown();
    }
    // One sales line: code, customer, date, product, qty, price, amount, tax, dc (total = amount + tax - dc).
    void Sale(const char* code, const char* cust, const char* date, const char* pcode, double qty, double price,
              double amount, double tax, double dc = 0, int gatype = 0, int tcode = 1, const char* deallistno = "")
    {
        // Name and norm are copied from the product by the SELECT, so an unknown pcode inserts no
        // line and raises no error. An amount of 1000 with tax 100 and discount 50 is stored with
        // a total of 1050. The site is fixed at 1.
        const QString sql =
            QStringLiteral("INSERT INTO sale (code, ocode, ccode, pcode, pname, pnorm, qnt, price, amount, tax, dc, total, "
                           "dealdate, gatype, tcode, deallistno) SELECT '") +
            QString::fromUtf8(code) + QStringLiteral("', 1, '") + QString::fromUtf8(cust) + QStringLiteral("', code, name, norm, ") +
            QString::number(qty) + QStringLiteral(", ") + QString::number(price) + QStringLiteral(", ") +
            QString::number(amount) + QStringLiteral(", ") + QString::number(tax) + QStringLiteral(", ") + QString::number(dc) +
            QStringLiteral(", ") + QString::number(amount + tax - dc) + QStringLiteral(", '") + QString::fromUtf8(date) +
            QStringLiteral("', ") + QString::number(gatype) + QStringLiteral(", ") + QString::number(tcode) +
            QStringLiteral(", '") + QString::fromUtf8(deallistno) + QStringLiteral("' FROM product_m WHERE code = '") +
            QString::fromUtf8(pcode) + QStringLiteral("'");
        Exec(sql);
    }
    void Receipt(const char* cust, const char* date, double amount, const char* deallistno = "", int ocode = 1)
    {
        Exec(QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, amount, deallistno) VALUES (") +
             QString::number(ocode) + QStringLiteral(", '") + QString::fromUtf8(date) + QStringLiteral("', '") +
             QString::fromUtf8(cust) + QStringLiteral("', ") + QString::number(amount) + QStringLiteral(", '") +
             QString::fromUtf8(deallistno) + QStringLiteral("')"));
    }
    // The unissued (or issued) lines of a period, read into the list.
    QString Refresh(const char* from, const char* to, bool reissue = false, const char* cust = "")
    {
        // The returned text is the line table, which the numbering needs again later; PrintPeriod
        // keeps it in ctx.
        StatementQuery q;
        q.from = QString::fromLatin1(from);
        q.to = QString::fromLatin1(to);
        q.reissue = reissue;
        q.custCode = QString::fromLatin1(cust);
        return StatementList::Refresh(list.get(), q, false);
    }
    // Ticks the line rows (not the receipt rows) whose column 19 is in codes; all when empty.
    void Tick(const QStringList& codes = {})
    {
        // Rows without a code are passed over. Ticks are only set, never cleared, so repeated
        // calls add up, and naming R in codes does tick receipts.
        for (int r = 1; r <= StatementList::LastRow(list.get()); ++r) {
            const QString c = StatementList::RowCode(list.get(), r);
            if (!c.isEmpty() && (codes.isEmpty() ? c != QLatin1String("R") : codes.contains(c)))
                list->SetText(StmtCol::Tick, r, QStringLiteral("1"));
        }
    }
    // Must be called before PrintPeriod if the print is to see the value, as the job loads its
    // settings there.
    void Setting(const char* key, const char* value)
    {
        VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QString::fromUtf8(key), QString::fromUtf8(value));
    }
    // Reads the number from the sale table, so it shows what was stored and not what the grid
    // displays.
    QString StoredNo(const char* saleCode)
    {
        return Text(QStringLiteral("SELECT deallistno FROM sale WHERE code = '%1'").arg(saleCode));
    }
    // Returns the first match, or 0 if there is none; rows count from 1, so 0 is never a match.
    int RowOf(const QString& code)
    {
        for (int r = 1; r <= StatementList::LastRow(list.get()); ++r)
            if (StatementList::RowCode(list.get(), r) == code)
                return r;
        return 0;
    }

    std::unique_ptr<fpSpread> list;
};

// The print job on the recording paint device that stands for the printer.
class StatementPrintTest : public StatementTest {
protected:
    // The factory ignores the printer's name, notes the copies and sends the output to rec.
    void SetUp() override
    {
        StatementTest::SetUp();
        modVBPrint::SetPrinterFactory([this](const QString&, int copies) {
            lastCopies = copies;
            return PrnTargets::Recorder(&rec);
        });
    }
    // The factory captures this fixture, so it is taken out before the fixture goes.
    void TearDown() override
    {
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
        StatementTest::TearDown();
    }
    // Lists, ticks, numbers and prints the period as the window does.
    void PrintPeriod(const char* from, const char* to, PrnTarget* preview = nullptr)
    {
        ctx = StmtContext{};
        ctx.lineTable = Refresh(from, to);
        Tick();
        // A failed assertion leaves only this method, not the calling test; nothing is then
        // printed. The numbers must be set before the job prints the grid.
        ASSERT_TRUE(StatementNumbering::SetDealListNo(list.get(), ctx.lineTable, false, nullptr));
        ctx.supplierSite = modMain::CurSiteCode;
        StatementJob job(ctx, list.get());
        job.LoadSupplier();
        job.LoadSettings();
        job.PrnDealList(preview);
    }
    // Texts of a page that contain part.
    QList<PrnRecorder::Item> Find(int page, const QString& part) const
    {
        QList<PrnRecorder::Item> out;
        for (const auto& t : rec.Texts(page))
            if (t.text.contains(part))
                out.append(t);
        return out;
    }
    static double Row(const PrnRecorder::Item& t) { return t.TopLeftInch().y() * 6; }
    // Horizontal place in columns at fifteen to the inch: 2 inches is column 30.
    static double Col(const PrnRecorder::Item& t) { return t.TopLeftInch().x() * 15; }

    PrnRecorder rec;
    StmtContext ctx;
    // Stays 0 until the job asks for a printer.
    int lastCopies = 0;
};
