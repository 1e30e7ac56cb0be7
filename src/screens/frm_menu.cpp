#include "screens/frm_menu.h"

namespace dublo {

std::unique_ptr<QWidget> FrmMenu::createWindow() {
    auto window = std::make_unique<QWidget>();
    window->setObjectName("FrmMenu");
    window->setStyleSheet("background: black");
    return window;
}

} // namespace dublo
