#pragma once
// The product and customer import window of the tests, driven as a user
// drives it: the path typed and loaded, the run pressed and its questions
// answered. Header only, for the import tests.
#include "import/FrmTool_ImpData.h"
#include "import/ImportFrame.h"
#include "import/SheetFiles.h"
#include "support/SheetImportFixture.h"
#include "ui/grid/fpSpread.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

constexpr int Yes = modMsgBox::AnsYes, No = modMsgBox::AnsNo;

class ImportWindowTest : public SheetImportTest<FrmTool_ImpData> {
protected:
    FrmTool_ImpData* open(int type)
    {
        m_win = new FrmTool_ImpData;
        m_win->Load();
        m_win->SetDataType(type);
        m_win->Show();
        return m_win;
    }
    QString file(const QString& name)
    {
        m_files << SheetFiles::TempPath(name);
        return m_files.last();
    }
    // Types the path and presses "불러오기".
    void load(const QString& path)
    {
        m_win->Frame()->txtPathExcel()->setText(path);
        QTest::mouseClick(m_win->Frame()->btnFileLoad(), Qt::LeftButton);
    }
    void run(std::initializer_list<int> answers)
    {
        TestEnv::Clear();
        TestEnv::QueueAnswers(answers);
        QTest::mouseClick(m_win->Frame()->btnImport(), Qt::LeftButton);
    }
    QString log() const { return m_win->Frame()->LogText(); }
    bool bold(int row) const { return m_win->Frame()->spList()->CellFontBold(1, row); }
    void assign(int set, int field, const QString& header)
    {
        QComboBox* c = m_win->Frame()->Combo(set, field);
        c->setCurrentIndex(c->findText(header));
    }
};

using P = FrmTool_ImpData;
