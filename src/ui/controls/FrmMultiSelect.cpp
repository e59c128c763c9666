#include "ui/controls/FrmMultiSelect.h"

#include "core/db/modAdoDB.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modWinApi.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr long kTickedColour = 12254974;   // RGB(254, 255, 186)
constexpr long kWhite = 16777215;

// Items are quoted and escaped as the escaping service writes them: 'a','b''c'
QStringList splitCodes(const QString& s)
{
    QStringList out;
    QString cur;
    bool in = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!in) {
            if (c == QLatin1Char('\'')) {
                in = true;
                cur.clear();
            }
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            cur += s[++i];
            continue;
        }
        if (c == QLatin1Char('\'')) {
            if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
                cur += c;
                ++i;
                continue;
            }
            in = false;
            out << cur;
            continue;
        }
        cur += c;
    }
    return out;
}
}

FrmMultiSelect::FrmMultiSelect(QWidget* parent)
    : TaskForm(QStringLiteral("FrmMultiSelect"), Kind::Dialog, parent), m_list(new fpSpread(this)),
      m_ok(new QPushButton(QStringLiteral("확인 &O"), this)),
      m_close(new QPushButton(QStringLiteral("닫기 &C"), this)),
      m_deselect(new QPushButton(QStringLiteral("선택해제 &D"), this)),
      m_only(new QCheckBox(QStringLiteral("선택자료만"), this)),
      m_search(new QLineEdit(QStringLiteral("[찾기(F3)]"), this))
{
    SetCaption(QStringLiteral("다중선택"));
    m_list->setObjectName(QStringLiteral("spList"));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_deselect->setObjectName(QStringLiteral("btnDeSelectAll"));
    m_only->setObjectName(QStringLiteral("chkSelectedOnly"));
    m_search->setObjectName(QStringLiteral("txtSearch"));
    auto* top = new QHBoxLayout;
    top->addWidget(m_search);
    top->addWidget(m_only);
    top->addStretch();
    top->addWidget(m_deselect);
    top->addWidget(m_ok);
    top->addWidget(m_close);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(m_list);
    resize(640, 480);

    connect(m_ok, &QPushButton::clicked, this, &FrmMultiSelect::Confirm);
    connect(m_deselect, &QPushButton::clicked, this, &FrmMultiSelect::DeselectAll);
    connect(m_close, &QPushButton::clicked, this, [this] { Hide(); });
    connect(m_search, &QLineEdit::returnPressed, this, &FrmMultiSelect::Search);
    connect(m_only, &QCheckBox::toggled, this, &FrmMultiSelect::ShowSelectedOnly);

    connect(m_list, &fpSpread::ButtonClicked, this, &FrmMultiSelect::checkClicked);
    connect(m_list, &fpSpread::DblClick, this, [this](int, int row) {
        if (m_list->ActiveCol() != 1 && row >= 1)
            ToggleRow(row);
    });
    connect(m_list, &fpSpread::KeyDown, this, [this](int* key, int) {
        if ((*key == 32 || *key == 13) && m_list->ActiveCol() != 1 && m_list->ActiveRow() >= 1) {
            ToggleRow(m_list->ActiveRow());
            *key = 0;
        }
    });
    connect(m_list, &fpSpread::ColWidthChange, this, [this](int c1, int c2) {
        for (int c = c1; c <= c2; ++c)
            modFormIni::SaveColWidthIni(this, m_list, c, m_formKey, -1);
    });
    connect(m_list, &fpSpread::RightClick, this, [this](int clickType, int, int, int, int) {
        // The grid reports a right click once, as kind 1.
        if (clickType == 1 || clickType == 2)
            modSpread60::ShowSpreadMenu(this, m_list, false, m_formKey, false, false);
    });
}

void FrmMultiSelect::Form_Load()
{
    modMain::InitFormLook(this, true);
    COL_CODE = 2;
    modSpread60::CheckListSpreadDesign(m_list, 1, true, false);
    m_list->SetMaxCols(0);
}

