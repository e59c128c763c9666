#pragma once
// The page picture of a preview: a widget of one page (8.25 by 12 inches
// at the screen's resolution) that the print engine draws on as its target
// and that shows what was drawn.
//
//   PrnPagePicture* pic = ...;              // the preview window's picPaper
//   modVBPrint::PrnInit(pic->Target(), "", 0, 0, 1, 5);
//   ... draw ...; the widget shows it when painted.
#include "print/PrnTarget.h"
#include <QPicture>
#include <QWidget>
#include <memory>
#include <vector>

class PrnRecorder;

class PrnPagePicture : public QWidget {
    Q_OBJECT
public:
    explicit PrnPagePicture(QWidget* parent = nullptr);
    ~PrnPagePicture() override;

    PrnTarget* Target() const { return m_target.get(); }
    // Forgets what was drawn.
    void Clear();
    // Replays what was drawn onto another painter (tests play it into a recorder).
    void Play(QPainter& p);
    bool IsEmpty() const;
    // Resolution the page is drawn at.
    static double Dpi();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    friend class PageTarget;
    QPainter* painter();
    void flush();
    std::vector<std::unique_ptr<QPicture>> m_chunks;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<PrnTarget> m_target;
};
