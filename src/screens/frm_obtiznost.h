#pragma once

#include "game/cue_player.h"
#include "screens/form.h"
#include "screens/navigation.h"

namespace dublo {

// Placeholder until the window is built: a black window.
class FrmObtiznost final : public Form {
public:
    FrmObtiznost(Navigation& navigation, CuePlayer& cues) : navigation_(navigation), cues_(cues) {}

protected:
    std::unique_ptr<QWidget> createWindow() override;
    bool fullScreen() const override { return true; }

private:
    Navigation& navigation_;
    CuePlayer& cues_;
};

} // namespace dublo
