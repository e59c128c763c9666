#pragma once
// What the program brings along besides its code: the pictures and files
// under share/korvex, copied into the program folder (the data root) where
// they are missing, and Qt's own Korean translation for the standard dialogs.
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace AppResources {
// The shipped resource folders, most specific first: $KORVEX_SHARE, the
// installed <prefix>/share/korvex, the source tree's share/korvex.
QStringList SourceFolders();
// Copies every shipped file that the program folder does not have yet;
// files already there (a logo the user replaced) are kept. The number copied.
int Install();
// Qt's Korean texts for OK/Cancel, file and colour dialogs; false when
// Debian's translation files are not there.
bool LoadQtTranslation(QCoreApplication* app);
}
