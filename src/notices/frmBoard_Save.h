#pragma once
// The editor of one notice of the board: its period, text, the "stop
// showing at start" and "shown first" marks; the author is the user who
// wrote it and stays so when another user edits it.
#include "ui/controls/MasterForms.h"

class HCTerm;
class QLabel;
class QPlainTextEdit;

class frmBoard_Save : public MasterEditorForm {
    Q_OBJECT
public:
    explicit frmBoard_Save(QWidget* parent = nullptr);
    void SetFormMode(int Mode, QWidget* Frm, const QString& param) override;
    // The notice's code: the edited one, or the one the database gave a new notice.
    long g_nCode() const { return Code().toLong(); }
    QString AuthorName() const;

    HCTerm* htDate() const { return m_htDate; }
    QPlainTextEdit* txtBigo() const { return m_txtBigo; }

protected:
    void ClearFields() override;
    bool BeforeSave() override;
    void ExtraColumns(MasterRecord& r) const override;
    void ShowExtra(const MasterRecord& r) override;
    void LoadedColumns(MasterRecord& loaded, const MasterRecord& row) const override;
    void InsertColumns(QStringList& columns, MasterValues& values) const override;

private:
    HCTerm* m_htDate = nullptr;
    QPlainTextEdit* m_txtBigo = nullptr;
    QLabel* m_pnlInfo = nullptr;
};
