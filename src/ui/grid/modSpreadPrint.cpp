/*
 * Prepares the active grid for printing and then shows the preview or prints at once.
 * SpreadPreview stores the grid, key and scaling in the shared g_ variables, and LoadPrintSetup
 * combines the caller's values with the saved settings into the grid's print properties. That
 * order matters, because the setting functions build their location from the shared names at the
 * moment of the call. The Compose functions write page texts in the grid's slash codes, so a plain
 * slash has to be doubled there. The zoom functions turn a zoom type into a view of the open
 * preview.
 */
#include "ui/grid/modSpreadPrint.h"
#include "core/util/Clock.h"
#include "core/util/StateReset.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/FrmSPPrint_Preview.h"
#include "ui/grid/SpreadPrint.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"

#include <QApplication>
#include <QLocale>

namespace modSpreadPrint {
namespace {
// The plain form with a decimal point is tried first, then the form of the user's locale, so a
// setting saved as "0,5" reads as 0.5 where the comma is the decimal sign. Blank or other
// unreadable text gives def.
double readNumber(const QString& s, double def)
{
    bool ok = false;
    double v = s.trimmed().toDouble(&ok);
    if (!ok) v = QLocale().toDouble(s.trimmed(), &ok);
    return ok ? v : def;
}

// Texts of the callers go into the code language as they read.
QString literal(const QString& t)
{
    // A slash starts a code in the composed texts, so "A/B" has to become "A//B" to print as A/B.
    QString s = t;
    s.replace(QLatin1Char('/'), QStringLiteral("//"));
    return s;
}

// The header texts as they read, but for the codes a caller may put in
// them: a line break "/n" and a font of the header ("/f4", "/fb0").
QString headerText(const QString& t)
{
    QString s;
    // Each slash is judged by the one to three characters after it. "1/2/n" becomes "1//2/n": the
    // first slash is text and is doubled, the second starts a line break and stays single. "/f0"
    // and "/fb2" are not accepted as font codes, so their slash is doubled too. Past the end of
    // the text a null character stands in, which matches no code, so a final slash counts as text.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c != QLatin1Char('/')) {
            s += c;
            continue;
        }
        const QChar d = i + 1 < t.size() ? t.at(i + 1) : QChar();
        const QChar e = i + 2 < t.size() ? t.at(i + 2) : QChar();
        const bool font = d == QLatin1Char('f') && ((e.isDigit() && e != QLatin1Char('0')) ||
                                                    (QStringLiteral("biuk").contains(e) && i + 3 < t.size() &&
                                                     (t.at(i + 3) == QLatin1Char('0') || t.at(i + 3) == QLatin1Char('1'))));
        s += d == QLatin1Char('n') || font ? QStringLiteral("/") : QStringLiteral("//");
    }
    return s;
}
}

QString OptionCaption(int n)
{
    // The position of a caption is its option number, from OptColHeaders (0) to OptFooter (8), so
    // this list and the enum must keep the same order. Other numbers give an empty text.
    static const char* const caps[] = {"열 헤더", "행 헤더", "그리드 라인", "테두리", "데이터셀만",
                                       "색상", "그림자", "페이지 맞춤", "꼬릿말"};
    return n >= 0 && n < 9 ? QString::fromUtf8(caps[n]) : QString();
}

// Settings already saved are found under exactly this suffix, so changing its spelling would lose
// them.
QString SettingsApp() { return g_sPrnAppName + QStringLiteral("_PritSetUp"); }

QString GetPrnSetting(const QString& key, const QString& def)
{
    return VbSettings::GetSetting(SettingsApp(), g_sPrnRegKey, key, def);
}

void SavePrnSetting(const QString& key, const QString& value)
{
    VbSettings::SaveSetting(SettingsApp(), g_sPrnRegKey, key, value);
}

bool GetOption(int n)
{
    // An unreadable stored text falls back to the same default as a missing one, and a number
    // other than 0 counts as on.
    const QString def = n == OptFitPage ? QStringLiteral("0") : QStringLiteral("1");
    return readNumber(GetPrnSetting(QStringLiteral("CheckBox_") + QString::number(n), def), def.toInt()) != 0;
}

void ApplyOption(fpSpread* sp, int n, bool on)
{
    if (!sp) return;
    SpreadPrintProps& pr = SpreadPrint::Props(sp);
    switch (n) {
    case OptColHeaders: pr.PrintColHeaders = on; break;
    case OptRowHeaders: pr.PrintRowHeaders = on; break;
    case OptGrid: pr.PrintGrid = on; break;
    case OptBorder: pr.PrintBorder = on; break;
    case OptDataOnly: pr.PrintUseDataMax = false; break;
    case OptColor: pr.PrintColor = on; break;
    case OptShadows: pr.PrintShadows = on; break;
    case OptFitPage: pr.PrintScalingMethod = on ? 1 : 0; break;
    // Switching the footer off empties the property, so switching it on again takes the full text
    // that LoadPrintSetup kept in g_sPrnFooter.
    case OptFooter: pr.PrintFooter = on ? g_sPrnFooter : QString(); break;
    default: break;
    }
}

