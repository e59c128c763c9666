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

// The archive of the purge whose cut-off a note shows, as noted ("path
// (작업장 name)"); empty where no note names it. The last purge's archive
// is noted with its cut-off; the vouchers' own with theirs, which a purge
// of an older release raises without naming its archive there (where the
// vouchers' archive was noted without its cut-off, it is taken for theirs
// unless the last purge is of that cut-off and named another).
QString archiveOf(const QString& cutoff, bool vouchers)
{
    const QString last = CommonOptions::Get(CommonOptions::PurgeArchive);
    const bool lastIsIt = CommonOptions::Get(CommonOptions::PurgeCutoff) == cutoff;
    if (vouchers) {
        const QString slip = CommonOptions::Get(CommonOptions::PurgeSlipArchive);
        const QString at = CommonOptions::Get(CommonOptions::PurgeSlipArchiveCutoff);
        if (!slip.isEmpty() && (at.isEmpty() ? !lastIsIt || slip == last : at == cutoff))
            return slip;
    }
    return lastIsIt ? last : QString();
}
}

QStringList NotedArchives()
{
    QStringList out;
    for (const QString& a : {CommonOptions::Get(CommonOptions::PurgeArchive), CommonOptions::Get(CommonOptions::PurgeSlipArchive)})
        if (!a.trimmed().isEmpty() && !out.contains(a))
            out << a;
    return out;
}

QString Text(const QString& from, const QString& carriedAs, const QString& to, bool vouchers)
{
    const QString cutoff = cutting(from, vouchers);
    if (cutoff.isEmpty())
        return QString();
    const QString file = archiveOf(cutoff, vouchers);
    const QString archive = QStringLiteral(" 삭제된 자료는 %1에 있으며 '정리된(삭제)자료조회'에서 볼 수 있습니다.")
                                .arg(file.isEmpty() ? QStringLiteral("그 자료정리의 백업 파일(DBS 폴더의 dbDelete_….db)") : file);
    // A period that ends before the cut-off holds none of the purged lines,
    // nor does what it brings forward: their figures stand from that day on.
    // A list with the cash book holds the vouchers' lines of a period that
    // a later purge of the expenses alone cut.
    if (!to.isEmpty() && to < cutoff && (vouchers || to < cutting(QString(), true))) {
        QString s = QStringLiteral("※ %1 이전의 거래는 자료정리로 삭제되어 이 기간에는 거래가 없습니다.").arg(cutoff);
        if (!carriedAs.isEmpty())
            s += QStringLiteral(" 삭제된 거래는 %1 날짜로 이월되어, %1부터 조회하면 %2에 합쳐져 있습니다.").arg(cutoff, carriedAs);
        return s + archive;
    }
    const QString where = carriedAs.isEmpty() ? QStringLiteral("이 목록에 없습니다")
                                              : carriedAs + QStringLiteral("에 합쳐져 있습니다");
    return QStringLiteral("※ %1 이전의 거래는 자료정리로 삭제되어 %2.").arg(cutoff, where) + archive;
}

QLabel* NewLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("lblPurged"));
    l->setWordWrap(true);
    l->hide();
    return l;
}

void Show(QLabel* label, const QString& from, const QString& carriedAs, const QString& to, bool vouchers)
{
    const QString note = Text(from, carriedAs, to, vouchers);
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
    label->setToolTip(note.isEmpty() ? QString() : Text(from, {}, {}, true));
    label->setVisible(!note.isEmpty());
}

QString VouchersCutoff() { return cutting(QString(), true); }
}
