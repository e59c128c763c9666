#pragma once
// Posting into balances and stock, the opening rows of new customers and
// products, the month-base row writers, the user log and the stock alert.
// (Further members of modMain_SQL_Trans live in the files
// modMain_SQL_Trans_*.h of this folder.)
//
// Every change is relative (a column set to itself plus the change), so
// postings of several workstations commute. A stock change aimed at a
// product, site and warehouse that has no invn_real row yet creates that row,
// so no movement is lost (also for a code that no master holds).
//
// A voucher's lines and their postings are written in one transaction
// (SlipPosting): the voucher window writes the line, adds the line's
// effects and posts them before it commits, so that a line never stands
// without its posting nor a posting without its line.
//
//   SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
//       if (!tx.Execute("INSERT INTO sale ...", {...}).Ok()) return false;
//       SlipPosting post;
//       post.AddLine(1, line, +1);              // balance, stock, set making, last trade
//       return post.Post(tx);                   // in the fixed lock order
//   });                                         // stock alerts run after the commit
//
// Lock order of every posting transaction, so that two workstations never
// wait for each other in a cycle: the products' site rows a save derives a
// figure from first (modMain_SQL::LockSiteRows: a sale's cost, a purchase's
// average cost), then voucher lines (the caller's own statements, lines in
// code order), customers in code order, set-making runs, stock rows in
// (product, site, warehouse) order, and last the average cost written into
// the site rows held. No row is read under a shared lock before it is
// changed.
#include <QList>
#include <QPair>
#include <QString>
#include <map>
#include <set>
#include <tuple>
#include <vector>

class QObject;
class SqlTransaction;

namespace modMain_SQL_Trans {
// ---- single postings (each joins an open transaction) ----
// Adds fAmount to the receivable (nKind not 0) or payable (nKind 0).
void UpdateCustBaln(const QString& sCCode, double fAmount, long nKind);
void UpdateCustPoint(const QString& sCCode, double fPoint);
// Adds fQnt to the stock of the product in warehouse nSCode of site nOCode
// (-1 the logged-in site), then runs the stock alert when it is on.
void UpdateInvnReal(const QString& sPCode, double fQnt, int nSCode, int nOCode, bool bToBoard);

// ---- a whole voucher or money line ----
// One line of `sale` (nKind 1) or `buy` (nKind 0) as the posting needs it.
struct SlipLine {
    QString ccode;
    QString pcode;
    double qnt = 0;
    double total = 0;  // amount + tax - dc
    int gatype = 0;
    int scode = 1;
    int ocode = -1;    // -1: the logged-in site
    QString dealdate;  // "YYYY-MM-DD": set making and the last trade date
    int bmanage = -1;  // product_m.bmanage; -1 read when the set rule needs it
};

// The effects of one or more voucher lines, gathered and then written with
// as few statements as the rules allow: one change per customer, one stock
// statement for every product, site and warehouse touched, one set-making
// change per run, one average-cost recomputation per purchased product.
class SlipPosting {
public:
    explicit SlipPosting(bool bToBoard = false) : m_toBoard(bToBoard) {}

    // A saved line (nSign 1) or a line taken back (-1) of side nKind: the
    // balance and stock by the balance rule, the set making of a sold set
    // while set making is on, the average cost of a purchased product, and
    // for a saved line the customer's last trade date.
    void AddLine(long nKind, const SlipLine& line, int nSign);
    // Parts of it, for callers that post other movements.
    void AddBalance(long nKind, const QString& sCCode, double fAmount);
    void AddStock(const QString& sPCode, int nOCode, int nSCode, double fQnt);
    void AddLastTrade(const QString& sCCode, const QString& sDate);
    void AddSetMaking(const QString& sDate, const QString& sPCode, double fQnt, int nOCode, int nSCode);
    void AddAveCost(const QString& sPCode, int nOCode);
    // The day of a movement posted without a line (a stock move, say): a
    // posting into a month a closing of another workstation is building, or
    // has closed meanwhile, is refused (JobGuard::MeetClosing).
    void AddDate(const QString& sDate);
    // Whether the average cost is recomputed for purchases (default yes).
    void SetAveCost(bool b) { m_aveCost = b; }

