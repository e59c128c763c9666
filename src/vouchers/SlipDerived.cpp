#include "vouchers/SlipDerived.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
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

void Fill(int mode, SqlRecord& line, Source& from)
{
    const bool sales = mode != 0;
    const QString pcode = line.Text(QStringLiteral("pcode"));
    const int ocode = line.Has(QStringLiteral("ocode")) ? int(num(line, "ocode")) : int(modMain::CurSiteCode);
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
