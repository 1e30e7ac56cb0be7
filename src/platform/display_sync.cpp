#include "platform/display_sync.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>

#include <xcb/xcb.h>

namespace dublo {

void syncWithDisplay() {
#if QT_CONFIG(xcb)
    auto* application = qGuiApp;
    if (!application) {
        return;
    }
    if (auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>()) {
        if (xcb_connection_t* connection = x11->connection()) {
            // A round trip: the reply comes only after the server has handled every
            // earlier request of this connection, the window's pictures among them.
            xcb_flush(connection);
            free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        }
    }
#endif
}

// repaint() paints the window into its backing store and hands that to the window
// system at once; the round trip then waits until the server has taken the picture.
void showChangesNow(QWidget& window) {
    if (!window.isVisible()) {
        return;
    }
    window.repaint();
    syncWithDisplay();
}

} // namespace dublo
