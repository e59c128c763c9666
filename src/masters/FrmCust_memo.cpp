/*
 * Shows and edits the memo of one customer and searches the memos of all customers. A successful
 * pick in the find box runs Proc_Load, which fills the text and unlocks it, while a failed pick
 * empties and locks it. Text set by code is wrapped in m_loading, so m_changed follows the user's
 * typing, and Form_QueryUnload reads that flag to decide whether to ask about saving.
 * btnFind_Click lists the hits in a modal FrmCust_memoFind and puts the memo of the line taken
 * into the same text box.
 */
#include "masters/FrmCust_memo.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/MasterData.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/Twips.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modInputBox.h"
#include "ui/grid/modMainLook.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmCust_memo::FrmCust_memo(QWidget* parent) : TaskForm(QStringLiteral("FrmCust_memo"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("거래처별 메모"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    auto* bar = new QHBoxLayout(top);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(new QLabel(QStringLiteral("거래처:"), this));
    m_fbCust = new ucFindBox(this);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFindType(0);
    m_fbCust->setMinimumWidth(m_fbCust->fontMetrics().averageCharWidth() * 24);
    bar->addWidget(m_fbCust, 1);
    m_btnSave = CtlCommon::BarButton(this, bar, QStringLiteral("저장 F2"));
    m_btnFind = CtlCommon::BarButton(this, bar, QStringLiteral("검색 F5"));
    m_btnClose = CtlCommon::BarButton(this, bar, QStringLiteral("닫기 &C"));
    root->addWidget(top);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    // The filter lets eventFilter answer typing into the locked memo with a hint instead of
    // silence.
    m_text->installEventFilter(this);
    root->addWidget(m_text, 1);

    // textChanged also fires for clear and setPlainText, so without the m_loading test each load
    // would count as an edit and closing would ask to save it.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_changed = true;
    });
    // succ is copied into the inner handler, so it is only read there; assigning to it would not
    // reach the find box.
    connect(m_fbCust, &ucFindBox::AfterFind, this, [this](bool& succ) {
        Guarded("fbCust_AfterFind", [this, succ] {
            if (!succ) {
                m_loading = true;
                m_text->clear();
                m_loading = false;
                Lock(true);
                return;
            }
            Proc_Load();
            m_text->setFocus();
        });
    });
    connect(m_btnSave, &QPushButton::clicked, this, Slot("btnSave_Click", [this] {
                SaveMemo();
                m_changed = false;
            }));
    connect(m_btnFind, &QPushButton::clicked, this, Slot("btnFind_Click", [this] { btnFind_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
}

// Places the window at 5000 by 5000 twips, centred by the size of the main window. A main window
// 12000 twips wide gives a left edge of (12000 - 5000) / 2 = 3500; one of 4000 would give -500 and
// is held at 0.
void FrmCust_memo::Form_Load()
{
    if (QWidget* main = FormRegistry::MainWindow())
        Move(std::max(0.0, (Twips::FromPixelsX(main->width()) - 5000) / 2),
             std::max(0.0, (Twips::FromPixelsY(main->height()) - 5000) / 2), 5000, 5000);
    else
        Move(Left(), Top(), 5000, 5000);
    modMain::InitFormLook(this, true);
    m_changed = false;
    m_fbCust->SetText(QString());
    Lock(true);
    // Runs after the default Move and before m_geom is filled, so m_geom holds the placement the
    // user starts with and only a later move or resize makes Form_QueryUnload save it.
    modFormIni::LoadFormIni(this, false);
    m_geom[0] = Left();
    m_geom[1] = Top();
    m_geom[2] = Width();
    m_geom[3] = Height();
}

// Read-only rather than disabled: a disabled box gets no key presses, and eventFilter needs them
// to show its hint.
void FrmCust_memo::Lock(bool on) { m_text->setReadOnly(on); }

// Replaces the text with the stored memo and makes it the new unchanged state. A code without a
// row leaves the text empty but still unlocks it, and the result is true then as well.
bool FrmCust_memo::Proc_Load()
{
    m_loading = true;
    m_text->clear();
    const MasterRows q =
        MasterData::Query(QStringLiteral("SELECT `note` FROM customer WHERE code = ?"), {m_fbCust->CODE()});
    if (q.Count() > 0)
        m_text->setPlainText(q.Value(0, QStringLiteral("note")));
    m_loading = false;
    m_changed = false;
    Lock(false);
    return true;
}

// Writes the trimmed memo and reports the outcome in a notice. The result is false without a
// customer or on a failed update; an update that changes nothing returns true. m_changed is left
// to the callers. An open voucher is reached by window name, child name and method name, so
// renaming one of them there cuts the link without a build error.
bool FrmCust_memo::SaveMemo()
{
    const QString code = m_fbCust->CODE();
    if (code.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처가 선택되지 않았습니다."));
        m_fbCust->txtName()->setFocus();
        return false;
    }
    // A memo of blanks only becomes empty here, so the voucher is then told that no memo exists.
    // The box itself keeps the text as typed.
    const QString memo = m_text->toPlainText().trimmed();
    const MasterData::Outcome o =
        MasterData::Execute(QStringLiteral("UPDATE customer SET `note` = ? WHERE code = ?"), {memo, code});
    if (o == MasterData::Outcome::Failed) {
        modTindrel::ShowFloatNotice(QStringLiteral("자료저장을 실패하였습니다."));
        return false;
    }
    if (o == MasterData::Outcome::NoChange) {
        // An unchanged memo is no failure; a customer that is gone is.
        const bool exists =
            MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM customer WHERE code = ?"), {code}).toInt() > 0;
        modTindrel::ShowFloatNotice(exists ? QStringLiteral("수정된 내용이 없습니다.")
                                           : QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
        return true;
    }
    modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."));
    // The voucher that shows this customer colours its memo button.
    if (TaskForm* slip = FormRegistry::Find(QStringLiteral("FrmSlip_sale")))
        if (auto* box = slip->findChild<ucFindBox*>(QStringLiteral("fbCust")))
            if (box->CODE() == code)
                QMetaObject::invokeMethod(slip, "SetMemoExist", Q_ARG(bool, !memo.isEmpty()));
    return true;
}

// Runs one query and uses its rows twice, for the result list and for the memo finally shown, so
// the text displayed is the one read at search time.
void FrmCust_memo::btnFind_Click()
{
    const QString answer = modInputBox::InputBox(QStringLiteral("검색할 메모 내용을 입력하세요.\r\n"
                                                                "모든 거래처를 대상으로 검색합니다.\r\n"
                                                                "전체메모 조회는 *를 입력하세요."),
                                                 QStringLiteral("메모검색"), QStringLiteral("*"));
    // Only the test is trimmed, not the answer: "*" alone selects all memos, while "* " is
    // searched for as text.
    if (answer.trimmed().isEmpty())
        return;
    const bool all = answer == QLatin1String("*");
    // The form for all memos has no placeholder and so takes an empty value list; the other has
    // one LIKE pattern, with "!" as its escape character.
    const MasterRows q = MasterData::Query(
        QStringLiteral("SELECT code, compname, `note` FROM customer WHERE ") +
            (all ? QStringLiteral("`note` <> ''") : QStringLiteral("`note` LIKE ? ESCAPE '!'")) +
            QStringLiteral(" ORDER BY compalias, compname, code"),
        all ? MasterValues{} : MasterValues{MasterData::LikePattern(answer, QStringLiteral("*s*"))});
    // Leaving here keeps an empty list from being shown, so row 0 exists when it is selected
    // below.
    if (q.Count() == 0) {
        modMsgBox::MsgInfo(all ? QStringLiteral("메모가 기록된 거래처가 없습니다.")
                               : QStringLiteral("검색어에 해당하는 메모를 찾을 수 없습니다."));
        return;
    }
    auto* find = new FrmCust_memoFind;
    find->Load();
    // The code must come first, followed by a space, because TakeLine reads back the first word.
    // Names are padded to 20 to line up in the fixed-width font, and line breaks become spaces so
    // that a memo stays on one line.
    for (int r = 0; r < q.Count(); ++r)
        find->AddLine(q.Value(r, QStringLiteral("code")) + QLatin1Char(' ') +
                      modString::rpad(q.Value(r, QStringLiteral("compname")), 20) + QStringLiteral(" : ") +
                      QString(q.Value(r, QStringLiteral("note"))).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    find->List1()->setCurrentRow(0);
    find->ShowModal(this);
    // The result is copied before the unload, after which the dialog is not touched again.
    const QString code = find->Result();
    if (find->IsLoaded())
        find->Unload();
    if (code.isEmpty())
        return;
    for (int r = 0; r < q.Count(); ++r) {
        if (q.Value(r, QStringLiteral("code")) != code)
            continue;
        // The text is set after FindName, so the memo from the search rows is what remains,
        // whatever the AfterFind handler of the box has put there.
        m_fbCust->FindName(code);
        m_loading = true;
        m_text->setPlainText(q.Value(r, QStringLiteral("note")));
        m_loading = false;
        m_changed = false;
        Lock(false);
        return;
    }
    modMsgBox::MsgInfo(QStringLiteral("메모를 찾을 수 없습니다."));
}

// Stores the placement only when it differs from the one at load, then asks about unsaved text. A
// close by the program itself skips the question. Cancel sets *cancel and keeps the window open;
// No leaves it alone and the close goes on.
void FrmCust_memo::Form_QueryUnload(int* cancel, int unloadMode)
{
    if (Left() != m_geom[0] || Top() != m_geom[1] || Width() != m_geom[2] || Height() != m_geom[3])
        modFormIni::SaveFormIni(this);
    if (!m_changed || unloadMode == UnloadByApp)
        return;
    const int a = modMsgBox::ShowBox(QStringLiteral("변경된 내용이 저장되지 않았습니다. 지금 저장하시겠습니까?"),
                                     QString(), modMsgBox::StyleYesNoCancel | modMsgBox::StyleQuestion);
    if (a == modMsgBox::AnsYes)
        SaveMemo();
    else if (a == modMsgBox::AnsCancel)
        *cancel = 1;
}

// F1 + 1 is F2 and F1 + 4 is F5, as the button captions say. Setting the key to 0 marks it as
// used. With a modifier held nothing is handled here.
void FrmCust_memo::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    if (*key == VbKeys::F1 + 1) {
        *key = 0;
        SaveMemo();
        m_changed = false;
    } else if (*key == VbKeys::F1 + 4) {
        *key = 0;
        btnFind_Click();
    } else if (*key == VbKeys::Escape) {
        *key = 0;
        Unload();
    }
}

// Catches printable keys only while the memo is locked and sends the user to the customer box.
// Arrows have no text and Ctrl+C yields a control character, so moving and copying still work.
bool FrmCust_memo::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_text && e->type() == QEvent::KeyPress && m_text->isReadOnly()) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (!ke->text().isEmpty() && ke->text()[0].isPrint()) {
            modMsgBox::MsgInfo(QStringLiteral("거래처를 먼저 입력하세요."));
            m_fbCust->txtName()->setFocus();
            return true;
        }
    }
    return TaskForm::eventFilter(o, e);
}

