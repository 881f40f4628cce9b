#pragma once
// Addresses as the debug log shows them: what failed is named, credentials never are.
#include <string>
#include <string_view>

namespace vq {

// The address with the value of every credential query parameter (password, pass, key,
// token, secret) and any user:password@ before the host replaced by "***".
std::string addressForLog(std::string_view url);

}  // namespace vq
