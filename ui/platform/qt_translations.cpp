#include "ui/platform/qt_translations.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace airintake::ui {

QString qtTranslationsFolder() {
    const QString compiledIn = QStringLiteral(":/qt-translations");
    return QFileInfo(compiledIn).isDir() ? compiledIn
                                         : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void installQtTranslations(QCoreApplication& application) {
    // The "qt" catalogue, not "qtbase" alone: for some languages (European
    // Portuguese among them) Qt ships only the older catalogue that holds
    // every module's texts, and where qtbase has its own, "qt" names it.
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale::system(), QStringLiteral("qt"), QStringLiteral("_"),
                         qtTranslationsFolder())) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace airintake::ui
