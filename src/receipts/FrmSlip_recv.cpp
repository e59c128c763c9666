/*
 * Runs the window for money received from a customer (m_eBusiMode 1) or paid to one (0).
 * SetFormMode picks the side and restores its options, then SetSaveMode clears the voucher and
 * shows either a customer or a stored voucher. DispCustInfo and DispBalance supply the balances,
 * the fields' change handlers keep the totals current through CalcTotal, and eventFilter runs the
 * calculations due when a field is left. btnSave_Click checks the entries and RecSave writes them
 * through RecvStore. While m_ready is false, CalcTotal and the date's change handler do nothing,
 * so code can fill fields without side effects.
 */
#include "receipts/FrmSlip_recv.h"
#include "core/util/Clock.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modMsgBox.h"
#include "masters/FrmBBook_save.h"
#include "masters/FrmBNote_save.h"
#include "masters/FrmCRCard_save.h"
#include "masters/FrmRecvPoint.h"
#include "receipts/FrmRecv_sel.h"
#include "receipts/FrmSlip_offset.h"
#include "receipts/RecvLook.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "vouchers/LineEntry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QString kForm = QStringLiteral("FrmSlip_recv");
const QString kNoChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
const QString kRequired = QStringLiteral("필수입력");
const QString kCourierHint = QStringLiteral("택배비");
// The proof is stored by its text and found again by it in DispRec. A reworded entry would no
// longer match vouchers saved with the earlier wording, and the list would show no choice for
// them.
const char* const kProofs[] = {"미발행", "비메일전용", "면세계산서", "간이영수증", "현금영수증",
                               "전자계산서", "세금계산서", "카드영수증", "거래명세서"};

using RecvLook::FieldLabel;
using RecvLook::NumberPanel;

// Gives 0 when nothing is selected, so callers can test for 0 to find an empty choice.
int itemCode(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); }

// Selects the first entry whose data equals the code. Without a match it returns false and leaves
// the selection alone.
bool selectCode(QComboBox* c, int code)
{
    for (int k = 0; k < c->count(); ++k)
        if (c->itemData(k).toInt() == code) {
            c->setCurrentIndex(k);
            return true;
        }
    return false;
}

QString money(double v) { return modBasic::FormatDecNum(v, 0, true, true); }
}