// Each entry describes one font and saves it under its slot with "/fs", after which the short code
// "/f" plus the slot recalls it. A title size of 16 gives slot 1 the codes /fz"16"/fb1/fu0/fs1.
// The definitions must therefore stand before the first use of a slot.
QString FontDefinitions(short titleFont)
{
    struct Def { int slot; int size; bool bold; };
    const Def defs[] = {{1, titleFont, true}, {2, 10, true}, {3, 10, false}, {4, 10, true}, {5, 9, false}};
    const QChar q = QLatin1Char('"');
    QString out;
    for (const Def& d : defs)
        out += QStringLiteral("/fn") + q + QStringLiteral("굴림체") + q + QStringLiteral("/fz") + q
            + QString::number(d.size) + q + (d.bold ? QStringLiteral("/fb1") : QStringLiteral("/fb0"))
            + QStringLiteral("/fu0/fs") + QString::number(d.slot);
    return out;
}

QString ComposeHeader(const QString& title, const QString& headLeft, const QString& headCenter, short titleFont)
{
    // The title goes through literal, so no code in it takes effect, while the two head texts go
    // through headerText and may carry line breaks and fonts. The title uses slot 1 in the centre,
    // the left text slot 2 and the centre text slot 4.
    return FontDefinitions(titleFont) + QStringLiteral("/f1/c") + literal(title) + QStringLiteral("/n/n/f2/l")
        + headerText(headLeft) + QStringLiteral("/f4/c") + headerText(headCenter) + QStringLiteral("/n");
}

QString ComposeFooter(const QString& footText, bool printFoot, short titleFont, const QDate& today)
{
    // Slashes are doubled before the line ends become "/n"; the other way round the new codes
    // would be doubled as well and print as text.
    QString t = literal(footText);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("/n"));
    if (!printFoot) return t;
    // "/p///pc" reads as page number, a doubled slash and page count, so page 3 of 12 prints as
    // "Page: 3/12". Without printFoot the caller's text is returned alone, with no font
    // definitions.
    return t + FontDefinitions(titleFont) + QStringLiteral("/n/f3/lPage: /p///pc/f5/c출력일:")
        + today.toString(QStringLiteral("yyyy.MM.dd"));
}

// Expects g_oPrnSpread, g_iPrnScaling and the two setting names to be set already. The caller's
// margins and orientation serve only as defaults: a saved value wins over them.
void LoadPrintSetup(const QString& sTitle, const QString& sHeadLeft, const QString& sHeadCenter, long printOT,
                    double fLeft, double fRight, double fTop, double fBottom, bool bPrintFoot,
                    const QString& sPrintFootText, short sTitleFont)
{
    fpSpread* sp = g_oPrnSpread;
    if (!sp) return;
    SpreadPrintProps& pr = SpreadPrint::Props(sp);
    auto margin = [](const char* key, double def) {
        // Margins are saved in inches and the grid takes twips, 1440 to the inch, so 0.5 becomes
        // 720.
        return readNumber(GetPrnSetting(QLatin1String(key), QString::number(def)), def) * 1440.0;
    };
    pr.PrintMarginTop = margin("PrintMarginTop", fTop);
    pr.PrintMarginBottom = margin("PrintMarginBottom", fBottom);
    pr.PrintMarginLeft = margin("PrintMarginLeft", fLeft);
    pr.PrintMarginRight = margin("PrintMarginRight", fRight);
    pr.PrintOrientation = int(readNumber(GetPrnSetting(QStringLiteral("PrintOrientation"), QString::number(printOT)),
                                         double(printOT)));
    pr.PrintHeader = ComposeHeader(sTitle, sHeadLeft, sHeadCenter, sTitleFont);
    pr.PrintFooter = ComposeFooter(sPrintFootText, bPrintFoot, sTitleFont, Clock::Today());
    // The footer is kept before the option below may empty it, so that ApplyOption can bring it
    // back later.
    g_sPrnFooter = pr.PrintFooter;

    bool opt[9];
    for (int n = 0; n < 9; ++n)
        if (n != OptFitPage) opt[n] = GetOption(n);
    opt[OptFitPage] = false;
    // Fitting to the page needs both the caller's consent and the user's setting. With a scaling
    // argument of 1 and no saved "CheckBox_7" the option reads 0 and the page is not fitted; with
    // an argument of 0 the saved setting is not even read.
    if (g_iPrnScaling != 0) {
        opt[OptFitPage] = GetOption(OptFitPage);
        pr.PrintScalingMethod = opt[OptFitPage] ? 1 : 0;
    } else {
        pr.PrintScalingMethod = 0;
    }
    pr.PrintType = 0;
    pr.PrintColHeaders = opt[OptColHeaders];
    pr.PrintRowHeaders = opt[OptRowHeaders];
    pr.PrintBorder = opt[OptBorder];
    pr.PrintColor = opt[OptColor];
    pr.PrintGrid = opt[OptGrid];
    pr.PrintShadows = opt[OptShadows];
    pr.PrintUseDataMax = false;
    if (!opt[OptFooter]) pr.PrintFooter.clear();
}

