/*
 * Supplies a display mode switch whose request for 1024x768 does nothing, so the screen stays as
 * it is.
 */
#include "screens/display_mode.h"

namespace dublo {

namespace {
class NoDisplaySwitch final : public DisplayModeSwitch {
public:
    void switchTo1024x768() override {}
};
} // namespace

std::unique_ptr<DisplayModeSwitch> makeDisplayModeSwitch() {
    return std::make_unique<NoDisplaySwitch>();
}

} // namespace dublo
