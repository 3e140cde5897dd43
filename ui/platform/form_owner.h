#pragma once

#include "exception/exception.h"

#include <exception>
#include <string>

class TForm;

namespace airintake::ui {

// What a form needs from the application object that owns it: the one edge
// where the program's event code meets the toolkit's, and the news that the
// form has closed. An interface of its own so that forms and controls, which
// stand below the application object, need not know it.
class FormOwner {
public:
    FormOwner(const FormOwner&) = delete;
    FormOwner& operator=(const FormOwner&) = delete;

    // Runs `handler()`. An error leaving it goes to
    // HandleException and no further: it must never unwind through the
    // toolkit's code (for a slot that is undefined behaviour, and Qt's event
    // dispatch skips its own clean-ups). An error that is not the program's
    // own (out of memory while building a message, say) is reported the same
    // way rather than ending the program. The one place that catches around
    // the program's handlers.
    template <class Handler> void dispatchHandler(Handler&& handler) {
        try {
            handler();
        } catch (const airintake::Exception& error) {
            HandleException(error);
        } catch (...) {
            HandleException(airintake::Exception(foreignErrorMessage(std::current_exception())));
        }
    }

    // An error left the handling of an event.
    virtual void HandleException(const airintake::Exception& error) = 0;

    // `form` has closed.
    virtual void formClosed(const TForm& form) = 0;

    // The message reported for an error that is not an airintake::Exception.
    //   std::bad_alloc -> "Out of memory"    std::runtime_error("x") -> "x"
    //   anything else (or an empty what()) -> "Unknown error"
    static std::string foreignErrorMessage(const std::exception_ptr& error);

protected:
    FormOwner() = default;
    ~FormOwner() = default;
};

} // namespace airintake::ui
