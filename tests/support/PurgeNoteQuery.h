#pragma once
// The note a report window shows under its list after the clerk's F5 over
// a period (the frame's period box, or the daily sheet's two days), every
// question of the query answered [예]; empty when it shows none.
#include "support/TestEnv.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/TaskForm.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

inline QString PurgeNoteAfterQuery(TaskForm* w, const QString& from, const QString& to)
{
    if (auto* day = w->findChild<HCDateBase*>(QStringLiteral("hcDate0"))) {
        day->SetText(from);
        w->findChild<HCDateBase*>(QStringLiteral("hcDate1"))->SetText(to);
    } else if (auto* term = w->findChild<HCTerm*>(QStringLiteral("hmDate"))) {
        term->SetText1(from);
        term->SetText2(to);
    } else {
        ADD_FAILURE() << "no period box";
    }
    if (auto* term = w->findChild<QCheckBox*>(QStringLiteral("chkTerm")))
        term->setChecked(true);
    TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsYes});
    QTest::keyClick(w, Qt::Key_F5);
    QApplication::processEvents();
    auto* note = w->findChild<QLabel*>(QStringLiteral("lblPurged"));
    if (!note) {
        ADD_FAILURE() << "no note under the list";
        return QString();
    }
    return note->isVisible() ? note->text() : QString();
}
