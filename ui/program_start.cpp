#include "ui/program_start.h"

#include "ui/platform/application.h"
#include "ui/platform/process_setup.h"

#include <QIcon>
#include <QPixmap>

#include <filesystem>
#include <memory>
#include <string>

#include "ui/icons/airintake.xpm"

namespace airintake::ui {

namespace {

// Gives the application object what the desktop knows the program by: its
// icon, compiled in, and the name of its installed desktop entry.
void giveProgramIdentity(TApplication& application) {
    // From the image compiled in: reading it by name would load every image
    // format plug-in Qt has, which costs start-up time and memory.
    application.setWindowIcon(QIcon(QPixmap(airintake_xpm)));
    // Ties the window to the installed desktop entry, for the task bar.
    application.setDesktopFileName(QStringLiteral("airintake"));
}

} // namespace

int startProgram(int argc, char* argv[], const std::function<int()>& body) {
    // Before the first Qt object: what the toolkit reads once, when it starts.
    prepareProcess();
    const std::string programName =
        std::filesystem::path(argc > 0 ? argv[0] : "airintake").filename().string();
    ignoreUnusableScaleFactor(programName);
    // The program takes no command line: Qt is shown only the program's name,
    // so none of its own options (-reverse, -geometry, -style...) take effect.
    int qtArgc = argc > 0 ? 1 : 0;
    auto displayWatch = std::make_unique<DisplayWatch>(programName);
    TApplication application(qtArgc, argv);
    displayWatch.reset();
    giveProgramIdentity(application);
    return body();
}

} // namespace airintake::ui
