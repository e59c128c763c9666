#pragma once
// The columns a sale or purchase line takes from its product, its customer
// and its quantity rather than from what was typed: the cost of a sale,
// its settlement rate, the recipient's name and the box split. Every road
// that stores a line (the voucher, the counter, the handheld, the waiting
// sales, the rent billing, the imports, deliveries and estimates) fills them
// here, so a report never tells a line's road by a zero.
#include "core/db/SqlTable.h"
#include <QString>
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
    // The cost of a sale of qnt: the product's average cost times qnt.
    double Cost(const QString& pcode, int ocode, double qnt) { return ProductAt(pcode, ocode).aveCost * qnt; }

private:
    std::map<std::pair<QString, int>, Product> m_products;
    std::map<QString, QString> m_recipients;
};

// The site a line is stored for: its own ocode, else the login site.
int SiteOf(const SqlRecord& line);

// Fills the derived columns of a new line (mode 1 sale, 0 purchase) that its
// road left unset or at zero; what a road did set stays.
void Fill(int mode, SqlRecord& line, Source& from);

}
