/*
 * Turns the print options into string entries read and written through VbSettings, with no copy
 * kept in memory, so a change shows at the next read. Printer and margin keys are built from a
 * kind name, which callers usually get from KindName, plus a fixed suffix. Numbers go out through
 * NumberText and come back through ParseNumber, so both must agree on the decimal text. Program
 * entries are filed under AppEnv::AppTitle(), the form-printing ones under a fixed shared name.
 */
#include "print/PrnSettings.h"

#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
const QString kCommon = QStringLiteral("노르할공통");
const QString kFormPrint = QStringLiteral("양식인쇄");
const QString kConfig = QStringLiteral("Config");
const QString kCrpt = QStringLiteral("Config_CRPTMargin");
}

namespace PrnSettings {
QString KindName(short kind, const QString& named)
{
    switch (kind) {
    case TaxBill: return QStringLiteral("세금계산서");
    case DealList: return QStringLiteral("거래명세표");
    case DM: return QStringLiteral("DM");
    case A4: return QStringLiteral("A4일반");
    case Receipt: return QStringLiteral("영수증");
    case Transfer: return QStringLiteral("대체전표");
    case Label: return QStringLiteral("바코드라벨");
    case Named: return named;
    // An unknown kind gives an empty name, and keys built from it would start at the underscore,
    // as in "_Printer".
    default: return {};
    }
}

QString Printer(const QString& kindName)
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), kConfig, kindName + QStringLiteral("_Printer")).trimmed();
}

void SetPrinter(const QString& kindName, const QString& deviceName)
{
    VbSettings::SaveSetting(AppEnv::AppTitle(), kConfig, kindName + QStringLiteral("_Printer"), deviceName);
}

QString MarginText(const QString& kindName, QChar side)
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), kConfig, kindName + QStringLiteral("_Margin_") + side);
}

double Margin(const QString& kindName, QChar side, double def)
{
    double v = 0;
    // Blanks around the stored text are dropped before parsing, so " 1.5 " reads as 1.5, while a
    // stored "0" is a real margin and does not fall back to def.
    return ParseNumber(MarginText(kindName, side).trimmed(), &v) ? v : def;
}

void SetMargin(const QString& kindName, QChar side, double cm)
{
    VbSettings::SaveSetting(AppEnv::AppTitle(), kConfig, kindName + QStringLiteral("_Margin_") + side,
                            NumberText(cm));
}

double DefaultMargin(short kind, QChar side)
{
    if (kind == A4)
        return side == QLatin1Char('T') ? 3 : 1.5;
    return 0;
}

ReportSetting Report(const QString& key)
{
    ReportSetting s;
    const QString m = VbSettings::GetSetting(AppEnv::AppTitle(), kCrpt, key + QStringLiteral("_Margin"));
    if (!m.isEmpty()) {
        const QStringList parts = m.split(QLatin1Char(','));
        // The order of these pointers is the storage order and must match the list joined in
        // SetReport.
        double* out[4] = {&s.top, &s.left, &s.right, &s.bottom};
        // Short lists are accepted: "1,2" sets top 1 and left 2 and leaves right and bottom at 0.
        // Parts after the fourth are ignored, and a part that is no number counts as 0.
        for (int i = 0; i < 4 && i < parts.size(); ++i) {
            double v = 0;
            *out[i] = ParseNumber(parts.at(i).trimmed(), &v) ? v : 0;
        }
    }
    s.skipPreview =
        VbSettings::GetSetting(AppEnv::AppTitle(), kCrpt, key + QStringLiteral("_SkipPreview"), QStringLiteral("0"))
            .trimmed()
            .toInt() == 1;
    return s;
}

void SetReport(const QString& key, const ReportSetting& s)
{
    VbSettings::SaveSetting(AppEnv::AppTitle(), kCrpt, key + QStringLiteral("_Margin"),
                            QStringList{NumberText(s.top), NumberText(s.left), NumberText(s.right),
                                        NumberText(s.bottom)}
                                .join(QLatin1Char(',')));
    VbSettings::SaveSetting(AppEnv::AppTitle(), kCrpt, key + QStringLiteral("_SkipPreview"),
                            s.skipPreview ? QStringLiteral("1") : QStringLiteral("0"));
}

QString FormSetting(const QString& key) { return VbSettings::GetSetting(kCommon, kFormPrint, key); }
void SetFormSetting(const QString& key, const QString& value) { VbSettings::SaveSetting(kCommon, kFormPrint, key, value); }
bool FooterOn(const QString& key) { return FormSetting(key) != QLatin1String("1"); }
QString SupportTel() { return FormSetting(QStringLiteral("프로그램문의전화")).trimmed(); }
QString SupportWeb() { return FormSetting(QStringLiteral("프로그램홈페이지")).trimmed(); }

QString NumberText(double v)
{
    // Negative zero also equals 0, so it is stored as "0" and not "-0".
    if (v == 0)
        return QStringLiteral("0");
    return QString::number(v, 'g', 15);
}

bool ParseNumber(const QString& text, double* v)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!re.match(text).hasMatch())
        return false;
    bool ok = false;
    const double d = text.toDouble(&ok);
    // On failure *v keeps its old value; v may be null when the caller just wants the check.
    if (ok && v)
        *v = d;
    return ok;
}
}
