/*
 * Turns a report template plus the caller's formulas, selection and margins into pages, then
 * previews or prints them. RptReport::PrintReport builds an RptDocument through MakeDocument; its
 * constructor parses the formulas, runs the master query, runs the detail query once for each
 * master row (a group), lays out the bands and then works out the element texts. That order
 * matters: queries may read formulas, detail queries read their master row, and page totals exist
 * only after the layout. RptEval ties these steps together by resolving fields, formulas and page
 * numbers for one group, detail row and page. Painting uses just the stored positions and texts,
 * so preview and printer draw the same pages at their own resolution.
 */
#include "print/RptReport.h"
#include "core/util/modVerifyRule.h"

#include "core/db/AdoConnection.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/StateReset.h"
#include "core/util/VbError.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include <QFileInfo>
#include "core/util/modMsgBox.h"
#include "print/FrmRptPreview.h"
#include "print/PrnFonts.h"
#include "print/PrnSettings.h"
#include "print/modVBPrint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace {
// Shared by the whole process: while it is set, PrintReport calls it in place of the preview
// window.
RptPrint::PreviewHandler s_previewHandler;
const bool s_reset = StateReset::Add([] { s_previewHandler = {}; });

constexpr double kA4W = 210, kA4H = 297;

// Being noreturn lets functions such as RptEval::find end in a call to it without a return value.
[[noreturn]] void fail(long number, const QString& text)
{
    throw VbError(number, QStringLiteral("RptReport"), text);
}

QVariant bindValue(const RptValue& v)
{
    if (v.isNumber)
        return v.number;
    return v.text;
}

// Formula numbers arrive as doubles. A whole one is bound as an integer, so 12.0 goes to the
// database as 12, while 12.5 stays a double. The 9e15 limit lies just under 2^53, up to which a
// double holds whole numbers exactly.
SqlValue toSql(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::floor(d) == d && std::abs(d) < 9e15)
            return SqlValue(static_cast<long long>(d));
        return SqlValue(d);
    }
    return SqlValue(v.toString());
}

