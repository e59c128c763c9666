#include "messaging/FrmCust_DM.h"

#include "core/db/modMain_sel.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "print/FrmPrn_selPRT.h"
#include "print/PrnPrinters.h"
#include "print/modVBPrint.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kConfig = QStringLiteral("Config");
QString setting(const QString& key, const QString& def = {})
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), kConfig, key, def);
}
void store(const QString& key, const QString& value) { VbSettings::SaveSetting(AppEnv::AppTitle(), kConfig, key, value); }
}

FrmCust_DM::FrmCust_DM(QWidget* parent) : TaskForm(QStringLiteral("FrmCust_DM"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("거래처 DM발송"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    cboPaper = new QComboBox(this);
    cboPaper->setObjectName(QStringLiteral("cboPaper"));
    cboStart = new QComboBox(this);
    cboStart->setObjectName(QStringLiteral("cboStart"));
    for (int i : {0, 1}) {
        txtMargin[i] = new HCText(this);
        txtMargin[i]->setObjectName(QStringLiteral("txtMargin%1").arg(i));
        txtMargin[i]->SetAcceptType(1);
        txtMargin[i]->SetDecPlace(1);
    }
    chkPrintTel = new QCheckBox(QStringLiteral("전화번호 인쇄"), this);
    chkPrintTel->setObjectName(QStringLiteral("chkPrintTel"));
    top->addWidget(new QLabel(QStringLiteral("용지선택:"), this));
    top->addWidget(cboPaper);
    top->addWidget(new QLabel(QStringLiteral("시작위치:"), this));
    top->addWidget(cboStart);
    top->addWidget(new QLabel(QStringLiteral("여백(위, mm):"), this));
    top->addWidget(txtMargin[0]);
    top->addWidget(new QLabel(QStringLiteral("여백(왼쪽, mm):"), this));
    top->addWidget(txtMargin[1]);
    top->addWidget(chkPrintTel);
    top->addStretch();
    root->addLayout(top);
    auto* bar = new QHBoxLayout;
    lblPrint = new QLabel(this);
    lblPrint->setObjectName(QStringLiteral("lblPrint"));
    bar->addWidget(lblPrint, 1);
    btnPrint = FormKit::Button(this, QStringLiteral("인쇄 F7"), "btnPrint");
    btnRecDel = FormKit::Button(this, QStringLiteral("삭제 F4"), "btnRecDel");
    btnExcel = FormKit::Button(this, QStringLiteral("엑셀 F8"), "btnExcel");
    btnPrnterSetup = FormKit::Button(this, QStringLiteral("프린터선택(&P)"), "btnPrnterSetup");
    btnClose = FormKit::Button(this, QStringLiteral("닫기 &C"), "btnClose");
    for (QPushButton* b : {btnPrint, btnRecDel, btnExcel, btnPrnterSetup, btnClose})
        bar->addWidget(b);
    root->addLayout(bar);
    spList = new fpSpread(this);
    spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(spList, 1);

    connect(btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { btnRecDel_Click(); }));
    connect(btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(btnPrnterSetup, &QPushButton::clicked, this, Slot("btnPrnterSetup_Click", [this] { btnPrnterSetup_Click(); }));
    connect(btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(txtMargin[0], &HCText::Change, this, [this] {
        if (isVisible())
            store(QStringLiteral("DM_여백T"), txtMargin[0]->Text());
    });
    connect(txtMargin[1], &HCText::Change, this, [this] {
        if (isVisible())
            store(QStringLiteral("DM_여백L"), txtMargin[1]->Text());
    });
    connect(chkPrintTel, &QCheckBox::clicked, this, [this] {
        if (isVisible())
            store(QStringLiteral("DM_전화번호인쇄"), chkPrintTel->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(cboPaper, &QComboBox::activated, this, [this] {
        if (isVisible())
            store(QStringLiteral("DM_양식종류"), cboPaper->currentData().toString());
    });
    connect(spList, &fpSpread::KeyDown, this, [this](int* key, int) {
        if (*key == VbKeys::Return)
            m_enter = true;
    });
    connect(spList, &fpSpread::EditModeChanged, this,
            Slot("spList_EditMode", [this](int col, int row, int mode, bool changed) {
                if (mode == 1)
                    m_enter = false;
                else
                    cellEdited(col, row, changed);
            }));
}

void FrmCust_DM::Form_Load()
{
    FormKit::CenterTop(this, 15300, 9195);
    modMain::InitFormLook(this, true);
    cboPaper->addItem(QStringLiteral("레이테크(Latech) LPT-2101 (2x8)"), QStringLiteral("0"));
    const int paper = cboPaper->findData(setting(QStringLiteral("DM_양식종류"), QStringLiteral("0")));
    cboPaper->setCurrentIndex(paper < 0 ? 0 : paper);
    for (int i = 1; i <= 16; ++i)
        cboStart->addItem(QString::number(i));
    cboStart->setCurrentIndex(0);
    txtMargin[0]->SetText(QString::number(VbVal(setting(QStringLiteral("DM_여백T"), QStringLiteral("0")))));
    txtMargin[1]->SetText(QString::number(VbVal(setting(QStringLiteral("DM_여백L"), QStringLiteral("0")))));
    chkPrintTel->setChecked(VbVal(setting(QStringLiteral("DM_전화번호인쇄"), QStringLiteral("1"))) != 0);
    DispDestPrinter();
    const char* headers[5] = {"상호", "주소1라인", "주소2라인", "우편번호", "전화번호"};
    const double widths[5] = {22, 36, 30, 9, 14};
    spList->SetMaxCols(5);
    for (int c = 1; c <= 5; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(headers[c - 1]));
        spList->SetColWidth(c, widths[c - 1]);
    }
    modSpread60::CommonSpreadDesign(spList, false, true, true, true, true);
    spList->SetMaxRows(1);
    FormKit::WireGridLayout(this, spList);
    m_place.Load(this);
}

void FrmCust_DM::Form_Unload(int*) { m_place.SaveIfMoved(this); }

void FrmCust_DM::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    if (*key == VbKeys::F1 + 6) {
        *key = 0;
        Guarded("btnPrint_Click", [this] { btnPrint_Click(); });
    } else if (*key == VbKeys::F1 + 3) {
        *key = 0;
        Guarded("btnRecDel_Click", [this] { btnRecDel_Click(); });
    } else if (*key == VbKeys::F1 + 7) {
        *key = 0;
        Guarded("btnExcel_Click", [this] { btnExcel_Click(); });
    }
}

void FrmCust_DM::appendEntryRow() { spList->SetMaxRows(spList->MaxRows() + 1); }

void FrmCust_DM::AddOneLine(const QString& name, const QString& addr1, const QString& addr2, const QString& zip,
                            const QString& tel)
{
    if (spList->MaxRows() < 1)
        spList->SetMaxRows(1);
    const int row = spList->MaxRows();
    const QString texts[5] = {name, addr1, addr2, zip, tel};
    for (int c = 1; c <= 5; ++c)
        spList->SetText(c, row, texts[c - 1]);
    appendEntryRow();
}

QList<DmLabels::Label> FrmCust_DM::Labels() const
{
    QList<DmLabels::Label> out;
    for (int r = 1; r < spList->MaxRows(); ++r)
        out.append({spList->GetText(1, r), spList->GetText(2, r), spList->GetText(3, r), spList->GetText(4, r),
                    spList->GetText(5, r)});
    return out;
}

void FrmCust_DM::DispDestPrinter()
{
    QString name = setting(QStringLiteral("DM_Printer")).trimmed();
    if (name.isEmpty() && PrnPrinters::AnyInstalled())
        name = PrnPrinters::Current();
    lblPrint->setText(QStringLiteral("프린터: ") + name);
}

void FrmCust_DM::cellEdited(int col, int row, bool changed)
{
    const QString text = spList->GetText(col, row);
    if (!changed && !(col == 1 && text.isEmpty() && m_enter))
        return;
    if (col == 1) {
        QString code;
        const QString name = modMain_sel::SelCust(text, code, QStringLiteral("2"), this, 2, false);
        spList->setFocus();
        if (!code.isEmpty()) {
            spList->SetText(1, row, name);
            const SqlResult r = modMySQL_Func::Query(
                QStringLiteral("SELECT zipcode, addr1, addr2, telno1 FROM customer WHERE code = ?"), {code});
            if (!r.Ok()) {
                r.Report(QStringLiteral("spList_EditMode"), ErrObjKind::Form, Name());
            } else if (!r.Empty()) {
                const SqlRow c = *r.Rows().begin();
                spList->SetText(2, row, c.Text(1));
                spList->SetText(3, row, c.Text(2));
                spList->SetText(4, row, c.Text(0));
                spList->SetText(5, row, c.Text(3));
            }
        }
    }
    if (row == spList->MaxRows())
        appendEntryRow();
}

void FrmCust_DM::btnRecDel_Click()
{
    if (spList->MaxRows() <= 1) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 자료가 없습니다."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("현재선택된 줄을 삭제할까요?")) != modMsgBox::AnsYes)
        return;
    int row = -2;
    modSpread60::DeleteSpreadRow(spList, row, true, true);
    appendEntryRow();
}

void FrmCust_DM::btnPrint_Click()
{
    if (spList->MaxRows() < 2) {
        modMsgBox::MsgInfo(QStringLiteral("인쇄할 자료가 없습니다."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("정말 인쇄하시겠습니까?"), {}, false) != modMsgBox::AnsYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString device = setting(QStringLiteral("DM_Printer")).trimmed();
    modVBPrint::PrnInit(nullptr, device, 0, 0, 1, 6);
    DmLabels::Draw(Labels(), cboStart->currentIndex() + 1, VbVal(txtMargin[0]->Text()), VbVal(txtMargin[1]->Text()),
                   chkPrintTel->isChecked());
    const bool printed = modVBPrint::PrnEndDoc();
    modVBPrint::PrnRestorePrinter();
    QApplication::restoreOverrideCursor();
    if (!printed)
        modMsgBox::MsgInfo(QStringLiteral("우편 라벨을 인쇄하지 못했습니다."));
}

void FrmCust_DM::btnPrnterSetup_Click()
{
    auto* dlg = new FrmPrn_selPRT;
    dlg->Load();
    dlg->InitForm(2);
    dlg->ShowModal(this);
    dlg->Unload();
    DispDestPrinter();
}

void FrmCust_DM::btnExcel_Click()
{
    if (!modExcel_sp::ExportToExcelFile(spList, QStringLiteral("Sheet1"), true, false, false, true, true).isEmpty())
        modMain_sel::WriteExportLog(this, 1);
}
