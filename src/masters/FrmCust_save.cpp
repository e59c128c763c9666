/*
 * Adds and edits one customer in a three-column editor built on MasterEditorForm. fields()
 * describes the boxes and controls as data, setup() hands them to the base class, and the
 * constructor finds the finished controls by object name. ShowExtra fills the controls the base
 * does not, ExtraColumns reads them back, and RecSave checks and writes the record. An edit rests
 * on two snapshots: m_stored, the row as loaded, and m_shown, what the controls displayed right
 * after loading. A column is written when its control differs from m_shown, and the save is
 * refused when the database no longer matches m_stored for such a column.
 */
#include "masters/FrmCust_save.h"
#include "core/util/Clock.h"
#include "core/db/SqlResult.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/CommonOptions.h"
#include "core/db/JobGuard.h"
#include "core/db/modLockMon.h"
#include "core/util/AppEnv.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/LoginPassword.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "core/util/modVerifyRule.h"
#include "masters/EditorRows.h"
#include "masters/FrmCust_addTel.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/SSPanel.h"
#include "ui/grid/StorableText.h"
#include "ui/grid/Twips.h"
#include "ui/grid/frmCommSprEdit.h"
#include "ui/grid/frmCommSprEdit2.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modMy_Function.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

namespace {
using F = MasterEditorForm::Field;
using EditorRows::button;
using EditorRows::check;
using EditorRows::ctl;
using EditorRows::row;
const QString kNul = QString(QChar(0));
const QString kNoSave = QStringLiteral("자료저장을 실패하였습니다.");
const QString kSettingsMemo = QStringLiteral("거래처비고보기");
constexpr long kColBuy = 12831218, kColSale = 16048844, kColBoth = 16436434;
// The first box of each address block. Block n uses box n for the postcode and n + 1 and n + 2 for
// the two address lines, so 45 stands for boxes 45, 46 and 47.
const int kPostcodes[] = {10, 27, 30, 33, 45};

// Returns a function that sets up the label later, so the caption is captured by value; a
// reference would no longer be valid by then.
std::function<QWidget*(QWidget*)> frameTitle(const char* name, const QString& text)
{
    return ctl<QLabel>(name, [text](QLabel* l) {
        l->setText(text);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    });
}

// Describes one text box. The block picks the column: 0 left, 1 middle, 2 right, and 3 for what is
// kept hidden. In the list below, acceptType 1 goes with amounts and rates and 3 with telephone
// numbers.
F box(int index, const QString& caption, const QString& column, int maxLength = 0, int acceptType = 0,
      bool korean = true, int block = 0)
{
    F f{index, caption, column, maxLength, acceptType, korean};
    f.block = block;
    return f;
}

// Like box(), but without a caption and placed beside the entry before it, so its position in the
// list matters.
F beside(int index, const QString& column, int maxLength = 0, int acceptType = 0, bool korean = true, int block = 0)
{
    F f{index, QString(), column, maxLength, acceptType, korean};
    f.besidePrevious = true;
    f.block = block;
    return f;
}

// The text fields of the window: index, caption, column, bytes. Widths
// without an editor limit are those of the table's columns.
QList<F> fields()
{
    // List order is layout order. An entry made with beside() belongs to the one just before it,
    // so the two have to be moved together.
    QList<F> l;
    // Left: names, telephones, tax, site, type, group, e-mail, memo.
    l << row(QStringLiteral("*거래구분"), ctl<HCCombo>("cmbField"), 0)
      << box(1, QStringLiteral("*상 호 명"), QStringLiteral("compname"), 40)
      << box(16, QStringLiteral("*약    칭"), QStringLiteral("compalias"), 60)
      << box(2, QStringLiteral(" 성    명"), QStringLiteral("ceoname"), 20)
      << box(3, QStringLiteral(" 전화번호"), QStringLiteral("telno1"), 14, 3, false);
    const std::pair<int, const char*> phones[] = {
        {24, "telno2"}, {25, "telno3"}, {26, "telno4"}, {39, "telno5"}, {40, "telno6"}};
    for (const auto& p : phones) {
        l << box(p.first, QString(), QString::fromLatin1(p.second), 14, 3, false);
        // The index is the distance of p from the start of the array, which works only because p
        // is a reference to the element. The names must keep the order of phones, and the number
        // at their end is what WireFields looks for.
        static const char* names[] = {"btnCopyHP24", "btnCopyHP25", "btnCopyHP26", "btnCopyHP39", "btnCopyHP40"};
        l << row(QString(), button(names[&p - phones], QStringLiteral("▼ ")), 0, true);
    }
    l << box(4, QStringLiteral(" 팩스번호"), QStringLiteral("fax"), 14, 3, false)
      << box(5, QStringLiteral(" 휴대폰No"), QStringLiteral("hpno"), 14, 3, false)
      << row(QStringLiteral(" 부 가 세"), ctl<HCCombo>("cmbVATType"), 0)
      << box(6, QStringLiteral(" 사업.주민번호"), QStringLiteral("compsn"), 15, 0, false)
      << row(QStringLiteral("*관할사업장"), ctl<HCCombo>("cmbBPlace"), 0)
      << row(QStringLiteral(" 유    형"), ctl<HCCombo>("cboGroup"), 0)
      << row(QString(), button("btnGroup2", QStringLiteral("...")), 0, true)
      << box(44, QStringLiteral(" 지역/그룹"), QStringLiteral("gname"))
      << row(QString(), button("btnGroup", QStringLiteral("...")), 0, true)
      << box(23, QStringLiteral(" 이 메 일"), QStringLiteral("email"), 40, 0, false)
      << row(QString(), ctl<QComboBox>("cmbMailDomain", [](QComboBox* c) { c->setEditable(true); }), 0, true)
      << box(13, QStringLiteral(" 메모/계좌"), QStringLiteral("bigo"), 50)
      << box(49, QStringLiteral(" 중요알림"), QStringLiteral("alarmnote"), 255);
    // Middle: code, trade settings, staff, opening balances.
    l << box(0, QStringLiteral("*코    드"), QStringLiteral("code"), 8, 0, false, 1)
      << row(QString(), check("chkHidden", QStringLiteral("관리안함(숨김)")), 1, true)
      << box(7, QStringLiteral(" 업    태"), QStringLiteral("status"), 100, 0, true, 1)
      << box(8, QStringLiteral(" 종    목"), QStringLiteral("item"), 100, 0, true, 1)
      << box(19, QStringLiteral(" 주문 ID"), QStringLiteral("loginid"), 10, 0, false, 1)
      << box(21, QStringLiteral(" 주문암호"), QStringLiteral("loginpwd"), 10, 0, false, 1)
      << row(QStringLiteral(" 담 당 자"), ctl<ucFindBox>("fbUser"), 1)
      << row(QStringLiteral(" 판매사원"), ctl<ucFindBox>("fbUser1"), 1)
      << row(QStringLiteral(" 배송사원"), ctl<ucFindBox>("fbUser2"), 1)
      << box(15, QStringLiteral(" 기초매입잔액"), QStringLiteral("cust_base_buy"), 0, 1, false, 1)
      << box(18, QStringLiteral(" 기초매출잔액"), QStringLiteral("cust_base_sale"), 0, 1, false, 1)
      << row(QStringLiteral(" 기 념 일"), ctl<HCDate>("hdField0"), 1)
      << row(QStringLiteral(" 적용단가"), ctl<HCCombo>("cmbMultyPrice"), 1)
      << box(9, QStringLiteral(" 할 인 율"), QStringLiteral("sale_dc"), 0, 1, false, 1)
      << beside(22, QStringLiteral("endsalerate"), 3, 1, false, 1)
      << row(QString(), ctl<QLabel>("lblSalePct", [](QLabel* l) { l->setText(QStringLiteral("%")); }), 1, true)
      << row(QString(), ctl<HCCombo>("cmbWhatCode"), 1, true)
      << box(14, QStringLiteral(" 한도금액"), QStringLiteral("limitbaln"), 0, 1, false, 1)
      << row(QString(), button("bntHelpmark0", QStringLiteral("?")), 1, true)
      << row(QStringLiteral(" 미수금 인쇄"), ctl<HCCombo>("cmbMiSu"), 1)
      << row(QString(), button("bntHelpmark1", QStringLiteral("?")), 1, true)
      << row(QStringLiteral(" 이전재고처"), ctl<HCCombo>("hcmbSHouse"), 1)
      << row(QStringLiteral(" 선배송가능"), check("chkFront", QStringLiteral("가능함")), 1);
    // Right: five address blocks, the recipient and the vending-machine rental.
    auto address = [&l](int n, const QString& zipCaption, const QString& addrCaption, const char* zip,
                        const char* a1, const char* a2, const char* zipBtn, const char* copyBtn) {
        // Lays out one address block from its first index n. Only blocks 10, 27 and 30 pass a copy
        // button; block 33 is the target of the copies.
        l << box(n, zipCaption, QString::fromLatin1(zip), 7, 0, false, 2)
          << row(QString(), button(zipBtn, QStringLiteral("주소검색")), 2, true);
        if (copyBtn)
            l << row(QString(), button(copyBtn, QStringLiteral("▼ ")), 2, true);
        l << box(n + 1, addrCaption, QString::fromLatin1(a1), 100, 0, true, 2)
          << beside(n + 2, QString::fromLatin1(a2), 100, 0, true, 2);
    };
    address(45, QStringLiteral(" 소재지ZIP"), QStringLiteral(" 소재지주소"), "zip5", "addr51", "addr52",
            "btnZipcode45", nullptr);
    address(10, QStringLiteral(" 우편번호"), QStringLiteral(" 주    소"), "zipcode", "addr1", "addr2", "btnZipcode10",
            "btnCopy10");
    address(27, QStringLiteral(" 우편번호"), QStringLiteral(" 주    소"), "zip2", "addr21", "addr22", "btnZipcode27",
            "btnCopy27");
    address(30, QStringLiteral(" 우편번호"), QStringLiteral(" 주    소"), "zip3", "addr31", "addr32", "btnZipcode30",
            "btnCopy30");
    l << row(QString(), frameTitle("fraRecipient", QStringLiteral(" 수취인 관련 정보 ")), 2)
      << box(41, QStringLiteral(" 수취인명"), QStringLiteral("recename"), 40, 0, true, 2)
      << box(42, QStringLiteral(" 전화번호"), QStringLiteral("recetel"), 20, 3, false, 2)
      << box(43, QStringLiteral(" 이동통신"), QStringLiteral("recehp"), 20, 3, false, 2);
    address(33, QStringLiteral(" 우편번호"), QStringLiteral(" 주    소"), "zip4", "addr41", "addr42", "btnZipcode33",
            nullptr);
    l << row(QString(), frameTitle("fraRental", QStringLiteral(" 자판기 임대 관련 정보 ")), 2)
      << box(36, QStringLiteral(" 차량번호"), QStringLiteral("carno"), 20, 0, true, 2)
      << row(QStringLiteral(" 계약일자"), ctl<HCDate>("hdField2"), 2)
      << box(37, QStringLiteral(" 월임대료"), QStringLiteral("monthrent"), 0, 1, false, 2)
      << box(38, QStringLiteral(" 모 델 명"), QStringLiteral("modelname"), 40, 0, true, 2);
    // Kept on the window but never shown.
    l << box(17, QStringLiteral(" 현매입잔액"), QStringLiteral("curn_baln_buy"), 0, 1, false, 3)
      << box(20, QStringLiteral(" 현매출잔액"), QStringLiteral("curn_baln_sale"), 0, 1, false, 3)
      << row(QStringLiteral(" 폐업일자"), ctl<HCDate>("hdField1"), 3)
      << box(48, QStringLiteral("거래처담당자"), QStringLiteral("custuser"), 40, 0, true, 3)
      << row(QString(), check("chkOutMake", QStringLiteral("외주 거래처")), 3)
      << row(QString(), button("btnTelAdd", QStringLiteral("추가")), 3);
    return l;
}

// fields() is called here and once more in the constructor, which sets widths by box index, so it
// has to return the same list each time.
MasterEditorForm::Setup setup()
{
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("customer");
    s.right = QStringLiteral("Cust_Save");
    s.rightTitle = QStringLiteral("거래처 추가/수정");
    s.hideOnClose = true;
    s.entity = QStringLiteral("거래처");
    s.nameCaption = QStringLiteral("상호명");
    s.fields = fields();
    s.autoCodeKey = QStringLiteral("NewCust_AutoCode");
    return s;
}

QString today() { return Clock::Today().toString(QStringLiteral("yyyy-MM-dd")); }
QString now() { return Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// A blank date is stored as MySQL's zero date; ShowExtra turns that back into a blank for the
// opening and closing dates. The contract date is written as it stands in its box.
QString dateOrNone(const QString& d) { return d.trimmed().isEmpty() ? QStringLiteral("0000-00-00") : d; }
// Money as the fixed point of four decimals the balances are kept in.
double money(double v) { return std::round(v * 10000.0) / 10000.0; }

// The columns a save writes from the window, and how each is compared.
enum class Kind { Text, Whole, Amount };
// The kind decides how the text of a column becomes a value (valueOf) and when two values count as
// equal (same).
struct Written {
    QString column;
    Kind kind;
};
// The order of this list is shared by position: WrittenValues, m_shown, the INSERT columns and the
// SELECT in UpdateChanged all follow it. A new column also has to be delivered by Record(), or be
// read separately in WrittenValues as scode is. The password and the opening balances are left out
// because they follow rules of their own.
const QList<Written>& writtenColumns()
{
    static const QList<Written> cols = [] {
        QList<Written> l;
        for (const char* c : {"compname", "compalias", "ceoname", "compsn", "telno1", "telno2", "telno3", "telno4",
                              "telno5", "telno6", "fax", "hpno", "charge", "zipcode", "addr1", "addr2", "status", "item",
                              "opendate", "closedate", "loginid", "bigo", "note", "email", "emaildomain", "c_trader",
                              "c_carrier", "zip2", "addr21", "addr22", "zip3", "addr31", "addr32", "zip4", "addr41",
                              "addr42", "carno", "contractdate", "modelname", "recename", "recetel", "recehp", "scode",
                              "zip5", "addr51", "addr52", "custuser", "alarmnote"})
            l << Written{QString::fromLatin1(c), Kind::Text};
        for (const char* c : {"ocode", "taxmode", "part", "multypriceno", "salestop", "gcode", "whatcode", "maketype",
                              "hidden", "frontpack", "prnmisu", "c_custtype"})
            l << Written{QString::fromLatin1(c), Kind::Whole};
        for (const char* c : {"sale_dc", "limitbaln", "endsalerate", "monthrent"})
            l << Written{QString::fromLatin1(c), Kind::Amount};
        return l;
    }();
    return cols;
}
// A whole number loses its decimals, so "3.7" becomes 3; an amount keeps them, and text is passed
// on unchanged.
QVariant valueOf(Kind kind, const QString& text)
{
    switch (kind) {
    case Kind::Whole: return int(VbVal(text));
    case Kind::Amount: return VbVal(text);
    default: return text;
    }
}
// Text must match exactly, so one added blank is a change. Numbers may differ by less than
// 0.000001, which keeps rounding in the floating point from looking like an edit.
bool same(Kind kind, const QVariant& a, const QVariant& b)
{
    if (kind == Kind::Text)
        return a.toString() == b.toString();
    return std::fabs(a.toDouble() - b.toDouble()) < 1e-6;
}
QString quoted(const QString& column) { return column == QLatin1String("note") ? QStringLiteral("`note`") : column; }

// A stored index a list cannot show selects nothing, and the column then
// stays as stored unless the user picks an item.
void showIndex(HCCombo* c, int index)
{
    // With three items the indexes 0 to 2 are selected, while 3 and -1 both give -1.
    c->SetListIndex(index >= 0 && index < c->ListCount() ? index : -1);
}

// Hides or shows a control together with its caption. The caption is found as "lbl_" plus the
// object name under the same parent; a null control is ignored.
void showHidden(QWidget* w, bool on)
{
    if (!w)
        return;
    w->setVisible(on);
    if (QWidget* p = w->parentWidget())
        if (auto* l = p->findChild<QLabel*>(QStringLiteral("lbl_") + w->objectName()))
            l->setVisible(on);
}
}

// The base constructor has already built the controls from setup() when this body runs. The names
// searched for must match those in fields(): a misspelt one gives a null pointer, and most of them
// are used further down without a test.
FrmCust_save::FrmCust_save(QWidget* parent)
    : MasterEditorForm(QStringLiteral("FrmCust_save"), QStringLiteral("거래처 추가, 수정"), setup(), parent)
{
    auto find = [this](const char* n) { return QString::fromLatin1(n); };
    m_cmbField = findChild<HCCombo*>(find("cmbField"));
    m_cmbBPlace = findChild<HCCombo*>(find("cmbBPlace"));
    m_cmbVATType = findChild<HCCombo*>(find("cmbVATType"));
    m_cmbMultyPrice = findChild<HCCombo*>(find("cmbMultyPrice"));
    m_cmbMiSu = findChild<HCCombo*>(find("cmbMiSu"));
    m_cmbWhatCode = findChild<HCCombo*>(find("cmbWhatCode"));
    m_hcmbSHouse = findChild<HCCombo*>(find("hcmbSHouse"));
    auto* types = findChild<HCCombo*>(find("cboGroup"));
    // m_cboGroup is the combo box inside the HCCombo, used through plain Qt calls; the outer
    // control is needed only for its width below.
    m_cboGroup = types->cmbMain();
    m_cmbMailDomain = findChild<QComboBox*>(find("cmbMailDomain"));
    m_fbUser = findChild<ucFindBox*>(find("fbUser"));
    m_fbUser1 = findChild<ucFindBox*>(find("fbUser1"));
    m_fbUser2 = findChild<ucFindBox*>(find("fbUser2"));
    m_chkHidden = findChild<QCheckBox*>(find("chkHidden"));
    m_chkOutMake = findChild<QCheckBox*>(find("chkOutMake"));
    m_chkFront = findChild<QCheckBox*>(find("chkFront"));
    m_btnTelAdd = findChild<QPushButton*>(find("btnTelAdd"));
    m_lblSalePct = findChild<QLabel*>(find("lblSalePct"));
    m_hdField[0] = findChild<HCDate*>(find("hdField0"));
    m_hdField[1] = findChild<HCDate*>(find("hdField1"));
    m_hdField[2] = findChild<HCDate*>(find("hdField2"));
    for (HCDate* d : m_hdField)
        d->SetAllowEmpty(true);
    for (ucFindBox* u : {m_fbUser, m_fbUser1, m_fbUser2}) {
        u->SetFindType(2);
        u->SetCodeShow(false);
        u->SetbAddNew(true);
    }
    // The list position is the stored value: prnmisu and whatcode hold 0, 1 or 2. Reordering the
    // items or inserting one in between would change the meaning of existing rows.
    m_cmbMiSu->AddItem(QStringLiteral("기본설정"));
    m_cmbMiSu->AddItem(QStringLiteral("항상인쇄"));
    m_cmbMiSu->AddItem(QStringLiteral("항상공란"));
    m_cmbWhatCode->AddItem(QStringLiteral("없음"));
    m_cmbWhatCode->AddItem(QStringLiteral("바코드"));
    m_cmbWhatCode->AddItem(QStringLiteral("관리코드"));

    // The memo box below the fields, and the switches of the bottom row.
    m_txtBigo = new QPlainTextEdit(this);
    m_txtBigo->setObjectName(QStringLiteral("txtBigo"));
    m_txtBigo->setFixedHeight(Twips::ToPixelsY(1200));
    extraBar()->addWidget(m_txtBigo);
    m_btnMemo = new QPushButton(QStringLiteral("▼ "), this);
    m_btnMemo->setObjectName(QStringLiteral("btnMemo"));
    m_btnMemo->setCheckable(true);
    m_btnMemo->setAutoDefault(false);
    m_chkSaleStop = new QCheckBox(QStringLiteral("거래중지"), this);
    m_chkFreeLimit = new QCheckBox(QStringLiteral("한도 일시해제"), this);
    buttonBar()->insertWidget(0, m_btnMemo);
    buttonBar()->insertWidget(2, m_chkSaleStop);
    buttonBar()->insertWidget(3, m_chkFreeLimit);

    // Hidden but still in use: the closing date, the contact and the outsourcing mark are written
    // with each new record, and boxes 17 and 20 carry the current balances that RecSave brings up
    // to date.
    for (QWidget* w : {static_cast<QWidget*>(htField(17)), static_cast<QWidget*>(htField(20)),
                       static_cast<QWidget*>(m_hdField[1]), static_cast<QWidget*>(htField(48)),
                       static_cast<QWidget*>(m_chkOutMake), static_cast<QWidget*>(m_btnTelAdd)})
        showHidden(w, false);
    for (int i : {17, 20, 48})
        if (QLabel* l = MasterEditorForm::pnlLabel(i))
            l->setVisible(false);
    // These three come back in Form_Load when sale price management is switched on.
    for (QWidget* w : {static_cast<QWidget*>(htField(22)), static_cast<QWidget*>(m_lblSalePct),
                       static_cast<QWidget*>(m_cmbWhatCode)})
        w->setVisible(false);

    // Boxes keep a width of their own when the columns share the window,
    // the long lines a little wider: the three columns, an address and its
    // detail side by side, fit a screen 1,024 wide.
    const int chars = fontMetrics().averageCharWidth();
    // Entries with a control of their own have no text box and are skipped. The company name, with
    // 40 bytes, gets 15 characters, a postcode with 7 gets 9, and the address lines with 100 get
    // 16. Box 13 allows just 50 bytes and is named to be counted among the long lines.
    for (const F& f : fields()) {
        if (f.control)
            continue;
        const bool line = f.maxLength >= 100 || f.index == 13 || f.index == 49;
        htField(f.index)->setMinimumWidth(chars * (line ? 16 : f.maxLength == 7 ? 9 : 15));
    }
    for (QWidget* w : {static_cast<QWidget*>(m_cmbField), static_cast<QWidget*>(m_cmbBPlace),
                       static_cast<QWidget*>(m_cmbVATType), static_cast<QWidget*>(m_cmbMultyPrice),
                       static_cast<QWidget*>(m_cmbMiSu), static_cast<QWidget*>(m_hcmbSHouse),
                       static_cast<QWidget*>(types), static_cast<QWidget*>(m_fbUser), static_cast<QWidget*>(m_fbUser1),
                       static_cast<QWidget*>(m_fbUser2), static_cast<QWidget*>(m_hdField[0]),
                       static_cast<QWidget*>(m_hdField[2])})
        w->setMinimumWidth(chars * 15);
    m_cmbWhatCode->setMinimumWidth(chars * 10);
    m_cmbMailDomain->setMinimumWidth(chars * 14);

    // The dialog must exist before WireFields, which ties its three telephone boxes to those of
    // this window. It has no parent, so Form_Unload unloads it.
    m_addTel = new FrmCust_addTel;
    WireFields();
}

// The numbers here are not box indexes: 9 leads to the caption of box 7, 15 to that of box 9, and
// 17 to that of a date. An unknown number gives null. Code that has a box index calls
// MasterEditorForm::pnlLabel, as the constructor does.
QLabel* FrmCust_save::pnlLabel(int n) const
{
    switch (n) {
    case 1: return MasterEditorForm::pnlLabel(1);
    case 4: return MasterEditorForm::pnlLabel(2);
    case 9: return MasterEditorForm::pnlLabel(7);
    case 11: return MasterEditorForm::pnlLabel(8);
    case 15: return MasterEditorForm::pnlLabel(9);
    case 17: return findChild<QLabel*>(QStringLiteral("lbl_hdField0"));
    default: return nullptr;
    }
}

// Connects the controls to their handlers, mostly through Slot or Guarded with the name of the
// event. It runs once, from the constructor; a second run would connect each handler twice.
void FrmCust_save::WireFields()
{
    connect(m_cmbField, &HCCombo::Click, this, Slot("cmbField_Click", [this] { cmbField_Click(); }));
    connect(m_chkSaleStop, &QCheckBox::clicked, this, Slot("chkSaleStop_Click", [this] { chkSaleStop_Click(); }));
    connect(m_chkFreeLimit, &QCheckBox::clicked, this, Slot("chkFreeLimit_Click", [this] { chkFreeLimit_Click(); }));
    connect(findChild<QPushButton*>(QStringLiteral("btnGroup")), &QPushButton::clicked, this,
            Slot("btnGroup_Click", [this] { btnGroup_Click(); }));
    connect(findChild<QPushButton*>(QStringLiteral("btnGroup2")), &QPushButton::clicked, this,
            Slot("btnGroup2_Click", [this] { btnGroup2_Click(); }));
    connect(m_btnMemo, &QPushButton::clicked, this, Slot("btnMemo_Click", [this] { btnMemo_Click(); }));
    connect(m_btnTelAdd, &QPushButton::clicked, this, Slot("btnTelAdd_Click", [this] { btnTelAdd_Click(); }));
    for (int n : kPostcodes) {
        if (auto* b = findChild<QPushButton*>(QStringLiteral("btnZipcode%1").arg(n)))
            connect(b, &QPushButton::clicked, this, Slot("btnZipcode_Click", [this, n] { btnZipcode_Click(n); }));
        // Blocks 45 and 33 have no copy button, so the search may come back empty.
        if (auto* b = findChild<QPushButton*>(QStringLiteral("btnCopy%1").arg(n)))
            connect(b, &QPushButton::clicked, this, Slot("btnCopy_Click", [this, n] { btnCopy_Click(n); }));
    }
    for (int n : {24, 25, 26, 39, 40})
        connect(findChild<QPushButton*>(QStringLiteral("btnCopyHP%1").arg(n)), &QPushButton::clicked, this,
                Slot("btnCopyHP_Click", [this, n] { btnCopyHP_Click(n); }));
    for (int i : {0, 1})
        connect(findChild<QPushButton*>(QStringLiteral("bntHelpmark%1").arg(i)), &QPushButton::clicked, this,
                Slot("bntHelpmark_Click", [this, i] { bntHelpmark_Click(i); }));

    // Field rules on leaving a changed field, Enter in the postcodes and the group.
    for (int i : {1, 3, 6, 16, 44})
        htField(i)->txtBox()->installEventFilter(this);
    // t is only needed for the connection; the handler keeps n, because PostcodeEnter works on the
    // whole block and not on one box.
    for (int n : kPostcodes) {
        HCText* t = htField(n);
        connect(t, &HCText::KeyPress, this, [this, n](short& key) {
            if (key != 13)
                return;
            // The key arrives by reference, so setting it to 0 uses up the Enter before
            // PostcodeEnter moves the focus.
            key = 0;
            Guarded("htField_KeyPress", [this, n] { PostcodeEnter(n); });
        });
    }
    connect(htField(44), &HCText::KeyPress, this, [this](short& key) {
        if (key != 13)
            return;
        key = 0;
        Guarded("htField_KeyPress", [this] { btnGroup_Click(); });
    });
    // textEdited fires for typing only. A postcode set by code, as during a load or by the
    // postcode search, therefore leaves the address line alone.
    connect(htField(10)->txtBox(), &QLineEdit::textEdited, this, [this] { htField(11)->SetText(QString()); });
    // Telephones 2 to 4 are kept in the dialog too; both show the same numbers.
    for (int i = 0; i < 3; ++i) {
        // Box 24 + i pairs with box i of the dialog. textChanged also reports text set by code, so
        // loads are mirrored too, and the comparison before each SetText ends the echo between the
        // two.
        HCText* mine = htField(24 + i);
        HCText* dlg = m_addTel->htField2(i);
        connect(mine->txtBox(), &QLineEdit::textChanged, dlg, [dlg](const QString& t) {
            if (dlg->Text() != t)
                dlg->SetText(t);
        });
        connect(dlg->txtBox(), &QLineEdit::textChanged, mine, [mine](const QString& t) {
            if (mine->Text() != t)
                mine->SetText(t);
        });
    }
    // The e-mail domain never keeps an "@".
    connect(m_cmbMailDomain, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (t.contains(QLatin1Char('@')))
            m_cmbMailDomain->setEditText(QString(t).remove(QLatin1Char('@')));
    });
}

