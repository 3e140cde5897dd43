#pragma once

// The rules for a window's geometry on its screen, apart from any window:
// what its frame leaves of it, and where it opens.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace airintake::ui {

// The client area of a window of `outer` size inside a frame of `frame`
// margins; none when the frame is not one a window can have (a margin below
// zero, or margins that leave no client area).
//   (347, 305) in (1, 20, 1, 1) -> (345, 284)    (347, 305) in (0, -5, 0, 0) -> none
std::optional<QSize> clientSizeWithin(QSize outer, QMargins frame);

// Where a window of `outer` size (frame included) opens when its layout asks
// for `wanted` and the screen's available area is `area`: as asked when that
// keeps it wholly inside the area, else moved in just far enough; along a
// direction in which it is larger than the area, at the area's start.
//   (192, 114), 347 x 305 in (0, 0, 1024, 768) -> (192, 114)
//   (192, 114), 347 x 305 in (0, 0, 512, 384) -> (165, 79)
//   (192, 114), 347 x 305 in (10, 20, 400, 300) -> (63, 20)
QPoint placeWithin(QPoint wanted, QSize outer, const QRect& area);

} // namespace airintake::ui