// Creates the fields, the detail panels and the buttons, then connects them. Lists and defaults
// are filled later in Form_Load, and wording that depends on receipt or payment comes with
// SetFormMode.
FrmSlip_recv::FrmSlip_recv(QWidget* parent) : TaskForm(kForm, Kind::Task, parent)
{
    SetCaption(QStringLiteral("입출금 전표"));
    auto* root = new QVBoxLayout(this);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    auto* g = new QGridLayout(main);
    g->setContentsMargins(4, 4, 4, 4);

    // The index is the field's fixed number, used throughout the class: 0 customer note, 1 points
    // earned, 2 amount, 3 discount, 4 fee, 5 points used, 6 note number, 7 courier fee, 8 approval
    // number, 13 memo. Numbers 9 to 12 get no control.
    for (int i = 0; i < 14; ++i)
        if (i <= 8 || i == 13) {
            m_ht[i] = new HCText(main);
            m_ht[i]->setObjectName(QStringLiteral("htField%1").arg(i));
        }
    // The number fields: grouped digits, except that the courier box starts out with a word as a
    // hint.
    for (int i : {1, 2, 3, 4, 5, 7}) {
        m_ht[i]->SetAcceptType(1);
        m_ht[i]->SetShowSeparate(true);
    }
    m_ht[0]->SetLocked(true);
    m_ht[13]->SetMaxLength(50);
    m_hd[0] = new HCDate(main);
    m_hd[0]->setObjectName(QStringLiteral("hdField0"));
    m_fbCust = new ucFindBox(main);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbConst = new ucFindBox(main);
    m_fbConst->setObjectName(QStringLiteral("fbConst"));
    m_fbConst->SetFindType(6);
    m_fbUser = new ucFindBox(main);
    m_fbUser->setObjectName(QStringLiteral("fbUser"));
    m_fbUser->SetFindType(2);
    m_cmbCashType = new QComboBox(main);
    m_cmbCashType->setObjectName(QStringLiteral("cmbCashType"));
    m_chkFix = new QCheckBox(QStringLiteral("고정"), main);
    m_chkFix->setObjectName(QStringLiteral("chkCashTypeFix"));
    m_chkBaseDay = new QCheckBox(QStringLiteral("기준일자 미수계산"), main);
    m_chkBaseDay->setObjectName(QStringLiteral("chkBaseDay"));
    m_chkSkipAmt = new QCheckBox(QStringLiteral("건너뜀"), main);
    m_chkSkipAmt->setObjectName(QStringLiteral("chkSkipAmt"));
    m_chkSkipDC = new QCheckBox(QStringLiteral("건너뜀"), main);
    m_chkSkipDC->setObjectName(QStringLiteral("chkSkipDC"));
    m_chkSkipDC->setChecked(true);
    m_cmbRate = new QComboBox(main);
    m_cmbRate->setObjectName(QStringLiteral("cmbRate"));
    m_cmbRate->setEditable(true);
    m_btnPoint = new QPushButton(QStringLiteral("포인트"), main);
    m_btnPoint->setObjectName(QStringLiteral("btnPoint"));
    m_pnlPrev = NumberPanel(main, QStringLiteral("pnlPrevBaln"));
    m_pnlTotal = NumberPanel(main, QStringLiteral("pnlTotal"));
    m_pnlCur = NumberPanel(main, QStringLiteral("pnlCurBaln"));

    int row = 0;
    m_lblDate = FieldLabel(QStringLiteral("*입금일자"), main);
    g->addWidget(m_lblDate, row, 0);
    g->addWidget(m_hd[0], row, 1);
    g->addWidget(FieldLabel(QStringLiteral(" 담 당 자"), main), row, 2);
    g->addWidget(m_fbUser, row, 3, 1, 2);
    ++row;
    g->addWidget(FieldLabel(QStringLiteral("*거 래 처"), main), row, 0);
    auto* custLine = new QHBoxLayout;
    custLine->addWidget(m_fbCust, 2);
    custLine->addWidget(m_fbConst, 1);
    g->addLayout(custLine, row, 1, 1, 4);
    ++row;
    g->addWidget(FieldLabel(QStringLiteral(" 거래처메모"), main), row, 0);
    g->addWidget(m_ht[0], row, 1, 1, 4);
    ++row;
    m_lblAmount = FieldLabel(QStringLiteral("*입 금 액"), main);
    g->addWidget(m_lblAmount, row, 0);
    g->addWidget(m_ht[2], row, 1);
    g->addWidget(m_chkSkipAmt, row, 2);
    g->addWidget(m_ht[1], row, 3);
    g->addWidget(m_btnPoint, row, 4);
    ++row;
    g->addWidget(FieldLabel(QStringLiteral(" 할인금액"), main), row, 0);
    g->addWidget(m_ht[3], row, 1);
    g->addWidget(m_chkSkipDC, row, 2);
    auto* rateLine = new QHBoxLayout;
    rateLine->addWidget(m_cmbRate);
    rateLine->addWidget(new QLabel(QStringLiteral("%"), main));
    rateLine->addWidget(m_ht[7]);
    g->addLayout(rateLine, row, 3, 1, 2);
    ++row;
    g->addWidget(FieldLabel(QStringLiteral(" 사용포인트"), main), row, 0);
    g->addWidget(m_ht[5], row, 1);
    ++row;
    g->addWidget(FieldLabel(QStringLiteral(" 메    모"), main), row, 0);
    g->addWidget(m_ht[13], row, 1, 1, 4);
    ++row;
    g->addWidget(FieldLabel(QStringLiteral("결제방법:"), main), row, 0);
    g->addWidget(m_cmbCashType, row, 1);
    g->addWidget(m_chkFix, row, 2);
    g->addWidget(m_chkBaseDay, row, 3, 1, 2);
    ++row;
    m_lblPrev = new QLabel(QStringLiteral("전 미 수:"), main);
    m_lblTotal = new QLabel(QStringLiteral("입금합계:"), main);
    m_lblCur = new QLabel(QStringLiteral("현 미 수:"), main);
    auto* balLine = new QHBoxLayout;
    for (auto [l, p] : {std::pair{m_lblPrev, m_pnlPrev}, std::pair{m_lblTotal, m_pnlTotal}, std::pair{m_lblCur, m_pnlCur}}) {
        balLine->addWidget(l);
        balLine->addWidget(p, 1);
    }
    g->addLayout(balLine, row, 0, 1, 5);
    ++row;
    m_lblNetted = new QLabel(main);
    m_lblNetted->setObjectName(QStringLiteral("lblNetted"));
    m_lblNetted->setWordWrap(true);
    m_lblNetted->hide();
    g->addWidget(m_lblNetted, row, 0, 1, 5);
    root->addWidget(main);

    // The detail panel: card and bank sub-panel, note sub-panel.
    m_pnlDetail = new QFrame(this);
    m_pnlDetail->setObjectName(QStringLiteral("pnlDetail"));
    static_cast<QFrame*>(m_pnlDetail)->setFrameShape(QFrame::StyledPanel);
    auto* detail = new QVBoxLayout(m_pnlDetail);
    m_subCard = new QWidget(m_pnlDetail);
    m_subCard->setObjectName(QStringLiteral("pnlDetailSub5"));
    auto* cg = new QGridLayout(m_subCard);
    m_lblHeading = new QLabel(QStringLiteral(" 신용카드/통장 상세정보"), m_subCard);
    m_lblHeading->setObjectName(QStringLiteral("pnlLabel7"));
    cg->addWidget(m_lblHeading, 0, 0, 1, 4);
    m_lblAccount = FieldLabel(QStringLiteral("*카드종류"), m_subCard);
    m_lblAccount->setObjectName(QStringLiteral("pnlLabel4"));
    m_cmbCRCard = new QComboBox(m_subCard);
    m_cmbCRCard->setObjectName(QStringLiteral("cmbCRCard"));
    m_cmbBBook = new QComboBox(m_subCard);
    m_cmbBBook->setObjectName(QStringLiteral("cmbBBook"));
    m_btnNewCard = new QPushButton(QStringLiteral("신규"), m_subCard);
    m_btnNewCard->setObjectName(QStringLiteral("btnNewCRcard"));
    auto* listLine = new QHBoxLayout;
    listLine->addWidget(m_cmbCRCard, 1);
    listLine->addWidget(m_cmbBBook, 1);
    listLine->addWidget(m_btnNewCard);
    cg->addWidget(m_lblAccount, 1, 0);
    cg->addLayout(listLine, 1, 1, 1, 3);
    for (int i = 0; i < 2; ++i) {
        m_cmbField[i] = new QComboBox(m_subCard);
        m_cmbField[i]->setObjectName(QStringLiteral("cmbField%1").arg(i));
    }
    m_lblRate = new QLabel(QStringLiteral("(0%)"), m_subCard);
    m_lblRate->setObjectName(QStringLiteral("Label1_4"));
    m_lblDays = new QLabel(QStringLiteral("(0일후)"), m_subCard);
    m_lblDays->setObjectName(QStringLiteral("Label1_5"));
    m_hd[1] = new HCDate(m_subCard);
    m_hd[1]->setObjectName(QStringLiteral("hdField1"));
    m_hd[1]->SetAllowEmpty(true);
    // The loop above created these boxes on the main panel. They move to the card and bank panel
    // so that they appear and vanish with it.
    m_ht[4]->setParent(m_subCard);
    m_ht[8]->setParent(m_subCard);
    cg->addWidget(FieldLabel(QStringLiteral(" 수 수 료"), m_subCard), 2, 0);
    cg->addWidget(m_ht[4], 2, 1);
    cg->addWidget(m_lblRate, 2, 2);
    // Settlement date and approval number each sit in a widget of their own, so that
    // DesignByCashType can hide label and field together.
    m_rowSettle = new QWidget(m_subCard);
    auto* settle = new QHBoxLayout(m_rowSettle);
    settle->setContentsMargins(0, 0, 0, 0);
    settle->addWidget(FieldLabel(QStringLiteral(" 결제일자"), m_rowSettle));
    settle->addWidget(m_hd[1]);
    settle->addWidget(m_lblDays);
    cg->addWidget(m_rowSettle, 3, 0, 1, 4);
    m_rowApprove = new QWidget(m_subCard);
    auto* approve = new QHBoxLayout(m_rowApprove);
    approve->setContentsMargins(0, 0, 0, 0);
    approve->addWidget(FieldLabel(QStringLiteral(" 승인번호"), m_rowApprove));
    approve->addWidget(m_ht[8], 1);
    cg->addWidget(m_rowApprove, 4, 0, 1, 4);
    cg->addWidget(FieldLabel(QStringLiteral(" 증빙서류"), m_subCard), 5, 0);
    cg->addWidget(m_cmbField[0], 5, 1);
    cg->addWidget(FieldLabel(QStringLiteral(" 할    부"), m_subCard), 5, 2);
    cg->addWidget(m_cmbField[1], 5, 3);
    detail->addWidget(m_subCard);

    m_subNote = new QWidget(m_pnlDetail);
    m_subNote->setObjectName(QStringLiteral("pnlDetailSub2"));
    auto* ng = new QGridLayout(m_subNote);
    auto* noteHead = new QLabel(QStringLiteral(" 어음(수표) 상세정보"), m_subNote);
    noteHead->setObjectName(QStringLiteral("pnlLabel3"));
    ng->addWidget(noteHead, 0, 0, 1, 3);
    m_ht[6]->setParent(m_subNote);
    m_btnEditNote = new QPushButton(QStringLiteral("어음 정보수정"), m_subNote);
    m_btnEditNote->setObjectName(QStringLiteral("bntEditBNote"));
    ng->addWidget(FieldLabel(QStringLiteral("*어음번호"), m_subNote), 1, 0);
    ng->addWidget(m_ht[6], 1, 1);
    ng->addWidget(m_btnEditNote, 1, 2);
    const QString infoCaptions[] = {QStringLiteral("액 면 가:"), QStringLiteral("만기일자:"), QStringLiteral("발 행 인:"),
                                    QStringLiteral("메    모:")};
    for (int i = 0; i < 4; ++i) {
        m_noteInfo[i] = NumberPanel(m_subNote, QStringLiteral("pnlNoteInfo%1").arg(i));
        m_noteInfo[i]->setText(QString());
        // The face amount in panel 0 keeps the look of a number; the other three hold text and
        // start at the left.
        if (i > 0)
            m_noteInfo[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        ng->addWidget(new QLabel(infoCaptions[i], m_subNote), 2 + i, 0);
        ng->addWidget(m_noteInfo[i], 2 + i, 1, 1, 2);
    }
    detail->addWidget(m_subNote);
    root->addWidget(m_pnlDetail);
    // Height the window has beyond its fields stays below them: one-line boxes keep one line.
    root->addStretch(1);

    auto* buttons = new QHBoxLayout;
    m_chkContinue = new QCheckBox(QStringLiteral("계속 등록하기(&N)"), this);
    m_chkContinue->setObjectName(QStringLiteral("chkContinueAdd"));
    buttons->addWidget(m_chkContinue);
    buttons->addStretch();
    auto button = [this, buttons](const QString& text, const char* name) {
        return RecvLook::AddButton(this, buttons, text, name);
    };
    m_btnCalc = button(QStringLiteral("계산기"), "btnCalculator");
    m_btnOffset = button(QStringLiteral("상계처리(&O)"), "btnOffset");
    m_btnList = button(QStringLiteral("입금검색(&F)    "), "btnListRecv");
    m_btnNew = button(QStringLiteral("새전표(&E)"), "btnNewRecv");
    m_btnSave = button(QStringLiteral("저장 F2"), "btnSave");
    m_btnClose = button(QStringLiteral("닫기 &C"), "btnClose");
    root->addLayout(buttons);

    connect(m_btnSave, &QPushButton::clicked, this, Slot("btnSave_Click", [this] { btnSave_Click(); }));
    connect(m_btnList, &QPushButton::clicked, this, Slot("btnListRecv_Click", [this] { btnListRecv_Click(); }));
    connect(m_btnNew, &QPushButton::clicked, this, Slot("btnNewRecv_Click", [this] { SetSaveMode(1, QString()); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnPoint, &QPushButton::clicked, this, Slot("btnPoint_Click", [this] { btnPoint_Click(); }));
    connect(m_btnOffset, &QPushButton::clicked, this, Slot("btnOffset_Click", [this] { btnOffset_Click(); }));
    connect(m_btnCalc, &QPushButton::clicked, this, Slot("btnCalculator_Click", [this] { btnCalculator_Click(); }));
    connect(m_btnNewCard, &QPushButton::clicked, this, Slot("btnNewCRcard_Click", [this] { btnNewCRcard_Click(); }));
    connect(m_btnEditNote, &QPushButton::clicked, this, Slot("bntEditBNote_Click", [this] { bntEditBNote_Click(); }));
    // Another kind of payment needs other detail fields. The focus is then put back on the list,
    // since the panels around it have just changed.
    connect(m_cmbCashType, &QComboBox::currentIndexChanged, this, Slot("cmbCashType_Click", [this] {
                DesignByCashType();
                if (m_cmbCashType->isVisible() && m_cmbCashType->isEnabled())
                    m_cmbCashType->setFocus();
            }));
    connect(m_chkFix, &QCheckBox::toggled, this, Slot("chkCashTypeFix_Click", [this] { chkCashTypeFix_Click(); }));
    connect(m_chkSkipAmt, &QCheckBox::toggled, this, Slot("chkSkipAmt_Click", [this] { chkSkip_Click(); }));
    connect(m_chkSkipDC, &QCheckBox::toggled, this, Slot("chkSkipDC_Click", [this] { chkSkip_Click(); }));
    connect(m_chkBaseDay, &QCheckBox::toggled, this, Slot("chkBaseDay_Click", [this] {
                // SetFormMode also sets this box while restoring the options. Before the window is
                // shown that must neither write the option nor query a balance.
                if (!isVisible())
                    return;
                SaveOption(QStringLiteral("_BaseDay"), m_chkBaseDay->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
                if (m_chkBaseDay->isChecked() && !m_fbCust->CODE().isEmpty())
                    DispBalance(0);
            }));
    connect(m_fbCust, &ucFindBox::AfterFind, this, Slot("fbCust_AfterFind", [this](bool& ok) {
                if (!ok)
                    return;
                // A site belongs to one customer, so the site picked for the previous one is
                // dropped before the new customer is shown.
                m_fbConst->SetText(QString());
                m_fbConst->SetCODE(QString());
                DispCustInfo(m_fbCust->CODE());
                // Taken by Enter, the customer is followed by its money (the
                // person in charge is filled already), unless the site box
                // asks for the customer's site first.
                if (isVisible() && m_fbCust->txtName()->hasFocus() && !m_fbConst->isVisible())
                    for (int i : {2, 3, 5, 13})
                        if (QLineEdit* box = m_ht[i]->txtBox();
                            box->isVisible() && box->isEnabled() && (box->focusPolicy() & Qt::TabFocus)) {
                            // The first box that Tab would reach wins. A box marked to be skipped
                            // has only click focus and fails the test: with the amount skipped and
                            // the discount not, the cursor lands in the discount.
                            box->setFocus(Qt::TabFocusReason);
                            break;
                        }
            }));
    connect(m_fbConst, &ucFindBox::AfterFind, this, Slot("fbConst_AfterFind", [this](bool& ok) {
                if (!ok || m_fbConst->CODE().isEmpty())
                    return;
                // The person in charge follows the site. Clearing first means that a site without
                // one, stored as empty or "0", leaves the field blank instead of keeping the
                // previous name.
                m_fbUser->SetText(QString());
                m_fbUser->SetCODE(QString());
                const QString charge = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT charge FROM constrt WHERE code = ?"),
                                                                  {m_fbConst->CODE()});
                if (!charge.isEmpty() && charge != QStringLiteral("0"))
                    m_fbUser->FindName(charge);
                if (!charge.isEmpty() && charge != QStringLiteral("0"))
                    m_fbUser->SetCODE(charge);
            }));
    // For receipts with points in use, a new amount also sets the points earned: 12,340 at a rate
    // of 0.01 gives 123.4, rounded to 123. This happens at each change and regardless of m_ready,
    // so points that differ have to be set after the amount.
    connect(m_ht[2], &HCText::Change, this, Slot("htField_Change", [this] {
                if (m_eBusiMode == 1 && modMain::PointMgmtOn)
                    m_ht[1]->SetText(modBasic::FormatDecNum(std::round(VbVal(m_ht[2]->Text()) * modMain::PointRate), 0,
                                                            true, true));
                CalcTotal();
            }));
    for (int i : {3, 5})
        connect(m_ht[i], &HCText::Change, this, Slot("htField_Change", [this] { CalcTotal(); }));
    // The details shown belong to the number they were looked up for, so a change of the number
    // empties them. Code that sets the number itself must therefore show the details afterwards.
    connect(m_ht[6], &HCText::Change, this, [this] { ClearNoteInfo(); });
    connect(m_hd[0], &HCDate::Change, this, Slot("hdField_Change", [this] {
                const QString d = m_hd[0]->Text();
                // Skips half-typed dates, dates set by code and the date the balances already
                // stand for.
                if (!m_ready || !QDate::fromString(d, Qt::ISODate).isValid() || d == m_sBalnDate)
                    return;
                if ((m_chkBaseDay->isChecked() || m_eSaveMode == 1) && !m_fbCust->CODE().isEmpty())
                    DispBalance(0);
            }));
    // eventFilter needs the focus changes and keys of these inner edit boxes, because the work
    // they trigger is done on entering or leaving and not on each change.
    m_ht[2]->txtBox()->installEventFilter(this);
    m_ht[6]->txtBox()->installEventFilter(this);
    m_ht[7]->txtBox()->installEventFilter(this);
    for (QComboBox* c : {m_cmbCashType, m_cmbCRCard, m_cmbBBook, m_cmbRate})
        c->installEventFilter(this);

    // Brought to the front by the menu, the window hands its focus on.
    LineEntry::FocusGoesOn(this, m_fbCust->txtName());
}

// Numbers outside the array give null.
HCText* FrmSlip_recv::htField(int i) const { return i >= 0 && i < 14 ? m_ht[i] : nullptr; }

// The kind of payment decides which details apply: 2 to 4 are notes, 5 and 8 cards, 6 a bank
// account. An empty choice counts as 1, cash, which has no details.
int FrmSlip_recv::Kind() const
{
    const int k = itemCode(m_cmbCashType);
    return k == 0 ? 1 : k;
}

// Options are kept separately for each side because the mode is part of the key:
// FrmSlip_recv1_SkipAmt is for receipts and FrmSlip_recv0_SkipAmt for payments. SaveOption must
// build the same key.
QString FrmSlip_recv::Option(const QString& suffix, const QString& def) const
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"),
                                  kForm + QString::number(m_eBusiMode) + suffix, def);
}

void FrmSlip_recv::SaveOption(const QString& suffix, const QString& value) const
{
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), kForm + QString::number(m_eBusiMode) + suffix,
                            value);
}

