/*
 * Scrolls a window's child widgets by moving them. The bars' values drive this: scrollByWheel()
 * and bringIntoView() only set a value, and valueChanged leads through onBarMoved() to
 * scrollControlsTo(), which shifts the controls and records the position in m_offset. update()
 * measures the controls with that offset added back, then refits the bars and their ranges, so it
 * has to run again when the window or its controls change size.
 */
#include "ui/platform/scrolling_view.h"

#include "ui/platform/hidden_from_screen_readers.h"

#include <QApplication>
#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <utility>

namespace airintake::ui {

namespace {

constexpr int kScrollLineStep = 8;

// One notch of a mouse wheel, in the units of QWheelEvent::angleDelta().
constexpr int kWheelNotch = 120;

void placeScrollBar(QScrollBar* bar, bool needed, int hiddenLength, int viewLength,
                    const QRect& place) {
    // setRange() clamps the current value, so a shrinking range, or 0 for a bar no longer needed,
    // itself emits valueChanged and moves the controls back.
    bar->setRange(0, needed ? hiddenLength : 0);
    bar->setPageStep(viewLength);
    bar->setSingleStep(kScrollLineStep);
    bar->setGeometry(place);
    bar->setVisible(needed);
}

} // namespace

ScrollingView::ScrollingView(QWidget& window)
    : m_window(window), m_horizontalBar(new QScrollBar(Qt::Horizontal, &window)),
      m_verticalBar(new QScrollBar(Qt::Vertical, &window)), m_corner(new QWidget(&window)) {
    for (QScrollBar* bar : {m_horizontalBar, m_verticalBar}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        QObject::connect(bar, &QScrollBar::valueChanged, &m_window, [this] { onBarMoved(); });
    }
    m_corner->setBackgroundRole(QPalette::Button);
    m_corner->setAutoFillBackground(true);
    m_corner->hide();
    hideFromScreenReaders(m_corner);
}

ScrollingView::~ScrollingView() {
    // The bars outlive the view, until the window deletes its children.
    for (QScrollBar* bar : {m_horizontalBar, m_verticalBar}) {
        // The lambda holds this, but its context object is the window, so Qt would keep the
        // connection after the view is gone.
        QObject::disconnect(bar, &QScrollBar::valueChanged, &m_window, nullptr);
    }
}

std::vector<QWidget*> ScrollingView::controls() const {
    std::vector<QWidget*> controls;
    for (QObject* child : m_window.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // The view's own widgets are children of the same window; counted as controls, they would
        // scroll away with the rest.
        if (widget != nullptr && widget != m_horizontalBar && widget != m_verticalBar &&
            widget != m_corner) {
            controls.push_back(widget);
        }
    }
    return controls;
}

void ScrollingView::raise() {
    m_horizontalBar->raise();
    m_verticalBar->raise();
    m_corner->raise();
}

QSize ScrollingView::controlsExtent() const {
    // Starts at (-1, -1), so a window without controls needs no bar.
    QSize extent;
    for (QWidget* control : controls()) {
        const QRect place = control->geometry().translated(m_offset);
        extent = extent.expandedTo(QSize(place.x() + place.width(), place.y() + place.height()));
    }
    return extent;
}

void ScrollingView::update() {
    const QSize extent = controlsExtent();
    const int width = m_window.width();
    const int height = m_window.height();
    const int thickness =
        m_window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_window);
    bool needHorizontal = false;
    bool needVertical = false;
    // Each bar takes room from the other direction; two passes settle it.
    for (int pass = 0; pass < 2; ++pass) {
        // With a 100 x 100 window, bars 10 thick and an extent of 95 x 120, the first pass finds
        // only the vertical bar needed; the second sees 90 < 95 and adds the horizontal one.
        needHorizontal = width - (needVertical ? thickness : 0) < extent.width();
        needVertical = height - (needHorizontal ? thickness : 0) < extent.height();
    }
    const int viewWidth = width - (needVertical ? thickness : 0);
    const int viewHeight = height - (needHorizontal ? thickness : 0);
    placeScrollBar(m_horizontalBar, needHorizontal, extent.width() - viewWidth, viewWidth,
                   QRect(0, viewHeight, viewWidth, thickness));
    placeScrollBar(m_verticalBar, needVertical, extent.height() - viewHeight, viewHeight,
                   QRect(viewWidth, 0, thickness, viewHeight));
    m_corner->setGeometry(viewWidth, viewHeight, thickness, thickness);
    m_corner->setVisible(needHorizontal && needVertical);
}

bool ScrollingView::scrollByWheel(QPoint angleDelta, Qt::KeyboardModifiers modifiers) {
    QPoint notches = angleDelta;
    if (modifiers & Qt::ShiftModifier) {
        notches = QPoint(notches.y() != 0 ? notches.y() : notches.x(), 0);
    }
    const int lines = QApplication::wheelScrollLines();
    bool scrolled = false;
    for (auto [bar, delta] :
         {std::pair{m_horizontalBar, notches.x()}, std::pair{m_verticalBar, notches.y()}}) {
        // With 3 wheel lines, a delta of 120 changes the value by 120 * 3 * 8 / 120 = 24 pixels.
        if (delta != 0 && bar->isVisible()) {
            // Turning the wheel away from the user shows what lies above.
            bar->setValue(bar->value() - delta * lines * bar->singleStep() / kWheelNotch);
            scrolled = true;
        }
    }
    return scrolled;
}

void ScrollingView::bringIntoView(const QWidget& control) {
    const QRect place = control.geometry();
    const int viewWidth = m_verticalBar->isVisible() ? m_verticalBar->x() : m_window.width();
    const int viewHeight = m_horizontalBar->isVisible() ? m_horizontalBar->y() : m_window.height();
    if (place.x() < 0 || place.x() + place.width() > viewWidth) {
        // Aligns the control's left edge with the view's, as far as the bar's range allows. The
        // controls move at once, but only sideways, so place.y() still holds below.
        m_horizontalBar->setValue(m_horizontalBar->value() + place.x());
    }
    if (place.y() < 0 || place.y() + place.height() > viewHeight) {
        m_verticalBar->setValue(m_verticalBar->value() + place.y());
    }
}

void ScrollingView::onBarMoved() {
    scrollControlsTo(QPoint(m_horizontalBar->value(), m_verticalBar->value()));
}

void ScrollingView::scrollControlsTo(QPoint offset) {
    // Going from offset 0 to 24 gives a shift of -24: a control at y = 50 moves to 26, and
    // controlsExtent() adds the 24 back.
    const QPoint shift = m_offset - offset;
    m_offset = offset;
    for (QWidget* control : controls()) {
        control->move(control->pos() + shift);
    }
}

} // namespace airintake::ui
