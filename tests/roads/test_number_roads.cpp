// Every number the program makes from the highest one stored under a
// prefix (the day's and the user's): statement numbers of the sales, the
// stock moves and the free statements, the counter's slip and hold numbers,
// estimates, sample issues, both layouts of tax invoices, waybill booking
// numbers, imported codes and product classes. Beside the program's own
// top stand numbers of another form under the same prefix (an import's,
// an older program's), one above the prefix's range of serials and one
// inside it, where only the form tells it apart: each road passes over them
// and follows its own top, where reading one as the top gave a number
// stored already, a serial run out or a failure.
#include "NumberFirm.h"
#include "documents/StatementNumbering.h"
#include "documents/TaxList.h"
#include "estimates/EstimateBook.h"
#include "import/ImportFrame.h"
#include "masters/ProdClassTree.h"
#include "pos/PosStore.h"
#include "stockmove/StockMoveStore.h"
#include "waybill/WaybillSerial.h"
#include <functional>

namespace {
const QString kDate = QStringLiteral("2026-12-16");

class NumberRoads : public NumberFirm {};
}

TEST_F(NumberRoads, EachRoadPassesOverANumberOfAnotherFormUnderItsPrefix)
{
    REQUIRE_FIRM();
    // A class of the level added under the parent: its code, or its path.
    auto addedClass = [](int level, const char* parent, bool path) {
        return [=] {
            ProdClassTree::NewClass c;
            EXPECT_TRUE(ProdClassTree::AddClass(level, QString::fromLatin1(parent), QStringLiteral("새 분류"), c));
            return path ? c.fullpath : c.code;
        };
    };
    const struct Case {
        const char* what;
        QStringList rows;              // the own top and numbers of another form
        std::function<QString()> next;  // the road's next number
        const char* want;
    } cases[] = {
        {"sales statement",
         {SaleRow("261216010001", "261216010003"), SaleRow("261216010002", "26121601A001"),
          SaleRow("261216010005", "2612160100A1")},
         [] { return StatementNumbering::GetNextDealNo(kDate, QStringLiteral("sale")); },
         "261216010004"},
        {"stock move statement",
         {"INSERT INTO invn_move (dealdate, ocode_o, scode_o, ocode_i, scode_i, pcode, qnt, deallistno) VALUES "
          "('2026-12-16', 1, 1, 1, 2, 'P00001', 1, '261216010003'), ('2026-12-16', 1, 1, 1, 2, 'P00001', 1, '26121601A001'), "
          "('2026-12-16', 1, 1, 1, 2, 'P00001', 1, '2612160100A1')"},
         [] { return StatementNumbering::GetNextDealNo(kDate, QStringLiteral("invn_move")); },
         "261216010004"},
        {"free statement beside the sales",
         {"INSERT INTO deallist_m (dealno, ccode, dealdate) VALUES ('261216010003', 'C0000001', '2026-12-16'), "
          "('26121601A001', 'C0000001', '2026-12-16'), ('2612160100A1', 'C0000001', '2026-12-16')"},
         [] { return StatementNumbering::GetNextDealNo(kDate, QStringLiteral("sale")); },
         "261216010004"},
        {"counter slip",
         {SaleRow("261216010001", "261216010003"), SaleRow("261216010002", "26121601A001"),
          SaleRow("2612160100A1", "2612160100A1")},
         [] {
             std::vector<PosLine> lines{Bolt()};
             QString slip;
             EXPECT_TRUE(PosStore::SaveSlip(PosHead{kDate, QStringLiteral("C0000001"), 1}, lines, QString(), slip));
             return slip;
         },
         "261216010004"},
        {"counter hold",
         {"INSERT INTO salehold (holdno, seq, scode, dealdate, ccode, pcode, qnt) VALUES "
          "('10150103', 1, 1, '2026-12-16', 'C0000001', 'P00001', 1), ('101501A1', 1, 1, '2026-12-16', 'C0000001', 'P00001', 1), "
          "('1015010A', 1, 1, '2026-12-16', 'C0000001', 'P00001', 1)"},
         [] {
             QString hold;
             EXPECT_TRUE(PosStore::HoldSale(PosHead{kDate, QStringLiteral("C0000001"), 1}, {Bolt()}, QString(), hold));
             return hold;
         },
         "10150104"},
        {"estimate",
         {"INSERT INTO estimate_m (code, ocode, ccode, estidate) VALUES ('261216010003', 1, 'C0000001', '2026-12-16'), "
          "('26121601A001', 1, 'C0000001', '2026-12-16'), ('2612160100A1', 1, 'C0000001', '2026-12-16')"},
         [] {
             EstimateHeader h;
             h.ccode = QStringLiteral("C0000001");
             h.estidate = kDate;
             EstimateLine l;
             l.pcode = QStringLiteral("P00001");
             l.pname = QStringLiteral("볼트");
             l.qnt = 1;
             l.price = l.amount = 1000;
             QString code;
             int seq = 0;
             EXPECT_TRUE(EstimateBook::SaveNewLine(code, h, l, seq));
             return code;
         },
         "261216010004"},
        {"sample issue",
         {SaleRow("261216010003", ""), SaleRow("26121601A001", ""), SaleRow("2612160100A1", "")},
         [] {
             StockMove::SampleIssue s;
             s.dealdate = kDate;
             s.ccode = QStringLiteral("C0000001");
             s.pcode = QStringLiteral("P00001");
             s.qnt = 1;
             EXPECT_EQ(StockMove::AddSample(s), StockMove::Outcome::Done);
             return s.code;
         },
         "261216010004"},
        {"tax invoice of the sales (serial before the user)",
         {"INSERT INTO taxlist_m (code, issuedate) VALUES ('261216000301', '2026-12-16'), ('26121601A001', '2026-12-16'), "
          "('261216ZZ0001', '2026-12-16')"},
         [] { return TaxList::NextSalesCode(kDate, QStringLiteral("01")); },
         "261216000401"},
        {"tax invoice typed in (serial after the user)",
         {"INSERT INTO taxlist_m (code, issuedate) VALUES ('261216010003', '2026-12-16'), ('26121601A001', '2026-12-16'), "
          "('2612160100A1', '2026-12-16')"},
         [] { return TaxList::NextManualCode(kDate, QStringLiteral("01")); },
         "261216010004"},
        {"waybill booking number",
         {SaleRow("261216010001", ""), SaleRow("261216010002", ""),
          "UPDATE sale SET checkno = '2612160003' WHERE code = '261216010001'",
          "UPDATE sale SET checkno = '26121601999' WHERE code = '261216010002'"},
         [] {
             const WaybillSerial::Drawn d = WaybillSerial::Draw(QStringLiteral("01"), QDate(2026, 12, 16), 1);
             EXPECT_TRUE(d.ok) << d.message.toStdString();
             return d.ok ? QString::number(d.first) : QString();
         },
         "4"},
        {"imported customer code",
         {"INSERT INTO customer (code, compname) VALUES ('00000005', '가'), ('0000009X', '나'), ('A0000099', '다')"},
         [] { return ImportFrame::NextDigitCode(QStringLiteral("customer"), QStringLiteral("code"), 8); },
         "00000006"},
        {"product class code",
         {"INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0001', '대', 0, '01000000'), ('0002', '중', 1, '01010000'), "
          "('0005', '소', 2, '01010005'), ('A001', '가져온 분류', 2, '0101A001'), ('000A', '가져온 분류', 2, '0101000A')"},
         addedClass(2, "0101", false),
         "0006"},
        {"middle class number",
         {"INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0001', '대', 0, '01000000'), ('0002', '중', 1, '01030000'), "
          "('B001', '가져온 중분류', 1, '01AB0000'), ('B002', '가져온 중분류', 1, '0109A000')"},
         addedClass(1, "01", true),
         "01040000"},
    };
    // The rows of every case go again after it, the fixture firm's with them.
    const char* const cleared[] = {"sale", "invn_move", "deallist_m", "salehold", "estimate_d", "estimate_m", "taxlist_m",
                                   "waybill_serial", "pclass"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : cleared)
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Exec("DELETE FROM customer WHERE code LIKE '000%'");
        for (const QString& r : c.rows)
            Exec(r);
        TestEnv::Clear();
        EXPECT_EQ(c.next(), QString::fromLatin1(c.want));
        EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().first().prompt.toStdString();
    }
}
