#pragma once
// Client-side record set: ordered text columns (name, declared width) and
// rows of text values, with a cursor. It has no connection behind it; every
// value is text and SQL NULL reads as an empty text.
//
//   RecordsetPtr rs;                                   // owned by the caller
//   if (modMySQL_Func::OpenRecordset(rs, sql) > 0) {
//       while (!rs->Eof()) {
//           QString code = rs->Fields("code");         // by name (case-insensitive)
//           QString name = rs->Fields(1);              // or by 0-based position
//           rs->MoveNext();
//       }
//   }
//   modAdoDB::CloseAdoObject(rs);                      // closes and empties
//
// Errors are raised as VbError with the numbers of the data-access layer the
// system was written for: 3021 no current record, 3265 unknown field,
// 3704 closed, 3001 bad argument or criterion.
//
// Values live in one character pool with one offset per cell, so a large
// result costs little more than its text.
#include "core/util/VbError.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

class Recordset {
public:
    enum : int { StateClosed = 0, StateOpen = 1 };
    // Values of AbsolutePosition when the cursor is on no record.
    enum : int { PosUnknown = -1, PosBOF = -2, PosEOF = -3 };

    struct Column {
        QString name;
        int definedSize = 0;  // declared width in bytes; metadata only
    };

    Recordset() = default;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // ---- building (before rows are added) ----
    // Appends a column; raises 3367 when a column of that name exists.
    void AppendColumn(const QString& name, int definedSize = 0);
    // Fast path for the connection class: appends one row of values.
    void BeginRow();
    void AppendValue(const char16_t* p, size_t n);
    void AppendValue(const QString& v) { AppendValue(reinterpret_cast<const char16_t*>(v.utf16()), size_t(v.size())); }
    // Writes a value in place: room for maxLen characters, then the length used.
    char16_t* BeginValue(size_t maxLen);
    void EndValue(size_t len);
    void EndRow();
    // Reserves room for rows and characters (optional).
    void Reserve(size_t rows, size_t chars);
    // Ends building: cursor on the first record.
    void Open();

    // ---- state ----
    int State() const { return m_open ? StateOpen : StateClosed; }
    bool IsOpen() const { return m_open; }
    void Close();

    // ---- columns ----
    int FieldCount() const { return int(m_cols.size()); }
    QString FieldName(int i) const;
    int FieldWidth(int i) const;
    // Position of a column by name (case-insensitive), -1 when missing.
    int FieldIndex(const QString& name) const;
    const std::vector<Column>& Columns() const { return m_cols; }

    // ---- values of the current record ----
    QString Fields(int i) const;
    QString Fields(const QString& name) const;
    // Sets a value of the current record (client side only).
    void SetField(int i, const QString& value);
    void SetField(const QString& name, const QString& value);

    // ---- cursor ----
    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // Rows visible under the current filter.
    int RecordCount() const { return int(visibleCount()); }
    // 1-based position of the current record, or PosBOF / PosEOF / PosUnknown.
    int AbsolutePosition() const;
    void SetAbsolutePosition(int pos);

    // Finds the next record matching one comparison ("name = 'x'", "qty > 3",
    // "name LIKE '김*'"), starting at the current record after skipping
    // `skip` records, going forward or backward. When none matches the cursor
    // stands at end of file (forward) or begin of file (backward).
    bool Find(const QString& criterion, int skip = 0, bool forward = true);
    // Comparisons joined with AND; an empty text removes the filter. The
    // cursor goes to the first visible record.
    void SetFilter(const QString& criteria);
    QString Filter() const { return m_filterText; }

    // ---- adding rows (client side only) ----
    // Appends an empty record and moves to it; set values with SetField.
    void AddNew();
    // Commits the edit of the current record (values are already stored).
    void Update();
    // Appends the rows of another set with as many columns, its values as
    // it reads them (the rows of two statements as one result). Raises 3001
    // when the columns differ, a row is being built or a filter is on.
    void AppendRows(const Recordset& other);

