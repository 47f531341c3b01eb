#pragma once
// The designer-tuned values of the venue, read from content/data/*.json.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace brass::content {

/// The translation table's data file.
inline constexpr const char* kTranslationsFile = "translations.json";

/// Where the data files are: $BRASSHALL_CONTENT_DIR when set, else the source tree's content/data.
std::filesystem::path DataDir();

/// A data file as a JSON document; logs and returns a null document when it is missing or not valid JSON.
nlohmann::json LoadJson(const std::string& fileName);
/// A data file as text; empty (with a log line) when it cannot be read.
std::string LoadText(const std::string& fileName);

}  // namespace brass::content
