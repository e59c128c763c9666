// A deletion whose server is lost before, at and after its commit: one
// box, and a true one (not deleted, or not known), the line shown in the
// grid as long as the database may hold it, and "deleted" only when the
// server answered that the line is gone.
#include "SlipWindowFixture.h"
#include "core/db/cMySQL.h"
#include "support/CutRelay.h"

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
    bool ThroughRelay() { return relay.ConnectFirm(db.Name()); }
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

// A new line whose server is lost on the way: told not saved before its
// commit was sent, not known when the commit went unanswered and the server
// did not answer the look after it (the line may be stored, or not), and
// stored without a box when the look found it.
namespace {
struct NewLineLoss {
    const char* what;
    QByteArray at;
    CutRelay::When when;
    CutRelay::Then then;
    bool stored;
    const char* box;  // "" none, "lost": not saved, "unknown": not known
};
void PrintTo(const NewLineLoss& c, std::ostream* os) { *os << c.what; }
const NewLineLoss kNewLineLosses[] = {
    {"the insert", "INSERT INTO sale", W::Before, T::Gone, false, "lost"},
    {"the commit on its way, server gone", "COMMIT", W::Before, T::Gone, false, "unknown"},
    {"the commit's reply, server gone", "COMMIT", W::Reply, T::Gone, true, "unknown"},
    {"the commit's reply, server back", "COMMIT", W::Reply, T::Back, true, ""},
};
}

class SlipNewLineLoss : public SlipLossTest, public ::testing::WithParamInterface<NewLineLoss> {};

TEST_P(SlipNewLineLoss, OneTrueBox)
{
    REQUIRE_FIRM();
    const NewLineLoss& k = GetParam();
    slip.Settings.firstTradeNotice = 0;
    ASSERT_TRUE(ThroughRelay());
    relay.CutAt(k.at, k.when, k.then);
    TestEnv::Clear();
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    EXPECT_TRUE(relay.Cut());
    relay.Back();
    const QString box = qstrcmp(k.box, "lost") == 0      ? cMySQL::ServerLostText()
                        : qstrcmp(k.box, "unknown") == 0 ? cMySQL::UnknownOutcomeText()
                                                         : QString();
    EXPECT_EQ(told(boxesShown()), box.toStdString());
    EXPECT_EQ(Count(QStringLiteral("sale")), k.stored ? 1 : 0);
    // Given its code only when the server said it is stored.
    EXPECT_EQ(!code.isEmpty(), k.stored && box.isEmpty());
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(LostAt, SlipNewLineLoss, ::testing::ValuesIn(kNewLineLosses), CaseName<NewLineLoss>);

// Ticked lines copied while the server goes at the copy's commit: told
// once, not known while the server stays gone; copied, without a box of
// the loss, when the look after the commit finds the copies.
TEST_F(SlipLossTest, ACopyWhoseCommitWentUnansweredIsToldOnce)
{
    REQUIRE_FIRM();
    slip.Settings.firstTradeNotice = 0;
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    ASSERT_FALSE(code.isEmpty());
    slip.AddInputRow();
    grid.SetText(SlipCol::Check, RowOf(code), QStringLiteral("1"));
    view.copyTo = SlipCopyTarget{QStringLiteral("C0000002"), {}, QStringLiteral("2026-12-16"), 1, 0, 1, 1, false};
    const struct {
        CutRelay::Then then;
        int lines;
        bool unknown;
    } cases[] = {{T::Gone, 2, true}, {T::Back, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unknown ? "server gone" : "server back");
        ASSERT_TRUE(ThroughRelay());
        relay.CutAt("COMMIT", W::Reply, c.then);
        TestEnv::Clear();
        TestEnv::QueueAnswers({modMsgBox::AnsNo});  // not moved to the copies
        slip.CopySelectedLines(0);
        EXPECT_TRUE(relay.Cut());
        relay.Back();
        QStringList shown = boxesShown();
        shown.removeIf([](const QString& p) { return p.contains(QStringLiteral("이동하시겠습니까")); });
        EXPECT_EQ(told(shown), c.unknown ? cMySQL::UnknownOutcomeText().toStdString() : std::string());
        EXPECT_EQ(Count(QStringLiteral("sale")), c.lines);
    }
    ExpectConsistent();
}
