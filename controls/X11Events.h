#pragma once

// Reading X11 events as the protocol lays them out, for the few places that
// must see an event before Qt handles (or drops) it.

#include <QtGlobal>

namespace x11Events {

// The window a left-button release happened in: a core ButtonRelease, or
// the XInput 2 one Qt asks for where the server has it. 0 for any other
// event. `event` points at an xcb event (32 bytes at least).
quint32 leftReleaseWindow(const void* event);

} // namespace x11Events
