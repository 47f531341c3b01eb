#pragma once
// What the harnesses share: a quiet log, inputs split into lines, checks that stop the run, and scratch
// folders.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"

namespace brass::fuzz {

/// A broken promise of the code under test: libFuzzer keeps the input and reports it as a crash.
#define BH_FUZZ_CHECK(cond, what)                                                              \
    do {                                                                                       \
        if (!(cond)) {                                                                         \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

/// Log lines are still formatted (that is code under test too) but go nowhere.
inline void QuietLog() {
    bh::Log::SetSink([](bh::LogLevel, std::string_view) {});
    bh::Log::SetMinLevel(bh::LogLevel::Debug);
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// One argument a line; a final line break ends the last argument rather than starting an empty one.
inline std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

/// argv as a program gets it: the program's name first, then `args` (a NUL inside an argument ends it, as in
/// a real argv).
inline std::vector<const char*> Argv(const char* program, const std::vector<std::string>& args) {
    std::vector<const char*> argv{program};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    return argv;
}

/// A new, empty folder under the system's temporary folder.
inline std::filesystem::path NewScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brasshall-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("brasshall-fuzz: mkdtemp");
        std::abort();
    }
    return pattern;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    BH_FUZZ_CHECK(out.good(), "cannot write the scratch file");
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace brass::fuzz
