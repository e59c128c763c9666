/*
 * Imports spreadsheet rows as purchase (mode 0) or sales (mode 1) slip lines, creating products
 * that are not known yet. The import frame calls ImportExl_Trade, which validates each row,
 * resolves its customer and product, and either queues the line or has Insert_NewProduct store
 * product and line together. Queued lines and base price changes collect in m_group and
 * m_groupPrices until flush writes both in one transaction. The first bad row ends the pass, but
 * rows before it are still stored. A separate button overwrites only names and sizes, in the
 * product table and in existing slips.
 */
#include "vimport/FrmTool_BatchSale.h"
#include "core/db/CommonOptions.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Price.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "import/ImportFrame.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "vouchers/SlipStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Number of queued lines at which Insert_Trade calls flush. Larger groups mean fewer transactions,
// but one refused line costs the whole group.
int s_groupSize = 500;
const QString kDash = QStringLiteral("------------------------------------");

QStringList captions()
{
    // Fields are addressed by number (fDate, fCust and so on), so the order of these captions has
    // to agree with those numbers.
    return {QStringLiteral("일자:"),   QStringLiteral("거래처명:"), QStringLiteral("상품분류:"), QStringLiteral("바코드:"),
            QStringLiteral("관리코드:"), QStringLiteral("상품코드:"), QStringLiteral("상품명:"),   QStringLiteral("규격:"),
            QStringLiteral("수량:"),   QStringLiteral("단위:"),     QStringLiteral("매출가:"),   QStringLiteral("비고:"),
            QStringLiteral("매입가:"), QStringLiteral("부가세:")};
}

// The columns of an imported line, in the order of its values.
const QStringList& lineColumns()
{
    static const QStringList c{QStringLiteral("ocode"),   QStringLiteral("ccode"),    QStringLiteral("scode"),
                               QStringLiteral("pcode"),   QStringLiteral("pname"),    QStringLiteral("pnorm"),
                               QStringLiteral("qnt"),     QStringLiteral("price"),    QStringLiteral("amount"),
                               QStringLiteral("tax"),     QStringLiteral("dc"),       QStringLiteral("total"),
                               QStringLiteral("dealdate"), QStringLiteral("charge"),  QStringLiteral("regucode"),
                               QStringLiteral("boxqnt"),  QStringLiteral("piceqnt"),  QStringLiteral("delcarcode"),
                               QStringLiteral("cartage"), QStringLiteral("tcode"),    QStringLiteral("gcode"),
                               QStringLiteral("prnbigo"), QStringLiteral("dealtime")};
    return c;
}

QString timeNow() { return Clock::Now().toString(QStringLiteral("HH:mm:ss")); }

void setBold(QLabel* l, bool b)
{
    QFont f = l->font();
    f.setBold(b);
    l->setFont(f);
}
}

// Zero and negative sizes become 1, which stores each line on its own.
void FrmTool_BatchSale::SetGroupSize(int n) { s_groupSize = std::max(1, n); }

FrmTool_BatchSale::FrmTool_BatchSale(QWidget* parent) : TaskForm(QStringLiteral("FrmTool_BatchSale"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("매입/매출 일괄처리"));
    m_frame = new ImportFrame(this, QStringLiteral("DataImp"));
    m_frame->AddFieldSet(QStringLiteral("cmbColumn"), QStringLiteral("lblCol"), captions());
    m_frame->btnFileLoad()->hide();

    auto* root = new QHBoxLayout(this);
    m_frame->LayOutLeft(root);

    auto* right = new QVBoxLayout;
    auto* opt = new QGroupBox(QStringLiteral("옵션"), this);
    auto* og = new QGridLayout(opt);
    m_lblCust = new QLabel(QStringLiteral("거래처:"), opt);
    m_fbCust = new ucFindBox(opt);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFindType(0);
    og->addWidget(m_lblCust, 0, 0);
    og->addWidget(m_fbCust, 0, 1);
    og->addWidget(new QLabel(QStringLiteral("창고:"), opt), 1, 0);
    m_cmbSHouse = new HCCombo(opt);
    m_cmbSHouse->setObjectName(QStringLiteral("hcmbSHouse"));
    og->addWidget(m_cmbSHouse, 1, 1);
    m_chkCust = new QCheckBox(QStringLiteral("거래처 필드 지정"), opt);
    m_chkCust->setObjectName(QStringLiteral("chkCustField"));
    m_chkAuto = new QCheckBox(QStringLiteral("단가 자동 처리"), opt);
    m_chkAuto->setObjectName(QStringLiteral("chkAutoPrice"));
    og->addWidget(m_chkCust, 2, 0, 1, 2);
    og->addWidget(m_chkAuto, 3, 0, 1, 2);
    og->addWidget(new QLabel(QStringLiteral("상품 인식방법:"), opt), 4, 0);
    m_cmbType = new QComboBox(opt);
    m_cmbType->setObjectName(QStringLiteral("cmbProdType"));
    m_cmbType->addItems({QStringLiteral("상품코드 비교"), QStringLiteral("바코드 비교"), QStringLiteral("상품명+규격 비교")});
    og->addWidget(m_cmbType, 4, 1);
    m_chkBaseBuy = new QCheckBox(QStringLiteral("기초단가에 적용"), opt);
    m_chkBaseBuy->setObjectName(QStringLiteral("chkBaseBuy"));
    m_chkBaseSale = new QCheckBox(QStringLiteral("기초단가에 적용"), opt);
    m_chkBaseSale->setObjectName(QStringLiteral("chkBaseSale"));
    og->addWidget(new QLabel(QStringLiteral("매입가:"), opt), 5, 0);
    og->addWidget(m_chkBaseBuy, 5, 1);
    og->addWidget(new QLabel(QStringLiteral("매출가:"), opt), 6, 0);
    og->addWidget(m_chkBaseSale, 6, 1);
    right->addWidget(opt);
    right->addWidget(m_frame->FieldFrame(0), 1);
    auto* note = new QLabel(QStringLiteral("부가세: (면세: 0, 과세: 1) - 신규상품일 경우만 적용"), this);
    right->addWidget(note);
    auto* buttons = new QHBoxLayout;
    m_btnNameOnly = new QPushButton(QStringLiteral("상품명만 가져오기"), this);
    m_btnNameOnly->setObjectName(QStringLiteral("btnNameOnly"));
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(m_frame->btnImport());
    buttons->addWidget(m_btnNameOnly);
    buttons->addWidget(close);
    right->addLayout(buttons);
    root->addLayout(right, 1);
    resize(1180, 760);

    // The frame runs the import through these hooks. ImportExl_Trade receives true for a pass that
    // only checks the rows and false for the pass that stores them.
    ImportFrame::Hooks h;
    h.requireFields = [this] { return requireFields(); };
    h.pass = [this](bool check) { ImportExl_Trade(check); };
    h.finalMessage = QStringLiteral("작업이 완료되었습니다.");
    h.reportMissingFile = false;
    h.rowPrefix = QStringLiteral("Row:%1 ");
    h.clearBoldBeforeImport = true;
    m_frame->SetHooks(h);

    for (QCheckBox* b : {m_chkCust, m_chkAuto})
        connect(b, &QCheckBox::toggled, this, Slot("chkOption_Click", [this] { optionsChanged(); }));
    connect(m_cmbType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            Slot("cmbProdType_Click", [this] { optionsChanged(); }));
    connect(m_btnNameOnly, &QPushButton::clicked, this, Slot("btnNameOnly_Click", [this] { btnNameOnly_Click(); }));
    connect(close, &QPushButton::clicked, this, [this] { Unload(); });
    // The form starts in purchase mode; a later InitForm call with another mode switches title,
    // colour and customer filter.
    InitForm(ModeStart{0});
}

