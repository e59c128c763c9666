#pragma once
// The counter window on the fixture firm: P00001 볼트 (barcode 8801) sells at
// 1000 and P00002 너트 (8802) at 150 at site 1; the default counter customer
// is C0000003 (no tax), special prices off. The product search is a small
// stand-in of the product picker (its own library's window).
#include "core/db/CommonOptions.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "pos/FrmSlip_pos.h"
#include "pos/PosForms.h"
#include "pos/PosHandOff.h"
#include "support/FirmFixture.h"
#include "ui/controls/modMain_sel.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "support/TestPicker.h"

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <vector>

namespace PosTestParts {
// Finds products by code or name start, visible ones, first match only.
class ProdPicker : public StandInPicker {
public:
    long FindRecords(const QString& word, const QString&) override
    {
        SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT code, name, norm, bcode FROM product_m WHERE hidden = 0 AND "
                                                          "code <> '000000' AND (code = ? OR name LIKE ?) ORDER BY code"),
                                           {word, word + QLatin1Char('%')});
        if (r.Empty())
            return 0;
        m_result = QStringList{r.Row(0).Text(0), r.Row(0).Text(1), r.Row(0).Text(2), r.Row(0).Text(3)}.join(QChar(0));
        return 1;
    }
};

struct PaymentCall {
    QString due, cash, card, date, ccode, slip;
    bool cardFocus = false, reprint = false;
};

// Stands in for the payment window of a later issue: it keeps what the
// counter window handed over and, when told to, writes a cash receipt.
class FakePayment : public TaskForm, public PosPaymentForm {
public:
    FakePayment() : TaskForm(QStringLiteral("FrmSlip_posrecv"), Kind::Dialog) {}
    void SetAmounts(const QString& d, const QString& c, const QString& k) override
    {
        due = d;
        cash = c;
        card = k;
    }
    void InitForm(const QString& date, const QString& ccode, const QString& slip, bool cardFocus, bool reprint) override
    {
        s_last = {due, cash, card, date, ccode, slip, cardFocus, reprint};
        ++s_calls;
        if (s_pay && !reprint) {
            modMySQL_Func::Execute(QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, type, amount, deallistno) "
                                                  "VALUES (1, ?, ?, 1, ?, ?)"),
                                   {date, ccode, VbVal(due), slip});
            m_succ = true;
        }
    }
    bool Succ() const override { return m_succ; }
    long savecode() const override { return 1; }
    static inline PaymentCall s_last;
    static inline int s_calls = 0;
    static inline bool s_pay = true;
    static inline bool s_enabled = false;  // registered for the whole run; on per test
    QString due, cash, card;

private:
    bool m_succ = false;
};
}

class PosTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        Exec("UPDATE product_d SET saleprice = 1000 WHERE pcode = 'P00001' AND ocode = 1");
        Exec("UPDATE product_d SET saleprice = 150 WHERE pcode = 'P00002' AND ocode = 1");
        Exec("INSERT INTO options (optname, optvalue) VALUES ('POS_CCODE_1', 'C0000003')");
        modMain::UseSpecialPrice = 0;
        modMain::VatRounding = 0;
        EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("000000")));
        PosForms::Register();
        modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"), [] { return std::make_unique<PosTestParts::ProdPicker>(); });
        PosTestParts::FakePayment::s_calls = 0;
        PosTestParts::FakePayment::s_pay = true;
        PosTestParts::FakePayment::s_enabled = false;
        FormRegistry::Register(QStringLiteral("FrmSlip_posrecv"), [] {
            return PosTestParts::FakePayment::s_enabled ? new PosTestParts::FakePayment : nullptr;
        });
        FormRegistry::SetModalHandler([this](TaskForm* f) {
            ++modals;
            if (onModal)
                onModal(f);
        });
        baln0 = SaleBaln(QStringLiteral("C0000003"));
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }

    // The counter window, opened as the menu opens it.
    FrmSlip_pos* Open()
    {
        auto* w = dynamic_cast<FrmSlip_pos*>(FormRegistry::Get(QStringLiteral("FrmSlip_pos")));
        EXPECT_TRUE(w);
        w->Show();
        return w;
    }
    // Types into the input line and presses Enter, as a cashier or a scanner does.
    static void Scan(FrmSlip_pos* w, const QString& text)
    {
        QTest::keyClicks(w->txtInput(), text);
        QTest::keyClick(w->txtInput(), Qt::Key_Return);
    }
    static void Key(FrmSlip_pos* w, Qt::Key k) { QTest::keyClick(w->txtInput(), k); }
    static QString Cell(FrmSlip_pos* w, int col, int row) { return w->spList()->GetText(col, row); }
    void UsePayment() { PosTestParts::FakePayment::s_enabled = true; }

    int modals = 0;
    std::function<void(TaskForm*)> onModal;
    double baln0 = 0;
};
