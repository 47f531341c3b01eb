/*
 * Locates the content folder, reads a file from it whole and parses it as JSON, turning failures
 * into empty results.
 */
#include "content/data/ContentData.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/base/Log.h"

namespace brass::content {

std::filesystem::path DataDir() {
    // A variable set to an empty string counts as unset.
    if (const char* dir = std::getenv("BRASSHALL_CONTENT_DIR"); dir && *dir) return dir;
    return BRASSHALL_CONTENT_DIR;
}

std::string LoadText(const std::string& fileName) {
    const std::filesystem::path path = DataDir() / fileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        bh::Log::Error("content file {} cannot be read", path.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json LoadJson(const std::string& fileName) {
    const std::string text = LoadText(fileName);
    // Exceptions are off, so bad input gives a discarded value; a missing file arrives as empty
    // text and ends here too.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        bh::Log::Error("content file {} is not valid JSON", fileName);
        return nlohmann::json();
    }
    return doc;
}

}  // namespace brass::content
