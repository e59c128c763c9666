#pragma once
// The voucher grid as the record side of the voucher window reads and
// writes it: 59 columns by number, row 1 to n the listed lines and the last
// row the blank input line (column 58 "Y").
//
//   SlipGridRows grid;                       // in memory (tests, tools)
//   SpreadSlipGrid grid(spList);             // over the window's fpSpread
//   grid.SetText(SlipCol::Qnt, row, "5");
//
// Column 3 holds the kind as its list text ("일반", "가출", "가대");
// check cells hold "1" or "0".
#include <QString>
#include <map>
#include <set>
#include <utility>
#include <vector>

class fpSpread;

namespace SlipCol {
enum : int {
    TaxMark = 1, Check = 2, GaType = 3, DealNo = 4, Day = 5, Charge = 6, ChargeName = 7, Site = 8, SiteName = 9,
    Car = 10, CarNo = 11, Cartage = 12, PCode = 13, Code2 = 14, BCode = 15, ProdCharge = 16, SaleState = 17,
    PName = 18, Width = 19, Length = 20, Perimeter = 21, PNorm = 22, PackQnt = 23, Boxes = 24, Pieces = 25,
    Qnt = 26, Unit = 27, Weight = 28, ListPrice = 29, PriceRate = 30, Price = 31, Amount = 32, Tax = 33, Dc = 34,
    Total = 35, CountRate = 36, ChargeRate = 37, CountAmount = 38, ShelfLife = 39, Time = 40, SaleNo = 41,
    SHouse = 42, TaxListNo = 43, TradeType = 44, AgoHouse = 45, Deliver = 46, InvoiceNo = 47, Market = 48,
    ReceiptOx = 49, PackageNo = 50, ReceiptType = 51, Proof = 52, Message = 53, PrnBigo = 54, Bigo = 55,
    MarketCode = 56, DeliverCode = 57, InputMark = 58, SetCode = 59,
    Count = 59
};
}
// The grid's formulas (R1C1): the total is supply + tax - discount, the
// settlement amount the total at the settlement rate less the card fee.
namespace SlipFormula {
inline const QString Total = QStringLiteral("RC32+RC33-RC34");
inline const QString CountAmount = QStringLiteral("RC35*(RC36-RC37)/100");
}
// The window's names for two of them.
inline constexpr int COL_DEALNO = SlipCol::DealNo;
inline constexpr int COL_SALENO = SlipCol::SaleNo;

class SlipGrid {
public:
    virtual ~SlipGrid() = default;
    // Rows 1..MaxRows; 0 when the grid has none.
    virtual int MaxRows() const = 0;
    virtual int ActiveRow() const = 0;
    virtual QString Text(int col, int row) const = 0;
    virtual void SetText(int col, int row, const QString& text) = 0;
    // Appends one empty row; removes one (the rows below move up).
    virtual void AppendRow() = 0;
    virtual void RemoveRow(int row) = 0;
    // Text colour (0x00BBGGRR), bold, lock with the locked-cell colour.
    virtual void SetForeColor(int col, int row, unsigned color) = 0;
    virtual void SetLocked(int col, int row, bool locked) = 0;
    virtual bool ColHidden(int col) const = 0;
    // The cell's number (0 for an empty text or no number).
    double Num(int col, int row) const;
};

// A grid held in memory.
class SlipGridRows : public SlipGrid {
public:
    int MaxRows() const override { return int(m_rows.size()); }
    int ActiveRow() const override { return m_active; }
    void SetActiveRow(int row) { m_active = row; }
    QString Text(int col, int row) const override;
    void SetText(int col, int row, const QString& text) override;
    void AppendRow() override;
    void RemoveRow(int row) override;
    void SetForeColor(int col, int row, unsigned color) override { m_colors[{col, row}] = color; }
    void SetLocked(int col, int row, bool locked) override;
    bool ColHidden(int col) const override { return m_hidden.count(col) > 0; }
    void SetColHidden(int col, bool hidden);
    // What was set (tests).
    unsigned ForeColor(int col, int row) const;
    bool Locked(int col, int row) const { return m_locked.count({col, row}) > 0; }

private:
    std::vector<std::vector<QString>> m_rows;
    int m_active = 0;
    std::map<std::pair<int, int>, unsigned> m_colors;
    std::set<std::pair<int, int>> m_locked;
    std::set<int> m_hidden;
};

// The window's grid spList.
class SpreadSlipGrid : public SlipGrid {
public:
    explicit SpreadSlipGrid(fpSpread& grid) : m_grid(grid) {}
    int MaxRows() const override;
    int ActiveRow() const override;
    QString Text(int col, int row) const override;
    void SetText(int col, int row, const QString& text) override;
    void AppendRow() override;
    void RemoveRow(int row) override;
    void SetForeColor(int col, int row, unsigned color) override;
    void SetLocked(int col, int row, bool locked) override;
    bool ColHidden(int col) const override;

private:
    fpSpread& m_grid;
};
