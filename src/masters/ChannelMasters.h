#pragma once
// The shape shared by the sales-channel (market) and courier windows: a
// table whose row 1 stands for none, an editor of the name, a list and a
// picker that hands its choice to the market and courier lookup.
#include "ui/controls/MasterForms.h"

class QPushButton;

struct ChannelNames {
    QString table;    // "t_market"
    QString editor;   // "fBMarket_Save"
    QString list;     // "fBMarket_Admin"
    QString picker;   // "fBMarket_Search"
    QString title;    // "마켓등록": the editor's caption
    QString label;    // "마켓명": the name's caption
};

class ChannelEditor : public MasterEditorForm {
    Q_OBJECT
public:
    ChannelEditor(const ChannelNames& names, Setup setup, QWidget* parent = nullptr);
    void SetFormMode(int Mode, QWidget* Frm, const QString& param) override;
    // The continue box: shown only for a new record opened from the list,
    // ticked as this workstation last left it.
    void ApplyContinueBox();
    long g_iCode() const { return Code().toLong(); }
    QString NameText() const;
    const ChannelNames& Names() const { return m_names; }
    // The editor of the name ("*" + label), its code given by the database.
    static Setup NameSetup(const ChannelNames& names, const QString& caption);

protected:
    void Form_Load() override;
    void AfterSave() override;
    // Esc closes without saving; F2 saves from the save button.
    void Form_KeyDown(int* key, int shift) override;

private:
    bool CallerIs(const QString& name) const;

    ChannelNames m_names;
    QPointer<QWidget> m_opener;
};

class ChannelList : public MasterListForm {
    Q_OBJECT
public:
    ChannelList(const ChannelNames& names, const QString& caption, Setup setup, QWidget* parent = nullptr);
    bool RecDelete(int code) override;
    void btnRecDel_Click() override;
    // The list's common setup: the table as m, the name column first and
    // the hidden code in column codeCol.
    static Setup ListSetup(const QString& table, int codeCol);

protected:
    void ListConditions(QStringList& where, MasterValues& values) const override;
    void PrepareEditor(MasterEditorForm* ed, int mode) override;

private:
    ChannelNames m_names;
};

class ChannelPicker : public MasterPickerForm {
    Q_OBJECT
public:
    ChannelPicker(const ChannelNames& names, const QString& caption, Setup setup, QWidget* parent = nullptr);
    // Lists the names that contain the text (all for an empty text).
    void Refresh_Sheet(const QString& sTxt);
    int ColName() const { return 1; }
    int ColCode() const { return 2; }
    // The row's name and code into the lookup's result; the picker closes.
    void SelectRow(int row);
    void btnSel_Click() override;
    QPushButton* btnQuery() const { return m_btnQuery; }
    // Name (header) and hidden code of the table's rows but row 1.
    static Setup NameSetup(const QString& table, const QString& header, std::function<MasterEditorForm*()> editor);

protected:
    void Form_KeyDown(int* key, int shift) override;
    void PrepareEditor(MasterEditorForm* ed, int mode) override;

private:
    ChannelNames m_names;
    QPushButton* m_btnQuery = nullptr;
};

namespace ChannelMasters {
// The lookup of modMain_Search reaches the picker and the editor by name.
void RegisterLookup(const ChannelNames& names, std::function<ChannelPicker*()> picker,
                    std::function<ChannelEditor*()> editor);
}
