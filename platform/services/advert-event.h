#pragma once
#include <string>

namespace plat {

struct AdvertEvent {
    bool isError = false;
    std::string phase;  // "loaded" or "shown"
    std::string message;
};

}  // namespace plat
