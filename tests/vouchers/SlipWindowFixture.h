#pragma once
// The voucher window opened as its menu entry opens it on the fixture firm,
// with pickers over the master tables and keys typed as a user types them.
#include "SlipFixture.h"
#include "core/db/modMain_SQL.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "masters/MastersForms.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDateAdv.h"
#include "ui/controls/modMain_Search.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/SSPanel.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modInputBox.h"
#include "vouchers/FrmSlip_sale.h"
#include "vouchers/FrmSlip_sale_copy.h"
#include "vouchers/VoucherForms.h"
#include "support/GridTyping.h"
#include "support/NamePicker.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>


namespace slipwindow {
inline const QString kNul(QChar(0));

// Keys as typed, Korean letters included.
inline void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A picker over one master table: one match is taken, several are shown
// and the first is chosen, none is none.
class TablePicker : public modMain_sel::FindPicker {
public:
    TablePicker(QString sql, int* shown) : m_sql(std::move(sql)), m_shown(shown) {}
    long FindRecords(const QString& word, const QString&) override
    {
        SqlResult q = modMySQL_Func::Query(m_sql, {QStringLiteral("%") + word + QStringLiteral("%")});
        m_rows.clear();
        if (q.Ok())
            for (const SqlRow& r : q.Rows()) {
                QStringList f;
                for (int i = 0; i < q.Records()->FieldCount(); ++i)
                    f << r.Text(i);
                m_rows << f.join(kNul);
            }
        m_result = m_rows.size() == 1 ? m_rows[0] : QString();
        return long(m_rows.size());
    }
    QString Result() const override { return m_result; }
    QWidget* Window() override { return &m_window; }
    void ShowModal() override
    {
        if (m_shown)
            ++*m_shown;
        m_result = m_rows.value(0);
    }

private:
    QString m_sql;
    int* m_shown;
    QWidget m_window;
    QStringList m_rows;
    QString m_result;
};

// The windows and pickers the voucher window opens, its first-use notes
// answered; the products' picker counts in pickerShown how often it showed.
inline void RegisterWindows(int* pickerShown)
{
    MastersForms::Register();
    VoucherForms::Register();
    for (auto [k, v] : {std::pair{"첫거래상품알림", "0"}, {"전표수정묻지않기", "1"}})
        VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", QString::fromUtf8(k), QString::fromUtf8(v));
    VbSettings::SaveSetting(AppEnv::AppTitle(), "MSGSKIP", QStringLiteral("전표V칼럼설명"), "1");
    modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"), [pickerShown] {
        return std::make_unique<TablePicker>(
            "SELECT m.code, m.name, m.norm, m.bcode, d.saleprice, m.unit, '' AS qnt, m.code2, '' AS setcode FROM product_m m "
            "JOIN product_d d ON d.pcode = m.code AND d.ocode = 1 WHERE m.hidden = 0 AND m.name LIKE ? ORDER BY m.code",
            pickerShown);
    });
    modMain_sel::RegisterPicker(QStringLiteral("FrmLUser_sel"), [pickerShown] {
        return std::make_unique<TablePicker>("SELECT code, name FROM local_user WHERE name LIKE ? ORDER BY code", pickerShown);
    });
}

inline void UnregisterWindows()
{
    FormRegistry::UnloadAll();
    modMain_sel::ClearRegistry();
    modMain_Search::ClearRegistry();
}

// The window as its menu entry opens it for the administrator (an empty
// voucher of the day, brought to the front), the customer typed into its
// box after a click and taken by Enter: what is typed next goes to
// whatever then holds the focus.
inline FrmSlip_sale* OpenFromMenu(int mode, const QString& typed)
{
    modMain::CurUserCode = QStringLiteral("00");
    modMain::CurLoginID = QStringLiteral("ADMIN");
    EXPECT_TRUE(modMain_SQL::PassAuthority(mode == 1 ? QStringLiteral("FrmSlip_sale_S") : QStringLiteral("FrmSlip_sale_B"),
                                           QStringLiteral("전표 등록")));
    auto* f = static_cast<FrmSlip_sale*>(FormRegistry::OpenWithInit(kSlipSale, SlipStart{mode, {}, {}, {}, {}}));
    if (!f)
        return nullptr;
    modFrmCtrl::FormFocus(f);
    (void)QTest::qWaitForWindowActive(f->window());
    QApplication::processEvents();
    QTest::mouseClick(f->fbCust()->txtName(), Qt::LeftButton);
    TypeIntoFocus(typed);
    return f;
}
}
using namespace slipwindow;