// "{table.column} = literal [and ...]" as an SQL condition with bound values.
QString selectionSql(const QString& formula, QVariantList* values)
{
    const QString f = formula.trimmed();
    // No selection still has to give a condition, because the result is pasted into the middle of
    // the template's SQL.
    if (f.isEmpty())
        return QStringLiteral("1=1");
    // Table and column names cannot be bound and go into the SQL as text, so the pattern admits
    // only ASCII letters, digits and underscores for them. Literals never reach the SQL text; they
    // are bound.
    static const QRegularExpression part(
        QStringLiteral("^\\s*\\{\\s*([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)\\s*\\}\\s*(=|<>|<=|>=|<|>)\\s*"
                       "('(?:[^']|'')*'|\"(?:[^\"]|\"\")*\"|[+-]?\\d+(?:\\.\\d+)?)\\s*"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression andWord(QStringLiteral("^\\s*and\\s+"), QRegularExpression::CaseInsensitiveOption);
    // Each round takes one comparison off the front of rest and then requires "and" before the
    // next. "{ordbook_m.ordno} = 12 and {ordbook_m.ordno} < 20" becomes "(ordbook_m.ordno = ? AND
    // ordbook_m.ordno < ?)" with 12 and 20 appended. Anything else, such as "or" or brackets,
    // raises error 5.
    QString rest = f, sql;
    while (true) {
        const auto m = part.match(rest);
        if (!m.hasMatch())
            fail(5, QStringLiteral("레코드 선택식을 읽을 수 없습니다: ") + formula);
        const QString lit = m.captured(4);
        if (lit.startsWith(QLatin1Char('\'')) || lit.startsWith(QLatin1Char('"'))) {
            const QChar q = lit.at(0);
            // Drops the outer quotes, then turns each doubled quote of the same kind into one:
            // 'it''s' is bound as it's.
            QString s = lit.mid(1, lit.size() - 2);
            s.replace(QString(2, q), QString(q));
            values->append(s);
        } else {
            values->append(lit.toDouble());
        }
        if (!sql.isEmpty())
            sql += QStringLiteral(" AND ");
        sql += m.captured(1) + QLatin1Char('.') + m.captured(2) + QLatin1Char(' ') + m.captured(3) + QStringLiteral(" ?");
        rest = rest.mid(m.capturedLength());
        if (rest.trimmed().isEmpty())
            break;
        const auto a = andWord.match(rest);
        if (!a.hasMatch())
            fail(5, QStringLiteral("레코드 선택식을 읽을 수 없습니다: ") + formula);
        rest = rest.mid(a.capturedLength());
    }
    // The brackets keep the condition together when the template's SQL has other conditions beside
    // it.
    return QLatin1Char('(') + sql + QLatin1Char(')');
}
}

// The result of one query under its template alias. A null rs counts as no rows and no columns.
struct RptDocument::Rows {
    QString alias;
    RecordsetPtr rs;
    int Count() const { return rs ? int(rs->TotalRows()) : 0; }
    bool Has(const QString& col) const { return rs && rs->FieldIndex(col) >= 0; }
    // The column is checked before the row, so an unknown column raises 3265 even where there is
    // no row. A known column with a row out of range, such as the -1 used outside detail lines,
    // gives a null string.
    QString Value(int row, const QString& col) const
    {
        const int c = rs ? rs->FieldIndex(col) : -1;
        if (c < 0)
            fail(3265, QStringLiteral("리포트 데이터에 없는 필드입니다: {") + alias + QLatin1Char('.') + col +
                           QLatin1Char('}'));
        return row >= 0 && row < Count() ? rs->Value(size_t(row), c) : QString();
    }
};

// One band put on a page. The band pointer leads into the document's own m_tpl, so the template
// must neither move nor change after the layout. A group or line of -1 means there is no such row.
struct RptDocument::Placed {
    const RptBand* band = nullptr;
    int group = -1;
    int line = -1;
    double y = 0;  // mm from the top margin
    bool blank = false;
    std::vector<QString> texts;  // per element; null: not shown
};

// The group is the one that opened the page; when groups share a page, later ones do not change
// it. groupPage counts from 1 within that group.
struct RptDocument::Page {
    std::vector<Placed> items;
    int group = -1;
    int groupPage = 1;
};

// Evaluates formulas for one place of the report.
class RptEval : public RptContext {
public:
    // Group, line and page are 0-based, and -1 for group or line stands for no row. The object
    // holds a reference to the document and reads its members as they are at that moment, so the
    // constructor can use it while it is still filling them.
    RptEval(const RptDocument& doc, int group, int line, int page) : m_doc(doc), m_group(group), m_line(line), m_page(page)
    {
    }
    RptValue Field(const QString& alias, const QString& column) const override
    {
        const RptDocument::Rows* rows = find(alias);
        // Master fields follow the group and detail fields the line. The comparison works because
        // find returns the very pointer held in m_head.
        const int row = rows == m_doc.m_head.get() ? m_group : m_line;
        const QString v = rows->Value(row, column);
        // A business number (compsn, ocompsn...) prints in the one form of every printed page.
        if (column.endsWith(QStringLiteral("compsn"), Qt::CaseInsensitive))
            return RptValue::Str(modVerifyRule::FormatBizNo(v));
        return RptValue::Str(v);
    }
    RptValue Formula(const QString& name) const override
    {
        // The exact name is tried first; the scan that ignores case runs only when that finds
        // nothing.
        auto it = m_doc.m_formulas.constFind(name);
        if (it == m_doc.m_formulas.constEnd()) {
            for (auto i = m_doc.m_formulas.constBegin(); i != m_doc.m_formulas.constEnd(); ++i)
                if (i.key().compare(name, Qt::CaseInsensitive) == 0)
                    it = i;
        }
        if (it == m_doc.m_formulas.constEnd())
            fail(5, QStringLiteral("리포트 양식에 없는 수식 필드입니다: ") + name);
        // Counts formulas nested inside each other within this evaluator. Twenty levels are
        // allowed and the twenty-first raises error 5, so a formula that reaches itself ends in a
        // message and not in an exhausted stack.
        if (++m_depth > 20)
            fail(5, QStringLiteral("수식이 자기 자신을 부릅니다: ") + name);
        const RptValue v = it.value().Eval(*this);
        --m_depth;
        return v;
    }
    double Sum(const QString& alias, const QString& column) const override
    {
        // Ignores the current line: a detail alias gives the total of the whole group even in the
        // middle of it. The master alias runs over all master rows, not just the current one.
        const RptDocument::Rows* rows = find(alias);
        double s = 0;
        for (int r = 0; r < rows->Count(); ++r)
            s += VbVal(rows->Value(r, column));
        return s;
    }
    double Count(const QString& alias) const override { return find(alias)->Count(); }
    double Special(const QString& name) const override
    {
        const QString n = name.toLower();
        if (n == QLatin1String("pagenumber")) return m_page + 1;
        if (n == QLatin1String("totalpagecount")) return m_doc.PageCount();
        const auto& page = m_doc.m_pages.at(size_t(m_page));
        if (n == QLatin1String("grouppagenumber")) return page.groupPage;
        // Counts the pages opened by the same group. With pages opened by groups 0, 0 and 1, the
        // first two pages get 2 and the third gets 1. Any name not matched above ends up here too.
        int count = 0;
        for (const auto& p : m_doc.m_pages)
            count += p.group == page.group;
        return count;
    }

private:
    const RptDocument::Rows* find(const QString& alias) const
    {
        if (m_doc.m_head && alias.compare(m_doc.m_head->alias, Qt::CaseInsensitive) == 0)
            return m_doc.m_head.get();
        if (m_group >= 0 && size_t(m_group) < m_doc.m_lines.size() && m_doc.m_lines[size_t(m_group)] &&
            alias.compare(m_doc.m_lines[size_t(m_group)]->alias, Qt::CaseInsensitive) == 0)
            return m_doc.m_lines[size_t(m_group)].get();
        // The detail alias is known to the template but has no rows yet while the master query or
        // this group's own detail query is running. An empty set makes Sum and Count give 0 there,
        // while reading a field still raises 3265.
        if (m_doc.m_tpl.data.size() > 1 && alias.compare(m_doc.m_tpl.data.at(1).alias, Qt::CaseInsensitive) == 0) {
            static const RptDocument::Rows none;
            return &none;
        }
        fail(3265, QStringLiteral("리포트 데이터에 없는 별칭입니다: ") + alias);
    }
    const RptDocument& m_doc;
    int m_group, m_line, m_page;
    mutable int m_depth = 0;
};

namespace {
// Runs a template query: {selection}, {alias.col} and {@Name} become bound values.
RecordsetPtr runQuery(const QString& source, const QString& sql, const QString& selection, const RptContext& ctx,
                      AdoConnection* work)
{
    // Values are appended in the same order as their question marks are written to out; the two
    // must stay in step, since binding goes by position.
    QVariantList values;
    QString out;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Braces inside a quoted SQL literal are copied as they stand. A doubled quote closes the
        // literal and opens it again at the next character, so it needs no case of its own.
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
            continue;
        }
        if (c != QLatin1Char('{')) {
            out += c;
            continue;
        }
        const qsizetype end = sql.indexOf(QLatin1Char('}'), i);
        if (end < 0)
            fail(5, QStringLiteral("리포트 양식의 질의가 닫히지 않았습니다: ") + sql);
        const QString inner = sql.mid(i + 1, end - i - 1).trimmed();
        // Moves to the closing brace; the loop's own increment then steps past it.
        i = end;
        if (inner.compare(QLatin1String("selection"), Qt::CaseInsensitive) == 0) {
            out += selectionSql(selection, &values);
        } else if (inner.startsWith(QLatin1Char('@'))) {
            values.append(bindValue(ctx.Formula(inner.mid(1).trimmed())));
            out += QLatin1Char('?');
        } else {
            // A dot in first place or none at all means there is no alias to look up, so both are
            // refused.
            const qsizetype dot = inner.indexOf(QLatin1Char('.'));
            if (dot <= 0)
                fail(5, QStringLiteral("리포트 양식의 질의를 읽을 수 없습니다: {") + inner + QLatin1Char('}'));
            values.append(ctx.Field(inner.left(dot), inner.mid(dot + 1)).text);
            out += QLatin1Char('?');
        }
    }
    // A "work" template runs on the given connection and takes the values as they are; any other
    // source goes through modMySQL_Func, which needs them as SqlValue.
    if (source == QLatin1String("work")) {
        if (!work || work->State() != AdoConnection::StateOpen)
            fail(91, QStringLiteral("레포트DB가 열려 있지 않습니다."));
        return work->OpenRecordset(out, values);
    }
    SqlValues bound;
    for (const QVariant& v : values)
        bound.push_back(toSql(v));
    SqlResult r = modMySQL_Func::Query(out, bound);
    // Query reports a failure in its result, so it is raised here as VbError with the database's
    // own number and text.
    if (r.Failed())
        throw VbError(r.ErrorNumber(), QStringLiteral("RptReport"), r.ErrorText());
    return r.TakeRecords();
}

