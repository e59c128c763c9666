// The issue window: its controls, the two lists, the marks and row edits.
#include "documents/FrmPrn_tax.h"
#include "documents/TaxUi.h"
#include "documents/TaxKeys.h"

#include "core/db/modMain_SQL.h"
#include "core/db/modMain_sel.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/FrmMLnInput.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modWinApi.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Appends a bound value, as the conditions are built.
template <class T>
SqlValues& operator<<(SqlValues& v, const T& x)
{
    v.push_back(SqlValue(x));
    return v;
}
constexpr long kMarkColor = fpSpread::RGB(254, 254, 186);
constexpr long kWhite = fpSpread::RGB(255, 255, 255);
constexpr long kEditColor = fpSpread::RGB(224, 255, 224);
const char* const kProofs[] = {"세금계산서", "전자계산서", "면세계산서", "비메일전용"};

QString fmtDate(const QString& s) { return TaxUi::PeriodDate(s); }

QString mailOf(const QString& email, const QString& domain)
{
    return domain.trimmed().isEmpty() ? email : email + QStringLiteral("@") + domain;
}


QRadioButton* option(QWidget* parent, QHBoxLayout* bar, QButtonGroup* g, const QString& text, const QString& name,
                     int id)
{
    auto* o = new QRadioButton(text, parent);
    o->setObjectName(name);
    g->addButton(o, id);
    bar->addWidget(o);
    return o;
}
}

FrmPrn_tax::FrmPrn_tax(QWidget* parent) : TaskForm(QStringLiteral("FrmPrn_tax"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("세금계산서 발행"));
    BuildUi();
    setMinimumSize(CtlCommon::Px(4635), CtlCommon::Px(5000));
}

