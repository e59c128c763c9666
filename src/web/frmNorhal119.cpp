/*
 * Builds the offer window in its constructor and routes its clicks. The two pictures go straight
 * to OpenInfoPage, while the install button asks first and then takes the same path. OpenInfoPage
 * reads the address from the settings on each call and passes it to OpenWebPage, which picks the
 * replaceable opener or the desktop and reports failure through a callback.
 */
#include "web/frmNorhal119.h"
#include "core/util/DesktopOpener.h"
#include "core/util/WorkstationSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/FormKit.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace W = WorkstationSettings;
constexpr W::Key kNoMsg{"NoMsg노르할119", "0"};
// The full address of the remote-support information page (deployment).
constexpr W::Key kInfoPage{"Norhal119Page", "", "Config_Web"};

// One function object shared by the whole process, made on first use. It is returned by reference
// so that SetOpener can replace it.
std::function<bool(const QString&)>& opener()
{
    static std::function<bool(const QString&)> f;
    return f;
}
}

void frmNorhal119::SetOpener(std::function<bool(const QString&)> f) { opener() = std::move(f); }
QString frmNorhal119::InfoPage() { return W::Get(kInfoPage).trimmed(); }

void frmNorhal119::OpenWebPage(const QString& address, const std::function<void()>& failed)
{
    if (opener()) {
        if (!opener()(address))
            failed();
        return;
    }
    // The callback holds its own copy of failed, so it stays callable even if it runs after this
    // function has returned.
    DesktopOpener::Open(address, [failed](const DesktopOpener::Failure&) { failed(); });
}

frmNorhal119::frmNorhal119(QWidget* parent) : TaskForm(QStringLiteral("frmNorhal119"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("노르할119"));
    auto* root = new QVBoxLayout(this);
    auto* pics = new QHBoxLayout;
    Picture1 = FormKit::Button(this, QStringLiteral("노르할119 원격지원 안내"), "Picture1");
    Picture2 = FormKit::Button(this, QStringLiteral("자세히 보기"), "Picture2");
    for (QPushButton* p : {Picture1, Picture2}) {
        p->setFlat(true);
        p->setCursor(Qt::PointingHandCursor);
        pics->addWidget(p);
        connect(p, &QPushButton::clicked, this, Slot("Picture_Click", [this] { OpenInfoPage(); }));
    }
    root->addLayout(pics);
    auto* bar = new QHBoxLayout;
    Check1 = new QCheckBox(QStringLiteral("더이상 보지않기"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    btnInstall = FormKit::Button(this, QStringLiteral("노르할119 지금 설치하기"), "btnInstall");
    btnClose = FormKit::Button(this, QStringLiteral("닫 기(&C)"), "btnClose");
    bar->addWidget(Check1);
    bar->addStretch();
    bar->addWidget(btnInstall);
    bar->addWidget(btnClose);
    root->addLayout(bar);
    connect(btnInstall, &QPushButton::clicked, this, Slot("btnInstall_Click", [this] { btnInstall_Click(); }));
    connect(btnClose, &QPushButton::clicked, this, Slot("btnClose_Click", [this] { Unload(); }));
    // clicked answers the user's click, not a setChecked from code, so setting the box by program
    // neither saves nor closes.
    connect(Check1, &QCheckBox::clicked, this, Slot("Check1_Click", [this] {
                W::Save(kNoMsg, QStringLiteral("1"));
                Unload();
            }));
}

void frmNorhal119::OpenInfoPage()
{
    const QString page = InfoPage();
    if (page.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("원격지원 안내 페이지 주소가 설정되어 있지 않습니다."));
        return;
    }
    // page is captured by value because the message may be needed after this function has ended.
    OpenWebPage(page, [page] { modMsgBox::MsgInfo(QStringLiteral("웹 브라우저를 열 수 없습니다.\r\n") + page); });
}

void frmNorhal119::btnInstall_Click()
{
    if (modMsgBox::MsgYesNo(QStringLiteral("'노르할119'를 설치 하시겠습니까?")) == modMsgBox::AnsNo)
        return;
    // The program itself is never fetched here: the page tells how to get it.
    OpenInfoPage();
}
