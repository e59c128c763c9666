/*
 * Exercises Recordset as a set held in memory, filled by hand, so no server takes part. A set is
 * built in a fixed order: the columns, then each row between BeginRow and EndRow, then Open, after
 * which the cursor can move. Most tests take a fresh four-row set from sample() and read the
 * outcome back through codes() or the cursor. Refusals are checked by number, with VbErrorOf
 * giving the error that the call inside the lambda raises.
 */
#include "core/db/Recordset.h"
#include "core/db/SqlResult.h"
#include "core/util/VbVal.h"
#include <cmath>
#include "support/VbErrors.h"
#include <gtest/gtest.h>

namespace {
// code, name, qty
RecordsetPtr sample()
{
    auto rs = std::make_unique<Recordset>();
    rs->AppendColumn(QStringLiteral("code"), 8);
    rs->AppendColumn(QStringLiteral("name"), 40);
    rs->AppendColumn(QStringLiteral("qty"), 11);
    // The values are picked to tell rules apart: as text "10" sorts before "5" and "100" before
    // "2.5", so a text comparison of qty would select other rows. Two names share their first
    // character, and B02 has an empty name.
    const char16_t* rows[][3] = {{u"A01", u"김치", u"10"},
                                 {u"A02", u"Kimbap", u"2.5"},
                                 {u"B01", u"김밥", u"100"},
                                 {u"B02", u"", u"-3"}};
    for (auto& r : rows) {
        rs->BeginRow();
        for (auto* v : r)
            rs->AppendValue(QString::fromUtf16(v));
        rs->EndRow();
    }
    rs->Open();
    return rs;
}

// Walks from the first row to the end, so under a filter it gives just the rows let through. It
// leaves the cursor at Eof; a caller has to move to a record before it reads or sets a field.
QStringList codes(Recordset& rs)
{
    QStringList out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        out << rs.Fields(0);
    return out;
}
}

TEST(Recordset, FieldsByPositionAndNameAndCursorMoves)
{
    RecordsetPtr rs = sample();
    EXPECT_EQ(rs->FieldCount(), 3);
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_FALSE(rs->Bof());
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    EXPECT_EQ(rs->Fields(1), QStringLiteral("김치"));
    EXPECT_EQ(rs->Fields(QStringLiteral("NAME")), QStringLiteral("김치"));  // names ignore case
    EXPECT_EQ(rs->FieldWidth(1), 40);
    rs->MoveLast();
    EXPECT_EQ(rs->Fields(QStringLiteral("code")), QStringLiteral("B02"));
    EXPECT_EQ(rs->AbsolutePosition(), 4);
    // Stepping off the last record is allowed and lands on Eof. Reading there, or stepping on once
    // more, raises 3021 for want of a current record.
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(rs->AbsolutePosition(), Recordset::PosEOF);
    EXPECT_EQ(VbErrorOf([&] { rs->Fields(0); }), 3021);
    EXPECT_EQ(VbErrorOf([&] { rs->MoveNext(); }), 3021);
    // Setting a position leads back from Eof. Positions count from 1, so 2 is A02; the first step
    // back then reaches A01 and the second lands on Bof without an error.
    rs->SetAbsolutePosition(2);
    EXPECT_EQ(rs->Fields(0), QStringLiteral("A02"));
    rs->MovePrevious();
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    EXPECT_EQ(rs->AbsolutePosition(), Recordset::PosBOF);
    // A current record is needed first, otherwise Fields would raise 3021 and hide the column
    // error. With three columns the valid indexes are 0 to 2, so 3 is the first one refused.
    rs->MoveFirst();
    EXPECT_EQ(VbErrorOf([&] { rs->Fields(QStringLiteral("missing")); }), 3265);
    EXPECT_EQ(VbErrorOf([&] { rs->Fields(3); }), 3265);
}

TEST(Recordset, EmptyHasColumnsAndBothEnds)
{
    // With no rows both ends hold at once. The column names can still be read, while a field value
    // has no record to come from.
    Recordset rs;
    rs.AppendColumn(QStringLiteral("a"));
    rs.Open();
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.FieldName(0), QStringLiteral("a"));
    EXPECT_EQ(VbErrorOf([&] { rs.Fields(0); }), 3021);
}