// Sets captions and number formats, fills the lists, and only then runs the base Form_Load and
// measures the window. The memo box is folded away last, because its height has to be part of the
// measurement.
void FrmCust_save::Form_Load()
{
    Relabel();
    // Caption 15 belongs to the discount row, which then also offers the sale price rate, its
    // percent sign and the choice beside it.
    if (modMain::UseSalePriceMgmt) {
        if (QLabel* l = pnlLabel(15))
            l->setText(QStringLiteral(" 할인/판매가율"));
        for (QWidget* w : {static_cast<QWidget*>(htField(22)), static_cast<QWidget*>(m_lblSalePct),
                           static_cast<QWidget*>(m_cmbWhatCode)})
            w->setVisible(true);
    }
    // Boxes 17 and 20 are hidden but formatted like the visible amounts, since they hold amounts
    // of the same sort.
    for (int i : {15, 18, 17, 20, 37, 14}) {
        htField(i)->SetShowSeparate(true);
        htField(i)->SetDecPlace(short(modMain::AmountDecimals));
    }
    htField(9)->SetShowSeparate(true);
    htField(9)->SetDecPlace(1);
    htField(22)->SetShowSeparate(false);
    for (int i : {0, 19, 21})
        htField(i)->SetConvertCase(1);
    htField(21)->SetPasswordChar(QStringLiteral("*"));
    m_cmbWhatCode->SetListIndex(1);
    FillLists();
    m_cmbMiSu->SetListIndex(0);
    m_addTel->Load();
    for (ucFindBox* u : {m_fbUser, m_fbUser1, m_fbUser2})
        u->FindName(QString());
    MasterEditorForm::Form_Load();
    adjustSize();
    // Taken while the memo box is still visible, so this is the full height; ShowBigo subtracts
    // from it.
    m_nFormHeight = height();
    // Any value other than zero means the memo is shown, which covers the "-1" that btnMemo_Click
    // writes. Without a setting it reads "0" and the memo starts hidden.
    const bool memo = VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), kSettingsMemo,
                                                   QStringLiteral("0"))) != 0;
    // setChecked does not fire clicked, so btnMemo_Click does not run and ShowBigo has to be
    // called here directly.
    m_btnMemo->setChecked(memo);
    if (!memo)
        ShowBigo(false);
}

