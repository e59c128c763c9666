#pragma once
// The windows that show web pages inside the program: the shop admin page,
// the plain browser windows its pages open, and the remote-support offer.
namespace WebForms {
void Register();
}
