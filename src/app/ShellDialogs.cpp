/*
 * Builds two small dialogs: a picture notice the user can switch off for good, and a program
 * information window. Each constructor lays out the controls, and Form_Load fills in what depends
 * on files or program data. The notice's choice lives in the "NoMsg" setting, written by its check
 * box and read by ShouldShow, which a caller must ask before showing the window. The information
 * window can also start a system-information program and shows a message when none starts.
 */
#include "app/ShellDialogs.h"
#include "app/ShellPrograms.h"
#include "app/modMain.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modMainLook.h"
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

// ------------------------------------------------------------ frmIntroMsg

frmIntroMsg::frmIntroMsg() : TaskForm(QStringLiteral("frmIntroMsg"), Kind::Dialog)
{
    SetCaption(QStringLiteral("안내 메시지"));
    auto* lay = new QVBoxLayout(this);
    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setAlignment(Qt::AlignCenter);
    // Keeps the window at a usable size when there is no picture to show.
    picture->setMinimumSize(400, 300);
    lay->addWidget(picture, 1);
    auto* row = new QHBoxLayout;
    Check1 = new QCheckBox(QStringLiteral("더이상 보지않기"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    btnClose = new QPushButton(QStringLiteral("닫기(&C)"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    row->addWidget(Check1);
    row->addStretch(1);
    row->addWidget(btnClose);
    lay->addLayout(row);
    connect(btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // One click on the box both stores "1" and closes the window, so there is no way to untick it
    // here. clicked, unlike toggled, fires only on a user's action and not when code sets the box.
    connect(Check1, &QCheckBox::clicked, this, [this] {
        VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("NoMsg"), QStringLiteral("1"));
        Unload();
    });
}

// Enter or Esc with any modifier held is left to others. The key is set to 0 before unloading so
// that it counts as used up.
void frmIntroMsg::Form_KeyDown(int* key, int shift)
{
    // The notice holds the keys after the login: Enter or Esc closes it, as
    // its button does, and what is typed next is the next window's.
    if (shift == 0 && (*key == VbKeys::Return || *key == VbKeys::Escape)) {
        *key = 0;
        Unload();
    }
}

// A missing setting reads as "0", so the notice appears until the box has been clicked. Any value
// other than "0" hides it.
bool frmIntroMsg::ShouldShow()
{
    return VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("NoMsg"), QStringLiteral("0")) ==
           QLatin1String("0");
}

void frmIntroMsg::Form_Load()
{
    const QString path = AppEnv::AppFile(QStringLiteral("Image/SoftwareInfoMsg.jpg"));
    // A missing or unreadable picture is no error: the label stays empty and the window keeps its
    // size.
    if (QFileInfo(path).isFile()) {
        const QPixmap pm(path);
        if (!pm.isNull()) {
            picture->setPixmap(pm);
            // The window grows with the picture, with 24 extra pixels across and 60 down for the
            // margins and the button row: 600 x 400 gives 624 x 460.
            resize(pm.size() + QSize(24, 60));
        }
    }
}

// ---------------------------------------------------------------- frmAbout

frmAbout::frmAbout() : TaskForm(QStringLiteral("frmAbout"), Kind::Dialog)
{
    auto* lay = new QGridLayout(this);
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // Starts from the label's own font, so the title keeps the typeface and is only made bold and
    // four points larger.
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblTitle->setFont(f);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDisclaimer = new QLabel(QStringLiteral("경고: 이 프로그램은 저작권법 및 국제 조약의 보호를 받습니다. 무단 복제나 배포는 "
                                              "민사 및 형사상의 처벌을 받을 수 있습니다."),
                               this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setWordWrap(true);
    cmdOK = new QPushButton(QStringLiteral("확인"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("시스템 정보(&S)..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // The icon spans the three text rows in column 0, the warning runs below both in row 3, and
    // the buttons take column 2 over all four rows.
    lay->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
    lay->addWidget(lblTitle, 0, 1);
    lay->addWidget(lblVersion, 1, 1);
    lay->addWidget(lblDescription, 2, 1);
    lay->addWidget(lblDisclaimer, 3, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch(1);
    lay->addLayout(buttons, 0, 2, 4, 1);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });
}

void frmAbout::Form_Load()
{
    modMain::InitFormLook(this, false);
    SetCaption(modMain::AppTitle + QStringLiteral(" 정보"));
    // The three version parts are joined with dots: 3, 1 and 7 give "버전 3.1.7".
    lblVersion->setText(QStringLiteral("버전 %1.%2.%3")
                            .arg(modMain::VersionMajor())
                            .arg(modMain::VersionMinor())
                            .arg(modMain::VersionRevision()));
    lblTitle->setText(modMain::AppTitle);
    lblDescription->setText(QStringLiteral("\r\n\r\n    이 프로그램은 판매/재고업무 전산관리를\r\n\r\n"
                                           "    목적으로 노르할소프트에서 제작한 프로그램입니다."));
    // Without an application icon the label stays empty, and its grid cell simply takes less room.
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        picIcon->setPixmap(icon.pixmap(32, 32));
}

// Answers false for every key and empties the value, so StartSysInfo goes on to its search for
// installed programs.
bool frmAbout::GetKeyValue(const QString&, const QString&, const QString&, QString* value)
{
    value->clear();
    return false;
}

// Tries the sources in order and stops at the first program that starts. In each condition the
// lookup comes before Start, so nothing is started from a path that was not found.
void frmAbout::StartSysInfo()
{
    QString path;
    if (GetKeyValue(QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), &path) &&
        ShellPrograms::Start(path))
        return;
    if (GetKeyValue(QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                    QStringLiteral("MSINFO"), &path) &&
        QFileInfo(path + QStringLiteral("/MSINFO32.EXE")).isFile() && ShellPrograms::Start(path + QStringLiteral("/MSINFO32.EXE")))
        return;
    // This platform's system-information programs.
    for (const char* name : {"gnome-system-monitor", "kinfocenter", "hardinfo", "mate-system-monitor"}) {
        // findExecutable searches the PATH directories and returns an empty text when the program
        // is not installed. A program that is found but fails to start does not end the search;
        // the next name is tried.
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!p.isEmpty() && ShellPrograms::Start(p))
            return;
    }
    // Reached only when no candidate was found or none of them started.
    modMsgBox::ShowBox(QStringLiteral("지금은 시스템 정보를 사용할 수 없습니다."), QString(), modMsgBox::StyleOkOnly);
}
