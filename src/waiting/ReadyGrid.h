#pragma once
// The grid of waiting-sale lines as the waiting-sales window, the front
// desk and rent billing show it: each names where its cells stand, and
// this gives the design of the money and choice cells with the totals
// grid under it, the five sums, a row's arithmetic, its marking, and the
// row read into a waiting sale and saved.
//
//   ReadyColumns c;  c.qnt = 12; c.price = 13; ... c.sumTotal = 49;
//   ReadyGrid g(spList, spSum, c);
//   g.DesignCells(kHeads, Count);     // after the common grid design
//   ...hidden and locked columns...
//   g.DesignSum(PName);
//   g.CalcAmounts(col, row);          // after a money cell was typed
//   g.SumColumns();
#include "waiting/WaitingCalc.h"
#include "waiting/WaitingStore.h"
#include "ui/grid/fpSpread.h"
#include <QString>
#include <QStringList>

class QHBoxLayout;
class QLayout;
class QPushButton;
class QWidget;

// Where the cells stand; 0 for a cell the grid does not have.
struct ReadyColumns {
    int mark = 0, date = 0, dateFull = 0, shouse = 0, pname = 0, pnorm = 0, stock = 0;
    int qnt = 0, price = 0, amount = 0, tax = 0, dc = 0, total = 0;
    int rate = 0, chargeRate = 0, countAmt = 0;
    int freight = 0, proof = 0;
    int sumQnt = 0, sumAmount = 0, sumTax = 0, sumDC = 0, sumTotal = 0;
    // The rest of a stored waiting sale.
    int code = 0, scode = 0, chargeC = 0, ccode = 0, pcode = 0, setcode = 0, deliverC = 0, marketC = 0, package = 0,
        message = 0, decname = 0, tel = 0, hp = 0, zip = 0, addr1 = 0, addr2 = 0, bigo = 0;
};

struct ReadyHeader {
    const char* text;
    double width;  // 0: the grid's default
};

class ReadyGrid {
public:
    ReadyGrid(fpSpread* list, fpSpread* sum, const ReadyColumns& cols) : m_sp(list), m_sum(sum), m_c(cols) {}

    // The proof documents of the choice cell.
    static const QStringList& Proofs();
    // The list grid over its one-row totals grid, in a panel's layout.
    static void MakeGrids(QWidget* owner, QLayout* panel, fpSpread*& list, fpSpread*& sum);
    // Buttons at the right of a panel, the first rightmost.
    static void RightSlots(QHBoxLayout* h, std::initializer_list<QPushButton*> buttons);

    // The list's edit, key and button events into the window's handlers of
    // those names, each run through the window's guard.
    template <class Form>
    static void WireEdits(Form* form, fpSpread* list)
    {
        QObject::connect(list, &fpSpread::EditModeChanged, form, [form](int c, int r, int mode, bool changed) {
            form->Guarded("spList_EditMode", [&] { form->spList_EditMode(c, r, mode, changed); });
        });
        QObject::connect(list, &fpSpread::KeyDown, form, [form](int* key, int shift) {
            form->Guarded("spList_KeyDown", [&] { form->spList_KeyDown(key, shift); });
        });
        QObject::connect(list, &fpSpread::ButtonClicked, form, [form](int c, int r, int down) {
            form->Guarded("spList_ButtonClicked", [&] { form->spList_ButtonClicked(c, r, down); });
        });
    }

    // Headers and widths, Korean input, the mark box, the freight and proof
    // choices and the number cells of the grid.
    void DesignCells(const ReadyHeader* heads, int count) const;
    // The totals grid mirroring the list (call after the hidden columns are set).
    void DesignSum(int labelCol) const;
    // The five sums in the hidden sum columns, shown in the totals grid.
    void SumColumns() const;

    QString Text(int col, int row) const;
    double Num(int col, int row) const;
    void SetNum(int col, int row, double v) const;

    // The money cells of a row, and back.
    RowMoney Money(int row) const;
    void SetMoney(int row, const RowMoney& m) const;
    // After the money cell col was typed: the row's amounts by the shared
    // arithmetic, the tax split by the row's customer and product.
    RowMoney CalcAmounts(int col, int row) const;
    // A cell whose typing moves the row's amounts.
    bool IsMoneyCell(int col) const { return moneyId(col) != 0; }
    // After the money cell col was typed (old: its text before): the row's
    // amounts as CalcAmounts gives them, when the line's discount still fits
    // what it is then worth (LineDiscount). Otherwise its box, the cell has
    // old back, nothing else of the row moved, and false.
    bool TypedAmounts(int col, int row, const QString& old, RowMoney& m) const;

    // What a row shows (its cells and the product name's colour), put back
    // when a change of it is refused.
    struct Shown {
        QStringList texts;
        long nameColor = 0;
    };
    Shown Keep(int row) const;
    void PutBack(int row, const Shown& shown) const;
    // The row's discount against what the row is worth now (LineDiscount),
    // the product named when several are stored at once: refused, its box
    // tells it and the row shows `before` again. True when refused.
    bool DiscountRefused(int row, const Shown& before, bool named = false) const;

    // A date typed into the row: normalised, or for an empty cell the row
    // above's (the period's end on the first row), into the date cells.
    // False when it is no date: the cell has old back.
    bool TypedDate(int row, QString& text, const QString& old, const QString& periodEnd) const;

    // The warehouse looked up by what was typed into its cell: the one
    // chosen into the warehouse cells (and text), or after a cancel the
    // cell has old back and false.
    bool PickSHouse(int row, QString& text, const QString& old, QWidget* parent, int index) const;

    bool Marked(int row) const;
    // The mark and the row's colour; off leaves the mark as offText says.
    void Mark(int row, bool on, const QString& offText = QString()) const;
    void SetRowColor(int row, long color) const;
    // The mark's colour after its box was clicked.
    void MarkClicked(int row) const;

    // The row as a waiting sale (its code from the code cell, the stored
    // row as read from the code cell's tag).
    WaitingSale Sale(int row) const;
    // The stored row as the list read it (WaitingStore::EditDigest).
    void SetSeen(int row, const QString& digest) const;
    // Stores the row: a new waiting sale (its code into the code cell) or
    // the stored one of code, while open unless evenOrdered and as read.
    // Taken: ordered meanwhile, Stale: changed elsewhere since it was read;
    // nothing written. saved: the row as stored.
    WaitingStore::Write Save(long& code, int row, bool insert, bool evenOrdered = false, WaitingSale* saved = nullptr) const;

private:
    int moneyId(int col) const;

    fpSpread* m_sp;
    fpSpread* m_sum;
    ReadyColumns m_c;
};
