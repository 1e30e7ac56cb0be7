// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "platform/display_mode.h"
#include "platform/display_mode_choice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <vector>

// Xlib last: its macros (None, Bool, Status …) would clash with the Qt headers.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace dublo {

namespace {

// Switches one X11 output to 1024 x 768 through XRandR. switchTo1024x768 checks that Qt runs on
// X11 with a recent enough extension, switchOutput gathers the outputs and modes and has one of
// each chosen, and apply sets the mode and resizes the screen around it. Only after a successful
// change does control wait for Qt to notice it. Mode flags are passed on bit for bit, so the
// constants compared here must agree.
static_assert(RR_Interlace == modeInterlace && RR_DoubleScan == modeDoubleScan);

int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// While it lives, an X error of ours is dropped instead of ending the program; every
// request has been answered when it goes.
class QuietXErrors {
public:
    explicit QuietXErrors(Display* display) : display_(display) {
        // Errors from requests made earlier must still reach the previous handler. The handler is
        // one for the whole process, so they are drawn out before it is replaced.
        XSync(display_, False);
        previous_ = XSetErrorHandler(ignoreXError);
    }
    ~QuietXErrors() {
        // Waits for the answers to our own requests while their errors are still ignored;
        // restoring the handler first would let a late error end the program.
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    QuietXErrors(const QuietXErrors&) = delete;
    QuietXErrors& operator=(const QuietXErrors&) = delete;

private:
    Display* display_;
    XErrorHandler previous_ = nullptr;
};

// Holds the X server for the few requests that must look like one change.
class ServerGrab {
public:
    explicit ServerGrab(Display* display) : display_(display) { XGrabServer(display_); }
    // The ungrab is only queued here; the XSync in ~QuietXErrors sends it at the latest, so a grab
    // must end inside the life of that object.
    ~ServerGrab() { XUngrabServer(display_); }
    ServerGrab(const ServerGrab&) = delete;
    ServerGrab& operator=(const ServerGrab&) = delete;

private:
    Display* display_;
};

using Resources = std::unique_ptr<XRRScreenResources, decltype(&XRRFreeScreenResources)>;
using OutputInfo = std::unique_ptr<XRROutputInfo, decltype(&XRRFreeOutputInfo)>;
using CrtcInfo = std::unique_ptr<XRRCrtcInfo, decltype(&XRRFreeCrtcInfo)>;

CrtcInfo crtcInfo(Display* display, XRRScreenResources* resources, RRCrtc crtc) {
    // An output that shows nothing has no controller, and asking for None would be an X error. The
    // holder may therefore be empty, as it also is when the request fails.
    return {crtc == None ? nullptr : XRRGetCrtcInfo(display, resources, crtc), XRRFreeCrtcInfo};
}

OutputInfo outputInfo(Display* display, XRRScreenResources* resources, RROutput output) {
    return {XRRGetOutputInfo(display, resources, output), XRRFreeOutputInfo};
}

// The result points into resources and is valid only as long as they are; null when the id is not
// listed.
const XRRModeInfo* findMode(const XRRScreenResources& resources, RRMode id) {
    const XRRModeInfo* begin = resources.modes;
    const XRRModeInfo* end = begin + resources.nmode;
    const XRRModeInfo* found =
        std::find_if(begin, end, [id](const XRRModeInfo& mode) { return mode.id == id; });
    return found == end ? nullptr : found;
}

VideoMode videoMode(const XRRModeInfo& mode) {
    // Filled by position, so the order must follow the fields of VideoMode.
    return {mode.id,     mode.width,  mode.height,   mode.dotClock,
            mode.hTotal, mode.vTotal, mode.modeFlags};
}

// The centre of the active window (the notice) in root coordinates.
std::optional<std::pair<int, int>> activeWindowCentre(Display* display, Window root) {
    // Without a focused window there is no centre, and chooseOutput falls back to the primary
    // output or the first active one.
    const QWindow* window = QGuiApplication::focusWindow();
    if (!window) {
        return std::nullopt;
    }
    const auto id = static_cast<Window>(window->winId());
    XWindowAttributes attributes{};
    Window child = None;
    int x = 0;
    int y = 0;
    // The middle is taken in the window's own coordinates and then translated: a 400 x 200 window
    // whose corner is at (100, 50) on the root gives (300, 150).
    if (!XGetWindowAttributes(display, id, &attributes) ||
        !XTranslateCoordinates(display, id, root, attributes.width / 2, attributes.height / 2, &x,
                               &y, &child)) {
        return std::nullopt;
    }
    return std::pair{x, y};
}

// The output that was switched, by name, and its new size on the screen.
struct Switched {
    QString output;
    QSize size;
};

// Qt hears of the new mode through the display's events: let it take them in (input
// waits) so that the window opened next fills the screen in its new size.
void waitUntilQtSees(const Switched& switched) {
    // Handling events below can delete a screen, for instance when its output goes away; the
    // QPointer then turns null and ends the loop.
    QPointer<QScreen> screen;
    for (QScreen* candidate : QGuiApplication::screens()) {
        if (candidate->name() == switched.output) {
            screen = candidate;
        }
    }
    QElapsedTimer clock;
    clock.start();
    // Gives up after about a second, so a size that Qt never reports can't hold the program.
    while (screen && screen->geometry().size() != switched.size && clock.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    }
}

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

class XrandrDisplaySwitch final : public DisplayModeSwitch {
public:
    void switchTo1024x768() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            return;
        }
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        Display* display = x11 ? x11->display() : nullptr;
        if (!display) {
            return;
        }
        int eventBase = 0;
        int errorBase = 0;
        int major = 0;
        int minor = 0;
        // Outputs and controllers came with RandR 1.2; an older server can only set the whole
        // screen.
        if (!XRRQueryExtension(display, &eventBase, &errorBase) ||
            !XRRQueryVersion(display, &major, &minor) || (major == 1 && minor < 2)) {
            return;
        }
        std::optional<Switched> switched;
        {
            // Lives only in this block: the old error handler is back, and all requests are
            // answered, before waitUntilQtSees runs Qt's events.
            QuietXErrors quiet(display);
            const Window root = DefaultRootWindow(display);
            // From 1.3 on the server can give the configuration it already knows, which avoids a
            // slow new probe of the hardware.
            Resources resources((major == 1 && minor < 3)
                                    ? XRRGetScreenResources(display, root)
                                    : XRRGetScreenResourcesCurrent(display, root),
                                XRRFreeScreenResources);
            if (resources) {
                switched = switchOutput(display, root, *resources);
            }
        }
        if (switched) {
            waitUntilQtSees(*switched);
        }
    }

private:
    static std::optional<Switched> switchOutput(Display* display, Window root,
                                                XRRScreenResources& resources) {
        std::vector<DisplayOutput> outputs;
        for (int i = 0; i < resources.noutput; ++i) {
            // Starts inactive with only its id; it becomes active below only if it is connected
            // and its controller has a mode.
            DisplayOutput output{resources.outputs[i]};
            const OutputInfo info = outputInfo(display, &resources, resources.outputs[i]);
            if (info && info->connection == RR_Connected) {
                if (const CrtcInfo crtc = crtcInfo(display, &resources, info->crtc);
                    crtc && crtc->mode != None) {
                    // The controller's width and height are those of the area shown, already
                    // turned with the rotation, so they can be compared with the window's centre
                    // as they are.
                    output = {output.id, true, crtc->x, crtc->y, crtc->width, crtc->height};
                }
            }
            outputs.push_back(output);
        }
        const auto chosen = chooseOutput(outputs, activeWindowCentre(display, root),
                                         XRRGetOutputPrimary(display, root));
        if (!chosen) {
            return std::nullopt;
        }
        const OutputInfo output = outputInfo(display, &resources, *chosen);
        const CrtcInfo crtc = output ? crtcInfo(display, &resources, output->crtc)
                                     : CrtcInfo(nullptr, XRRFreeCrtcInfo);
        // The current mode supplies the refresh rate and scan flags to keep, so without it no
        // choice can be made.
        const XRRModeInfo* current = crtc ? findMode(resources, crtc->mode) : nullptr;
        if (!current) {
            return std::nullopt;
        }
        // Only modes this output lists itself are offered, since resources.modes covers all
        // outputs. An id without an entry there is left out.
        std::vector<VideoMode> offered;
        for (int i = 0; i < output->nmode; ++i) {
            if (const XRRModeInfo* mode = findMode(resources, output->modes[i])) {
                offered.push_back(videoMode(*mode));
            }
        }
        const auto mode = choose1024x768(videoMode(*current), offered);
        if (!mode || !apply(display, root, resources, output->crtc, *crtc, *mode)) {
            return std::nullopt;
        }
        // At a quarter turn the 1024 x 768 mode covers an area 768 wide and 1024 high, and that is
        // the size Qt will report.
        const bool sideways = (crtc->rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
        return Switched{QString::fromUtf8(output->name, output->nameLen),
                        sideways ? QSize(768, 1024) : QSize(1024, 768)};
    }

    // Sets the mode on the output's controller with its place, rotation and outputs
    // unchanged, and fits the screen to the controllers afterwards, as the display's own
    // settings tool does. False when nothing was changed.
    static bool apply(Display* display, Window root, XRRScreenResources& resources, RRCrtc target,
                      const XRRCrtcInfo& crtc, RRMode mode) {
        const bool sideways = (crtc.rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
        // Grows to the smallest size from the origin that holds every active controller, the
        // target counted at its new size. With another output of 1920 x 1080 at (0, 0) and the
        // target at (1920, 0), it becomes 2944 x 1080. The others keep their places, so a gap may
        // remain between them.
        ScreenSize fitted{};
        for (int i = 0; i < resources.ncrtc; ++i) {
            int right = 0;
            int bottom = 0;
            if (resources.crtcs[i] == target) {
                right = crtc.x + (sideways ? 768 : 1024);
                bottom = crtc.y + (sideways ? 1024 : 768);
            } else if (const CrtcInfo other = crtcInfo(display, &resources, resources.crtcs[i]);
                       other && other->mode != None) {
                right = other->x + static_cast<int>(other->width);
                bottom = other->y + static_cast<int>(other->height);
            }
            fitted = {std::max(fitted.width, right), std::max(fitted.height, bottom)};
        }
        int minWidth = 0;
        int minHeight = 0;
        int maxWidth = 0;
        int maxHeight = 0;
        // Checked before the first change, so a refusal here leaves nothing to undo.
        if (!XRRGetScreenSizeRange(display, root, &minWidth, &minHeight, &maxWidth, &maxHeight) ||
            fitted.width > maxWidth || fitted.height > maxHeight) {
            return false;
        }
        fitted = {std::max(fitted.width, minWidth), std::max(fitted.height, minHeight)};

        Window rootAgain = None;
        int x = 0;
        int y = 0;
        unsigned width = 0;
        unsigned height = 0;
        unsigned border = 0;
        unsigned depth = 0;
        // Asks the server for the size it has now; DisplayWidth and DisplayHeight give what Xlib
        // has stored.
        XGetGeometry(display, root, &rootAgain, &x, &y, &width, &height, &border, &depth);
        const ScreenSize before{static_cast<int>(width), static_cast<int>(height)};
        // Large enough for both the old and the new layout, since a controller's area must lie
        // inside the screen at each step. From 1920 x 1080 to 1024 x 768 this stays 1920 x 1080,
        // and the shrinking comes last; from 800 x 600 the screen grows first.
        const ScreenSize grown{std::max(before.width, fitted.width),
                               std::max(before.height, fitted.height)};

        // Taken after the queries, so other clients are held up only for the changes. It lasts
        // until return, on failure too.
        ServerGrab grab(display);
        if (grown != before) {
            setScreenSize(display, root, grown);
        }
        const Status status =
            XRRSetCrtcConfig(display, &resources, target, CurrentTime, crtc.x, crtc.y, mode,
                             crtc.rotation, crtc.outputs, crtc.noutput);
        if (status != RRSetConfigSuccess) {
            // Puts the old size back while the server is still held, so other clients don't act on
            // the size in between.
            if (grown != before) {
                setScreenSize(display, root, before);
            }
            return false;
        }
        // Shrinking must wait until the new mode is set: the server refuses a screen too small for
        // an active controller.
        if (fitted != grown) {
            setScreenSize(display, root, fitted);
        }
        return true;
    }

    // Keeps the screen's physical size in step, so its dots per inch stay as they were.
    static void setScreenSize(Display* display, Window root, ScreenSize size) {
        const int screen = DefaultScreen(display);
        const auto mmPerPixel = [](int mm, int pixels) {
            // Falls back to 96 dots per inch when the display states no physical size.
            return mm > 0 && pixels > 0 ? static_cast<double>(mm) / pixels : 25.4 / 96;
        };
        const double mmPerPixelX =
            mmPerPixel(DisplayWidthMM(display, screen), DisplayWidth(display, screen));
        const double mmPerPixelY =
            mmPerPixel(DisplayHeightMM(display, screen), DisplayHeight(display, screen));
        // Adding 0.5 rounds to the nearest millimetre: a screen 1920 pixels and 508 mm wide, set
        // to 1024 pixels, comes to 270.93 and so 271 mm.
        XRRSetScreenSize(display, root, size.width, size.height,
                         static_cast<int>(size.width * mmPerPixelX + 0.5),
                         static_cast<int>(size.height * mmPerPixelY + 0.5));
    }
};

} // namespace

// Makes no display request yet; whether a switch is possible is found out anew at each call of
// switchTo1024x768.
std::unique_ptr<DisplayModeSwitch> makeDisplayModeSwitch() {
    return std::make_unique<XrandrDisplaySwitch>();
}

} // namespace dublo
