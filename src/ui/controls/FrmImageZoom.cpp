#include "ui/controls/FrmImageZoom.h"

#include "ui/grid/modMainLook.h"

#include <QEvent>
#include <QLabel>

FrmImageZoom::FrmImageZoom(QWidget* parent)
    : TaskForm(QStringLiteral("FrmImageZoom"), Kind::Dialog, parent), m_big(new QLabel(this)),
      m_image(new QLabel(this))
{
    SetCaption(QStringLiteral("이미지 확대 (이미지 더블클릭시 창닫힘)"));
    m_big->setObjectName(QStringLiteral("picBig"));
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setScaledContents(true);
    m_image->move(0, 0);
    m_image->hide();
    resize(640, 480);
}

void FrmImageZoom::Form_Load()
{
    modMain::InitFormLook(this, true);
}

void FrmImageZoom::SetPicture(const QPixmap& pic)
{
    m_pic = pic;
    m_big->setPixmap(pic);
    m_big->resize(pic.size());
    m_image->clear();
    Form_Resize();
}

void FrmImageZoom::Form_Resize()
{
    if (WindowState() == StateMinimized)
        return;
    const QSize inner = size();
    m_image->setGeometry(0, 0, inner.width(), inner.height());
    if (m_big->width() > inner.width() && m_big->height() > inner.height()) {
        if (!m_pic.isNull() && m_image->pixmap().isNull())
            m_image->setPixmap(m_pic);
        m_big->hide();
        m_image->show();
    } else {
        // Centred at full size; a picture wider or higher only is cut at both edges.
        m_image->hide();
        m_big->show();
        m_big->move((inner.width() - m_big->width()) / 2, (inner.height() - m_big->height()) / 2);
    }
}

void FrmImageZoom::Form_KeyDown(int* key, int)
{
    if (*key == 27) {
        *key = 0;
        Unload();
    }
}

bool FrmImageZoom::eventFilter(QObject* o, QEvent* e)
{
    if ((o == m_big || o == m_image) && e->type() == QEvent::MouseButtonDblClick) {
        Unload();
        return true;
    }
    return TaskForm::eventFilter(o, e);
}
