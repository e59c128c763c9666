// The transaction statement frames (full A4 and the three half-A4 forms).
#include "print/PrintFormCommon.h"
#include "print/modPrintForm.h"
#include "print/PrnSettings.h"
#include "print/modVBPrint.h"

#include "core/util/AppEnv.h"
#include "core/util/modString.h"

namespace {
using namespace PrintFormCommon;

// Red is in the low byte and blue in the high one, so 0x0000FF is red and not blue as in web
// notation.
constexpr qint32 kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0;
// The half-A4 copies: the first copy's origin, and how far below the second stands.
constexpr double kHalfX = 0.5, kHalfY = 0.40875, kHalfLower = 5.84;
// The full-A4 frame's origin, centimetres from the point it is given.
constexpr double kFullX = 0.8, kFullY = 2.2;

// Rules 1 to 26 of a half-A4 copy: top boxes, party blocks, heading rules.
// divX: the divider of the top-right box; rule13To: where the rule at
// x 3.5625 ends.
QList<FrameLine> halfTopLines(double divX, double rule13To)
{
    // The outer frame must stay the first entry, because the approval form changes its bottom edge
    // through l[0]. Coordinates are inches from the copy's origin, and equal x values make an
    // upright rule.
    QList<FrameLine> l = {
        {0, 0.34375, 7.25, 4.875, 5},          // 1 outer frame (the approval form ends it at 4.75)
        {2.5625, -0.1025, 4.875, 0.28125, 5},  // 2 title box
        {0, 0, 2.5, 0.34375, 5},               // 3 date box
        {5.25, 0, 7.25, 0.34375, 5},           // 4 receiver or buyer box
        {divX, 0, divX, 0.34375, 3},           // 5 its divider
        {0.1875, 0.34375, 0.1875, 1.65625, 3},
        {0.4375, 0, 0.4375, 1.65625, 3},
        {1.5625, 1.34375, 1.5625, 1.65625, 3},
        {1.75, 1.34375, 1.75, 1.65625, 3},
        {2.3125, 0.6875, 2.3125, 1.0, 3},
        {2.5, 0.6875, 2.5, 1.0, 3},
        {3.375, 0.34375, 3.375, 1.65625, 3},
        {3.5625, 0.34375, 3.5625, rule13To, 3},  // 13
        {3.8125, 0.34375, 3.8125, 1.65625, 3},
        {5.0625, 1.34375, 5.0625, 1.65625, 3},
        {5.25, 1.34375, 5.25, 1.65625, 3},
        {5.6875, 0.6875, 5.6875, 1.0, 3},
        {5.875, 0.6875, 5.875, 1.0, 3},
    };
    // These rules start at 0.1875 and the buyer's at 3.5625, which leaves the narrow columns with
    // the upright party titles uncut.
    for (double y : {0.6875, 1.0, 1.34375})
        l.append({0.1875, y, 3.375, y, 3});
    l.append({0, 1.65625, 7.25, 1.65625, 5});  // 22
    for (double y : {0.6875, 1.0, 1.34375})
        l.append({3.5625, y, 7.25, y, 3});
    // Closes the heading band that begins at 1.65625; the column headings at 1.78125 stand inside
    // it.
    l.append({0, 2.0625, 7.25, 2.0625, 5});  // 26
    return l;
}

// Texts of both party blocks (the titles and field labels).
QList<FrameText> halfPartyTexts()
{
    QList<FrameText> t;
    const QStringList supplier = {QStringLiteral("공"), QStringLiteral("급"), QStringLiteral("자")};
    const double supplierY[] = {0.5625, 0.9375, 1.3125};
    for (int i = 0; i < 3; ++i)
        t.append({0.03125, supplierY[i], supplier.at(i), 10, true});
    const QStringList labels = {QStringLiteral("등록"), QStringLiteral("번호"), QStringLiteral("상호"),
                                QStringLiteral("주소"), QStringLiteral("업태")};
    // Runs parallel to labels, index by index. The first two entries share the top row (0.34375 to
    // 0.6875) as a two-line label, and the other three take one row each.
    const double labelY[] = {0.40625, 0.5625, 0.79375, 1.10625, 1.45};
    for (int i = 0; i < 5; ++i)
        t.append({0.1975, labelY[i], labels.at(i), 8, false});
    t.append({2.34375, 0.73125, QStringLiteral("성"), 8, false});
    t.append({2.34375, 0.8625, QStringLiteral("명"), 8, false});
    t.append({1.59375, 1.3875, QStringLiteral("종"), 8, false});
    t.append({1.59375, 1.51875, QStringLiteral("목"), 8, false});
    const QStringList buyer = {QStringLiteral("공"), QStringLiteral("급"), QStringLiteral("받"), QStringLiteral("는"),
                               QStringLiteral("자")};
    const double buyerY[] = {0.5625, 0.7375, 0.9375, 1.11875, 1.3125};
    for (int i = 0; i < 5; ++i)
        t.append({3.40625, buyerY[i], buyer.at(i), 10, true});
    // The same heights serve both blocks; only x moves, by 3.375, the distance between the label
    // columns at 0.1875 and 3.5625.
    for (int i = 0; i < 5; ++i)
        t.append({3.5725, labelY[i], labels.at(i), 8, false});
    t.append({5.71875, 0.73125, QStringLiteral("성"), 8, false});
    t.append({5.71875, 0.8625, QStringLiteral("명"), 8, false});
    t.append({5.09375, 1.3875, QStringLiteral("종"), 8, false});
    t.append({5.09375, 1.51875, QStringLiteral("목"), 8, false});
    return t;
}

// Title and copy label of a half-A4 copy; the overrides replace them when
// asked and set.
QList<FrameText> halfTitleTexts(short nCopy, bool overrides)
{
    // An empty override counts as not set, so the standard title prints.
    const QString title = overrides && !modVBPrint::g_sPrnTitle.isEmpty() ? modVBPrint::g_sPrnTitle
                                                                            : QStringLiteral("거 래 명 세 표");
    QList<FrameText> t = {{2.75, -0.05, title, 20, true}};
    // Nonzero is the supplier's copy and 0 the buyer's. The buyer's label is longer and therefore
    // starts further left, at 5.75 instead of 6.125.
    if (nCopy != 0)
        t.append({6.125, -0.15625,
                  overrides && !modVBPrint::g_sPrnCopyLabel1.isEmpty() ? modVBPrint::g_sPrnCopyLabel1
                                                                        : QStringLiteral("(공급자 보관용)"),
                  10, true});
    else
        t.append({5.75, -0.15625,
                  overrides && !modVBPrint::g_sPrnCopyLabel2.isEmpty() ? modVBPrint::g_sPrnCopyLabel2
                                                                        : QStringLiteral("(공급받는자 보관용)"),
                  10, true});
    t.append({0.09375, 0.09375, QStringLiteral("일자"), 10, true});
    return t;
}

// The six-column headings of the ordinary and approval forms.
QList<FrameText> sixHeadings()
{
    // The positions fit the column edges 3.125, 3.5625, 4.375, 5.25 and 6.25, so moving an edge
    // means moving its heading too.
    const double y = 1.78125;
    return {{1.0, y, QStringLiteral("품  목  (규  격)"), 10, true}, {3.1625, y, QStringLiteral("단 위"), 10, true},
            {3.78125, y, QStringLiteral("수 량"), 10, true},           {4.625, y, QStringLiteral("단 가"), 10, true},
            {5.5625, y, QStringLiteral("금 액"), 10, true},           {6.5625, y, QStringLiteral("세 액"), 10, true}};
}

// The seven-column headings; the last reads "비 고" or "합 계".
QList<FrameText> sevenHeadings(const QString& last)
{
    // The positions fit the edges 2.75, 3.1875, 3.625, 4.375, 5.3125 and 6.125 that the
    // seven-column forms draw.
    const double y = 1.78125;
    return {{0.8, y, QStringLiteral("품  목  (규  격)"), 10, true}, {2.78125, y, QStringLiteral("단 위"), 10, true},
            {3.21875, y, QStringLiteral("수 량"), 10, true},          {3.84375, y, QStringLiteral("단 가"), 10, true},
            {4.6875, y, QStringLiteral("금 액"), 10, true},           {5.5625, y, QStringLiteral("세 액"), 10, true},
            {6.5, y, last, 10, true}};
}

// Body rules at every second line position, 2.08 + 0.166 i.
void addBodyRules(QList<FrameLine>& l)
{
    // Seven rules, 0.332 apart: i = 2 gives 2.412 and i = 14 gives 4.404. The A4Half1000 form
    // starts its totals at that last one.
    for (int i = 2; i <= 14; i += 2) {
        const double y = 2.08 + 0.166 * i;
        l.append({0, y, 7.25, y, 3});
    }
}

void addColumnRules(QList<FrameLine>& l, std::initializer_list<double> xs, double y1, double y2)
{
    for (double x : xs)
        l.append({x, y1, x, y2, 3});
}

// Places the two copies of a half-A4 frame and the rule between them.
void placeHalfCopies(const char* proc, double x, double y,
                     const std::function<void(double, double, qint32, short)>& sub)
{
    // Errors raised here are reported under the calling form's name.
    const QString p = QString::fromLatin1(proc);
    PrnTarget* t = modVBPrint::g_oPrnTarget;
    // Without a current print target nothing is drawn and nothing is reported.
    if (!t)
        return;
    Step(p, [&] { PrepareTarget(t, PrnTarget::ScaleInches); });
    // The caller counts 12 columns and 6 rows to the inch. For 0, 0 the upper copy starts at 0.5,
    // 0.40875; x = 12 moves it one inch to the right.
    const double x0 = x / 12 + kHalfX, y0 = y / 6 + kHalfY;
    // The upper copy is red and passes -1, which halfTitleTexts labels as the supplier's. The
    // lower one below is blue and passes 0, the buyer's. The rules and texts inside sub have their
    // own Step, so this outer one catches what fails while the tables are built.
    Step(p, [&] { sub(x0, y0, kRed, -1); });
    // Lies about midway between the upper copy's bottom at 4.875 and the lower title box, whose
    // top is at 5.84 - 0.1025 = 5.7375.
    Step(p, [&] { modVBPrint::PrintFormLine(x0, y0 + 5.3125, x0 + 7.25, y0 + 5.3125, 3, kBlack, false, 0); });
    Step(p, [&] { sub(x0, y0 + kHalfLower, kBlue, 0); });
    Step(p, [&] {
        // Returns the target to black and inches for what is printed next; the font is not reset
        // here.
        t->ForeColor = kBlack;
        t->SetScaleMode(PrnTarget::ScaleInches);
    });
}
}

