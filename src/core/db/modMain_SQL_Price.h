#pragma once
// The price chain of a new voucher line (members of modMain_SQL): the
// customer's special price, else the list price (numbered price or the
// site's price), less the customer's discount. It only reads.
//
// Two pickers of the prices library may be opened on the way (the price
// history and the numbered prices). They live above this library, so they
// reach it through PricePickers, which that library fills at start-up;
// without a registered picker the step finds nothing.
#include <QString>
#include <functional>
#include <memory>

namespace PricePickers {
// The price-history picker (FrmSPrice_list).
class SPriceList {
public:
    virtual ~SPriceList() = default;
    // Loads the customer's lines of the product; returns how many are listed.
    virtual long FindRecords(const QString& sCCode, const QString& sPCode, long nBusiMode, short nFormMode) = 0;
    // Shows the picker modally.
    virtual void ShowModal() = 0;
    // The chosen price; 0 when closed without a choice.
    virtual double Result() const = 0;
};
// The numbered-price picker (FrmProd_MPriceSel).
class MPriceSel {
public:
    virtual ~MPriceSel() = default;
    virtual long FindRecords(long nPriceNo, const QString& sPCode, long nBusiMode) = 0;
    virtual void ShowModal() = 0;
    virtual double Result() const = 0;
};
using SPriceListFactory = std::function<std::unique_ptr<SPriceList>()>;
using MPriceSelFactory = std::function<std::unique_ptr<MPriceSel>()>;
void RegisterSPriceList(SPriceListFactory f);
void RegisterMPriceSel(MPriceSelFactory f);
std::unique_ptr<SPriceList> NewSPriceList();
std::unique_ptr<MPriceSel> NewMPriceSel();
}

namespace modMain_SQL {
// The whole chain; 0 when no price was found. fDCRate -1 takes the
// customer's own rate.
double GetSlipUnitPrice(const QString& sPCode, const QString& sDealDate, long nKind, const QString& sCCode,
                        bool bMulti, bool bApplyDC, const double& fDCRate, bool bSilent);
// The special price: 0 none, -1 a special price of zero.
double GetSpecialPrice(const QString& sCCode, const QString& sPCode, const QString& sDealDate, long nPart,
                       const QString& sTitle, bool bSilent);
// Numbered price or the site's price, before discount.
double GetListPrice(const QString& sPCode, long nKind, const QString& sCCode, bool bMulti);
// The customer's numbered price from the site's three prices; 0 none.
double GetMultyPrice(long nKind, const QString& sCCode, const QString& sPCode, double fBuy, double fSale,
                     double fBase);
// Discount rate (percent) of the customer for the product's class; 0 none.
double GetClassDCRate(const QString& sCCode, const QString& sPCode, const QString& sClsCode = {});
// Price factor of the customer for the product's material; 0 none.
double GetQltyDCRate(const QString& sCCode, const QString& sPCode, long nQCode = 0);

// The per-workstation switch "특별단가MSGSKIP" (section "Config"): "0" asks
// and shows the out-of-period notice.
QString SpecialPriceMsgSkip();
}