    bool Empty() const;
    // Writes everything inside the open transaction; false when a statement
    // failed (the transaction then rolls back). The stock alert of every
    // stock row changed runs once, after the outermost commit.
    bool Post(SqlTransaction& tx);

    // What was gathered (tests and the stress check).
    double Balance(long nKind, const QString& sCCode) const;
    double StockChange(const QString& sPCode, int nOCode, int nSCode) const;

private:
    using StockKey = std::tuple<QString, int, int>;           // product, site, warehouse
    using RunKey = std::tuple<QString, int, int, QString>;    // date, site, warehouse, set
    struct CustChange {
        double buy = 0, sale = 0;
        QString lastTrade;
    };
    bool resolveSets(SqlTransaction& tx);
    bool postCustomers(SqlTransaction& tx);
    bool postRuns(SqlTransaction& tx);
    bool postStock(SqlTransaction& tx);
    bool postAveCost(SqlTransaction& tx);

    struct PendingStock {  // a line's stock whose product is yet to be told apart from a set
        long kind;
        StockKey key;
        double qnt;
        QString date;
        int bmanage;
    };
    bool m_toBoard = false;
    bool m_aveCost = true;
    std::map<QString, CustChange> m_cust;
    std::vector<PendingStock> m_lineStock;
    std::map<StockKey, double> m_stock;
    std::map<RunKey, double> m_runs;
    std::set<std::pair<QString, int>> m_aveCostOf;
    QString m_earliest;  // earliest day of what is posted ("" none)
};

// Posts a saved line (nSign 1) or takes back a deleted one (nSign -1) in one
// transaction (joining an open one); the stock alert follows once it is
// committed. False when nothing was posted.
bool PostSlipLine(long nKind, const SlipLine& line, int nSign = 1, bool bToBoard = false);
// An edited line: the old line's effects out and the new line's in, in one
// transaction.
bool RepostSlipLine(long nKind, const SlipLine& oldLine, const SlipLine& newLine, bool bToBoard = false);
// A receipt (nKind 1) or payment (nKind 0) lowers the balance by
// amount + dc + usepoint; nSign -1 takes a deleted one back.
bool PostMoneyLine(long nKind, const QString& sCCode, double fAmount, double fDC, double fUsePoint,
                   int nSign = 1);

// ---- month bases and current-stock rows ----
// An empty sYYYYMM is the current month.
void InsertCustBase(const QString& sCCode, double fBalnBuy, double fBalnSale, const QString& sYYYYMM);
// The opening row of a new customer and a row for every base month made
// by closing, all with the given balances.
void CreateCustBase(const QString& sCCode, double fBalnBuy, double fBalnSale);
void InsertInvnBase(const QString& sPCode, int nOCode, int nSCode, const QString& sYYYYMM,
                    const QString& sInDate, double fPrice, double fQnt);
void InsertInvnReal(const QString& sPCode, int nOCode, int nSCode, double fQnt);
// The opening lots and current-stock rows of a new product for every site
// and warehouse; fOpenQnt lands in warehouse 1 of the logged-in site. pbar,
// when given, is a progress bar (its maximum, value and visible properties).
void CreateProdInvn(const QString& sPCode, double fPrice, QObject* pbar, double fOpenQnt);
// The same with the (site, warehouse) pairs read once before (ProdInvnStores),
// for a run that makes many products.
void CreateProdInvn(const QString& sPCode, double fPrice, QObject* pbar, double fOpenQnt, const QList<QPair<int, int>>& stores);
QList<QPair<int, int>> ProdInvnStores();
// The same rows of many new products inside tx, one statement a table.
struct NewProdInvn {
    QString pcode;
    double price = 0, openQnt = 0;
};
bool CreateProdInvnRows(SqlTransaction& tx, const std::vector<NewProdInvn>& products, const QList<QPair<int, int>>& stores);

// ---- user log ----
// One userlog line for the logged-in user; nothing for "00" or while the
// user-log feature is off.
void WriteUserLog(const QString& sBigo);

// ---- stock alert ----
// Warns when a stock-managed product has run out or fallen below its safe
// minimum; nSCode 0 or less counts every warehouse. bToBoard: notice board
// only, no box.
void AlertStock(const QString& sPCode, int nOCode, int nSCode, bool bToBoard);
}
