#pragma once

// Whether the system can give the locale NAME ("pt_BR.UTF-8"): a test that
// needs one it lacks says so and skips instead of failing. POSIX only.

#include <locale.h>

namespace airintake::test {

inline bool localeInstalled(const char* name) {
    const locale_t probe = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
    if (probe == static_cast<locale_t>(0)) {
        return false;
    }
    freelocale(probe);
    return true;
}

} // namespace airintake::test
