#pragma once
// The safety-stock lists: the stock-managed products with their current
// stock, safety stock (minimum and maximum per site), the purchases and
// sales of a trading period, the expected use over each product's use-up
// period, the expected run-out date and the suggested order quantity; and
// the reduced list of one supplier's products with a target stock. Both
// only read.
//
// Provisional lines (gatype 1) are left out of the period figures and the
// expected use, as the stock leaves them out, so that a provisional sale and
// its delivery are not counted twice.
#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

namespace SafeStock {
enum Kind { AllProducts = 0, WithSafety = 1, BelowSafety = 2, WithUseUp = 3 };
enum Basis { MinMax = 0, Expected = 1 };
enum UseUpWindow { UpTo = 0, From = 1 };

struct Options {
    int kind = BelowSafety;
    int site = 0;         // 0 every site
    int scode = 0;        // 0 every warehouse
    QString classPath;    // fullpath prefix; empty every class
    QString supplier;     // main supplier (the reduced list: main or second)
    QString from, to;     // trading period
    QString reference;    // reference day of the use-up window
    int window = UpTo;
};

struct Row {
    QString pcode, code2, bcode, clsname, charge, salestate, pname, norm, loadplace, shelflife;
    QString supplier1, supplier2, bigo, ccode1, ccode2;
    double packqnt = 0, safeMin = 0, safeMax = 0, stock = 0, buyprice = 0;
    double bought = 0, sold = 0, expected = 0;
};

// The list with its side figures; false after a failed statement.
bool Query(const Options& o, std::vector<Row>& out);
// The reduced list of one supplier (main or second): no period figures.
bool QuerySub(const Options& o, std::vector<Row>& out);

// The suggested quantity: with MinMax, a maximum not above 0 becomes the
// minimum (max is written back), and below the minimum the order fills up to
// the maximum; with Expected, up to the expected use. 0 when none.
double OrderQnt(int basis, double min, double& max, double expected, double stock);
// The reduced list's target (the maximum when above 0, else the minimum)
// and its order: up to the target, without a minimum test.
double SubTarget(double min, double max);
double SubOrderQnt(double min, double max, double stock);
// The day the stock runs out at the period's daily sales, counted from
// today: empty without stock, without sales or for a period that ends
// before it starts.
QString RunOutDate(double stock, double sold, const QString& from, const QString& to, const QDate& today);
// Whether the shelf-life date comes within 60 days of today (shown green).
bool ShelfLifeNear(const QString& shelflife, const QDate& today);
}
