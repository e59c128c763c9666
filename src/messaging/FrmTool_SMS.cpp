#include "messaging/FrmTool_SMS.h"

#include "core/db/modMain_sel.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "masters/modSMSLink.h"
#include "messaging/SmsQuery.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modWinApi.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr long kMarked = fpSpread::RGB(254, 254, 186);
constexpr long kWhite = fpSpread::RGB(255, 255, 255);

QString daysAgo(const QString& text)
{
    return Clock::Today().addDays(-qint64(VbVal(text))).toString(QStringLiteral("yyyy-MM-dd"));
}
}

FrmTool_SMS::FrmTool_SMS(QWidget* parent) : TaskForm(QStringLiteral("FrmTool_SMS"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("문자, 음성, 팩스 전송"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    auto* dir = new QGroupBox(QStringLiteral(" 거래구분 "), this);
    auto* dirL = new QVBoxLayout(dir);
    optCustType[1] = new QRadioButton(QStringLiteral("매출"), dir);
    optCustType[0] = new QRadioButton(QStringLiteral("매입"), dir);
    for (int i : {1, 0}) {
        optCustType[i]->setObjectName(QStringLiteral("optCustType%1").arg(i));
        dirL->addWidget(optCustType[i]);
    }
    top->addWidget(dir);

    auto* common = new QGroupBox(QStringLiteral(" 공통 검색조건 "), this);
    auto* comL = new QGridLayout(common);
    cboType = new QComboBox(common);
    cboType->setObjectName(QStringLiteral("cboType"));
    cboGroup = new QComboBox(common);
    cboGroup->setObjectName(QStringLiteral("cboGroup"));
    fbUser = new ucFindBox(common);
    fbUser->setObjectName(QStringLiteral("fbUser"));
    fbUser->SetFindType(2);
    comL->addWidget(cboType, 0, 0);
    comL->addWidget(cboGroup, 0, 1);
    comL->addWidget(new QLabel(QStringLiteral("담당자:"), common), 1, 0);
    comL->addWidget(fbUser, 1, 1);
    top->addWidget(common);

    auto* kinds = new QGroupBox(QStringLiteral(" 번호종류 "), this);
    auto* kindL = new QVBoxLayout(kinds);
    const char* kindNames[3] = {"핸드폰", "일반전화", "팩스"};
    for (int i = 0; i < 3; ++i) {
        chkPhoneType[i] = new QCheckBox(QString::fromUtf8(kindNames[i]), kinds);
        chkPhoneType[i]->setObjectName(QStringLiteral("chkPhoneType%1").arg(i));
        kindL->addWidget(chkPhoneType[i]);
    }
    top->addWidget(kinds);

    auto* filters = new QGroupBox(QStringLiteral(" 선택 검색조건 "), this);
    auto* fl = new QGridLayout(filters);
    const char* captions[6] = {"전  체:", "미수금:", "기념일:", "거래일:", "거래일    :", "부동거래일:"};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        optFilter[i] = new QRadioButton(QString::fromUtf8(captions[i]), filters);
        optFilter[i]->setObjectName(QStringLiteral("optFilter%1").arg(i));
        group->addButton(optFilter[i], i);
        fl->addWidget(optFilter[i], i, 0);
    }
    fbCust = new ucFindBox(filters);
    fbCust->setObjectName(QStringLiteral("fbCust"));
    fbCust->SetFindType(0);
    fl->addWidget(fbCust, 0, 1, 1, 3);
    for (int i = 0; i < 3; ++i) {
        htField[i] = new HCText(filters);
        htField[i]->setObjectName(QStringLiteral("htField%1").arg(i));
        htField[i]->SetAcceptType(1);
        htField[i]->SetDecPlace(0);
    }
    fl->addWidget(htField[0], 1, 1);
    fl->addWidget(new QLabel(QStringLiteral("이상"), filters), 1, 2);
    hmDate = new HCTerm(filters);
    hmDate->setObjectName(QStringLiteral("hmDate"));
    fl->addWidget(hmDate, 2, 1, 1, 3, Qt::AlignLeft);
    hdDate = new HCDate(filters);
    hdDate->setObjectName(QStringLiteral("hdDate"));
    fl->addWidget(hdDate, 3, 1, Qt::AlignLeft);
    fl->addWidget(new QLabel(QStringLiteral("이후 무거래"), filters), 3, 2);
    htTerm = new HCTerm(filters);
    htTerm->setObjectName(QStringLiteral("htTerm"));
    fl->addWidget(htTerm, 4, 1, 1, 3, Qt::AlignLeft);
    auto* days = new QHBoxLayout;
    HCTerm1 = new HCTerm(filters);
    HCTerm1->setObjectName(QStringLiteral("HCTerm1"));
    days->addWidget(HCTerm1);
    days->addWidget(new QLabel(QStringLiteral("최종거래일이"), filters));
    days->addWidget(htField[1]);
    days->addWidget(new QLabel(QStringLiteral("일 전부터"), filters));
    days->addWidget(htField[2]);
    days->addWidget(new QLabel(QStringLiteral("일 전까지"), filters));
    fl->addLayout(days, 5, 1, 1, 3);
    // The three periods at their drawn width and the single date as wide as
    // a period's first date, so that they line up.
    const int term = CtlCommon::Px(3960);
    for (HCTerm* t : {hmDate, htTerm, HCTerm1})
        t->setFixedWidth(term);
    hdDate->setFixedWidth((term - CtlCommon::Px(240) - 2 * CtlCommon::Px(30)) / 2);
    fbProd = new ucFindBox(filters);
    fbProd->setObjectName(QStringLiteral("fbProd"));
    fbProd->SetFindType(1);
    fl->addWidget(new QLabel(QStringLiteral("거래상품:"), filters), 6, 0);
    fl->addWidget(fbProd, 6, 1, 1, 3);
    top->addWidget(filters, 1);
    root->addLayout(top);

    auto* bar = new QHBoxLayout;
    chkAllSel = new QCheckBox(QStringLiteral("전체선택(&A)"), this);
    chkAllSel->setObjectName(QStringLiteral("chkAllSel"));
    lblCountRec = new QLabel(QStringLiteral("0"), this);
    lblCountRec->setObjectName(QStringLiteral("lblCountRec"));
    bar->addWidget(chkAllSel);
    bar->addWidget(new QLabel(QStringLiteral("선택수:"), this));
    bar->addWidget(lblCountRec);
    bar->addStretch();
    btnQuery = FormKit::Button(this, QStringLiteral("조회 F5"), "btnQuery");
    btnSend[0] = FormKit::Button(this, QStringLiteral("문자전송"), "btnSend0");
    btnSend[1] = FormKit::Button(this, QStringLiteral("팩스/음성"), "btnSend1");
    btnExcel = FormKit::Button(this, QStringLiteral("엑셀 F8"), "btnExcel");
    btnClose = FormKit::Button(this, QStringLiteral("닫기 &C"), "btnClose");
    for (QPushButton* b : {btnQuery, btnSend[0], btnSend[1], btnExcel, btnClose})
        bar->addWidget(b);
    root->addLayout(bar);

    spList = new fpSpread(this);
    spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(spList, 1);

    for (int i : {0, 1})
        connect(optCustType[i], &QRadioButton::clicked, this, Slot("optCustType_Click", [this] { optCustType_Click(); }));
    for (int i = 0; i < 6; ++i)
        connect(optFilter[i], &QRadioButton::clicked, this, Slot("optFilter_Click", [this, i] { optFilter_Click(i); }));
    connect(cboGroup, &QComboBox::activated, this, Slot("cboGroup_Click", [this] {
                if (isVisible())
                    Refresh_Sheet();
            }));
    for (int i : {1, 2})
        connect(htField[i], &HCText::Change, this, Slot("htField_Change", [this, i] { htField_Change(i); }));
    connect(chkAllSel, &QCheckBox::clicked, this, Slot("chkAllSel_Click", [this] { chkAllSel_Click(); }));
    connect(btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] {
                Refresh_Sheet();
                if (spList->MaxRows() > 0)
                    spList->setFocus();
            }));
    for (int i : {0, 1})
        connect(btnSend[i], &QPushButton::clicked, this, Slot("btnSend_Click", [this, i] { btnSend_Click(i); }));
    connect(btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(btnClose, &QPushButton::clicked, this, [this] { Unload(); });

    connect(spList, &fpSpread::ButtonClicked, this, Slot("spList_ButtonClicked", [this](int col, int row, int) {
                if (col == ColMark && row > 0)
                    SetMark(row, spList->GetText(ColMark, row) == QLatin1String("1"));
            }));
    connect(spList, &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int col, int row) {
                if (row > 0 && col != ColMark)
                    FlipMark(row);
            }));
    connect(spList, &fpSpread::KeyDown, this, Slot("spList_KeyDown", [this](int* key, int) {
                const int row = spList->ActiveRow();
                if ((*key == VbKeys::Space || *key == VbKeys::Return) && row > 0 &&
                    spList->ActiveCol() != ColMark) {
                    FlipMark(row);
                    *key = 0;
                }
            }));
    connect(spList, &fpSpread::BlockSelected, this, Slot("spList_SelChange", [this](int, int row, int, int row2) {
                const int from = qMax(1, qMin(row, row2)), to = qMin(spList->MaxRows(), qMax(row, row2));
                for (int r = from; r <= to; ++r)
                    FlipMark(r);
                spList->SetActiveCell(spList->MaxCols(), to);
            }));
}

