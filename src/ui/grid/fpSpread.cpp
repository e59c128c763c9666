/*
 * A table view that acts as a spreadsheet grid with cells numbered from 1; row 0 and column 0 hold
 * header texts. SpreadModel keeps texts, formulas, styles and spans, SpreadDelegate makes editors
 * and draws, and fpSpread ties both to signals such as LeaveCell and Change. Setters without a
 * cell work on the target, the cell or block named by m_col, m_row, m_col2 and m_row2. Moves by
 * key, mouse or code go through requestMove, which ends an edit first. While drawing is off or the
 * grid is hidden, changes mark the model dirty and syncView catches up later.
 */
#include "ui/grid/fpSpread.h"
#include "core/util/VbVal.h"
#include "ui/grid/FrozenColumns.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/TypeAhead.h"
#include "ui/grid/SpreadFormula.h"
#include "ui/grid/VbKeys.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QInputMethodEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <unordered_map>

// The moves asked of each grid: an edit's handler that asked one (even back
// onto its own cell) has put the cursor where it belongs.
static QHash<const fpSpread*, quint64> g_moves;

// ---------------------------------------------------------------------------
// Storage
// ---------------------------------------------------------------------------
namespace {

// Settings of a cell's type, with the fields of the different types side by side in one struct.
// Styles hold it through a shared pointer, so copied styles share one, and ApplyType copies a
// shared one before changing it. The defaults describe a cell that no style gives a type.
struct TypeSpec {
    int type = fpSpread::CT_Edit;
    int decPlaces = 2;
    bool showSep = false;
    double max = 99999999999.99, min = -99999999999.99;
    int pctDec = 2;
    bool negRed = false;
    bool pictStretch = false, pictCenter = false, pictScale = false;
    QPixmap pict, buttonPict;
    QString comboList;
    bool comboEditable = false;
    QString buttonText, checkText;
    int maxEditLen = 60;
    bool multiLine = false;
};

// One bit per property, kept in Style::has. SB_Type is 256, so a mask needs more than eight bits.
enum : quint16 {
    SB_Lock = 1, SB_Back = 2, SB_Fore = 4, SB_Bold = 8, SB_Size = 16, SB_Font = 32,
    SB_HAlign = 64, SB_VAlign = 128, SB_Type = 256,
};

// The settings of one level: sheet, column, row or cell. A field counts just when its bit is in
// has; otherwise its value means nothing and the next wider level is asked. Colours hold red in
// the lowest byte.
struct Style {
    quint16 has = 0;
    bool lock = false, bold = false;
    qint8 hAlign = 0, vAlign = 0;
    long back = 0, fore = 0;
    double size = 0;
    QString font;
    std::shared_ptr<TypeSpec> type;
    // Type and font are released along with their bits because they own memory. The other fields
    // may keep stale values, which are not read without their bit.
    void clear(quint16 bits)
    {
        has &= ~bits;
        if (bits & SB_Type) type.reset();
        if (bits & SB_Font) font.clear();
    }
};

// A formula with its last result. The result is worked out when it is read, from const methods,
// hence the mutable fields. The starting layout matches no generation in use, so the first read
// calculates.
struct FormulaCell {
    QString text;
    // The value stays good while the structure is unchanged (layout) and no
    // column it read has been written since `at`.
    mutable quint64 layout = ~quint64(0), at = 0;
    // Columns read, sorted and without repeats, including those read through other formulas.
    mutable std::vector<int> deps;
    mutable QString value;
    // Set while the formula is being worked out, so that one leading back to itself comes to a
    // stop.
    mutable bool busy = false;
};

// What few rows have: styles, tags, formulas, a height of their own. The maps are keyed by column
// number. A height of -1 means the grid's default, while 0 counts as a height that was set.
struct RowExtra {
    Style rowStyle;
    std::unordered_map<int, Style> cells;
    std::unordered_map<int, QString> tags;
    std::unordered_map<int, FormulaCell> formulas;
    double height = -1;
    bool hidden = false, pageBreak = false;
};

struct RowData {
    std::vector<QString> cells;  // index = column; empty until the row gets text
    std::unique_ptr<RowExtra> x;
    // Creates the part on first use, so it is meant for writing. Readers test x instead and take
    // null as nothing set, which keeps plain rows small.
    RowExtra& extra()
    {
        if (!x) x = std::make_unique<RowExtra>();
        return *x;
    }
};

// Width is in characters of the grid's font. merge 0 shows the texts as they are, 1 blanks a text
// equal to the one above it, and 2 does so just while the column to the left repeats too.
struct ColInfo {
    double width = 8.0;
    bool hidden = false;
    int merge = 0;
    Style style;
};

// Top left cell, counted from 1, and the size in columns and rows.
struct Span { int col, row, nc, nr; };

// The form in which the grid keeps numbers as text: 1234.50 becomes "1234.5", 5 becomes "5" and
// minus zero "0". SetText brings figures into it, so that the same figure typed in different ways
// gives the same text.
QString NumText(double v)
{
    if (v == 0) return QStringLiteral("0");
    // A whole number (most quantities and amounts) has no decimals to trim:
    // its digits are written straight, as QString::number writes them.
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) {
        const qlonglong whole = qlonglong(v);
        // Fifteen digits at most and a sign fit; the digits are written from the end backwards.
        char16_t digits[17];
        char16_t* p = digits + 17;
        for (qulonglong n = qulonglong(whole < 0 ? -whole : whole); n != 0 || p == digits + 17; n /= 10)
            *--p = char16_t(u'0' + n % 10);
        if (whole < 0) *--p = u'-';
        return QString(reinterpret_cast<const QChar*>(p), digits + 17 - p);
    }
    if (std::fabs(v) < 1e15) {
        // Ten decimals, then the trailing zeros go: 0.1 gives "0.1000000000" and from that "0.1".
        QString s = QString::number(v, 'f', 10);
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
        // A tiny negative such as -0.00000000001 rounds to minus zero, which must not show.
        if (s == QLatin1String("-0")) s = QStringLiteral("0");
        return s;
    }
    // From 1e15 on 15 significant digits are kept, with an exponent where the 'g' format chooses
    // one.
    return QString::number(v, 'g', 15);
}

// A whole number as NumText writes it: no sign but a minus, no leading
// zero, no separators and at most 15 digits.
bool IsPlainWhole(const QString& t)
{
    // Texts that pass are stored as they are, without a trip through double. "-5" and "0" pass;
    // "007", "-0" and "1,000" do not and are rewritten by NumText.
    const qsizetype n = t.size(), i = (n > 0 && t[0] == QLatin1Char('-')) ? 1 : 0;
    if (n - i < 1 || n - i > 15 || (t[i] == QLatin1Char('0') && n > 1)) return false;
    for (qsizetype k = i; k < n; ++k)
        if (t[k] < QLatin1Char('0') || t[k] > QLatin1Char('9')) return false;
    return true;
}

bool IsNumericType(int t)
{
    return t == fpSpread::CT_Number || t == fpSpread::CT_Float || t == fpSpread::CT_Integer
        || t == fpSpread::CT_Currency || t == fpSpread::CT_Percent;
}

using SpreadFormula::LeadingNumber;
}

// ---------------------------------------------------------------------------
// Model
// ---------------------------------------------------------------------------
class SpreadModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::endRemoveColumns;

    // Both lists have one element more than the grid has rows or columns, for the headers at index
    // 0. Code that changes maxRows or maxCols resizes the list with it, since the lookups index by
    // these counts.
    explicit SpreadModel(fpSpread* s) : m_s(s)
    {
        rows.resize(1);
        cols.resize(1 + maxCols);
        cols[0].width = 4;
        rows.resize(1 + maxRows);
    }

    fpSpread* m_s;
    int maxRows = 10, maxCols = 10;  // windows size their grids; a bare grid stays cheap
    // the row header's own measure of its numbers, by their digits (-1: not
    // yet taken), in the font they were taken in
    std::array<int, 11> rowNumberPixels = unmeasured();
    QFont rowNumberFont;
    // Eleven slots serve 0 to 10 digits, the most an int can have.
    static std::array<int, 11> unmeasured() { std::array<int, 11> a; a.fill(-1); return a; }
    std::vector<RowData> rows;
    std::vector<ColInfo> cols;
    // The widest style level, asked when cell, row and column set nothing.
    Style sheet;
    std::vector<Span> spans;
    quint64 gen = 0;            // bumped by every structural change
    quint64 tick = 0;           // bumped by every cell write
    std::vector<quint64> colTick;  // tick of the last write per column
    // Numbers of the columns formulas read, one per row; NaN marks a formula cell.
    mutable std::vector<std::vector<double>> nums;
    // The generation nums was made in. Another one now means that rows or columns have moved, and
    // the cache is dropped on the next read.
    mutable quint64 numsGen = ~quint64(0);
    // One list per formula under evaluation, the innermost last; cellNumber notes the columns it
    // reads there.
    mutable std::vector<std::vector<int>*> depStack;
    long oddBack = 0xFFFFFF, oddFore = 0, evenBack = 0xFFFFFF, evenFore = 0;
    bool oddEven = false;
    bool dirty = false;  // changes made while drawing was off
    // Lets row inserts and deletes skip rewriting formulas in a grid that has had none. It is set
    // by SetFormula and RestoreRow and not taken back.
    bool formulaRows = false;  // some row has held a formula

    // --- level lookups ---
    const Style* cellStyle(int c, int r) const
    {
        // Null also for a row without extras, so a plain row costs no map lookup.
        if (r < 0 || r >= int(rows.size()) || !rows[r].x) return nullptr;
        auto it = rows[r].x->cells.find(c);
        return it == rows[r].x->cells.end() ? nullptr : &it->second;
    }
    const Style* rowStyle(int r) const
    {
        if (r < 0 || r >= int(rows.size()) || !rows[r].x) return nullptr;
        return &rows[r].x->rowStyle;
    }
    const Style* colStyle(int c) const
    {
        if (c < 0 || c >= int(cols.size())) return nullptr;
        return &cols[c].style;
    }
    // The style that decides property `bit` of the cell, or null for the default.
    const Style* decide(int c, int r, quint16 bit) const
    {
        // Cell beats row, row beats column, column beats sheet. A negative index means the
        // question is about a wider level: (-1, 5) asks row 5 and then the sheet, (3, -1) asks
        // column 3 and then the sheet.
        if (c >= 0 && r >= 0) {
            const Style* s = cellStyle(c, r);
            if (s && (s->has & bit)) return s;
        }
        if (r >= 0) {
            const Style* s = rowStyle(r);
            if (s && (s->has & bit)) return s;
        }
        if (c >= 0) {
            const Style* s = colStyle(c);
            if (s && (s->has & bit)) return s;
        }
        if (sheet.has & bit) return &sheet;
        return nullptr;
    }
    const TypeSpec& typeAt(int c, int r) const
    {
        // Relies on SB_Type being set together with a type pointer, as ApplyType and Style::clear
        // keep it; a bit without a pointer would be followed into null.
        static const TypeSpec def;
        const Style* s = decide(c, r, SB_Type);
        return s ? *s->type : def;
    }

    const QString& rawText(int c, int r) const
    {
        // A row's list may end before the column or be empty, and what lies past it reads as empty
        // text. The reference is good until the row is next written, as its list may then move.
        static const QString empty;
        if (r < 0 || r >= int(rows.size())) return empty;
        const auto& v = rows[r].cells;
        return c >= 0 && c < int(v.size()) ? v[c] : empty;
    }
    const FormulaCell* formula(int c, int r) const
    {
        if (r < 0 || r >= int(rows.size()) || !rows[r].x) return nullptr;
        auto it = rows[r].x->formulas.find(c);
        return it == rows[r].x->formulas.end() ? nullptr : &it->second;
    }

    bool fresh(const FormulaCell& f) const
    {
        // A result is good while no row or column has moved and none of the columns it read was
        // written after it was taken. colTick is sized on a write, so a column it lacks has had
        // none.
        if (f.layout != gen) return false;
        for (int d : f.deps)
            if (d < int(colTick.size()) && colTick[size_t(d)] > f.at) return false;
        return true;
    }
    // What the cell holds, unformatted. A formula's stored result is used while fresh; otherwise
    // the formula is evaluated here, and the numbers it reads come through cellNumber, which notes
    // their columns. An evaluation that fails gives an empty text.
    QString text(int c, int r) const
    {
        if (const FormulaCell* f = formula(c, r)) {
            if (!fresh(*f)) {
                // A formula that comes back to itself reads as empty here, which ends the
                // recursion.
                if (f->busy) return QString();
                f->busy = true;
                std::vector<int> deps;
                // The list is on the stack just for the evaluation, so reads are credited to the
                // right formula even when one formula calls up another.
                depStack.push_back(&deps);
                double v = 0;
                bool ok = SpreadFormula::Evaluate(f->text, c, r, m_s->m_refStyle,
                    [this](int cc, int rr) { return cellNumber(cc, rr); }, &v);
                depStack.pop_back();
                std::sort(deps.begin(), deps.end());
                deps.erase(std::unique(deps.begin(), deps.end()), deps.end());
                f->deps = std::move(deps);
                f->busy = false;
                f->value = ok ? NumText(v) : QString();
                f->layout = gen;
                // The tick as it stands now: a later write gets a higher number and makes the
                // result stale.
                f->at = tick;
            }
            return f->value;
        }
        return rawText(c, r);
    }
    double plainNumber(int c, int r) const
    {
        // NaN is the cache's mark for a formula cell, whose number has to be fetched through text.
        return formula(c, r) ? std::nan("") : LeadingNumber(rawText(c, r));
    }
    // A formula's number reads go through the column's cache, so a sum over
    // 100,000 rows adds doubles instead of parsing texts.
    double cellNumber(int c, int r) const
    {
        // A reference outside the grid counts as 0 and is not noted as read.
        if (c < 0 || r < 0 || c > maxCols || r > maxRows) return 0;
        if (!depStack.empty()) {
            auto* d = depStack.back();
            if (std::find(d->begin(), d->end(), c) == d->end()) d->push_back(c);
        }
        // A structural change drops the numbers of all columns at once, because rows or columns
        // may have moved under them.
        if (numsGen != gen) {
            nums.assign(size_t(maxCols) + 1, {});
            numsGen = gen;
        }
        auto& col = nums[size_t(c)];
        // The first read of a column takes in its numbers for all rows, so later reads just index.
        // From then on touch keeps the entries right.
        if (col.empty()) {
            col.resize(size_t(maxRows) + 1);
            for (int rr = 0; rr <= maxRows; ++rr) col[size_t(rr)] = plainNumber(c, rr);
        }
        double v = col[size_t(r)];
        if (!std::isnan(v)) return v;
        // A formula cell: text brings its value up to date, which may come back in here for other
        // columns.
        v = LeadingNumber(text(c, r));
        // What the inner formula read counts as read by the outer one too. If B1 reads column C
        // and A1 reads B1, a write into C must make A1 stale as well, though A1 names just column
        // B.
        if (const FormulaCell* f = formula(c, r); f && !depStack.empty())
            depStack.back()->insert(depStack.back()->end(), f->deps.begin(), f->deps.end());
        return v;
    }
    // After a write into (c, r): formulas reading column c are stale.
    void touch(int c, int r)
    {
        // Writes are tracked by column, not by cell, so one write makes stale the formulas that
        // read its column in whatever row.
        if (colTick.size() < cols.size()) colTick.resize(cols.size(), 0);
        if (c >= 0 && c < int(colTick.size())) colTick[size_t(c)] = ++tick;
        // The cached number is replaced in place, so one write does not cost a new pass over the
        // column.
        if (numsGen == gen && c >= 0 && c < int(nums.size()) && !nums[size_t(c)].empty())
            nums[size_t(c)][size_t(r)] = plainNumber(c, r);
    }

    // Stores the text without reading it by type, without removing a formula and without telling
    // the view. Callers see to those parts and follow with cellChanged.
    void setRaw(int c, int r, const QString& t)
    {
        if (r < 0 || r > maxRows || c < 0 || c > maxCols) return;
        auto& v = rows[r].cells;
        // Clearing a cell the row has no room for needs no room. Otherwise the list grows to
        // double its size and 32 at least, capped at the grid's columns: with 50 columns a write
        // to column 3 makes 32 entries, and one to column 40 then makes 51.
        if (!(t.isEmpty() && c >= int(v.size()))) {
            // A row of a list window gets all its columns, so a usual row is one allocation.
            if (c >= int(v.size()))
                v.resize(std::min<size_t>(size_t(maxCols) + 1, std::max<size_t>({size_t(c) + 1, v.size() * 2, 32})));
            v[c] = t;
        }
        // Runs also when nothing was stored, since the caller may have just added or removed a
        // formula in this cell.
        touch(c, r);
    }

    // --- formatting ---
    QString formatted(int c, int r) const
    {
        // The text as shown. Headers come as they are; number cells get their decimals, separators
        // or percent sign. With separators and 2 decimals "1234.5" shows as "1,234.50", and a
        // percent cell holding 0.125 shows "12.50%".
        QString t = text(c, r);
        if (r == 0 || c == 0) return t;
        const TypeSpec& ts = typeAt(c, r);
        // A button shows its caption whether or not the cell holds a text.
        if (ts.type == fpSpread::CT_Button) return ts.buttonText.isEmpty() ? t : ts.buttonText;
        if (t.isEmpty()) return t;
        if (!IsNumericType(ts.type)) {
            if (ts.type == fpSpread::CT_CheckBox) return ts.checkText;
            return t;
        }
        // The plain text the grid stores read in place (a fill's every row
        // is formatted once for the widths), anything else as before.
        double v = 0;
        if (!ReadPlainNumber(t, v)) {
            bool ok = false;
            v = QString(t).remove(',').toDouble(&ok);
            // A text that is no number, such as a word in a number cell, shows unchanged.
            if (!ok) return t;
        }
        static const QLocale loc(QLocale::English, QLocale::UnitedStates);
        // A percent cell holds the fraction and shows it as a percentage.
        if (ts.type == fpSpread::CT_Percent) return QString::number(v * 100, 'f', ts.pctDec) + '%';
        // An integer cell ignores the decimals set. Rounding is for show; the stored text keeps
        // its digits.
        int dec = ts.type == fpSpread::CT_Integer ? 0 : ts.decPlaces;
        if (ts.showSep || ts.type == fpSpread::CT_Currency)
            return loc.toString(v, 'f', dec);
        return QString::number(v, 'f', dec);
    }

    // --- QAbstractTableModel ---
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : maxRows; }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : maxCols; }

    // The view counts rows and columns from 0 and the grid from 1, so both numbers go up by one
    // here, as in setData and flags.
    QVariant data(const QModelIndex& idx, int role) const override
    {
        if (!checkIndex(idx, CheckIndexOption::IndexIsValid)) return {};
        int c = idx.column() + 1, r = idx.row() + 1;
        switch (role) {
        case Qt::DisplayRole: {
            const TypeSpec& ts = typeAt(c, r);
            if (ts.type == fpSpread::CT_CheckBox) return ts.checkText.isEmpty() ? QVariant() : ts.checkText;
            if (ts.type == fpSpread::CT_Picture) return QVariant();
            // A repeated value in a merging column is drawn blank, while EditRole still gives it.
            if (mergedAway(c, r)) return QString();
            return formatted(c, r);
        }
        // Editors get the stored text, without separators or fixed decimals.
        case Qt::EditRole: return text(c, r);
        case Qt::ToolTipRole:
            // A locked button is a disabled one: it offers no tip.
            if ((m_s->m_textTip || m_s->GivesWay(c)) &&
                !(typeAt(c, r).type == fpSpread::CT_Button && m_s->IsCellLocked(c, r)))
                return formatted(c, r);
            return {};
        case Qt::BackgroundRole: return QBrush(fpSpread::ToQColor(m_s->CellBackColor(c, r)));
        case Qt::ForegroundRole: {
            const TypeSpec& ts = typeAt(c, r);
            // Red for a negative figure wins over the colour set for the cell.
            if (ts.negRed && IsNumericType(ts.type) && LeadingNumber(text(c, r)) < 0)
                return QBrush(Qt::red);
            return QBrush(fpSpread::ToQColor(m_s->CellForeColor(c, r)));
        }
        case Qt::FontRole: {
            const Style* b = decide(c, r, SB_Bold);
            const Style* z = decide(c, r, SB_Size);
            const Style* n = decide(c, r, SB_Font);
            // Without a setting for bold, size or name the view's own font serves.
            if (!b && !z && !n) return {};
            QFont f = m_s->font();
            if (b) f.setBold(b->bold);
            if (z && z->size > 0) f.setPointSizeF(z->size);
            if (n && !n->font.isEmpty()) f.setFamily(n->font);
            return f;
        }
        case Qt::TextAlignmentRole: return int(alignment(c, r));
        case Qt::CheckStateRole: {
            const TypeSpec& ts = typeAt(c, r);
            if (ts.type != fpSpread::CT_CheckBox) return {};
            return LeadingNumber(text(c, r)) != 0 ? Qt::Checked : Qt::Unchecked;
        }
        case Qt::DecorationRole: {
            const TypeSpec& ts = typeAt(c, r);
            if (ts.type == fpSpread::CT_Picture && !ts.pict.isNull()) return ts.pict;
            return {};
        }
        default: return {};
        }
    }
    // Without a setting, numbers stand at the right and other texts at the left, centred
    // vertically. Horizontal codes are 0 left, 1 right, 2 centre; vertical ones 0 top, 1 bottom, 2
    // centre.
    Qt::Alignment alignment(int c, int r) const
    {
        Qt::Alignment a;
        const Style* h = decide(c, r, SB_HAlign);
        int ha = h ? h->hAlign : (IsNumericType(typeAt(c, r).type) ? 1 : 0);
        a |= ha == 1 ? Qt::AlignRight : ha == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        const Style* v = decide(c, r, SB_VAlign);
        int va = v ? v->vAlign : 2;
        a |= va == 0 ? Qt::AlignTop : va == 1 ? Qt::AlignBottom : Qt::AlignVCenter;
        return a;
    }
    bool mergedAway(int c, int r) const
    {
        // The first row has nothing above it to repeat. Rows "A", "A", "B" show "A", a blank and
        // "B"; empty cells do not count as a repeat.
        if (c < 1 || c >= int(cols.size()) || r <= 1) return false;
        int m = cols[c].merge;
        if (m == 0) return false;
        if (text(c, r) != text(c, r - 1) || text(c, r).isEmpty()) return false;
        // Mode 2 starts a new group where the column to the left changes, though this column goes
        // on with the same text.
        if (m == 2 && c > 1 && text(c - 1, r) != text(c - 1, r - 1)) return false;
        return true;
    }
    bool setData(const QModelIndex& idx, const QVariant& v, int role) override
    {
        if (!checkIndex(idx, CheckIndexOption::IndexIsValid)) return false;
        int c = idx.column() + 1, r = idx.row() + 1;
        // Stops an editor or a tick from writing a locked cell. Code that calls SetText directly
        // is not held back by the lock.
        if (m_s->IsCellLocked(c, r)) return false;
        if (role == Qt::CheckStateRole) {
            // A tick is stored as "1" or "0" and reported through ButtonClicked, with the new
            // state as its last argument.
            setRaw(c, r, v.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
            cellChanged(c, r);
            emit m_s->ButtonClicked(c, r, v.toInt() == Qt::Checked ? 1 : 0);
            return true;
        }
        if (role != Qt::EditRole) return false;
        // SetText reads the text by the cell's type and tells the view.
        m_s->SetText(c, r, v.toString());
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& idx) const override
    {
        if (!checkIndex(idx, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
        int c = idx.column() + 1, r = idx.row() + 1;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // A locked cell can still be selected and be the current one; it just offers no editing
        // and no tick.
        if (m_s->IsCellLocked(c, r)) return f;
        int t = typeAt(c, r).type;
        if (t == fpSpread::CT_CheckBox) return f | Qt::ItemIsUserCheckable;
        if (t == fpSpread::CT_StaticText || t == fpSpread::CT_Button || t == fpSpread::CT_Picture) return f;
        return f | Qt::ItemIsEditable;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (section < 0 || section >= (o == Qt::Horizontal ? maxCols : maxRows)) return {};
        if (o == Qt::Horizontal) {
            int c = section + 1;
            if (role == Qt::DisplayRole) {
                // A column without a caption shows none: the letters of
                // a spreadsheet mean nothing to the user.
                return rawText(c, 0);
            }
        } else {
            int r = section + 1;
            if (role == Qt::DisplayRole) {
                // A row shows its number unless column 0 holds a text for it.
                const QString& t = rawText(0, r);
                return t.isEmpty() ? QString::number(r) : t;
            }
        }
        if (role == Qt::BackgroundRole) return QBrush(fpSpread::ToQColor(m_s->m_shadowColor));
        if (role == Qt::ForegroundRole) return QBrush(fpSpread::ToQColor(m_s->m_shadowText));
        if (role == Qt::FontRole && o == Qt::Horizontal) {
            const Style* z = decide(section + 1, 0, SB_Size);
            const Style* b = decide(section + 1, 0, SB_Bold);
            if (!z && !b) return {};
            QFont f = m_s->font();
            if (z && z->size > 0) f.setPointSizeF(z->size);
            if (b) f.setBold(b->bold);
            return f;
        }
        return {};
    }

    // --- change notification ---
    bool live() const { return m_s->m_redraw && m_s->isVisible(); }
    // Tells the view of one cell, or just notes dirty while the grid is not live. Row 0 and column
    // 0 are headers, which have a signal of their own.
    void cellChanged(int c, int r)
    {
        if (!live()) { dirty = true; return; }
        if (r == 0) { emit headerDataChanged(Qt::Horizontal, c - 1, c - 1); return; }
        if (c == 0) { emit headerDataChanged(Qt::Vertical, r - 1, r - 1); return; }
        QModelIndex i = index(r - 1, c - 1);
        emit dataChanged(i, i);
    }
    // Has the cells and headers drawn anew after a change that reaches many of them, such as a
    // style. It does not say that rows or columns came, went or moved; the insert, remove and
    // layout signals do that.
    void allChanged()
    {
        if (!live()) { dirty = true; return; }
        if (maxRows > 0 && maxCols > 0)
            emit dataChanged(index(0, 0), index(maxRows - 1, maxCols - 1));
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, maxCols - 1));
        emit headerDataChanged(Qt::Vertical, 0, std::max(0, maxRows - 1));
    }
    // Moves persistent indexes (the view's current cell and selection) to
    // the rows their records went to; newRow maps old to new (0: gone).
    template <class F>
    void remapRows(F newRow)
    {
        // Belongs between layoutAboutToBeChanged and layoutChanged. A row mapped to 0 or outside
        // the grid gets an invalid index, so the view stops pointing at it.
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& i : from) {
            int nr = newRow(i.row() + 1);
            to << (nr >= 1 && nr <= maxRows ? index(nr - 1, i.column()) : QModelIndex());
        }
        changePersistentIndexList(from, to);
    }
};