class SlipWindow : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        if (!db.Ok())
            return;
        RegisterWindows(&pickerShown);
        TestEnv::Clear();
    }
    void TearDown() override
    {
        UnregisterWindows();
        SlipTest::TearDown();
    }
    // The window opened as its menu entry opens it, then on a customer.
    FrmSlip_sale* Open(int mode, const QString& cust = {}, const QString& date = QStringLiteral("2026-12-16"),
                       const QString& line = {})
    {
        auto* f = static_cast<FrmSlip_sale*>(FormRegistry::OpenWithInit(kSlipSale, SlipStart{mode, cust, {}, date, line}));
        f->Show();
        return f;
    }
    // The window opened from its menu on the customer typed.
    FrmSlip_sale* OpenFromMenu(int mode, const QString& typed) { return slipwindow::OpenFromMenu(mode, typed); }
    // No line stored, the stock empty and the balances as they now stand.
    void Restart()
    {
        Exec("DELETE FROM sale");
        Exec("DELETE FROM buy");
        Exec("UPDATE invn_real SET qnt = 0");
        Rebase();
    }
    // A new voucher of 16 December, its customer picked by part of its name.
    FrmSlip_sale* OpenOnCustomer(const QString& part)
    {
        FrmSlip_sale* f = Open(1, {}, {});
        f->InitForm(SlipStart{1, {}, {}, QStringLiteral("2026-12-16"), {}});
        QLineEdit* cust = f->fbCust()->txtName();
        cust->setFocus();
        typeText(cust, part);
        QTest::keyClick(cust, Qt::Key_Return);
        return f;
    }
    // Keys typed into the active cell, which is in edit mode, then Enter.
    static void TypeInCell(fpSpread* sp, const QString& text)
    {
        QWidget* ed = sp->indexWidget(sp->model()->index(sp->ActiveRow() - 1, sp->ActiveCol() - 1));
        if (!ed) {
            ADD_FAILURE() << "the active cell is in edit mode";
            return;
        }
        typeText(ed, text);
        QTest::keyClick(ed, Qt::Key_Return);
        QApplication::processEvents();
    }
    // One cell edit as the grid raises it: editing begins, the text is
    // typed, editing ends.
    static void Type(FrmSlip_sale* f, int col, int row, const QString& text)
    {
        fpSpread* sp = f->spList();
        f->spList_EditMode(col, row, 1, false);
        const bool changed = sp->GetText(col, row) != text;
        sp->SetText(col, row, text);
        f->spList_EditMode(col, row, 0, changed);
    }
    int Entry(FrmSlip_sale* f) const { return f->spList()->MaxRows(); }
    // Every stored line shows in its row what the table holds, figure for
    // figure, the total and the settlement amount included.
    void ExpectRowsShowTheStoredLines(FrmSlip_sale* f, const char* table = "sale")
    {
        fpSpread* sp = f->spList();
        const struct { int col; const char* field; } shown[] = {
            {SlipCol::Qnt, "qnt"}, {SlipCol::Price, "price"}, {SlipCol::Amount, "amount"},
            {SlipCol::Tax, "tax"}, {SlipCol::Dc, "dc"},       {SlipCol::Total, "total"},
        };
        for (int r = 1; r < sp->MaxRows(); ++r) {
            const QString code = sp->GetText(COL_SALENO, r);
            ASSERT_FALSE(code.isEmpty()) << "row " << r;
            for (const auto& c : shown)
                EXPECT_DOUBLE_EQ(VbVal(sp->GetText(c.col, r)), Col(QString::fromLatin1(table), code, c.field))
                    << "row " << r << ", " << c.field;
            EXPECT_DOUBLE_EQ(VbVal(sp->GetText(SlipCol::CountAmount, r)),
                             VbVal(sp->GetText(SlipCol::Total, r)) *
                                 (VbVal(sp->GetText(SlipCol::CountRate, r)) - VbVal(sp->GetText(SlipCol::ChargeRate, r))) / 100)
                << "row " << r << ", settlement amount";
        }
    }
    // The input box answers with `inputs`, in order, then with Cancel.
    void AnswerInputs(QStringList* asked = nullptr)
    {
        modInputBox::SetHandler([this, asked](const modInputBox::InputRequest& r) {
            if (asked)
                *asked << r.defaultText;
            const QString a = inputs.empty() ? QString() : inputs.front();
            if (!inputs.empty())
                inputs.pop_front();
            return a;
        });
    }
    int pickerShown = 0;
};

