/*
 * Offers cash, bank accounts and cards in one list. The option buttons pick the kind, QuerySql
 * builds the statement for the bank and card rows, and FillList puts the cash line, which comes
 * from no table, above them. All rows carry the same field names, so one column list serves the
 * three sources. The chosen option and the search word steer both the query and the cash line.
 */
#include "masters/FrmSTL_sel.h"
#include "core/util/LoginState.h"
#include "masters/FinanceGrid.h"
#include "masters/modCashBook_Link.h"
#include "ui/grid/fpSpread.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace {
const QString kCash = QStringLiteral("현금");

// Used for the picker's setup and again by FillList, so headings and cell values keep the same
// order.
QList<ListColumn> columns()
{
    return {
        ListColumn::Field(QStringLiteral("구분코드"), 7, QStringLiteral("kind")),
        ListColumn::Made(QStringLiteral("구분"), 6,
                         [](const MasterRecord& r) { return modCashBook_Link::GetCashTypeName(r.value("kind").toInt()); }),
        ListColumn::Made(QStringLiteral("상세 구분"), 28,
                         [](const MasterRecord& r) { return Joined(r, "aname", "aname2").trimmed(); }),
        ListColumn::Field(QStringLiteral("Code"), 5, QStringLiteral("code")),
    };
}

MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.columns = columns();
    // Column numbers start at 1: code, kind code, detail. The cash line gives "1 1 현금". The detail
    // may contain blanks itself, so only the first two blanks separate parts.
    s.resultColumns = {4, 1, 3};
    s.resultSeparator = QLatin1Char(' ');
    s.cursorCol = 4;
    s.searchBox = false;
    s.rowLimit = false;
    s.noRowMessage = QStringLiteral("리스트에서 계정을 선택하세요.");
    return s;
}
}

FrmSTL_sel::FrmSTL_sel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmSTL_sel"), QStringLiteral("결제구분 선택/관리"), setup(), parent)
{
    const QList<QRadioButton*> opts =
        FinanceGrid::AddOptions(this, topBar(),
                                {QStringLiteral("현금(&1)"), QStringLiteral("통장(&2)"), QStringLiteral("카드(&3)"),
                                 QStringLiteral("전체(&A)")},
                                [this] {
                                    // An option change while the window is hidden runs no query.
                                    if (isVisible())
                                        Refresh_Sheet();
                                });
    // The index follows the order of the captions above; Kind, cashListed and QuerySql depend on
    // it.
    for (int i = 0; i < 4; ++i)
        m_opt[i] = opts[i];
}

void FrmSTL_sel::Form_Load()
{
    MasterPickerForm::Form_Load();
    m_opt[3]->setChecked(true);
    FinanceGrid::MergeColumn(spList(), 1);
    FinanceGrid::MergeColumn(spList(), 2);
}

int FrmSTL_sel::Kind() const
{
    for (int i = 0; i < 4; ++i)
        if (m_opt[i]->isChecked())
            return i;
    // With no option checked the list behaves as if all kinds were chosen.
    return 3;
}

// Cash matches only an empty word or exactly 현금, whereas banks and cards are searched through
// FindCond with the pattern *s*.
bool FrmSTL_sel::cashListed() const
{
    const int k = Kind();
    return (k == 0 || k == 3) && (SearchWord().isEmpty() || SearchWord() == kCash);
}

// The option index is one less than the kind in the rows: option 1 selects rows of kind 2, option
// 2 rows of kind 3.
QString FrmSTL_sel::QuerySql(MasterValues& values)
{
    const int k = Kind();
    const QString word = SearchWord();
    QStringList parts;
    if (k == 1 || k == 3) {
        QString bank = QStringLiteral("SELECT 2 AS kind, code, bkname AS aname, name AS aname2 FROM bankbook "
                                      "WHERE ocode = ? AND hidden = 0");
        // Values have to be added in the order of the question marks: the site first, then the
        // bank search, then the card search.
        values << int(modMain::CurSiteCode);
        if (!word.isEmpty())
            bank += QStringLiteral(" AND ") + MasterData::FindCond(QStringLiteral("bkname,name"), word,
                                                                   QStringLiteral("*s*"), values);
        parts << bank;
    }
    if (k == 2 || k == 3) {
        // UNION ALL needs the same number of columns on both sides, so cards supply an aname2 too.
        QString card = QStringLiteral("SELECT 3 AS kind, code, name AS aname, '' AS aname2 FROM crcard WHERE hidden = 0");
        if (!word.isEmpty())
            card += QStringLiteral(" AND ") + MasterData::FindCond(QStringLiteral("name"), word, QStringLiteral("*s*"), values);
        parts << card;
    }
    // With only cash chosen there is nothing to query; FillList supplies the line.
    if (parts.isEmpty())
        return {};
    // With both parts in parentheses, the ORDER BY added below sorts the whole union and not just
    // its last SELECT.
    QString sql = parts.size() == 1 ? parts[0]
                                    : QLatin1Char('(') + parts.join(QStringLiteral(") UNION ALL (")) + QLatin1Char(')');
    return sql + QStringLiteral(" ORDER BY kind, aname, code");
}

void FrmSTL_sel::FillList(const MasterRows& rows)
{
    static const QList<ListColumn> cols = columns();
    fpSpread* sp = spList();
    const bool cash = cashListed();
    const int first = cash ? 1 : 0;
    sp->SetMaxRows(first + rows.Count());
    if (cash)
        MasterGrid::FillRow(sp, 1, cols, {{"kind", "1"}, {"aname", kCash}, {"code", "1"}});
    for (int r = 0; r < rows.Count(); ++r)
        MasterGrid::FillRow(sp, first + r + 1, cols, rows.Row(r));
}
