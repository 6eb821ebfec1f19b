/*
 * Reads a whole font file into memory and remembers the result by path. The lock is held during
 * the read, so a second caller waits instead of reading the file again.
 */
#include "engine/text/font_file.hpp"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace engine {

std::shared_ptr<const std::string> FontFileBytes(const std::string& file) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const std::string>, std::less<>> files;
    std::lock_guard lock(mutex);
    if (auto it = files.find(file); it != files.end()) return it->second;
    std::shared_ptr<const std::string> bytes;
    if (std::ifstream in(file, std::ios::binary); in) {
        std::ostringstream s;
        s << in.rdbuf();
        bytes = std::make_shared<const std::string>(std::move(s).str());
    }
    // Null is remembered as well: a file that could not be read is not tried again.
    files[file] = bytes;
    return bytes;
}

}  // namespace engine
