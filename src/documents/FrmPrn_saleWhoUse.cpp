/*
 * Edits the number of statement copies and one label for each copy, with grid row n standing for
 * copy n and for the setting key that ends in n. Form_Load reads the count, falls back to two
 * default copies and fills the grid. From then on a new count refills the grid from the settings,
 * and an edited label is stored as its cell leaves edit mode. m_loading keeps values set during
 * the load from being stored again or answered with a message.
 */
#include "documents/FrmPrn_saleWhoUse.h"

#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kApp = QStringLiteral("노르할공통");
const QString kSection = QStringLiteral("양식인쇄");
const QString kCount = QStringLiteral("명세표A4반_인쇄부수");
QString labelKey(int n) { return QStringLiteral("명세표A4반_WHO_USE") + QString::number(n); }
QString get(const QString& key) { return VbSettings::GetSetting(kApp, kSection, key); }
void put(const QString& key, const QString& v) { VbSettings::SaveSetting(kApp, kSection, key, v); }
// Resets the count and the first two labels only; labels stored for copies 3 and up stay and show
// again when the count is raised.
void writeDefaults()
{
    put(kCount, QStringLiteral("2"));
    put(labelKey(1), QStringLiteral("(공급자 보관용)"));
    put(labelKey(2), QStringLiteral("(공급받는자 보관용)"));
}
}

FrmPrn_saleWhoUse::FrmPrn_saleWhoUse(QWidget* parent)
    : TaskForm(QStringLiteral("FrmPrn_saleWhoUse"), Kind::Dialog, parent), m_count(new QLineEdit(this)),
      m_list(new fpSpread(this)), m_default(new QPushButton(QStringLiteral("기본값"), this)),
      m_close(new QPushButton(QStringLiteral("닫기 &C"), this))
{
    SetCaption(QStringLiteral("받는자 설정"));
    m_count->setObjectName(QStringLiteral("txtBu"));
    m_list->setObjectName(QStringLiteral("spList"));
    m_default->setObjectName(QStringLiteral("btnDefault"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_count->setMaxLength(1);
    m_count->setFixedWidth(40);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("발행부수:"), this));
    top->addWidget(m_count);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_default);
    bottom->addWidget(m_close);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(m_list, 1);
    lay->addLayout(bottom);
    resize(320, 300);
    connect(m_count, &QLineEdit::textChanged, this, Slot("txtBu_Change", [this](const QString& t) { countChanged(t); }));
    connect(m_default, &QPushButton::clicked, this, Slot("btnDefault_Click", [this] { btnDefault_Click(); }));
    connect(m_close, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_list, &fpSpread::EditModeChanged, this, [this](int col, int row, int mode, bool changed) {
        if (mode == 0 && changed && col == 1 && row >= 1)
            put(labelKey(row), m_list->GetText(1, row));
    });
}

void FrmPrn_saleWhoUse::Form_Load()
{
    m_loading = true;
    modMain::InitFormLook(this, true);
    m_list->SetMaxCols(1);
    m_list->SetText(1, 0, QStringLiteral("받는자명"));
    m_list->SetColWidth(1, 30);
    modSpread60::CommonSpreadDesign(m_list, false, true, true, true, true);
    int n = int(VbVal(get(kCount)));
    // A count below 2 is replaced in the settings too, so the labels of rows 1 and 2 are there
    // before fill reads them.
    if (n < 2) {
        writeDefaults();
        n = 2;
    }
    m_count->setText(QString::number(n));
    fill(n);
    m_loading = false;
}

void FrmPrn_saleWhoUse::fill(int n)
{
    m_list->SetMaxRows(0);
    m_list->SetMaxRows(n);
    for (int i = 1; i <= n; ++i)
        m_list->SetText(1, i, get(labelKey(i)));
}

void FrmPrn_saleWhoUse::countChanged(const QString& text)
{
    // Empty or non-numeric text converts to 0 and is treated like 1: the message appears and the
    // stored count stays. Typing 3 fills three rows and stores 3.
    const int n = text.trimmed().toInt();
    if (n > 1) {
        fill(n);
        if (!m_loading && isVisible())
            put(kCount, QString::number(n));
        return;
    }
    if (m_loading)
        return;
    modMsgBox::MsgInfo(QStringLiteral("최소 2부이상만 가능합니다."));
    m_count->setFocus();
}

void FrmPrn_saleWhoUse::btnDefault_Click()
{
    if (modMsgBox::MsgYesNo(QStringLiteral("받는자 정보를 기본값으로 변경하시겠습니까?"), {}, false) != modMsgBox::AnsYes)
        return;
    writeDefaults();
    // Setting the same text again emits no textChanged, so with 2 already shown the grid is
    // refilled here; otherwise setText reaches fill through countChanged.
    if (m_count->text() == QLatin1String("2"))
        fill(2);
    else
        m_count->setText(QStringLiteral("2"));
    modTindrel::ShowFloatNotice(QStringLiteral("기본값으로 수정되었습니다."), 500);
}