// Changes captions only; the columns behind the boxes stay the same. With layout 18 the box of the
// status column is captioned as a check-in time and still writes status. That layout takes
// precedence, so the delivery date caption is set only when it is not in use.
void FrmCust_save::Relabel()
{
    const int layout = int(VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"),
                                                        QStringLiteral("거래명세표_양식종류"), QStringLiteral("0"))));
    if (layout == 18) {
        pnlLabel(1)->setText(QStringLiteral("*고 인 명"));
        pnlLabel(4)->setText(QStringLiteral(" 상 주 명"));
        pnlLabel(9)->setText(QStringLiteral(" 입실일시"));
        pnlLabel(11)->setText(QStringLiteral(" 퇴실일시"));
    } else if (modMain::OrderFormKind == 3) {
        pnlLabel(17)->setText(QStringLiteral(" 납기일자"));
    }
}

// Form_Load calls this before any record is shown, because ShowExtra selects by position or code
// in these lists and finds nothing in an empty one.
void FrmCust_save::FillLists()
{
    modMain::FillCustKind(m_cmbField, false);
    modMain::FillOfficeCombo(m_cmbBPlace, false);
    modMain::FillCustTypeCombo(m_cboGroup, 0, false);
    FillMultyPriceCombo();
    modMain::FillVatMode(m_cmbVATType, false);
    modMain::FillSHouseCombo(m_hcmbSHouse, false, -1, 3440);
    m_cmbMailDomain->clear();
    modMain::FillMailDomain(m_cmbMailDomain);
}

