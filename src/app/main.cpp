#include <QApplication>
#include "core/util/AppEnv.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(AppEnv::AppTitle());
    return 0;
}
