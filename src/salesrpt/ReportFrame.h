#pragma once
// The report window frame: a filter bar, one read-only grid, the query,
// print, export and close buttons, the keys F3 (period), F5 (query), F7
// (print) and F8 (export), the purchase or sales mode, the stored summary
// mode and charge kind, the saved position and column widths, the total row
// kept last across a header sort, and the export log. A report window states
// what is its own as parameters (FrameSetup) and a description of its list
// (ListReport, ReportEngine.h); the frame builds the conditions from the
// controls it shows (SaleRpt::Filter) and the engine draws the list.
//
//   class FrmRPT_x : public ReportFrame {
//   public:
//       FrmRPT_x() : ReportFrame(setup()) {}
//   protected:
//       static FrameSetup setup() {
//           FrameSetup s;
//           s.form = "FrmRPT_x";
//           s.titleSale = "X별 매출현황"; s.titleBuy = "X별 매입현황";
//           s.controls = FrameSetup::Period | FrameSetup::Cust | FrameSetup::Person | FrameSetup::Returns;
//           s.sumTypes = {"집계", "상세"}; s.sumTypeKey = "X별매출집계방법";
//           s.chargeKey = "X별매출_담당구분";
//           return s;
//       }
//       void InitSheet() override { SaleRpt::Design(spList(), columns(), false); }
//       SaleRpt::ListReport Describe() const override;   // statement, places, totals
//   };
//   // registered with FormRegistry::RegisterWithInit<FrmRPT_x>(InitKey<ModeStart>{"FrmRPT_x"})
//
// A window without modes (the books, the funds and order reports) leaves
// titleBuy empty and gets mode 1; one whose list is not a grouping of the
// voucher lines overrides FillSheet and draws its grid itself:
//
//   FrameSetup s;
//   s.form = "FrmRPT_fund_sum"; s.titleSale = "자금출납현황";
//   s.controls = FrameSetup::Period | FrameSetup::Site;
//   s.orientation = 1; s.margins[1] = 0.2; s.periodCaption = "기간"; s.noticeEmpty = false;
//   SaleRpt::Run FillSheet() override { ... return {true, rows}; }
//
// Other windows preset the controls by their names (hmDate, fbCust, fbProd,
// cmbBanpum with its property "Tag" = "SKIP_EVENT") or the property
// "ReturnFilter" (the returns item's text; it queries once the window shows
// unless the tag says to skip), then call Refresh_Sheet.
#include "salesrpt/ReportEngine.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/WindowStarts.h"
#include <QStringList>
#include <optional>

class HCCombo;
class QButtonGroup;
class QCheckBox;
class HCTerm;
class HCText;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class fpSpread;
class ucFindBox;

struct FrameSetup {
    enum Control : unsigned {
        Period = 1u << 0, Site = 1u << 1, SHouse = 1u << 2, Cust = 1u << 3, Project = 1u << 4, Person = 1u << 5,
        Prod = 1u << 6, PClass = 1u << 7, LoadPlace = 1u << 8, Memo = 1u << 9, TaxInvoice = 1u << 10,
        ProdVat = 1u << 11, Returns = 1u << 12, SumType = 1u << 13,
        // The filter bar of the model window.
        Model = Period | Site | SHouse | Cust | Project | Person | Prod | PClass | LoadPlace | Memo | TaxInvoice | ProdVat |
                Returns | SumType,
    };
    enum class PeriodStart { Today, ThisMonth, ThisYear };

