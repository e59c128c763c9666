/*
 * Edits the top and left margin of one document kind and, for two of the kinds, shows and chooses
 * its printer. InitForm must run before the other actions, because the kind name it keeps in
 * m_kind is the key under which margins and printer are read and stored. OK checks both boxes,
 * saves them and closes.
 */
#include "print/FrmPrn_margin.h"

#include "core/util/modMsgBox.h"
#include "print/PrnPrinters.h"
#include "print/PrnSettings.h"
#include "ui/grid/Twips.h"

#include <QLabel>
#include <QLineEdit>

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
    : MarginDialog(QStringLiteral("FrmPrn_margin"), parent), m_top(new QLineEdit(this)),
      m_left(new QLineEdit(this)), m_printer(new QLabel(this)), m_info(new QLabel(this))
{
    AddButtons(240, 4700, 6040, 2520);
    SetCaption(QStringLiteral("여백설정"));
    m_top->setObjectName(QStringLiteral("txtTop"));
    m_left->setObjectName(QStringLiteral("txtLeft"));
    m_printer->setObjectName(QStringLiteral("lblPrinter"));
    m_info->setObjectName(QStringLiteral("lblInfo"));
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
    SetWidth(7560);
    SetHeight(3500);
}

void FrmPrn_margin::Form_Load()
{
    // The base class does its own loading first, then the help text is filled in.
    MarginDialog::Form_Load();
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
    // The printer label and its setup button appear together, only for DM and A4.
    m_printer->setVisible(withPrinter);
    btnPrnterSetup()->setVisible(withPrinter);
    auto fill = [&](QLineEdit* box, QChar side) {
        // The test is on the text, not the number, so a stored "0" is kept and only a blank entry
        // falls back to the kind's default.
        const QString stored = PrnSettings::MarginText(m_kind, side).trimmed();
        box->setText(!stored.isEmpty() ? stored : PrnSettings::NumberText(PrnSettings::DefaultMargin(PrnKind, side)));
    };
    fill(m_top, QLatin1Char('T'));
    fill(m_left, QLatin1Char('L'));
    // Comes after m_kind is set, since the printer is looked up by that name.
    DispDestPrinter();
}

void FrmPrn_margin::DispDestPrinter()
{
    Guarded("DispDestPrinter", [&] {
        QString name = PrnSettings::Printer(m_kind);
        // With no printer stored for the kind, the current one is shown. If none is installed
        // either, the label keeps only its prefix.
        if (name.isEmpty() && PrnPrinters::AnyInstalled())
            name = PrnPrinters::Current();
        m_printer->setText(QStringLiteral("프린터: ") + name);
    });
}

void FrmPrn_margin::OK()
{
    double top = 0, left = 0;
    // Both values are parsed before the first SetMargin, so a bad left margin cannot leave a new
    // top margin saved alone.
    if (!PrnSettings::ParseNumber(m_top->text().trimmed(), &top) ||
        !PrnSettings::ParseNumber(m_left->text().trimmed(), &left)) {
        modMsgBox::MsgInfo(QStringLiteral("여백은 숫자만 입력가능합니다."));
        m_top->setFocus();
        return;
    }
    // The side letters must match those InitForm reads with, or the saved value would not come
    // back.
    PrnSettings::SetMargin(m_kind, QLatin1Char('T'), top);
    PrnSettings::SetMargin(m_kind, QLatin1Char('L'), left);
    modTindrel::ShowFloatNotice(QStringLiteral("여백설정이 적용 되었습니다."), 500);
    Unload();
}

void FrmPrn_margin::ChoosePrinter()
{
    // The base call has to come first, so that the label is read again after the choice.
    MarginDialog::ChoosePrinter();
    DispDestPrinter();
}
