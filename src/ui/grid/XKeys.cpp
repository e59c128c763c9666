/*
 * Reads raw xcb key events into key, text and modifiers, and takes or releases the whole keyboard.
 * IsKey looks at an event first and marks the keyboard map stale when the server reports a change;
 * Translate then looks the key up over a private Xlib connection, which Open creates and, when
 * stale, replaces. Grab and Ungrab work on the toolkit's own connection instead. The private
 * connection, the extension's event number and the stale mark are file globals without a lock, so
 * the calls belong on one thread.
 */
#include "ui/grid/XKeys.h"

#include <QGuiApplication>
#include <Qt>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <cstdlib>

namespace XKeys {
namespace {
Display* g_x = nullptr;
int g_xkbEvent = -1;  // the keyboard extension's event, -1 without it
bool g_stale = false;
}

bool Open()
{
    // Xlib keeps the keyboard map it fetched with the connection, so a changed map is read by
    // closing that connection and opening a new one.
    if (g_x && g_stale) {
        XCloseDisplay(g_x);
        g_x = nullptr;
    }
    g_stale = false;
    if (!g_x) {
        g_x = XOpenDisplay(nullptr);
        int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        // Without the extension IsKey must not match its event, hence -1 whatever the query left
        // here.
        if (g_x && !XkbQueryExtension(g_x, &opcode, &g_xkbEvent, &error, &major, &minor))
            g_xkbEvent = -1;
    }
    return g_x != nullptr;
}

bool IsKey(const void* event, quint32* window)
{
    const auto* ev = static_cast<const xcb_generic_event_t*>(event);
    // The top bit just marks an event sent by another client, so it is masked off before the types
    // are compared.
    const uint8_t t = ev->response_type & ~0x80;
    // The keyboard extension tells its kind in the event's second byte: a new
    // keyboard or a new map.
    const auto kind = static_cast<const uint8_t*>(event)[1];
    if (t == XCB_MAPPING_NOTIFY || (g_xkbEvent >= 0 && t == g_xkbEvent && (kind == XkbNewKeyboardNotify || kind == XkbMapNotify)))
        g_stale = true;
    if (t != XCB_KEY_PRESS && t != XCB_KEY_RELEASE)
        return false;
    *window = static_cast<const xcb_key_press_event_t*>(event)->event;
    return true;
}

Key Translate(const void* event)
{
    const auto* k = static_cast<const xcb_key_press_event_t*>(event);
    const bool press = (k->response_type & ~0x80) == XCB_KEY_PRESS;

    Key out;
    out.press = press;
    out.scan = k->detail;
    out.state = k->state;
    // A time of 0 becomes 1, so a key read here does not carry a zero time.
    out.time = k->time ? k->time : 1;
    KeySym sym = NoSymbol;
    unsigned int consumed = 0;
    // The stale map is replaced here, at the next key, and not while the change is reported;
    // several changes in a row cost one reopening.
    if (g_stale)
        Open();
    // Without a connection sym stays NoSymbol and the key ends below as Key_unknown, with scan,
    // state and time still filled.
    if (g_x)
        XkbLookupKeySym(g_x, KeyCode(k->detail), k->state, &consumed, &sym);
    out.sym = quint32(sym);
    int mods = 0;
    if (k->state & ShiftMask)
        mods |= int(Qt::ShiftModifier);
    if (k->state & ControlMask)
        mods |= int(Qt::ControlModifier);
    if (k->state & Mod1Mask)
        mods |= int(Qt::AltModifier);
    if (k->state & Mod4Mask)
        mods |= int(Qt::MetaModifier);
    struct Named {
        KeySym sym;
        int key;
        const char* text;
    };
    static const Named named[] = {
        {XK_Escape, Qt::Key_Escape, "\x1b"},   {XK_Tab, Qt::Key_Tab, "\t"},
        {XK_ISO_Left_Tab, Qt::Key_Backtab, ""}, {XK_BackSpace, Qt::Key_Backspace, "\b"},
        {XK_Return, Qt::Key_Return, "\r"},     {XK_KP_Enter, Qt::Key_Enter, "\r"},
        {XK_Insert, Qt::Key_Insert, ""},       {XK_Delete, Qt::Key_Delete, "\x7f"},
        {XK_Pause, Qt::Key_Pause, ""},         {XK_Print, Qt::Key_Print, ""},
        {XK_Home, Qt::Key_Home, ""},           {XK_End, Qt::Key_End, ""},
        {XK_Left, Qt::Key_Left, ""},           {XK_Up, Qt::Key_Up, ""},
        {XK_Right, Qt::Key_Right, ""},         {XK_Down, Qt::Key_Down, ""},
        {XK_Page_Up, Qt::Key_PageUp, ""},      {XK_Page_Down, Qt::Key_PageDown, ""},
        {XK_KP_Home, Qt::Key_Home, ""},        {XK_KP_End, Qt::Key_End, ""},
        {XK_KP_Left, Qt::Key_Left, ""},        {XK_KP_Up, Qt::Key_Up, ""},
        {XK_KP_Right, Qt::Key_Right, ""},      {XK_KP_Down, Qt::Key_Down, ""},
        {XK_KP_Page_Up, Qt::Key_PageUp, ""},   {XK_KP_Page_Down, Qt::Key_PageDown, ""},
        {XK_KP_Insert, Qt::Key_Insert, ""},    {XK_KP_Delete, Qt::Key_Delete, "\x7f"},
        {XK_Shift_L, Qt::Key_Shift, ""},       {XK_Shift_R, Qt::Key_Shift, ""},
        {XK_Control_L, Qt::Key_Control, ""},   {XK_Control_R, Qt::Key_Control, ""},
        {XK_Alt_L, Qt::Key_Alt, ""},           {XK_Alt_R, Qt::Key_Alt, ""},
        {XK_Meta_L, Qt::Key_Meta, ""},         {XK_Meta_R, Qt::Key_Meta, ""},
        {XK_Super_L, Qt::Key_Super_L, ""},     {XK_Super_R, Qt::Key_Super_R, ""},
        {XK_Caps_Lock, Qt::Key_CapsLock, ""},  {XK_Num_Lock, Qt::Key_NumLock, ""},
        {XK_Scroll_Lock, Qt::Key_ScrollLock, ""}, {XK_Menu, Qt::Key_Menu, ""},
        {XK_Hangul, Qt::Key_Hangul, ""},       {XK_Hangul_Hanja, Qt::Key_Hangul_Hanja, ""},
    };
    // Keys with a name are settled first and return at once. XK_KP_Home gives Key_Home with the
    // keypad modifier added, which tells it from the plain Home key.
    for (const Named& n : named)
        if (n.sym == sym) {
            out.key = n.key;
            out.text = QString::fromLatin1(n.text);
            if (sym >= XK_KP_Space && sym <= XK_KP_Equal)
                mods |= int(Qt::KeypadModifier);
            out.mods = mods;
            return out;
        }
    if (sym >= XK_F1 && sym <= XK_F35) {
        // The symbols and Qt's codes both run in sequence: XK_F5 is XK_F1 + 4 and gives Key_F5.
        out.key = Qt::Key_F1 + int(sym - XK_F1);
        out.mods = mods;
        return out;
    }
    char32_t ch = 0;
    if (sym >= XK_KP_0 && sym <= XK_KP_9) {
        ch = char32_t('0' + (sym - XK_KP_0));
        mods |= int(Qt::KeypadModifier);
    } else if (sym >= XK_KP_Multiply && sym <= XK_KP_Divide) {
        // The six symbols from XK_KP_Multiply to XK_KP_Divide are consecutive, so the offset picks
        // the character: XK_KP_Subtract is 3 further on and gives '-'.
        static const char kp[] = "*+,-./";
        ch = char32_t(kp[sym - XK_KP_Multiply]);
        mods |= int(Qt::KeypadModifier);
    } else if (sym == XK_KP_Space) {
        ch = U' ';
        mods |= int(Qt::KeypadModifier);
    } else if ((sym >= 0x20 && sym <= 0x7e) || (sym >= 0xa0 && sym <= 0xff)) {
        ch = char32_t(sym);
    } else if (sym >= 0x01000100 && sym <= 0x0110ffff) {
        // Other characters come as their Unicode number plus 0x01000000: 0x0100AC00 gives U+AC00.
        ch = char32_t(sym - 0x01000000);
    }
    out.mods = mods;
    if (!ch) {
        out.key = Qt::Key_unknown;
        return out;
    }
    const QString text = QString::fromUcs4(&ch, 1);
    // The key is the upper-case character whatever Shift says: 'a' and 'A' both give 0x41, while
    // text keeps the case.
    out.key = int(text.toUpper().at(0).unicode());
    // Ctrl with a letter types its control character, as the toolkit gives it.
    if ((k->state & ControlMask) && ch < 0x80 && QChar(ch).isLetter())
        out.text = QString(QChar(QChar(ch).toUpper().unicode() - 0x40));
    else
        out.text = text;
    return out;
}

namespace {
// The toolkit's own connection: the keys the grab brings come in order with
// the rest of its events.
xcb_connection_t* toolkitConnection()
{
    auto* x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x ? x->connection() : nullptr;
}
}

bool Grab()
{
    xcb_connection_t* c = toolkitConnection();
    if (!c)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return false;
    // The program's own windows that have the focus take their keys as ever.
    xcb_grab_keyboard_reply_t* r = xcb_grab_keyboard_reply(
        c, xcb_grab_keyboard(c, 1, screen->root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
    // No reply at all counts as refused, like a status other than success.
    const bool ok = r && r->status == XCB_GRAB_STATUS_SUCCESS;
    // The reply is allocated by xcb and belongs to the caller.
    std::free(r);
    return ok;
}

void Ungrab()
{
    if (xcb_connection_t* c = toolkitConnection()) {
        xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
        // The ungrab waits in the output buffer until it is flushed, as no reply is read that
        // would send it.
        xcb_flush(c);
    }
}
}
