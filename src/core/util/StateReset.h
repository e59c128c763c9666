#pragma once
// The module states that a fresh process starts with: each module that keeps
// process-wide values adds its reset here, and All() puts every one back
// (the test start runs it before each test).
namespace StateReset {
using Fn = void (*)();
// Adds a reset; returns true so that it can initialise a static of the module.
bool Add(Fn fn);
// The login state, the program folders and every reset added.
void All();
}
