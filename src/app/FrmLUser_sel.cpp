#include "app/FrmLUser_sel.h"
#include "app/FrmLUser_admin.h"
#include "app/FrmReLogin.h"
#include "app/fBMacAddress.h"
#include "core/db/modDBMS_comn.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCLimit.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

FrmLUser_sel::FrmLUser_sel(QWidget* parent)
    : TaskForm(QStringLiteral("FrmLUser_sel"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("담당자 검색"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("검색(F3):"), this));
    m_txtinput = new QLineEdit(this);
    top->addWidget(m_txtinput, 1);
    m_hclimit = new HCLimit(this);
    top->addWidget(m_hclimit);
    auto button = [&](QPushButton*& b, const QString& t) {
        b = new QPushButton(t, this);
        b->setAutoDefault(false);
        top->addWidget(b);
    };
    button(m_btnRecAdd, QStringLiteral("추가 F2  "));
    button(m_btnRecEdit, QStringLiteral("수정 &E   "));
    button(m_btnSel, QStringLiteral("선택 &S   "));
    button(m_btnClose, QStringLiteral("닫기 &C   "));
    root->addLayout(top);
    m_spList = new fpSpread(this);
    root->addWidget(m_spList, 1);

    m_spList->SetMaxCols(5);
    m_spList->SetMaxRows(0);
    const QStringList heads = {"코드", "성명", "연락처", "주소", "메모"};
    const double widths[] = {5.0, 13.25, 12.63, 34.6, 21.37};
    for (int c = 1; c <= 5; ++c) {
        m_spList->SetText(c, 0, heads[c - 1]);
        m_spList->SetColWidth(c, widths[c - 1]);
    }
    m_spList->SetCol(-1);
    m_spList->SetRow(-1);
    m_spList->SetLock(true);
    m_spList->SetOperationMode(3);

    connect(m_btnSel, &QPushButton::clicked, this, &FrmLUser_sel::btnSel_Click);
    connect(m_btnRecAdd, &QPushButton::clicked, this, &FrmLUser_sel::btnRecAdd_Click);
    connect(m_btnRecEdit, &QPushButton::clicked, this, &FrmLUser_sel::btnRecEdit_Click);
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_txtinput, &QLineEdit::returnPressed, this, [this] {
        Refresh_Sheet();
        if (m_spList->MaxRows() == 0)
            modMsgBox::MsgInfo(QStringLiteral("검색된 자료가 없습니다."));
        else
            m_spList->setFocus();
    });
    connect(m_spList, &fpSpread::DblClick, this, [this](int, int row) {
        if (row > 0)
            btnSel_Click();
    });
    connect(m_spList, &fpSpread::KeyDown, this, [this](int* key, int) {
        if (*key == VbKeys::Return) {
            *key = 0;
            btnSel_Click();
        }
    });
}

void FrmLUser_sel::Form_Load()
{
    m_result.clear();
}

long FrmLUser_sel::FindRecords(const QString& sFWord)
{
    m_txtinput->setText(sFWord);
    Refresh_Sheet();
    const long n = m_spList->MaxRows();
    if (n == 1)
        m_result = m_spList->GetText(1, 1) + QChar(0) + m_spList->GetText(2, 1);
    return n;
}

void FrmLUser_sel::Refresh_Sheet()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_spList->SetReDraw(false);
    m_spList->SetMaxRows(0);
    QString sql = QStringLiteral("SELECT code, name, telno, hpno, addr1, addr2, bigo FROM local_user "
                                 "WHERE hidden = 0 AND hidden2 = 0");
    const QString word = m_txtinput->text();
    if (!word.isEmpty())
        sql += QStringLiteral(" AND (") + modDBMS_comn::GetFindCond(QStringLiteral("code"), word, QStringLiteral("=")) +
               QStringLiteral(" OR ") + modDBMS_comn::GetFindCond(QStringLiteral("name"), word, QStringLiteral("*s*")) +
               QStringLiteral(")");
    sql += QStringLiteral(" ORDER BY name, code") + m_hclimit->GetSQL();
    RecordsetPtr rs;
    if (modMySQL_Func::OpenRecordset(rs, sql) > 0 && rs) {
        m_spList->SetMaxRows(rs->RecordCount());
        int r = 0;
        for (; !rs->Eof(); rs->MoveNext()) {
            ++r;
            m_spList->SetText(1, r, rs->Fields(0));
            m_spList->SetText(2, r, rs->Fields(1));
            m_spList->SetText(3, r, rs->Fields(2).isEmpty() ? rs->Fields(3) : rs->Fields(2));
            m_spList->SetText(4, r, rs->Fields(4) + QLatin1Char(' ') + rs->Fields(5));
            m_spList->SetText(5, r, rs->Fields(6));
        }
    }
    modAdoDB::CloseAdoObject(rs);
    if (m_spList->MaxRows() > 0)
        m_spList->SetActiveCell(1, 1);
    else if (isVisible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    m_spList->SetReDraw(true);
    QApplication::restoreOverrideCursor();
}

