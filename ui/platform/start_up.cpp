#include "ui/platform/start_up.h"

#include "ui/platform/fonts.h"

#include <QChar>
#include <QLatin1String>
#include <QtGlobal>

namespace airintake::ui {

void prepareProcess() {
    prepareFontRendering();
    // The layout scales itself with the text height of the window font and
    // keeps the window's outer size; Qt's own scaling would grow the whole
    // window instead and leave the text height at that of 96 dpi.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    }
}

QString programTitle(const QString& executableFileName) {
    const QString stem = executableFileName.section(QChar(u'.'), 0, 0);
    if (stem.isEmpty()) {
        return stem;
    }
    return stem.front() + stem.mid(1).toLower();
}

StartState requestedStartState() {
    const QString request = qEnvironmentVariable("AIRINTAKE_START_STATE");
    if (request == QLatin1String("maximized")) {
        return StartState::Maximized;
    }
    if (request == QLatin1String("minimized")) {
        return StartState::Minimized;
    }
    return StartState::Normal;
}

} // namespace airintake::ui
