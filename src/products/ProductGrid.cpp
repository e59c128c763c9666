/*
 * Builds and fills the grids of product lists and of the class pane beside them, and keeps their
 * few stored settings. A Column table drives a product grid: Design sets headers, widths and
 * number formats from it, and Fill or FillRow later put records into the same columns. Both finish
 * a row through colour, so a single refreshed row looks like one from a full listing. The grid
 * counts columns and rows from 1, while the Column array and the record rows count from 0.
 */
#include "products/ProductGrid.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <cmath>
#include <QHeaderView>
#include <QStyle>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The red byte is the lowest and the blue byte the highest, the reverse of the usual RRGGBB
// notation.
constexpr long kBlue = 0xFF0000, kRed = 0x0000FF;

// The text of a record column: the tax mode as words, the mark of the colour.
QString cellText(const char* field, const QString& value)
{
    const QLatin1String f(field);
    if (f == QLatin1String("taxmode"))
        return ProductGrid::TaxText(value);
    // The value is dropped here because it is shown as a colour: PaintMark applies it to the cell
    // afterwards.
    if (f == QLatin1String("color"))
        return QStringLiteral("■");
    return value;
}

// The order matters, as later steps paint over earlier ones: the whole row red, then the colour
// mark, then the name in blue. With bmanage 2 on a red row the name turns blue only if
// look.blueOverRed is set; otherwise it stays red.
void colour(fpSpread* sp, int row, const QString& red, const QString& bmanage, const QString& color,
            const ProductGrid::Look& look, int count)
{
    const int nameCol = look.nameCol, colorCol = look.colorCol;
    const bool isRed = int(VbVal(red)) == look.redValue;
    if (isRed) {
        sp->SetCol(1);
        sp->SetCol2(count);
        sp->SetRow(row);
        sp->SetRow2(row);
        sp->SetBlockMode(true);
        sp->SetForeColor(kRed);
        // Block mode must end here, or the single-cell colours below would be applied to the whole
        // row.
        sp->SetBlockMode(false);
    }
    if (colorCol > 0)
        ProductGrid::PaintMark(sp, colorCol, row, long(VbVal(color)));
    if (nameCol > 0 && int(VbVal(bmanage)) == 2 && (look.blueOverRed || !isRed)) {
        sp->SetCol(nameCol);
        sp->SetRow(row);
        sp->SetForeColor(kBlue);
    }
}
}

namespace ProductGrid {
// True means the message has been given and the focus moved to the class grid, so the caller
// should stop. It takes both conditions: exactly one row in the grid and an empty class code.
bool RefusedWithoutClass(fpSpread* classes, const QString& classCode)
{
    if (classes->MaxRows() != 1 || !classCode.isEmpty())
        return false;
    modMsgBox::MsgInfo(QStringLiteral("등록된 대분류가 하나도 없습니다. 먼저, 대분류를 등록하세요."));
    classes->setFocus();
    return true;
}

QString TaxText(const QString& taxmode) { return int(VbVal(taxmode)) == 0 ? QStringLiteral("면세") : QStringLiteral("과세"); }

void Design(fpSpread* sp, const Column* cols, int count)
{
    sp->SetMaxCols(count);
    for (int c = 1; c <= count; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].header));
        sp->SetColWidth(c, cols[c - 1].width);
        // Kind 1 takes the price decimals, 2 the quantity decimals and 3 none; other kinds keep
        // the grid's default cell. The decimals are read now, so a grid already designed does not
        // follow a later change.
        switch (cols[c - 1].kind) {
        case 1: modSpread60::SetNumberCell(sp, c, modMain::PriceDecimals, true); break;
        case 2: modSpread60::SetNumberCell(sp, c, modMain::QtyDecimals, true); break;
        case 3: modSpread60::SetNumberCell(sp, c, 0, true); break;
        default: break;
        }
    }
}

// Expects list to be in root already. The three reference parameters are outputs: they are
// overwritten with new widgets that owner, as their parent, deletes.
void BuildClassPane(QWidget* owner, QVBoxLayout* root, fpSpread* list, HCCombo*& large, HCCombo*& middle,
                    fpSpread*& classes, QWidget* under)
{
    large = new HCCombo(owner);
    large->setObjectName(QStringLiteral("hcClass0"));
    middle = new HCCombo(owner);
    middle->setObjectName(QStringLiteral("hcClass1"));
    classes = new fpSpread(owner);
    classes->setObjectName(QStringLiteral("spCList"));
    auto* pane = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(large), static_cast<QWidget*>(middle), static_cast<QWidget*>(classes)}) {
        w->setFixedWidth(owner->fontMetrics().averageCharWidth() * 30);
        // Only the grid gets a stretch factor, so it takes the spare height and the combos keep
        // theirs.
        pane->addWidget(w, w == classes ? 1 : 0);
    }
    // Taken out of root so that it can share a row with the class pane; this does not delete the
    // widget.
    root->removeWidget(list);
    auto* lists = new QHBoxLayout;
    lists->addLayout(pane);
    if (under) {
        auto* right = new QVBoxLayout;
        right->addWidget(list, 1);
        right->addWidget(under);
        lists->addLayout(right, 1);
    } else {
        lists->addWidget(list, 1);
    }
    root->addLayout(lists, 1);
}

