#include "waybill/FrmTool_BatchInvoiceno.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "import/ImportFrame.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "waybill/WaybillImport.h"
#include "waybill/WaybillRules.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The column chosen last, by its header text, under the list's index.
const QString kColumnSection = QStringLiteral("EXCEL_INNONO");

QString noBlanks(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}
}

FrmTool_BatchInvoiceno::FrmTool_BatchInvoiceno(QWidget* parent)
    : TaskForm(QStringLiteral("FrmTool_BatchInvoiceno"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("체결번호 일괄처리"));
    m_frame = new ImportFrame(this, QStringLiteral("DataImp"));
    m_set = m_frame->AddFieldSet(QStringLiteral("cmbColumn"), QStringLiteral("lblCol"),
                                 {QStringLiteral("구분번호:"), QStringLiteral("체결번호:")});
    m_frame->FieldFrame(m_set)->setTitle(QStringLiteral(" 필드 지정 "));
    m_frame->btnFileLoad()->hide();

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addStretch();
    auto* close = new QPushButton(QStringLiteral("닫기 &C"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton* b : {m_frame->btnImport(), close}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(75);
        top->addWidget(b);
    }
    root->addLayout(top);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(m_frame->FieldFrame(m_set));
    left->addWidget(m_frame->txtLog(), 1);
    body->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_frame->FileBox());
    right->addWidget(m_frame->Notes());
    right->addWidget(m_frame->spList(), 1);
    body->addLayout(right, 3);
    root->addLayout(body, 1);
    root->addWidget(m_frame->ProgressBar1());

    ImportFrame::Hooks h;
    h.pathSetting = QStringLiteral("ExcelFilePath_INVOICENO");
    h.requireFields = [this] {
        return m_frame->RequireField(0, QStringLiteral("구분번호는 필수입니다. 필드를 지정하세요.")) &&
               m_frame->RequireField(1, QStringLiteral("체결번호는 필수입니다. 필드를 지정하세요."));
    };
    h.pass = [this](bool check) { ImportExl_Invoiceno(check); };
    h.finalMessage = QStringLiteral("가져오기가 완료되었습니다.");
    h.matchFields = [this] { RestoreColumnMap(); };
    m_frame->SetHooks(h);

    for (int i = 0; i < 2; ++i)
        connect(cmbColumn(i), &QComboBox::activated, this, [this, i](int k) {
            if (!m_frame->Refilling())
                VbSettings::SaveSetting(AppEnv::AppTitle(), kColumnSection, QString::number(i), cmbColumn(i)->itemText(k));
        });
    connect(close, &QPushButton::clicked, this, [this] { Unload(); });
    resize(1000, 640);
}

QComboBox* FrmTool_BatchInvoiceno::cmbColumn(int i) const { return m_frame->Combo(m_set, i); }

void FrmTool_BatchInvoiceno::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_frame->LoadPathSetting();
}

void FrmTool_BatchInvoiceno::RestoreColumnMap()
{
    for (int i = 0; i < 2; ++i) {
        QString want = VbSettings::GetSetting(AppEnv::AppTitle(), kColumnSection, QString::number(i), QString());
        if (want.isEmpty()) {
            want = m_frame->Label(m_set, i)->text();
            want.chop(1);
            want = noBlanks(want);
        }
        QComboBox* c = cmbColumn(i);
        for (int k = 0; k < c->count(); ++k)
            if (noBlanks(c->itemText(k)) == want) {
                c->setCurrentIndex(k);
                break;
            }
    }
}

void FrmTool_BatchInvoiceno::ImportExl_Invoiceno(bool checkOnly)
{
    const ImportFrame::Range range = m_frame->BeginPass();
    const QDate today = WaybillRules::BookingDay();
    int written = 0;
    QString problems;
    for (int row = range.start; row <= range.end; ++row) {
        const QString booking = m_frame->Text(row, 0);
        const QString waybill = m_frame->Text(row, 1);
        if (!checkOnly) {
            const WaybillImport::RowResult r = WaybillImport::ImportRow(booking, waybill, today);
            if (r.outcome == WaybillImport::Outcome::Written) {
                m_frame->MarkRow(row);
                ++written;
            } else {
                const QString line = WaybillImport::LogLine(ImportFrame::SheetRow(row), r);
                m_frame->AppendLog(line);
                problems += line + QStringLiteral("\r\n");
            }
        }
        m_frame->Step();
    }
    if (checkOnly)
        return;
    m_frame->AppendLog(QString::number(written) + QStringLiteral("건의 자료를 가져오기 하였습니다."));
    if (!WaybillImport::WriteLog(modMain::CurUserCode, problems))
        m_frame->AppendLog(QStringLiteral("처리 로그를 저장하지 못했습니다."));
}
