/*
 * Holds two separate dialogs for product prices. The first works on a product open in a
 * MasterEditorForm: SetEditor loads its base price and two percentages, fieldChanged previews the
 * resulting prices, and btnOK_Click puts everything back into the editor's fields without touching
 * the database. The second lists the branches and has PriceRules copy the head office's prices to
 * the selected ones.
 */
#include "prices/PriceDialogs.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "prices/PriceRules.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCText.h"
#include "ui/controls/MasterData.h"
#include "ui/controls/MasterForms.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modMainLook.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------- base price

FrmProd_save_price2::FrmProd_save_price2(QWidget* parent)
    : TaskForm(QStringLiteral("FrmProd_save_price2"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("기준단가 관리"));
    auto* root = new QVBoxLayout(this);
    m_lblProdName = new QLabel(QStringLiteral("상품명"), this);
    root->addWidget(m_lblProdName);
    auto* grid = new QGridLayout;
    const QString labels[] = {QStringLiteral("기준단가:"), QStringLiteral("매입가율:"), QStringLiteral("매출가율:")};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(labels[i], this), i, 0);
        m_htField[i] = new HCText(this);
        m_htField[i]->setObjectName(QStringLiteral("htField%1").arg(i));
        grid->addWidget(m_htField[i], i, 1);
        // Field 0 is the base price and gets no result label, so code that uses m_lblPrice has to
        // start at index 1.
        if (i > 0) {
            grid->addWidget(new QLabel(QStringLiteral("%"), this), i, 2);
            m_lblPrice[i] = new QLabel(QStringLiteral("(0)"), this);
            grid->addWidget(m_lblPrice[i], i, 3);
        }
        connect(m_htField[i], &HCText::Change, this, [this, i] { fieldChanged(i); });
    }
    root->addLayout(grid);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    m_btnOK = CtlCommon::BarButton(this, bottom, QStringLiteral("확인 &O"));
    m_btnCancel = CtlCommon::BarButton(this, bottom, QStringLiteral("취소 &C"));
    root->addLayout(bottom);
    resize(300, 170);
    connect(m_btnOK, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { btnOK_Click(); }));
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

// The percentage is added on top of the base: 20 on 1500 gives 300 + 1500 = 1800, and -10 gives
// 1350. An empty percentage counts as 0 and returns the base, rounded to no decimals.
double FrmProd_save_price2::Derived(double p, double b)
{
    return modMath::RoundNum(p / 100.0 * b + b, 0);
}

// Has to be called before the dialog is of use. If the widget is not a MasterEditorForm, m_editor
// is null and OK only closes the dialog.
void FrmProd_save_price2::SetEditor(QWidget* editor)
{
    m_editor = qobject_cast<MasterEditorForm*>(editor);
    if (!m_editor)
        return;
    m_lblProdName->setText(modBasic::MakeNameNorm(m_editor->htField(2)->Text(), m_editor->htField(3)->Text()));
    // Editor fields 16, 17 and 18 are the base price, purchase percentage and sale percentage, in
    // the order of this dialog's fields. btnOK_Click writes back by the same offset.
    for (int i = 0; i < 3; ++i)
        m_htField[i]->SetText(m_editor->htField(16 + i)->Text());
    fieldChanged(0);
}

// A change of the base price (0) refreshes both results, a change of a percentage only its own.
// With a base of 0 the labels stay as they are.
void FrmProd_save_price2::fieldChanged(int i)
{
    const double base = VbVal(m_htField[0]->Text());
    if (base == 0)
        return;
    for (int k = 1; k <= 2; ++k)
        if (i == 0 || i == k)
            m_lblPrice[k]->setText(QStringLiteral("(") +
                                   modBasic::FormatDecNum(Derived(VbVal(m_htField[k]->Text()), base),
                                                          modMain::PriceDecimals, true, true) +
                                   QStringLiteral(")"));
}

void FrmProd_save_price2::btnOK_Click()
{
    if (m_editor) {
        for (int i = 0; i < 3; ++i)
            m_editor->htField(16 + i)->SetText(m_htField[i]->Text());
        const double base = VbVal(m_htField[0]->Text());
        // Without a base price there is nothing to derive from, so the editor's purchase and sale
        // prices keep their values.
        if (base != 0) {
            // The 'f' format with 0 decimals writes all digits; the default format would turn
            // 1234567 into 1.23457e+06.
            m_editor->htField(4)->SetText(QString::number(Derived(VbVal(m_htField[1]->Text()), base), 'f', 0));
            m_editor->htField(5)->SetText(QString::number(Derived(VbVal(m_htField[2]->Text()), base), 'f', 0));
        }
    }
    Unload();
}

// ---------------------------------------------------------------- price copy to branches

