#pragma once
// What every service operation hands its caller.
#include <optional>
#include <string>

namespace vq {

inline constexpr const char* kServiceFailedMessage =
    "Servidor não conseguiu realizar a operação desejada";

template <class T>
struct Result {
    bool result = false;
    std::optional<T> data;
    std::string errorMessage;  // set when the answer lacked its envelope
};

}  // namespace vq
