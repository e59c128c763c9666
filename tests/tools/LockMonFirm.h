#pragma once
// A small firm for month-end closing: four months of vouchers over two
// sites and two warehouses with returns, provisional lines and deliveries,
// adjustments, transfers, set making, a sale before its purchase, a lot
// below zero and a customer without a base row; and the month bases as
// text, one line a row.
#include "core/db/SvcDbFixture.h"
#include <QStringList>
#include <mysql.h>

class LockMonFirmTest : public SvcDbTest {
protected:
    void lot(const char* month, int ocode, int scode, const char* p, double price, const char* indate, double qnt)
    {
        Exec(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) "
                            "VALUES ('%1', %2, %3, '%4', %5, '%6', %7)")
                 .arg(QString::fromLatin1(month)).arg(ocode).arg(scode).arg(QString::fromLatin1(p)).arg(price)
                 .arg(QString::fromLatin1(indate)).arg(qnt));
    }
    // A stock line: side 0 purchase, 1 sale (customer V, no money).
    void stockLine(int side, const char* code, const char* date, const char* p, double qnt, double price, int gatype = 0,
                   int ocode = 1, int scode = 1)
    {
        AddLine(side, QString::fromLatin1(code), QStringLiteral("V"), QString::fromLatin1(date), qnt * price, gatype, {},
                QString::fromLatin1(p), qnt, price, ocode, scode);
    }
    void edit(const char* date, int ocode, int scode, const char* p, double qnt, double price)
    {
        Exec(QStringLiteral("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price) VALUES ('%1', %2, %3, '%4', %5, %6)")
                 .arg(QString::fromLatin1(date)).arg(ocode).arg(scode).arg(QString::fromLatin1(p)).arg(qnt).arg(price));
    }
    void move(const char* date, const char* p, double qnt, int oo, int so, int oi, int si, double price)
    {
        Exec(QStringLiteral("INSERT INTO invn_move (dealdate, ocode_o, scode_o, ocode_i, scode_i, pcode, qnt, price) "
                            "VALUES ('%1', %2, %3, %4, %5, '%6', %7, %8)")
                 .arg(QString::fromLatin1(date)).arg(oo).arg(so).arg(oi).arg(si).arg(QString::fromLatin1(p)).arg(qnt).arg(price));
    }
    void make(int code, const char* date, const char* set, double qnt, double price, int maketype,
              std::initializer_list<std::pair<const char*, double>> parts, int ocode = 1, int scode = 1)
    {
        Exec(QStringLiteral("INSERT INTO makelist_m (code, ocode, scode, dealdate, pcode, qnt, price, maketype) "
                            "VALUES (%1, %2, %3, '%4', '%5', %6, %7, %8)")
                 .arg(code).arg(ocode).arg(scode).arg(QString::fromLatin1(date)).arg(QString::fromLatin1(set)).arg(qnt)
                 .arg(price).arg(maketype));
        for (const auto& [p, q] : parts)
            Exec(QStringLiteral("INSERT INTO makelist_d (code, pcode, unitqnt, qnt) VALUES (%1, '%2', 1, %3)")
                     .arg(code).arg(QString::fromLatin1(p)).arg(q));
    }

    // January to April 2024; closing January to March builds the bases of
    // February, March and April.
    void FillFirm()
    {
        Exec("INSERT IGNORE INTO office (code, compname) VALUES (2, '지점')");
        Exec("INSERT IGNORE INTO storehouse (code, name) VALUES (2, '제2창고')");
        for (const char* c : {"C1", "C2", "C3", "C4", "V"})
            AddCustomer(QString::fromLatin1(c));
        AddBase(QStringLiteral("C1"), QStringLiteral("000000"), 0, 100);
        AddBase(QStringLiteral("C2"), QStringLiteral("000000"), 50, 0);
        AddBase(QStringLiteral("C4"), QStringLiteral("000000"), 7, 8);
        AddBase(QStringLiteral("V"), QStringLiteral("000000"), 0, 0);
        // C3 has no base row at all (made by an import, say).

        lot("000000", 1, 1, "A", 5, "0000-00-00", 10);
        lot("000000", 1, 2, "A", 6, "0000-00-00", 4);
        lot("000000", 1, 1, "B", 3, "0000-00-00", 0);
        lot("000000", 1, 1, "C", 4, "0000-00-00", -2);
        lot("000000", 2, 1, "D", 8, "0000-00-00", 6);
        lot("000000", 1, 1, "F", 2, "0000-00-00", 5);

        // January. A in site 1, warehouse 1: runs at 10, 10, 12, 10 and a
        // return at 10 that joins the last run.
        stockLine(0, "B101", "2024-01-03", "A", 5, 10);
        stockLine(0, "B102", "2024-01-04", "A", 5, 10);
        stockLine(0, "B103", "2024-01-05", "A", 2, 12);
        stockLine(0, "B104", "2024-01-06", "A", 3, 10);
        stockLine(0, "B105", "2024-01-07", "A", -1, 10);
        stockLine(0, "B106", "2024-01-08", "A", 50, 10, 1);  // provisional purchase: no lot
        stockLine(0, "B107", "2024-01-09", "A", 4, 11, 2);   // a purchase delivery: a lot
        stockLine(0, "B108", "2024-01-10", "C", 3, 4);
        stockLine(0, "B109", "2024-01-10", "D", 2, 9, 0, 2, 2);
        stockLine(1, "S101", "2024-01-20", "A", 12, 30);
        stockLine(1, "S102", "2024-01-21", "A", 99, 30, 1);  // provisional sale: takes nothing
        stockLine(1, "S103", "2024-01-22", "A", -2, 30);     // a return
        stockLine(1, "S104", "2024-01-23", "A", 1, 30, 2);   // a delivery: takes
        stockLine(1, "S105", "2024-01-15", "C", 5, 9);       // more than C has
        stockLine(1, "S106", "2024-01-16", "E", -3, 9);      // returns of a product never bought
        stockLine(1, "S107", "2024-01-17", "F", 5, 9);       // takes the lot to 0
        stockLine(1, "S108", "2024-01-18", "A", 3, 30, 0, 1, 2);
        edit("2024-01-11", 1, 2, "A", 2, 7);
        edit("2024-01-12", 1, 1, "A", -1, 0);
        move("2024-01-13", "A", 2, 1, 1, 1, 2, 9);
        move("2024-01-14", "D", 1, 2, 1, 1, 1, 8);
        make(1, "2024-01-25", "B", 2, 15, 0, {{"A", 2}, {"F", 1}});
        make(2, "2024-01-26", "B", 1, 16, 1, {{"A", 1}});   // components out only
        make(3, "2024-01-27", "B", 1, 17, 2, {{"A", 5}});   // the set in only
        // Money lines and money.
        AddLine(1, QStringLiteral("S110"), QStringLiteral("C1"), QStringLiteral("2024-01-05"), 200);
        AddLine(1, QStringLiteral("S111"), QStringLiteral("C1"), QStringLiteral("2024-01-06"), 70, 2);  // delivery: no balance
        AddLine(1, QStringLiteral("S112"), QStringLiteral("C1"), QStringLiteral("2024-01-07"), 33, 1);
        AddLine(0, QStringLiteral("B110"), QStringLiteral("C2"), QStringLiteral("2024-01-08"), 120);
        AddLine(0, QStringLiteral("B111"), QStringLiteral("C2"), QStringLiteral("2024-01-09"), -20);
        AddMoney(1, QStringLiteral("C1"), QStringLiteral("2024-01-10"), 30, 2, 1);
        AddMoney(0, QStringLiteral("C2"), QStringLiteral("2024-01-11"), 20);
        AddMoney(1, QStringLiteral("C4"), QStringLiteral("2024-01-31"), 5);

        // February: a sale before its purchase, a customer without a base.
        stockLine(0, "B201", "2024-02-02", "A", 4, 10);
        stockLine(0, "B202", "2024-02-03", "B", 3, 20, 0, 2, 2);
        stockLine(0, "B203", "2024-02-01", "F", 2, 3);
        stockLine(1, "S201", "2024-02-10", "A", 30, 30);
        stockLine(1, "S202", "2024-02-11", "D", 1, 20);
        stockLine(1, "S203", "2024-02-12", "B", 1, 40, 0, 2, 2);
        stockLine(1, "S204", "2024-02-13", "C", -1, 9);
        move("2024-02-14", "B", 1, 2, 2, 1, 1, 20);
        edit("2024-02-15", 2, 1, "D", -2, 0);
        AddLine(1, QStringLiteral("S210"), QStringLiteral("C3"), QStringLiteral("2024-02-05"), 40);
        AddMoney(1, QStringLiteral("C3"), QStringLiteral("2024-02-06"), 10, 1);
        AddLine(1, QStringLiteral("S211"), QStringLiteral("C1"), QStringLiteral("2024-02-29"), 15);

        // March, and an April line that no base counts.
        stockLine(0, "B301", "2024-03-01", "E", 5, 2);
        stockLine(1, "S301", "2024-03-31", "E", 1, 5);
        stockLine(0, "B302", "2024-03-05", "A", 6, 13);
        stockLine(1, "S302", "2024-03-20", "A", 2, 30);
        edit("2024-03-21", 1, 2, "A", -3, 0);
        make(4, "2024-03-22", "G", 1, 0, 3, {{"E", 2}});
        AddMoney(0, QStringLiteral("C2"), QStringLiteral("2024-03-10"), 40, 5);
        AddLine(1, QStringLiteral("S401"), QStringLiteral("C1"), QStringLiteral("2024-04-01"), 1000);
        stockLine(1, "S402", "2024-04-01", "A", 1, 30);
    }

    // The month bases after the opening ones as text: the customers' rows
    // by month and customer, then the lots by month in the order they were
    // made (their place among the month's lots, not the counter itself).
    QStringList BaseRows()
    {
        QStringList out;
        for (const QString& sql :
             {QStringLiteral("SELECT CONCAT_WS(' ', yyyymm, ccode, baln_buy, baln_sale) FROM cust_base"
                             " WHERE yyyymm <> '000000' ORDER BY yyyymm, ccode"),
              QStringLiteral("SELECT CONCAT_WS(' ', yyyymm, ROW_NUMBER() OVER (PARTITION BY yyyymm ORDER BY code), ocode,"
                             " scode, pcode, price, indate, qnt) FROM invn_base WHERE yyyymm <> '000000'"
                             " ORDER BY yyyymm, code")}) {
            MYSQL_RES* res = mysql_query(db.Raw(), sql.toUtf8().constData()) == 0 ? mysql_store_result(db.Raw()) : nullptr;
            EXPECT_NE(res, nullptr) << mysql_error(db.Raw());
            if (!res)
                return out;
            while (MYSQL_ROW row = mysql_fetch_row(res))
                out << QString::fromUtf8(row[0]);
            mysql_free_result(res);
        }
        return out;
    }

    // Every row of both base tables with every column (the lots' counters
    // too), for "nothing changed".
    QString AllBases()
    {
        return db.Scalar("SELECT CONCAT((SELECT COUNT(*) FROM cust_base), ':', (SELECT COUNT(*) FROM invn_base), ':',"
                         " (SELECT MD5(GROUP_CONCAT(CONCAT_WS(' ', yyyymm, ccode, baln_buy, baln_sale)"
                         "  ORDER BY yyyymm, ccode SEPARATOR '|')) FROM cust_base), ':',"
                         " (SELECT MD5(GROUP_CONCAT(CONCAT_WS(' ', code, yyyymm, ocode, scode, pcode, price, indate, qnt)"
                         "  ORDER BY code SEPARATOR '|')) FROM invn_base))");
    }

    // The bases that closing January to March 2024 of FillFirm builds, as
    // BaseRows gives them (made by the row-by-row closing of before).
    static QStringList PinnedBases()
    {
        static const char* const kPinned[] = {
            "202402 C1 0 300",
            "202402 C2 130 0",
            "202402 C3 0 0",
            "202402 C4 7 3",
            "202402 guest 0 0",
            "202402 V 674 3423",
            "202403 C1 0 315",
            "202403 C2 130 0",
            "202403 C3 0 29",
            "202403 C4 7 3",
            "202403 guest 0 0",
            "202403 V 780 4374",
            "202404 C1 0 315",
            "202404 C2 85 0",
            "202404 C3 0 29",
            "202404 C4 7 3",
            "202404 guest 0 0",
            "202404 V 868 4439",
            "202402 1 1 1 A 5 0000-00-00 0",
            "202402 2 1 2 A 6 0000-00-00 1",
            "202402 3 1 1 C 4 0000-00-00 0",
            "202402 4 2 1 D 8 0000-00-00 5",
            "202402 5 1 1 F 2 0000-00-00 0",
            "202402 6 1 1 A 10 2024-01-03 3",
            "202402 7 1 1 A 12 2024-01-05 2",
            "202402 8 1 1 A 10 2024-01-06 2",
            "202402 9 1 1 A 11 2024-01-09 4",
            "202402 10 1 1 C 4 2024-01-10 0",
            "202402 11 2 2 D 9 2024-01-10 2",
            "202402 12 1 2 A 7 2024-01-11 2",
            "202402 13 1 2 A 9 2024-01-13 2",
            "202402 14 1 1 D 8 2024-01-14 1",
            "202402 15 1 1 B 15 2024-01-25 2",
            "202402 16 1 1 B 17 2024-01-27 1",
            "202402 17 1 1 C 4 2024-01-31 -4",
            "202402 18 1 1 E 0 2024-01-31 3",
            "202402 19 1 1 F 2 2024-01-31 -1",
            "202403 1 1 2 A 6 0000-00-00 1",
            "202403 2 1 1 A 10 2024-01-03 0",
            "202403 3 1 1 A 12 2024-01-05 0",
            "202403 4 1 1 A 10 2024-01-06 0",
            "202403 5 1 1 A 11 2024-01-09 0",
            "202403 6 1 2 A 7 2024-01-11 2",
            "202403 7 1 2 A 9 2024-01-13 2",
            "202403 8 1 1 B 15 2024-01-25 2",
            "202403 9 1 1 B 17 2024-01-27 1",
            "202403 10 1 1 C 4 2024-01-31 0",
            "202403 11 2 1 D 8 0000-00-00 3",
            "202403 12 2 2 D 9 2024-01-10 2",
            "202403 13 1 1 D 8 2024-01-14 0",
            "202403 14 1 1 E 0 2024-01-31 3",
            "202403 15 1 1 F 2 2024-01-31 -1",
            "202403 16 1 1 A 10 2024-02-02 0",
            "202403 17 2 2 B 20 2024-02-03 1",
            "202403 18 1 1 F 3 2024-02-01 2",
            "202403 19 1 1 B 20 2024-02-14 1",
            "202403 20 1 1 A 10 2024-02-29 -15",
            "202403 21 1 1 C 4 2024-02-29 -3",
            "202404 1 1 2 A 6 0000-00-00 0",
            "202404 2 1 2 A 7 2024-01-11 0",
            "202404 3 1 2 A 9 2024-01-13 2",
            "202404 4 1 1 A 10 2024-02-29 0",
            "202404 5 1 1 B 15 2024-01-25 2",
            "202404 6 1 1 B 17 2024-01-27 1",
            "202404 7 2 2 B 20 2024-02-03 1",
            "202404 8 1 1 B 20 2024-02-14 1",
            "202404 9 1 1 C 4 2024-02-29 -3",
            "202404 10 2 1 D 8 0000-00-00 3",
            "202404 11 2 2 D 9 2024-01-10 2",
            "202404 12 1 1 E 0 2024-01-31 0",
            "202404 13 1 1 F 2 2024-01-31 -1",
            "202404 14 1 1 F 3 2024-02-01 2",
            "202404 15 1 1 A 13 2024-03-05 0",
            "202404 16 1 1 E 2 2024-03-01 5",
            "202404 17 1 1 G 0 2024-03-22 1",
            "202404 18 1 1 A 13 2024-03-31 -11",
        };
        QStringList out;
        for (const char* row : kPinned)
            out << QString::fromLatin1(row);
        return out;
    }
};