TEST(Recordset, DuplicateColumnNameIsRefused)
{
    Recordset rs;
    // The two names differ in case alone. The clash is raised as the second column is appended,
    // before Open.
    rs.AppendColumn(QStringLiteral("t.code"));
    EXPECT_EQ(VbErrorOf([&] { rs.AppendColumn(QStringLiteral("T.CODE")); }), 3367);
}

TEST(Recordset, FindForwardBackwardAndNotFound)
{
    RecordsetPtr rs = sample();
    // With no skip given the search begins at the current record itself, here A01, and stops at
    // the first match.
    EXPECT_TRUE(rs->Find(QStringLiteral("name = '김밥'")));
    EXPECT_EQ(rs->Fields(0), QStringLiteral("B01"));
    // From the current record on, skipping it.
    EXPECT_TRUE(rs->Find(QStringLiteral("code LIKE 'B*'"), 1));
    EXPECT_EQ(rs->Fields(0), QStringLiteral("B02"));
    // Backward from B02, skipping it: B01 has 100, which is over 5, so the search stops there and
    // does not reach A01.
    EXPECT_TRUE(rs->Find(QStringLiteral("qty > 5"), 1, false));
    EXPECT_EQ(rs->Fields(0), QStringLiteral("B01"));
    // A search that fails does not return to where it began: forward it ends at Eof, backward at
    // Bof. That is why MoveLast comes before the next search.
    EXPECT_FALSE(rs->Find(QStringLiteral("code = 'Z'")));
    EXPECT_TRUE(rs->Eof());
    rs->MoveLast();
    EXPECT_FALSE(rs->Find(QStringLiteral("code = 'Z'"), 0, false));
    EXPECT_TRUE(rs->Bof());
    // Find takes a single condition; the AND that SetFilter accepts is refused here.
    EXPECT_EQ(VbErrorOf([&] { rs->Find(QStringLiteral("code = 'A' AND qty = 1")); }), 3001);
}

TEST(Recordset, FilterCriteriaTable)
{
    // The expected codes stand in row order. A doubled quote inside a text, as in 'it''s', is one
    // quote character, so that case parses and simply matches no row.
    struct Case { const char16_t* criteria; QStringList expect; };
    const Case cases[] = {
        {u"qty > 5", {"A01", "B01"}},                      // numbers compare as numbers, not text
        {u"qty <= 2.5 AND code like 'A%'", {"A02"}},
        {u"name = 'kimbap'", {"A02"}},                      // text ignores case
        {u"name <> ''", {"A01", "A02", "B01"}},
        {u"name LIKE '김*'", {"A01", "B01"}},
        {u"[code] >= 'B01'", {"B01", "B02"}},
        {u"name = 'it''s'", {}},
        {u"name LIKE 'KIM*'", {"A02"}},                     // LIKE ignores case too
        {u"name LIKE '김_'", {"A01", "B01"}},               // one character each
        {u"code LIKE 'A0?'", {"A01", "A02"}},
        {u"name LIKE '*m*p'", {"A02"}},                      // goes back to the last star
        {u"name LIKE '%b%a%'", {"A02"}},
        {u"name LIKE '*'", {"A01", "A02", "B01", "B02"}},    // also the empty text
        {u"name LIKE ''", {"B02"}},
        {u"name LIKE '김'", {}},                             // whole value, not a part
        {u"code LIKE '*1'", {"A01", "B01"}},
    };
    for (const Case& c : cases) {
        // A new set for each case keeps one filter from affecting the next.
        RecordsetPtr rs = sample();
        rs->SetFilter(QString::fromUtf16(c.criteria));
        EXPECT_EQ(codes(*rs), c.expect) << QString::fromUtf16(c.criteria).toStdString();
        // The count is of the rows the filter lets through, and holds although codes() has left
        // the cursor at Eof.
        EXPECT_EQ(rs->RecordCount(), c.expect.size());
    }
    RecordsetPtr rs = sample();
    rs->SetFilter(QStringLiteral("qty < 0"));
    EXPECT_EQ(rs->RecordCount(), 1);
    // An empty criteria text takes the filter off, and all four rows are back.
    rs->SetFilter(QString());
    EXPECT_EQ(rs->RecordCount(), 4);
    // An unknown column and a text without its closing quote are told apart by their numbers.
    EXPECT_EQ(VbErrorOf([&] { rs->SetFilter(QStringLiteral("nosuch = 1")); }), 3265);
    EXPECT_EQ(VbErrorOf([&] { rs->SetFilter(QStringLiteral("code = 'A")); }), 3001);
}

