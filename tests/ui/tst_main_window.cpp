// The window as the user meets it: places, fonts, captions, focus, keys,
// scrolling and the result of the default figures.

#include "ui_test_support.h"

#include "ui/platform/fonts.h"
#include "ui/platform/text_height.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QScrollBar>

#include <limits>

using airintake::ui::ErrorBox;
using namespace airintake::ui::test;

namespace {

// How the focus reaches the field in keyboardFocusSelectsAll. None sends no input, so the field
// under test is the one that has the focus when the window opens.
enum class FocusAction { None, Tab, TabThenBacktab, MouseClick, Program };

// The forward Tab order, beginning with the control that has the focus when the window opens.
// tabOrder_data builds both directions from it. Labels and the bevel are absent because they take
// no focus.
const QStringList kTabChain = {"Edit1", "Edit2", "Button1", "Button2", "Edit3", "Edit4", "Edit5"};

// Counts exact matches only: a pixel blended by text smoothing is a different colour and adds
// nothing.
int countPixels(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// Renders the field off screen, so another window lying over it makes no difference. Both
// highlight colours are counted because the active one and the inactive one may differ. Where they
// are the same, a pixel counts twice, so the result is good only for comparing with zero.
int highlightPixels(QWidget* field) {
    const QImage image = field->grab().toImage();
    const QPalette palette = QApplication::palette(field);
    return countPixels(image, palette.color(QPalette::Active, QPalette::Highlight)) +
           countPixels(image, palette.color(QPalette::Inactive, QPalette::Highlight));
}

} // namespace

// Qt Test runs a _data slot first, then the slot of the same name once for each row. Some rows
// scale, resize or scroll the window, while others expect it as first shown with the focus in
// Edit1, so a row needs a fresh window in m_form.
class TestMainWindow : public WindowTest {
    Q_OBJECT

private slots:
    void windowProperties();
    void controlPlaces_data();
    void controlPlaces();
    void controlFonts_data();
    void controlFonts();
    void standInsOutliveARebuiltFontDatabase();
    void standInFamilies_data();
    void standInFamilies();
    void textHeightIgnoresHinting_data();
    void textHeightIgnoresHinting();
    void labelsFitTheirCaptions_data();
    void labelsFitTheirCaptions();
    void tabOrder_data();
    void tabOrder();
    void keyboardFocusSelectsAll_data();
    void keyboardFocusSelectsAll();
    void selectionHiddenWithoutFocus();
    void enterAndEscapeInAFieldPressNoButton_data();
    void enterAndEscapeInAFieldPressNoButton();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void defaultFiguresGiveTheFirstExample();
    void scrollBars_data();
    void scrollBars();
    void scaleBy_data();
    void scaleBy();

private:
    // Looks a control up by object name at any depth below the window. An unknown name gives null,
    // which controlPlaces checks for and the other callers do not.
    QWidget* control(const QString& name) const { return m_form->findChild<QWidget*>(name); }
    QScrollBar* scrollBar(Qt::Orientation orientation) const;
};

QScrollBar* TestMainWindow::scrollBar(Qt::Orientation orientation) const {
    return scrollBarOf(m_form.get(), orientation);
}

void TestMainWindow::windowProperties() {
    QCOMPARE(m_form->objectName(), QString("Form1"));
    QCOMPARE(m_form->windowTitle(), QString("Estimativa da entrada de ar no motor"));
    // The offscreen platform draws a frame of 2 pixels; the outer size holds.
    QCOMPARE(m_form->frameGeometry(), QRect(192, 114, 347, 305));
    QCOMPARE(m_form->outerSize(), QSize(347, 305));
    // Qt's own "no limit" value: the window may be enlarged freely, which the enlarged row of
    // scrollBars relies on.
    QCOMPARE(m_form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const Qt::WindowFlags flags = m_form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!m_form->windowIcon().isNull());

    // The window's own colour shows outside the frame: the button face.
    const QImage image = m_form->grab().toImage();
    // The point (3, 3) lies outside Bevel1, which starts at (8, 8), so no control covers it.
    QCOMPARE(image.pixelColor(3, 3), QApplication::palette().color(QPalette::Button));

    // The machine lacks the designed "MS Sans Serif": its stand-in is asked
    // for by its own name.
    QCOMPARE(m_form->font().family(), QString("Liberation Sans"));
    // QFont::family() returns the name asked for and QFontInfo the one found. Checking both rules
    // out a match that came about only through font substitution.
    QCOMPARE(QFontInfo(m_form->font()).family(), QString("Liberation Sans"));
    // QFont reports -1 here for a font sized in points, so this also proves that the size was set
    // in pixels and does not depend on the screen's dpi.
    QCOMPARE(m_form->font().pixelSize(), 11);
    // The text height the layout was drawn with: no scaling on these screens.
    QCOMPARE(airintake::ui::textHeight(m_form->font()), 13);
}

// The kind is the exact class name from the meta-object. Bevel1's empty text is a filler that
// controlPlaces never compares, while the empty texts of Edit3 to Edit5 are checked: the result
// fields start blank.
void TestMainWindow::controlPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");

