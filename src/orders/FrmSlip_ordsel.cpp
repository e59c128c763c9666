#include "orders/FrmSlip_ordsel.h"
#include "core/util/Clock.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modMain_sel.h"
#include "core/db/SqlText.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "orders/FrmSlip_ord.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
enum {
    cDate = 1, cOrdNo, cRoute, cOrdState, cDelDate, cCust, cMemo, cParent, cPCode, cCode2, cBCode, cPName, cPNorm,
    cQnt, cUnit, cState, cPrice, cAmount, cDealDate, cRemain, cBigo, cCount = cBigo
};
QString plain(double v) { return modMath::DecimalText(v); }
}

FrmSlip_ordsel::FrmSlip_ordsel(QWidget* parent) : TaskForm(QStringLiteral("FrmSlip_ordsel"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("주문서 검색(수주)"));
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    root->addLayout(g);
    m_cboDateType = new QComboBox(this);
    g->addWidget(m_cboDateType, 0, 0);
    m_hmDate = new HCTerm(this);
    g->addWidget(m_hmDate, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("거래처:"), this), 0, 2);
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    g->addWidget(m_fbCust, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("담당:"), this), 0, 4);
    m_fbUser = new ucFindBox(this);
    m_fbUser->SetFindType(2);
    g->addWidget(m_fbUser, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("상품:"), this), 1, 2);
    m_fbProd = new ucFindBox(this);
    m_fbProd->SetFindType(1);
    g->addWidget(m_fbProd, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("메모:"), this), 1, 4);
    m_txtMemo = new QLineEdit(this);
    g->addWidget(m_txtMemo, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("구분:"), this), 2, 0);
    m_cboField[0] = new QComboBox(this);
    m_cboField[0]->addItems({QStringLiteral("전체"), QStringLiteral("오프라인(자체처리)"), QStringLiteral("온라인(인터넷 연동)")});
    g->addWidget(m_cboField[0], 2, 1);
    g->addWidget(new QLabel(QStringLiteral("처리상태:"), this), 1, 0);
    m_cboField[1] = new QComboBox(this);
    m_cboField[1]->addItems({QStringLiteral("전체"), QStringLiteral("작성"), QStringLiteral("신청"), QStringLiteral("접수"),
                             QStringLiteral("배송"), QStringLiteral("도착")});
    g->addWidget(m_cboField[1], 1, 1);
    auto* states = new QHBoxLayout;
    states->addWidget(new QLabel(QStringLiteral("납품상태:"), this));
    const char* names[] = {"미납", "완납", "취소", "보관", "연기"};
    for (int i = 0; i < 5; ++i) {
        m_chkDelState[i] = new QCheckBox(QString::fromUtf8(names[i]), this);
        m_chkDelState[i]->setChecked(true);
        states->addWidget(m_chkDelState[i]);
    }
    m_chkAll = new QCheckBox(QStringLiteral("모두"), this);
    m_chkAll->setChecked(true);
    states->addWidget(m_chkAll);
    m_chkHideSubTot = new QCheckBox(QStringLiteral("소계숨김"), this);
    states->addWidget(m_chkHideSubTot);
    states->addStretch();
    g->addLayout(states, 2, 2, 1, 4);

    auto* bar = new QHBoxLayout;
    m_btnFind = new QPushButton(QStringLiteral("검색 F5"), this);
    m_btnSel = new QPushButton(QStringLiteral("선택"), this);
    m_btnPrint = new QPushButton(QStringLiteral("인쇄 F7"), this);
    m_btnExcel = new QPushButton(QStringLiteral("엑셀 F8"), this);
    m_btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    bar->addStretch();
    for (QPushButton* b : {m_btnFind, m_btnSel, m_btnPrint, m_btnExcel, m_btnClose}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    root->addLayout(bar);
    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);

    connect(m_btnFind, &QPushButton::clicked, this, Slot("btnFind_Click", [this] { Refresh_Sheet(); }));
    connect(m_btnSel, &QPushButton::clicked, this, Slot("btnSel_Click", [this] { btnSel_Click(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_txtMemo, &QLineEdit::returnPressed, this, Slot("txtMemo_KeyPress", [this] { Refresh_Sheet(); }));
    for (ucFindBox* b : {m_fbCust, m_fbProd})
        connect(b, &ucFindBox::AfterFind, this, [this](bool& s) {
            if (s)
                Guarded("Refresh_Sheet", [this] { Refresh_Sheet(); });
        });
    for (QComboBox* c : m_cboField)
        connect(c, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
            if (Visible())
                Guarded("Refresh_Sheet", [this] { Refresh_Sheet(); });
        });
    connect(m_cboDateType, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        if (Visible())
            m_spList->SetMaxRows(0);
    });
    connect(m_chkAll, &QCheckBox::clicked, this, [this] {
        if (m_allSkip)
            return;
        m_boxSkip = true;
        for (QCheckBox* b : m_chkDelState) {
            b->setChecked(m_chkAll->isChecked());
            emit b->clicked(b->isChecked());
        }
        m_boxSkip = false;
    });
    for (int i = 0; i < 5; ++i)
        connect(m_chkDelState[i], &QCheckBox::clicked, this, [this, i] {
            if (!m_boxSkip) {
                m_allSkip = true;
                bool all = true;
                for (QCheckBox* b : m_chkDelState)
                    all = all && b->isChecked();
                m_chkAll->setChecked(all);
                m_allSkip = false;
            }
            if (Visible())
                VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("OrdSelState_") + QString::number(i),
                                        m_chkDelState[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        });
    connect(m_chkHideSubTot, &QCheckBox::clicked, this, [this] {
        if (Visible() && m_spList->MaxRows() > 0) {
            VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config_Form"), QStringLiteral("주문검색_소계숨김"),
                                    m_chkHideSubTot->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            ApplyHideSubTot();
        }
    });
    FormKit::WireChoiceList(this, m_spList, "btnSel_Click", "btnSel_Click", [this] { btnSel_Click(); });
}

void FrmSlip_ordsel::Form_Load()
{
    modMain::InitFormLook(this, true);
    FormKit::CenterTop(this, 15135, 8865);
    m_result = 0;
    m_chkHideSubTot->setChecked(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config_Form"),
                                                       QStringLiteral("주문검색_소계숨김"), QStringLiteral("0")) == QLatin1String("1"));
    const QDate today = Clock::Today();
    m_hmDate->SetText1(today.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")));
    m_hmDate->SetText2(today.toString(QStringLiteral("yyyy-MM-dd")));
    m_cboDateType->clear();
    m_cboDateType->addItems({QStringLiteral("주문기간"), QStringLiteral("납품기간")});
    m_cboDateType->setCurrentIndex(0);
    for (ucFindBox* b : {m_fbCust, m_fbUser, m_fbProd}) {
        b->SetText(QString());
        b->SetCODE(QString());
    }
    m_fbCust->SetFilterVal(QStringLiteral("0"));
    m_cboField[0]->setCurrentIndex(0);
    m_cboField[1]->setCurrentIndex(0);
    bool all = true;
    for (int i = 0; i < 5; ++i) {
        const bool on = VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("OrdSelState_") + QString::number(i),
                                               QStringLiteral("1")) == QLatin1String("1");
        m_chkDelState[i]->setChecked(on);
        all = all && on;
    }
    m_chkAll->setChecked(all);
    InitSpread();
    m_place.Load(this);
}

