#pragma once
// Statement numbers: yymmdd of the statement's first line, the two-character
// user code and a four-digit serial, written into deallistno of the lines
// (sale or invn_move) and of the customer's receipts of the first day. Sales
// statements share one series with the free-form statements (deallist_m).
//
// Numbers are made under one server lock for all workstations, and each
// stamping, undo or cancel runs in one transaction: either all the ticked
// lines get their numbers or none does.
#include <QList>
#include <QPair>
#include <QString>

class fpSpread;

namespace StatementNumbering {
// How long a run waits for another workstation's numbering (seconds).
inline int LockWaitSeconds = 20;

// Named locks are server-wide: the name carries the database so that two
// firms on one server never wait for each other.
inline constexpr const char* LockName = "LEFT(CONCAT(DATABASE(), '.deallistno'), 64)";

// Serialises the making and stamping of numbers across workstations; a
// free-form statement holds it while it takes its number and stores its
// header. Held() is false when another run kept it past LockWaitSeconds.
class NumberLock {
public:
    NumberLock();
    ~NumberLock();
    NumberLock(const NumberLock&) = delete;
    NumberLock& operator=(const NumberLock&) = delete;
    bool Held() const { return m_held; }

private:
    bool m_held = false;
};

// The next number for lines of table dated date; empty when the serial would
// pass 9999 (after the overflow box). Outside a stamping it is a proposal.
QString GetNextDealNo(const QString& date, const QString& table);
// "yymmdd-UU-SSSS", as the sales voucher shows a number.
QString VoucherForm(const QString& no);
// "  UU-SSSS": the last six characters as the statements print them.
QString PrintForm(const QString& no);

// (line code, number) of each line a run stamped or cleared.
using Stamps = QList<QPair<QString, QString>>;

// Numbers the ticked unissued line rows of the list, one number per
// statement group (column 2, and column 4 when perDay); stamps the customer's
// unnumbered receipts of the group's first day (sales). Column 3 of the
// stamped rows shows the number afterwards. False (nothing stamped, after a
// box) when a line was changed meanwhile or the serial ran out.
bool SetDealListNo(fpSpread* sp, const QString& table, bool perDay, Stamps* stamped);
// Reprint: stamps the still unnumbered receipts of the ticked statements.
bool SetRecvDealListNo(fpSpread* sp, const QString& table);
// Takes the numbers of the ticked statements back (preview closed).
bool ClearDealListNo(fpSpread* sp, const QString& table);
// Cancels the ticked issued lines one by one; their statement's receipts
// lose the number too.
bool DelDealListNo(fpSpread* sp, const QString& table, Stamps* cleared);
}