// Splits a text into lines that fit the width, at most maxLines.
QStringList wrap(const QString& text, const QFont& f, QPaintDevice* dev, double width, int maxLines)
{
    QStringList out;
    for (const QString& para : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'))) {
        QString rest = para;
        // The loop body runs at least once, so an empty paragraph keeps its blank line.
        do {
            qsizetype n = rest.size();
            // Shortens the piece one character at a time until it fits, breaking between any two
            // characters and not only at spaces. At least one character is taken even when it is
            // wider than the field; otherwise rest would never shrink.
            while (n > 1 && PrnFonts::TextWidth(rest.left(n), f, dev) > width)
                --n;
            out.append(rest.left(n));
            rest = rest.mid(n);
            // Text beyond the last allowed line is dropped: "a\nb\nc" with two lines gives a and
            // b.
            if (out.size() >= maxLines)
                return out;
        } while (!rest.isEmpty());
    }
    return out;
}
}

RptDocument::RptDocument(RptTemplate tpl, const QMap<QString, QString>& formulas, const QString& selection,
                         const QString& workFile, const double marginsMM[4])
    : m_tpl(std::move(tpl))
{
    // The order is top, left, right, bottom, as MakeDocument fills it.
    for (int i = 0; i < 4; ++i)
        m_margins[i] = marginsMM[i];
    // Formulas must be in place before the first query runs, because a query may contain {@Name}.
    for (const auto& f : m_tpl.formulas)
        m_formulas.insert(f.first, RptFormula::Parse(f.second));
    for (auto it = formulas.constBegin(); it != formulas.constEnd(); ++it) {
        // The map's keys are case-sensitive, so the caller's name is changed to the template's
        // spelling. The insert then replaces the template's formula instead of adding a second
        // entry beside it.
        QString name = it.key();
        for (const auto& f : m_tpl.formulas)
            if (f.first.compare(name, Qt::CaseInsensitive) == 0)
                name = f.first;
        m_formulas.insert(name, RptFormula::Parse(it.value()));
    }

    // The data: the work database of this run, or another work file named by the caller.
    AdoConnection* work = modReport::g_oRptConn.get();
    // Set only when the caller names a file other than the one already open, compared by absolute
    // path. The connection is released when the constructor returns, so every query has to run
    // before that.
    std::unique_ptr<AdoConnection> own;
    if (m_tpl.source == QLatin1String("work") && !workFile.isEmpty() &&
        (!work || QFileInfo(work->FilePath()).absoluteFilePath() != QFileInfo(workFile).absoluteFilePath())) {
        own = std::make_unique<AdoConnection>();
        own->Open(workFile);
        work = own.get();
    }
    m_head = std::make_unique<Rows>();
    m_head->alias = m_tpl.data.at(0).alias;
    // There is no master row yet, so formulas used in this query cannot read fields; doing so
    // raises 3265.
    m_head->rs = runQuery(m_tpl.source, m_tpl.data.at(0).sql, selection, RptEval(*this, -1, -1, 0), work);
    for (int g = 0; g < m_head->Count(); ++g) {
        if (m_tpl.data.size() < 2) {
            // A template without a detail query still gets one null entry for each master row,
            // which keeps the index in m_lines equal to the group number.
            m_lines.push_back(nullptr);
            continue;
        }
        auto rows = std::make_unique<Rows>();
        rows->alias = m_tpl.data.at(1).alias;
        // The selection applies to the master query alone; a {selection} in the detail query
        // becomes 1=1. The master row g is available to it as {alias.column}.
        rows->rs = runQuery(m_tpl.source, m_tpl.data.at(1).sql, {}, RptEval(*this, g, -1, 0), work);
        m_lines.push_back(std::move(rows));
    }
    layout();
    // Texts are worked out once, now that the page count is known.
    for (size_t pi = 0; pi < m_pages.size(); ++pi) {
        // The condition and value of each element see the group, line and page of their band, so a
        // repeated group header can show a different page number on each page.
        auto evalBand = [&](Placed& pl) {
            const RptEval ctx(*this, pl.group, pl.line, int(pi));
            pl.texts.resize(pl.band->elements.size());
            for (size_t i = 0; i < pl.band->elements.size(); ++i) {
                const RptElement& e = pl.band->elements[i];
                // An element whose condition is false keeps a null text, which PaintPage takes as
                // not shown. That is why a null result of a shown element is turned into an empty
                // string below; lines and boxes get an empty string for the same reason.
                if (!e.when.IsEmpty() && !e.when.Eval(ctx).ToBool())
                    continue;
                pl.texts[i] = e.kind == RptElement::Text ? e.value.Eval(ctx).ToText() : QStringLiteral("");
                if (pl.texts[i].isNull())
                    pl.texts[i] = QStringLiteral("");
            }
        };
        for (Placed& pl : m_pages[pi].items)
            evalBand(pl);
    }
}

