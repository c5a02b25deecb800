#pragma once

// The shaded strips the splitter bars and their ghosts show over their
// background colours: 322 x 7 for the horizontal bar, 7 x 256 for the
// vertical one, 1024 x 4 and 4 x 1024 for the ghosts.

#include <QImage>

namespace spliterPictures {

enum class Strip { HorizontalBar, VerticalBar, HorizontalGhost, VerticalGhost };

QSize stripSize(Strip strip);
// Shaded across the strip's short side, light edge first, as a raised bar.
QImage strip(Strip strip);

} // namespace spliterPictures