// Builds the list so that the position equals the price number: 0 is the basic price and item n is
// price n. ShowExtra and ExtraColumns use the index directly as multypriceno, so no number may be
// skipped.
void FrmCust_save::FillMultyPriceCombo()
{
    m_cmbMultyPrice->Clear();
    m_cmbMultyPrice->AddItem(QStringLiteral("기본단가"));
    // "_" stands for any single character in LIKE, so "!_" is needed to match a real underscore.
    const MasterRows names = MasterData::Query(
        QStringLiteral("SELECT o.optname, o.optvalue FROM options AS o WHERE o.optname LIKE ? ESCAPE '!' "
                       "ORDER BY o.optname"),
        {QStringLiteral("다중단가명!_%")});
    QHash<QString, QString> byName;
    for (int r = 0; r < names.Count(); ++r)
        byName.insert(names.Value(r, QStringLiteral("optname")), names.Value(r, QStringLiteral("optvalue")));
    auto add = [&](int n) {
        // The option name carries the number in three digits: price 7 is looked up under
        // "다중단가명_007" and, without such an option, is listed as "7번 단가".
        const QString key = QStringLiteral("다중단가명_") + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        m_cmbMultyPrice->AddItem(names.Count() > 0 && byName.contains(key) ? byName.value(key)
                                                                           : QString::number(n) + QStringLiteral("번 단가"));
    };
    for (int n = 1; n <= 5; ++n)
        add(n);
    // Prices 1 to 5 are listed in any case. If the highest number in use is 8, then 6, 7 and 8
    // follow, even where one of them has no row.
    const int top = int(VbVal(MasterData::Value(QStringLiteral("SELECT MAX(pseq) FROM multy_price"))));
    for (int n = 6; n <= top; ++n)
        add(n);
}

// Hides or shows the memo box and fits the window height. Hidden, the full height shrinks by the
// box and a gap of 100 twips: at 96 dpi the box takes 80 pixels, so 700 becomes 620 less the gap.
// The height never goes below what the layout needs, and nothing is resized before Form_Load has
// measured the window.
void FrmCust_save::ShowBigo(bool bShow)
{
    m_txtBigo->setVisible(bShow);
    const int h = bShow ? m_nFormHeight
                        : m_nFormHeight - m_txtBigo->height() - Twips::ToPixelsY(100);
    if (m_nFormHeight > 0)
        resize(width(), std::max(h, minimumSizeHint().height()));
}

void FrmCust_save::btnMemo_Click()
{
    const bool on = m_btnMemo->isChecked();
    ShowBigo(on);
    // The choice is stored only once the window has been shown, so work done while it is being set
    // up does not overwrite the setting.
    if (WasShown())
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), kSettingsMemo,
                                on ? QStringLiteral("-1") : QStringLiteral("0"));
}

// Takes the longer argument list and drops the unnamed number.
void FrmCust_save::SetFormMode(int Mode, int, QWidget* Frm, const QString& param) { SetFormMode(Mode, Frm, param); }

// Runs the base first, then adds the customer rules: mode 1 starts a new record, mode 2 edits a
// stored one.
void FrmCust_save::SetFormMode(int Mode, QWidget* Frm, const QString& param)
{
    MasterEditorForm::SetFormMode(Mode, Frm, param);
    // A caller that is no MasterSyncTarget is remembered here, so that AfterSave can notify it by
    // method name.
    if (Frm && !dynamic_cast<MasterSyncTarget*>(Frm))
        m_byName = Frm;
    // The name handed over goes into the short name without its company mark. A new customer
    // starts as both supplier and buyer, index 2, and m_nLoadedPart is set to match.
    if (Mode == 1) {
        if (!param.isEmpty())
            htField(16)->SetText(modMy_Function::RemoveCorpMark(param));
        m_cmbField->SetListIndex(2);
        m_nLoadedPart = 2;
    }
    // The password box stays empty on an edit, since only a hash is stored. The hint tells the
    // user that leaving it empty keeps the present password.
    if (Mode == 2)
        htField(21)->txtBox()->setPlaceholderText(QStringLiteral("변경시에만 입력"));
    // Called directly so that the opening balance boxes and the colours agree with the side now
    // selected, whether or not the list reported a click.
    cmbField_Click();
}

// The mark is set only while its box is enabled; cmbField_Click disables it for customers that
// only buy.
void FrmCust_save::ApplyEditorArgs(const modMain_sel::EditorArgs& args)
{
    if (args.outMake && m_chkOutMake->isEnabled())
        m_chkOutMake->setChecked(true);
}

// Index 0 is a supplier, 1 a buyer and 2 both. Each opening balance can be entered only for a side
// the customer has, so index 0 opens box 15 and closes box 18. With nothing selected, -1, both are
// closed.
void FrmCust_save::cmbField_Click()
{
    const int kind = m_cmbField->ListIndex();
    const bool buy = kind == 0 || kind == 2;
    const bool sale = kind == 1 || kind == 2;
    htField(15)->SetEnabled(buy);
    htField(18)->SetEnabled(sale);
    // The focus policy goes along with the enabled state, so that Tab and the mouse pass over a
    // closed box.
    htField(15)->txtBox()->setFocusPolicy(buy ? Qt::StrongFocus : Qt::NoFocus);
    htField(18)->txtBox()->setFocusPolicy(sale ? Qt::StrongFocus : Qt::NoFocus);
    if (kind == 1)
        m_chkOutMake->setChecked(false);
    m_chkOutMake->setEnabled(kind != 1);
    const long colour = kind == 0 ? kColBuy : kind == 2 ? kColBoth : kColSale;
    // Before the window shows, a buyer keeps the colours of the window look.
    if (kind == 1 && !WasShown())
        return;
    modMain::SetFormModeColor(this, colour);
}

// Stop and temporary release share the one column salestop, so checking one clears the other.
// setChecked does not fire clicked, so the two handlers do not call each other; that is why
// chkFreeLimit_Click calls ApplySaleStop itself.
void FrmCust_save::chkSaleStop_Click()
{
    ApplySaleStop();
    if (m_chkSaleStop->isChecked() && WasShown())
        m_chkFreeLimit->setChecked(false);
}

void FrmCust_save::chkFreeLimit_Click()
{
    if (m_chkFreeLimit->isChecked() && WasShown()) {
        m_chkSaleStop->setChecked(false);
        ApplySaleStop();
    }
}

// The credit limit cannot be edited while trade is stopped, because a stop applies whatever the
// amount is. The amount stays in the box.
void FrmCust_save::ApplySaleStop()
{
    htField(14)->SetEnabled(!m_chkSaleStop->isChecked());
}

// Empties the controls and also the snapshots of the last record. With m_shown empty,
// UpdateChanged would treat each column as typed, so a stored record has to pass through ShowExtra
// before it is saved.
void FrmCust_save::ClearFields()
{
    MasterEditorForm::ClearFields();
    // One counter serves both: there are three telephone boxes in the dialog and three dates.
    for (int i = 0; i < 3; ++i) {
        m_addTel->htField2(i)->SetText(QString());
        m_hdField[i]->SetText(QString());
    }
    m_txtBigo->clear();
    m_cmbVATType->SetListIndex(1);
    m_cmbMultyPrice->SetListIndex(0);
    m_chkHidden->setChecked(false);
    // A new customer is given to the user who is logged in; the sales and delivery staff start
    // empty.
    m_fbUser->FindName(modMain::CurUserCode);
    m_fbUser1->FindName(QString());
    m_fbUser2->FindName(QString());
    m_fBaseBuy = m_fBaseSale = 0;
    m_stored.clear();
    m_shown.clear();
    m_nLoadedPart = m_cmbField->ListIndex();
    m_loadedPwd.clear();
    // A group chosen for the customer before stays chosen for the next: show it.
    const QString code = GroupTagCode();
    if (!code.isEmpty())
        SetGroup(code.toInt());
}

