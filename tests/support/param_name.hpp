#pragma once
// Readable names for parameterised test cases: the text with every other character as '_'.

#include <cctype>
#include <string>

namespace testing_support {

inline std::string ParamName(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}

}  // namespace testing_support