void FrmTool_SMS::Form_Load()
{
    m_loading = true;
    FormKit::CenterTop(this, 15300, 9195);
    modMain::InitFormLook(this, true);
    optCustType[1]->setChecked(true);
    optFilter[0]->setChecked(true);
    chkPhoneType[0]->setChecked(true);
    hmDate->ToDay();
    hdDate->ToDay();
    htTerm->ThisMonth();
    HCTerm1->ThisMonth();
    fbCust->SetText(QString());
    fbUser->SetText(QString());
    fbProd->SetText(QString());
    fbCust->SetFilterVal(QStringLiteral("1"));
    modMain::FillCustTypeCombo(cboType, 0, false);
    modMain::FillCustGroupCombo(cboGroup, 0, true);

    const char* headers[10] = {"S", "거래처명", "약칭", "우편번호", "주소일반(배송지)", "주소상세(배송지)",
                               "검색 전화번호", "핸드폰No", "최종거래일", "비 고"};
    const double widths[10] = {3, 18, 12, 7, 24, 20, 18, 13, 10, 14};
    spList->SetMaxCols(10);
    spList->SetMaxRows(0);
    for (int c = 1; c <= 10; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(headers[c - 1]));
        spList->SetColWidth(c, widths[c - 1]);
    }
    modSpread60::CheckListSpreadDesign(spList, ColMark, false, false);
    spList->SetCol(ColMark);
    spList->SetRow(-1);
    spList->SetCellType(fpSpread::CT_CheckBox);
    spList->SetMaxRows(0);
    m_loading = false;
}

