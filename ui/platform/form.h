#pragma once

#include "ui/platform/scrolling_view.h"

#include <QSize>
#include <QWidget>

#include <vector>

namespace airintake::ui {

class FormOwner;

} // namespace airintake::ui

// A top-level window built from a stored layout: its controls sit at absolute
// positions in its client area, scroll bars appear when the window is smaller
// than the controls' extent (ScrollingView), and the layout is scaled when
// the screen's text height differs from the one it was drawn with. Its
// handlers run at the edge of its owner, the application object, which also
// hears of its closing.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(airintake::ui::FormOwner& owner, QWidget* parent = nullptr);
    ~TForm() override;

    airintake::ui::FormOwner& owner() const { return m_owner; }

    // Closes the window; closing the main form ends the program.
    void Close();

    // Multiplies every control's position, size and font height by
    // numerator / denominator, rounding position and size to the nearest pixel.
    //   scaleBy(16, 13): a control at (272, 16, 41, 27) -> (335, 20, 50, 33)
    void scaleBy(int numerator, int denominator);

    // The size the window has with its frame and caption bar: the size of the
    // stored layout. The client area is this less the window manager's frame,
    // once the frame is known.
    QSize outerSize() const { return m_outerSize; }

    // The controls of the stored layout, in the order they were created.
    std::vector<QWidget*> controls() const;

protected:
    // A form calls this once, after its stored layout has built the controls.
    // The layout's root carries "PixelsPerInch" (the density it was drawn at),
    // "TextHeight" (its window font's text height there), "FontHeight" (the
    // window font's character height in pixels) and "WindowPosition"; the
    // controls' fonts are stored in points at that density.
    void adoptStoredLayout();

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // With scroll bars shown the wheel scrolls the window: vertically, or
    // horizontally with Shift held.
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QFont storedWindowFont() const;
    void onFocusChanged(QWidget* previous, QWidget* current);
    void convertStoredFonts(int layoutDpi);
    void scaleToScreen(int layoutDpi);
    void fitOuterSize();

    airintake::ui::FormOwner& m_owner;
    airintake::ui::ScrollingView m_scrolling;
    QSize m_outerSize;
    bool m_outerSizeFitted = false;
};
