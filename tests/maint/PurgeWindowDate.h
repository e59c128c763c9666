#pragma once
// The purge window loaded and shown, the cut-off 2024-01-01 typed into its
// date box as a user types it.
#include "maint/FrmTool_ClearPart.h"
#include "ui/controls/HCDate.h"
#include <QLineEdit>
#include <QTest>

inline void OpenWithCutOff(FrmTool_ClearPart* f)
{
    f->Load();
    f->Show();
    QLineEdit* date = f->hdDate->meDate();
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("20240101"));
}