    // Labels fit their captions: their widths are checked on their own.
    QTest::newRow("Label1") << "Label1"
                            << "TLabel" << QRect(24, 16, 202, 19) << "Velocidade em km/h na subida";
    QTest::newRow("Label2") << "Label2"
                            << "TLabel" << QRect(24, 40, 163, 19) << "Potência do moto em HP";
    QTest::newRow("Label3") << "Label3"
                            << "TLabel" << QRect(56, 80, 235, 19)
                            << "Área necessário para entrada de ar";
    QTest::newRow("Label4") << "Label4"
                            << "TLabel" << QRect(56, 168, 219, 19)
                            << "Área necessário para saída de ar";
    // The right and bottom edges, 8 + 321 = 329 and 8 + 257 = 265, decide when scroll bars appear.
    // A change here also moves the limits in scrollBars and the rectangles in scaleBy.
    QTest::newRow("Bevel1") << "Bevel1"
                            << "TBevel" << QRect(8, 8, 321, 257) << "";
    QTest::newRow("Edit1") << "Edit1"
                           << "TEdit" << QRect(272, 16, 41, 27) << "100";
    QTest::newRow("Edit2") << "Edit2"
                           << "TEdit" << QRect(272, 40, 41, 27) << "70";
    QTest::newRow("Button1") << "Button1"
                             << "TButton" << QRect(56, 232, 97, 25) << "Calcular";
    QTest::newRow("Button2") << "Button2"
                             << "TButton" << QRect(168, 232, 105, 25) << "Fechar";
    QTest::newRow("Edit3") << "Edit3"
                           << "TEdit" << QRect(104, 104, 105, 27) << "";
    QTest::newRow("Edit4") << "Edit4"
                           << "TEdit" << QRect(32, 136, 265, 27) << "";
    QTest::newRow("Edit5") << "Edit5"
                           << "TEdit" << QRect(32, 192, 265, 27) << "";
}

// Checks what the controls have in common, then what belongs to their type. The later blocks
// depend on casts that give null for other types, so a row passes through only those that suit it.
void TestMainWindow::controlPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, place);
    QFETCH(QString, text);

    QWidget* widget = control(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(QString(widget->metaObject()->className()), kind);
    // The position is relative to the parent widget, so it equals the designed place only while
    // nothing is scrolled.
    QCOMPARE(widget->pos(), place.topLeft());
    if (kind == "TLabel") {
        QCOMPARE(widget->height(), place.height());
        QCOMPARE(qobject_cast<QLabel*>(widget)->text(), text);
    } else {
        QCOMPARE(widget->size(), place.size());
    }
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(field->text(), text);
        QVERIFY(!field->isReadOnly());
        QVERIFY(field->hasFrame());
        // Qt's default of 32767 once cut long pastes short.
        QCOMPARE(field->maxLength(), std::numeric_limits<int>::max());
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), text);
        // In a dialog, a default or auto-default button would answer Enter pressed in a field.
        // enterAndEscapeInAFieldPressNoButton checks the resulting behaviour.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    // QLabel is itself a QFrame, so the cast also succeeds for the labels. Without the test of the
    // kind they would be held to the bevel's sunken panel.
    if (auto* bevel = qobject_cast<QFrame*>(widget); bevel != nullptr && kind == "TBevel") {
        QCOMPARE(bevel->frameShape(), QFrame::Panel);
        QCOMPARE(bevel->frameShadow(), QFrame::Sunken);
        QCOMPARE(bevel->focusPolicy(), Qt::NoFocus);
    }
}

