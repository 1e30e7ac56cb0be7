#pragma once

#include "screens/display_mode.h"
#include "screens/form.h"
#include "screens/navigation.h"

namespace dublo {

// Placeholder until the window is built: a black window.
class FrmWar final : public Form {
public:
    FrmWar(Navigation& navigation, DisplayModeSwitch& display)
        : navigation_(navigation), display_(display) {}

protected:
    std::unique_ptr<QWidget> createWindow() override;
    bool fullScreen() const override { return false; }

private:
    Navigation& navigation_;
    DisplayModeSwitch& display_;
};

} // namespace dublo
