#include "ui/platform/fonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QtGlobal>

#include <cmath>

namespace airintake::ui {

namespace {

struct FontSubstitute {
    const char* designed;
    const char* installed;
};

// Each substitute has the advance widths of the font it stands for.
constexpr FontSubstitute kFontSubstitutes[] = {
    {"Times New Roman", "Liberation Serif"},
    {"MS Sans Serif", "Liberation Sans"},
};

} // namespace

void prepareFontRendering() {
    // The v35 TrueType interpreter hints like the rasteriser the layout was
    // measured with; the newer default keeps fractional widths and makes every
    // label a few pixels wider.
    if (!qEnvironmentVariableIsSet("FREETYPE_PROPERTIES")) {
        qputenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35");
    }
}

void installFontSubstitutes() {
    for (const FontSubstitute& substitute : kFontSubstitutes) {
        QFont::insertSubstitution(QString::fromLatin1(substitute.designed),
                                  QString::fromLatin1(substitute.installed));
    }
    QFont applicationFont = QApplication::font();
    applicationFont.setHintingPreference(QFont::PreferFullHinting);
    applicationFont.setKerning(false);
    QApplication::setFont(applicationFont);
}

int textHeight(const QFont& font) {
    const QFontMetricsF metrics(font);
    return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

} // namespace airintake::ui
