#include "screens/frm_obtiznost.h"

namespace dublo {

std::unique_ptr<QWidget> FrmObtiznost::createWindow() {
    auto window = std::make_unique<QWidget>();
    window->setObjectName("FrmObtiznost");
    window->setStyleSheet("background: black");
    return window;
}

} // namespace dublo
