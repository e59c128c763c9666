#include "notices/FrmOrdNotc_save.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
using F = MasterEditorForm::Field;

MasterEditorForm::Setup setup()
{
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("ordnotice");
    s.keyColumn = QStringLiteral("noticeno");
    s.entity = QStringLiteral("공지사항");
    s.nameCaption = QStringLiteral("제목");
    s.code = MasterEditorForm::CodeKind::Database;
    s.nameDuplicate = false;
    s.required = {{1, QStringLiteral("제목")}};
    s.noChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    s.fields = {
        F{0, QStringLiteral(" 글 번 호"), QStringLiteral("noticeno"), 0, 1, false},
        F{1, QStringLiteral("*제    목"), QStringLiteral("title"), 50},
        F{-1, QStringLiteral(" 대    상"), {}, 0, 0, false, 0, false, 0,
          [](QWidget* parent) -> QWidget* {
              auto* b = new ucFindBox(parent);
              b->setObjectName(QStringLiteral("fbCust"));
              b->SetFindType(0);
              b->SetFilterVal(QStringLiteral("1"));
              b->setMinimumWidth(b->fontMetrics().averageCharWidth() * 30);
              return b;
          }},
        F{-2, {}, {}, 0, 0, false, 0, true, 0,
          [](QWidget* parent) -> QWidget* {
              auto* l = new QLabel(QStringLiteral("(공란시 전체공지)"), parent);
              l->setObjectName(QStringLiteral("lblCustHint"));
              return l;
          }},
        F{-3, QStringLiteral(" 내    용"), {}, 0, 0, true, 0, false, 0,
          [](QWidget* parent) -> QWidget* {
              auto* t = new QPlainTextEdit(parent);
              t->setObjectName(QStringLiteral("txtMemo"));
              t->setTabChangesFocus(true);
              t->setMinimumSize(t->fontMetrics().averageCharWidth() * 60, t->fontMetrics().lineSpacing() * 12);
              return t;
          }},
    };
    return s;
}
}

FrmOrdNotc_save::FrmOrdNotc_save(QWidget* parent)
    : MasterEditorForm(QStringLiteral("FrmOrdNotc_save"), QStringLiteral("공지사항 추가, 수정"), setup(), parent)
{
    m_fbCust = findChild<ucFindBox*>(QStringLiteral("fbCust"));
    m_txtMemo = findChild<QPlainTextEdit*>(QStringLiteral("txtMemo"));
    HCText* no = htField(0);
    no->SetLocked(true);
    no->setEnabled(false);
    no->txtBox()->setFocusPolicy(Qt::NoFocus);
    connect(m_fbCust, &ucFindBox::AfterFind, this, Slot("fbCust_AfterFind", [this](bool& ok) {
                if (ok && isVisible())
                    btnSave()->setFocus();
            }));
}

void FrmOrdNotc_save::Form_Load()
{
    m_part = 1;
    MasterEditorForm::Form_Load();
}

void FrmOrdNotc_save::SetPart(int ePart)
{
    m_part = ePart;
    m_fbCust->SetFilterVal(QString::number(ePart));
}

void FrmOrdNotc_save::SetFormMode(int Mode, QWidget* Frm, int ePart, const QString& param)
{
    SetPart(ePart);
    MasterEditorForm::SetFormMode(Mode, Frm, param);
}

void FrmOrdNotc_save::ClearFields()
{
    MasterEditorForm::ClearFields();
    m_fbCust->SetCODE(QString());
    m_fbCust->SetText(QString());
    m_txtMemo->clear();
}

bool FrmOrdNotc_save::BeforeSave()
{
    const QString ccode = m_fbCust->CODE();
    if (ccode.isEmpty())
        return true;
    // The ordering system lets in only customers with an order login.
    if (!MasterData::Value(QStringLiteral("SELECT loginid FROM customer WHERE code = ?"), {ccode}).isEmpty())
        return true;
    if (modMsgBox::MsgYesNo(QStringLiteral("『") + m_fbCust->Text() +
                                QStringLiteral("』은(는) 주문용 ID가 부여되어 있지 않습니다.\r\n"
                                               "주문용ID는 거래처관리에서 지정합니다.\r\n\r\n"
                                               "그래도, 공지사항을 등록하시겠습니까?"),
                            QString(), false) == modMsgBox::AnsYes)
        return true;
    m_fbCust->txtName()->setFocus();
    return false;
}

void FrmOrdNotc_save::ExtraColumns(MasterRecord& r) const
{
    r.insert(QStringLiteral("cont"), m_txtMemo->toPlainText());
    r.insert(QStringLiteral("ccode"), m_fbCust->CODE());
}

void FrmOrdNotc_save::ShowExtra(const MasterRecord& r)
{
    m_txtMemo->setPlainText(r.value(QStringLiteral("cont")));
    const QString ccode = r.value(QStringLiteral("ccode"));
    if (!ccode.isEmpty())
        m_fbCust->FindName(ccode);
}

void FrmOrdNotc_save::InsertColumns(QStringList& columns, MasterValues& values) const
{
    columns << QStringLiteral("ocode") << QStringLiteral("part");
    values << int(modMain::CurSiteCode) << m_part;
}