void FrmPrn_tax::BuildUi()
{
    auto* root = new QVBoxLayout(this);
    auto* top = TaxUi::TopPanel(this, m_pnlTop);

    auto* row1 = new QHBoxLayout;
    m_lblPeriod = new QLabel(QStringLiteral("거래기간:"), this);
    row1->addWidget(m_lblPeriod);
    m_hmDate = new HCTerm(this);
    m_hmDate->setObjectName(QStringLiteral("hmDate"));
    m_hmDate->setFixedSize(CtlCommon::Px(3960), CtlCommon::Px(390));
    row1->addWidget(m_hmDate);
    row1->addWidget(new QLabel(QStringLiteral("사업장:"), this));
    m_hcmbBPlace = new HCCombo(this);
    m_hcmbBPlace->setObjectName(QStringLiteral("hcmbBPlace"));
    m_hcmbBPlace->setMinimumWidth(CtlCommon::Px(1800));
    row1->addWidget(m_hcmbBPlace);
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFindType(0);
    m_fbCust->txtName()->setPlaceholderText(QStringLiteral("거래처"));
    m_fbCust->setMinimumWidth(CtlCommon::Px(2400));
    row1->addWidget(m_fbCust, 1);
    m_fbUser = new ucFindBox(this);
    m_fbUser->setObjectName(QStringLiteral("fbUser"));
    m_fbUser->SetFindType(2);
    m_fbUser->txtName()->setPlaceholderText(QStringLiteral("담당자"));
    m_fbUser->setMinimumWidth(CtlCommon::Px(1400));
    row1->addWidget(m_fbUser);
    m_chkGroupConst = new QCheckBox(QStringLiteral("현장별"), this);
    m_chkGroupConst->setObjectName(QStringLiteral("chkGroupConst"));
    row1->addWidget(m_chkGroupConst);
    m_chk0Skip = new QCheckBox(QStringLiteral("거래금액0제외"), this);
    m_chk0Skip->setObjectName(QStringLiteral("chk0Skip"));
    row1->addWidget(m_chk0Skip);
    top->addLayout(row1);

    auto* row2 = new QHBoxLayout;
    auto* gVat = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i)
        m_optVat[i] = option(this, row2, gVat, QStringList{QStringLiteral("전체"), QStringLiteral("과세"), QStringLiteral("면세")}[i],
                             QStringLiteral("optVat_%1").arg(i), i);
    row2->addSpacing(CtlCommon::Px(200));
    auto* gType = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i)
        m_optPrnType[i] = option(this, row2, gType,
                                 QStringList{QStringLiteral("집계"), QStringLiteral("상세"), QStringLiteral("상품별")}[i],
                                 QStringLiteral("optPrnType_%1").arg(i), i);
    row2->addSpacing(CtlCommon::Px(200));
    auto* gKind = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i)
        m_optVatType[i] = option(this, row2, gKind,
                                 QStringList{QStringLiteral("전체"), QStringLiteral("세금계산서"), QStringLiteral("전자계산서"),
                                             QStringLiteral("면세계산서"), QStringLiteral("비메일전용")}[i],
                                 QStringLiteral("optVatType_%1").arg(i), i);
    m_optVatType[0]->setChecked(true);
    row2->addStretch(1);
    top->addLayout(row2);

    auto* row3 = new QHBoxLayout;
    auto number = [&](const QString& label, const char* name, int width) {
        row3->addWidget(new QLabel(label, this));
        auto* t = new HCText(this);
        t->setObjectName(QString::fromLatin1(name));
        t->SetAcceptType(1);
        t->setFixedWidth(CtlCommon::Px(width));
        row3->addWidget(t);
        return t;
    };
    m_htTaxSn = number(QStringLiteral("일련번호:"), "htTaxSn", 900);
    m_htBookNo = number(QStringLiteral("권"), "htBookNo", 600);
    m_htisueNo = number(QStringLiteral("호"), "htisueNo", 600);
    m_chkAllSel = new QCheckBox(QStringLiteral("전체선택(&A)"), this);
    m_chkAllSel->setObjectName(QStringLiteral("chkAllSel"));
    row3->addWidget(m_chkAllSel);
    m_chkRePrn = new QCheckBox(QStringLiteral("발행내역(&L)"), this);
    m_chkRePrn->setObjectName(QStringLiteral("chkRePrn"));
    row3->addWidget(m_chkRePrn);
    row3->addStretch(1);
    m_btnQuery = TaxUi::Button(this, row3, QStringLiteral("조회 F5"), "btnQuery");
    m_btnPrint = TaxUi::Button(this, row3, QStringLiteral("발행 F7"), "btnPrint");
    m_btnPrnForm = TaxUi::Button(this, row3, QStringLiteral("양식인쇄"), "btnPrnForm");
    m_btnRecDel = TaxUi::Button(this, row3, QStringLiteral("삭제 F4"), "btnRecDel");
    m_btnExcel = TaxUi::Button(this, row3, QStringLiteral("엑셀 F8"), "btnExcel");
    m_btnClose = TaxUi::Button(this, row3, QStringLiteral("닫기 &C"), "btnClose");
    top->addLayout(row3);
    root->addWidget(m_pnlTop);

    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);
    m_spListE = new fpSpread(this);
    m_spListE->setObjectName(QStringLiteral("spListE"));
    m_spListE->hide();

    m_btnPrint->installEventFilter(this);

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnPrnForm, &QPushButton::clicked, this, Slot("btnPrnForm_Click", [this] { btnPrnForm_Click(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { DelTaxList(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_chkAllSel, &QCheckBox::clicked, this, Slot("chkAllSel_Click", [this] { chkAllSel_Click(); }));
    connect(m_chkRePrn, &QCheckBox::toggled, this, Slot("chkRePrn_Click", [this] { chkRePrn_Click(); }));
    connect(m_chk0Skip, &QCheckBox::toggled, this, Slot("chk0Skip_Click", [this](bool on) {
                if (m_loading) return;
                WorkstationSettings::Save(TaxKeys::ListSkip0, on ? QStringLiteral("1") : QStringLiteral("0"));
                filterChanged();
            }));
    connect(m_chkGroupConst, &QCheckBox::toggled, this, Slot("chkGroupConst_Click", [this](bool on) {
                if (m_loading) return;
                WorkstationSettings::Save(TaxKeys::ListConst, on ? QStringLiteral("1") : QStringLiteral("0"));
                filterChanged();
            }));
    connect(gVat, &QButtonGroup::idClicked, this, Slot("optVat_Click", [this](int id) {
                if (m_loading) return;
                WorkstationSettings::Save(TaxKeys::ListVat, QString::number(id));
                filterChanged();
            }));
    connect(gType, &QButtonGroup::idClicked, this, Slot("optPrnType_Click", [this](int id) {
                if (m_loading) return;
                WorkstationSettings::Save(TaxKeys::ListGroup, QString::number(id));
                SetListLock();
                filterChanged();
            }));
    connect(m_hcmbBPlace->cmbMain(), qOverload<int>(&QComboBox::activated), this,
            Slot("hcmbBPlace_Click", [this] { filterChanged(); }));
    connect(m_fbUser, &ucFindBox::AfterFind, this, [this](bool& succ) {
        if (succ)
            m_fbCust->FindName(QString());
    });
    connect(m_spList, &fpSpread::ButtonClicked, this, Slot("spList_ButtonClicked", [this](int col, int row, int down) {
                if (col != cMark || row < 1) return;
                // The grid has ticked or cleared the box already: count and
                // colour it; a subtotal or total row takes no mark.
                if (!IsSaleRow(row)) {
                    m_spList->SetText(cMark, row, QString());
                    return;
                }
                mark(row, down != 0);
            }));
    connect(m_spList, &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int col, int row) { spList_DblClick(col, row); }));
    connect(m_spList, &fpSpread::BlockSelected, this,
            Slot("spList_BlockSelected", [this](int c, int r, int c2, int r2) { spList_BlockSelected(c, r, c2, r2); }));
    connect(m_spList, &fpSpread::EditModeChanged, this, Slot("spList_EditMode", [this](int col, int row, int mode, bool changed) {
                if (mode == 0 && changed && col == cTotal && !m_chkRePrn->isChecked())
                    spList_TotalEdited(row);
            }));
    TaxUi::WireMarkList(this, m_spList, [this](int key) { spList_KeyDown(key); });
}

// ---------------------------------------------------------------- load

void FrmPrn_tax::Form_Load()
{
    m_loading = true;
    Move(Left(), 0, 15300, 9195);
    modMain::InitFormLook(this, true);
    m_bCalledSub = false;
    m_iImmdMode = 0;
    m_fbCust->SetFilterVal(QStringLiteral("1"));

    const int vat = WorkstationSettings::Whole(TaxKeys::ListVat);
    m_optVat[vat >= 0 && vat < 3 ? vat : 0]->setChecked(true);
    const int grp = WorkstationSettings::Whole(TaxKeys::ListGroup);
    m_optPrnType[grp >= 0 && grp < 3 ? grp : 0]->setChecked(true);
    m_chkGroupConst->setChecked(WorkstationSettings::IsOne(TaxKeys::ListConst));
    m_chk0Skip->setChecked(WorkstationSettings::Whole(TaxKeys::ListSkip0) != 0);

    m_hmDate->ToDay();
    if (!modMain::UseConstSite)
        m_chkGroupConst->hide();
    m_btnRecDel->setVisible(
        modMain_SQL::PassAuthority(QStringLiteral("FrmPrn_tax_delete"), QStringLiteral("세금계산서 삭제"), 0, QString(), true));
    modMain::FillOfficeCombo(m_hcmbBPlace, false);
    m_hcmbBPlace->setEnabled(false);
    m_btnRecDel->setEnabled(false);
    InitSheet();
    SetListLock();
    modFormIni::LoadFormIni(this);
    m_geom[0] = Left();
    m_geom[1] = Top();
    m_geom[2] = Width();
    m_geom[3] = Height();
    m_loading = false;
}

void FrmPrn_tax::Form_Unload(int*)
{
    if (Left() != m_geom[0] || Top() != m_geom[1] || Width() != m_geom[2] || Height() != m_geom[3])
        modFormIni::SaveFormIni(this);
}

void FrmPrn_tax::InitForm(const TaxIssueStart& s)
{
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmPrn_tax"), QStringLiteral("세금계산서 발행"), 0, QString(), true)) {
        Unload();
        return;
    }
    m_loading = true;
    m_spList->SetMaxRows(0);
    m_nMarked = 0;
    m_iImmdMode = s.immdMode;
    m_hmDate->SetText1(s.sDate);
    m_hmDate->SetText2(s.sDate);
    if (s.immdMode == 1) {
        m_chkRePrn->setChecked(true);
        if (s.taxFree)
            m_optVat[2]->setChecked(true);
    }
    m_loading = false;
    if (s.immdMode == 1)
        chkRePrn_Click();
    if (!s.sCCode.isEmpty()) {
        m_fbCust->SetText(s.sCName);
        m_fbCust->SetCODE(s.sCCode);
        m_bCalledSub = true;
    }
    Show();
    ActivateAfterPaint();
}

