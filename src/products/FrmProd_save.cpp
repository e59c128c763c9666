/*
 * Builds and drives the editor window that adds, changes or copies one product_m row. A list of
 * field descriptions goes to MasterEditorForm, the constructor looks the resulting controls up by
 * object name, Wire connects them, and Form_Load applies options and fills the lists. DispRec puts
 * a stored product on screen and keeps two records of it: the row as loaded and a snapshot of what
 * the controls then show. RecSave hands both to ProductStore::Save for an existing product, so
 * they must be taken together and renewed after a save. BeforeSave fills in missing codes that
 * RecSave then relies on, and AfterSave reports back to the opener.
 */
#include "products/FrmProd_save.h"
#include "core/db/CommonOptions.h"
#include "core/util/Clock.h"
#include "core/db/modBarCode.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "core/util/modVerifyRule.h"
#include "masters/EditorRows.h"
#include "masters/MasterOpen.h"
#include "masters/ProductClassForms.h"
#include "products/FrmProd_save_bcode.h"
#include "ui/controls/FrmSPChars.h"
#include "products/ProductImages.h"
#include "products/ProductStore.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modCMDialog.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/SSPanel.h"
#include "ui/grid/modMainLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace {
using F = MasterEditorForm::Field;
using EditorRows::button;
using EditorRows::check;
using EditorRows::ctl;
using EditorRows::row;
const QString kCfg = QStringLiteral("Config");
const QString kForm = QStringLiteral("Config_Form");
const QString kExists = QStringLiteral("는 이미 존재하는 코드입니다.");
// Indexed like m_chkSkip: 0 is the barcode, 1 the second code, 2 the remark. ApplySkip maps the
// same numbers to fields 1, 8 and 9, so the three orders have to stay in step.
const char* kSkipKeys[3] = {"Product_SkipBarCode", "Product_SkipCode", "Product_SkipMemo"};
constexpr long kWhite = 16777215;

// A captioned text field tied to a product_m column. The index is the number htField takes
// everywhere else; acceptType 1 marks the numeric fields, which ClearFields resets to "0" instead
// of to empty text.
F box(int index, const QString& caption, const QString& column, int acceptType = 0, bool korean = true, int block = 0)
{
    F f{index, caption, column, 0, acceptType, korean};
    f.block = block;
    return f;
}

// A field without a caption that joins the row of the entry before it, so its place in the list
// decides which field it ends up next to.
F beside(int index, const QString& column, int acceptType = 0, int block = 0)
{
    F f{index, QString(), column, 0, acceptType, false};
    f.besidePrevious = true;
    f.block = block;
    return f;
}

// The index of a field is not its position: 5 (saleprice) stands before 4 (buyprice), and all
// later code goes by the index. Move entries freely within the layout, but renumbering one means
// changing each htField call and the column table in DispRec.
QList<F> fields()
{
    QList<F> l;
    // The object names given to the controls here are what the constructor passes to findChild.
    // Changing one only here still compiles but leaves the matching member null, and most of those
    // members are used without a check.
    l << row(QStringLiteral("*상품분류"), ctl<HCCombo>("cmbField"), 0)
      << box(1, QStringLiteral(" 바코드No"), QStringLiteral("bcode"), 0, false)
      << row(QString(), button("btnAddBarcode", QStringLiteral("...")), 0, true)
      << row(QString(), check("chkSkipCode0", QStringLiteral("무시")), 0, true)
      << row(QString(), check("chkAutoCode1", QStringLiteral("자동")), 0, true)
      << row(QString(), check("chkBCodeChkDGT", QStringLiteral("체크DGT")), 0, true)
      << box(2, QStringLiteral("*상 품 명"), QStringLiteral("name"))
      << row(QString(), button("btSPChars0", QStringLiteral("☆")), 0, true)
      << row(QString(), button("btnColor", QStringLiteral("색상")), 0, true)
      << row(QStringLiteral(" 송장색상"), button("btnColor2", QStringLiteral("색상")), 0)
      << box(3, QStringLiteral(" 규    격"), QStringLiteral("norm"))
      << row(QString(), button("btSPChars1", QStringLiteral("☆")), 0, true)
      << box(6, QStringLiteral(" 박스입수"), QStringLiteral("subqnt"), 1, false)
      << box(5, QStringLiteral(" 매 출 가"), QStringLiteral("saleprice"), 1, false)
      << row(QString(), button("cmdMultuCost1", QStringLiteral("다중단가")), 0, true)
      << box(4, QStringLiteral(" 매 입 가"), QStringLiteral("buyprice"), 1, false)
      << beside(20, QStringLiteral("buyrate"), 1)
      << row(QString(), ctl<QLabel>("lblRate", [](QLabel* w) { w->setText(QStringLiteral("%")); }), 0, true)
      << row(QString(), button("cmdMultuCost0", QStringLiteral("다중단가")), 0, true)
      << row(QStringLiteral(" 주매입처"), ctl<ucFindBox>("fbCust"), 0)
      << row(QStringLiteral(" 주매입처2"), ctl<ucFindBox>("fbCust2"), 0)
      << box(24, QStringLiteral(" 메 세 지"), QStringLiteral("addmsg"))
      << box(9, QStringLiteral(" 비    고"), QStringLiteral("bigo"))
      << row(QString(), check("chkSkipCode2", QStringLiteral("비고무시")), 0, true)
      << box(23, QStringLiteral(" 판매상태"), QStringLiteral("salestate"))
      << row(QStringLiteral(" 재    질"), ctl<QComboBox>("cboQlty"), 0)
      << row(QString(), button("btnQlty", QStringLiteral("...")), 0, true);
    // Block 1, the right column; the picture panel is put below it. The safeqnt box, the tilde
    // label and the safeqntmax box form one range on one row, so these three entries must stay
    // together in this order.
    l << box(0, QStringLiteral("*코    드"), QStringLiteral("code"), 0, false, 1)
      << row(QString(), check("chkAutoCode0", QStringLiteral("자동")), 1, true)
      << box(8, QStringLiteral(" 관리코드"), QStringLiteral("code2"), 0, false, 1)
      << row(QString(), check("chkSkipCode1", QStringLiteral("무시")), 1, true)
      << row(QStringLiteral(" 부 가 세"), ctl<HCCombo>("cmbVatType"), 1)
      << box(7, QStringLiteral(" 적정보유량"), QStringLiteral("safeqnt"), 1, false, 1)
      << row(QString(), ctl<QLabel>("lblTilde", [](QLabel* w) { w->setText(QStringLiteral("~")); }), 1, true)
      << beside(19, QStringLiteral("safeqntmax"), 1, 1)
      << row(QStringLiteral(" 단    위"), ctl<QComboBox>("cmbUnit", [](QComboBox* c) { c->setEditable(true); }), 1)
      << row(QString(), button("btSPChars2", QStringLiteral("☆")), 1, true)
      << row(QStringLiteral(" 영업담당자"), ctl<ucFindBox>("fbUser"), 1)
      << row(QStringLiteral(" 적재위치"), ctl<QComboBox>("cmbLoadPlace", [](QComboBox* c) { c->setEditable(true); }),
             1)
      << box(10, QStringLiteral(" 내품수량"), QStringLiteral("packqnt"), 1, false, 1)
      << row(QStringLiteral(" 매입가변동 알림기한"), ctl<HCDate>("hcDate"), 1)
      << box(21, QStringLiteral(" 묶음단위"), QStringLiteral("packageunit"), 1, false, 1)
      << box(25, QStringLiteral(" 조건수량"), QStringLiteral("termsqnt"), 1, false, 1)
      << row(QString(), ctl<QLabel>("lblTerms", [](QLabel* w) { w->setText(QStringLiteral("이상")); }), 1, true)
      << box(22, QStringLiteral(" 재고소진일"), QStringLiteral("stockuseup"), 1, false, 1)
      << row(QString(), ctl<QLabel>("lblDays", [](QLabel* w) { w->setText(QStringLiteral("일")); }), 1, true);
    // Kept on the window, edited in the side dialogs.
    for (int i = 0; i < 5; ++i)
        l << box(11 + i, QStringLiteral("바코드%1").arg(i + 2), QStringLiteral("bcode%1").arg(i + 2), 0, false, 3);
    // Also block 3, like the further barcodes above, which run from index 11 (bcode2) to 15
    // (bcode6). The constructor hides 11 to 18, yet the fields keep carrying the values between
    // DispRec and the save.
    l << box(16, QStringLiteral("기준단가"), QStringLiteral("baseprice"), 1, false, 3)
      << box(17, QStringLiteral("매입율"), QStringLiteral("buypricepct"), 1, false, 3)
      << box(18, QStringLiteral("매출율"), QStringLiteral("salepricepct"), 1, false, 3);
    return l;
}

