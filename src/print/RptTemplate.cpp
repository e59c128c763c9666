/*
 * Turns the text of a report template into an RptTemplate, line by line. FromText keeps the
 * current section and, for bands, a pointer to the band being filled; a bracketed line switches
 * them, and the lines after it are read by that section's rules. Comments are cut first, except in
 * data sections, whose lines are gathered into SQL. Attribute lists, the colon before a value and
 * the comment mark are all found with the same quote and bracket tracking. Formulas are parsed
 * during reading, so a bad one ends the load with a VbError that names its line.
 */
#include "print/RptTemplate.h"

#include "core/util/VbError.h"
#include "core/util/VbVal.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {
// Because it never returns, code after a failed check can rely on that check: past the chain of
// band names, for instance, the band pointer is set. The source "RptTemplate" also marks errors
// that already carry a file and line, which FromText tests before wrapping an error a second time.
[[noreturn]] void fail(const QString& file, int line, const QString& what)
{
    throw VbError(5, QStringLiteral("RptTemplate"),
                  QStringLiteral("리포트 양식을 읽을 수 없습니다 (") + file + QStringLiteral(" ") + QString::number(line) +
                      QStringLiteral("행): ") + what);
}

// Quotes and bracket depth along a line, one character at a time.
struct Nesting {
    // Moves before Step returns, so a closing bracket already reports the outer depth and an
    // opening one the inner.
    int depth = 0;
    // Null outside quotes, otherwise the mark that opened them. Only the same mark closes them: in
    // "it's" the apostrophe is plain text.
    QChar quote;
    // Takes c; true when c stands outside quotes (a quote that opens or
    // closes counts as inside). Brackets and braces move the depth.
    bool Step(QChar c)
    {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            return false;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            return false;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char('}'))
            --depth;
        return true;
    }
};

// Splits "key=value key2=(a b) flag" into pairs, honouring quotes and brackets.
QList<QPair<QString, QString>> attributes(const QString& s)
{
    QList<QPair<QString, QString>> out;
    QString tok;
    Nesting n;
    // Turns the collected token into one pair. The token is cleared before the empty check, so a
    // run of spaces adds no pairs.
    auto flush = [&] {
        const QString t = tok.trimmed();
        tok.clear();
        if (t.isEmpty())
            return;
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (eq < 0) {
            // A bare word is a flag: bold gives the pair (bold, 1), which the caller's numeric
            // test reads as true.
            out.append({t.toLower(), QStringLiteral("1")});
            return;
        }
        // Only the first '=' divides the token. when=({a}=1) gives the key when and, once the
        // outer brackets are gone, the value {a}=1. Keys become lower case, values keep theirs.
        QString v = t.mid(eq + 1).trimmed();
        if (v.startsWith(QLatin1Char('(')) && v.endsWith(QLatin1Char(')')))
            v = v.mid(1, v.size() - 2);
        out.append({t.left(eq).trimmed().toLower(), v});
    };
    for (QChar c : s) {
        // Step has to see each character once and in order, so it stands first in the condition. A
        // space inside quotes or brackets stays in the token.
        if (n.Step(c) && c.isSpace() && n.depth == 0) {
            flush();
            continue;
        }
        tok += c;
    }
    // The last pair has no space after it to end it.
    flush();
    return out;
}

// The first ':' outside quotes, brackets and braces; -1 when there is none.
qsizetype splitPoint(const QString& s)
{
    Nesting n;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // The depth test passes over a colon inside a bracketed when formula, so the split falls
        // at the one that introduces the value.
        if (n.Step(c) && c == QLatin1Char(':') && n.depth == 0)
            return i;
    }
    return -1;
}

bool isNumber(const QString& v)
{
    // The anchors make the whole word count: 9, 9., .5 and -1.5 match, while 9pt and 1e3 do not.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return re.match(v).hasMatch();
}

QString stripComment(const QString& line)
{
    // "#" starts a comment outside quotes (colours are written "#RRGGBB" after "=").
    Nesting n;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // The mark must begin the line or follow a space: fill=#E0E0E0 stays whole, while in "x=0
        // # note" everything from the mark on is cut.
        if (n.Step(c) && c == QLatin1Char('#') && (i == 0 || line.at(i - 1).isSpace()))
            return line.left(i);
    }
    return line;
}
}

