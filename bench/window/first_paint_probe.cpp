// Loaded into a Qt program with LD_PRELOAD, it notes when the program's first
// window has been painted and then ends the program's event loop. The program
// and the bare window are measured through this same probe, so neither
// carries a measuring hook of its own and both pay the same small cost.
//
// It writes two lines to the file named by AIRINTAKE_PROBE_OUTPUT (or to the
// standard error), each a CLOCK_REALTIME time in microseconds, comparable
// with bash's EPOCHREALTIME taken just before the program was started:
//   application_ready <us>   the application object has been constructed
//   first_paint <us>         the first paint has been handled and flushed

#include "bench/window/realtime_clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdio>
#include <cstdlib>

namespace {

using airintake::perf::realtimeMicroseconds;

class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(long long applicationReady) : m_applicationReady(applicationReady) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_painted && event->type() == QEvent::Paint) {
            m_painted = true;
            // The rest of the window is painted and flushed in this same
            // pass; a queued call runs once the pass is over.
            QMetaObject::invokeMethod(
                this, [this] { report(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report() const {
        const long long firstPaint = realtimeMicroseconds();
        const char* path = std::getenv("AIRINTAKE_PROBE_OUTPUT");
        std::FILE* out = path != nullptr ? std::fopen(path, "w") : stderr;
        if (out != nullptr) {
            std::fprintf(out, "application_ready %lld\nfirst_paint %lld\n", m_applicationReady,
                         firstPaint);
            if (out != stderr) {
                std::fclose(out);
            }
        }
        QCoreApplication::exit(0);
    }

    long long m_applicationReady;
    bool m_painted = false;
};

void installFirstPaintProbe() {
    QCoreApplication* application = QCoreApplication::instance();
    auto* probe = new FirstPaintProbe(realtimeMicroseconds());
    probe->setParent(application);
    application->installEventFilter(probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaintProbe)
