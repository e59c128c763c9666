#pragma once
// A minimal Access (Jet 4) file written by the tests, since mdbtools reads
// these files but cannot make one. It holds what mdb-export needs and
// nothing more: the header page (its RC4-masked block with a zero database
// key, so that no page is encrypted), a data page of table usage maps, the
// table definition of MSysObjects on page 2 with one catalog row per table,
// and for each table its definition page and data pages. Texts are stored
// as plain UCS-2, numbers as 32-bit integers; no indexes.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace JetWriter {
inline constexpr int kPage = 4096;

struct Column {
    QString name;
    bool number = false;  // 32-bit integer, else text
    bool nullOle = false; // a long binary column that is always null
};
struct Table {
    QString name;
    QList<Column> columns;
    QList<QStringList> rows;
};

namespace detail {
inline void Put16(QByteArray& b, int at, int v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}
inline void Put32(QByteArray& b, int at, qint64 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}
inline void App16(QByteArray& b, int v) { b.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); }
inline void App32(QByteArray& b, qint64 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}
inline QByteArray Ucs2(const QString& s)
{
    QByteArray b;
    for (QChar c : s)
        App16(b, c.unicode());
    return b;
}

// One row: column count, fixed part, variable part, end of data, the
// variable offsets in reverse order, their count and the null mask.
inline QByteArray Row(const QList<Column>& cols, const QStringList& values)
{
    QByteArray r;
    App16(r, int(cols.size()));
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].number)
            App32(r, values.value(i).toLongLong());
    QList<int> offsets;
    for (int i = 0; i < cols.size(); ++i)
        if (!cols[i].number) {
            offsets << int(r.size());
            if (!cols[i].nullOle)
                r += Ucs2(values.value(i));
        }
    App16(r, int(r.size()));  // end of the variable data
    for (int i = int(offsets.size()) - 1; i >= 0; --i)
        App16(r, offsets[i]);
    App16(r, int(offsets.size()));
    QByteArray mask((cols.size() + 7) / 8, '\0');
    for (int i = 0; i < cols.size(); ++i)
        if (!cols[i].nullOle)
            mask[i / 8] = char(mask[i / 8] | (1 << (i % 8)));
    return r + mask;
}

inline QByteArray DataPage(int tdefPage, const QList<QByteArray>& rows)
{
    QByteArray p(kPage, '\0');
    p[0] = 0x01;
    p[1] = 0x01;
    Put32(p, 4, tdefPage);
    Put16(p, 12, int(rows.size()));
    int end = kPage, used = 14 + 2 * int(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        end -= int(rows[i].size());
        p.replace(end, rows[i].size(), rows[i]);
        Put16(p, 14 + 2 * i, end);
        used += int(rows[i].size());
    }
    Put16(p, 2, kPage - used);
    return p;
}

inline QByteArray DefPage(const Table& t, int rowCount, qint64 usageRow)
{
    QByteArray d;
    App32(d, 0);      // length, set below
    App32(d, 1625);   // structure tag
    App32(d, rowCount);
    App32(d, 0);      // autonumber
    d.append(char(1)).append(3, '\0');
    App32(d, 0);
    d.append(8, '\0');
    d.append(char(0x4e));  // user table
    int vars = 0;
    for (const Column& c : t.columns)
        vars += c.number ? 0 : 1;
    App16(d, int(t.columns.size()));
    App16(d, vars);
    App16(d, int(t.columns.size()));
    App32(d, 0);  // logical indexes
    App32(d, 0);  // real indexes
    App32(d, usageRow);
    App32(d, usageRow);
    int fixedAt = 0, varNo = 0;
    for (int i = 0; i < t.columns.size(); ++i) {
        const Column& c = t.columns[i];
        d.append(char(c.number ? 0x04 : c.nullOle ? 0x0b : 0x0a));
        App32(d, 1625);
        App16(d, i);                       // column number
        App16(d, c.number ? 0 : varNo);    // place among the variable columns
        App16(d, i);                       // column id
        App16(d, c.number ? 0 : 0x409);    // sort order of a text
        App16(d, 0);
        d.append(char(c.number ? 0x03 : 0x02));  // fixed + updatable, or updatable
        d.append(char(0));
        App32(d, 0);
        App16(d, c.number ? fixedAt : 0);
        App16(d, c.number ? 4 : c.nullOle ? 0 : 510);
        if (c.number)
            fixedAt += 4;
        else
            ++varNo;
    }
    for (const Column& c : t.columns) {
        const QByteArray n = Ucs2(c.name);
        App16(d, int(n.size()));
        d += n;
    }
    Put32(d, 0, d.size());
    QByteArray p(kPage, '\0');
    p[0] = 0x02;
    p[1] = 0x01;
    Put16(p, 2, kPage - 8 - int(d.size()));
    p.replace(8, d.size(), d);
    return p;
}

