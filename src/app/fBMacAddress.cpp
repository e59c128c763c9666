#include "app/fBMacAddress.h"
#include "core/db/Tables.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "ui/controls/MasterData.h"
#include "core/util/VbSettings.h"
#include "core/util/modHostInfo.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/modSystem.h"
#include "ui/controls/HCText.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString cunKey() { return QStringLiteral("FBMACADDRESS_SAVE_CHKCUNTINUE"); }
}

// ---- editor ----

fBMacAddress_Save::fBMacAddress_Save(QWidget* parent)
    : TaskForm(QStringLiteral("fBMacAddress_Save"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("접속가능한 MAC주소 등록"));
    auto* root = new QVBoxLayout(this);
    auto* mac = new QHBoxLayout;
    mac->addWidget(new QLabel(QStringLiteral("*MAC 주소"), this));
    for (int i = 0; i < 8; ++i) {
        auto* t = new HCText(this);
        t->setObjectName(QStringLiteral("htField%1").arg(i));
        m_fields << t;
    }
    // Two capitals and the box's frame, at the font's real width, so that all
    // six groups stand whole in the row.
    const int groupWidth = fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16;
    for (int i = 0; i < 6; ++i) {
        m_fields[i]->setFixedWidth(groupWidth);
        m_fields[i]->SetMaxLength(2);
        m_fields[i]->SetConvertCase(1);
        modSystem::SetHanMode(false, m_fields[i]->txtBox());
        if (i > 0)
            mac->addWidget(new QLabel(QStringLiteral("-"), this));
        mac->addWidget(m_fields[i]);
    }
    mac->addStretch();
    root->addLayout(mac);
    auto* g = new QGridLayout;
    m_fields[6]->SetMaxLength(50);
    modSystem::SetHanMode(true, m_fields[6]->txtBox());
    modSystem::SetHanMode(true, m_fields[7]->txtBox());
    g->addWidget(new QLabel(QStringLiteral(" 메    모"), this), 0, 0);
    g->addWidget(m_fields[6], 0, 1);
    g->addWidget(new QLabel(QStringLiteral(" 허 용 ID"), this), 1, 0);
    g->addWidget(m_fields[7], 1, 1);
    root->addLayout(g);
    auto* b = new QHBoxLayout;
    auto* now = new QPushButton(QStringLiteral("현재주소"), this);
    m_chkCun = new QCheckBox(QStringLiteral("계속 등록하기(&N)"), this);
    auto* save = new QPushButton(QStringLiteral("저장 F2"), this);
    auto* close = new QPushButton(QStringLiteral("닫기 &C"), this);
    for (QPushButton* p : {now, save, close})
        p->setAutoDefault(false);
    b->addWidget(now);
    b->addWidget(m_chkCun);
    b->addStretch();
    b->addWidget(save);
    b->addWidget(close);
    root->addLayout(b);
    connect(now, &QPushButton::clicked, this, &fBMacAddress_Save::btnNowMAC_Click);
    connect(save, &QPushButton::clicked, this, [this] { btnSave_Click(); });
    connect(close, &QPushButton::clicked, this, [this] { Hide(); });
    connect(m_chkCun, &QCheckBox::clicked, this, [](bool on) {
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), cunKey(),
                                on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

void fBMacAddress_Save::Form_Load()
{
    m_mode = 1;
    ClearFields();
    m_chkCun->setChecked(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), cunKey(),
                                                QStringLiteral("1")) != QLatin1String("0"));
}

void fBMacAddress_Save::ClearFields()
{
    for (HCText* t : std::as_const(m_fields))
        t->SetText(QString());
    g_iCode = 0;
}

void fBMacAddress_Save::SetFormMode(int Mode, QWidget* Frm, int iCode)
{
    m_mode = Mode;
    m_opener = Frm;
    ClearFields();
    m_chkCun->setVisible(false);
    if (Mode == 1) {
        SetCaption(QStringLiteral("접속가능한 MAC주소 등록") + QStringLiteral(" - 『신규등록』"));
        if (Frm && Frm->objectName().toUpper() == QLatin1String("FBMACADDRESS"))
            m_chkCun->setVisible(true);
    } else if (Mode == 2) {
        SetCaption(QStringLiteral("접속가능한 MAC주소 등록") + QStringLiteral(" - 『수정』"));
        g_iCode = iCode;
        DispRec(iCode);
    }
}

void fBMacAddress_Save::DispRec(int code)
{
    const MasterRows q =
        MasterData::Query(QStringLiteral("SELECT macaddr, allowid, bigo, code FROM regmacaddress WHERE code = ?"), {code});
    if (q.Count() > 0) {
        const QStringList g = q.Value(0, QStringLiteral("macaddr")).split(QLatin1Char('-'));
        for (int i = 0; i < 6; ++i)
            m_fields[i]->SetText(g.value(i));
        m_fields[7]->SetText(q.Value(0, QStringLiteral("allowid")));
        m_fields[6]->SetText(q.Value(0, QStringLiteral("bigo")));
        g_iCode = q.Value(0, QStringLiteral("code")).toInt();
    }
}

