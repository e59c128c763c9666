/*
 * Brings the rows of a spreadsheet into the product or the customer tables. ImportFrame drives the
 * work through three hooks: requireFields tests the field choice, prepare reads the default class
 * and the stock lock, and the pass then runs over the rows, either checking them or storing them.
 * Product rows are gathered into groups that share a transaction and fall back to one transaction
 * per row when a group fails; customer rows have one each. The last class text and its code are
 * cached in members across rows, so a rollback has to put that cache back, and m_stop carries the
 * reason for ending a product pass early.
 */
#include "import/FrmTool_ImpData.h"
#include "core/db/CommonOptions.h"
#include "import/ImportFrame.h"
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "masters/OpeningStock.h"
#include "masters/ProdClassTree.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modMy_Function.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

namespace {
// Stored rows of a product import that share one transaction.
constexpr int kProductGroup = 200;
const QString kProduct = QStringLiteral("product_m");
const QString kCustomer = QStringLiteral("customer");
const QString kSaveFailed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
const QString kDefaultClassName = QStringLiteral("기본 소분류");
// The class a firm without classes gets at its first product import.
const QString kUnclassified = QStringLiteral("미분류");

// Fields are addressed by position through pName, pNorm and so on, so the order of these captions
// has to agree with those indices.
QStringList productCaptions()
{
    QStringList l{QStringLiteral("상품명:"), QStringLiteral("규격:"), QStringLiteral("바코드:"), QStringLiteral("분류명:"),
                  QStringLiteral("매입가:"), QStringLiteral("매출가:"), QStringLiteral("기초재고:"), QStringLiteral("비고:"),
                  QStringLiteral("단위:"), QStringLiteral("부가세(0=면세,1=과세):"), QStringLiteral("적정재고량(최소):"),
                  QStringLiteral("제품구분:"), QStringLiteral("관리코드:"), QStringLiteral("상품코드:"), QStringLiteral("내품수량:"),
                  QStringLiteral("재고관리:"), QStringLiteral("기준입고가:")};
    // The ten price captions stay together because the import reads them as pMulti1 + 0 to pMulti1
    // + 9.
    for (int k = 1; k <= 10; ++k)
        l << QStringLiteral("다중단가%1:").arg(k);
    l << QStringLiteral("적정재고량(최대):");
    return l;
}

// As with the products, the position of a caption is the index (cName, cCeo and so on) by which
// the import asks for the field.
QStringList customerCaptions()
{
    return {QStringLiteral("상호:"), QStringLiteral("대표자:"), QStringLiteral("사업자번호:"), QStringLiteral("전화:"),
            QStringLiteral("핸드폰:"), QStringLiteral("팩스:"), QStringLiteral("주소:"), QStringLiteral("번지:"),
            QStringLiteral("우편번호:"), QStringLiteral("업태:"), QStringLiteral("종목:"), QStringLiteral("거래구분:"),
            QStringLiteral("이메일:"), QStringLiteral("기초잔액:"), QStringLiteral("코드:"), QStringLiteral("비고:"),
            QStringLiteral("그룹:"), QStringLiteral("메모:"), QStringLiteral("약칭명:")};
}

QString now() { return Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
QString today() { return Clock::Today().toString(QStringLiteral("yyyy-MM-dd")); }

// A code over 6 bytes stops the pass.
bool codeTooLong(ImportFrame* f, const QString& code, int row)
{
    // The length is in bytes, so 123456 passes and 1234567 does not. An empty code passes too and
    // is given a number when its row is stored.
    if (modString::LenByte(code) <= 6)
        return false;
    // This only writes the log; ending the row loop is left to the caller, which breaks when true
    // comes back.
    f->AppendLog(QStringLiteral("%1행의 코드 길이가 너무 길어 가져오기 작업이 중단됩니다.(최대 6자)").arg(ImportFrame::SheetRow(row)));
    return true;
}

// Asks before importing into a table that already holds data; what comes
// with its own subject particle ("상품이", "거래처가").
bool askAlreadyThere(const QString& what)
{
    // Any answer other than yes counts as a refusal, and the caller then leaves before it has
    // written anything.
    return modMsgBox::MsgYesNo(QStringLiteral("이미 %1 입력되어 있습니다.\n\n동일한 %1 중복생성 될 수 있습니다.\n\n그래도, 가져오기 하시겠습니까?")
                                   .arg(what),
                               {}, false) == modMsgBox::AnsYes;
}

}

// Both field sets are built once and stay alive; switching the data type only changes which one is
// shown and active. The signals are connected last, so that filling the controls runs no handler.
FrmTool_ImpData::FrmTool_ImpData(QWidget* parent) : TaskForm(QStringLiteral("FrmTool_ImpData"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("자료 가져오기"));
    m_frame = new ImportFrame(this, QStringLiteral("DataImp"));
    m_setProd = m_frame->AddFieldSet(QStringLiteral("cmbColumn"), QStringLiteral("lblCol1"), productCaptions());
    m_setCust = m_frame->AddFieldSet(QStringLiteral("cmbColumn2"), QStringLiteral("lblCol2"), customerCaptions());
    m_frame->Combo(m_setProd, pKind)->setToolTip(QStringLiteral("(0=완제품,1=반제품,2=원재료)"));
    m_frame->Combo(m_setProd, pManage)->setToolTip(QStringLiteral("(0=관리안함,1=관리함)"));
    m_frame->Combo(m_setCust, cPart)->setToolTip(QStringLiteral("(0=매입,1=매출(기본값),2=매입매출)"));

    auto* root = new QHBoxLayout(this);
    m_frame->LayOutLeft(root);

    auto* right = new QVBoxLayout;
    auto* typeBox = new QGroupBox(QStringLiteral("자료구분"), this);
    auto* tl = new QHBoxLayout(typeBox);
    m_opt[0] = new QRadioButton(QStringLiteral("상품"), typeBox);
    m_opt[1] = new QRadioButton(QStringLiteral("거래처"), typeBox);
    for (int i = 0; i < 2; ++i) {
        m_opt[i]->setObjectName(QStringLiteral("optDataType%1").arg(i));
        tl->addWidget(m_opt[i]);
    }
    // Checked before toggled is connected, so no handler runs here; the direct call at the end of
    // the constructor applies the choice.
    m_opt[0]->setChecked(true);
    right->addWidget(typeBox);
    auto* editRow = new QHBoxLayout;
    m_lblEditMode = new QLabel(QStringLiteral("*동일코드 발견시"), this);
    m_cmbEditMode = new QComboBox(this);
    m_cmbEditMode->setObjectName(QStringLiteral("cmbEditMode"));
    m_cmbEditMode->addItems({QStringLiteral("건너뛰기"), QStringLiteral("덮어쓰기")});
    editRow->addWidget(m_lblEditMode);
    editRow->addWidget(m_cmbEditMode, 1);
    right->addLayout(editRow);
    right->addWidget(m_frame->FieldFrame(m_setProd), 1);
    right->addWidget(m_frame->FieldFrame(m_setCust), 1);
    m_vatRow = new QWidget(this);
    auto* vl = new QHBoxLayout(m_vatRow);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->addWidget(new QLabel(QStringLiteral("부가세:"), m_vatRow));
    m_cmbVAT = new QComboBox(m_vatRow);
    m_cmbVAT->setObjectName(QStringLiteral("cmbVATType"));
    // The order matters: the index of the chosen entry is what goes into the taxmode column of
    // each imported customer.
    m_cmbVAT->addItems({QStringLiteral("0 계산안함"), QStringLiteral("1 부가세포함"), QStringLiteral("2 부가세별도")});
    // Starts with nothing chosen, which lets requireFields tell a deliberate choice of entry 0
    // from no choice at all.
    m_cmbVAT->setCurrentIndex(-1);
    vl->addWidget(m_cmbVAT, 1);
    right->addWidget(m_vatRow);
    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(m_frame->btnImport());
    buttons->addWidget(close);
    right->addLayout(buttons);
    root->addLayout(right, 1);
    resize(1180, 760);

    ImportFrame::Hooks h;
    h.requireFields = [this] { return requireFields(); };
    h.prepare = [this] { prepare(); };
    // The data type is looked up when the pass runs, not when the hooks are set, so the buttons
    // can change in between. With check true the rows are only examined; with false they are
    // stored.
    h.pass = [this](bool check) {
        if (DataType() == 0)
            ImportExl_Product(check);
        else
            ImportExl_Cust(check);
    };
    h.finalMessage = QStringLiteral("가져오기가 완료되었습니다.");
    m_frame->SetHooks(h);

    // A switch toggles both buttons, one off and one on. Acting only on the one turned on runs the
    // handler once per switch.
    for (QRadioButton* o : m_opt)
        connect(o, &QRadioButton::toggled, this, [this, o](bool on) {
            if (on)
                Guarded("optDataType_Click", [this] { optDataType_Click(); });
        });
    connect(m_cmbEditMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            Slot("cmbEditMode_Click", [this] { cmbEditMode_Click(); }));
    connect(close, &QPushButton::clicked, this, [this] { Unload(); });
    optDataType_Click();
}

// Anything but a checked customer button counts as products, so the result is 0 or 1 and nothing
// else.
int FrmTool_ImpData::DataType() const { return m_opt[1]->isChecked() ? 1 : 0; }
void FrmTool_ImpData::SetDataType(int type) { m_opt[type == 1 ? 1 : 0]->setChecked(true); }

// m_loading is held while the saved settings are put into the controls, so that the handlers they
// trigger do not write the same settings back. The three length options are read here once and
// used for every row of later passes.
void FrmTool_ImpData::Form_Load()
{
    m_loading = true;
    modMain::InitFormLook(this, true);
    m_nameLen = int(CommonOptions::Number(CommonOptions::ProdNameLength));
    m_normLen = int(CommonOptions::Number(CommonOptions::ProdNormLength));
    m_code2Len = int(CommonOptions::Number(CommonOptions::ProdCode2Length));
    // A saved value other than 1 falls back to index 0, which skips existing codes rather than
    // writing over them.
    const int mode = int(VbVal(m_frame->Setting(QStringLiteral("EditMode"), QStringLiteral("0"))));
    m_cmbEditMode->setCurrentIndex(mode == 1 ? 1 : 0);
    // Called directly because setting a combo to the index it already has sends no signal, and the
    // labels would then keep their old look.
    cmbEditMode_Click();
    m_frame->LoadPathSetting();
    m_loading = false;
}

// Runs at construction as well as on a click. The setting is saved and the combos are refilled
// only once the window is visible and loaded; the visibility of the panels is set in every case.
void FrmTool_ImpData::optDataType_Click()
{
    const int type = DataType();
    if (Visible() && !m_loading) {
        m_frame->SaveSetting(QStringLiteral("DataType"), QString::number(type));
        // The set is switched before the refill because FillFieldCombos is not told which set to
        // fill.
        m_frame->SetActiveSet(type == 1 ? m_setCust : m_setProd);
        m_frame->FillFieldCombos();
    }
    m_frame->SetActiveSet(type == 1 ? m_setCust : m_setProd);
    m_frame->FieldFrame(m_setProd)->setVisible(type == 0);
    m_frame->FieldFrame(m_setCust)->setVisible(type == 1);
    m_lblEditMode->setVisible(type == 0);
    m_cmbEditMode->setVisible(type == 0);
    m_vatRow->setVisible(type == 1);
}

// Every label is first returned to normal weight and the listed ones are then made bold when
// overwriting is chosen, so going back to skipping leaves none bold.
void FrmTool_ImpData::cmbEditMode_Click()
{
    static const int written[] = {pName, pNorm, pBarcode, pBuy, pSale, pBigo, pUnit, pTax, pSafeMin,
                                  pKind, pCode2, pPackQnt, pManage, pBasePrice, pSafeMax};
    const bool over = m_cmbEditMode->currentIndex() == 1;
    for (int i = 0; i < pCount; ++i) {
        QLabel* l = m_frame->Label(m_setProd, i);
        QFont f = l->font();
        f.setBold(false);
        l->setFont(f);
    }
    if (over)
        for (int i : written) {
            QLabel* l = m_frame->Label(m_setProd, i);
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
    if (Visible() && !m_loading)
        m_frame->SaveSetting(QStringLiteral("EditMode"), QString::number(m_cmbEditMode->currentIndex()));
}

// A false result means that the user has been told what is missing. Products need only the name
// field; customers need the name field and a VAT choice, tested in that order.
bool FrmTool_ImpData::requireFields()
{
    if (DataType() == 0)
        return m_frame->RequireField(pName, QStringLiteral("상품명은 필수입니다. 필드를 지정하세요."));
    if (!m_frame->RequireField(cName, QStringLiteral("상호는 필수입니다. 필드를 지정하세요.")))
        return false;
    if (m_cmbVAT->currentIndex() < 0) {
        modMsgBox::ShowBox(QStringLiteral("부가세 계산방법을 선택하세요."), {}, modMsgBox::StyleOkOnly);
        m_cmbVAT->setFocus();
        return false;
    }
    return true;
}

// Has to run before a product pass, which relies on these three members. Customers use none of
// them.
void FrmTool_ImpData::prepare()
{
    if (DataType() != 0)
        return;
    // The smallest code at level 2 is the default for products without a class. It is empty when
    // there is no such class, and the storing pass then makes one first.
    m_defClass = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT MIN(code) FROM pclass WHERE plevel = 2"), {});
    // A class made during the import gets these leading characters followed by its own code as its
    // full path.
    m_classPrefix = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT MIN(fullpath) FROM pclass WHERE plevel = 1"), {}).left(4);
    // The lock is asked about only when an opening quantity column is assigned; otherwise it stays
    // false and no row is refused for it.
    m_openingLocked = m_frame->Assigned(pOpenQnt) && OpeningStock::QuantityLocked();
}

bool FrmTool_ImpData::makeFirstClass()
{
    // Without a small class the products would name none, and the lists,
    // which show products by class, would show none of them.
    ProdClassTree::NewClass large, middle, small;
    // The three levels depend on each other: each call fills in the fullpath from which the prefix
    // of the next level is taken. The chain ends at the first failure, and the import then stores
    // nothing.
    if (!ProdClassTree::AddClass(0, QString(), kUnclassified, large) ||
        !ProdClassTree::AddClass(1, ProdClassTree::PathPrefix(0, large.fullpath), kUnclassified, middle) ||
        !ProdClassTree::AddClass(2, ProdClassTree::PathPrefix(1, middle.fullpath), kUnclassified, small))
        return false;
    // These are the two members that prepare sets from the tables, so the rest of the pass need
    // not know that the class is new.
    m_defClass = small.code;
    m_classPrefix = ProdClassTree::PathPrefix(1, middle.fullpath);
    m_frame->AppendLog(QStringLiteral("등록된 분류가 없어 대분류, 중분류, 소분류 「%1」을(를) 만들었습니다.").arg(kUnclassified));
    return true;
}

// The checking and the storing pass share the reading and validation of each row. Questions, class
// changes and the lookup of sites and stores belong to the storing pass alone. A row joins the
// group only when RowEnds returns false for it.
void FrmTool_ImpData::ImportExl_Product(bool check)
{
    ImportFrame* f = m_frame;
    if (!check && modMySQL_Func::GetRecordCount(QStringLiteral("product_m")) > 1 && !askAlreadyThere(QStringLiteral("상품이")))
        return;
    // Comes after the question, so that a declined import leaves no new class behind.
    if (!check && m_defClass.isEmpty() && !makeFirstClass())
        return;
    const ImportFrame::Range range = f->BeginPass();
    const bool overwrite = m_cmbEditMode->currentIndex() == 1;
    const bool classMapped = f->Assigned(pClass);

    // While class 0001 still has its default name, it takes the first class name found in the
    // sheet. With class cells empty, A, B it becomes A; rows naming A then find it by name, and B
    // gets a new code. This has to come before the rows are stored, or A would be made as a second
    // class.
    if (!check && classMapped &&
        modMySQL_Func::GetSqlValue(QStringLiteral("SELECT name FROM pclass WHERE code = '0001' AND plevel = 2"), {}) ==
            kDefaultClassName) {
        for (int row = range.start; row <= range.end; ++row) {
            const QString t = f->Text(row, pClass);
            // The sheet itself names the default class first, so the name is kept and no later row
            // is looked at.
            if (t == kDefaultClassName)
                break;
            if (!t.isEmpty()) {
                // A failure here is reported but does not end the pass; the class keeps its name
                // and the sheet's names are then handled like any others.
                SqlResult r = modMySQL_Func::Execute(QStringLiteral("UPDATE pclass SET name = ? WHERE code = '0001'"), {t});
                if (r.Failed())
                    r.Report("ImportExl_Product", ErrObjKind::Form, Name());
                break;
            }
        }
    }

    // Each new product gets one product_d row for every office listed here, whichever site is
    // doing the import.
    QStringList sites;
    if (!check) {
        SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code FROM office ORDER BY code"));
        for (const SqlRow& r : q.Rows())
            sites << r.Text(0);
    }
    // The cache starts as the pair of empty text and default class, so a row with an empty class
    // cell matches it at once and takes the default without a query.
    m_classText.clear();
    m_classCode = m_defClass;
    if (!check)
        m_stores = modMain_SQL_Trans::ProdInvnStores();
    std::vector<ProductRow> group;
    int count = 0;
    // Row 0 means no stop. A stop left from an earlier pass would otherwise end this one at its
    // first group.
    m_stop = {};
    // Stores the rows gathered; false when the pass cannot go on.
    auto store = [&] {
        // The group is empty again after this call whether it succeeded or not, and the count
        // includes what was stored before a stop.
        count += storeProducts(group, sites, overwrite, classMapped);
        return m_stop.row == 0;
    };
    for (int row = range.start; row <= range.end; ++row) {
        if (f->SkippedEmpty(row))
            continue;
        QStringList why;  // what refuses the row
        QString name = f->Text(row, pName), norm = f->Text(row, pNorm), bcode = f->Text(row, pBarcode),
                cls = f->Text(row, pClass);
        if (name.isEmpty())
            why << QStringLiteral("상품명이 없습니다.");
        // The firm's length options count bytes; a column's width counts characters.
        f->CheckFieldLen(name, m_nameLen, QStringLiteral("상품명"), row, ImportFrame::ColumnChars(kProduct, QStringLiteral("name")));
        f->CheckFieldLen(norm, m_normLen, QStringLiteral("규격"), row, ImportFrame::ColumnChars(kProduct, QStringLiteral("norm")));
        f->CheckFieldLen(bcode, 0, QStringLiteral("바코드"), row, ImportFrame::ColumnChars(kProduct, QStringLiteral("bcode"), 20));
        f->CheckFieldLen(cls, 0, QStringLiteral("소분류"), row, ImportFrame::ColumnChars(QStringLiteral("pclass"), QStringLiteral("name"), 40));
        QString bad;
        auto amount = [&](int field, const QString& label, bool negative = false) {
            // The text is shared by all the amounts of a row; without clearing it, the reason from
            // one bad field could be added again for the next.
            bad.clear();
            const double v = f->Amount(row, field, label, negative, &bad);
            if (!bad.isEmpty())
                why << bad;
            return v;
        };
        const double buy = amount(pBuy, QStringLiteral("매입가"));
        const double sale = amount(pSale, QStringLiteral("매출가"));
        const double base = amount(pBasePrice, QStringLiteral("기준입고가"));
        double multi[10];
        int maxK = 0;
        // maxK is the position of the last price that is not zero, and prices 1 to maxK are
        // stored, gaps included. With 100, 0, 90 and the rest zero it is 3: three rows are stored,
        // the second with price 0, and nothing for 4 to 10.
        for (int k = 0; k < 10; ++k) {
            multi[k] = amount(pMulti1 + k, QStringLiteral("다중단가%1").arg(k + 1));
            if (multi[k] != 0)
                maxK = k + 1;
        }
        const double openQnt = amount(pOpenQnt, QStringLiteral("기초재고"));
        // Only a quantity other than zero is refused under the lock, so a sheet with zeros in that
        // column still goes through. The line breaks of the text become spaces to keep the reason
        // on one line of the log.
        if (openQnt != 0 && m_openingLocked)
            why << OpeningStock::QuantityLockedText().replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        QString bigo = f->Text(row, pBigo), unit = f->Text(row, pUnit);
        f->CheckFieldLen(unit, 0, QStringLiteral("단위"), row, ImportFrame::ColumnChars(kProduct, QStringLiteral("unit"), 10));
        // Only a cell whose text is exactly 0 makes the product tax-free. An empty cell, any other
        // text and an unassigned field all give 1.
        const int taxmode = f->Assigned(pTax) ? (f->Text(row, pTax) == QLatin1String("0") ? 0 : 1) : 1;
        const double safeMin = amount(pSafeMin, QStringLiteral("적정재고량(최소)"));
        const double safeMax = amount(pSafeMax, QStringLiteral("적정재고량(최대)"));
        ImportFrame::RoundHalfEven(amount(pKind, QStringLiteral("제품구분")));  // offered and read; stored nowhere
        QString code2 = f->Text(row, pCode2);
        // The code is cut twice because the two limits use different units: first to the option's
        // bytes, then to the column's characters. Each cut is trimmed, as it may end just after a
        // space. Unlike the name, it is cut without a call that is given the row to report.
        if (modString::LenByte(code2) > m_code2Len)
            code2 = modCompileEnv::LeftByte(code2, short(m_code2Len), true).trimmed();
        if (const int w = ImportFrame::ColumnChars(kProduct, QStringLiteral("code2")); w > 0 && code2.size() > w)
            code2 = code2.left(w).trimmed();
        QString code = f->Text(row, pCode);
        const double packQnt = amount(pPackQnt, QStringLiteral("내품수량"));
        // Unassigned means managed. Values are rounded and then capped, so 0.4 gives 0, and 1 and
        // 5 both give 1.
        long long manage = f->Assigned(pManage) ? ImportFrame::RoundHalfEven(amount(pManage, QStringLiteral("재고관리"))) : 1;
        if (manage > 1)
            manage = 1;
        // Tested after the cuts above, so a character that was cut off does not refuse the row.
        const QPair<QString, const char*> texts[] = {{name, "상품명"}, {norm, "규격"},   {bcode, "바코드"}, {cls, "소분류"},
                                                     {bigo, "비고"},   {unit, "단위"},   {code2, "관리코드"}, {code, "상품코드"}};
        for (const auto& [t, label] : texts)
            if (const QString u = ImportFrame::Unstorable(t, QString::fromUtf8(label)); !u.isEmpty())
                why << u;
        // The remark is not cut to its column; one that is too long refuses the row.
        if (const QString l = ImportFrame::TooLong(bigo, kProduct, QStringLiteral("bigo"), QStringLiteral("비고")); !l.isEmpty())
            why << l;
        // The rows before it are stored first, so that the log keeps row order.
        if (modString::LenByte(code) > 6) {
            // If storing the earlier rows has itself stopped the pass, that stop is reported after
            // the loop and the code length is not logged. The row with the long code is never
            // added to the group.
            if (store())
                codeTooLong(f, code, row);
            break;
        }
        // A refused row sends the waiting rows to the database first, because RowEnds is about to
        // deal with its reasons and their log lines have to come before it.
        if (!why.isEmpty() && !store())
            break;
        if (f->RowEnds(row, why, check))
            continue;
        // The values are matched to the members of ProductRow by position, so a new member has to
        // be added at the same place here. The array is left empty and copied in afterwards, since
        // an array cannot be initialized from another one.
        ProductRow p{row,  name,    norm,    bcode, cls,   bigo, unit, code2, code, buy,   sale,        base,
                     {},   maxK,    openQnt, taxmode, safeMin, safeMax, packQnt, int(manage)};
        std::copy(std::begin(multi), std::end(multi), p.multi);
        group.push_back(std::move(p));
        if (int(group.size()) >= kProductGroup && !store())
            break;
        f->Step();
    }
    // Stores the last, partly filled group. After a break caused by a failed store the group is
    // already empty, so this call does nothing and m_stop keeps its value.
    store();
    if (m_stop.row > 0)
        f->StopAt(m_stop.row, count, m_stop.why, m_stop.unknownTo);
    if (!check)
        f->CountLine(count);
}

// Returns how many products were made or written over; rows skipped for an existing code are not
// counted. The rows are emptied on every way out. A stop is reported through m_stop, not through
// the result, since earlier rows may have been stored.
int FrmTool_ImpData::storeProducts(std::vector<ProductRow>& rows, const QStringList& sites, bool overwrite, bool classMapped)
{
    if (rows.empty())
        return 0;
    ImportFrame* f = m_frame;
    // The rows of a group go in one transaction; when any of them fails the
    // group is rolled back and its rows are stored one by one, each in a
    // transaction of its own, so that a bad row takes only itself back.
    const QString classText = m_classText, classCode = m_classCode;
    std::vector<int> stored;
    QStringList lines;
    // A single row gains nothing from a group attempt and goes straight to the loop below. The
    // class cache was copied beforehand because a rollback also removes classes the group made,
    // and their codes must not be used afterwards.
    if (rows.size() > 1) {
        QString stop;
        SqlResult r = ImportFrame::Store([&](SqlTransaction& tx) {
            // A failure of the group is not shown to the user, as its rows get another attempt one
            // by one and are reported there.
            tx.SetReport(false);
            // Whatever the body changes outside the database is reset at its start, so running it
            // again would begin from the same state and not list rows or messages twice.
            stored.clear();
            lines.clear();
            m_classText = classText;
            m_classCode = classCode;
            // Which of the group's codes exist, asked once for the group.
            QSet<QString> known;
            QStringList codes;
            for (const ProductRow& p : rows)
                if (!p.code.isEmpty())
                    codes << p.code;
            if (!codes.isEmpty()) {
                SqlResult q = tx.Query(QStringLiteral("SELECT code FROM product_m WHERE code IN (") +
                                           QStringList(codes.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')'),
                                       SqlValues(codes.begin(), codes.end()));
                if (!q.Ok())
                    return false;
                for (const SqlRow& k : q.Rows())
                    known.insert(k.Text(0));
            }
            // Holds pointers into rows, so rows must not grow, shrink or be reordered until
            // storeNew has written them.
            std::vector<NewProduct> pending;
            for (ProductRow& p : rows) {
                bool made = false;
                if (!writeProduct(tx, p, sites, overwrite, classMapped, made, lines, &known, &pending))
                    return false;
                // True both for products written over and for those still waiting in pending; the
                // list is used only if the whole transaction succeeds.
                if (made)
                    stored.push_back(p.row);
            }
            // Writes the products still waiting, inside the same transaction, so the group
            // succeeds or fails as a whole.
            return storeNew(tx, pending, sites);
        }, &stop);
        if (!r.Ok()) {
            m_classText = classText;
            m_classCode = classCode;
            // Row by row would fail the same way, each with its box.
            if (!stop.isEmpty()) {
                // The stop names the first row of the group. When the outcome of the transaction
                // is unknown, the last row is given too, because any row of the group may be
                // affected: for rows 3 to 202 that is 3 and 202, otherwise 3 and 0.
                m_stop = {rows.front().row, r.Unknown() ? rows.back().row : 0, stop};
                rows.clear();
                return 0;
            }
        }
        if (r.Ok()) {
            // Messages reach the log only after success; those of a rolled-back attempt are
            // dropped, and the single-row attempt produces its own.
            for (const QString& l : lines)
                f->AppendLog(l);
            f->MarkRows(stored);
            rows.clear();
            return int(stored.size());
        }
    }
    // Here writeProduct gets neither the set of known codes nor the waiting list, so it asks the
    // database about each code and inserts at once.
    int count = 0;
    for (ProductRow& p : rows) {
        bool made = false;
        lines.clear();
        // The copy is taken anew for each row, since classes made by earlier rows are already
        // stored and may be reused.
        const QString keepText = m_classText, keepCode = m_classCode;
        QString stop;
        SqlResult r = ImportFrame::Store([&](SqlTransaction& tx) {
            lines.clear();
            m_classText = keepText;
            m_classCode = keepCode;
            return writeProduct(tx, p, sites, overwrite, classMapped, made, lines);
        }, &stop);
        if (!r.Ok()) {
            if (!stop.isEmpty()) {
                m_classText.clear();
                m_classCode = m_defClass;
                // Rows stored before this one stay and are in the count. The row itself is given
                // as the end of the uncertain range only when its outcome is unknown.
                m_stop = {p.row, r.Unknown() ? p.row : 0, stop};
                break;
            }
        }
        if (r.Ok()) {
            for (const QString& l : lines)
                f->AppendLog(l);
            // A skipped duplicate is a successful transaction too, but it is neither marked nor
            // counted.
            if (made) {
                f->MarkRows(p.row, p.row);
                ++count;
            }
        } else {
            // Nothing of the row stays, not even a class it made.
            m_classText.clear();
            m_classCode = m_defClass;
            f->AppendLog(QStringLiteral("%1행의 자료저장을 실패하였습니다. 코드:").arg(ImportFrame::SheetRow(p.row)) + p.code);
            modMsgBox::MsgNotSaved(kSaveFailed);
        }
    }
    rows.clear();
    return count;
}

// Writes the waiting products with one statement per table instead of one per product. The columns
// and fixed values have to stay in step with the single inserts in writeProduct, which store the
// same data. A false result makes the caller roll back the group.
bool FrmTool_ImpData::storeNew(SqlTransaction& tx, std::vector<NewProduct>& pending, const QStringList& sites)
{
    // Nothing waiting is not an error, so callers need not test for it first.
    if (pending.empty())
        return !tx.Failed();
    // Repeats a group of placeholders, so marks(2, "(?, ?)") gives "(?, ?), (?, ?)".
    auto marks = [](size_t n, const QString& one) { return QStringList(qsizetype(n), one).join(QStringLiteral(", ")); };
    SqlValues mv, dv, kv;
    std::vector<modMain_SQL_Trans::NewProdInvn> invn;
    QStringList opened;  // the products with an opening quantity
    size_t prices = 0;
    for (const NewProduct& n : pending) {
        const ProductRow& p = *n.p;
        // These 13 values follow the column order of the insert below; ccode and qcode are written
        // into the statement itself and have none here.
        mv.insert(mv.end(), {p.code, p.code2, p.bcode, p.name, p.norm, p.taxmode, p.packQnt, n.classCode, p.unit, p.manage, today(),
                             n.stamp, p.bigo});
        // One row for each product and site, so 200 products and 3 sites make 600 rows of seven
        // values.
        for (const QString& site : sites)
            dv.insert(dv.end(), {p.code, site.toInt(), p.buy, p.sale, p.base, p.safeMin, p.safeMax});
        invn.push_back({p.code, p.buy, p.openQnt});
        if (p.openQnt != 0)
            opened << p.code;
        // pseq counts from 1 while the array counts from 0. The prices are counted separately
        // because each product may have a different number of them.
        for (int k = 1; k <= p.maxK; ++k) {
            kv.insert(kv.end(), {int(modMain::CurSiteCode), p.code, k, p.multi[k - 1], n.stamp});
            ++prices;
        }
    }
    // The number is kept because the list is emptied next while the statements still need it.
    // Emptying it keeps a later call in the same group from inserting these products again.
    const size_t n = pending.size();
    pending.clear();
    // Every product row inserted, or the group goes back.
    if (tx.Execute(QStringLiteral("INSERT INTO product_m (code, code2, bcode, name, norm, taxmode, packqnt, classcode, unit, bmanage, "
                                  "regdate, lastmodify, bigo, ccode, qcode) VALUES ") +
                       marks(n, QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 1)")),
                   mv)
            .Affected() != (long long)n)
        return false;
    // Without sites there would be nothing after VALUES, which is not valid SQL, so the statement
    // is left out; the prices below are handled the same way.
    if (!sites.isEmpty() && !tx.Execute(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice, baseprice, safeqnt, "
                                                       "safeqntmax) VALUES ") +
                                            marks(n * size_t(sites.size()), QStringLiteral("(?, ?, ?, ?, ?, ?, ?)")),
                                        dv)
                                 .Ok())
        return false;
    // The stock rows have to exist before the opening quantities are recorded. Only products with
    // a quantity other than zero are in the second list.
    if (!modMain_SQL_Trans::CreateProdInvnRows(tx, invn, m_stores) ||
        !OpeningStock::Saved(tx, OpeningStock::Quantity, opened, modMain::CurSiteCode))
        return false;
    if (prices > 0 && !tx.Execute(QStringLiteral("INSERT INTO multy_price (ocode, part, pcode, pseq, price, pricetype, bigo, lastmodify) "
                                                 "VALUES ") + marks(prices, QStringLiteral("(?, 1, ?, ?, ?, 0, '', ?)")),
                                  kv)
                           .Ok())
        return false;
    return !tx.Failed();
}

// Settles the class, then the code, then either skips, overwrites or makes the product. False asks
// for a rollback; true with stored false means the code existed and was left alone. The last two
// parameters come only from a group: with them a new product may be put off to storeNew instead of
// being inserted here.
bool FrmTool_ImpData::writeProduct(SqlTransaction& tx, ProductRow& p, const QStringList& sites, bool overwrite, bool classMapped,
                                   bool& stored, QStringList& lines, QSet<QString>* known, std::vector<NewProduct>* pending)
{
    ImportFrame* f = m_frame;
    stored = false;
    QString classCode = m_defClass;
    if (classMapped) {
        // Only the class of the row before is remembered, so a sheet sorted by class asks once per
        // class, while alternating classes ask each time.
        if (p.cls == m_classText) {
            classCode = m_classCode;
        } else {
            if (!p.cls.isEmpty()) {
                SqlResult c = tx.Query(QStringLiteral("SELECT code FROM pclass WHERE name = ?"), {p.cls});
                if (!c.Ok())
                    return false;
                // The first class of that name is taken, at whatever level it stands; if there is
                // none, the next free four-digit code is used.
                classCode = c.RowCount() > 0 ? c.Row(0).Text(0) : ImportFrame::NextDigitCode(QStringLiteral("pclass"), QStringLiteral("code"), 4);
            }
            // A class found by name is already there, so in that case nothing is inserted; a code
            // just generated is not, and its class is made here.
            if (modMySQL_Func::GetRecordCount(QStringLiteral("pclass"),
                                              QStringLiteral("code = '") + modMySQL_Func::EscapeSqlText(classCode) + QLatin1Char('\'')) <= 0 &&
                !tx.Execute(QStringLiteral("INSERT INTO pclass (code, name, fullpath) VALUES (?, ?, ?)"),
                            {classCode, p.cls, m_classPrefix + classCode})
                     .Ok())
                return false;
            // Remembered before the transaction has ended; storeProducts puts the old pair back if
            // it fails.
            m_classText = p.cls;
            m_classCode = classCode;
        }
    }
    const bool codeGiven = !p.code.isEmpty();
    // Putting products off is possible only with the set of known codes, as a waiting product
    // cannot yet be found in the database.
    if (!known)
        pending = nullptr;
    // A code made here, or a product written over, must meet every product
    // made before it.
    if (pending && !codeGiven && !storeNew(tx, *pending, sites))
        return false;
    QString pcode = p.code;
    if (pcode.isEmpty())
        pcode = ImportFrame::NextDigitCode(QStringLiteral("product_m"), QStringLiteral("code"), 6);
    if (pcode.isEmpty())
        return false;  // no free code is left
    // The generated code is kept in the row as well, where the message for a failed row reads it.
    p.code = pcode;
    // A code the sheet gives is looked up in the group's set (which gains
    // every product the group makes); a code made here is asked of the database.
    const bool exists = known && codeGiven ? known->contains(pcode)
                                           : modMySQL_Func::CheckDuplicate(QStringLiteral("product_m"), QStringLiteral("code"), pcode);
    // A code given twice in one group is caught here, since the first row put it in the set. When
    // skipping, the second row is only logged; when overwriting, it updates the product the first
    // one made.
    if (exists && !overwrite) {
        lines << QStringLiteral("존재하는 상품코드 입니다. 코드:") + pcode;
        return true;  // a class the row made stays
    }
    if (exists) {
        if (pending && !storeNew(tx, *pending, sites))
            return false;
        // Only the assigned fields are written.
        auto addTo = [f](QString& sql, SqlValues& v, int field, const char* col, const SqlValue& val) {
            if (f->Assigned(field)) {
                sql += QStringLiteral(", ") + QString::fromLatin1(col) + QStringLiteral(" = ?");
                v.push_back(val);
            }
        };
        // The name is always written because requireFields insists on that field. The others are
        // added one by one, each piece of SQL together with its value, so that placeholders and
        // values stay in the same order.
        QString sql = QStringLiteral("UPDATE product_m SET lastmodify = ?, name = ?");
        SqlValues v{now(), p.name};
        auto add = [&](int field, const char* col, const SqlValue& val) { addTo(sql, v, field, col, val); };
        add(pNorm, "norm", p.norm);
        add(pBarcode, "bcode", p.bcode);
        add(pBigo, "bigo", p.bigo);
        add(pUnit, "unit", p.unit);
        add(pTax, "taxmode", p.taxmode);
        add(pCode2, "code2", p.code2);
        add(pPackQnt, "packqnt", p.packQnt);
        add(pManage, "bmanage", p.manage);
        // A class named in the sheet replaces the product's own. An empty cell counts as no class
        // given and does not clear it.
        if (classMapped && !p.cls.isEmpty()) {
            sql += QStringLiteral(", classcode = ?");
            v.push_back(classCode);
        } else if (!m_defClass.isEmpty()) {
            // Without a class in the sheet a product keeps its own, and one
            // whose class is empty or gone takes the default.
            sql += QStringLiteral(", classcode = IF(EXISTS (SELECT 1 FROM pclass AS c WHERE c.code = product_m.classcode "
                                  "AND c.plevel = 2), classcode, ?)");
            v.push_back(m_defClass);
        }
        sql += QStringLiteral(" WHERE code = ?");
        v.push_back(pcode);
        SqlResult u = tx.Execute(sql, v);
        if (!u.Ok())
            return false;
        // An update that changed nothing is treated as a failure. The transaction is marked failed
        // without a report of its own, since storeProducts either tries the row again or shows its
        // own message.
        if (u.NoChange()) {
            tx.Fail();
            tx.SetReport(false);
            return false;
        }
        if (f->Assigned(pSale)) {
            QString dsql = QStringLiteral("UPDATE product_d SET saleprice = ?");
            SqlValues dv{p.sale};
            auto addD = [&](int field, const char* col, double val) { addTo(dsql, dv, field, col, val); };
            addD(pBuy, "buyprice", p.buy);
            addD(pBasePrice, "baseprice", p.base);
            addD(pSafeMin, "safeqnt", p.safeMin);
            addD(pSafeMax, "safeqntmax", p.safeMax);
            // No site is named in the condition, so the rows of all sites receive the same values.
            dsql += QStringLiteral(" WHERE pcode = ?");
            dv.push_back(pcode);
            if (!tx.Execute(dsql, dv).Ok())
                return false;
        }
        // The opening quantity and the multiple prices of the sheet are written only for new
        // products; an overwrite passes just the buying price on to the opening stock.
        if (!OpeningStock::PriceUnpriced(tx, pcode, p.buy))
            return false;
        // Purchase and sales lines carry their own copy of the product name and specification, so
        // lines already entered are renamed too. The specification is left as it is when its field
        // is not assigned.
        for (const char* t : {"buy", "sale"}) {
            QString lsql = QStringLiteral("UPDATE ") + QString::fromLatin1(t) + QStringLiteral(" SET pname = ?");
            SqlValues lv{p.name};
            if (f->Assigned(pNorm)) {
                lsql += QStringLiteral(", pnorm = ?");
                lv.push_back(p.norm);
            }
            lsql += QStringLiteral(" WHERE pcode = ?");
            lv.push_back(pcode);
            if (!tx.Execute(lsql, lv).Ok())
                return false;
        }
        stored = true;
        return true;
    }
    const QString stamp = now();
    // Reported as stored although nothing is inserted yet: if storeNew fails later, the whole
    // group is rolled back and the list of stored rows is discarded. Adding the code to the set
    // lets a later row with the same code see this product.
    if (pending && codeGiven) {
        pending->push_back({&p, classCode, stamp});
        known->insert(pcode);
        stored = true;
        return true;
    }
    // Reached by rows stored singly and by rows whose code was generated here. Such a code cannot
    // wait, because the next generated one has to take it into account.
    SqlResult ins = tx.Execute(
        QStringLiteral("INSERT INTO product_m (code, code2, bcode, name, norm, taxmode, packqnt, classcode, unit, bmanage, "
                       "regdate, lastmodify, bigo, ccode, qcode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 1)"),
        {pcode, p.code2, p.bcode, p.name, p.norm, p.taxmode, p.packQnt, classCode, p.unit, p.manage, today(), stamp, p.bigo});
    if (!ins.Ok())
        return false;
    // A later row of the group may give the very code just generated, and it has to be recognized
    // as existing.
    if (known)
        known->insert(pcode);
    for (const QString& site : sites)
        if (!tx.Execute(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice, baseprice, safeqnt, "
                                       "safeqntmax) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {pcode, site.toInt(), p.buy, p.sale, p.base, p.safeMin, p.safeMax})
                 .Ok())
            return false;
    modMain_SQL_Trans::CreateProdInvn(pcode, p.buy, nullptr, p.openQnt, m_stores);
    // The result of the call above is not used, so its failure is looked for in the transaction.
    // The opening stock is involved only when there is a quantity.
    if (tx.Failed() || (p.openQnt != 0 && !OpeningStock::Saved(tx, OpeningStock::Quantity, {pcode}, modMain::CurSiteCode)))
        return false;
    // Prices are made for the current site only, while product_d above gets a row for each site.
    for (int k = 1; k <= p.maxK; ++k)
        if (!tx.Execute(QStringLiteral("INSERT INTO multy_price (ocode, part, pcode, pseq, price, pricetype, bigo, lastmodify) "
                                       "VALUES (?, 1, ?, ?, ?, 0, '', ?)"),
                        {int(modMain::CurSiteCode), pcode, k, p.multi[k - 1], stamp})
                 .Ok())
            return false;
    stored = true;
    return true;
}

// Works like the product pass but stores each row at once in its own transaction, so the log keeps
// row order without any grouping. An existing code is always skipped; the choice to overwrite
// applies to products only.
void FrmTool_ImpData::ImportExl_Cust(bool check)
{
    ImportFrame* f = m_frame;
    // Only customers of the current site count for the question, though codes are later compared
    // across all sites.
    if (!check &&
        modMySQL_Func::GetRecordCount(QStringLiteral("customer"), QStringLiteral("ocode = %1").arg(int(modMain::CurSiteCode))) > 0 &&
        !askAlreadyThere(QStringLiteral("거래처가")))
        return;
    const ImportFrame::Range range = f->BeginPass();
    // One VAT choice holds for every row of the sheet; requireFields has already refused an empty
    // one.
    const int taxmode = m_cmbVAT->currentIndex();
    // Empty text and code 1 start as a pair, so rows without a group go into group 1 without a
    // query.
    QString cacheText;
    int cacheCode = 1;
    int count = 0;
    for (int row = range.start; row <= range.end; ++row) {
        if (f->SkippedEmpty(row))
            continue;
        QStringList why;  // what refuses the row
        // A field the window cuts is cut within its column too; one it does
        // not cut is refused when longer than its column.
        auto text = [&](int field, int limit, const char* logName, const char* column) {
            QString t = f->Text(row, field);
            const QString label = QString::fromUtf8(logName), col = QString::fromLatin1(column);
            if (limit > 0)
                f->CheckFieldLen(t, 0, label, row, ImportFrame::ColumnChars(kCustomer, col, limit));
            else if (const QString l = ImportFrame::TooLong(t, kCustomer, col, label); !l.isEmpty())
                why << l;
            if (const QString u = ImportFrame::Unstorable(t, label); !u.isEmpty())
                why << u;
            return t;
        };
        auto number = [&](int field, const QString& label) {
            QString bad;
            const double v = f->Amount(row, field, label, true, &bad);
            if (!bad.isEmpty())
                why << bad;
            return v;
        };
        // The limits below are passed on only for fields that may be cut. The note and the code
        // have 0, and the note is therefore refused when it is too long. The group names no column
        // because its text goes into custgroup, not customer.
        const QString name = text(cName, 40, "상호", "compname");
        // Put in front, since reading the name may already have added other reasons.
        if (name.isEmpty())
            why.prepend(QStringLiteral("상호가 없습니다."));
        // The short name is derived from the company name only when its field is not assigned; an
        // assigned but empty cell stays empty.
        const QString alias = f->Assigned(cAlias) ? text(cAlias, 40, "약칭명", "compalias") : modMy_Function::RemoveCorpMark(name);
        const QString ceo = text(cCeo, 20, "대표자", "ceoname"), sn = text(cSn, 15, "사업자번호", "compsn"), tel = text(cTel, 20, "전화", "telno1"),
                      hp = text(cHp, 20, "핸드폰", "hpno"), fax = text(cFax, 20, "팩스", "fax"), addr1 = text(cAddr1, 60, "주소1", "addr1"),
                      addr2 = text(cAddr2, 40, "주소2", "addr2"), zip = text(cZip, 7, "우편번호", "zipcode"), status = text(cStatus, 40, "업태", "status"),
                      item = text(cItem, 40, "종목", "item"), bigo = text(cBigo, 50, "비고", "bigo"), note = text(cNote, 0, "메모", "note"),
                      group = text(cGroup, 20, "그룹", "");
        // An unassigned field means a sales customer, and values above 2 are brought down to 2, so
        // 5 is stored as 2.
        long long part = f->Assigned(cPart) ? ImportFrame::RoundHalfEven(number(cPart, QStringLiteral("거래구분"))) : 1;
        if (part > 2)
            part = 2;
        const QString email = text(cEmail, 40, "이메일", "email");
        const double amount = number(cBaln, QStringLiteral("기초잔액"));
        // For a customer of both kinds the sign decides: 50000 becomes a sales balance of 50000,
        // and -30000 a purchase balance of -30000 with its sign kept. The other balance stays 0.
        double balnBuy = 0, balnSale = 0;
        if (part == 0)
            balnBuy = amount;
        else if (part == 1)
            balnSale = amount;
        else if (part == 2)
            (amount > 0 ? balnSale : balnBuy) = amount;
        QString code = text(cCode, 0, "코드", "");
        // Earlier customers are already stored, so the loop can end here without saving anything
        // first.
        if (codeTooLong(f, code, row))
            break;
        if (f->RowEnds(row, why, check))
            continue;
        // Declared outside the body because the code after the transaction needs the group code,
        // the stored flag and the reason for a stop.
        int gcode = 1;
        bool stored = false;
        QString stop;
        SqlResult r = ImportFrame::Store([&](SqlTransaction& tx) {
            stored = false;
            if (group == cacheText) {
                gcode = cacheCode;
            } else if (!group.isEmpty()) {
                SqlResult g = tx.Query(QStringLiteral("SELECT code FROM custgroup WHERE name = ?"), {group});
                if (!g.Ok())
                    return false;
                gcode = g.RowCount() > 0 ? g.Row(0).Int(0) : 0;
                // 0 stands for a group not found; it is then made and takes the number the
                // database generated. That number has to be fetched right after the insert, before
                // another insert replaces it.
                if (gcode == 0) {
                    SqlResult ins = tx.Execute(QStringLiteral("INSERT INTO custgroup (name) VALUES (?)"), {group});
                    if (!ins.Ok())
                        return false;
                    gcode = modMySQL_Func::GetInsertID();
                }
            } else {
                gcode = 1;
            }
            QString ccode = code;
            if (ccode.isEmpty())
                ccode = ImportFrame::NextDigitCode(QStringLiteral("customer"), QStringLiteral("code"), 6);
            if (ccode.isEmpty())
                return false;  // no free code is left
            // Copied out so that the failure message below can name a code that was generated
            // here.
            code = ccode;
            if (modMySQL_Func::CheckDuplicate(QStringLiteral("customer"), QStringLiteral("code"), ccode)) {
                f->AppendLog(QStringLiteral("존재하는 거래처코드 입니다. 코드:") + ccode);
                return true;  // a group the row made stays
            }
            // The opening balances are written twice, as the base and as the current balance,
            // since a new customer has no transactions yet.
            SqlResult ins = tx.Execute(
                QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, ceoname, compsn, telno1, fax, hpno, charge, "
                               "taxmode, zipcode, addr1, addr2, status, item, regdate, lastmodify, opendate, closedate, part, "
                               "cust_base_buy, cust_base_sale, curn_baln_buy, curn_baln_sale, multypriceno, sale_dc, salestop, "
                               "limitbaln, loginid, loginpwd, bigo, gcode, `note`, email) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, "
                               "?, ?, ?, ?, ?, ?, ?, '', '', ?, ?, ?, ?, ?, 0, 0, 0, 0, '', '', ?, ?, ?, ?)"),
                {ccode, int(modMain::CurSiteCode), name, alias, ceo, sn, tel, fax, hp, taxmode, zip, addr1, addr2, status, item,
                 today(), now(), int(part), balnBuy, balnSale, balnBuy, balnSale, bigo, gcode, note, email});
            if (!ins.Ok())
                return false;
            modMain_SQL_Trans::CreateCustBase(ccode, balnBuy, balnSale);
            // CreateCustBase is called without looking at a result, so its failure has to be read
            // from the transaction.
            if (tx.Failed())
                return false;
            stored = true;
            return true;
        }, &stop);
        if (r.Ok()) {
            // The group is remembered only after success, so the code of a group that was rolled
            // back is never reused. A row skipped for its code also gets here, as the group it
            // made stays.
            cacheText = group;
            cacheCode = gcode;
            if (stored) {
                f->MarkRow(row);
                ++count;
            }
        } else if (!stop.isEmpty()) {
            // Ends the pass with the number stored so far. The row is given a second time only
            // when it is unknown whether it was stored.
            f->StopAt(row, count, stop, r.Unknown() ? row : 0);
            break;
        } else {
            // An ordinary failure costs only this row: the cache returns to its starting pair and
            // the loop goes on with the next row.
            cacheText.clear();
            cacheCode = 1;
            f->AppendLog(QStringLiteral("%1행의 자료저장을 실패하였습니다. 코드:").arg(ImportFrame::SheetRow(row)) + code);
            modMsgBox::MsgNotSaved(kSaveFailed);
        }
        f->Step();
    }
    if (!check)
        f->CountLine(count);
}