MasterEditorForm::Setup setup()
{
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("product_m");
    s.right = QStringLiteral("Prod_Save");
    s.rightTitle = QStringLiteral("상품 추가/수정");
    s.hideOnClose = true;
    s.entity = QStringLiteral("상품");
    s.nameCaption = QStringLiteral("상품명");
    s.fields = fields();
    s.code = MasterEditorForm::CodeKind::Text;
    // A name may occur more than once as long as the norm differs. RecSave therefore looks for the
    // pair of name and norm itself and lets the user decide.
    s.nameDuplicate = false;
    // The class and the name are checked by the window in their order.
    s.required = {{-1, QString()}};
    // Each column named here gets a check box reached through chkFlag(column). DispRec ticks them
    // from its own list of the same six names, so a flag added here must be added there too or it
    // will not show the stored value.
    s.flags = {{QStringLiteral("avgcost"), QStringLiteral("당해 평균매입가 기준 원가계산 상품")},
               {QStringLiteral("downprice_ox"), QStringLiteral("매입가보다 낮은 단가로 판매가능")},
               {QStringLiteral("labelexclude"), QStringLiteral("라벨링 제외")},
               {QStringLiteral("hidden"), QStringLiteral("관리안함(숨김)")},
               {QStringLiteral("onlinehidden"), QStringLiteral("온라인 비공개")},
               {QStringLiteral("fontbold"), QStringLiteral("송장표시 상품")}};
    return s;
}

// Reads a setting as yes or no: whatever VbVal turns into a number other than 0 counts as on. The
// default is passed as text for that reason.
bool setting(const QString& section, const char* key, const char* def)
{
    return VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), section, QString::fromLatin1(key), QString::fromLatin1(def))) != 0;
}

int optionNumber(const CommonOptions::Option& o) { return int(CommonOptions::Number(o)); }

// Qt::NoFocus shuts out mouse clicks as well as the Tab key, but setFocus called from code still
// works.
void tabStop(HCText* t, bool on) { t->txtBox()->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }

QString dupMessage(const QString& value) { return QStringLiteral("『") + value + QStringLiteral("』") + kExists; }

// Another product holds the value in the column (mode 2: another than code).
bool heldByOther(const QString& column, const QString& value, const QString& code, int mode,
                 const QString& extra = {}, const MasterValues& extraValues = {})
{
    // Column and extra become part of the statement's text, so callers pass only literals for
    // them; whatever the user typed goes through the placeholders.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM product_m WHERE ") + column + QStringLiteral(" = ?");
    MasterValues v{value};
    if (!extra.isEmpty()) {
        sql += QStringLiteral(" AND ") + extra;
        v += extraValues;
    }
    // The values must follow the order of the question marks: value, extraValues, then code. For
    // htNameNorm_Leave in mode 2 that gives name, norm, 000000 and the product's own code. Without
    // this last condition an existing product would be reported as its own duplicate.
    if (mode == 2) {
        sql += QStringLiteral(" AND code <> ?");
        v << code;
    }
    return MasterData::Value(sql, v).toInt() > 0;
}

// True means the user wants to save in spite of the duplicate. RecSave calls it only after
// heldByOther has found one, and stops when the answer is anything but yes.
bool askDuplicate(const QString& label, const QString& shown)
{
    return modMsgBox::MsgYesNo(QStringLiteral("『") + shown + QStringLiteral("』는 이미 등록된 ") + label +
                                   QStringLiteral("입니다.\r\n\r\n그래도, 등록하시겠습니까?"),
                               QStringLiteral("동일 ") + label + QStringLiteral(" 발견"), false) == modMsgBox::AnsYes;
}
}