void TestMainWindow::controlFonts_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Edit1", "Edit2", "Button1",
                             "Button2", "Edit3", "Edit4", "Edit5"}) {
        QTest::newRow(name) << QString(name);
    }
}

void TestMainWindow::controlFonts() {
    QFETCH(QString, name);
    const QFont font = control(name)->font();
    // The stored layout's "Times New Roman", which the machine lacks, asked
    // for by its stand-in's own name.
    QCOMPARE(font.family(), QString("Liberation Serif"));
    QCOMPARE(QFontInfo(font).family(), QString("Liberation Serif"));
    QCOMPARE(font.pixelSize(), 16);
    QVERIFY(font.bold());
    QVERIFY(!font.italic());
    // Kerning and hinting can both change how far the letters advance, and the labels take their
    // widths from those advances.
    QVERIFY(!font.kerning());
    QCOMPARE(font.hintingPreference(), QFont::PreferFullHinting);
}

void TestMainWindow::standInsOutliveARebuiltFontDatabase() {
    // Removing an application font makes Qt build its font database again.
    // Any font file will do: DejaVu is among the tests' packages on every
    // release, while Liberation's folder differs between them.
    const int added =
        QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    // A font that cannot be loaded gives -1. Stopping here keeps a missing file from looking like
    // a failed removal.
    QVERIFY(added >= 0);
    QVERIFY(QFontDatabase::removeApplicationFont(added));
    QCOMPARE(QFontInfo(m_form->font()).family(), QString("Liberation Sans"));
    QCOMPARE(QFontInfo(m_form->Label1->font()).family(), QString("Liberation Serif"));
    // A font the window gets later, such as a changed setting's, is asked
    // for by the stand-in's name too.
    QFont designed("Times New Roman");
    designed.setPixelSize(16);
    m_form->Edit1->setFont(designed);
    QCOMPARE(m_form->Edit1->font().family(), QString("Liberation Serif"));
    QCOMPARE(m_form->Edit1->font().pixelSize(), 16);
}

void TestMainWindow::standInFamilies_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("installed");
    QTest::newRow("controls' font") << "Times New Roman"
                                    << "Liberation Serif";
    QTest::newRow("window font") << "MS Sans Serif"
                                 << "Liberation Sans";
    // Font names are matched as fontconfig matches them, whatever the case.
    QTest::newRow("case") << "times new roman"
                          << "Liberation Serif";
    QTest::newRow("another family") << "DejaVu Sans"
                                    << "DejaVu Sans";
    QTest::newRow("a stand-in itself") << "Liberation Serif"
                                       << "Liberation Serif";
}

void TestMainWindow::standInFamilies() {
    QFETCH(QString, asked);
    QFETCH(QString, installed);
    QFont font(asked);
    // Neither this size nor bold is a QFont default, so an attribute lost in the exchange would
    // show.
    font.setPixelSize(13);
    font.setBold(true);
    const QFont wanted = airintake::ui::withInstalledFamily(font);
    QCOMPARE(wanted.family(), installed);
    // Only the family changes.
    QCOMPARE(wanted.pixelSize(), 13);
    QVERIFY(wanted.bold());
}

