#pragma once
// An error in authored content: names the file, the place in it (a JSON pointer) and what is
// wrong. The runtime reports it and exits with a non-zero code instead of half-loading.

#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string pointer, std::string problem)
        : std::runtime_error(Format(file, pointer, problem)),
          file_(std::move(file)),
          pointer_(std::move(pointer)),
          problem_(std::move(problem)) {}

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& problem() const { return problem_; }

private:
    static std::string Format(const std::string& file, const std::string& pointer,
                              const std::string& problem) {
        return file + (pointer.empty() ? "" : " at " + pointer) + ": " + problem;
    }
    std::string file_, pointer_, problem_;
};

}  // namespace engine
