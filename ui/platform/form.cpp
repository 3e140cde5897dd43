#include "ui/platform/form.h"

#include "ui/platform/controls.h"
#include "ui/platform/fonts.h"
#include "ui/platform/form_owner.h"
#include "ui/platform/text_height.h"
#include "ui/platform/window_geometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDynamicPropertyChangeEvent>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

namespace {

constexpr char kPixelsPerInchProperty[] = "PixelsPerInch";
constexpr char kTextHeightProperty[] = "TextHeight";
constexpr char kFontHeightProperty[] = "FontHeight";
constexpr char kWindowPositionProperty[] = "WindowPosition";

constexpr int kPointsPerInch = 72;

// value * numerator / denominator, halves rounded away from zero.
int mulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    const long long rounded = product >= 0 ? product + half : product - half;
    return static_cast<int>(rounded / denominator);
}

} // namespace

TForm::TForm(airintake::ui::FormOwner& owner, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_scrolling(*this) {
    // The window's colour is the system's button face, under every control.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    connect(qApp, &QApplication::focusChanged, this, &TForm::onFocusChanged);
}

TForm::~TForm() {
    // The focus leaves the controls while the widget part is destroyed, after
    // this form's part is gone: no focus change may reach it then.
    disconnect(qApp, &QApplication::focusChanged, this, &TForm::onFocusChanged);
}

void TForm::Close() {
    close();
}

std::vector<QWidget*> TForm::controls() const {
    return m_scrolling.controls();
}

void TForm::scaleBy(int numerator, int denominator) {
    for (QWidget* control : controls()) {
        // Position and size are each multiplied, as the layout's own sizes
        // would have been on such a screen.
        const QRect place = control->geometry();
        control->setGeometry(mulDiv(place.x(), numerator, denominator),
                             mulDiv(place.y(), numerator, denominator),
                             mulDiv(place.width(), numerator, denominator),
                             mulDiv(place.height(), numerator, denominator));

        QFont controlFont = control->font();
        if (controlFont.pixelSize() > 0) {
            controlFont.setPixelSize(mulDiv(controlFont.pixelSize(), numerator, denominator));
            control->setFont(controlFont);
        }
    }
    m_scrolling.update();
}

void TForm::adoptStoredLayout() {
    m_outerSize = size();
    // The layout's place may lie off a small screen, or off a screen made
    // small by a scale factor: the close box and the buttons must be on it.
    const QPoint wanted = property(kWindowPositionProperty).toPoint();
    const QScreen* screen = QGuiApplication::screenAt(wanted);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    move(screen != nullptr
             ? airintake::ui::placeWithin(wanted, m_outerSize, screen->availableGeometry())
             : wanted);
    const int layoutDpi = property(kPixelsPerInchProperty).toInt();
    convertStoredFonts(layoutDpi);
    scaleToScreen(layoutDpi);
    for (QWidget* control : controls()) {
        if (auto* label = qobject_cast<TLabel*>(control)) {
            label->autoSize();
        }
    }
    m_scrolling.raise();
    m_scrolling.update();
}

void TForm::convertStoredFonts(int layoutDpi) {
    setFont(storedWindowFont());
    for (QWidget* control : controls()) {
        QFont controlFont = control->font();
        if (control->testAttribute(Qt::WA_SetFont) && controlFont.pointSize() > 0) {
            controlFont.setPixelSize(mulDiv(controlFont.pointSize(), layoutDpi, kPointsPerInch));
            control->setFont(controlFont);
        }
    }
}

QFont TForm::storedWindowFont() const {
    // A stored layout cannot hold a fractional point size, and the window
    // font is 8.25 points: its height is stored in pixels instead.
    QFont windowFont = airintake::ui::withInstalledFamily(font());
    windowFont.setPixelSize(property(kFontHeightProperty).toInt());
    return windowFont;
}

void TForm::scaleToScreen(int layoutDpi) {
    QFont windowFont = font();
    windowFont.setPixelSize(mulDiv(windowFont.pixelSize(), logicalDpiY(), layoutDpi));
    setFont(windowFont);
    const int layoutTextHeight = property(kTextHeightProperty).toInt();
    const int screenTextHeight = airintake::ui::textHeight(windowFont);
    if (screenTextHeight != layoutTextHeight) {
        scaleBy(screenTextHeight, layoutTextHeight);
    }
}

bool TForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::DynamicPropertyChange:
        // The layout names its window font before it builds any control: as
        // the program's font from then on, each control lays out its text
        // once, in the font it keeps, and the error boxes use it as well.
        // The window takes it too: its own font, named by family alone, kept
        // the size of the font the program started with.
        if (static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() ==
            kFontHeightProperty) {
            const QFont windowFont = storedWindowFont();
            QApplication::setFont(windowFont);
            setFont(windowFont);
        }
        break;
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        fitOuterSize();
        break;
    default:
        break;
    }
    return handled;
}

void TForm::fitOuterSize() {
    // The frame is known only once the window manager has framed the window;
    // until then (and for good where nothing frames it) the client area takes
    // the whole outer size.
    if (m_outerSizeFitted || windowHandle() == nullptr || windowState() != Qt::WindowNoState) {
        return;
    }
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) {
        return;
    }
    m_outerSizeFitted = true;
    // A frame no window can have (as under an absurd scale factor) leaves
    // the client area at the outer size.
    if (const auto clientSize = airintake::ui::clientSizeWithin(m_outerSize, frame)) {
        resize(*clientSize);
    }
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_scrolling.update();
}

void TForm::closeEvent(QCloseEvent* event) {
    event->accept();
    m_owner.formClosed(*this);
}

void TForm::wheelEvent(QWheelEvent* event) {
    event->setAccepted(m_scrolling.scrollByWheel(event->angleDelta(), event->modifiers()));
}

void TForm::onFocusChanged(QWidget* /*previous*/, QWidget* current) {
    // Tabbing to a control hidden by the scrolling brings it into view.
    if (current != nullptr && current->parentWidget() == this) {
        m_scrolling.bringIntoView(*current);
    }
}
