/*
 * Keeps a result as text in one character pool, with an offset table marking where each cell
 * begins and ends. Rows are built in order: columns first, then BeginRow, the values and EndRow,
 * and finally Open, which the cursor, search and filter methods require. Edits never touch the
 * pool; they sit in m_edits and win over it whenever a cell is read. The cursor counts visible
 * rows, and rowAt turns that into a real row through m_view when a filter is on. Find and
 * SetFilter share one parser and one row test.
 */
#include "core/db/Recordset.h"
#include <cstring>
#include <algorithm>
#include <limits>

namespace {
const QString kSrc = QStringLiteral("Recordset");

[[noreturn]] void raise(long n, const QString& text)
{
    throw VbError(n, kSrc, text);
}

// LIKE of the record set: '*' or '%' any run of characters, '?' or '_' one
// character, letters without regard to case; the pattern comes case-folded.
// Walks both texts once, going back only to the last '*'.
bool likeMatch(QStringView v, QStringView pat)
{
    // star is the place of the last '*' in the pattern, and mark the place in the value up to
    // which that '*' has swallowed text. On a mismatch the '*' takes one character more and
    // matching resumes behind it. With "a*c" on "abcc", 'b' fails against 'c', the first 'c'
    // matches but leaves text over, so the '*' grows again and the last 'c' ends the match.
    qsizetype i = 0, p = 0, star = -1, mark = 0;
    const qsizetype n = v.size(), m = pat.size();
    while (i < n) {
        if (p < m) {
            const QChar pc = pat[p];
            if (pc == QLatin1Char('*') || pc == QLatin1Char('%')) {
                star = p++;
                mark = i;
                continue;
            }
            if (pc == QLatin1Char('?') || pc == QLatin1Char('_') || pc == v[i].toCaseFolded()) {
                ++i;
                ++p;
                continue;
            }
        }
        // Without an earlier '*' nothing can be stretched, so the mismatch is final.
        if (star < 0)
            return false;
        p = star + 1;
        i = ++mark;
    }
    // The value is used up; what is left of the pattern may only be wildcards that match an empty
    // run.
    while (p < m && (pat[p] == QLatin1Char('*') || pat[p] == QLatin1Char('%')))
        ++p;
    return p == m;
}

QString noRecordText()
{
    return QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                          "Requested operation requires a current record.");
}
}

template <class T>
void Recordset::Pool<T>::reserve(size_t n)
{
    if (n <= m_cap)
        return;
    // A failed realloc leaves the old block valid, so m_p is replaced only after the check and the
    // values survive the error.
    auto* p = static_cast<T*>(std::realloc(m_p, n * sizeof(T)));
    if (!p)
        throw VbError(7, kSrc, QStringLiteral("Out of memory"));
    m_p = p;
    m_cap = n;
}

template <class T>
void Recordset::Pool<T>::append(const T* p, size_t n)
{
    // p must not point into this same pool, since growing may move the block. It may be null when
    // n is 0.
    const size_t at = m_size;
    resize(at + n);
    if (n)
        std::memcpy(m_p + at, p, n * sizeof(T));
}

template <class T>
void Recordset::Pool<T>::shrink_to_fit()
{
    if (m_size == m_cap)
        return;
    // What realloc does with size 0 depends on the C library, so an empty pool is freed
    // explicitly.
    if (m_size == 0) {
        std::free(m_p);
        m_p = nullptr;
        m_cap = 0;
        return;
    }
    // If shrinking fails, the larger block simply stays in use.
    if (auto* p = static_cast<T*>(std::realloc(m_p, m_size * sizeof(T)))) {
        m_p = p;
        m_cap = m_size;
    }
}

// The member templates above are defined here and not in the header, so these instantiations
// supply them to other files.
template class Recordset::Pool<char16_t>;
template class Recordset::Pool<uint32_t>;

void Recordset::AppendColumn(const QString& name, int definedSize)
{
    // A cell is found at row * columns + column, so a column added after the first row would shift
    // every stored cell.
    if (m_rowCount > 0 || m_inRow >= 0)
        raise(3219, QStringLiteral("Operation is not allowed in this context."));
    const QString key = name.toLower();
    if (m_colIndex.contains(key))
        raise(3367, QStringLiteral("Cannot append. An object with that name is already in the collection."));
    m_colIndex.insert(key, int(m_cols.size()));
    // The cache also remembers names that were not found; without clearing it, the new column
    // could still read as missing.
    m_nameCache.clear();
    m_cols.push_back(Column{name, definedSize});
}

