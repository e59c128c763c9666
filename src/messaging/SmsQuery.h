#pragma once
// The customer selection of the message window: six filters plus common
// conditions over the customers of the logged-in site, one statement with
// bound values. Filters 3 to 5 group by customer code, so customers that
// share a name and numbers stay apart.
//
//   SmsQuery::Params p; p.filter = SmsQuery::Balance; p.threshold = 100000;
//   QList<QStringList> rows; if (SmsQuery::Run(p, &rows)) ...   // rows hold grid columns 2..10
#include <QList>
#include <QString>
#include <QStringList>

namespace SmsQuery {
enum Filter { All = 0, Balance = 1, Anniversary = 2, NoTradeSince = 3, TradedIn = 4, LastTradeIn = 5 };

struct Params {
    int direction = 1;     // 1 sales, 0 purchases
    int typeCode = 0;      // 0: no type condition ("미지정")
    long groupCode = 0;    // 0: all groups
    QString staff;         // customer.charge, empty for any
    int filter = All;
    QString custCode;      // filter 0
    double threshold = 0;  // filter 1
    QString annivFrom, annivTo;  // filter 2
    QString lastDate;            // filter 3
    QString termFrom, termTo;    // filter 4
    QString term1From, term1To;  // filter 5
    QString prodCode;            // filters 4 and 5
    bool mobile = true, phone = false, fax = false;  // number kinds of column 7
};

// Grid columns 2 to 10 of each customer found, in name order. False after
// the database failure was reported.
bool Run(const Params& p, QList<QStringList>* rows);
// The first of the numbers that is a mobile number ("01…"), else empty.
QString MobileOf(const QStringList& numbers);
}
