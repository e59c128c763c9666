#include "notices/FrmSNotice_save.h"
#include "core/db/modMain_SQL.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/frmCommSprEdit.h"
#include "ui/grid/modFrmCtrl.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
using F = MasterEditorForm::Field;
const char* const kTypeTable[2] = {"cn_notetype", "cn_talktype"};

template <class W>
F Control(const QString& caption, const char* name, bool beside = false)
{
    return F{-1, caption, {}, 0, 0, false, 0, beside, 0, [name](QWidget* parent) -> QWidget* {
                 auto* w = new W(parent);
                 w->setObjectName(QString::fromLatin1(name));
                 return w;
             }};
}

F Button(const char* name)
{
    return F{-1, {}, {}, 0, 0, false, 0, true, 0, [name](QWidget* parent) -> QWidget* {
                 auto* b = new QPushButton(QStringLiteral("..."), parent);
                 b->setObjectName(QString::fromLatin1(name));
                 b->setAutoDefault(false);
                 b->setToolTip(QStringLiteral("코드 관리"));
                 return b;
             }};
}

MasterEditorForm::Setup setup()
{
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("cn_list");
    s.keyColumn = QStringLiteral("seq");
    s.entity = QStringLiteral("영업활동");
    s.nameCaption = QStringLiteral("글제목");
    s.code = MasterEditorForm::CodeKind::Database;
    s.numberedOnInsert = true;
    s.nameDuplicate = false;
    s.noChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    s.fields = {
        Control<HCDate>(QStringLiteral(" 관리일자"), "hcDate"),
        F{FrmSNotice_save::kTime, QStringLiteral(" 시    간"), QStringLiteral("regtime"), 5, 4, false},
        Control<ucFindBox>(QStringLiteral(" 담 당 자"), "fbUser"),
        Control<ucFindBox>(QStringLiteral("*거 래 처"), "fbCust"),
        Control<QComboBox>(QStringLiteral(" 글의성격"), "Combo1_0"),
        Button("btnShowFindFld0"),
        Control<QComboBox>(QStringLiteral(" 상담구분"), "Combo1_1"),
        Button("btnShowFindFld1"),
        F{FrmSNotice_save::kTitle, QStringLiteral("*글 제 목"), QStringLiteral("title"), 100},
        Control<QPlainTextEdit>(QStringLiteral("*내    용"), "txtDetail"),
    };
    return s;
}
}

FrmSNotice_save::FrmSNotice_save(QWidget* parent)
    : MasterEditorForm(QStringLiteral("FrmSNotice_save"), QStringLiteral("영업활동 추가, 수정"), setup(), parent)
{
    m_hcDate = findChild<HCDate*>(QStringLiteral("hcDate"));
    m_fbUser = findChild<ucFindBox*>(QStringLiteral("fbUser"));
    m_fbCust = findChild<ucFindBox*>(QStringLiteral("fbCust"));
    m_txtDetail = findChild<QPlainTextEdit*>(QStringLiteral("txtDetail"));
    m_txtDetail->setTabChangesFocus(true);
    m_txtDetail->setMinimumSize(m_txtDetail->fontMetrics().averageCharWidth() * 60,
                                m_txtDetail->fontMetrics().lineSpacing() * 10);
    m_fbUser->SetFindType(2);
    m_fbUser->SetEnabled(false);
    m_fbCust->SetFindType(0);
    m_fbCust->SetFilterVal(QStringLiteral("2"));
    m_fbCust->setMinimumWidth(m_fbCust->fontMetrics().averageCharWidth() * 30);
    m_lblOrgTitle = new QLabel(this);
    m_lblOrgTitle->setObjectName(QStringLiteral("lblOrgTitle"));
    m_lblOrgTitle->setVisible(false);
    extraBar()->addWidget(m_lblOrgTitle);
    for (int i = 0; i < 2; ++i) {
        m_combo[i] = findChild<QComboBox*>(QStringLiteral("Combo1_%1").arg(i));
        m_combo[i]->setMinimumWidth(m_combo[i]->fontMetrics().averageCharWidth() * 16);
        auto* b = findChild<QPushButton*>(QStringLiteral("btnShowFindFld%1").arg(i));
        connect(b, &QPushButton::clicked, this,
                Slot("btnShowFindFld_Click", [this, i] { btnShowFindFld_Click(i); }));
    }
}

void FrmSNotice_save::Form_Load()
{
    FillTypeCombo(0);
    FillTypeCombo(1);
    m_fbUser->FindName(modMain::CurUserCode);
    MasterEditorForm::Form_Load();
}

void FrmSNotice_save::FillTypeCombo(int index)
{
    modMain::FillCodeCombo(m_combo[index], QString::fromLatin1(kTypeTable[index]), QStringLiteral("code"),
                           QStringLiteral("name"), 0, false);
}

int FrmSNotice_save::TypeCode(int index) const
{
    // A combo without an item stores no type.
    return m_combo[index]->currentIndex() < 0 ? 0 : int(m_combo[index]->currentData().toLongLong());
}

void FrmSNotice_save::SelectType(int index, long code)
{
    const int i = m_combo[index]->findData(qlonglong(code));
    if (i >= 0)
        m_combo[index]->setCurrentIndex(i);
}

void FrmSNotice_save::SetFormMode(int Mode, QWidget* Frm, const QString& param)
{
    MasterEditorForm::SetFormMode(Mode, Frm, Mode == 1 ? QString() : param);
    if (Mode == 1 && param.isEmpty()) {
        SetCaption(QStringLiteral("영업활동 - 『원문입력』"));
    } else if (Mode == 1) {
        SetCaption(QStringLiteral("[Re]...영업활동 - 『답글입력』"));
        DispOrgRec(long(VbVal(param)));
    }
}

