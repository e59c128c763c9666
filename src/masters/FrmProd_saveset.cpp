/*
 * Edits a set product: its header in product_m, its prices in product_d and its components in
 * prodset. Form_Load ends by clearing the form, so SetFormMode has to come after it; that picks
 * new, edit or copy and fills the controls through DispRec. DispRec also keeps snapshots of what
 * was stored and what was shown, which RecSave compares to find the edited columns and changes
 * made elsewhere. Grid edits fill component rows and raise m_bListChanged, which decides whether
 * an edited list is rewritten and whether closing asks first. btnSave_Click checks the input, lets
 * RecSave write everything in one transaction, then tells the calling window.
 */
#include "masters/FrmProd_saveset.h"
#include "core/db/CommonOptions.h"
#include "core/util/Clock.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modBarCode.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modAdoDB.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "masters/SetPictures.h"
#include "ui/controls/FrmImageZoom.h"
#include "ui/controls/FrmSPChars.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCText.h"
#include "ui/controls/MasterData.h"
#include "ui/controls/modMainFill.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modCMDialog.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSystem.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kConfig = QStringLiteral("Config");
const QString kExists = QStringLiteral("는 이미 존재하는 코드입니다.");
const QString kAutoLocked = QStringLiteral("자동에 체크된 경우 코드는 입력할 수 없습니다.");
// htField indexes in the order of the header rows.
const int kFieldOrder[] = {0, 1, 8, 2, 3, 5, 4, 9};
// The header columns an edit writes, in the order of the statement.
const char* const kHeader[] = {"bcode", "code2", "name", "norm", "taxmode", "unit", "classcode", "bigo",
                               "pic1", "pic2", "pic3", "pic4", "pic5", "pic6", "hidden"};
// The auto boxes, their stored settings and their fields share one index: 0 is the code, 1 the
// barcode, 2 the sale price (field 5) and 3 the buy price (field 4). A change of order has to be
// made here, in kAutoDefaults and in kAutoField together.
const char* const kAutoKeys[] = {"NewProdSet_AutoCode0", "NewProdSet_AutoCode1", "NewProdSet_AutoCode2",
                                 "NewProdSet_AutoCode3"};
const char* const kAutoDefaults[] = {"1", "0", "1", "1"};
const char* const kSkipKeys[] = {"ProductSet_SkipBarCode", "ProductSet_SkipCode", "ProductSet_SkipMemo"};
const char* const kSkipDefaults[] = {"0", "1", "1"};
// Box 0 belongs to the barcode (field 1), box 1 to the second code (field 8) and box 2 to the memo
// (field 9). The index is shared with kSkipKeys and kSkipDefaults.
const int kSkipField[] = {1, 8, 9};
const int kAutoField[] = {0, 1, 5, 4};

QString setting(const char* key, const char* def)
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), kConfig, QString::fromLatin1(key), QString::fromLatin1(def));
}
// Writes exactly 1 or 0, because Form_Load takes a box as checked only when the stored text equals
// 1.
void store(const char* key, bool on)
{
    VbSettings::SaveSetting(AppEnv::AppTitle(), kConfig, QString::fromLatin1(key), on ? QStringLiteral("1")
                                                                                       : QStringLiteral("0"));
}
// ClickFocus takes the field out of the Tab order but leaves it reachable with the mouse, so a
// skipped field can still be filled in. tabStop reads this same policy back, so a field given
// another policy directly would count as having no tab stop.
void setTabStop(HCText* t, bool on) { t->txtBox()->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }
bool tabStop(HCText* t) { return t->txtBox()->focusPolicy() == Qt::StrongFocus; }

// The duplicate question of a save: true when the save must stop.
bool refusedDuplicate(const QString& column, const QString& value, const QString& cond, MasterValues values,
                      const QString& label, const QString& shown)
{
    // The value of the main column goes first and the values of cond follow, in the order of their
    // question marks. For an edited set's name the condition reads name = ? AND norm = ? AND code
    // <> ?, bound to the name, the norm and the loaded code. The column and cond are joined into
    // the statement as text, so they must be fixed names and never typed input.
    MasterValues all{value};
    all << values;
    const QString n = MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM product_m WHERE ") + column +
                                            QStringLiteral(" = ?") + cond,
                                        all);
    if (VbVal(n) <= 0)
        return false;
    // A duplicate is a question here, not a ban: answering Yes returns false and the save goes on.
    // Any other answer returns true, and RecSave then stops without a further message.
    return modMsgBox::MsgYesNo(QStringLiteral("『") + shown + QStringLiteral("』는 이미 등록된 ") + label +
                                   QStringLiteral("입니다.") + kCrLf + kCrLf + QStringLiteral("그래도, 등록하시겠습니까?"),
                               QStringLiteral("동일 ") + label + QStringLiteral(" 발견"), false) != modMsgBox::AnsYes;
}
// otherThan takes the set being edited out of its own lookup; without it an unchanged barcode
// would be reported as a duplicate of itself.
bool productExists(const QString& column, const QString& value, const QString& otherThan = {})
{
    return VbVal(MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM product_m WHERE ") + column +
                                       QStringLiteral(" = ? AND code <> ?"),
                                   {value, otherThan})) > 0;
}
// The buy price is the return value of GetProdPrice; the two output arguments have to be passed
// but are dropped here.
double buyPriceOf(const QString& code)
{
    double sale = 0, base = 0;
    return modMain_SQL::GetProdPrice(code, 0, sale, base);
}
}