// Fills the lists and sets what does not depend on receipt or payment. It has to run before
// SetFormMode, which selects entries in these lists.
void FrmSlip_recv::Form_Load()
{
    // Emptied here, filled by btnSave_Click for card vouchers and returned by PayFromSlip.
    g_sRate.clear();
    modMain::InitFormLook(this, true);
    m_fDayRest = 0;
    m_eSaveMode = 0;
    for (int i : {2, 3})
        m_ht[i]->SetDecPlace(short(modMain::AmountDecimals));
    m_btnPoint->setVisible(modMain::PointMgmtOn);
    m_ht[1]->setVisible(modMain::PointMgmtOn);
    // Points and the skip box of the amount exclude each other: with points in use, the points
    // field and its button are shown instead.
    m_chkSkipAmt->setVisible(!modMain::PointMgmtOn);
    m_hd[0]->ToDay();
    modMain::FillPayKind(m_cmbCashType, false, false);
    for (const char* p : kProofs)
        m_cmbField[0]->addItem(QString::fromUtf8(p));
    // No entry is preselected, and a voucher saved that way gets an empty proof.
    m_cmbField[0]->setCurrentIndex(-1);
    // Installments are listed with two digits, "00" to "12", followed by the longer terms. DispRec
    // pads the stored number in the same way to find its entry.
    for (int m = 0; m <= 12; ++m)
        m_cmbField[1]->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    for (const char* m : {"24", "36", "99"})
        m_cmbField[1]->addItem(QString::fromLatin1(m));
    m_cmbField[1]->setCurrentIndex(0);
    modMain::FillCRCardCombo(m_cmbCRCard, false, -1);
    modMain::FillBBookCombo(m_cmbBBook, false, -1);
    m_cmbCRCard->setCurrentIndex(-1);
    m_cmbBBook->setCurrentIndex(-1);
    const SqlResult rates = modMySQL_Func::Query(QStringLiteral("SELECT code, rate FROM feerate ORDER BY rate, code"));
    for (const SqlRow& r : rates.Rows())
        m_cmbRate->addItem(r.Text(1), r.Int(0));
    m_cmbRate->setCurrentIndex(-1);
    m_cmbRate->setEditText(QString());
    m_fbConst->setVisible(false);
    // Only the ADMIN login, in upper or lower case, can change the date by hand. For others it
    // stays at today or at what code sets, as PayFromSlip and DispRec do.
    m_hd[0]->setEnabled(modMain::CurLoginID.compare(QStringLiteral("ADMIN"), Qt::CaseInsensitive) == 0);
    m_chkContinue->setVisible(false);
    DesignByCashType();
}