    QString form;                 // the form name: layout, print set-up and registry key
    QString titleSale, titleBuy;  // titleBuy empty: a window without modes
    unsigned controls = Model;
    QString returnsLabel;         // a caption before the returns list ("반품구분:"), empty for none
    QString personLabel;          // a caption before the person box in place of the 담당/실적 list, empty for the list
    QString custLabel = QStringLiteral("거래처:");  // the caption before the customer box
    QStringList sumTypes;         // the items of the summary-mode list
    QString sumTypeKey;           // "Config" key of the summary mode
    QString chargeKey;            // "Config_Form" key of the charge kind
    PeriodStart period = PeriodStart::Today;
    bool headerSort = false;      // a header click sorts; the total row stays last
    bool queryKeepsFocus = false; // the query leaves the focus where it was (else a filled grid takes it)
    bool focusEmptyGrid = false;  // the grid takes the focus after a query whenever it is visible, also empty
    bool classQueries = false;    // a new class queries (else it empties the grid)
    bool returnsInTitle = false;  // " (반품제외)" / "반품 내역서" in the print title
    bool exportLog = true;        // prints and files are written to the export log
    bool salesPersonRule = true;  // the per-site sales person of special business type 8
    bool noticeEmpty = true;      // the floating notice when a query finds nothing
    QString periodCaption = QStringLiteral("검색기간");  // in the print header
    int orientation = 2;          // 1 portrait, 2 landscape
    double margins[4] = {0.4, 0.3, 0.5, 0.5};  // left, right, top, bottom (inches)
    double width = 15300;         // opening size in twips
    double height = 9195;
    double minWidth = 4635;       // the smallest size in the normal window state
    double minHeight = 5000;
    bool ownWindow = false;       // a top-level window of its own, never a child of the main window
    // Under the list, after each query over a period that begins before a
    // purge's cut-off, the note that its lines before were purged
    // (PurgeNote); off for lists the purge does not cut (logs, orders, tax
    // registers, prices). purgedAs: the heading the purged lines' figures
    // stand under in the list ("이월", "[전기이월]"), empty when it lacks them.
    bool purgeNote = true;
    QString purgedAs;
    // The list holds the cash book's lines beside the vouchers' (the funds'
    // lists): cut by the last purge of any kind, not the vouchers' alone.
    bool purgedWithCashBook = false;
};

class ReportFrame : public TaskForm {
    Q_OBJECT
    Q_PROPERTY(QString ReturnFilter READ ReturnFilter WRITE SetReturnFilter)
public:
    explicit ReportFrame(FrameSetup setup, QWidget* parent = nullptr);

    void InitForm(const ModeStart& s);
    Q_INVOKABLE void InitForm(int busiMode) { InitForm(ModeStart{busiMode}); }
    // Builds the statement from the filter bar, runs it and fills the grid.
    Q_INVOKABLE void Refresh_Sheet();
    void btnQuery_Click();
    void btnPrint_Click();
    void btnExcel_Click();

    int BusiMode() const { return m_eBusiMode; }
    QString Table() const { return m_eBusiMode == 0 ? QStringLiteral("buy") : QStringLiteral("sale"); }
    const FrameSetup& Setup() const { return m_setup; }
    // The conditions the filter bar holds now.
    SaleRpt::Filter CurrentFilter() const;
    // The summary mode and the charge kind (list indexes).
    int SumType() const;
    int ChargeKind() const;
    QString ReturnFilter() const;
    void SetReturnFilter(const QString& item);
    // The last query's run.
    const SaleRpt::Run& LastRun() const { return m_run; }

    fpSpread* spList() const { return m_spList; }
    QLabel* lblPurged() const { return m_purged; }
    HCTerm* hmDate() const { return m_hmDate; }
    HCCombo* hcmbBPlace() const { return m_hcmbBPlace; }
    HCCombo* hcmbSHouse() const { return m_hcmbSHouse; }
    HCCombo* cmbPCls() const { return m_cmbPCls; }
    ucFindBox* fbCust() const { return m_fbCust; }
    ucFindBox* fbConst() const { return m_fbConst; }
    ucFindBox* fbUser() const { return m_fbUser; }
    ucFindBox* fbProd() const { return m_fbProd; }
    QComboBox* cboChType() const { return m_cboChType; }
    QComboBox* cmbLoadPlace() const { return m_cmbLoadPlace; }
    HCText* htBigo() const { return m_htBigo; }
    QComboBox* cmbRecvPrn() const { return m_cmbRecvPrn; }
    QComboBox* cmbProdVat() const { return m_cmbProdVat; }
    QComboBox* cmbBanpum() const { return m_cmbBanpum; }
    QComboBox* cmbSumType() const { return m_cmbSumType; }
    QPushButton* btnQuery() const { return m_btnQuery; }
    QPushButton* btnPrint() const { return m_btnPrint; }
    QPushButton* btnExcel() const { return m_btnExcel; }
    QPushButton* btnClose() const { return m_btnClose; }