// Defined here because the header only declares Rows and Page, and destroying the members needs
// the full types.
RptDocument::~RptDocument() = default;

int RptDocument::PageCount() const { return int(m_pages.size()); }
int RptDocument::GroupCount() const { return m_head ? m_head->Count() : 0; }
QString RptDocument::GroupField(int page, const QString& column) const
{
    // The column is tested first because Value raises an error for one it does not know.
    if (page < 0 || page >= PageCount() || !m_head || !m_head->Has(column))
        return QString();
    return m_head->Value(m_pages[size_t(page)].group, column);
}

QSizeF RptDocument::PaperMM() const { return QSizeF(kA4W, kA4H); }

// Places the bands from top to bottom in millimetres, with y measured from the top margin. It only
// records positions and row numbers, so texts cannot change a band's height or the page count.
void RptDocument::layout()
{
    const double bodyH = kA4H - m_margins[0] - m_margins[3];
    const double top = m_tpl.pageHeader.height;
    // The footer's height is kept free on each page. With margins of 10 above and below and a
    // footer of 7, bodyH is 277 and bottom is 270.
    const double bottom = bodyH - m_tpl.pageFooter.height;
    double y = 0;
    auto newPage = [&](int group) {
        Page p;
        p.group = group;
        // Goes on counting when the previous page was opened by the same group and starts again at
        // 1 for another.
        p.groupPage = (!m_pages.empty() && m_pages.back().group == group) ? m_pages.back().groupPage + 1 : 1;
        if (!m_tpl.pageHeader.IsEmpty())
            p.items.push_back({&m_tpl.pageHeader, group, -1, 0, false, {}});
        m_pages.push_back(std::move(p));
        y = top;
    };
    auto place = [&](const RptBand& band, int group, int line, bool blank) {
        if (band.IsEmpty())
            return;
        // With bottom at 270, a band 8 high at y 264 would reach 272 and goes to a new page. The
        // second test leaves a band already at the top where it is, so one taller than the page is
        // placed there and does not open a further page. The tiny margin absorbs rounding in the
        // summed heights.
        if (y + band.height > bottom + 1e-9 && y > top + 1e-9) {
            newPage(group);
            // Repeats the group header on a continuation page, except when the band being placed
            // is that header itself, which would then appear twice.
            if (&band != &m_tpl.groupHeader && m_tpl.groupHeader.repeat && !m_tpl.groupHeader.IsEmpty())
                m_pages.back().items.push_back({&m_tpl.groupHeader, group, -1, y, false, {}}), y += m_tpl.groupHeader.height;
        }
        m_pages.back().items.push_back({&band, group, line, y, blank, {}});
        y += band.height;
    };
    for (int g = 0; g < GroupCount(); ++g) {
        // The first group opens a page in any case, since place needs one to exist. Later groups
        // carry on below the previous one unless the template asks for a new page.
        if (g == 0 || m_tpl.groupNewPage)
            newPage(g);
        place(m_tpl.groupHeader, g, -1, false);
        const int n = m_lines[size_t(g)] ? m_lines[size_t(g)]->Count() : 0;
        for (int r = 0; r < n; ++r)
            place(m_tpl.detail, g, r, false);
        // Fills short groups with empty rows up to the template's count: 3 rows with a count of 10
        // get 7 blanks, and 10 or more get none. Blank rows can also run on to a new page.
        for (int r = n; r < m_tpl.detail.rows; ++r)
            place(m_tpl.detail, g, -1, true);
        // The footer is given the last detail row, so its detail fields show that row; with no
        // rows the line is -1 and they come out empty.
        place(m_tpl.groupFooter, g, n - 1, false);
    }
    // Footers sit at a fixed height and take no part in the flow, so they are added once all pages
    // exist.
    if (!m_tpl.pageFooter.IsEmpty())
        for (Page& p : m_pages)
            p.items.push_back({&m_tpl.pageFooter, p.group, -1, bottom, false, {}});
}