// A pass that reaches its end leaves m_group null, so this frees a batch only if a pass was cut
// off.
FrmTool_BatchSale::~FrmTool_BatchSale() { delete m_group; }

void FrmTool_BatchSale::Form_Load()
{
    // Ticking a box below runs optionsChanged, which saves all three options at once. Without this
    // flag, restoring the first box could write the still unrestored second one over its saved
    // value.
    m_loading = true;
    modMain::InitFormLook(this, true);
    m_fbCust->SetText(QString());
    m_fbCust->SetCODE(QString());
    m_nameLen = int(CommonOptions::Number(CommonOptions::ProdNameLength));
    m_normLen = int(CommonOptions::Number(CommonOptions::ProdNormLength));
    m_chkCust->setChecked(m_frame->Setting(QStringLiteral("거래처필드지정"), QStringLiteral("0")) == QLatin1String("1"));
    m_chkAuto->setChecked(m_frame->Setting(QStringLiteral("단가자동계산"), QStringLiteral("0")) == QLatin1String("1"));
    const int type = int(VbVal(m_frame->Setting(QStringLiteral("상품인식기준"), QStringLiteral("0"))));
    // A saved number outside 0 to 2 falls back to comparing product codes.
    m_cmbType->setCurrentIndex(type >= 0 && type <= 2 ? type : 0);
    // Qt reports a toggle only when the state really changes, so the fields are arranged once more
    // here for the case that every restored value equals the initial one.
    optionsChanged();
    modMain::FillSHouseCombo(m_cmbSHouse, false, -1, 0);
    m_frame->LoadPathSetting();
    if (!m_frame->txtPathExcel()->text().isEmpty())
        m_frame->OpenExcelFile(m_frame->txtPathExcel()->text());
    m_loading = false;
}

void FrmTool_BatchSale::InitForm(const ModeStart& s)
{
    // Every mode but 0 counts as sales. m_mode then decides the customer kind, the slip type, the
    // price column and the unit price lookup, so it must not change during a pass.
    m_mode = s.busiMode == 0 ? 0 : 1;
    m_fbCust->SetFilterVal(QString::number(m_mode));
    SetCaption(m_mode == 0 ? QStringLiteral("매입 일괄처리") : QStringLiteral("매출 일괄처리"));
    const QColor c = m_mode == 0 ? QColor(242, 201, 195) : QColor(204, 226, 244);
    QPalette p = m_frame->FileBox()->palette();
    p.setColor(QPalette::Window, c);
    m_frame->FileBox()->setAutoFillBackground(true);
    m_frame->FileBox()->setPalette(p);
}

void FrmTool_BatchSale::optionsChanged()
{
    // The customer comes either from the find box for all rows or from a column per row, never
    // from both, so switching to the column empties the find box. Automatic pricing hides the
    // price columns together with the base price boxes that depend on them.
    const bool custField = m_chkCust->isChecked(), autoPrice = m_chkAuto->isChecked();
    auto showField = [&](int i, bool on) {
        m_frame->Combo(0, i)->setVisible(on);
        m_frame->Label(0, i)->setVisible(on);
    };
    showField(fCust, custField);
    m_fbCust->SetEnabled(!custField);
    if (custField) {
        m_fbCust->SetText(QString());
        m_fbCust->SetCODE(QString());
    }
    showField(fSale, !autoPrice);
    showField(fBuy, !autoPrice);
    m_chkBaseBuy->setVisible(!autoPrice);
    m_chkBaseSale->setVisible(!autoPrice);
    // Only a change made by the user in the visible form is saved, not the restoring in Form_Load.
    if (Visible() && !m_loading) {
        m_frame->SaveSetting(QStringLiteral("거래처필드지정"), custField ? QStringLiteral("1") : QStringLiteral("0"));
        m_frame->SaveSetting(QStringLiteral("단가자동계산"), autoPrice ? QStringLiteral("1") : QStringLiteral("0"));
        m_frame->SaveSetting(QStringLiteral("상품인식기준"), QString::number(m_cmbType->currentIndex()));
    }
}

