#pragma once
// The system's code combo: a pick-only drop-down list whose items carry a
// code in a parallel hidden list (Text2, List2) and a 32-bit item data (set
// from numeric codes automatically), with the shared focus colour, a drop-down
// on focus (AutoShowItem) and Enter / Left / Right as focus movement.
#include <QAbstractItemView>
#include <QComboBox>
#include <QStringList>
#include <QWidget>

class HCCombo : public QWidget {
    Q_OBJECT
public:
    explicit HCCombo(QWidget* parent = nullptr);

    QComboBox* cmbMain() const { return m_cmb; }

    void AddItem(const QString& Item, int Index = -1, const QString& Item2 = {});
    void Clear();
    void SetListSize(long TwipWidth, long TwipHeight);
    int FindItemData(long nItem) const;
    int FindCODE(const QString& code, bool bMoveListidx);

    int ListCount() const { return m_cmb->count(); }
    int ListIndex() const { return m_cmb->currentIndex(); }
    void SetListIndex(int i);
    QString Text() const { return m_cmb->currentIndex() < 0 ? QString() : m_cmb->currentText(); }
    void SetText(const QString& s);
    QString Text2() const { return m_text2; }
    void SetText2(const QString& s) { m_text2 = s; }
    QString List(int i) const { return m_cmb->itemText(i); }
    void SetList(int i, const QString& s) { m_cmb->setItemText(i, s); }
    QString List2(int i) const { return m_codes.value(i); }
    void SetList2(int i, const QString& s);
    // Index -2 is the selected item; an index outside the list raises error 381.
    long ItemData(int i) const;
    void SetItemData(int i, long v);
    int NewIndex() const { return m_newIndex; }

    short BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(short v) { m_borderStyle = v; }
    short BackStyle() const { return m_backStyle; }
    void SetBackStyle(short v) { m_backStyle = v; }
    bool AutoTab() const { return m_autoTab; }
    void SetAutoTab(bool on) { m_autoTab = on; }
    bool AutoShowItem() const { return m_autoShowItem; }
    void SetAutoShowItem(bool on) { m_autoShowItem = on; }
    long BackColor() const { return m_backColor; }
    void SetBackColor(long c);
    bool Enabled() const { return m_cmb->isEnabled(); }
    void SetEnabled(bool on) { m_cmb->setEnabled(on); }
    bool FocusEffect() const { return m_focusEffect; }
    void SetFocusEffect(bool on) { m_focusEffect = on; }
    long FocusEffectParam() const { return m_focusEffectParam; }
    void SetFocusEffectParam(long c) { m_focusEffectParam = c; }
    // Height of the dropped-down list in pixels, as SetListSize left it.
    int DroppedHeight() const { return m_droppedHeight; }
    int DroppedWidth() const { return m_droppedWidth; }
    // Laid out as the combo inside it.
    QSize sizeHint() const override { return m_cmb->sizeHint(); }
    QSize minimumSizeHint() const override { return m_cmb->minimumSizeHint(); }

signals:
    void DblClick();
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void KeyUp(short& KeyCode, short& Shift);
    void Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    bool keyDown(QKeyEvent* e);
    void paintList(long c);

    QComboBox* m_cmb;
    QAbstractItemView* m_view;
    QStringList m_codes;   // the hidden list: one code per item
    QString m_text2;       // its current text
    int m_newIndex = -1;
    long m_focusEffectParam = 12640511;
    bool m_focusEffect = false;
    short m_backStyle = 0;
    bool m_autoShowItem = true;
    short m_borderStyle = 0;
    bool m_autoTab = true;
    long m_backColor;
    int m_droppedHeight = 0;
    int m_droppedWidth = 0;
};

namespace modDBMS_comn {
// The four match modes in an HCCombo, nIndex selected when it is below the
// item count; the dropped-down list is 2500 by 2000 twips.
void FillFindModeCombo(HCCombo* cmb, short nIndex);
// The same in a standard combo.
void FillFindModeCombo(QComboBox* cmb, short nIndex);
}
