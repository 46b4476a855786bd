#include "editor/display.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <xcb/xcb.h>

namespace {

// A stale DISPLAY (a closed ssh session, a stopped virtual server) passes
// every test on the text; only a connection tells.
bool XServerAnswers() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool ok = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    return ok;
}

} // namespace

bool DisplayAvailable() {
    // A platform chosen by hand is the toolkit's business, except X11, whose
    // server can be asked; "a;b" lists platforms to try in turn, "name:options"
    // passes options to one.
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (!platforms.isEmpty()) {
        for (const QByteArray& p : platforms.split(';'))
            if (p.split(':').value(0).trimmed() != "xcb") return true;
        return XServerAnswers();
    }
    if (XServerAnswers()) return true;
    // A Wayland session without X11 support: leave it to the toolkit.
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
