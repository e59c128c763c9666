#pragma once
// "전표단가 일괄변경": new unit prices for purchase or sales lines already
// entered. Each changed line is written together with its balance change
// (and the special or site price when asked) in one transaction; lines of
// closed months and of other sites are left alone, and a delivery against
// a provisional sale moves no balance, as when it was entered. Every
// changed line is logged to a text file that opens when the run ends.
#include "ui/grid/TaskForm.h"
#include <functional>

class HCTerm;
class HCText;
class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class ucFindBox;

class FrmTool_EditPrice : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_EditPrice(QWidget* parent = nullptr);

    // Where the log of a run opens (the platform's text editor by default).
    using LogOpener = std::function<void(const QString& path)>;
    static void SetLogOpener(LogOpener f);

    QRadioButton* optSaleBuy(int i) const { return m_side[i]; }
    QRadioButton* optPrice(int i) const { return m_method[i]; }
    HCText* htPrice(int i) const { return m_price[i]; }
    HCTerm* htDate() const { return m_date; }
    ucFindBox* fbCust() const { return m_fbCust; }
    ucFindBox* fbProd() const { return m_fbProd; }
    QComboBox* cboGroup() const { return m_cboGroup; }
    QCheckBox* chkAllProd() const { return m_chkAllProd; }
    QCheckBox* chkToDayMsg() const { return m_chkToday; }
    QCheckBox* ChkSaveSPPrice() const { return m_chkSaveSP; }
    QCheckBox* ChkSaveBasePrice() const { return m_chkSaveBase; }
    QPushButton* btnStart() const { return m_btnStart; }
    // The log folder and the file name of the last run (without the side's word).
    QString LogPath() const { return m_sLogPath; }
    QString LogFile() const { return m_sLogFile; }

protected:
    void Form_Load() override;

private:
    void optPrice_Click(int index);
    void optSaleBuy_Click();
    void chkAllProd_Click();
    void btnStart_Click();
    void ProcStart();
    void WriteLog(const QString& line, int side);
    // One line of the side's log, as given.
    void writeLogLine(const QString& text, int side);
    void saveCheck(QCheckBox* box, const char* key);

    QRadioButton* m_side[2] = {};
    QRadioButton* m_method[3] = {};
    HCText* m_price[2] = {};
    HCTerm* m_date = nullptr;
    ucFindBox *m_fbCust = nullptr, *m_fbProd = nullptr;
    QComboBox* m_cboGroup = nullptr;
    QCheckBox *m_chkAllProd = nullptr, *m_chkToday = nullptr, *m_chkSaveSP = nullptr, *m_chkSaveBase = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton *m_btnStart = nullptr, *m_btnClose = nullptr;
    QString m_sLogPath, m_sLogFile;
    int m_nEditCount[2] = {0, 0};
    // Lines of the run left as they were: their discount would not fit the new price.
    int m_nLeftCount = 0;
    int m_nStaleCount = 0;  // lines changed or deleted elsewhere since they were read
    short m_iPrevMethod = 0;
    bool m_loading = false;
};
