#pragma once
// The program's release, from project(Korvex VERSION major.minor.revision)
// in CMakeLists.txt: the package's name and version, the AppStream release,
// the main window's caption, the pictures' text and the release a firm's
// database records all read it from here (ProgramVersion.cpp.in).
#include <QString>

namespace ProgramVersion {
int Major();
int Minor();
int Revision();
// "0.2.0"
QString Text();
}
