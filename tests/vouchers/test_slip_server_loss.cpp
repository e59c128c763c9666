// A deletion whose server is lost before, at and after its commit: one
// box, and a true one (not deleted, or not known), the line shown in the
// grid as long as the database may hold it, and "deleted" only when the
// server answered that the line is gone.
#include "SlipWindowFixture.h"
#include "core/db/cMySQL.h"
#include "support/CutRelay.h"
#include <memory>

namespace {
struct LossCase {
    const char* what;
    QByteArray at;         // the statement the server is lost at
    CutRelay::When when;
    CutRelay::Then then;   // gone for good, or back for the look after
    bool stored;           // the line is still in the database
    cMySQL::Work told;     // the box: not deleted (Save: none), or not known
    bool unknown;
};
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.what; }
using W = CutRelay::When;
using T = CutRelay::Then;
const LossCase kLosses[] = {
    {"the edit log's clock", "SELECT NOW()", W::Before, T::Gone, true, cMySQL::Work::Delete, false},
    {"the delete", "DELETE FROM sale", W::Before, T::Gone, true, cMySQL::Work::Delete, false},
    {"the commit unsent, server back", "COMMIT", W::Before, T::Back, true, cMySQL::Work::Delete, false},
    {"the commit's reply, server gone", "COMMIT", W::Reply, T::Gone, false, cMySQL::Work::Delete, true},
    {"the commit's reply, server back", "COMMIT", W::Reply, T::Back, false, cMySQL::Work::Save, false},
};

QStringList boxesShown()
{
    QStringList out;
    for (const TestEnv::Box& b : TestEnv::Boxes())
        out << b.prompt;
    return out;
}
std::string told(const QStringList& boxes) { return boxes.join(QStringLiteral("\n----\n")).toStdString(); }
}

// The firm's connection through the relay, as a workstation reaches its server.
class SlipLossTest : public SlipWindow {
protected:
    bool ThroughRelay()
    {
        auto c = std::make_unique<cMySQL>();
        if (!c->real_connect(QStringLiteral("127.0.0.1"), TestDb::User(), TestDb::Password(), db.Name(), relay.Port(), QString(),
                             0, true))
            return false;
        modMySQL_Func::g_oMySQL[0] = std::move(c);
        return true;
    }
    CutRelay relay;
};

class SlipDeleteLoss : public SlipLossTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(SlipDeleteLoss, OneTrueBoxAndTheGridAsTheDatabaseMayBe)
{
    REQUIRE_FIRM();
    const LossCase& k = GetParam();
    slip.Settings.editLog = 1;  // the deletion's log row asks the server's clock
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    ASSERT_FALSE(code.isEmpty());
    slip.AddInputRow();
    ASSERT_TRUE(ThroughRelay());
    relay.CutAt(k.at, k.when, k.then);
    TestEnv::Clear();
    bool deleted = true;
    EXPECT_NO_THROW(deleted = slip.RecDelete(RowOf(code)));
    EXPECT_TRUE(relay.Cut());
    relay.Back();
    const QStringList shown = boxesShown();
    const QString expected = k.unknown ? cMySQL::UnknownOutcomeText(k.told) : cMySQL::ServerLostText(k.told);
    EXPECT_EQ(told(shown), k.told == cMySQL::Work::Save ? std::string() : expected.toStdString());
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("code = '%1'").arg(code)), k.stored ? 1 : 0);
    // Told deleted only when gone; shown while it may be there.
    EXPECT_EQ(deleted, !k.stored && !k.unknown);
    EXPECT_EQ(RowOf(code) != 0, !deleted);
    EXPECT_EQ(Count(QStringLiteral("sale_log")), k.stored ? 0 : 1);
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(LostAt, SlipDeleteLoss, ::testing::ValuesIn(kLosses), CaseName<LossCase>);

// The clerk deletes a line with F4 in the voucher window while the server
// goes: as the commit is answered nobody (one box: not known; the row
// stays), and right after it (the line gone from grid and database; the
// totals' read that follows meets the lost server, told once).
TEST_F(SlipLossTest, F4InTheWindowTellsTheLossOnceAndShowsWhatMayBeStored)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000001"));
    fpSpread* sp = f->spList();
    for (int i = 0; i < 2; ++i)
        Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    const QString first = sp->GetText(COL_SALENO, 1), second = sp->GetText(COL_SALENO, 2);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    ASSERT_TRUE(ThroughRelay());
    modFrmCtrl::FormFocus(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f->window()));
    auto f4 = [&](int row) {
        GoToCell(sp, SlipCol::Qnt, row);
        TestEnv::Clear();
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QApplication::processEvents();
    };
    auto question = [](const QString& p) { return p.contains(QStringLiteral("정말로 삭제")); };

    relay.CutAt("COMMIT", CutRelay::When::Reply);
    f4(1);
    ASSERT_TRUE(relay.Cut());
    QStringList shown = boxesShown();
    shown.removeIf(question);
    EXPECT_EQ(told(shown), cMySQL::UnknownOutcomeText(cMySQL::Work::Delete).toStdString());
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("code = '%1'").arg(first)), 0) << "the commit was made";
    EXPECT_EQ(sp->GetText(COL_SALENO, 1), first) << "not told deleted: the row stays";

    // The server is back; the next deletion commits and the server goes.
    relay.Back();
    relay.CutAt("COMMIT", CutRelay::When::Next);
    const int row = 2;
    ASSERT_EQ(sp->GetText(COL_SALENO, row), second);
    f4(row);
    ASSERT_TRUE(relay.Cut());
    shown = boxesShown();
    shown.removeIf(question);
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("code = '%1'").arg(second)), 0);
    for (int r = 1; r <= sp->MaxRows(); ++r)
        EXPECT_NE(sp->GetText(COL_SALENO, r), second) << "deleted: the row goes";
    ASSERT_LE(shown.size(), 1) << told(shown);
    for (const QString& p : shown) {
        EXPECT_FALSE(p.contains(QStringLiteral("삭제할 수 없")) || p.contains(QStringLiteral("삭제 할 수 없")) ||
                     p.contains(QStringLiteral("삭제하지 못했")))
            << p.toStdString();
        EXPECT_FALSE(p.contains(QStringLiteral("Error"))) << p.toStdString();
    }
    relay.Back();
    ExpectConsistent();
}