void fBMacAddress_Save::btnNowMAC_Click()
{
    const QString mac = modBasic::GetMacAddress();
    if (mac.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("MAC 주소 가져오기에 실패하였습니다. 다시한번 시도 하시기 바랍니다."));
        return;
    }
    const QStringList g = mac.split(QLatin1Char('-'));
    for (int i = 0; i < 6; ++i)
        m_fields[i]->SetText(g.value(i));
}

bool fBMacAddress_Save::btnSave_Click()
{
    for (int i = 0; i < 6; ++i) {
        if (m_fields[i]->Text().isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("[") + QString::number(i) + QStringLiteral(" 번째 Mac Address]") +
                                   QStringLiteral("은(는) 필수 입력 사항입니다."),
                               QStringLiteral("필수입력"));
            m_fields[i]->txtBox()->setFocus();
            return false;
        }
    }
    QStringList groups;
    for (int i = 0; i < 6; ++i)
        groups << m_fields[i]->Text().toUpper().rightJustified(2, QLatin1Char('0'));
    const QString mac = groups.join(QLatin1Char('-'));
    try {
        if (modMySQL_Func::CheckDuplicate(QStringLiteral("regmacaddress"), QStringLiteral("macaddr"), mac,
                                          QStringLiteral("code <> %1").arg(g_iCode))) {
            modMsgBox::MsgInfo(QStringLiteral("[") + mac + QStringLiteral("]은(는) 이미 등록된 MAC Address 입니다."));
            return false;
        }
    } catch (const VbError&) {
        return false;
    }
    const SqlRecord rec{{"macaddr", mac}, {"allowid", m_fields[7]->Text()}, {"bigo", m_fields[6]->Text()}};
    const SqlTable& t = Tables::regmacaddress();
    SqlResult r = m_mode == 1 ? t.Insert(rec) : t.UpdateByKey({g_iCode}, rec);
    if (r.Failed() || r.Unknown()) {
        // A refusal is the server's error, not "nothing changed".
        r.Report(QStringLiteral("btnSave_Click"), ErrObjKind::Form, QStringLiteral("fBMacAddress_Save"));
        return false;
    }
    if (r.NoChange()) {
        modMsgBox::MsgInfo(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
        return false;
    }
    if (m_mode == 1)
        g_iCode = int(r.InsertId());
    for (int i = 0; i < 6; ++i)
        m_fields[i]->SetText(groups[i]);
    if (auto* list = qobject_cast<fBMacAddress*>(m_opener))
        list->SyncUpdateMac(m_mode);
    modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."), 500);
    if (!m_chkCun->isHidden() && m_chkCun->isChecked()) {
        ClearFields();
        m_fields[0]->txtBox()->setFocus();
    } else {
        Hide();
    }
    return true;
}

void fBMacAddress_Save::Form_KeyDown(int* key, int)
{
    if (*key == VbKeys::F1 + 1) {
        *key = 0;
        btnSave_Click();
    }
}

// ---- list ----

