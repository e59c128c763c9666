#pragma once
// "이미지 확대": one product picture at full size, or fitted to the window
// when it is larger than the window in both directions. A double click on
// the picture or Esc closes it.
#include "ui/grid/TaskForm.h"

#include <QPixmap>

class QLabel;

class FrmImageZoom : public TaskForm {
    Q_OBJECT
public:
    explicit FrmImageZoom(QWidget* parent = nullptr);

    // picBig's picture; picBig takes its size.
    Q_INVOKABLE void SetPicture(const QPixmap& pic);
    QLabel* picBig() const { return m_big; }
    QLabel* Image1() const { return m_image; }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLabel* m_big;
    QLabel* m_image;
    QPixmap m_pic;
};