// The expected heights are ascent and descent, each rounded up. For the window font at 11 pixels,
// 9.95 + 2.33 becomes 10 + 3 = 13. At 17 pixels the same proportions give about 15.4 + 3.6, so 16
// + 4 = 20.
void TestMainWindow::textHeightIgnoresHinting_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("height");
    // The window font and the controls' font at 96, 120 and 144 dpi.
    QTest::newRow("window font, 96 dpi") << "Liberation Sans" << false << 11 << 13;
    QTest::newRow("window font, 120 dpi") << "Liberation Sans" << false << 14 << 16;
    QTest::newRow("window font, 144 dpi") << "Liberation Sans" << false << 17 << 20;
    QTest::newRow("controls' font, 96 dpi") << "Liberation Serif" << true << 16 << 19;
    QTest::newRow("controls' font, 120 dpi") << "Liberation Serif" << true << 20 << 23;
    // The controls' font grows by the ratio of the window font's text heights, not by the dpi: 16
    // * 20 / 13 = 24.6 gives 25 pixels, where 144 / 96 would give 24. In the same way, 16 * 16 /
    // 13 = 19.7 gives 20 in the row above.
    QTest::newRow("controls' font, 144 dpi") << "Liberation Serif" << true << 25 << 29;
    // FreeType 2.14 truncates the scaled ascender where earlier ones round
    // it: 19.01 pixels became 19 there and the height 24.
    QTest::newRow("sans, ascender just past 19") << "Liberation Sans" << false << 21 << 25;
    QTest::newRow("small serif") << "Liberation Serif" << false << 10 << 12;
    QTest::newRow("large bold sans") << "Liberation Sans" << true << 48 << 55;
}

void TestMainWindow::textHeightIgnoresHinting() {
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(int, pixels);
    QFETCH(int, height);
    // Qt 6.8 rounds a fully hinted font's ascent and descent to whole pixels
    // and Qt 6.4 does not: the window font measured 10 + 2 there instead of
    // 9.95 + 2.33, and the whole window was laid out at 12 / 13 of its size.
    // The height comes from the font's design, so none of that moves it.
    QFont font(family);
    font.setBold(bold);
    font.setPixelSize(pixels);
    for (const QFont::HintingPreference hinting :
         {QFont::PreferDefaultHinting, QFont::PreferNoHinting, QFont::PreferVerticalHinting,
          QFont::PreferFullHinting}) {
        font.setHintingPreference(hinting);
        // The four hinting preferences share one data row, so the message has to say which of them
        // failed and what height it gave.
        QVERIFY2(airintake::ui::textHeight(font) == height,
                 qPrintable(QString("hinting %1: %2")
                                .arg(static_cast<int>(hinting))
                                .arg(airintake::ui::textHeight(font))));
    }
}

// These are the widths from controlPlaces_data, which that test leaves uncompared for labels. The
// two lists have to be changed together.
void TestMainWindow::labelsFitTheirCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::newRow("Label1") << "Label1" << 202;
    QTest::newRow("Label2") << "Label2" << 163;
    QTest::newRow("Label3") << "Label3" << 235;
    QTest::newRow("Label4") << "Label4" << 219;
}

void TestMainWindow::labelsFitTheirCaptions() {
    QFETCH(QString, name);
    QFETCH(int, width);
    auto* label = qobject_cast<TLabel*>(control(name));
    // The width is measured from the caption's glyphs, so it gets two pixels of leeway: Label1
    // passes from 200 to 204. The height is held exactly.
    QVERIFY2(qAbs(label->width() - width) <= 2,
             qPrintable(QString("width %1, designed %2").arg(label->width()).arg(width)));
    // Ascent and descent each rounded up; Qt's own line height would give 17.
    QCOMPARE(label->height(), 19);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    QVERIFY(label->autoFillBackground());
    // Qt's default guesses the format from the text and could take a caption for markup.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // QLabel centres its text vertically unless told otherwise.
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

void TestMainWindow::tabOrder_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QStringList>("visited");
    // One full round from Edit1: the six other controls, then Edit1 again. mid() returns a copy,
    // so appending leaves the constant alone.
    QTest::newRow("Tab") << Qt::Key_Tab << (kTabChain.mid(1) << "Edit1");
    // The reversed chain is Edit5, Edit4, Edit3, Button2, Button1, Edit2, Edit1. Its first six
    // entries followed by Edit1 make the same kind of full round. Qt reports Shift+Tab as a key of
    // its own, Key_Backtab.
    QStringList backwards(kTabChain.rbegin(), kTabChain.rend());
    QTest::newRow("Shift+Tab") << Qt::Key_Backtab << (backwards.mid(0, 6) << "Edit1");
}

