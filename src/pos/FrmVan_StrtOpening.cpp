#include "pos/FrmVan_StrtOpening.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "core/util/modVerifyRule.h"
#include "pos/VanRecord.h"
#include "pos/modVan.h"
#include "ui/controls/HCText.h"
#include "ui/grid/SSPanel.h"
#include "ui/grid/Twips.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kKindKey = QStringLiteral("VAN구분");
}

FrmVan_StrtOpening::FrmVan_StrtOpening(QWidget* parent)
    : TaskForm(QStringLiteral("FrmVan_StrtOpening"), Kind::Dialog, parent),
      m_save(new QPushButton(QStringLiteral("등록 F2"), this)), m_close(new QPushButton(QStringLiteral("닫기 &C"), this))
{
    SetCaption(QStringLiteral("단말기 사용등록"));
    const QString captions[] = {QStringLiteral("단말기번호"), QStringLiteral("사업자No"), QStringLiteral("D  D  D")};
    const double widths[] = {1800, 1800, 700};
    for (int i = 0; i < 3; ++i) {
        auto* label = new SSPanel(captions[i], this);
        label->setObjectName(QStringLiteral("pnlLabel%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        m_fields[i] = new HCText(this);
        m_fields[i]->setObjectName(QStringLiteral("txtField%1").arg(i));
        const double top = 150 + i * 420;
        label->setGeometry(Twips::ToPixels(150, top, 1200, 360));
        m_fields[i]->setGeometry(Twips::ToPixels(1380, top, widths[i], 360));
    }
    m_fields[1]->txtBox()->installEventFilter(this);

    auto* lineLabel = new SSPanel(QStringLiteral("직통/내선"), this);
    lineLabel->setObjectName(QStringLiteral("pnlLabel3"));
    lineLabel->setAlignment(Qt::AlignCenter);
    lineLabel->setGeometry(Twips::ToPixels(150, 1410, 1200, 360));
    auto* group = new QButtonGroup(this);
    m_line[0] = new QRadioButton(QStringLiteral("직통"), this);
    m_line[1] = new QRadioButton(QStringLiteral("내선"), this);
    for (int i = 0; i < 2; ++i) {
        m_line[i]->setObjectName(QStringLiteral("opLine%1").arg(i));
        group->addButton(m_line[i], i);
        m_line[i]->setGeometry(Twips::ToPixels(1420 + i * 900, 1410, 860, 360));
    }

    m_save->setObjectName(QStringLiteral("btnSave"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_save->setAutoDefault(false);
    m_close->setAutoDefault(false);
    m_save->setGeometry(Twips::ToPixels(1380, 1950, 1100, 400));
    m_close->setGeometry(Twips::ToPixels(2520, 1950, 1100, 400));
    SetWidth(3960);
    SetHeight(2900);
    connect(m_save, &QPushButton::clicked, this, Slot("btnSave_Click", [this] { btnSave_Click(); }));
    connect(m_close, &QPushButton::clicked, this, Slot("btnClose_Click", [this] { btnClose_Click(); }));
}

void FrmVan_StrtOpening::Form_Load()
{
    modMain::InitFormLook(this, true);
    SetKeyToTab(true);
    ClearFields();
}

void FrmVan_StrtOpening::ClearFields()
{
    for (HCText* f : m_fields)
        f->SetText(QString());
    m_line[0]->setChecked(true);
}

void FrmVan_StrtOpening::SetFormMode(const QString& sDanNo, const QString& sWorkNum, const QString& sDDD)
{
    if (!sDanNo.isEmpty())
        m_fields[0]->SetText(sDanNo);
    if (!sWorkNum.isEmpty()) {
        m_fields[1]->SetText(sWorkNum);
        txtField_LostFocus(1);
    }
    if (!sDDD.isEmpty())
        m_fields[2]->SetText(sDDD);
}

void FrmVan_StrtOpening::Form_KeyDown(int* key, int shift)
{
    if (*key == 113 && shift == 0) {  // F2
        *key = 0;
        Guarded("btnSave_Click", [this] { btnSave_Click(); });
    }
}

bool FrmVan_StrtOpening::eventFilter(QObject* o, QEvent* e)
{
    if (m_fields[1] && o == m_fields[1]->txtBox() && e->type() == QEvent::FocusOut)
        Guarded("txtField_LostFocus", [this] { txtField_LostFocus(1); });
    return TaskForm::eventFilter(o, e);
}

void FrmVan_StrtOpening::txtField_LostFocus(int index)
{
    if (index != 1)
        return;
    HCText* f = m_fields[1];
    const QString t = f->Text();
    if (!t.isEmpty() && !modVerifyRule::BizNo_Check(t)) {
        modMsgBox::MsgInfo(QStringLiteral("유효한 사업자등록 번호가 아닙니다."));
        f->txtBox()->setFocus();
        return;
    }
    if (t.size() == 10)
        f->SetText(t.left(3).trimmed() + QLatin1Char('-') + t.mid(3, 2).trimmed() + QLatin1Char('-') +
                   t.right(5).trimmed());
}

QString FrmVan_StrtOpening::OpeningText()
{
    QString biz = m_fields[1]->Text();
    biz.remove(QLatin1Char('-'));
    VanRecord r;
    r.Fixed(QStringLiteral("0200")).Fixed(QStringLiteral("90"));
    r.Left(m_fields[0]->Text(), 8, QStringLiteral("단말기번호"));
    r.Left(biz, 10, QStringLiteral("사업자등록번호"));
    r.Fixed(m_line[1]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    r.Left(m_fields[2]->Text(), 3, QStringLiteral("DDD"));
    if (r.Ok())
        return r.Text();
    // A cut value would open another terminal: nothing is sent.
    modMsgBox::MsgInfo(r.Reason());
    return {};
}

void FrmVan_StrtOpening::btnSave_Click()
{
    if (modFrmCtrl::CheckRequired(m_fields[0]->txtBox(), QStringLiteral("단말기번호")) ||
        modFrmCtrl::CheckRequired(m_fields[1]->txtBox(), QStringLiteral("사업자등록번호")) ||
        modFrmCtrl::CheckRequired(m_fields[2]->txtBox(), QStringLiteral("DDD")))
        return;
    SendOpening();
}

bool FrmVan_StrtOpening::SendOpening()
{
    modVan::ClearVanData();
    const QString text = OpeningText();
    if (text.isEmpty())
        return false;
    const QString before =
        QString::number(int(VbVal(VbSettings::GetSetting(modVan::kCommonApp, modVan::kVanSection, kKindKey))));
    VbSettings::SaveSetting(modVan::kCommonApp, modVan::kVanSection, kKindKey, QStringLiteral("3"));
    modVan::VanReqText = text;
    bool ok = false;
    try {
        ok = modVan::VanRequest(modVan::TranOpening);
    } catch (...) {
        VbSettings::SaveSetting(modVan::kCommonApp, modVan::kVanSection, kKindKey, before);
        throw;
    }
    VbSettings::SaveSetting(modVan::kCommonApp, modVan::kVanSection, kKindKey, before);
    if (ok) {
        modTindrel::ShowFloatNotice(QStringLiteral("개시거래가 정상적으로 요청되었습니다"), 500);
        Unload();
    }
    return ok;
}

void FrmVan_StrtOpening::btnClose_Click() { Unload(); }
