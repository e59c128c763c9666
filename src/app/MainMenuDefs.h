#pragma once
// The main window's menu tree and toolbar as data: one row per menu item in
// menu order, and one row per toolbar button and drop-down entry. The main
// window builds its menu bar and toolbar from these rows and runs each
// entry's command from its row.
#include <QString>

enum class MenuKind { Top, Sub, End, Item, Sep, TopCmd };

// What an entry does once its right (if any) is granted.
enum class MenuCmd {
    None,    // no command
    Open,    // bring the window forward (loading it first)
    Reopen,  // unload, load, InitForm with the business mode, bring forward
    Modal,   // show the window modally
    As,      // run another entry's command
    Own,     // a command with steps of its own (see MainCommands)
};

// The further arguments that Reopen hands to InitForm after the mode.
enum class ArgStyle {
    Plain,      // InitForm(mode)
    SlipEmpty,  // InitForm(mode, "", "", "", "")  (voucher on no customer)
    OrdEmpty,   // InitForm(mode, false, "", "", "", "", "", "")
    ModeKind,   // InitForm(mode, kind)
};

struct MenuDef {
    MenuKind kind = MenuKind::End;
    const char* name = nullptr;      // control name, "mnuSlip1(1)" for array entries
    const char* caption = nullptr;
    const char* shortcut = nullptr;  // "Ctrl+S", "F1"
    const char* right = nullptr;     // right name for PassAuthority; null: no check
    const char* title = nullptr;
    const char* window = nullptr;    // window name in the window registry
    MenuCmd cmd = MenuCmd::None;
    int mode = -1;                   // business mode of Reopen
    ArgStyle args = ArgStyle::Plain;
    int listKind = -1;               // second InitForm argument of ModeKind
    const char* asEntry = nullptr;   // entry whose command As runs
    bool hidden = false;             // not shown when the main window loads
    bool disabled = false;           // shown greyed
};

struct ToolEntryDef {
    const char* button;  // key of the drop-down button
    const char* text;
    const char* key;
    const char* right;
    const char* command;  // menu entry whose command runs; null: none
};

enum class ToolStyle { Plain, DropDown, Separator };

struct ToolButtonDef {
    const char* key;
    const char* caption;
    int picture;
    ToolStyle style;
    const char* right;
    const char* command;  // menu entry; null for drop-down buttons, "exit" and none
};

namespace MainMenuDefs {
const MenuDef* Menu(int* count);
const MenuDef* Find(const QString& name);
const ToolButtonDef* Buttons(int* count);
const ToolEntryDef* Entries(int* count);
}