void TestMainWindow::tabOrder() {
    QFETCH(Qt::Key, key);
    QFETCH(QStringList, visited);
    // Window activation arrives through the event loop, so the focus may not be there yet. A key
    // sent too early would have no focus widget to go to.
    QUIET_QT_NARROWING(QTRY_COMPARE(QApplication::focusWidget(), control("Edit1")));
    QStringList seen;
    for (int step = 0; step < visited.size(); ++step) {
        // The key goes to whichever control has the focus now, so each step starts where the last
        // one ended. A control that kept the Tab key for itself would appear twice in the list.
        QTest::keyClick(QApplication::focusWidget(), key);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, visited);
}

// The expected selection is the whole default text of the field, except for the mouse click, which
// must only place the cursor and leave nothing selected.
void TestMainWindow::keyboardFocusSelectsAll_data() {
    QTest::addColumn<FocusAction>("action");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("selected");
    QTest::newRow("first focus") << FocusAction::None << "Edit1"
                                 << "100";
    QTest::newRow("Tab") << FocusAction::Tab << "Edit2"
                         << "70";
    QTest::newRow("Shift+Tab") << FocusAction::TabThenBacktab << "Edit1"
                               << "100";
    // Qt's own field selects only for Tab; the focus set by the program counts too.
    QTest::newRow("focus from the program") << FocusAction::Program << "Edit2"
                                            << "70";
    QTest::newRow("mouse click") << FocusAction::MouseClick << "Edit2"
                                 << "";
}

void TestMainWindow::keyboardFocusSelectsAll() {
    QFETCH(FocusAction, action);
    QFETCH(QString, field);
    QFETCH(QString, selected);
    auto* edit = qobject_cast<QLineEdit*>(control(field));
    // The actions start from Edit1, so its focus has to be settled first. Otherwise the window's
    // initial focus could arrive after the action and undo it.
    QUIET_QT_NARROWING(QTRY_COMPARE(QApplication::focusWidget(), control("Edit1")));
    switch (action) {
    case FocusAction::None:
        break;
    case FocusAction::Tab:
        QTest::keyClick(control("Edit1"), Qt::Key_Tab);
        break;
    // Edit1 had the focus from the start, so it is left and entered again: only then does its
    // selection come from Shift+Tab.
    case FocusAction::TabThenBacktab:
        QTest::keyClick(control("Edit1"), Qt::Key_Tab);
        QTest::keyClick(control("Edit2"), Qt::Key_Backtab);
        break;
    case FocusAction::Program:
        edit->setFocus(Qt::OtherFocusReason);
        break;
    case FocusAction::MouseClick:
        // Four pixels from the left edge at half the height, so the click lands inside the field
        // near the start of its text.
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, edit->height() / 2));
        break;
    }
    QUIET_QT_NARROWING(QTRY_VERIFY(edit->hasFocus()));
    QCOMPARE(edit->selectedText(), selected);
}

// A field in an inactive window must keep its selection but not paint it. The test therefore
// compares the selected text and the painted pixels separately.
void TestMainWindow::selectionHiddenWithoutFocus() {
    QWidget* edit = control("Edit1");
    QUIET_QT_NARROWING(QTRY_VERIFY(edit->hasFocus()));
    // Shows that the highlight can be detected at all. Without this, the later count of zero would
    // prove nothing.
    QVERIFY(highlightPixels(edit) > 0);

    // Another window takes the activation: Qt keeps the field's selection.
    QWidget other;
    other.show();
    other.activateWindow();
    QUIET_QT_NARROWING(QTRY_VERIFY(other.isActiveWindow()));
    QCOMPARE(qobject_cast<QLineEdit*>(edit)->selectedText(), QString("100"));
    QCOMPARE(highlightPixels(edit), 0);

    // Qt returns the focus to the control that had it when the window was left, and the highlight
    // must come back with it.
    m_form->activateWindow();
    QUIET_QT_NARROWING(QTRY_VERIFY(edit->hasFocus()));
    QVERIFY(highlightPixels(edit) > 0);
}

void TestMainWindow::enterAndEscapeInAFieldPressNoButton_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter") << Qt::Key_Enter;
    QTest::newRow("Escape") << Qt::Key_Escape;
}

