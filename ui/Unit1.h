#pragma once

#include "estimate/air_intake.h"
#include "ui/platform/form.h"
#include "ui/ui_Unit1.h"

// The program's window: two input fields with their labels, three result
// fields under two headings, a lowered frame and two buttons. Its controls,
// their places, fonts, captions and tab order come from Unit1.ui; the
// controls are public members named as in the layout (Label1 ... Bevel1).
class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT

public:
    // Built from the stored layout, owned by `owner` (the application object).
    explicit TForm1(airintake::ui::FormOwner& owner);

    // "Calcular": estimates from Edit1 (speed) and Edit2 (power), shows the
    // maths routine's box for each domain error the estimate reported, then
    // writes the three results to Edit3, Edit4 and Edit5. An error of the
    // estimate leaves the handler before any result field is written.
    void Button1Click(QObject* Sender);

    // "Fechar": closes the window, and with it the program.
    void Button2Click(QObject* Sender);

protected:
    // A change of the user's settings may have changed the decimal separator.
    void changeEvent(QEvent* event) override;

private:
    // The user's decimal symbol, read at start and again on a change of the
    // settings; each estimate takes a copy, so a change while one of its
    // boxes is up reaches only the next.
    char m_decimalSeparator;
};

// The main window, created by the entry.
extern TForm1* Form1;
