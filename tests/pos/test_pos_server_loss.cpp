// A line scanned onto a saved counter slip while the server goes: one box,
// and a true one (not saved, or not known whether saved), the line given
// its stored code only when the server said it is stored.
#include "PosFixture.h"
#include "core/db/cMySQL.h"
#include "support/CutRelay.h"

namespace {
struct Loss {
    const char* what;
    QByteArray at;
    CutRelay::When when;
    CutRelay::Then then;
    int stored;       // lines of the slip after it
    const char* box;  // "" none, "lost": not saved, "unknown": not known
};
void PrintTo(const Loss& c, std::ostream* os) { *os << c.what; }
using W = CutRelay::When;
using T = CutRelay::Then;
const Loss kLosses[] = {
    {"the insert", "INSERT INTO sale", W::Before, T::Gone, 1, "lost"},
    {"the commit's reply, server gone", "COMMIT", W::Reply, T::Gone, 2, "unknown"},
    {"the commit's reply, server back", "COMMIT", W::Reply, T::Back, 2, ""},
};

std::string named(const ::testing::TestParamInfo<Loss>& info)
{
    std::string s = info.param.what;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
}
}

class PosLineLoss : public PosTest, public ::testing::WithParamInterface<Loss> {
protected:
    bool ThroughRelay() { return relay.ConnectFirm(db.Name()); }
    // The boxes of the action: the one the case names alone, or none.
    static void ExpectToldOnly(const char* box)
    {
        QStringList shown;
        for (const TestEnv::Box& b : TestEnv::Boxes())
            shown << b.prompt;
        EXPECT_EQ(shown.join(QStringLiteral("\n----\n")).toStdString(), Told(box).toStdString());
    }
    static QString Told(const char* box)
    {
        return qstrcmp(box, "lost") == 0 ? cMySQL::ServerLostText() : qstrcmp(box, "unknown") == 0 ? cMySQL::UnknownOutcomeText() : QString();
    }
    CutRelay relay;
};

TEST_P(PosLineLoss, OneTrueBox)
{
    REQUIRE_FIRM();
    const Loss& k = GetParam();
    FrmSlip_pos* w = Open();
    Scan(w, QStringLiteral("8801"));
    Key(w, Qt::Key_F5);  // saved, the payment window missing
    const QString slip = w->SaleNoTag();
    ASSERT_FALSE(slip.isEmpty());
    ASSERT_TRUE(ThroughRelay());
    relay.CutAt(k.at, k.when, k.then);
    TestEnv::Clear();
    Scan(w, QStringLiteral("8802"));
    EXPECT_TRUE(relay.Cut());
    relay.Back();
    ExpectToldOnly(k.box);
    const QString box = Told(k.box);
    EXPECT_EQ(Count(QStringLiteral("sale"), "deallistno = '" + slip + "'"), k.stored);
    // On the screen with its code only when stored and told so.
    const bool shownStored = w->spList()->MaxRows() == 2 && Cell(w, FrmSlip_pos::ColRowKey, 2).size() == 12;
    EXPECT_EQ(shownStored, box.isEmpty());
    w->Unload();
}

INSTANTIATE_TEST_SUITE_P(LostAt, PosLineLoss, ::testing::ValuesIn(kLosses), named);

// The same for a whole slip saved with F5: stored and numbered when the
// look after an unanswered commit finds it (F5 again would store it twice),
// told not known when that look goes unanswered, not saved before its commit.
namespace {
const Loss kSlipLosses[] = {
    {"the insert", "INSERT INTO sale", W::Before, T::Gone, 0, "lost"},
    {"the commit's reply, server gone", "COMMIT", W::Reply, T::Gone, 2, "unknown"},
    {"the commit's reply, server back", "COMMIT", W::Reply, T::Back, 2, ""},
};
}

class PosSlipLoss : public PosLineLoss {};

TEST_P(PosSlipLoss, OneTrueBox)
{
    REQUIRE_FIRM();
    const Loss& k = GetParam();
    UsePayment();  // shown a stored slip, it takes no payment
    PosTestParts::FakePayment::s_pay = false;
    FrmSlip_pos* w = Open();
    Scan(w, QStringLiteral("8801"));
    Scan(w, QStringLiteral("8802"));
    ASSERT_TRUE(ThroughRelay());
    relay.CutAt(k.at, k.when, k.then);
    TestEnv::Clear();
    Key(w, Qt::Key_F5);
    EXPECT_TRUE(relay.Cut());
    relay.Back();
    ExpectToldOnly(k.box);
    const QString box = Told(k.box);
    EXPECT_EQ(Count(QStringLiteral("sale")), k.stored);
    EXPECT_EQ(w->spList()->MaxRows(), 2) << "the lines stay on the screen";
    // Numbered only when stored and told so.
    EXPECT_EQ(!w->SaleNoTag().isEmpty(), box.isEmpty());
    if (box.isEmpty())
        EXPECT_EQ(Count(QStringLiteral("sale"), "deallistno = '" + w->SaleNoTag() + "'"), 2);
    w->Unload();
}

INSTANTIATE_TEST_SUITE_P(LostAt, PosSlipLoss, ::testing::ValuesIn(kSlipLosses), named);