void FrmCust_save::LoadRecord(const QString& param) { DispRec(param); }

// Fills the controls that need more than plain text and takes the snapshots for the next save.
// RememberShown must stay the last step, as a control set after it would look as if the user had
// changed it.
void FrmCust_save::ShowExtra(const MasterRecord& r)
{
    // The raw row is kept, including values that no list can display, and serves as the "loaded"
    // side when UpdateChanged looks for changes made elsewhere.
    m_stored = r;
    m_cmbBPlace->FindCODE(r.value(QStringLiteral("ocode")), true);
    m_hcmbSHouse->FindCODE(r.value(QStringLiteral("scode")), true);
    // Kept apart from the list, since showIndex may select nothing; RecSave falls back on this
    // value then.
    m_nLoadedPart = int(VbVal(r.value(QStringLiteral("part"))));
    showIndex(m_cmbField, m_nLoadedPart);
    htField(19)->SetText(r.value(QStringLiteral("loginid")).toUpper());
    // The stored password is a hash: it is never shown; a typed one replaces it.
    m_loadedPwd = r.value(QStringLiteral("loginpwd"));
    htField(21)->SetText(QString());
    // Rounded to four decimals as in RecSave, so that an untouched opening compares equal and
    // gives a difference of exactly 0.
    m_fBaseBuy = money(VbVal(r.value(QStringLiteral("cust_base_buy"))));
    m_fBaseSale = money(VbVal(r.value(QStringLiteral("cust_base_sale"))));
    showIndex(m_cmbVATType, int(VbVal(r.value(QStringLiteral("taxmode")))));
    showIndex(m_cmbMiSu, int(VbVal(r.value(QStringLiteral("prnmisu")))));
    showIndex(m_cmbWhatCode, int(VbVal(r.value(QStringLiteral("whatcode")))));
    // A price number beyond the list is reported and shown as the basic price. With six items, a
    // stored 9 appears as 0; since m_shown then also records 0, the 9 stays in the table unless
    // another item is picked.
    const int grade = int(VbVal(r.value(QStringLiteral("multypriceno"))));
    if (grade >= 0 && grade < m_cmbMultyPrice->ListCount()) {
        m_cmbMultyPrice->SetListIndex(grade);
    } else {
        modMsgBox::MsgInfo(QStringLiteral("존재하지 않는 다중단가가 설정되어 있습니다.\r\n\r\n"
                                          "기본단가로 표시하겠습니다. 확인후 수정하세요.\r\n\r\n현재 설정값: ") +
                           QString::number(grade));
        m_cmbMultyPrice->SetListIndex(0);
    }
    m_chkHidden->setChecked(VbVal(r.value(QStringLiteral("hidden"))) != 0);
    m_chkOutMake->setChecked(VbVal(r.value(QStringLiteral("maketype"))) != 0);
    m_chkFront->setChecked(VbVal(r.value(QStringLiteral("frontpack"))) != 0);
    // 0 is normal trade, 1 is stopped and 2 is the limit lifted for a time; ExtraColumns writes
    // the same numbers.
    const int stop = int(VbVal(r.value(QStringLiteral("salestop"))));
    m_chkSaleStop->setChecked(stop == 1);
    m_chkFreeLimit->setChecked(stop == 2);
    ApplySaleStop();
    m_fbUser->FindName(r.value(QStringLiteral("charge")));
    m_fbUser1->FindName(r.value(QStringLiteral("c_trader")));
    m_fbUser2->FindName(r.value(QStringLiteral("c_carrier")));
    SetGroup(int(VbVal(r.value(QStringLiteral("gcode")))));
    // Cleared first, so that a type missing from the list leaves nothing selected instead of the
    // type of the customer shown before.
    m_cboGroup->setCurrentIndex(-1);
    const long type = long(VbVal(r.value(QStringLiteral("c_custtype"))));
    for (int i = 0; i < m_cboGroup->count(); ++i)
        if (m_cboGroup->itemData(i).toLongLong() == type) {
            m_cboGroup->setCurrentIndex(i);
            break;
        }
    m_cmbMailDomain->setEditText(r.value(QStringLiteral("emaildomain")));
    // Dialog box i holds telno(i + 2), so 0 to 2 stand for telephones 2 to 4. The links from
    // WireFields carry the text over to boxes 24 to 26.
    for (int i = 0; i < 3; ++i)
        m_addTel->htField2(i)->SetText(r.value(QStringLiteral("telno%1").arg(i + 2)));
    m_txtBigo->setPlainText(r.value(QStringLiteral("note")));
    const QString open = r.value(QStringLiteral("opendate")), close = r.value(QStringLiteral("closedate"));
    m_hdField[0]->SetText(open == QLatin1String("0000-00-00") ? QString() : open);
    m_hdField[1]->SetText(close == QLatin1String("0000-00-00") ? QString() : close);
    m_hdField[2]->SetText(r.value(QStringLiteral("contractdate")));
    RememberShown();
}

// Gives one value for each entry of writtenColumns, in the same order. The previous stock site,
// scode, is read from its list because ExtraColumns does not put it into the record.
MasterValues FrmCust_save::WrittenValues(const MasterRecord& rec) const
{
    MasterValues vals;
    for (const Written& w : writtenColumns())
        vals << (w.column == QLatin1String("scode") ? QVariant(m_hcmbSHouse->Text2()) : valueOf(w.kind, rec.value(w.column)));
    return vals;
}

// Reads the controls through Record(), the same way a save does, so any rounding in a control
// affects both sides alike. If a discount of 12.34 is displayed as 12.3, it is 12.3 here and at
// the save, and the stored 12.34 is not overwritten.
void FrmCust_save::RememberShown()
{
    const MasterRecord now = Record();
    m_shown = WrittenValues(now);
    m_shownBaseBuy = money(VbVal(now.value(QStringLiteral("cust_base_buy"))));
    m_shownBaseSale = money(VbVal(now.value(QStringLiteral("cust_base_sale"))));
}

// The box shows only the name of the group, or text typed to search for one. The code lives in its
// "tag" property, and an empty result means that no group is set.
QString FrmCust_save::GroupTagCode() const
{
    const int code = htField(44)->property("tag").toInt();
    return code > 0 ? QString::number(code) : QString();
}

// The single place where the code and the name of the group are set together. A code of 0 or less
// removes the property and empties the box. Code 1 is shown as "미지정", whatever name the table has
// for it.
void FrmCust_save::SetGroup(int code)
{
    HCText* g = htField(44);
    g->setProperty("tag", code > 0 ? QVariant(code) : QVariant());
    if (code <= 0) {
        g->SetText(QString());
        return;
    }
    const QString name = MasterData::Value(QStringLiteral("SELECT name FROM custgroup WHERE code = ?"), {code});
    g->SetText(code == 1 ? QStringLiteral("미지정") : name);
}

