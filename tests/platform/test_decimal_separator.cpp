// The user's decimal separator comes from the environment's locale settings
// (LC_ALL over LC_NUMERIC over LANG) and never from, nor into, the process's
// global locale.

#include "ui/platform/decimal_separator.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#ifndef _WIN32
#include "tests/locale_installed.h"

#include <langinfo.h>
#include <locale.h>
#endif

namespace airintake::ui {
namespace {

#ifndef _WIN32

constexpr const char* kGerman = "de_DE.UTF-8";
constexpr const char* kBrazilian = "pt_BR.UTF-8";
constexpr const char* kAmerican = "en_US.UTF-8";
constexpr const char* kNotInstalled = "xx_NOWHERE.UTF-8";

using airintake::test::localeInstalled;

// Saves the three variables and the global locale, and puts them back after
// each test, so that rows cannot leak into one another.
class UserLocale : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            const char* value = std::getenv(kVariables[i]);
            m_saved[i] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        }
        m_globalLocale = std::setlocale(LC_ALL, nullptr);
#ifdef AIRINTAKE_TEST_LOCALES_REPLACE_SYSTEM
        // This build's C library cannot read the system's locales (the byte
        // order differs): the test's own copies of them stand in.
        setVariable("LOCPATH", AIRINTAKE_TEST_LOCALE_DIR);
#endif
    }

    void TearDown() override {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            setVariable(kVariables[i], m_saved[i] ? m_saved[i]->c_str() : nullptr);
        }
        std::setlocale(LC_ALL, m_globalLocale.c_str());
    }

    static void setVariable(const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    static void setEnvironment(const char* lcAll, const char* lcNumeric, const char* lang) {
        setVariable("LC_ALL", lcAll);
        setVariable("LC_NUMERIC", lcNumeric);
        setVariable("LANG", lang);
    }

    // LOCPATH too: a test that points it at its own locales must not leave
    // the system ones hidden from the next.
    static constexpr std::array<const char*, 4> kVariables = {"LC_ALL", "LC_NUMERIC", "LANG",
                                                              "LOCPATH"};
    std::array<std::optional<std::string>, 4> m_saved;
    std::string m_globalLocale;
};

struct EnvironmentRow {
    const char* name;
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    char expected;
};

void PrintTo(const EnvironmentRow& row, std::ostream* out) {
    const auto show = [](const char* value) { return value != nullptr ? value : "(unset)"; };
    *out << "LC_ALL=" << show(row.lcAll) << " LC_NUMERIC=" << show(row.lcNumeric)
         << " LANG=" << show(row.lang);
}

constexpr EnvironmentRow kEnvironments[] = {
    {"German through LC_ALL", kGerman, nullptr, nullptr, ','},
    {"Brazilian through LC_ALL", kBrazilian, nullptr, nullptr, ','},
    {"American through LC_ALL", kAmerican, nullptr, nullptr, '.'},
    {"C through LC_ALL", "C", nullptr, nullptr, '.'},
    {"nothing set is the C locale", nullptr, nullptr, nullptr, '.'},
    {"German through LC_NUMERIC over an American LANG", nullptr, kGerman, kAmerican, ','},
    {"German through LANG alone", nullptr, nullptr, kGerman, ','},
    {"LC_ALL wins over LC_NUMERIC", kAmerican, kGerman, kGerman, '.'},
    {"LC_NUMERIC wins over LANG", nullptr, "C", kGerman, '.'},
    {"a locale that is not installed", kNotInstalled, nullptr, nullptr, '.'},
    {"a missing locale does not fall through to LANG", kNotInstalled, nullptr, kGerman, '.'},
};

class UserLocaleRow : public UserLocale, public ::testing::WithParamInterface<EnvironmentRow> {};

TEST_P(UserLocaleRow, FollowsTheEnvironment) {
    const EnvironmentRow& row = GetParam();
    for (const char* name : {row.lcAll, row.lcNumeric, row.lang}) {
        if (name != nullptr && std::string_view(name) != kNotInstalled && !localeInstalled(name)) {
            GTEST_SKIP() << name << " is not installed (generate it with locale-gen)";
        }
    }
    setEnvironment(row.lcAll, row.lcNumeric, row.lang);
    EXPECT_EQ(readUserDecimalSeparator(), row.expected);
}

