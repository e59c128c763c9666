#pragma once
// What the settings windows told the user, for the tests of both windows.
#include "support/TestEnv.h"
#include "ui/grid/TaskForm.h"
#include <QStringList>

namespace settingstest {
inline const QString kSaved = QStringLiteral("자료가 저장되었습니다.");

// Whether a floating notice said exactly this.
inline bool Notice(const QString& text)
{
    for (const auto& n : TestEnv::Notices())
        if (n.text == text)
            return true;
    return false;
}

// The information boxes shown, in order.
inline QStringList Infos()
{
    QStringList out;
    for (const auto& b : TestEnv::Boxes())
        if ((b.style & 0x70) == modMsgBox::StyleInformation)
            out << b.prompt;
    return out;
}

// A sales voucher window that is open while the settings are applied.
inline TaskForm* OpenVoucher()
{
    auto* v = new TaskForm(QStringLiteral("FrmSlip_sale"));
    v->Load();
    return v;
}
}
