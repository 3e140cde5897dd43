/*
 * Builds an owning string from the characters view() exposes.
 */
#include "estimate/result_text_for_tests.h"

namespace airintake {

std::string toStdString(const ResultText& text) {
    return std::string(text.view());
}

} // namespace airintake