// Checks the column assignments in turn and stops at the first one missing, after telling the
// user. What is needed depends on the options: a customer or its column, then date, the key of the
// chosen product comparison, name and quantity. Comparing by name and size needs no extra key, as
// the name is required anyway.
bool FrmTool_BatchSale::requireFields()
{
    const QString need = QStringLiteral("는 필수입니다. 필드를 지정하세요.");
    if (!m_chkCust->isChecked() && m_fbCust->CODE().isEmpty()) {
        modMsgBox::ShowBox(QStringLiteral("거래처는 필수입니다. 필드를 지정하세요."), {}, modMsgBox::StyleOkOnly);
        m_fbCust->setFocus();
        return false;
    }
    if (m_chkCust->isChecked() && !m_frame->RequireField(fCust, QStringLiteral("거래처명") + need))
        return false;
    if (!m_frame->RequireField(fDate, QStringLiteral("일자") + need))
        return false;
    const int type = m_cmbType->currentIndex();
    if (type == 0 && !m_frame->Assigned(fCode)) {
        m_frame->RequireField(fCode, QStringLiteral("상품코드는 필수입니다. 필드를 지정하세요.\n또는 [상품 인식방법]을 확인하세요."));
        return false;
    }
    if (type == 1 && !m_frame->Assigned(fBarcode)) {
        m_frame->RequireField(fBarcode, QStringLiteral("바코드는 필수입니다. 필드를 지정하세요.\n또는 [상품 인식방법]을 확인하세요."));
        return false;
    }
    if (!m_frame->RequireField(fName, QStringLiteral("상품명") + need) || !m_frame->RequireField(fQnt, QStringLiteral("수량") + need))
        return false;
    // Only the price of the current mode is required: the sales price for sales, the purchase
    // price for purchases. With automatic pricing neither is.
    if (!m_chkAuto->isChecked()) {
        if (m_mode == 1 && !m_frame->RequireField(fSale, QStringLiteral("매출가") + need))
            return false;
        if (m_mode == 0 && !m_frame->RequireField(fBuy, QStringLiteral("매입가") + need))
            return false;
    }
    return true;
}

// Looks a product up once per pass and keeps it in m_products. An unknown code, or a query that
// failed, is kept as an empty entry, so it is not asked again and gives null. The result points
// into the hash, so a later insert or clear can make it invalid.
const FrmTool_BatchSale::Product* FrmTool_BatchSale::product(const QString& code)
{
    if (code.isEmpty())
        return nullptr;
    auto it = m_products.find(code);
    if (it == m_products.end()) {
        SqlResult q = modMySQL_Func::Query(
            QStringLiteral("SELECT m.code, m.name, m.norm, m.bcode, m.taxmode, m.bmanage, d.pcode, d.buyprice, d.saleprice "
                           "FROM product_m m LEFT JOIN product_d d ON d.pcode = m.code AND d.ocode = ? WHERE m.code = ?"),
            {int(modMain::CurSiteCode), code});
        Product p;
        if (q.Ok() && !q.Empty()) {
            const SqlRow r = q.Row(0);
            p = {r.Text(0), r.Text(1), r.Text(2), r.Text(3), r.Int(4), r.Int(5), !r.Text(6).isEmpty(), r.Num(7), r.Num(8)};
        }
        it = m_products.insert(code, p);
    }
    return it->code.isEmpty() ? nullptr : &*it;
}

namespace {
QString codeOfBarcode(const QString& bcode)
{
    if (bcode.isEmpty())
        return {};
    // Where several products share a barcode, the lowest code is taken, so repeated imports choose
    // the same one.
    return modMySQL_Func::GetSqlValue(QStringLiteral("SELECT code FROM product_m WHERE bcode = ? ORDER BY code LIMIT 1"), {bcode});
}
}

// Finds a code for a row whose code cell is empty, by barcode or by exact name and size. With the
// code comparison there is nothing to search by, so the row ends up as a new product.
QString FrmTool_BatchSale::lookupCode(const Row& r)
{
    SqlResult q;
    switch (m_cmbType->currentIndex()) {
    case 1: return codeOfBarcode(r.bcode);
    case 2:
        q = modMySQL_Func::Query(QStringLiteral("SELECT code FROM product_m WHERE name = ? AND norm = ? ORDER BY code LIMIT 1"),
                                 {r.name, r.norm});
        break;
    default: return {};
    }
    return q.Value();
}

bool FrmTool_BatchSale::loadCustomer(const QString& code, Customer& c)
{
    SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT code, charge, taxmode, multypriceno, salestop FROM customer WHERE code = ?"), {code});
    if (!q.Ok() || q.Empty())
        return false;
    const SqlRow r = q.Row(0);
    // A customer without a charge code gets "00", so the slip line has a value there. A failed
    // query returns false just like an unknown customer.
    c = {r.Text(0), r.Text(1).isEmpty() ? QStringLiteral("00") : r.Text(1), r.Int(2), r.Int(3), r.Int(4)};
    return true;
}