QStringList ZoomTexts()
{
    // The position in this list is the zoom type that ZoomViewFor decodes, so both have to change
    // together.
    return {QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"), QStringLiteral("75%"),
            QStringLiteral("50%"), QStringLiteral("25%"), QStringLiteral("10%"), QStringLiteral("Page Width"),
            QStringLiteral("Page Height"), QStringLiteral("Whole Page"), QStringLiteral("Two Pages"),
            QStringLiteral("Three Pages"), QStringLiteral("Four Pages"), QStringLiteral("Six Pages")};
}

bool ZoomViewFor(int type, ZoomView* v)
{
    // Types 0 to 6 index the percentages, so type 3 gives view code 2 at 75 percent. Types 10 to
    // 13 index the page layouts after subtracting 10, so type 13 gives 3 across and 2 down. For
    // another type the result is false and *v stays untouched.
    static const int percents[] = {200, 150, 100, 75, 50, 25, 10};
    ZoomView z;
    if (type >= 0 && type <= 6) { z.viewCode = 2; z.percent = percents[type]; }
    else if (type == 7) z.viewCode = 3;
    else if (type == 8) z.viewCode = 4;
    else if (type == 9) z.viewCode = 0;
    else if (type >= 10 && type <= 13) {
        static const int across[] = {2, 3, 2, 3}, down[] = {1, 1, 2, 2};
        z.viewCode = 5;
        z.across = across[type - 10];
        z.down = down[type - 10];
    } else {
        return false;
    }
    *v = z;
    return true;
}

void SetPreviewZoom(short zoomType)
{
    ZoomView v;
    if (!ZoomViewFor(zoomType, &v)) return;
    // Without an open preview the zoom has nothing to act on and the call ends quietly.
    auto* f = dynamic_cast<FrmSPPrint_Preview*>(FormRegistry::Find(QStringLiteral("FrmSPPrint_Preview")));
    if (f) f->Preview()->SetView(v.viewCode, v.percent, v.across, v.down);
}
}

using namespace modSpreadPrint;

cFpPreview::~cFpPreview()
{
    // The three dependent windows are unloaded before the preview itself; those not open are
    // passed over.
    for (const char* name : {"FrmSPPrint_HeaderFooter", "FrmSPPrint_PageSetup", "FrmSPPrint_PrintDlg",
                             "FrmSPPrint_Preview"})
        if (TaskForm* f = FormRegistry::Find(QLatin1String(name))) f->Unload(TaskForm::UnloadByApp);
}

void cFpPreview::SetAppName(const QString& sName) { g_sPrnAppName = sName; }

namespace {
// Registers a function that puts the shared print state back to its starting values. They repeat
// the initialisers in the header, so a new shared variable needs an entry in both places.
[[maybe_unused]] const bool s_reset = StateReset::Add([] {
    g_oPrnSpread = nullptr;
    g_sPrnAppName.clear();
    g_sPrnRegKey.clear();
    g_iPrnZoomType = 8;
    g_sPrnFooter.clear();
    g_iPrnScaling = 0;
});
}

bool cFpPreview::SpreadPreview(fpSpread* obj, const QString& sRegKey, const QString& sTitle,
                               const QString& sHeadLeft, const QString& sHeadCenter, long printOT, double fLeft,
                               double fRight, double fTop, double fBottom, bool bPrintFoot,
                               short iPrintScalingMethod, const QString& sPrintFootText, bool bSkipPreview,
                               short sTitleFont)
{
    // A missing grid is refused before any shared state changes.
    if (!obj) return false;
    g_oPrnSpread = obj;
    g_iPrnScaling = iPrintScalingMethod;
    SpreadPrint::Props(obj).PrintScalingMethod = iPrintScalingMethod;
    // The message does not end the call.
    if (g_sPrnAppName.isEmpty())
        modMsgBox::ShowBox(QStringLiteral("사용 프로그램이 설정되지 않았습니다."), QString(), modMsgBox::StyleOkOnly);
    g_sPrnRegKey = sRegKey;
    LoadPrintSetup(sTitle, sHeadLeft, sHeadCenter, printOT, fLeft, fRight, fTop, fBottom, bPrintFoot,
                   sPrintFootText, sTitleFont);
    g_iPrnZoomType = short(readNumber(GetPrnSetting(QStringLiteral("PrintZoomType"), QStringLiteral("8")), 8));

    if (bSkipPreview) {
        SpreadPrint::Props(obj).PrintType = 0;
        // Qt stacks override cursors, so this one needs exactly one restore, done before the
        // result is returned.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool ok = SpreadPrint::PrintSheet(obj);
        QApplication::restoreOverrideCursor();
        return ok;
    }
    auto* f = new FrmSPPrint_Preview;
    f->ShowModal(obj);
    if (f->IsLoaded()) f->Unload();
    // The result is a static member, so it can be read after the window has been unloaded.
    return FrmSPPrint_Preview::m_bPrintedOK;
}
