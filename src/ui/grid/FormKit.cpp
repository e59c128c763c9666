/*
 * Builds the common widgets of task windows and connects their events to handlers the caller
 * gives. ChoiceBar creates the buttons and the list, then passes the list to WireChoiceList, which
 * adds the choosing events and in turn calls WireGridLayout for the menu and the column widths.
 * Choices on the list and the keys of HandleKeys run through the form's Guarded under a handler
 * name. Place needs Load before SaveIfMoved, which compares against the four values read there.
 */
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/Twips.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modSpread60.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace FormKit {
QPushButton* Button(QWidget* owner, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, owner);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // click it.
    b->setAutoDefault(false);
    if (name)
        b->setObjectName(QString::fromLatin1(name));
    return b;
}

fpSpread* ListGrid(QWidget* owner, QBoxLayout* column)
{
    auto* sp = new fpSpread(owner);
    sp->setObjectName(QStringLiteral("spList"));
    column->addWidget(sp, 1);
    return sp;
}

QLabel* Panel(QWidget* owner, const QString& text)
{
    auto* l = new QLabel(text, owner);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumHeight(22);
    return l;
}

QLabel* FieldCaption(QWidget* owner, const QString& text)
{
    auto* l = new QLabel(text, owner);
    l->setObjectName(QStringLiteral("pnlLabel"));
    return l;
}

void CenterTop(TaskForm* frm, double width, double height)
{
    double left = 0;
    // All values are twips: a main window 19200 wide and a form 9200 wide give left 5000. A form
    // wider than the main window, or no main window at all, gives 0.
    if (QWidget* main = FormRegistry::MainWindow())
        left = std::max(0.0, (Twips::FromPixelsX(main->width()) - width) / 2);
    frm->Move(left, 0, width, height);
}

void CenterTopOrStay(TaskForm* frm, double width, double height)
{
    if (FormRegistry::MainWindow())
        CenterTop(frm, width, height);
    else
        frm->Move(frm->Left(), frm->Top(), width, height);
}

void KeepMinSize(TaskForm* frm)
{
    if (frm->WindowState() != TaskForm::StateNormal)
        return;
    if (frm->Width() < 4635)
        frm->SetWidth(4635);
    if (frm->Height() < 5000)
        frm->SetHeight(5000);
}

void Place::Load(TaskForm* frm, bool keepSize)
{
    // The layout is applied before the place is read, so loading alone does not count as a move.
    modFormIni::LoadFormIni(frm, keepSize, QString());
    m_at[0] = frm->Left();
    m_at[1] = frm->Top();
    m_at[2] = frm->Width();
    m_at[3] = frm->Height();
}

void Place::SaveIfMoved(TaskForm* frm) const
{
    if (frm->Left() != m_at[0] || frm->Top() != m_at[1] || frm->Width() != m_at[2] || frm->Height() != m_at[3])
        modFormIni::SaveFormIni(frm, QString());
}

void WireGridLayout(TaskForm* frm, fpSpread* sp)
{
    QObject::connect(sp, &fpSpread::RightClick, frm, [frm, sp](int, int, int, int, int) {
        modSpread60::ShowSpreadMenu(frm, sp, false, QString(), false, true);
    });
    QObject::connect(sp, &fpSpread::ColWidthChange, frm, [frm, sp](int c1, int c2) {
        for (int c = c1; c <= c2; ++c) {
            int col = c;
            modFormIni::SaveColWidthIni(frm, sp, col, QString(), -1);
        }
    });
}

void WireChoiceList(TaskForm* frm, fpSpread* sp, const char* dblName, const char* keyName, const std::function<void()>& choose)
{
    // The lambdas keep dblName and keyName as bare pointers, so pass string literals or strings
    // that outlive the connections. A row of 0 or below chooses nothing.
    QObject::connect(sp, &fpSpread::DblClick, frm, [frm, dblName, choose](int, int row) {
        if (row > 0)
            frm->Guarded(dblName, choose);
    });
    QObject::connect(sp, &fpSpread::KeyDown, frm, [frm, sp, keyName, choose](int* key, int) {
        if (*key == VbKeys::Return && sp->ActiveRow() > 0) {
            *key = 0;
            frm->Guarded(keyName, choose);
        }
    });
    WireGridLayout(frm, sp);
}

ChoiceParts ChoiceBar(TaskForm* frm, QHBoxLayout* bar, QVBoxLayout* root, const std::function<void()>& refresh,
                      const std::function<void()>& choose)
{
    ChoiceParts p;
    p.find = Button(frm, QStringLiteral("검색 F5"), "btnFind");
    p.sel = Button(frm, QStringLiteral("선택 &S"), "btnSel");
    p.close = Button(frm, QStringLiteral("닫기 &C"), "btnClose");
    // The buttons go in after whatever the caller has already put in bar, and bar must not belong
    // to another layout yet.
    for (QPushButton* b : {p.find, p.sel, p.close})
        bar->addWidget(b);
    root->addLayout(bar);
    p.list = new fpSpread(frm);
    p.list->setObjectName(QStringLiteral("spList"));
    root->addWidget(p.list, 1);
    QObject::connect(p.find, &QPushButton::clicked, frm, frm->Slot("btnFind_Click", refresh));
    QObject::connect(p.sel, &QPushButton::clicked, frm, frm->Slot("btnSel_Click", choose));
    QObject::connect(p.close, &QPushButton::clicked, frm, [frm] { frm->Unload(); });
    WireChoiceList(frm, p.list, "spList_DblClick", "spList_KeyDown", choose);
    return p;
}

void HandleKeys(TaskForm* frm, int* key, int shift, const FindPrintExcel& k)
{
    if (shift != 0)
        return;
    // Function key codes run on from F1, so F1 + 2 is F3, F1 + 6 is F7 and F1 + 7 is F8.
    if (*key == VbKeys::F1 + 2) {
        *key = 0;
        frm->Guarded("btnFind_Click", k.find);
    } else if (*key == VbKeys::F1 + 6) {
        *key = 0;
        frm->Guarded("btnPrint_Click", k.print);
    } else if (*key == VbKeys::F1 + 7) {
        *key = 0;
        frm->Guarded("btnExcel_Click", k.excel);
    }
}

void ClickKeys(int* key, int shift, QWidget* f3Focus, std::initializer_list<std::pair<int, QPushButton*>> buttons)
{
    if (shift != 0)
        return;
    if (f3Focus && *key == VbKeys::F1 + 2) {
        *key = 0;
        f3Focus->setFocus();
        return;
    }
    // The pair holds the F number itself: 5 gives F1 + 4, which is F5. A disabled button ignores
    // click, yet its key is still eaten; the first pair that fits wins.
    for (const auto& [f, b] : buttons)
        if (*key == VbKeys::F1 + f - 1) {
            *key = 0;
            b->click();
            return;
        }
}
}
