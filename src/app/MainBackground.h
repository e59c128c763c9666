#pragma once
// The background of the main window's empty area: a colour and, optionally,
// a logo tiled over the area or once in its centre. Stored under the shared
// settings name "노르할공통", section "메인배경".
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class frmMain;

namespace modCompileEnv {
void LoadMainBG(frmMain* frm);
void ReDrawMainBG(frmMain* frm);
void FreeMainBG();
void SetLogoLayout(int layout, frmMain* frm);
void ShowBGMenu(frmMain* frm);
void RunBGCommand(int command, frmMain* frm);

// Where the logo is copied (pixels) on an area of that size.
std::vector<QPoint> LogoPositions(int layout, int areaW, int areaH, int logoW, int logoH);
// State for the window and tests.
bool LogoLoaded();
int LogoLayout();
QString DefaultLogoPath();
constexpr long DefaultColor = 15856113;
// The popup menu's choice (tests answer it): entries with their tick, the
// chosen command number returned (0: dismissed).
using MenuChooser = std::function<int(const QStringList& entries, int tickedCommand)>;
void SetMenuChooser(MenuChooser c);
}
