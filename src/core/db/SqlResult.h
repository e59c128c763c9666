#pragma once
// What a bound query or execute gives back: failure, "no row changed" and
// success told apart, with the server's error number and text.
//
//   SqlResult r = modMySQL_Func::Execute("UPDATE office SET compname = ? WHERE code = ?", {name, code});
//   if (r.Failed())       r.Report("cmdSave_Click", ErrObjKind::Form, "FrmOffice");   // Error 1062 (...) ...
//   else if (r.NoChange()) modMsgBox::MsgInfo("수정된 내용이 없습니다.");
//
//   SqlResult q = modMySQL_Func::Query("SELECT code, name, qty FROM t WHERE ocode = ?", {site});
//   const int cCode = q.Col("code"), cQty = q.Col("qty");   // names looked up once
//   for (const SqlRow& row : q.Rows())
//       use(row.Text(cCode), row.Num(cQty));
//
// Status: Done (ran; an execute changed rows), NoChange (an execute changed
// none), Failed (the server refused it, the connection was lost before it
// ran, or it was not allowed), Unknown (the reply of a statement that
// changes data was lost: it may have run; read back before doing it again).
#include "core/db/Recordset.h"
#include "core/util/ErrorReport.h"
#include <QString>
#include <cstdint>

class SqlRow {
public:
    SqlRow(const Recordset* rs, size_t row) : m_rs(rs), m_row(row) {}
    // Values by 0-based position (from SqlResult::Col) or by name; an
    // unknown name raises VbError 3265.
    QString Text(int col) const { return m_rs->Value(m_row, col); }
    // The same without a copy, valid while the result is unchanged.
    QStringView View(int col) const { return m_rs->View(m_row, col); }
    QString Text(const QString& name) const { return Text(colOf(name)); }
    int Int(int col) const;
    int Int(const QString& name) const { return Int(colOf(name)); }
    long long Long(int col) const;
    double Num(int col) const;
    double Num(const QString& name) const { return Num(colOf(name)); }
    QString operator[](int col) const { return Text(col); }
    QString operator[](const QString& name) const { return Text(name); }
    size_t Index() const { return m_row; }

private:
    int colOf(const QString& name) const;
    const Recordset* m_rs;
    size_t m_row;
};

// The rows of a query as a range of SqlRow.
class SqlRowRange {
public:
    class iterator {
    public:
        iterator(const Recordset* rs, size_t r) : m_rs(rs), m_r(r) {}
        SqlRow operator*() const { return SqlRow(m_rs, m_r); }
        iterator& operator++() { ++m_r; return *this; }
        bool operator!=(const iterator& o) const { return m_r != o.m_r; }
    private:
        const Recordset* m_rs;
        size_t m_r;
    };
    explicit SqlRowRange(const Recordset* rs) : m_rs(rs) {}
    iterator begin() const { return iterator(m_rs, 0); }
    iterator end() const { return iterator(m_rs, m_rs ? m_rs->TotalRows() : 0); }
private:
    const Recordset* m_rs;
};

class SqlResult {
public:
    enum class Status { Done, NoChange, Failed, Unknown };

    SqlResult() = default;
    static SqlResult Failure(long number, const QString& text, const QString& sql = {});
    // The same outcome without the rows.
    SqlResult StatusCopy() const;

    Status status() const { return m_status; }
    bool Ok() const { return m_status == Status::Done || m_status == Status::NoChange; }
    bool Failed() const { return m_status == Status::Failed; }
    bool NoChange() const { return m_status == Status::NoChange; }
    bool Unknown() const { return m_status == Status::Unknown; }
    explicit operator bool() const { return Ok(); }

    long ErrorNumber() const { return m_errNo; }
    const QString& ErrorText() const { return m_errText; }
    // The statement as it was sent (values in place): for reports only.
    const QString& Sql() const { return m_sql; }
    // Rows changed by an execute; rows of a query.
    long long Affected() const { return m_affected; }
    long long InsertId() const { return m_insertId; }
    // The connection could not be reopened and its connect box has told
    // the user already: no further report.
    bool Told() const { return m_told; }
    // A deadlock: the whole transaction may be run again. A lock-wait
    // time-out (1205) is none: another try would wait the whole wait again
    // for the same rows, and the clerk is told at once.
    bool Retryable() const { return m_errNo == 1213; }

    // ---- the rows of a query ----
    const Recordset* Records() const { return m_rs.get(); }
    RecordsetPtr TakeRecords() { return std::move(m_rs); }
    int RowCount() const { return m_rs ? int(m_rs->TotalRows()) : 0; }
    bool Empty() const { return RowCount() == 0; }
    SqlRowRange Rows() const { return SqlRowRange(m_rs.get()); }
    SqlRow Row(size_t i) const { return SqlRow(m_rs.get(), i); }
    // Position of a column by name; raises VbError 3265 when missing.
    int Col(const QString& name) const;
    // First column of the first row; empty without a row.
    QString Value() const { return RowCount() > 0 && m_rs->FieldCount() > 0 ? m_rs->Value(0, 0) : QString(); }

    // The standard error report of a failure (nothing for success): "Error N
    // (server text) in procedure P of M" with the statement, or the Korean
    // words of a failure a clerk can meet (ErrorReport::DatabaseTold).
    // Inside a transaction it waits until the transaction has ended.
    void Report(const QString& proc, ErrObjKind kind, const QString& object) const;

    // For the connection class.
    void setDone(long long affected, long long insertId, bool isExecute)
    {
        m_affected = affected;
        m_insertId = insertId;
        m_status = (isExecute && affected <= 0) ? Status::NoChange : Status::Done;
    }
    void setRecords(RecordsetPtr rs) { m_rs = std::move(rs); }
    void setError(Status st, long number, const QString& text)
    {
        m_status = st;
        m_errNo = number;
        m_errText = text;
    }
    void setSql(const QString& s) { m_sql = s; }
    void setTold() { m_told = true; }

private:
    Status m_status = Status::Failed;
    long m_errNo = 0;
    QString m_errText;
    QString m_sql;
    long long m_affected = 0;
    long long m_insertId = 0;
    bool m_told = false;
    RecordsetPtr m_rs;
};
