#include "screens/frm_war.h"

namespace dublo {

std::unique_ptr<QWidget> FrmWar::createWindow() {
    auto window = std::make_unique<QWidget>();
    window->setObjectName("FrmWar");
    window->setStyleSheet("background: black");
    return window;
}

} // namespace dublo
