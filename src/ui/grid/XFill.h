#pragma once
// A window of the program on the X server is filled with its background
// colour as soon as it is mapped. The toolkit leaves a new window without a
// background of its own: until the program first paints it, it shows what
// the screen had there, and a box opened while the program was busy showed
// the window closed just before it (the voucher through 세금계산서 발행's
// first box).
namespace XFill {
// Fills every window shown from now on (on the X server only).
void Install();
}