void RptDocument::PaintPage(QPainter& p, int index, double dpi) const
{
    if (index < 0 || index >= PageCount())
        return;
    // Dots per millimetre: 254 dpi gives 10, so a left margin of 10 mm starts at dot 100.
    const double k = dpi / 25.4;
    const QPointF origin(m_margins[1] * k, m_margins[0] * k);
    for (const Placed& pl : m_pages[size_t(index)].items) {
        for (size_t i = 0; i < pl.band->elements.size(); ++i) {
            const RptElement& e = pl.band->elements[i];
            if (i >= pl.texts.size() || pl.texts[i].isNull())
                continue;
            const QPointF at = origin + QPointF(e.x * k, (pl.y + e.y) * k);
            if (e.kind == RptElement::Text) {
                // Blank rows drop their texts but go on to draw their lines and boxes, so an empty
                // table row keeps its frame.
                if (pl.blank || pl.texts[i].isEmpty())
                    continue;
                QFont f = PrnFonts::Font(e.font.isEmpty() ? m_tpl.font : e.font, e.size > 0 ? e.size : m_tpl.fontSize,
                                         e.bold);
                QStringList lines =
                    e.lines > 1 && e.w > 0 ? wrap(pl.texts[i], f, p.device(), e.w * k, e.lines) : QStringList{pl.texts[i]};
                // A field of one line keeps its text inside its width, as every form does.
                if (lines.size() == 1 && e.w > 0) {
                    const PrnFonts::Fitted fit = PrnFonts::Fit(lines.first(), f, p.device(), e.w * k, 1e9);
                    f = fit.font;
                    lines = {fit.text};
                }
                const double lineH = PrnFonts::TextHeight(f, p.device());
                double ty = at.y();
                if (e.middle && e.h > 0)
                    ty += (e.h * k - lineH * (1 + 0.1 * (lines.size() - 1)) * 1.0) / 2;
                p.save();
                p.setPen(e.color);
                for (const QString& line : lines) {
                    double tx = at.x();
                    const double w = PrnFonts::TextWidth(line, f, p.device());
                    if (e.align == 1)
                        tx += (e.w * k - w) / 2;
                    else if (e.align == 2)
                        tx += e.w * k - w;
                    PrnFonts::DrawText(p, QPointF(tx, ty), line, f);
                    ty += lineH * 1.1;
                }
                p.restore();
                continue;
            }
            QPen pen(e.color);
            pen.setWidthF(std::max(e.width, 0.0) * k);
            // Square caps extend a line by half its width at each end, which closes the corners
            // where lines meet.
            pen.setCapStyle(Qt::SquareCap);
            const QPointF to = origin + QPointF(e.x2 * k, (pl.y + e.y2) * k);
            p.save();
            // In Qt a pen of width 0 still draws a hairline, so a width of 0 needs NoPen to draw
            // no outline.
            p.setPen(e.width > 0 ? pen : QPen(Qt::NoPen));
            if (e.kind == RptElement::Line) {
                p.drawLine(at, to);
            } else {
                p.setBrush(e.fill.isValid() ? QBrush(e.fill) : QBrush(Qt::NoBrush));
                // Normalized, because the second corner may lie above or to the left of the first.
                p.drawRect(QRectF(at, to).normalized());
            }
            p.restore();
        }
    }
}

