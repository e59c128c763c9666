// The least a Qt program does that connects and opens a main window: Qt's
// widgets and the client library only. Ended as soon as its window is shown.
//   bench_startup_minimal SOCKET DATABASE
#include "StartMark.h"
#include <QLabel>
#include <QMainWindow>
#include <mysql.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
    if (!mysql_real_connect(c, "localhost", "root", "", argv[2], 0, argv[1], 0) || mysql_query(c, "SELECT 1") != 0) {
        std::fprintf(stderr, "bench_startup_minimal: %s\n", mysql_error(c));
        return 1;
    }
    mysql_free_result(mysql_store_result(c));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("벼루솔"));
    w.setCentralWidget(new QLabel(QStringLiteral("연결되었습니다."), &w));
    w.resize(640, 480);
    w.show();
    EndWhenShown([&w](QWidget* x) { return x == &w; });
    const int rc = app.exec();
    mysql_close(c);
    return rc;
}
