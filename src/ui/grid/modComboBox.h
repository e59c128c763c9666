#pragma once
// Combo-box sizing and copying, and the selected member of an option group.
#include <QList>

class QAbstractButton;
class QComboBox;

namespace modComboBox {
// Drop-down list size in twips.
void CmbSetSize(QComboBox* cmb, long listWidth, long listHeight);
void CmbCopyItems(const QComboBox* source, QComboBox* target, bool copySelection, int firstIndex = 0);
// Index of the first checked member, 0 when none.
int GetSelOptionIdx(const QList<QAbstractButton*>& group);
}

namespace modOptionBtn {
// Caption of the first checked member, empty when none.
QString GetSelOptionCaption(const QList<QAbstractButton*>& group);
}
