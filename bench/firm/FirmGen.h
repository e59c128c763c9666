#pragma once
// A firm of realistic size for benchmarks: customers, products, years of
// sales, purchases, receipts and payments, and the month bases that month-end
// closings leave (customer balances in cust_base, and optionally stock in
// invn_base). Rows go in with multi-row INSERTs on one connection, in one
// transaction per batch; the numbers are drawn from a fixed seed, so one
// shape gives the same firm every time. The lines are the ones the program's
// roads store (the voucher's derived columns, sample issues without money).
//
// The busy customers (the first `busy` customer codes) take busyShare of the
// voucher lines between them, so a benchmark has a customer with a long
// ledger; the rest spread over the others.
#include <QString>
#include <cstdint>

struct st_mysql;

namespace FirmGen {
struct Shape {
    long long lines = 1000000;  // voucher lines: sales, purchases, receipts, payments together
    int years = 5;
    QString firstDay = QStringLiteral("2021-01-01");
    int customers = 3000;
    int products = 20000;
    int busy = 1;              // busy customers: C0000001 .. C000000n
    double busyShare = 0.04;   // their share of the lines
    bool stockBases = false;   // invn_base rows of every closed month, as the closings write them
    uint32_t seed = 1;
    int batch = 2000;          // rows per INSERT
};

struct Report {
    long long sales = 0, buys = 0, receipts = 0, payments = 0, baseRows = 0, stockRows = 0;
    QString lastClosedMonth;  // "yyyymm" of the latest month base
    double seconds = 0;
};

// Code of customer i (0-based) and of product i.
QString CustomerCode(int i);
QString ProductCode(int i);

// Fills the database the connection is on (its schema applied, no firm
// data yet). False with the server's error in *err.
bool Generate(st_mysql* conn, const Shape& shape, Report* report, QString* err);
}
