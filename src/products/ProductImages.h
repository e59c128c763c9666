#pragma once
// Product pictures: only their paths are stored. With picture sharing on,
// a chosen file is copied into the shared folder, under a name of its own
// when another file already has its name there.
#include <QSize>
#include <QString>

class QLabel;
class QObject;
class QWidget;

namespace ProductImages {
// The path as read through the shared folder (sharing off: unchanged).
QString SharedPath(const QString& path);
// The path to store for a chosen file (copied when sharing); empty after a
// refusal, which the user has been told.
QString Take(const QString& chosen);
// Shows the picture of the path in the box; an empty or missing file
// clears the box.
void Show(QLabel* box, const QString& path);
// Picture box i ("imgPic" + i) with the zoom tip; clicks reach the filter.
QLabel* NewBox(QWidget* parent, int i, QSize size, QObject* filter);
// The zoom window over the box's picture; false when the box shows none.
bool Zoom(QWidget* owner, QLabel* box);
}
