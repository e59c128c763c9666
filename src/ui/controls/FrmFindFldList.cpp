#include "ui/controls/FrmFindFldList.h"

#include "core/db/modDBMS_comn.h"
#include "ui/controls/HCCombo.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modVerifyRule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kConfig = QStringLiteral("Config");
}

FrmFindFldList::FrmFindFldList(QWidget* parent)
    : TaskForm(QStringLiteral("FrmFindFldList"), Kind::Dialog, parent),
      m_list(new QListWidget(this)), m_cmbOP(new QComboBox(this)),
      m_chkAll(new QCheckBox(QStringLiteral("전체(&A)"), this)),
      m_btnClose(new QPushButton(QStringLiteral("닫기 &C"), this))
{
    SetCaption(QStringLiteral("검색범위 선택"));
    m_list->setObjectName(QStringLiteral("lstFindFld"));
    m_cmbOP->setObjectName(QStringLiteral("cmbFindOP"));
    m_chkAll->setObjectName(QStringLiteral("chkAll"));
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_list);
    lay->addWidget(m_cmbOP);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_chkAll);
    bottom->addStretch();
    bottom->addWidget(m_btnClose);
    lay->addLayout(bottom);
    resize(260, 320);

    modDBMS_comn::FillFindModeCombo(m_cmbOP, 0);
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        tickChanged(m_list->row(it));
    });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int) {
        if (shown()) showCurrentMode();
    });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem*) {
        if (shown()) showCurrentMode();
    });
    connect(m_cmbOP, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FrmFindFldList::modePicked);
    connect(m_chkAll, &QCheckBox::stateChanged, this, &FrmFindFldList::allClicked);
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Hide(); });
}

QString FrmFindFldList::settingKey(int i) const
{
    return m_parent + QLatin1Char('_') + QString::number(i);
}

void FrmFindFldList::AddFItem(const QString& caption, const QString& FieldName, const QString& opsql)
{
    auto* it = new QListWidgetItem(caption);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
    m_cols << FieldName;
    m_modes << opsql;
    m_list->addItem(it);
}

bool FrmFindFldList::IsTicked(int i) const
{
    const QListWidgetItem* it = m_list->item(i);
    return it && it->checkState() == Qt::Checked;
}

void FrmFindFldList::setTick(int i, bool on)
{
    if (QListWidgetItem* it = m_list->item(i))
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void FrmFindFldList::SelDefFItem(short Index)
{
    if (Index < 0 || Index >= FieldCount())
        return;
    if (VbSettings::GetSetting(modMain::AppTitle, kConfig, settingKey(Index)).isEmpty())
        setTick(Index, true);
}

void FrmFindFldList::ReadSetting()
{
    bool all = true;
    for (int i = 0; i < FieldCount(); ++i) {
        if (VbSettings::GetSetting(modMain::AppTitle, kConfig, settingKey(i), QStringLiteral("0")) ==
            QLatin1String("1"))
            setTick(i, true);
        const QString op =
            VbSettings::GetSetting(modMain::AppTitle, kConfig, settingKey(i) + QStringLiteral("_OP"));
        if (!op.isEmpty())
            m_modes[i] = op;
        all = all && IsTicked(i);
    }
    m_chkAll->setCheckState(all ? Qt::Checked : Qt::Unchecked);
}

short FrmFindFldList::SelCount() const
{
    short n = 0;
    for (int i = 0; i < FieldCount(); ++i)
        if (IsTicked(i))
            ++n;
    return n;
}

QString FrmFindFldList::GetSQL(const QString& sFindWd) const
{
    QString s;
    for (int i = 0; i < FieldCount(); ++i) {
        if (!IsTicked(i))
            continue;
        const QString& mode = m_modes[i];
        if (mode != QLatin1String("*s*") && mode != QLatin1String("s*") && mode != QLatin1String("*s") &&
            mode != QLatin1String("=")) {
            // A mode edited into the settings store: GetFindOper reports it, and
            // the field is left out rather than joining a bare column or " OR ".
            modDBMS_comn::GetFindOper(mode, sFindWd);
            continue;
        }
        if (!s.isEmpty())
            s += QStringLiteral(" OR ");
        QString word = sFindWd;
        const QString col = m_cols[i].toLower();
        if ((col.contains(QLatin1String("hpno")) || col.contains(QLatin1String("telno"))) &&
            sFindWd.size() >= 5) {
            // Phone numbers are stored with dashes: search the dashed form.
            QString local;
            const QString dashed = modVerifyRule::MyFormatTelNo(sFindWd, local);
            if (dashed.size() >= 5)
                word = dashed;
        }
        // GetFindCond takes the mode from the first three characters of a combo item.
        s += modDBMS_comn::GetFindCond(m_cols[i], word, mode.leftJustified(3, QLatin1Char(' ')));
    }
    return s;
}

void FrmFindFldList::tickChanged(int i)
{
    if (i < 0 || !shown())
        return;
    VbSettings::SaveSetting(modMain::AppTitle, kConfig, settingKey(i),
                            IsTicked(i) ? QStringLiteral("1") : QStringLiteral("0"));
}

void FrmFindFldList::allClicked(int state)
{
    if (!shown() || state == Qt::PartiallyChecked)
        return;
    for (int i = 0; i < FieldCount(); ++i) {
        const bool on = state == Qt::Checked;
        if (IsTicked(i) == on)
            tickChanged(i);   // unchanged ticks are stored as well
        else
            setTick(i, on);
    }
}

void FrmFindFldList::showCurrentMode()
{
    const int cur = m_list->currentRow();
    int pick = -1;
    if (cur >= 0)
        for (int k = 0; k < m_cmbOP->count(); ++k)
            if (m_cmbOP->itemText(k).left(3).trimmed() == m_modes.value(cur)) {
                pick = k;
                break;
            }
    m_guard = true;
    m_cmbOP->setCurrentIndex(pick);
    m_guard = false;
}

void FrmFindFldList::modePicked(int comboIndex)
{
    if (m_guard || !shown() || comboIndex < 0)
        return;
    const int cur = m_list->currentRow();
    if (cur < 0 || cur >= FieldCount())
        return;
    const QString mode = m_cmbOP->itemText(comboIndex).left(3).trimmed();
    VbSettings::SaveSetting(modMain::AppTitle, kConfig, settingKey(cur) + QStringLiteral("_OP"), mode);
    m_modes[cur] = mode;
}

void FrmFindFldList::showEvent(QShowEvent* e)
{
    TaskForm::showEvent(e);
    showCurrentMode();
}

void FrmFindFldList::changeEvent(QEvent* e)
{
    TaskForm::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        showCurrentMode();
}

void FrmFindFldList::Form_KeyDown(int* key, int)
{
    if (*key == 27) {
        *key = 0;
        Hide();
    }
}

void FrmFindFldList::Form_QueryUnload(int* cancel, int unloadMode)
{
    // The close box only hides it: the picker keeps the chooser and unloads it.
    if (unloadMode == UnloadByFrame) {
        *cancel = 1;
        Hide();
    }
}
