#pragma once
// The service operations: one request's query parameters in, the answer out.
// Pure, so it is tested without HTTP; faults and the address base are the caller's.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "server/calendar.h"
#include "server/content.h"
#include "server/settings.h"

namespace vexa {

using Params = std::multimap<std::string, std::string>;

struct OperationResult {
    int status = 200;
    std::string operation;  // the `type` asked for, empty when absent
    nlohmann::json body;    // the envelope {operation: value}, or {"error": reason}
};

OperationResult runOperation(const Content& content, const Params& params, const Settings& settings,
                             const Date& today);

// Items (page-1)*num .. page*num-1 of `list`; num -1 means all of it.
nlohmann::json pageOf(const nlohmann::json& list, int num, int page);

}  // namespace vexa
