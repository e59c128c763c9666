#pragma once
// The deletion of all work data ("작업전표 삭제"): every voucher, money row,
// note, cash-book row, estimate, order, tax invoice, production run, stock
// movement and their lines, waiting sales and parcels; balances and stock
// set to 0 with the opening rows kept; on request every customer and every
// product with the rows that belong to them. All in one transaction: a
// statement that fails leaves everything as it was.
#include "core/db/SqlValue.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class cMySQL;

namespace DataClear {
struct Step {
    QString label;  // what the log calls it
    QString sql;    // without outside values
    QString table;  // the table it needs; a step of a table the firm lacks is left out
    SqlValues values = {};
};
QList<Step> Steps(bool customers, bool products);

struct Outcome {
    bool ok = false;
    QStringList log;     // one line per step run
    QString failedStep;  // the step whose statement failed
};
// progress(done, total) after each step.
Outcome Run(bool customers, bool products, const std::function<void(int, int)>& progress = {});

// Tables of the firm's database (lower case); empty after a failure, when
// *ok (if given) is set false. db: the connection to ask (the program's
// when null).
QStringList ExistingTables(bool* ok = nullptr, cMySQL* db = nullptr);
}