// ---------------------------------------------------------------------------
// Delegate: editors by cell type, pictures and buttons.
// ---------------------------------------------------------------------------
class SpreadDelegate : public QStyledItemDelegate {
public:
    SpreadDelegate(fpSpread* s) : QStyledItemDelegate(s), m_s(s) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt,
                          const QModelIndex& idx) const override
    {
        int c = idx.column() + 1, r = idx.row() + 1;
        const TypeSpec& ts = m_s->m_model->typeAt(c, r);
        // A frozen cell's editor lies over the frozen view, where the cell
        // shows: in the grid's own cells it would be covered.
        if (parent == m_s->viewport()) parent = FrozenColumns::EditorParent(m_s, idx);
        QWidget* w = nullptr;
        if (ts.type == fpSpread::CT_ComboBox) {
            auto* cb = new QComboBox(parent);
            // The list separates its items by tabs, and empty items are left out.
            cb->addItems(ts.comboList.split('\t', Qt::SkipEmptyParts));
            cb->setEditable(ts.comboEditable);
            // activated comes for the user's choice, not when setEditorData sets the index, so
            // filling the editor reports nothing.
            QObject::connect(cb, &QComboBox::activated, m_s, [this, c, r] {
                emit m_s->ComboSelChange(c, r);
            });
            w = cb;
        } else {
            auto* le = new QLineEdit(parent);
            le->setFrame(false);
            // The length limit is for texts; with 0 or less none is set.
            if (!IsNumericType(ts.type) && ts.maxEditLen > 0) le->setMaxLength(ts.maxEditLen);
            if (IsNumericType(ts.type)) {
                // A number cell takes what makes a number, never a word ("제트").
                static const QRegularExpression kNumber(QStringLiteral("\\s*[+-]?[0-9,]*(\\.[0-9]*)?\\s*"));
                static const QRegularExpression kWhole(QStringLiteral("\\s*[+-]?[0-9,]*\\s*"));
                static const QRegularExpression kPercent(QStringLiteral("\\s*[+-]?[0-9,]*(\\.[0-9]*)?\\s*%?\\s*"));
                const QRegularExpression& form = ts.type == fpSpread::CT_Percent ? kPercent
                                                 : ts.type == fpSpread::CT_Integer ? kWhole
                                                                                   : kNumber;
                // The validator belongs to the editor and is deleted with it.
                le->setValidator(new QRegularExpressionValidator(form, le));
                // The input method is switched off here, since a composed syllable cannot be part
                // of a number.
                le->setAttribute(Qt::WA_InputMethodEnabled, false);
            }
            w = le;
        }
        // Opened by a composition: the grid keeps the focus until it is
        // committed, or the focus change would end it.
        if (m_s->m_imeOpening) w->setFocusProxy(m_s);
        // Tells the grid which cell is being edited. EditModeChanged goes out from there, before
        // the view has filled and shown the editor.
        m_s->editorOpened(c, r);
        return w;
    }
    void updateEditorGeometry(QWidget* w, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        // An editor over the frozen columns has another parent, so its rectangle comes from
        // FrozenColumns and not from the view's option.
        if (w->parentWidget() == m_s->viewport()) return QStyledItemDelegate::updateEditorGeometry(w, opt, idx);
        QStyleOptionViewItem o(opt);
        o.rect = FrozenColumns::FrozenRect(m_s, idx);
        QStyledItemDelegate::updateEditorGeometry(w, o, idx);
    }
    void setEditorData(QWidget* w, const QModelIndex& idx) const override
    {
        // In a percent cell 0.4 opens as "40", and setModelData turns it back.
        QString t = idx.data(Qt::EditRole).toString();
        // A percent cell is typed as the percentage it shows.
        if (isPercent(idx) && !t.isEmpty()) t = NumText(t.toDouble() * 100);
        if (auto* cb = qobject_cast<QComboBox*>(w)) {
            int i = cb->findText(t);
            if (i >= 0) cb->setCurrentIndex(i);
            else if (cb->isEditable()) cb->setEditText(t);
            // A cell whose text is none of the items opens with nothing chosen:
            // leaving it without a choice keeps its text.
            else cb->setCurrentIndex(-1);
            return;
        }
        if (auto* le = qobject_cast<QLineEdit*>(w)) {
            // A change of the model that leaves the cell's text as the editor
            // has it (the grid redrawn once filled, the row recomputed) leaves
            // the editor as it is: the text selected as the cell opened, so
            // that what is typed next replaces it, never goes after it.
            if (le->text() == t) return;
            le->setText(t);
            // With m_editModeReplace set the first key typed replaces the whole text.
            if (m_s->m_editModeReplace) le->selectAll();
        }
    }
    void setModelData(QWidget* w, QAbstractItemModel* model, const QModelIndex& idx) const override
    {
        QString t;
        if (auto* cb = qobject_cast<QComboBox*>(w)) {
            if (!cb->isEditable() && cb->currentIndex() < 0) return;  // nothing chosen
            t = cb->currentText();
        } else if (auto* le = qobject_cast<QLineEdit*>(w)) t = le->text();
        // The percentage typed is divided once, here, with its sign taken off: "40" and "40%" both
        // hand on "0.4". SetText would take a bare 40 as the fraction itself. A text that is no
        // number goes on as typed.
        if (isPercent(idx)) {
            QString n = t.trimmed().remove(',');
            if (n.endsWith('%')) n.chop(1);
            bool ok = false;
            const double v = n.toDouble(&ok);
            if (ok) t = NumText(v / 100);
        }
        // setData refuses a locked cell and has SetText read the rest by the cell's type.
        model->setData(idx, t, Qt::EditRole);
    }
    bool isPercent(const QModelIndex& idx) const
    {
        return m_s->m_model->typeAt(idx.column() + 1, idx.row() + 1).type == fpSpread::CT_Percent;
    }
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        int c = idx.column() + 1, r = idx.row() + 1;
        const TypeSpec& ts = m_s->m_model->typeAt(c, r);
        // A picture cell draws its background and picture itself. Stretched, the picture fills the
        // cell, or keeps its proportions when pictScale is set. It starts at the top left corner
        // unless pictCenter is set.
        if (ts.type == fpSpread::CT_Picture && !ts.pict.isNull()) {
            p->fillRect(opt.rect, fpSpread::ToQColor(m_s->CellBackColor(c, r)));
            QPixmap pm = ts.pict;
            QRect target = opt.rect;
            if (ts.pictStretch) {
                pm = pm.scaled(target.size(), ts.pictScale ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
            }
            QPoint at = target.topLeft();
            if (ts.pictCenter)
                at = target.center() - QPoint(pm.width() / 2, pm.height() / 2);
            p->save();
            // A picture larger than the cell must not run into its neighbours.
            p->setClipRect(target);
            p->drawPixmap(at, pm);
            p->restore();
            return;
        }
        if (ts.type == fpSpread::CT_Button) {
            paintButton(p, opt, idx, ts);
            return;
        }
        // A cell the frozen columns show of a span that reaches past them
        // (a total row's summary) draws the span's text as the grid lays it
        // out, not cut at the frozen cell: the part past them shows in the
        // grid beside them.
        if (opt.widget && opt.widget != m_s && m_s->columnSpan(idx.row(), idx.column()) > 1) {
            const QRect inGrid = m_s->visualRect(idx);
            if (inGrid.width() > opt.rect.width()) {
                // the span's text is its first cell's
                int lead = idx.column();
                // The cells of a span report the same rectangle, so stepping left until it changes
                // finds the first one, at column 0 at the latest.
                while (lead > 0 && m_s->visualRect(idx.siblingAtColumn(lead - 1)) == inGrid)
                    --lead;
                // visualRect counts from the scrolled edge; adding the header's offset gives the
                // place counted from the first column, as the frozen cells need it.
                const QRect span = inGrid.translated(m_s->horizontalHeader()->offset(), 0);
                QStyleOptionViewItem o(opt);
                o.rect = QRect(span.left(), opt.rect.top(), span.width(), opt.rect.height());
                QStyledItemDelegate::paint(p, o, idx.siblingAtColumn(lead));
                return;
            }
        }
        // A multi-line cell in a row of more than one line wraps its text
        // rather than cutting it at the right.
        if (ts.multiLine && opt.rect.height() >= 2 * opt.fontMetrics.height()) {
            QStyleOptionViewItem o(opt);
            o.features |= QStyleOptionViewItem::WrapText;
            QStyledItemDelegate::paint(p, o, idx);
            return;
        }
        QStyledItemDelegate::paint(p, opt, idx);
    }

    // A button cell: its picture and caption in the cell's font and colour;
    // a locked button is drawn disabled, with a greyed picture.
    void paintButton(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx, const TypeSpec& ts) const
    {
        const int c = idx.column() + 1, r = idx.row() + 1;
        const bool enabled = !m_s->IsCellLocked(c, r);
        QStyleOptionButton b;
        b.initFrom(m_s);
        b.rect = opt.rect.adjusted(1, 1, -1, -1);
        // The caption, or the cell's own text when no caption is set.
        b.text = m_s->m_model->formatted(c, r);
        b.state = (enabled ? QStyle::State_Enabled : QStyle::State_None) | QStyle::State_Raised;
        const QVariant font = idx.data(Qt::FontRole);
        b.fontMetrics = QFontMetrics(font.isValid() ? font.value<QFont>() : m_s->font());
        const QColor fore = idx.data(Qt::ForegroundRole).value<QBrush>().color();
        b.palette.setColor(QPalette::All, QPalette::ButtonText, fore);
        // Set for the disabled state as well, so the caption of a locked button keeps the cell's
        // colour.
        b.palette.setColor(QPalette::Disabled, QPalette::ButtonText, fore);
        b.palette.setColor(QPalette::All, QPalette::Button, fpSpread::ToQColor(m_s->CellBackColor(c, r)));
        if (!ts.buttonPict.isNull()) {
            b.icon = QIcon(ts.buttonPict);
            // The picture stays 6 pixels below the button's height and is not enlarged beyond its
            // own, with 8 as the floor. In a cell 26 pixels high the button has 24 and the picture
            // at most 18.
            const int side = std::max(8, std::min(b.rect.height() - 6, ts.buttonPict.height()));
            b.iconSize = QSize(side, side);
        }
        p->save();
        if (font.isValid()) p->setFont(font.value<QFont>());
        QStyle* st = m_s->style();
        // Bevel and label are drawn one after the other, the label inside the contents rectangle
        // that the style gives for the bevel.
        st->drawControl(QStyle::CE_PushButtonBevel, &b, p, m_s);
        QStyleOptionButton label = b;
        label.rect = st->subElementRect(QStyle::SE_PushButtonContents, &b, m_s);
        st->drawControl(QStyle::CE_PushButtonLabel, &label, p, m_s);
        p->restore();
    }

    fpSpread* m_s;
};

