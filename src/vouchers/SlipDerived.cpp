#include "vouchers/SlipDerived.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include <algorithm>
#include <cmath>

namespace SlipDerived {

void BoxSplit(double qnt, double pack, double& boxes, double& pieces)
{
    const double qi = std::nearbyint(qnt), ui = std::nearbyint(pack);
    boxes = pieces = 0;
    if (ui == 0)
        return;
    boxes = std::trunc(qi / ui);
    pieces = std::fmod(qi, ui);
}

Source::Product Source::ProductAt(const QString& pcode, int ocode)
{
    const auto key = std::make_pair(pcode, ocode);
    auto it = m_products.find(key);
    if (it != m_products.end()) {
        Product p = it->second;
        if (m_held.Asked(pcode, ocode))
            p.aveCost = m_held.Of(pcode, ocode).aveCost;
        return p;
    }
    Product p;
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT m.packqnt, d.avecost FROM product_m m LEFT JOIN product_d d "
                                                      "ON d.pcode = m.code AND d.ocode = ? WHERE m.code = ?"),
                                       {ocode, pcode});
    if (q.Ok() && !q.Empty()) {
        p.packQnt = q.Row(0).Num(0);
        p.aveCost = q.Row(0).Num(1);
    }
    m_products.emplace(key, p);
    if (m_held.Asked(pcode, ocode))
        p.aveCost = m_held.Of(pcode, ocode).aveCost;
    return p;
}

void Source::Clear()
{
    m_products.clear();
    m_recipients.clear();
    m_held = {};
    m_wanted.clear();
    m_customers.clear();
    m_joinedOn = false;
    m_layout = Layout{};
}

QString Source::Parts(const std::vector<std::pair<QString, int>>& products, const QStringList& customers, SqlValues& v)
{
    // Products by code, their site rows by code and site, and customers:
    // one statement for a whole voucher.
    m_wanted.clear();
    m_customers.clear();
    m_joinedOn = false;
    m_layout = Layout{};
    QStringList pcodes;
    // Without the box split a product gives a line only its average cost,
    // which a row the save holds gives: nothing to read for it.
    const bool split = modMain::UseBoxQty == 1;
    for (const auto& key : products) {
        if (!split && m_held.Asked(key.first, key.second)) {
            m_products.emplace(key, Product{m_held.Of(key.first, key.second).aveCost, 0});
            continue;
        }
        if (!m_products.count(key) && std::find(m_wanted.begin(), m_wanted.end(), key) == m_wanted.end()) {
            m_wanted.push_back(key);
            if (!pcodes.contains(key.first))
                pcodes << key.first;
        }
    }
    for (const QString& c : customers)
        if (!c.isEmpty() && !m_recipients.count(c) && !m_customers.contains(c))
            m_customers << c;
    auto marks = [](qsizetype n) {
        QString q = QStringLiteral("?");
        for (qsizetype i = 1; i < n; ++i)
            q += QStringLiteral(", ?");
        return q;
    };
    QString products_, customers_;
    if (!m_wanted.empty()) {
        products_ = QStringLiteral("SELECT 0 AS c0, m.code AS c1, d.ocode AS c2, m.packqnt AS c3, d.avecost AS c4, NULL AS c5 FROM product_m m "
                                   "LEFT JOIN product_d d ON d.pcode = m.code WHERE m.code IN (") +
                    marks(pcodes.size()) + QLatin1Char(')');
        for (const QString& p : pcodes)
            v.push_back(p);
    }
    if (!m_customers.isEmpty()) {
        customers_ = QStringLiteral("SELECT 1 AS c0, code AS c1, NULL AS c2, NULL AS c3, NULL AS c4, recename AS c5 FROM customer WHERE code IN (") +
                     marks(m_customers.size()) + QLatin1Char(')');
        for (const QString& c : m_customers)
            v.push_back(c);
    }
    // A lone select without parentheses: the server runs a parenthesized
    // one as a union of one, and the statement after it slower too.
    if (products_.isEmpty() || customers_.isEmpty())
        return products_ + customers_;
    return QLatin1Char('(') + products_ + QStringLiteral(") UNION ALL (") + customers_ + QLatin1Char(')');
}

