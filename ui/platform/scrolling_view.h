#pragma once

#include <QPoint>
#include <QSize>
#include <Qt>

#include <vector>

class QScrollBar;
class QWidget;

namespace airintake::ui {

// Scroll bars for a window whose controls stand at absolute places in it:
// a bar appears in each direction in which the window is smaller than the
// controls' extent, and moving it moves every control. It adds its two bars
// and the square between them to the window; everything else among the
// window's children is a control.
class ScrollingView {
public:
    // Adds the bars and the corner square to `window`, hidden.
    explicit ScrollingView(QWidget& window);
    ~ScrollingView();
    ScrollingView(const ScrollingView&) = delete;
    ScrollingView& operator=(const ScrollingView&) = delete;

    // The window's controls, in the order they were created: its child
    // widgets other than the view's own.
    std::vector<QWidget*> controls() const;

    // Puts the bars and the corner over the controls, once they are built.
    void raise();

    // Shows or hides the bars for the window's size and the controls'
    // extent; after either has changed.
    void update();

    // Scrolls by a turn of the mouse wheel, `angleDelta` as Qt gives it:
    // vertically, or horizontally with Shift held. Whether a bar moved.
    bool scrollByWheel(QPoint angleDelta, Qt::KeyboardModifiers modifiers);

    // Scrolls so that `control`, where it lies partly outside the view,
    // comes into it: tabbing to a hidden control shows it.
    void bringIntoView(const QWidget& control);

private:
    void onBarMoved();
    void scrollControlsTo(QPoint offset);
    QSize controlsExtent() const;

    QWidget& m_window;
    QScrollBar* m_horizontalBar;
    QScrollBar* m_verticalBar;
    // Covers the square between the two bars, which would otherwise show
    // the controls beneath it.
    QWidget* m_corner;
    QPoint m_offset;
};

} // namespace airintake::ui