// ---------------------------------------------------------------------------
// fpSpread
// ---------------------------------------------------------------------------
fpSpread::fpSpread(QWidget* parent) : QTableView(parent), m_model(std::make_unique<SpreadModel>(this))
{
    // The view does not own its model; m_model does, which is why the destructor detaches it
    // before the members go.
    setModel(m_model.get());
    setItemDelegate(new SpreadDelegate(this));
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    // A single click is not among the triggers and just moves the cursor. An editor opens by
    // double click, by typing or by the edit key, and on arrival when m_editModePermanent is set.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { headerClicked(s); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int l, int o, int n) { sectionResized(l, o, n); });
    // Watches mouse presses on the column header, so that sectionResized can tell a user's drag
    // from a width set by code.
    horizontalHeader()->viewport()->installEventFilter(this);
    // once a fill (or an edit) is over
    // once a fill (or an edit) is over, over the rows it changed: a column
    // only ever widens, so the others need no look again
    connect(m_model.get(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        const int first = from.isValid() ? from.row() + 1 : 1, last = to.isValid() ? to.row() + 1 : MaxRows();
        const bool pending = m_fitFirstRow > 0;
        // A first row above 0 means that a fit is already waiting, so its range is just widened:
        // changes to rows 5 and 12 give one fit over rows 5 to 12.
        m_fitFirstRow = pending ? std::min(m_fitFirstRow, first) : first;
        m_fitLastRow = pending ? std::max(m_fitLastRow, last) : last;
        if (pending)
            return;
        QTimer::singleShot(0, this, [this] {
            // The range is emptied before the fit, so a change made meanwhile asks for a new one.
            const int a = std::exchange(m_fitFirstRow, 0), b = std::exchange(m_fitLastRow, 0);
            FitFigureColumns(a, b);
        });
    });
    syncSectionSizes();
    applyHeaderLook();
    SetSelBackColor(m_selBackColor);
}

fpSpread::~fpSpread()
{
    // The table is keyed by address, which a later grid may get again.
    g_moves.remove(this);
    // The focused editor hidden as the model goes passes the focus on by a
    // Tab: a grid going away moves its cursor nowhere.
    m_inMove = true;
    // With m_inMove set and no move open, requestMove refuses whatever the closing editor sets
    // off.
    m_pendingCol = 0;
    setModel(nullptr);
}

QColor fpSpread::ToQColor(long rgb)
{
    // Red is the lowest byte and blue the third: 255 is red and 16711680 is blue.
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

long fpSpread::FromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// Characters to pixels with 6 pixels of margin: 8 characters at 7 pixels a digit give 62. Code
// that goes the other way takes the same 6 off before it divides.
int fpSpread::colPixels(double w) const
{
    int cw = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    return std::max(0, int(std::lround(w * cw + 6)));
}

// Points to pixels: 15 points at 96 dots per inch give 20. The result is 1 at least, and 96 is
// assumed when the screen tells nothing.
int fpSpread::rowPixels(double h) const
{
    double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    return std::max(1, int(std::lround(h * dpi / 72.0)));
}

// --- size and target ---------------------------------------------------------

int fpSpread::MaxRows() const { return m_model->maxRows; }
int fpSpread::MaxCols() const { return m_model->maxCols; }

// Rows are added or cut at the end. The model's signals count from 0, so growing from 10 to 15
// rows announces 10 to 14. The list must be resized between the begin and the end call.
void fpSpread::SetMaxRows(int n)
{
    n = std::max(0, n);
    SpreadModel& m = *m_model;
    if (n == m.maxRows) return;
    const int old = m.maxRows;
    if (n > old) m.beginInsertRows({}, old, n - 1);
    else m.beginRemoveRows({}, n, old - 1);
    m.rows.resize(size_t(n) + 1);
    m.maxRows = n;
    // Spans that start in the cut rows go with them.
    m.spans.erase(std::remove_if(m.spans.begin(), m.spans.end(), [n](const Span& s) { return s.row > n; }),
                  m.spans.end());
    ++m.gen;
    if (n > old) m.endInsertRows();
    else m.endRemoveRows();
    // The cursor is pulled back inside the grid without LeaveCell, as the cell it was on is gone.
    if (m_activeRow > n) m_activeRow = std::max(1, n);
    // The empty range from n + 1 to n spares the row sizes, which have not changed; spans and
    // cursor are still brought in line.
    if (n < old) structureDone(n + 1, n);
    fitRowHeader();
}

void fpSpread::SetMaxCols(int n)
{
    n = std::max(0, n);
    SpreadModel& m = *m_model;
    if (n == m.maxCols) return;
    // Both lists go by column number, and the widths in them belong to the old set of columns.
    m_gaveWay.clear();
    m_widthBeforeGiving.clear();
    bool live = m.live();
    int old = m.maxCols;
    if (n > old) m.beginInsertColumns({}, old, n - 1);
    else m.beginRemoveColumns({}, n, old - 1);
    m.cols.resize(size_t(n) + 1);
    m.maxCols = n;
    if (n < old) {
        // Texts, styles, tags and formulas beyond n are dropped, so columns added again later come
        // up blank.
        for (auto& row : m.rows) {
            if (int(row.cells.size()) > n + 1) row.cells.resize(n + 1);
            if (row.x) {
                for (auto* h : {&row.x->cells}) std::erase_if(*h, [n](auto& p) { return p.first > n; });
                std::erase_if(row.x->tags, [n](auto& p) { return p.first > n; });
                std::erase_if(row.x->formulas, [n](auto& p) { return p.first > n; });
            }
        }
        m.spans.erase(std::remove_if(m.spans.begin(), m.spans.end(), [n](const Span& s) { return s.col > n; }),
                      m.spans.end());
    }
    ++m.gen;
    if (n > old) m.endInsertColumns();
    else m.endRemoveColumns();
    // Just the new columns get their widths; when the grid shrinks the range is empty.
    if (live) syncColSections(old + 1, n);
    else m.dirty = true;
    if (m_activeCol > n) m_activeCol = std::max(1, n);
    if (n < old) structureDone(1, 0);
}

// The block that setters and getters without a cell work on, put in rising order. -1 in a
// direction means all of it: m_col 3 with m_row -1 names the whole of column 3. Without
// m_blockMode it is the single cell m_col, m_row, and m_col2 and m_row2 are not read.
fpSpread::Target fpSpread::target() const
{
    Target t{m_col, m_row, m_col, m_row};
    if (m_blockMode) {
        t.c2 = m_col2; t.r2 = m_row2;
        if (t.c1 != -1 && t.c2 != -1 && t.c1 > t.c2) std::swap(t.c1, t.c2);
        if (t.r1 != -1 && t.r2 != -1 && t.r1 > t.r2) std::swap(t.r1, t.r2);
        // One open end opens the whole direction, so later code needs to test just c1 and r1.
        if (t.c1 == -1 || t.c2 == -1) t.c1 = t.c2 = -1;
        if (t.r1 == -1 || t.r2 == -1) t.r1 = t.r2 = -1;
    }
    return t;
}

// Last row with a text or a formula, 0 when there is none. It searches from the bottom and stops
// at the first hit. Texts in column 0 are row headers and do not count.
int fpSpread::DataRowCnt() const
{
    const SpreadModel& m = *m_model;
    for (int r = m.maxRows; r >= 1; --r) {
        const RowData& row = m.rows[r];
        for (size_t c = 1; c < row.cells.size(); ++c)
            if (!row.cells[c].isEmpty()) return r;
        // A formula counts even when its result is empty.
        if (row.x && !row.x->formulas.empty()) return r;
    }
    return 0;
}

// Each row is read from its right end and just as far as the best column so far, since nothing
// left of that can raise the result.
int fpSpread::DataColCnt() const
{
    const SpreadModel& m = *m_model;
    int best = 0;
    for (int r = 1; r <= m.maxRows; ++r) {
        const RowData& row = m.rows[r];
        for (int c = int(row.cells.size()) - 1; c > best; --c)
            if (!row.cells[c].isEmpty()) { best = c; break; }
        if (row.x)
            for (auto& f : row.x->formulas) best = std::max(best, f.first);
    }
    return best;
}

// False when a handler cancelled the move or when none can be taken at the moment. Called from a
// LeaveCell handler, it notes the cell, answers true and moves after the handler has returned.
bool fpSpread::SetActiveCell(int col, int row)
{
    return requestMove(col, row);
}

void fpSpread::SetActiveCellLater(int col, int row)
{
    // The cell is checked when the call runs, since the grid may have shrunk by then.
    TypeAhead::Later(this, [this, col, row] {
        if (col >= 1 && col <= MaxCols() && row >= 1 && row <= MaxRows())
            requestMove(col, row);
    });
}

// The steps have a fixed order. The open editor is committed and closed, so that Change comes
// before LeaveCell; LeaveCell may cancel or redirect; then the active cell and the view's current
// index are set, and in permanent edit mode an editor opens. m_inMove keeps this from starting
// again inside itself. With leave false LeaveCell is skipped.
bool fpSpread::requestMove(int col, int row, bool leave)
{
    if (m_inMove) {
        // Only a LeaveCell handler sends the cursor elsewhere meanwhile.
        if (m_pendingCol == 0) return false;
        // m_pendingCol has three states during a move: 0 refuses a nested move, -1 waits for a
        // handler's wish, and above 0 it is the column wished for. The last wish wins.
        m_pendingCol = col;
        m_pendingRow = row;
        return true;
    }
    m_inMove = true;
    // Counted also when LeaveCell then cancels or when the cell stays the same.
    ++g_moves[this];
    m_pendingCol = m_pendingRow = 0;
    if (m_editing) {
        QModelIndex cur = model()->index(m_editRow - 1, m_editCol - 1);
        QWidget* ed = cur.isValid() ? indexWidget(cur) : nullptr;
        // An editor hidden is one the view has let go (its row went away).
        if (!ed && isEditor(focusWidget()) && !focusWidget()->isHidden()) ed = focusWidget();
        if (ed) {
            // commitData writes through the delegate into the model; closing first would lose what
            // was typed. The base class does the closing, since the override also settles the
            // focus and the next move.
            commitData(ed);
            QTableView::closeEditor(ed, QAbstractItemDelegate::NoHint);
        }
        // The base class does not report the end of the edit, so it is done here: EditModeChanged,
        // then Change if the text differs from the one the edit began with.
        if (m_editing) editorClosed(m_editCol, m_editRow, GetText(m_editCol, m_editRow) != m_editOld);
    }
    bool cancel = false;
    if (leave && (col != m_activeCol || row != m_activeRow)) {
        TypeAhead::SlowPause();
        m_pendingCol = -1;  // open to a move from the handler
        emit LeaveCell(m_activeCol, m_activeRow, col, row, &cancel);
        if (m_pendingCol < 0) m_pendingCol = 0;
    }
    // A cancelled move leaves the active cell as it was, and the view's index below is set to it
    // again in either case.
    if (!cancel) {
        m_activeCol = col;
        m_activeRow = row;
    }
    QModelIndex idx = model()->index(m_activeRow - 1, m_activeCol - 1);
    if (idx.isValid()) {
        m_syncing = true;
        QItemSelectionModel::SelectionFlags f = QItemSelectionModel::ClearAndSelect;
        if (selectionBehavior() == SelectRows) f |= QItemSelectionModel::Rows;
        // With m_pressToggles the selection is left to the view's own handling of the press.
        selectionModel()->setCurrentIndex(idx, m_pressToggles ? QItemSelectionModel::NoUpdate : f);
        m_syncing = false;
        const bool movesOn = m_pendingCol > 0;
        // No editor is opened in a cell that the handler is about to leave. m_inMove is still set
        // here, so edit does not ask for the move a second time.
        if (!movesOn && m_editModePermanent && isVisible() && (model()->flags(idx) & Qt::ItemIsEditable))
            QTableView::edit(idx);
    }
    m_inMove = false;
    // Read and cleared before the follow-up move, which uses the same fields.
    const int pc = m_pendingCol, pr = m_pendingRow;
    m_pendingCol = m_pendingRow = 0;
    if (pc >= 1 && pc <= MaxCols() && pr >= 1 && pr <= MaxRows()) {
        // The handler asked for the cell this move was going to: go there.
        const bool again = cancel && pc == col && pr == row;
        // Two handlers sending the cursor to and fro would not come to an end, so from a depth of
        // 8 the follow-up move goes through without LeaveCell.
        ++m_steerDepth;
        requestMove(pc, pr, !again && m_steerDepth < 8);
        --m_steerDepth;
    }
    // Tells of the move asked for, not of one that a handler put in its place.
    return !cancel;
}

// Where Enter takes the cursor. EnterDown stays in the column and passes hidden rows, EnterRight
// stays in the row, and EnterNext also goes on to the next row. With no cell left to go to, the
// cursor stays.
void fpSpread::enterMove()
{
    if (m_editEnterAction == EnterDown) {
        int r = m_activeRow + 1;
        while (r <= MaxRows() && IsRowHidden(r)) ++r;
        if (r <= MaxRows()) requestMove(m_activeCol, r);
        return;
    }
    if (m_editEnterAction != EnterRight && m_editEnterAction != EnterNext) return;
    // Enter passes over cells that take no typing (locked, buttons, static
    // texts, pictures) as over hidden ones: what is typed next would go
    // nowhere. A check box takes its Space.
    auto passed = [this](int c, int r) {
        if (IsColHidden(c)) return true;
        const Qt::ItemFlags f = model()->flags(model()->index(r - 1, c - 1));
        return !(f & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
    };
    int c = m_activeCol + 1, r = m_activeRow;
    while (c <= MaxCols() && passed(c, r)) ++c;
    if (c > MaxCols()) {
        // Just EnterNext wraps, and by one row: when no cell of the next row takes typing, the
        // cursor stays where it was.
        if (m_editEnterAction != EnterNext || r >= MaxRows()) return;
        ++r;
        c = 1;
        while (c <= MaxCols() && passed(c, r)) ++c;
        if (c > MaxCols()) return;
    }
    requestMove(c, r);
}

// First column at the left edge of the view, or 1 when no column lies there.
int fpSpread::LeftCol() const
{
    int c = columnAt(0);
    return c < 0 ? 1 : c + 1;
}

int fpSpread::TopRow() const
{
    int r = rowAt(0);
    return r < 0 ? 1 : r + 1;
}

void fpSpread::ShowCell(int col, int row, int position)
{
    // Numbers outside the grid are pulled to the nearest cell. An empty grid gives an invalid
    // index, and nothing is scrolled.
    QModelIndex idx = model()->index(std::clamp(row, 1, std::max(1, MaxRows())) - 1,
                                     std::clamp(col, 1, std::max(1, MaxCols())) - 1);
    if (!idx.isValid()) return;
    ScrollHint h = EnsureVisible;
    if (position <= PosUpperRight) h = PositionAtTop;
    else if (position <= PosCenterRight) h = PositionAtCenter;
    else if (position <= PosBottomRight) h = PositionAtBottom;
    int keepH = horizontalScrollBar()->value();
    scrollTo(idx, h);
    if (position == PosBottomLeft || position == PosUpperLeft || position == PosCenterLeft) {
        // Left-aligned positions keep the given column at the left edge.
        if (col <= LeftCol()) horizontalScrollBar()->setValue(keepH);
    }
}

// While this is off the view takes no updates and changes only mark the model dirty, so a fill of
// many cells costs one refresh when drawing is switched on again. A second call with the same
// value does nothing.
void fpSpread::SetReDraw(bool b)
{
    if (m_redraw == b) return;
    m_redraw = b;
    setUpdatesEnabled(b);
    if (b && m_model->dirty) syncView();
}

void fpSpread::Refresh()
{
    if (m_model->dirty) syncView();
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}

void fpSpread::showEvent(QShowEvent* e)
{
    // Changes made while the grid was hidden reach the view here, before it is painted.
    if (m_model->dirty) syncView();
    QTableView::showEvent(e);
}

// Brings the whole view in line with the model: sizes, hidden rows and columns, spans and cursor
// first, then the looks of the cells, which depend on them for their place.
void fpSpread::syncView()
{
    SpreadModel& m = *m_model;
    // Cleared first, because allChanged sets it again when the grid is still not live, and that
    // mark must last until the next sync.
    m.dirty = false;
    syncSectionSizes();
    syncColSections(1, m.maxCols);
    syncRowSections(1, m.maxRows);
    syncSpans();
    keepCurrent();
    m.allChanged();
}

// Sizes, shows and hides the view's rows in the range as the model has them. Changing a header
// section costs time, so those that are right already are left alone, which matters in a grid of
// many thousand rows.
void fpSpread::syncRowSections(int from, int to)
{
    SpreadModel& m = *m_model;
    QHeaderView* h = verticalHeader();
    const int def = rowPixels(m_defRowHeight);
    // m_syncing makes sectionResized ignore the sizes set here.
    m_syncing = true;
    for (int r = std::max(1, from); r <= std::min(to, m.maxRows); ++r) {
        const RowExtra* x = m.rows[size_t(r)].x.get();
        const bool hide = x && x->hidden;
        const int px = x && x->height >= 0 ? rowPixels(x->height) : def;
        // A hidden section reports no size of its own, so one that is to be shown again is shown
        // before its size is compared.
        if (h->isSectionHidden(r - 1)) {
            if (hide) continue;
            h->showSection(r - 1);
        }
        if (h->sectionSize(r - 1) != px) h->resizeSection(r - 1, px);
        if (hide) h->hideSection(r - 1);
    }
    m_syncing = false;
}

// The same for columns, whose width is kept in characters and goes through colPixels.
void fpSpread::syncColSections(int from, int to)
{
    SpreadModel& m = *m_model;
    QHeaderView* h = horizontalHeader();
    m_syncing = true;
    for (int c = std::max(1, from); c <= std::min(to, m.maxCols); ++c) {
        const ColInfo& ci = m.cols[size_t(c)];
        if (h->isSectionHidden(c - 1)) {
            if (ci.hidden) continue;
            h->showSection(c - 1);
        }
        const int px = colPixels(ci.width);
        if (h->sectionSize(c - 1) != px) h->resizeSection(c - 1, px);
        if (ci.hidden) h->hideSection(c - 1);
    }
    m_syncing = false;
}

// Last step of a change to the rows: sizes from rowFrom to rowTo, spans, cursor and looks. A grid
// that is not live puts this off to syncView. A range with rowTo below rowFrom leaves the sizes
// alone.
void fpSpread::structureDone(int rowFrom, int rowTo)
{
    SpreadModel& m = *m_model;
    fitRowHeader();
    if (!m.live()) { m.dirty = true; return; }
    syncRowSections(rowFrom, rowTo);
    syncSpans();
    keepCurrent();
    m.allChanged();
}

// Puts the view's current index back on the active cell, without LeaveCell and without opening an
// editor.
void fpSpread::keepCurrent()
{
    QItemSelectionModel* sel = selectionModel();
    QModelIndex idx = m_model->index(m_activeRow - 1, m_activeCol - 1);
    if (!sel || !idx.isValid() || sel->currentIndex() == idx) return;
    m_syncing = true;
    // In single selection the selected cell or row is the current one, so both move together; the
    // other modes keep what the user has selected.
    if (selectionMode() == SingleSelection) {
        QItemSelectionModel::SelectionFlags f = QItemSelectionModel::ClearAndSelect;
        if (selectionBehavior() == SelectRows) f |= QItemSelectionModel::Rows;
        sel->setCurrentIndex(idx, f);
    } else {
        sel->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    }
    m_syncing = false;
}

// The view's spans are cleared and rebuilt from the model's list. setSpan counts from 0 and takes
// the row before the column.
void fpSpread::syncSpans()
{
    clearSpans();
    for (const Span& s : m_model->spans)
        if (s.row >= 1 && s.col >= 1) setSpan(s.row - 1, s.col - 1, s.nr, s.nc);
    FrozenColumns::FollowSpans(this);
}

std::vector<QRect> fpSpread::CellSpans() const
{
    std::vector<QRect> out;
    out.reserve(m_model->spans.size());
    // Column and row stand in the place of x and y, the number of columns and rows in that of
    // width and height.
    for (const Span& s : m_model->spans)
        out.emplace_back(s.col, s.row, s.nc, s.nr);
    return out;
}

// The header keeps a default below its minimum at the minimum, so every new
// row came in taller than asked and each fill resized all rows one by one.
void fpSpread::setDefaultRowPixels(int px)
{
    QHeaderView* v = verticalHeader();
    if (v->minimumSectionSize() > px)
        v->setMinimumSectionSize(px);
    v->setDefaultSectionSize(px);
}

void fpSpread::syncSectionSizes()
{
    SpreadModel& m = *m_model;
    m_syncing = true;
    // The default goes first, so that just the rows with a height of their own need a call each.
    setDefaultRowPixels(rowPixels(m_defRowHeight));
    horizontalHeader()->setFixedHeight(rowPixels(m_headerRowHeight) + 4);
    for (int c = 1; c <= m.maxCols; ++c) setColumnWidth(c - 1, colPixels(m.cols[c].width));
    for (int r = 1; r <= m.maxRows; ++r)
        if (m.rows[r].x && m.rows[r].x->height >= 0) setRowHeight(r - 1, rowPixels(m.rows[r].x->height));
    fitRowHeader();
    m_syncing = false;
}

// The row header is as wide as its column 0 asks, and never narrower than
// the numbers of its rows: a fill of 93,668 rows shows "93668" whole. The
// header's own measure of its sections (a text layout of up to 200 of them)
// is asked once for each number of digits in the header's font: a window
// emptied and filled again spent it on every fill, and again as it was
// redrawn.
void fpSpread::fitRowHeader()
{
    QHeaderView* v = verticalHeader();
    const int digits = m_model->maxRows > 0 ? int(QString::number(m_model->maxRows).size()) : 0;
    if (v->font() != m_model->rowNumberFont) {
        m_model->rowNumberFont = v->font();
        m_model->rowNumberPixels = SpreadModel::unmeasured();
    }
    int& measured = m_model->rowNumberPixels[size_t(digits)];
    // Measured for two digits or more; with fewer the width is left to column 0.
    if (measured < 0)
        measured = digits > 1 ? v->sizeHint().width() : 0;
    const int px = std::max(colPixels(m_model->cols[0].width), measured);
    if (v->minimumWidth() != px || v->maximumWidth() != px)
        v->setFixedWidth(px);
}

// --- contents -------------------------------------------------------------------

QString fpSpread::GetText(int col, int row) const
{
    // -2 stands for the active column or row. Other numbers outside the grid read as empty text.
    if (col == -2) col = m_activeCol;
    if (row == -2) row = m_activeRow;
    if (col < 0 || row < 0 || col > MaxCols() || row > MaxRows()) return QString();
    return m_model->text(col, row);
}

namespace {
// A cell's text as SetText stores it, its type's reading done.
void storeText(SpreadModel& m, int col, int row, const QString& t)
{
    // A value replaces a formula, as typing into a formula cell does.
    bool hadFormula = m.rows[row].x && m.rows[row].x->formulas.erase(col) > 0;
    if (m.rawText(col, row) == t) {
        // The text kept beside a formula is empty, so an empty text set over one changes nothing
        // in the store but does change what the cell shows.
        if (hadFormula) { m.touch(col, row); m.cellChanged(col, row); }
        return;
    }
    m.setRaw(col, row, t);
    m.cellChanged(col, row);
}
}

void fpSpread::SetText(int col, int row, const QString& text)
{
    if (col < 0 || row < 0 || col > MaxCols() || row > MaxRows()) return;
    SpreadModel& m = *m_model;
    QString t = text;
    if (row > 0 && col > 0) {
        int type = m.typeAt(col, row).type;
        // Number cells keep figures in NumText's form: "1,234.50" is stored as "1234.5", and "40%"
        // in a percent cell as "0.4". A text that is no number is stored as it was given.
        if (IsNumericType(type) && !t.isEmpty() && !IsPlainWhole(t)) {
            QString n = t.trimmed();
            n.remove(',');
            // "40%" is the percentage of the fraction the cell holds.
            const bool pct = type == CT_Percent && n.endsWith('%');
            if (pct) n.chop(1);
            bool ok = false;
            double v = n.toDouble(&ok);
            if (ok) t = NumText(pct ? v / 100 : v);
        } else if (type == CT_CheckBox) {
            // The number the text starts with decides: "2" is stored as "1" and "0" as "0". An
            // empty text stays empty.
            t = (t.isEmpty() || LeadingNumber(t) == 0) ? QStringLiteral("0") : QStringLiteral("1");
            if (text.isEmpty()) t.clear();
        }
    }
    storeText(m, col, row, t);
}

void fpSpread::SetText(int col, int row, double value)
{
    // A number cell keeps a figure as NumText writes it: the text made of a
    // number is stored at once, not read back and written again.
    if (row > 0 && col > 0 && col <= MaxCols() && row <= MaxRows() && IsNumericType(m_model->typeAt(col, row).type))
        storeText(*m_model, col, row, NumText(value));
    else
        SetText(col, row, NumText(value));
}

void fpSpread::SetText(const QString& t)
{
    Target g = target();
    if (g.c1 >= 0 && g.r1 >= 0 && g.c1 == g.c2 && g.r1 == g.r2) { SetText(g.c1, g.r1, t); return; }
    // An open direction runs from 1, so the header texts in row 0 and column 0 are left alone.
    int c1 = g.c1 < 0 ? 1 : g.c1, c2 = g.c1 < 0 ? MaxCols() : g.c2;
    int r1 = g.r1 < 0 ? 1 : g.r1, r2 = g.r1 < 0 ? MaxRows() : g.r2;
    // The flag is switched off directly, without SetReDraw, to hold back one signal per cell; a
    // single one for the whole grid follows the loop.
    bool old = m_redraw;
    m_redraw = false;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) SetText(c, r, t);
    m_redraw = old;
    m_model->allChanged();
}

QString fpSpread::GetFormula(int col, int row) const
{
    const FormulaCell* f = m_model->formula(col, row);
    return f ? f->text : QString();
}

void fpSpread::SetFormula(int col, int row, const QString& formula)
{
    if (col < 0 || row < 0 || col > MaxCols() || row > MaxRows()) return;
    SpreadModel& m = *m_model;
    if (formula.isEmpty()) {
        if (m.rows[row].x && m.rows[row].x->formulas.count(col)) {
            // Taking a formula away leaves its last value as plain text, so the value is read
            // while the formula is still there.
            QString v = m.text(col, row);
            m.rows[row].x->formulas.erase(col);
            m.setRaw(col, row, v);
        }
    } else {
        FormulaCell f;
        f.text = formula;
        m.rows[row].extra().formulas[col] = f;
        m.formulaRows = true;
        // The formula is in place before the text is cleared, so that the number cache marks the
        // cell as a formula and not as 0.
        m.setRaw(col, row, QString());
    }
    m.touch(col, row);
    m.cellChanged(col, row);
}

void fpSpread::SetFormula(const QString& f)
{
    Target g = target();
    SpreadModel& m = *m_model;
    int r1 = g.r1 < 0 ? 1 : g.r1, r2 = g.r1 < 0 ? MaxRows() : g.r2;
    int c1 = g.c1 < 0 ? 1 : g.c1, c2 = g.c1 < 0 ? MaxCols() : g.c2;
    if (f.isEmpty()) {
        for (int r = r1; r <= r2; ++r) {
            RowExtra* x = m.rows[r].x.get();
            if (!x || x->formulas.empty()) continue;
            // Columns are gathered first, because SetFormula removes entries from the map being
            // walked.
            std::vector<int> gone;
            for (auto& p : x->formulas)
                if (p.first >= c1 && p.first <= c2) gone.push_back(p.first);
            for (int c : gone) SetFormula(c, r, QString());
        }
        m.allChanged();
        return;
    }
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) SetFormula(c, r, f);
}

