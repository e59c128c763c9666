// Every column of the sale rows the voucher window stores for lines typed
// by keys: a plain line, a line of a customer whose prices include the tax,
// a discounted line, a return and a set. Whatever moves the derived columns
// of a line (cost, settlement rate, recipient, boxes) must leave these rows
// as they are.
#include "SlipWindowFixture.h"

namespace {
struct TypedLine {
    const char* code;  // the product code, as typed
    const char* qnt;
};
struct PinCase {
    const char* what;
    const char* customer;  // part of its name, as typed
    std::vector<TypedLine> lines;
    // One text per expected stored line, in the form RowText builds; the order has to be that of
    // the line codes, because the test compares the joined texts as one string.
    std::vector<const char*> rows;  // every column but code and dealtime, in code order
};

// The body runs once per PinCase, and SetUp runs before each of them, so every case starts from
// the same costs, recipient name and discount rate.
class StoredColumns : public SlipWindow, public ::testing::WithParamInterface<PinCase> {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the updates below need the database it prepares.
        SlipWindow::SetUp();
        // Without a usable database the updates are skipped; the test body meets REQUIRE_FIRM
        // before it touches any data.
        if (!db.Ok())
            return;
        // Known average costs make the cost column predictable: 3 of P00001 give 3 x 700 = 2100,
        // and one set P00003 gives 2600.
        Exec("UPDATE product_d SET avecost = 700 WHERE pcode = 'P00001' AND ocode = 1");
        Exec("UPDATE product_d SET avecost = 2600 WHERE pcode = 'P00003' AND ocode = 1");
        // This name has to come back as decname in the rows of C0000002, while the other two
        // customers store an empty one.
        Exec("UPDATE customer SET recename = '동해 물류팀' WHERE code = 'C0000002'");
        Exec("UPDATE customer SET sale_dc = 10 WHERE code = 'C0000003'");
    }
};

// A stored row as one text: name=value of every column but the line code,
// the row number the database gives and the moment it was typed.
QString RowText(FirmTest& t, const QString& where)
{
    // SELECT * takes the columns in table order, so a column added, dropped or moved in the sale
    // table changes every expected text below, even if the window behaves as before.
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT * FROM sale WHERE ") + where + QStringLiteral(" ORDER BY code"));
    QStringList rows;
    // A failed query yields a text that equals no expected row, so it shows up as a mismatch
    // instead of passing for an empty result.
    if (!q.Ok())
        return QStringLiteral("query failed");
    for (const SqlRow& r : q.Rows()) {
        QStringList cells;
        for (int i = 0; i < q.Records()->FieldCount(); ++i) {
            const QString name = q.Records()->FieldName(i);
            if (name == QLatin1String("code") || name == QLatin1String("rowno") || name == QLatin1String("dealtime"))
                continue;
            cells << name + QLatin1Char('=') + r.Text(i);
        }
        rows << cells.join(QLatin1Char(';'));
    }
    return rows.join(QLatin1Char('\n'));
}
}

TEST_P(StoredColumns, EveryColumnOfTheTypedLines)
{
    REQUIRE_FIRM();
    const PinCase& c = GetParam();
    FrmSlip_sale* f = OpenOnCustomer(QString::fromUtf8(c.customer));
    fpSpread* sp = f->spList();
    const QString ccode = f->fbCust()->CODE();
    // An empty code would make the query below look for ccode = '' and hide the real cause, a
    // customer that was not found.
    ASSERT_FALSE(ccode.isEmpty());
    for (const TypedLine& l : c.lines) {
        // The last row is the input line. Typing the product stores the line and moves the cursor
        // to its quantity, so the second TypeInCell needs no cell of its own.
        ASSERT_TRUE(sp->SetActiveCell(SlipCol::PName, sp->MaxRows()));
        TypeInCell(sp, QString::fromLatin1(l.code));
        TypeInCell(sp, QString::fromLatin1(l.qnt));
    }
    QStringList expected;
    for (const char* r : c.rows)
        expected << QString::fromUtf8(r);
    // Comparing the whole joined text also catches a surplus or missing row, not just a wrong
    // column.
    EXPECT_EQ(RowText(*this, QStringLiteral("ccode = '%1'").arg(ccode)), expected.join(QLatin1Char('\n')));
}

