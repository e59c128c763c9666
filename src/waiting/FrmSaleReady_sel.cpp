/*
 * Searches waiting sales by word and period, lists the hits and turns one of them into a result
 * string. Refresh_Sheet is the one search behind the find button, the Enter key and DoReport, and
 * it leaves its hits in the grid. Choose and DoReport both read their answer back from there
 * through rowResult, so the order of the grid's columns is part of the result.
 */
#include "waiting/FrmSaleReady_sel.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "waiting/WaitingStore.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmSaleReady_sel::FrmSaleReady_sel(QWidget* parent) : TaskForm(QStringLiteral("FrmSaleReady_sel"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("대기매출 검색"));
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(FormKit::FieldCaption(this, QStringLiteral("검색어(F3):")));
    m_htFindword = new HCText(this);
    m_htFindword->setObjectName(QStringLiteral("htFindword"));
    m_htFindword->txtBox()->setPlaceholderText(QStringLiteral("주문번호/수취인/전화번호/휴대폰"));
    m_htFindword->setMinimumWidth(180);
    bar->addWidget(m_htFindword, 1);
    bar->addWidget(FormKit::FieldCaption(this, QStringLiteral("검색기간:")));
    m_htDate = new HCTerm(this);
    m_htDate->setObjectName(QStringLiteral("htDate"));
    bar->addWidget(m_htDate);
    // ChoiceBar makes the buttons and the list and gets the two actions as callbacks; the members
    // only keep pointers to what it made.
    const FormKit::ChoiceParts parts = FormKit::ChoiceBar(this, bar, root, [this] { Refresh_Sheet(); }, [this] { Choose(); });
    m_btnFind = parts.find;
    m_btnSel = parts.sel;
    m_btnClose = parts.close;
    m_spList = parts.list;
    connect(m_htFindword->txtBox(), &QLineEdit::returnPressed, this, Slot("htFindword_KeyPress", [this] { Refresh_Sheet(); }));
}

void FrmSaleReady_sel::Form_Load()
{
    FormKit::CenterTop(this, 12000, 6600);
    modMain::InitFormLook(this, true);
    // Emptied on loading, so a window closed without a choice does not hand back the customer of
    // an earlier one.
    m_result.clear();
    m_htDate->ThisMonth();
    fpSpread* sp = m_spList;
    modSpread60::CommonSpreadDesign(sp, true, true, true, true, true);
    sp->SetMaxCols(8);
    const std::pair<const char*, double> cols[] = {{"일자", 10},     {"거래처명", 16}, {"수취인명", 10}, {"주문번호", 16},
                                                   {"전화번호", 12}, {"휴대폰", 12},   {"주소일반", 28}, {"거래처코드", 9}};
    for (int c = 1; c <= 8; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    m_place.Load(this);
}

void FrmSaleReady_sel::Form_Unload(int* cancel) { m_place.SaveIfMoved(this); }

void FrmSaleReady_sel::Form_KeyDown(int* key, int shift)
{
    if (*key == VbKeys::F1 + 2)
        m_htDate->setFocus();
    else if (*key == VbKeys::F1 + 4)
        Refresh_Sheet();
}

void FrmSaleReady_sel::Refresh_Sheet()
{
    const QString word = m_htFindword->Text();
    if (word.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("검색어를 입력해주세요."));
        return;
    }
    fpSpread* sp = m_spList;
    sp->SetReDraw(false);
    // The old hits go before the query runs, so a failed search cannot leave rows of the previous
    // word to be chosen.
    sp->SetMaxRows(0);
    SqlResult r = WaitingStore::SearchOrdered(word, m_htDate->Text1(), m_htDate->Text2());
    // A failed query counts as no rows, and the loop below then has nothing to fill.
    const int rows = r.Ok() ? r.RowCount() : 0;
    sp->SetMaxRows(rows);
    int n = 0;
    for (const SqlRow row : r.Rows()) {
        ++n;
        // Fields count from 0 and grid columns from 1, with row 0 holding the headings. The
        // query's field order must therefore match them: field 7 lands in column 8, the customer
        // code.
        for (int c = 0; c < 8; ++c)
            sp->SetText(c + 1, n, row.Text(c));
    }
    // The first hit becomes the active row, ready for Choose. The notice for no hits is kept to a
    // visible window, so a search through DoReport on a hidden one stays quiet.
    if (rows > 0)
        sp->SetActiveCell(1, 1);
    else if (Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    sp->SetReDraw(true);
}

// Column 8 is the customer code and column 2 the customer name, so a row with 00012 and Hana gives
// "00012;Hana".
QString FrmSaleReady_sel::rowResult(int row) const
{
    return m_spList->GetText(8, row) + QLatin1Char(';') + m_spList->GetText(2, row);
}

// Puts the arguments into the window's own fields and runs the normal search. Two hits give an
// empty string just as none does, so the caller has to let the user choose.
QString FrmSaleReady_sel::DoReport(const QString& sKeyWord, const QString& sDate1, const QString& sDate2)
{
    m_htFindword->SetText(sKeyWord);
    m_htDate->SetText1(sDate1);
    m_htDate->SetText2(sDate2);
    Refresh_Sheet();
    return m_spList->MaxRows() == 1 ? rowResult(1) : QString();
}

void FrmSaleReady_sel::Choose()
{
    const int row = m_spList->ActiveRow();
    if (row <= 0) {
        modMsgBox::MsgInfo(QStringLiteral("리스트에서 자료를 선택하세요."));
        return;
    }
    // Set before Unload, so the result is there for whoever reads it once the window has closed.
    m_result = rowResult(row);
    Unload();
}
