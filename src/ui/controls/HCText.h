#pragma once
// The system's single-line text box: input kinds (any text, numbers with live
// thousands separators and fixed decimals, letters, telephone numbers, times,
// a ten-digit mask), a length limit in code page 949 bytes, Enter and the
// Up/Down arrows as focus movement, case conversion, the shared focus colour,
// four edge lines for flat borderless boxes and the input-mode memory.
// The byte limit cuts what the user types or pastes; a text the program sets
// is kept whole until the user changes it.
//
// Events carry their arguments by reference: a handler that changes KeyAscii
// or KeyCode changes what the box does with the key.
#include <QFont>
#include <QLineEdit>
#include <QVariantMap>
#include <QWidget>

class HCText : public QWidget {
    Q_OBJECT
    // Read and set by name where a caller holds only the widget (ControlText).
    Q_PROPERTY(QString Text READ Text WRITE SetText)
public:
    // A one-line box: as tall as its line, however much room a layout offers.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    explicit HCText(QWidget* parent = nullptr);

    QLineEdit* txtBox() const { return m_box; }

    // Text: the number kind with separators reads without separators.
    QString Text() const;
    void SetText(const QString& s);

    bool Enabled() const { return m_box->isEnabled(); }
    void SetEnabled(bool on);
    long ForeColor() const { return m_foreColor; }
    void SetForeColor(long c);
    long BackColor() const { return m_backColor; }
    void SetBackColor(long c);
    int ConvertCase() const { return m_convertCase; }
    void SetConvertCase(int v) { m_convertCase = v; }
    int AcceptType() const { return m_acceptType; }
    void SetAcceptType(int v);
    bool ShowSeparate() const { return m_showSeparate; }
    void SetShowSeparate(bool on);
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int n);
    bool Locked() const { return m_box->isReadOnly(); }
    void SetLocked(bool on) { m_box->setReadOnly(on); }
    bool bChanged() const { return m_bChanged; }
    // The flag is read-only for hosts: this always fails with an error.
    void SetbChanged(bool);
    int IMEMode() const { return m_imeMode; }
    void SetIMEMode(int mode);
    short DecPlace() const { return m_decPlace; }
    void SetDecPlace(short n);
    QString PasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(const QString& c);
    bool AutoTab() const { return m_autoTab; }
    void SetAutoTab(bool on) { m_autoTab = on; }
    short Appearance() const { return m_appearance; }
    void SetAppearance(short v);
    QFont Font() const { return m_box->font(); }
    void SetFont(const QFont& f) { m_box->setFont(f); }
    bool FocusEffect() const { return m_focusEffect; }
    void SetFocusEffect(bool on) { m_focusEffect = on; }
    long FocusEffectParam() const { return m_focusEffectParam; }
    void SetFocusEffectParam(long c) { m_focusEffectParam = c; }
    short BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(short v);
    long TopMagin() const { return m_topMagin; }
    void SetTopMagin(long twips);
    short EdgeWidth() const { return m_edgeWidth; }
    void SetEdgeWidth(short w);
    double EdgeColor() const { return m_edgeColor; }
    void SetEdgeColor(double c);
    bool EdgeFocus() const { return m_edgeFocus; }
    void SetEdgeFocus(bool on) { m_edgeFocus = on; }
    double EdgeFocusColor() const { return m_edgeFocusColor; }
    void SetEdgeFocusColor(double c) { m_edgeFocusColor = c; }
    int SelStart() const { return m_box->cursorPosition(); }
    void SetSelStart(int p) { m_box->setCursorPosition(p); }
    // Whether the four edge lines show (flat and borderless boxes only).
    bool EdgeLinesVisible() const { return m_borderStyle == 0 && m_appearance == 0; }
    // Current width of the edge lines in pixels (wider while focused with EdgeFocus).
    int CurrentEdgeWidth() const { return m_curEdgeWidth; }
    QColor CurrentEdgeColor() const;

    // "HH:MM", or an empty text (with a message for a time out of range).
    QString FormatTime(const QString& sTime);
    // Telephone number with dashes ("02-1234-5678", "010-1234-5678").
    QString FormatTelNo(const QString& s);

    // Stored settings of a placed box, one key per property; missing keys
    // take the defaults; saving leaves out values equal to the default.
    void ReadProperties(const QVariantMap& bag);
    QVariantMap WriteProperties() const;

signals:
    void KeyPress(short& KeyAscii);
    void KeyUp(short& KeyCode, short& Shift);
    void KeyDown(short& KeyCode, short& Shift);
    void Change();
    void Click();
    void DblClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void onInnerChange();
    bool handleKeyDown(QKeyEvent* e);
    bool handleKeyPress(QKeyEvent* e, int ascii);
    void handleKeyUp(QKeyEvent* e);
    void gotFocus();
    void lostFocus();
    void layoutBox();
    void cutToBytes();
    void writeGuarded(const QString& s);
    QString formatNumber(const QString& s) const;
    QString pattern() const;
    void paintInner(long c);

    QLineEdit* m_box;
    long m_topMagin = 0;
    long m_focusEffectParam = 12640511;
    bool m_focusEffect = false;
    bool m_autoTab = true;
    short m_decPlace = 0;
    bool m_bChanged = false;
    int m_convertCase = 0;
    int m_acceptType = 0;
    bool m_showSeparate = false;
    bool m_keepMode = false;
    bool m_savedMode = false;
    bool m_firstFocus = false;
    short m_edgeWidth = 1;
    double m_edgeColor = 16777215;
    bool m_edgeFocus = false;
    double m_edgeFocusColor = 16777215;

    long m_foreColor;
    long m_backColor = 16777215;
    int m_maxLength = 0;
    int m_imeMode = 0;
    QString m_passwordChar;
    short m_appearance = 1;
    short m_borderStyle = 1;
    bool m_focused = false;
    int m_curEdgeWidth = 1;
    long m_surfaceColor = 16777215;
    bool m_guard = false;
    bool m_selectOnRelease = false;
    // The user changed the text since the program last set it: only then
    // does the byte limit cut it (a stored name is kept whole).
    bool m_typed = false;
};
