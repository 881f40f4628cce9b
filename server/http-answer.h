#pragma once
// A finished HTTP answer before it is written; bodies may still hold "{base}".
#include <string>

namespace vexa {

struct HttpAnswer {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
};

}  // namespace vexa