RptReport::RptReport() = default;
RptReport::~RptReport() = default;

void RptReport::SetFormulas(int index, const QString& text) { m_formulas[index] = text; }

void RptReport::SetAction(int action)
{
    if (action == 1)
        PrintReport();
}

std::shared_ptr<RptDocument> RptReport::MakeDocument() const
{
    RptTemplate tpl = RptTemplate::Load(ReportFileName);
    QMap<QString, QString> formulas;
    // Runs in index order, so when two indexes set the same name the higher one wins.
    for (auto it = m_formulas.constBegin(); it != m_formulas.constEnd(); ++it) {
        if (it.value().trimmed().isEmpty())
            continue;
        QString name, value;
        if (!RptFormula::SplitAssignment(it.value(), &name, &value))
            fail(5, QStringLiteral("수식을 읽을 수 없습니다: ") + it.value());
        // A name the template lacks is refused here, before any query has run.
        if (!tpl.HasFormula(name))
            fail(5, QStringLiteral("리포트 양식에 없는 수식 필드입니다: ") + name);
        formulas.insert(name, value);
    }
    double margins[4];
    const long given[4] = {MarginTop, MarginLeft, MarginRight, MarginBottom};
    // A twip is 1/1440 inch: 567 twips make about 10 mm. Zero or less falls back to the template's
    // margin for that side.
    for (int i = 0; i < 4; ++i)
        margins[i] = given[i] > 0 ? given[i] / 1440.0 * 25.4 : tpl.margins[i];
    if (!WindowTitle.isEmpty())
        tpl.title = WindowTitle;
    return std::make_shared<RptDocument>(std::move(tpl), formulas, SelectionFormula, DataFiles, margins);
}

