/*
 * Parses and evaluates the small formula language of the report templates. Parse runs a
 * recursive-descent Parser over a Lexer and returns an Expr holding a tree of Node objects; Eval
 * walks that tree and asks an RptContext for fields, other formulas, page numbers and totals. The
 * tree holds no row data, so one parsed Expr can be evaluated against many contexts. Syntax errors
 * are thrown as VbError by Parse, but an unknown function or missing arguments show up when the
 * call is evaluated.
 */
#include "print/RptFormula.h"

#include "core/util/VbError.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {
// Being noreturn, it may end a function that has to return a value, as primary() does.
[[noreturn]] void fail(const QString& what, const QString& text)
{
    throw VbError(5, QStringLiteral("RptFormula"), what + QStringLiteral(": ") + text);
}

// The whole text must be a number: " -1.5e2 " passes, "12abc" and "" do not. On false, *v is left
// untouched.
bool isNumberText(const QString& s, double* v)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!re.match(s).hasMatch())
        return false;
    *v = VbVal(s);
    return true;
}
}

double RptValue::ToNumber() const { return isNumber ? number : VbVal(text); }

QString RptValue::ToText() const
{
    if (!isNumber)
        return text;
    // Fifteen significant digits hide binary rounding residue: 0.1 + 0.2 prints as "0.3".
    return QString::number(number, 'g', 15);
}

// False texts are "", blanks, "0" and "false" in any letter case. Other texts are true, even
// "0.0", because text is not converted to a number here.
bool RptValue::ToBool() const
{
    if (isNumber)
        return number != 0;
    const QString t = text.trimmed().toLower();
    return !(t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("false"));
}

// One tree node; kind decides which members count. Lit uses lit, Field uses a and b, and the other
// kinds keep their name or operator in a. The kids of an If are condition, then-part and
// else-part, and eval relies on all three being there.
struct RptFormula::Node {
    enum Kind { Lit, Field, Formula, Special, Unary, Binary, If, Call } kind = Lit;
    RptValue lit;
    QString a, b;  // field alias and column, formula or function name, operator
    std::vector<std::shared_ptr<Node>> kids;
};

