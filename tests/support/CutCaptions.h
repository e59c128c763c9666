/*
 * Walks the widgets below a root and returns a text with one line for each caption that needs more
 * room than it is shown in; an empty text means nothing was cut. The visible part of each widget
 * comes first, then a measure that depends on its kind, as labels, check boxes, lists and buttons
 * lose different amounts of room to their frames and marks. Widgets must be on screen and laid out
 * before the call, since hidden or empty ones are passed over.
 */
#pragma once
// Labels, buttons, check boxes and closed lists whose caption (a list's
// chosen entry) does not fit the part of them that shows, in the font they
// use. Header only.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractScrollArea>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>
#include <string>

namespace cutcaptions {
inline std::string Describe(const QWidget* w)
{
    std::string s = w->metaObject()->className();
    if (!w->objectName().isEmpty())
        s += " " + w->objectName().toStdString();
    return s;
}
}

// The part of a control the user sees: its rectangle clipped by every
// parent up to the window (a scrolling area's contents excepted).
inline QRect SeenRect(const QWidget* w, const QWidget* top)
{
    // The result stays in w's own coordinates: off is where w's corner lies in the parent, so the
    // parent's rectangle is moved back by it. A widget 50 wide at x 80 in a parent 100 wide keeps
    // 20 px.
    QRect r = w->rect();
    QPoint off(0, 0);
    for (const QWidget* p = w; p && p != top && !p->isWindow();) {
        const QWidget* parent = p->parentWidget();
        if (!parent)
            break;
        off += p->pos();
        // Stops before clipping by the viewport, as what is scrolled out of sight can still be
        // scrolled to.
        if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
            static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport() == parent)
            break;
        r &= parent->rect().translated(-off);
        p = parent;
    }
    return r;
}

inline QString Shown(QString t)
{
    // A doubled ampersand is set aside first, or the removal of the mnemonic marks would take it
    // too: "A&&B &C" becomes "A&B C".
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// The widest line counts, not the sum, as line breaks stack the text.
inline int TextWidth(const QFontMetrics& fm, const QString& text)
{
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

inline std::string CutCaptions(const QWidget* root)
{
    std::string s;
    auto report = [&](const QWidget* w, const QString& text, int seen, int need) {
        s += "\n  " + cutcaptions::Describe(w) + " \"" + text.toStdString() + "\" shows " + std::to_string(seen) +
             " px of the " + std::to_string(need) + " px its caption needs";
    };
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->size().isEmpty())
            continue;
        const QRect seen = SeenRect(w, root);
        if (seen.isEmpty())
            continue;
        if (auto* l = qobject_cast<const QLabel*>(w)) {
            const QString t = l->text();
            // Rich text is left out because its tags would be measured as if they were drawn.
            if (t.trimmed().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(t))
                continue;
            const int frame = l->width() - l->contentsRect().width() + 2 * std::max(0, l->margin());
            if (l->wordWrap()) {
                // A wrapped label runs out of height rather than width; one pixel over is let
                // pass.
                const int h = l->heightForWidth(l->width());
                if (h > seen.height() + 1)
                    s += "\n  " + cutcaptions::Describe(l) + " \"" + t.toStdString() + "\" wraps to " + std::to_string(h) +
                         " px in a height of " + std::to_string(seen.height());
                continue;
            }
            // A label draws its ampersands literally unless it has a buddy.
            const int need = TextWidth(l->fontMetrics(), l->buddy() ? Shown(t) : t) + frame;
            if (seen.width() < need)
                report(l, t, seen.width(), need);
        } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            auto* b = static_cast<const QAbstractButton*>(w);
            if (b->text().trimmed().isEmpty())
                continue;
            // The size hint also covers the indicator and its gap, which the text's width alone
            // would miss.
            const int need = b->sizeHint().width();
            if (seen.width() < need)
                report(b, b->text(), seen.width(), need);
        } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
            // the chosen entry of a closed list is its caption
            if (c->isEditable() || c->currentText().trimmed().isEmpty())
                continue;
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            // With the seen part as its rectangle, the style works out the text field left beside
            // the arrow.
            opt.rect = seen.intersected(c->rect());
            const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
            const int need = TextWidth(c->fontMetrics(), c->currentText());
            if (field.width() < need)
                report(c, c->currentText(), field.width(), need);
        } else if (auto* b = qobject_cast<const QPushButton*>(w)) {
            if (b->text().trimmed().isEmpty())
                continue;
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            opt.icon = b->icon();
            opt.iconSize = b->iconSize();
            opt.rect = seen.intersected(b->rect());
            // the part inside the button's bevel that holds the caption
            const QRect inner = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            // An icon takes its width and a 4 px gap from the caption: 60 px of text with a 16 px
            // icon need 80.
            int need = TextWidth(b->fontMetrics(), Shown(b->text()));
            if (!b->icon().isNull())
                need += b->iconSize().width() + 4;
            if (inner.width() < need)
                report(b, b->text(), inner.width(), need);
        }
    }
    return s;
}