FrmProd_save::FrmProd_save(QWidget* parent)
    : MasterEditorForm(QStringLiteral("FrmProd_save"), QStringLiteral("품목 추가, 수정"), setup(), parent)
{
    // The lookups work because the base constructor has already been given setup() and has built
    // the controls from it.
    auto find = [this](const char* n) { return QString::fromLatin1(n); };
    m_cmbField = findChild<HCCombo*>(find("cmbField"));
    m_cmbVatType = findChild<HCCombo*>(find("cmbVatType"));
    m_cmbUnit = findChild<QComboBox*>(find("cmbUnit"));
    m_cmbLoadPlace = findChild<QComboBox*>(find("cmbLoadPlace"));
    m_cboQlty = findChild<QComboBox*>(find("cboQlty"));
    m_fbCust = findChild<ucFindBox*>(find("fbCust"));
    m_fbCust2 = findChild<ucFindBox*>(find("fbCust2"));
    m_fbUser = findChild<ucFindBox*>(find("fbUser"));
    m_hcDate = findChild<HCDate*>(find("hcDate"));
    // A product may have no alert date: ClearFields writes an empty text into this control.
    m_hcDate->SetAllowEmpty(true);
    m_chkAuto0 = findChild<QCheckBox*>(find("chkAutoCode0"));
    m_chkAuto1 = findChild<QCheckBox*>(find("chkAutoCode1"));
    m_chkDgt = findChild<QCheckBox*>(find("chkBCodeChkDGT"));
    for (int i = 0; i < 3; ++i)
        m_chkSkip[i] = findChild<QCheckBox*>(QStringLiteral("chkSkipCode%1").arg(i));
    m_btnColor = findChild<QPushButton*>(find("btnColor"));
    m_btnColor2 = findChild<QPushButton*>(find("btnColor2"));
    // Button 0 stands in the purchase price row and button 1 in the sale price row; the same
    // number goes to the price window as its last argument.
    for (int i = 0; i < 2; ++i)
        m_btnMulti[i] = findChild<QPushButton*>(QStringLiteral("cmdMultuCost%1").arg(i));
    for (ucFindBox* u : {m_fbCust, m_fbCust2}) {
        u->SetFindType(0);
        u->SetFilterVal(QStringLiteral("0"));
        u->SetbAddNew(true);
        u->SetCodeShow(false);
    }
    m_fbUser->SetFindType(2);
    m_fbUser->SetbAddNew(true);
    m_fbUser->SetCodeShow(false);
    // The list position is the stored value: ExtraColumns writes ListIndex as taxmode. Another
    // order of these two lines would swap tax-free and taxable for all products saved afterwards.
    m_cmbVatType->AddItem(QStringLiteral("0 면세"));
    m_cmbVatType->AddItem(QStringLiteral("1 과세"));

    // The check boxes of the product under the fields; the pictures in the
    // room the shorter right column leaves, three a row, each box with its
    // two buttons beside it, so that the window fits a small screen whole.
    m_chkNoInvn = new QCheckBox(QStringLiteral("비재고"), this);
    m_chkNoInvn->setObjectName(QStringLiteral("chkNoInvn"));
    extraBar()->addWidget(m_chkNoInvn);
    auto* picPanel = new QWidget(this);
    picPanel->setObjectName(QStringLiteral("pnlPicture"));
    auto* pics = new QGridLayout(picPanel);
    pics->setContentsMargins(0, 4, 0, 0);
    const QString sides[] = {QStringLiteral("(전) "), QStringLiteral("(후) "), QStringLiteral("(좌) "),
                             QStringLiteral("(우) "), QStringLiteral("(상) "), QStringLiteral("(하) ")};
    // Box i belongs to column pic(i+1) in DispRec and ExtraColumns, so the order of the side
    // captions decides which stored picture appears under which caption.
    for (int i = 0; i < 6; ++i) {
        m_pic[i] = ProductImages::NewBox(picPanel, i, QSize(64, 64), this);
        auto* choose = new QPushButton(sides[i], picPanel);
        choose->setObjectName(QStringLiteral("btnPic%1").arg(i));
        // In a dialog an auto-default button can be pressed by Enter. Switching that off keeps
        // Enter in a text field from opening the file chooser.
        choose->setAutoDefault(false);
        auto* del = new QPushButton(QStringLiteral("지움"), picPanel);
        del->setObjectName(QStringLiteral("btnPicDel%1").arg(i));
        del->setAutoDefault(false);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(choose);
        buttons->addWidget(del);
        buttons->addStretch(1);
        // Each picture takes two grid columns, one for the box and one for its buttons. Picture 4,
        // for example, goes to row 1, column 2, with its buttons in column 3.
        const int row = i / 3, col = (i % 3) * 2;
        pics->addWidget(m_pic[i], row, col);
        pics->addLayout(buttons, row, col + 1);
        connect(choose, &QPushButton::clicked, this, Slot("btnPic_Click", [this, i] { btnPic_Click(i); }));
        connect(del, &QPushButton::clicked, this, Slot("btnPicDel_Click", [this, i] { btnPicDel_Click(i); }));
    }
    // Columns 0 to 5 are in use; the empty column 6 takes up the spare width, which keeps the
    // pictures together at the left.
    pics->setColumnStretch(6, 1);
    AddBelowFields(1, picPanel);

    // The top strip and the bottom row.
    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(QStringLiteral("상품명 입력모드:"), this));
    m_optIME[0] = new QRadioButton(QStringLiteral("한글"), this);
    m_optIME[1] = new QRadioButton(QStringLiteral("영문"), this);
    for (int i = 0; i < 2; ++i) {
        m_optIME[i]->setObjectName(QStringLiteral("optIME%1").arg(i));
        strip->addWidget(m_optIME[i]);
    }
    m_chkKeepData = new QCheckBox(QStringLiteral("저장후 입력내용 유지(&K)"), this);
    m_chkKeepData->setObjectName(QStringLiteral("chkKeepData"));
    m_chkHidePrice = new QCheckBox(QStringLiteral("매입가 숨김(&B)"), this);
    m_chkHidePrice->setObjectName(QStringLiteral("chkHidePrice"));
    strip->addWidget(m_chkKeepData);
    strip->addWidget(m_chkHidePrice);
    strip->addStretch();
    // This needs the base window's top layout to be a QVBoxLayout; with another kind the cast
    // yields null.
    qobject_cast<QVBoxLayout*>(layout())->insertLayout(0, strip);
    m_chkAllOffice = new QCheckBox(QStringLiteral("모든 사업장에 적용"), this);
    m_chkAllOffice->setObjectName(QStringLiteral("chkAllOffice"));
    // Hidden until SetFormMode shows it for an existing product when there is more than one
    // office. RecSave reads its state whether it is visible or not.
    m_chkAllOffice->setVisible(false);
    m_btnBasePrice = new QPushButton(QStringLiteral("기준단가"), this);
    m_btnBasePrice->setObjectName(QStringLiteral("btnBasePrice"));
    m_btnBasePrice->setAutoDefault(false);
    // The insert positions count what is already in the bar, including the widgets added just
    // before, so these calls depend on their order.
    buttonBar()->insertWidget(1, m_chkAllOffice);
    buttonBar()->insertWidget(3, m_btnBasePrice);
    auto* shop = new QPushButton(QStringLiteral("쇼핑몰"), this);
    shop->setObjectName(QStringLiteral("btnShopManage"));
    shop->setAutoDefault(false);
    buttonBar()->insertWidget(4, shop);
    connect(shop, &QPushButton::clicked, this, Slot("btnShopManage_Click", [this] {
                if (TaskForm* f = MasterOpen::Window(QStringLiteral("FrmShop_Admin")))
                    f->ShowModal(this);
            }));

    for (int i = 11; i <= 18; ++i)
        htField(i)->setVisible(false);
    // Loaded and saved with the product, never shown.
    chkFlag(QStringLiteral("fontbold"))->setVisible(false);
    for (int i : {7, 19})
        htField(i)->setMinimumWidth(fontMetrics().averageCharWidth() * 12);
    // The captions are widgets of their own and would stay behind when only the fields are hidden.
    // A field may have no caption, hence the check.
    for (int i : {11, 12, 13, 14, 15, 16, 17, 18})
        if (QLabel* l = pnlLabel(i))
            l->setVisible(false);
    const int chars = fontMetrics().averageCharWidth();
    for (int i : {1, 2, 3, 9, 23, 24})
        htField(i)->setMinimumWidth(chars * 28);
    for (QWidget* w : {static_cast<QWidget*>(m_cmbField), static_cast<QWidget*>(m_fbCust),
                       static_cast<QWidget*>(m_fbCust2), static_cast<QWidget*>(m_fbUser),
                       static_cast<QWidget*>(m_cboQlty)})
        w->setMinimumWidth(chars * 28);
    // Comes last, because the connections use the strip, the check boxes and the base price button
    // created above.
    Wire();
}

// The caption is found by the control's object name with "lbl_" in front. If there is none, only
// the control itself is switched.
void FrmProd_save::showRow(QWidget* w, bool on)
{
    w->setVisible(on);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lbl_") + w->objectName()))
        l->setVisible(on);
}