namespace {
using RptFormula::Node;
using NodeP = std::shared_ptr<Node>;

// A fresh token is of kind End, which is how next() reports the end of the text.
struct Token {
    enum Kind { End, Number, String, Field, Formula, Ident, Op } kind = End;
    QString text;
    double number = 0;
};

// Splits the source into tokens with one token of lookahead. The constructor already reads the
// first one, so peek() is valid at once and a bad first character throws during construction.
class Lexer {
public:
    explicit Lexer(const QString& s) : m_s(s) { next(); }
    const Token& peek() const { return m_tok; }
    Token take()
    {
        // Copied before next() overwrites m_tok.
        Token t = m_tok;
        next();
        return t;
    }
    bool isWord(const char* w) const
    {
        // Keywords are plain identifiers matched without regard to case. Quoted text and {…} have
        // other token kinds, so 'then' in quotes is never taken for the keyword.
        return m_tok.kind == Token::Ident && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isOp(const char* op) const { return m_tok.kind == Token::Op && m_tok.text == QLatin1String(op); }
    const QString& source() const { return m_s; }

private:
    void next()
    {
        while (m_i < m_s.size() && m_s.at(m_i).isSpace())
            ++m_i;
        m_tok = Token();
        if (m_i >= m_s.size())
            return;
        const QChar c = m_s.at(m_i);
        // A point starts a number just when a digit follows, as in .5. A sign is not part of the
        // number, so A-1 reads as a subtraction.
        if (c.isDigit() || (c == QLatin1Char('.') && m_i + 1 < m_s.size() && m_s.at(m_i + 1).isDigit())) {
            const qsizetype start = m_i;
            while (m_i < m_s.size() && (m_s.at(m_i).isDigit() || m_s.at(m_i) == QLatin1Char('.')))
                ++m_i;
            m_tok.kind = Token::Number;
            m_tok.text = m_s.mid(start, m_i - start);
            m_tok.number = m_tok.text.toDouble();
            return;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++m_i;
            QString out;
            while (true) {
                if (m_i >= m_s.size())
                    fail(QStringLiteral("닫히지 않은 문자열"), m_s);
                const QChar d = m_s.at(m_i++);
                if (d == c) {
                    // A doubled quote stands for one quote character: 'It''s' gives It's. The
                    // other kind of quote needs no doubling.
                    if (m_i < m_s.size() && m_s.at(m_i) == c) {
                        out += c;
                        ++m_i;
                        continue;
                    }
                    break;
                }
                out += d;
            }
            m_tok.kind = Token::String;
            m_tok.text = out;
            return;
        }
        if (c == QLatin1Char('{')) {
            // The first closing brace ends the field, so braces cannot be nested.
            const qsizetype end = m_s.indexOf(QLatin1Char('}'), m_i);
            if (end < 0)
                fail(QStringLiteral("닫히지 않은 필드"), m_s);
            const QString inner = m_s.mid(m_i + 1, end - m_i - 1).trimmed();
            m_i = end + 1;
            // {@name} refers to another formula, {alias.column} to a data field; the shape of the
            // latter is checked later, in primary().
            if (inner.startsWith(QLatin1Char('@'))) {
                m_tok.kind = Token::Formula;
                m_tok.text = inner.mid(1).trimmed();
            } else {
                m_tok.kind = Token::Field;
                m_tok.text = inner;
            }
            return;
        }
        // isLetter covers Unicode letters, so Korean names work as identifiers too.
        if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = m_i;
            while (m_i < m_s.size() && (m_s.at(m_i).isLetterOrNumber() || m_s.at(m_i) == QLatin1Char('_')))
                ++m_i;
            m_tok.kind = Token::Ident;
            m_tok.text = m_s.mid(start, m_i - start);
            return;
        }
        static const QStringList two = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
        const QString pair = m_s.mid(m_i, 2);
        m_tok.kind = Token::Op;
        // Pairs are tried before single characters; otherwise "<=" would split into "<" and "="
        // and the parser would reject it.
        if (two.contains(pair)) {
            m_tok.text = pair;
            m_i += 2;
            return;
        }
        if (QStringLiteral("+-*/&=<>(),").contains(c)) {
            m_tok.text = c;
            ++m_i;
            return;
        }
        fail(QStringLiteral("알 수 없는 문자 '") + c + QStringLiteral("'"), m_s);
    }
    QString m_s;
    // Index just past the current token, where next() goes on reading.
    qsizetype m_i = 0;
    Token m_tok;
};

NodeP make(Node::Kind k, const QString& a = {}, std::vector<NodeP> kids = {})
{
    auto n = std::make_shared<Node>();
    n->kind = k;
    n->a = a;
    n->kids = std::move(kids);
    return n;
}

// The match ignores case, but the node keeps the name as written, and that spelling is what
// reaches ctx.Special.
bool isSpecial(const QString& name)
{
    static const QStringList names = {QStringLiteral("PageNumber"), QStringLiteral("TotalPageCount"),
                                      QStringLiteral("GroupPageNumber"), QStringLiteral("GroupPageCount")};
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// One method per precedence level, from loosest to tightest: if, or, and, not, comparison, &, +
// and -, * and /, unary minus, primary. Each level reads its operands through the next tighter
// one, and parentheses start again at expr(). A new operator has to go in at the level that gives
// it the right binding.
class Parser {
public:
    explicit Parser(const QString& s) : m_lex(s) {}
    NodeP parseAll()
    {
        NodeP n = expr();
        // Leftover tokens are an error, so "1 2" fails instead of silently giving 1.
        if (m_lex.peek().kind != Token::End)
            fail(QStringLiteral("수식의 끝을 알 수 없습니다"), m_lex.source());
        return n;
    }

private:
    void expect(const char* op)
    {
        if (!m_lex.isOp(op))
            fail(QStringLiteral("'") + QLatin1String(op) + QStringLiteral("'가 필요합니다"), m_lex.source());
        m_lex.take();
    }
    NodeP expr()
    {
        if (m_lex.isWord("if")) {
            m_lex.take();
            NodeP c = expr();
            if (!m_lex.isWord("then"))
                fail(QStringLiteral("then이 필요합니다"), m_lex.source());
            m_lex.take();
            NodeP a = expr();
            NodeP b;
            if (m_lex.isWord("else")) {
                m_lex.take();
                // The else-part is a full expression, so "else if" chains work, and an else
                // belongs to the nearest open if.
                b = expr();
            } else {
                // A missing else yields empty text, which keeps the third kid in place for eval.
                b = make(Node::Lit);
                b->lit = RptValue::Str({});
            }
            return make(Node::If, {}, {c, a, b});
        }
        return orExpr();
    }
    NodeP orExpr()
    {
        NodeP l = andExpr();
        while (m_lex.isWord("or")) {
            m_lex.take();
            l = make(Node::Binary, QStringLiteral("or"), {l, andExpr()});
        }
        return l;
    }
    NodeP andExpr()
    {
        NodeP l = notExpr();
        while (m_lex.isWord("and")) {
            m_lex.take();
            l = make(Node::Binary, QStringLiteral("and"), {l, notExpr()});
        }
        return l;
    }
    NodeP notExpr()
    {
        if (m_lex.isWord("not")) {
            m_lex.take();
            // Sits above comparison, so "not a = b" negates the result of a = b. The recursion
            // allows a repeated not.
            return make(Node::Unary, QStringLiteral("not"), {notExpr()});
        }
        return cmp();
    }
    NodeP cmp()
    {
        NodeP l = concat();
        // Tokens are compared whole, so the order of this list does not matter. One comparison is
        // taken at most: in "1 < 2 < 3" the second "<" is left over and parsing fails.
        for (const char* op : {"=", "<>", "<", ">", "<=", ">="}) {
            if (m_lex.isOp(op)) {
                m_lex.take();
                return make(Node::Binary, QLatin1String(op), {l, concat()});
            }
        }
        return l;
    }
    NodeP concat()
    {
        NodeP l = add();
        while (m_lex.isOp("&")) {
            m_lex.take();
            l = make(Node::Binary, QStringLiteral("&"), {l, add()});
        }
        return l;
    }
    NodeP add()
    {
        NodeP l = mul();
        // The loop makes the operators left-associative: 10 - 4 - 3 is (10 - 4) - 3 = 3, where
        // recursion on the right would give 9.
        while (m_lex.isOp("+") || m_lex.isOp("-")) {
            const QString op = m_lex.take().text;
            l = make(Node::Binary, op, {l, mul()});
        }
        return l;
    }
    NodeP mul()
    {
        NodeP l = unary();
        while (m_lex.isOp("*") || m_lex.isOp("/")) {
            const QString op = m_lex.take().text;
            l = make(Node::Binary, op, {l, unary()});
        }
        return l;
    }
    NodeP unary()
    {
        // Minus binds tighter than the product, and "2 * -3" works because mul() reads both
        // operands here. A leading plus is not accepted.
        if (m_lex.isOp("-")) {
            m_lex.take();
            return make(Node::Unary, QStringLiteral("-"), {unary()});
        }
        return primary();
    }
    NodeP primary()
    {
        const Token t = m_lex.take();
        switch (t.kind) {
        case Token::Number: {
            NodeP n = make(Node::Lit);
            n->lit = RptValue::Num(t.number);
            return n;
        }
        case Token::String: {
            NodeP n = make(Node::Lit);
            n->lit = RptValue::Str(t.text);
            return n;
        }
        case Token::Field: {
            const qsizetype dot = t.text.indexOf(QLatin1Char('.'));
            // Needs something on both sides of the first point, so {column}, {.column} and
            // {alias.} are refused. Later points stay in the column name: {a.b.c} gives alias a
            // and column b.c.
            if (dot <= 0 || dot == t.text.size() - 1)
                fail(QStringLiteral("필드는 {별칭.열} 형식이어야 합니다"), t.text);
            NodeP n = make(Node::Field, t.text.left(dot).trimmed());
            n->b = t.text.mid(dot + 1).trimmed();
            return n;
        }
        case Token::Formula: return make(Node::Formula, t.text);
        case Token::Ident: {
            // The name is already taken, so the lookahead is the token behind it. An opening
            // parenthesis wins over the special names; a bare name that is neither call nor
            // special refers to a formula, just like {@name}.
            if (m_lex.isOp("(")) {
                m_lex.take();
                std::vector<NodeP> args;
                // An empty argument list parses; whether enough arguments came is checked by
                // need() in eval.
                if (!m_lex.isOp(")")) {
                    args.push_back(expr());
                    while (m_lex.isOp(",")) {
                        m_lex.take();
                        args.push_back(expr());
                    }
                }
                expect(")");
                return make(Node::Call, t.text, std::move(args));
            }
            if (isSpecial(t.text))
                return make(Node::Special, t.text);
            return make(Node::Formula, t.text);
        }
        case Token::Op:
            if (t.text == QLatin1String("(")) {
                NodeP n = expr();
                expect(")");
                return n;
            }
            break;
        case Token::End: break;
        }
        // Reached at the end of the text or at an operator that cannot start an operand.
        fail(QStringLiteral("수식을 읽을 수 없습니다"), m_lex.source());
    }
    Lexer m_lex;
};

// Compares as numbers when both sides are numbers or look like one, so the texts "10" and "9" give
// 10 > 9, though as text "10" would sort first. Otherwise both are compared as text, with case
// counting.
int compare(const RptValue& a, const RptValue& b)
{
    double x = 0, y = 0;
    const bool na = a.isNumber ? (x = a.number, true) : isNumberText(a.text, &x);
    const bool nb = b.isNumber ? (y = b.number, true) : isNumberText(b.text, &y);
    if (na && nb)
        return x < y ? -1 : (x > y ? 1 : 0);
    return QString::compare(a.ToText(), b.ToText());
}

// Sum takes its column by alias and name, not by a computed value, so a plain field is required.
// The call in eval is there for this check; its result is not used.
QString fieldArg(const Node& n, const char* fn)
{
    if (n.kind != Node::Field)
        fail(QLatin1String(fn) + QStringLiteral("에는 {별칭.열}이 필요합니다"), n.a);
    return n.a;
}

// Walks the tree recursively. Truth values come back as the numbers 1 and 0, since RptValue is
// either number or text.
RptValue eval(const Node& n, const RptContext& ctx)
{
    switch (n.kind) {
    case Node::Lit: return n.lit;
    case Node::Field: return ctx.Field(n.a, n.b);
    case Node::Formula: return ctx.Formula(n.a);
    case Node::Special: return RptValue::Num(ctx.Special(n.a));
    // Just the chosen branch is evaluated, so the context is not asked for fields or formulas of
    // the other one.
    case Node::If: return eval(*n.kids[0], ctx).ToBool() ? eval(*n.kids[1], ctx) : eval(*n.kids[2], ctx);
    case Node::Unary: {
        const RptValue v = eval(*n.kids[0], ctx);
        if (n.a == QLatin1String("not"))
            return RptValue::Num(v.ToBool() ? 0 : 1);
        return RptValue::Num(-v.ToNumber());
    }
    case Node::Binary: {
        const QString& op = n.a;
        // "and" and "or" are handled before both operands are evaluated below, so the right side
        // is skipped once the left side settles the result.
        if (op == QLatin1String("and"))
            return RptValue::Num(eval(*n.kids[0], ctx).ToBool() && eval(*n.kids[1], ctx).ToBool());
        if (op == QLatin1String("or"))
            return RptValue::Num(eval(*n.kids[0], ctx).ToBool() || eval(*n.kids[1], ctx).ToBool());
        const RptValue a = eval(*n.kids[0], ctx), b = eval(*n.kids[1], ctx);
        if (op == QLatin1String("&"))
            return RptValue::Str(a.ToText() + b.ToText());
        // Plus joins as soon as one side is text: 1 + '2' is "12". The other arithmetic operators
        // convert instead, so '3' - '1' is 2.
        if (op == QLatin1String("+") && (!a.isNumber || !b.isNumber))
            return RptValue::Str(a.ToText() + b.ToText());
        if (op == QLatin1String("+")) return RptValue::Num(a.number + b.number);
        if (op == QLatin1String("-")) return RptValue::Num(a.ToNumber() - b.ToNumber());
        if (op == QLatin1String("*")) return RptValue::Num(a.ToNumber() * b.ToNumber());
        if (op == QLatin1String("/")) {
            const double d = b.ToNumber();
            // A zero divisor yields 0, so an empty total does not put an infinity on the page.
            return RptValue::Num(d == 0 ? 0 : a.ToNumber() / d);
        }
        const int c = compare(a, b);
        if (op == QLatin1String("=")) return RptValue::Num(c == 0);
        if (op == QLatin1String("<>")) return RptValue::Num(c != 0);
        if (op == QLatin1String("<")) return RptValue::Num(c < 0);
        if (op == QLatin1String(">")) return RptValue::Num(c > 0);
        if (op == QLatin1String("<=")) return RptValue::Num(c <= 0);
        return RptValue::Num(c >= 0);
    }
    case Node::Call: {
        const QString f = n.a.toLower();
        // Evaluates an argument when asked for; a missing one reads as empty text.
        auto arg = [&](size_t i) { return i < n.kids.size() ? eval(*n.kids[i], ctx) : RptValue::Str({}); };
        auto need = [&](size_t count) {
            if (n.kids.size() < count)
                fail(n.a + QStringLiteral("의 인수가 모자랍니다"), n.a);
        };
        if (f == QLatin1String("totext")) {
            need(1);
            const RptValue v = arg(0);
            // Text without a second argument passes through unchanged. With one, it is converted
            // to a number and formatted; a number alone gets 0 decimals.
            if (n.kids.size() < 2 && !v.isNumber)
                return v;
            return RptValue::Str(RptFormula::NumberText(v.ToNumber(), n.kids.size() > 1 ? int(arg(1).ToNumber()) : 0));
        }
        if (f == QLatin1String("sum")) {
            need(1);
            const Node& k = *n.kids[0];
            fieldArg(k, "Sum");
            // The argument is not evaluated for the current row; its alias and column go to the
            // context, which supplies the total.
            return RptValue::Num(ctx.Sum(k.a, k.b));
        }
        if (f == QLatin1String("count")) {
            need(1);
            const Node& k = *n.kids[0];
            return RptValue::Num(ctx.Count(k.kind == Node::Field ? k.a : k.a));
        }
        if (f == QLatin1String("left")) {
            need(2);
            // Negative counts become 0 because QString::left would return the whole text for them.
            return RptValue::Str(arg(0).ToText().left(qsizetype(std::max(0.0, arg(1).ToNumber()))));
        }
        if (f == QLatin1String("mid")) {
            need(2);
            // Positions count from 1 in formulas and from 0 in QString: Mid('abcde', 2, 3) starts
            // at index 1 and gives "bcd". Starts below 1 count as 1, and a negative length is
            // raised to 0 because mid() reads -1 as "to the end".
            const qsizetype start = qsizetype(std::max(1.0, arg(1).ToNumber())) - 1;
            const QString s = arg(0).ToText();
            return RptValue::Str(n.kids.size() > 2 ? s.mid(start, qsizetype(std::max(0.0, arg(2).ToNumber())))
                                                   : s.mid(start));
        }
        if (f == QLatin1String("trim")) {
            need(1);
            return RptValue::Str(arg(0).ToText().trimmed());
        }
        if (f == QLatin1String("len")) {
            need(1);
            return RptValue::Num(double(arg(0).ToText().size()));
        }
        if (f == QLatin1String("val")) {
            need(1);
            return RptValue::Num(arg(0).ToNumber());
        }
        if (f == QLatin1String("datetext")) {
            need(1);
            const QString s = arg(0).ToText().trimmed();
            static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})(?:-(\\d{2}))?$"));
            const auto m = re.match(s);
            // Text that is neither yyyy-mm-dd nor yyyy-mm comes back trimmed but otherwise
            // unchanged. Matching digits are copied as they stand, leading zeros included, and the
            // day is left out when there is none.
            if (!m.hasMatch())
                return RptValue::Str(s);
            QString out = m.captured(1) + QStringLiteral("년 ") + m.captured(2) + QStringLiteral("월");
            if (!m.captured(3).isEmpty())
                out += QStringLiteral(" ") + m.captured(3) + QStringLiteral("일");
            return RptValue::Str(out);
        }
        fail(QStringLiteral("알 수 없는 함수"), n.a);
    }
    }
    return {};
}