// Each button leaves its own trace: Calcular would fill Edit3 and Fechar would close the window.
// An empty field and a visible window show that neither was pressed.
void TestMainWindow::enterAndEscapeInAFieldPressNoButton() {
    QFETCH(Qt::Key, key);
    QUIET_QT_NARROWING(QTRY_VERIFY(control("Edit1")->hasFocus()));
    QTest::keyClick(control("Edit1"), key);
    QCOMPARE(m_form->Edit3->text(), QString());
    QVERIFY(m_form->isVisible());
}

void TestMainWindow::keysPressTheFocusedButton_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    // Key_Enter is the keypad's key and arrives with this modifier on a real keyboard, so the row
    // covers a handler that looks at modifiers too.
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("space bar") << Qt::Key_Space << Qt::KeyboardModifiers();
}

// Button1 is reached by Tab, as a user would reach it. Auto-default is off (see controlPlaces), so
// Return pressing the button does not rest on that Qt rule.
void TestMainWindow::keysPressTheFocusedButton() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QUIET_QT_NARROWING(QTRY_VERIFY(control("Edit1")->hasFocus()));
    QTest::keyClick(control("Edit1"), Qt::Key_Tab);
    QTest::keyClick(control("Edit2"), Qt::Key_Tab);
    QUIET_QT_NARROWING(QTRY_VERIFY(m_form->Button1->hasFocus()));
    QTest::keyClick(m_form->Button1, key, modifiers);
    // The leading spaces belong to the result: the number is right-aligned in nine characters,
    // three spaces and six for 360.00.
    QCOMPARE(m_form->Edit3->text(), QString("   360.00 cm2"));
}

// The figures bear each other out: two openings of 12.33 x 14.60 make about 360 cm2, and 41.57 x
// 10.39 makes about 432 cm2. Spaces are compared exactly, including the one that ends Edit5.
void TestMainWindow::defaultFiguresGiveTheFirstExample() {
    // The second press must replace the results, not add to them or start from changed input.
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(m_form->Button1, Qt::LeftButton);
        QCOMPARE(m_form->Edit3->text(), QString("   360.00 cm2"));
        QCOMPARE(m_form->Edit4->text(), QString(" Duas entradas de  12.33 x 14.60 cm"));
        QCOMPARE(m_form->Edit5->text(), QString("   432.00 cm2 ou    41.57 x    10.39 cm "));
    }
}

void TestMainWindow::scrollBars_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    // The controls reach 329 x 265 (the frame's right and bottom edges).
    QTest::newRow("as designed") << QSize(347, 305) << false << false;
    // Exactly the controls' extent: a bar comes in only when the space is smaller, as the next two
    // rows show with one pixel less in width or height.
    QTest::newRow("just wide enough") << QSize(329, 265) << false << false;
    QTest::newRow("too narrow") << QSize(328, 305) << true << false;
    QTest::newRow("too low") << QSize(347, 264) << false << true;
    // A width of 335 would hold the controls, but the height of 250 brings in the vertical bar.
    // That leaves less than the 329 needed once the bar is wider than 6 pixels, so the second bar
    // follows from the first.
    QTest::newRow("too narrow once the vertical bar is in") << QSize(335, 250) << true << true;
    QTest::newRow("small") << QSize(150, 120) << true << true;
    QTest::newRow("enlarged") << QSize(700, 600) << false << false;
}

