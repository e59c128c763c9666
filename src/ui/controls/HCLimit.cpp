/*
 * Offers a tick and a row count and turns them into the LIMIT clause of a query. User changes are
 * written at once to an INI file, under a key named after the host window. m_running holds the
 * writing back until ReadProperties has set that name, so it must run before anything is
 * remembered.
 */
#include "ui/controls/HCLimit.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/DateBox.h"

#include "core/util/VbVal.h"
#include "core/util/AppEnv.h"
#include "core/util/modINI.h"

#include <QHBoxLayout>
#include <QIntValidator>

namespace {
const QString kCheck = QStringLiteral("RecentCheckVal");
const QString kCount = QStringLiteral("RecentLimitVal1");
}

HCLimit::HCLimit(QWidget* parent)
    : QWidget(parent), m_chk(new QCheckBox(QStringLiteral("검색제한(Top):"), this)),
      m_limit(new QLineEdit(QStringLiteral("50"), this)), m_ud(new UpDownButtons(this))
{
    m_limit->setToolTip(QStringLiteral("가져올 자료수"));
    m_limit->setValidator(new QIntValidator(0, 99999999, m_limit));
    m_limit->setMaximumWidth(60);
    m_ud->setFixedWidth(16);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    lay->addWidget(m_chk);
    lay->addWidget(m_limit);
    lay->addWidget(m_ud);
    connect(m_chk, &QCheckBox::stateChanged, this, [this] {
        emit CheckClick();
        // CheckClick is emitted in any case, but the tick is stored only after loading and while
        // the box is not hidden within its window.
        if (m_running && m_chk->isVisibleTo(window()))
            modINI::WriteIniString(iniPath(), kCheck, m_host, QString::number(CheckLimit()));
    });
    connect(m_limit, &QLineEdit::textChanged, this, [this] {
        if (m_running && m_limit->isVisibleTo(window()))
            modINI::WriteIniString(iniPath(), kCount, m_host, m_limit->text());
    });
    connect(m_ud, &UpDownButtons::UpClick, this, [this] { stepBy(10); });
    connect(m_ud, &UpDownButtons::DownClick, this, [this] { stepBy(-10); });
}

QString HCLimit::iniPath() const { return AppEnv::AppFile(QStringLiteral("LimitRec.INI")); }

void HCLimit::stepBy(int d)
{
    long n = long(VbVal(m_limit->text())) + d;
    // Stepping does not go below 10: 15 less 10 gives 10, not 5. Typed numbers may be lower.
    m_limit->setText(QString::number(qMax(10L, n)));
}

void HCLimit::SetCheckLimit(short v) { m_chk->setChecked(v == 1); }

QString HCLimit::GetSQL() const
{
    if (CheckLimit() != 1)
        return {};
    return QStringLiteral(" LIMIT 0, ") + QString::number(long(VbVal(m_limit->text())));
}

void HCLimit::ReadProperties(short checkLimit, const QString& hostName)
{
    // The caller's default and the host name are set without writing; otherwise the default would
    // overwrite the stored tick before it is read.
    m_running = false;
    m_chk->setChecked(checkLimit == 1);
    m_host = hostName;
    m_running = true;
    const int tick = int(VbVal(modINI::GetIniString(iniPath(), kCheck, m_host, "0").trimmed()));
    if (tick != CheckLimit())
        m_chk->setChecked(tick == 1);
    double n = VbVal(modINI::GetIniString(iniPath(), kCount, m_host, "50").trimmed());
    if (n < 10)
        n = 10;
    // 15 digits keep large counts in plain notation; the usual 6 would turn 1000000 into "1e+06".
    if (n != VbVal(m_limit->text()))
        m_limit->setText(QString::number(n, 'g', 15));
}