void FrmSNotice_save::DispOrgRec(long orgNo)
{
    const MasterRows q =
        MasterData::Query(QStringLiteral("SELECT title, ccode FROM cn_list WHERE repno = 0 AND orgno = ?"), {qlonglong(orgNo)});
    // A thread whose main entry is gone: the save starts a new thread.
    if (q.Count() == 0)
        return;
    m_reply = true;
    m_orgNo = orgNo;
    m_fbCust->FindName(q.Value(0, QStringLiteral("ccode")));
    m_lblOrgTitle->setText(QStringLiteral("원문제목: ") + q.Value(0, QStringLiteral("title")));
    m_lblOrgTitle->setVisible(true);
    m_fbCust->SetEnabled(false);
    m_fbCust->setFocusPolicy(Qt::NoFocus);
}

void FrmSNotice_save::ClearFields()
{
    MasterEditorForm::ClearFields();
    m_hcDate->SetText(Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
    htTime()->SetText(QStringLiteral("00:00"));
    m_fbCust->SetCODE(QString());
    m_fbCust->SetText(QString());
    m_txtDetail->clear();
    m_reply = false;
    m_orgNo = m_repNo = 0;
    if (isVisible())
        m_hcDate->setFocus();
}

bool FrmSNotice_save::BeforeSave()
{
    if (m_fbCust->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처는 필수 입력사항입니다."));
        m_fbCust->txtName()->setFocus();
        return false;
    }
    // The time as the box shows it after leaving it; one out of range is
    // refused with the box's own message.
    if (const QString t = htTime()->Text(); !t.isEmpty()) {
        const QString hhmm = htTime()->FormatTime(t);
        if (hhmm.isEmpty()) {
            htTime()->txtBox()->setFocus();
            return false;
        }
        htTime()->SetText(hhmm);
    }
    // Only an empty text is missing: blanks are content.
    return !modFrmCtrl::CheckRequired(htTitle()->txtBox(), QStringLiteral("글제목")) &&
           !modFrmCtrl::CheckRequired(m_txtDetail, QStringLiteral("내용"));
}

void FrmSNotice_save::ExtraColumns(MasterRecord& r) const
{
    r.insert(QStringLiteral("regdate"), m_hcDate->Text());
    r.insert(QStringLiteral("ccode"), m_fbCust->CODE());
    r.insert(QStringLiteral("ntypecode"), QString::number(TypeCode(0)));
    r.insert(QStringLiteral("ttypecode"), QString::number(TypeCode(1)));
    r.insert(QStringLiteral("detail"), m_txtDetail->toPlainText());
}

void FrmSNotice_save::ShowExtra(const MasterRecord& r)
{
    m_orgNo = r.value(QStringLiteral("orgno")).toLong();
    m_repNo = r.value(QStringLiteral("repno")).toLong();
    if (m_repNo > 0) {
        m_fbCust->SetEnabled(false);
        m_fbCust->setFocusPolicy(Qt::NoFocus);
    }
    m_fbUser->FindName(r.value(QStringLiteral("charge")));
    m_hcDate->SetText(r.value(QStringLiteral("regdate")));
    m_fbCust->FindName(r.value(QStringLiteral("ccode")));
    SelectType(0, r.value(QStringLiteral("ntypecode")).toLong());
    SelectType(1, r.value(QStringLiteral("ttypecode")).toLong());
    m_txtDetail->setPlainText(r.value(QStringLiteral("detail")));
}

void FrmSNotice_save::LoadedColumns(MasterRecord& loaded, const MasterRecord& row) const
{
    // A type whose code is gone shows the first item: saving stores that one.
    for (const char* c : {"ntypecode", "ttypecode"})
        loaded.insert(QString::fromLatin1(c), row.value(QString::fromLatin1(c)));
    // A customer who is gone keeps the stored code unless another is chosen.
    loaded.insert(QStringLiteral("ccode"), row.value(QStringLiteral("ccode")));
}

void FrmSNotice_save::InsertColumns(QStringList& columns, MasterValues& values) const
{
    if (m_reply) {
        m_repNo = MasterData::Value(QStringLiteral("SELECT IFNULL(MAX(repno), 0) + 1 FROM cn_list WHERE orgno = ?"),
                                    {qlonglong(m_orgNo)})
                      .toLong();
    } else {
        m_orgNo = MasterData::Value(QStringLiteral("SELECT IFNULL(MAX(orgno), 0) + 1 FROM cn_list")).toLong();
        m_repNo = 0;
    }
    columns << QStringLiteral("ocode") << QStringLiteral("orgno") << QStringLiteral("repno")
            << QStringLiteral("charge");
    values << int(modMain::CurSiteCode) << qlonglong(m_orgNo) << qlonglong(m_repNo) << m_fbUser->CODE();
}

void FrmSNotice_save::btnShowFindFld_Click(int index)
{
    if (!modMain_SQL::PassAuthority(QStringLiteral("SNotice_SubCode"), QStringLiteral("영업활동 코드관리")))
        return;
    const long remembered = m_combo[index]->currentIndex() < 0 ? -1 : long(m_combo[index]->currentData().toLongLong());
    auto* ed = new frmCommSprEdit;
    ed->Load();
    ed->SetFormMode(index == 0 ? QStringLiteral("글의성격 관리") : QStringLiteral("상담구분 관리"),
                    QString::fromLatin1(kTypeTable[index]), QStringLiteral("code"), QStringLiteral("name"), QString());
    ed->ShowModal(this);
    if (ed->IsLoaded())
        ed->Unload();
    FillTypeCombo(index);
    if (remembered >= 0)
        SelectType(index, remembered);
}
