#include "ui/program_identity.h"

#include "ui/platform/application.h"

#include <QIcon>
#include <QPixmap>

#include "ui/icons/airintake.xpm"

namespace airintake::ui {

void giveProgramIdentity(TApplication& application) {
    // From the image compiled in: reading it by name would load every image
    // format plug-in Qt has, which costs start-up time and memory.
    application.setWindowIcon(QIcon(QPixmap(airintake_xpm)));
    // Ties the window to the installed desktop entry, for the task bar.
    application.setDesktopFileName(QStringLiteral("airintake"));
}

} // namespace airintake::ui