void FrmPrn_tax::showEvent(QShowEvent* e)
{
    TaskForm::showEvent(e);
    ActivateAfterPaint();
}

void FrmPrn_tax::ActivateAfterPaint()
{
    if (!m_bCalledSub || m_activateAfterPaint)
        return;
    m_activateAfterPaint = true;
    update();
}

bool FrmPrn_tax::event(QEvent* e)
{
    const bool done = TaskForm::event(e);
    if (e->type() == QEvent::Paint && m_activateAfterPaint) {
        m_activateAfterPaint = false;
        QTimer::singleShot(0, this, [this] { Guarded("Form_Activate", [this] { Form_Activate(); }); });
    }
    return done;
}

void FrmPrn_tax::Form_Activate()
{
    if (!m_bCalledSub)
        return;
    m_bCalledSub = false;
    if (m_iImmdMode == 1) {
        m_chkRePrn->setEnabled(false);
        if (!m_chkRePrn->isChecked())
            m_chkRePrn->setChecked(true);
    }
    btnQuery_Click();
    m_chkAllSel->setChecked(true);
    chkAllSel_Click();
    if (MarkCount() != 0)
        btnPrint_Click();
}

// ---------------------------------------------------------------- options

int FrmPrn_tax::VatOption() const { return TaxUi::Chosen(m_optVat, 3); }

