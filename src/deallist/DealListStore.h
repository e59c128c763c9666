#pragma once
// The records of free-form statements (deallist_m, deallist_d): a header
// stored with its first line, single header columns, line writes, loading,
// the list of stored statements and the deletions. The statement number is
// drawn from the series the sales statements use, under their lock.
//
//   DealHeader h; h.ocode = 1; h.ccode = "C0000001"; h.dealdate = "2026-12-17";
//   long code = 0; QString no;
//   DealListStore::InsertLine(code, no, h, 1, line);          // header + line 1
//   DealListStore::UpdateLine(code, 1, line);                  // Done / NoChange / ...
//   DealListStore::DeleteLine(code, 1);                        // later lines move up
//
// Failures are told to the user here (message boxes); callers put the screen back.
#include <QList>
#include <QString>

struct DealHeader {
    QString dealno, ccode, dealdate, taxlistno, bigo;
    int ocode = 1;
    double prebaln = 0, curbaln = 0;
};

struct DealLine {
    int seq = 0;
    QString pname, unit, pcode;
    double qnt = 0, price = 0, amount = 0, tax = 0;
};

struct DealListRow {
    long code = 0;
    QString dealdate, compname;
    int lines = 0;
    double total = 0;
};

struct DealListFilter {
    QString from, to;  // both given: only dates between them
    QString ccode;     // only this customer
    int ocode = 0;     // only this site; 0 all
};

namespace DealListStore {
// "00-0000": the user code and serial of a statement number, as the window shows it.
QString ShownNo(const QString& dealno);

enum class Write { Done, NoChange, Missing, Failed };

// A new line. With code 0 the header goes in first, numbered for its date
// (dealno and code come back filled), header and line both or neither.
bool InsertLine(long& code, QString& dealno, const DealHeader& h, int seq, const DealLine& l);
// The line seq of a stored statement. NoChange: the line holds these values
// already; Missing (after a box): the line is gone.
Write UpdateLine(long code, int seq, const DealLine& l);
// One header column: "ocode", "dealdate", "bigo", "prebaln" or "curbaln";
// quoted columns take the text, the others its number.
Write UpdateMaster(long code, const QString& field, const QString& value, bool bQuote);

bool Load(long code, DealHeader& h, QList<DealLine>& lines, bool* found);
QList<DealListRow> List(const DealListFilter& f, bool* ok = nullptr);

// The statement with its lines.
bool DeleteStatement(long code);
enum class LineDelete { Line, Statement, Failed };
// Line seq; the later lines move up one number. The only line takes the
// statement with it.
LineDelete DeleteLine(long code, int seq);
}