QString Source::Joined(int mode, const std::vector<std::pair<QString, int>>& products, const QStringList& customers, SqlValues& v)
{
    const bool split = modMain::UseBoxQty == 1;
    // A purchase takes only the box split from its product.
    if (mode == 0 && !split) {
        m_wanted.clear();
        m_customers.clear();
        m_joinedOn = false;
        return {};
    }
    SqlValues general;
    const QString parts = Parts(products, mode == 0 ? QStringList() : customers, general);
    if (parts.isEmpty())
        return {};
    QStringList pcodes;
    for (const auto& key : m_wanted) {
        if (key.second != m_wanted.front().second) {  // several sites
            v.insert(v.end(), general.begin(), general.end());
            return parts;
        }
        if (!pcodes.contains(key.first))
            pcodes << key.first;
    }
    if (m_customers.size() > 1) {
        v.insert(v.end(), general.begin(), general.end());
        return parts;
    }
    QString marks = QStringLiteral("?");
    for (qsizetype i = 1; i < pcodes.size(); ++i)
        marks += QStringLiteral(", ?");
    // One site, one customer: only the columns Take needs, untagged (every
    // column costs the server and the client), the site row known by its
    // product code.
    m_site = m_wanted.empty() ? 0 : m_wanted.front().second;
    const QString site = QString::number(m_site);
    QString sql;
    if (m_customers.isEmpty()) {
        // Products alone (a purchase's boxes, or a customer read already).
        m_layout = split ? Layout{-1, 0, 1, 2, 3, -1} : Layout{-1, 0, 0, -1, 1, -1};
        sql = split ? QStringLiteral("SELECT m.code, d.pcode, m.packqnt, d.avecost "
                                     "FROM product_m m LEFT JOIN product_d d ON d.pcode = m.code AND d.ocode = ") +
                          site + QStringLiteral(" WHERE m.code IN (") + marks + QLatin1Char(')')
                    : QStringLiteral("SELECT pcode, avecost FROM product_d WHERE ocode = ") + site +
                          QStringLiteral(" AND pcode IN (") + marks + QLatin1Char(')');
        for (const QString& p : pcodes)
            v.push_back(p);
    } else if (pcodes.isEmpty()) {
        m_layout = Layout{-1, -1, -1, -1, -1, 0};
        sql = QStringLiteral("SELECT recename FROM customer WHERE code = ?");
        v.push_back(m_customers.front());
    } else {
        m_layout = split ? Layout{-1, 0, 1, 2, 3, 4} : Layout{-1, 0, 0, -1, 1, 2};
        sql = split ? QStringLiteral("SELECT m.code, d.pcode, m.packqnt, d.avecost, c.recename "
                                     "FROM customer c LEFT JOIN product_m m ON m.code IN (") +
                          marks + QStringLiteral(") LEFT JOIN product_d d ON d.pcode = m.code AND d.ocode = ") + site +
                          QStringLiteral(" WHERE c.code = ?")
                    : QStringLiteral("SELECT d.pcode, d.avecost, c.recename FROM customer c LEFT JOIN product_d d ON d.ocode = ") +
                          site + QStringLiteral(" AND d.pcode IN (") + marks + QStringLiteral(") WHERE c.code = ?");
        for (const QString& p : pcodes)
            v.push_back(p);
        v.push_back(m_customers.front());
        m_joinedOn = true;
    }
    return sql;
}