QString fpSpread::GetCellTag(int col, int row) const
{
    const SpreadModel& m = *m_model;
    if (row < 0 || row > MaxRows() || !m.rows[row].x) return QString();
    auto it = m.rows[row].x->tags.find(col);
    return it == m.rows[row].x->tags.end() ? QString() : it->second;
}

void fpSpread::SetCellTag(int col, int row, const QString& tag)
{
    if (col < 0 || row < 0 || col > MaxCols() || row > MaxRows()) return;
    RowData& rd = m_model->rows[row];
    // An empty tag removes the entry and creates no extras for a row that has none.
    if (tag.isEmpty()) {
        if (rd.x) rd.x->tags.erase(col);
        return;
    }
    rd.extra().tags[col] = tag;
}

void fpSpread::SetCellTag(const QString& tag)
{
    Target g = target();
    int r1 = g.r1 < 0 ? 1 : g.r1, r2 = g.r1 < 0 ? MaxRows() : g.r2;
    int c1 = g.c1 < 0 ? 1 : g.c1, c2 = g.c1 < 0 ? MaxCols() : g.c2;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) SetCellTag(c, r, tag);
}

QString fpSpread::FormattedText(int col, int row) const
{
    if (col < 0 || row < 0 || col > MaxCols() || row > MaxRows()) return QString();
    return m_model->formatted(col, row);
}

// Empties texts and formulas, and unless dataOnly is set styles and tags too. A negative start
// covers the whole direction and a negative end runs to the last: (3, 5, -1, -1) clears from
// column 3 and row 5 to the last cell.
void fpSpread::ClearRange(int col, int row, int col2, int row2, bool dataOnly)
{
    SpreadModel& m = *m_model;
    int c1 = col < 0 ? 1 : col, c2 = col < 0 || col2 < 0 ? MaxCols() : col2;
    int r1 = row < 0 ? 1 : row, r2 = row < 0 || row2 < 0 ? MaxRows() : row2;
    c2 = std::min(c2, MaxCols());
    r2 = std::min(r2, MaxRows());
    for (int r = r1; r <= r2; ++r) {
        RowData& rd = m.rows[r];
        for (int c = c1; c <= c2 && c < int(rd.cells.size()); ++c) rd.cells[c].clear();
        if (rd.x) {
            std::erase_if(rd.x->formulas, [&](auto& p) { return p.first >= c1 && p.first <= c2; });
            if (!dataOnly) {
                std::erase_if(rd.x->cells, [&](auto& p) { return p.first >= c1 && p.first <= c2; });
                std::erase_if(rd.x->tags, [&](auto& p) { return p.first >= c1 && p.first <= c2; });
                // The row's own style goes just when all of its columns were cleared.
                if (c1 <= 1 && c2 >= MaxCols()) rd.x->rowStyle = Style();
            }
        }
    }
    // One step of the generation makes the number cache and the formula results void, in place of
    // a touch for each cell.
    ++m.gen;
    m.allChanged();
}

namespace {
// Rewrites the absolute row numbers of R1C1 references through
// map(row, isRangeEnd).
template <class Map>
QString MapRowRefs(const QString& f, Map map)
{
    // Matches the row of R5C3, but not the relative form R[-1]C, which stays right when rows move
    // together.
    static const QRegularExpression re(QStringLiteral("R(\\d+)(?=C)"), QRegularExpression::CaseInsensitiveOption);
    QString out;
    int last = 0;
    auto it = re.globalMatch(f);
    while (it.hasNext()) {
        auto m = it.next();
        // A letter just before the R means that it ends a longer name and is no row reference.
        if (m.capturedStart() > 0 && f[m.capturedStart() - 1].isLetter()) continue;
        int k = m.captured(1).toInt();
        // The second half of a range follows its colon directly: in R2C1:R9C1 the 9 is a range
        // end, which a deletion treats differently from a start.
        bool rangeEnd = m.capturedStart() > 0 && f.lastIndexOf(':', m.capturedStart()) == m.capturedStart() - 1;
        out += f.mid(last, m.capturedStart() - last) + 'R' + QString::number(map(k, rangeEnd));
        last = m.capturedEnd();
    }
    out += f.mid(last);
    return out;
}

template <class Map>
void MapAllFormulas(std::vector<RowData>& rows, Map map)
{
    for (auto& rd : rows) {
        if (!rd.x) continue;
        for (auto& p : rd.x->formulas) {
            p.second.text = MapRowRefs(p.second.text, map);
            // The text may have changed, so the stored result must not be taken as fresh.
            p.second.layout = ~quint64(0);
        }
    }
}

// Rows at or after `from` move by `by`; for a deletion (by < 0) references
// into the deleted rows land on its edge.
void ShiftAllFormulas(std::vector<RowData>& rows, int from, int by)
{
    MapAllFormulas(rows, [from, by](int k, bool rangeEnd) {
        // Two rows inserted at 3 turn row 3 into 5 and leave row 2 as it is.
        if (by > 0) return k >= from ? k + by : k;
        // With rows 3 and 4 deleted n is 2 and lastDel is 4. Row 6 becomes 4; row 4 becomes 3 as
        // the start of a range and 2 as its end, so R2C1:R4C1 shrinks to R2C1:R2C1. Nothing goes
        // below row 1.
        int n = -by, lastDel = from + n - 1;
        if (k > lastDel) k -= n;
        else if (k >= from) k = rangeEnd ? from - 1 : from;
        return std::max(k, 1);
    });
}
}

// The number of rows stays the same: n blank rows come in at row, and the last n are lost with
// what they hold. n is cut to the rows there are from row to the end. The view is told of a
// removal and then of an insertion, with maxRows right after each.
void fpSpread::InsertRows(int row, int n)
{
    SpreadModel& m = *m_model;
    if (n <= 0 || row < 1 || row > m.maxRows) return;
    n = std::min(n, m.maxRows - row + 1);
    // The last n rows fall off first, so that the insert never reallocates.
    m.beginRemoveRows({}, m.maxRows - n, m.maxRows - 1);
    m.rows.resize(m.rows.size() - size_t(n));
    m.maxRows -= n;
    std::erase_if(m.spans, [&](const Span& s) { return s.row > m.maxRows; });
    ++m.gen;
    m.endRemoveRows();
    m.beginInsertRows({}, row - 1, row + n - 2);
    std::vector<RowData> blank(static_cast<size_t>(n));
    // Rows hold a unique pointer and can be moved but not copied, hence the move iterators.
    m.rows.insert(m.rows.begin() + row, std::make_move_iterator(blank.begin()),
                  std::make_move_iterator(blank.end()));
    m.maxRows += n;
    if (m.formulaRows) ShiftAllFormulas(m.rows, row, n);
    // A span that starts above the new rows keeps its size and does not grow around them.
    for (Span& s : m.spans) if (s.row >= row) s.row += n;
    ++m.gen;
    m.endInsertRows();
    structureDone(row, m.maxRows);
}

// Inserts several groups of blank rows in one pass, and here the grid grows. Each pair gives the
// row that a group goes before, in the old numbering, and the number of rows. Pairs must rise by
// row; those out of order, repeated, empty or outside are skipped. The row after the last one
// appends.
void fpSpread::InsertRowGroups(const std::vector<std::pair<int, int>>& at)
{
    SpreadModel& m = *m_model;
    const int old = m.maxRows;
    // Prefix table: rows inserted at or before each insertion point.
    std::vector<std::pair<int, int>> groups;
    int total = 0;
    for (const auto& [row, n] : at) {
        if (n <= 0 || row < 1 || row > old + 1 || (!groups.empty() && row <= groups.back().first)) continue;
        total += n;
        groups.emplace_back(row, total);
    }
    if (total == 0) return;
    // New place of an old row: its number plus the rows inserted at or before it. Groups of 1
    // before row 3 and 2 before row 5 give running totals of 1 and 3, so row 2 stays, row 3
    // becomes 4 and row 5 becomes 8.
    auto newRow = [&groups](int k) {
        auto it = std::upper_bound(groups.begin(), groups.end(), k,
                                   [](int v, const std::pair<int, int>& g) { return v < g.first; });
        return it == groups.begin() ? k : k + std::prev(it)->second;
    };
    // The view learns of the new rows at the end, then of the new order.
    m.beginInsertRows({}, old, old + total - 1);
    m.rows.resize(size_t(old + total) + 1);
    m.maxRows = old + total;
    ++m.gen;
    m.endInsertRows();
    emit m.layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Each row moves once, however many groups there are.
    std::vector<RowData> rows(size_t(old + total) + 1);
    rows[0] = std::move(m.rows[0]);
    for (int k = 1; k <= old; ++k) rows[size_t(newRow(k))] = std::move(m.rows[size_t(k)]);
    m.rows.swap(rows);
    // References past the old last row are left as they are, since no row stood there that could
    // have moved.
    if (m.formulaRows) MapAllFormulas(m.rows, [&](int k, bool) { return k <= old ? newRow(k) : k; });
    for (Span& s : m.spans) s.row = newRow(s.row);
    ++m.gen;
    // The rows announced at the end have no old place, hence 0.
    m.remapRows([&](int k) { return k <= old ? newRow(k) : 0; });
    // The cursor stays with its record and not with its row number.
    if (m_activeRow >= 1 && m_activeRow <= old) m_activeRow = newRow(m_activeRow);
    emit m.layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    structureDone(1, m.maxRows);
}

