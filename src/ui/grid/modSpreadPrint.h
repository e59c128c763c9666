#pragma once
// The print state shared by the grid print entry and its four windows
// (preview, print dialog, page setup, header and footer editor), the saved
// print settings and the composed page header and footer.
//
// Saved settings: application g_sPrnAppName + "_PritSetUp", section the
// print's key (the calling window's name), keys "PrintMarginTop",
// "PrintMarginBottom", "PrintMarginLeft", "PrintMarginRight" (inches),
// "PrintOrientation" (1 portrait, 2 landscape), "PrintZoomType" (0..13) and
// "CheckBox_0" .. "CheckBox_8" (print options, "0" / "1").
#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>

class fpSpread;

namespace modSpreadPrint {
inline QPointer<fpSpread> g_oPrnSpread;
inline QString g_sPrnAppName;
inline QString g_sPrnRegKey;
inline short g_iPrnZoomType = 8;
inline QString g_sPrnFooter;
inline short g_iPrnScaling = 0;

// Print options by number (the digit after "CheckBox_").
enum : int { OptColHeaders = 0, OptRowHeaders = 1, OptGrid = 2, OptBorder = 3, OptDataOnly = 4,
             OptColor = 5, OptShadows = 6, OptFitPage = 7, OptFooter = 8 };
QString OptionCaption(int n);

QString SettingsApp();
QString GetPrnSetting(const QString& key, const QString& def);
void SavePrnSetting(const QString& key, const QString& value);
// A stored print option: "CheckBox_" + n, default 1 (option 7: 0).
bool GetOption(int n);
// Applies one print option to the grid of the current print.
void ApplyOption(fpSpread* sp, int n, bool on);

// The five font definitions both composed texts begin with.
QString FontDefinitions(short titleFont);
QString ComposeHeader(const QString& title, const QString& headLeft, const QString& headCenter,
                      short titleFont);
QString ComposeFooter(const QString& footText, bool printFoot, short titleFont, const QDate& today);

void LoadPrintSetup(const QString& sTitle, const QString& sHeadLeft, const QString& sHeadCenter, long printOT,
                    double fLeft, double fRight, double fTop, double fBottom, bool bPrintFoot,
                    const QString& sPrintFootText, short sTitleFont);

// Preview zoom types 0..13.
QStringList ZoomTexts();
struct ZoomView {
    int viewCode = 4;  // 0 whole page, 2 percentage, 3 page width, 4 page height, 5 multiple pages
    int percent = 100;
    int across = 1, down = 1;
};
bool ZoomViewFor(int zoomType, ZoomView* view);
void SetPreviewZoom(short zoomType);
}

// The print entry every print button calls through the one GridPreview.
class cFpPreview {
public:
    cFpPreview() = default;
    ~cFpPreview();
    bool SpreadPreview(fpSpread* obj, const QString& sRegKey, const QString& sTitle, const QString& sHeadLeft,
                       const QString& sHeadCenter, long printOT, double fLeft, double fRight, double fTop,
                       double fBottom, bool bPrintFoot, short iPrintScalingMethod,
                       const QString& sPrintFootText, bool bSkipPreview, short sTitleFont);
    void SetAppName(const QString& sName);
};

// Made by the shell at start-up and released at shutdown.
inline cFpPreview* GridPreview = nullptr;