// Sets the window up for one side. A busiMode other than 1 counts as payment. param goes on to
// SetSaveMode as customer or voucher code, and a non-zero nBKCode preselects payment through that
// bank account.
void FrmSlip_recv::SetFormMode(int SaveMode, int busiMode, const QString& param, int nBKCode)
{
    Guarded("SetFormMode", [&] {
        // Down while the options are restored, and up again before SetSaveMode, whose fields need
        // the normal handling.
        m_ready = false;
        m_eBusiMode = busiMode == 1 ? 1 : 0;
        m_fbCust->SetFilterVal(QString::number(m_eBusiMode));
        const bool receipt = m_eBusiMode == 1;
        m_fbConst->setVisible(receipt && modMain::UseConstSite);
        m_btnPoint->setEnabled(receipt);
        m_chkFix->setChecked(Option(QStringLiteral("_CashTypeFix"), QStringLiteral("0")) == QStringLiteral("1"));
        m_chkBaseDay->setChecked(Option(QStringLiteral("_BaseDay"), QStringLiteral("0")) == QStringLiteral("1"));
        // The pinned kind applies to new vouchers only; an edited one shows the kind it was stored
        // with.
        if (SaveMode == 1 && m_chkFix->isChecked())
            selectCode(m_cmbCashType, Option(QStringLiteral("_CashTypeFixedItem"), QStringLiteral("1")).toInt());
        m_chkSkipAmt->setChecked(Option(QStringLiteral("_SkipAmt"), QStringLiteral("0")) == QStringLiteral("1"));
        m_chkSkipDC->setChecked(Option(QStringLiteral("_SkipDC"), QStringLiteral("1")) == QStringLiteral("1"));
        // Called directly because a check box signals only when its state changes. An option that
        // equals the present state would otherwise leave the focus policies unset.
        chkSkip_Click();
        m_sTblName = RecvStore::Table(m_eBusiMode);
        m_sSlipName = receipt ? QStringLiteral("입금") : QStringLiteral("출금");
        m_lblAmount->setText(receipt ? QStringLiteral("*입 금 액") : QStringLiteral("*출 금 액"));
        m_lblPrev->setText(receipt ? QStringLiteral("전 미 수:") : QStringLiteral("전 미 불:"));
        m_lblCur->setText(receipt ? QStringLiteral("현 미 수:") : QStringLiteral("현 미 불:"));
        m_chkBaseDay->setText(receipt ? QStringLiteral("기준일자 미수계산") : QStringLiteral("기준일자 미불계산"));
        if (receipt)
            m_lblDays->clear();
        else
            modMain::SetFormModeColor(this, 12831218);
        m_lblDate->setText(QStringLiteral("*") + m_sSlipName + QStringLiteral("일자"));
        m_lblTotal->setText(m_sSlipName + QStringLiteral("합계:"));
        m_btnList->setText(m_sSlipName + QStringLiteral("검색(&F)    "));
        // Repeated here because the caption of the account field and the days label depend on the
        // side, which Form_Load did not know yet.
        DesignByCashType();
        m_ready = true;
        // Must be set before SetSaveMode, since DispBalance reads it to decide whether the day's
        // outstanding is proposed. It holds until the next SetFormMode, so also for further
        // vouchers entered in a row.
        m_bForCustomer = SaveMode == 1 && !param.isEmpty();
        SetSaveMode(SaveMode, param);
        // Comes last so that it wins over a pinned kind. Selecting kind 6 brings up the account
        // list, in which the account is then selected.
        if (nBKCode != 0) {
            selectCode(m_cmbCashType, 6);
            selectCode(m_cmbBBook, nBKCode);
        }
    });
}

// Opens the window modally from a sale or purchase slip, for its customer and date. The result is
// the card's rate as text, such as "2.5", noted when a card voucher was being saved; it is empty
// when the right to use the window is refused.
QString FrmSlip_recv::PayFromSlip(int busiMode, const QString& ccode, const QString& date)
{
    const bool sale = busiMode == 1;
    if (!modMain_SQL::PassAuthority(sale ? QStringLiteral("FrmSlip_recv_S") : QStringLiteral("FrmSlip_recv_B"),
                                    sale ? QStringLiteral("입금전표") : QStringLiteral("출금전표")))
        return {};
    SetFormMode(1, busiMode, ccode, 0);
    m_chkContinue->setVisible(true);
    // SetFormMode has shown the customer for the window's own date. Balance and day's outstanding
    // depend on the date, so the customer is read again under the slip's date.
    if (QDate::fromString(date, Qt::ISODate).isValid() && date != m_hd[0]->Text()) {
        m_hd[0]->SetText(date);
        if (!ccode.isEmpty())
            DispCustInfo(ccode);
    }
    ShowModal();
    return g_sRate;
}

// Empties the voucher for the next one. The date, the kind of payment and the chosen card or
// account stay, which spares retyping when several vouchers are entered in a row.
void FrmSlip_recv::ClearVoucher()
{
    // The flag is put back as it was found and not simply raised, because a caller may be holding
    // it down itself.
    const bool ready = m_ready;
    m_ready = false;
    for (int i : {1, 2, 3, 4, 5})
        m_ht[i]->SetText(QStringLiteral("0"));
    for (int i : {0, 6, 8, 13})
        m_ht[i]->SetText(QString());
    m_nEditCode = 0;
    for (ucFindBox* f : {m_fbCust, m_fbConst}) {
        f->SetText(QString());
        f->SetCODE(QString());
    }
    // The person in charge starts as the user logged in; a site or a stored voucher may replace it
    // later.
    m_fbUser->FindName(modMain::CurUserCode);
    m_fbUser->SetCODE(modMain::CurUserCode);
    // A word in place of a number, as a hint. When the box gets the focus, eventFilter replaces it
    // with the default fee.
    m_ht[7]->SetText(kCourierHint);
    m_cmbField[0]->setCurrentIndex(-1);
    for (QLabel* p : {m_pnlPrev, m_pnlTotal, m_pnlCur})
        SetPanel(p, 0);
    m_fOldTotal = m_fOldPointNet = 0;
    m_sOldDate.clear();
    m_sOldCust.clear();
    m_iCustPart = 0;
    m_fOtherSide = 0;
    ShowNetted(0);
    m_fDayRest = 0;
    m_btnOffset->setEnabled(false);
    ClearNoteInfo();
    m_ready = ready;
    if (isVisible())
        m_fbCust->txtName()->setFocus();
}

// In mode 1 the text is a customer code or empty; otherwise it is the code of the voucher to edit.
// The mode is stored before anything is shown, because DispBalance works differently for the two.
void FrmSlip_recv::SetSaveMode(int mode, const QString& text)
{
    ClearVoucher();
    m_eSaveMode = mode;
    m_fbCust->setFocusPolicy(Qt::StrongFocus);
    if (mode == 1) {
        SetCaption(m_sSlipName + QStringLiteral("전표 - 『등록』"));
        m_btnNew->setEnabled(false);
        // A pinned kind can't be changed until the pin is taken off.
        m_cmbCashType->setEnabled(!m_chkFix->isChecked());
        m_chkFix->setEnabled(true);
        m_ht[6]->SetEnabled(true);
        m_btnEditNote->setEnabled(false);
        if (!text.isEmpty())
            DispCustInfo(text);
    } else {
        SetCaption(m_sSlipName + QStringLiteral("전표 - 『수정』"));
        m_btnNew->setEnabled(true);
        // Kind of payment and note number are locked in an edit. The details of the note itself
        // can still be changed with the button beside it.
        m_cmbCashType->setEnabled(false);
        m_chkFix->setEnabled(false);
        m_ht[6]->SetEnabled(false);
        m_btnEditNote->setEnabled(true);
        DispRec(text.toLong());
    }
}

// Shows the customer and passes its current balance on to DispBalance. With an unknown code the
// name stays as it is and the balance passed on is 0.
void FrmSlip_recv::DispCustInfo(const QString& code)
{
    m_ht[0]->SetText(QString());
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT compname, curn_baln_buy, curn_baln_sale, bigo, part FROM customer WHERE code = ?"), {code});
    double net = 0;
    m_fOtherSide = 0;
    if (!q.Empty()) {
        const SqlRow r = q.Row(0);
        m_fbCust->SetText(r.Text(0));
        m_fbCust->SetCODE(code);
        // Code and name travel in one string, separated by a NUL character, which doesn't occur in
        // typed text.
        m_fbConst->SetFilterVal(code + QChar(0) + r.Text(0));
        m_iCustPart = r.Int(4);
        // Only a customer of part 2 both buys and sells. The offset window refuses the others when
        // saving.
        m_btnOffset->setEnabled(m_iCustPart == 2);
        // The balance is netted from the side of the window. With 500 to receive and 200 to pay, a
        // receipt shows 300 and a payment -300, while m_fOtherSide keeps the amount taken off, 200
        // or 500.
        net = m_eBusiMode == 1 ? r.Num(2) - r.Num(1) : r.Num(1) - r.Num(2);
        m_fOtherSide = m_eBusiMode == 1 ? r.Num(1) : r.Num(2);
        m_ht[0]->SetText(r.Text(3));
    }
    DispBalance(net);
}

