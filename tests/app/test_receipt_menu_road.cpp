// The receipt voucher as its menu entry opens it on the fixture firm: no
// customer is handed over, so a customer typed there keeps the day's rest
// owed when less than the day's sale is received.
#include "app/AppWindows.h"
#include "app/ShellForms.h"
#include "app/frmMain.h"
#include "core/util/LoginState.h"
#include "receipts/FrmSlip_recv.h"
#include "support/FirmFixture.h"
#include "support/GridTyping.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/TaskForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
void Pump()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class ReceiptMenuRoad : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        AppWindows::Install();
        ShellForms::SetRegistry(nullptr);
        FormRegistry::SetModalHandler([](TaskForm* t) { t->Hide(); });
        modMain::CurUserCode = QStringLiteral("00");
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        FormRegistry::SetModalHandler({});
        FirmTest::TearDown();
    }
};
}

// 25,000 sold today, 20,000 typed and Tab, the save button: a receipt of
// 20,000 without discount, 5,000 still owed; the next voucher of the window
// brings the customer with an amount of 0 again.
TEST_F(ReceiptMenuRoad, ACustomerTypedIntoTheMenusVoucherKeepsTheRestOfTheDayOwed)
{
    REQUIRE_FIRM();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    Exec("INSERT INTO sale (code, ccode, dealdate, pcode, qnt, total) VALUES ('S1', 'C0000002', '" + today +
         "', 'P00001', 1, 25000)");
    Exec("UPDATE customer SET curn_baln_sale = 25000, curn_baln_buy = 0 WHERE code = 'C0000002'");
    frmMain m;
    m.show();
    m.RunCommand(QStringLiteral("mnuDeposite"));
    Pump();
    QPointer<FrmSlip_recv> w = qobject_cast<FrmSlip_recv*>(FormRegistry::Find(QStringLiteral("FrmSlip_recv")));
    ASSERT_FALSE(w.isNull());
    ASSERT_TRUE(w->isVisible());
    ASSERT_TRUE(w->chkContinueAdd()->isChecked());
    QApplication::setActiveWindow(w->window());

    const auto pickCustomer = [&] {
        QLineEdit* name = w->fbCust()->txtName();
        name->setFocus();
        TypeText(name, QStringLiteral("동해"));
        QTest::keyClick(name, Qt::Key_Return);
        Pump();
    };
    pickCustomer();
    ASSERT_EQ(w->fbCust()->CODE(), QStringLiteral("C0000002"));
    EXPECT_EQ(w->htField(2)->Text(), QStringLiteral("0"));
    QLineEdit* amount = w->htField(2)->txtBox();
    QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(amount->width() - 4, amount->height() / 2));
    ASSERT_TRUE(amount->hasFocus());
    QTest::keyClicks(amount, QStringLiteral("20000"));
    QTest::keyClick(amount, Qt::Key_Tab);
    Pump();
    EXPECT_EQ(w->htField(3)->Text(), QStringLiteral("0"));
    QTest::mouseClick(w->btnSave(), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(amount, '|', dc) FROM receive WHERE ccode = 'C0000002'")), QStringLiteral("20000|0"));
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000002")), 5000);

    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(w->SaveMode(), 1);
    pickCustomer();
    ASSERT_EQ(w->fbCust()->CODE(), QStringLiteral("C0000002"));
    EXPECT_EQ(w->htField(2)->Text(), QStringLiteral("0"));
    m.SetCloseWithoutAsking(true);
    m.close();
}
