#include "ui/grid/modSystem.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QWidget>

namespace {
const char* const kHanProperty = "korvexHanMode";
}

namespace modSystem {
QString ShellTargetUrl(const QString& target)
{
    const QString t = target.trimmed();
    if (t.isEmpty())
        return {};
    static const QStringList schemes = {QStringLiteral("http:"), QStringLiteral("https:"),
                                        QStringLiteral("ftp:"), QStringLiteral("mailto:"),
                                        QStringLiteral("file:")};
    for (const QString& s : schemes)
        if (t.startsWith(s, Qt::CaseInsensitive))
            return QUrl(t).toString(QUrl::FullyEncoded);
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("http://") + t).toString(QUrl::FullyEncoded);
    QString path = t;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QUrl::fromLocalFile(QDir::cleanPath(path)).toString(QUrl::FullyEncoded);
}

void ShellOpen(QWidget* /*owner*/, const QString& target)
{
    const QString url = ShellTargetUrl(target);
    if (!url.isEmpty())
        QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

void SetHanMode(bool korean, QWidget* field)
{
    if (!field)
        return;
    Qt::InputMethodHints h = field->inputMethodHints();
    if (korean)
        h &= ~(Qt::ImhLatinOnly | Qt::ImhPreferLatin);
    else
        h |= Qt::ImhLatinOnly | Qt::ImhPreferLatin;
    field->setInputMethodHints(h);
    field->setProperty(kHanProperty, korean);
}

bool GetHanEngMode(QWidget* field)
{
    if (!field)
        return false;
    const QVariant v = field->property(kHanProperty);
    return v.isValid() && v.toBool();
}
}
