/*
 * Gives a test its own temporary directory, which disappears with the PrefsTestDir, and whole-file
 * byte access for comparing stores. One lines vector collects reports from every store given
 * reporter(), so counts run on across a reopening.
 */
#pragma once
// A fresh directory per test for store files, and a reporter that keeps its lines.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"

namespace engine::testing {

class PrefsTestDir {
  public:
    PrefsTestDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and it
        // creates the directory too.
        dir_ = mkdtemp(pattern.data());
    }
    ~PrefsTestDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path file() const { return dir_ / "prefs.db"; }

    Prefs::Reporter reporter() {
        // The callback holds this, so the PrefsTestDir must outlive any store that may still
        // report.
        return [this](const std::string& line) { lines.push_back(line); };
    }
    std::vector<std::string> lines;

  private:
    std::filesystem::path dir_;
};

inline std::string readBytes(const std::filesystem::path& p) {
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace engine::testing
