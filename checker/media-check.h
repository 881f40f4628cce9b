#pragma once
// What the phone makes of a picture or a preview's bytes. Each answers what the fan would
// see wrong, or nothing when the file is fine.
#include <optional>
#include <string>

#include "platform/display/image-source.h"

namespace vexa {

// Decoded as the app decodes pictures, held to the declared size by the image cache's rule
// and the display's rule for pictures whose sides were given the wrong way round.
std::optional<std::string> pictureProblem(const std::string& bytes,
                                          std::optional<plat::PixelSize> declared);

// The length of a preview in seconds, for WAV and MP3; nothing when it does not decode.
std::optional<double> audioSeconds(const std::string& bytes);

// A preview runs about 30 seconds.
inline constexpr double kPreviewSeconds = 30, kPreviewSlack = 5;

}  // namespace vexa
