#include "ui/platform/qt_translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace airintake::ui {

void installQtTranslations(QCoreApplication& application) {
    // Only qtbase: the widgets' texts are all there, and the other catalogues
    // Debian ships would be read for modules this program never loads.
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace airintake::ui