FrmProd_OCopy::FrmProd_OCopy(QWidget* parent) : TaskForm(QStringLiteral("FrmProd_OCopy"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("본사/지사간 단가복사"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("◈ 본사에 등록된 모든상품의 단가를 지사로 복사합니다."), this));
    root->addWidget(new QLabel(QStringLiteral("- 처리후 복원은 불가능하니 신중히 처리바랍니다."), this));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    root->addWidget(m_list, 1);
    m_chkAll = new QCheckBox(QStringLiteral("전체선택"), this);
    m_chkAll->setObjectName(QStringLiteral("chkAll"));
    root->addWidget(m_chkAll);
    m_chkBaseApply = new QCheckBox(QStringLiteral("기초재고 단가에도 반영"), this);
    m_chkBaseApply->setObjectName(QStringLiteral("chkBaseApply"));
    root->addWidget(m_chkBaseApply);
    auto* bottom = new QHBoxLayout;
    m_btnCopy[0] = CtlCommon::BarButton(this, bottom, QStringLiteral("그대로 복사"));
    m_btnCopy[1] = CtlCommon::BarButton(this, bottom, QStringLiteral("매출가->매입가"));
    bottom->addStretch();
    m_btnClose = CtlCommon::BarButton(this, bottom, QStringLiteral("닫기 &C"));
    root->addLayout(bottom);
    resize(360, 420);
    // The button's index is also the copy mode: 0 copies both prices as they are, 1 turns the head
    // office's sale price into the branch's purchase price.
    for (int k = 0; k < 2; ++k)
        connect(m_btnCopy[k], &QPushButton::clicked, this, Slot("btnCopy_Click", [this, k] { btnCopy_Click(k); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // Uses clicked, which setChecked in code does not emit, so only the user's own click selects
    // or clears the whole list.
    connect(m_chkAll, &QCheckBox::clicked, this, [this](bool on) {
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setSelected(on);
    });
    connect(m_chkBaseApply, &QCheckBox::clicked, this, [this](bool on) {
        if (m_ready)
            VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"),
                                    QStringLiteral("본사지사단가복사_기초재고단가반영"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

void FrmProd_OCopy::Form_Load()
{
    m_ready = false;
    modMain::InitFormLook(this, true);
    m_chkBaseApply->setChecked(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"),
                                                      QStringLiteral("본사지사단가복사_기초재고단가반영"),
                                                      QStringLiteral("0")) == QLatin1String("1"));
    m_list->clear();
    // Office 1 is the source of the copy and therefore must not be offered as a target.
    const MasterRows q = MasterData::Query(QStringLiteral("SELECT code, compname FROM office WHERE code <> 1 ORDER BY compname"));
    for (int r = 0; r < q.Count(); ++r) {
        auto* item = new QListWidgetItem(q.Value(r, QStringLiteral("compname")), m_list);
        // The list is sorted by name, so a row's position says nothing about its office;
        // btnCopy_Click reads the code from here.
        item->setData(Qt::UserRole, int(VbVal(q.Value(r, QStringLiteral("code")))));
    }
    m_ready = true;
    // A failed query also yields no rows, and must not be reported as if no branch were
    // registered.
    if (q.Count() == 0 && !q.Failed())
        modMsgBox::MsgInfo(QStringLiteral("등록된 지사가 없습니다.\n\n사업장(지사)관리에서 지사를 등록후 사용하세요."));
}

// Collects the office codes of the selected rows and asks before it copies. The dialog stays open
// after success and failure alike, so another copy can follow.
void FrmProd_OCopy::btnCopy_Click(int k)
{
    QList<int> sites;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            sites << m_list->item(i)->data(Qt::UserRole).toInt();
    if (sites.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("복사할 지사들을 선택하세요."));
        m_list->setFocus();
        return;
    }
    const QString what = k == 0 ? QStringLiteral("본사의 매입가, 매출가를 지사에 그대로 복사합니다.")
                                : QStringLiteral("본사의 매출가를 지사의 매입가로 복사합니다.");
    if (modMsgBox::MsgYesNo(what + QStringLiteral("\n\n정말 처리하시겠습니까?"), AppEnv::AppTitle(), false) != modMsgBox::AnsYes)
        return;
    const PriceRules::Counts c = PriceRules::CopyPricesToBranches(sites, k, m_chkBaseApply->isChecked());
    // The counts mean something only after a commit, so this is tested before the number of
    // changed products is shown.
    if (!c.committed) {
        modMsgBox::MsgWarn(QStringLiteral("단가를 복사하지 못했습니다. 지사의 단가는 바뀌지 않았습니다."));
        return;
    }
    modMsgBox::MsgInfo(QStringLiteral("자료복사가 완료되었습니다.\n\n변경된 상품: %1건").arg(c.changed));
}