// The masked block of the header page, RC4 with the fixed key.
inline void Rc4(QByteArray& b, int at, int len)
{
    const unsigned char key[4] = {0xc7, 0xda, 0x39, 0x6b};
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = (unsigned char)i;
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 0xff;
        std::swap(s[i], s[j]);
    }
    for (int n = 0, i = 0, j = 0; n < len; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        b[at + n] = char(b[at + n] ^ s[(s[i] + s[j]) & 0xff]);
    }
}
}

// Writes the tables to path; false when the file cannot be written.
inline bool Write(const QString& path, const QList<Table>& tables)
{
    using namespace detail;
    // Pages: 0 header, 1 usage maps, 2 MSysObjects, 3.. the tables'
    // definitions, then the data pages of MSysObjects and of each table.
    const int firstDef = 3;
    QList<QList<QByteArray>> pagesOf;  // data rows of each table, by page
    auto split = [](const QList<QByteArray>& rows) {
        QList<QList<QByteArray>> pages{{}};
        int used = 14;
        for (const QByteArray& r : rows) {
            if (used + r.size() + 2 > kPage) {
                pages << QList<QByteArray>{};
                used = 14;
            }
            pages.last() << r;
            used += int(r.size()) + 2;
        }
        return pages;
    };
    const Table catalog{QStringLiteral("MSysObjects"),
                        {{QStringLiteral("Id"), true}, {QStringLiteral("Name"), false}, {QStringLiteral("Type"), true},
                         {QStringLiteral("Flags"), true}, {QStringLiteral("ParentId"), true},
                         {QStringLiteral("LvProp"), false, true}},
                        {}};
    Table cat = catalog;
    for (int i = 0; i < tables.size(); ++i)
        cat.rows << QStringList{QString::number(firstDef + i), tables[i].name, QStringLiteral("1"), QStringLiteral("0"),
                                QStringLiteral("0")};
    QList<Table> all{cat};
    all += tables;
    QList<QList<QList<QByteArray>>> layout;
    for (const Table& t : all) {
        QList<QByteArray> rows;
        for (const QStringList& r : t.rows)
            rows << Row(t.columns, r);
        layout << split(rows);
    }
    // Page numbers of each table's data pages.
    int next = firstDef + int(tables.size());
    QList<QList<int>> dataPages;
    for (const auto& pages : layout) {
        QList<int> nums;
        for (int i = 0; i < pages.size(); ++i)
            nums << next++;
        dataPages << nums;
    }
    const int pageCount = next;
    // The usage maps: type 0, starting at page 0, one bit per page.
    QList<QByteArray> maps;
    for (const QList<int>& nums : dataPages) {
        QByteArray m(1 + 4 + 64, '\0');
        for (int n : nums)
            m[5 + n / 8] = char(m[5 + n / 8] | (1 << (n % 8)));
        maps << m;
    }
    QByteArray file(pageCount * kPage, '\0');
    QByteArray head(kPage, '\0');
    head[1] = 0x01;
    head.replace(4, 15, "Standard Jet DB");
    Put32(head, 0x14, 1);  // Jet 4
    Put16(head, 0x3c, 1252);
    Put32(head, 0x3e, 0);  // no database key: pages are not encrypted
    Put32(head, 0x6e, 0x409);
    Rc4(head, 0x18, 128);
    file.replace(0, kPage, head);
    file.replace(kPage, kPage, DataPage(0, maps));
    for (int t = 0; t < all.size(); ++t) {
        const int defPage = t == 0 ? 2 : firstDef + t - 1;
        const qint64 usageRow = (qint64(1) << 8) | t;
        file.replace(defPage * kPage, kPage, DefPage(all[t], int(all[t].rows.size()), usageRow));
        for (int i = 0; i < layout[t].size(); ++i)
            file.replace(dataPages[t][i] * kPage, kPage, DataPage(defPage, layout[t][i]));
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(file) == file.size();
}
}
