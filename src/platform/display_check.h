#pragma once

#include <string>

namespace dublo {

// Whether Qt will find a display to open its windows on. Leaves `problem` with a short
// reason when not. Looked at before the application object exists, since Qt aborts
// the process when it cannot open its display.
bool displayAvailable(std::string& problem);

} // namespace dublo