// Builds the controls and connects them, but reads no settings and no data; that waits for
// Form_Load. The fields, check boxes and character buttons are created before the layout loop
// because that loop places them together, row by row.
FrmProd_saveset::FrmProd_saveset(QWidget* parent) : TaskForm(QStringLiteral("FrmProd_saveset"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("세트 추가, 수정"));
    auto* root = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    auto* form = new QGridLayout;
    int row = 0;
    // Puts the label into the current grid row without moving on. The widget that follows has to
    // use the same row and advance it, otherwise the next label lands on top of this one.
    auto label = [&](const QString& text) {
        auto* l = new QLabel(text, this);
        form->addWidget(l, row, 0);
        return l;
    };
    label(QStringLiteral("*세트분류"));
    m_cmbField = new HCCombo(this);
    m_cmbField->setObjectName(QStringLiteral("cmbField"));
    form->addWidget(m_cmbField, row++, 1, 1, 3);
    // Indexed by field number and not by screen position, which comes from kFieldOrder. The empty
    // entries 6 and 7 keep the later captions at their numbers.
    static const char* const captions[10] = {"*코    드", " 바코드No", "*세 트 명", " 규    격", " 매 입 가",
                                             " 매 출 가", "",          "",          " 관리코드", " 비    고"};
    // No control is created for the numbers 6 and 7. Loops over the fields therefore go through
    // kFieldOrder and not from 0 to 9, which would run into entries without a control.
    for (int i : kFieldOrder) {
        m_fields[i] = new HCText(this);
        m_fields[i]->setObjectName(QStringLiteral("htField_%1").arg(i));
    }
    for (int i = 0; i < 4; ++i) {
        m_chkAutoCode[i] = new QCheckBox(QStringLiteral("자동"), this);
        m_chkAutoCode[i]->setObjectName(QStringLiteral("chkAutoCode_%1").arg(i));
    }
    for (int i = 0; i < 3; ++i) {
        m_chkSkipCode[i] = new QCheckBox(QStringLiteral("무시"), this);
        m_chkSkipCode[i]->setObjectName(QStringLiteral("chkSkipCode_%1").arg(i));
        m_btSPChars[i] = new QPushButton(QStringLiteral("☆"), this);
        // In a dialog, Enter typed in a field can press an auto-default button, so this is
        // switched off for the buttons. NoFocus on the small ones also keeps the typing focus
        // where it was when they are clicked.
        m_btSPChars[i]->setAutoDefault(false);
        m_btSPChars[i]->setFocusPolicy(Qt::NoFocus);
    }
    for (int i : kFieldOrder) {
        if (i == 4) {  // the unit and the VAT list stand before the prices
            label(QStringLiteral(" 단    위"));
            m_cmbUnit = new QComboBox(this);
            m_cmbUnit->setObjectName(QStringLiteral("cmbUnit"));
            m_cmbUnit->setEditable(true);
            form->addWidget(m_cmbUnit, row, 1);
            form->addWidget(m_btSPChars[2], row++, 2);
            label(QStringLiteral(" 부 가 세"));
            m_cmbVatType = new QComboBox(this);
            m_cmbVatType->setObjectName(QStringLiteral("cmbVatType"));
            form->addWidget(m_cmbVatType, row++, 1);
        }
        label(QString::fromUtf8(captions[i]));
        form->addWidget(m_fields[i], row, 1);
        // The position in kAutoField is the number of the auto box, and 4 means the field has
        // none. Field 5 is found at position 2, so the sale price row gets m_chkAutoCode[2]; field
        // 3 is not found and gets no box. The skip boxes below work the same way with 3 as the
        // end.
        const int autoIdx = int(std::find(std::begin(kAutoField), std::end(kAutoField), i) - std::begin(kAutoField));
        if (autoIdx < 4)
            form->addWidget(m_chkAutoCode[autoIdx], row, 2);
        const int skipIdx = int(std::find(std::begin(kSkipField), std::end(kSkipField), i) - std::begin(kSkipField));
        if (skipIdx < 3)
            form->addWidget(m_chkSkipCode[skipIdx], row, 3);
        // Character buttons 0 and 1 stand beside the fields 2 and 3; button 2 was already placed
        // beside the unit. The click handler turns the number back with i + 2.
        if (i == 2 || i == 3)
            form->addWidget(m_btSPChars[i - 2], row, 2);
        ++row;
    }
    m_chkHidden = new QCheckBox(QStringLiteral("관리안함(숨김)"), this);
    form->addWidget(m_chkHidden, row++, 1);
    auto* ime = new QHBoxLayout;
    ime->addWidget(new QLabel(QStringLiteral("세트명 입력모드:"), this));
    m_optIME[0] = new QRadioButton(QStringLiteral("한글"), this);
    m_optIME[1] = new QRadioButton(QStringLiteral("영문"), this);
    ime->addWidget(m_optIME[0]);
    ime->addWidget(m_optIME[1]);
    form->addLayout(ime, row++, 0, 1, 4);
    form->addWidget(new QLabel(QStringLiteral("『 *는 필수입력』"), this), row++, 0, 1, 4);
    upper->addLayout(form, 3);

    // The six pictures: choose, remove, and the picture box.
    auto* pics = new QGridLayout;
    auto* pnlPicture = new QWidget(this);
    pnlPicture->setObjectName(QStringLiteral("pnlPicture"));
    pnlPicture->setLayout(pics);
    static const char* const views[] = {"(전) ", "(후) ", "(좌) ", "(우) ", "(상) ", "(하) "};
    // The slots fill two rows of three: slot 4 goes to row 1, column 1. Slot i is stored in the
    // column pic(i + 1), so the order of the views is also the order of the columns.
    for (int i = 0; i < 6; ++i) {
        auto* cell = new QVBoxLayout;
        auto* bar = new QHBoxLayout;
        m_btnPic[i] = new QPushButton(QString::fromUtf8(views[i]), pnlPicture);
        m_btnPicDel[i] = new QPushButton(QStringLiteral("지움  "), pnlPicture);
        for (QPushButton* b : {m_btnPic[i], m_btnPicDel[i]}) {
            b->setAutoDefault(false);
            b->setFocusPolicy(Qt::NoFocus);
            bar->addWidget(b);
        }
        // A QLabel has no click signal, so no connection is made for the picture itself;
        // eventFilter watches the mouse release on it and calls imgPic_Click.
        m_imgPic[i] = new QLabel(pnlPicture);
        m_imgPic[i]->setObjectName(QStringLiteral("imgPic_%1").arg(i));
        m_imgPic[i]->setToolTip(QStringLiteral("확대: 클릭"));
        m_imgPic[i]->setFixedSize(96, 96);
        m_imgPic[i]->setFrameShape(QFrame::Box);
        m_imgPic[i]->setAlignment(Qt::AlignCenter);
        cell->addLayout(bar);
        cell->addWidget(m_imgPic[i], 0, Qt::AlignHCenter);
        pics->addLayout(cell, i / 3, i % 3);
        connect(m_btnPic[i], &QPushButton::clicked, this, Slot("btnPic_Click", [this, i] { btnPic_Click(i); }));
        connect(m_btnPicDel[i], &QPushButton::clicked, this, Slot("btnPicDel_Click", [this, i] { btnPicDel_Click(i); }));
    }
    upper->addWidget(pnlPicture, 2);
    root->addLayout(upper);

    auto* gridBar = new QHBoxLayout;
    gridBar->addWidget(new QLabel(QStringLiteral("*구 성 품"), this));
    gridBar->addWidget(new QLabel(QStringLiteral("세트의 구성품 및 수량을 입력하세요."), this), 1);
    m_btnDelRow = new QPushButton(QStringLiteral("한줄삭제 F4"), this);
    m_btnDelRow->setAutoDefault(false);
    gridBar->addWidget(m_btnDelRow);
    root->addLayout(gridBar);
    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setVisible(false);
    root->addWidget(m_progress);

    auto* buttons = new QHBoxLayout;
    m_chkKeepData = new QCheckBox(QStringLiteral("저장후 입력내용 유지(&K)"), this);
    m_chkContinueAdd = new QCheckBox(QStringLiteral("계속 등록하기(&N)"), this);
    m_chkContinueAdd->setVisible(false);
    buttons->addWidget(m_chkKeepData);
    buttons->addWidget(m_chkContinueAdd);
    buttons->addStretch();
    m_cmdMultuCost = new QPushButton(QStringLiteral("다중단가"), this);
    m_btnSave = new QPushButton(QStringLiteral("저장 F2"), this);
    m_btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    for (QPushButton* b : {m_cmdMultuCost, m_btnSave, m_btnClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    resize(900, 640);

    // The clicked signal comes from the user and not from setChecked. Boxes set by code, as in
    // Form_Load, therefore don't write their settings back; the code calls applyAutoCode or
    // applySkipCode itself with storeIt false.
    for (int i = 0; i < 4; ++i)
        connect(m_chkAutoCode[i], &QCheckBox::clicked, this, Slot("chkAutoCode_Click", [this, i] { applyAutoCode(i, true); }));
    for (int i = 0; i < 3; ++i) {
        connect(m_chkSkipCode[i], &QCheckBox::clicked, this, Slot("chkSkipCode_Click", [this, i] { applySkipCode(i, true); }));
        connect(m_btSPChars[i], &QPushButton::clicked, this, Slot("btSPChars_Click", [this, i] {
                    // Button 2 serves the unit list, buttons 0 and 1 the name and the norm. The
                    // character window works on this target while it is open, and the focus goes
                    // back there after it closes.
                    QWidget* target = i == 2 ? static_cast<QWidget*>(m_cmbUnit) : m_fields[i + 2]->txtBox();
                    auto* w = static_cast<FrmSPChars*>(FormRegistry::Make(QStringLiteral("FrmSPChars")));
                    if (!w)
                        return;
                    w->SetFormInit(target);
                    w->ShowModal(this);
                    target->setFocus();
                }));
    }
    for (int i = 0; i < 2; ++i)
        connect(m_optIME[i], &QRadioButton::clicked, this, Slot("optIME_Click", [this, i] { applyIme(i, true); }));
    // Shows the notice when the box is being switched on by the user. DispRec and ClearInput set
    // the box with setChecked, which doesn't raise clicked, so loading a hidden set stays silent.
    connect(m_chkHidden, &QCheckBox::clicked, this, [this](bool on) {
        if (on && isVisible())
            modMsgBox::MsgInfo(QStringLiteral("상품을 숨길 경우 무조건 모든 사업장에 동시에 적용됩니다.") + kCrLf +
                               QStringLiteral("한 사업장만 숨기는 기능은 지원되지 않습니다."));
    });
    connect(m_btnSave, &QPushButton::clicked, this, Slot("btnSave_Click", [this] { btnSave_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnDelRow, &QPushButton::clicked, this, Slot("btnDelRow_Click", [this] { btnDelRow_Click(); }));
    connect(m_cmdMultuCost, &QPushButton::clicked, this, Slot("cmdMultuCost_Click", [this] { cmdMultuCost_Click(); }));
    connect(m_spList, &fpSpread::EditModeChanged, this, [this](int c, int r, int mode, bool changed) {
        Guarded("spList_EditMode", [&] { spList_EditMode(c, r, mode, changed); });
    });
    // Remembers that Enter was pressed in the grid. spList_EditMode uses it to tell an empty name
    // cell left with Enter, which opens the product search, from one merely passed through.
    connect(m_spList, &fpSpread::KeyDown, this, [this](int* key, int) {
        if (*key == VbKeys::Return)
            m_bEnterKey = true;
    });
    connect(m_spList, &fpSpread::ColWidthChange, this, [this](int c1, int c2) {
        for (int c = c1; c <= c2; ++c) {
            int col = c;
            modFormIni::SaveColWidthIni(this, m_spList, col, QString(), -1);
        }
    });
    // These two flags let the checks on leaving a field run only after a change, so tabbing
    // through an unchanged barcode neither queries the database nor repeats a message. Setting the
    // text by code can raise them too, which is why DispRec and ClearInput reset them at their
    // end.
    connect(m_fields[1], &HCText::Change, this, [this] { m_barcodeEdited = true; });
    connect(m_fields[8], &HCText::Change, this, [this] { m_code2Edited = true; });
}

// Gives null outside 0 to 9. The numbers 6 and 7 are in range but have no control, so callers
// shouldn't ask for them.
HCText* FrmProd_saveset::htField(int i) const
{
    return i >= 0 && i < 10 ? m_fields[i] : nullptr;
}

// Prepares an empty form: saved boxes, limits, lists and grid. The apply calls get storeIt false
// because the settings have just been read and need no writing back.
void FrmProd_saveset::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_bFirstActivate = true;
    m_bListChanged = false;
    for (int i = 0; i < 4; ++i) {
        m_chkAutoCode[i]->setChecked(setting(kAutoKeys[i], kAutoDefaults[i]) == QLatin1String("1"));
        applyAutoCode(i, false);
    }
    m_fields[1]->SetEnabled(true);
    m_chkSkipCode[0]->setEnabled(true);
    setTabStop(m_fields[1], true);
    const int ime = CommonOptions::Get(CommonOptions::ProdIme).toInt() == 1 ? 1 : 0;
    m_optIME[ime]->setChecked(true);
    applyIme(ime, false);
    // The list position is the stored taxmode: shownHeader and RecSave write currentIndex
    // directly. The two entries must therefore stay in the order 0, 1, whatever their captions
    // say.
    m_cmbVatType->addItems({QStringLiteral("0 면세"), QStringLiteral("1 과세")});
    m_cmbVatType->setCurrentIndex(modMain::SpecialBizType == 3 ? 0 : 1);
    modMain::FillUnitCombo(m_cmbUnit);
    modMain::FillPClassTree(m_cmbField, false, 0, true);
    // Only a message: the window still opens. Without a class to choose, the first check in
    // btnSave_Click then refuses the save.
    if (m_cmbField->ListCount() == 0)
        modMsgBox::MsgInfo(QStringLiteral("등록된 대분류가 하나도 없습니다. 먼저, 대분류를 등록하세요."));
    const auto len = [](const CommonOptions::Option& o) { return int(CommonOptions::Number(o)); };
    m_fields[0]->SetMaxLength(6);
    m_fields[0]->SetConvertCase(1);
    m_fields[1]->SetMaxLength(20);
    m_fields[8]->SetMaxLength(len(CommonOptions::ProdCode2Length));
    m_fields[8]->SetConvertCase(1);
    m_fields[2]->SetMaxLength(len(CommonOptions::ProdNameLength));
    m_fields[3]->SetMaxLength(len(CommonOptions::ProdNormLength));
    m_fields[9]->SetMaxLength(50);
    for (int i : {4, 5}) {
        m_fields[i]->SetAcceptType(1);
        m_fields[i]->SetShowSeparate(true);
    }
    for (int i = 0; i < 3; ++i) {
        m_chkSkipCode[i]->setChecked(setting(kSkipKeys[i], kSkipDefaults[i]) == QLatin1String("1"));
        applySkipCode(i, false);
    }
    // The grid is laid out before the window's settings are loaded; in the other order the default
    // column widths set by InitSpread would replace any loaded ones. ClearInput comes last because
    // it needs the finished grid to add the entry row.
    InitSpread();
    modFormIni::LoadFormIni(this, true, QString());
    ClearInput();
}

// Mode 1 starts a new set, 2 edits the set whose code is in param, and 3 copies it. A null Frm
// leaves an earlier caller in place.
void FrmProd_saveset::SetFormMode(int Mode, const QString& classcode, QWidget* Frm, const QString& param)
{
    m_eMode = Mode;
    if (Frm)
        m_frmCaller = Frm;
    if (Mode == 1) {
        SetCaption(QStringLiteral("세트 - 『신규입력』"));
        m_cmbField->FindCODE(classcode, true);
        // With a class given by the caller, Tab passes over the class list and typing starts at
        // the fields; without one the list is a normal Tab stop, since the class is required.
        m_cmbField->setFocusPolicy(classcode.isEmpty() ? Qt::StrongFocus : Qt::ClickFocus);
        m_cmdMultuCost->setEnabled(false);
    } else if (Mode == 2) {
        SetCaption(QStringLiteral("세트 - 『수정』"));
        // The code identifies the set in product_m, product_d and prodset, and the save looks the
        // rows up by the loaded code, so it can't be edited. Disabling the auto box also makes
        // applyAutoCode return early, which keeps it from unlocking the field again.
        m_fields[0]->SetLocked(true);
        setTabStop(m_fields[0], false);
        m_chkAutoCode[0]->setEnabled(false);
        m_cmdMultuCost->setEnabled(true);
        DispRec(param);
    } else if (Mode == 3) {
        SetCaption(QStringLiteral("세트 - 『복사』"));
        // A copy is a new set that starts with another set's values. The source code is cleared
        // from both m_loadedCode and the field after DispRec has filled them, so the save inserts
        // under a new code and the source stays untouched.
        m_eMode = 1;
        DispRec(param);
        m_loadedCode.clear();
        m_fields[0]->SetText(QString());
        m_cmdMultuCost->setEnabled(false);
        // The copy writes the source's components as its own.
        m_bListChanged = false;
    }
}

// The short form used when no class is passed. In mode 1 param is dropped, since there is no
// record to load.
void FrmProd_saveset::SetFormMode(int mode, QWidget* caller, const QString& param)
{
    SetFormMode(mode, QString(), caller, mode == 1 ? QString() : param);
}

// Applies a class that arrives after SetFormMode. It is limited to mode 1, which includes a copy,
// so the class of an edited set is never replaced this way.
void FrmProd_saveset::ApplyEditorArgs(const modMain_sel::EditorArgs& args)
{
    if (m_eMode == 1 && !args.classCode.isEmpty())
        m_cmbField->FindCODE(args.classCode, true);
}

void FrmProd_saveset::showEvent(QShowEvent* e)
{
    TaskForm::showEvent(e);
    if (!m_bFirstActivate)
        return;
    m_bFirstActivate = false;
    // The right is checked at the first showing only. Closing waits for the event loop through a
    // zero timer, because unloading inside the show event would take the window down while it is
    // still being shown.
    if (!modMain_SQL::PassAuthority(QStringLiteral("Prod_Save"), QStringLiteral("상품 추가/수정")))
        QTimer::singleShot(0, this, [this] { Unload(UnloadByCode); });
}

// ---------------------------------------------------------------- boxes

void FrmProd_saveset::applyAutoCode(int i, bool storeIt)
{
    // The setting is stored before the test for a disabled box below, and only for a click in the
    // visible window.
    if (storeIt && isVisible())
        store(kAutoKeys[i], m_chkAutoCode[i]->isChecked());
    if (!m_chkAutoCode[i]->isEnabled())
        return;
    HCText* f = m_fields[kAutoField[i]];
    if (m_chkAutoCode[i]->isChecked()) {
        f->SetLocked(true);
        setTabStop(f, false);
        // The code and the barcode are emptied because an automatic value will replace them. The
        // price fields keep their number; RecSave puts the component total there after a
        // successful save.
        if (i <= 1)
            f->SetText(QString());
    } else {
        f->SetLocked(false);
        setTabStop(f, true);
        if (isVisible())
            f->txtBox()->setFocus();
    }
}

void FrmProd_saveset::applySkipCode(int i, bool storeIt)
{
    if (i == 0) {
        // A skipped barcode is never made automatically, for as long as the window is open.
        m_chkAutoCode[1]->setChecked(false);
        // applyAutoCode leaves at once for a disabled box, so it has to run before the box is
        // disabled. The other way round, a barcode field locked by a saved auto setting would stay
        // locked with no box left to unlock it.
        applyAutoCode(1, false);
        m_chkAutoCode[1]->setEnabled(false);
    }
    // Skipping changes the Tab order and nothing else: the field keeps its text, accepts typing
    // after a click and is saved like the others.
    setTabStop(m_fields[kSkipField[i]], !m_chkSkipCode[i]->isChecked());
    if (storeIt && isVisible())
        store(kSkipKeys[i], m_chkSkipCode[i]->isChecked());
}

// The choice covers the name, the norm and the component grid, where product names are typed.
// Index 0 is Hangul, 1 is English, and the number itself is what is stored.
void FrmProd_saveset::applyIme(int i, bool storeIt)
{
    if (storeIt && isVisible())
        CommonOptions::Set(CommonOptions::ProdIme, QString::number(i));
    modSystem::SetHanMode(i == 0, m_fields[2]->txtBox());
    modSystem::SetHanMode(i == 0, m_fields[3]->txtBox());
    modSystem::SetHanMode(i == 0, m_spList);
}

// ---------------------------------------------------------------- record

void FrmProd_saveset::DispRec(const QString& code)
{
    // Reads the header together with the prices of the current site. Both conditions must hold, so
    // a product without a price row at this site gives no record, and the method returns with the
    // form as it was.
    const MasterRows h = MasterData::Query(
        QStringLiteral("SELECT m.code, m.code2, m.bcode, m.name, m.norm, m.unit, m.bigo, m.taxmode, m.hidden, "
                       "m.classcode, m.pic1, m.pic2, m.pic3, m.pic4, m.pic5, m.pic6, d.buyprice, d.saleprice "
                       "FROM product_m AS m, product_d AS d WHERE d.pcode = m.code AND m.code = ? AND d.ocode = ?"),
        {code, modMain::CurSiteCode});
    if (h.Count() == 0)
        return;
    const auto v = [&](const char* c) { return h.Value(0, QString::fromLatin1(c)); };
    if (m_cmbField->FindCODE(v("classcode"), true) < 0)
        modMsgBox::MsgInfo(QStringLiteral("동일한 %0 자료를 찾을 수 없습니다.").replace(QStringLiteral("%0"),
                                                                                   QStringLiteral("대분류")));
    m_loadedCode = v("code");
    m_fields[0]->SetText(v("code"));
    m_fields[8]->SetText(v("code2"));
    m_fields[1]->SetText(v("bcode"));
    m_fields[2]->SetText(v("name"));
    m_fields[3]->SetText(v("norm"));
    m_fields[4]->SetText(v("buyprice"));
    m_fields[5]->SetText(v("saleprice"));
    // The prices are kept as numbers for RecSave, which writes a price only when it differs from
    // these and refuses when the stored one no longer matches them.
    m_loadedBuy = VbVal(v("buyprice"));
    m_loadedSale = VbVal(v("saleprice"));
    m_cmbUnit->setCurrentText(v("unit"));
    m_fields[9]->SetText(v("bigo"));
    m_cmbVatType->setCurrentIndex(v("taxmode").toInt() == 0 ? 0 : 1);
    m_chkHidden->setChecked(v("hidden") == QLatin1String("1"));
    for (int i = 0; i < 6; ++i)
        m_picPath[i] = SetPictures::MappedPath(h.Value(0, QStringLiteral("pic%1").arg(i + 1)));
    LoadProdImg();
    // A component without a price row at this site still shows (at price 0),
    // so that a rewritten list never loses it.
    const MasterRows parts = MasterData::Query(
        QStringLiteral("SELECT s.pscode, m.name, m.norm, s.qnt, IFNULL(d.saleprice, 0) AS saleprice, "
                       "IFNULL(d.buyprice, 0) AS buyprice FROM prodset AS s INNER JOIN product_m AS m ON m.code = s.pscode "
                       "LEFT JOIN product_d AS d ON d.pcode = s.pscode AND d.ocode = ? WHERE s.pcode = ? ORDER BY s.seq"),
        {modMain::CurSiteCode, code});
    // The rows are rebuilt from nothing. For each component an empty row with its formulas is
    // added first and then filled, so the amounts follow from quantity and price; two components
    // give rows 1 and 2 and an entry row 3.
    m_spList->SetMaxRows(0);
    for (int r = 0; r < parts.Count(); ++r) {
        appendEmptyRow();
        const int row = r + 1;
        setRowProduct(row, parts.Value(r, QStringLiteral("pscode")), parts.Value(r, QStringLiteral("name")),
                      parts.Value(r, QStringLiteral("norm")), parts.Value(r, QStringLiteral("saleprice")));
        m_spList->SetText(ColQnt, row, parts.Value(r, QStringLiteral("qnt")));
        // Set after setRowProduct, which has already put the price from buyPriceOf into this cell;
        // the value read for the current site is the one that stays.
        m_spList->SetText(ColBuyPrice, row, parts.Value(r, QStringLiteral("buyprice")));
    }
    appendEmptyRow();
    m_spList->SetActiveCell(ColName, 1);
    m_barcodeEdited = m_code2Edited = false;
    // Two snapshots, because a control can show something else than the column holds. A stored
    // taxmode of 2 selects index 1: m_storedHead keeps 2 and m_shownHead keeps 1. An untouched
    // save compares 1 with 1 and leaves the column alone, where a comparison with the stored value
    // would see an edit.
    m_storedHead.clear();
    for (const char* c : kHeader)
        m_storedHead.insert(QString::fromLatin1(c), v(c));
    m_shownHead = shownHeader();
}

// Gives the header as text under its column names, so that two calls can be compared entry by
// entry. The keys have to match kHeader: RecSave looks them up by those names, and a missing one
// would read as empty on both sides and never be written.
QVariantMap FrmProd_saveset::shownHeader() const
{
    QVariantMap h{{QStringLiteral("bcode"), m_fields[1]->Text()},
                  {QStringLiteral("code2"), m_fields[8]->Text()},
                  {QStringLiteral("name"), m_fields[2]->Text()},
                  {QStringLiteral("norm"), m_fields[3]->Text()},
                  {QStringLiteral("taxmode"), QString::number(m_cmbVatType->currentIndex())},
                  {QStringLiteral("unit"), m_cmbUnit->currentText()},
                  {QStringLiteral("classcode"), m_cmbField->Text2()},
                  {QStringLiteral("bigo"), m_fields[9]->Text()},
                  {QStringLiteral("hidden"), m_chkHidden->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}};
    for (int i = 0; i < 6; ++i)
        h.insert(QStringLiteral("pic%1").arg(i + 1), m_picPath[i]);
    return h;
}

// Prepares the form for the next set. With the keep box checked the fields, prices and pictures
// stay and only the code is emptied, since a second set can't reuse it. The unit, the hidden mark
// and the component list start anew in both cases.
void FrmProd_saveset::ClearInput()
{
    if (m_chkKeepData->isChecked()) {
        m_fields[0]->SetText(QString());
    } else {
        for (int i : kFieldOrder)
            m_fields[i]->SetText(i == 4 || i == 5 ? QStringLiteral("0") : QString());
        for (int i = 0; i < 6; ++i)
            SetPicture(i, QString());
    }
    m_chkHidden->setChecked(false);
    m_cmbUnit->setCurrentText(QStringLiteral("세트"));
    m_spList->SetMaxRows(0);
    appendEmptyRow();
    m_spList->SetActiveCell(ColName, 1);
    m_bListChanged = false;
    m_barcodeEdited = m_code2Edited = false;
    // Puts the cursor where typing begins: the code, or the barcode when the code is locked and
    // the barcode is a Tab stop, or else the name. During Form_Load the window is not visible yet
    // and the focus is left alone.
    if (isVisible()) {
        if (!m_fields[0]->Locked())
            m_fields[0]->txtBox()->setFocus();
        else if (tabStop(m_fields[1]) && m_fields[1]->isVisible())
            m_fields[1]->txtBox()->setFocus();
        else
            m_fields[2]->txtBox()->setFocus();
    }
}

// Runs when the code field loses the focus, and false sends the focus back. It has work to do only
// for a new set with a typed code; an empty code passes here and is caught by the save.
bool FrmProd_saveset::ValidateCode()
{
    if (m_eMode != 1 || m_chkAutoCode[0]->isChecked())
        return true;
    QString code = m_fields[0]->Text().trimmed();
    if (code.isEmpty())
        return true;
    // A short code is accepted either way, filled up or as typed, and returns without the lookup
    // below. RecSave looks every new code up again before it writes.
    if (code.size() < 6) {
        if (modMsgBox::MsgYesNo(QStringLiteral("코드는 6자리를 사용하길 권장합니다. 나머지를 자동으로 채울까요?"),
                                QString(), false) == modMsgBox::AnsYes)
            m_fields[0]->SetText(modMySQL_Func::GetNextCode(QStringLiteral("product_m"), QStringLiteral("code"), 6, code));
        return true;
    }
    if (productExists(QStringLiteral("code"), code)) {
        modMsgBox::MsgInfo(QStringLiteral("『") + code + QStringLiteral("』") + kExists);
        return false;
    }
    return true;
}

void FrmProd_saveset::ValidateBarcode()
{
    if (!m_barcodeEdited)
        return;
    // Cleared before any message appears, so leaving the field again without an edit stays quiet.
    // Writing the converted text back can raise Change, hence the second reset after SetText.
    m_barcodeEdited = false;
    const QString b = modBarCode::ConvBarCode(m_fields[1]->Text());
    m_fields[1]->SetText(b);
    m_barcodeEdited = false;
    if (b.trimmed().isEmpty())
        return;
    // Only a notice: the barcode stays in the field. The decision comes at the save, where
    // refusedDuplicate asks whether to go on.
    if (productExists(QStringLiteral("bcode"), b, m_eMode == 2 ? m_loadedCode : QString()))
        modMsgBox::MsgInfo(QStringLiteral("『") + b + QStringLiteral("』") + kExists);
}

void FrmProd_saveset::ValidateCode2()
{
    if (!m_code2Edited)
        return;
    m_code2Edited = false;
    const QString v = m_fields[8]->Text();
    if (v.trimmed().isEmpty())
        return;
    if (productExists(QStringLiteral("code2"), v, m_eMode == 2 ? m_loadedCode : QString()))
        modMsgBox::MsgInfo(QStringLiteral("『") + v + QStringLiteral("』") + kExists);
}

// The last grid row is the entry row and doesn't count: four rows mean three components. The
// maximum keeps a grid without rows at 0 instead of -1.
int FrmProd_saveset::componentRows() const
{
    return std::max(0, m_spList->MaxRows() - 1);
}

// Checks from the header down to the components and stops at the first problem with the cursor on
// it. True means the set is stored; by then the window has been cleared for the next one or is
// closing.
bool FrmProd_saveset::btnSave_Click()
{
    if (m_cmbField->Text2().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("[대분류]은(는) 필수 입력 사항입니다."), QStringLiteral("필수입력"));
        m_cmbField->setFocus();
        return false;
    }
    if (modFrmCtrl::CheckRequired(m_fields[2]->txtBox(), QStringLiteral("세트명")))
        return false;
    if (modString::LenByte(m_cmbUnit->currentText()) > 10) {
        modMsgBox::MsgInfo(QStringLiteral("단위의 최대길이는 영문10자(한글5자)입니다."));
        m_cmbUnit->setFocus();
        return false;
    }
    if (m_fields[1]->Text().isEmpty() && !m_chkSkipCode[0]->isChecked() && m_chkAutoCode[1]->isChecked())
        m_fields[1]->SetText(modMySQL_Func::GetNextFixedCode(QStringLiteral("product_m"), QStringLiteral("bcode"), 6));
    // The automatic code is taken at the save and not when the window opens, and before the check
    // for an empty code, which the locked field would otherwise fail.
    if (m_eMode == 1 && m_chkAutoCode[0]->isChecked())
        m_fields[0]->SetText(
            modMySQL_Func::GetNextCode(QStringLiteral("product_m"), QStringLiteral("code"), 6, m_fields[0]->Text()));
    if (modFrmCtrl::CheckRequired(m_fields[0]->txtBox(), QStringLiteral("코드")))
        return false;
    const int n = componentRows();
    if (n == 0) {
        modMsgBox::MsgInfo(QStringLiteral("구성품은 최소 한개이상 등록되어야 합니다."));
        m_spList->setFocus();
        return false;
    }
    const QString setCode = m_fields[0]->Text();
    for (int r = 1; r <= n; ++r) {
        // A row without a product (a quantity typed into the empty row) or the
        // set itself can never be stored as a component.
        const QString c = m_spList->GetText(ColCode, r);
        if (c.isEmpty() || c == setCode) {
            modMsgBox::MsgInfo(QString::number(r) + (c.isEmpty() ? QStringLiteral("번째 줄에 구성품이 지정되지 않았습니다.")
                                                                 : QStringLiteral("번째 줄: 세트 자신은 구성품이 될 수 없습니다.")));
            m_spList->SetActiveCell(ColName, r);
            m_spList->setFocus();
            return false;
        }
    }
    // Compares each row with the rows below it, so a product can stand in the list once. Of a pair
    // in rows 2 and 5, the message names the product and the cursor goes to row 5, the later one.
    for (int r = 1; r < n; ++r)
        for (int f = r + 1; f <= n; ++f)
            if (m_spList->GetText(ColCode, f) == m_spList->GetText(ColCode, r)) {
                modMsgBox::MsgInfo(modBasic::MakeNameNorm(m_spList->GetText(ColName, r), m_spList->GetText(ColNorm, r)) +
                                   QStringLiteral(" 구성품이 2줄이상 등록되었습니다."));
                m_spList->SetActiveCell(ColName, f);
                m_spList->setFocus();
                return false;
            }
    if (!RecSave())
        return false;
    if (m_frmCaller) {
        int mode = m_eMode;
        // The direct connection runs the caller's method before this call returns, while this
        // window and its saved values still exist; the window may unload right after. The method
        // is found by name, so the caller's type needn't be known here.
        QMetaObject::invokeMethod(m_frmCaller, "SyncUpdateProdSet", Qt::DirectConnection,
                                  Q_ARG(QWidget*, this), Q_ARG(int, mode), Q_ARG(bool, true));
    }
    modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."));
    if (m_chkContinueAdd->isChecked())
        ClearInput();
    else
        Unload();
    return true;
}

// Asks about duplicates, works out the prices, writes in one transaction and then makes the stored
// state the new starting point. False leaves the window open, either after the user declined or
// because nothing was stored.
bool FrmProd_saveset::RecSave()
{
    const bool isNew = m_eMode == 1;
    const QString code = m_fields[0]->Text();
    const QString name = m_fields[2]->Text(), norm = m_fields[3]->Text();
    // An edited set would always find itself, so the duplicate queries leave its loaded code out.
    // A new set has no row yet and needs no such condition; text and values are chosen together so
    // that they stay in step.
    const QString other = isNew ? QString() : QStringLiteral(" AND code <> ?");
    const MasterValues otherValues = isNew ? MasterValues{} : MasterValues{m_loadedCode};
    if (refusedDuplicate(QStringLiteral("name"), name, QStringLiteral(" AND norm = ?") + other,
                         MasterValues{norm} + otherValues, QStringLiteral("세트명(규격)"),
                         norm.isEmpty() ? name : name + QLatin1Char('(') + norm + QLatin1Char(')')))
        return false;
    const QString code2 = m_fields[8]->Text(), bcode = m_fields[1]->Text();
    if (!code2.isEmpty() &&
        refusedDuplicate(QStringLiteral("code2"), code2, other, otherValues, QStringLiteral("관리코드"), code2))
        return false;
    if (!bcode.isEmpty() &&
        refusedDuplicate(QStringLiteral("bcode"), bcode, other, otherValues, QStringLiteral("바코드"), bcode))
        return false;
    // Unlike the duplicates above, an existing code can't be accepted by the user. The check also
    // covers codes that ValidateCode let through and automatic ones.
    if (isNew && productExists(QStringLiteral("code"), code)) {
        modMsgBox::MsgInfo(QStringLiteral("『") + code + QStringLiteral("』") + kExists);
        return false;
    }

    const int n = componentRows();
    double sale = VbVal(m_fields[5]->Text()), buy = VbVal(m_fields[4]->Text());
    // With the auto box on, the price is the sum of the amount column and the typed price is
    // ignored. Two pieces at 1500 and one at 3000 give amounts of 3000 and 3000, so the set sells
    // at 6000. In an edit this total can differ from the loaded price just because a component's
    // price changed, and it is then written.
    if (m_chkAutoCode[2]->isChecked()) {
        sale = 0;
        for (int r = 1; r <= n; ++r)
            sale += VbVal(m_spList->GetText(ColAmount, r));
    }
    if (m_chkAutoCode[3]->isChecked()) {
        buy = 0;
        for (int r = 1; r <= n; ++r)
            buy += VbVal(m_spList->GetText(ColBuyAmount, r));
    }
    const QDateTime now = Clock::Now();
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString classcode = m_cmbField->Text2(), unit = m_cmbUnit->currentText(), bigo = m_fields[9]->Text();
    const int taxmode = m_cmbVatType->currentIndex(), hidden = m_chkHidden->isChecked() ? 1 : 0;
    // A new set writes its components even when the grid wasn't touched, which is the case for a
    // copy. An edited set leaves prodset alone unless the list changed.
    const bool writeParts = (isNew && n > 0) || m_bListChanged;
    bool noRow = false, stale = false;

    // Header, prices, stock rows and components: all of them or none.
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        // The flags live outside the body, so they are reset at its start; a second run of the
        // body would otherwise begin with the result of the first.
        noRow = false;
        stale = false;
        SqlValues pics;
        for (const QString& p : m_picPath)
            pics.push_back(p);
        SqlResult h;
        if (isNew) {
            // The values follow the column list of the statement by position: twelve here, then
            // the six pictures, then hidden, nineteen in all. A new column has to be added at the
            // same place in both.
            SqlValues v{code, code2, bcode, name, norm, taxmode, classcode, unit, 2, now.toString(QStringLiteral("yyyy-MM-dd")),
                        stamp, bigo};
            v.insert(v.end(), pics.begin(), pics.end());
            v.push_back(hidden);
            h = tx.Execute(QStringLiteral("INSERT INTO product_m (code, code2, bcode, name, norm, taxmode, classcode, unit, "
                                          "bmanage, regdate, lastmodify, bigo, pic1, pic2, pic3, pic4, pic5, pic6, hidden) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           v);
        } else {
            // A header column is written only when its control shows
            // something else than it showed at the load, and only over a
            // stored value that is still the one loaded.
            QStringList cols;
            for (const char* c : kHeader)
                cols << QString::fromLatin1(c);
            // FOR UPDATE holds the row until the transaction ends, so nobody can change it between
            // the comparison and the update. The columns are read in the order of kHeader, which
            // lets Text(i) below stand for cols[i].
            const SqlResult stored = tx.Query(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                                                  QStringLiteral(" FROM product_m WHERE code = ? FOR UPDATE"),
                                              {m_loadedCode});
            if (!stored.Ok())
                return false;
            const QVariantMap now = shownHeader();
            QStringList sets;
            SqlValues v;
            for (int i = 0; i < cols.size(); ++i) {
                const QString& c = cols[i];
                if (now.value(c).toString() == m_shownHead.value(c).toString())
                    continue;
                // Loaded name A, typed C, but B is stored by now: the save is stale and stops. Had
                // the user left the name alone, the loop would have skipped it and B would remain.
                // A row that is gone doesn't count as stale; the update then finds nothing and
                // sets noRow.
                if (!stored.Empty() && stored.Row(0).Text(i) != m_storedHead.value(c).toString())
                    stale = true;
                sets << c + QStringLiteral(" = ?");
                if (c == QLatin1String("taxmode"))
                    v.push_back(taxmode);
                else if (c == QLatin1String("hidden"))
                    v.push_back(hidden);
                else
                    v.push_back(now.value(c).toString());
            }
            if (stale)
                return false;
            // The time is always written, so the SET list is never empty, even when just the
            // components or the prices changed. The code is bound last because its question mark
            // stands in the WHERE part.
            sets << QStringLiteral("lastmodify = ?");
            v.push_back(stamp);
            v.push_back(m_loadedCode);
            h = tx.Execute(QStringLiteral("UPDATE product_m SET ") + sets.join(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE code = ?"),
                           v);
        }
        // An edit saved twice within one second changes no column; the row
        // must still be there.
        bool headerOk = h.status() == SqlResult::Status::Done;
        // No changed row can mean two things for an edit: the values were already the same, or the
        // set was deleted meanwhile. The count tells them apart, and the second case ends the save
        // with a message.
        if (h.NoChange()) {
            if (!isNew && VbVal(tx.Query(QStringLiteral("SELECT COUNT(*) FROM product_m WHERE code = ?"), {m_loadedCode})
                                    .Value()) > 0)
                headerOk = true;
            else
                noRow = true;
        }
        if (!headerOk)
            return false;
        if (isNew) {
            // Every site in office gets its own price row, with the same prices. This is what
            // DispRec later joins on, so a set without a row for a site couldn't be opened there.
            SqlResult sites = tx.Query(QStringLiteral("SELECT code FROM office ORDER BY code"));
            if (!sites.Ok())
                return false;
            for (const SqlRow& s : sites.Rows())
                if (!tx.Execute(QStringLiteral("INSERT INTO product_d (pcode, ocode, saleprice, buyprice) VALUES (?, ?, ?, ?)"),
                                {code, s.Int(0), sale, buy})
                         .Ok())
                    return false;
            modMain_SQL_Trans::CreateProdInvn(code, 0, m_progress, 0);
            // CreateProdInvn hands no result back here, so an error in its statements is picked up
            // from the transaction before the components are written.
            if (tx.Failed())
                return false;
        } else {
            // A price is written only when it differs from the one loaded,
            // and only over a stored price that is still the loaded one.
            const SqlResult stored = tx.Query(QStringLiteral("SELECT saleprice, buyprice FROM product_d "
                                                             "WHERE pcode = ? AND ocode = ? FOR UPDATE"),
                                              {m_loadedCode, modMain::CurSiteCode});
            if (!stored.Ok())
                return false;
            const struct {
                const char* column;
                double typed, loaded;
            } prices[] = {{"saleprice", sale, m_loadedSale}, {"buyprice", buy, m_loadedBuy}};
            QStringList sets;
            SqlValues values;
            for (int i = 0; i < 2; ++i) {
                // Doubles are compared with a small tolerance, since a total summed up from
                // amounts may differ in the last bits from the loaded value. The order of the
                // prices array matches the SELECT above, which is why Num(i) is the stored value
                // of prices[i].
                if (std::fabs(prices[i].typed - prices[i].loaded) < 1e-9)
                    continue;
                if (!stored.Empty() && std::fabs(stored.Row(0).Num(i) - prices[i].loaded) >= 1e-9)
                    stale = true;
                sets << QString::fromLatin1(prices[i].column) + QStringLiteral(" = ?");
                values.push_back(prices[i].typed);
            }
            if (stale)
                return false;
            values.push_back(m_loadedCode);
            if (!sets.isEmpty() &&
                !tx.Execute(QStringLiteral("UPDATE product_d SET ") + sets.join(QStringLiteral(", ")) +
                                QStringLiteral(" WHERE pcode = ?"),
                            values)
                     .Ok())
                return false;
            // A changed list is replaced as a whole: the old rows go, and the loop below inserts
            // the grid rows anew with seq counting from 1. This keeps seq without gaps after a
            // deletion, and DispRec sorts by it.
            if (m_bListChanged &&
                !tx.Execute(QStringLiteral("DELETE FROM prodset WHERE pcode = ?"), {m_loadedCode}).Ok())
                return false;
        }
        if (writeParts) {
            m_progress->setMaximum(n);
            m_progress->setValue(0);
            m_progress->setVisible(true);
            for (int row = 1; row <= n; ++row) {
                if (!tx.Execute(QStringLiteral("INSERT INTO prodset (pcode, seq, pscode, qnt) VALUES (?, ?, ?, ?)"),
                                {isNew ? code : m_loadedCode, row, m_spList->GetText(ColCode, row),
                                 VbVal(m_spList->GetText(ColQnt, row))})
                         .Ok())
                    return false;
                m_progress->setValue(row);
            }
            m_progress->setVisible(false);
        }
        return true;
    });
    // Hides the bar on the failing paths too, since a failed insert leaves the body before its own
    // call to hide it.
    m_progress->setVisible(false);
    if (stale) {
        // The set shows its prices as stored now; nothing was written.
        ChangedElsewhere::Tell();
        DispRec(m_loadedCode);
        return false;
    }
    if (!r.Ok()) {
        if (noRow || r.ErrorNumber() != 0)
            modMsgBox::MsgNotSaved(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
        return false;
    }
    // Only now does the field show the total, so a failed save leaves it as it was. With no amount
    // decimals, 6000 appears as 6000.
    if (m_chkAutoCode[2]->isChecked())
        m_fields[5]->SetText(QString::number(sale, 'f', 0 + modMain::AmountDecimals));
    if (m_chkAutoCode[3]->isChecked())
        m_fields[4]->SetText(QString::number(buy, 'f', 0 + modMain::AmountDecimals));
    if (writeParts)
        m_bListChanged = false;
    if (isNew)
        m_loadedCode = code;
    m_loadedSale = sale;
    m_loadedBuy = buy;
    // What is stored now is what the next save starts from: the columns
    // written take what the controls show, the others stay as loaded.
    {
        const QVariantMap now = shownHeader();
        for (auto it = now.constBegin(); it != now.constEnd(); ++it)
            if (isNew || it.value().toString() != m_shownHead.value(it.key()).toString())
                m_storedHead.insert(it.key(), it.value());
        // Replaced after the loop, which still needs the old snapshot to see which columns were
        // written.
        m_shownHead = now;
    }
    // What was saved, under the column names, for use after the save. The prices are the ones
    // actually written, so with the auto boxes on they are the totals and not the typed numbers.
    m_saved = {{QStringLiteral("code"), code},       {QStringLiteral("code2"), code2},
               {QStringLiteral("bcode"), bcode},     {QStringLiteral("name"), name},
               {QStringLiteral("norm"), norm},       {QStringLiteral("unit"), unit},
               {QStringLiteral("classcode"), classcode}, {QStringLiteral("classname"), m_cmbField->Text()},
               {QStringLiteral("taxmode"), taxmode}, {QStringLiteral("bigo"), bigo},
               {QStringLiteral("hidden"), hidden},   {QStringLiteral("saleprice"), sale},
               {QStringLiteral("buyprice"), buy},    {QStringLiteral("bmanage"), 2}};
    for (int i = 0; i < 6; ++i)
        m_saved.insert(QStringLiteral("pic%1").arg(i + 1), m_picPath[i]);
    m_addedRec = code + QChar(0) + name;
    return true;
}

// ---------------------------------------------------------------- grid

void FrmProd_saveset::InitSpread()
{
    fpSpread* sp = m_spList;
    modSpread60::CommonSpreadDesign(sp, false, true, true, false, true);
    sp->SetMaxCols(ColBuyAmount);
    static const char* const headers[] = {"코드", "상품명", "규격", "수량", "단가", "금액", "매입단가", "매입금액"};
    static const double widths[] = {7, 22, 12, 6, 9, 10, 9, 10};
    // Row 0 is the heading row. Texts and widths are read at c - 1, so both arrays have to follow
    // the order of the column numbers.
    for (int c = ColCode; c <= ColBuyAmount; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(headers[c - 1]));
        sp->SetColWidth(c, widths[c - 1]);
    }
    modSpread60::SetNumberCell(sp, ColQnt, modMain::QtyDecimals);
    modSpread60::SetNumberCell(sp, ColPrice, modMain::PriceDecimals);
    modSpread60::SetNumberCell(sp, ColBuyPrice, modMain::PriceDecimals);
    modSpread60::SetNumberCell(sp, ColAmount, modMain::AmountDecimals);
    modSpread60::SetNumberCell(sp, ColBuyAmount, modMain::AmountDecimals);
    // These columns are filled from the product or by formula, so they are locked. The name and
    // the quantity remain for typing, and spList_EditMode relies on that: an edit outside the name
    // column is treated as a quantity.
    for (int c : {ColCode, ColPrice, ColBuyPrice, ColAmount, ColBuyAmount, ColNorm})
        modSpread60::SetColLock(sp, c, true, true);
}

// Adds the entry row that the grid keeps at its end. The formulas belong to the row, so rows have
// to be created here; one added with SetMaxRows alone would have no amounts and be missing from
// the totals.
void FrmProd_saveset::appendEmptyRow()
{
    fpSpread* sp = m_spList;
    sp->SetMaxRows(sp->MaxRows() + 1);
    const int row = sp->MaxRows();
    // In this notation R without a number is the formula's own row, and C with a number is a fixed
    // column. With the quantity in column 4 and the price in column 5, the text becomes RC4*RC5
    // and is the same for every row.
    sp->SetFormula(ColAmount, row, QStringLiteral("RC%1*RC%2").arg(ColQnt).arg(ColPrice));
    sp->SetFormula(ColBuyAmount, row, QStringLiteral("RC%1*RC%2").arg(ColQnt).arg(ColBuyPrice));
}

// Fills a row from a product and leaves the quantity to the caller, because it depends on the way
// the product was found.
void FrmProd_saveset::setRowProduct(int row, const QString& code, const QString& name, const QString& norm,
                                    const QString& price)
{
    m_spList->SetText(ColCode, row, code);
    m_spList->SetText(ColName, row, name);
    m_spList->SetText(ColNorm, row, norm);
    // Fifteen digits are asked for because the default of six would turn 1234567 into 1.23457e+06.
    // The text goes through VbVal first, so an empty price becomes 0.
    m_spList->SetText(ColPrice, row, QString::number(VbVal(price), 'g', 15));
    m_spList->SetText(ColBuyPrice, row, QString::number(buyPriceOf(code), 'g', 15));
}

// Entering a cell (mode 1) only notes its text and resets the Enter mark. On leaving, a typed name
// is looked up as a barcode first; if that finds nothing, the product search opens with the text.
void FrmProd_saveset::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    fpSpread* sp = m_spList;
    if (mode == 1) {
        m_bEnterKey = false;
        m_prev = sp->GetText(col, row);
        return;
    }
    const QString text = sp->GetText(col, row);
    // An unchanged cell is left alone, with one exception: Enter in an empty name cell goes on to
    // the product search, which is how the list is opened without typing.
    if (!changeMade && !(col == ColName && text.isEmpty() && m_bEnterKey))
        return;
    m_bEnterKey = false;
    m_bListChanged = true;
    const bool last = row == sp->MaxRows();
    // A quantity needs no lookup, since the formulas follow by themselves. Typed into the entry
    // row it makes that row a real one, so a new entry row is added; btnSave_Click later refuses
    // the row if it still has no product.
    if (col != ColName) {
        if (last)
            appendEmptyRow();
        return;
    }
    RecordsetPtr rs;
    QString info;
    const QString found = modMain_SQL::GetProdByBarCode(rs, text, true, info);
    if (!found.isEmpty() && rs && !rs->Eof()) {
        // The record is on the product, or on a scanned set's first component.
        setRowProduct(row, found, rs->Fields(QStringLiteral("name")), rs->Fields(QStringLiteral("norm")),
                      rs->Fields(QStringLiteral("saleprice")));
        sp->SetText(ColQnt, row, QStringLiteral("1"));
        if (last)
            appendEmptyRow();
        modAdoDB::CloseAdoObject(rs);
        return;
    }
    modAdoDB::CloseAdoObject(rs);
    const QString nul(QChar(0));
    // Five parts joined by the null character, of which the fourth is 1 on the entry row and 0
    // elsewhere. The entry row is also the only place where more than one chosen product is taken
    // over below.
    const QString filter = QStringList{QString(), QString(), QString(), last ? QStringLiteral("1") : QStringLiteral("0"),
                                       QString()}
                               .join(nul);
    QString code;
    const QString rec =
        modMain_sel::SelProd(text, code, FormRegistry::MainWindow(), 2, true, true, filter);
    sp->setFocus();
    if (code.isEmpty()) {
        if (text != m_prev && sp->GetText(ColCode, row).isEmpty() && !last)
            sp->SetText(col, row, m_prev);
        sp->SetActiveCell(ColName, row);
        return;
    }
    // The result holds one record per chosen product, split by the separator, with fields split by
    // the null character. The first record has no code in it, as that comes back in code: name is
    // 0, norm 1, price 3 and quantity 5. In AddPickedRow the records begin with the code, so the
    // same fields are one place further on.
    const QString sep = modMain_SQL::SetInfoSeparator();
    const int cut = rec.indexOf(sep);
    const QStringList f = (cut < 0 ? rec : rec.left(cut)).split(nul);
    setRowProduct(row, code, f.value(0), f.value(1), f.value(3));
    // Replacing the product of an earlier row keeps its quantity and takes the first record only.
    // On the entry row the quantity comes from the search: 3| becomes 3, and an empty or zero one
    // becomes 1.
    if (last) {
        QString qnt = f.value(5);
        qnt.remove(QLatin1Char('|'));
        sp->SetText(ColQnt, row, VbVal(qnt) == 0 ? QStringLiteral("1") : qnt);
        QString restText = cut < 0 ? QString() : rec.mid(cut);
        int at = row;
        // The empty row is added before AddPickedRow is asked, so the row it fills already exists.
        // When it returns false, the row just added is the entry row: two further products mean
        // three turns and one empty row at the end.
        do {
            appendEmptyRow();
            modSpread60::ShowLastRow(sp);
        } while (AddPickedRow(restText, at));
    }
}

// Takes the next record out of text and fills the row below the given one; false means there was
// none. The text begins with a separator, as in sep B sep C: the first call cuts it to B sep C and
// fills B, the second to C and fills C, and the third finds no separator.
bool FrmProd_saveset::AddPickedRow(QString& text, int& row)
{
    const QString sep = modMain_SQL::SetInfoSeparator();
    const int cut = text.indexOf(sep);
    if (text.isEmpty() || cut < 0)
        return false;
    text = text.mid(cut + sep.size());
    const int next = text.indexOf(sep);
    const QStringList f = (next < 0 ? text : text.left(next)).split(QChar(0));
    ++row;
    setRowProduct(row, f.value(0), f.value(1), f.value(2), f.value(4));
    m_spList->SetText(ColQnt, row, f.value(6));
    return true;
}

// Removes the active component after a question. The entry row is refused, as is a grid without an
// active row.
void FrmProd_saveset::btnDelRow_Click()
{
    fpSpread* sp = m_spList;
    int row = sp->ActiveRow();
    if (row < 1 || row == sp->MaxRows()) {
        modMsgBox::MsgInfo(QStringLiteral("마지막 줄은 삭제할 수 없습니다."));
        sp->setFocus();
        return;
    }
    // The selection shows which row the question is about and is taken back whatever the answer.
    sp->SelectBlock(1, row, ColBuyAmount, row);
    const int ans = modMsgBox::MsgYesNo(QStringLiteral("정말로 구성품중 현재줄을 삭제하시겠습니까?"), QString(), false);
    sp->ClearSelection();
    sp->setFocus();
    if (ans != modMsgBox::AnsYes)
        return;
    // The count is lowered by hand after the deletion. With three components and the entry row,
    // deleting row 2 leaves two components and an empty row 3; the loop takes that off, and
    // appendEmptyRow at the end puts a fresh one back. A last row with just a quantity isn't empty
    // and stays.
    sp->DeleteRows(row, 1);
    sp->SetMaxRows(sp->MaxRows() - 1);
    // The grid keeps exactly one empty row at its end.
    while (sp->MaxRows() > 0 && sp->GetText(ColCode, sp->MaxRows()).isEmpty() &&
           sp->GetText(ColName, sp->MaxRows()).isEmpty() && VbVal(sp->GetText(ColQnt, sp->MaxRows())) == 0)
        sp->SetMaxRows(sp->MaxRows() - 1);
    modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."), 500);
    m_bListChanged = true;
    appendEmptyRow();
}

// ---------------------------------------------------------------- pictures

void FrmProd_saveset::SetPicture(int slot, const QString& path)
{
    m_picPath[slot] = path;
    m_imgPic[slot]->setToolTip(QStringLiteral("확대: 클릭"));
    if (path.isEmpty()) {
        m_imgPic[slot]->setPixmap(QPixmap());
        return;
    }
    QPixmap pic(SetPictures::LocalPath(path));
    m_imgPic[slot]->setPixmap(pic.isNull() ? QPixmap() : pic.scaled(m_imgPic[slot]->size(), Qt::KeepAspectRatio));
}

void FrmProd_saveset::LoadProdImg()
{
    for (int i = 0; i < 6; ++i) {
        if (m_picPath[i].isEmpty()) {
            m_imgPic[i]->setPixmap(QPixmap());
            continue;
        }
        // A missing file keeps its path (stored again on the next save) and shows nothing.
        if (QFileInfo::exists(SetPictures::LocalPath(m_picPath[i])))
            SetPicture(i, m_picPath[i]);
        else
            m_imgPic[i]->setPixmap(QPixmap());
    }
}

void FrmProd_saveset::btnPic_Click(int slot)
{
    const QString chosen = modCMDialog::ShowOpenDlg(this, QStringLiteral("상품 이미지(그림) 선택"),
                                                    SetPictures::LocalPath(m_picPath[slot]), QString());
    if (chosen.isEmpty())
        return;
    QString path;
    // TakePicture fills path with what is to be stored. If it fails, the slot keeps its earlier
    // picture and path.
    if (!SetPictures::TakePicture(chosen, path))
        return;
    SetPicture(slot, path);
}

void FrmProd_saveset::btnPicDel_Click(int slot)
{
    if (m_picPath[slot].isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("지정된 이미지가 없습니다."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("상품 이미지를 제거하시겠습니까?") + kCrLf + kCrLf +
                                QStringLiteral("※이미지 원본파일이 삭제되지는 않으며, 언제든지 재지정 가능합니다."),
                            QStringLiteral("상품이미지 제거"), true) == modMsgBox::AnsYes)
        SetPicture(slot, QString());
}

// An empty box opens the file choice instead of the zoom. That includes a slot whose file is
// missing, although it still has a path.
void FrmProd_saveset::imgPic_Click(int slot)
{
    const QPixmap shown = m_imgPic[slot]->pixmap();
    if (shown.isNull()) {
        btnPic_Click(slot);
        return;
    }
    auto* zoom = static_cast<FrmImageZoom*>(FormRegistry::Make(QStringLiteral("FrmImageZoom")));
    if (!zoom)
        return;
    // Loaded again from the file, because the label holds a copy scaled down to 96 by 96.
    zoom->SetPicture(QPixmap(SetPictures::LocalPath(m_picPath[slot])));
    zoom->ShowModal(this);
}

// Opens the price window for the stored set, so it works with m_loadedCode and is enabled for an
// edit only. The methods are called by name before the window is shown, which avoids depending on
// its class.
void FrmProd_saveset::cmdMultuCost_Click()
{
    const QString win = QStringLiteral("FrmMltyPrice");
    if (!FormRegistry::IsRegistered(win)) {
        FormRegistry::Missing(QStringLiteral("FrmMltyPrice"));
        return;
    }
    TaskForm* w = FormRegistry::Make(win);
    if (!w)
        return;
    QMetaObject::invokeMethod(w, "DisableBuySide");
    QMetaObject::invokeMethod(w, "InitForm", Q_ARG(QString, m_loadedCode),
                              Q_ARG(QString, modBasic::MakeNameNorm(m_fields[2]->Text(), m_fields[3]->Text())),
                              Q_ARG(int, 1));
    w->ShowModal(this);
}

// ---------------------------------------------------------------- window

void FrmProd_saveset::Form_QueryUnload(int* cancel, int unloadMode)
{
    if (!m_bListChanged || unloadMode == UnloadByApp)
        return;
    if (modMsgBox::MsgYesNo(QStringLiteral("변경된 구성품 목록이 저장되지 않았습니다.") + kCrLf +
                                QStringLiteral("그래도, 종료하시겠습니까?"),
                            QString(), false) != modMsgBox::AnsYes)
        *cancel = 1;
}

void FrmProd_saveset::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    // Function keys have consecutive codes, so F1 + 1 is F2 and F1 + 3 is F4, as the button
    // captions say. The key is set to 0 before the work starts, so it counts as used whatever the
    // handler does.
    if (*key == VbKeys::F1 + 1) {
        *key = 0;
        btnSave_Click();
    } else if (*key == VbKeys::F1 + 3) {
        *key = 0;
        btnDelRow_Click();
    }
}

// Every event of the application passes here (the window's key preview).
bool FrmProd_saveset::eventFilter(QObject* o, QEvent* e)
{
    // Since any object can arrive here, each branch compares the pointer with its own controls
    // first and leaves everything else to the base class. Guarded wraps the handlers called from
    // here, as for the grid signal.
    if (e->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 6; ++i)
            if (o == m_imgPic[i]) {
                Guarded("imgPic_Click", [&] { imgPic_Click(i); });
                return true;
            }
    // Leaving a field starts its check, but the event itself isn't swallowed, so the focus moves
    // normally.
    if (e->type() == QEvent::FocusOut) {
        if (o == m_fields[0]->txtBox())
            Guarded("htField_LostFocus", [&] {
                // The focus can't be taken back while it is still on its way to the next control,
                // so the return to the code field is queued until this event is done.
                if (!ValidateCode())
                    QTimer::singleShot(0, m_fields[0]->txtBox(), qOverload<>(&QWidget::setFocus));
            });
        else if (o == m_fields[1]->txtBox())
            Guarded("htField_LostFocus", [&] { ValidateBarcode(); });
        else if (o == m_fields[8]->txtBox())
            Guarded("htField_LostFocus", [&] { ValidateCode2(); });
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // An editable list has an inner line edit that receives the keys, so both objects are
        // tested. Enter and Right go to the next control and Left to the previous one, which means
        // that the arrows don't move the cursor inside the unit text.
        if ((o == m_cmbUnit || o == m_cmbUnit->lineEdit()) && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Right || k->key() == Qt::Key_Left)) {
            focusNextPrevChild(k->key() != Qt::Key_Left);
            return true;
        }
        // Only printable characters lead to the explanation why a field is locked; Tab, the arrows
        // and shortcuts without text pass through. The code has two reasons, being fixed in an
        // edit or filled in automatically, and the mode decides which one is shown.
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
            if (o == m_fields[0]->txtBox() && m_fields[0]->Locked()) {
                modMsgBox::MsgInfo(m_eMode == 2 ? QStringLiteral("코드는 수정할 수 없습니다.") : kAutoLocked);
                return true;
            }
            if (o == m_fields[1]->txtBox() && m_fields[1]->Locked()) {
                modMsgBox::MsgInfo(kAutoLocked);
                return true;
            }
        }
    }
    return TaskForm::eventFilter(o, e);
}
