#pragma once
// Sales lines and receipts of the fixture firm for the statement tests, and
// the statement list they are read into.
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "documents/StatementList.h"
#include "support/FirmFixture.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"

#include <memory>

class StatementTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        list = std::make_unique<fpSpread>();
        StatementList::DesignGrid(list.get());
    }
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
        for (int r = 1; r <= StatementList::LastRow(list.get()); ++r) {
            const QString c = StatementList::RowCode(list.get(), r);
            if (!c.isEmpty() && (codes.isEmpty() ? c != QLatin1String("R") : codes.contains(c)))
                list->SetText(StmtCol::Tick, r, QStringLiteral("1"));
        }
    }
    void Setting(const char* key, const char* value)
    {
        VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QString::fromUtf8(key), QString::fromUtf8(value));
    }
    QString StoredNo(const char* saleCode)
    {
        return Text(QStringLiteral("SELECT deallistno FROM sale WHERE code = '%1'").arg(saleCode));
    }
    int RowOf(const QString& code)
    {
        for (int r = 1; r <= StatementList::LastRow(list.get()); ++r)
            if (StatementList::RowCode(list.get(), r) == code)
                return r;
        return 0;
    }

    std::unique_ptr<fpSpread> list;
};
