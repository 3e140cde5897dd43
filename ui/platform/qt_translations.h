#pragma once

#include <QCoreApplication>

namespace airintake::ui {

// Where Qt's own catalogues are: compiled into the program under
// ":/qt-translations" where the build put them there (the Windows program),
// else the folder Qt was built to read them from (Linux: Debian's
// /usr/share/qt6/translations).
QString qtTranslationsFolder();

// Installs Qt's own translation for the user's language (the fields' context
// menu, standard buttons), from that folder. A language Qt has no
// translation for keeps Qt's English texts.
// Needs the application object; the translator lives as long as it does.
//   LANG=pt_BR.UTF-8 or pt_PT.UTF-8 -> "&Desfazer"    LANG=en_US.UTF-8 or C -> "&Undo"
void installQtTranslations(QCoreApplication& application);

} // namespace airintake::ui