// ---------------------------------------------------------------- search result

FrmCust_memoFind::FrmCust_memoFind(QWidget* parent)
    : TaskForm(QStringLiteral("FrmCust_memoFind"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("메모검색"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    QFont f(QStringLiteral("굴림체"));
    // The hint makes Qt pick another fixed-width font where the named one is not installed; the
    // padded name column depends on it.
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(9.75);
    m_list->setFont(f);
    root->addWidget(m_list);
    resize(Twips::ToPixelsX(7000), Twips::ToPixelsY(4000));
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { TakeLine(); });
}

void FrmCust_memoFind::AddLine(const QString& line) { m_list->addItem(line); }

// Takes the code from the front of the line, "code name : memo", and hides the window instead of
// closing it, so the caller can still read Result. Without a current line the result stays as it
// was.
void FrmCust_memoFind::TakeLine()
{
    if (QListWidgetItem* it = m_list->currentItem())
        m_result = modString::GetFirstWord(it->text());
    Hide();
}

void FrmCust_memoFind::Form_KeyDown(int* key, int)
{
    if (*key == VbKeys::Return || *key == VbKeys::Space) {
        *key = 0;
        TakeLine();
    } else if (*key == VbKeys::Escape) {
        *key = 0;
        // Clearing the result is what tells the caller that no line was taken.
        m_result.clear();
        Hide();
    }
}
