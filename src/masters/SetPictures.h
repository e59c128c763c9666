#pragma once
// The picture paths of a product (pic1 to pic6): how a stored path maps to
// the shared picture folder, and how a chosen file becomes a stored path.
#include <QString>

namespace SetPictures {
// The longest path a slot stores, in bytes of the system code page.
inline constexpr int kMaxPathBytes = 100;
// A stored path as the workstation finds it: with picture sharing on, a
// path outside the shared folder means the file of that name inside it.
QString MappedPath(const QString& path);
// The file to open for a path (backslashes as the workstation writes them).
QString LocalPath(const QString& path);
// Checks a chosen file and gives the path to store; with sharing on the
// file is copied into the shared folder first, under a name no other file
// there has (the same file is reused). False (the user told) when refused.
bool TakePicture(const QString& chosen, QString& path);
}
