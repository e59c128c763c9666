#pragma once
// The money of one counter sale: one or two `receive` rows (cash, card)
// that carry the sale's slip number, the customer's receivable lowered by
// amount + dc + usepoint of each row and the points moved by savepoint -
// usepoint. The rows and their postings are written in one transaction, so
// that a card approval is never left with half its payment in the books:
// when anything fails nothing stands and the save can simply be repeated.
//
//   PosRecvStore::Payment p{date, ccode, slipNo};
//   p.rows.push_back(cashRow);
//   p.rows.push_back(cardRow);
//   std::vector<long> codes;
//   if (PosRecvStore::Save(p, codes)) savecode = codes.back();
#include <QString>
#include <vector>

namespace PosRecvStore {
struct Row {
    int type = 1;  // 1 cash, 5 card
    double amount = 0, dc = 0, savepoint = 0, usepoint = 0, fee = 0;
    QString subcode, submemo, bigo;
};
struct Payment {
    QString dealdate, ccode, deallistno;
    std::vector<Row> rows;
    bool points = false;  // the point feature moves the customer's points
};
// Writes every row with its postings, or none ("수정된 내용이 없거나,
// 자료저장을 실패하였습니다." after a failure). The codes of the rows, in order.
bool Save(const Payment& p, std::vector<long>& codes);
}
