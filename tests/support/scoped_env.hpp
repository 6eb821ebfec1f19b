/*
 * The constructor saves each variable's old value before overwriting it, and the destructor writes
 * the saved values back.
 */
#pragma once
// Sets environment variables for a scope and puts the old values back after it.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class ScopedEnv {
public:
    ScopedEnv(std::initializer_list<std::pair<std::string, std::string>> values) {
        for (auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            // The old text is copied before setenv, which may invalidate the pointer from getenv.
            // An unset variable is saved as nullopt, so that it is later removed rather than left
            // empty.
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~ScopedEnv() {
        for (auto& [name, old] : saved_) {
            if (old)
                setenv(name.c_str(), old->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace testing_support
