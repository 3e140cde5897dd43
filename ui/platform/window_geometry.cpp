/*
 * Takes frame margins off a window's outer size, and fits a window into an area by settling x and
 * y separately with one shared rule.
 */
#include "ui/platform/window_geometry.h"

#include <algorithm>

namespace airintake::ui {

std::optional<QSize> clientSizeWithin(QSize outer, QMargins frame) {
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0) {
        return std::nullopt;
    }
    // In a wider type: the margins come from the window system unchecked.
    const long long width = static_cast<long long>(outer.width()) - frame.left() - frame.right();
    const long long height = static_cast<long long>(outer.height()) - frame.top() - frame.bottom();
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    // The casts lose nothing: both values are above zero here and, with no margin negative, no
    // larger than the outer size.
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

namespace {

int placeAlong(int wanted, int length, int start, int room) {
    if (length > room) {
        return start;
    }
    // The return above keeps clamp's bounds in order; length 347 in room 512 from 0 gives 0 and
    // 165, so 192 becomes 165.
    return std::clamp(wanted, start, start + (room - length));
}

} // namespace

QPoint placeWithin(QPoint wanted, QSize outer, const QRect& area) {
    return {placeAlong(wanted.x(), outer.width(), area.x(), area.width()),
            placeAlong(wanted.y(), outer.height(), area.y(), area.height())};
}

} // namespace airintake::ui
