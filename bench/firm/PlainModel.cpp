/*
 * Turns the rows of MySQL statements into a filled Plain model, with subtotal and total rows
 * worked out while the data rows go in. fetch and fetchSorted differ in where the rows come from:
 * each hands fill a callback that yields one row at a time, and fill does the layout. The rows
 * point into the client library's result sets, so those must live until fill returns. A null model
 * means a statement failed or gave no result set; a statement that finds nothing gives a model
 * without rows.
 */
#include "firm/PlainModel.h"
#include "core/util/Cp949.h"
#include "firm/FirmDb.h"
#include <algorithm>
#include <cstring>
#include <mysql.h>

namespace PlainFill {
QString text(MYSQL_ROW row, const unsigned long* len, int f)
{
    return row[f] ? Cp949::ToUnicode(row[f], qsizetype(len[f])) : QString();
}

std::vector<QString> firstRow(MYSQL* c, const QByteArray& sql)
{
    std::vector<QString> out;
    MYSQL_RES* res = FirmDb::Query(c, sql) ? mysql_store_result(c) : nullptr;
    if (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr) {
        const unsigned long* len = mysql_fetch_lengths(res);
        for (unsigned k = 0; k < mysql_num_fields(res); ++k)
            out.push_back(text(row, len, int(k)));
    }
    if (res)
        mysql_free_result(res);
    return out;
}

std::unique_ptr<Plain> fill(const Layout& l, size_t rows, const NextRow& next)
{
    auto m = std::make_unique<Plain>(l.cols);
    // Room for a tenth more rows as subtotals, plus the total: 1,000 rows reserve 1,102. More
    // subtotals than that only make the vectors grow.
    m->Reserve(rows * 11 / 10 + 2);
    m->SetWrapped(l.wrapped);
    const size_t n = l.sums.size();
    std::vector<double> grp(n, 0.0), tot(n, 0.0);
    QByteArray key, prev;
    int inGroup = 0;
    // Reads the newest row back from the model, so it must run after all cells of that row are
    // set, those from extra included. Empty cells are NaN, and a single one would spoil the whole
    // sum.
    auto addSums = [&](std::vector<double>& to) {
        const int r = m->Rows() - 1;
        for (size_t k = 0; k < n; ++k) {
            const double v = m->Num(r, l.sums[k]);
            if (!std::isnan(v) && !m->Wrapped(r, l.sums[k]))
                to[k] += v;
        }
    };
    auto closeGroup = [&] {
        if (inGroup > 1) {
            const int last = m->Rows() - 1;
            // Taken before AddRow, because afterwards the last row is the subtotal itself.
            std::vector<QString> copied;
            for (int col : l.subCopy)
                copied.push_back(m->data(m->index(last, col - 1), Qt::DisplayRole).toString());
            m->AddRow(Plain::Sub);
            m->SetText(l.subLabel, QStringLiteral("[소 계]"));
            for (size_t k = 0; k < l.subCopy.size(); ++k)
                m->SetText(l.subCopy[k], copied[k]);
            for (size_t k = 0; k < n; ++k)
                m->SetNum(l.sums[k], grp[k]);
        }
        std::fill(grp.begin(), grp.end(), 0.0);
        inGroup = 0;
    };
    const unsigned long* len = nullptr;
    while (MYSQL_ROW row = next(&len)) {
        if (!l.keyFields.empty()) {
            key.clear();
            // The \1 after each field keeps "ab","c" apart from "a","bc". NULL and empty text give
            // the same key.
            for (int f : l.keyFields)
                key.append(row[f] ? row[f] : "", row[f] ? qsizetype(len[f]) : 0).append('\1');
            if (m->Rows() > 0 && key != prev)
                closeGroup();
            prev = key;
        }
        m->AddRow(Plain::Data, l.gaField >= 0 && row[l.gaField] ? quint8(std::atoi(row[l.gaField])) : 0);
        for (const auto& [f, col] : l.texts)
            m->SetText(col, text(row, len, f));
        for (const auto& [f, col] : l.nums)
            if (row[f])
                m->SetNum(col, std::strtod(row[f], nullptr));
        if (l.extra)
            l.extra(*m, row, len);
        addSums(grp);
        // The total grows from data rows alone, so subtotals are not counted twice.
        addSums(tot);
        ++inGroup;
    }
    // No key change follows the last group, so it is closed here. Without rows inGroup is 0 and
    // nothing is added.
    if (!l.keyFields.empty())
        closeGroup();
    if (l.totalLabel > 0 && m->Rows() > 0) {
        m->AddRow(Plain::Total);
        m->SetText(l.totalLabel, QStringLiteral("[합 계]"));
        for (size_t k = 0; k < n; ++k)
            m->SetNum(l.sums[k], tot[k]);
    }
    return m;
}

std::unique_ptr<Plain> fetch(MYSQL* c, const QByteArray& sql, const Layout& l)
{
    if (!FirmDb::Query(c, sql))
        return nullptr;
    MYSQL_RES* res = mysql_store_result(c);
    if (!res)
        return nullptr;
    auto m = fill(l, size_t(mysql_num_rows(res)), [res](const unsigned long** len) {
        MYSQL_ROW row = mysql_fetch_row(res);
        *len = row ? mysql_fetch_lengths(res) : nullptr;
        return row;
    });
    mysql_free_result(res);
    return m;
}

std::unique_ptr<Plain> fetchSorted(MYSQL* c, const std::vector<QByteArray>& sqls, const std::vector<int>& keys, const Layout& l)
{
    std::vector<MYSQL_RES*> results;
    auto freeAll = [&] {
        for (MYSQL_RES* r : results)
            mysql_free_result(r);
    };
    struct Row {
        MYSQL_ROW row;
        std::vector<unsigned long> len;
    };
    std::vector<Row> rows;
    for (const QByteArray& sql : sqls) {
        if (!FirmDb::Query(c, sql)) {
            freeAll();
            return nullptr;
        }
        MYSQL_RES* res = mysql_store_result(c);
        if (!res) {
            freeAll();
            return nullptr;
        }
        results.push_back(res);
        const unsigned nf = mysql_num_fields(res);
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            const unsigned long* len = mysql_fetch_lengths(res);
            // The lengths are copied because the next fetch replaces them; the row pointer stays
            // good until its result set is freed.
            rows.push_back({row, std::vector<unsigned long>(len, len + nf)});
        }
    }
    // Byte order puts "10" before "9". Where one value is the start of the other the shorter goes
    // first, and NULL sorts as empty. Rows equal in all keys come in no fixed order.
    std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        for (int k : keys) {
            const unsigned long la = a.row[k] ? a.len[size_t(k)] : 0, lb = b.row[k] ? b.len[size_t(k)] : 0;
            const int d = std::memcmp(a.row[k] ? a.row[k] : "", b.row[k] ? b.row[k] : "", std::min(la, lb));
            if (d != 0)
                return d < 0;
            if (la != lb)
                return la < lb;
        }
        return false;
    });
    size_t i = 0;
    auto m = fill(l, rows.size(), [&](const unsigned long** len) -> MYSQL_ROW {
        if (i == rows.size())
            return nullptr;
        *len = rows[i].len.data();
        return rows[i++].row;
    });
    freeAll();
    return m;
}
}
