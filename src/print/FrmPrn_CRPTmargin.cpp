/*
 * Edits the four margins and the skip-preview choice stored under one report key. InitForm has to
 * run first: it remembers the key and loads the boxes, and OK writes them back under that same key
 * and closes. The boxes are held in the order top, left, right, bottom, which the constructor,
 * InitForm and OK all rely on.
 */
#include "print/FrmPrn_CRPTmargin.h"

#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "print/PrnSettings.h"
#include "ui/grid/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
void place(QWidget* w, double l, double t, double wd, double h) { w->setGeometry(Twips::ToPixels(l, t, wd, h)); }
}

FrmPrn_CRPTmargin::FrmPrn_CRPTmargin(QWidget* parent)
    : MarginDialog(QStringLiteral("FrmPrn_CRPTmargin"), parent),
      m_skip(new QCheckBox(QStringLiteral("미리보기 생략"), this))
{
    AddButtons(120, 2340, 3660, 2420);
    SetCaption(QStringLiteral("리포트 설정"));
    auto* frame = new QGroupBox(QStringLiteral("사용자 정의 여백 (단위: cm)"), this);
    place(frame, 120, 80, 4800, 1500);
    const QString labels[4] = {QStringLiteral("(위쪽)"), QStringLiteral("(왼쪽)"), QStringLiteral("(오른쪽)"),
                               QStringLiteral("(아래쪽)")};
    const char* names[4] = {"txtTop", "txtLeft", "txtRight", "txtBottom"};
    for (int i = 0; i < 4; ++i) {
        // Two columns and two rows: i = 3 gives l = 2540 and t = 880, so its box lands at 3340,
        // 770 inside the frame.
        const double l = 240 + (i % 2) * 2300, t = 380 + (i / 2) * 500;
        auto* lb = new QLabel(labels[i], frame);
        place(lb, l - 120, t - 80, 900, 300);
        m_margin[i] = new QLineEdit(QStringLiteral("0"), frame);
        m_margin[i]->setObjectName(QString::fromLatin1(names[i]));
        place(m_margin[i], l + 800, t - 110, 1100, 330);
    }
    auto* note = new QLabel(QStringLiteral("* 값이 0인 경우 기본여백이 적용됩니다."), this);
    place(note, 120, 1660, 4800, 300);
    m_skip->setObjectName(QStringLiteral("chkSkipPreview"));
    place(m_skip, 120, 2000, 2400, 300);
    SetWidth(5160);
    SetHeight(3400);
}

void FrmPrn_CRPTmargin::InitForm(const QString& sKey)
{
    m_key = sKey;
    const PrnSettings::ReportSetting s = PrnSettings::Report(sKey);
    // Must keep the order of the names in the constructor, or a margin would show in the wrong
    // box.
    const double v[4] = {s.top, s.left, s.right, s.bottom};
    for (int i = 0; i < 4; ++i)
        m_margin[i]->setText(PrnSettings::NumberText(v[i]));
    m_skip->setChecked(s.skipPreview);
}

void FrmPrn_CRPTmargin::OK()
{
    PrnSettings::ReportSetting s;
    // Parsed before anything is stored, so a refusal leaves the saved setting as it was and the
    // dialog open.
    if (!PrnSettings::ParseNumber(m_margin[0]->text().trimmed(), &s.top) ||
        !PrnSettings::ParseNumber(m_margin[1]->text().trimmed(), &s.left)) {
        modMsgBox::MsgInfo(QStringLiteral("여백은 숫자만 입력가능합니다."));
        m_margin[0]->setFocus();
        return;
    }
    s.right = VbVal(m_margin[2]->text());
    s.bottom = VbVal(m_margin[3]->text());
    s.skipPreview = m_skip->isChecked();
    PrnSettings::SetReport(m_key, s);
    modTindrel::ShowFloatNotice(QStringLiteral("여백설정이 적용 되었습니다."), 500);
    Unload();
}