// Nothing is written before the window has been shown. Boxes set by code during the first load
// also send toggled, and that must not be stored as a choice of the user.
void FrmProd_save::saveFlag(const QString& section, const QString& key, bool on) const
{
    if (WasShown())
        VbSettings::SaveSetting(AppEnv::AppTitle(), section, key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

// Signals differ on purpose in their effect: toggled also fires when code changes a box, clicked
// only when the user does. Handlers that show a message or write an option without saveFlag hang
// on clicked.
void FrmProd_save::Wire()
{
    for (int i = 0; i < 2; ++i) {
        QCheckBox* c = chkAutoCode(i);
        connect(c, &QCheckBox::toggled, this, Slot("chkAutoCode_Click", [this, i](bool on) {
                    saveFlag(kCfg, QStringLiteral("NewProd_AutoCode%1").arg(i), on);
                    // For an existing product SetFormMode disables box 0, and its code must then
                    // stay untouched. The second argument moves the focus only when the window is
                    // already in use.
                    if (chkAutoCode(i)->isEnabled())
                        ApplyAuto(i, WasShown());
                }));
    }
    for (int i = 0; i < 3; ++i)
        connect(m_chkSkip[i], &QCheckBox::toggled, this, Slot("chkSkipCode_Click", [this, i](bool on) {
                    // Besides the user, ApplyAuto sets box 0 when automatic barcodes are switched
                    // on or off. That change passes through here as well, so the skip setting is
                    // stored along with it and the tab stop is refreshed.
                    if (i == 0 && !htField(1)->isEnabled())
                        return;
                    saveFlag(kCfg, QString::fromLatin1(kSkipKeys[i]), on);
                    ApplySkip(i);
                }));
    connect(m_chkDgt, &QCheckBox::toggled, this,
            [this](bool on) { saveFlag(kCfg, QStringLiteral("NewProd_BCodeChkDigit"), on); });
    connect(m_chkKeepData, &QCheckBox::toggled, this,
            [this](bool on) { saveFlag(kForm, QStringLiteral("상품등록_입력내용유지"), on); });
    connect(m_chkAllOffice, &QCheckBox::toggled, this,
            [this](bool on) { saveFlag(kForm, QStringLiteral("상품등록_모든사업장적용"), on); });
    connect(m_chkHidePrice, &QCheckBox::toggled, this, Slot("chkHidePrice_Click", [this](bool on) {
                // Only the display is masked; Text() is still used for the price calculations and
                // for the save.
                saveFlag(kCfg, QStringLiteral("HideBuyPrice"), on);
                htField(4)->SetPasswordChar(on ? QStringLiteral("*") : QString());
            }));
    // With clicked, loading a product that is already hidden does not bring up this message. Only
    // ticking the box does, not clearing it.
    connect(chkFlag(QStringLiteral("hidden")), &QCheckBox::clicked, this, [this](bool on) {
        if (on && WasShown())
            modMsgBox::MsgInfo(QStringLiteral("상품을 숨길 경우 무조건 모든 사업장에 동시에 적용됩니다.\r\n"
                                              "한 사업장만 숨기는 기능은 지원되지 않습니다."));
    });
    for (int i = 0; i < 2; ++i)
        connect(m_optIME[i], &QRadioButton::clicked, this, Slot("optIME_Click", [this, i] {
                    if (WasShown())
                        CommonOptions::Set(CommonOptions::ProdIme, QString::number(i));
                }));
    connect(findChild<QPushButton*>(QStringLiteral("btnAddBarcode")), &QPushButton::clicked, this,
            Slot("btnAddBarcode_Click", [this] { btnAddBarcode_Click(); }));
    connect(m_btnColor, &QPushButton::clicked, this, Slot("btnColor_Click", [this] { btnColor_Click(0); }));
    for (int i = 0; i < 3; ++i)
        if (auto* b = findChild<QPushButton*>(QStringLiteral("btSPChars%1").arg(i))) {
            // The button takes no focus, so the click itself does not count as leaving the text
            // field and sets off none of the checks in eventFilter.
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, Slot("btSPChars_Click", [this, i] {
                        // Buttons 0 and 1 serve fields 2 (name) and 3 (norm), hence i + 2; button
                        // 2 serves the unit list.
                        QWidget* target = i == 2 ? static_cast<QWidget*>(m_cmbUnit) : htField(i + 2)->txtBox();
                        FrmSPChars::ShowFor(target, this);
                    }));
        }
    connect(m_btnColor2, &QPushButton::clicked, this, Slot("btnColor2_Click", [this] { btnColor_Click(1); }));
    connect(findChild<QPushButton*>(QStringLiteral("btnQlty")), &QPushButton::clicked, this,
            Slot("btnQlty_Click", [this] { btnQlty_Click(); }));
    connect(m_btnBasePrice, &QPushButton::clicked, this, Slot("btnBasePrice_Click", [this] {
                TaskForm* f = MasterOpen::Window(QStringLiteral("FrmProd_save_price2"));
                if (!f)
                    return;
                f->Load();
                // The window is known only as a TaskForm, so the method is called by name. The
                // name and argument types are matched at run time: a change on either side still
                // compiles, but the call then finds nothing.
                QMetaObject::invokeMethod(f, "SetEditor", Q_ARG(QWidget*, this));
                f->ShowModal(this);
                btnSave()->setFocus();
            }));
    for (int i = 0; i < 2; ++i)
        connect(m_btnMulti[i], &QPushButton::clicked, this, Slot("cmdMultuCost_Click", [this, i] {
                    TaskForm* f = MasterOpen::Window(QStringLiteral("FrmMltyPrice"));
                    if (!f)
                        return;
                    f->Load();
                    // The price window gets the product's code, so there must be a stored product.
                    // SetFormMode enables these buttons only in mode 2.
                    QMetaObject::invokeMethod(f, "InitForm", Q_ARG(QString, htField(0)->Text()),
                                              Q_ARG(QString, modBasic::MakeNameNorm(htField(2)->Text(), htField(3)->Text())),
                                              Q_ARG(int, i));
                    f->ShowModal(this);
                }));
    // Key 13 is Enter. A locked barcode is one that will be generated, so no check digit is worked
    // out for it.
    connect(htField(1), &HCText::KeyPress, this, [this](short& key) {
        if (key == 13 && m_chkDgt->isChecked() && !htField(1)->Locked())
            Guarded("htField_KeyPress", [this] { htBarcode_Enter(); });
    });
    // These are the fields for which eventFilter runs a check or a calculation when they lose the
    // focus.
    for (int i : {1, 2, 3, 4, 5, 8, 20})
        htField(i)->txtBox()->installEventFilter(this);
    for (int i : {0, 8})
        htField(i)->SetConvertCase(1);
}

// The stored settings go onto the boxes first, then ApplyAuto and ApplySkip bring the fields in
// line with them, and the base class runs last on a window that is already filled.
void FrmProd_save::Form_Load()
{
    if (modMain::SpecialBizType == 1)
        htField(3)->setEnabled(false);
    const bool type3 = modMain::SpecialBizType == 3;
    if (type3) {
        pnlLabel(5)->setText(QStringLiteral(" 정    가"));
        pnlLabel(4)->setText(QStringLiteral(" 매입가/율"));
    }
    // The rate exists only for business type 3. For the others the field stays hidden, and the
    // methods that calculate it return at once.
    htField(20)->setVisible(type3);
    findChild<QLabel*>(QStringLiteral("lblRate"))->setVisible(type3);
    if (auto* l = qobject_cast<SSPanel*>(pnlLabel(5)))
        l->SetForeColor(16711680);
    if (auto* l = qobject_cast<SSPanel*>(pnlLabel(4)))
        l->SetForeColor(255);
    modMain::FillUnitCombo(m_cmbUnit);
    modMain::FillQltyCombo(m_cboQlty, 0);
    modMain::FillLoadPlace(m_cmbLoadPlace);
    // showRow reaches the list and its caption only, so the button beside them is switched
    // separately.
    showRow(m_cboQlty, modMain::UseMaterial);
    findChild<QPushButton*>(QStringLiteral("btnQlty"))->setVisible(modMain::UseMaterial);
    findChild<QPushButton*>(QStringLiteral("btnAddBarcode"))->setVisible(modMain::UseBarcode6);
    m_btnBasePrice->setVisible(modMain::UseBasePrice);
    // Generated barcodes are given a length of at least 6: an option of 0 or 4 gives 6, an option
    // of 13 stays 13.
    m_nBarcodeLen = std::max(6, optionNumber(CommonOptions::BarcodeLength));
    m_sDefUnit = VbSettings::GetSetting(AppEnv::AppTitle(), kCfg, QStringLiteral("상품기본단위"), QStringLiteral("EA"));
    m_chkDgt->setChecked(setting(kCfg, "NewProd_BCodeChkDigit", "0"));
    m_chkAuto0->setChecked(setting(kCfg, "NewProd_AutoCode0", "1"));
    m_chkAuto1->setChecked(setting(kCfg, "NewProd_AutoCode1", "0"));
    m_chkAllOffice->setChecked(setting(kForm, "상품등록_모든사업장적용", "1"));
    m_chkKeepData->setChecked(setting(kForm, "상품등록_입력내용유지", "0"));
    // When the purchase price is hidden by a general option, the box is ticked and locked so that
    // the user cannot uncover the price here.
    if (modMain::BuyPriceHidden) {
        m_chkHidePrice->setChecked(true);
        m_chkHidePrice->setEnabled(false);
    } else {
        m_chkHidePrice->setChecked(setting(kCfg, "HideBuyPrice", "0"));
    }
    // Set directly as well, because toggled is not sent when setChecked leaves the state as it
    // was.
    htField(4)->SetPasswordChar(m_chkHidePrice->isChecked() ? QStringLiteral("*") : QString());
    // Any option value other than 1 selects the first button, so one of the two is always chosen.
    m_optIME[optionNumber(CommonOptions::ProdIme) == 1 ? 1 : 0]->setChecked(true);
    // A new product's opener has asked for a class first (ClassTreeFirst).
    modMain::FillPClassTree(m_cmbField, false, 0, true);
    // Type 3 starts with tax-free, all others with taxable. DispRec replaces this by the product's
    // own value.
    m_cmbVatType->SetListIndex(modMain::SpecialBizType == 3 ? 0 : 1);
    htField(0)->SetMaxLength(6);
    htField(8)->SetMaxLength(optionNumber(CommonOptions::ProdCode2Length));
    htField(1)->SetMaxLength(20);
    htField(2)->SetMaxLength(optionNumber(CommonOptions::ProdNameLength));
    htField(3)->SetMaxLength(optionNumber(CommonOptions::ProdNormLength));
    for (int i : {4, 5, 16}) {
        htField(i)->SetDecPlace(short(modMain::PriceDecimals));
        htField(i)->SetShowSeparate(true);
    }
    for (int i : {7, 19})
        htField(i)->SetDecPlace(short(modMain::QtyDecimals));
    for (int i = 0; i < 3; ++i)
        m_chkSkip[i]->setChecked(setting(kCfg, kSkipKeys[i], i == 0 ? "0" : "1"));
    // With this option the second code is captioned as an expiry date and the norm as a serial
    // number. Many products can share an expiry date, which is why htCode2_Leave and RecSave leave
    // out the duplicate check on code2.
    if (modMain::UseImplant) {
        pnlLabel(8)->setText(QStringLiteral(" 유효기간"));
        pnlLabel(3)->setText(QStringLiteral(" SerialNo"));
    }
    // Called directly because an unchanged box sends no signal. ApplyAuto has to come before
    // ApplySkip: it sets the barcode's lock and skip box, and ApplySkip reads both.
    for (int i = 0; i < 2; ++i)
        ApplyAuto(i, false);
    for (int i = 0; i < 3; ++i)
        ApplySkip(i);
    MasterEditorForm::Form_Load();
}

// Locks or opens the code (i = 0) or the barcode (i = 1) according to its automatic box. With
// focus set, switching the box off takes the user straight to the field that can now be typed in.
void FrmProd_save::ApplyAuto(int i, bool focus)
{
    HCText* t = htField(i == 0 ? 0 : 1);
    const bool on = chkAutoCode(i)->isChecked();
    // The code identifies an existing product, so the box has no effect on it in mode 2.
    if (i == 0 && Mode() == 2)
        return;
    t->SetLocked(on);
    tabStop(t, !on);
    if (i == 1) {
        // Only a new product loses what was typed, since BeforeSave will generate the barcode. An
        // existing product keeps the one it has.
        if (on && Mode() == 1)
            t->SetText(QString());
        // While barcodes are automatic, the skip and check digit boxes have nothing to act on. The
        // skip box follows the automatic box both ways, so switching automatic off also clears it.
        m_chkSkip[0]->setEnabled(!on);
        m_chkDgt->setEnabled(!on);
        m_chkSkip[0]->setChecked(on);
    } else if (on) {
        t->SetText(QString());
    }
    if (!on && focus)
        t->txtBox()->setFocus();
}

void FrmProd_save::ApplySkip(int i)
{
    const int field = i == 0 ? 1 : i == 1 ? 8 : 9;
    // Skipping only keeps the focus away from the field; text already in it stays and is saved. A
    // locked field is left out even when its skip box is clear.
    tabStop(htField(field), !m_chkSkip[i]->isChecked() && !htField(field)->Locked());
}

void FrmProd_save::SetFormMode(int Mode, QWidget* Frm, const QString& param) { SetFormMode(Mode, QString(), Frm, param); }

// Mode 1 adds, 2 changes, 3 copies. What param means depends on it: a name to start with, the code
// of the product to change, or the code of the product to copy. Classcode is used in mode 1 only.
void FrmProd_save::SetFormMode(int Mode, const QString& classcode, QWidget* Frm, const QString& param)
{
    // An opener that is no MasterSyncTarget is remembered here, and AfterSave then calls it by
    // method name.
    if (Frm && !dynamic_cast<MasterSyncTarget*>(Frm))
        m_byName = Frm;
    // To the base class a copy is a new product, so saving it adds a row instead of changing the
    // source. The base gets param only in mode 2, because only there is it the code of the record
    // being edited.
    const int mode = Mode == 3 ? 1 : Mode;
    MasterEditorForm::SetFormMode(mode, Frm, Mode == 2 ? param : QString());
    if (Mode != 1 && m_cmbField->ListCount() == 0)
        modMsgBox::MsgInfo(QStringLiteral("등록된 대분류가 하나도 없습니다. 먼저, 대분류를 등록하세요."));
    if (Mode == 1) {
        if (!param.isEmpty())
            htField(2)->SetText(param);
        if (!classcode.isEmpty())
            m_cmbField->FindCODE(classcode, true);
        // If the opener has fixed the class, the list takes no focus and entry starts at the
        // fields after it.
        m_cmbField->setFocusPolicy(classcode.isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
    } else if (Mode == 2) {
        m_chkAuto0->setEnabled(false);
        m_chkAllOffice->setVisible(modMain::OfficeCount > 1);
    } else if (Mode == 3) {
        SetCaption(QStringLiteral("상품 - 『복사』"));
        // DispRec fills everything from the source, including its code, so the code has to be
        // emptied afterwards. ApplyAuto then restores the lock that fits a new product. The
        // source's loaded row stays in m_stored, but RecSave uses it only in mode 2.
        DispRec(param);
        htField(0)->SetText(QString());
        ApplyAuto(0, false);
    }
    for (QPushButton* b : m_btnMulti)
        b->setEnabled(mode == 2);
}

void FrmProd_save::ApplyEditorArgs(const modMain_sel::EditorArgs& args)
{
    if (!args.classCode.isEmpty())
        m_cmbField->FindCODE(args.classCode, true);
}

// The answer is turned round: when ClassTreeFirst reports true, no new product may be started yet.
bool FrmProd_save::MayAddNew(QWidget* owner) { return !ProductClassForms::ClassTreeFirst(owner); }

void FrmProd_save::LoadRecord(const QString& param) { DispRec(param); }

// Shows a stored product as the current site sees it. If nothing is found for the code, it returns
// before touching any control, and the window keeps what it showed.
void FrmProd_save::DispRec(const QString& code)
{
    const MasterRecord r = ProductStore::Load(code, modMain::CurSiteCode);
    if (r.isEmpty())
        return;
    // Together with the snapshot at the end this is the basis for the next change: the row as
    // stored, next to the same row as the controls present it.
    m_stored = r;
    if (m_cmbField->FindCODE(r.value(QStringLiteral("classcode")), true) < 0)
        modMsgBox::MsgInfo(modMain_MSG::FormatMsg(QStringLiteral("동일한 %0 자료를 찾을 수 없습니다."),
                                                  {QStringLiteral("대분류")}));
    // Pairs each field index with its column. Index 20, the rate, is missing because it is
    // calculated from the two prices just below and not read from the row.
    const struct {
        int index;
        const char* column;
    } texts[] = {{0, "code"},       {8, "code2"},         {1, "bcode"},        {11, "bcode2"},    {12, "bcode3"},
                 {13, "bcode4"},    {14, "bcode5"},       {15, "bcode6"},      {16, "baseprice"}, {17, "buypricepct"},
                 {18, "salepricepct"}, {2, "name"},       {3, "norm"},         {4, "buyprice"},   {5, "saleprice"},
                 {7, "safeqnt"},    {19, "safeqntmax"},   {9, "bigo"},         {10, "packqnt"},   {21, "packageunit"},
                 {6, "subqnt"},     {22, "stockuseup"},   {23, "salestate"},   {24, "addmsg"},    {25, "termsqnt"}};
    for (const auto& t : texts)
        htField(t.index)->SetText(r.value(QLatin1String(t.column)));
    const double sale = VbVal(r.value(QStringLiteral("saleprice")));
    if (modMain::SpecialBizType == 3 && sale != 0)
        htField(20)->SetText(QString::number(BuyRate(VbVal(r.value(QStringLiteral("buyprice"))), sale), 'f', 0));
    // Everything other than 0 is shown as taxable, since the list has just two entries.
    m_cmbVatType->SetListIndex(int(VbVal(r.value(QStringLiteral("taxmode")))) == 0 ? 0 : 1);
    m_cmbUnit->setEditText(r.value(QStringLiteral("unit")));
    m_cmbLoadPlace->setEditText(r.value(QStringLiteral("loadplace")));
    m_hcDate->SetText(r.value(QStringLiteral("alarmedit")));
    // An empty code has to clear both text and code. Otherwise the supplier or salesperson of the
    // product shown before would remain and be saved with this one.
    auto lookup = [](ucFindBox* b, const QString& code) {
        if (code.isEmpty()) {
            b->SetText(QString());
            b->SetCODE(QString());
        } else {
            b->FindName(code);
        }
    };
    lookup(m_fbCust, r.value(QStringLiteral("ccode")));
    lookup(m_fbCust2, r.value(QStringLiteral("ccode2")));
    lookup(m_fbUser, r.value(QStringLiteral("salecharge")));
    // The box says the opposite of the column: bmanage 0 ticks it, any other value clears it.
    // ExtraColumns turns it back.
    m_chkNoInvn->setChecked(int(VbVal(r.value(QStringLiteral("bmanage")))) == 0);
    for (const char* c : {"avgcost", "downprice_ox", "labelexclude", "hidden", "onlinehidden", "fontbold"})
        chkFlag(QLatin1String(c))->setChecked(VbVal(r.value(QLatin1String(c))) != 0);
    modBasic::FindCmbItemData(m_cboQlty, long(VbVal(r.value(QStringLiteral("qcode")))), true);
    for (int i = 0; i < 6; ++i)
        SetPicPath(i, ProductImages::SharedPath(r.value(QStringLiteral("pic%1").arg(i + 1))));
    LoadProdImg();
    SetColor(0, long(VbVal(r.value(QStringLiteral("color")))));
    SetColor(1, long(VbVal(r.value(QStringLiteral("fontcolor")))));
    // Taken from the controls, as RecSave's record is, and passed to the store as the name and
    // norm before the change.
    m_oldName = htField(2)->Text();
    m_oldNorm = htField(3)->Text();
    // Must stay the last step. Record() reads the controls, so a control filled after it would
    // later look like an edit made by the user.
    m_shown = Record();
}

// Prepares the window for the next new product. With the keep box ticked in a visible window, most
// fields stay and just the code, barcode and second code are emptied, as these belong to one
// product; what follows the two branches is reset either way.
void FrmProd_save::ClearFields()
{
    const bool keep = WasShown() && isVisible() && m_chkKeepData->isChecked();
    if (keep) {
        for (int i : {0, 1, 8})
            htField(i)->SetText(QString());
    } else {
        // Some indexes may have no field, so each is tested. Numeric fields start at "0", the
        // others empty.
        for (int i = 0; i <= 25; ++i)
            if (HCText* t = htField(i))
                t->SetText(t->AcceptType() == 1 ? QStringLiteral("0") : QString());
        for (int i = 0; i < 6; ++i)
            SetPicPath(i, QString());
        LoadProdImg();
        SetColor(0, kWhite);
    }
    // A new product has earned no purchase-price alert, whatever the last one had.
    m_hcDate->SetText(QString());
    chkFlag(QStringLiteral("hidden"))->setChecked(false);
    chkFlag(QStringLiteral("onlinehidden"))->setChecked(false);
    // The default unit fills an empty box only, so a unit kept from the last product is not
    // replaced.
    if (m_cmbUnit->currentText().isEmpty() && !m_sDefUnit.isEmpty())
        m_cmbUnit->setEditText(m_sDefUnit);
    // The focus goes to the first field open for typing: the code unless it is locked, then the
    // barcode unless it is hidden or skipped, and otherwise the name.
    if (WasShown() && isVisible()) {
        if (!htField(0)->Locked())
            htField(0)->txtBox()->setFocus();
        else if (htField(1)->isVisible() && htField(1)->txtBox()->focusPolicy() != Qt::NoFocus)
            htField(1)->txtBox()->setFocus();
        else
            htField(2)->txtBox()->setFocus();
    }
    // With these cleared, RecSave no longer compares against the product shown before; an empty
    // m_stored means no row was loaded.
    m_oldName.clear();
    m_oldNorm.clear();
    m_stored.clear();
    m_shown.clear();
    for (ucFindBox* b : {m_fbCust, m_fbCust2}) {
        b->SetText(QString());
        b->SetCODE(QString());
    }
    SetColor(1, 0);
    // For business type 8 at site 1 the signed-in user becomes the salesperson, except user 00. In
    // all other cases the box is emptied, text and code together.
    if (modMain::SpecialBizType == 8 && modMain::CurSiteCode == 1 && modMain::CurUserCode != QLatin1String("00")) {
        m_fbUser->SetText(modMain::CurUserName);
        m_fbUser->SetCODE(modMain::CurUserCode);
    } else {
        m_fbUser->SetText(QString());
        m_fbUser->SetCODE(QString());
    }
}

// The path lives in the picture box's "tag" property, with no second copy in a member.
// ExtraColumns reads it from there when saving.
QString FrmProd_save::PicPath(int i) const { return m_pic[i]->property("tag").toString(); }

void FrmProd_save::SetPicPath(int i, const QString& path) { m_pic[i]->setProperty("tag", path); }

// A button that has not been given a colour yet has no tag and reads as 0.
long FrmProd_save::ColorOf(int which) const { return btnColor(which)->property("tag").toString().toLong(); }

// The number holds red in its lowest byte, then green, then blue: 255 gives #ff0000 and 16711680
// gives #0000ff. The number itself is kept in the tag, so ColorOf returns exactly what was set.
void FrmProd_save::SetColor(int which, long color)
{
    QPushButton* b = btnColor(which);
    b->setProperty("tag", QString::number(color));
    const QColor c(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    b->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
}

void FrmProd_save::LoadProdImg()
{
    for (int i = 0; i < 6; ++i)
        ProductImages::Show(m_pic[i], PicPath(i));
}

void FrmProd_save::btnPic_Click(int index)
{
    const QString path = modCMDialog::ShowOpenDlg(this, QStringLiteral("상품 이미지(그림) 선택"),
                                                  ProductImages::SharedPath(PicPath(index)),
                                                  QStringLiteral("Pictures (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"));
    if (path.isEmpty())
        return;
    // An empty result means the picture could not be taken over, and the box then keeps the one it
    // had. The product row itself changes only when the product is saved.
    const QString taken = ProductImages::Take(path);
    if (taken.isEmpty())
        return;
    SetPicPath(index, taken);
    ProductImages::Show(m_pic[index], taken);
}

void FrmProd_save::btnPicDel_Click(int index)
{
    if (PicPath(index).isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("지정된 이미지가 없습니다."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("상품 이미지를 제거하시겠습니까?\r\n\r\n"
                                           "※이미지 원본파일이 삭제되지는 않으며, 언제든지 재지정 가능합니다."),
                            QStringLiteral("상품이미지 제거"), true) != modMsgBox::AnsYes)
        return;
    // Only the path is cleared, the image file stays. The stored row still names the picture until
    // the product is saved.
    SetPicPath(index, QString());
    ProductImages::Show(m_pic[index], QString());
}

void FrmProd_save::btnColor_Click(int which)
{
    const long c = modCMDialog::ShowColorDlg(this, QStringLiteral("상품색상 선택"), ColorOf(which));
    // A negative result is treated as no choice. The test has to let 0 through, because that is a
    // valid colour, black.
    if (c >= 0)
        SetColor(which, c);
}

void FrmProd_save::btnQlty_Click()
{
    // Refilling the list loses the selection, so the chosen entry's number is noted first and
    // looked up again afterwards. Its position would not do, as entries may have been added or
    // removed meanwhile.
    const long keep = modBasic::GetCmbItemData(m_cboQlty, -1);
    TaskForm* f = MasterOpen::Window(QStringLiteral("frmCommSprEdit"));
    if (!f)
        return;
    f->Load();
    QMetaObject::invokeMethod(f, "SetFormMode", Q_ARG(QString, QStringLiteral("재질관리")),
                              Q_ARG(QString, QStringLiteral("qlty")), Q_ARG(QString, QStringLiteral("code")),
                              Q_ARG(QString, QStringLiteral("name")), Q_ARG(QString, QStringLiteral("code > 1")));
    f->ShowModal(this);
    // The window may already have unloaded itself while it was open, so this is checked first.
    if (f->IsLoaded())
        f->Unload();
    modMain::FillQltyCombo(m_cboQlty, 0);
    modBasic::FindCmbItemData(m_cboQlty, keep, true);
}

// The dialog works on copies. Its field 0 is the main barcode and its fields 1 to 5 are this
// window's 11 to 15, so its field 3 is field 13, column bcode4. The texts come back only if the
// dialog was accepted, and they are stored with the product.
void FrmProd_save::btnAddBarcode_Click()
{
    auto* d = new FrmProd_save_bcode;
    d->Load();
    d->lblProdName()->setText(modBasic::MakeNameNorm(htField(2)->Text(), htField(3)->Text()));
    d->htField(0)->SetText(htField(1)->Text());
    for (int i = 1; i < 6; ++i)
        d->htField(i)->SetText(htField(10 + i)->Text());
    d->ShowModal(this);
    if (d->Accepted()) {
        htField(1)->SetText(d->htField(0)->Text());
        for (int i = 1; i < 6; ++i)
            htField(10 + i)->SetText(d->htField(i)->Text());
    }
    if (d->IsLoaded())
        d->Unload();
}

void FrmProd_save::htBarcode_Enter()
{
    const QString t = htField(1)->Text();
    // Twelve characters get their check digit, thirteen are taken as complete and left alone. Any
    // other length, an empty field included, brings the explanation and leaves the text as it is.
    if (t.size() == 12)
        htField(1)->SetText(modVerifyRule::AddCheckDigit(t));
    else if (t.size() != 13)
        modMsgBox::MsgInfo(QStringLiteral("체크digit는 바코드 12자리 입력시 자동으로\r\n\r\n"
                                          "마지막자리(13번째)에 체크digit값을 입력해 주는 기능입니다.\r\n\r\n"
                                          "(계산방식: 10 digit 알고리즘)"));
}

void FrmProd_save::htBarcode_Leave()
{
    HCText* t = htField(1);
    // The converted text is read back from the field, so the check looks for the same value that
    // will be saved.
    t->SetText(modBarCode::ConvBarCode(t->Text()));
    const QString b = t->Text();
    if (b.trimmed().isEmpty())
        return;
    // This is an early notice only; the barcode stays in the field, and RecSave asks whether to go
    // on with it.
    if (heldByOther(QStringLiteral("bcode"), b, htField(0)->Text(), Mode()))
        modMsgBox::MsgInfo(dupMessage(b));
}

// Checks a code typed by hand for a new product. Automatic and empty codes pass, since BeforeSave
// generates the first and refuses the second.
bool FrmProd_save::ValidateCode()
{
    HCText* code = htField(0);
    const QString c = code->Text();
    if (Mode() != 1 || m_chkAuto0->isChecked() || c.isEmpty())
        return true;
    if (c.size() < 6) {
        // Six characters are a recommendation, not a rule: after a no, the short code passes
        // unchanged. This path returns without looking for a duplicate; RecSave does that before
        // it stores a new product.
        if (modMsgBox::MsgYesNo(QStringLiteral("코드는 6자리를 사용하길 권장합니다. 나머지를 자동으로 채울까요?"), {},
                                false) == modMsgBox::AnsYes)
            code->SetText(ProductStore::NextCode(c));
        return true;
    }
    if (!heldByOther(QStringLiteral("code"), c, QString(), 1))
        return true;
    modMsgBox::MsgInfo(dupMessage(c));
    code->txtBox()->setFocus();
    return false;
}

void FrmProd_save::htCode2_Leave()
{
    HCText* t = htField(8);
    const QString c = t->Text();
    if (m_chkSkip[1]->isChecked() || c.isEmpty())
        return;
    if (c.size() < 4) {
        if (modMsgBox::MsgYesNo(QStringLiteral("코드는 4자리를 사용하길 권장합니다. 나머지를 자동으로 채울까요?"), {},
                                false) == modMsgBox::AnsYes)
            t->SetText(ProductStore::NextCode2(c));
        return;
    }
    // Mode 2 is passed for new products too. That merely excludes the row with the code shown,
    // which makes no difference while the product is not stored.
    if (modMain::UseImplant || !heldByOther(QStringLiteral("code2"), c, htField(0)->Text(), 2))
        return;
    modMsgBox::MsgInfo(dupMessage(c));
    t->txtBox()->setFocus();
}

void FrmProd_save::htNameNorm_Leave()
{
    const QString name = htField(2)->Text(), norm = htField(3)->Text();
    // An empty name is no product yet; the free-line product (000000, empty
    // name) is no product a user enters.
    if (name.trimmed().isEmpty())
        return;
    // Looks for the pair of name and norm, so the same name with another norm is accepted without
    // a word.
    if (!heldByOther(QStringLiteral("name"), name, htField(0)->Text(), Mode(), QStringLiteral("norm = ? AND code <> ?"),
                     {norm, QStringLiteral("000000")}))
        return;
    QString msg = modBasic::MakeNameNorm(name, norm) + QStringLiteral("는 이미 등록된 상품명(규격)입니다.\r\n\r\n") +
                  QStringLiteral("======================================\r\n") +
                  QStringLiteral("       ◇ 동일 상품 규격 리스트 ◇\r\n") +
                  QStringLiteral("--------------------------------------");
    const MasterRows q = MasterData::Query(QStringLiteral("SELECT norm FROM product_m WHERE name = ? ORDER BY norm LIMIT 10"),
                                           {name});
    // Up to ten rows are read to tell whether the list goes on: nine norms are printed, and a
    // tenth row appears only as dots. A name with twelve norms thus shows nine and the dots.
    for (int r = 0; r < q.Count(); ++r)
        msg += QStringLiteral("\r\n") + (r == 9 ? QStringLiteral("...") : q.Value(r, QStringLiteral("norm")));
    msg += QStringLiteral("\r\n======================================");
    modMsgBox::MsgInfo(msg);
    htField(3)->txtBox()->setFocus();
}

// Sets the alert date to today plus BuyPriceEditAlarm days, then brings the rate in line with the
// purchase price.
void FrmProd_save::htBuyPrice_Leave()
{
    m_hcDate->SetText(Clock::Today().addDays(modMain::BuyPriceEditAlarm).toString(QStringLiteral("yyyy-MM-dd")));
    htSalePrice_Leave();
}

double FrmProd_save::BuyRate(double buy, double sale) { return buy == 0 || sale == 0 ? 0 : std::floor(buy / sale * 100); }

void FrmProd_save::htSalePrice_Leave()
{
    // The list price firms keep the purchase price as a share of the list price.
    if (modMain::SpecialBizType != 3)
        return;
    const double buy = VbVal(htField(4)->Text()), sale = VbVal(htField(5)->Text());
    if (buy != 0 && sale != 0)
        htField(20)->SetText(QString::number(BuyRate(buy, sale), 'f', 0));
}

// The reverse of BuyRate: a rate of 65 on a list price of 10000 puts 6500 into the purchase price,
// fractions dropped. With a rate or list price of 0 the purchase price is left alone.
void FrmProd_save::htBuyRate_Leave()
{
    if (modMain::SpecialBizType != 3)
        return;
    const double rate = VbVal(htField(20)->Text()), sale = VbVal(htField(5)->Text());
    if (rate != 0 && sale != 0)
        htField(4)->SetText(QString::number(std::floor(rate / 100 * sale), 'f', 0));
}

bool FrmProd_save::eventFilter(QObject* o, QEvent* e)
{
    for (int i = 0; i < 6; ++i)
        if (o == m_pic[i] && e->type() == QEvent::MouseButtonRelease) {
            // A click enlarges the picture. If the box is empty or Zoom reports failure, the file
            // chooser opens instead. The event ends here in both cases.
            if (PicPath(i).isEmpty() || !ProductImages::Zoom(this, m_pic[i]))
                Guarded("imgPic_Click", [this, i] { btnPic_Click(i); });
            return true;
        }
    auto is = [o, this](int i) { return htField(i) && o == htField(i)->txtBox(); };
    if (e->type() == QEvent::KeyPress && (is(0) || is(1))) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // Only printable characters count as typing. Tab, the arrow keys or Ctrl+C pass, so one
        // can still move about in a locked field. The code of an existing product is left out,
        // because the message about automatic codes would not apply to it.
        const bool typed = !ke->text().isEmpty() && ke->text()[0].isPrint();
        HCText* t = htField(is(0) ? 0 : 1);
        if (typed && t->Locked() && !(is(0) && Mode() == 2)) {
            modMsgBox::MsgInfo(QStringLiteral("자동에 체크된 경우 코드는 입력할 수 없습니다."));
            return true;
        }
    }
    if (e->type() == QEvent::FocusOut && WasShown()) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // Switching to another window or opening a popup also takes the focus away, but the user
        // has not left the field. Without this test a message could appear on each such switch.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            if (is(1) && htField(1)->bChanged())
                Guarded("htField_LostFocus", [this] { htBarcode_Leave(); });
            else if (is(8))
                Guarded("htField_LostFocus", [this] { htCode2_Leave(); });
            // Only a name or size edited since it got the focus is checked.
            else if ((is(2) && htField(2)->bChanged()) || (is(3) && htField(3)->bChanged()))
                Guarded("htField_LostFocus", [this] { htNameNorm_Leave(); });
            else if (is(4))
                Guarded("htField_LostFocus", [this] { htBuyPrice_Leave(); });
            else if (is(5))
                Guarded("htField_LostFocus", [this] { htSalePrice_Leave(); });
            else if (is(20))
                Guarded("htField_LostFocus", [this] { htBuyRate_Leave(); });
        }
    }
    return MasterEditorForm::eventFilter(o, e);
}