void RptReport::PrintReport()
{
    // Cleared before MakeDocument, which may raise an error; the results of an earlier run would
    // otherwise still be reported after a failure.
    m_lastPages = 0;
    m_lastPrinted = false;
    const std::shared_ptr<RptDocument> doc = MakeDocument();
    m_lastPages = doc->PageCount();
    // Pages are opened only for groups, so without master rows there is not even an empty page to
    // show.
    if (doc->GroupCount() == 0) {
        modMsgBox::MsgInfo(QStringLiteral("출력할 자료가 없습니다."));
        return;
    }
    if (Destination == ToPrinter) {
        m_lastPrinted = RptPrint::ToPrinter(*doc, PrinterName);
        return;
    }
    if (s_previewHandler) {
        if (s_previewHandler(*doc))
            m_lastPrinted = RptPrint::ToPrinter(*doc, PrinterName);
        return;
    }
    m_lastPrinted = FrmRptPreview::ShowDocument(doc, PrinterName, MailDocument, MailCustomerField);
}

namespace RptPrint {
bool FileThere(const QString& path)
{
    if (QFileInfo::exists(path))
        return true;
    modMsgBox::MsgInfo(QStringLiteral("출력파일을 찾을 수 없습니다.\r\n파일명: ") + path);
    return false;
}

bool ToPrinter(const RptDocument& doc, const QString& printerName)
{
    std::unique_ptr<PrnTarget> t = modVBPrint::MakePrinterPass(printerName, 1);
    for (int i = 0; i < doc.PageCount(); ++i) {
        // The first page is already open when the pass starts; three pages need two calls.
        if (i > 0)
            t->NewPage();
        QPainter* p = t->Painter();
        // Without a painter the loop stops, but the pass is still ended below and its result
        // decides what the caller is told.
        if (!p)
            break;
        doc.PaintPage(*p, i, t->Dpi());
    }
    return modVBPrint::EndPrinterPass(t.get());
}

void SetPreviewHandler(PreviewHandler h) { s_previewHandler = std::move(h); }
}

namespace modMain {
void LoadCRPTSetting(RptReport& report, const QString& key)
{
    const QString printer = PrnSettings::Printer(PrnSettings::KindName(PrnSettings::A4));
    if (!printer.isEmpty())
        report.PrinterName = printer;
    const PrnSettings::ReportSetting s = PrnSettings::Report(key);
    // Rounds to whole twips: 1 cm gives 566.93 and so 567. A margin that rounds to 0 leaves the
    // value already in the report.
    auto twips = [](double cm) { return long(std::lround(cm / 2.54 * 1440)); };
    if (twips(s.top) > 0) report.MarginTop = twips(s.top);
    if (twips(s.left) > 0) report.MarginLeft = twips(s.left);
    if (twips(s.right) > 0) report.MarginRight = twips(s.right);
    if (twips(s.bottom) > 0) report.MarginBottom = twips(s.bottom);
    // Written in both cases, so a caller that wants another destination has to set it after this
    // call.
    report.Destination = s.skipPreview ? RptReport::ToPrinter : RptReport::ToWindow;
}
}