// Fills the previous and the remaining balance. net is the customer's current balance; it is
// replaced by the balance at the voucher's date when the base-day box is ticked.
void FrmSlip_recv::DispBalance(double net)
{
    m_sBalnDate = m_hd[0]->Text();
    const QString code = m_fbCust->CODE();
    double prev = net;
    double other = m_fOtherSide;
    if (m_chkBaseDay->isChecked()) {
        prev = 0;
        other = 0;
        if (!code.isEmpty()) {
            // Part 0 has only the purchase side, part 1 only the sales side and part 2 both, so no
            // query is made for a side the customer lacks.
            const bool buy = m_iCustPart == 0 || m_iCustPart == 2, sale = m_iCustPart == 1 || m_iCustPart == 2;
            const double b = buy ? modMain_SQL::GetCustBalnAt(code, 0, m_sBalnDate) : 0;
            const double s = sale ? modMain_SQL::GetCustBalnAt(code, 1, m_sBalnDate) : 0;
            prev = m_eBusiMode == 1 ? s - b : b - s;
            other = m_eBusiMode == 1 ? b : s;
        }
    }
    ShowNetted(other);
    if (m_eSaveMode == 2) {
        // The balance of a stored voucher already contains its effect, so its total is added back.
        // With 700 now and a voucher of 300 the previous balance is 1,000, and the line at the end
        // arrives at 700 again. The total panel must be filled before this runs.
        SetPanel(m_pnlPrev, PanelNumber(m_pnlTotal) + prev);
    } else {
        SetPanel(m_pnlPrev, prev);
        // Opened for a customer, the day's outstanding is that of the
        // customer now shown (not of the one the window was opened for);
        // opened without one (the menu) there is none, so nothing typed
        // later becomes discount.
        m_fDayRest = m_bForCustomer ? RecvStore::DayRest(m_eBusiMode, m_sBalnDate, code) : 0;
        // The day's outstanding is proposed as the amount, which replaces whatever was in the box.
        // Where sites are in use the amount is left to the user.
        if (!modMain::UseConstSite)
            m_ht[2]->SetText(modBasic::FormatDecNum(m_fDayRest, modMain::AmountDecimals, false, true));
    }
    SetPanel(m_pnlCur, PanelNumber(m_pnlPrev) - PanelNumber(m_pnlTotal));
}

void FrmSlip_recv::ShowNetted(double other)
{
    // The balances net both sides of a customer who buys and sells: the
    // window says so, with the other side's figure, where it moved them.
    if (other == 0) {
        // Nothing was netted, so the line disappears and takes no room in the window.
        m_lblNetted->clear();
        m_lblNetted->hide();
        return;
    }
    const QString figure = modBasic::FormatDecNum(other, modMain::AmountDecimals, true, true);
    m_lblNetted->setText(m_eBusiMode == 1
                             ? QStringLiteral("※ 매입 미불 %1 상계: 전 미수·현 미수는 미수에서 미불을 뺀 금액입니다.").arg(figure)
                             : QStringLiteral("※ 매출 미수 %1 상계: 전 미불·현 미불은 미불에서 미수를 뺀 금액입니다.").arg(figure));
    m_lblNetted->show();
}

// Adds up amount, discount and points used; points earned are no part of it. 90,000 + 8,000 +
// 2,000 makes 100,000, and a previous balance of 150,000 leaves 50,000. While m_ready is false the
// panels keep what code has put there.
void FrmSlip_recv::CalcTotal()
{
    if (!m_ready)
        return;
    SetPanel(m_pnlTotal, VbVal(m_ht[2]->Text()) + VbVal(m_ht[3]->Text()) + VbVal(m_ht[5]->Text()));
    SetPanel(m_pnlCur, PanelNumber(m_pnlPrev) - PanelNumber(m_pnlTotal));
}

// The panels themselves hold the balances between calls. This reads one back by removing what
// SetPanel adds, the grouping commas and the trailing blank.
double FrmSlip_recv::PanelNumber(const QLabel* l) const { return VbVal(l->text().remove(QLatin1Char(',')).trimmed()); }

void FrmSlip_recv::SetPanel(QLabel* l, double v) const
{
    l->setText(modBasic::FormatDecNum(v, modMain::AmountDecimals, true, true) + QLatin1Char(' '));
}

// Loads a stored voucher. The order matters: kind, then details, then total, amounts and customer,
// since later steps build on earlier ones. If the voucher can't be read, the window stays cleared.
void FrmSlip_recv::DispRec(long code)
{
    RecvStore::Voucher v;
    if (!RecvStore::Read(m_eBusiMode, code, v))
        return;
    // The voucher as found. RecSave passes it back with an edit, so that the store can notice when
    // someone else has changed the record in between.
    m_asRead = v;
    m_ready = false;
    m_nEditCode = v.code;
    m_hd[0]->SetText(v.dealdate);
    if (m_eBusiMode == 1)
        SetCaption(m_sSlipName + QStringLiteral("전표 - 『수정』 (거래명세서No:") + v.deallistno + QStringLiteral(")"));
    m_sOldDate = v.dealdate;
    // Kind 7, the offset's, passes without a message even when the list has no entry for it.
    if (!selectCode(m_cmbCashType, v.type) && v.type != 7)
        modMsgBox::MsgInfo(QStringLiteral("알수없는 결제구분:") + QString::number(v.type));
    // Needed even after the selection, since choosing the entry already selected sends no signal.
    // It also has to come before the details, because it resets a card's settlement date to today.
    DesignByCashType();
    if (v.type >= 2 && v.type <= 4) {
        // Setting the number empties the note details, so they are read afterwards.
        m_ht[6]->SetText(v.subcode);
        DispNoteInfo();
    } else if (v.type == 5 || v.type == 8) {
        selectCode(m_cmbCRCard, v.subcode.toInt());
        m_ht[4]->SetText(QString::number(v.fee, 'g', 15));
        m_hd[1]->SetText(v.expiredate);
        m_ht[8]->SetText(v.approveno);
        m_cmbField[0]->setCurrentIndex(m_cmbField[0]->findText(v.proof));
        // A stored "3" is looked up as "03", the way the list spells it. A value that isn't listed
        // leaves the selection unchanged.
        const int inst = m_cmbField[1]->findText(QStringLiteral("%1").arg(v.installment.toInt(), 2, 10, QLatin1Char('0')));
        if (inst >= 0)
            m_cmbField[1]->setCurrentIndex(inst);
    } else if (v.type == 6) {
        selectCode(m_cmbBBook, v.subcode.toInt());
        m_ht[4]->SetText(QString::number(v.fee, 'g', 15));
    }
    m_fOldTotal = v.Total();
    // DispBalance adds this total back to the customer's balance, so it has to be on show before
    // DispCustInfo is called below.
    SetPanel(m_pnlTotal, m_fOldTotal);
    m_fOldPointNet = v.usepoint - v.savepoint;
    m_ht[2]->SetText(QString::number(v.amount, 'g', 15));
    m_ht[3]->SetText(QString::number(v.dc, 'g', 15));
    m_ht[13]->SetText(v.bigo);
    // The stored points go in after the amount, because setting the amount recalculates them at
    // today's rate.
    m_ht[1]->SetText(QString::number(v.savepoint, 'g', 15));
    m_ht[5]->SetText(QString::number(v.usepoint, 'g', 15));
    m_fbUser->FindName(v.charge);
    m_fbUser->SetCODE(v.charge);
    DispCustInfo(v.ccode);
    m_sOldCust = v.ccode;
    // 0 means no site. The site follows the customer because DispCustInfo first limits the site
    // box to that customer's sites.
    if (v.gcode != 0) {
        m_fbConst->FindName(QString::number(v.gcode));
        m_fbConst->SetCODE(QString::number(v.gcode));
    }
    m_ready = true;
}

// Shows the detail fields that belong to the kind of payment and hides the rest. Cash and other
// kinds without details close the panel altogether.
void FrmSlip_recv::DesignByCashType()
{
    const int kind = Kind();
    const bool notes = kind >= 2 && kind <= 4, cards = kind == 5 || kind == 8, bank = kind == 6;
    m_subNote->setVisible(notes);
    m_subCard->setVisible(cards || bank);
    if (cards) {
        m_lblHeading->setText(QStringLiteral("신용카드 상세정보"));
        m_lblAccount->setText(QStringLiteral("*카드종류"));
        m_cmbCRCard->setVisible(true);
        m_cmbBBook->setVisible(false);
        m_lblRate->setVisible(true);
        m_rowSettle->setVisible(true);
        // The days until settlement are of interest for receipts only, and the approval number for
        // kind 8 only.
        m_lblDays->setVisible(m_eBusiMode == 1);
        m_rowApprove->setVisible(kind == 8);
        // The settlement date is never typed for a card. It starts as today until a card is chosen
        // or a stored voucher supplies its own.
        m_hd[1]->setEnabled(false);
        m_hd[1]->ToDay();
    } else if (bank) {
        m_lblHeading->setText(QStringLiteral("통장 상세정보"));
        m_lblAccount->setText(m_eBusiMode == 1 ? QStringLiteral("*입금계좌") : QStringLiteral("*출금계좌"));
        m_cmbCRCard->setVisible(false);
        m_cmbBBook->setVisible(true);
        m_lblRate->setVisible(false);
        m_rowSettle->setVisible(false);
        m_rowApprove->setVisible(false);
    }
    const bool shown = notes || cards || bank;
    // The enabled state serves as the memory of whether the panel was open, because visibility
    // reads false as long as the window itself is not shown. Going from one kind without details
    // to another thus causes no resize.
    if (shown || m_pnlDetail->isEnabled()) {
        m_pnlDetail->setEnabled(shown);
        m_pnlDetail->setVisible(shown);
        if (isVisible())
            adjustSize();
    }
}

