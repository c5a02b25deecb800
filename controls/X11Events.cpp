#include "controls/X11Events.h"

#include <cstdint>
#include <cstring>

namespace x11Events {

quint32 leftReleaseWindow(const void* event) {
    const auto* bytes = static_cast<const std::uint8_t*>(event);
    const auto read16 = [bytes](int offset) {
        std::uint16_t v;
        std::memcpy(&v, bytes + offset, sizeof v);
        return v;
    };
    const auto read32 = [bytes](int offset) {
        std::uint32_t v;
        std::memcpy(&v, bytes + offset, sizeof v);
        return v;
    };
    constexpr std::uint8_t kButtonRelease = 5, kGenericEvent = 35;
    constexpr std::uint16_t kXiButtonRelease = 5;
    const std::uint8_t type = bytes[0] & 0x7f; // the top bit marks a sent event
    if (type == kButtonRelease)                // detail (the button) at 1, event window at 12
        return bytes[1] == 1 ? read32(12) : 0;
    if (type != kGenericEvent) // XI2: event type at 8, detail at 16, event window at 24
        return 0;
    return read16(8) == kXiButtonRelease && read32(16) == 1 ? read32(24) : 0;
}

} // namespace x11Events
