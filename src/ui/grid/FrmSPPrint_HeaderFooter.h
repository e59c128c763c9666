#pragma once
// Editor of the page header and footer of the current grid print: nine
// lines of left, centre and right texts, a font per text and page numbers.
// It reads and writes the grid's print header and footer codes; the settings
// store is not touched.
#include "ui/grid/SpreadPrint.h"
#include "ui/grid/TaskForm.h"
#include <functional>

class fpSpread;
class QPushButton;
class QRadioButton;

class FrmSPPrint_HeaderFooter : public TaskForm {
    Q_OBJECT
public:
    FrmSPPrint_HeaderFooter();

    void SaveConfiguration();
    void InitSpread();
    QString GetCellData(int col, int line);
    void GetHeaderDetail(const QString& detailtext);
    void AddCellData(int col);

    fpSpread* fpSpread1;
    QRadioButton* Option3[2];  // "Header Text", "FooterText"
    QPushButton* Command3;     // save
    QPushButton* Command4;     // "Reset Text"
    QPushButton* Command5;     // "기본값"
    QPushButton* Command1;     // "OK"
    QPushButton* Command2;     // "Cancel"

    void Option3_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    // Font button of column 2, 4 or 6 on a line.
    void FontButton_Click(int col, int line);
    // Right click on the highlighted cell.
    void fpSpread1_RightClick(int clickType, int col, int row);

    bool IsPageNumberCell(int col, int line) const;
    HeaderCodes::Font CellFont(int col, int line) const { return m_cellFont[line][col]; }

    // Tests: picks a font instead of the platform's font dialog; false = cancelled.
    using FontChooser = std::function<bool(HeaderCodes::Font&)>;
    static void SetFontChooser(FontChooser f);

protected:
    void Form_Load() override;

private:
    void setPageCell(int col, int line, bool on);
    void setCellFont(int col, int line, const HeaderCodes::Font& f);
    int m_line = 1, m_col = 1;
    HeaderCodes::Font m_cellFont[10][7];
};