// Checks the input first and generates codes only when all of it has passed. The order matters:
// RecSave searches for duplicates with the values filled in here.
bool FrmProd_save::BeforeSave()
{
    if (m_cmbField->Text2().isEmpty() || m_cmbField->ListIndex() < 0) {
        modMsgBox::MsgInfo(QStringLiteral("[대분류]은(는) 필수 입력 사항입니다."), QStringLiteral("필수입력"));
        return false;
    }
    // CheckRequired returns true when the field is empty, so true means stop here and at the end
    // of the method.
    if (modFrmCtrl::CheckRequired(htField(2)->txtBox(), QStringLiteral("상품명")))
        return false;
    // A supplier is stored by its code, not by the text. Text without a code would be lost
    // silently, so the user is sent back to complete the lookup; the salesperson below is treated
    // the same way.
    if (!m_fbCust->Text().isEmpty() && m_fbCust->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("주매입처 입력후 엔터를 치지 않아 코드를 알수 없습니다.\r\n주매입처에서 엔터를 치세요."));
        m_fbCust->setFocus();
        return false;
    }
    if (!m_fbUser->Text().isEmpty() && m_fbUser->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("담당자 입력후 엔터를 치지 않아 코드를 알수 없습니다.\r\n담당자에서 엔터를 치세요."));
        m_fbUser->setFocus();
        return false;
    }
    // The limit is counted in bytes: ten Latin letters or five Korean syllables fit.
    if (modString::LenByte(m_cmbUnit->currentText()) > 10) {
        modMsgBox::MsgInfo(QStringLiteral("단위의 최대길이는 영문10자(한글5자)입니다."));
        m_cmbUnit->setFocus();
        return false;
    }
    // This does not depend on the mode, so an existing product without a barcode receives one as
    // well when the automatic box is ticked. A barcode already present is not replaced.
    if (htField(1)->Text().isEmpty() && htField(1)->isEnabled() && m_chkAuto1->isChecked())
        htField(1)->SetText(ProductStore::NextBarcode(m_nBarcodeLen));
    if (htField(8)->Text().isEmpty() && !m_chkSkip[1]->isChecked())
        htField(8)->SetText(ProductStore::NextCode2());
    if (Mode() == 1 && m_chkAuto0->isChecked())
        htField(0)->SetText(ProductStore::NextCode(htField(0)->Text()));
    return !modFrmCtrl::CheckRequired(htField(0)->txtBox(), QStringLiteral("코드"));
}

