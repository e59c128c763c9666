#include "ui/grid/PurgeNote.h"
#include "core/db/CommonOptions.h"
#include <QLabel>

namespace PurgeNote {
namespace {
// The last purge's cut-off when it cut a period from `from`, else empty.
QString cutting(const QString& from, bool vouchersOnly = false)
{
    QString cutoff = vouchersOnly ? CommonOptions::Get(CommonOptions::PurgeSlipCutoff) : QString();
    if (!vouchersOnly || cutoff == CommonOptions::Default(CommonOptions::PurgeSlipCutoff))
        cutoff = CommonOptions::Get(CommonOptions::PurgeCutoff);
    return cutoff.isEmpty() || (!from.isEmpty() && from >= cutoff) ? QString() : cutoff;
}
}

QString Text(const QString& from, const QString& carriedAs, Of of)
{
    const bool vouchers = of == Of::Vouchers;
    const QString cutoff = cutting(from, vouchers);
    if (cutoff.isEmpty())
        return QString();
    const QString where = carriedAs.isEmpty() ? QStringLiteral("이 목록에 없습니다")
                                              : carriedAs + QStringLiteral("에 합쳐져 있습니다");
    QString archive = vouchers ? CommonOptions::Get(CommonOptions::PurgeSlipArchive) : QString();
    if (archive.isEmpty())
        archive = CommonOptions::Get(CommonOptions::PurgeArchive);
    return QStringLiteral("※ %1 이전의 거래는 자료정리로 삭제되어 %2. 삭제된 자료는 %3에 있으며 '정리된(삭제)자료조회'에서 볼 수 있습니다.")
        .arg(cutoff, where, archive);
}

QLabel* NewLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("lblPurged"));
    l->setWordWrap(true);
    l->hide();
    return l;
}

void Show(QLabel* label, const QString& from, const QString& carriedAs, Of of)
{
    const QString note = Text(from, carriedAs, of);
    label->setText(note);
    label->setVisible(!note.isEmpty());
}

QString ShortText(const QString& from, const QString& figures)
{
    const QString cutoff = cutting(from, true);
    if (cutoff.isEmpty())
        return QString();
    return QStringLiteral("※ %1 이전의 거래는 자료정리로 삭제되어 %2에 없습니다.").arg(cutoff, figures);
}

void ShowShort(QLabel* label, const QString& from, const QString& figures)
{
    const QString note = ShortText(from, figures);
    label->setText(note);
    label->setToolTip(note.isEmpty() ? QString() : Text(from, {}, Of::Vouchers));
    label->setVisible(!note.isEmpty());
}

QString VouchersCutoff() { return cutting(QString(), true); }
}