void FrmTool_SMS::Form_KeyDown(int* key, int)
{
    if (*key == VbKeys::F1 + 4) {
        *key = 0;
        Guarded("btnQuery_Click", [this] { Refresh_Sheet(); });
    }
}

int FrmTool_SMS::FilterIndex() const
{
    for (int i = 0; i < 6; ++i)
        if (optFilter[i]->isChecked())
            return i;
    return 0;
}

int FrmTool_SMS::Direction() const { return optCustType[0]->isChecked() ? 0 : 1; }

void FrmTool_SMS::optCustType_Click()
{
    fbCust->SetText(QString());
    fbCust->SetFilterVal(QString::number(Direction()));
    spList->SetMaxRows(0);
}

void FrmTool_SMS::optFilter_Click(int index)
{
    spList->SetMaxRows(0);
    const char* header = nullptr;
    int align = -1;
    switch (index) {
    case 0: header = "비 고"; break;
    case 1: header = "미수금"; align = 1; break;
    case 2: header = "기념일"; align = 2; break;
    case 3: header = "최종거래일"; align = 2; break;
    default: break;
    }
    if (header)
        spList->SetText(ColExtra, 0, QString::fromUtf8(header));
    if (align >= 0) {
        spList->SetCol(ColExtra);
        spList->SetRow(-1);
        spList->SetTypeHAlign(align);
    }
}