// The number of rows stays here too: the rows below move up and blank ones fill the end. The view
// hears of it in two steps, a removal and an insertion at the end.
void fpSpread::DeleteRows(int row, int n)
{
    SpreadModel& m = *m_model;
    if (n <= 0 || row < 1 || row > m.maxRows) return;
    n = std::min(n, m.maxRows - row + 1);
    m.beginRemoveRows({}, row - 1, row + n - 2);
    m.rows.erase(m.rows.begin() + row, m.rows.begin() + row + n);
    m.maxRows -= n;
    if (m.formulaRows) ShiftAllFormulas(m.rows, row, -n);
    // A span whose first row is deleted goes; one that starts above keeps its size.
    std::erase_if(m.spans, [&](const Span& s) { return s.row >= row && s.row < row + n; });
    for (Span& s : m.spans) if (s.row >= row + n) s.row -= n;
    ++m.gen;
    m.endRemoveRows();
    m.beginInsertRows({}, m.maxRows, m.maxRows + n - 1);
    m.maxRows += n;
    m.rows.resize(size_t(m.maxRows) + 1);
    ++m.gen;
    m.endInsertRows();
    structureDone(row, m.maxRows);
}

namespace {
// Renumbers a map keyed by column: keys at or after `from` change by `by`, and those that leave
// the range 0 to limit are dropped. A new map is built, as keys cannot be changed in place.
template <class Map>
void ShiftKeys(Map& map, int from, int by, int limit)
{
    if (map.empty()) return;
    Map out;
    for (auto& p : map) {
        int k = p.first;
        if (k >= from) k += by;
        if (k >= 0 && k <= limit) out.emplace(k, std::move(p.second));
    }
    map.swap(out);
}
}

// The counterpart of InsertRows: the number of columns stays, the last n are lost, and n blank
// ones with the default width come in at col.
void fpSpread::InsertCols(int col, int n)
{
    SpreadModel& m = *m_model;
    if (n <= 0 || col < 1 || col > m.maxCols) return;
    n = std::min(n, m.maxCols - col + 1);
    // The last n columns fall off, then n empty ones come in at col.
    m.beginRemoveColumns({}, m.maxCols - n, m.maxCols - 1);
    m.maxCols -= n;
    for (auto& rd : m.rows) {
        if (int(rd.cells.size()) > m.maxCols + 1) rd.cells.resize(m.maxCols + 1);
        if (rd.x) {
            std::erase_if(rd.x->cells, [&](auto& p) { return p.first > m.maxCols; });
            std::erase_if(rd.x->tags, [&](auto& p) { return p.first > m.maxCols; });
            std::erase_if(rd.x->formulas, [&](auto& p) { return p.first > m.maxCols; });
        }
    }
    m.cols.resize(size_t(m.maxCols) + 1);
    std::erase_if(m.spans, [&](const Span& s) { return s.col > m.maxCols; });
    ++m.gen;
    m.endRemoveColumns();
    m.beginInsertColumns({}, col - 1, col + n - 2);
    m.maxCols += n;
    for (auto& rd : m.rows) {
        // A row whose list ends before col has nothing to move, and its cells there read as empty
        // in any case.
        if (int(rd.cells.size()) > col) {
            rd.cells.insert(rd.cells.begin() + col, size_t(n), QString());
            if (int(rd.cells.size()) > m.maxCols + 1) rd.cells.resize(m.maxCols + 1);
        }
        if (rd.x) {
            ShiftKeys(rd.x->cells, col, n, m.maxCols);
            ShiftKeys(rd.x->tags, col, n, m.maxCols);
            ShiftKeys(rd.x->formulas, col, n, m.maxCols);
        }
    }
    m.cols.insert(m.cols.begin() + col, size_t(n), ColInfo());
    m.cols.resize(size_t(m.maxCols) + 1);
    for (Span& s : m.spans) if (s.col >= col) s.col += n;
    ++m.gen;
    m.endInsertColumns();
    colsDone(col);
}

// Last step of a change to the columns, from the first one affected on. Like structureDone it
// waits for syncView when the grid is not live.
void fpSpread::colsDone(int from)
{
    SpreadModel& m = *m_model;
    if (!m.live()) { m.dirty = true; return; }
    syncColSections(from, m.maxCols);
    syncSpans();
    keepCurrent();
    m.allChanged();
}

// The columns to the right move left and default ones fill the end, so the number of columns
// stays.
void fpSpread::DeleteCols(int col, int n)
{
    SpreadModel& m = *m_model;
    if (n <= 0 || col < 1 || col > m.maxCols) return;
    n = std::min(n, m.maxCols - col + 1);
    m.beginRemoveColumns({}, col - 1, col + n - 2);
    m.maxCols -= n;
    for (auto& rd : m.rows) {
        if (int(rd.cells.size()) > col)
            rd.cells.erase(rd.cells.begin() + col, rd.cells.begin() + std::min<int>(col + n, rd.cells.size()));
        if (rd.x) {
            // The deleted keys go before the shift; left in place they would collide with those
            // moving onto them.
            std::erase_if(rd.x->cells, [&](auto& p) { return p.first >= col && p.first < col + n; });
            std::erase_if(rd.x->tags, [&](auto& p) { return p.first >= col && p.first < col + n; });
            std::erase_if(rd.x->formulas, [&](auto& p) { return p.first >= col && p.first < col + n; });
            ShiftKeys(rd.x->cells, col + n, -n, m.maxCols);
            ShiftKeys(rd.x->tags, col + n, -n, m.maxCols);
            ShiftKeys(rd.x->formulas, col + n, -n, m.maxCols);
        }
    }
    m.cols.erase(m.cols.begin() + col, m.cols.begin() + col + n);
    std::erase_if(m.spans, [&](const Span& s) { return s.col >= col && s.col < col + n; });
    for (Span& s : m.spans) if (s.col >= col + n) s.col -= n;
    ++m.gen;
    m.endRemoveColumns();
    m.beginInsertColumns({}, m.maxCols, m.maxCols + n - 1);
    m.maxCols += n;
    m.cols.resize(size_t(m.maxCols) + 1);
    ++m.gen;
    m.endInsertColumns();
    colsDone(col);
}

// Moves columns col to col2, with texts, styles, tags, formulas and widths, so that the first
// lands on dest. What stood at the destination is overwritten, the source is left blank, and no
// other column shifts. A destination that would run past the last column is refused.
void fpSpread::MoveColRange(int col, int col2, int dest)
{
    SpreadModel& m = *m_model;
    if (col < 1 || col2 < col || col2 > m.maxCols || dest < 1) return;
    int n = col2 - col + 1;
    if (dest + n - 1 > m.maxCols) return;
    // Copy the source run out, clear it, then write it at the destination.
    std::vector<ColInfo> info(m.cols.begin() + col, m.cols.begin() + col + n);
    for (auto& rd : m.rows) {
        // The source is lifted out of the row before the destination is wiped, so the two ranges
        // may overlap.
        std::vector<QString> texts(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            if (col + i < int(rd.cells.size())) texts[i] = std::move(rd.cells[col + i]);
        std::vector<std::pair<int, Style>> styles;
        std::vector<std::pair<int, QString>> tags;
        std::vector<std::pair<int, FormulaCell>> formulas;
        if (rd.x) {
            for (int i = 0; i < n; ++i) {
                if (auto it = rd.x->cells.find(col + i); it != rd.x->cells.end()) {
                    styles.emplace_back(i, it->second); rd.x->cells.erase(it);
                }
                if (auto it = rd.x->tags.find(col + i); it != rd.x->tags.end()) {
                    tags.emplace_back(i, it->second); rd.x->tags.erase(it);
                }
                if (auto it = rd.x->formulas.find(col + i); it != rd.x->formulas.end()) {
                    formulas.emplace_back(i, it->second); rd.x->formulas.erase(it);
                }
            }
            for (int i = 0; i < n; ++i) {
                rd.x->cells.erase(dest + i);
                rd.x->tags.erase(dest + i);
                rd.x->formulas.erase(dest + i);
            }
        }
        bool any = false;
        for (auto& t : texts) if (!t.isEmpty()) { any = true; break; }
        // A row without texts in the source and too short to reach dest needs no longer list.
        if (any || int(rd.cells.size()) > dest) {
            if (int(rd.cells.size()) < dest + n) rd.cells.resize(dest + n);
            for (int i = 0; i < n; ++i) rd.cells[dest + i] = std::move(texts[i]);
        }
        if (!styles.empty() || !tags.empty() || !formulas.empty()) {
            RowExtra& x = rd.extra();
            for (auto& p : styles) x.cells[dest + p.first] = p.second;
            for (auto& p : tags) x.tags[dest + p.first] = p.second;
            for (auto& p : formulas) x.formulas[dest + p.first] = p.second;
        }
    }
    // Blank first, then write. With columns 2 and 3 going to 3 and 4, column 3 belongs to both
    // ranges, and the other order would wipe what had just arrived there.
    for (int i = 0; i < n; ++i) m.cols[col + i] = ColInfo();
    for (int i = 0; i < n; ++i) m.cols[dest + i] = info[i];
    ++m.gen;
    colsDone(std::min(col, dest));
}

// Sorts whole rows; the column range is not used. Keys are column numbers, the first deciding and
// the others breaking ties, and a key without an order sorts rising. Rows outside the range stay,
// and a negative row2 means the last row.
void fpSpread::Sort(int col, int row, int col2, int row2, const QList<int>& keys, const QList<int>& orders)
{
    SpreadModel& m = *m_model;
    int r1 = row < 1 ? 1 : row, r2 = row2 < 0 || row2 > m.maxRows ? m.maxRows : row2;
    Q_UNUSED(col); Q_UNUSED(col2);
    if (r2 <= r1 || keys.isEmpty()) return;
    struct Key { bool num; double v; QString s; bool empty; };
    std::vector<int> order(size_t(r2 - r1 + 1));
    // The keys are read once, before the comparing starts, since reading a text may evaluate a
    // formula.
    std::vector<std::vector<Key>> k(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = r1 + int(i);
        for (int kc : keys) {
            QString t = m.text(kc, r1 + int(i));
            bool ok = false;
            // A key is a number when its whole text reads as one without the commas.
            double v = QString(t).remove(',').toDouble(&ok);
            k[i].push_back({ok, v, t, t.isEmpty()});
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& ka = k[size_t(a - r1)];
        const auto& kb = k[size_t(b - r1)];
        for (int i = 0; i < keys.size(); ++i) {
            const Key& x = ka[size_t(i)];
            const Key& y = kb[size_t(i)];
            // Tested before the direction is looked at, so empty cells come last in falling order
            // too.
            if (x.empty != y.empty) return y.empty;  // empty cells last
            if (x.empty) continue;
            bool desc = i < orders.size() && orders[i] == SortDescending;
            int cmp;
            // Two numbers compare by value, another pair as texts: 9 comes before 10, but "9"
            // after "10a". The stable sort leaves rows with equal keys in their old order.
            if (x.num && y.num) cmp = x.v < y.v ? -1 : x.v > y.v ? 1 : 0;
            else cmp = QString::compare(x.s, y.s);
            if (cmp != 0) return desc ? cmp > 0 : cmp < 0;
        }
        return false;
    });
    emit m.layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<RowData> moved;
    moved.reserve(order.size());
    // RowData moves as a whole, so styles, height, tags and formulas go along with the texts.
    for (int r : order) moved.push_back(std::move(m.rows[r]));
    for (size_t i = 0; i < moved.size(); ++i) m.rows[r1 + i] = std::move(moved[i]);
    std::vector<int> newPos(order.size());
    // order says which old row lands at each place, newPos the reverse. With r1 at 1 and order 3,
    // 1, 2, old row 3 goes to 1, row 1 to 2 and row 2 to 3.
    for (size_t i = 0; i < order.size(); ++i) newPos[size_t(order[i] - r1)] = r1 + int(i);
    auto to = [&](int k) { return k >= r1 && k <= r2 ? newPos[size_t(k - r1)] : k; };
    ++m.gen;
    m.remapRows(to);
    m_activeRow = to(m_activeRow);
    emit m.layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    structureDone(r1, r2);
}

// --- styles on the target ----------------------------------------------------------
namespace {
// Applies `mutate` at the level the target names and clears `bit` at the
// narrower levels inside it, so that the last setting wins.
template <class F>
void ApplyStyle(SpreadModel& m, int c1, int r1, int c2, int r2, quint16 bit, F mutate)
{
    // Walks the cell styles that exist in the row, so plain rows cost next to nothing.
    auto clearCells = [&](RowData& rd, int cfrom, int cto) {
        if (!rd.x) return;
        for (auto& p : rd.x->cells)
            if (p.first >= cfrom && p.first <= cto) p.second.clear(bit);
    };
    if (c1 < 0 && r1 < 0) {
        // mutate gets -1 for an open direction, with which ApplyType can ask what that level shows
        // now.
        mutate(m.sheet, -1, -1);
        for (auto& ci : m.cols) ci.style.clear(bit);
        for (auto& rd : m.rows) {
            if (!rd.x) continue;
            rd.x->rowStyle.clear(bit);
            clearCells(rd, 0, m.maxCols);
        }
        return;
    }
    // Whole columns. Row styles are not cleared, so a row that sets the same property still beats
    // the column.
    if (r1 < 0) {
        c1 = std::max(0, c1); c2 = std::min(c2, m.maxCols);
        for (int c = c1; c <= c2; ++c) mutate(m.cols[c].style, c, -1);
        for (auto& rd : m.rows) clearCells(rd, c1, c2);
        return;
    }
    r1 = std::max(0, r1); r2 = std::min(r2, m.maxRows);
    // Whole rows. extra() creates the row's extras where there are none, as the setting needs a
    // place.
    if (c1 < 0) {
        for (int r = r1; r <= r2; ++r) {
            RowData& rd = m.rows[r];
            mutate(rd.extra().rowStyle, -1, r);
            clearCells(rd, 0, m.maxCols);
        }
        return;
    }
    c1 = std::max(0, c1); c2 = std::min(c2, m.maxCols);
    // A cell is the narrowest level, so there is nothing below it to clear.
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) mutate(m.rows[r].extra().cells[c], c, r);
}
}

// body works on s, the style at the target's level. The bit must be set with the value, or decide
// would pass over it.
#define SPREAD_SET(bit, body)                                                              \
    do {                                                                                   \
        Target g = target();                                                               \
        ApplyStyle(*m_model, g.c1, g.r1, g.c2, g.r2, bit, [&](Style& s, int, int) { body; s.has |= bit; }); \
        m_model->allChanged();                                                             \
    } while (0)

namespace {
// Type properties change the type settings of the target's level, starting from
// what that level shows now.
template <class F>
void ApplyType(SpreadModel& m, int c1, int r1, int c2, int r2, bool fresh, int newType, F fn)
{
    // Three ways to a spec that may be changed: a new one with defaults for SetCellType, a copy of
    // what the level shows when it has none of its own, and a copy of its own when another style
    // shares it. Changing a shared one would change cells outside the target.
    ApplyStyle(m, c1, r1, c2, r2, SB_Type, [&](Style& s, int c, int r) {
        if (fresh) {
            s.type = std::make_shared<TypeSpec>();
            s.type->type = newType;
        } else if (!(s.has & SB_Type)) {
            s.type = std::make_shared<TypeSpec>(m.typeAt(c, r));
        } else if (s.type.use_count() > 1) {
            s.type = std::make_shared<TypeSpec>(*s.type);
        }
        fn(*s.type);
        s.has |= SB_Type;
    });
    m.allChanged();
}
}

// Getters answer for the first cell of the target, even when it is a block with mixed settings.
#define TYPE_GET(expr) const TypeSpec& t = m_model->typeAt(target().c1, target().r1); return expr
// The type number 0 is not used, because fresh is false: the kind of cell stays and just the one
// setting changes.
#define TYPE_SET(stmt) do { Target g = target(); ApplyType(*m_model, g.c1, g.r1, g.c2, g.r2, false, 0, [&](TypeSpec& t) { stmt; }); } while (0)

int fpSpread::CellType() const { TYPE_GET(t.type); }
// Starts from default settings, so decimals, lists or captions set before are lost. The type is
// therefore set first and its properties after it.
void fpSpread::SetCellType(int type)
{
    Target g = target();
    ApplyType(*m_model, g.c1, g.r1, g.c2, g.r2, true, type, [](TypeSpec&) {});
}
int fpSpread::CellTypeAt(int col, int row) const { return m_model->typeAt(col, row).type; }
int fpSpread::TypeNumberDecPlaces() const { TYPE_GET(t.decPlaces); }
void fpSpread::SetTypeNumberDecPlaces(int n) { TYPE_SET(t.decPlaces = std::clamp(n, 0, 15)); }
bool fpSpread::TypeNumberShowSep() const { TYPE_GET(t.showSep); }
void fpSpread::SetTypeNumberShowSep(bool b) { TYPE_SET(t.showSep = b); }
double fpSpread::TypeNumberMax() const { TYPE_GET(t.max); }
void fpSpread::SetTypeNumberMax(double v) { TYPE_SET(t.max = v); }
double fpSpread::TypeNumberMin() const { TYPE_GET(t.min); }
void fpSpread::SetTypeNumberMin(double v) { TYPE_SET(t.min = v); }
int fpSpread::TypePercentDecPlaces() const { TYPE_GET(t.pctDec); }
void fpSpread::SetTypePercentDecPlaces(int n) { TYPE_SET(t.pctDec = std::clamp(n, 0, 15)); }
bool fpSpread::TypeNegRed() const { TYPE_GET(t.negRed); }
void fpSpread::SetTypeNegRed(bool b) { TYPE_SET(t.negRed = b); }
bool fpSpread::TypePictStretch() const { TYPE_GET(t.pictStretch); }
void fpSpread::SetTypePictStretch(bool b) { TYPE_SET(t.pictStretch = b); }
bool fpSpread::TypePictCenter() const { TYPE_GET(t.pictCenter); }
void fpSpread::SetTypePictCenter(bool b) { TYPE_SET(t.pictCenter = b); }
bool fpSpread::TypePictMaintainScale() const { TYPE_GET(t.pictScale); }
void fpSpread::SetTypePictMaintainScale(bool b) { TYPE_SET(t.pictScale = b); }
QPixmap fpSpread::TypePictPicture() const { TYPE_GET(t.pict); }
void fpSpread::SetTypePictPicture(const QPixmap& p) { TYPE_SET(t.pict = p); }
QString fpSpread::TypeComboBoxList() const { TYPE_GET(t.comboList); }
void fpSpread::SetTypeComboBoxList(const QString& items) { TYPE_SET(t.comboList = items); }
bool fpSpread::TypeComboBoxEditable() const { TYPE_GET(t.comboEditable); }
void fpSpread::SetTypeComboBoxEditable(bool b) { TYPE_SET(t.comboEditable = b); }
QString fpSpread::TypeButtonText() const { TYPE_GET(t.buttonText); }
QPixmap fpSpread::TypeButtonPicture() const { TYPE_GET(t.buttonPict); }
void fpSpread::SetTypeButtonPicture(const QPixmap& p) { TYPE_SET(t.buttonPict = p); }
void fpSpread::SetTypeButtonText(const QString& s) { TYPE_SET(t.buttonText = s); }
QString fpSpread::TypeCheckText() const { TYPE_GET(t.checkText); }
void fpSpread::SetTypeCheckText(const QString& s) { TYPE_SET(t.checkText = s); }
int fpSpread::TypeMaxEditLen() const { TYPE_GET(t.maxEditLen); }
void fpSpread::SetTypeMaxEditLen(int n) { TYPE_SET(t.maxEditLen = n); }
bool fpSpread::TypeEditMultiLine() const { TYPE_GET(t.multiLine); }
void fpSpread::SetTypeEditMultiLine(bool b) { TYPE_SET(t.multiLine = b); }

