#pragma once
// A plain table model over vectors, as a Qt engineer writes one for a list
// of many rows, and its fill from a statement's rows: the baselines of the
// report benchmarks bring their rows into it.
#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct st_mysql;
typedef struct st_mysql MYSQL;
typedef char** MYSQL_ROW;

namespace PlainFill {
// A plain table model over vectors, as a Qt engineer writes one for a list
// of many rows: the cells row after row, a text or a number each (numbers
// kept as numbers and shown with their decimals only when drawn), the kind
// of every row, and the provisional mark of each data row.
class Plain : public QAbstractTableModel {
public:
    enum Kind : quint8 { Data, Sub, Total };
    explicit Plain(int cols) : m_cols(cols) {}

    // A new row of the kind; cells by grid column (1-based).
    void AddRow(Kind k, quint8 mark = 0)
    {
        m_text.resize(m_text.size() + size_t(m_cols));
        m_num.resize(m_num.size() + size_t(m_cols), std::nan(""));
        m_kind.push_back(k);
        m_mark.push_back(mark);
    }
    void SetText(int col, QString t) { m_text[last(col)] = std::move(t); }
    void SetNum(int col, double v) { m_num[last(col)] = v; }
    double Num(int row, int col) const { return m_num[at(row, col)]; }
    Kind RowKind(int row) const { return m_kind[size_t(row)]; }
    int Rows() const { return int(m_kind.size()); }
    // Columns whose value a mark wraps in parentheses, counting nothing.
    void SetWrapped(std::vector<std::vector<int>> byMark) { m_wrapped = std::move(byMark); }
    bool Wrapped(int row, int col) const
    {
        const quint8 m = m_mark[size_t(row)];
        if (m == 0 || m >= m_wrapped.size())
            return false;
        const auto& w = m_wrapped[m];
        return std::find(w.begin(), w.end(), col) != w.end();
    }
    void Reserve(size_t rows)
    {
        m_text.reserve(rows * size_t(m_cols));
        m_num.reserve(rows * size_t(m_cols));
        m_kind.reserve(rows);
        m_mark.reserve(rows);
    }

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : Rows(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_cols; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || role != Qt::DisplayRole)
            return {};
        const size_t k = at(i.row(), i.column() + 1);
        if (std::isnan(m_num[k]))
            return m_text[k];
        const QString s = QString::number(m_num[k], 'f', 0);
        return Wrapped(i.row(), i.column() + 1) ? QLatin1Char('(') + s + QLatin1Char(')') : s;
    }

private:
    size_t at(int row, int col) const { return size_t(row) * size_t(m_cols) + size_t(col - 1); }
    size_t last(int col) const { return m_kind.size() - 1 == size_t(-1) ? 0 : at(int(m_kind.size()) - 1, col); }
    int m_cols;
    std::vector<QString> m_text;
    std::vector<double> m_num;
    std::vector<Kind> m_kind;
    std::vector<quint8> m_mark;
    std::vector<std::vector<int>> m_wrapped;
};

// How a statement's rows become the model's: fields to columns, the
// provisional marks, the subtotal after each run of two or more rows of
// one key, and the total row.
struct Layout {
    int cols = 0;
    std::vector<std::pair<int, int>> texts, nums;  // {field, column}
    int gaField = -1;                              // the record's gatype
    std::vector<std::vector<int>> wrapped;         // per gatype, the columns it wraps
    std::vector<int> keyFields;                    // the subtotal key; empty: no subtotals
    int subLabel = 0;
    std::vector<int> subCopy;                      // copied from the group's last row
    std::vector<int> sums;                         // summed into subtotal and total rows
    int totalLabel = 0;                            // 0: no total row
    // Cells that come of several fields.
    std::function<void(Plain&, MYSQL_ROW, const unsigned long*)> extra;
};

// A field's text (CP949 on the wire); empty for NULL.
QString text(MYSQL_ROW row, const unsigned long* len, int f);
// The texts of the statement's first row; empty when it failed or found none.
std::vector<QString> firstRow(MYSQL* c, const QByteArray& sql);
// Fills a new model from rows in the order given (next gives the next row
// and its field lengths, nullptr after the last).
using NextRow = std::function<MYSQL_ROW(const unsigned long**)>;
std::unique_ptr<Plain> fill(const Layout& l, size_t rows, const NextRow& next);
// Runs the statement through the client library and fills a new model.
std::unique_ptr<Plain> fetch(MYSQL* c, const QByteArray& sql, const Layout& l);
// Runs each statement (all with the same fields), puts their rows together
// in the order of the fields keys (compared byte by byte, left to right)
// and fills a new model from them.
std::unique_ptr<Plain> fetchSorted(MYSQL* c, const std::vector<QByteArray>& sqls, const std::vector<int>& keys, const Layout& l);
}
