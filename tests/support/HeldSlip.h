#pragma once
// Another workstation's counter slip: its statement number under the
// prefix taken as the counter's store takes it, one line of C0000003 stored
// under it, held open until told (HeldSave). Header only, for the tests
// that link the vouchers.
//
//   QString slip;
//   HeldSlip other(settings, QStringLiteral("26030301"), QStringLiteral("260303010009"), &slip);
//   ASSERT_TRUE(other.Holding());
//   other.CommitAfter(700);
#include "support/HeldSave.h"
#include "vouchers/StatementNo.h"

class HeldSlip : public HeldSave {
public:
    HeldSlip(const cMySQL::Settings& s, const QString& prefix, const QString& lineCode, QString* number)
        : HeldSave(s, [prefix, lineCode, number](SqlTransaction& tx) {
              bool ok = true;
              *number = StatementNo::Next(&tx, QStringLiteral("sale"), prefix, ok);
              const QString day = QStringLiteral("20") + prefix.left(2) + QLatin1Char('-') + prefix.mid(2, 2) + QLatin1Char('-') +
                                  prefix.mid(4, 2);
              return ok && !number->isEmpty() &&
                     tx.Execute(QStringLiteral("INSERT INTO sale (code, ocode, scode, ccode, pcode, pname, qnt, dealdate, tcode, "
                                               "deallistno) VALUES (?, 1, 1, 'C0000003', 'P00001', '볼트', 1, ?, 1, ?)"),
                                {lineCode, day, *number})
                         .Ok();
          })
    {
    }
};