// Adds to the record what the text boxes do not hold, the reverse of ShowExtra. It runs for the
// snapshot as well as for the save, so a value has to come out the same both times when nothing
// was touched.
void FrmCust_save::ExtraColumns(MasterRecord& r) const
{
    // The typed password leaves the record here; RecSave reads box 21 itself and stores a hash.
    r.remove(QStringLiteral("loginpwd"));
    // Letters of the order ID are capitals, however they reached the box.
    r.insert(QStringLiteral("loginid"), r.value(QStringLiteral("loginid")).toUpper());

    r.insert(QStringLiteral("ocode"), m_cmbBPlace->Text2());
    // The lists give -1 when they could not show the stored value. The snapshot then holds -1 too,
    // so an edit does not write it.
    r.insert(QStringLiteral("part"), QString::number(m_cmbField->ListIndex()));
    r.insert(QStringLiteral("taxmode"), QString::number(m_cmbVATType->ListIndex()));
    r.insert(QStringLiteral("prnmisu"), QString::number(m_cmbMiSu->ListIndex()));
    r.insert(QStringLiteral("whatcode"), QString::number(m_cmbWhatCode->ListIndex()));
    r.insert(QStringLiteral("multypriceno"), QString::number(std::max(0, m_cmbMultyPrice->ListIndex())));
    r.insert(QStringLiteral("hidden"), m_chkHidden->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    r.insert(QStringLiteral("maketype"), m_chkOutMake->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    r.insert(QStringLiteral("frontpack"), m_chkFront->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The stop is asked first and so wins if both boxes are checked.
    r.insert(QStringLiteral("salestop"), m_chkSaleStop->isChecked()    ? QStringLiteral("1")
                                         : m_chkFreeLimit->isChecked() ? QStringLiteral("2")
                                                                       : QStringLiteral("0"));
    r.insert(QStringLiteral("charge"), m_fbUser->CODE());
    // rname, like ctname below, is a display name that travels with the record; neither is in
    // writtenColumns, so they are not written to the customer table.
    r.insert(QStringLiteral("rname"), m_fbUser->Text());
    r.insert(QStringLiteral("c_trader"), m_fbUser1->CODE());
    r.insert(QStringLiteral("c_carrier"), m_fbUser2->CODE());
    const QString g = GroupTagCode();
    // A customer without a group is stored under code 1, which SetGroup shows as unassigned.
    r.insert(QStringLiteral("gcode"), g.isEmpty() ? QStringLiteral("1") : g);
    const int t = m_cboGroup->currentIndex();
    r.insert(QStringLiteral("c_custtype"), t < 0 ? QStringLiteral("-1") : m_cboGroup->itemData(t).toString());
    r.insert(QStringLiteral("ctname"), t < 0 ? QString() : m_cboGroup->itemText(t));
    r.insert(QStringLiteral("emaildomain"), m_cmbMailDomain->currentText().remove(QLatin1Char('@')));
    r.insert(QStringLiteral("note"), m_txtBigo->toPlainText());
    r.insert(QStringLiteral("opendate"), dateOrNone(m_hdField[0]->Text()));
    r.insert(QStringLiteral("closedate"), dateOrNone(m_hdField[1]->Text()));
    r.insert(QStringLiteral("contractdate"), m_hdField[2]->Text());
}

// Repeats the side rules at the first show, because cmbField_Click leaves out the colouring for a
// buyer while the window has not been shown.
void FrmCust_save::FirstShown() { cmbField_Click(); }

// The base may refuse to close, and then the telephone dialog has to live on. Otherwise it is
// unloaded once and its pointer cleared, so a second unload finds nothing to do.
void FrmCust_save::Form_Unload(int* cancel)
{
    MasterEditorForm::Form_Unload(cancel);
    if (*cancel)
        return;
    if (m_addTel) {
        m_addTel->Unload(UnloadByApp);
        m_addTel = nullptr;
    }
}

// ---------------------------------------------------------------- field rules

bool FrmCust_save::eventFilter(QObject* o, QEvent* e)
{
    // Leaving a field runs its rule, but switching to another window or opening a menu does not
    // count as leaving. The event still goes on to the base in each case.
    if (e->type() == QEvent::FocusOut && IsLoaded()) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            for (int i : {1, 3, 6, 16})
                if (o == htField(i)->txtBox()) {
                    Guarded("htField_Validate", [this, i] { FieldValidate(i); });
                    break;
                }
    }
    return MasterEditorForm::eventFilter(o, e);
}

// Carries a changed field over to the fields that depend on it. The registration number is handled
// first because it is checked on each exit, even when it did not change.
void FrmCust_save::FieldValidate(int index)
{
    if (index == 6) {
        htField_LostFocusSn();
        return;
    }
    if (!htField(index)->bChanged())
        return;
    if (index == 1) {
        // The short name and the recipient are filled from the company name only while the short
        // name is blank, so a later correction of the company name does not overwrite them.
        if (htField(16)->Text().trimmed().isEmpty()) {
            htField(16)->SetText(modMy_Function::RemoveCorpMark(htField(1)->Text()));
            htField(41)->SetText(htField(1)->Text());
        }
    } else if (index == 3) {
        // The main telephone number becomes the recipient's number, replacing the one there, and
        // is formatted on the way.
        htField(42)->SetText(htField(42)->FormatTelNo(htField(3)->Text()));
    } else if (index == 16) {
        htField(41)->SetText(htField(16)->Text());
    }
}

// Accepts a resident or a business number, puts in the hyphens, and sends the user back for
// anything else. An empty field is allowed. RecSave checks the number again, since the field can
// still be left as it is.
void FrmCust_save::htField_LostFocusSn()
{
    HCText* sn = htField(6);
    QString t = sn->Text();
    if (t.isEmpty())
        return;
    if (modVerifyRule::IDNo_Check(t)) {
        // Thirteen characters mean that no hyphen was typed: 1234561234567 becomes 123456-1234567.
        // With its hyphen the number has fourteen and is left alone.
        if (t.size() == 13)
            sn->SetText(t.left(6).trimmed() + QLatin1Char('-') + t.right(7).trimmed());
        return;
    }
    if (modVerifyRule::BizNo_Check(t)) {
        // Hyphens go first so that the cuts fall right: both 1234567890 and 123-45-67890 end up as
        // 123-45-67890.
        t.remove(QLatin1Char('-'));
        sn->SetText(t.left(3) + QLatin1Char('-') + t.mid(3, 2) + QLatin1Char('-') + t.right(5));
        return;
    }
    modMsgBox::MsgInfo(QStringLiteral("유효한 주민등록번호 또는 사업자등록 번호가 아닙니다."));
    sn->txtBox()->setFocus();
}

// Checks a code typed by hand for a new customer; on an edit or with automatic numbering it passes
// at once. A code shorter than 8 may be filled up by GetNextCode, and answering No keeps it. A
// code of full length must not exist yet. RecSave counts once more before the insert, which also
// covers the short ones.
bool FrmCust_save::ValidateCode()
{
    HCText* code = htField(0);
    if (Mode() != 1 || (chkAutoCode() && chkAutoCode()->isChecked()) || m_validating)
        return true;
    // The message boxes below take the focus and could start this check again; the flag lets such
    // a nested call pass.
    m_validating = true;
    bool ok = true;
    const QString t = code->Text();
    if (!t.isEmpty() && t.size() < 8) {
        if (modMsgBox::MsgYesNo(QStringLiteral("코드는 8자리를 사용하길 권장합니다. 나머지를 자동으로 채울까요?"),
                                QString(), false) == modMsgBox::AnsYes)
            code->SetText(modMySQL_Func::GetNextCode(QStringLiteral("customer"), QStringLiteral("code"), 8, t, QString()));
    } else if (!t.isEmpty() &&
               MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM customer WHERE code = ?"), {t}).toInt() > 0) {
        modMsgBox::MsgInfo(QStringLiteral("『") + t + QStringLiteral("』는 이미 존재하는 코드입니다."));
        code->txtBox()->setFocus();
        ok = false;
    }
    m_validating = false;
    return ok;
}

// Enter on a filled postcode without an address opens the search and moves on to the detail line.
// Otherwise it only moves the focus: from 45 to the block at 10, from 10, 27 and 30 to the
// recipient's name, and from 33 to the save button.
void FrmCust_save::PostcodeEnter(int index)
{
    if (!htField(index)->Text().isEmpty() && htField(index + 1)->Text().isEmpty()) {
        btnZipcode_Click(index);
        htField(index + 2)->txtBox()->setFocus();
        return;
    }
    if (index == 33)
        btnSave()->setFocus();
    else if (index == 45)
        htField(10)->txtBox()->setFocus();
    else
        htField(41)->txtBox()->setFocus();
}

// ---------------------------------------------------------------- side buttons

void FrmCust_save::btnZipcode_Click(int n)
{
    modMy_Function::InputZipCode(htField(n), htField(n + 1), htField(n + 2));
}

// Copies a whole block into the recipient's address: for n = 10 box 10 goes to 33, 11 to 34 and 12
// to 35. Empty boxes are copied too and clear what was there.
void FrmCust_save::btnCopy_Click(int n)
{
    for (int i = 0; i < 3; ++i)
        htField(33 + i)->SetText(htField(n + i)->Text());
}

// Unlike the address copy, an empty telephone box leaves the recipient's mobile number alone.
void FrmCust_save::btnCopyHP_Click(int n)
{
    if (!htField(n)->Text().isEmpty())
        htField(43)->SetText(htField(n)->Text());
}

void FrmCust_save::bntHelpmark_Click(int index)
{
    const QString nl = QStringLiteral("\r\n");
    if (index == 0)
        modMsgBox::MsgInfo(QStringLiteral("『한도금액』이란?") + nl + nl +
                           QStringLiteral("미수금 또는 미불금의 최대 허용 금액을 지정하여,") + nl +
                           QStringLiteral("초과시 알림과 동시에 전표작성을 할 수 없도록 하는 기능입니다.") + nl + nl +
                           QStringLiteral("단, 『거래중지』로 설정된 거래처는 금액과 상관없이 무조건 중지됩니다."));
    else
        modMsgBox::MsgInfo(QStringLiteral("『미수금 인쇄』란?") + nl + nl +
                           QStringLiteral("거래명세표 발행시 미수금란에 금액인쇄 여부를 설정합니다.") + nl + nl +
                           QStringLiteral("1. 기본설정: 인쇄시 옵션창에서 설정한 대로 적용합니다.") + nl +
                           QStringLiteral("2. 항상인쇄: 인쇄시 옵션창의 설정과 상관없이 무조건 인쇄합니다.") + nl +
                           QStringLiteral("3. 항상공란: 인쇄시 옵션창의 설정과 상관없이 무조건 인쇄하지 않고 비워둡니다."));
}

// Nothing has to be read back after the dialog, as its boxes are linked to 24 to 26 while it is
// open.
void FrmCust_save::btnTelAdd_Click()
{
    modFrmCtrl::MoveFormByCtrl(m_addTel, m_btnTelAdd, 1, 3);
    m_addTel->ShowModal(this);
    htField(4)->txtBox()->setFocus();
}

// Lets the user pick a group from those whose name contains the typed text. The pick comes back
// through the global g_iGCode, which is set to 0 first so that an earlier pick is not taken for a
// new one. Code 1, the unassigned group, is left out of the list.
void FrmCust_save::btnGroup_Click()
{
    g_iGCode = 0;
    auto* picker = new frmCommSprEdit2;
    picker->Load();
    picker->SetFormMode(this, QStringLiteral("거래처 그룹/지역 관리"), QStringLiteral("custgroup"), QStringLiteral("code"),
                        QStringLiteral("name"),
                        QStringLiteral("code > 1 AND name LIKE '%") + modMySQL_Func::EscapeSqlText(htField(44)->Text()) +
                            QStringLiteral("%'"));
    // The picker may already be unloaded after SetFormMode or after the modal run, so it is asked
    // before each use.
    if (picker->IsLoaded())
        picker->ShowModal(this);
    if (picker->IsLoaded())
        picker->Unload();
    if (g_iGCode != 0)
        SetGroup(g_iGCode);
    else if (GroupTagCode().isEmpty())
        htField(44)->SetText(QString());
    modMy_Function::SetFocusSafe(htField(13)->txtBox());
}

// The types can be changed in the editor opened here, so the list is filled again afterwards. The
// selection is restored by code and not by position, since an added or removed type may shift the
// others.
void FrmCust_save::btnGroup2_Click()
{
    const int t = m_cboGroup->currentIndex();
    const long remembered = t < 0 ? -1 : m_cboGroup->itemData(t).toLongLong();
    auto* ed = new frmCommSprEdit;
    ed->Load();
    ed->SetFormMode(QStringLiteral("거래처 유형 관리"), QStringLiteral("custtype"), QStringLiteral("code"),
                    QStringLiteral("name"), QStringLiteral("code > 1"));
    ed->ShowModal(this);
    if (ed->IsLoaded())
        ed->Unload();
    modMain::FillCustTypeCombo(m_cboGroup, 0, false);
    for (int i = 0; i < m_cboGroup->count(); ++i)
        if (m_cboGroup->itemData(i).toLongLong() == remembered) {
            m_cboGroup->setCurrentIndex(i);
            break;
        }
}

// ---------------------------------------------------------------- save

bool FrmCust_save::BeforeSave()
{
    // A text that came in other than by typing (a name handed over by the
    // window that opened the editor) is refused whole, naming its character,
    // never stored with "?" in its place.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!StorableText::Accept(box->text())) {
            box->setFocus();
            return false;
        }
    if (!StorableText::Accept(m_txtBigo->toPlainText())) {
        m_txtBigo->setFocus();
        return false;
    }
    // Only a new code is turned into capitals. On an edit the code is the key that finds the row
    // and has to stay as stored.
    if (Mode() == 1)
        htField(0)->SetText(htField(0)->Text().toUpper());
    // A name without a code means that the lookup was never completed; saved like this, the
    // customer would lose its member of staff.
    if (!m_fbUser->Text().isEmpty() && m_fbUser->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("담당자 입력후 엔터를 치지 않아 코드를 알수 없습니다.\r\n"
                                          "담당자에서 엔터를 치세요."));
        m_fbUser->txtName()->setFocus();
        return false;
    }
    // The price chain takes the rate off the list price: above 100 % the
    // price turns negative, below 0 it is a surcharge no one meant.
    const double dc = VbVal(htField(9)->Text());
    // Both ends are allowed: 0 leaves the price as it is and 100 brings it to nothing.
    if (dc < 0 || dc > 100) {
        modMsgBox::MsgInfo(QStringLiteral("할인율은 0에서 100(%) 사이로 입력하세요."));
        htField(9)->txtBox()->setFocus();
        htField(9)->txtBox()->selectAll();
        return false;
    }
    // The short name falls back on the company name without its company mark. A name made up of
    // the mark alone would leave nothing, and the full name is used then.
    if (htField(16)->Text().trimmed().isEmpty()) {
        const QString bare = modMy_Function::RemoveCorpMark(htField(1)->Text()).trimmed();
        htField(16)->SetText(bare.isEmpty() ? htField(1)->Text() : bare);
    }
    return true;
}