void FrmMultiSelect::Refresh_Sheet(const QString& sFormKey, const QString& sSQL,
                                   const QString& sSelCodes, long nCol_Name)
{
    Load();
    m_formKey = sFormKey;
    m_nameCol = nCol_Name;
    if (sSQL.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RecordsetPtr rs;
    const int n = modMySQL_Func::OpenRecordset(rs, sSQL);
    m_list->SetMaxRows(qMax(0, n));
    if (n > 0 && rs) {
        const int fields = rs->FieldCount();
        // The query's columns from column 2, the check column in front.
        m_list->SetMaxCols(fields + 1);
        for (int c = 0; c < fields; ++c)
            m_list->SetText(c + 2, 0, rs->FieldName(c));
        int r = 1;
        for (rs->MoveFirst(); !rs->Eof() && r <= n; rs->MoveNext(), ++r)
            for (int c = 0; c < fields; ++c)
                m_list->SetText(c + 2, r, rs->Fields(c));
        m_list->SetCol(1);
        m_list->SetRow(-1);
        m_list->SetCellType(fpSpread::CT_CheckBox);
        m_list->SetTypeHAlign(2);
        m_list->SetColWidth(1, 4);
        m_list->SetText(1, 0, QStringLiteral("0"));
        m_list->SetCol(1);
        m_list->SetRow(-1);
        m_list->SetLock(false);
        modFormIni::LoadFormIni(this, true, m_formKey);

        for (const QString& code : splitCodes(sSelCodes))
            for (int row = 1; row <= m_list->MaxRows(); ++row)
                if (modWinApi::GetCellText(m_list, COL_CODE, row) == code) {
                    m_list->SetText(1, row, QStringLiteral("1"));
                    break;
                }
    }
    modAdoDB::CloseAdoObject(rs);
    QApplication::restoreOverrideCursor();
}

bool FrmMultiSelect::Ticked(int row) const
{
    return modWinApi::GetCellText(m_list, 1, row) == QLatin1String("1");
}

void FrmMultiSelect::ToggleRow(int row)
{
    m_list->SetText(1, row, Ticked(row) ? QString() : QStringLiteral("1"));
}

void FrmMultiSelect::checkClicked(int col, int row, int buttonDown)
{
    if (col != 1 || row < 1)
        return;
    int counter = int(m_list->GetText(1, 0).toLong());
    counter += buttonDown == 1 ? 1 : -1;
    m_list->SetText(1, 0, QString::number(counter));
    modWinApi::SetBlockBackColor(m_list, 1, row, m_list->MaxCols(), row,
                                 buttonDown == 1 ? kTickedColour : kWhite);
    m_list->SetReDraw(true);
}

void FrmMultiSelect::ShowSelectedOnly(bool on)
{
    m_list->SetReDraw(false);
    if (on) {
        for (int r = 1; r <= m_list->MaxRows(); ++r)
            if (!Ticked(r)) {
                m_list->SetRow(r);
                m_list->SetRowHidden(true);
            }
    } else {
        m_list->SetRow(-1);
        m_list->SetRowHidden(false);
    }
    m_list->SetReDraw(true);
}

void FrmMultiSelect::Confirm()
{
    m_sSelCodes.clear();
    m_sSelName.clear();
    m_nSelCount = 0;
    for (int r = 1; r <= m_list->MaxRows(); ++r) {
        if (!Ticked(r))
            continue;
        if (!m_sSelCodes.isEmpty())
            m_sSelCodes += QLatin1Char(',');
        if (m_nSelCount == 0)
            m_sSelName = modWinApi::GetCellText(m_list, int(m_nameCol), r);
        m_sSelCodes += QLatin1Char('\'') +
                       modMySQL_Func::EscapeSqlText(modWinApi::GetCellText(m_list, COL_CODE, r)) +
                       QLatin1Char('\'');
        ++m_nSelCount;
    }
    if (m_nSelCount > 1)
        m_sSelName += QStringLiteral(" 외 %1건 선택").arg(m_nSelCount - 1);
    Hide();
}

void FrmMultiSelect::DeselectAll()
{
    for (int r = 1; r <= m_list->MaxRows(); ++r)
        if (Ticked(r))
            m_list->SetText(1, r, QString());
    Confirm();
}

void FrmMultiSelect::Search()
{
    const QString w = m_search->text().trimmed();
    if (w.isEmpty())
        return;
    // The check and code columns are not searched; an earlier column wins.
    for (int c = COL_CODE + 1; c <= m_list->MaxCols(); ++c)
        for (int r = 1; r <= m_list->MaxRows(); ++r)
            if (m_list->GetText(c, r).contains(w, Qt::CaseInsensitive)) {
                m_list->SetActiveCell(qMax(1, m_list->ActiveCol()), r);
                m_list->setFocus();
                return;
            }
    modMsgBox::MsgInfo(QStringLiteral("해당자료를 찾을 수 없습니다."));
    m_search->setFocus();
}

void FrmMultiSelect::Form_KeyDown(int* key, int)
{
    switch (*key) {
    case 27: *key = 0; Hide(); break;
    case 113: *key = 0; Confirm(); break;
    case 114: *key = 0; m_search->setFocus(); break;
    default: break;
    }
}

bool FrmMultiSelect::eventFilter(QObject* o, QEvent* e)
{
    // Focus on the search box selects its text, so the prompt is overtyped.
    if (o == m_search && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_search, &QLineEdit::selectAll);
    return TaskForm::eventFilter(o, e);
}

void FrmMultiSelect::Form_QueryUnload(int* cancel, int unloadMode)
{
    // A visible dialog closed by its frame only hides; the caller unloads it.
    if (unloadMode == UnloadByFrame && Visible()) {
        *cancel = 1;
        Hide();
    }
}
