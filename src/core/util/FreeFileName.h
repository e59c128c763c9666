#pragma once
// Copying a file into a folder without replacing another file of the same
// name: the copy takes the next free name ("name_1.ext", "name_2.ext" …),
// unless a file there already holds these very bytes.
#include <QString>

namespace FreeFileName {
// The path in folder for a copy of source; same: that path already holds
// the same content (nothing to copy).
QString Target(const QString& folder, const QString& source, bool* same);
bool SameContent(const QString& a, const QString& b);
}