int fpSpread::TypeHAlign() const
{
    const Style* s = m_model->decide(target().c1, target().r1, SB_HAlign);
    return s ? s->hAlign : 0;
}
void fpSpread::SetTypeHAlign(int a) { SPREAD_SET(SB_HAlign, s.hAlign = qint8(a)); }
int fpSpread::TypeVAlign() const
{
    const Style* s = m_model->decide(target().c1, target().r1, SB_VAlign);
    return s ? s->vAlign : 2;
}
void fpSpread::SetTypeVAlign(int a) { SPREAD_SET(SB_VAlign, s.vAlign = qint8(a)); }

// --- look ------------------------------------------------------------------------

bool fpSpread::Lock() const
{
    // The setting alone; whether it has an effect depends on m_protect as well, which IsCellLocked
    // takes into account.
    const Style* s = m_model->decide(target().c1, target().r1, SB_Lock);
    return s && s->lock;
}
void fpSpread::SetLock(bool b) { SPREAD_SET(SB_Lock, s.lock = b); }

long fpSpread::BackColor() const
{
    Target g = target();
    const Style* s = m_model->decide(g.c1, g.r1, SB_Back);
    return s ? s->back : RGB(255, 255, 255);
}
void fpSpread::SetBackColor(long rgb) { SPREAD_SET(SB_Back, s.back = rgb); }

long fpSpread::ForeColor() const
{
    Target g = target();
    const Style* s = m_model->decide(g.c1, g.r1, SB_Fore);
    return s ? s->fore : 0;
}
void fpSpread::SetForeColor(long rgb) { SPREAD_SET(SB_Fore, s.fore = rgb); }

bool fpSpread::FontBold() const
{
    const Style* s = m_model->decide(target().c1, target().r1, SB_Bold);
    return s ? s->bold : font().bold();
}
void fpSpread::SetFontBold(bool b) { SPREAD_SET(SB_Bold, s.bold = b); }

double fpSpread::FontSize() const
{
    const Style* s = m_model->decide(target().c1, target().r1, SB_Size);
    // A size of 0 counts as not set, and the grid's font answers.
    return s && s->size > 0 ? s->size : font().pointSizeF();
}
void fpSpread::SetFontSize(double pt)
{
    SPREAD_SET(SB_Size, s.size = pt);
}

QString fpSpread::FontName() const
{
    const Style* s = m_model->decide(target().c1, target().r1, SB_Font);
    return s ? s->font : font().family();
}
void fpSpread::SetFontName(const QString& name) { SPREAD_SET(SB_Font, s.font = name); }

bool fpSpread::IsCellLocked(int col, int row) const
{
    // Lock settings have no effect while the grid is not protected.
    if (!m_protect) return false;
    const Style* s = m_model->decide(col, row, SB_Lock);
    return s && s->lock;
}

// Headers take the shadow colour. Other cells take the colour a style gives at whatever level,
// then the odd or even row colour, then white. So a colour set for the whole sheet hides the
// alternating ones.
long fpSpread::CellBackColor(int col, int row) const
{
    if (row == 0 || col == 0) return m_shadowColor;
    const Style* s = m_model->decide(col, row, SB_Back);
    if (s) return s->back;
    if (m_model->oddEven) return (row % 2) ? m_model->oddBack : m_model->evenBack;
    return RGB(255, 255, 255);
}

// Goes by the same order as the background and ends in black.
long fpSpread::CellForeColor(int col, int row) const
{
    if (row == 0 || col == 0) return m_shadowText;
    const Style* s = m_model->decide(col, row, SB_Fore);
    if (s) return s->fore;
    if (m_model->oddEven) return (row % 2) ? m_model->oddFore : m_model->evenFore;
    return 0;
}

bool fpSpread::CellFontBold(int col, int row) const
{
    const Style* s = m_model->decide(col, row, SB_Bold);
    return s ? s->bold : font().bold();
}

double fpSpread::CellFontSize(int col, int row) const
{
    const Style* s = m_model->decide(col, row, SB_Size);
    return s && s->size > 0 ? s->size : font().pointSizeF();
}

double fpSpread::ColWidth(int col) const
{
    if (col < 0 || col > MaxCols()) return 0;
    return m_model->cols[col].width;
}

// Width in characters for one column, or for all but the row header when col is negative. Column 0
// is the row header, which fitRowHeader may make wider than asked. A column past the last is
// ignored, and a negative width becomes 0.
void fpSpread::SetColWidth(int col, double w)
{
    SpreadModel& m = *m_model;
    if (w < 0) w = 0;
    int c1 = col < 0 ? 1 : col, c2 = col < 0 ? m.maxCols : col;
    if (c2 > m.maxCols) return;
    // a width set from outside is the column's own again
    if (!m_givingWay) {
        std::erase_if(m_gaveWay, [c1, c2](const GiveWayCol& g) { return g.col >= c1 && g.col <= c2; });
        std::erase_if(m_widthBeforeGiving, [c1, c2](const std::pair<int, double>& g) { return g.first >= c1 && g.first <= c2; });
    }
    m_syncing = true;
    for (int c = c1; c <= c2; ++c) {
        m.cols[c].width = w;
        if (c == 0) fitRowHeader();
        else setColumnWidth(c - 1, colPixels(w));
    }
    m_syncing = false;
}

int fpSpread::cellTextPadding() const
{
    // the style draws a cell's text inside a margin on either side and elides what is wider
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
}

// Widens columns whose caption, or whose texts on the rows in sight, would show cut. No column
// gets narrower here.
void fpSpread::WidenCutColumns()
{
    const int pad = cellTextPadding();
    const QHeaderView* head = horizontalHeader();
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, head);
    // From here on rows count from 0, as the view has them, while columns still count from 1.
    const int firstRow = std::max(0, rowAt(0));
    // rowAt gives -1 where the rows end above the bottom edge; the last row is then the end.
    int lastRow = rowAt(std::max(0, viewport()->height() - 1));
    if (lastRow < 0)
        lastRow = m_model->rowCount() - 1;
    const int cw = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
    for (int c = 1; c <= MaxCols(); ++c) {
        const int have = columnWidth(c - 1);
        if (IsColHidden(c) || have <= 0)
            continue;
        int need = 0;
        // In a grid not shown yet the header counts as not visible either, so captions are
        // measured then too. Just a shown grid with its header hidden leaves them out.
        if (head->isVisible() || !isVisible()) {
            const QString caption = m_model->headerData(c - 1, Qt::Horizontal, Qt::DisplayRole).toString();
            // A caption may have several lines; the widest one counts.
            for (const QString& line : caption.split(QLatin1Char('\n')))
                need = std::max(need, head->fontMetrics().horizontalAdvance(line.trimmed()) + margin);
        }
        for (int r = firstRow; r <= lastRow; ++r) {
            // Cells of a span are left out, as their text has more room than this one column. The
            // column before is asked as well, to catch a span reaching in from the left.
            if (rowHeight(r) <= 0 || columnSpan(r, c - 1) > 1 || (c > 1 && columnSpan(r, c - 2) > 1))
                continue;
            const QModelIndex at = m_model->index(r, c - 1);
            const QString text = at.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const QVariant f = at.data(Qt::FontRole);
            const QFont font = f.canConvert<QFont>() ? f.value<QFont>() : this->font();
            // The column's width less the cell's own is what the grid line takes, and the text
            // needs it on top.
            need = std::max(need, QFontMetrics(font).horizontalAdvance(text) + pad + (have - visualRect(at).width()));
        }
        // Pixels back to characters, rounded up to a hundredth so that the column does not come
        // out short: 100 pixels at 7 a digit give 13.43, and colPixels makes 100 of that again.
        if (need > have)
            SetColWidth(c, std::ceil((need - 6) / double(cw) * 100) / 100);
    }
    FitFigureColumns();
}

namespace {
// A total or subtotal row: tagged in its header cell or bold as a row.
bool totalRow(const SpreadModel& m, int row)
{
    if (row < 1 || row > m.maxRows || !m.rows[size_t(row)].x)
        return false;
    const RowExtra& x = *m.rows[size_t(row)].x;
    const auto tag = x.tags.find(0);
    return (tag != x.tags.end() && !tag->second.isEmpty()) || ((x.rowStyle.has & SB_Bold) && x.rowStyle.bold);
}

// Whether the first text of a column in those rows (of the first few) is a
// date (or a date and time) as the lists show one.
bool datesIn(const SpreadModel& m, int c, int from, int to)
{
    static const QRegularExpression kDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}(:\\d{2})?)?$"));
    // The first text found decides, and at most 64 rows are looked at, so an empty column costs
    // little.
    for (int r = from; r <= std::min(to, from + 63); ++r) {
        const QString t = m.text(c, r);
        if (!t.isEmpty())
            return kDate.match(t).hasMatch();
    }
    return false;
}
}

// The other numeric columns than percentages and codes widen to the widest
// figure of their rows too, total rows and lines, so that no figure shows
// cut ("749,699,6…").
void fpSpread::FitFigureColumns(int firstRow, int lastRow)
{
    // Works in two passes. The first goes over the lines by the length of their stored text and
    // picks a few rows for each figure column. The second picks total rows, percentages, codes and
    // dates by the text they show, then measures the picked cells through the delegate. Measuring
    // is the slow part, so it is kept to few cells.
    bool widened = false;
    QStyleOptionViewItem opt;
    opt.initFrom(this);
    opt.widget = this;
    opt.font = font();
    opt.fontMetrics = fontMetrics();
    const int cw = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
    // A negative lastRow means up to the last row.
    const int rows = lastRow < 0 ? MaxRows() : std::min(lastRow, MaxRows());
    auto isCode = [this](int c) {
        return m_model->headerData(c - 1, Qt::Horizontal, Qt::DisplayRole).toString().contains(QStringLiteral("코드"));
    };
    // The lines' longest figures by their stored text (the figures a row
    // shows by their digits), every figure column in one pass over the rows.
    struct Longest {
        // The greatest length found so far and up to 8 rows that have it.
        int len = 0;
        std::vector<int> rows;
    };
    std::vector<Longest> lines(size_t(MaxCols()) + 1);
    std::vector<int> figures;
    // The type in row 1 stands for the whole column.
    for (int c = 1; c <= MaxCols(); ++c)
        if (!IsColHidden(c) && columnWidth(c - 1) > 0 && CellTypeAt(c, 1) != CT_Percent && IsNumericType(CellTypeAt(c, 1)) &&
            !isCode(c))
            figures.push_back(c);
    for (int r = std::max(1, firstRow); !figures.empty() && r <= rows; ++r) {
        // Total rows may be drawn bold, where a shorter text can be the wider one, so the second
        // pass looks at them on their own.
        if (totalRow(*m_model, r))
            continue;
        const RowData& row = m_model->rows[size_t(r)];
        // a formula's text as it comes out, the others read in place
        const bool formulas = row.x && !row.x->formulas.empty();
        for (int c : figures) {
            // The stored text is read in place, without a copy; text is called just in rows with
            // formulas, where the result has to be worked out.
            const int len = formulas ? int(m_model->text(c, r).size())
                                     : (size_t(c) < row.cells.size() ? int(row.cells[size_t(c)].size()) : 0);
            Longest& l = lines[size_t(c)];
            // Passes over empty cells, shorter texts and, once 8 rows are noted, more of the same
            // length. Lengths of 3, 5, 4, 5 leave 5 and the two rows that have it.
            if (len == 0 || len < l.len || (len == l.len && l.rows.size() >= 8))
                continue;
            if (len > l.len) {
                l.len = len;
                l.rows.clear();
            }
            l.rows.push_back(r);
        }
    }
    for (int c = 1; c <= MaxCols(); ++c) {
        const int have = columnWidth(c - 1);
        if (IsColHidden(c) || have <= 0 || rows <= 0)
            continue;
        const bool percent = CellTypeAt(c, 1) == CT_Percent;
        const bool code = isCode(c);
        // The figures of a total row (tagged or bold), the largest of a
        // column and drawn bold, show whole wherever the row lies.
        const bool figure = !percent && !code && IsNumericType(CellTypeAt(c, 1));
        // A column of dates is read as figures are: whole ("2026-12-31", never "202…").
        const bool date = !percent && !code && !figure && datesIn(*m_model, c, std::max(1, firstRow), rows);
        if (!percent && !code && !figure && !date)
            continue;
        // the longest texts by length are the widest in digits
        int longest = 0;
        std::vector<int> at;
        for (int r = std::max(1, firstRow); r <= rows; ++r) {
            // The ordinary lines of a figure column were handled in the first pass.
            if (figure && !totalRow(*m_model, r))
                continue;
            // Hidden rows and cells in spans do not ask for width.
            if (rowHeight(r - 1) <= 0 || columnSpan(r - 1, c - 1) > 1 || (c > 1 && columnSpan(r - 1, c - 2) > 1))
                continue;
            const int len = int(m_model->data(m_model->index(r - 1, c - 1), Qt::DisplayRole).toString().size());
            if (len > longest) {
                longest = len;
                at.clear();
            }
            // Several texts of the greatest length are kept, since equal lengths can still differ
            // in pixels.
            if (len == longest && len > 0 && at.size() < 8)
                at.push_back(r);
        }
        // A line's figure shows whole too (a sale of hundreds of millions).
        if (figure)
            for (int r : lines[size_t(c)].rows)
                if (rowHeight(r - 1) > 0 && columnSpan(r - 1, c - 1) <= 1 && (c <= 1 || columnSpan(r - 1, c - 2) <= 1))
                    at.push_back(r);
        // As the cell's own delegate measures it (its font, bold in a
        // total row, and the style's margins), beside the grid line.
        int need = 0;
        for (int r : at) {
            const QModelIndex i = m_model->index(r - 1, c - 1);
            need = std::max(need, itemDelegateForIndex(i)->sizeHint(opt, i).width() + (have - visualRect(i).width()));
        }
        if (need > have) {
            // Set outside GiveWay, this width counts as the column's own, and SetColWidth forgets
            // that the column once gave way.
            SetColWidth(c, std::ceil((need - 6) / double(cw) * 100) / 100);
            widened = true;
        }
    }
    if (widened)
        fitWindowLater();
}

// Widens the column to needPx pixels if it is narrower, and tells whether it did. Hidden columns
// and numbers outside the grid give false.
bool fpSpread::WidenColumnTo(int col, int needPx)
{
    if (col < 1 || col > MaxCols() || IsColHidden(col) || needPx <= columnWidth(col - 1))
        return false;
    const int cw = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
    SetColWidth(col, std::ceil((needPx - 6) / double(cw) * 100) / 100);
    fitWindowLater();
    return true;
}

// The wider columns may no longer fit the view: the window fits its grids
// again (grows, else its texts give way) once the fill is over.
void fpSpread::fitWindowLater()
{
    if (!isVisible())
        return;
    // The nearest TaskForm above the grid is the one asked; the search ends there.
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* f = qobject_cast<TaskForm*>(p)) {
            // The form may be gone or unloaded before the timer runs, hence the guarded pointer
            // and the test inside.
            QPointer<TaskForm> form(f);
            QTimer::singleShot(0, f, [form] {
                if (form && form->IsLoaded())
                    form->FitToGrids();
            });
            break;
        }
}

bool fpSpread::GivesWay(int col) const
{
    // Asked for the tool tip as well: a column that may be narrowed offers its full text there.
    const std::vector<GiveWayCol> cols = giveWayColumns();
    return std::any_of(cols.begin(), cols.end(), [col](const GiveWayCol& g) { return g.col == col; });
}

std::vector<fpSpread::GiveWayCol> fpSpread::giveWayColumns() const
{
    // A list set for the grid is taken as it stands; what follows finds the columns by their type
    // and width.
    if (!GivesWayByDefault())
        return m_giveWay;
    // Columns that gave way before stay candidates, though they may now be narrower than the width
    // asked for below.
    std::vector<GiveWayCol> cols = m_gaveWay;
    const QHeaderView* head = horizontalHeader();
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, head);
    const int cw = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
    // Row 1 gives the type. An empty grid has just row 0, where the settings of the column and the
    // sheet still answer.
    const int row = std::min(1, MaxRows());
    // Stays true up to the first shown column, which is then passed over.
    bool lead = true;
    for (int c = 1; c <= MaxCols(); ++c) {
        if (IsColHidden(c) || columnWidth(c - 1) <= 0)
            continue;
        // the first shown column names the row (a code, a date)
        if (std::exchange(lead, false))
            continue;
        const int type = CellTypeAt(c, row);
        // codes and dates are narrower than 11 characters
        if ((type != CT_Edit && type != CT_StaticText) || m_model->cols[c].width < 11)
            continue;
        if (std::any_of(cols.begin(), cols.end(), [c](const GiveWayCol& g) { return g.col == c; }))
            continue;
        // never narrower than its caption
        int caption = 0;
        for (const QString& line : m_model->headerData(c - 1, Qt::Horizontal, Qt::DisplayRole).toString().split(QLatin1Char('\n')))
            caption = std::max(caption, head->fontMetrics().horizontalAdvance(line.trimmed()) + margin);
        // The least width is the caption's in characters, and 8 at least.
        cols.push_back({c, std::max(8.0, std::ceil((caption - 6) / double(cw)))});
    }
    // the widest gives way first
    std::stable_sort(cols.begin(), cols.end(),
                     [this](const GiveWayCol& a, const GiveWayCol& b) { return columnWidth(a.col - 1) > columnWidth(b.col - 1); });
    return cols;
}

// The column that GiveWay keeps in sight: the one set, as long as it is shown, or else the last
// shown column of numbers. 0 means there is none, also when the one set is hidden, and GiveWay
// then does nothing.
int fpSpread::KeyColumn() const
{
    if (m_keyCol > 0)
        return m_keyCol <= MaxCols() && !IsColHidden(m_keyCol) ? m_keyCol : 0;
    for (int c = MaxCols(); c >= 1; --c)
        if (!IsColHidden(c) && columnWidth(c - 1) > 0 && IsNumericType(CellTypeAt(c, std::min(1, MaxRows()))))
            return c;
    return 0;
}

