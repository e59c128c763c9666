/*
 * Provides the editor, list and picker for simple code and name tables, with ChannelNames
 * supplying the table, titles and form names that tell one use from another. List and picker leave
 * out the row with code 1 and hand their editors to ApplyContinueBox, which decides by mode and
 * opener whether adding several records in a row is offered. Picker and editor return their result
 * through the modMain_Search globals g_sSearchName and g_nSearchCode. RegisterLookup makes both
 * available to the shared search through adapters that load a form on creation and unload it at
 * the end.
 */
#include "masters/ChannelMasters.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "masters/OtherMasters.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_Search.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

// ---------------------------------------------------------------- editor

ChannelEditor::ChannelEditor(const ChannelNames& names, Setup setup, QWidget* parent)
    : MasterEditorForm(names.editor, names.title, std::move(setup), parent), m_names(names)
{
}

// Describes a record with a single editable field. Its number 1 is what NameText and
// EditorAdapter::SetNameText use to reach the name, so the three must stay in step.
MasterEditorForm::Setup ChannelEditor::NameSetup(const ChannelNames& names, const QString& caption)
{
    Setup s;
    s.table = names.table;
    s.entity = names.title;
    s.nameCaption = names.label;
    s.code = CodeKind::Database;
    s.nameDuplicate = false;
    s.required = {{1, names.label}};
    s.noChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    s.continuePerWorkstation = true;
    s.fields = {Field{1, caption, QStringLiteral("name"), 20}};
    return s;
}

void ChannelEditor::Form_Load()
{
    MasterEditorForm::Form_Load();
    // Loading forgets the former opener, so SetFormMode has to come after Load; the other way
    // round CallerIs would find no caller.
    m_opener.clear();
    chkContinueAdd()->setVisible(false);
    chkContinueAdd()->setChecked(ContinueDefault());
}

bool ChannelEditor::CallerIs(const QString& name) const
{
    // A missing opener, or one that is not a TaskForm, gives a null cast and therefore false.
    auto* f = qobject_cast<TaskForm*>(m_opener.data());
    return f && f->Name().compare(name, Qt::CaseInsensitive) == 0;
}

void ChannelEditor::SetFormMode(int Mode, QWidget* Frm, const QString& param)
{
    // A null Frm keeps the opener already known instead of erasing it.
    if (Frm)
        m_opener = Frm;
    // Only mode 2, the edit of an existing record, passes param on; a new record gets an empty
    // string whatever the caller supplied.
    MasterEditorForm::SetFormMode(Mode, Frm, Mode == 2 ? param : QString());
    if (Mode == 1)
        SetCaption(m_names.title + QStringLiteral(" - 『신규등록』"));
    else if (Mode == 2)
        SetCaption(m_names.title + QStringLiteral(" - 『수정』"));
    // Comes last because the box depends on both the mode and the opener handled above.
    ApplyContinueBox();
}

void ChannelEditor::ApplyContinueBox()
{
    // Only a new record opened from the list offers to continue. In other cases the box is cleared
    // as well as hidden, so that a tick from an earlier opening does not linger unseen.
    const bool shown = Mode() == 1 && CallerIs(m_names.list);
    chkContinueAdd()->setVisible(shown);
    if (shown)
        chkContinueAdd()->setChecked(ContinueDefault());
    else
        chkContinueAdd()->setChecked(false);
}

void ChannelEditor::Form_KeyDown(int* key, int shift)
{
    if (*key == VbKeys::Escape && shift == 0) {
        *key = 0;
        Unload();
        return;
    }
    // F2 moves the focus to the save button without saving, and the key still goes on to the base
    // handler; Escape above is used up here.
    if (*key == (VbKeys::F1 + 1) && shift == 0)
        btnSave()->setFocus();
    MasterEditorForm::Form_KeyDown(key, shift);
}

QString ChannelEditor::NameText() const { return htField(1)->Text(); }

void ChannelEditor::AfterSave()
{
    // The lookup and the picker take the saved record as their result.
    if (!m_opener || CallerIs(m_names.picker)) {
        // When the list is the opener both globals keep their values, so a save there does not
        // replace a search result.
        modMain_Search::g_sSearchName = NameText();
        modMain_Search::g_nSearchCode = g_iCode();
    }
}

// ---------------------------------------------------------------- list