// Gives the customer of a row and puts its code into r. With one customer for all rows it was
// loaded and checked before the loop, so it is only fetched here; otherwise the column text is
// compared with the customer alias. False means the reason has been logged and the pass has to
// end.
bool FrmTool_BatchSale::customerOf(int row, Row& r, Customer& c)
{
    if (!m_chkCust->isChecked()) {
        c = m_customers.value(QString());
        r.ccode = c.code;
        return true;
    }
    const QString alias = m_frame->Text(row, fCust);
    // The "@" keeps aliases apart from the empty key that holds the fixed customer: a blank cell
    // is looked up as "@".
    auto it = m_customers.find(QLatin1Char('@') + alias);
    if (it == m_customers.end()) {
        Customer found;
        // Only customers of the current site count, and only those whose part is the current mode
        // or 2. An alias not found is stored as an empty customer, so the query runs once for each
        // alias.
        SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code FROM customer WHERE compalias = ? AND part IN (?, 2) AND ocode = ? "
                                                          "ORDER BY code LIMIT 1"),
                                           {alias, m_mode, int(modMain::CurSiteCode)});
        if (q.Ok() && !q.Empty())
            loadCustomer(q.Value(), found);
        it = m_customers.insert(QLatin1Char('@') + alias, found);
    }
    if (it->code.isEmpty()) {
        m_frame->AppendLog(QStringLiteral("Row:%1 해당 거래처가 등록되어 있지 않습니다.(약칭명 비교)").arg(ImportFrame::SheetRow(row)));
        return false;
    }
    if (it->saleStop != 0) {
        m_frame->AppendLog(QStringLiteral("Row:%1 거래가 중지된 거래처입니다.(").arg(ImportFrame::SheetRow(row)) + alias + QLatin1Char(')'));
        return false;
    }
    c = *it;
    r.ccode = c.code;
    return true;
}