int FrmPrn_tax::PrnTypeOption() const { return TaxUi::Chosen(m_optPrnType, 3); }

int FrmPrn_tax::VatTypeOption() const
{
    for (int i = 0; i < 5; ++i)
        if (m_optVatType[i]->isChecked())
            return i;
    return 0;
}

void FrmPrn_tax::filterChanged()
{
    if (isVisible())
        btnQuery_Click();
}

void FrmPrn_tax::chkRePrn_Click()
{
    if (m_loading)
        return;
    const bool issued = m_chkRePrn->isChecked();
    m_lblPeriod->setText(issued ? QStringLiteral("발행기간:") : QStringLiteral("거래기간:"));
    for (QRadioButton* o : m_optPrnType)
        o->setEnabled(!issued);
    m_btnRecDel->setEnabled(issued);
    m_hcmbBPlace->setEnabled(issued && modMain::OfficeCount > 1);
    SetListLock();
    btnQuery_Click();
}

bool FrmPrn_tax::SetListLock()
{
    const bool editable = !m_chkRePrn->isChecked() && PrnTypeOption() != 2;
    for (int c = cPName; c <= cRemark; ++c) {
        modSpread60::SetColLock(m_spList, c, false, !editable);
        m_spList->SetCol(c);
        m_spList->SetRow(-1);
        m_spList->SetBackColor(editable ? kEditColor : kWhite);
    }
    m_htTaxSn->SetEnabled(editable);
    m_htBookNo->SetEnabled(editable);
    m_htisueNo->SetEnabled(editable);
    m_chk0Skip->setEnabled(editable);
    return editable;
}

// ---------------------------------------------------------------- query

void FrmPrn_tax::btnQuery_Click()
{
    if (m_inQuery)
        return;
    if (!TaxUi::PeriodValid(m_hmDate))
        return;
    if (!m_fbCust->CODE().isEmpty()) {
        const QString sn = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT compsn FROM customer WHERE code = ?"),
                                                      {m_fbCust->CODE()});
        if (sn.trimmed().isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("해당거래처에 사업자등록번호가 설정되지 않았습니다."));
            m_fbCust->setFocus();
            return;
        }
    }
    m_inQuery = true;
    const int keepRow = TaxUi::ClearForQuery(m_spList);
    m_nMarked = 0;
    m_chkAllSel->setChecked(false);
    if (m_chkRePrn->isChecked()) {
        Refresh_Sheet_Prn();
    } else {
        Refresh_Sheet_NoPrn();
        nextNumbers();
    }
    const int rows = m_spList->MaxRows();
    if (rows > 0) {
        TaxUi::AddTotals(m_spList, cCName, keepRow, {cQnt, cSupply, cVat, cTotal}, m_chkRePrn->isChecked() ? cTaxCode : cCCode,
                         cCCode);
        m_spList->SetText(cMark, m_spList->MaxRows(), QString());
    }
    m_spList->SetText(cMark, 0, QStringLiteral("0"));
    m_spList->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    m_inQuery = false;
    if (rows > 0 && isVisible())
        m_spList->setFocus();
}

QString FrmPrn_tax::TaxFreeExpr()
{
    return modMain::SqlIfFunc + QStringLiteral("(s.tax = 0 AND s.total <> 0, 1, 0)");
}

void FrmPrn_tax::SaleConditions(QStringList& where, SqlValues& values, bool byProof) const
{
    where << QStringLiteral("s.dealdate >= ?") << QStringLiteral("s.dealdate <= ?")
          << QStringLiteral("s.taxlistno = ''") << QStringLiteral("s.ocode = ?") << QStringLiteral("s.tcode = 1")
          << QStringLiteral("s.gatype <> 2");
    values << fmtDate(m_hmDate->Text1()) << fmtDate(m_hmDate->Text2()) << int(modMain::CurSiteCode);
    if (!m_fbCust->CODE().isEmpty()) {
        where << QStringLiteral("s.ccode = ?");
        values << m_fbCust->CODE();
    } else if (!m_fbUser->CODE().isEmpty()) {
        where << QStringLiteral("c.charge = ?");
        values << m_fbUser->CODE();
    }
    if (m_chk0Skip->isChecked())
        where << QStringLiteral("s.total <> 0");
    if (VatOption() == 1)
        where << QStringLiteral("(s.tax <> 0 OR s.total = 0)");
    else if (VatOption() == 2)
        where << QStringLiteral("s.tax = 0 AND s.total <> 0");
    if (!byProof)
        return;
    if (VatTypeOption() == 0) {
        where << QStringLiteral("s.proof IN (?, ?, ?, ?)");
        for (const char* p : kProofs)
            values << QString::fromUtf8(p);
    } else {
        where << QStringLiteral("s.proof = ?");
        values << m_optVatType[VatTypeOption()]->text();
    }
}

