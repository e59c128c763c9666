#pragma once
// The columns a sale or purchase line takes from its product, its customer
// and its quantity rather than from what was typed: the cost of a sale,
// its settlement rate, the recipient's name and the box split. Every road
// that stores a line (the voucher, the counter, the handheld, the waiting
// sales, the rent billing, the imports, deliveries and estimates) fills them
// here, so a report never tells a line's road by a zero.
#include "core/db/SqlResult.h"
#include "core/db/SqlValue.h"
#include "core/db/modMain_SQL_Stock.h"
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace SlipDerived {

// Full settlement, as a typed line starts.
inline constexpr double kFullRate = 100;

// Boxes and loose pieces of a quantity in packs of `pack` (halves to even).
void BoxSplit(double qnt, double pack, double& boxes, double& pieces);

// What a line reads of its product and customer, read once per batch.
class Source {
public:
    struct Product {
        double aveCost = 0;
        double packQnt = 0;
    };
    // The product at a site (avecost of that site's row).
    Product ProductAt(const QString& pcode, int ocode);
    QString RecipientOf(const QString& ccode);
    // Reads what these products (at their sites) and customers give, those
    // not read yet, in one statement.
    void Read(const std::vector<std::pair<QString, int>>& products, const QStringList& customers);
    // The same read as a statement of the caller's (empty when all is
    // read): six columns, the first tagged 0 (products) or 1 (customers);
    // Take then reads those rows of its result.
    QString Parts(const std::vector<std::pair<QString, int>>& products, const QStringList& customers, SqlValues& values);
    // What the lines of mode (1 sale, 0 purchase) derive, read as Parts
    // reads it, but in one join where they are one customer's at one site
    // (untagged, only the columns Fill takes): the customer's row with its
    // products' site rows, as a clerk's voucher has them. A purchase reads
    // nothing unless boxes are split. Empty when nothing is to be read.
    QString Joined(int mode, const std::vector<std::pair<QString, int>>& products, const QStringList& customers, SqlValues& values);
    void Take(const SqlResult& r);
    // Whether what Joined asked is one customer's recipient alone (every
    // product known already): a statement of the caller's may then read it
    // as a column, RecipientColumn, and give it to TakeRecipient.
    bool RecipientAlone() const { return m_layout.code < 0 && m_layout.recipient == 0 && m_customers.size() == 1; }
    static QString RecipientColumn() { return QStringLiteral("(SELECT recename FROM customer WHERE code = ?)"); }
    void TakeRecipient(const QString& name);
    // The average costs of the site rows the save locked: a sale's cost
    // comes from them, whatever the other reads saw (modMain_SQL::LockSiteRows).
    void Hold(const modMain_SQL::HeldSiteRows& rows) { m_held = rows; }
    // Forgets what was read (a new transaction reads again).
    void Clear();
    // The cost of a sale of qnt: the product's average cost times qnt.
    double Cost(const QString& pcode, int ocode, double qnt) { return ProductAt(pcode, ocode).aveCost * qnt; }

private:
    std::map<std::pair<QString, int>, Product> m_products;
    std::map<QString, QString> m_recipients;
    modMain_SQL::HeldSiteRows m_held;
    std::vector<std::pair<QString, int>> m_wanted;  // asked for by the last Parts
    QStringList m_customers;
    bool m_joinedOn = false;  // the last read joined its products to its one customer's row
    // Where the last read's columns are: its tag (-1: Joined's, untagged),
    // the product's code, the site row's mark (its site, or its code),
    // the pack, the cost and the recipient (-1: not read).
    struct Layout {
        int tag = 0, code = 1, site = 2, pack = 3, cost = 4, recipient = 5;
    };
    Layout m_layout;
    int m_site = 0;  // the one site of Joined's read
};

// The derived columns of a new line of mode (1 sale, 0 purchase), as given
// by its road (null: not given) and as stored. What a road gave stays, a
// rate of 0 too; boxes and pieces both 0, a cost of 0 and an empty
// recipient are what every road gives when it knows none.
struct Line {
    QString pcode, ccode;
    int ocode = 1;
    double qnt = 0;
    const SqlValue *boxes = nullptr, *pieces = nullptr, *cost = nullptr, *rate = nullptr, *recipient = nullptr;
};
struct Filled {
    double boxes = 0, pieces = 0, cost = 0, rate = kFullRate;
    QString recipient;
};
Filled Fill(int mode, const Line& line, Source& from);

// A value as a number, as the store reads what roads give (text "12" is 12,
// NULL 0).
double Number(const SqlValue& v);

}