    // Value of row r (0-based among all rows, ignoring the filter).
    QString Value(size_t row, int col) const;
    // The same value without a copy, valid while the set is unchanged.
    QStringView View(size_t row, int col) const { return cell(row, col); }
    size_t TotalRows() const { return m_rowCount; }
    // Approximate heap bytes held by the values and their offsets.
    size_t MemoryBytes() const;

private:
    struct Cond {
        int col = -1;
        enum Op { Eq, Ne, Lt, Le, Gt, Ge, Like } op = Eq;
        QString text;       // literal as text; for LIKE the case-folded pattern
        bool numeric = false;
        double num = 0;
    };
    static std::vector<Cond> parseCriteria(const QString& s, const Recordset& rs, bool single);
    bool matches(size_t row, const std::vector<Cond>& conds) const;
    QStringView cell(size_t row, int col) const;
    size_t visibleCount() const { return m_filtered ? m_view.size() : m_rowCount; }
    size_t rowAt(size_t vis) const { return m_filtered ? m_view[vis] : vis; }
    void requireOpen() const;
    size_t currentRow() const;  // raises 3021 without a current record
    int colIndexOrRaise(const QString& name) const;
    quint64 cellKey(size_t row, int col) const { return (quint64(row) << 16) | quint64(col); }

    std::vector<Column> m_cols;
    QHash<QString, int> m_colIndex;  // lower-case name -> position
    // Names as the callers spell them -> position (or -1), so that a name
    // read on every row is folded and looked up once.
    mutable QHash<QString, int> m_nameCache;
    // Growing block of plain values (characters, offsets): realloc without
    // initialising and by a quarter at a time, so that a large result is
    // written once and the block never stands twice in memory while it grows.
    template <class T>
    class Pool {
    public:
        Pool() = default;
        ~Pool() { std::free(m_p); }
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;
        size_t size() const { return m_size; }
        size_t capacity() const { return m_cap; }
        bool empty() const { return m_size == 0; }
        const T* data() const { return m_p; }
        T* data() { return m_p; }
        const T& operator[](size_t i) const { return m_p[i]; }
        const T& back() const { return m_p[m_size - 1]; }
        void reserve(size_t n);
        void resize(size_t n)
        {
            if (n > m_cap)
                reserve(std::max(n, m_cap + m_cap / 4 + 4096));
            m_size = n;
        }
        void push_back(T v)
        {
            resize(m_size + 1);
            m_p[m_size - 1] = v;
        }
        void append(const T* p, size_t n);
        void clear() { m_size = 0; }
        void shrink_to_fit();
    private:
        T* m_p = nullptr;
        size_t m_size = 0, m_cap = 0;
    };
    Pool<char16_t> m_pool;
    Pool<uint32_t> m_off;            // rows*cols + 1 offsets into m_pool
    QHash<quint64, QString> m_edits; // values set on the client side
    size_t m_rowCount = 0;
    int m_inRow = -1;                // values appended to the row being built

    bool m_filtered = false;
    std::vector<size_t> m_view;
    QString m_filterText;

    // Cursor over visible records: -1 begin of file, visibleCount() end of file.
    long long m_pos = 0;
    bool m_open = false;
};

using RecordsetPtr = std::unique_ptr<Recordset>;

namespace modAdoDB {
// The one release service for record sets and connections: closes the object
// when its state is exactly open (1), then empties the variable in every case.
template <class T>
void CloseAdoObject(std::unique_ptr<T>& obj)
{
    if (!obj)
        return;
    if (obj->State() == 1)
        obj->Close();
    obj.reset();
}
template <class T>
void CloseAdoObject(std::shared_ptr<T>& obj)
{
    if (!obj)
        return;
    if (obj->State() == 1)
        obj->Close();
    obj.reset();
}
}