// Runs over the rows once, for checking or for storing. Errors go through stop, which logs the
// line and sets stopped; that flag later decides the wording of the closing message. Only rows
// that pass all checks reach the customer lookup and the writing part.
void FrmTool_BatchSale::ImportExl_Trade(bool checkOnly)
{
    ImportFrame* f = m_frame;
    const ImportFrame::Range range = f->BeginPass();
    m_count = 0;
    // Both caches start empty in each pass, so the storing pass does not work with prices or
    // customers read during the check.
    m_products.clear();
    m_customers.clear();
    m_closing = CommonOptions::Get(CommonOptions::CloseMonth);
    m_scode = int(VbVal(m_cmbSHouse->Text2()));
    m_dealtime = Clock::Now().toString(QStringLiteral("HHmm"));
    // A date text as the line takes it (empty when it is no date).
    struct Day {
        QString date, month, prefix;
    };
    QHash<QString, Day> dates;
    const bool autoPrice = m_chkAuto->isChecked();
    // The fixed customer is loaded before any row is read, so an unknown or stopped one ends the
    // pass with a single message.
    if (!m_chkCust->isChecked()) {
        Customer c;
        if (!loadCustomer(m_fbCust->CODE(), c)) {
            f->AppendLog(QStringLiteral("해당 거래처가 등록되어 있지 않습니다.(") + m_fbCust->Text() + QLatin1Char(')'));
            return;
        }
        if (c.saleStop != 0) {
            f->AppendLog(QStringLiteral("거래가 중지된 거래처입니다.(") + m_fbCust->Text() + QLatin1Char(')'));
            return;
        }
        m_customers.insert(QString(), c);
    }
    // Frees a batch that an interrupted pass may have left. The prices and row numbers belong to
    // the batch and are emptied with it.
    delete m_group;
    m_group = new SlipBatch(m_mode);
    m_group->SetColumns(lineColumns());
    m_groupPrices.clear();
    m_groupRows.clear();

    bool stopped = false;
    for (int row = range.start; row <= range.end && !stopped; ++row) {
        Row r;
        auto stop = [&](const QString& line) {
            f->AppendLog(line);
            stopped = true;
        };
        if (f->SkippedEmpty(row))
            continue;
        const QString dateText = f->Text(row, fDate);
        // A sheet's lines come many to a day: each date text is read once.
        auto known = dates.constFind(dateText);
        if (known == dates.constEnd()) {
            Day day;
            if (const QDate d = modDate2::ParseDateText(dateText); d.isValid()) {
                day.date = d.toString(QStringLiteral("yyyy-MM-dd"));
                day.month = d.toString(QStringLiteral("yyyyMM"));
                // The prefix depends on the date and the user, so it is worked out along with the
                // date and reused for all rows with the same date text.
                day.prefix = SlipBatch::CodePrefix(day.date, modMain::CurUserCode);
            }
            known = dates.insert(dateText, day);
        }
        if (known->date.isEmpty()) {
            stop(QStringLiteral("Row:%1 일자형식이 잘못되었습니다.(").arg(ImportFrame::SheetRow(row)) + dateText + QLatin1Char(')'));
            break;
        }
        r.date = known->date;
        r.prefix = known->prefix;
        // Both sides are compared as yyyyMM text, which sorts like the calendar. With "202403"
        // closed, 2024-03-31 is refused and 2024-04-01 passes. An empty closing month closes
        // nothing.
        if (!m_closing.isEmpty() && known->month <= m_closing) {
            stop(QStringLiteral("Row:%1 마감된 월의 전표는 가져올 수 없습니다.(").arg(ImportFrame::SheetRow(row)) + r.date + QLatin1Char(')'));
            break;
        }
        r.pcode = f->Text(row, fCode);
        if (modString::LenByte(r.pcode) > 6) {
            stop(QStringLiteral("%1행의 상품코드 길이가 너무 깁니다. 최대 6자까지 가능합니다.").arg(ImportFrame::SheetRow(row)));
            break;
        }
        r.bcode = f->Text(row, fBarcode);
        if (modString::LenByte(r.bcode) > 20) {
            stop(QStringLiteral("%1행의 바코드 길이가 너무 깁니다. 최대 20자까지 가능합니다.").arg(ImportFrame::SheetRow(row)));
            break;
        }
        r.name = f->Text(row, fName);
        f->CheckFieldLen(r.name, m_nameLen, QStringLiteral("상품명"), row);
        if (f->Assigned(fNorm)) {
            r.norm = f->Text(row, fNorm);
            f->CheckFieldLen(r.norm, m_normLen, QStringLiteral("규격"), row);
        }
        if (r.pcode.isEmpty())
            r.pcode = lookupCode(r);
        // Products with bmanage 2 are packages. They pass only in sales mode, and only when
        // UseSetProd is on and SetProdMode is 1.
        if (const Product* p = product(r.pcode); p && p->bmanage == 2 &&
                                                 !(m_mode == 1 && modMain::UseSetProd && modMain::SetProdMode == 1)) {
            stop(QStringLiteral("%1행: 패키지상품은 가져오기가 지원되지 않습니다.").arg(ImportFrame::SheetRow(row)));
            break;
        }
        // A value the line cannot hold ends the pass at its row, as every bad row does.
        QString bad;
        // After the first bad value the remaining fields are no longer read and give 0, so bad
        // keeps the message of the first problem.
        auto amount = [&](int field, const QString& label, bool negative) {
            return bad.isEmpty() ? f->Amount(row, field, label, negative, &bad) : 0.0;
        };
        r.qnt = amount(fQnt, QStringLiteral("수량"), true);
        if (f->Assigned(fUnit)) {
            r.unit = f->Text(row, fUnit);
            f->CheckFieldLen(r.unit, 10, QStringLiteral("단위"), row);
        }
        if (!autoPrice) {
            r.sale = amount(fSale, QStringLiteral("매출가"), false);
            r.buy = amount(fBuy, QStringLiteral("매입가"), false);
        }
        if (f->Assigned(fTax) && bad.isEmpty()) {
            // The value is rounded before the test: 0.4 counts as 0, while 1.5 becomes 2 and ends
            // the pass.
            const long long t = ImportFrame::RoundHalfEven(amount(fTax, QStringLiteral("부가세"), true));
            if (t != 0 && t != 1) {
                stop(QStringLiteral("Row:%1 부가세값이 잘못되었습니다.(0과1만 허용)").arg(ImportFrame::SheetRow(row)));
                break;
            }
            r.tax = int(t);
        }
        if (f->Assigned(fBigo)) {
            r.bigo = f->Text(row, fBigo);
            f->CheckFieldLen(r.bigo, 100, QStringLiteral("비고"), row);
        }
        // Every text is tested, including the customer and class cells, which serve only as search
        // texts later. Testing stops at the first one that cannot be stored.
        const QPair<QString, const char*> texts[] = {{r.pcode, "상품코드"}, {r.bcode, "바코드"}, {r.name, "상품명"},
                                                     {r.norm, "규격"},      {r.unit, "단위"},    {r.bigo, "비고"},
                                                     {f->Text(row, fCust), "거래처명"}, {f->Text(row, fClass), "상품분류"}};
        for (const auto& [t, label] : texts)
            if (bad.isEmpty())
                bad = ImportFrame::Unstorable(t, QString::fromUtf8(label));
        if (!bad.isEmpty()) {
            stop(QStringLiteral("Row:%1 ").arg(ImportFrame::SheetRow(row)) + bad + QStringLiteral(" 이 행부터는 가져오지 않습니다."));
            break;
        }
        // The checking pass goes no further. An unknown customer in a column, or a name that
        // differs from the stored product, therefore shows up only in the storing pass, when
        // earlier rows may already be written.
        if (checkOnly) {
            f->Step();
            continue;
        }

        Customer c;
        if (!customerOf(row, r, c)) {
            stopped = true;
            break;
        }
        const bool hasText = !r.name.isEmpty() || !r.norm.isEmpty();
        const Product* p = product(r.pcode);
        // Guards against a code that means another product. Say the code is stored as "Pen" with
        // size "Blue": a row with "Pen" and "Red" and no barcode is refused. A filled barcode
        // cell, or a row with neither name nor size, is accepted on the code alone.
        const bool matches = p && (!r.bcode.isEmpty() || !hasText || (p->name == r.name && p->norm == r.norm));
        if (matches) {
            // A slip line carries its own copy of name and size, so blank cells are filled from
            // the stored product.
            if (!hasText) {
                r.name = p->name;
                r.norm = p->norm;
            }
            // The cached entry itself is needed here, not a copy, because ApplyBasePrice changes
            // its prices for the rows that follow.
            Product& mp = m_products[r.pcode];
            ApplyBasePrice(row, mp, r);
            if (!Insert_Trade(row, r, c, mp)) {
                stopped = true;
                break;
            }
        } else if (p) {
            stop(QStringLiteral("Row:%1 존재하는 코드와 상품명/규격이 다릅니다.").arg(ImportFrame::SheetRow(row)) + r.pcode + QLatin1Char(' ') + r.name +
                 QLatin1Char(' ') + r.norm);
            break;
        } else {
            if (!hasText) {
                if (r.bcode.isEmpty()) {
                    stop(QStringLiteral("Row:%1 신상품의 정보가 입력되지 않았습니다.(바코드또는 상품명 입력필수)").arg(ImportFrame::SheetRow(row)));
                    break;
                }
                // A new product needs a name; when the row has only a barcode, the barcode serves
                // as the name.
                r.name = r.bcode;
            }
            if (!Insert_NewProduct(row, r, c)) {
                stopped = true;
                break;
            }
        }
        f->Step();
    }
    if (!checkOnly) {
        // Runs after an early stop as well, so good rows before the bad one are not lost. Its
        // result counts too: if the last group fails, the message says that the remaining rows
        // were not imported.
        const bool stored = flush();
        if (!stopped && stored)
            f->AppendLog(QString::number(m_count) + QStringLiteral("건의 자료를 가져오기 하였습니다."));
        else
            f->AppendLog(QString::number(m_count) + QStringLiteral("건의 자료를 가져오기 하였습니다. (나머지 행은 가져오지 않았습니다.)"));
        if (f->Skipped() > 0)
            f->AppendLog(QString::number(f->Skipped()) + QStringLiteral("개의 빈 행은 건너뛰었습니다."));
    }
    delete m_group;
    m_group = nullptr;
}

