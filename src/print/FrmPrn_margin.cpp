#include "print/FrmPrn_margin.h"

#include "core/util/modMsgBox.h"
#include "print/FrmPrn_selPRT.h"
#include "print/PrnPrinters.h"
#include "print/PrnSettings.h"
#include "ui/grid/Twips.h"
#include "ui/grid/modMainLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
void place(QWidget* w, double l, double t, double wd, double h) { w->setGeometry(Twips::ToPixels(l, t, wd, h)); }

QLabel* label(QWidget* parent, const QString& text, double l, double t, double w, double h)
{
    auto* lb = new QLabel(text, parent);
    place(lb, l, t, w, h);
    return lb;
}
}

FrmPrn_margin::FrmPrn_margin(QWidget* parent)
    : TaskForm(QStringLiteral("FrmPrn_margin"), Kind::Dialog, parent), m_top(new QLineEdit(this)),
      m_left(new QLineEdit(this)), m_printer(new QLabel(this)), m_info(new QLabel(this)),
      m_setup(new QPushButton(QStringLiteral("프린터선택(&P)"), this)),
      m_ok(new QPushButton(QStringLiteral("확인 &O"), this)), m_cancel(new QPushButton(QStringLiteral("취소 &C"), this))
{
    SetCaption(QStringLiteral("여백설정"));
    m_top->setObjectName(QStringLiteral("txtTop"));
    m_left->setObjectName(QStringLiteral("txtLeft"));
    m_printer->setObjectName(QStringLiteral("lblPrinter"));
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_setup->setObjectName(QStringLiteral("btnPrnterSetup"));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    label(this, QStringLiteral("위쪽여백"), 240, 200, 1000, 300);
    place(m_top, 1300, 170, 1100, 330);
    label(this, QStringLiteral("cm"), 2460, 200, 400, 300);
    label(this, QStringLiteral("왼쪽여백"), 240, 620, 1000, 300);
    place(m_left, 1300, 590, 1100, 330);
    label(this, QStringLiteral("cm"), 2460, 620, 400, 300);
    place(m_info, 3000, 100, 4300, 1900);
    m_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_info->setFrameShape(QFrame::StyledPanel);
    place(m_printer, 240, 2120, 5200, 300);
    place(m_setup, 240, 2520, 1600, 420);
    place(m_ok, 4700, 2520, 1260, 420);
    place(m_cancel, 6040, 2520, 1260, 420);
    SetWidth(7560);
    SetHeight(3500);
    connect(m_ok, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { OK(); }));
    connect(m_cancel, &QPushButton::clicked, this, Slot("btnCancel_Click", [this] { Unload(); }));
    connect(m_setup, &QPushButton::clicked, this, Slot("btnPrnterSetup_Click", [this] { ChoosePrinter(); }));
}

void FrmPrn_margin::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_info->setText(QStringList{QString(), QStringLiteral("  * 위쪽여백 : 위로 이동   → 현재보다 작은값"),
                                QStringLiteral("               아래로 이동 → 현재보다 큰값"), QString(),
                                QStringLiteral("  * 왼쪽여백 : 좌로 이동   → 현재보다 작은값"),
                                QStringLiteral("               우로 이동   → 현재보다 큰값"), QString(),
                                QStringLiteral("  * 마이너스(-)와 소수점도 설정가능")}
                        .join(QLatin1Char('\n')));
}

void FrmPrn_margin::InitForm(short PrnKind)
{
    m_kindNo = PrnKind;
    m_kind = PrnSettings::KindName(PrnKind);
    SetCaption(m_kind + QStringLiteral(" 여백설정"));
    const bool withPrinter = PrnKind == PrnSettings::DM || PrnKind == PrnSettings::A4;
    m_printer->setVisible(withPrinter);
    m_setup->setVisible(withPrinter);
    auto fill = [&](QLineEdit* box, QChar side) {
        const QString stored = PrnSettings::MarginText(m_kind, side).trimmed();
        box->setText(!stored.isEmpty() ? stored : PrnSettings::NumberText(PrnSettings::DefaultMargin(PrnKind, side)));
    };
    fill(m_top, QLatin1Char('T'));
    fill(m_left, QLatin1Char('L'));
    DispDestPrinter();
}

void FrmPrn_margin::DispDestPrinter()
{
    Guarded("DispDestPrinter", [&] {
        QString name = PrnSettings::Printer(m_kind);
        if (name.isEmpty() && PrnPrinters::AnyInstalled())
            name = PrnPrinters::Current();
        m_printer->setText(QStringLiteral("프린터: ") + name);
    });
}

void FrmPrn_margin::OK()
{
    double top = 0, left = 0;
    if (!PrnSettings::ParseNumber(m_top->text().trimmed(), &top) ||
        !PrnSettings::ParseNumber(m_left->text().trimmed(), &left)) {
        modMsgBox::MsgInfo(QStringLiteral("여백은 숫자만 입력가능합니다."));
        m_top->setFocus();
        return;
    }
    PrnSettings::SetMargin(m_kind, QLatin1Char('T'), top);
    PrnSettings::SetMargin(m_kind, QLatin1Char('L'), left);
    modTindrel::ShowFloatNotice(QStringLiteral("여백설정이 적용 되었습니다."), 500);
    Unload();
}

void FrmPrn_margin::ChoosePrinter()
{
    QPointer<FrmPrn_selPRT> f = new FrmPrn_selPRT;
    f->Load();
    f->InitForm(PrnSettings::A4);
    f->ShowModal(this);
    if (f)
        f->Unload();
    DispDestPrinter();
}
