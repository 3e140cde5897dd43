#include "ui/platform/settings_change.h"

#include <QCoreApplication>

#ifdef _WIN32
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QEvent>
#include <QWidget>

#include <windows.h>
#endif

namespace airintake::ui {

#ifdef _WIN32

namespace {

// Windows sends WM_SETTINGCHANGE to every top-level window, whichever
// setting changed: a window of ours learns of it as Qt's locale change.
class SettingChangeFilter final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message,
                           qintptr* /*result*/) override {
        if (eventType != "windows_generic_MSG") {
            return false;
        }
        const MSG* windowsMessage = static_cast<const MSG*>(message);
        if (windowsMessage->message == WM_SETTINGCHANGE) {
            if (QWidget* window = QWidget::find(reinterpret_cast<WId>(windowsMessage->hwnd))) {
                QEvent change(QEvent::LocaleChange);
                QCoreApplication::sendEvent(window, &change);
            }
        }
        // Qt still handles the message itself (fonts, colours, screens).
        return false;
    }
};

} // namespace

void followSettingChanges(QCoreApplication& application) {
    static SettingChangeFilter filter;
    application.installNativeEventFilter(&filter);
}

#else

void followSettingChanges(QCoreApplication& /*application*/) {}

#endif

} // namespace airintake::ui