// The amounts follow the customer. C0000002 keeps 3 x 1000 = 3000 as total and splits it into 2727
// and 273; C0000001 gets 200 tax on top of 2000; C0000003 loses 10 percent, 4000 - 400 = 3600. A
// return negates quantity, amount, tax, total and cost alike: -1818, -182, -2000 and -1400. The
// date 2026-12-16 is part of each text, so the rows hold just as long as the window opens on that
// day.
INSTANTIATE_TEST_SUITE_P(
    Voucher, StoredColumns,
    ::testing::Values(PinCase{"plain", "동해", {{"P00001", "3"}},
                              {"ocode=1;ccode=C0000002;scode=1;pcode=P00001;pname=볼트;pnorm=M6;qnt=3;weight=0;price=1000;amount=2727;tax=273;dc=0;total=3000;dealdate=2026-12-16;charge=01;regucode=01;boxqnt=0;piceqnt=0;delcarcode=0;cartage=0;tcode=1;gcode=0;gatype=0;prnbigo=;deallistno=;taxlistno=;"
                          "cost=2100;countrate=100;countamt=0;chargerate=0;tradetype=0;c_deliver=1;c_market=1;packageno=;receipttype=0;proof=;message=;decname=동해 물류팀;detel=;dehp=;dezip=;deaddr1=;deaddr2=;location=;bigo=;setcode=;agohouse=;receipt_ox=;invoiceno=;checkno=;print_ox=0;print2_ox=0;readycode=0"}},
                      PinCase{"taxIncluded", "한빛", {{"P00001", "2"}},
                              {"ocode=1;ccode=C0000001;scode=1;pcode=P00001;pname=볼트;pnorm=M6;qnt=2;weight=0;price=1000;amount=2000;tax=200;dc=0;total=2200;dealdate=2026-12-16;charge=01;regucode=01;boxqnt=0;piceqnt=0;delcarcode=0;cartage=0;tcode=1;gcode=0;gatype=0;prnbigo=;deallistno=;taxlistno=;"
                          "cost=1400;countrate=100;countamt=0;chargerate=0;tradetype=0;c_deliver=1;c_market=1;packageno=;receipttype=0;proof=;message=;decname=;detel=;dehp=;dezip=;deaddr1=;deaddr2=;location=;bigo=;setcode=;agohouse=;receipt_ox=;invoiceno=;checkno=;print_ox=0;print2_ox=0;readycode=0"}},
                      PinCase{"discount", "서해", {{"P00001", "4"}},
                              {"ocode=1;ccode=C0000003;scode=1;pcode=P00001;pname=볼트;pnorm=M6;qnt=4;weight=0;price=1000;amount=4000;tax=0;dc=400;total=3600;dealdate=2026-12-16;charge=01;regucode=01;boxqnt=0;piceqnt=0;delcarcode=0;cartage=0;tcode=1;gcode=0;gatype=0;prnbigo=;deallistno=;taxlistno=;"
                          "cost=2800;countrate=100;countamt=0;chargerate=0;tradetype=0;c_deliver=1;c_market=1;packageno=;receipttype=0;proof=;message=;decname=;detel=;dehp=;dezip=;deaddr1=;deaddr2=;location=;bigo=;setcode=;agohouse=;receipt_ox=;invoiceno=;checkno=;print_ox=0;print2_ox=0;readycode=0"}},
                      PinCase{"return", "동해", {{"P00001", "-2"}},
                              {"ocode=1;ccode=C0000002;scode=1;pcode=P00001;pname=볼트;pnorm=M6;qnt=-2;weight=0;price=1000;amount=-1818;tax=-182;dc=0;total=-2000;dealdate=2026-12-16;charge=01;regucode=01;boxqnt=0;piceqnt=0;delcarcode=0;cartage=0;tcode=1;gcode=0;gatype=0;prnbigo=;deallistno=;taxlistno=;"
                          "cost=-1400;countrate=100;countamt=0;chargerate=0;tradetype=0;c_deliver=1;c_market=1;packageno=;receipttype=0;proof=;message=;decname=동해 물류팀;detel=;dehp=;dezip=;deaddr1=;deaddr2=;location=;bigo=;setcode=;agohouse=;receipt_ox=;invoiceno=;checkno=;print_ox=0;print2_ox=0;readycode=0"}},
                      PinCase{"set", "동해", {{"P00003", "1"}},
                              {"ocode=1;ccode=C0000002;scode=1;pcode=P00003;pname=공구세트;pnorm=;qnt=1;weight=0;price=5000;amount=4545;tax=455;dc=0;total=5000;dealdate=2026-12-16;charge=01;regucode=01;boxqnt=0;piceqnt=0;delcarcode=0;cartage=0;tcode=1;gcode=0;gatype=0;prnbigo=;deallistno=;taxlistno=;"
                          "cost=2600;countrate=100;countamt=0;chargerate=0;tradetype=0;c_deliver=1;c_market=1;packageno=;receipttype=0;proof=;message=;decname=동해 물류팀;detel=;dehp=;dezip=;deaddr1=;deaddr2=;location=;bigo=;setcode=;agohouse=;receipt_ox=;invoiceno=;checkno=;print_ox=0;print2_ox=0;readycode=0"}}),
    CaseName<PinCase>);
