#pragma once
// "주소검색": the road-name address search over the province files, with the
// download panel that fetches them. The postcode buttons of the editors
// reach it through modMy_Function::FindZipCode.
#include "core/db/AdoConnection.h"
#include "core/db/Recordset.h"
#include "address/RoadPost.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/modMy_Function.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class fpSpread;

class frmZipcode : public TaskForm, public modMy_Function::IZipcodeForm {
    Q_OBJECT
public:
    explicit frmZipcode(QWidget* parent = nullptr);
    ~frmZipcode() override;

    int InitForm(const QString& sData) override;
    QString Post() const override { return m_post; }
    QString Addr() const override { return m_head + QLatin1Char(' ') + m_detail; }
    QString Addr_s() const { return m_detail; }

    // The search of the current tab, as the search buttons start it.
    void btnQuery_Click();
    void btnSel_Click();
    void btnDBUpdate_Click();
    void cmdDownloadStart_Click();
    void cmdExit_Click();
    void chkAreaDBAll_Click();
    void cmbSiDo_Click();
    // Access files the firm already has (stem + ".mdb", or the lot-number
    // file "dbPost.mdb"), each made into its SQLite file; a summary box
    // names every file that could not be taken.
    void ImportMdbFiles(const QStringList& paths);

    QTabWidget* SSTab1() const { return m_tab; }
    QLineEdit* txtDong() const { return m_txtDong; }
    QLineEdit* txtJibunNo() const { return m_txtJibunNo; }
    QLineEdit* txtRoad() const { return m_txtRoad; }
    QLineEdit* txtBildingNo() const { return m_txtBildingNo; }
    QComboBox* cmbSiDo() const { return m_cmbSiDo; }
    QComboBox* cmbSiGunGu() const { return m_cmbSiGunGu; }
    fpSpread* spList() const { return m_spList; }
    QLabel* lblRoadCount() const { return m_lblRoadCount; }
    QFrame* sspRoadDBUpdate() const { return m_panel; }
    QCheckBox* chkAreaDB(int i) const { return m_chkAreaDB[size_t(i)]; }
    QCheckBox* chkAreaDBAll() const { return m_chkAll; }
    QProgressBar* RoadPostProgressBar() const { return m_progress; }
    QLabel* sspDownloadMessage() const { return m_downloadMsg; }
    // An open connection of the province's slot (tests).
    bool SlotOpen(int index) const;

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_KeyDown(int* key, int shift) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void SetupGrid();
    void FillSiDoData();
    void FillSiGunGuData();
    void ApplyTabLayout();
    void TabChanged(int tab);
    void StartSearch();
    void SearchAddress(const QString& stem);
    void SearchRegion(const QString& stem, int index);
    // False when the query failed (the slot is emptied).
    bool LoadRegionRows(const QString& stem, int index, bool append);
    bool OpenPostQuery(AdoConnection* conn, RecordsetPtr& rs, const QString& sql, const QVariantList& values,
                       bool& old);
    bool IsOldPostDb(AdoConnection* conn);
    void OpenRegionDb(const QString& stem, int index);
    void CloseRegionDbs();
    bool TakeChosenRow(int row);
    void SaveTabSetting();
    void ResetDownloadPanel();
    void MarkInstalledRegions(bool ticked);
    bool AnyRegionChecked() const;
    void ShowPanel(bool on);
    QString CurrentWord() const;
    void UpdateCount();

    std::array<std::unique_ptr<AdoConnection>, RoadPost::kRegions> m_slots;
    RecordsetPtr m_rs;
    QString m_post, m_head, m_detail;
    bool m_settingTab = false;

    QTabWidget* m_tab;
    QLineEdit *m_txtDong, *m_txtJibunNo, *m_txtRoad, *m_txtBildingNo;
    QPushButton *m_btnQuery0, *m_btnQuery1;
    QComboBox *m_cmbSiDo, *m_cmbSiGunGu;
    QLabel* m_link;
    fpSpread* m_spList;
    QLabel* m_lblRoadCount;
    QPushButton *m_btnSel, *m_btnClose, *m_btnDBUpdate;
    QFrame* m_panel;
    std::array<QCheckBox*, RoadPost::kRegions> m_chkAreaDB{};
    QCheckBox* m_chkAll;
    QProgressBar* m_progress;
    QPushButton *m_cmdDownloadStart, *m_cmdExit, *m_cmdImportMdb;
    QLabel* m_downloadMsg;
};
