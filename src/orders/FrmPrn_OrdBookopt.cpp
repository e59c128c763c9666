#include "orders/FrmPrn_OrdBookopt.h"
#include "core/db/CommonOptions.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "print/FrmPrn_CRPTmargin.h"
#include "print/RptFormula.h"
#include "print/RptReport.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modMainLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kConfig = QStringLiteral("Config");
QString setting(const QString& key, const QString& def) { return VbSettings::GetSetting(modMain::AppTitle, kConfig, key, def); }
void save(const QString& key, const QString& v) { VbSettings::SaveSetting(modMain::AppTitle, kConfig, key, v); }
}

FrmPrn_OrdBookopt::FrmPrn_OrdBookopt(QWidget* parent)
    : TaskForm(QStringLiteral("FrmPrn_OrdBookopt"), Kind::Dialog, parent), m_report(new RptReport)
{
    SetCaption(QStringLiteral("발주서 발행"));
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("양    식:"), this), 0, 0);
    m_cmbPaperStyle = new QComboBox(this);
    g->addWidget(m_cmbPaperStyle, 0, 1);
    m_chkPrnPrice = new QCheckBox(QStringLiteral("단가, 금액 인쇄"), this);
    g->addWidget(m_chkPrnPrice, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("참    조:"), this), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("메모사항:"), this), 3, 0);
    for (int i = 0; i < 2; ++i) {
        m_txtInput[i] = new QLineEdit(this);
        m_txtInput[i]->installEventFilter(this);
        g->addWidget(m_txtInput[i], 2 + i, 1);
    }
    root->addLayout(g);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    m_btnPrint = new QPushButton(QStringLiteral("인쇄 F7"), this);
    m_btnPrint->setToolTip(QStringLiteral("Ctrl + 클릭: 여백설정/프린터선택"));
    m_btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    for (QPushButton* b : {m_btnPrint, m_btnClose}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    root->addLayout(bar);
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] {
                btnPrint_Click(QApplication::keyboardModifiers() & Qt::ControlModifier);
            }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_cmbPaperStyle, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        if (Visible())
            save(QStringLiteral("발주서_양식종류"), QString::number(m_cmbPaperStyle->itemData(i).toInt()));
    });
    connect(m_chkPrnPrice, &QCheckBox::clicked, this, [this] {
        if (Visible())
            save(QStringLiteral("발주서_단가인쇄"), m_chkPrnPrice->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

FrmPrn_OrdBookopt::~FrmPrn_OrdBookopt() { delete m_report; }

void FrmPrn_OrdBookopt::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_cmbPaperStyle->clear();
    m_cmbPaperStyle->addItem(QStringLiteral("기본형"), 0);
    m_cmbPaperStyle->addItem(QStringLiteral("A형: 수량칸 넓음"), 1);
    m_cmbPaperStyle->addItem(QStringLiteral("주문개발 양식"), 2);
    const QString style = setting(QStringLiteral("발주서_양식종류"), QStringLiteral("0"));
    if (style.isEmpty())
        m_cmbPaperStyle->setCurrentIndex(0);
    else
        m_cmbPaperStyle->setCurrentIndex(m_cmbPaperStyle->findData(int(VbVal(style))));
    m_chkPrnPrice->setChecked(setting(QStringLiteral("발주서_단가인쇄"), QStringLiteral("0")) == QLatin1String("1"));
    m_txtInput[0]->setText(setting(QStringLiteral("발주서_참조"), QString()));
    m_ordNo = 0;
}

bool FrmPrn_OrdBookopt::eventFilter(QObject* o, QEvent* e)
{
    for (int i = 0; i < 2; ++i) {
        if (o != m_txtInput[i])
            continue;
        if (e->type() == QEvent::FocusIn) {
            m_focusText = m_txtInput[i]->text();
            m_txtInput[i]->selectAll();
        } else if (e->type() == QEvent::FocusOut && i == 0 && m_txtInput[0]->text() != m_focusText) {
            save(QStringLiteral("발주서_참조"), m_txtInput[0]->text());
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (k == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
    }
    return TaskForm::eventFilter(o, e);
}

void FrmPrn_OrdBookopt::Form_KeyDown(int* key, int shift)
{
    if (*key == VbKeys::F1 + 6 && shift == 0) {
        *key = 0;
        Guarded("btnPrint_Click", [this] { btnPrint_Click(false); });
    }
}

QString FrmPrn_OrdBookopt::TemplatePath() const
{
    static const char* const files[] = {"발주서.rpt", "발주서_A.rpt", "발주서_주문개발.rpt"};
    const int i = m_cmbPaperStyle->currentIndex();
    const int n = i < 0 ? 0 : m_cmbPaperStyle->itemData(i).toInt();
    return modReport::g_sRptPath + QLatin1Char('/') + QString::fromUtf8(files[std::clamp(n, 0, 2)]);
}

void FrmPrn_OrdBookopt::btnPrint_Click(bool ctrl)
{
    if (ctrl) {
        auto* m = new FrmPrn_CRPTmargin;
        m->Load();
        m->InitForm(QStringLiteral("FrmPrn_OrdBookopt"));
        m->ShowModal(this);
        if (m->IsLoaded())
            m->Unload();
        return;
    }
    const QString path = TemplatePath();
    if (!RptPrint::FileThere(path))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RptReport& r = *m_report;
    r.ClearFormulas();
    modMain::LoadCRPTSetting(r, QStringLiteral("FrmPrn_OrdBookopt"));
    r.ReportFileName = path;
    r.SelectionFormula = QStringLiteral("{ordbook_m.ordno} = ") + QString::number(m_ordNo);
    r.SetFormulas(0, QStringLiteral("QntDecNum = ") + QString::number(modMain::QtyDecimals));
    r.SetFormulas(1, QStringLiteral("PriDecNum = ") + QString::number(modMain::PriceDecimals));
    r.SetFormulas(2, QStringLiteral("단가보기 = ") + (m_chkPrnPrice->isChecked() ? QStringLiteral("1") : QStringLiteral("0")));
    // The texts go in as quoted literals, so a quote in them stays text.
    r.SetFormulas(3, QStringLiteral("참조 = ") + RptFormula::Quote(m_txtInput[0]->text()));
    r.SetFormulas(4, QStringLiteral("메모사항 = ") + RptFormula::Quote(m_txtInput[1]->text()));
    if (setting(QStringLiteral("발주서_양식종류"), QStringLiteral("0")) == QLatin1String("2")) {
        const QString type = CommonOptions::Get(CommonOptions::EstimateType);
        const QString name = RptFormula::Quote(modMain::CurUserName);
        const QString hp = RptFormula::Quote(
            modMySQL_Func::GetSqlValue(QStringLiteral("SELECT hpno FROM local_user WHERE code = ?"), {modMain::CurUserCode}));
        if (type == QLatin1String("1")) {
            r.SetFormulas(5, QStringLiteral("주문개발용변수1 = ") + name);
            r.SetFormulas(6, QStringLiteral("주문개발용변수2 = ") + hp);
        } else if (type == QLatin1String("2")) {
            r.SetFormulas(5, QStringLiteral("담당자명 = ") + name);
            r.SetFormulas(6, QStringLiteral("담당자휴대폰 = ") + hp);
        } else if (type == QLatin1String("3")) {
            r.SetFormulas(5, QStringLiteral("담당자명 = ") + name);
        }
    }
    QApplication::restoreOverrideCursor();
    r.SetAction(1);
}
