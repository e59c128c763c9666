/*
 * Sizes and copies combo boxes and finds the checked button of a group. The functions keep no
 * state and work directly on the widgets passed in; null entries in a button group are skipped.
 */
#include "ui/grid/modComboBox.h"
#include "ui/grid/Twips.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <cmath>

namespace modComboBox {

void CmbSetSize(QComboBox* cmb, long listWidth, long listHeight)
{
    const int tppX = std::max(1, int(std::lround(Twips::PerPixelX())));
    const int tppY = std::max(1, int(std::lround(Twips::PerPixelY())));
    const int rowPx = std::max(1, cmb->view()->sizeHintForRow(0) > 0 ? cmb->view()->sizeHintForRow(0)
                                                                       : cmb->fontMetrics().height() + 2);
    // Height goes from twips to pixels to whole rows: at 15 twips per pixel and 20-pixel rows,
    // 3000 twips give 200 pixels and 10 rows. The lower limits of 1 prevent division by zero and
    // an empty list.
    cmb->setMaxVisibleItems(std::max(1, int(listHeight / tppY) / rowPx));
    cmb->view()->setMinimumWidth(int(listWidth / tppX));
}

void CmbCopyItems(const QComboBox* source, QComboBox* target, bool copySelection, int firstIndex)
{
    // Emptied before the copy, so source and target must be different boxes.
    target->clear();
    for (int i = std::max(0, firstIndex); i < source->count(); ++i)
        target->addItem(source->itemText(i), source->itemData(i));
    if (copySelection) target->setCurrentIndex(source->currentIndex() < target->count() ? source->currentIndex() : -1);
}

int GetSelOptionIdx(const QList<QAbstractButton*>& group)
{
    // Skipped null entries still count, so the result is the position in the group as passed.
    for (int i = 0; i < group.size(); ++i)
        if (group[i] && group[i]->isChecked()) return i;
    return 0;
}
}

namespace modOptionBtn {
QString GetSelOptionCaption(const QList<QAbstractButton*>& group)
{
    for (QAbstractButton* b : group)
        if (b && b->isChecked()) return b->text();
    return QString();
}
}