namespace modVBPrint {
// Draws one copy with its origin in inches. nFlag 0 gives six columns, any other value seven with
// a remarks column. The target has to exist and be in inches, which placeHalfCopies sees to.
void Print_Form_DealList_A4Half_Sub(double x, double y, qint32 nColor, short nCopy, short nFlag)
{
    // In the six-column form the party divider at 3.5625 runs on to 4.57, where it is a column
    // edge as well. The seven-column form has no edge at that x, so the rule stops at the heading
    // band.
    QList<FrameLine> l = halfTopLines(5.75, nFlag == 0 ? 4.57 : 1.65625);
    addBodyRules(l);
    l.append({0, 4.57, 7.25, 4.57, 3});
    if (nFlag == 0)
        addColumnRules(l, {3.125, 3.5625, 4.375, 5.25, 6.25}, 1.65625, 4.57);
    else
        addColumnRules(l, {2.75, 3.1875, 3.625, 4.375, 5.3125, 6.125}, 1.65625, 4.57);
    // Divides the totals strip, 4.57 to 4.875, into narrow label cells and wider value cells: 0 to
    // 0.4375 holds a label, 0.4375 to 1.75 its amount, and so on.
    addColumnRules(l, {0.4375, 1.75, 1.9375, 3.125, 3.3125, 4.5, 4.875, 5.875, 6.25}, 4.57, 4.875);

    QList<FrameText> t = halfTitleTexts(nCopy, true);
    t.append({5.28125, 0.09375, QStringLiteral("인수자"), 10, true});
    t += halfPartyTexts();
    t += nFlag == 0 ? sixHeadings() : sevenHeadings(QStringLiteral("비 고"));
    // The two-line captions stand 0.125 in apart: at 10 points the glyphs of the printing
    // font run into the line below, so they print at 9.
    t += {{0.0625, 4.60125, QStringLiteral("공급"), 9, true}, {0.0625, 4.72625, QStringLiteral("가액"), 9, true},
          {1.78125, 4.60125, QStringLiteral("세"), 9, true},  {1.78125, 4.72625, QStringLiteral("액"), 9, true},
          {3.15625, 4.60125, QStringLiteral("합"), 9, true},  {3.15625, 4.72625, QStringLiteral("계"), 9, true},
          {4.5, 4.71375, QStringLiteral("전미수"), 8, false},   {5.875, 4.71375, QStringLiteral("미수금"), 8, false}};
    DrawCopy(QStringLiteral("Print_Form_DealList_A4Half_Sub"), x, y, nColor, l, t);
}

void Print_Form_DealList_A4Half(double x, double y, short nFlag)
{
    placeHalfCopies("Print_Form_DealList_A4Half", x, y, [nFlag](double x0, double y0, qint32 c, short copy) {
        Print_Form_DealList_A4Half_Sub(x0, y0, c, copy, nFlag);
    });
}

// The last parameter is unnamed and has no effect: this form has seven columns whatever flag the
// caller passes.
void Print_Form_DealList_A4Half1000_Sub(double x, double y, qint32 nColor, short nCopy, short)
{
    QList<FrameLine> l = halfTopLines(5.75, 1.65625);
    addBodyRules(l);
    l.append({0, 4.57, 7.25, 4.57, 3});
    // The columns end at 4.404, the last body rule. Below it five wide cells take over, with their
    // headings down to 4.57 and the amounts from there to 4.875.
    addColumnRules(l, {2.75, 3.1875, 3.625, 4.375, 5.3125, 6.125}, 1.65625, 4.404);
    addColumnRules(l, {1.75, 3.125, 4.5, 5.875}, 4.404, 4.875);

    QList<FrameText> t = halfTitleTexts(nCopy, true);
    t.append({5.28125, 0.09375, QStringLiteral("인수자"), 10, true});
    t += halfPartyTexts();
    t += sevenHeadings(QStringLiteral("합 계"));
    // The headings centred in their row of 0.166: at 4.43525 the glyphs of
    // the printing font reach the rule under them.
    const double ty = 4.42;
    t += {{0.5, ty, QStringLiteral("공 급 가 액"), 10, true},
          {2.125, ty, QStringLiteral("세     액"), 10, true},
          {3.5, ty, QStringLiteral("합     계"), 10, true},
          {4.875, ty, QStringLiteral("입      금"), 10, true},
          {6.25, ty, QStringLiteral("현  잔  액"), 10, true}};
    DrawCopy(QStringLiteral("Print_Form_DealList_A4Half1000_Sub"), x, y, nColor, l, t);
}

void Print_Form_DealList_A4Half1000(double x, double y, short nFlag)
{
    placeHalfCopies("Print_Form_DealList_A4Half1000", x, y, [nFlag](double x0, double y0, qint32 c, short copy) {
        Print_Form_DealList_A4Half1000_Sub(x0, y0, c, copy, nFlag);
    });
}

// Turns centimetres inside the full A4 frame into print columns of 15 to the inch, unlike the x
// argument of the frames, which counts 12. The frame's left edge, dx = 0, is 0.8 / 2.54 * 15 =
// 4.72.
double StatementFullColumn(double dx) { return (kFullX + dx) / 2.54 * 15; }
// Rows are 6 to the inch, as in the frames' y argument; the top edge, dy = 0, is row 5.2.
double StatementFullRow(double dy) { return (kFullY + dy) / 2.54 * 6; }

// Here 0 means the upper copy, at y 0.40875, and any other value the lower, at 6.24875. This
// differs from nCopy in the drawing functions, where the upper copy gets -1 and the lower 0.
QPointF StatementHalfOrigin(short copy) { return QPointF(kHalfX, kHalfY + (copy == 0 ? 0 : kHalfLower)); }

// Takes inches from the copy's left edge, so x = 0 gives column 7.5.
double StatementHalfColumn(double x) { return (kHalfX + x) * 15; }

// Fills the party cells of one copy. b is the row the text positions count from, while the cell
// limits come from copy, so both must mean the same copy. A null supplier leaves the supplier's
// cells blank; the receiver is printed either way.
void PrintStatementHalfParties(short copy, double b, const FormParty* supplier, const FormParty& receiver)
{
    auto col = [](double x) { return StatementHalfColumn(x); };
    // The rows of the cells' rules in this copy (the frame's inches).
    const double top = StatementHalfOrigin(copy).y() * 6;
    // For the upper copy top is 2.4525, so the name row from 0.6875 to 1.0 inch lies between rows
    // 6.58 and 8.45, and a text at 6.8 falls inside it.
    auto row = [top](double y) { return top + y * 6; };
    auto address = [&](const FormParty& p, double column, int limit, double x1, double x2) {
        const QString one = p.addr1 + QLatin1Char(' ') + p.addr2;
        // A joined address of exactly limit bytes still goes on one line. A longer one is split
        // into its two parts, half a row above and half a row below the single line's position.
        if (modString::LenByte(one) <= limit) {
            PrintTextInBox(b + 9.1, column, one, col(x1), col(x2));
        } else {
            PrintTextInBox(b + 8.6, column, p.addr1, col(x1), col(x2));
            PrintTextInBox(b + 9.6, column, p.addr2, col(x1), col(x2));
        }
    };
    if (supplier) {
        // Columns count from the paper's edge: 15 is one inch, or 0.5 inside the frame, just right
        // of the label rule at 0.4375.
        PrintText2Line(supplier->name, 24, b + 6.8, 15, row(0.6875), row(1.0));
        PrintText2Line(supplier->ceo, 10, b + 6.8, 46, row(0.6875), row(1.0));
    }
    PrintText2Line(receiver.name, 25, b + 6.8, 65.5, row(0.6875), row(1.0));
    PrintText2Line(receiver.ceo, 18, b + 6.8, 96.5, row(0.6875), row(1.0));
    if (supplier)
        address(*supplier, 15, 40, 0.4375, 3.375);
    // The receiver's cell is 3.4375 inches wide against the supplier's 2.9375, hence the higher
    // limit of 47 instead of 40.
    address(receiver, 65.5, 47, 3.8125, 7.25);
    if (supplier) {
        PrintText2Line(supplier->kind, 14, b + 11, 15, row(1.34375), row(1.65625));
        PrintText2Line(supplier->item, 22, b + 11, 34.3, row(1.34375), row(1.65625));
    }
    PrintText2Line(receiver.kind, 16, b + 11, 65.5, row(1.34375), row(1.65625));
    PrintText2Line(receiver.item, 26, b + 11, 87, row(1.34375), row(1.65625));
}

// Builds the line under the approval form from three settings. One filled setting is enough to
// print it, with both the TEL and FAX labels; if all three are blank the result is empty and the
// caller leaves the line out.
QString ApprovalFooterText()
{
    const QString name = PrnSettings::FormSetting(QStringLiteral("명세표B형_상호")).trimmed();
    const QString tel = PrnSettings::FormSetting(QStringLiteral("명세표B형_전화")).trimmed();
    const QString fax = PrnSettings::FormSetting(QStringLiteral("명세표B형_팩스")).trimmed();
    if (name.isEmpty() && tel.isEmpty() && fax.isEmpty())
        return {};
    return name + QStringLiteral("  TEL:") + tel + QStringLiteral("  FAX:") + fax;
}

void Print_Form_DealList_A4HalfAppr_Sub(double x, double y, qint32 nColor, short nCopy)
{
    // The rule at 3.5625 runs down to 4.75 because it also bounds the quantity column and, further
    // down, the remarks label.
    QList<FrameLine> l = halfTopLines(6.05, 4.75);
    // Shortens the outer frame from 4.875, which leaves room for the footer text at 4.76.
    l[0].y2 = 4.75;
    // Eight rules from 2.312 to 2.312 + 7 * 0.232 = 3.936. The last row they close holds the total
    // line, whose caption stands at 3.7615.
    for (int k = 0; k <= 7; ++k) {
        const double ry = 2.312 + 0.232 * k;
        l.append({0, ry, 7.25, ry, 3});
    }
    // Separates the three approvers' titles from the space for their signatures.
    l.append({0.4375, 4.17, 3.125, 4.17, 3});
    addColumnRules(l, {0.4375, 1.3375, 2.2375}, 3.936, 4.75);
    addColumnRules(l, {5.25, 5.65}, 3.936, 4.75);
    // Full height, since it is both the right edge of the item column and the border between the
    // signature boxes and the remarks.
    l.append({3.125, 1.65625, 3.125, 4.75, 3});
    // These edges stop at the total line; the area below has its own division.
    addColumnRules(l, {4.375, 5.25, 6.25}, 1.65625, 3.936);

    // False ignores the override title and copy labels, so this form prints the standard wording.
    QList<FrameText> t = halfTitleTexts(nCopy, false);
    t.append({5.28125, 0.05, QStringLiteral("공급받는자"), 10, true});
    t.append({5.28125, 0.16875, QStringLiteral("TEL"), 10, true});
    t += halfPartyTexts();
    t += sixHeadings();
    t += {{0.0625, 3.7615, QStringLiteral("             합            계"), 10, true},
          {0.6875, 3.99, QStringLiteral("담당자"), 10, true},
          {1.5625, 3.99, QStringLiteral("차  장"), 10, true},
          {2.4375, 3.99, QStringLiteral("이  사"), 10, true},
          {0.075, 4.0935, QStringLiteral(" 출"), 10, true},
          {0.075, 4.4685, QStringLiteral(" 고"), 10, true},
          {3.2, 4.0935, QStringLiteral(" 비"), 10, true},
          {3.2, 4.4685, QStringLiteral(" 고"), 10, true},
          {5.325, 4.0935, QStringLiteral(" 인"), 10, true},
          {5.325, 4.281, QStringLiteral(" 수"), 10, true},
          {5.325, 4.4685, QStringLiteral(" 자"), 10, true}};
    const QString footer = ApprovalFooterText();
    if (!footer.isEmpty())
        t.append({3.9625, 4.76, footer, 10, false});
    DrawCopy(QStringLiteral("Print_Form_DealList_A4HalfAppr_Sub"), x, y, nColor, l, t);
}

void Print_Form_DealList_A4HalfAppr(double x, double y)
{
    placeHalfCopies("Print_Form_DealList_A4HalfAppr", x, y, [](double x0, double y0, qint32 c, short copy) {
        Print_Form_DealList_A4HalfAppr_Sub(x0, y0, c, copy);
    });
}

// Draws the full-page frame in blue, with x in twelfths and y in sixths of an inch. nFlag2 picks
// the layout: 2, 3 and 4 are the variants below and any other value the ordinary one. nFlag only
// changes the item heading, and has no effect in variants 3 and 4.
void Print_Form_DealList_A4All(double x, double y, short nFlag, short nFlag2)
{
    const QString proc = QStringLiteral("Print_Form_DealList_A4All");
    PrnTarget* tg = g_oPrnTarget;
    if (!tg)
        return;
    Step(proc, [&] { PrepareTarget(tg, PrnTarget::ScaleCentimeters); });
    // Converted to centimetres: for 0, 0 the frame starts at 0.8, 2.2, and x = 12 gives 0.8 + 2.54
    // = 3.34.
    const double X0 = x / 12 * 2.54 + kFullX, Y0 = y / 6 * 2.54 + kFullY;
    const bool formB = nFlag2 == 2, formC = nFlag2 == 3, formD = nFlag2 == 4;
    // The bottom of the line table in frame centimetres; the remarks area begins here.
    const double T = 23.15;
    // This helper and the next three take centimetres from the frame's origin. Each call is a Step
    // of its own, so one failed rule or text does not stop the page.
    auto box = [&](double x1, double y1, double x2, double y2, short w) {
        Step(proc, [&] { PrintFormLine(X0 + x1, Y0 + y1, X0 + x2, Y0 + y2, w, kBlue, false, 0); });
    };
    auto text = [&](double dx, double dy, const QString& s, short size, bool bold = false) {
        Step(proc, [&] { PrintFormText(X0 + dx, Y0 + dy, s, kBlue, size, bold); });
    };
    auto vrule = [&](double dx, double y1, double y2) { box(dx, y1, dx, y2, 1); };
    auto hrule = [&](double dy, double x1, double x2, short w = 1) { box(x1, dy, x2, dy, w); };

    // Title area and outer frame.
    box(0, 0, 6.3, 0.9, 2);
    box(6.5, 0, 12, 0.8, 1);
    text(0.25, 0.3, QStringLiteral("일자"), 11);
    text(7, 0.1, QStringLiteral("거 래 명 세 표"), 18, true);
    box(0, 0.9, 18.5, 25.5, 3);

    // Supplier and buyer blocks.
    vrule(0.6, 0.9, 4.3);
    // Starts at 0 and not at 0.9, because it also separates the date caption from the date in the
    // box above the frame.
    vrule(1.3, 0, 4.3);
    vrule(4, 3.45, 4.3);
    vrule(4.5, 3.45, 4.3);
    vrule(5.9, 1.8, 2.6);
    vrule(6.4, 1.8, 2.6);
    vrule(8.5, 0.9, 4.3);
    vrule(9, 0.9, 4.3);
    vrule(9.7, 0.9, 4.3);
    vrule(12.8, 3.45, 4.3);
    vrule(13.3, 3.45, 4.3);
    vrule(14.3, 1.8, 2.6);
    vrule(14.8, 1.8, 2.6);
    // The two halves leave 0 to 0.6 and 8.5 to 9 free for the upright party titles.
    for (double dy : {1.8, 2.6, 3.45}) {
        hrule(dy, 0.6, 8.5);
        hrule(dy, 9, 18.5);
    }
    text(0.15, 1.4, QStringLiteral("공"), 10);
    text(0.15, 2.4, QStringLiteral("급"), 10);
    text(0.15, 3.4, QStringLiteral("자"), 10);
    text(0.65, 1, QStringLiteral("등록"), 9);
    text(0.65, 1.4, QStringLiteral("번호"), 9);
    text(0.65, 2.05, QStringLiteral("상호"), 9);
    text(0.65, 2.9, QStringLiteral("주소"), 9);
    text(0.65, 3.7, QStringLiteral("업태"), 9);
    text(6, 1.85, QStringLiteral("성"), 9);
    text(6, 2.25, QStringLiteral("명"), 9);
    text(4.1, 3.55, QStringLiteral("종"), 9);
    text(4.1, 3.95, QStringLiteral("목"), 9);
    const QStringList buyer = {QStringLiteral("공"), QStringLiteral("급"), QStringLiteral("받"), QStringLiteral("는"),
                               QStringLiteral("자")};
    for (int i = 0; i < 5; ++i)
        text(8.6, 1.4 + 0.5 * i, buyer.at(i), 10);
    text(9.05, 2.9, QStringLiteral("주소"), 9);
    // Variant 2 turns the buyer block into room, entry and leaving times, the deceased, the chief
    // mourner and phone numbers. The cells stay the same except for three extra rules that divide
    // the top row for the two times.
    if (formB) {
        text(9.05, 1.4, QStringLiteral("  호"), 9);
        text(9.75, 1, QStringLiteral("입실"), 9);
        text(9.75, 1.4, QStringLiteral("일시"), 9);
        text(14.1, 1, QStringLiteral("퇴실"), 9);
        text(14.1, 1.4, QStringLiteral("일시"), 9);
        for (double dx : {10.5, 14.0, 14.8})
            vrule(dx, 0.9, 1.8);
        text(9.05, 2.05, QStringLiteral("고인"), 9);
        text(14.4, 1.85, QStringLiteral("상"), 9);
        text(14.4, 2.25, QStringLiteral("주"), 9);
        text(9.05, 3.55, QStringLiteral("전화"), 9);
        text(9.05, 3.95, QStringLiteral("번호"), 9);
        text(12.87, 3.55, QStringLiteral("H"), 9);
        text(12.87, 3.95, QStringLiteral("P"), 9);
    } else {
        text(9.05, 1, QStringLiteral("등록"), 9);
        text(9.05, 1.4, QStringLiteral("번호"), 9);
        text(9.05, 2.05, QStringLiteral("상호"), 9);
        text(14.4, 1.85, QStringLiteral("성"), 9);
        text(14.4, 2.25, QStringLiteral("명"), 9);
        text(9.05, 3.7, QStringLiteral("업태"), 9);
        text(12.87, 3.55, QStringLiteral("종"), 9);
        text(12.87, 3.95, QStringLiteral("목"), 9);
    }

    // Line table.
    hrule(4.3, 0, 18.5, 2);
    const double hy = 4.6;
    if (formC) {
        text(1.4, hy, QStringLiteral("품명"), 11);
        text(3.9, hy, QStringLiteral("돗수"), 11);
        text(5.5, hy, QStringLiteral("CYL"), 11);
        text(6.9, hy, QStringLiteral("Axis"), 11);
        // Variant 3 splits the item column, 0 to 8.0, into four; the unit column beside it then
        // carries the size heading.
        for (double dx : {3.5, 5.0, 6.5})
            vrule(dx, 4.3, T);
        text(8.1, hy, QStringLiteral("규격"), 11);
    } else if (formD) {
        text(0.2, hy, QStringLiteral("No          품  목  /  규  격"), 11);
        text(8.1, hy, QStringLiteral("단위"), 11);
    } else {
        text(0.9, hy,
             nFlag != 0 ? QStringLiteral("바코드No      품  목  /  규  격") : QStringLiteral("일자      품  목  /  규  격"),
             11);
        text(8.1, hy, QStringLiteral("단위"), 11);
    }
    text(9.5, hy, QStringLiteral("수  량"), 11);
    // Variant 4 has four amount columns where the others have three. The headings here and the
    // rules at 12.8, 14.8 and 16.4 or at 13.3 and 16.0 below depend on the same test and must
    // change together.
    if (formD) {
        text(11.5, hy, QStringLiteral("단 가"), 11);
        text(13, hy, QStringLiteral("공급가액"), 11);
        text(15.1, hy, QStringLiteral("세 액"), 11);
        text(16.9, hy, QStringLiteral("합 계"), 11);
    } else {
        text(11.6, hy, QStringLiteral("단  가"), 11);
        text(14.2, hy, QStringLiteral("금  액"), 11);
        text(16.7, hy, QStringLiteral("세  액"), 11);
    }
    hrule(5.35, 0, 18.5, 2);
    // Row rules a third of an inch apart, placed in inches.
    Step(proc, [&] {
        // Rows of print are sixths of an inch, so these rules are placed in inches to stay in step
        // with them. Drawing after this step counts in centimetres again, hence the switch back at
        // the end.
        tg->SetScaleMode(PrnTarget::ScaleInches);
        for (int i = 0; i <= 19; ++i) {
            // Every second print row gets a rule. For y = 0 the first is at 20 / 6 - 0.02 = 3.313
            // inches and the twentieth at 9.647, one row height above the table's bottom at 9.98.
            const double r = (y + 20 + 2 * i) / 6 - 0.02;
            // 0.31 and 7.59 are the frame's left and right edges, 0.8 and 19.3 cm, in rounded
            // inches.
            PrintFormLine(x / 12 + 0.31, r, x / 12 + 7.59, r, 1, kBlue, false, 0);
        }
        tg->SetScaleMode(PrnTarget::ScaleCentimeters);
    });
    for (double dx : {8.0, 9.0, 11.2})
        vrule(dx, 4.3, T);
    if (formD) {
        for (double dx : {12.8, 14.8, 16.4})
            vrule(dx, 4.3, T);
    } else {
        for (double dx : {13.3, 16.0})
            vrule(dx, 4.3, T);
    }

    // Remarks area and totals row.
    vrule(1.2, T, 25.5);
    // The totals row, 24.6 to 25.5, alternates label and value cells: 4.3 to 4.8 is a label and
    // 4.8 to 7.6 its amount.
    for (double dx : {4.3, 4.8, 7.6, 8.1, 11.1, 12.1, 14.7, 15.75})
        vrule(dx, 24.6, 25.5);
    hrule(T, 0, 18.5);
    hrule(24.6, 0, 18.5);
    text(0.45, 23.2, QStringLiteral("비"), 10);
    text(0.45, 23.9, QStringLiteral("고"), 10);
    text(0.25, 24.7, QStringLiteral("공급"), 10);
    text(0.25, 25.1, QStringLiteral("가액"), 10);
    text(4.4, 24.7, QStringLiteral("세"), 10);
    text(4.4, 25.1, QStringLiteral("액"), 10);
    text(7.7, 24.7, QStringLiteral("합"), 10);
    text(7.7, 25.1, QStringLiteral("계"), 10);
    // Variant 2 uses this cell for the discount instead of the outstanding balance.
    text(11.15, 24.9, formB ? QStringLiteral("할인액") : QStringLiteral("미수금"), 8);
    text(14.75, 24.9, QStringLiteral("인수자"), 9);

    // Footer.
    Step(proc, [&] {
        // Leaves only this step when the footer is switched off; the target is still reset below.
        if (!PrnSettings::FooterOn(QStringLiteral("명세표A4전체PR제거")))
            return;
        // Just under the frame, whose bottom edge is at 25.5.
        PrintFormText(X0 + 0.2, Y0 + 25.6, AppEnv::AppTitle(), kBlue, 11, false);
        PrintFormText(X0 + 13, Y0 + 25.6,
                      QStringLiteral("프로그램.용지문의:노르할(") + PrnSettings::SupportTel() + QStringLiteral(")"), kBlue, 9,
                      false);
    });

    // Puts the target back to inches, black and the 9 point font, since the page was drawn in
    // centimetres.
    Step(proc, [&] { FinishTarget(tg); });
}
}