void FrmPrn_tax::Refresh_Sheet_NoPrn()
{
    QStringList where;
    SqlValues values;
    SaleConditions(where, values);
    const bool bySite = m_chkGroupConst->isChecked() && modMain::UseConstSite;
    m_qWhere = where;
    m_qValues = values;
    m_qBySite = bySite;
    const int type = PrnTypeOption();
    const QString cls = TaxFreeExpr() + QStringLiteral(" AS taxfree");
    const QString site = bySite ? QStringLiteral(", s.gcode") : QString();
    QString sql;
    if (type == 1) {
        sql = QStringLiteral("SELECT s.ccode, c.compname, c.compsn, c.hpno, c.email, c.emaildomain, s.code, s.dealdate, "
                             "s.pname, s.pnorm, p.unit, s.qnt, s.price, s.amount, s.tax, s.dc, s.total, s.gcode, ") +
              cls +
              QStringLiteral(" FROM sale AS s JOIN customer AS c ON c.code = s.ccode LEFT JOIN product_m AS p ON p.code = s.pcode"
                             " WHERE ") +
              where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY c.compname, s.ccode") + site +
              QStringLiteral(", s.dealdate, s.code");
    } else {
        const QString prod = type == 2 ? QStringLiteral(", s.pcode, s.pname, s.pnorm, s.price, p.unit") : QString();
        sql = QStringLiteral("SELECT s.ccode, c.compname, c.compsn, c.hpno, c.email, c.emaildomain, COUNT(*) AS cnt, "
                             "MIN(s.code) AS code, MAX(s.dealdate) AS dealdate, SUM(s.qnt) AS qnt, SUM(s.amount) AS amount, "
                             "SUM(s.tax) AS tax, SUM(s.dc) AS dc, SUM(s.total) AS total") +
              (bySite ? QStringLiteral(", s.gcode") : QStringLiteral(", 0 AS gcode")) + prod + QStringLiteral(", ") + cls +
              QStringLiteral(" FROM sale AS s JOIN customer AS c ON c.code = s.ccode LEFT JOIN product_m AS p ON p.code = s.pcode"
                             " WHERE ") +
              where.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY s.ccode") + site + prod +
              QStringLiteral(", taxfree ORDER BY c.compname, s.ccode") + site +
              (type == 2 ? QStringLiteral(", s.pname, s.pnorm, s.price") : QString()) + QStringLiteral(", taxfree");
    }
    const SqlResult q = modMySQL_Func::Query(sql, values);
    if (q.Failed()) {
        q.Report(QStringLiteral("Refresh_Sheet_NoPrn"), ErrObjKind::Form, Name());
        return;
    }
    QHash<int, QString> siteNames;
    if (bySite) {
        const SqlResult cq = modMySQL_Func::Query(QStringLiteral("SELECT code, constname FROM constrt"));
        for (const SqlRow& r : cq.Rows())
            siteNames.insert(r.Int(0), r.Text(1));
    }
    const QString day = fmtDate(m_hmDate->Text1()) == fmtDate(m_hmDate->Text2()) ? fmtDate(m_hmDate->Text1()) : QString();
    m_spList->SetMaxRows(q.RowCount());
    int r = 0;
    for (const SqlRow& row : q.Rows()) {
        ++r;
        QString name = row.Text(QStringLiteral("compname"));
        const int gcode = row.Int(QStringLiteral("gcode"));
        if (bySite && gcode != 0 && siteNames.contains(gcode)) {
            name += QStringLiteral(" - ") + siteNames.value(gcode);
            m_spList->SetText(cGCode, r, QString::number(gcode));
        }
        m_spList->SetText(cMark, r, QStringLiteral("0"));
        m_spList->SetText(cCCode, r, row.Text(QStringLiteral("ccode")));
        m_spList->SetText(cCName, r, name);
        m_spList->SetText(cCompSn, r, row.Text(QStringLiteral("compsn")));
        m_spList->SetText(cHp, r, row.Text(QStringLiteral("hpno")));
        m_spList->SetText(cEmail, r, mailOf(row.Text(QStringLiteral("email")), row.Text(QStringLiteral("emaildomain"))));
        m_spList->SetText(cIssueDate, r, QStringLiteral("미발행"));
        m_spList->SetText(cSerial, r, QStringLiteral("미발행"));
        m_spList->SetText(cTaxCode, r, QStringLiteral("미발행"));
        m_spList->SetText(cRemark, r, QStringLiteral("담당자: ") + modMain::CurUserName);
        const QString last = row.Text(QStringLiteral("dealdate"));
        if (type == 1) {
            m_spList->SetText(cDealDate, r, last);
            m_spList->SetText(cPName, r, modBasic::MakeNameNorm(row.Text(QStringLiteral("pname")), row.Text(QStringLiteral("pnorm"))));
            m_spList->SetText(cUnit, r, row.Text(QStringLiteral("unit")));
            m_spList->SetText(cQnt, r, row.Num(QStringLiteral("qnt")));
            m_spList->SetText(cPrice, r, row.Num(QStringLiteral("price")));
            m_spList->SetText(cSaleNo, r, row.Text(QStringLiteral("code")));
        } else {
            m_spList->SetText(cDealDate, r, day.isEmpty() ? last.left(7) : day);
            if (type == 0) {
                QString item;
                modMain_SQL::GetPnameInSale(1, row.Text(QStringLiteral("code")), item);
                const int n = row.Int(QStringLiteral("cnt"));
                if (n > 1)
                    item += QStringLiteral(" 외 ") + QString::number(n - 1) + QStringLiteral("건");
                m_spList->SetText(cPName, r, item);
            } else {
                m_spList->SetText(cPName, r, modBasic::MakeNameNorm(row.Text(QStringLiteral("pname")), row.Text(QStringLiteral("pnorm"))));
                m_spList->SetText(cUnit, r, row.Text(QStringLiteral("unit")));
                m_spList->SetText(cQnt, r, row.Num(QStringLiteral("qnt")));
                m_spList->SetText(cPrice, r, row.Num(QStringLiteral("price")));
                m_spList->SetText(cPNameOnly, r, row.Text(QStringLiteral("pname")));
                m_spList->SetText(cPNorm, r, row.Text(QStringLiteral("pnorm")));
                m_spList->SetCellTag(cPNameOnly, r, row.Text(QStringLiteral("pcode")));
            }
            m_spList->SetText(cSaleNo, r, QStringLiteral("1"));
        }
        const double total = row.Num(QStringLiteral("total"));
        double supply = row.Num(QStringLiteral("amount")), vat = row.Num(QStringLiteral("tax"));
        if (row.Num(QStringLiteral("dc")) != 0) {
            if (vat == 0) {
                supply = total;
            } else {
                supply = modMath::RoundNum(total / 1.1, 0);
                vat = total - supply;
            }
        }
        m_spList->SetText(cSupply, r, supply);
        m_spList->SetText(cVat, r, vat);
        m_spList->SetText(cTotal, r, total);
        // The row's class, for the stamping of summary and per-product rows.
        m_spList->SetCellTag(cTotal, r, row.Text(QStringLiteral("taxfree")));
    }
    if (r == 0 && isVisible()) {
        const int without = LinesWithoutInvoiceKind();
        if (without > 0)
            modMsgBox::MsgInfo(QStringLiteral("이 기간의 매출 %1건은 증빙서류가 세금계산서, 전자계산서, 면세계산서, 비메일전용 중 "
                                              "하나가 아니어서 목록에 나오지 않습니다.")
                                       .arg(without) +
                               QStringLiteral("\r\n\r\n줄의 증빙서류는 매출관리 → 매출전표 등록에서 그 줄의 [증빙서류] 칸을 "
                                              "골라 정합니다. 정한 뒤 다시 조회(F5)하세요."));
        else
            modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."));
    }
}