void FrmSlip_ordsel::InitSpread()
{
    fpSpread* sp = m_spList;
    modSpread60::CommonSpreadDesign(sp, true, true, false, true, true);
    sp->SetMaxCols(cCount);
    const std::pair<const char*, double> cols[] = {
        {"주문일자", 9}, {"No", 5}, {"유형", 5}, {"Online진행상태", 8}, {"납품예정일", 9}, {"거래처명", 14},
        {"주문메모", 12}, {"parentseq", 4}, {"상품코드", 8}, {"관리코드", 8}, {"바코드", 10}, {"상품명", 18},
        {"규격", 10}, {"수량", 7}, {"단위", 5}, {"상태", 8}, {"단가", 9}, {"금액", 11}, {"처리일자", 8},
        {"잔량", 7}, {"비고", 14}};
    for (int c = 1; c <= cCount; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    for (int c : {cQnt, cRemain})
        modSpread60::SetNumberCell(sp, c, modMain::QtyDecimals, true, -1, true);
    modSpread60::SetNumberCell(sp, cPrice, modMain::PriceDecimals, true, -1, true);
    modSpread60::SetNumberCell(sp, cAmount, modMain::AmountDecimals, true, -1, true);
    sp->SetCol(cDate);
    sp->SetColMerge(1);
    for (int c = cOrdNo; c <= cPNorm; ++c) {
        sp->SetCol(c);
        sp->SetColMerge(2);
    }
    const int bits = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("전표_표시상품코드"),
                                                       QStringLiteral("0"))));
    modSpread60::SetColHidden(sp, cPCode, !(bits & 1));
    modSpread60::SetColHidden(sp, cCode2, !(bits & 2));
    modSpread60::SetColHidden(sp, cBCode, !(bits & 4));
    for (int c : {cRoute, cOrdState, cParent})
        modSpread60::SetColHidden(sp, c, true);
}

