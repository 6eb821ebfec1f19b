#pragma once
// A recipe that cannot be made: which file, where in it, and what is wrong.

#include <stdexcept>
#include <string>

namespace soundsynth {

class RecipeError : public std::runtime_error {
public:
    // `place` is a JSON pointer ("/layers/0/amp") or, for a syntax error, "line L, column C".
    RecipeError(std::string file, std::string place, std::string problem)
        : std::runtime_error(file + ": " + (place.empty() ? "/" : place) + ": " + problem),
          file_(std::move(file)),
          place_(std::move(place)),
          problem_(std::move(problem)) {}

    const std::string& file() const { return file_; }
    const std::string& place() const { return place_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    std::string place_;
    std::string problem_;
};

}  // namespace soundsynth
