#pragma once
// A report template: a plain text file of sections (kept as "NAME.rpt" in
// the folder "RPT" of the program folder).
//
//   # a comment
//   [report]
//   title = 청구서
//   source = work            # work: the report work database; firm: the firm's database
//   margins = 12 15 15 12    # millimetres: top left right bottom (the template's own)
//   font = 굴림체 9
//   newpage = group          # every master row starts a page
//
//   [formula]                # named formulas; callers replace them by name
//   QntDecNum = 0
//   기간 = ''
//
//   [data head]              # master rows: one group each; {selection} takes the record selection
//   SELECT code, name FROM tmp_customer WHERE sel = 1 AND {selection} ORDER BY alias, code
//   [data lines]             # rows of a group; {head.col} and {@Name} become bound values
//   SELECT sdate, pname, sale FROM billlist WHERE ccode = {head.code} ORDER BY sdate, seq
//
//   [band pageheader height=30]   # also groupheader (repeat=1: again on every page of
//   text x=0 y=0 w=180 align=center size=20 bold : '청 구 서'   # the group), detail (rows=N:
//   line x=0 y=12 x2=180 y2=12 width=0.4                      # at least N rows), groupfooter,
//   box x=0 y=14 x2=180 y2=20 width=0.2 fill=#E0E0E0          # pagefooter
//   text x=0 y=16 w=30 when=({@단가보기}=1) : ToText({lines.price}, PriDecNum)
//
// Positions and sizes are millimetres from the band's top-left corner
// inside the margins; a text's y is its top. Text attributes: w, h, align
// (left, center, right), valign (top, middle), size, bold, font, lines (wrap
// into at most that many lines of width w), color (#RRGGBB), when (shown
// only when the formula is true). Lines and boxes: width (mm), color, fill.
#include "print/RptFormula.h"
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <vector>

struct RptElement {
    enum Kind { Text, Line, Box };
    Kind kind = Text;
    double x = 0, y = 0, w = 0, h = 0, x2 = 0, y2 = 0;
    int align = 0;  // 0 left, 1 centre, 2 right
    bool middle = false;
    double size = 0;  // 0: the template's font size
    bool bold = false;
    QString font;
    int lines = 1;
    double width = 0.2;
    QColor color = Qt::black;
    QColor fill;  // invalid: no fill
    RptFormula::Expr value, when;
    int lineNo = 0;  // in the template file
};

struct RptBand {
    QString name;
    double height = 0;
    bool repeat = false;  // group header: again on each page of the group
    int rows = 0;         // detail: at least this many rows (blank rows show only rules)
    std::vector<RptElement> elements;
    bool IsEmpty() const { return height <= 0 && elements.empty(); }
};

struct RptTemplate {
    QString file;
    QString title;
    QString source = QStringLiteral("firm");
    double margins[4] = {10, 10, 10, 10};  // top, left, right, bottom (mm)
    QString font = QStringLiteral("굴림체");
    double fontSize = 9;
    bool groupNewPage = false;
    QList<QPair<QString, QString>> formulas;  // name and formula text, in order
    struct Data {
        QString alias;
        QString sql;
    };
    QList<Data> data;  // master first, then its rows
    RptBand pageHeader, groupHeader, detail, groupFooter, pageFooter;

    // Reads a template; raises VbError (53 for a missing file, 5 with the
    // line for a text it cannot read).
    static RptTemplate Load(const QString& path);
    static RptTemplate FromText(const QString& text, const QString& file = {});
    bool HasFormula(const QString& name) const;
};
