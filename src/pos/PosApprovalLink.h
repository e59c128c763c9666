#pragma once
// What ties a card approval to the money it brought in: the card receipt of
// the POS sale (receive, type 5, deallistno = the sale, bigo = the approval
// number), its reversal when the approval is cancelled, and the stored
// approval of a sale whose receipt was never written.
//
//   PosApprovalLink::CardReceipt rc;
//   if (PosApprovalLink::FindCardReceipt(agreeNo, amount, rc))
//       switch (PosApprovalLink::ReverseReceipt(rc.code)) { ... }
#include <QString>

namespace PosApprovalLink {
struct CardReceipt {
    int code = 0;
    QString ccode;
    QString dealdate;
    QString deallistno;
    double amount = 0, dc = 0, savepoint = 0, usepoint = 0;
};
// The card receipt that an approval paid: found through the sale number
// the approval was recorded with, else by the approval number and the
// amount alone. False when there is none (or the query failed).
bool FindCardReceipt(const QString& agreeNo, double amount, CardReceipt& out);

enum class Reversal { Done, ClosedMonth, Gone, Failed };
// Deletes the receipt and gives the customer's receivable (amount + dc +
// usepoint) and points (usepoint - savepoint) back, in one transaction,
// from the stored row. A receipt of a closed month is left alone.
Reversal ReverseReceipt(int receiveCode);

// The approval of the given type (0 card, 2 cash receipt) recorded for the
// sale, read back into VanReq and VanRes (card number masked), when no
// receipt row carries it yet: the approval went through but the payment
// was never saved, so the payment is saved again instead of charging the
// card a second time.
bool PendingApproval(const QString& saleNo, long tranType);

// The card company (crcard) of an approval's issuer name: found by name or
// created with the next free code. False, after the box
// "신용카드 자동생성 중 실패하였습니다.", when it cannot be created: the
// payment must then not be written with a code that names no company.
bool CardCompanyOf(const QString& issuerName, int& code, QString& name, double& feeRate);
}