// The text already in the code box is handed on as the start of the new number, as in
// ValidateCode.
QString FrmCust_save::NextCode()
{
    return modMySQL_Func::GetNextCode(QStringLiteral("customer"), QStringLiteral("code"), 8, htField(0)->Text(),
                                      QString());
}

// The method is looked up by name at run time, so the caller has to offer SyncUpdateCust with
// exactly these two parameter types. It is told the mode so that it can tell a new customer from a
// changed one.
void FrmCust_save::AfterSave()
{
    if (m_byName)
        QMetaObject::invokeMethod(m_byName, "SyncUpdateCust", Q_ARG(QWidget*, this), Q_ARG(int, Mode()));
}

// Only a number drawn automatically is cleared; a code typed by hand stays for the user to
// correct.
void FrmCust_save::SaveFailed()
{
    // A new number is drawn at the next attempt.
    if (Mode() == 1 && chkAutoCode() && chkAutoCode()->isChecked())
        htField(0)->SetText(QString());
}

// Adds a difference to the month balances of a customer, in all months or from sYYYYMM on. The
// amounts are changes and not new totals: raising an opening from 1000 to 1500 passes 500. Two
// zeros return true without a statement, and an update that matches no row is not a failure.
bool FrmCust_save::UpdateCustBase(const QString& sCCode, double fBuy, double fSale, const QString& sYYYYMM)
{
    if (fBuy == 0 && fSale == 0)
        return true;
    QString sql = QStringLiteral("UPDATE cust_base SET baln_buy = baln_buy + ?, baln_sale = baln_sale + ? WHERE ccode = ?");
    MasterValues v{fBuy, fSale, sCCode};
    if (!sYYYYMM.isEmpty()) {
        sql += QStringLiteral(" AND yyyymm >= ?");
        v << sYYYYMM;
    }
    SqlTransaction tx;
    const bool ok = MasterData::Execute(tx, sql, v) != MasterData::Outcome::Failed;
    return tx.Commit() && ok;
}

// Compares three states for each column: what the window shows now, what it showed after loading,
// and what the database holds. Done means written. NoChange means that the row is gone or the
// update changed nothing. Failed together with m_stale means that another user changed a value
// this save would overwrite. FOR UPDATE locks the row, so it cannot change between the comparison
// and the update.
MasterData::Outcome FrmCust_save::UpdateChanged(SqlTransaction& tx, const QString& code, const MasterValues& vals,
                                                 const QString& pwd, double baseBuy, double baseSale)
{
    // Only what the user changed is written, and only over what the window
    // loaded: a purge or another workstation may have moved the rest since.
    const QList<Written>& w = writtenColumns();
    QStringList names;
    for (const Written& c : w)
        names << quoted(c.column);
    const SqlResult s = MasterData::Read(tx, QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
                                     QStringLiteral(", cust_base_buy, cust_base_sale, loginpwd FROM customer "
                                                    "WHERE code = ? FOR UPDATE"),
                                 {code});
    if (!s.Ok())
        return MasterData::Outcome::Failed;
    if (s.Empty())
        return MasterData::Outcome::NoChange;
    const SqlRow stored = s.Row(0);
    // sets and v grow together: each "?" added to one needs its value added to the other at the
    // same point, and the code for WHERE comes last.
    QStringList sets;
    MasterValues v;
    for (int i = 0; i < w.size(); ++i) {
        // Typed is what the control shows unlike at the load; a value it
        // could not show is then still the stored one and is not written.
        if (i < m_shown.size() && same(w[i].kind, vals[i], m_shown[i]))
            continue;
        // Say a telephone was loaded as A and the user typed B. If the row still holds A, B is
        // written; if it now holds C, the save is stale. Without typing, the C of the other user
        // simply stays.
        const QVariant loaded = valueOf(w[i].kind, m_stored.value(w[i].column));
        if (!same(w[i].kind, valueOf(w[i].kind, stored.Text(i)), loaded))
            m_stale = true;
        sets << quoted(w[i].column) + QStringLiteral(" = ?");
        v << vals[i];
    }
    // pwd equals the loaded hash unless a password was typed or the order ID was removed. The
    // stored hash stands two places after the first opening balance, hence size + 2.
    if (pwd != m_loadedPwd) {
        if (stored.Text(int(w.size()) + 2) != m_loadedPwd)
            m_stale = true;
        sets << QStringLiteral("loginpwd = ?");
        v << pwd;
    }
    // A changed opening moves the current balance by the same difference.
    const struct {
        const char* side;
        double typed, loaded;
    } openings[] = {{"buy", baseBuy, m_fBaseBuy}, {"sale", baseSale, m_fBaseSale}};
    // k is also the offset in the row: the buying opening comes right after the listed columns and
    // the selling opening follows it.
    for (int k = 0; k < 2; ++k) {
        const auto& b = openings[k];
        if (money(b.typed) == b.loaded)
            continue;
        if (money(stored.Num(int(w.size()) + k)) != b.loaded)
            m_stale = true;
        const QString side = QString::fromLatin1(b.side);
        // The current balance has to be set first: MySQL works through the assignments from left
        // to right, and the formula needs the old opening. With a balance of 4000 and an opening
        // raised from 1000 to 1500 it gives 4000 - 1000 + 1500 = 4500. Both parts take the typed
        // amount, so it is added to v twice.
        sets << QStringLiteral("curn_baln_%1 = curn_baln_%1 - cust_base_%1 + ?").arg(side)
             << QStringLiteral("cust_base_%1 = ?").arg(side);
        v << b.typed << b.typed;
    }
    // Tested after all columns and before the statement, so one stale value holds back the whole
    // update.
    if (m_stale)
        return MasterData::Outcome::Failed;
    // The time is part of each update, so the SET list is never empty, even when no column was
    // typed.
    sets << QStringLiteral("lastmodify = ?");
    v << now() << code;
    return MasterData::Execute(
        tx, QStringLiteral("UPDATE customer SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE code = ?"), v);
}

