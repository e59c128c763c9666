#pragma once
// The formula language of the report templates: literals ('text' or "text",
// a quote inside written twice; numbers), fields {alias.column}, formulas
// {@Name} (or Name alone), + - * / on numbers (+ joins when either side is
// text), & joins texts, comparisons = <> < > <= >=, and, or, not,
// if C then A else B, and the functions ToText(x [, decimals]),
// Sum({alias.column}), Count(alias), Left(s, n), Mid(s, start [, n]),
// Trim(s), Len(s), Val(s), DateText(s) ("2024-03-05" → "2024년 03월 05일"),
// PageNumber, TotalPageCount, GroupPageNumber, GroupPageCount.
//
//   RptFormula::Expr e = RptFormula::Parse("ToText({lines.qnt}, QntDecNum) & ' ' & {lines.unit}");
//   RptValue v = e.Eval(ctx);
//
// Parse raises VbError 5 with a Korean text for a formula it cannot read.
#include <QString>
#include <functional>
#include <memory>

struct RptValue {
    bool isNumber = false;
    double number = 0;
    QString text;
    static RptValue Num(double v) { return {true, v, {}}; }
    static RptValue Str(const QString& s) { return {false, 0, s}; }
    double ToNumber() const;
    QString ToText() const;
    bool ToBool() const;
};

class RptContext {
public:
    virtual ~RptContext() = default;
    // A field of the current row of the alias; raises VbError when unknown.
    virtual RptValue Field(const QString& alias, const QString& column) const = 0;
    virtual RptValue Formula(const QString& name) const = 0;
    // Sum of a column over the rows of the alias in the current group; Count of them.
    virtual double Sum(const QString& alias, const QString& column) const = 0;
    virtual double Count(const QString& alias) const = 0;
    // PageNumber, TotalPageCount, GroupPageNumber, GroupPageCount.
    virtual double Special(const QString& name) const = 0;
};

namespace RptFormula {
struct Node;
class Expr {
public:
    Expr() = default;
    explicit Expr(std::shared_ptr<Node> root) : m_root(std::move(root)) {}
    bool IsEmpty() const { return !m_root; }
    RptValue Eval(const RptContext& ctx) const;
    // The fields {alias.column} it reads, as "alias.column".
    QStringList Fields() const;

private:
    std::shared_ptr<Node> m_root;
};

Expr Parse(const QString& text);
// A text as a string literal of the language: 'it''s'.
QString Quote(const QString& text);
// "Name = value" of a caller: the name and the value's expression text;
// false when the text has no "=" or no name.
bool SplitAssignment(const QString& text, QString* name, QString* value);
// A number as ToText writes it: thousands separators, the given decimals.
QString NumberText(double v, int decimals);
}
