#pragma once

class QCoreApplication;

namespace airintake::ui {

// Hands each window of the program a QEvent::LocaleChange when the system
// announces that any of its settings changed, so that a window rereading the
// user's regional settings there follows a change at once. Qt does this
// itself on Linux; on Windows it leaves WM_SETTINGCHANGE to the program.
// Called once, by the application object as it starts.
void followSettingChanges(QCoreApplication& application);

} // namespace airintake::ui
