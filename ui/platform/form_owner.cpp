#include "ui/platform/form_owner.h"

#include <new>

namespace airintake::ui {

std::string FormOwner::foreignErrorMessage(const std::exception_ptr& error) {
    // Both fixed texts fit std::string's own storage: out of memory, they
    // still need no allocation.
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& other) {
        const std::string_view what = other.what();
        if (!what.empty()) {
            return std::string(what);
        }
    } catch (...) {
        // Neither kind of ours nor a standard one: nothing more to say.
    }
    return "Unknown error";
}

} // namespace airintake::ui