void Source::Take(const SqlResult& q)
{
    const Layout at = m_layout;
    m_layout = Layout{};
    if (!q.Ok()) {
        m_wanted.clear();
        m_customers.clear();
        m_joinedOn = false;
        return;  // each line reads its own then
    }
    std::map<QString, double> pack;
    std::map<std::pair<QString, int>, double> cost;
    bool joined = false;
    for (const SqlRow& r : q.Rows()) {
        // Parts' rows are tagged 0 (products) and 1 (customers); Joined's
        // are its one customer's with a product each.
        const int tag = at.tag >= 0 ? r.Int(at.tag) : 2;
        if (tag == 1) {
            m_recipients[r.Text(1)] = r.Text(5);
            continue;
        }
        const QString code = at.code >= 0 ? r.Text(at.code) : QString();
        if (tag == 2) {
            joined = true;
            if (!m_customers.isEmpty() && at.recipient >= 0)
                m_recipients[m_customers.front()] = r.Text(at.recipient);
            if (code.isEmpty())
                continue;  // a customer without a product row
        } else if (tag != 0) {
            continue;
        }
        pack[code] = at.pack >= 0 ? r.Num(at.pack) : 0;
        // The site's row of the product: its code (or its site) is there.
        if (!r.Text(at.site).isEmpty())
            cost[{code, at.tag >= 0 ? r.Int(at.site) : m_site}] = r.Num(at.cost);
    }
    // Products joined to a customer that is not there were not read: each
    // line reads its own then.
    if (m_joinedOn && !joined)
        m_wanted.clear();
    m_joinedOn = false;
    for (const auto& key : m_wanted) {
        Product p;
        const auto pk = pack.find(key.first);
        if (pk != pack.end())
            p.packQnt = pk->second;
        const auto ck = cost.find(key);
        if (ck != cost.end())
            p.aveCost = ck->second;
        m_products.emplace(key, p);
    }
    for (const QString& c : m_customers)
        m_recipients.emplace(c, QString());
    m_wanted.clear();
    m_customers.clear();
}

void Source::TakeRecipient(const QString& name)
{
    // As Take of the customer's own read: a customer not there has none.
    m_recipients[m_customers.front()] = name;
    m_layout = Layout{};
    m_wanted.clear();
    m_customers.clear();
    m_joinedOn = false;
}

void Source::Read(const std::vector<std::pair<QString, int>>& products, const QStringList& customers)
{
    SqlValues v;
    const QString sql = Parts(products, customers, v);
    if (!sql.isEmpty())
        Take(modMySQL_Func::Query(sql, v));
}

QString Source::RecipientOf(const QString& ccode)
{
    auto it = m_recipients.find(ccode);
    if (it != m_recipients.end())
        return it->second;
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT recename FROM customer WHERE code = ?"), {ccode});
    const QString name = q.Ok() && !q.Empty() ? q.Row(0).Text(0) : QString();
    m_recipients.emplace(ccode, name);
    return name;
}

double Number(const SqlValue& v)
{
    switch (v.kind()) {
    case SqlValue::Kind::Whole: return double(v.whole());
    case SqlValue::Kind::Decimal: return v.decimal();
    case SqlValue::Kind::Null: return 0;
    default: return VbVal(v.toText());
    }
}

Filled Fill(int mode, const Line& line, Source& from)
{
    Filled out;
    if (line.boxes)
        out.boxes = Number(*line.boxes);
    if (line.pieces)
        out.pieces = Number(*line.pieces);
    const bool split = modMain::UseBoxQty == 1 && out.boxes == 0 && out.pieces == 0;
    // A purchase takes nothing else from its product.
    if (mode == 0 && !split)
        return out;
    const Source::Product p = from.ProductAt(line.pcode, line.ocode);
    if (split && p.packQnt > 0)
        BoxSplit(line.qnt, p.packQnt, out.boxes, out.pieces);
    if (mode == 0)
        return out;
    out.cost = line.cost ? Number(*line.cost) : 0;
    if (out.cost == 0)
        out.cost = p.aveCost * line.qnt;
    // A rate the road gave is the clerk's, 0 as well.
    if (line.rate && !line.rate->isNull())
        out.rate = Number(*line.rate);
    if (line.recipient)
        out.recipient = line.recipient->toText();
    if (out.recipient.isEmpty())
        out.recipient = from.RecipientOf(line.ccode);
    return out;
}

}