bool RptTemplate::HasFormula(const QString& name) const
{
    // Matches regardless of case, though FromText stores names as they were written.
    for (const auto& f : formulas)
        if (f.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

RptTemplate RptTemplate::Load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw VbError(53, QStringLiteral("RptTemplate"), QStringLiteral("리포트 양식 파일을 찾을 수 없습니다: ") + path);
    return FromText(QString::fromUtf8(f.readAll()), path);
}

RptTemplate RptTemplate::FromText(const QString& text, const QString& file)
{
    RptTemplate t;
    t.file = file;
    enum class Sec { None, Report, Formula, Data, Band } sec = Sec::None;
    // Points to a member of t, valid as long as t is filled here. Sec::Band is set only after this
    // pointer, and the element branch depends on that order.
    RptBand* band = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const int lineNo = n + 1;
        QString raw = lines.at(n);
        // Splitting at '\n' leaves the '\r' of Windows line ends behind.
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        // Must come before stripComment, so that a # within SQL survives; only a line that begins
        // with # is dropped. A line that begins with '[' ends the section, so no SQL line may
        // start with one.
        if (sec == Sec::Data && !raw.trimmed().startsWith(QLatin1Char('['))) {
            const QString sqlLine = raw.trimmed();
            // Lines are joined by one space: "SELECT a" and "FROM b" become "SELECT a FROM b".
            // last() exists because the section is entered only after an entry was appended.
            if (!sqlLine.isEmpty() && !sqlLine.startsWith(QLatin1Char('#')))
                t.data.last().sql += (t.data.last().sql.isEmpty() ? QString() : QStringLiteral(" ")) + sqlLine;
            continue;
        }
        const QString line = stripComment(raw).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                fail(file, lineNo, QStringLiteral("구역 이름이 닫히지 않았습니다"));
            const QStringList parts = line.mid(1, line.size() - 2).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // value() gives an empty string for a missing word, so [] and [band] end in the
            // unknown-name errors instead of an index out of range.
            const QString kind = parts.value(0).toLower();
            if (kind == QLatin1String("report")) {
                sec = Sec::Report;
            } else if (kind == QLatin1String("formula")) {
                sec = Sec::Formula;
            } else if (kind == QLatin1String("data")) {
                if (parts.size() < 2)
                    fail(file, lineNo, QStringLiteral("데이터 구역에 별칭이 없습니다"));
                sec = Sec::Data;
                t.data.append({parts.at(1), {}});
            } else if (kind == QLatin1String("band")) {
                const QString name = parts.value(1).toLower();
                if (name == QLatin1String("pageheader")) band = &t.pageHeader;
                else if (name == QLatin1String("groupheader")) band = &t.groupHeader;
                else if (name == QLatin1String("detail")) band = &t.detail;
                else if (name == QLatin1String("groupfooter")) band = &t.groupFooter;
                else if (name == QLatin1String("pagefooter")) band = &t.pageFooter;
                else fail(file, lineNo, QStringLiteral("알 수 없는 밴드: ") + name);
                // A band opened twice continues the same object: its elements stay, and attributes
                // not named again keep their values.
                band->name = name;
                for (const auto& a : attributes(parts.mid(2).join(QLatin1Char(' ')))) {
                    if (a.first == QLatin1String("height")) band->height = VbVal(a.second);
                    else if (a.first == QLatin1String("repeat")) band->repeat = VbVal(a.second) != 0;
                    else if (a.first == QLatin1String("rows")) band->rows = int(VbVal(a.second));
                    else fail(file, lineNo, QStringLiteral("알 수 없는 밴드 속성: ") + a.first);
                }
                sec = Sec::Band;
            } else {
                fail(file, lineNo, QStringLiteral("알 수 없는 구역: ") + kind);
            }
            continue;
        }
        switch (sec) {
        case Sec::None: fail(file, lineNo, QStringLiteral("구역 밖의 내용"));
        case Sec::Report: {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // Catches both a missing '=' (-1) and an empty name (0). Later '=' signs belong to the
            // value.
            if (eq <= 0)
                fail(file, lineNo, QStringLiteral("'이름 = 값'이 필요합니다"));
            const QString key = line.left(eq).trimmed().toLower(), v = line.mid(eq + 1).trimmed();
            if (key == QLatin1String("title")) t.title = v;
            else if (key == QLatin1String("source")) {
                t.source = v.toLower();
                if (t.source != QLatin1String("work") && t.source != QLatin1String("firm"))
                    fail(file, lineNo, QStringLiteral("source는 work 또는 firm입니다"));
            } else if (key == QLatin1String("margins")) {
                const QStringList m = v.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (m.size() != 4)
                    fail(file, lineNo, QStringLiteral("여백은 네 값입니다"));
                for (int i = 0; i < 4; ++i) t.margins[i] = VbVal(m.at(i));
            } else if (key == QLatin1String("font")) {
                const QStringList m = v.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // A number as the last word is the size: "굴림체 9" gives the font 굴림체 at 9. Without
                // one the whole value is the name and the size is left alone, so font names may
                // contain spaces.
                if (!m.isEmpty() && isNumber(m.last())) {
                    t.fontSize = VbVal(m.last());
                    t.font = m.mid(0, m.size() - 1).join(QLatin1Char(' '));
                } else {
                    t.font = v;
                }
            } else if (key == QLatin1String("newpage")) t.groupNewPage = v.toLower() == QLatin1String("group");
            else fail(file, lineNo, QStringLiteral("알 수 없는 설정: ") + key);
            break;
        }
        case Sec::Formula: {
            QString name, value;
            if (!RptFormula::SplitAssignment(line, &name, &value))
                fail(file, lineNo, QStringLiteral("'이름 = 수식'이 필요합니다"));
            try {
                // Parsed only to report errors with their line; the result is dropped and the text
                // is what gets stored.
                RptFormula::Parse(value);
            } catch (const VbError& e) {
                fail(file, lineNo, e.description);
            }
            t.formulas.append({name, value});
            break;
        }
        case Sec::Band: {
            const qsizetype colon = splitPoint(line);
            const QString head = colon >= 0 ? line.left(colon) : line;
            const QString expr = colon >= 0 ? line.mid(colon + 1).trimmed() : QString();
            const QStringList words = head.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            RptElement e;
            e.lineNo = lineNo;
            const QString kind = words.value(0).toLower();
            if (kind == QLatin1String("text")) e.kind = RptElement::Text;
            else if (kind == QLatin1String("line")) e.kind = RptElement::Line;
            else if (kind == QLatin1String("box")) e.kind = RptElement::Box;
            else fail(file, lineNo, QStringLiteral("알 수 없는 요소: ") + kind);
            try {
                for (const auto& a : attributes(words.mid(1).join(QLatin1Char(' ')))) {
                    const QString& k = a.first;
                    const QString& v = a.second;
                    // Words such as center, right and middle match in lower case only; any other
                    // value means left or top. lines is raised to at least 1. A fill that QColor
                    // cannot read stays invalid and so means no fill.
                    if (k == QLatin1String("x")) e.x = VbVal(v);
                    else if (k == QLatin1String("y")) e.y = VbVal(v);
                    else if (k == QLatin1String("w")) e.w = VbVal(v);
                    else if (k == QLatin1String("h")) e.h = VbVal(v);
                    else if (k == QLatin1String("x2")) e.x2 = VbVal(v);
                    else if (k == QLatin1String("y2")) e.y2 = VbVal(v);
                    else if (k == QLatin1String("align"))
                        e.align = v == QLatin1String("center") ? 1 : (v == QLatin1String("right") ? 2 : 0);
                    else if (k == QLatin1String("valign")) e.middle = v == QLatin1String("middle");
                    else if (k == QLatin1String("size")) e.size = VbVal(v);
                    else if (k == QLatin1String("bold")) e.bold = VbVal(v) != 0;
                    else if (k == QLatin1String("font")) e.font = v;
                    else if (k == QLatin1String("lines")) e.lines = std::max(1, int(VbVal(v)));
                    else if (k == QLatin1String("width")) e.width = VbVal(v);
                    else if (k == QLatin1String("color")) e.color = QColor(v);
                    else if (k == QLatin1String("fill")) e.fill = QColor(v);
                    else if (k == QLatin1String("when")) e.when = RptFormula::Parse(v);
                    else fail(file, lineNo, QStringLiteral("알 수 없는 속성: ") + k);
                }
                // Only a text has a value; whatever follows the colon of a line or box is not
                // parsed.
                if (e.kind == RptElement::Text)
                    e.value = RptFormula::Parse(expr);
            } catch (const VbError& err) {
                // An error raised by fail() inside the try already names the file and line, so it
                // passes unchanged; errors from other sources get both added here.
                if (err.source == QLatin1String("RptTemplate"))
                    throw;
                fail(file, lineNo, err.description);
            }
            band->elements.push_back(std::move(e));
            break;
        }
        case Sec::Data: break;
        }
    }
    // Checked at the end because sections may come in any order; the error names the last line.
    if (t.data.isEmpty())
        fail(file, lines.size(), QStringLiteral("데이터 구역이 없습니다"));
    return t;
}
