/*
 * Stores one special price for a product, either for a single customer or for the customers of a
 * group, on the sales or the purchase side. The constructor builds the controls, Form_Load sets
 * their first filters, and btnSave_Click checks the input and asks before it calls ProcSave, which
 * turns the choice into a customer query and saves row by row. side() is what the customer filter,
 * the query, the stored price and the list window share, so 1 (sales) and 0 (purchase) must mean
 * the same in all of them.
 */
#include "import/FrmTool_SpecialPrice.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Trans_Price.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "masters/MasterOpen.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FrmTool_SpecialPrice::FrmTool_SpecialPrice(QWidget* parent)
    : TaskForm(QStringLiteral("FrmTool_SpecialPrice"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("특별단가 등록"));
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("구분:"), this), 0, 0);
    auto* sides = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    // Sales stands first on screen, yet each button is kept at the index of its side value, which
    // side() and the object names rely on.
    for (int i : {1, 0}) {
        m_side[i] = new QRadioButton(i == 1 ? QStringLiteral("매출") : QStringLiteral("매입"), this);
        m_side[i]->setObjectName(QStringLiteral("optSaleBuy_%1").arg(i));
        group->addButton(m_side[i], i);
        sides->addWidget(m_side[i]);
    }
    sides->addStretch();
    // Checked before the toggled handlers are connected, so they don't run here; Form_Load sets
    // the matching filter "1" itself.
    m_side[1]->setChecked(true);
    g->addLayout(sides, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("상품:"), this), 1, 0);
    m_fbProd = new ucFindBox(this);
    m_fbProd->setObjectName(QStringLiteral("fbProd"));
    m_fbProd->SetFindType(1);
    g->addWidget(m_fbProd, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("거래처:"), this), 2, 0);
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    g->addWidget(m_fbCust, 2, 1);
    m_cboGroup = new QComboBox(this);
    m_cboGroup->setObjectName(QStringLiteral("cboGroup"));
    g->addWidget(m_cboGroup, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("단가:"), this), 3, 0);
    m_price = new HCText(this);
    m_price->setObjectName(QStringLiteral("htPrice_0"));
    m_price->SetAcceptType(1);
    m_price->SetShowSeparate(true);
    m_price->SetText(QStringLiteral("0"));
    g->addWidget(m_price, 3, 1);
    root->addLayout(g);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    root->addWidget(m_progress);
    auto* bar = new QHBoxLayout;
    m_btnSave = new QPushButton(QStringLiteral("저장 F2"), this);
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnList = new QPushButton(QStringLiteral("저장목록"), this);
    m_btnList->setObjectName(QStringLiteral("btnList"));
    m_btnClose = new QPushButton(QStringLiteral("닫기"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    bar->addStretch();
    for (QPushButton* b : {m_btnSave, m_btnList, m_btnClose}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    root->addLayout(bar);

    for (QRadioButton* b : m_side)
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // A switch fires toggled twice, once for the button going off and once for the one
            // going on; only the second may act. The customer text is then emptied, as a customer
            // picked for the old side need not belong to the new one.
            if (!on)
                return;
            m_fbCust->SetFilterVal(QString::number(side()));
            m_fbCust->SetText(QString());
        });
    connect(m_btnSave, &QPushButton::clicked, this, Slot("btnSave_Click", [this] { btnSave_Click(); }));
    connect(m_btnList, &QPushButton::clicked, this, Slot("btnList_Click", [this] { btnList_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    resize(520, 240);
}

int FrmTool_SpecialPrice::side() const { return m_side[0]->isChecked() ? 0 : 1; }

void FrmTool_SpecialPrice::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_fbCust->SetFilterVal(QStringLiteral("1"));
    m_fbCust->SetText(QString());
    m_fbProd->SetText(QString());
    m_price->SetDecPlace(short(modMain::PriceDecimals));
    modMain::FillCustGroupCombo(m_cboGroup, 0, true);
}

void FrmTool_SpecialPrice::Form_KeyDown(int* key, int shift)
{
    // F1 + 1 is F2, the key named on the save button, and it counts only without Shift, Ctrl or
    // Alt. The key is set to 0 before the save opens its boxes.
    if (*key == VbKeys::F1 + 1 && shift == 0) {
        *key = 0;
        Guarded("btnSave_Click", [this] { btnSave_Click(); });
    }
}

void FrmTool_SpecialPrice::btnSave_Click()
{
    using namespace modMsgBox;
    if (m_fbProd->CODE().isEmpty()) {
        MsgInfo(QStringLiteral("상품이 입력되지 않았습니다."));
        m_fbProd->setFocus();
        return;
    }
    // A customer or a group is enough. Index 0 of the group combo, like -1 for no choice, counts
    // as no group. ProcSave relies on this test: with neither given, its query would take every
    // customer of the side.
    if (m_fbCust->CODE().isEmpty() && m_cboGroup->currentIndex() <= 0) {
        MsgInfo(QStringLiteral("거래처가 입력되지 않았습니다.\n거래처명 또는 그룹을 입력하세요."));
        m_fbCust->setFocus();
        return;
    }
    // Zero is a permitted price but needs its own yes, since the box starts at "0" and a forgotten
    // price looks just the same.
    if (VbVal(m_price->Text()) == 0 && MsgYesNo(QStringLiteral("단가를 정말 0으로 수정하시겠습니까?"), {}, false) != AnsYes)
        return;
    if (MsgYesNo(QStringLiteral("정말 저장하시겠습니까?"), {}, false) != AnsYes)
        return;
    ProcSave();
}

void FrmTool_SpecialPrice::ProcSave()
{
    const int s = side();
    // Customers with part 2 belong to both sides: side 0 finds parts 0 and 2, side 1 finds parts 1
    // and 2. A customer code wins over a group when both are filled in.
    QString sql = QStringLiteral("SELECT code FROM customer WHERE (part = 2 OR part = ?)");
    SqlValues v{s};
    if (!m_fbCust->CODE().isEmpty()) {
        sql += QStringLiteral(" AND code = ?");
        v.push_back(m_fbCust->CODE());
    } else if (m_cboGroup->currentIndex() > 0) {
        sql += QStringLiteral(" AND gcode = ?");
        v.push_back(m_cboGroup->currentData().toInt());
    }
    SqlResult q = modMySQL_Func::Query(sql, v);
    if (q.Failed())
        q.Report("ProcSave", ErrObjKind::Form, Name());
    if (q.Empty()) {
        modMsgBox::MsgInfo(QStringLiteral("조건에 해당되는 거래처가 하나도 없습니다."));
        return;
    }
    // The result has at least one row here, which matters because a range of 0 to 0 would turn the
    // bar into a busy indicator.
    m_progress->setRange(0, q.RowCount());
    m_progress->setValue(0);
    // Read once, so the rows of one save share a date even when it runs past midnight.
    const QString today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    int saved = 0, failed = 0;
    for (const SqlRow& r : q.Rows()) {
        const double price = VbVal(m_price->Text());
        // A failed customer is counted and the loop goes on: 10 customers with 2 failures end with
        // 8 saved, and the box names both numbers.
        if (modMain_SQL_Trans::SaveSpecialPrice(today, price, m_fbProd->CODE(), r.Text(0), s))
            ++saved;
        else
            ++failed;
        m_progress->setValue(m_progress->value() + 1);
    }
    // Only what was written counts as saved.
    QString msg = QString::number(saved) + QStringLiteral("건의 자료가 저장되었습니다.");
    if (failed > 0)
        msg += QStringLiteral("\n%1건은 저장하지 못했습니다.").arg(failed);
    modMsgBox::MsgInfo(msg);
}

void FrmTool_SpecialPrice::btnList_Click()
{
    const bool buy = side() == 0;
    const QString right = buy ? QStringLiteral("FRMRPT_SPEC_PRICE_B") : QStringLiteral("FRMRPT_SPEC_PRICE_S");
    const QString title = buy ? QStringLiteral("특별단가리스트(매입)") : QStringLiteral("특별단가리스트(매출)");
    if (!modMain_SQL::PassAuthority(right, title))
        return;
    const QString name = QStringLiteral("FrmRPT_spec_price");
    // A list already open is unloaded first, so the window InitForm is called on below is a new
    // one set to the present side.
    if (TaskForm* old = FormRegistry::Find(name))
        old->Unload();
    TaskForm* list = MasterOpen::Window(name);
    if (!list)
        return;
    // Called by name at run time, so InitForm must stay invokable with exactly (int, bool); the
    // compiler would not notice a changed signature.
    QMetaObject::invokeMethod(list, "InitForm", Q_ARG(int, side()), Q_ARG(bool, false));
    modFrmCtrl::FormFocus(list);
}
