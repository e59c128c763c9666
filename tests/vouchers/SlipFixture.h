#pragma once
// The voucher record side on the fixture firm: a grid in memory, the
// window's state set as the window would set it, and a check that every
// balance and stock figure equals a recomputation from the stored lines.
//
// On top of the firm: P00001 sells at 1000 and is bought at 800 at site 1
// (so the amounts are round), special prices off unless a test turns
// them on, the working month 2026-12, day 16.
#include "support/ListedLine.h"
#include "support/Recompute.h"
#include "support/PricedFirm.h"
#include "vouchers/SlipLines.h"
#include "vouchers/SlipTables.h"
#include <QStringList>

// Test names of a case table: the case's own words.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string s = info.param.what;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
}

// What the record side showed of the window.
struct RecordingView : SlipView {
    QStringList labels{QString(), QString(), QString()};
    QString stock;
    QStringList sums;
    SlipCopyTarget copyTo;
    bool confirmCopy = true;
    int copyAsked = 0;
    SlipCopyTarget presetSeen;
    int shown = 0;
    void DispSumInfo(const QString& d, bool skip) override { sums << d; }
    void SetStockLabel(const QString& t) override { stock = t; }
    void SetProfitLabel(int i, const QString& t) override { labels[i] = t; }
    bool AskCopyTarget(int, const SlipCopyTarget& preset, SlipCopyTarget& chosen) override
    {
        ++copyAsked;
        presetSeen = preset;
        chosen = copyTo;
        return confirmCopy;
    }
    void ShowCopiedLines(const SlipCopyTarget&) override { ++shown; }
};

class SlipTest : public PricedFirmTest {
protected:
    void SetUp() override
    {
        PricedFirmTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        modMain::CurLoginID = QStringLiteral("KIM");
        modMain::CurUserName = QStringLiteral("김철수");
        Rebase();
        slip.SetBusiMode(1);
        slip.Month = QStringLiteral("2026-12");
        slip.Day = QStringLiteral("16");
        slip.SHouse = 1;
        slip.Settings = SlipSettings();
        ASSERT_TRUE(slip.LoadCustomer(QStringLiteral("C0000001")));
    }

    // The balances the recomputation starts from (again after a test set
    // balances by hand).
    void Rebase()
    {
        for (const char* c : {"C0000001", "C0000002", "C0000003"}) {
            m_startSale[QString::fromLatin1(c)] = SaleBaln(QString::fromLatin1(c));
            m_startBuy[QString::fromLatin1(c)] = BuyBaln(QString::fromLatin1(c));
        }
    }

    // A new line typed on the input row: product, name, quantity text
    // (empty: never typed); returns the stored code ("" when refused).
    QString NewLine(const QString& pcode, const QString& qnt, const QString& name = QStringLiteral("볼트"),
                    const QString& norm = QString())
    {
        slip.AddInputRow();
        const int r = grid.MaxRows();
        grid.SetActiveRow(r);
        grid.SetText(SlipCol::PCode, r, pcode);
        grid.SetText(SlipCol::PName, r, name);
        grid.SetText(SlipCol::PNorm, r, norm);
        grid.SetText(SlipCol::Qnt, r, qnt);
        QString code;
        if (!slip.RecSave(code, SlipCol::Qnt, r, QString(), qnt, 1))
            return {};
        grid.SetText(SlipCol::InputMark, r, QString());  // as leaving the row does
        return code;
    }
    int RowOf(const QString& code) const
    {
        for (int r = 1; r <= grid.MaxRows(); ++r)
            if (grid.Text(COL_SALENO, r) == code)
                return r;
        return 0;
    }
    // An edit of a stored line's cell, as the cell edit hands it over.
    bool Edit(const QString& code, int col, const QString& text)
    {
        const int r = RowOf(code);
        const QString old = grid.Text(col, r);
        grid.SetText(col, r, text);
        QString c = code;
        return slip.RecSave(c, col, r, old, text, 2);
    }
    // A stored line as the listing shows it, into a new grid row.
    int ListLine(const QString& code)
    {
        SqlRecord rec;
        EXPECT_FALSE(SlipTables::Lines(slip.BusiMode()).Load({code}, rec).Empty()) << code.toStdString();
        return AppendListedLine(grid, rec);
    }
    double Col(const QString& table, const QString& code, const char* col)
    {
        return Num(QStringLiteral("SELECT %1 FROM %2 WHERE code = '%3'").arg(QString::fromLatin1(col), table, code));
    }

    // Every balance and stock figure equals a recomputation from the
    // stored lines (and the set-making runs), and every line adds up.
    void ExpectConsistent()
    {
        for (auto it = m_startSale.begin(); it != m_startSale.end(); ++it) {
            const QString c = it.key();
            const double sale = Num(Recompute::CustomerMoveSql(1, c));
            const double buy = Num(Recompute::CustomerMoveSql(0, c));
            EXPECT_DOUBLE_EQ(SaleBaln(c), it.value() + sale) << c.toStdString();
            EXPECT_DOUBLE_EQ(BuyBaln(c), m_startBuy[c] + buy) << c.toStdString();
        }
        const QString setsOff =
            modMain::UseSetProd && modMain::SetProdMode == 1 ? QStringLiteral("p.bmanage = 2") : QStringLiteral("0");
        EXPECT_EQ(Num(Recompute::StockDiffersSql(setsOff)), 0) << "stock rows that differ from the lines";
        EXPECT_EQ(Num("SELECT COUNT(*) FROM sale WHERE ABS(total - (amount + tax - dc)) > 1e-9") +
                      Num("SELECT COUNT(*) FROM buy WHERE ABS(total - (amount + tax - dc)) > 1e-9"),
                  0);
    }

public:
    SlipGridRows grid;
    RecordingView view;
    SlipLines slip{grid, &view};

private:
    QMap<QString, double> m_startSale, m_startBuy;
};

// Special prices on, per customer: C0000003 has a sales discount of 10%
// and a special price of 950 for P00001.
inline void SpecialPriceBesideDiscount(SlipTest& t)
{
    modMain::UseSpecialPrice = 1;
    modMain::SpecialPriceMode = 2;
    t.Exec("UPDATE customer SET sale_dc = 10 WHERE code = 'C0000003'");
    t.Exec("INSERT INTO special_price (part, ccode, pcode, amount, sdate) VALUES (1, 'C0000003', 'P00001', 950, '2026-01-01')");
}
