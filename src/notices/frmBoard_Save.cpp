/*
 * Edits one notice of t_board: its period, text and flags, with the author shown but not editable.
 * setup() declares the fields, three of them built by factories, and the constructor picks those
 * widgets up again by object name. ShowExtra copies a record into the widgets and ExtraColumns
 * copies them back, so a column added to one belongs in the other too. Site and author are written
 * through InsertColumns alone.
 */
#include "notices/frmBoard_Save.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/grid/modFrmCtrl.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {
using F = MasterEditorForm::Field;

MasterEditorForm::Setup setup()
{
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("t_board");
    s.entity = QStringLiteral("공지사항등록");
    s.nameCaption = QStringLiteral("공지내용");
    s.code = MasterEditorForm::CodeKind::Database;
    s.nameDuplicate = false;
    s.noChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    s.fields = {
        F{0, QStringLiteral("*관리번호"), QStringLiteral("code"), 0, 1, false},
        F{-1, QStringLiteral(" 공지기간"), {}, 0, 0, false, 0, false, 0,
          [](QWidget* parent) -> QWidget* {
              // The constructor finds this control by its object name; a name changed only here
              // would leave m_htDate null.
              auto* t = new HCTerm(parent);
              t->setObjectName(QStringLiteral("htDate"));
              return t;
          }},
        F{-2, QStringLiteral("*공지내용"), {}, 0, 0, true, 0, false, 0,
          [](QWidget* parent) -> QWidget* {
              auto* t = new QPlainTextEdit(parent);
              t->setObjectName(QStringLiteral("txtBigo"));
              // Tab moves on to the next control instead of putting a tab character into the
              // notice.
              t->setTabChangesFocus(true);
              t->setMinimumSize(t->fontMetrics().averageCharWidth() * 60, t->fontMetrics().lineSpacing() * 10);
              return t;
          }},
        F{-3, QStringLiteral(" 작 성 자"), {}, 0, 0, false, 0, false, 0,
          [](QWidget* parent) -> QWidget* {
              auto* l = new QLabel(parent);
              l->setObjectName(QStringLiteral("pnlInfo0"));
              return l;
          }},
    };
    s.flags = {{QStringLiteral("todaystop"), QStringLiteral("공지 그만 알림")},
               {QStringLiteral("priority"), QStringLiteral("최상단노출")}};
    return s;
}

QString Iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
}

frmBoard_Save::frmBoard_Save(QWidget* parent)
    : MasterEditorForm(QStringLiteral("frmBoard_Save"), QStringLiteral("공지사항등록"), setup(), parent)
{
    // These lookups work because the base constructor has already been given setup() and run;
    // findChild returns null for a name it cannot find.
    m_htDate = findChild<HCTerm*>(QStringLiteral("htDate"));
    m_txtBigo = findChild<QPlainTextEdit*>(QStringLiteral("txtBigo"));
    m_pnlInfo = findChild<QLabel*>(QStringLiteral("pnlInfo0"));
    HCText* code = htField(0);
    // The database assigns the code, so the box is locked and kept out of the tab order.
    code->SetLocked(true);
    code->txtBox()->setFocusPolicy(Qt::NoFocus);
}

void frmBoard_Save::SetFormMode(int Mode, QWidget* Frm, const QString& param)
{
    MasterEditorForm::SetFormMode(Mode, Frm, param);
    // Set after the base call, so that this caption is the one that stays for a new notice.
    if (Mode == 1)
        SetCaption(QStringLiteral("공지사항등록 - 『신규등록』"));
}

QString frmBoard_Save::AuthorName() const { return m_pnlInfo->text(); }

void frmBoard_Save::ClearFields()
{
    MasterEditorForm::ClearFields();
    const QString today = Iso(Clock::Today());
    // A new notice runs for today alone until the user widens the period.
    m_htDate->SetText1(today);
    m_htDate->SetText2(today);
    m_txtBigo->clear();
    // Shows the name of the user whose code InsertColumns stores for a new notice.
    m_pnlInfo->setText(modMain::CurUserName);
    if (isVisible())
        m_txtBigo->setFocus();
}

bool frmBoard_Save::BeforeSave()
{
    // The result is turned round: true from CheckRequired, for a missing text, makes this return
    // false and stops the save.
    return !modFrmCtrl::CheckRequired(m_txtBigo, QStringLiteral("공지내용"));
}

void frmBoard_Save::ExtraColumns(MasterRecord& r) const
{
    r.insert(QStringLiteral("sdate"), m_htDate->Text1());
    r.insert(QStringLiteral("edate"), m_htDate->Text2());
    r.insert(QStringLiteral("bigo"), m_txtBigo->toPlainText());
    // The time of saving to the second, with zeros filled in: 9:05:07 becomes 090507 after the
    // date part.
    r.insert(QStringLiteral("update_chk"), Clock::Now().toString(QStringLiteral("yyyyMMdd HHmmss")));
}

void frmBoard_Save::ShowExtra(const MasterRecord& r)
{
    m_htDate->SetText1(r.value(QStringLiteral("sdate")));
    m_htDate->SetText2(r.value(QStringLiteral("edate")));
    m_txtBigo->setPlainText(r.value(QStringLiteral("bigo")));
    // The author as written; a removed user shows by code.
    const QString ucode = r.value(QStringLiteral("ucode"));
    // Looked up by the notice's own ucode and not by the current user, so opening someone else's
    // notice keeps its author on show.
    const QString name =
        MasterData::Value(QStringLiteral("SELECT name FROM local_user WHERE code = ?"), {ucode});
    m_pnlInfo->setText(name.isEmpty() ? ucode : name);
}

// ExtraColumns puts the current time under the same key, so the loaded and the new record differ
// in a later second even when the user changed nothing.
void frmBoard_Save::LoadedColumns(MasterRecord& loaded, const MasterRecord& row) const
{
    // The stamp of the last save, so that every save writes its own.
    loaded.insert(QStringLiteral("update_chk"), row.value(QStringLiteral("update_chk")));
}

void frmBoard_Save::InsertColumns(QStringList& columns, MasterValues& values) const
{
    // Names and values pair up by position, so both lists must grow in the same order.
    // ExtraColumns leaves these two out, which keeps an edit by another user from replacing the
    // author.
    columns << QStringLiteral("ocode") << QStringLiteral("ucode");
    values << int(modMain::CurSiteCode) << modMain::CurUserCode;
}
