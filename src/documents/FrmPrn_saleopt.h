#pragma once
// "거래명세표 발행 환경설정": the layout, supplier site, seal, printer and
// margins and about forty options of statement printing, each a setting of
// section "Config" written the moment its control changes while the dialog
// is visible. Result: 0 cancelled, 1 issue and print, 2 issue without printing.
#include "ui/grid/TaskForm.h"

#include <QHash>

class HCCombo;
class HCDate;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmPrn_saleopt : public TaskForm {
    Q_OBJECT
public:
    explicit FrmPrn_saleopt(QWidget* parent = nullptr);

    int Result() const { return m_result; }

    // Check boxes by their control names ("chkSeal", "ChkNonKum", ...).
    QCheckBox* Check(const QString& name) const { return m_checks.value(name); }
    QComboBox* cmbPaperStyle() const { return m_paper; }
    QComboBox* cmbPrnCode() const { return m_prnCode; }
    QComboBox* cmbFontSize() const { return m_fontSize; }
    QComboBox* cmbTotPrnPage() const { return m_totPage; }
    QRadioButton* optPrevBalance(int i) const { return m_prevBal[i]; }
    HCCombo* hcmbBPlace() const { return m_site; }
    HCDate* hdDate() const { return m_date; }
    QLineEdit* htNormLen() const { return m_normLen; }
    QLineEdit* htBBookNo() const { return m_bookNo; }
    QLineEdit* txtMoneySign() const { return m_money; }
    QPushButton* cmdMoneySign(int i) const { return m_moneyBtn[i]; }
    QPushButton* btnPrint() const { return m_print; }
    QPushButton* btnClose() const { return m_close; }
    QPushButton* btnIgnorePrint() const { return m_ignore; }
    QPushButton* btnWhoUseSetUp() const { return m_whoUse; }
    QLabel* Label2() const { return m_printerLabel; }

    // The layout rows of the list as offered now: (text, mode), -1 for separators.
    static QList<QPair<QString, int>> LayoutRows();
    // Selects the row of a layout mode; false when it is not offered.
    bool SelectMode(int mode);

    void btnPrint_Click();
    void btnIgnorePrint_Click();
    // Validates and stores the size width; false (after the box) for a bad one.
    bool SaveNormLen();

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showSealBig();
    void deleteSeal();

private:
    struct CheckDef;
    void paperChosen(int index);
    void applyDependencies();
    void loadSeal();
    void showPrinter();
    void chooseSeal();
    QCheckBox* addCheck(const CheckDef& d, QWidget* parent);

    // The window filters every event of the program from its construction on.
    bool m_built = false;
    int m_result = 0;
    bool m_loading = false;
    QHash<QString, QCheckBox*> m_checks;
    QHash<QCheckBox*, QString> m_keys;
    QComboBox* m_paper;
    QComboBox* m_prnCode;
    QComboBox* m_fontSize;
    QComboBox* m_totPage;
    QRadioButton* m_prevBal[2];
    HCCombo* m_site;
    HCDate* m_date;
    QLineEdit* m_normLen;
    QLineEdit* m_bookNo;
    QLineEdit* m_money;
    QPushButton* m_moneyBtn[4];
    QPushButton* m_print;
    QPushButton* m_close;
    QPushButton* m_ignore;
    QPushButton* m_note;
    QPushButton* m_margin;
    QPushButton* m_printer;
    QPushButton* m_seal;
    QPushButton* m_paperSample;
    QPushButton* m_whoUse;
    QPushButton* m_title;
    QLabel* m_printerLabel;
    QLabel* m_sealPic;
    QLabel* m_sealBig;  // the seal at full size, shown over the panel by a click on the thumbnail
    QString m_sealPath;
    bool m_bookNoChanged = false;
};
