#pragma once
// The web pages behind the content's links: articles, video pages, the artist's and
// the label's sites, the stores, and the embedded frames an article carries.
#include <optional>
#include <string>

#include "server/content.h"
#include "server/http_answer.h"

namespace vexa {

// `embedBase` is where embedded frames are loaded from: a different host name than
// the article's, as a social network's embed would be.
std::optional<HttpAnswer> pageFor(const Content& content, const std::string& path,
                                  const std::string& embedBase);

}  // namespace vexa