void FrmLUser_sel::btnSel_Click()
{
    const int row = m_spList->ActiveRow();
    if (m_spList->MaxRows() < 1 || row < 1) {
        modMsgBox::MsgInfo(QStringLiteral("리스트에서 자료를 선택하세요."));
        return;
    }
    m_result = m_spList->GetText(1, row) + QChar(0) + m_spList->GetText(2, row);
    Hide();
}

void FrmLUser_sel::OpenEditor(int mode, const QString& code)
{
    auto* ed = new FrmLUser_save;
    ed->Load();
    ed->SetFormMode(mode, this, code);
    if (mode == 1)
        ed->chkContinueAdd()->setVisible(true);
    ed->ShowModal(this);
    if (ed->IsLoaded())
        ed->Unload();
    m_spList->setFocus();
}

void FrmLUser_sel::btnRecAdd_Click()
{
    OpenEditor(1, QString());
}

void FrmLUser_sel::btnRecEdit_Click()
{
    const QString code = m_spList->MaxRows() > 0 ? m_spList->GetText(1, m_spList->ActiveRow()) : QString();
    if (code.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
        return;
    }
    OpenEditor(2, code);
}

void FrmLUser_sel::SyncUpdateLUser(FrmLUser_save* frm, int eUpdateMode)
{
    int row = m_spList->ActiveRow();
    if (eUpdateMode == 1) {
        m_spList->SetMaxRows(m_spList->MaxRows() + 1);
        row = m_spList->MaxRows();
    }
    if (row < 1)
        return;
    m_spList->SetText(1, row, frm->htField(0)->Text());
    m_spList->SetText(2, row, frm->htField(2)->Text());
    m_spList->SetText(3, row, frm->htField(3)->Text().isEmpty() ? frm->htField(5)->Text() : frm->htField(3)->Text());
    m_spList->SetText(4, row, frm->htField(11)->Text() + QLatin1Char(' ') + frm->htField(12)->Text());
    m_spList->SetText(5, row, frm->htField(13)->Text());
    m_spList->SetActiveCell(m_spList->ActiveCol(), row);
}

void FrmLUser_sel::Form_KeyDown(int* key, int shift)
{
    if (*key == VbKeys::F1 + 1) {
        *key = 0;
        btnRecAdd_Click();
    } else if (*key == VbKeys::F1 + 2 && shift == 0) {
        *key = 0;
        m_txtinput->setFocus();
    }
}

namespace {
class SelPicker : public modMain_sel::FindPicker {
public:
    SelPicker() : m_w(new FrmLUser_sel) { m_w->Load(); }
    ~SelPicker() override
    {
        if (m_w && m_w->IsLoaded())
            m_w->Unload();
    }
    long FindRecords(const QString& sFWord, const QString&) override { return m_w->FindRecords(sFWord); }
    QString Result() const override { return m_w ? m_w->Result() : QString(); }
    QWidget* Window() override { return m_w; }
    void ShowModal() override { m_w->ShowModal(); }

private:
    QPointer<FrmLUser_sel> m_w;
};

class SaveEditor : public modMain_sel::RecordEditor {
public:
    SaveEditor() : m_w(new FrmLUser_save) { m_w->Load(); }
    ~SaveEditor() override
    {
        if (m_w && m_w->IsLoaded())
            m_w->Unload();
    }
    void SetFormMode(long mode, const modMain_sel::EditorArgs& args) override
    {
        m_w->SetFormMode(int(mode), nullptr, args.param);
    }
    QString AddedRec() const override { return m_added.isEmpty() && m_w ? m_w->AddedRec() : m_added; }
    QWidget* Window() override { return m_w; }
    void ShowModal() override
    {
        m_w->ShowModal();
        if (m_w)
            m_added = m_w->AddedRec();
    }

private:
    QPointer<FrmLUser_save> m_w;
    QString m_added;
};
}

void RegisterUsersForms()
{
    FormRegistry::Register(QStringLiteral("FrmLUser_admin"), [] { return new FrmLUser_admin; });
    FormRegistry::Register(QStringLiteral("FrmReLogin"), [] { return new FrmReLogin; });
    FormRegistry::Register(QStringLiteral("fBMacAddress"), [] { return new fBMacAddress; });
    modMain_sel::RegisterPicker(QStringLiteral("FrmLUser_sel"), [] { return std::make_unique<SelPicker>(); });
    modMain_sel::RegisterEditor(QStringLiteral("FrmLUser_save"), [] { return std::make_unique<SaveEditor>(); });
}
