/*
 * Edits one account with a name and a section chosen from a combo box. The setup describes the
 * fields and makes the combo, and the base class does the loading and saving. ExtraColumns and
 * ShowExtra carry the section between the combo and the record, with the combo's index as the
 * stored value.
 */
#include "masters/FrmAcnt_save.h"

#include <QComboBox>
#include <QKeyEvent>

namespace {
using F = MasterEditorForm::Field;
MasterEditorForm::Setup setup()
{
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("accounts");
    s.entity = QStringLiteral("계정");
    s.nameCaption = QStringLiteral("계정명");
    s.code = MasterEditorForm::CodeKind::Database;
    // Field number -1 marks a row without a numbered text field; its control is made by the
    // function below.
    F gubun{-1, QStringLiteral("*구    분")};
    gubun.control = [](QWidget* parent) -> QWidget* {
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("cboGubun"));
        // The order is part of the stored data: index 0 is written as section 0 and index 1 as
        // section 1. FrmAcnt_sel reads the same two values, so a new entry may only go at the end.
        c->addItems({QStringLiteral("수입"), QStringLiteral("지출")});
        return c;
    };
    s.fields = {F{1, QStringLiteral("*계 정 명"), QStringLiteral("name"), 50}, gubun};
    s.required = {{1, QStringLiteral("계정명")}};
    s.noChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    return s;
}
}

FrmAcnt_save::FrmAcnt_save(QWidget* parent)
    : MasterEditorForm(QStringLiteral("FrmAcnt_save"), QStringLiteral("계정등록 및 수정"), setup(), parent)
{
    // The base constructor has already built the rows from the setup, so the combo exists here.
    // The name must equal the one set in setup(), or the pointer is null and the next line
    // crashes.
    m_cboGubun = findChild<QComboBox*>(QStringLiteral("cboGubun"));
    m_cboGubun->installEventFilter(this);
}

void FrmAcnt_save::Form_Load()
{
    // A new account starts as an expense. This is set before the base loads, so that it cannot
    // overwrite a record shown during that load.
    m_cboGubun->setCurrentIndex(1);
    MasterEditorForm::Form_Load();
}

bool FrmAcnt_save::eventFilter(QObject* o, QEvent* e)
{
    // Enter and Right go on, Left goes back, as in the other fields.
    if (o == m_cboGubun && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Right) {
            focusNextChild();
            // Returning true keeps the key from the combo, which would otherwise change its choice
            // on Left or Right.
            return true;
        }
        if (k == Qt::Key_Left) {
            focusPreviousChild();
            return true;
        }
    }
    return MasterEditorForm::eventFilter(o, e);
}

void FrmAcnt_save::ExtraColumns(MasterRecord& r) const
{
    // With nothing chosen the index is -1, which is stored as 0.
    r.insert(QStringLiteral("section"), QString::number(std::max(0, m_cboGubun->currentIndex())));
}

void FrmAcnt_save::ShowExtra(const MasterRecord& r)
{
    // An empty or unreadable section converts to 0 and shows the first entry; any number but 0
    // shows the second.
    m_cboGubun->setCurrentIndex(r.value(QStringLiteral("section")).toInt() == 0 ? 0 : 1);
}
