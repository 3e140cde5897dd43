#include "ui/platform/process_setup.h"

#include "ui/platform/fonts.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace airintake::ui {

namespace {

// A message Qt gave while the display watch was on, kept to pass on.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

struct DisplayWatchState {
    std::string programName;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};

DisplayWatchState* watchState = nullptr;

void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Connecting to the display is all the application object does that
        // can fail this way. One line, and no abort.
        std::fprintf(stderr,
                     "%s: needs a graphical display, and none could be opened (is DISPLAY "
                     "set?); to run it without one, start it as QT_QPA_PLATFORM=offscreen %s\n",
                     watchState->programName.c_str(), watchState->programName.c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    // The file, function and category names are Qt's own constants.
    watchState->held.push_back(
        {type, context.file, context.line, context.function, context.category, text});
}

// A megabyte pasted into a field makes Qt lay it out in tens of megabytes,
// freed as soon as the text is replaced. glibc raises its threshold for
// mapping blocks of their own to the largest block freed so far, so after one
// such paste every later one comes from the heap and stays with the process
// when freed. A fixed threshold keeps large blocks mapped and returned.
void returnLargeBlocksToTheSystem() {
#ifdef __GLIBC__
    constexpr int kLargeBlock = 128 * 1024; // glibc's own starting threshold
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

constexpr char kScaleFactorVariable[] = "QT_SCALE_FACTOR";

} // namespace

void ignoreUnusableScaleFactor(const std::string& programName) {
    if (qEnvironmentVariableIsEmpty(kScaleFactorVariable)) {
        return;
    }
    // Read as Qt reads it.
    const QByteArray value = qgetenv(kScaleFactorVariable);
    bool isNumber = false;
    const double factor = value.toDouble(&isNumber);
    if (isNumber && std::isfinite(factor) && factor > 0) {
        return;
    }
    std::fprintf(stderr,
                 "%s: QT_SCALE_FACTOR=\"%s\" is not a positive number; it is ignored and "
                 "the window opens at the normal scale\n",
                 programName.c_str(), value.constData());
    std::fflush(stderr);
    qunsetenv(kScaleFactorVariable);
}

DisplayWatch::DisplayWatch(std::string programName) {
    static DisplayWatchState state;
    state = DisplayWatchState{std::move(programName), nullptr, {}};
    watchState = &state;
    state.previous = qInstallMessageHandler(watchMessages);
}

DisplayWatch::~DisplayWatch() {
    qInstallMessageHandler(watchState->previous);
    for (const HeldMessage& message : watchState->held) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        watchState->previous(message.type, context, message.text);
    }
    watchState->held.clear();
    watchState = nullptr;
}

void prepareProcess() {
    prepareFontRendering();
    returnLargeBlocksToTheSystem();
    // The layout scales itself with the text height of the window font and
    // keeps the window's outer size; Qt's own scaling would grow the whole
    // window instead and leave the text height at that of 96 dpi.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    }
}

} // namespace airintake::ui