// Adds what the text fields do not cover to the record. RecSave and the snapshot in DispRec get
// their values by this same route, so they can be compared key by key; the class and salesperson
// names at the end are there for the lists.
void FrmProd_save::ExtraColumns(MasterRecord& r) const
{
    // The rate is an aid for entry without a column to store it in; the purchase price worked out
    // from it is what gets saved.
    r.remove(QStringLiteral("buyrate"));
    r.insert(QStringLiteral("classcode"), m_cmbField->Text2());
    // With nothing selected the index is -1, which would be no valid taxmode; it is stored as 0.
    r.insert(QStringLiteral("taxmode"), QString::number(std::max(0, m_cmbVatType->ListIndex())));
    r.insert(QStringLiteral("unit"), m_cmbUnit->currentText());
    r.insert(QStringLiteral("loadplace"), m_cmbLoadPlace->currentText());
    r.insert(QStringLiteral("alarmedit"), m_hcDate->Text());
    r.insert(QStringLiteral("ccode"), m_fbCust->CODE());
    r.insert(QStringLiteral("ccode2"), m_fbCust2->CODE());
    r.insert(QStringLiteral("salecharge"), m_fbUser->CODE());
    r.insert(QStringLiteral("bmanage"), m_chkNoInvn->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    r.insert(QStringLiteral("qcode"), QString::number(modBasic::GetCmbItemData(m_cboQlty, -1)));
    for (int i = 0; i < 6; ++i)
        r.insert(QStringLiteral("pic%1").arg(i + 1), PicPath(i));
    r.insert(QStringLiteral("color"), QString::number(ColorOf(0)));
    r.insert(QStringLiteral("fontcolor"), QString::number(ColorOf(1)));
    // Shown in the lists beside the product's own columns.
    r.insert(QStringLiteral("cname"), m_cmbField->Text().mid(9));
    r.insert(QStringLiteral("uname"), m_fbUser->Text());
}

// Name with norm, second code and barcode may be duplicated if the user agrees, one question each.
// The code may not: it identifies the product, so a taken one is refused. False leaves the window
// open to correct the input.
bool FrmProd_save::RecSave()
{
    const MasterRecord r = Record();
    const QString code = r.value(QStringLiteral("code"));
    const QString name = r.value(QStringLiteral("name")), norm = r.value(QStringLiteral("norm"));
    const int mode = Mode();
    if (heldByOther(QStringLiteral("name"), name, code, mode, QStringLiteral("norm = ?"), {norm}) &&
        !askDuplicate(QStringLiteral("상품명(규격)"), modBasic::MakeNameNorm(name, norm)))
        return false;
    const QString code2 = r.value(QStringLiteral("code2"));
    if (!code2.isEmpty() && !modMain::UseImplant && heldByOther(QStringLiteral("code2"), code2, code, mode) &&
        !askDuplicate(QStringLiteral("관리코드"), code2))
        return false;
    const QString bcode = r.value(QStringLiteral("bcode"));
    if (!bcode.isEmpty() && heldByOther(QStringLiteral("bcode"), bcode, code, mode) &&
        !askDuplicate(QStringLiteral("바코드"), bcode))
        return false;
    if (mode == 1 && heldByOther(QStringLiteral("code"), code, QString(), 1)) {
        modMsgBox::MsgInfo(dupMessage(code));
        return false;
    }
    ProductStore::SaveArgs a;
    a.mode = mode;
    a.allSites = m_chkAllOffice->isChecked();
    a.basePrice = modMain::UseBasePrice;
    a.oldName = m_oldName;
    a.oldNorm = m_oldNorm;
    a.site = modMain::CurSiteCode;
    // The two records are lent to the store for this call only. They are passed just for a product
    // that was really loaded, so a new or copied one is never compared with an older row.
    if (mode == 2 && !m_stored.isEmpty()) {
        a.loaded = &m_stored;
        a.shown = &m_shown;
    }
    QString refusal;
    switch (ProductStore::Save(r, a, &refusal)) {
    case ProductStore::SaveResult::Saved:
        break;
    case ProductStore::SaveResult::Stale:
        // Nothing is written over what was stored meanwhile: the window
        // shows the product as it stands now.
        ChangedElsewhere::Tell();
        // The reload replaces everything in the window, including the user's edits, and renews
        // both records, so the next save starts from the current row.
        DispRec(code);
        return false;
    case ProductStore::SaveResult::Exists:
        modMsgBox::MsgInfo(dupMessage(code));
        // BeforeSave passes the field's text on to NextCode. Emptying it lets the next attempt
        // look for a fresh number instead of starting from the one already taken.
        if (m_chkAuto0->isChecked())
            htField(0)->SetText(QString());
        return false;
    case ProductStore::SaveResult::Gone:
        modMsgBox::MsgNotSaved(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
        return false;
    // The store supplies the reason as text, which is shown as it is.
    case ProductStore::SaveResult::Refused:
        modMsgBox::MsgInfo(refusal);
        return false;
    case ProductStore::SaveResult::Failed:
        modMsgBox::MsgInfo(QStringLiteral("자료저장을 실패하였습니다."));
        if (mode == 1 && m_chkAuto0->isChecked())
            htField(0)->SetText(QString());
        return false;
    }
    if (mode == 2) {
        m_oldName = name;
        m_oldNorm = norm;
        // What is stored now is what the next save starts from: a column
        // written takes what its control shows, the others stay as loaded.
        for (auto it = r.constBegin(); it != r.constEnd(); ++it)
            if (!m_shown.contains(it.key()) || m_shown.value(it.key()) != it.value())
                m_stored.insert(it.key(), it.value());
        // Must follow the loop, which still needs the old snapshot to see what changed. If only
        // the sale price went from 1000 to 1200, that one key is copied into m_stored. Without
        // this renewal a second save from the same window would be compared with outdated values.
        m_shown = r;
    }
    return true;
}

// For a new product its main data are packed into one text, in a fixed order, for whoever opened
// the editor. An existing product leaves m_added as it was.
void FrmProd_save::AfterSave()
{
    if (Mode() == 1)
        m_added = ProductStore::RecordText({htField(0)->Text(), htField(2)->Text(), htField(3)->Text(),
                                            htField(1)->Text(), htField(5)->Text(), m_cmbUnit->currentText(),
                                            QStringLiteral("1"), htField(8)->Text()},
                                           false);
    // Reaches openers such as the product list, whose SyncUpdateProd takes a QWidget pointer and
    // an int. The call is matched by text at run time, so renaming that method or changing its
    // arguments would quietly end the refresh.
    if (m_byName)
        QMetaObject::invokeMethod(m_byName, "SyncUpdateProd", Q_ARG(QWidget*, this), Q_ARG(int, Mode()));
}

