// SPDX-License-Identifier: GPL-3.0-or-later
// Names the rows of a TEST_P table after their name, so that a failing row reads as a sentence
// in the test's name instead of a number.
#pragma once

#include <gtest/gtest.h>

#include <string>

// A row carries its name in a field `Name` or `name`.
struct TRowName {
    template <class Row> std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        if constexpr (requires { row.param.Name; })
            return std::string(row.param.Name);
        else
            return std::string(row.param.name);
    }
};
inline constexpr TRowName RowName{};
