#pragma once
// The web pages behind the content's links: articles, video pages, the artist's and
// the label's sites, the stores, and the embedded frames an article carries.
#include <optional>
#include <string>

#include "server/content.h"
#include "server/http-answer.h"

namespace vexa {

// An article's embedded parts come from host names of their own on `embedPort`, as a
// social network's post, an advertising tracker and a streaming service's player would:
// social.localhost, ads.localhost and files.localhost (names under localhost reach this
// machine).
std::optional<HttpAnswer> pageFor(const Content& content, const std::string& path,
                                  const std::string& embedPort);

}  // namespace vexa
