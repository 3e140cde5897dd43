#pragma once

#include <array>
#include <string>

namespace airintake::bench {

struct SpeedAndPower {
    std::string speed;
    std::string power;
};

// Figures a user of the window types: whole numbers and a few with decimals.
inline const std::array<SpeedAndPower, 12> kTypicalInputs{{
    {"100", "70"},
    {"120", "80"},
    {"60", "50"},
    {"200", "115"},
    {"3.6", "70"},
    {"120.5", "95"},
    {"150", "100"},
    {"85.5", "64.5"},
    {"250", "180"},
    {"90", "40"},
    {"180.25", "150"},
    {"75", "0.5"},
}};

// Walks a table one row per benchmark iteration, so each iteration is one call.
template <typename Table> class RowCycle {
public:
    explicit RowCycle(const Table& table) : m_table(table) {}

    const auto& next() {
        const auto& row = m_table[m_index];
        m_index = m_index + 1 == m_table.size() ? 0 : m_index + 1;
        return row;
    }

private:
    const Table& m_table;
    std::size_t m_index = 0;
};

} // namespace airintake::bench
