// Every window that the menu and the toolbar open: each registered one opens
// on the fixture firm, loads and closes without an error box, an exception,
// a crash or a widget left outside its parent's layout; every other one is
// listed as not built yet. The cases grow by themselves as windows are
// registered.
#include "app/MainMenuDefs.h"
#include "app/AppWindows.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "support/FirmFixture.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/WindowStarts.h"
#include <QCoreApplication>
#include <QLayout>
#include <QPointer>
#include <cctype>
#include <iostream>

namespace {
// Windows of the menu that have no window class yet. A window leaves this
// list when it is registered (the check below says so).
const char* const kNotBuiltYet[] = {
#include "NotBuiltWindows.inc"
};

void AddWindow(QStringList* out, const char* window)
{
    const QString w = QString::fromUtf8(window ? window : "");
    if (!w.isEmpty() && !out->contains(w, Qt::CaseInsensitive))
        *out << w;
}

// The windows of the menu entries and of the toolbar's commands, in menu order.
QStringList MenuWindows()
{
    QStringList out;
    int n = 0;
    const MenuDef* menu = MainMenuDefs::Menu(&n);
    for (int i = 0; i < n; ++i)
        AddWindow(&out, menu[i].window);
    auto viaEntry = [&](const char* command) {
        if (const MenuDef* d = command ? MainMenuDefs::Find(QString::fromUtf8(command)) : nullptr)
            AddWindow(&out, d->window);
    };
    const ToolButtonDef* buttons = MainMenuDefs::Buttons(&n);
    for (int i = 0; i < n; ++i)
        viaEntry(buttons[i].command);
    const ToolEntryDef* entries = MainMenuDefs::Entries(&n);
    for (int i = 0; i < n; ++i)
        viaEntry(entries[i].command);
    return out;
}

bool NotBuiltYet(const QString& w)
{
    for (const char* n : kNotBuiltYet)
        if (w.compare(QString::fromUtf8(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The first entry that opens the window anew with a start argument.
const MenuDef* ReopenEntry(const QString& window)
{
    int n = 0;
    const MenuDef* menu = MainMenuDefs::Menu(&n);
    for (int i = 0; i < n; ++i)
        if (menu[i].cmd == MenuCmd::Reopen && window.compare(QString::fromUtf8(menu[i].window), Qt::CaseInsensitive) == 0)
            return &menu[i];
    return nullptr;
}

// Runs the window's InitForm as the menu entry does; false when the window
// takes no start of the entry's type.
bool StartAsMenu(const MenuDef* d, TaskForm* f)
{
    const QString w = QString::fromUtf8(d->window);
    auto start = [&](const auto& arg) {
        return FormRegistry::detail::Start(w, std::type_index(typeid(arg)), f, &arg);
    };
    switch (d->args) {
    case ArgStyle::Plain:
        return start(ModeStart{d->mode});
    case ArgStyle::SlipEmpty:
        return start(SlipStart{d->mode, {}, {}, {}, {}});
    case ArgStyle::OrdEmpty:
        return start(OrdReportStart{d->mode, false, {}, {}, {}, {}, {}, {}});
    case ArgStyle::ModeKind:
        return start(ModeKindStart{d->mode, d->listKind});
    }
    return false;
}

std::vector<std::string> RegisteredMenuWindows()
{
    AppWindows::Install();
    std::vector<std::string> out;
    for (const QString& w : MenuWindows())
        if (FormRegistry::IsRegistered(w))
            out.push_back(w.toStdString());
    return out;
}

class EveryWindow : public FirmTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        AppWindows::Install();
        modMain::CurUserCode = QStringLiteral("00");  // the administrator sees every part of a window
        FormRegistry::SetModalHandler([this](TaskForm* f) { modals << f->Name(); });
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        FormRegistry::SetModalHandler({});
        FirmTest::TearDown();
    }
    QStringList modals;
};

bool InLayout(const QLayout* l, const QWidget* w)
{
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (it->widget() == w || (it->layout() && InLayout(it->layout(), w)))
            return true;
    }
    return false;
}

// Visible widgets that their parent's layout does not place: they sit at the
// parent's corner over the laid-out ones (a field made and never placed).
std::string StrayWidgets(const QWidget* root)
{
    std::string s;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        const QWidget* p = w->parentWidget();
        if (!w->isVisible() || w->isWindow() || !p || !p->layout() || w->size().isEmpty() ||
            InLayout(p->layout(), w))
            continue;
        s += "\n  " + std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() + " in " +
             p->metaObject()->className() + " " + p->objectName().toStdString();
    }
    return s;
}

// Boxes other than a notice or a question: error reports come without an
// icon, warnings with the exclamation mark, failures with the stop sign.
std::string ErrorBoxes()
{
    std::string s;
    for (const auto& b : TestEnv::Boxes()) {
        const int icon = b.style & 0x70;
        if (icon != modMsgBox::StyleInformation && icon != modMsgBox::StyleQuestion)
            s += "\n  [" + std::to_string(b.style) + "] " + b.title.toStdString() + ": " + b.prompt.toStdString();
    }
    return s;
}
}

TEST_P(EveryWindow, OpensLoadsAndClosesOnTheFirm)
{
    REQUIRE_FIRM();
    const QString name = QString::fromStdString(GetParam());
    try {
        QPointer<TaskForm> f = FormRegistry::Get(name);
        ASSERT_TRUE(f) << "the registry made no window";
        if (const MenuDef* d = ReopenEntry(name))
            EXPECT_TRUE(StartAsMenu(d, f)) << "the window takes no start of the kind its menu entry " << d->name
                                           << " hands over";
        f->Show();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(f) << "the window went away while loading";
        const std::string stray = StrayWidgets(f->Frame());
        EXPECT_TRUE(stray.empty()) << "widgets outside their parent's layout:" << stray;
        EXPECT_TRUE(f->Unload()) << "the window refused to close";
        QCoreApplication::processEvents();
    } catch (const VbError& e) {
        ADD_FAILURE() << "error " << e.number << ": " << e.description.toStdString();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "exception: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "unknown exception";
    }
    const std::string errors = ErrorBoxes();
    EXPECT_TRUE(errors.empty()) << "error boxes shown:" << errors;
}

INSTANTIATE_TEST_SUITE_P(Menu, EveryWindow, ::testing::ValuesIn(RegisteredMenuWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EveryWindow);

TEST(MenuWindows, EachIsRegisteredOrListedAsNotBuiltYet)
{
    AppWindows::Install();
    const QStringList windows = MenuWindows();
    QStringList missing;
    for (const QString& w : windows) {
        const bool listed = NotBuiltYet(w);
        if (FormRegistry::IsRegistered(w)) {
            EXPECT_FALSE(listed) << w.toStdString() << " is registered now: take it off NotBuiltWindows.inc";
        } else {
            missing << w;
            EXPECT_TRUE(listed) << w.toStdString() << " is opened by the menu but neither registered nor listed "
                                                      "in NotBuiltWindows.inc";
        }
    }
    for (const char* n : kNotBuiltYet)
        EXPECT_TRUE(windows.contains(QString::fromUtf8(n), Qt::CaseInsensitive))
            << n << " is listed as not built yet, but no menu entry opens it";
    std::cout << "windows not registered yet (" << missing.size() << " of " << windows.size()
              << "): " << missing.join(QStringLiteral(", ")).toStdString() << std::endl;
}