TEST(Recordset, NamesAreFoundInAnyCaseAndAfterLateColumns)
{
    Recordset rs;
    rs.AppendColumn(QStringLiteral("Code"));
    // FieldIndex answers -1 for an unknown name, where Fields raises 3265.
    EXPECT_EQ(rs.FieldIndex(QStringLiteral("name")), -1);
    rs.AppendColumn(QStringLiteral("Name"));
    // A name missed before its column came is found once the column is there.
    EXPECT_EQ(rs.FieldIndex(QStringLiteral("name")), 1);
    for (const char* n : {"code", "CODE", "Code", "code"})
        EXPECT_EQ(rs.FieldIndex(QString::fromLatin1(n)), 0) << n;
    rs.BeginRow();
    rs.AppendValue(QStringLiteral("A1"));
    rs.AppendValue(QStringLiteral("이름"));
    rs.EndRow();
    rs.Open();
    // Asked repeatedly, a found name and an unknown one must keep their answers, whatever the
    // lookups before them were.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rs.Fields(QStringLiteral("NAME")), QStringLiteral("이름"));
        EXPECT_EQ(VbErrorOf([&] { rs.Fields(QStringLiteral("nosuch")); }), 3265);
    }
}

TEST(Recordset, AddNewAndSetValuesClientSide)
{
    RecordsetPtr rs = sample();
    rs->SetFilter(QStringLiteral("code LIKE 'A*'"));
    // C01 does not match the filter in force, yet the new row stays visible and current after
    // Update: A01, A02 and C01 make a count and a position of 3.
    rs->AddNew();
    rs->SetField(QStringLiteral("code"), QStringLiteral("C01"));
    rs->SetField(2, QStringLiteral("7"));
    rs->Update();
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->AbsolutePosition(), 3);
    // The name was not set on the new row and reads as empty text.
    EXPECT_EQ(rs->Fields(QStringLiteral("name")), QString());
    rs->SetFilter(QString());
    EXPECT_EQ(codes(*rs), (QStringList{"A01", "A02", "B01", "B02", "C01"}));
    rs->MoveFirst();
    // An edit of an existing row can be read back without calling Update. The step to the next row
    // shows that the edit touched the current one alone.
    rs->SetField(1, QStringLiteral("바뀐 이름"));
    EXPECT_EQ(rs->Fields(1), QStringLiteral("바뀐 이름"));
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(1), QStringLiteral("Kimbap"));
}