int FrmPrn_tax::LinesWithoutInvoiceKind() const
{
    QStringList where;
    SqlValues values;
    SaleConditions(where, values, false);
    where << QStringLiteral("COALESCE(s.proof, '') NOT IN (?, ?, ?, ?)");
    for (const char* p : kProofs)
        values << QString::fromUtf8(p);
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT COUNT(*) FROM sale AS s JOIN customer AS c ON c.code = s.ccode WHERE ") +
            where.join(QStringLiteral(" AND ")),
        values);
    return q.Ok() && !q.Empty() ? q.Row(0).Int(0) : 0;
}

void FrmPrn_tax::Refresh_Sheet_Prn()
{
    QStringList where{QStringLiteral("m.issuedate >= ?"), QStringLiteral("m.issuedate <= ?"), QStringLiteral("m.immd = ?"),
                      QStringLiteral("m.part = 1"), QStringLiteral("m.ocode = ?")};
    SqlValues values{fmtDate(m_hmDate->Text1()), fmtDate(m_hmDate->Text2()), m_iImmdMode,
                     TaxList::NumberValue(m_hcmbBPlace->Text2())};
    if (!m_fbCust->CODE().isEmpty()) {
        where << QStringLiteral("m.ccode = ?");
        values << m_fbCust->CODE();
    } else if (!m_fbUser->CODE().isEmpty()) {
        where << QStringLiteral("c.charge = ?");
        values << m_fbUser->CODE();
    }
    if (VatOption() == 1)
        where << QStringLiteral("m.taxtype = 1");
    else if (VatOption() == 2)
        where << QStringLiteral("m.taxtype = 0");
    switch (VatTypeOption()) {
    case 1: where << QStringLiteral("m.etax = 0 AND d.tax <> 0"); break;
    case 2: where << QStringLiteral("m.etax = -1"); break;
    case 3: where << QStringLiteral("m.etax = 0 AND d.tax = 0"); break;
    default: break;
    }
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT m.ccode, c.compname, c.compsn, c.email, c.emaildomain, c.hpno, m.issuedate, m.taxsn, d.dealdate, "
                       "d.pname, d.unit, d.qnt, d.price, d.amount, d.tax, m.bigo, m.code, m.bookno, m.issueno, m.recved, m.etax"
                       " FROM taxlist_m AS m JOIN taxlist_d AS d ON d.code = m.code JOIN customer AS c ON c.code = m.ccode"
                       " WHERE ") +
            where.join(QStringLiteral(" AND ")) +
            QStringLiteral(" ORDER BY c.compname, m.ccode, m.issuedate, m.taxsn, m.code, d.seq"),
        values);
    if (q.Failed()) {
        q.Report(QStringLiteral("Refresh_Sheet_Prn"), ErrObjKind::Form, Name());
        return;
    }
    m_spList->SetMaxRows(q.RowCount());
    if (q.RowCount() == 0) {
        if (isVisible())
            modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
        return;
    }
    int r = 0;
    for (const SqlRow& row : q.Rows()) {
        ++r;
        const auto t = [&](const char* c) { return row.Text(QString::fromLatin1(c)); };
        m_spList->SetText(cMark, r, QStringLiteral("0"));
        m_spList->SetText(cCCode, r, t("ccode"));
        m_spList->SetText(cCName, r, t("compname"));
        m_spList->SetText(cCompSn, r, t("compsn"));
        m_spList->SetText(cHp, r, t("hpno"));
        m_spList->SetText(cEmail, r, mailOf(t("email"), t("emaildomain")));
        TaxUi::FillRecordedLine(m_spList, r, row,
                                {cIssueDate, cSerial, cDealDate, cPName, cUnit, cQnt, cPrice, cSupply, cVat, cTotal});
        m_spList->SetText(cRemark, r, t("bigo"));
        const int etax = row.Int(QStringLiteral("etax"));
        m_spList->SetText(cE, r, etax > 0 ? QStringLiteral("○") : QString());
        m_spList->SetText(cETaxNo, r, QString::number(etax));
        m_spList->SetText(cSaleNo, r, QStringLiteral("1"));
        m_spList->SetText(cTaxCode, r, t("code"));
        m_spList->SetText(cBook, r, t("bookno").rightJustified(3, QLatin1Char('0')));
        m_spList->SetText(cIssue, r, t("issueno").rightJustified(3, QLatin1Char('0')));
        m_spList->SetText(cBillType, r, row.Int(QStringLiteral("recved")) != 0 ? QStringLiteral("영수") : QStringLiteral("청구"));
    }
}