// Narrows text columns, widest first, until the key column's right edge fits the view. What cannot
// be gained that way is made up by freezing the leading columns, so that they stay while the user
// scrolls. TakeBackGivenWay restores the widths.
void fpSpread::GiveWay()
{
    // A grid that never scrolls sideways follows another (a total row
    // under its list): its columns are the other's.
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return;
    const int key = KeyColumn();
    if (key <= 0)
        return;
    const QHeaderView* head = horizontalHeader();
    // Pixels by which the key column's right edge passes the view; 0 or less means that it fits.
    int excess = head->sectionPosition(key - 1) + head->sectionSize(key - 1) - viewport()->width();
    const int cw = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
    const std::vector<GiveWayCol> cols = giveWayColumns();
    const bool byDefault = GivesWayByDefault();
    // Keeps SetColWidth from treating these widths as set from outside, which would wipe the
    // records made here.
    m_givingWay = true;
    for (const GiveWayCol& g : cols) {
        if (excess <= 0)
            break;
        // Columns right of the key column do not move its edge, and the key column itself keeps
        // its width.
        if (g.col >= key || g.col < 1 || IsColHidden(g.col))
            continue;
        const int have = columnWidth(g.col - 1);
        const int least = colPixels(g.least);
        if (have <= least)
            continue;
        // No more than needed: with 50 pixels too many a column of 200 goes to 150, or to its
        // least width if that is more.
        const int to = std::max(least, have - excess);
        // The width is noted the first time only, so that several rounds still lead back to the
        // one before them.
        if (std::none_of(m_widthBeforeGiving.begin(), m_widthBeforeGiving.end(),
                         [&g](const std::pair<int, double>& b) { return b.first == g.col; }))
            m_widthBeforeGiving.emplace_back(g.col, ColWidth(g.col));
        SetColWidth(g.col, (to - 6) / double(cw));
        // Counted from the width the column really got, which rounding may shift by a pixel.
        excess -= have - columnWidth(g.col - 1);
        if (byDefault &&
            std::none_of(m_gaveWay.begin(), m_gaveWay.end(), [&g](const GiveWayCol& n) { return n.col == g.col; }))
            m_gaveWay.push_back(g);
    }
    m_givingWay = false;
    int frozen = m_frozenLead;
    if (byDefault && frozen <= 0) {
        // the lead through the first name (whose figures a row holds), while
        // the key column still fits beside it
        int first = key;
        for (const GiveWayCol& g : cols)
            first = std::min(first, g.col);
        // Width left for the lead beside the key column. The loop lets go of columns from the
        // right until the lead fits, but keeps at least one.
        const int room = viewport()->width() - head->sectionSize(key - 1);
        for (frozen = first; frozen > 1 && head->sectionPosition(frozen - 1) + head->sectionSize(frozen - 1) > room;)
            --frozen;
    }
    // Nothing is frozen when the key column fits already, or when the lead would reach it.
    if (excess <= 0 || frozen <= 0 || frozen >= key)
        return;
    // The lead stays in place while the user scrolls to the key column;
    // the list itself shows its first column beside the lead when the lead
    // is held anew, not scrolled where the old widths had it.
    if (FrozenColumns::Count(this) != frozen) {
        FrozenColumns::Freeze(this, frozen);
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    }
}

// Beside fixed leading columns the far end of the scroll takes the column
// that reaches under them there under them whole: no stop, the last
// included, shows only the end of a column beside them.
void fpSpread::updateGeometries()
{
    // The view's own range stops short of the far end taken here: a grid
    // scrolled to that end would be put back a column by it (the next click
    // landing on another cell) before the end is taken again.
    QScrollBar* bar = horizontalScrollBar();
    const int was = bar->value();
    const bool held = bar->blockSignals(true);
    QTableView::updateGeometries();
    bar->blockSignals(held);
    // Runs at each return, once the range is final. The old position is set again within it; where
    // the position ends up changed without setValue, the signal held back above is sent now, so
    // the view follows.
    const auto keep = qScopeGuard([this, bar, was] {
        const int to = std::clamp(was, bar->minimum(), bar->maximum());
        if (bar->value() != to)
            bar->setValue(to);
        else if (to != was)
            emit bar->valueChanged(to);
    });
    const int n = FrozenColumns::Count(this);
    // The positions below are pixels, which the scroll bar counts in just this mode.
    if (n <= 0 || horizontalScrollMode() != ScrollPerPixel)
        return;
    // Pixels taken by the frozen columns that are shown.
    int fixed = 0;
    for (int c = 0; c < n && c < model()->columnCount(); ++c)
        if (!isColumnHidden(c))
            fixed += columnWidth(c);
    const int end = bar->maximum();
    if (fixed <= 0 || fixed >= viewport()->width() || end <= bar->minimum())
        return;
    const QHeaderView* h = horizontalHeader();
    for (int c = n; c < model()->columnCount(); ++c) {
        const int w = columnWidth(c);
        if (isColumnHidden(c) || w <= 0)
            continue;
        // Left edge of the column when scrolled to the old end. With 100 pixels frozen, an end of
        // 300 and a column at 380 that is 50 wide, the edge lies at 80 and the column sticks out
        // to 130. The new end of 330 brings its right edge to 100.
        const int x = h->sectionPosition(c) - end;
        if (x >= fixed)
            return;
        if (x + w > fixed) {
            bar->setRange(bar->minimum(), h->sectionPosition(c) + w - fixed);
            return;
        }
    }
}

// Gives back the widths that GiveWay noted. m_givingWay is set so that SetColWidth does not forget
// which columns gave way; they stay candidates for the next round.
void fpSpread::TakeBackGivenWay()
{
    const auto before = std::exchange(m_widthBeforeGiving, {});
    m_givingWay = true;
    for (const auto& [col, width] : before)
        if (col <= MaxCols())
            SetColWidth(col, width);
    m_givingWay = false;
}

// Height in points. 0 is the header row; a negative number or one past the end gives the default.
double fpSpread::RowHeight(int row) const
{
    if (row == 0) return m_headerRowHeight;
    if (row < 0) return m_defRowHeight;
    if (row > MaxRows()) return m_defRowHeight;
    const RowData& rd = m_model->rows[row];
    return rd.x && rd.x->height >= 0 ? rd.x->height : m_defRowHeight;
}

void fpSpread::SetRowHeight(int row, double h)
{
    SpreadModel& m = *m_model;
    if (h < 0) h = 0;
    if (row == 0) {
        m_headerRowHeight = h;
        horizontalHeader()->setFixedHeight(rowPixels(h) + 4);
        return;
    }
    // A negative row sets the default, and heights set for single rows are dropped along with it.
    if (row < 0) {
        m_defRowHeight = h;
        for (auto& rd : m.rows) if (rd.x) rd.x->height = -1;
        setDefaultRowPixels(rowPixels(h));
        if (m.live()) syncSectionSizes(); else m.dirty = true;
        return;
    }
    if (row > m.maxRows) return;
    m.rows[row].extra().height = h;
    if (m.live()) setRowHeight(row - 1, rowPixels(h)); else m.dirty = true;
}

bool fpSpread::IsColHidden(int col) const
{
    if (col < 0 || col > MaxCols()) return false;
    return m_model->cols[col].hidden;
}

bool fpSpread::IsRowHidden(int row) const
{
    if (row < 1 || row > MaxRows()) return false;
    const RowData& rd = m_model->rows[row];
    return rd.x && rd.x->hidden;
}

void fpSpread::SetColHidden(bool b)
{
    SpreadModel& m = *m_model;
    Target g = target();
    int c1 = g.c1 < 0 ? 1 : g.c1, c2 = g.c1 < 0 ? m.maxCols : g.c2;
    for (int c = c1; c <= std::min(c2, m.maxCols); ++c) {
        m.cols[c].hidden = b;
        // Column 0 is the row header. It shows just when neither this setting nor
        // SetRowHeadersShow hides it.
        if (c == 0) verticalHeader()->setVisible(!b && m_rowHeadersShow);
        else setColumnHidden(c - 1, b);
    }
}

void fpSpread::SetRowHidden(bool b)
{
    SpreadModel& m = *m_model;
    Target g = target();
    int r1 = g.r1 < 0 ? 1 : g.r1, r2 = g.r1 < 0 ? m.maxRows : g.r2;
    bool live = m.live();
    for (int r = std::max(1, r1); r <= std::min(r2, m.maxRows); ++r) {
        RowData& rd = m.rows[r];
        // Showing a row without extras changes nothing, so none are created for it.
        if (!b && !rd.x) continue;
        rd.extra().hidden = b;
        if (live) setRowHidden(r - 1, b);
    }
    if (!live) m.dirty = true;
}

bool fpSpread::RowPageBreak() const
{
    // Page breaks go by m_row alone; a block is not looked at.
    if (m_row < 1 || m_row > MaxRows()) return false;
    const RowData& rd = m_model->rows[m_row];
    return rd.x && rd.x->pageBreak;
}

void fpSpread::SetRowPageBreak(bool b)
{
    if (m_row < 1 || m_row > MaxRows()) return;
    m_model->rows[m_row].extra().pageBreak = b;
}

int fpSpread::ColMerge() const
{
    if (m_col < 0 || m_col > MaxCols()) return 0;
    return m_model->cols[m_col].merge;
}

// Stores the mode for the target's columns. The texts stay as they are, as mergedAway decides
// while drawing which of them are blank.
void fpSpread::SetColMerge(int mode)
{
    Target g = target();
    int c1 = g.c1 < 0 ? 1 : g.c1, c2 = g.c1 < 0 ? MaxCols() : g.c2;
    for (int c = c1; c <= std::min(c2, MaxCols()); ++c) m_model->cols[c].merge = mode;
    m_model->allChanged();
}

// Both colours reach the headers through a style sheet, which is written anew whenever one of them
// changes.
void fpSpread::applyHeaderLook()
{
    QColor bg = ToQColor(m_shadowColor), fg = ToQColor(m_shadowText);
    QString css = QStringLiteral("QHeaderView::section { background-color: %1; color: %2; "
                                 "border: 1px solid #a0a0a0; padding: 1px; }")
                      .arg(bg.name(), fg.name());
    horizontalHeader()->setStyleSheet(css);
    verticalHeader()->setStyleSheet(css);
}

void fpSpread::SetShadowColor(long c) { m_shadowColor = c; applyHeaderLook(); }
void fpSpread::SetShadowText(long c) { m_shadowText = c; applyHeaderLook(); }

// The selected text turns black on a light colour and white on a dark one; a lightness above 128
// counts as light.
void fpSpread::SetSelBackColor(long c)
{
    m_selBackColor = c;
    QPalette p = palette();
    QColor q = ToQColor(c);
    p.setColor(QPalette::Highlight, q);
    p.setColor(QPalette::HighlightedText, q.lightness() > 128 ? Qt::black : Qt::white);
    setPalette(p);
}

// The viewport's Base colour fills the part that no cell covers. Cells paint their own background
// over it.
void fpSpread::SetGrayAreaBackColor(long c)
{
    m_grayAreaColor = c;
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, ToQColor(c));
    viewport()->setPalette(p);
}

// Used for cells that get no colour from a style at any level. Row 1 is the first odd one.
void fpSpread::SetOddEvenRowColor(long oddBack, long oddFore, long evenBack, long evenFore)
{
    SpreadModel& m = *m_model;
    m.oddEven = true;
    m.oddBack = oddBack; m.oddFore = oddFore; m.evenBack = evenBack; m.evenFore = evenFore;
    m.allChanged();
}

// Any of the pointers may be null. Without alternating colours the answer is black on white.
void fpSpread::GetOddEvenRowColor(long* oddBack, long* oddFore, long* evenBack, long* evenFore) const
{
    const SpreadModel& m = *m_model;
    if (oddBack) *oddBack = m.oddEven ? m.oddBack : RGB(255, 255, 255);
    if (oddFore) *oddFore = m.oddEven ? m.oddFore : 0;
    if (evenBack) *evenBack = m.oddEven ? m.evenBack : RGB(255, 255, 255);
    if (evenFore) *evenFore = m.oddEven ? m.evenFore : 0;
}

void fpSpread::SetRowHeadersShow(bool b)
{
    m_rowHeadersShow = b;
    verticalHeader()->setVisible(b && !m_model->cols[0].hidden);
}

void fpSpread::SetColHeadersShow(bool b)
{
    m_colHeadersShow = b;
    horizontalHeader()->setVisible(b);
}

// The size is cut to the grid: 5 columns from column 8 of 10 become 3. Spans that share a cell
// with the new one are removed first. A start outside the grid is ignored.
void fpSpread::AddCellSpan(int col, int row, int numCols, int numRows)
{
    SpreadModel& m = *m_model;
    if (col < 1 || row < 1 || col > m.maxCols || row > m.maxRows) return;
    numCols = std::clamp(numCols, 1, m.maxCols - col + 1);
    numRows = std::clamp(numRows, 1, m.maxRows - row + 1);
    std::erase_if(m.spans, [&](const Span& s) {
        return s.col < col + numCols && col < s.col + s.nc && s.row < row + numRows && row < s.row + s.nr;
    });
    m.spans.push_back({col, row, numCols, numRows});
    if (m.live()) syncSpans(); else m.dirty = true;
}

// The span is named by its top left cell; another of its cells removes nothing.
void fpSpread::RemoveCellSpan(int col, int row)
{
    SpreadModel& m = *m_model;
    std::erase_if(m.spans, [&](const Span& s) { return s.col == col && s.row == row; });
    if (m.live()) syncSpans(); else m.dirty = true;
}

// Finds the span from any of its cells. Each out parameter may be null, and they are left
// untouched when there is no span.
bool fpSpread::GetCellSpan(int col, int row, int* ac, int* ar, int* nc, int* nr) const
{
    for (const Span& s : m_model->spans) {
        if (col >= s.col && col < s.col + s.nc && row >= s.row && row < s.row + s.nr) {
            if (ac) *ac = s.col;
            if (ar) *ar = s.row;
            if (nc) *nc = s.nc;
            if (nr) *nr = s.nr;
            return true;
        }
    }
    return false;
}

// --- behaviour ------------------------------------------------------------------------

void fpSpread::SetOperationMode(int mode)
{
    m_operationMode = mode;
    // 1 allows no selection; 2 and 3 select one row, 4 rows toggled by click, 5 rows with Shift
    // and Ctrl. Another mode selects cells, one or several by m_selectBlockOptions.
    switch (mode) {
    case 1: setSelectionBehavior(SelectItems); setSelectionMode(NoSelection); break;
    case 2: case 3: setSelectionBehavior(SelectRows); setSelectionMode(SingleSelection); break;
    case 4: setSelectionBehavior(SelectRows); setSelectionMode(MultiSelection); break;
    case 5: setSelectionBehavior(SelectRows); setSelectionMode(ExtendedSelection); break;
    default: setSelectionBehavior(SelectItems);
        setSelectionMode(m_selectBlockOptions == 0 ? SingleSelection : ExtendedSelection);
    }
}

void fpSpread::SetSelectBlockOptions(int o)
{
    // Takes effect at once in mode 0; in other modes the option is just remembered.
    m_selectBlockOptions = o;
    if (m_operationMode == 0) setSelectionMode(o == 0 ? SingleSelection : ExtendedSelection);
}

void fpSpread::SetCursorStyle(int s)
{
    m_cursorStyle = s;
    viewport()->setCursor(s == 2 ? Qt::ArrowCursor : Qt::ArrowCursor);
}

bool fpSpread::EditMode() const { return m_editing; }

// Opens or ends editing in the active cell. Ending commits what was typed, reports it and leaves
// the cursor where it is. A cell that takes no typing is not opened.
void fpSpread::SetEditMode(bool b)
{
    QModelIndex idx = model()->index(m_activeRow - 1, m_activeCol - 1);
    if (!idx.isValid()) return;
    if (b) {
        if (!m_editing && (model()->flags(idx) & Qt::ItemIsEditable)) QTableView::edit(idx);
        return;
    }
    if (m_editing) {
        if (QWidget* ed = indexWidget(idx)) {
            commitData(ed);
            QTableView::closeEditor(ed, QAbstractItemDelegate::NoHint);
        }
        if (m_editing) editorClosed(m_editCol, m_editRow, GetText(m_editCol, m_editRow) != m_editOld);
    }
}

void fpSpread::SetUserColAction(int a)
{
    m_userColAction = a;
    horizontalHeader()->setSortIndicatorShown(a == 1);
}

void fpSpread::SetActionKey(int action, bool shift, bool ctrl, int key)
{
    Q_UNUSED(shift); Q_UNUSED(ctrl);
    if (action >= 0 && action < 3) m_actionKeys[action] = key;
}

int fpSpread::ActionKey(int action) const
{
    return action >= 0 && action < 3 ? m_actionKeys[action] : 0;
}

// --- events --------------------------------------------------------------------------

void fpSpread::editorOpened(int col, int row)
{
    m_editing = true;
    m_editCol = col;
    m_editRow = row;
    // Kept to tell at the end whether the edit has changed anything.
    m_editOld = GetText(col, row);
    emit EditModeChanged(col, row, 1, false);
}

// Several paths lead here for one edit, so a second call finds m_editing false and does nothing.
// The flag falls before the signals go out, so a handler may move the cursor or open an editor.
// EditModeChanged comes before Change.
void fpSpread::editorClosed(int col, int row, bool changed)
{
    m_imeOpening = false;
    if (!m_editing) return;
    m_editing = false;
    emit EditModeChanged(col, row, 0, changed);
    if (changed) emit Change(col, row);
}

