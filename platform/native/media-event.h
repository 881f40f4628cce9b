#pragma once
#include <string>

namespace plat {

struct MediaEvent {
    enum class Type { Ready, Ended, Error };
    Type type = Type::Ready;
    int errorCode = 0;  // only with Error
    std::string errorMessage;
};

}  // namespace plat