ChannelList::ChannelList(const ChannelNames& names, const QString& caption, Setup setup, QWidget* parent)
    : MasterListForm(names.list, caption, std::move(setup), parent), m_names(names)
{
}

MasterListForm::Setup ChannelList::ListSetup(const QString& table, int codeCol)
{
    Setup s;
    s.table = table;
    // The code settles the order of rows with equal names.
    s.order = QStringLiteral("m.name, m.code");
    s.width = 6030;
    s.height = 9195;
    s.search = false;
    s.printExport = false;
    s.showCount = false;
    s.codeCol = codeCol;
    s.cursorCol = 1;
    return s;
}

void ChannelList::ListConditions(QStringList& where, MasterValues&) const
{
    where << QStringLiteral("m.code <> 1");
}

// The cast is unchecked, so the editor set up for this list must be a ChannelEditor.
void ChannelList::PrepareEditor(MasterEditorForm* ed, int) { static_cast<ChannelEditor*>(ed)->ApplyContinueBox(); }

void ChannelList::btnRecDel_Click()
{
    const int code = SelectedCode();
    if (code == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
    } else if (RecDelete(code)) {
        // Reached only after the DELETE has succeeded; the grid drops its row without running the
        // list query again.
        int row = -2;
        modSpread60::DeleteSpreadRow(spList(), row, true, true);
    }
    spList()->setFocus();
}

// Refusals come before the question, so the user is asked to confirm only when no sale, waiting
// sale or reserved row stands in the way. True means the record is gone from the table.
bool ChannelList::RecDelete(int code)
{
    // Any table other than t_market is looked up under c_deliver, so a further table would need
    // its own column here.
    const QString column = m_names.table == QLatin1String("t_market") ? QStringLiteral("c_market")
                                                                       : QStringLiteral("c_deliver");
    if (RefusedInUse({{QStringLiteral("sale"), column, QStringLiteral("매출전표")},
                      {QStringLiteral("sale_ready"), column, QStringLiteral("대기매출")}},
                     code))
        return false;
    if (OtherMasters::RefuseReservedRow(code))
        return false;
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("삭제"), true) !=
        modMsgBox::AnsYes)
        return false;
    // A table name cannot be a bound parameter and is joined into the text from m_names; the code
    // is bound.
    if (MasterData::Execute(QStringLiteral("DELETE FROM ") + m_names.table + QStringLiteral(" WHERE code = ?"), {code}) !=
        MasterData::Outcome::Done) {
        modMsgBox::MsgWarn(QStringLiteral("코드[%1]에 해당하는 자료를 삭제할 수 없습니다.").arg(code));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- picker

ChannelPicker::ChannelPicker(const ChannelNames& names, const QString& caption, Setup setup, QWidget* parent)
    : MasterPickerForm(names.picker, caption, std::move(setup), parent), m_names(names)
{
    m_btnQuery = new QPushButton(QStringLiteral("조회 F5"), this);
    // In a dialog an auto-default button can take the Enter key, which would start a query while
    // the user types.
    m_btnQuery->setAutoDefault(false);
    topBar()->insertWidget(topBar()->indexOf(txtInput()) + 1, m_btnQuery);
    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { Refresh_Sheet(txtInput()->text()); }));
}

MasterPickerForm::Setup ChannelPicker::NameSetup(const QString& table, const QString& header,
                                                 std::function<MasterEditorForm*()> editor)
{
    Setup s;
    s.from = table;
    s.select = QStringLiteral("name, code");
    s.where = QStringLiteral("code <> 1");
    s.order = QStringLiteral("name, code");
    s.findFields = {{header, QStringLiteral("name"), QStringLiteral("*s*"), true}};
    s.useFieldList = false;
    s.rowLimit = false;
    // The code column is hidden but still filled, because SelectRow reads the code from the grid
    // text. The result numbers below count from 1 and must follow the order of s.columns: name 1,
    // code 2.
    ListColumn code = ListColumn::Field(QStringLiteral("code"), 5, QStringLiteral("code"));
    code.hidden = true;
    s.columns = {ListColumn::Field(header, 25.12, QStringLiteral("name")), code};
    s.resultCode = 2;
    s.resultName = 1;
    s.makeEditor = std::move(editor);
    return s;
}