void FrmPrn_tax::nextNumbers()
{
    showNumbers(TaxList::GetNextTaxNumbers(1, modMain::CurSiteCode, fmtDate(m_hmDate->Text2())));
}

void FrmPrn_tax::readNumbers(TaxList::Numbers& n) const
{
    n.serial = m_htTaxSn->Text();
    n.book = m_htBookNo->Text();
    n.issue = m_htisueNo->Text();
}

void FrmPrn_tax::showNumbers(const TaxList::Numbers& n)
{
    m_htTaxSn->SetText(n.serial);
    m_htBookNo->SetText(n.book);
    m_htisueNo->SetText(n.issue);
}

// ---------------------------------------------------------------- marks

QString FrmPrn_tax::GetSaleCode(int row) const
{
    if (m_spList->MaxRows() == 0 || row < 1)
        return {};
    return m_spList->GetText(cSaleNo, row).trimmed();
}

bool FrmPrn_tax::IsSaleRow(int row) const
{
    return row >= 1 && row <= m_spList->MaxRows() && !GetSaleCode(row).isEmpty() &&
           m_spList->GetCellTag(0, row).isEmpty();
}

bool FrmPrn_tax::IsMarked(int row) const { return m_spList->GetText(cMark, row) == QLatin1String("1"); }

