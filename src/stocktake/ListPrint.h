#pragma once
// The grid preview every list of this folder prints through: the window's
// name as the key of its print settings, the logged-in site as the left
// header, footer on, title font 16; a print log row when asked for.
#include <QString>

class TaskForm;
class fpSpread;

namespace ListPrint {
struct Page {
    long orientation = 1;  // 1 portrait, 2 landscape
    double left = 0.3, right = 0.2, top = 0.5, bottom = 0.5;
};
void Preview(TaskForm* form, fpSpread* sp, const QString& title, const QString& centre, const Page& page, bool log);
}