// Queues a change of the product's base prices at the current site when the row brings a different
// price and the matching box is ticked. A price of 0 is ignored. Nothing is written here: flush
// stores the change in the same transaction as the lines.
void FrmTool_BatchSale::ApplyBasePrice(int row, Product& p, const Row& r)
{
    if (m_chkAuto->isChecked() || !p.hasSite)
        return;
    const bool buy = m_chkBaseBuy->isChecked() && r.buy != 0 && r.buy != p.buyprice;
    const bool sale = m_chkBaseSale->isChecked() && r.sale != 0 && r.sale != p.saleprice;
    if (!buy && !sale)
        return;
    // Updating the cached product keeps later rows from repeating the change. With 1000 stored, a
    // first row at 1200 queues an update, and a second row at 1200 finds no difference.
    if (buy)
        p.buyprice = r.buy;
    if (sale)
        p.saleprice = r.sale;
    // The update statement sets both prices, so the one that did not change is passed with its
    // known value.
    m_groupPrices.push_back({p.code, p.buyprice, p.saleprice});
    m_frame->AppendLog(QStringLiteral("Row:%1 단가 업데이트").arg(ImportFrame::SheetRow(row)));
}

// Builds the values of one slip line. Their order must match lineColumns exactly, 23 on both
// sides, so a new column needs its value at the same position. Name and size come from the row,
// the code from the product.
SqlValues FrmTool_BatchSale::lineValues(const Row& r, const Customer& c, const Product& p)
{
    double price = m_mode == 1 ? r.sale : r.buy;
    if (m_chkAuto->isChecked()) {
        const double none = 0;
        price = modMain_SQL::GetSlipUnitPrice(p.code, r.date, m_mode, c.code, c.priceGrade > 0, false, none, false);
    }
    // A tax-free product (0) stays tax-free for every customer; otherwise the customer's tax type
    // decides. CalcVATByType then fills amount and tax, and the line's total is their sum.
    int vat = p.taxmode == 0 ? 0 : c.taxmode;
    double amount = 0, tax = 0;
    modMain_SQL::CalcVATByType(vat, r.qnt, price, amount, tax);
    return {int(modMain::CurSiteCode), c.code, m_scode, p.code, r.name, r.norm, r.qnt, price, amount, tax, 0.0,
            amount + tax, r.date, c.charge, modMain::CurUserCode, 0, 0, 0, 0.0, 1, 0, r.bigo, m_dealtime};
}

// Adds a line to the current group. True often means only that the line is queued, not stored;
// false comes only from a flush that failed.
bool FrmTool_BatchSale::Insert_Trade(int row, const Row& r, const Customer& c, const Product& p)
{
    // The values are taken before flush can run, because p may refer to an entry of m_products and
    // a failed flush empties that hash.
    m_group->AddValues(lineValues(r, c, p), r.prefix);
    m_groupRows.push_back(row);
    if (int(m_groupRows.size()) >= s_groupSize)
        return flush();
    return true;
}

// Stores the queued lines and their price changes together, so neither is saved without the other.
// An empty group is a success. Rows are marked and counted only after the store succeeded, which
// keeps m_count equal to what is really saved.
bool FrmTool_BatchSale::flush()
{
    if (!m_group || m_groupRows.empty())
        return true;
    // Store settles a commit whose reply was lost by reading the lines back.
    SqlResult r = m_group->Store(nullptr, [&](SqlTransaction& tx) {
        for (const PriceChange& c : m_groupPrices)
            if (!tx.Execute(QStringLiteral("UPDATE product_d SET buyprice = ?, saleprice = ? WHERE pcode = ? AND ocode = ?"),
                            {c.buy, c.sale, c.pcode, int(modMain::CurSiteCode)})
                     .Ok())
                return false;
        return true;
    });
    const bool ok = r.Ok();
    if (ok) {
        m_frame->MarkRows(m_groupRows);
        m_count += int(m_groupRows.size());
    } else {
        m_frame->AppendLog(QStringLiteral("Row:%1~%2 전표저장중 오류발생").arg(m_groupRows.front()).arg(m_groupRows.back()));
        // The site prices of the group were not stored either.
        m_products.clear();
    }
    // A new batch starts after success and failure alike, so refused lines are not sent again with
    // the next group.
    delete m_group;
    m_group = new SlipBatch(m_mode);
    m_group->SetColumns(lineColumns());
    m_groupPrices.clear();
    m_groupRows.clear();
    // The lines of the next group are saved at its time.
    m_dealtime = Clock::Now().toString(QStringLiteral("HHmm"));
    return ok;
}

