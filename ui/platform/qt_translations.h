#pragma once

#include <QCoreApplication>

namespace airintake::ui {

// Installs Qt's own translation for the user's language (the fields' context
// menu, standard buttons), from the folder Qt was built to read translations
// from. A language Qt has no translation for keeps Qt's English texts.
// Needs the application object; the translator lives as long as it does.
//   LANG=pt_BR.UTF-8 or pt_PT.UTF-8 -> "&Desfazer"    LANG=en_US.UTF-8 or C -> "&Undo"
void installQtTranslations(QCoreApplication& application);

} // namespace airintake::ui