// Runs the checks, writes within a transaction and then makes the written values the new starting
// point. The questions about names and the order ID come before the transaction opens, so no row
// is locked while they wait for an answer. The result is true only after the commit counts as
// kept.
bool FrmCust_save::RecSave()
{
    const MasterRecord rec = Record();
    const QString code = rec.value(QStringLiteral("code"));
    const bool insert = Mode() == 1;

    // Names are asked about within the logged-in site.
    auto usedInSite = [&](const QString& column, const QString& value, const QString& label) {
        // True means that the user declined, so the save stops. On an edit the customer's own code
        // is left out, or each record would clash with itself. The column name goes into the
        // statement as it is; both calls pass a fixed one.
        QString sql = QStringLiteral("SELECT COUNT(*) FROM customer WHERE ") + column + QStringLiteral(" = ? AND ocode = ?");
        MasterValues v{value, int(modMain::CurSiteCode)};
        if (!insert) {
            sql += QStringLiteral(" AND code <> ?");
            v << code;
        }
        if (MasterData::Value(sql, v).toInt() == 0)
            return false;
        return modMsgBox::MsgYesNo(QStringLiteral("『") + value + QStringLiteral("』는 이미 등록된 ") + label +
                                       QStringLiteral("입니다.\r\n\r\n그래도, 등록하시겠습니까?"),
                                   QStringLiteral("동일 ") + label + QStringLiteral(" 발견"), false) != modMsgBox::AnsYes;
    };
    if (usedInSite(QStringLiteral("compname"), rec.value(QStringLiteral("compname")), QStringLiteral("상호명")) ||
        usedInSite(QStringLiteral("compalias"), rec.value(QStringLiteral("compalias")), QStringLiteral("약칭")))
        return false;
    m_cmbMailDomain->setEditText(rec.value(QStringLiteral("emaildomain")));

    const QString loginId = rec.value(QStringLiteral("loginid"));
    if (!loginId.isEmpty()) {
        // Unlike the names, the order ID must be unique across all sites, and the user cannot
        // override the refusal.
        QString sql = QStringLiteral("SELECT COUNT(*) FROM customer WHERE loginid = ?");
        MasterValues v{loginId};
        if (!insert) {
            sql += QStringLiteral(" AND code <> ?");
            v << code;
        }
        if (MasterData::Value(sql, v).toInt() > 0) {
            modMsgBox::MsgInfo(QStringLiteral("주문ID『") + loginId + QStringLiteral("』은(는) 이미 존재합니다."));
            htField(19)->txtBox()->setFocus();
            return false;
        }
    }
    // An invalid registration number left in the field is not stored.
    const QString sn = rec.value(QStringLiteral("compsn"));
    if (!sn.isEmpty() && !modVerifyRule::IDNo_Check(sn) && !modVerifyRule::BizNo_Check(sn)) {
        modMsgBox::MsgInfo(QStringLiteral("유효한 주민등록번호 또는 사업자등록 번호가 아닙니다."));
        htField(6)->txtBox()->setFocus();
        return false;
    }

    // Say an opening of 100.25 is displayed as 100. Reading 100 again equals m_shownBaseBuy, so
    // the loaded 100.25 is put back and the difference below is 0. Without this step each save
    // would cut the decimals off.
    double baseBuy = money(VbVal(rec.value(QStringLiteral("cust_base_buy"))));
    double baseSale = money(VbVal(rec.value(QStringLiteral("cust_base_sale"))));
    // An opening shown as loaded is not typed: the stored one stays.
    if (!insert && baseBuy == m_shownBaseBuy)
        baseBuy = m_fBaseBuy;
    if (!insert && baseSale == m_shownBaseSale)
        baseSale = m_fBaseSale;
    const double chgBuy = money(baseBuy - m_fBaseBuy), chgSale = money(baseSale - m_fBaseSale);

    // The order password: a salted hash; without an order ID there is none.
    const QString typedPwd = htField(21)->Text();
    // An empty box keeps the hash that was loaded, which makes sense only on an edit, so a new
    // customer gets none. Clearing the order ID empties the hash, and UpdateChanged sees that as a
    // change and writes it.
    QString pwd = typedPwd.isEmpty() ? m_loadedPwd : LoginPassword::Hash(typedPwd);
    if (insert && typedPwd.isEmpty())
        pwd.clear();
    if (loginId.isEmpty())
        pwd.clear();

    // Columns written from the window, in the order of the statement.
    QStringList cols;
    for (const Written& w : writtenColumns())
        cols << quoted(w.column);
    // Same order as cols above; the insert relies on the two lists staying in step.
    MasterValues vals = WrittenValues(rec);
    // Reset for each attempt, because UpdateChanged only ever sets it to true.
    m_stale = false;
    SqlTransaction tx;
    MasterData::Outcome o;
    if (insert) {
        cols << QStringLiteral("loginpwd") << QStringLiteral("lastmodify");
        vals << pwd << now();
        // Asked again right before the insert, as another workstation may have taken the code
        // since it was entered. Nothing has been written at this point, so leaving needs no
        // rollback call.
        if (MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM customer WHERE code = ?"), {code}).toInt() > 0) {
            modMsgBox::MsgInfo(QStringLiteral("『") + code + QStringLiteral("』는 이미 존재하는 코드입니다."));
            return false;
        }
        cols << QStringLiteral("code") << QStringLiteral("regdate") << QStringLiteral("cust_base_buy")
             << QStringLiteral("cust_base_sale") << QStringLiteral("curn_baln_buy") << QStringLiteral("curn_baln_sale");
        // The values follow the column names just added. The openings appear twice because a new
        // customer has no postings yet, so its current balances equal them.
        vals << code << today() << baseBuy << baseSale << baseBuy << baseSale;
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        // A new customer gets a base in every month: while a closing builds
        // months it would miss those, so it meets the closing as an opening does.
        o = JobGuard::MeetClosingOfEveryMonth(tx)
                ? MasterData::Execute(tx,
                                      QStringLiteral("INSERT INTO customer (") + cols.join(QStringLiteral(", ")) +
                                          QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                      vals)
                : MasterData::Outcome::Failed;
        // CreateCustBase gives no result that is used here, so a failure inside it is read from
        // the transaction.
        if (o == MasterData::Outcome::Done) {
            modMain_SQL_Trans::CreateCustBase(code, baseBuy, baseSale);
            if (tx.Failed())
                o = MasterData::Outcome::Failed;
        }
    } else {
        // A changed opening moves every month base: it meets a month-end
        // closing as a posting dated in the first open month does, so a
        // closing never builds its bases without it.
        o = (chgBuy == 0 && chgSale == 0) || JobGuard::MeetClosingOfEveryMonth(tx) ? MasterData::Outcome::Done
                                                                         : MasterData::Outcome::Failed;
        // Each step runs only if the one before gave Done: first the meeting with the closing,
        // then the customer row, then its month balances. A missing row therefore never leads to
        // changed months.
        if (o == MasterData::Outcome::Done)
            o = UpdateChanged(tx, code, vals, pwd, baseBuy, baseSale);
        if (o == MasterData::Outcome::Done && !UpdateCustBase(code, chgBuy, chgSale, QString()))
            o = MasterData::Outcome::Failed;
    }
    if (m_stale) {
        // Nothing is written over what another workstation stored: the
        // window shows the record as it stands now.
        tx.Rollback();
        // By now the rollback has released the row, so nobody waits on the message. DispRec then
        // loads the record afresh, which replaces what was typed in the window.
        ChangedElsewhere::Tell();
        DispRec(code);
        return false;
    }
    if (o != MasterData::Outcome::Done) {
        // A closing's refusal is told in its own words by the rollback.
        const bool closing = JobGuard::Told(tx);
        // The reason is read from the transaction before it is rolled back; the check just below
        // then avoids a second message.
        tx.Rollback();
        if (closing)
            return false;
        // NoChange has two causes, an update that changed nothing and a customer that is gone; the
        // count decides which message fits.
        if (o == MasterData::Outcome::NoChange)
            modMsgBox::MsgInfo(
                MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM customer WHERE code = ?"), {code}).toInt() > 0
                    ? QStringLiteral("수정된 내용이 없습니다.")
                    : QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
        else
            modMsgBox::MsgInfo(kNoSave);
        return false;
    }
    // If the reply was lost, an insert counts as kept when its code is now in the table. For an
    // edit the row was there before and proves nothing, so an unknown result is reported as a
    // failure.
    const SqlResult c = tx.CommitResult();
    // A lost reply to the commit: the row tells whether it was kept.
    if (!c.Ok() && !(c.Unknown() && insert &&
                     MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM customer WHERE code = ?"), {code}).toInt() > 0)) {
        modMsgBox::MsgInfo(kNoSave);
        return false;
    }

    // A side the list could not show, and left so, is still the stored one.
    int part = int(VbVal(rec.value(QStringLiteral("part"))));
    if (!insert && m_cmbField->ListIndex() < 0)
        part = m_nLoadedPart;
    // Asked only when the customer now has one side. Changing to supplier, 0, looks for sales and
    // receipts; changing to buyer, 1, looks for purchases and payments. The save is already
    // committed, so this is a warning and cannot undo it.
    if (!insert && part != m_nLoadedPart && part != 2) {
        const QStringList tables = part == 0 ? QStringList{QStringLiteral("sale"), QStringLiteral("receive")}
                                             : QStringList{QStringLiteral("buy"), QStringLiteral("payment")};
        int n = 0;
        for (const QString& t : tables)
            n += MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM ") + t + QStringLiteral(" WHERE ccode = ?"), {code})
                     .toInt();
        if (n > 0)
            modMsgBox::MsgInfo(QStringLiteral("이전 거래구분으로 등록한 ") +
                               (part == 0 ? QStringLiteral("매출/입금") : QStringLiteral("매입/출금")) +
                               QStringLiteral("전표자료가 존재합니다.\r\n삭제하지 않을 경우 잔액이 맞지 않습니다."));
    }
    // On an edit only the difference is added, because the boxes hold current balances that
    // include postings. A new customer has none, so the openings are taken over as they are.
    if (!insert) {
        htField(17)->SetText(QString::number(VbVal(htField(17)->Text()) + chgBuy, 'f', 4));
        htField(20)->SetText(QString::number(VbVal(htField(20)->Text()) + chgSale, 'f', 4));
    } else {
        htField(17)->SetText(QString::number(baseBuy, 'f', 4));
        htField(20)->SetText(QString::number(baseSale, 'f', 4));
    }
    // What is stored now is what the next save starts from: a column
    // written takes what its control shows, the others stay as loaded.
    const QList<Written>& w = writtenColumns();
    for (int i = 0; i < w.size(); ++i)
        if (insert || i >= m_shown.size() || !same(w[i].kind, vals[i], m_shown[i]))
            m_stored.insert(w[i].column, vals[i].toString());
    // Without this a second save in the same window would compare with the old state, find the
    // same columns changed again, and meet its own values in the database as those of someone
    // else.
    m_shown = vals;
    // Read from the boxes and not from baseBuy and baseSale, since a box may show fewer decimals
    // than the amount kept.
    m_shownBaseBuy = money(VbVal(htField(15)->Text()));
    m_shownBaseSale = money(VbVal(htField(18)->Text()));
    m_fBaseBuy = baseBuy;
    m_fBaseSale = baseSale;
    m_nLoadedPart = part;
    // The hash just stored becomes the one the next save expects to find in the table.
    m_loadedPwd = pwd;
    return true;
}
