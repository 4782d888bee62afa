// A home folder of its own for one test: the program's files land in it, and it goes afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

struct TempHome {
    TempHome() {
        char pattern[] = "/tmp/tw-home-XXXXXX";
        path = mkdtemp(pattern);
        setenv("HOME", path.c_str(), 1);
    }
    ~TempHome() { std::filesystem::remove_all(path); }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    // The names of the files in it.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
        return names;
    }

    std::string path;
};
