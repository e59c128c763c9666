#pragma once
// Every window and menu command of the program, registered once at start-up
// (the program's main and the tests that walk the menu call the same).
namespace AppWindows {
void Install();
}