fBMacAddress::fBMacAddress(QWidget* parent)
    : TaskForm(QStringLiteral("fBMacAddress"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("접속가능한 MAC주소 관리"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addStretch();
    auto add = new QPushButton(QStringLiteral("추가 F2"), this);
    auto edit = new QPushButton(QStringLiteral("수정 &E"), this);
    auto del = new QPushButton(QStringLiteral("삭제 F4"), this);
    auto print = new QPushButton(QStringLiteral("인쇄 F7"), this);
    auto excel = new QPushButton(QStringLiteral("엑셀 F8"), this);
    auto close = new QPushButton(QStringLiteral("닫기 &C"), this);
    print->setObjectName(QStringLiteral("btnPrint"));
    excel->setObjectName(QStringLiteral("btnExcel"));
    for (QPushButton* p : {add, edit, del, print, excel, close}) {
        p->setAutoDefault(false);
        top->addWidget(p);
    }
    root->addLayout(top);
    m_spList = new fpSpread(this);
    root->addWidget(m_spList, 1);
    m_spList->SetMaxCols(4);
    m_spList->SetMaxRows(0);
    const QStringList heads = {"등록된 MAC Address", "허용ID", "메모", "code"};
    const double widths[] = {21.5, 13.5, 13.75, 5};
    for (int c = 1; c <= 4; ++c) {
        m_spList->SetText(c, 0, heads[c - 1]);
        m_spList->SetColWidth(c, widths[c - 1]);
    }
    m_spList->SetCol(4);
    m_spList->SetColHidden(true);
    m_spList->SetCol(-1);
    m_spList->SetRow(-1);
    m_spList->SetLock(true);
    m_spList->SetOperationMode(3);
    connect(add, &QPushButton::clicked, this, &fBMacAddress::btnRecAdd_Click);
    connect(edit, &QPushButton::clicked, this, &fBMacAddress::btnRecEdit_Click);
    connect(del, &QPushButton::clicked, this, [this] { RecDelete(); });
    connect(close, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_spList, &fpSpread::DblClick, this, [this](int, int) { btnRecEdit_Click(); });
    connect(m_spList, &fpSpread::KeyDown, this, [this](int* key, int) {
        if (*key == VbKeys::Return) {
            *key = 0;
            btnRecEdit_Click();
        }
    });
    GridMenu::Wire(this, m_spList, GridMenu::ListWindow(print, excel));
}

void fBMacAddress::Form_Load()
{
    m_editor = new fBMacAddress_Save;
    m_editor->Load();
    LoadMacList();
    m_visible = true;
}

void fBMacAddress::Form_Unload(int*)
{
    if (m_editor && m_editor->IsLoaded())
        m_editor->Unload();
    m_editor = nullptr;
}

void fBMacAddress::LoadMacList()
{
    m_spList->SetReDraw(false);
    m_spList->SetMaxRows(0);
    const MasterRows q = MasterData::Query(QStringLiteral("SELECT code, macaddr, allowid, bigo FROM regmacaddress"));
    m_spList->SetMaxRows(q.Count());
    for (int r = 1; r <= q.Count(); ++r) {
        m_spList->SetText(1, r, q.Value(r - 1, QStringLiteral("macaddr")));
        m_spList->SetText(2, r, q.Value(r - 1, QStringLiteral("allowid")));
        m_spList->SetText(3, r, q.Value(r - 1, QStringLiteral("bigo")));
        m_spList->SetText(4, r, q.Value(r - 1, QStringLiteral("code")));
    }
    if (m_spList->MaxRows() == 0 && m_visible)
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    if (m_spList->MaxRows() > 0)
        m_spList->SetActiveCell(1, 1);
    m_spList->SetReDraw(true);
}

int fBMacAddress::GetActiveCode() const
{
    if (m_spList->MaxRows() < 1)
        return 0;
    return m_spList->GetText(4, m_spList->ActiveRow()).toInt();
}

void fBMacAddress::SyncUpdateMac(int eUpdateMode)
{
    int row = m_spList->ActiveRow();
    if (eUpdateMode == 1) {
        m_spList->SetMaxRows(m_spList->MaxRows() + 1);
        row = m_spList->MaxRows();
    }
    if (row < 1)
        return;
    QStringList g;
    for (int i = 0; i < 6; ++i)
        g << m_editor->htField(i)->Text().rightJustified(2, QLatin1Char('0'));
    m_spList->SetText(1, row, g.join(QLatin1Char('-')));
    m_spList->SetText(2, row, m_editor->htField(7)->Text());
    m_spList->SetText(3, row, m_editor->htField(6)->Text());
    m_spList->SetText(4, row, QString::number(m_editor->g_iCode));
    m_spList->SetActiveCell(m_spList->ActiveCol(), row);
}

void fBMacAddress::btnRecAdd_Click()
{
    m_editor->SetFormMode(1, this, 0);
    m_editor->ShowModal(this);
}

void fBMacAddress::btnRecEdit_Click()
{
    const int code = GetActiveCode();
    if (code == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
        return;
    }
    m_editor->SetFormMode(2, this, code);
    m_editor->ShowModal(this);
    m_spList->setFocus();
}

bool fBMacAddress::RecDelete()
{
    const int code = GetActiveCode();
    if (code == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
        m_spList->setFocus();
        return false;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("삭제"), true) !=
        modMsgBox::AnsYes) {
        m_spList->setFocus();
        return false;
    }
    if (MasterData::Execute(QStringLiteral("DELETE FROM regmacaddress WHERE code = ?"), {code}) ==
        MasterData::Outcome::Done) {
        const int row = m_spList->ActiveRow();
        m_spList->DeleteRows(row, 1);
        m_spList->SetMaxRows(m_spList->MaxRows() - 1);
        if (m_spList->MaxRows() > 0)
            m_spList->SetActiveCell(1, qMin(row, m_spList->MaxRows()));
        modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."), 500);
        m_spList->setFocus();
        return true;
    }
    modMsgBox::MsgWarn(QStringLiteral("코드[") + QString::number(code) + QStringLiteral("]에 해당하는 자료를 삭제할 수 없습니다."));
    m_spList->setFocus();
    return false;
}

void fBMacAddress::Form_KeyDown(int* key, int)
{
    switch (*key) {
    case VbKeys::F1 + 1: *key = 0; btnRecAdd_Click(); break;
    case VbKeys::F1 + 3: *key = 0; RecDelete(); break;
    case VbKeys::F1 + 4: *key = 0; LoadMacList(); break;
    default: break;
    }
}