void FrmSlip_recv::chkCashTypeFix_Click()
{
    // An edit keeps the list locked whatever the box says.
    m_cmbCashType->setEnabled(!m_chkFix->isChecked() && m_eSaveMode != 2);
    if (!isVisible())
        return;
    SaveOption(QStringLiteral("_CashTypeFix"), m_chkFix->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The kind is remembered at the moment of pinning. It can't drift afterwards, since the list
    // is locked while the box is ticked.
    if (m_chkFix->isChecked())
        SaveOption(QStringLiteral("_CashTypeFixedItem"), QString::number(Kind()));
}

void FrmSlip_recv::chkSkip_Click()
{
    // Click focus takes a box out of the Tab order but leaves it open to the mouse, so a skipped
    // field can still be filled when needed.
    m_ht[2]->txtBox()->setFocusPolicy(m_chkSkipAmt->isChecked() ? Qt::ClickFocus : Qt::StrongFocus);
    m_ht[3]->txtBox()->setFocusPolicy(m_chkSkipDC->isChecked() ? Qt::ClickFocus : Qt::StrongFocus);
    if (!m_chkSkipDC->isChecked())
        m_cmbRate->setFocusPolicy(Qt::StrongFocus);
    // Before the window is shown the boxes are only being restored, so nothing is written back.
    if (!isVisible())
        return;
    SaveOption(QStringLiteral("_SkipAmt"), m_chkSkipAmt->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    SaveOption(QStringLiteral("_SkipDC"), m_chkSkipDC->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- kind details ----

void FrmSlip_recv::cmbCRCard_Validate()
{
    // Works out fee and settlement date when the card list is left. Payments are passed over, so a
    // fee typed there stays.
    const int card = itemCode(m_cmbCRCard);
    if (m_eBusiMode != 1 || card == 0)
        return;
    const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT fee, setday FROM crcard WHERE code = ?"), {card});
    if (q.Empty())
        return;
    const double fee = q.Row(0).Num(0);
    const int setday = q.Row(0).Int(1);
    // The fee depends on the amount as it stands now; the commas are taken out before it goes into
    // the number field.
    m_ht[4]->SetText(money(RecvStore::CardFee(VbVal(m_ht[2]->Text()), fee)).remove(QLatin1Char(',')));
    // The rate is shown as "(2.5%)". btnSave_Click takes it from this label, so both have to agree
    // on the form.
    m_lblRate->setText(QStringLiteral("(") + q.Row(0).Text(0) + QStringLiteral("%)"));
    // A card without settlement days clears the label and leaves the date alone; otherwise the
    // days are counted from today.
    if (setday > 0) {
        m_lblDays->setText(QStringLiteral("(%1일후)").arg(setday));
        m_hd[1]->SetText(RecvStore::CardSettleDate(Clock::Today(), setday).toString(Qt::ISODate));
    } else {
        m_lblDays->clear();
    }
}

void FrmSlip_recv::cmbRate_LostFocus()
{
    if (m_cmbRate->currentText().trimmed().isEmpty())
        return;
    // Divides the total on show into amount and discount by the chosen rate and the courier fee.
    // An empty rate changes nothing.
    const double courier = VbVal(m_ht[7]->Text());
    double amount = 0, dc = 0;
    // Both parts are worked out before either field is set, because setting the amount already
    // changes the total they are derived from.
    RecvStore::FeeSplit(PanelNumber(m_pnlTotal), courier, VbVal(m_cmbRate->currentText()), amount, dc);
    m_ht[2]->SetText(QString::number(amount, 'g', 15));
    m_ht[3]->SetText(QString::number(dc, 'g', 15));
}

void FrmSlip_recv::htAmount_LostFocus()
{
    // Only a shortfall becomes discount: more than the outstanding is no
    // reason for a negative one.
    const double amount = VbVal(m_ht[2]->Text());
    // With 100,000 outstanding for the day and 95,000 typed, the discount becomes 5,000. A
    // discount already entered is kept, and without a day's outstanding nothing happens.
    if (VbVal(m_ht[3]->Text()) == 0 && m_fDayRest > 0 && amount < m_fDayRest)
        m_ht[3]->SetText(QString::number(m_fDayRest - amount, 'g', 15));
}

// Empty panels mean that the number has not been matched to a note. NoteLookup and the save both
// test panel 0 for this.
void FrmSlip_recv::ClearNoteInfo()
{
    for (QLabel* l : m_noteInfo)
        l->clear();
}

// The blank after the amount keeps panel 0 from being empty even for a note without an amount, so
// the note still counts as found. The amount may arrive with commas, which are removed before
// formatting.
void FrmSlip_recv::ShowNote(const QString& amount, const QString& due, const QString& issuer, const QString& memo)
{
    m_noteInfo[0]->setText(modBasic::FormatNumber(VbVal(QString(amount).remove(QLatin1Char(','))), QStringLiteral("#,##0")) +
                           QLatin1Char(' '));
    m_noteInfo[1]->setText(due);
    m_noteInfo[2]->setText(QLatin1Char(' ') + issuer);
    m_noteInfo[3]->setText(QLatin1Char(' ') + memo);
}

// Reads the details for the number in the box. False means that there is no such note, and the
// panels are left as they were.
bool FrmSlip_recv::DispNoteInfo()
{
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT amount, expiredate, publisher, bigo FROM billnote WHERE code = ?"), {m_ht[6]->Text()});
    if (q.Empty())
        return false;
    const SqlRow r = q.Row(0);
    const QString number = m_ht[6]->Text();
    ShowNote(r.Text(0), r.Text(1), r.Text(2), r.Text(3));
    Q_UNUSED(number);
    return true;
}

// Called by Enter in the note number. A note found goes into the voucher and the focus moves on to
// the save button; otherwise the user is offered to register a new one.
void FrmSlip_recv::NoteLookup()
{
    // Details on show mean that the number is already matched, since changing it would have
    // emptied them.
    if (!m_noteInfo[0]->text().isEmpty())
        return;
    const QString typed = m_ht[6]->Text();
    QString code;
    const QString rec = modMain_sel::SelBNote(typed, code, this, 2);
    if (!code.isEmpty()) {
        // The record comes as fields separated by NUL characters, with the issuer before the due
        // date. ShowNote takes the due date first, hence the order 0, 2, 1, 3.
        const QStringList f = rec.split(QChar(0));
        const bool ready = m_ready;
        m_ready = false;
        // Replacing the typed text by the full number empties the details, so ShowNote has to come
        // after it.
        m_ht[6]->SetText(code);
        m_ready = ready;
        ShowNote(f.value(0), f.value(2), f.value(1), f.value(3));
        m_btnEditNote->setEnabled(true);
        m_btnSave->setFocus();
        return;
    }
    QString ask = QStringLiteral("어음을 신규등록하시겠습니까?");
    if (!typed.isEmpty())
        ask = QStringLiteral("『") + typed + QStringLiteral("』와 동일한 어음을 찾을 수 없습니다.\n\n") + ask;
    if (modMsgBox::MsgYesNo(ask, QString(), true) == modMsgBox::AnsYes)
        AddNewBNote();
}

// Opens the note editor filled with number, amount, customer and date of this voucher. The note
// needs a customer, so one must have been chosen.
void FrmSlip_recv::AddNewBNote()
{
    if (m_fbCust->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 거래처를 선택해 주세요."));
        m_fbCust->txtName()->setFocus();
        return;
    }
    // The editor reports through SyncUpdate, which sets this tag to "Y". Cleared beforehand, it
    // tells after the modal call whether a note was saved or the editor was just closed.
    m_noteTag.clear();
    auto* ed = new FrmBNote_save;
    ed->Load();
    ed->SetFormMode(1, this, QString());
    ed->htField(0)->SetText(m_ht[6]->Text());
    ed->htField(1)->SetText(m_ht[2]->Text());
    ed->m_sCCode = m_fbCust->CODE();
    ed->m_sDealDate = m_hd[0]->Text();
    ed->optNoteSubType(m_eBusiMode == 1 ? 1 : 0)->setChecked(true);
    // Note kinds 2 to 4 of this window correspond to codes 1 to 3 in the editor's list.
    selectCode(ed->cboType(), Kind() - 1);
    ed->ShowModal(this);
    ed->Unload();
    if (m_noteTag == QStringLiteral("Y")) {
        m_noteTag.clear();
        m_btnEditNote->setEnabled(true);
        m_btnSave->setFocus();
    } else {
        m_ht[6]->txtBox()->setFocus();
    }
}

void FrmSlip_recv::bntEditBNote_Click()
{
    auto* ed = new FrmBNote_save;
    ed->Load();
    // The editor gets this window as its owner, so that changes to the note can come back through
    // SyncUpdate.
    ed->SetFormMode(2, this, m_ht[6]->Text());
    ed->ShowModal(this);
    ed->Unload();
    m_btnSave->setFocus();
}

void FrmSlip_recv::btnNewCRcard_Click()
{
    MasterEditorForm* ed = nullptr;
    QComboBox* list = nullptr;
    // One button serves both lists; the one on show decides which editor is opened. With neither
    // visible there is nothing to add to.
    if (m_cmbCRCard->isVisible())
        ed = new FrmCRCard_save, list = m_cmbCRCard;
    else if (m_cmbBBook->isVisible())
        ed = new FrmBBook_save, list = m_cmbBBook;
    else
        return;
    ed->Load();
    ed->SetFormMode(1, this, QString());
    ed->ShowModal(this);
    ed->Unload();
    list->setFocus();
}

// Called back by the editors opened from here and told apart by their names. Notes are taken over
// after both adding and editing, cards and accounts only after adding.
void FrmSlip_recv::SyncUpdate(MasterEditorForm* frm, int eUpdateMode)
{
    const QString name = frm->Name();
    if (name == QStringLiteral("FrmBNote_save")) {
        const bool ready = m_ready;
        m_ready = false;
        // The number goes first, as setting it empties the details that ShowNote then fills.
        m_ht[6]->SetText(frm->htField(0)->Text());
        m_ready = ready;
        ShowNote(frm->htField(1)->Text(), static_cast<FrmBNote_save*>(frm)->hdField(0)->Text(), frm->htField(2)->Text(),
                 frm->htField(13)->Text());
        m_noteTag = QStringLiteral("Y");
        return;
    }
    if (eUpdateMode != 1)
        return;
    // Field 0 of the card and account editors holds the code. It becomes the data of the new list
    // entry, which itemCode reads when saving, and the entry is selected at once.
    const int code = int(VbVal(frm->htField(0)->Text()));
    if (name == QStringLiteral("FrmCRCard_save")) {
        m_cmbCRCard->addItem(frm->htField(1)->Text(), code);
        m_cmbCRCard->setCurrentIndex(m_cmbCRCard->count() - 1);
    } else if (name == QStringLiteral("FrmBBook_save")) {
        m_cmbBBook->addItem(frm->htField(2)->Text() + QLatin1Char(' ') + frm->htField(3)->Text() + QLatin1Char('(') +
                                frm->htField(1)->Text() + QLatin1Char(')'),
                            code);
        m_cmbBBook->setCurrentIndex(m_cmbBBook->count() - 1);
    }
}

// ---- options, points, offset, calculator ----

void FrmSlip_recv::btnPoint_Click()
{
    // The dialog shows the customer's point balance, so it can't open without a customer.
    if (m_fbCust->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처를 먼저 입력하세요."));
        m_fbCust->txtName()->setFocus();
        return;
    }
    auto* dlg = new FrmRecvPoint;
    dlg->Load();
    dlg->pnlPrev()->setText(modBasic::FormatDecNum(modMain_SQL::GetCustPoint(m_fbCust->CODE()), 0, true, true) +
                            QLatin1Char(' '));
    dlg->htField(0)->SetText(m_ht[1]->Text());
    dlg->htField(1)->SetText(m_ht[5]->Text());
    dlg->m_fRecvMoney = VbVal(m_ht[2]->Text());
    dlg->DispLeftPT();
    dlg->ShowModal(this);
    // Points come back only when the dialog was confirmed. Closing it in another way leaves both
    // fields as they were.
    if (dlg->m_bOk) {
        m_ht[1]->SetText(QString::number(dlg->m_AddPoint, 'g', 15));
        m_ht[5]->SetText(QString::number(dlg->m_UsePoint, 'g', 15));
    }
    dlg->Unload();
    m_btnPoint->setFocus();
}

void FrmSlip_recv::btnOffset_Click()
{
    if (!modMain_SQL::PassAuthority(QStringLiteral("FRMSLIP_OFFSET"), QStringLiteral("매입매출 상계처리")))
        return;
    auto* w = new FrmSlip_offset;
    w->Load();
    // The customer is handed over, which makes the offset window show its balances and propose an
    // amount right away.
    w->SetFormMode(1, m_fbCust->CODE());
    w->chkContinueAdd()->setVisible(true);
    if (QWidget* main = FormRegistry::MainWindow())
        if (QWidget* tb = main->findChild<QWidget*>(QStringLiteral("Toolbar1")))
            modFrmCtrl::MoveFormByCtrl(w, tb, 2, 3, 0, 0);
    w->ShowModal(this);
    w->Unload();
}

void FrmSlip_recv::btnCalculator_Click()
{
    RecvLook::Calculator();
}

// Lists the vouchers of the day and customer shown and loads the one picked for editing. With
// nothing picked (-1), an edit turns into a blank new voucher and a new one stays untouched.
void FrmSlip_recv::btnListRecv_Click()
{
    auto* sel = new FrmRecv_sel;
    sel->Load();
    sel->FindRecords(m_eBusiMode, m_hd[0]->Text(), m_hd[0]->Text(), m_fbCust->CODE(), m_fbCust->Text(), false);
    if (QWidget* main = FormRegistry::MainWindow())
        if (QWidget* tb = main->findChild<QWidget*>(QStringLiteral("Toolbar1")))
            modFrmCtrl::MoveFormByCtrl(sel, tb, 2, 3, 0, 0);
    sel->ShowModal(this);
    const long code = sel->ResultCode();
    sel->Unload();
    if (code != -1)
        SetSaveMode(2, QString::number(code));
    else if (m_eSaveMode == 2)
        SetSaveMode(1, QString());
    else
        m_btnList->setFocus();
}

// ---- saving ----

bool FrmSlip_recv::refuse(const QString& text, QWidget* focus, const QString& title)
{
    // Returns false so that a check can tell the user and leave in one statement. The focus is
    // moved only to a box that can take it; the date, for one, is disabled for most logins.
    modMsgBox::MsgInfo(text, title);
    if (focus && focus->isVisible() && focus->isEnabled())
        focus->setFocus();
    return false;
}

// Runs the checks from the right to save down to the details of the kind of payment and stops at
// the first failure. RecSave is reached only when all have passed.
bool FrmSlip_recv::btnSave_Click()
{
    const int kind = Kind();
    // Cash receipts need a right of their own; payments and other kinds go on without it.
    if (kind == 1 && m_eBusiMode == 1 &&
        !modMain_SQL::PassAuthority(QStringLiteral("FrmSlip_recv_S_cash"), QStringLiteral("현금입금")))
        return false;
    const QString date = m_hd[0]->Text();
    if (!QDate::fromString(date, Qt::ISODate).isValid())
        return refuse(QStringLiteral("입금일자가 잘못 입력되었습니다."), m_hd[0]);
    // Both months count in an edit: a voucher may neither leave a closed month nor be moved into
    // one. A new voucher has no old date.
    if ((!m_sOldDate.isEmpty() && RecvStore::InClosedMonth(m_sOldDate)) || RecvStore::InClosedMonth(date))
        return refuse(QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.\n"
                                     "전표를 처리하실려면 마감을 풀어주세요."),
                      m_hd[0]);
    // Text comparison is enough for ISO dates. A future date needs the user's consent and is not
    // refused outright.
    if (date > Clock::Today().toString(Qt::ISODate) &&
        modMsgBox::MsgYesNo(QStringLiteral("오늘이후 일자(미래)입니다. 그래도, 저장하시겠습니까?"), QString(), false) !=
            modMsgBox::AnsYes) {
        m_hd[0]->setFocus();
        return false;
    }
    if (m_fbCust->Text().isEmpty())
        return refuse(QStringLiteral("[거래처]은(는) 필수 입력 사항입니다."), m_fbCust->txtName(), kRequired);
    if (m_fbCust->CODE().isEmpty())
        return refuse(QStringLiteral("거래처 코드가 입력되지 않았습니다."), m_fbCust->txtName(), kRequired);
    const QString site = m_fbConst->CODE();
    // The customer may have been changed after the site was chosen, so the site's owner is
    // compared with it. No site, empty or 0, passes.
    if (VbVal(site) != 0 &&
        modMySQL_Func::GetSqlValue(QStringLiteral("SELECT ccode FROM constrt WHERE code = ?"), {site}) != m_fbCust->CODE())
        return refuse(QStringLiteral("해당 거래처의 공사가 아닙니다."), m_fbConst->txtName());
    // One of the three is enough: a voucher can consist of a discount or used points alone.
    if (VbVal(m_ht[2]->Text()) == 0 && VbVal(m_ht[3]->Text()) == 0 && VbVal(m_ht[5]->Text()) == 0)
        return refuse(QStringLiteral("입금액이나 할인금액을 입력하세요."), m_ht[2]->txtBox(), kRequired);
    if (VbVal(m_ht[3]->Text()) < 0)
        return refuse(QStringLiteral("할인금액은 0보다 작을 수 없습니다."), m_ht[3]->txtBox());
    if (kind == 2) {
        if (m_ht[6]->Text().isEmpty())
            return refuse(QStringLiteral("[어음번호]은(는) 필수 입력 사항입니다."), m_ht[6]->txtBox(), kRequired);
        // A number that was typed but not looked up has no details, so filled panels are the proof
        // that the note was found.
        if (m_noteInfo[0]->text().isEmpty())
            return refuse(QStringLiteral("어음정보가 입력되지 않았습니다."), m_ht[6]->txtBox(), kRequired);
    } else if (kind == 5 || kind == 8) {
        if (itemCode(m_cmbCRCard) == 0)
            return refuse(QStringLiteral("카드종류를 입력하세요."), m_cmbCRCard, kRequired);
        // Turns "(2.5%)" into "2.5", the form in which PayFromSlip returns it.
        g_sRate = m_lblRate->text().remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char('%'));
    } else if (kind == 6 && itemCode(m_cmbBBook) == 0) {
        // Named as the window labels the field.
        return refuse(m_eBusiMode == 1 ? QStringLiteral("입금계좌를 입력하세요.") : QStringLiteral("출금계좌를 입력하세요."),
                      m_cmbBBook, kRequired);
    }
    // RecSave has told the user about a failure, so no further message is needed here.
    if (!RecSave())
        return false;
    modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."), 500);
    if (m_chkContinue->isChecked())
        SetSaveMode(1, QString());
    else
        Unload();
    return true;
}

// Gathers the fields into a voucher and stores it. Code 0 marks a new one, and an edit keeps the
// code it was loaded with.
bool FrmSlip_recv::RecSave()
{
    RecvStore::Voucher v;
    v.code = m_eSaveMode == 1 ? 0 : m_nEditCode;
    v.dealdate = m_hd[0]->Text();
    v.ccode = m_fbCust->CODE();
    v.custName = m_fbCust->Text();
    v.amount = VbVal(m_ht[2]->Text());
    v.dc = VbVal(m_ht[3]->Text());
    v.type = Kind();
    v.savepoint = VbVal(m_ht[1]->Text());
    v.usepoint = VbVal(m_ht[5]->Text());
    v.charge = m_fbUser->CODE();
    v.bigo = m_ht[13]->Text();
    v.gcode = int(VbVal(m_fbConst->CODE()));
    v.approveno = m_ht[8]->Text();
    v.proof = m_cmbField[0]->currentIndex() < 0 ? QString() : m_cmbField[0]->currentText();
    v.installment = m_cmbField[1]->currentText();
    // subcode means something else for each kind: the card, the bank account or the note number.
    // It is filled by the present kind alone, so a card chosen before switching to cash is not
    // saved with the voucher.
    if (v.type == 5 || v.type == 8) {
        v.expiredate = m_hd[1]->Text();
        v.fee = VbVal(m_ht[4]->Text());
        v.subcode = QString::number(itemCode(m_cmbCRCard));
        v.submemo = m_cmbCRCard->currentText();
    } else if (v.type == 6) {
        v.fee = VbVal(m_ht[4]->Text());
        v.subcode = QString::number(itemCode(m_cmbBBook));
        v.submemo = m_cmbBBook->currentText();
    } else if (v.type >= 2 && v.type <= 4) {
        v.subcode = m_ht[6]->Text();
    }
    // Only an edit has an earlier state to compare with; a new voucher passes null.
    const RecvStore::Outcome saved = RecvStore::Save(m_eBusiMode, v, v.code != 0 ? &m_asRead : nullptr);
    // Someone else has changed the voucher since it was read. It is loaded again, which replaces
    // the entries made here and gives the next save a current state to stand on.
    if (saved == RecvStore::Outcome::Stale) {
        ChangedElsewhere::Tell();
        DispRec(v.code);
        return false;
    }
    // A job's refusal has told the clerk already, in its own words.
    if (saved != RecvStore::Outcome::Saved) {
        if (saved != RecvStore::Outcome::Told)
            modMsgBox::MsgNotSaved(kNoChange);
        return false;
    }
    m_nEditCode = v.code;
    m_asRead = v;  // a further save from the window stands on this one
    // An open voucher of the customer shows its totals and balance anew; an
    // edit may have moved the receipt from the customer it shows, so any
    // customer's voucher looks again then.
    if (TaskForm* slip = FormRegistry::Find(QStringLiteral("FrmSlip_sale")))
        QMetaObject::invokeMethod(slip, "SyncUpdateRecv", Q_ARG(int, m_eBusiMode),
                                  Q_ARG(QString, m_eSaveMode == 1 ? v.ccode : QString()));
    return true;
}

// ---- keys and focus ----

void FrmSlip_recv::Form_KeyDown(int* key, int shift)
{
    if (*key == VbKeys::F1 + 1 && shift == 0) {
        *key = 0;
        // Leaving the field first makes it run its lost-focus work, such as the discount for a
        // shortfall or the card fee. Events are processed before the save so that it reads the
        // finished values.
        CtlCommon::SendTab(false);
        QApplication::processEvents();
        m_btnSave->setFocus();
        Guarded("btnSave_Click", [this] { btnSave_Click(); });
    }
}

bool FrmSlip_recv::eventFilter(QObject* o, QEvent* e)
{
    // Leaving the amount, the rate list or the card list starts the calculation that depends on
    // it. The event still reaches the base class at the end, so the controls behave as usual.
    if (e->type() == QEvent::FocusOut) {
        if (o == m_ht[2]->txtBox())
            Guarded("htField_LostFocus", [this] { htAmount_LostFocus(); });
        else if (o == m_cmbRate)
            Guarded("cmbRate_LostFocus", [this] { cmbRate_LostFocus(); });
        else if (o == m_cmbCRCard)
            Guarded("cmbCRCard_Validate", [this] { cmbCRCard_Validate(); });
    } else if (e->type() == QEvent::FocusIn && o == m_ht[7]->txtBox()) {
        bool number = false;
        m_ht[7]->Text().toDouble(&number);
        // The hint word gives way to the default fee on the first visit. A number already in the
        // box is kept.
        if (!number)
            m_ht[7]->SetText(QString::number(modMain::DefCourierFee, 'g', 15));
    } else if (e->type() == QEvent::KeyPress &&
               (o == m_cmbCashType || o == m_cmbCRCard || o == m_cmbBBook || o == m_cmbRate)) {
        // The lists move on as the fields do: Enter or Right ahead, Left back.
        const int k = static_cast<QKeyEvent*>(e)->key();
        // The rate list can be typed into, so there the arrow keys belong to the text cursor and
        // only Enter moves on.
        const bool ahead = k == Qt::Key_Return || k == Qt::Key_Enter || (k == Qt::Key_Right && o != m_cmbRate);
        if (ahead || (k == Qt::Key_Left && o != m_cmbRate)) {
            CtlCommon::SendTab(!ahead);
            return true;
        }
    } else if (e->type() == QEvent::FocusIn && (o == m_cmbCRCard || o == m_cmbBBook) && isVisible()) {
        // The list is opened after the focus change has been completed, not in the middle of it.
        // By then the focus may have moved on, hence the check.
        QMetaObject::invokeMethod(o, [c = static_cast<QComboBox*>(o)] {
            if (c->hasFocus())
                c->showPopup();
        }, Qt::QueuedConnection);
    } else if (e->type() == QEvent::KeyPress && o == m_ht[6]->txtBox()) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Guarded("htField_KeyDown", [this] { NoteLookup(); });
            // Enter is used up by the lookup, which places the focus itself; passing it on could
            // move the cursor a second time.
            return true;
        }
        // Up goes back one field and Down goes ahead, as there is just one line to move in.
        if (k == Qt::Key_Up || k == Qt::Key_Down) {
            CtlCommon::SendTab(k == Qt::Key_Up);
            return true;
        }
    }
    return TaskForm::eventFilter(o, e);
}