// The marks themselves, not the count the heading shows: the issue and the
// deletion go by them.
int FrmPrn_tax::MarkCount() const
{
    int n = 0;
    for (int r = 1; r <= m_spList->MaxRows(); ++r)
        n += IsMarked(r) ? 1 : 0;
    return n;
}

void FrmPrn_tax::mark(int row, bool on)
{
    m_nMarked += on ? 1 : -1;
    m_spList->SetText(cMark, 0, QString::number(m_nMarked));
    modWinApi::SetBlockBackColor(m_spList, 1, row, m_spList->MaxCols(), row, on ? kMarkColor : kWhite);
}

void FrmPrn_tax::SetMark(int row, bool on)
{
    if (!IsSaleRow(row) || IsMarked(row) == on)
        return;
    m_spList->SetText(cMark, row, on ? QStringLiteral("1") : QStringLiteral("0"));
    mark(row, on);
}

void FrmPrn_tax::chkAllSel_Click()
{
    TaxUi::MarkAll(m_spList, m_chkAllSel->isChecked(), [this](int r, bool on) { SetMark(r, on); });
}

void FrmPrn_tax::spList_DblClick(int col, int row)
{
    if (row < 1 || col == cMark || !IsSaleRow(row))
        return;
    if (col == cRemark && !m_chkRePrn->isChecked()) {
        InputRemark(row);
        return;
    }
    TaxUi::MarkMerged(m_spList, col, row, cPName, !IsMarked(row), [this](int r, bool on) { SetMark(r, on); });
}

void FrmPrn_tax::spList_BlockSelected(int col, int row, int col2, int row2)
{
    TaxUi::ToggleBlock(m_spList, row, row2, col2, [this](int r) { return IsMarked(r); }, [this](int r, bool on) { SetMark(r, on); });
    (void)col;
}

void FrmPrn_tax::spList_KeyDown(int key)
{
    if (key == VbKeys::Delete) {
        DelTaxList();
        return;
    }
    const int col = m_spList->ActiveCol(), row = m_spList->ActiveRow();
    if (col != cMark && col != cPName && IsSaleRow(row))
        SetMark(row, !IsMarked(row));
}

void FrmPrn_tax::spList_TotalEdited(int row)
{
    const double total = VbVal(m_spList->GetText(cTotal, row));
    double qnt = VbVal(m_spList->GetText(cQnt, row));
    double supply = 0, vat = 0;
    const QString cust = m_spList->GetText(cCCode, row);
    if (qnt != 0) {
        const double price = total / qnt;
        modMain_SQL::CalcSupplyVAT(cust, QStringLiteral("000000"), qnt, price, supply, vat);
        m_spList->SetText(cQnt, row, qnt);
        m_spList->SetText(cPrice, row, price);
    } else {
        modMain_SQL::CalcSupplyVAT(cust, QStringLiteral("000000"), 1, total, supply, vat);
    }
    m_spList->SetText(cSupply, row, supply);
    m_spList->SetText(cVat, row, vat);
}

void FrmPrn_tax::InputRemark(int row)
{
    if (row <= 0) {
        modMsgBox::MsgInfo(QStringLiteral("비고를 입력할 라인을 선택하세요."));
        return;
    }
    auto* dlg = new FrmMLnInput;
    dlg->Load();
    modFrmCtrl::MoveFormByCtrl(dlg, m_pnlTop, 1, 3);
    dlg->SetsCaption(QStringLiteral("세금계산서 비고입력"));
    dlg->SetValue(m_spList->GetText(cRemark, row));
    dlg->ShowModal(this);
    m_spList->SetText(cRemark, row, dlg->Value());
    dlg->Unload();
    m_spList->setFocus();
}

void FrmPrn_tax::btnExcel_Click()
{
    if (!modExcel_sp::ExportToExcelFile(m_spList, QStringLiteral("Sheet1")).isEmpty())
        modMain_sel::WriteExportLog(this, 1);
}

// ---------------------------------------------------------------- keys

void FrmPrn_tax::Form_KeyDown(int* key, int shift)
{
    switch (*key) {
    case VbKeys::F1 + 2: m_fbCust->setFocus(); break;
    case VbKeys::F1 + 3:
        if (!m_btnRecDel->isHidden())
            DelTaxList();
        break;
    case VbKeys::F1 + 4: btnQuery_Click(); break;
    case VbKeys::F1 + 6: btnPrint_Click(); break;
    case VbKeys::F1 + 7: btnExcel_Click(); break;
    default: return;
    }
    *key = 0;
}

bool FrmPrn_tax::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_btnPrint && e->type() == QEvent::MouseButtonPress) {
        const auto mods = static_cast<QMouseEvent*>(e)->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        m_bPrnFormNext = mods == (Qt::ShiftModifier | Qt::ControlModifier);
    }
    return TaskForm::eventFilter(o, e);
}