// Narrows the name column until the columns fit beside a vertical scroll bar, whose width is set
// aside even when none shows. It uses the grid's current width, so it has to run after the layout
// has sized the grid.
void FitClassGrid(fpSpread* classes, int nameCol)
{
    int room = classes->width() - 2 * classes->frameWidth() -
               classes->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, classes);
    if (classes->RowHeadersShow())
        room -= classes->verticalHeader()->width();
    for (int c = 1; c <= classes->MaxCols(); ++c)
        if (c != nameCol && !classes->IsColHidden(c))
            room -= classes->columnWidth(c - 1);
    // A column that already fits is left alone, so the name column is never widened here.
    if (classes->columnWidth(nameCol - 1) <= room)
        return;
    // as the grid turns a width in characters into pixels
    const int digit = std::max(1, classes->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    // Rounded down to hundredths so that the result does not exceed the room: 150 pixels with a
    // digit of 7 give 144 / 7 = 20.571, stored as 20.57.
    classes->SetColWidth(nameCol, std::floor((room - 6) / double(digit) * 100) / 100);
}

int FillClasses(fpSpread* sp, const QString& pathPrefix, bool ownPart)
{
    const bool byPath = int(VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("정렬기준"),
                                                         QStringLiteral("대분류"), QStringLiteral("0")))) == 0;
    QString sql = QStringLiteral("SELECT code, name, fullpath FROM pclass WHERE plevel = 2");
    MasterValues v;
    if (!pathPrefix.isEmpty()) {
        sql += QStringLiteral(" AND fullpath LIKE ? ESCAPE '!'");
        v << MasterData::LikePattern(pathPrefix, QStringLiteral("s*"));
    }
    sql += byPath ? QStringLiteral(" ORDER BY fullpath, code") : QStringLiteral(" ORDER BY name, fullpath, code");
    const MasterRows q = MasterData::Query(sql, v);
    sp->SetMaxRows(q.Count());
    for (int r = 0; r < q.Count(); ++r) {
        const QString path = q.Value(r, QStringLiteral("fullpath"));
        // With ownPart the first four characters of the path are dropped, so "00010002" shows as
        // "0002".
        sp->SetText(1, r + 1, ownPart ? path.mid(4) : path);
        sp->SetText(2, r + 1, q.Value(r, QStringLiteral("name")));
        sp->SetText(3, r + 1, q.Value(r, QStringLiteral("code")));
    }
    return q.Count();
}

// Text and background get the same colour, so the "■" merges into a solid patch.
void PaintMark(fpSpread* sp, int col, int row, long color)
{
    sp->SetCol(col);
    sp->SetRow(row);
    sp->SetBackColor(color);
    sp->SetForeColor(color);
}

// The row must already exist, as the row count is not changed here. Columns without a field keep
// what they hold.
void FillRow(fpSpread* sp, int row, const Column* cols, int count, const MasterRecord& r, const Look& look)
{
    for (int c = 1; c <= count; ++c)
        if (const char* f = cols[c - 1].field)
            sp->SetText(c, row, cellText(f, r.value(QLatin1String(f))));
    colour(sp, row, r.value(QLatin1String(look.redField)), r.value(QStringLiteral("bmanage")),
           r.value(QStringLiteral("color")), look, count);
}

void Fill(fpSpread* sp, const Column* cols, int count, const MasterRows& rows, const Look& look)
{
    const int n = rows.Count();
    // Set before the early return, so an empty result also clears the previous listing.
    sp->SetMaxRows(n);
    if (n == 0)
        return;
    // Each column looked up once, not once a cell: 50,000 products are
    // some 1.5 million cells.
    enum { Plain, Tax, Mark };
    struct Source {
        int col, at, shown;
    };
    std::vector<Source> sources;
    for (int c = 1; c <= count; ++c)
        if (const char* f = cols[c - 1].field) {
            const QLatin1String name(f);
            // Mirrors the choices of cellText; a new special column has to be added in both
            // places, or Fill and FillRow will show it differently.
            sources.push_back({c, rows.Column(name), name == QLatin1String("taxmode") ? Tax : name == QLatin1String("color") ? Mark : Plain});
        }
    const int red = rows.Column(QLatin1String(look.redField)), bmanage = rows.Column(QStringLiteral("bmanage")),
              color = rows.Column(QStringLiteral("color"));
    const QString mark = QStringLiteral("■");
    for (int r = 0; r < n; ++r) {
        for (const Source& s : sources) {
            const QString v = rows.At(r, s.at);
            sp->SetText(s.col, r + 1, s.shown == Tax ? TaxText(v) : s.shown == Mark ? mark : v);
        }
        colour(sp, r + 1, rows.At(r, red), rows.At(r, bmanage), rows.At(r, color), look, count);
    }
}

// Folds the setting to 0 or 1: a stored "2" counts as 1, and so does a setting not yet saved.
int StoredOrder()
{
    return int(VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("정렬기준"), QStringLiteral("상품"),
                                            QStringLiteral("1")))) == 0
               ? 0
               : 1;
}

void StoreOrder(int order)
{
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("정렬기준"), QStringLiteral("상품"), QString::number(order));
}

// When the buying price is hidden by modMain, the box is ticked and locked and the stored choice
// is not read. Otherwise only the exact text "1" ticks it.
void ShowHideBuyPrice(QCheckBox* box)
{
    if (modMain::BuyPriceHidden) {
        box->setChecked(true);
        box->setEnabled(false);
    } else {
        box->setChecked(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("HideBuyPrice"),
                                               QStringLiteral("0")) == QLatin1String("1"));
    }
}
}