// Depth first, from left to right, with repeats kept. Both branches of an if and the arguments of
// calls are included, but a referenced formula adds nothing, since its own fields are not in this
// tree.
void collectFields(const Node& n, QStringList* out)
{
    if (n.kind == Node::Field)
        out->append(n.a + QLatin1Char('.') + n.b);
    for (const auto& k : n.kids)
        collectFields(*k, out);
}
}

namespace RptFormula {
// An Expr without a tree, as Parse returns for blank text, evaluates to empty text.
RptValue Expr::Eval(const RptContext& ctx) const { return m_root ? eval(*m_root, ctx) : RptValue::Str({}); }

QStringList Expr::Fields() const
{
    QStringList out;
    if (m_root)
        collectFields(*m_root, &out);
    return out;
}

Expr Parse(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Expr();
    return Expr(Parser(text).parseAll());
}

// The counterpart of the string rule in Lexer::next(): It's becomes 'It''s', which parses back to
// the same text.
QString Quote(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

bool SplitAssignment(const QString& text, QString* name, QString* value)
{
    // Splits at the first equals sign, so later ones stay in the value: "x = a = b" gives the name
    // x and the value "a = b".
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *name = text.left(eq).trimmed();
    *value = text.mid(eq + 1).trimmed();
    // A name made of blanks gives false, but by then both outputs have been written; with no
    // equals sign, or one at the very start, they are untouched.
    return !name->isEmpty();
}

QString NumberText(double v, int decimals)
{
    // The count of decimals can come from a formula, as in ToText(x, n), so it is held to 0 to 10
    // before formatting: -1 acts as 0 and 50 as 10.
    return modBasic::FormatDecNum(v, std::clamp(decimals, 0, 10), true, true, true);
}
}
