// The program's two masks, laid out once here: the layout's counts fold into
// each, and no caller needs the layout's header.

#include "estimate/figure_text/write_figure.h"

#include "estimate/figure_text/figure_layout.h"

namespace airintake {

template char* writeFigure<kWideFigureMask>(char*, const Extended&, char);
template char* writeFigure<kNarrowFigureMask>(char*, const Extended&, char);

} // namespace airintake
