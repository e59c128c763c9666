#pragma once
// The fixture of the voucher and market import tests: the firm, a fixed
// clock, the sheets they write and the windows they open.
#include "import/ImportFrame.h"
#include "import/SheetFiles.h"
#include "core/util/Clock.h"
#include "support/SheetImportFixture.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

class VimportTest : public SheetImportTest<TaskForm> {
protected:
    static constexpr int Yes = modMsgBox::AnsYes, No = modMsgBox::AnsNo;
    QString sheet(const QString& name, const std::vector<QStringList>& rows)
    {
        m_files << SheetFiles::TempPath(name);
        EXPECT_TRUE(SheetFiles::WriteXlsx(m_files.last(), {{QStringLiteral("S"), rows}}));
        return m_files.last();
    }
    // Answers the boxes in order and presses the button.
    void press(QPushButton* b, std::initializer_list<int> answers)
    {
        TestEnv::Clear();
        TestEnv::QueueAnswers(answers);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void assign(ImportFrame* f, int field, const QString& header)
    {
        QComboBox* c = f->Combo(0, field);
        c->setCurrentIndex(c->findText(header));
    }
    static bool bold(ImportFrame* f, int row) { return f->spList()->CellFontBold(1, row); }
};