// Creates the product of a row and its slip line at once instead of queueing them. A following row
// that finds its product by barcode or by name and size searches the database, so the product must
// already be stored by then.
bool FrmTool_BatchSale::Insert_NewProduct(int row, Row& r, const Customer& c)
{
    // The lines before it first, so that a failure here leaves them stored.
    if (!flush())
        return false;
    QString classCode;
    const QString clsText = m_frame->Text(row, fClass);
    if (!clsText.isEmpty()) {
        classCode = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT code FROM pclass WHERE name = ? AND plevel = 2 ORDER BY code LIMIT 1"),
                                               {clsText});
        if (classCode.isEmpty())
            m_frame->AppendLog(QStringLiteral("Row:%1 존재하지 않는 분류명 발견(").arg(ImportFrame::SheetRow(row)) + clsText + QStringLiteral("), 첫분류에 저장됨"));
    }
    // An empty or unknown class name leads to the lowest class code of level 2; an unknown name is
    // logged, an empty one is not.
    if (classCode.isEmpty())
        classCode = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT MIN(code) FROM pclass WHERE plevel = 2"), {});
    // A code of our own is taken inside the transaction and taken again when
    // another workstation stored the same one meanwhile.
    const bool ownCode = r.pcode.isEmpty();
    bool noCode = false;
    // With automatic pricing the price columns are hidden, so the base prices of the product start
    // at 0.
    const double buy = m_chkAuto->isChecked() ? 0 : r.buy, sale = m_chkAuto->isChecked() ? 0 : r.sale;
    QStringList sites;
    // The product gets a price row for every office, not only the current one.
    const SqlResult offices = modMySQL_Func::Query(QStringLiteral("SELECT code FROM office ORDER BY code"));
    for (const SqlRow& s : offices.Rows())
        sites << s.Text(0);
    const QString now = Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The product and its line are one transaction: a line that is refused
    // takes its new product back with it.
    bool lineFailed = false;
    SqlResult res = SqlTransaction::Run([&](SqlTransaction& tx) {
        // The function can run more than once because of RetryLater, so the flag of an earlier
        // attempt is cleared first.
        lineFailed = false;
        if (ownCode) {
            r.pcode = ImportFrame::NextDigitCode(QStringLiteral("product_m"), QStringLiteral("code"), 6);
            noCode = r.pcode.isEmpty();
            if (noCode)
                return false;
        }
        const SqlResult head = tx.Execute(
            QStringLiteral("INSERT INTO product_m (code, code2, bcode, name, norm, taxmode, packqnt, classcode, unit, bmanage, "
                           "regdate, lastmodify, bigo, ccode, qcode) VALUES (?, '', ?, ?, ?, ?, 0, ?, ?, 1, ?, ?, ?, '', 1)"),
            {r.pcode, r.bcode, r.name, r.norm, r.tax, classCode, r.unit, now.left(10), now, r.bigo});
        // 1062 is the MySQL error for a duplicate key. Another attempt helps only when the code
        // was picked here, because the next one picks a fresh code; a duplicate code from the
        // sheet would fail again and counts as an error.
        if (ownCode && head.ErrorNumber() == 1062) {
            tx.RetryLater();
            return false;
        }
        if (!head.Ok())
            return false;
        for (const QString& s : sites)
            if (!tx.Execute(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice, safeqnt) VALUES (?, ?, ?, ?, 0)"),
                            {r.pcode, s.toInt(), buy, sale})
                     .Ok())
                return false;
        modMain_SQL_Trans::CreateProdInvn(r.pcode, buy, nullptr, 0);
        // The stock entry above hands back no result that is used here, so the transaction itself
        // is asked whether a statement failed.
        if (tx.Failed())
            return false;
        // The line is built from these values and not through product(), whose cache may still
        // hold the empty entry for this code.
        const Product made{.code = r.pcode,
                           .name = r.name,
                           .norm = r.norm,
                           .bcode = r.bcode,
                           .taxmode = r.tax,
                           .hasSite = sites.contains(QString::number(modMain::CurSiteCode)),
                           .buyprice = buy,
                           .saleprice = sale};
        SlipBatch line(m_mode);
        line.SetColumns(lineColumns());
        line.AddValues(lineValues(r, c, made), r.prefix);
        // Set before the attempt and cleared after it, so that a refused line gets its own
        // message, while a failure before it or at the commit is reported as a product that was
        // not saved.
        lineFailed = true;
        if (!line.StoreIn(tx))
            return false;
        lineFailed = false;
        return true;
    });
    if (noCode) {
        m_frame->AppendLog(QStringLiteral("Row:%1 신규상품의 코드를 구할 수 없습니다.").arg(ImportFrame::SheetRow(row)));
        return false;
    }
    bool ok = res.Ok();
    if (res.Unknown()) {
        // The commit's reply was lost: the product is there with its line or neither is.
        ok = !modMySQL_Func::Query(QStringLiteral("SELECT code FROM product_m WHERE code = ? AND name = ? AND norm = ?"),
                                   {r.pcode, r.name, r.norm})
                  .Empty();
    }
    if (!ok) {
        // The picked code was not stored, so the row must not keep it.
        if (ownCode)
            r.pcode.clear();
        if (lineFailed) {
            m_frame->AppendLog(QStringLiteral("Row:%1 전표저장중 오류발생").arg(ImportFrame::SheetRow(row)));
        } else {
            modMsgBox::MsgNotSaved(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
            m_frame->AppendLog(QStringLiteral("Row:%1 신규상품을 저장하지 못하였습니다.").arg(ImportFrame::SheetRow(row)));
        }
        return false;
    }
    // The earlier lookup left an empty entry for a code given by the sheet. Without removing it,
    // the next row with that code would be taken for a new product again and fail on the duplicate
    // key.
    m_products.remove(r.pcode);
    m_frame->AppendLog(QStringLiteral("Row:%1 신규상품 추가(").arg(ImportFrame::SheetRow(row)) + r.pcode + QLatin1Char(' ') + r.name + QLatin1Char(' ') +
                       r.norm + QLatin1Char(')'));
    m_frame->MarkRows(row, row);
    ++m_count;
    return true;
}

// ---------------------------------------------------------------- names only