// A row going away while one of its cells is edited ends that edit first,
// its editor closed as the grid's own, what it holds going with the row: the
// view would let the editor go hidden with the focus in it, and the focus
// passed on by a Tab would move the cursor and close an editor no longer
// the view's.
void fpSpread::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // start and end count from 0. The editor is closed without a commit and reported as unchanged,
    // so no Change comes for a row that is about to go.
    if (m_editing && m_editRow - 1 >= start && m_editRow - 1 <= end) {
        if (QWidget* ed = indexWidget(model()->index(m_editRow - 1, m_editCol - 1)))
            QTableView::closeEditor(ed, QAbstractItemDelegate::NoHint);
        editorClosed(m_editCol, m_editRow, false);
    }
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void fpSpread::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A close queued for an editor the view has let go meanwhile.
    if (!editor || editor->isHidden()) return;
    // The delegate closes on Enter later (queued): when a move has already
    // closed that editor, the request must not end the edit of the cell now
    // being edited.
    if (m_editing && indexWidget(model()->index(m_editRow - 1, m_editCol - 1)) != editor) return;
    // An edit ended by a click on another control of the window leaves the
    // focus with that control.
    QPointer<QWidget> away = QApplication::focusWidget();
    // A focus within the grid or in another window does not count as a click elsewhere.
    if (away && (away == this || isAncestorOf(away) || away->window() != window())) away = nullptr;
    // Taken before the edit ends, since the handlers of Change run inside editorClosed.
    const quint64 moves = g_moves.value(this);
    // No hint is passed on: the view would move its current index by itself, past requestMove and
    // LeaveCell.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (m_editing) editorClosed(m_editCol, m_editRow, GetText(m_editCol, m_editRow) != m_editOld);
    int c = m_activeCol, r = m_activeRow;
    // One column on or back, without leaving the row; at the first and last column the cursor
    // stays.
    if (hint == QAbstractItemDelegate::EditNextItem) requestMove(std::min(c + 1, MaxCols()), r);
    else if (hint == QAbstractItemDelegate::EditPreviousItem) requestMove(std::max(c - 1, 1), r);
    // Enter moves on, unless the edit's own handler has put the cursor
    // somewhere (back on the cell itself, after a lookup came to nothing,
    // keeps it there).
    else if (hint == QAbstractItemDelegate::SubmitModelCache && g_moves.value(this) == moves) enterMove();
    // The cell moved to may be in edit mode already: its editor keeps the
    // focus, or losing it would end that edit at once.
    QWidget* now = m_editing ? indexWidget(model()->index(m_editRow - 1, m_editCol - 1)) : nullptr;
    if (away && QApplication::focusWidget() == away) return;
    if (now) now->setFocus();
    else setFocus();
}

// Writes the new state past SetText and reports it: 1 for ticked, 0 for not. Locked cells and
// cells of another type are left alone.
void fpSpread::toggleCheck(int col, int row)
{
    if (IsCellLocked(col, row) || CellTypeAt(col, row) != CT_CheckBox) return;
    bool on = LeadingNumber(GetText(col, row)) != 0;
    SpreadModel& m = *m_model;
    m.setRaw(col, row, on ? QStringLiteral("0") : QStringLiteral("1"));
    m.cellChanged(col, row);
    emit ButtonClicked(col, row, on ? 0 : 1);
}

// The window sees a known key first and may set it to 0 to swallow it. Then arrows, Tab, page
// keys, Home and End choose a cell and requestMove goes there. Other keys pass to the view, which
// may open an editor.
void fpSpread::keyPressEvent(QKeyEvent* e)
{
    int key = VbKeys::FromQt(e->key());
    int shift = VbKeys::ShiftState(e->modifiers());
    if (key) {
        emit KeyDown(&key, shift);
        if (key == 0) { e->accept(); return; }
    }
    int c = m_activeCol, r = m_activeRow;
    int nc = c, nr = r;
    switch (e->key()) {
    case Qt::Key_Left: nc = c - 1; break;
    case Qt::Key_Right: nc = c + 1; break;
    case Qt::Key_Up: nr = r - 1; break;
    case Qt::Key_Down: nr = r + 1; break;
    case Qt::Key_Tab: nc = c + 1; break;
    case Qt::Key_Backtab: nc = c - 1; break;
    // A page is as many rows of the default height as fit the view, and one at least.
    case Qt::Key_PageUp: nr = r - std::max(1, viewport()->height() / std::max(1, rowPixels(m_defRowHeight))); break;
    case Qt::Key_PageDown: nr = r + std::max(1, viewport()->height() / std::max(1, rowPixels(m_defRowHeight))); break;
    case Qt::Key_Home: nc = 1; if (e->modifiers() & Qt::ControlModifier) nr = 1; break;
    case Qt::Key_End: nc = MaxCols(); if (e->modifiers() & Qt::ControlModifier) nr = MaxRows(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_editEnterAction == EnterNone) { QTableView::keyPressEvent(e); return; }
        // From a cell editor the delegate's close moves on after the edit.
        if (!m_editing) enterMove();
        e->accept();
        return;
    case Qt::Key_Space:
        if (CellTypeAt(c, r) == CT_CheckBox) { toggleCheck(c, r); e->accept(); return; }
        QTableView::keyPressEvent(e);
        return;
    default:
        QTableView::keyPressEvent(e);
        return;
    }
    // Skip hidden rows and columns in the direction of the move.
    auto stepCol = [&](int from, int dir) { while (from >= 1 && from <= MaxCols() && IsColHidden(from)) from += dir; return from; };
    auto stepRow = [&](int from, int dir) { while (from >= 1 && from <= MaxRows() && IsRowHidden(from)) from += dir; return from; };
    // The step goes on in the direction of the move, so the cursor does not stop in a hidden
    // column. Past the edge the number is clamped, and a move that ends on the old cell is
    // dropped.
    if (nc != c) nc = stepCol(nc, nc > c ? 1 : -1);
    if (nr != r) nr = stepRow(nr, nr > r ? 1 : -1);
    nc = std::clamp(nc, 1, std::max(1, MaxCols()));
    nr = std::clamp(nr, 1, std::max(1, MaxRows()));
    if (MaxRows() > 0 && MaxCols() > 0 && (nc != c || nr != r)) {
        requestMove(nc, nr);
        // Scrolls to the active cell, which a handler may have chosen in place of the one asked
        // for.
        scrollTo(model()->index(m_activeRow - 1, m_activeCol - 1));
    }
    e->accept();
}

// The signals have a fixed order: MouseDown, then the move with LeaveCell, then the tick or
// button, and Click last. A right click reports RightClick and leaves the cursor where it is.
void fpSpread::mousePressEvent(QMouseEvent* e)
{
    // Left is 1, right is 2 and another button 4.
    int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
    QPointF p = e->position();
    emit MouseDown(button, VbKeys::ShiftState(e->modifiers()), p.x(), p.y());
    QModelIndex idx = indexAt(e->pos());
    m_pressCol = m_pressRow = 0;
    if (!idx.isValid()) { QTableView::mousePressEvent(e); return; }
    int c = idx.column() + 1, r = idx.row() + 1;
    // Remembered for mouseReleaseEvent, which reports a block when the button comes up on another
    // cell.
    if (e->button() == Qt::LeftButton) { m_pressCol = c; m_pressRow = r; }
    if (e->button() == Qt::RightButton) {
        emit RightClick(1, c, r, int(p.x()), int(p.y()));
        e->accept();
        return;
    }
    // Ctrl+click (or a click of a multi-selection grid) toggles its row in
    // the view's own press below: selecting it first would toggle it out again.
    m_pressToggles = e->button() == Qt::LeftButton &&
                     (selectionMode() == MultiSelection ||
                      (selectionMode() == ExtendedSelection && (e->modifiers() & Qt::ControlModifier)));
    const bool moved = requestMove(c, r);
    m_pressToggles = false;
    // A refused move ends the press here; the view's own handling would go to the cell clicked.
    // Click is not sent then.
    if (!moved) { e->accept(); return; }
    // Check boxes and buttons act on the press itself and do not reach the view, so no editing or
    // drag selection starts from them.
    int type = CellTypeAt(c, r);
    if (e->button() == Qt::LeftButton && !IsCellLocked(c, r)) {
        if (type == CT_CheckBox) { toggleCheck(c, r); emit Click(c, r); e->accept(); return; }
        if (type == CT_Button) { emit ButtonClicked(c, r, 0); emit Click(c, r); e->accept(); return; }
    }
    QTableView::mousePressEvent(e);
    emit Click(c, r);
}

void fpSpread::mouseDoubleClickEvent(QMouseEvent* e)
{
    QModelIndex idx = indexAt(e->pos());
    // Sent before the view handles the double click and perhaps opens an editor.
    if (idx.isValid()) emit DblClick(idx.column() + 1, idx.row() + 1);
    QTableView::mouseDoubleClickEvent(e);
}

void fpSpread::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    const int c1 = m_pressCol, r1 = m_pressRow;
    m_pressCol = m_pressRow = 0;
    if (e->button() != Qt::LeftButton || c1 == 0) return;
    const QModelIndex idx = indexAt(e->pos());
    if (!idx.isValid()) return;
    const int c2 = idx.column() + 1, r2 = idx.row() + 1;
    if (c2 != c1 || r2 != r1) emit BlockSelected(c1, r1, c2, r2);
}

void fpSpread::headerClicked(int section)
{
    int c = section + 1;
    emit Click(c, 0);
    if (m_userColAction != 1 || MaxRows() < 2) return;
    bool cancel = false;
    // A handler that cancels leaves the rows, the order and the indicator as they were.
    emit BeforeUserSort(c, &cancel);
    if (cancel) return;
    // A second click on the same column turns the order round; another column starts rising.
    m_sortOrder = (m_sortCol == c && m_sortOrder == SortAscending) ? SortDescending : SortAscending;
    m_sortCol = c;
    Sort(1, 1, MaxCols(), MaxRows(), {c}, {m_sortOrder});
    horizontalHeader()->setSortIndicator(section, m_sortOrder == SortAscending ? Qt::AscendingOrder
                                                                                : Qt::DescendingOrder);
    emit AfterUserSort(c);
}

void fpSpread::sectionResized(int logical, int, int newSize)
{
    // Just a drag by the user changes the stored width; sizes set by code are in the model
    // already.
    if (m_syncing || !m_headerDrag) return;
    int c = logical + 1;
    if (c < 1 || c > MaxCols()) return;
    int cw = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
    // The way back from colPixels: 62 pixels at 7 a digit are 8 characters.
    m_model->cols[c].width = std::max(0.0, (newSize - 6) / double(cw));
    emit ColWidthChange(c, c);
}

bool fpSpread::eventFilter(QObject* o, QEvent* e)
{
    if (o == horizontalHeader()->viewport()) {
        // The press is just noted; the answer below is false, so the header still gets the event
        // and does the dragging.
        if (e->type() == QEvent::MouseButtonPress) m_headerDrag = true;
        else if (e->type() == QEvent::MouseButtonRelease) m_headerDrag = false;
        return false;
    }
    // Keys typed into a cell editor reach the window's KeyDown handler first.
    if (e->type() == QEvent::KeyPress && o->isWidgetType() && isEditor(static_cast<QWidget*>(o))) {
        auto* ke = static_cast<QKeyEvent*>(e);
        int key = VbKeys::FromQt(ke->key());
        if (key) {
            emit KeyDown(&key, VbKeys::ShiftState(ke->modifiers()));
            if (key == 0) return true;
        }
    }
    return QTableView::eventFilter(o, e);
}

// A cell's editor: in the grid's cells, or in the frozen columns' over them.
bool fpSpread::isEditor(const QWidget* w) const
{
    if (!w || !w->parentWidget()) return false;
    const QWidget* in = w->parentWidget();
    if (in == viewport()) return true;
    const QTableView* frozen = FrozenColumns::View(this);
    return frozen && in == frozen->viewport();
}

// The focus that reaches the grid while a cell's editor is open (a tab
// from the box before it, a window that comes back to the front) goes on to
// that editor: what is typed next belongs in the cell, not in the grid.
void fpSpread::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    // While a composition opens the editor the grid itself must hold the focus, so it is not
    // passed on.
    if (!m_editing || m_imeOpening || state() != EditingState)
        return;
    QWidget* ed = indexWidget(model()->index(m_editRow - 1, m_editCol - 1));
    if (ed && ed->isVisible() && !ed->hasFocus())
        ed->setFocus(e->reason());
}

bool fpSpread::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Only a trigger that opens an editor moves the active cell: the view
    // also calls this when rows go away under its current index.
    if (index.isValid() && (editTriggers() & trigger) && !m_inMove
        && (index.column() + 1 != m_activeCol || index.row() + 1 != m_activeRow)) {
        // When the move is refused no editor opens.
        if (!requestMove(index.column() + 1, index.row() + 1)) return false;
    }
    bool opened = QTableView::edit(index, trigger, event);
    if (opened) {
        // From here on eventFilter sees the keys typed into the editor and offers them to KeyDown.
        if (QWidget* ed = indexWidget(index)) ed->installEventFilter(this);
    }
    return opened;
}

// The first syllable typed into a closed cell opens its editor: the view
// does not pass the composition on, so the editor gets it here, and the
// rest of the composition with it.
void fpSpread::inputMethodEvent(QInputMethodEvent* e)
{
    const bool commit = !e->commitString().isEmpty();
    const bool preedit = !e->preeditString().isEmpty();
    // Passes the event to the editor. Once a text is committed or the composition is given up, the
    // editor gets the focus; the proxy set in createEditor is taken off first, or the focus would
    // come back to the grid.
    auto handOver = [&](QWidget* ed) {
        QApplication::sendEvent(ed, e);
        if (commit || !preedit) {
            m_imeOpening = false;
            ed->setFocusProxy(nullptr);
            ed->setFocus();
        }
    };
    QWidget* ed = m_editing ? indexWidget(model()->index(m_editRow - 1, m_editCol - 1)) : nullptr;
    if (ed && m_imeOpening) { handOver(ed); return; }
    const QModelIndex idx = currentIndex();
    // Left to the view: an editor already open for typing, an event without text, a cell that
    // takes no typing, or a grid that does not open on keys.
    if (ed || (!commit && !preedit) || !idx.isValid() || !(model()->flags(idx) & Qt::ItemIsEditable)
        || !(editTriggers() & AnyKeyPressed)) {
        QTableView::inputMethodEvent(e);
        return;
    }
    // Set before edit, because createEditor reads it to keep the focus on the grid. A failed
    // opening takes it back.
    m_imeOpening = true;
    if (!edit(idx, AnyKeyPressed, nullptr) || !(ed = indexWidget(idx))) {
        m_imeOpening = false;
        e->ignore();
        return;
    }
    // What is typed replaces the cell, as a typed key does.
    if (auto* le = qobject_cast<QLineEdit*>(ed)) le->selectAll();
    else if (auto* cb = qobject_cast<QComboBox*>(ed); cb && cb->lineEdit()) cb->lineEdit()->selectAll();
    handOver(ed);
}

// While the grid receives the composition for the editor, the editor answers the input method. Its
// rectangles are moved into the grid's coordinates, so that the composition shows at the cell.
QVariant fpSpread::inputMethodQuery(Qt::InputMethodQuery q) const
{
    QWidget* ed = m_imeOpening && m_editing ? indexWidget(model()->index(m_editRow - 1, m_editCol - 1)) : nullptr;
    if (!ed) return QTableView::inputMethodQuery(q);
    QVariant v = ed->inputMethodQuery(q);
    if (v.typeId() == QMetaType::QRectF) return v.toRectF().translated(ed->mapTo(this, QPoint(0, 0)));
    if (v.typeId() == QMetaType::QRect) return v.toRect().translated(ed->mapTo(this, QPoint(0, 0)));
    return v;
}

// A row's content outside the grid. It holds copies, so later changes to the grid do not reach it.
struct fpSpread::RowState {
    std::vector<QString> cells;
    std::unique_ptr<RowExtra> x;
};

std::shared_ptr<fpSpread::RowState> fpSpread::SaveRow(int row) const
{
    auto st = std::make_shared<RowState>();
    if (row < 0 || row > MaxRows()) return st;
    const RowData& rd = m_model->rows[row];
    st->cells = rd.cells;
    // Types in the copied styles are still shared by pointer, which is fine as ApplyType copies a
    // shared one before a change.
    if (rd.x) st->x = std::make_unique<RowExtra>(*rd.x);
    return st;
}

// The state is copied in, so it can be restored more than once. One saved from a row outside the
// grid is empty and blanks the row.
void fpSpread::RestoreRow(int row, const std::shared_ptr<RowState>& st)
{
    if (!st || row < 0 || row > MaxRows()) return;
    SpreadModel& m = *m_model;
    RowData& rd = m.rows[row];
    rd.cells = st->cells;
    // The grid may have lost columns since the row was saved.
    if (int(rd.cells.size()) > m.maxCols + 1) rd.cells.resize(m.maxCols + 1);
    rd.x = st->x ? std::make_unique<RowExtra>(*st->x) : nullptr;
    if (rd.x && !rd.x->formulas.empty()) m.formulaRows = true;
    // The stored results belong to the time of saving, so they are worked out again on the next
    // read.
    if (rd.x) for (auto& p : rd.x->formulas) p.second.layout = ~quint64(0);
    ++m.gen;
    structureDone(row, row);
}

// --- selection -----------------------------------------------------------------

QList<fpSpread::CellBlock> fpSpread::SelectedBlocks() const
{
    QList<CellBlock> out;
    const QItemSelectionModel* sel = selectionModel();
    if (!sel) return out;
    for (const QItemSelectionRange& rg : sel->selection())
        if (rg.isValid()) out.append({rg.left() + 1, rg.top() + 1, rg.right() + 1, rg.bottom() + 1});
    return out;
}

QList<int> fpSpread::SelectedRows() const
{
    std::vector<std::pair<int, int>> spans;
    for (const CellBlock& b : SelectedBlocks()) spans.emplace_back(b.row, b.row2);
    std::sort(spans.begin(), spans.end());
    QList<int> rows;
    // The first row not listed yet. Overlapping blocks thus give a row once: 2 to 4 and 3 to 6
    // give 2 to 6. It relies on the blocks being sorted by their first row.
    int next = 1;
    for (const auto& [a, b] : spans) {
        for (int r = std::max(a, next); r <= b; ++r) rows.append(r);
        next = std::max(next, b + 1);
    }
    return rows;
}

// Adds the block to the selection without clearing it and without moving the cursor. A negative
// column or row takes the whole direction, the corners may come in either order, and numbers
// outside are pulled to the edge.
void fpSpread::SelectBlock(int col, int row, int col2, int row2)
{
    QItemSelectionModel* sel = selectionModel();
    const int maxR = MaxRows(), maxC = MaxCols();
    if (!sel || maxR == 0 || maxC == 0) return;
    int c1 = col < 0 ? 1 : col, c2 = col < 0 ? maxC : col2;
    int r1 = row < 0 ? 1 : row, r2 = row < 0 ? maxR : row2;
    if (c1 > c2) std::swap(c1, c2);
    if (r1 > r2) std::swap(r1, r2);
    c1 = std::clamp(c1, 1, maxC); c2 = std::clamp(c2, 1, maxC);
    r1 = std::clamp(r1, 1, maxR); r2 = std::clamp(r2, 1, maxR);
    m_syncing = true;
    sel->select(QItemSelection(m_model->index(r1 - 1, c1 - 1), m_model->index(r2 - 1, c2 - 1)),
                QItemSelectionModel::Select);
    m_syncing = false;
}

void fpSpread::ClearSelection()
{
    // The selection goes; the current cell stays.
    if (QItemSelectionModel* sel = selectionModel()) sel->clearSelection();
}
