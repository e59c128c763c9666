/*
 * Builds the search and class controls of a product grid into two bars of the owner form and turns
 * what they hold into SQL text with bound values. The constructor creates and wires the controls,
 * and Fill then loads the lists and the stored order. A user's choice runs through the signal
 * handlers to onClassChosen or onOrderChosen, after which the owner can query again with Condition
 * and Order. The handlers share m_filling, which keeps them quiet while code changes the combos,
 * and they also ignore changes while the form is not visible.
 */
#include "prices/ProductFilter.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

// Both the widgets and this object are Qt children of the owner, so Qt's parent ownership deletes
// them and nothing here does so by hand.
ProductFilter::ProductFilter(TaskForm* owner, QHBoxLayout* searchBar, QHBoxLayout* classBar)
    : QObject(owner), m_owner(owner)
{
    searchBar->addWidget(new QLabel(QStringLiteral("검색(F3):"), owner));
    htName = new QLineEdit(owner);
    htName->setObjectName(QStringLiteral("htName"));
    htName->setToolTip(QStringLiteral("검색어(F3)"));
    searchBar->addWidget(htName, 1);
    cmbFindKey = new HCCombo(owner);
    cmbFindKey->setObjectName(QStringLiteral("cmbFindKey"));
    cmbFindKey->setToolTip(QStringLiteral("검색구분(Shift+F3)"));
    searchBar->addWidget(cmbFindKey);
    cmbFindOP = new QComboBox(owner);
    cmbFindOP->setObjectName(QStringLiteral("cmbFindOP"));
    cmbFindOP->setToolTip(QStringLiteral("검색연산(Ctrl+F3)"));
    searchBar->addWidget(cmbFindOP);
    for (int i = 0; i < 3; ++i) {
        hcClass[i] = new HCCombo(owner);
        hcClass[i]->setObjectName(QStringLiteral("hcClass%1").arg(i));
        classBar->addWidget(hcClass[i]);
    }
    classBar->addWidget(new QLabel(QStringLiteral("주매입처:"), owner));
    fbSupplier = new ucFindBox(owner);
    fbSupplier->setObjectName(QStringLiteral("fbCust_Buy"));
    classBar->addWidget(fbSupplier, 1);
    cmbOrderBy = new QComboBox(owner);
    cmbOrderBy->setObjectName(QStringLiteral("cmbOrderBy"));
    cmbOrderBy->addItems({QStringLiteral("코드순"), QStringLiteral("이름순")});
    classBar->addWidget(cmbOrderBy);

    connect(hcClass[0], &HCCombo::Click, this, [this] {
        if (m_filling || !m_owner->Visible())
            return;
        // The flag covers both refills, so a Click raised by filling a lower list cannot start its
        // own handler and list again in the middle.
        m_filling = true;
        modMain::FillPClassCombo(hcClass[1], true, 0, 1, hcClass[0]->ListIndex() > 0 ? hcClass[0]->Text().left(2) : QString());
        // Must follow the refill of hcClass[1], because its index and text decide what goes into
        // this list. Index 0 or less counts as no choice and passes an empty prefix.
        modMain::FillPClassCombo(hcClass[2], true, 0, 2, hcClass[1]->ListIndex() > 0 ? hcClass[1]->Text().left(4) : QString());
        m_filling = false;
        if (onClassChosen)
            m_owner->Guarded("hcClass_Click", onClassChosen);
    });
    // Refills only the list below. A chosen text that begins with "0102" passes those four
    // characters as the prefix.
    connect(hcClass[1], &HCCombo::Click, this, [this] {
        if (m_filling || !m_owner->Visible())
            return;
        m_filling = true;
        modMain::FillPClassCombo(hcClass[2], true, 0, 2, hcClass[1]->ListIndex() > 0 ? hcClass[1]->Text().left(4) : QString());
        m_filling = false;
        if (onClassChosen)
            m_owner->Guarded("hcClass_Click", onClassChosen);
    });
    connect(hcClass[2], &HCCombo::Click, this, [this] {
        if (m_filling || !m_owner->Visible())
            return;
        if (onClassChosen)
            m_owner->Guarded("hcClass_Click", onClassChosen);
    });
    // Connected after addItems, since adding items to an empty QComboBox moves its index to 0 and
    // would emit this signal.
    connect(cmbOrderBy, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_filling || !m_owner->Visible())
            return;
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("정렬기준"), QStringLiteral("상품"), QString::number(i));
        if (onOrderChosen)
            m_owner->Guarded("cmbOrderBy_Click", onOrderChosen);
    });
}