std::string rowName(const ::testing::TestParamInfo<EnvironmentRow>& info) {
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        const bool isAlnum =
            (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        name += isAlnum ? *c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Environments, UserLocaleRow, ::testing::ValuesIn(kEnvironments), rowName);

// A change of the settings shows at the next call, without any restart.
TEST_F(UserLocale, ReadsTheSettingsAfreshOnEveryCall) {
    if (!localeInstalled(kGerman)) {
        GTEST_SKIP() << kGerman << " is not installed";
    }
    setEnvironment(kGerman, nullptr, nullptr);
    EXPECT_EQ(readUserDecimalSeparator(), ',');
    setEnvironment("C", nullptr, nullptr);
    EXPECT_EQ(readUserDecimalSeparator(), '.');
    setEnvironment(kGerman, nullptr, nullptr);
    EXPECT_EQ(readUserDecimalSeparator(), ',');
}

TEST_F(UserLocale, LeavesTheGlobalLocaleAlone) {
    if (!localeInstalled(kGerman)) {
        GTEST_SKIP() << kGerman << " is not installed";
    }
    const std::string before = std::setlocale(LC_ALL, nullptr);
    setEnvironment(kGerman, nullptr, nullptr);
    EXPECT_EQ(readUserDecimalSeparator(), ',');
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

// The global locale is not where the separator comes from.
TEST_F(UserLocale, IgnoresTheGlobalLocale) {
    if (!localeInstalled(kGerman)) {
        GTEST_SKIP() << kGerman << " is not installed";
    }
    ASSERT_NE(std::setlocale(LC_ALL, kGerman), nullptr);
    setEnvironment("C", nullptr, nullptr);
    EXPECT_EQ(readUserDecimalSeparator(), '.');
}

// Pashto in the 8-bit ISIRI-3342 code page, built by the test's CMake file
// into a folder of its own: its decimal symbol U+066B is the single byte 0xAE.
constexpr const char* kPashtoEightBit = "ps_AF.ISIRI-3342";

// The byte 0xAE passed as a one-character symbol: results showed a replacement
// character and no decimal figure could be typed.
TEST_F(UserLocale, ANonAsciiOneByteSymbolGivesAFullStop) {
#ifdef AIRINTAKE_TEST_LOCALE_DIR
    setVariable("LOCPATH", AIRINTAKE_TEST_LOCALE_DIR);
    const locale_t eightBit = newlocale(LC_NUMERIC_MASK, kPashtoEightBit, static_cast<locale_t>(0));
    if (eightBit == static_cast<locale_t>(0)) {
        GTEST_SKIP() << kPashtoEightBit
                     << " was not built (localedef, or the locales package, is missing)";
    }
    // Without this the row could pass on a symbol that is not the one in question.
    const std::string symbol = nl_langinfo_l(RADIXCHAR, eightBit);
    freelocale(eightBit);
    ASSERT_EQ(symbol, "\xAE");
    setEnvironment(kPashtoEightBit, nullptr, nullptr);
    EXPECT_EQ(readUserDecimalSeparator(), '.');
#else
    GTEST_SKIP() << "this build has no folder of test locales";
#endif
}

#else

// Which symbol the user's settings hold is known only to the run that chose
// them (under Wine, the Unix locale it starts in): it names the expected
// separator in AIRINTAKE_EXPECTED_DECIMAL_SEPARATOR.
TEST(UserLocale, ReadsTheWindowsDecimalSymbol) {
    const char* expected = std::getenv("AIRINTAKE_EXPECTED_DECIMAL_SEPARATOR");
    if (expected == nullptr || std::string_view(expected).size() != 1) {
        GTEST_SKIP() << "AIRINTAKE_EXPECTED_DECIMAL_SEPARATOR names no separator to expect";
    }
    EXPECT_EQ(readUserDecimalSeparator(), expected[0]);
}

#endif

} // namespace
} // namespace airintake::ui
