/*
 * Cuts the name with section(); ".bin" has an empty stem, returned early because front() needs a
 * character.
 */
#include "ui/platform/program_title.h"

#include <QChar>

namespace airintake::ui {

QString programTitle(const QString& executableFileName) {
    const QString stem = executableFileName.section(QChar(u'.'), 0, 0);
    if (stem.isEmpty()) {
        return stem;
    }
    return stem.front() + stem.mid(1).toLower();
}

} // namespace airintake::ui
