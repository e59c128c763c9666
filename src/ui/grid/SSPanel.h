#pragma once
// The three-dimensional label panel of the windows: a caption on a coloured
// ground with an outer bevel (0 none, 1 inset, 2 raised). Colours are numbers
// red + 256 * green + 65536 * blue.
#include <QLabel>

class SSPanel : public QLabel {
    Q_OBJECT
public:
    enum : int { BevelNone = 0, BevelInset = 1, BevelRaised = 2 };
    explicit SSPanel(const QString& caption = {}, QWidget* parent = nullptr);

    long BackColor() const { return m_back; }
    void SetBackColor(long c);
    long ForeColor() const { return m_fore; }
    void SetForeColor(long c);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    int BevelOuter() const { return m_bevel; }
    void SetBevelOuter(int b);
    // The least width of a panel whose caption is short or empty: a longer
    // caption widens it (a fixed minimum would cut a telephone number).
    void SetLeastWidth(int px);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    void restyle();
    int m_least = 0;
    long m_back = 15790320;  // the platform's button face
    long m_fore = 0;
    int m_bevel = BevelRaised;
};

// The skinnable button of the windows; MousePointer 0 is the default pointer.
#include <QPushButton>
class chameleonButton : public QPushButton {
    Q_OBJECT
public:
    explicit chameleonButton(const QString& caption = {}, QWidget* parent = nullptr) : QPushButton(caption, parent) {}
    int MousePointer() const { return m_pointer; }
    void SetMousePointer(int p);

private:
    int m_pointer = 0;
};
