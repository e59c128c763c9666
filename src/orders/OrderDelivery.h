#pragma once
// Delivery of order lines: one processing of a line (delivered or
// cancelled quantity, and what becomes of the rest), and the batch
// delivery of every wholly open line of an order. A delivered quantity can
// become a purchase or sales voucher line, stored and posted by the
// voucher's own store (SlipBatch) in the same transaction as the order
// line, so a line is never marked without its voucher nor posted twice: the
// transaction reads the line under its lock and gives up when it is no
// longer as the dialog showed it.
#include <QString>
#include <vector>

// The order line as the delivery dialog shows it.
struct DeliveryLine {
    long ordno = 0;
    int seq = 0, parentseq = 0;
    int part = 1, route = 0;
    QString ccode, cname, orddate, deldate, headerBigo;
    QString pcode, pname, pnorm, bigo;
    double ordqnt = 0, price = 0, delqnt = 0;
    int deltype = 0;
    bool hasChildren = false;
    double childSum = 0;
    int gcode = 0;
    QString slipcode;  // the voucher line of a one-step delivery
    // What is still open: ordqnt less the processed quantity.
    double Open() const { return ordqnt - (hasChildren ? childSum : delqnt); }
};

struct DeliveryInput {
    int busiMode = 1;
    QString date;          // processing date
    double qnt = 0;
    int delType = 0;       // 0 "납품", 1 "취소"
    int endType = 0;       // 0 "미납", 1 "취소", 2 "보관", 3 "연기"
    QString delayDate;     // with "연기"
    bool makeSlip = true;  // the voucher switch
    int scode = 1;
    QString slipDate;
    bool ship = false;     // the shipment switch
};

struct DeliveryResult {
    QString result;        // "YYYY-MM-DD c remain"
    int code = 0;          // the processing code written
    int newSubSeq = 0;     // the child line written, 0 none
    double delQnt = 0;
    double remain = 0;
    QString slipCode;      // the voucher line written, empty none
    long newOrdNo = 0;     // the order of a held or postponed remainder
};

// One voucher line as the deliveries write it.
struct DeliverySlip {
    int busiMode = 1;
    QString ccode, pcode, pname, pnorm, bigo, date;
    double qnt = 0, price = 0, amount = 0;
    int scode = 1, gcode = 0;
};

namespace OrderDelivery {
// Reads the line (false when there is none).
bool LoadLine(long ordno, int seq, DeliveryLine& out);
// The delivery of the dialog's OK: checks, then one transaction. False
// after a message; nothing is written then.
bool Deliver(const DeliveryLine& line, const DeliveryInput& in, DeliveryResult& out);
// A month "yyyymm" of a date text that is not later than the closing month.
bool InClosedMonth(const QString& date);
void ShowClosedMonth();
// Supply, tax and total of an amount for the customer and product; false
// (after a message) when the tax rounding setting is unknown.
bool SplitTax(const QString& ccode, const QString& pcode, double amount, double& supply, double& tax, double& total);

struct BatchLine {
    int row = 0;   // grid row, for the caller
    int seq = 0;
    QString pcode, pname, pnorm, bigo;
    double qnt = 0, price = 0, amount = 0;
};
enum class BatchOutcome { Done, Skipped, Stop };
// One wholly open line of the batch: its voucher line and its state 1 in
// one transaction. Skipped when the voucher line cannot be written (a
// message was shown), Stop when the line is no longer wholly open.
BatchOutcome DeliverWhole(long ordno, int busiMode, const QString& ccode, int gcode, const BatchLine& l,
                          const QString& date, int scode, QString* slipCode = nullptr);
}