void FrmTool_BatchSale::btnNameOnly_Click()
{
    ImportFrame* f = m_frame;
    const bool code = f->Assigned(fCode), bar = f->Assigned(fBarcode);
    if (!code && !bar) {
        f->RequireField(fCode, QStringLiteral("상품코드, 바코드 둘 중 하나는 필수입니다. 필드를 지정하세요."));
        return;
    }
    if (code && bar) {
        modMsgBox::ShowBox(QStringLiteral("상품코드, 바코드 둘 중 하나만 지정하세요."), {}, modMsgBox::StyleOkOnly);
        f->Combo(0, fCode)->setFocus();
        return;
    }
    if (!f->RequireField(fName, QStringLiteral("상품명는 필수입니다. 필드를 지정하세요.")))
        return;
    const QString q = QStringLiteral(
                          "상품명만 가져오기란?\n\n엑셀자료의 상품명, 규격을 프로그램에 입력되어 있는 상품자료에 덮어쓰기하는 기능입니다.\n\n"
                          "상품코드 또는 바코드가 동일할 경우 같은 상품으로 인식하며, 상품명/규격을 엑셀대로 바꿉니다.\n\n"
                          "적용범위는 상품기초자료와 기존에 입력된 모든 전표를 대상으로 합니다.\n\n"
                          "이기능은 프로그램 처음 시작시 상품명, 규격을 대충 입력후\n\n"
                          "엑셀로부터 정확한 이름을 일괄적으로 한꺼번에 입력하기 위한 기능입니다.\n\n"
                          "단, 신규상품은 가져올수 없으며, 이는 상품관리의 기초가져오기에서 가능합니다. \n\n") +
                      QString(93, QLatin1Char('-')) + QStringLiteral("\n\n") + ImportFrame::BackupQuestion();
    if (modMsgBox::ShowBox(q, {}, modMsgBox::StyleYesNo | modMsgBox::StyleQuestion | modMsgBox::StyleDefaultButton2) != modMsgBox::AnsYes)
        return;
    f->ClearLog();
    f->AppendLog(kDash);
    f->AppendLog(QStringLiteral("상품명만 가져오기 작업시작 ") + timeNow());
    f->AppendLog(kDash);
    f->AppendLog(QString());
    fpSpread* g = f->spList();
    // Column and row -1 address the whole sheet, so bold type is removed everywhere before the
    // pass starts.
    g->SetCol(-1);
    g->SetRow(-1);
    g->SetFontBold(false);
    ImportNameOnly();
    f->EndPass();
    f->AppendLog(QString());
    f->AppendLog(kDash);
    f->AppendLog(QStringLiteral("상품명만 가져오기 작업종료 ") + timeNow());
    f->AppendLog(kDash);
    modMsgBox::MsgInfo(QStringLiteral("작업이 완료되었습니다."));
}

// Overwrites name and size of existing products row by row, each row in its own transaction.
// Unlike ImportExl_Trade, a row that cannot be used is passed over and the rest still run, so the
// final count can be lower than the number of rows.
void FrmTool_BatchSale::ImportNameOnly()
{
    ImportFrame* f = m_frame;
    const ImportFrame::Range range = f->BeginPass();
    const bool normMapped = f->Assigned(fNorm);
    int count = 0;
    for (int row = range.start; row <= range.end; ++row) {
        QString code;
        if (f->Assigned(fCode)) {
            code = f->Text(row, fCode);
        } else {
            code = codeOfBarcode(f->Text(row, fBarcode));
        }
        // Progress moves before the first skip, so it also counts rows that change nothing.
        f->Step();
        if (code.isEmpty())
            continue;
        QString name = f->Text(row, fName), norm = f->Text(row, fNorm);
        f->CheckFieldLen(name, m_nameLen, QStringLiteral("상품명"), row);
        if (normMapped)
            f->CheckFieldLen(norm, m_normLen, QStringLiteral("규격"), row);
        // The two messages are joined, so a row with a bad name and a bad size reports both in one
        // log line.
        if (QString bad = ImportFrame::Unstorable(name, QStringLiteral("상품명")) + ImportFrame::Unstorable(norm, QStringLiteral("규격"));
            !bad.isEmpty()) {
            f->AppendLog(QStringLiteral("Row:%1 ").arg(ImportFrame::SheetRow(row)) + bad + QStringLiteral(" 가져오지 않았습니다."));
            continue;
        }
        SqlResult stored = modMySQL_Func::Query(QStringLiteral("SELECT name, norm FROM product_m WHERE code = ?"), {code});
        // A code that is not in the product table is passed over without a log line; this import
        // creates no products.
        if (!stored.Ok() || stored.Empty())
            continue;
        // An empty name cell or an unmapped size leaves the stored one.
        if (name.isEmpty())
            name = stored.Row(0).Text(0);
        // Only an unassigned size column keeps the stored size. With the column assigned, a blank
        // cell replaces the stored size with an empty one, while a blank name never replaces a
        // name.
        if (!normMapped)
            norm = stored.Row(0).Text(1);
        // Rows that already agree are neither written nor counted, so a second run over the same
        // sheet reports 0 for them.
        if (name == stored.Row(0).Text(0) && norm == stored.Row(0).Text(1))
            continue;
        // Product, purchase lines and sales lines change together. The first failing statement
        // ends the chain, and the false result keeps a product from having a new name while its
        // slips still show the old one.
        SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
            return tx.Execute(QStringLiteral("UPDATE product_m SET name = ?, norm = ? WHERE code = ?"), {name, norm, code}).Ok() &&
                   tx.Execute(QStringLiteral("UPDATE buy SET pname = ?, pnorm = ? WHERE pcode = ?"), {name, norm, code}).Ok() &&
                   tx.Execute(QStringLiteral("UPDATE sale SET pname = ?, pnorm = ? WHERE pcode = ?"), {name, norm, code}).Ok();
        });
        if (!r.Ok()) {
            f->AppendLog(QStringLiteral("Row:%1 상품명을 저장하지 못하였습니다.(").arg(ImportFrame::SheetRow(row)) + code + QLatin1Char(')'));
            continue;
        }
        f->MarkRow(row);
        ++count;
    }
    f->AppendLog(QString::number(count) + QStringLiteral("건의 자료를 가져오기 하였습니다."));
}