// The sizes are client sizes, since resize() leaves out the window frame. The test checks which
// bars show, scrolls to the far corner, then enlarges the window to see the scrolling undone.
void TestMainWindow::scrollBars() {
    QFETCH(QSize, client);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    m_form->resize(client);
    QUIET_QT_NARROWING(QTRY_COMPARE(m_form->size(), client));
    QCOMPARE(scrollBar(Qt::Horizontal)->isVisible(), horizontal);
    QCOMPARE(scrollBar(Qt::Vertical)->isVisible(), vertical);
    QCOMPARE(control("Edit1")->pos(), QPoint(272, 16));

    if (horizontal || vertical) {
        // Scrolled to the far corner, then made large again: everything is
        // back where it was designed.
        scrollBar(Qt::Horizontal)->setValue(scrollBar(Qt::Horizontal)->maximum());
        scrollBar(Qt::Vertical)->setValue(scrollBar(Qt::Vertical)->maximum());
        // Scrolling right or down moves the controls left or up, hence the minus signs. A
        // direction without a bar is expected to stay at zero.
        const QPoint shift(-scrollBar(Qt::Horizontal)->value(), -scrollBar(Qt::Vertical)->value());
        QCOMPARE(control("Edit1")->pos(), QPoint(272, 16) + shift);
        // A visible bar stands at the edge of the view, so its position gives the width or height
        // left for the controls.
        const int viewWidth = vertical ? scrollBar(Qt::Vertical)->x() : m_form->width();
        const int viewHeight = horizontal ? scrollBar(Qt::Horizontal)->y() : m_form->height();
        const QRect frame = control("Bevel1")->geometry();
        // At the far end the bevel's edge must meet the edge of the view, with no empty strip
        // beyond. The sum is used because QRect::right() is one less than x + width.
        QCOMPARE(frame.x() + frame.width(), horizontal ? viewWidth : 329);
        QCOMPARE(frame.y() + frame.height(), vertical ? viewHeight : 265);
        m_form->resize(700, 600);
        QUIET_QT_NARROWING(QTRY_COMPARE(m_form->size(), QSize(700, 600)));
        QVERIFY(!scrollBar(Qt::Horizontal)->isVisible());
        QVERIFY(!scrollBar(Qt::Vertical)->isVisible());
        QCOMPARE(control("Edit1")->pos(), QPoint(272, 16));
    }
}

// Places come from rounded edges, and sizes are the differences between them. At 16/13, Edit1's
// left and right edges become 335 and 385, so it is 50 wide. Its top and bottom, 16 and 43, become
// 20 and 53, so it is 33 high.
void TestMainWindow::scaleBy_data() {
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<QRect>("edit1");
    QTest::addColumn<QRect>("bevel1");
    QTest::addColumn<int>("fontPixels");
    QTest::newRow("13/13 leaves all")
        << 13 << 13 << QRect(272, 16, 41, 27) << QRect(8, 8, 321, 257) << 16;
    // Edges round to the nearest pixel: 272 * 16 / 13 = 334.8, 313 * 16 / 13 = 385.2.
    QTest::newRow("16/13 (120 dpi)")
        << 16 << 13 << QRect(335, 20, 50, 33) << QRect(10, 10, 395, 316) << 20;
    QTest::newRow("26/13 doubles")
        << 26 << 13 << QRect(544, 32, 82, 54) << QRect(16, 16, 642, 514) << 32;
}

void TestMainWindow::scaleBy() {
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(QRect, edit1);
    QFETCH(QRect, bevel1);
    QFETCH(int, fontPixels);
    // Taken before scaling, since scaleBy replaces the width that the last comparisons need.
    const int labelWidth = m_form->Label1->width();
    m_form->scaleBy(numerator, denominator);
    QCOMPARE(m_form->Edit1->geometry(), edit1);
    QCOMPARE(m_form->Bevel1->geometry(), bevel1);
    QCOMPARE(m_form->Edit1->font().pixelSize(), fontPixels);
    QCOMPARE(m_form->Label1->font().pixelSize(), fontPixels);
    // The label fits its caption in the new font, not the scaled old width.
    QCOMPARE(m_form->Label1->height(), airintake::ui::textHeight(m_form->Label1->font()));
    const QFontMetrics metrics(m_form->Label1->font());
    QCOMPARE(m_form->Label1->width(), metrics.horizontalAdvance(m_form->Label1->text()));
    // Compares two yes-or-no answers: the label must be wider after enlarging and no wider at
    // 13/13.
    QCOMPARE(m_form->Label1->width() > labelWidth, numerator > denominator);
    // The window keeps its size; the controls may no longer fit.
    QCOMPARE(m_form->frameGeometry().size(), QSize(347, 305));
    // At 16/13 the bevel's bottom edge moves from 265 to 326, beyond the 305 of the whole window,
    // so the vertical bar has to appear. At 13/13 it still fits.
    QCOMPARE(scrollBar(Qt::Vertical)->isVisible(), numerator > denominator);
}

AIRINTAKE_UI_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
