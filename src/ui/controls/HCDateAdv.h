/*
 * A date control that exposes the part's up-down and draws its own frame around the row of
 * widgets.
 */
#pragma once
#include "ui/controls/HCDate.h"

class HCDateAdv : public HCDateBase {
    Q_OBJECT
public:
    explicit HCDateAdv(QWidget* parent = nullptr);
    UpDownButtons* udMvDay() const { return m_part->udMvDay(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
};
