#pragma once
// The order sheets of the order list, drawn through the print engine on the
// current printer: each page carries the sheet twice (top and bottom half,
// for the firm and for the customer), each half lists up to 50 lines in two
// panels of 25. An order longer than a page goes on over further pages,
// the total stands on its first page.
//
//   std::vector<OrderSheet::Order> orders = ...;   // date, name, lines
//   OrderSheet::Print(orders);                      // one document
#include <QString>
#include <vector>

namespace OrderSheet {
struct Line {
    QString pname, pnorm, bigo;
    double ordqnt = 0, price = 0;
};
struct Order {
    long ordno = 0;
    QString orddate;  // "YYYY-MM-DD"
    QString cname;
    double amount = 0;  // the listed amount
    std::vector<Line> lines;
};
// The lines of an order as stored, in line order.
std::vector<Line> ReadLines(long ordno);
// Prints every order, each starting on a page of its own; false when the
// printer pass could not be finished.
bool Print(const std::vector<Order>& orders);

// Text fields of a prescription remark: the remark proper, then the
// right-eye values, the left-eye values and the three further values.
QStringList RemarkFields(const QString& bigo);

// The supplier statements: one statement per supplier, lines grouped by
// the ordering customer, 80 lines a page in two halves side by side.
struct SupplierLine {
    QString orderer, pname, pnorm;
    double qnt = 0, price = 0;
};
struct Supplier {
    QString name;
    std::vector<SupplierLine> lines;
};
bool PrintSuppliers(const std::vector<Supplier>& suppliers);

// The print-sample kinds of the order lists.
void RegisterSamples();
}
