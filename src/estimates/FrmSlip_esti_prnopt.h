#pragma once
// "견적서 인쇄옵션": the workstation's estimate print settings (form kind,
// size, barcode, number, year-month dates, supplier, title, font size)
// and the supplier's seal picture, whose path alone is stored.
#include "ui/grid/TaskForm.h"
#include <QImage>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace EstiPrnKeys {
// Settings of the estimate print: section and key.
QString Get(const char* section, const char* key, const char* def);
void Set(const char* section, const char* key, const QString& value);
inline constexpr const char* kForm = "Config_Form";
inline constexpr const char* kConfig = "Config";
// Loads the picture of a stored seal path; an empty path empties it, a
// missing file leaves it. False when the file could not be read.
bool LoadSeal(const QString& path, QImage& picture);
}

class FrmSlip_esti_prnopt : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_esti_prnopt(QWidget* parent = nullptr);

    void btnOK_Click();
    void btnMargin_Click();
    void cmdSeal_Click();
    // The Delete key on the enlarged seal.
    void DeleteSeal();
    void LoadSealImg();

    QRadioButton* optForm(int i) const { return m_optForm[i]; }
    QRadioButton* opTitle(int i) const { return m_opTitle[i]; }
    QCheckBox* chkPrnNorm() const { return m_chk[0]; }
    QCheckBox* chkPrnBCode() const { return m_chk[1]; }
    QCheckBox* chkPrnNo() const { return m_chk[2]; }
    QCheckBox* chkPrnDate() const { return m_chk[3]; }
    QCheckBox* chkPrnComp() const { return m_chk[4]; }
    QLineEdit* htTitle() const { return m_htTitle; }
    QComboBox* cmbFontSize() const { return m_cmbFontSize; }
    const QImage& picSign() const { return m_picSign; }

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QRadioButton* m_optForm[2] = {};
    QRadioButton* m_opTitle[2] = {};
    QCheckBox* m_chk[5] = {};
    QLineEdit* m_htTitle = nullptr;
    QComboBox* m_cmbFontSize = nullptr;
    QPushButton *m_btnMargin = nullptr, *m_btnOK = nullptr, *m_btnCancel = nullptr, *m_cmdSeal = nullptr;
    QLabel *m_imgPic = nullptr, *m_picSignBox = nullptr;
    QImage m_picSign;
};