void ProductFilter::Fill()
{
    // Setting the order below emits currentIndexChanged; without the flag, a visible form would
    // write the setting back and list before the remaining filters are set.
    m_filling = true;
    cmbFindKey->Clear();
    const std::pair<const char*, const char*> keys[] = {{"코드", "p.code"}, {"관리코드", "p.code2"}, {"상품명", "p.name"},
                                                        {"규격", "p.norm"}, {"비고", "p.bigo"},      {"단위", "p.unit"},
                                                        {"바코드", "p.bcode"}};
    // The visible word is paired with a column name, which Condition reads back through Text2. The
    // names use the alias p, so the query has to call the product table that.
    for (const auto& k : keys)
        cmbFindKey->AddItem(QString::fromUtf8(k.first), -1, QString::fromLatin1(k.second));
    // Index 2 is the product name, so reordering the keys above changes the default search.
    cmbFindKey->SetListIndex(2);
    cmbFindKey->SetListSize(1900, 5000);
    modDBMS_comn::FillFindModeCombo(cmbFindOP, 0);
    modMain::FillPClassCombos(hcClass[0], hcClass[1], hcClass[2], true, 1);
    // Only a stored 0 selects code order; other numbers, and a setting that was never saved, give
    // name order.
    cmbOrderBy->setCurrentIndex(int(VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("정렬기준"),
                                                                 QStringLiteral("상품"), QStringLiteral("1")))) == 0
                                    ? 0 : 1);
    fbSupplier->SetFilterVal(QStringLiteral("0"));
    fbSupplier->SetText(QString());
    m_filling = false;
}

// The text starts with " AND", so it has to follow an existing WHERE term. Each value is appended
// when its placeholder is added, so a new term must keep text and values in the same order. Values
// the caller already put in the list stay in front.
QString ProductFilter::Condition(MasterValues& values) const
{
    QString c = QStringLiteral(" AND p.hidden = 0");
    // Rows with bmanage 2 are listed only when UseSetProd is on and SetProdMode is not 0.
    if (!(modMain::UseSetProd && modMain::SetProdMode != 0))
        c += QStringLiteral(" AND p.bmanage <> 2");
    // Only the deepest chosen level makes a term. The last list compares the whole class code,
    // while the upper two match fullpath by their first four or two characters.
    if (hcClass[2]->ListIndex() >= 1) {
        c += QStringLiteral(" AND p.classcode = ?");
        values << hcClass[2]->Text2();
    } else if (hcClass[1]->ListIndex() >= 1) {
        c += QStringLiteral(" AND c.fullpath LIKE ? ESCAPE '!'");
        values << MasterData::LikePattern(hcClass[1]->Text().left(4), QStringLiteral("s*"));
    } else if (hcClass[0]->ListIndex() >= 1) {
        c += QStringLiteral(" AND c.fullpath LIKE ? ESCAPE '!'");
        values << MasterData::LikePattern(hcClass[0]->Text().left(2), QStringLiteral("s*"));
    }
    // The word is used untrimmed, so a single space already counts as a search.
    if (!htName->text().isEmpty() && cmbFindKey->ListIndex() >= 0)
        c += QStringLiteral(" AND ") +
             MasterData::FindCond(cmbFindKey->Text2(), htName->text(), cmbFindOP->currentText(), values);
    if (!fbSupplier->CODE().isEmpty()) {
        c += QStringLiteral(" AND p.ccode = ?");
        values << fbSupplier->CODE();
    }
    return c;
}

// The remaining columns break ties, so products with the same name are still sorted by norm and
// then code.
QString ProductFilter::Order() const
{
    return cmbOrderBy->currentIndex() == 0 ? QStringLiteral(" ORDER BY p.code, p.name, p.norm")
                                           : QStringLiteral(" ORDER BY p.name, p.norm, p.code");
}

// Each call adds another connection, so a second call would make Enter list twice. The grid
// pointer is kept in the handler and has to stay valid as long as this filter does.
void ProductFilter::ListOnEnter(fpSpread* grid, std::function<void()> list)
{
    connect(htName, &QLineEdit::returnPressed, this, m_owner->Slot("htName_KeyPress", [grid, list] {
                list();
                if (grid->MaxRows() > 0)
                    grid->setFocus();
            }));
}

// Clearing the key tells the caller that it was used up; other keys are left untouched for further
// handling.
bool ProductFilter::FocusKey(int* key, int shift)
{
    if (*key != VbKeys::F1 + 2)
        return false;
    *key = 0;
    // Here 1 is Shift and 2 is Ctrl. Any other state, including both together (3), goes to the
    // search word.
    if (shift == 1)
        cmbFindKey->setFocus();
    else if (shift == 2)
        cmbFindOP->setFocus();
    else
        htName->setFocus();
    return true;
}
