#pragma once

#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace quarlo {

// A failed command: a bad argument (status 2), a computation without a
// result (2) or a file that could not be written (1). The message is one line
// and names the argument or the file.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const std::string& message, int status = 2)
        : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

// A result that is not finite is no result: refused like a bad argument.
inline void requireFinite(std::initializer_list<double> values, const std::string& what) {
    for (const double value : values)
        if (!std::isfinite(value)) throw CommandError(what + ": the result is not finite");
}

}  // namespace quarlo
