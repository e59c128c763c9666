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
    if (it != m_products.end())
        return it->second;
    Product p;
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT m.packqnt, d.avecost FROM product_m m LEFT JOIN product_d d "
                                                      "ON d.pcode = m.code AND d.ocode = ? WHERE m.code = ?"),
                                       {ocode, pcode});
    if (q.Ok() && !q.Empty()) {
        p.packQnt = q.Row(0).Num(0);
        p.aveCost = q.Row(0).Num(1);
    }
    m_products.emplace(key, p);
    return p;
}

void Source::Read(const std::vector<std::pair<QString, int>>& products, const QStringList& customers)
{
    // Products by code, their site rows by code and site, and customers:
    // one statement for a whole voucher.
    QStringList pcodes, ccodes;
    std::vector<std::pair<QString, int>> wanted;
    for (const auto& key : products)
        if (!m_products.count(key) && std::find(wanted.begin(), wanted.end(), key) == wanted.end()) {
            wanted.push_back(key);
            if (!pcodes.contains(key.first))
                pcodes << key.first;
        }
    for (const QString& c : customers)
        if (!c.isEmpty() && !m_recipients.count(c) && !ccodes.contains(c))
            ccodes << c;
    if (wanted.empty() && ccodes.isEmpty())
        return;
    auto marks = [](qsizetype n) {
        QStringList q;
        for (qsizetype i = 0; i < n; ++i)
            q << QStringLiteral("?");
        return q.join(QStringLiteral(", "));
    };
    SqlValues v;
    QString sql;
    if (!wanted.empty()) {
        sql = QStringLiteral("SELECT 0, m.code, d.ocode, m.packqnt, d.avecost, NULL FROM product_m m "
                             "LEFT JOIN product_d d ON d.pcode = m.code WHERE m.code IN (") +
              marks(pcodes.size()) + QLatin1Char(')');
        for (const QString& p : pcodes)
            v.push_back(p);
    }
    if (!ccodes.isEmpty()) {
        if (!sql.isEmpty())
            sql += QStringLiteral(" UNION ALL ");
        sql += QStringLiteral("SELECT 1, code, NULL, NULL, NULL, recename FROM customer WHERE code IN (") + marks(ccodes.size()) +
               QLatin1Char(')');
        for (const QString& c : ccodes)
            v.push_back(c);
    }
    SqlResult q = modMySQL_Func::Query(sql, v);
    if (!q.Ok())
        return;  // each line reads its own then
    std::map<QString, double> pack;
    std::map<std::pair<QString, int>, double> cost;
    for (const SqlRow& r : q.Rows()) {
        if (r.Int(0) == 1) {
            m_recipients[r.Text(1)] = r.Text(5);
            continue;
        }
        pack[r.Text(1)] = r.Num(3);
        if (!r.Text(2).isEmpty())
            cost[{r.Text(1), r.Int(2)}] = r.Num(4);
    }
    for (const auto& key : wanted) {
        Product p;
        const auto pk = pack.find(key.first);
        if (pk != pack.end())
            p.packQnt = pk->second;
        const auto ck = cost.find(key);
        if (ck != cost.end())
            p.aveCost = ck->second;
        m_products.emplace(key, p);
    }
    for (const QString& c : ccodes)
        m_recipients.emplace(c, QString());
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

namespace {
double num(const SqlRecord& r, const char* column)
{
    const SqlValue v = r.Get(QString::fromLatin1(column));
    switch (v.kind()) {
    case SqlValue::Kind::Whole: return double(v.whole());
    case SqlValue::Kind::Decimal: return v.decimal();
    case SqlValue::Kind::Null: return 0;
    default: return VbVal(v.toText());
    }
}
}

int SiteOf(const SqlRecord& line)
{
    return line.Has(QStringLiteral("ocode")) ? int(num(line, "ocode")) : int(modMain::CurSiteCode);
}

void Fill(int mode, SqlRecord& line, Source& from)
{
    const bool sales = mode != 0;
    const QString pcode = line.Text(QStringLiteral("pcode"));
    const int ocode = SiteOf(line);
    const double qnt = num(line, "qnt");
    const Source::Product p = from.ProductAt(pcode, ocode);

    // Each column is set even where it keeps its value: the lines of one
    // road keep one column list.
    double boxes = num(line, "boxqnt"), pieces = num(line, "piceqnt");
    if (modMain::UseBoxQty == 1 && p.packQnt > 0 && boxes == 0 && pieces == 0)
        BoxSplit(qnt, p.packQnt, boxes, pieces);
    line.Set(QStringLiteral("boxqnt"), boxes);
    line.Set(QStringLiteral("piceqnt"), pieces);
    if (!sales)
        return;
    const double cost = num(line, "cost");
    line.Set(QStringLiteral("cost"), cost != 0 ? cost : p.aveCost * qnt);
    const double rate = num(line, "countrate");
    line.Set(QStringLiteral("countrate"), rate != 0 ? rate : kFullRate);
    QString recipient = line.Text(QStringLiteral("decname"));
    if (recipient.isEmpty())
        recipient = from.RecipientOf(line.Text(QStringLiteral("ccode")));
    line.Set(QStringLiteral("decname"), recipient);
}

}