void Recordset::Reserve(size_t rows, size_t chars)
{
    // Call it after the columns are appended, as their number enters the size: 100 rows of 3
    // columns take 301 offsets.
    m_off.reserve(rows * m_cols.size() + 1);
    m_pool.reserve(chars);
}

void Recordset::BeginRow()
{
    // The leading 0 lets each cell, the first included, run from its own offset to the next one.
    if (m_off.empty())
        m_off.push_back(0);
    m_inRow = 0;
}

void Recordset::AppendValue(const char16_t* p, size_t n)
{
    if (m_inRow < 0 || m_inRow >= int(m_cols.size()))
        raise(3001, QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another."));
    // Offsets are 32 bits wide, which limits all values of a set together to 4294967295
    // characters. The test comes before any change, so a refused value leaves the set as it was.
    if (m_pool.size() + n > std::numeric_limits<uint32_t>::max())
        raise(7, QStringLiteral("Out of memory"));
    m_pool.append(p, n);
    m_off.push_back(uint32_t(m_pool.size()));
    ++m_inRow;
}

char16_t* Recordset::BeginValue(size_t maxLen)
{
    if (m_inRow < 0 || m_inRow >= int(m_cols.size()))
        raise(3001, QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another."));
    if (m_pool.size() + maxLen > std::numeric_limits<uint32_t>::max())
        raise(7, QStringLiteral("Out of memory"));
    // The room is not initialised, and the pointer holds only until the pool next changes. No
    // offset is recorded yet, so EndValue must follow before another value is added.
    const size_t at = m_pool.size();
    m_pool.resize(at + maxLen);
    return m_pool.data() + at;
}

void Recordset::EndValue(size_t len)
{
    // The last offset is where BeginValue's room starts. With 10 characters stored, BeginValue(8)
    // grows the pool to 18 and EndValue(3) cuts it back to 13, which becomes the next offset. len
    // must not exceed the room asked for.
    const size_t start = m_off.back();
    m_pool.resize(start + len);
    m_off.push_back(uint32_t(m_pool.size()));
    ++m_inRow;
}

void Recordset::EndRow()
{
    // Missing trailing values read as empty texts.
    while (m_inRow >= 0 && m_inRow < int(m_cols.size()))
        AppendValue(nullptr, 0);
    // The row counts only now, when it has a value for every column.
    m_inRow = -1;
    ++m_rowCount;
}

void Recordset::Open()
{
    // Give back what the growing pool reserved beyond the values.
    if (m_pool.capacity() > m_pool.size() + m_pool.size() / 8)
        m_pool.shrink_to_fit();
    if (m_off.capacity() > m_off.size() + m_off.size() / 8)
        m_off.shrink_to_fit();
    m_open = true;
    m_pos = 0;
}

void Recordset::Close()
{
    // Closing a closed set raises 3704. The columns are kept, so their names and widths can still
    // be read afterwards.
    requireOpen();
    m_open = false;
    m_pool.clear();
    // clear only sets the size to 0; the shrink after it is what frees the memory.
    m_pool.shrink_to_fit();
    m_off.clear();
    m_off.shrink_to_fit();
    m_edits.clear();
    m_view.clear();
    m_rowCount = 0;
    m_filtered = false;
}

void Recordset::requireOpen() const
{
    if (!m_open)
        raise(3704, QStringLiteral("Operation is not allowed when the object is closed."));
}

QString Recordset::FieldName(int i) const
{
    if (i < 0 || i >= FieldCount())
        raise(3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return m_cols[size_t(i)].name;
}

int Recordset::FieldWidth(int i) const
{
    if (i < 0 || i >= FieldCount())
        raise(3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return m_cols[size_t(i)].definedSize;
}

int Recordset::FieldIndex(const QString& name) const
{
    // Looked up by the exact spelling, so "Code" and "code" take two entries that lead to the same
    // column. Misses are stored as -1.
    auto it = m_nameCache.constFind(name);
    if (it != m_nameCache.constEnd())
        return *it;
    // Names beyond the cache's limit are still found here, only with the folding done on each
    // call.
    const int i = m_colIndex.value(name.toLower(), -1);
    // Bounded, so that names built on the fly cannot grow it without end.
    if (m_nameCache.size() < 256)
        m_nameCache.insert(name, i);
    return i;
}

int Recordset::colIndexOrRaise(const QString& name) const
{
    int i = FieldIndex(name);
    if (i < 0)
        raise(3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return i;
}

QString Recordset::Value(size_t row, int col) const
{
    // Works like cell, but hands out an edited value as the stored QString itself instead of
    // building a new one from a view.
    if (!m_edits.isEmpty()) {
        auto it = m_edits.constFind(cellKey(row, col));
        if (it != m_edits.constEnd())
            return *it;
    }
    return cell(row, col).toString();
}

QStringView Recordset::cell(size_t row, int col) const
{
    // Sets without edits, the usual case while reading a result, skip the hash lookup.
    if (!m_edits.isEmpty()) {
        auto it = m_edits.constFind(cellKey(row, col));
        if (it != m_edits.constEnd())
            return QStringView(*it);
    }
    // With 3 columns, row 2 and column 1 give cell 7, whose text lies between offsets 7 and 8.
    // Neither row nor col is checked here; callers must pass valid ones.
    const size_t c = row * m_cols.size() + size_t(col);
    const uint32_t a = m_off[c], b = m_off[c + 1];
    return QStringView(m_pool.data() + a, qsizetype(b - a));
}

size_t Recordset::currentRow() const
{
    requireOpen();
    // Covers begin of file, end of file and an empty set alike.
    if (m_pos < 0 || size_t(m_pos) >= visibleCount())
        raise(3021, noRecordText());
    return rowAt(size_t(m_pos));
}

QString Recordset::Fields(int i) const
{
    // The record is checked before the column, so without a current record 3021 is raised even for
    // a bad position.
    size_t r = currentRow();
    if (i < 0 || i >= FieldCount())
        raise(3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return Value(r, i);
}

QString Recordset::Fields(const QString& name) const
{
    requireOpen();
    // Here the name is checked first: an unknown field raises 3265 even when there is no current
    // record.
    int i = colIndexOrRaise(name);
    return Value(currentRow(), i);
}

void Recordset::SetField(int i, const QString& value)
{
    size_t r = currentRow();
    if (i < 0 || i >= FieldCount())
        raise(3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    // Values are packed back to back in the pool, so a new one of another length cannot be written
    // in place. The filter is not applied again: a record edited so that it no longer matches
    // stays visible until the next SetFilter.
    m_edits.insert(cellKey(r, i), value);
}

void Recordset::SetField(const QString& name, const QString& value)
{
    requireOpen();
    SetField(colIndexOrRaise(name), value);
}

bool Recordset::Eof() const
{
    requireOpen();
    // An empty set is at end and at begin of file at once.
    return visibleCount() == 0 || m_pos >= (long long)visibleCount();
}

bool Recordset::Bof() const
{
    requireOpen();
    return visibleCount() == 0 || m_pos < 0;
}

void Recordset::MoveFirst()
{
    requireOpen();
    m_pos = 0;
}

void Recordset::MoveLast()
{
    requireOpen();
    m_pos = visibleCount() == 0 ? 0 : (long long)visibleCount() - 1;
}

void Recordset::MoveNext()
{
    requireOpen();
    // Stepping off the last record is allowed and reaches end of file; only a further step raises.
    // From begin of file the step leads to the first record.
    if (Eof())
        raise(3021, noRecordText());
    ++m_pos;
}

void Recordset::MovePrevious()
{
    requireOpen();
    // The mirror of MoveNext: from end of file it returns to the last record.
    if (Bof())
        raise(3021, noRecordText());
    --m_pos;
}

int Recordset::AbsolutePosition() const
{
    requireOpen();
    // Tested first, because an empty set has neither a position before nor one after its records.
    if (visibleCount() == 0)
        return PosUnknown;
    if (m_pos < 0)
        return PosBOF;
    if (m_pos >= (long long)visibleCount())
        return PosEOF;
    return int(m_pos + 1);
}

void Recordset::SetAbsolutePosition(int pos)
{
    requireOpen();
    // Positions count visible records from 1, so begin and end of file cannot be set this way.
    if (pos < 1 || size_t(pos) > visibleCount())
        raise(3001, QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another."));
    m_pos = pos - 1;
}

void Recordset::AddNew()
{
    requireOpen();
    BeginRow();
    // EndRow fills every column with an empty text.
    EndRow();
    size_t row = m_rowCount - 1;
    // The new record joins the view without being tested against the filter; otherwise the cursor
    // could not stand on it.
    if (m_filtered)
        m_view.push_back(row);
    m_pos = (long long)visibleCount() - 1;
}

void Recordset::Update()
{
    requireOpen();
    // Called for its checks alone: it raises when the set is closed or has no current record.
    currentRow();
}

void Recordset::AppendRows(const Recordset& other)
{
    // The set itself is refused as a source, since its pool would be read while it grows. Neither
    // set has to be open, and the cursor stays where it is.
    if (other.FieldCount() != FieldCount() || m_inRow >= 0 || m_filtered || &other == this)
        raise(3001, QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another."));
    if (m_off.empty())
        m_off.push_back(0);
    if (other.m_edits.isEmpty() && !other.m_off.empty()) {
        // The values as one block, their offsets moved past ours.
        if (m_pool.size() + other.m_pool.size() > std::numeric_limits<uint32_t>::max())
            raise(7, QStringLiteral("Out of memory"));
        // If our pool ends at 10 and the other's offsets are 0, 4 and 9, then 14 and 19 are added.
        // Its leading 0 is skipped because our last offset already marks that place.
        const uint32_t base = uint32_t(m_pool.size());
        m_pool.append(other.m_pool.data(), other.m_pool.size());
        m_off.reserve(m_off.size() + other.m_off.size() - 1);
        for (size_t i = 1; i < other.m_off.size(); ++i)
            m_off.push_back(base + other.m_off[i]);
        m_rowCount += other.m_rowCount;
        return;
    }
    // Reached when the other set holds edits, which lie outside its pool; reading through cell
    // merges them in. A set without offsets has no rows, and the loop does nothing.
    for (size_t r = 0; r < other.m_rowCount; ++r) {
        BeginRow();
        for (int c = 0; c < FieldCount(); ++c) {
            const QStringView v = other.cell(r, c);
            AppendValue(reinterpret_cast<const char16_t*>(v.utf16()), size_t(v.size()));
        }
        EndRow();
    }
}

size_t Recordset::MemoryBytes() const
{
    // Capacity is counted, not size, so slack in the blocks is included. The filter's view and the
    // name tables are left out.
    size_t n = m_pool.capacity() * sizeof(char16_t) + m_off.capacity() * sizeof(uint32_t);
    for (const Column& c : m_cols)
        n += sizeof(Column) + size_t(c.name.size()) * 2;
    for (auto it = m_edits.constBegin(); it != m_edits.constEnd(); ++it)
        n += 32 + size_t(it->size()) * 2;
    return n;
}

// ---- criteria ----

std::vector<Recordset::Cond> Recordset::parseCriteria(const QString& s, const Recordset& rs, bool single)
{
    // Always raises, so the parsing after a call to it can rely on the tested condition.
    auto bad = [] {
        raise(3001, QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another."));
    };
    std::vector<Cond> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto skipWs = [&] { while (i < n && s[i].isSpace()) ++i; };
    // Matches a keyword at i without regard to case, provided it ends there: LIKE'x' is accepted,
    // LIKEx is not. It does not advance i; the caller does.
    auto word = [&](const QString& w) {
        if (i + w.size() > n || s.mid(i, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        qsizetype e = i + w.size();
        return e >= n || s[e].isSpace() || s[e] == QLatin1Char('\'') || s[e] == QLatin1Char('(');
    };
    for (;;) {
        skipWs();
        if (i >= n)
            bad();
        // Field name: [bracketed] or up to blank or operator.
        QString name;
        // Brackets allow a name with blanks or operator signs in it. Without them the name also
        // ends at an operator, so "qty>3" needs no blanks.
        if (s[i] == QLatin1Char('[')) {
            qsizetype e = s.indexOf(QLatin1Char(']'), i + 1);
            if (e < 0)
                bad();
            name = s.mid(i + 1, e - i - 1);
            i = e + 1;
        } else {
            qsizetype st = i;
            while (i < n && !s[i].isSpace() && !QStringLiteral("=<>").contains(s[i]))
                ++i;
            name = s.mid(st, i - st);
        }
        Cond c;
        c.col = rs.FieldIndex(name);
        if (c.col < 0)
            raise(3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
        skipWs();
        if (i >= n)
            bad();
        // Two-character operators are tried first; otherwise "<=" would be read as "<" with a
        // value starting in "=".
        if (s.mid(i, 2) == QLatin1String("<>")) { c.op = Cond::Ne; i += 2; }
        else if (s.mid(i, 2) == QLatin1String("<=")) { c.op = Cond::Le; i += 2; }
        else if (s.mid(i, 2) == QLatin1String(">=")) { c.op = Cond::Ge; i += 2; }
        else if (s[i] == QLatin1Char('=')) { c.op = Cond::Eq; ++i; }
        else if (s[i] == QLatin1Char('<')) { c.op = Cond::Lt; ++i; }
        else if (s[i] == QLatin1Char('>')) { c.op = Cond::Gt; ++i; }
        else if (word(QStringLiteral("LIKE"))) { c.op = Cond::Like; i += 4; }
        else bad();
        skipWs();
        if (i >= n)
            bad();
        if (s[i] == QLatin1Char('\'') || s[i] == QLatin1Char('#')) {
            QChar q = s[i++];
            QString v;
            bool closed = false;
            while (i < n) {
                if (s[i] == q) {
                    // A doubled quote stands for one quote inside the text: 'a''b' gives a'b.
                    // Literals in # have no such escape.
                    if (q == QLatin1Char('\'') && i + 1 < n && s[i + 1] == q) {
                        v += q;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                v += s[i++];
            }
            if (!closed)
                bad();
            c.text = v;
        } else {
            qsizetype st = i;
            while (i < n && !s[i].isSpace())
                ++i;
            // Only an unquoted literal can be numeric; '10' in quotes stays text. An unquoted word
            // is accepted as text, except after LIKE.
            c.text = s.mid(st, i - st);
            bool ok = false;
            c.num = c.text.toDouble(&ok);
            c.numeric = ok;
            if (!ok && c.op == Cond::Like)
                bad();
        }
        // likeMatch folds only the value's characters, so the pattern has to be folded here.
        if (c.op == Cond::Like)
            c.text = c.text.toCaseFolded();
        out.push_back(c);
        skipWs();
        if (i >= n)
            break;
        // Only AND joins comparisons, and Find, which passes single, accepts none after the first.
        // A trailing AND fails at the top of the loop, where a field name is due.
        if (single || !word(QStringLiteral("AND")))
            bad();
        i += 3;
    }
    return out;
}

bool Recordset::matches(size_t row, const std::vector<Cond>& conds) const
{
    for (const Cond& c : conds) {
        const QStringView v = cell(row, c.col);
        if (c.op == Cond::Like) {
            if (!likeMatch(v, c.text))
                return false;
            continue;
        }
        int cmp;
        bool ok = false;
        // Compared as numbers only when both sides are numbers, else as text without regard to
        // case. A cell "9" is below 10 but above '10'. An empty cell is not a number, so it does
        // not equal 0.
        double dv = c.numeric ? v.toDouble(&ok) : 0;
        if (c.numeric && ok)
            cmp = dv < c.num ? -1 : dv > c.num ? 1 : 0;
        else
            cmp = v.compare(c.text, Qt::CaseInsensitive);
        bool r = false;
        switch (c.op) {
        case Cond::Eq: r = cmp == 0; break;
        case Cond::Ne: r = cmp != 0; break;
        case Cond::Lt: r = cmp < 0; break;
        case Cond::Le: r = cmp <= 0; break;
        case Cond::Gt: r = cmp > 0; break;
        case Cond::Ge: r = cmp >= 0; break;
        case Cond::Like: break;
        }
        if (!r)
            return false;
    }
    return true;
}

bool Recordset::Find(const QString& criterion, int skip, bool forward)
{
    requireOpen();
    // Parsed before the cursor moves, so a bad criterion leaves the position unchanged.
    std::vector<Cond> conds = parseCriteria(criterion, *this, true);
    const long long cnt = (long long)visibleCount();
    // With skip 0 the current record itself is tested first; a caller repeating a search passes 1
    // to get past the last hit.
    long long p = m_pos + (forward ? skip : -skip);
    if (forward) {
        // The clamp lets a search start from begin of file, where m_pos is -1; the backward loop
        // does the same for end of file.
        for (p = std::max(p, 0LL); p < cnt; ++p)
            if (matches(rowAt(size_t(p)), conds)) {
                m_pos = p;
                return true;
            }
        m_pos = cnt;
    } else {
        for (p = std::min(p, cnt - 1); p >= 0; --p)
            if (matches(rowAt(size_t(p)), conds)) {
                m_pos = p;
                return true;
            }
        m_pos = -1;
    }
    return false;
}

void Recordset::SetFilter(const QString& criteria)
{
    requireOpen();
    if (criteria.trimmed().isEmpty()) {
        m_filtered = false;
        m_view.clear();
        m_filterText.clear();
        m_pos = 0;
        return;
    }
    // The criteria are parsed and the new view is built aside first, so an error raised on the way
    // leaves the old filter in force.
    std::vector<Cond> conds = parseCriteria(criteria, *this, false);
    std::vector<size_t> view;
    // All rows are tested, not just the visible ones: a new filter replaces the old one and does
    // not narrow it. Edited values count, since matches reads through cell.
    for (size_t r = 0; r < m_rowCount; ++r)
        if (matches(r, conds))
            view.push_back(r);
    m_view = std::move(view);
    m_filtered = true;
    m_filterText = criteria;
    m_pos = 0;
}
