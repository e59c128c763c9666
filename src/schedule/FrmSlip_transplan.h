#pragma once
// "이식관리": which patient each implanted product unit went into, typed and
// changed in the grid like the after-service jobs. The patient's
// registration number is stored sealed and shown in full only with its right.
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"

#include <QHash>

class HCTerm;
class HCText;
class QPushButton;
class fpSpread;
class ucFindBox;

namespace ImplantCol {
enum : int { SDate = 1, STime, PCode, PName, Serial, DrName, Part, PatName, PatId, PatAddr, PatTel, Used, Code, Count = Code };
}

class FrmSlip_transplan : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_transplan(QWidget* parent = nullptr);

    void Refresh_Sheet();
    void AddNewRow();
    void RecDelete();
    // The voucher's line: its product in the product box, and the list of it.
    Q_INVOKABLE void ShowProduct(const QString& pcode);
    long GetRowCode(int row) const;

    fpSpread* spList() const { return m_sp; }
    HCTerm* hmDate() const { return m_hmDate; }
    ucFindBox* fbProd() const { return m_fbProd; }
    HCText* htField(int) const { return m_htField; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void spreadDesign();
    bool isEntryRow(int row) const;
    void editMode(int col, int row, int mode, bool changed);
    bool store(int row, int col, bool fresh);

    QString m_sOldText;
    QStringList m_oldRow;
    bool m_bEnterKey = false;
    bool m_mayReadId = false;
    // The stored (sealed) numbers of the listed rows, by record code.
    QHash<long, QString> m_storedId;
    FormKit::Place m_place;

    QWidget* m_pnlTop;
    HCTerm* m_hmDate;
    ucFindBox* m_fbProd;
    HCText* m_htField;
    QPushButton* m_btnQuery;
    QPushButton* m_btnClose;
    QPushButton* m_btnRecDel;
    QPushButton* m_btnPrint;
    QPushButton* m_btnExcel;
    fpSpread* m_sp;
};
