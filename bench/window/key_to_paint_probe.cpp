// Loaded into a Qt program with LD_PRELOAD, it notes when the program has
// painted after each key press, so that a script can time a key from the
// moment it sent it to the moment its effect is on the screen.
//
// Each key press that reaches a window counts one. The first paint after a
// press (the text the key changed, or anything else drawn meanwhile) is
// followed, once its pass is over, by one line in the file named by
// AIRINTAKE_PROBE_OUTPUT (or on the standard error):
//   painted <presses so far> <us>
// where <us> is a CLOCK_REALTIME time in microseconds, comparable with
// bash's EPOCHREALTIME. A press that paints nothing (a modifier alone) only
// counts: the next line carries the count of the press that painted.

#include "bench/window/realtime_clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdio>
#include <cstdlib>

namespace {

using airintake::perf::realtimeMicroseconds;

class KeyToPaintProbe : public QObject {
public:
    KeyToPaintProbe() {
        const char* path = std::getenv("AIRINTAKE_PROBE_OUTPUT");
        m_out = path != nullptr ? std::fopen(path, "w") : nullptr;
        if (m_out == nullptr) {
            m_out = stderr;
        }
    }

    ~KeyToPaintProbe() override {
        if (m_out != stderr) {
            std::fclose(m_out);
        }
    }

    KeyToPaintProbe(const KeyToPaintProbe&) = delete;
    KeyToPaintProbe& operator=(const KeyToPaintProbe&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A key goes to the window first and is passed on to its widgets
        // from there: counted at the window, it counts once.
        if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
            ++m_presses;
            m_awaitingPaint = true;
        } else if (event->type() == QEvent::Paint && m_awaitingPaint) {
            m_awaitingPaint = false;
            // The rest of the window is painted and flushed in this same
            // pass; a queued call runs once the pass is over.
            const long long presses = m_presses;
            QMetaObject::invokeMethod(
                this, [this, presses] { report(presses); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report(long long presses) const {
        std::fprintf(m_out, "painted %lld %lld\n", presses, realtimeMicroseconds());
        std::fflush(m_out);
    }

    std::FILE* m_out = nullptr;
    long long m_presses = 0;
    bool m_awaitingPaint = false;
};

void installKeyToPaintProbe() {
    QCoreApplication* application = QCoreApplication::instance();
    auto* probe = new KeyToPaintProbe;
    probe->setParent(application);
    application->installEventFilter(probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installKeyToPaintProbe)
