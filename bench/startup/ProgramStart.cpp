// The program as it starts (ProgramMain, linked with every library as the
// program is), ended as soon as its login window is shown.
#include "StartMark.h"
#include "app/ProgramMain.h"
#include "app/modMain.h"

int main(int argc, char** argv)
{
    const auto login = modMain::Hooks().RunLogin;
    modMain::Hooks().RunLogin = [login](const QString& id) {
        EndWhenShown([](QWidget* w) { return w->inherits("FrmLogin"); });
        return login(id);
    };
    return ProgramMain::Run(argc, argv);
}
