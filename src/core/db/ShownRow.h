#pragma once
// What a window shows of one stored row, column by column. A window that
// changes or deletes a row by its code acts only on the row it shows: the
// row under the code, read under its lock inside the change's transaction,
// must still hold every value shown. Another workstation may have changed
// it since, or the code came free (the day's last line deleted, a purge)
// and a new line took it: equal contents do not make it the row shown, its
// row number (rowno, given by the database, never twice) does.
//
//   ShownRow shown;
//   shown.Row(rowno).Text("ccode", cust).Text("pcode", pcode).Number("qnt", qnt);
//   SqlTransaction::Run([&](SqlTransaction& tx) {
//       if (shown.Lock(tx, "sale", "code = ?", {code}) != ShownRow::Held::Same)
//           return false;                       // nothing changed
//       return tx.Execute("DELETE FROM sale WHERE code = ?", {code}).Ok();
//   });
#include "core/db/SqlValue.h"
#include <QString>
#include <utility>
#include <vector>

class SqlRecord;
class SqlTransaction;

class ShownRow {
public:
    enum class Held { Same, Gone, Other, Failed };

    ShownRow& Text(const char* column, const QString& value);
    ShownRow& Number(const char* column, double value);
    // The row number the window read with the row (column: RowNoColumn, or
    // "m.rowno" where the read joins tables). A row whose number the window
    // never learnt (empty) is known by its values alone.
    ShownRow& Row(const QString& rowNo, const char* column = RowNoColumn);
    static constexpr const char* RowNoColumn = "rowno";
    bool Empty() const { return m_cols.empty(); }

    // Whether a row read with every column holds the shown values (numbers
    // to a millionth); a column the record lacks is not compared.
    bool HeldBy(const SqlRecord& stored) const;
    // Reads the shown columns of the row `where` finds FOR UPDATE, so that
    // nothing can change it before the transaction ends. Same when it holds
    // every shown value, Gone when there is none, Other when it differs,
    // Failed when the read failed. `where` is the statement's own text;
    // what comes from outside is in `key`.
    Held Lock(SqlTransaction& tx, const QString& table, const QString& where, const SqlValues& key) const;
    // Lock as a yes or no: true for Same; gone and other tell Gone and Other.
    bool Meets(SqlTransaction& tx, const QString& table, const QString& where, const SqlValues& key, bool& gone,
               bool& other) const;

private:
    struct Col {
        QString name;
        bool number = false;
        QString text;
        double value = 0;
    };
    bool same(const Col& c, const QString& stored) const;
    std::vector<Col> m_cols;
};