void FrmSlip_ordsel::DoReport(int busiMode, const QString& CCode, const QString& CName, int iTerm)
{
    Load();
    m_eBusiMode = busiMode == 0 ? 0 : 1;
    m_fbCust->SetFilterVal(QString::number(m_eBusiMode));
    if (!CCode.isEmpty()) {
        m_fbCust->SetText(CName);
        m_fbCust->SetCODE(CCode);
    }
    if (iTerm >= 0) {
        const QDate today = Clock::Today();
        m_hmDate->SetText2(today.toString(QStringLiteral("yyyy-MM-dd")));
        m_hmDate->SetText1(today.addDays(-iTerm).toString(QStringLiteral("yyyy-MM-dd")));
    }
    if (m_eBusiMode == 0) {
        SetCaption(QStringLiteral("주문서 검색(발주)"));
        modMain::SetFormModeColor(this, fpSpread::RGB(242, 201, 195));
        if (modMain::SpecialBizType == 5 && m_cboDateType->count() < 3)
            m_cboDateType->addItem(QStringLiteral("선적기간"));
    } else {
        SetCaption(QStringLiteral("주문서 검색(수주)"));
    }
    Refresh_Sheet();
}

void FrmSlip_ordsel::Refresh_Sheet()
{
    int ticked = 0;
    QStringList states;
    for (int i = 0; i < 5; ++i)
        if (m_chkDelState[i]->isChecked()) {
            ++ticked;
            states << QString::number(i);
        }
    if (ticked == 0) {
        modMsgBox::MsgInfo(QStringLiteral("납품상태 검색조건이 선택되지 않았습니다."));
        return;
    }
    fpSpread* sp = m_spList;
    sp->SetMaxRows(0);
    sp->SetReDraw(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    static const char* const dateCols[] = {"m.orddate", "m.deldate", "m.extradate"};
    const QString dc = QString::fromLatin1(dateCols[std::clamp(m_cboDateType->currentIndex(), 0, 2)]);
    QString sql = QStringLiteral(
        "SELECT m.orddate, m.ordno, m.route, m.ordstate, m.deldate, m.bigo AS mbigo, c.compname, c.compalias, d.pname, "
        "d.pnorm, d.ordqnt, d.seq, d.parentseq, d.price, d.bigo AS dbigo, d.deltype, d.delqnt, p.unit, d.dealdate, "
        "p.code AS pcode, p.code2, p.bcode FROM ordbook_m AS m, ordbook_d AS d, customer AS c, product_m AS p "
        "WHERE m.ccode = c.code AND m.ordno = d.ordno AND d.pcode = p.code AND m.ocode = ? AND m.part = ?");
    SqlValues v{int(modMain::CurSiteCode), m_eBusiMode};
    sql += QStringLiteral(" AND (m.deldate = '' OR ") + dc + QStringLiteral(" BETWEEN ? AND ?)");
    v.push_back(m_hmDate->Text1());
    v.push_back(m_hmDate->Text2());
    if (ticked < 5)
        sql += QStringLiteral(" AND d.deltype IN (") + states.join(QLatin1Char(',')) + QLatin1Char(')');
    if (!m_fbCust->CODE().isEmpty()) {
        sql += QStringLiteral(" AND m.ccode = ?");
        v.push_back(m_fbCust->CODE());
    } else if (!m_fbUser->CODE().isEmpty()) {
        sql += QStringLiteral(" AND c.charge = ?");
        v.push_back(m_fbUser->CODE());
    }
    if (!m_fbProd->CODE().isEmpty()) {
        sql += QStringLiteral(" AND d.pcode = ?");
        v.push_back(m_fbProd->CODE());
    } else if (!m_fbProd->Text().isEmpty()) {
        sql += QStringLiteral(" AND p.name LIKE ?");
        v.push_back(m_fbProd->Text());
    }
    const int ch = m_cboField[0]->currentIndex();
    if (ch <= 0)
        sql += QStringLiteral(" AND m.route <> 2");
    else {
        sql += QStringLiteral(" AND m.route = ?");
        v.push_back(ch - 1);
    }
    const int st = m_cboField[1]->currentIndex();
    if (st >= 1) {
        sql += QStringLiteral(" AND m.ordstate = ?");
        v.push_back(st - 1);
    }
    if (!m_txtMemo->text().isEmpty()) {
        sql += QStringLiteral(" AND m.bigo LIKE ?");
        v.push_back(m_txtMemo->text());
    }
    sql += QStringLiteral(" ORDER BY m.orddate, m.ordno, d.parentseq, d.seq");
    SqlResult r = modMySQL_Func::Query(sql, v);
    const int rows = r.Ok() ? r.RowCount() : 0;
    sp->SetMaxRows(rows);
    double R = 0;
    for (int i = 0; i < rows; ++i) {
        const SqlRow row = r.Row(size_t(i));
        const int n = i + 1;
        const int seq = row.Int(QStringLiteral("seq")), parent = row.Int(QStringLiteral("parentseq"));
        const bool child = !(parent == 0 || parent == seq);
        const double ordq = row.Num(QStringLiteral("ordqnt")), delq = row.Num(QStringLiteral("delqnt"));
        const int dt = row.Int(QStringLiteral("deltype"));
        if (child)
            R -= delq;
        else
            R = ordq;
        sp->SetText(cDate, n, row.Text(QStringLiteral("orddate")));
        sp->SetText(cOrdNo, n, row.Text(QStringLiteral("ordno")));
        const int route = row.Int(QStringLiteral("route"));
        sp->SetText(cRoute, n, route == 0 ? QStringLiteral("OFF") : route == 1 ? QStringLiteral("ON") : route == 2 ? QStringLiteral("SHOP") : QString());
        const int os = row.Int(QStringLiteral("ordstate"));
        sp->SetText(cOrdState, n, m_cboField[1]->itemText(os + 1));
        if (os != 4) {
            sp->SetCol(cOrdState);
            sp->SetRow(n);
            sp->SetForeColor(fpSpread::RGB(0, 80, 250));
        }
        const QString dd = row.Text(QStringLiteral("deldate"));
        sp->SetText(cDelDate, n, dd.isEmpty() ? QStringLiteral("보관중") : dd);
        sp->SetText(cCust, n, row.Text(QStringLiteral("compalias")));
        const QString mb = row.Text(QStringLiteral("mbigo"));
        sp->SetText(cMemo, n, mb.isEmpty() ? QStringLiteral(" ") : mb);
        sp->SetText(cParent, n, QString::number(parent));
        sp->SetText(cPCode, n, row.Text(QStringLiteral("pcode")));
        sp->SetText(cCode2, n, row.Text(QStringLiteral("code2")));
        sp->SetText(cBCode, n, row.Text(QStringLiteral("bcode")));
        sp->SetText(cPName, n, row.Text(QStringLiteral("pname")));
        sp->SetText(cPNorm, n, row.Text(QStringLiteral("pnorm")));
        sp->SetText(cQnt, n, plain(child ? delq : ordq));
        sp->SetText(cUnit, n, row.Text(QStringLiteral("unit")));
        QString state;
        if (dt == 0) {
            state = QStringLiteral("주문");
            sp->SetCol(cState);
            sp->SetRow(n);
            sp->SetForeColor(fpSpread::RGB(0, 80, 250));
        } else if (dt == 1) {
            state = child ? QStringLiteral("납품") : QStringLiteral("완납");
        } else {
            state = modBasic::GetOrdStateName(dt);
            if (!child)
                state += QLatin1Char('(') + plain(ordq - delq) + QLatin1Char(')');
        }
        sp->SetText(cState, n, state);
        sp->SetText(cPrice, n, plain(row.Num(QStringLiteral("price"))));
        sp->SetText(cAmount, n, plain(ordq * row.Num(QStringLiteral("price"))));
        sp->SetText(cDealDate, n, row.Text(QStringLiteral("dealdate")).mid(2));
        if (dt == 0 || child)
            sp->SetText(cRemain, n, plain(R));
        sp->SetText(cBigo, n, row.Text(QStringLiteral("dbigo")));
    }
    if (rows > 0) {
        modSpread60::AddGrandTotalRow(sp, cDate, true, QStringLiteral("[합 계]"), fpSpread::RGB(224, 240, 224));
        modSpread60::SetColSumFormula(sp, cAmount, true);
        modSpread60::InsertSubTotal(sp, cOrdNo, {cAmount}, 0, cDelDate, 0, 1, true);
        ApplyHideSubTot();
    } else if (Visible()) {
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."));
    }
    if (sp->MaxRows() > 0)
        sp->SetActiveCell(cCust, sp->MaxRows());
    if (Visible() && sp->MaxRows() > 0)
        sp->setFocus();
    sp->SetReDraw(true);
    QApplication::restoreOverrideCursor();
}

void FrmSlip_ordsel::ApplyHideSubTot()
{
    fpSpread* sp = m_spList;
    const bool hide = m_chkHideSubTot->isChecked();
    for (int r = 1; r < sp->MaxRows(); ++r)
        if (modSpread60::IsSubTotRow(sp, r) && sp->IsRowHidden(r) != hide) {
            sp->SetRow(r);
            sp->SetRowHidden(hide);
        }
}

long FrmSlip_ordsel::GetSelOrdNo() const
{
    if (m_spList->MaxRows() == 0)
        return 0;
    const int r = m_spList->ActiveRow();
    const QString tag = m_spList->RowTag(r);
    if (tag == modSpread60::TagSubTotal || tag == modSpread60::TagGrandTotal)
        return 0;
    return long(VbVal(m_spList->GetText(cOrdNo, r)));
}

void FrmSlip_ordsel::btnSel_Click()
{
    if (m_spList->MaxRows() == 0 || m_spList->ActiveRow() < 1) {
        modMsgBox::MsgInfo(QStringLiteral("리스트에서 자료를 선택하세요."));
        return;
    }
    m_result = GetSelOrdNo();
    if (m_result == 0) {
        modMsgBox::MsgInfo(QStringLiteral("리스트에서 자료를 선택하세요.(소계, 합계라인 제외)"));
        return;
    }
    auto* f = qobject_cast<FrmSlip_ord*>(FormRegistry::Find(QStringLiteral("FrmSlip_ord")));
    if (f && f->m_eBusiMode != m_eBusiMode) {
        f->Unload();
        f = nullptr;
    }
    if (!f) {
        f = qobject_cast<FrmSlip_ord*>(FormRegistry::Get(QStringLiteral("FrmSlip_ord")));
        if (!f)
            return;
        f->InitForm(ModeStart{m_eBusiMode});
        f->Show();
    }
    f->DispData(m_result);
    modFrmCtrl::FormFocus(f);
}

void FrmSlip_ordsel::btnPrint_Click()
{
    QString center = QStringLiteral("( ") + m_cboDateType->currentText() + QStringLiteral(": ") + m_hmDate->Text1() +
                     QStringLiteral(" ~ ") + m_hmDate->Text2();
    if (!m_fbCust->Text().isEmpty())
        center += QStringLiteral(", 거래처: ") + m_fbCust->Text();
    if (!m_fbProd->Text().isEmpty())
        center += QStringLiteral(", 상품: ") + m_fbProd->Text();
    center += QStringLiteral(" )");
    if (GridPreview)
        GridPreview->SpreadPreview(m_spList, QStringLiteral("FrmSlip_ordsel"), Caption(), modMain::CurSiteName, center, 2, 0.4, 0.3, 0.5,
                     0.5, true, 1, QString(), false, 16);
    modMain_sel::WriteExportLog(this, 0);
}

void FrmSlip_ordsel::btnExcel_Click()
{
    if (!modExcel_sp::ExportToExcelFile(m_spList, QStringLiteral("Sheet1"), true, false, false, true, true).isEmpty())
        modMain_sel::WriteExportLog(this, 1);
}

void FrmSlip_ordsel::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    if (*key == VbKeys::F1 + 4) {
        *key = 0;
        Guarded("Refresh_Sheet", [this] { Refresh_Sheet(); });
    } else if (*key == VbKeys::F1 + 6) {
        *key = 0;
        Guarded("btnPrint_Click", [this] { btnPrint_Click(); });
    } else if (*key == VbKeys::F1 + 7) {
        *key = 0;
        Guarded("btnExcel_Click", [this] { btnExcel_Click(); });
    } else if (*key == VbKeys::F1 + 2) {
        *key = 0;
        m_hmDate->setFocus();
    }
}

void FrmSlip_ordsel::Form_Resize() { FormKit::KeepMinSize(this); }

void FrmSlip_ordsel::Form_Unload(int*) { m_place.SaveIfMoved(this); }
