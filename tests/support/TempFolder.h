// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder for one test, named after the test and the process, and removed with all it
// holds when the test ends, also what the test made read-only.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

class TempFolder {
public:
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        std::replace(name.begin(), name.end(), '/', '_'); // a table row's name holds slashes
        Path = std::filesystem::temp_directory_path() /
               ("kavorn-" + std::to_string(getpid()) + "-" + name);
        Clear();
        std::filesystem::create_directories(Path);
    }
    ~TempFolder() { Clear(); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return Path / name; }

    // Writes the bytes as they are into the file `name` of the folder; returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path / name, std::ios::binary) << bytes;
        return Path / name;
    }
    void Touch(const std::string& name) const { Write(name, "x"); }

    // The names of what the folder holds, in order.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Path))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Removes the folder with everything in it, giving back the rights a test took away.
    void Clear() const {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (fs::exists(Path, ec)) {
            fs::permissions(Path, fs::perms::owner_all, fs::perm_options::add, ec);
            for (const auto& entry : fs::recursive_directory_iterator(Path, ec))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(Path, ec);
    }

    std::filesystem::path Path;
};
