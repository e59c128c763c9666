// The opening stock and points grids left open while a purge or another
// workstation changes the figure a cell shows: a value typed over it is
// refused in Korean, the row shows what is stored and nothing is written;
// typed over the stored figure, or over an unchanged one, it is stored.
#include "core/util/AppEnv.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "maint/DataPurge.h"
#include "masters/FrmInvnBase_spr.h"
#include "masters/MastersForms.h"
#include "masters/frmBasePoint_spr.h"
#include "support/FirmFixture.h"
#include "support/GridTyping.h"
#include "support/OtherWorkstation.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"

namespace {
class GridStale : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        MastersForms::Register();
        VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "BaseInvn_Lock", "0");
        VbSettings::SaveSetting(AppEnv::AppTitle(), "Config_Form", "기초포인트관리_Lock", "0");
        modMain::DefSHouseCode = 1;
        modMain::CurUserCode = QStringLiteral("00");
        if (db.Ok())
            Exec("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) VALUES "
                 "('000000', 1, 1, 'P00001', 1000, '0000-00-00', 0), ('000000', 1, 1, 'P00002', 200, '0000-00-00', 0)");
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }
    static int RowOf(fpSpread* sp, const QString& code)
    {
        for (int r = 1; r <= sp->MaxRows(); ++r)
            if (sp->GetText(1, r) == code)
                return r;
        return 0;
    }
    template <class W>
    W* OpenShown()
    {
        auto* w = new W;
        w->Load();
        w->Show();
        QApplication::setActiveWindow(w->window());
        (void)QTest::qWaitForWindowActive(w->window());
        return w;
    }
    QString Stock(const char* pcode)
    {
        return Text(QStringLiteral("SELECT CONCAT(ROUND(b.qnt), '/', ROUND(r.qnt)) FROM invn_base b JOIN invn_real r "
                                   "ON r.pcode = b.pcode AND r.ocode = b.ocode AND r.scode = b.scode WHERE b.yyyymm = "
                                   "'000000' AND b.ocode = 1 AND b.scode = 1 AND b.pcode = '%1'")
                        .arg(QLatin1String(pcode)));
    }
    QString Points() { return Text("SELECT CONCAT(ROUND(basepoint), '/', ROUND(curnpoint)) FROM customer WHERE code = 'C0000002'"); }
};

TEST_F(GridStale, AnOpeningQuantityTypedOverWhatAPurgeCarriedIsRefusedAndTheRowShowsTheStoredStock)
{
    REQUIRE_FIRM();
    // Two pieces of P00001 sold before the cut-off, and the stock they left.
    Exec("INSERT INTO sale (code, ocode, scode, ccode, pcode, qnt, total, dealdate, gatype) VALUES "
         "('230105010001', 1, 1, 'C0000002', 'P00001', 2, 3000, '2023-01-05', 0)");
    Exec("UPDATE invn_real SET qnt = -2 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
    auto* w = OpenShown<FrmInvnBase_spr>();
    fpSpread* sp = w->spList();
    const int row = RowOf(sp, "P00001"), other = RowOf(sp, "P00002");
    ASSERT_GT(row, 0);
    ASSERT_GT(other, 0);
    ASSERT_EQ(sp->GetText(7, row), "0");
    {
        OtherWorkstation ws(db);
        ASSERT_TRUE(ws.Ok());
        const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2024-01-01"), {DataPurge::Vouchers});
        ASSERT_TRUE(o.ok) << o.error.toStdString();
    }
    ASSERT_EQ(Stock("P00001"), "-2/-2");

    // The clerk types the opening 10 over the 0 the grid still shows.
    TestEnv::Clear();
    TypeCell(sp, 7, row, "10");
    EXPECT_TRUE(HasBox(ChangedElsewhere::Text()));
    EXPECT_EQ(Stock("P00001"), "-2/-2");
    EXPECT_EQ(VbVal(sp->GetText(7, row)), -2);
    EXPECT_EQ(VbVal(sp->GetText(9, row)), -2);
    // Typed again over what it now shows: stored, both by the same change.
    TestEnv::Clear();
    TypeCell(sp, 7, row, "10");
    EXPECT_FALSE(HasBox(ChangedElsewhere::Text()));
    EXPECT_EQ(Stock("P00001"), "10/10");
    // The current stock column is checked against the current stock.
    Exec("UPDATE invn_real SET qnt = 3 WHERE pcode = 'P00002' AND ocode = 1 AND scode = 1");
    TestEnv::Clear();
    TypeCell(sp, 9, other, "7");
    EXPECT_TRUE(HasBox(ChangedElsewhere::Text()));
    EXPECT_EQ(Stock("P00002"), "0/3");
    EXPECT_EQ(VbVal(sp->GetText(9, other)), 3);
    // The opening price a price job set meanwhile is not typed over either.
    const QString price = "SELECT ROUND(price) FROM invn_base WHERE pcode = 'P00002' AND yyyymm = '000000' AND ocode = 1";
    Exec("UPDATE invn_base SET price = 250 WHERE pcode = 'P00002'");
    TestEnv::Clear();
    TypeCell(sp, 8, other, "300");
    EXPECT_TRUE(HasBox(ChangedElsewhere::Text()));
    EXPECT_EQ(Text(price), "250");
    EXPECT_EQ(VbVal(sp->GetText(8, other)), 250);
    TestEnv::Clear();
    TypeCell(sp, 8, other, "300");
    EXPECT_FALSE(HasBox(ChangedElsewhere::Text()));
    EXPECT_EQ(Text(price), "300");
}

TEST_F(GridStale, PointsTypedOverPointsStoredElsewhereAreRefusedAndOverTheShownOnesStored)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET basepoint = 100, curnpoint = 40 WHERE code = 'C0000002'");
    auto* w = OpenShown<frmBasePoint_spr>();
    fpSpread* sp = w->spList();
    const int row = RowOf(sp, "C0000002");
    ASSERT_GT(row, 0);
    struct Case {
        const char* what;
        const char* meanwhile;  // another client's write after the grid listed (empty: none)
        int col;                // 5 opening, 6 remaining points
        const char* typed;
        bool refused;
        const char* stored;     // opening/remaining afterwards
    } cases[] = {
        {"opening carried elsewhere", "UPDATE customer SET basepoint = basepoint + 30 WHERE code = 'C0000002'", 5, "150",
         true, "130/40"},
        {"typed over what the refusal showed", "", 5, "150", false, "150/60"},
        {"remaining points moved by a receipt elsewhere",
         "UPDATE customer SET curnpoint = curnpoint + 5 WHERE code = 'C0000002'", 6, "0", true, "150/65"},
        {"typed over the shown remaining points", "", 6, "0", false, "85/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.meanwhile)
            Exec(QString::fromUtf8(c.meanwhile));
        TestEnv::Clear();
        TypeCell(sp, c.col, row, QString::fromLatin1(c.typed));
        EXPECT_EQ(HasBox(ChangedElsewhere::Text()), c.refused);
        EXPECT_EQ(Points(), QString::fromLatin1(c.stored));
        const QStringList shown = QString::fromLatin1(c.stored).split(u'/');
        EXPECT_EQ(VbVal(sp->GetText(5, row)), VbVal(shown[0]));
        EXPECT_EQ(VbVal(sp->GetText(6, row)), VbVal(shown[1]));
    }
}
}  // namespace
