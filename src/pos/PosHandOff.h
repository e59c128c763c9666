#pragma once
// What the counter window hands to the payment window "FrmSlip_posrecv" and
// the counter-sale search "FrmSlip_possel", which are opened by name through
// the window registry. A registered window of either name offers the
// interface below; while none is registered the counter window says so.
#include <QString>

class PosPaymentForm {
public:
    virtual ~PosPaymentForm() = default;
    // htField(2) amount due, htField(0) cash, htField(4) card: plain numbers.
    virtual void SetAmounts(const QString& due, const QString& cash, const QString& card) = 0;
    // Date, customer, slip number, start in the card part, reprint only.
    virtual void InitForm(const QString& date, const QString& ccode, const QString& slipNo, bool cardFocus,
                          bool reprint) = 0;
    // True after the payment was saved; the code of the last receipt row.
    virtual bool Succ() const = 0;
    virtual long savecode() const = 0;
};

class PosSlipSearchForm {
public:
    virtual ~PosSlipSearchForm() = default;
    virtual void SetCustomer(const QString& name, const QString& code) = 0;
    virtual void DoReport() = 0;
    // The chosen slip number; empty when none was chosen.
    virtual QString Result() const = 0;
};
