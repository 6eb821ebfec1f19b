// Any text as the second of two language resources (the first sets the reference keys) is
// loaded or reported, never more than once under one code.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/persistence/language_tables.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto reference = std::make_shared<engine::TextAsset>();
    reference->name = "en";
    reference->text = R"({"language":"en","settings":"Settings","course_clear":"Course clear!"})";
    auto input = std::make_shared<engine::TextAsset>();
    input->name = "input";
    input->text.assign(reinterpret_cast<const char*>(data), size);
    size_t errors = 0;
    game::LanguageTables tables =
        game::ReadLanguageTables({reference, nullptr, input}, [&](const std::string&) { ++errors; });
    if (tables.empty() || tables.size() > 2 || tables.begin()->first != "en") std::abort();
    if (tables.size() == 1 && errors == 0) std::abort();
    return 0;
}