// The rows of another set come after a set's own with their values, those
// set on the client side too; sets of other columns or under a filter are
// refused.
TEST(Recordset, AppendRowsOfAnotherSet)
{
    RecordsetPtr rs = sample();
    RecordsetPtr more = sample();
    // SetField writes to the current record, so the last row is edited here and arrives as the
    // last of the eight.
    more->MoveLast();
    more->SetField(1, QStringLiteral("바뀐 이름"));
    rs->AppendRows(*more);
    EXPECT_EQ(rs->RecordCount(), 8);
    EXPECT_EQ(codes(*rs), (QStringList{"A01", "A02", "B01", "B02", "A01", "A02", "B01", "B02"}));
    // Value counts rows and columns from 0, unlike AbsolutePosition. Row 3 is the set's own last
    // one, and rows 4 to 7 are the appended ones, so row 5 is the other set's A02.
    EXPECT_EQ(rs->Value(3, 2), QStringLiteral("-3"));
    EXPECT_EQ(rs->Value(5, 1), QStringLiteral("Kimbap"));
    EXPECT_EQ(rs->Value(7, 1), QStringLiteral("바뀐 이름"));
    EXPECT_EQ(rs->Value(7, 2), QStringLiteral("-3"));
    rs->MoveLast();
    EXPECT_EQ(rs->AbsolutePosition(), 8);
    // Onto a set without rows, both ways of copying.
    for (bool edited : {false, true}) {
        Recordset none;
        for (const char* c : {"code", "name", "qty"})
            none.AppendColumn(QString::fromLatin1(c));
        none.Open();
        // Open leaves the cursor on the first row, so the edit below turns A01 into Z99 without a
        // move.
        RecordsetPtr src = sample();
        if (edited)
            src->SetField(0, QStringLiteral("Z99"));
        none.AppendRows(*src);
        EXPECT_EQ(codes(none), (QStringList{edited ? "Z99" : "A01", "A02", "B01", "B02"}));
        EXPECT_EQ(none.Value(2, 1), QStringLiteral("김밥"));
    }
    Recordset narrow;
    narrow.AppendColumn(QStringLiteral("code"));
    narrow.Open();
    EXPECT_EQ(VbErrorOf([&] { rs->AppendRows(narrow); }), 3001);
    // The columns of both sets agree here, so the filter on the receiving set is the sole reason
    // for the refusal.
    rs->SetFilter(QStringLiteral("code = 'A01'"));
    EXPECT_EQ(VbErrorOf([&] { rs->AppendRows(*more); }), 3001);
}

TEST(Recordset, CloseAdoObjectClosesOnlyOpenAndAlwaysEmpties)
{
    RecordsetPtr rs = sample();
    Recordset* raw = rs.get();
    EXPECT_EQ(raw->State(), Recordset::StateOpen);
    rs->Close();
    EXPECT_EQ(rs->State(), Recordset::StateClosed);
    EXPECT_EQ(VbErrorOf([&] { rs->Close(); }), 3704);  // closing twice is an error...
    modAdoDB::CloseAdoObject(rs);                    // ...which the release service avoids
    EXPECT_EQ(rs, nullptr);
    // The pointer is already null, and a second release is accepted without an error.
    modAdoDB::CloseAdoObject(rs);
    EXPECT_EQ(rs, nullptr);
}

// A row's numbers read as VbVal reads their text, whether the text is a
// plain decimal (read in place) or anything else; a value set on the client
// side counts over the fetched one.
TEST(Recordset, RowNumbersReadAsVbValReadsTheText)
{
    const char* texts[] = {"0", "-0", "12", "-12.5", ".5", "5.", "0.0001", "1234567.8901", "00012", "1e3", "1,234",
                           " 7", "7 ", "-", ".", "", "abc", "12.3.4", "--5", "3-4", "123456789012345678901234567890123456789",
                           "1234567890123456789012345678901234567890.5"};
    Recordset rs;
    rs.AppendColumn(QStringLiteral("v"));
    for (const char* t : texts) {
        rs.BeginRow();
        rs.AppendValue(QString::fromLatin1(t));
        rs.EndRow();
    }
    rs.Open();
    for (size_t r = 0; r < std::size(texts); ++r) {
        // The row is named by its index from 0, so the cursor need not follow the loop.
        const SqlRow row(&rs, r);
        const double want = VbVal(QString::fromLatin1(texts[r]));
        EXPECT_EQ(row.Num(0), want) << texts[r];
        // Converting a double beyond the range of int is undefined in C++, so the very long
        // numbers are compared through Num alone.
        if (std::fabs(want) < 1e9)
            EXPECT_EQ(row.Int(0), int(want)) << texts[r];
        // -0.0 equals 0.0 in a comparison, so a lost sign, as for "-0", would show only here.
        EXPECT_EQ(std::signbit(row.Num(0)), std::signbit(want)) << texts[r];
    }
    rs.MoveFirst();
    // The fetched text of row 0 is "0"; after the edit its number has to be 42.5.
    rs.SetField(0, QStringLiteral("42.5"));
    EXPECT_EQ(SqlRow(&rs, 0).Num(0), 42.5);
}
