#pragma once
// Plugs the devices, background, reminders, my menu, start-up notice, about
// box and the menu commands with steps of their own into the main window
// and the window registry. Called once at program start, before the main
// window loads.
namespace ShellExtras {
void Install();
// The commands alone (tests).
void RegisterOwnCommands();
void RegisterForms();
}