void FrmTool_SMS::htField_Change(int index)
{
    if (index == 1)
        HCTerm1->SetText2(daysAgo(htField[1]->Text()));
    else
        HCTerm1->SetText1(daysAgo(htField[2]->Text()));
}

void FrmTool_SMS::Refresh_Sheet()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    spList->SetReDraw(false);
    spList->SetMaxRows(0);
    SmsQuery::Params p;
    p.direction = Direction();
    p.typeCode = cboType->currentText() == QStringLiteral("미지정") || cboType->currentIndex() < 0
                     ? 0
                     : cboType->currentData().toInt();
    p.groupCode = cboGroup->currentIndex() > 0 ? cboGroup->currentData().toLongLong() : 0;
    p.staff = fbUser->CODE();
    p.filter = FilterIndex();
    p.custCode = fbCust->CODE();
    p.threshold = VbVal(htField[0]->Text());
    p.annivFrom = hmDate->Text1();
    p.annivTo = hmDate->Text2();
    p.lastDate = hdDate->Text();
    p.termFrom = htTerm->Text1();
    p.termTo = htTerm->Text2();
    p.term1From = HCTerm1->Text1();
    p.term1To = HCTerm1->Text2();
    p.prodCode = fbProd->CODE();
    p.mobile = chkPhoneType[0]->isChecked();
    p.phone = chkPhoneType[1]->isChecked();
    p.fax = chkPhoneType[2]->isChecked();
    QList<QStringList> rows;
    SmsQuery::Run(p, &rows);
    spList->SetMaxRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = ColName; c <= ColExtra; ++c)
            spList->SetText(c, r + 1, rows[r][c - ColName]);
    if (!rows.isEmpty())
        spList->SetActiveCell(ColName, 1);
    else if (isVisible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    spList->SetReDraw(true);
    m_count = 0;
    lblCountRec->setText(QStringLiteral("0"));
    QApplication::restoreOverrideCursor();
}

void FrmTool_SMS::SetMark(int row, bool on)
{
    const bool was = spList->GetCellTag(ColMark, row) == QLatin1String("1");
    spList->SetText(ColMark, row, on ? QStringLiteral("1") : QStringLiteral("0"));
    spList->SetCellTag(ColMark, row, on ? QStringLiteral("1") : QString());
    if (was != on) {
        m_count += on ? 1 : -1;
        lblCountRec->setText(QString::number(m_count));
    }
    modWinApi::SetBlockBackColor(spList, 1, row, spList->MaxCols(), row, on ? kMarked : kWhite);
}

void FrmTool_SMS::FlipMark(int row) { SetMark(row, spList->GetText(ColMark, row) != QLatin1String("1")); }

void FrmTool_SMS::chkAllSel_Click()
{
    const bool on = chkAllSel->isChecked();
    for (int r = 1; r <= spList->MaxRows(); ++r)
        if ((spList->GetText(ColMark, r) == QLatin1String("1")) != on)
            SetMark(r, on);
}

void FrmTool_SMS::btnSend_Click(int index)
{
    if (index == 0)
        modSMSLink::TransFromSpread(spList, ColMark, ColName, ColHp, false);
    else
        modSMSLink::TransFromSpread(spList, ColMark, ColName, ColSearchTel, true);
}

void FrmTool_SMS::btnExcel_Click()
{
    if (!modExcel_sp::ExportToExcelFile(spList, QStringLiteral("Sheet1"), true, false, false, true, true).isEmpty())
        modMain_sel::WriteExportLog(this, 1);
}