void ChannelPicker::Refresh_Sheet(const QString& sTxt)
{
    // The base listing takes no argument, so the text goes into the search box first.
    txtInput()->setText(sTxt);
    MasterPickerForm::Refresh_Sheet();
}

void ChannelPicker::SelectRow(int row)
{
    fpSpread* sp = spList();
    // A row outside the grid is no error: it returns an empty name and code 0, which replaces the
    // result of an earlier search.
    const bool has = row >= 1 && row <= sp->MaxRows();
    modMain_Search::g_sSearchName = has ? sp->GetText(ColName(), row) : QString();
    modMain_Search::g_nSearchCode = has ? long(VbVal(sp->GetText(ColCode(), row))) : 0;
    // The form is hidden, not unloaded, so PickerAdapter can still reach its grid; its destructor
    // does the unloading.
    Hide();
}

// An empty grid passes row 0 and so ends with the empty result.
void ChannelPicker::btnSel_Click() { SelectRow(spList()->MaxRows() > 0 ? spList()->ActiveRow() : 0); }

void ChannelPicker::Form_KeyDown(int* key, int shift)
{
    if (*key == (VbKeys::F1 + 4) && shift == 0) {
        *key = 0;
        // F5 is handled before the base class sees it, so it lists through the same path as the
        // query button.
        Refresh_Sheet(txtInput()->text());
        return;
    }
    MasterPickerForm::Form_KeyDown(key, shift);
}

// With the picker as opener the box ends up hidden and cleared, since it is offered only to the
// list.
void ChannelPicker::PrepareEditor(MasterEditorForm* ed, int) { static_cast<ChannelEditor*>(ed)->ApplyContinueBox(); }

// ---------------------------------------------------------------- lookup

namespace {
// Ties the loaded state of the form to the adapter's lifetime: the constructor loads it, the
// destructor unloads it.
class PickerAdapter : public modMain_Search::SearchPicker {
public:
    explicit PickerAdapter(ChannelPicker* p) : m_p(p) { m_p->Load(); }
    ~PickerAdapter() override
    {
        // The QPointer turns null if the form was destroyed meanwhile, and a form already unloaded
        // is not unloaded twice.
        if (m_p && m_p->IsLoaded())
            m_p->Unload();
    }
    void SetInputText(const QString& s) override { m_p->txtInput()->setText(s); }
    void Refresh_Sheet(const QString& s) override { m_p->Refresh_Sheet(s); }
    fpSpread* spList() override { return m_p ? m_p->spList() : nullptr; }
    int ColName() const override { return m_p->ColName(); }
    int ColCode() const override { return m_p->ColCode(); }
    void ShowModal() override { m_p->ShowModal(); }

private:
    QPointer<ChannelPicker> m_p;
};

class EditorAdapter : public modMain_Search::SearchEditor {
public:
    // Loading in the constructor guarantees that Form_Load has cleared the opener before
    // SetFormMode stores the new one.
    explicit EditorAdapter(ChannelEditor* e) : m_e(e) { m_e->Load(); }
    ~EditorAdapter() override
    {
        if (m_e && m_e->IsLoaded())
            m_e->Unload();
    }
    // The empty param means that mode 2 through this adapter names no record.
    void SetFormMode(long mode, QWidget* caller) override { m_e->SetFormMode(int(mode), caller, QString()); }
    void SetNameText(const QString& s) override { m_e->htField(1)->SetText(s); }
    void ShowModal() override
    {
        // Does nothing if the editor no longer exists.
        if (m_e)
            m_e->ShowModal();
    }

private:
    QPointer<ChannelEditor> m_e;
};
}

namespace ChannelMasters {
// The factories are copied into the registered functions because those outlive this call. Each run
// of one calls its factory and wraps the form it returns in a new adapter, which the receiver
// owns.
void RegisterLookup(const ChannelNames& names, std::function<ChannelPicker*()> picker,
                    std::function<ChannelEditor*()> editor)
{
    modMain_Search::RegisterPicker(names.picker, [picker]() -> std::unique_ptr<modMain_Search::SearchPicker> {
        return std::make_unique<PickerAdapter>(picker());
    });
    modMain_Search::RegisterEditor(names.editor, [editor]() -> std::unique_ptr<modMain_Search::SearchEditor> {
        return std::make_unique<EditorAdapter>(editor());
    });
}
}
