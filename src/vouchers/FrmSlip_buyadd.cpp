/*
 * Edits the three document numbers of one purchase line in a small dialog. Form_Load empties the
 * boxes and the mode, so Setting has to come after it: it looks up the line's buy_add row and
 * chooses insert or update. btnSave_Click writes by that mode, by button or F2, and closes the
 * window only when a row was written.
 */
#include "vouchers/FrmSlip_buyadd.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCText.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FrmSlip_buyadd::FrmSlip_buyadd(QWidget* parent)
    : TaskForm(QStringLiteral("FrmSlip_buyadd"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("매입 추가자료"));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_lblPName = new QLabel(QStringLiteral("제품명"), this);
    m_lblPName->setObjectName(QStringLiteral("lblPName"));
    m_lblSerial = new QLabel(this);
    m_lblSerial->setObjectName(QStringLiteral("lblSerial"));
    grid->addWidget(new QLabel(QStringLiteral("제 품 명:"), this), 0, 0);
    grid->addWidget(m_lblPName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Serial번호:"), this), 1, 0);
    grid->addWidget(m_lblSerial, 1, 1);
    const char* labels[] = {"Invoice 번호:", "B/L 번호:", "면장번호:"};
    for (int i = 0; i < 3; ++i) {
        m_ht[i] = new HCText(this);
        m_ht[i]->setObjectName(QStringLiteral("htField%1").arg(i));
        m_ht[i]->setMinimumWidth(200);
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), 2 + i, 0);
        grid->addWidget(m_ht[i], 2 + i, 1);
    }
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    m_btnSave = new QPushButton(QStringLiteral("저장 F2"), this);
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addStretch();
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnClose);
    root->addLayout(buttons);
    connect(m_btnSave, &QPushButton::clicked, this, Slot("btnSave_Click", [this] { btnSave_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmSlip_buyadd::Form_Load()
{
    // The byte limits are the column widths.
    const int limits[] = {10, 20, 20};
    for (int i = 0; i < 3; ++i) {
        // The limit is set before any text arrives, so typed numbers fit their columns: 10 bytes
        // for the invoice, 20 for each of the others.
        m_ht[i]->SetMaxLength(limits[i]);
        m_ht[i]->SetText(QString());
    }
    m_lblSerial->clear();
    m_mode = 0;
}

void FrmSlip_buyadd::Form_KeyDown(int* key, int)
{
    if (*key == 113) {  // F2
        *key = 0;
        btnSave_Click();
    }
}

void FrmSlip_buyadd::Setting(const QString& SaleNo, const QString& pcode)
{
    m_saleNo = SaleNo;
    SqlResult p = modMySQL_Func::Query(QStringLiteral("SELECT name, norm FROM product_m WHERE code = ?"), {pcode});
    // An unknown product code leaves the labels as they stand; the missing row is not an error
    // here.
    if (!p.Empty()) {
        m_lblPName->setText(p.Row(0).Text(0));
        m_lblSerial->setText(p.Row(0).Text(1));
    }
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT invoiceno, blno, licenseno FROM buy_add WHERE buycode = ?"), {SaleNo});
    // Without a stored row the boxes stay empty and the save inserts; with one it updates, so a
    // line keeps a single row.
    if (q.Empty()) {
        m_mode = 1;
        return;
    }
    m_mode = 2;
    for (int i = 0; i < 3; ++i)
        m_ht[i]->SetText(q.Row(0).Text(i));
}

bool FrmSlip_buyadd::btnSave_Click()
{
    // Both statements take these four values in this order, which is why buycode comes last in the
    // INSERT too.
    const SqlValues v{m_ht[0]->Text(), m_ht[1]->Text(), m_ht[2]->Text(), m_saleNo};
    const SqlResult r =
        m_mode == 2
            ? modMySQL_Func::Execute(QStringLiteral("UPDATE buy_add SET invoiceno = ?, blno = ?, licenseno = ? WHERE buycode = ?"), v)
            : modMySQL_Func::Execute(QStringLiteral("INSERT INTO buy_add (invoiceno, blno, licenseno, buycode) VALUES (?, ?, ?, ?)"), v);
    r.Report(QStringLiteral("btnSave_Click"), ErrObjKind::Form, Name());
    // A statement that ran but touched no row ends like a failed one: the message shows, the
    // window stays open with its text, and the result is false.
    if (r.Failed() || r.Affected() < 1) {
        modMsgBox::MsgNotSaved(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
        return false;
    }
    modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."), 500);
    Unload();
    return true;
}
