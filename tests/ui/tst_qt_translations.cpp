// Qt's own texts in the user's language: the fields' context menu under the
// regional settings the test is run with (see tests/ui/CMakeLists.txt), read
// from Qt's folder or, built as the Windows program is, from the catalogues
// compiled into the program.

#include "ui_test_support.h"

#include "ui/platform/qt_translations.h"

#include <QAction>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>

using airintake::ui::ErrorBox;
using namespace airintake::ui::test;

class TestQtTranslations : public QObject {
    Q_OBJECT

private slots:
    void catalogueFolder();
    void contextMenuFollowsTheLanguage();
};

void TestQtTranslations::catalogueFolder() {
#ifdef AIRINTAKE_QT_TRANSLATIONS_COMPILED_IN
    QCOMPARE(airintake::ui::qtTranslationsFolder(), QString(":/qt-translations"));
    // Named as the program asks for them: qtbase's catalogue under "qt", and
    // the older all-module one where a language has nothing else.
    QVERIFY(QFileInfo::exists(":/qt-translations/qt_pt_BR.qm"));
    QVERIFY(QFileInfo::exists(":/qt-translations/qt_pt_PT.qm"));
    QVERIFY(!QFileInfo::exists(":/qt-translations/qt_help_pt_BR.qm"));
#else
    QCOMPARE(airintake::ui::qtTranslationsFolder(),
             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
#endif
}

void TestQtTranslations::contextMenuFollowsTheLanguage() {
    // The first action of a field's menu, and the rest of the menu, for each
    // language the test runs under; English also where Qt has no translation.
    struct Expected {
        const char* locale;
        const char* undo;
        const char* selectAll;
    };
    static constexpr Expected kExpected[] = {
        {"pt_BR", "&Desfazer", "Selecionar tudo"},
        {"pt_PT", "&Desfazer", "Seleccionar Tudo"},
        {"en_US", "&Undo", "Select All"},
        {"C", "&Undo", "Select All"},
    };
    const QString locale = QLocale::system().name();
    const Expected* expected = nullptr;
    for (const Expected& row : kExpected) {
        if (locale == QLatin1String(row.locale)) {
            expected = &row;
        }
    }
    if (expected == nullptr) {
        QSKIP(qPrintable("no expected texts for the locale " + locale));
    }

    std::vector<ErrorBox> boxes;
    recordBoxesInto(boxes);
    const auto form = showActiveForm();
    const std::unique_ptr<QMenu> menu(form->Edit1->createStandardContextMenu());
    const QList<QAction*> actions = menu->actions();
    QVERIFY(!actions.isEmpty());
    // An action's text ends with a tab and its shortcut, which is not translated.
    QCOMPARE(actions.first()->text().section(u'\t', 0, 0), QString(expected->undo));
    QCOMPARE(actions.last()->text().section(u'\t', 0, 0), QString(expected->selectAll));
}

AIRINTAKE_UI_TEST_MAIN(TestQtTranslations)
#include "tst_qt_translations.moc"