    // Opens the purchase (mode 0) or sales voucher of a customer and day,
    // with the line made active when a line code is given; nothing for an
    // empty customer code or a text that is no date.
    static void OpenVoucher(int busiMode, const QString& custCode, const QString& custName, const QString& date,
                            const QString& lineCode, QWidget* from);

protected:
    // The grid's design at opening.
    virtual void InitSheet() = 0;
    // The list of the current choices; FillSheet runs it through the engine.
    virtual SaleRpt::ListReport Describe() const { return {}; }
    // The fill; the default runs Describe() on the list engine.
    virtual SaleRpt::Run FillSheet();
    // The window's own rules on the conditions (CurrentFilter calls it last).
    virtual void AdjustFilter(SaleRpt::Filter& f) const { Q_UNUSED(f); }
    // Columns of a summary mode (at opening and on a change).
    virtual void SumTypeChanged() {}
    // The stored choices of the window's own controls (after the frame's).
    virtual void LoadOwnSettings() {}
    // After InitForm set the mode.
    virtual void ModeChanged() {}
    virtual QString PrintTitle() const;
    virtual QString PrintCentre() const;
    // The centre line of the purchase-and-sales totals: the period, the
    // customer, with or without tax and (withPerson) the person.
    QString VatCentre(bool withVat, bool withPerson) const;
    // A double click on a data row.
    virtual void OpenRow(int row) { Q_UNUSED(row); }
    // The purge's note under the list (FrameSetup::purgeNote, purgedAs),
    // for a window of a shared frame.
    void SetPurgeNote(bool on, const QString& purgedAs = {})
    {
        m_setup.purgeNote = on;
        m_setup.purgedAs = purgedAs;
    }
    // The first day of the period the list covers (empty: from the first
    // day); none for a window without a period. The frame's period box by
    // default.
    virtual std::optional<QString> PeriodStart() const;
    // Its last day (empty: not told).
    virtual QString PeriodEnd() const;

    // A control of the window's own in the third row of the filter bar.
    void AddExtra(QWidget* w, const QString& caption = {});
    // The option pair "optSort" ("정렬:"), its index stored under section and
    // key at a click, which queries.
    void AddSort(const QStringList& items, const QString& section, const QString& key);
    int SortIndex() const;
    // A check box of the window stored under section and key (empty key: not
    // stored) that queries at a click when `queries`.
    QCheckBox* AddCheck(const char* name, const QString& text, const QString& section, const QString& key, bool def,
                        bool queries);
    // Stores a choice under the window's key and queries when shown.
    void StoreAndQuery(const QString& section, const QString& key, const QString& value);
    // The label text of the chosen customer box, "전체" when it is empty.
    QString CustomerText() const;
    void RunQueryIfShown();

    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    bool has(unsigned c) const { return (m_setup.controls & c) != 0; }
    void build();
    void connectEvents();

    FrameSetup m_setup;
    int m_eBusiMode = 1;
    double m_opened[4] = {0, 0, 0, 0};
    SaleRpt::Run m_run;
    bool m_pendingQuery = false;

    fpSpread* m_spList = nullptr;
    QLabel* m_purged = nullptr;
    HCTerm* m_hmDate = nullptr;
    HCCombo *m_hcmbBPlace = nullptr, *m_hcmbSHouse = nullptr, *m_cmbPCls = nullptr;
    ucFindBox *m_fbCust = nullptr, *m_fbConst = nullptr, *m_fbUser = nullptr, *m_fbProd = nullptr;
    QComboBox *m_cboChType = nullptr, *m_cmbLoadPlace = nullptr, *m_cmbRecvPrn = nullptr, *m_cmbProdVat = nullptr,
              *m_cmbBanpum = nullptr, *m_cmbSumType = nullptr;
    HCText* m_htBigo = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnPrint = nullptr, *m_btnExcel = nullptr, *m_btnClose = nullptr;
    QHBoxLayout* m_row2 = nullptr;  // the window's own controls
    QHBoxLayout* m_buttons = nullptr;
    QButtonGroup* m_optSort = nullptr;
};
