#pragma once

#include <string>

namespace dublo {

// Waits until the display server has handled every request the program has sent it,
// the pictures just flushed included. Does nothing where the platform needs no such
// wait (or offers no way to do it): the offscreen platform of the tests, for one.
void syncWithDisplay();

// Whether Qt will find a display to open its windows on. Leaves `problem` with a short
// reason when not. Looked at before the application object exists, since Qt aborts
// the process when it cannot open its display.
bool displayAvailable(std::string& problem);

} // namespace dublo
