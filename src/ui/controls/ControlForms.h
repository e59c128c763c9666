#pragma once
// Registers the dialogs of the input controls by name (key pad, special
// characters, picture zoom, text entry), so that windows of other folders
// can open them through the window registry. The shell calls it at start-up.
void RegisterControlForms();
