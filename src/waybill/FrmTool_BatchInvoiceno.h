#pragma once
// "체결번호 일괄처리": the courier's copy of the courier sheet read back; its
// waybill numbers ("체결번호") go into the sales lines and packages by their
// booking numbers ("구분번호"), every row not written is logged and the
// run's problem lines are kept for the import log viewer.
#include "ui/grid/TaskForm.h"

class ImportFrame;
class QComboBox;

class FrmTool_BatchInvoiceno : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_BatchInvoiceno(QWidget* parent = nullptr);

    ImportFrame* Frame() const { return m_frame; }
    QComboBox* cmbColumn(int i) const;

    void ImportExl_Invoiceno(bool checkOnly);

protected:
    void Form_Load() override;

private:
    void RestoreColumnMap();

    ImportFrame* m_frame = nullptr;
    int m_set = 0;
};
