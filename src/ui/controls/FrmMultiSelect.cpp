#include "ui/controls/FrmMultiSelect.h"

#include "core/db/modAdoDB.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/modMsgBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
QStringList splitCodes(const QString& s)
{
    // Items are quoted and escaped: 'a','b''c'
    QStringList out;
    QString cur;
    bool in = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        if (!in) {
            if (c == QLatin1Char('\'')) { in = true; cur.clear(); }
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < s.size()) { cur += s[++i]; continue; }
        if (c == QLatin1Char('\'')) {
            if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) { cur += c; ++i; continue; }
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
    : QDialog(parent), m_list(new QTableWidget(this)),
      m_ok(new QPushButton(QStringLiteral("확인 &O"), this)),
      m_close(new QPushButton(QStringLiteral("닫기 &C"), this)),
      m_deselect(new QPushButton(QStringLiteral("선택해제 &D"), this)),
      m_only(new QCheckBox(QStringLiteral("선택자료만"), this)),
      m_search(new QLineEdit(QStringLiteral("[찾기(F3)]"), this))
{
    setWindowTitle(QStringLiteral("다중선택"));
    m_list->setObjectName(QStringLiteral("spList"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->setDefaultSectionSize(20);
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
    for (QPushButton* b : {m_ok, m_close, m_deselect})
        b->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &FrmMultiSelect::Confirm);
    connect(m_deselect, &QPushButton::clicked, this, &FrmMultiSelect::DeselectAll);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_search, &QLineEdit::returnPressed, this, &FrmMultiSelect::Search);
    connect(m_only, &QCheckBox::toggled, this, [this](bool on) {
        for (int r = 0; r < m_list->rowCount(); ++r)
            m_list->setRowHidden(r, on && !Ticked(r + 1));
    });
    connect(m_list, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!m_filling && it->column() == 0)
            tickChanged(it->row());
    });
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        if (c != 0)
            SetTicked(r + 1, !Ticked(r + 1));
    });
    m_search->installEventFilter(this);
    resize(640, 480);
}

void FrmMultiSelect::Refresh_Sheet(const QString& sFormKey, const QString& sSQL,
                                   const QString& sSelCodes, long nCol_Name)
{
    m_formKey = sFormKey;
    m_nameCol = nCol_Name;
    if (sSQL.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RecordsetPtr rs;
    const int n = modMySQL_Func::OpenRecordset(rs, sSQL);
    m_filling = true;
    m_list->clear();
    m_list->setRowCount(0);
    if (n > 0 && rs) {
        const int cols = rs->FieldCount();
        m_list->setColumnCount(cols + 1);
        QStringList heads{QStringLiteral("0")};
        for (int c = 0; c < cols; ++c)
            heads << rs->FieldName(c);
        m_list->setHorizontalHeaderLabels(heads);
        m_list->setColumnWidth(0, 30);
        int r = 0;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext(), ++r) {
            m_list->insertRow(r);
            auto* chk = new QTableWidgetItem;
            chk->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            chk->setCheckState(Qt::Unchecked);
            m_list->setItem(r, 0, chk);
            for (int c = 0; c < cols; ++c)
                m_list->setItem(r, c + 1, new QTableWidgetItem(rs->Fields(c)));
        }
        for (const QString& code : splitCodes(sSelCodes))
            for (int row = 0; row < m_list->rowCount(); ++row)
                if (m_list->item(row, COL_CODE - 1)->text() == code)
                    m_list->item(row, 0)->setCheckState(Qt::Checked);
    }
    m_counter = 0;
    m_filling = false;
    modAdoDB::CloseAdoObject(rs);
    QApplication::restoreOverrideCursor();
}

bool FrmMultiSelect::Ticked(int row) const
{
    QTableWidgetItem* it = m_list->item(row - 1, 0);
    return it && it->checkState() == Qt::Checked;
}

void FrmMultiSelect::SetTicked(int row, bool on)
{
    if (QTableWidgetItem* it = m_list->item(row - 1, 0))
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void FrmMultiSelect::tickChanged(int row)
{
    const bool on = m_list->item(row, 0)->checkState() == Qt::Checked;
    m_counter += on ? 1 : -1;
    m_list->horizontalHeaderItem(0)->setText(QString::number(m_counter));
    const QColor bg = on ? QColor(254, 255, 186) : QColor(Qt::white);
    for (int c = 0; c < m_list->columnCount(); ++c)
        if (QTableWidgetItem* it = m_list->item(row, c))
            it->setBackground(bg);
}

void FrmMultiSelect::Confirm()
{
    m_sSelCodes.clear();
    m_sSelName.clear();
    m_nSelCount = 0;
    for (int r = 1; r <= m_list->rowCount(); ++r) {
        if (!Ticked(r))
            continue;
        if (!m_sSelCodes.isEmpty())
            m_sSelCodes += QLatin1Char(',');
        if (m_nSelCount == 0 && m_nameCol >= 1)
            if (QTableWidgetItem* it = m_list->item(r - 1, int(m_nameCol) - 1))
                m_sSelName = it->text();
        m_sSelCodes += QLatin1Char('\'') +
                       modMySQL_Func::EscapeSqlText(m_list->item(r - 1, COL_CODE - 1)->text()) +
                       QLatin1Char('\'');
        ++m_nSelCount;
    }
    if (m_nSelCount > 1)
        m_sSelName += QStringLiteral(" 외 %1건 선택").arg(m_nSelCount - 1);
    accept();
}

void FrmMultiSelect::DeselectAll()
{
    for (int r = 1; r <= m_list->rowCount(); ++r)
        if (Ticked(r))
            SetTicked(r, false);
    Confirm();
}

void FrmMultiSelect::Search()
{
    const QString w = m_search->text().trimmed();
    if (w.isEmpty())
        return;
    for (int c = COL_CODE; c < m_list->columnCount(); ++c) {
        for (int r = 0; r < m_list->rowCount(); ++r) {
            if (m_list->item(r, c)->text().contains(w, Qt::CaseInsensitive)) {
                m_list->setCurrentCell(r, qMax(0, m_list->currentColumn()));
                m_list->setFocus();
                return;
            }
        }
    }
    modMsgBox::MsgInfo(QStringLiteral("해당자료를 찾을 수 없습니다."));
    m_search->setFocus();
}

void FrmMultiSelect::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F2: Confirm(); return;
    case Qt::Key_F3: m_search->setFocus(); m_search->selectAll(); return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_list->hasFocus() && m_list->currentColumn() > 0 && m_list->currentRow() >= 0) {
            SetTicked(m_list->currentRow() + 1, !Ticked(m_list->currentRow() + 1));
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(e);  // Esc closes without confirming
}
