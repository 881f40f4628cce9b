#pragma once
// Loads a remote picture: downloads it into fileName of a directory, then makes an
// image of it in parent, at its natural size or at width x height when both are given.
#include <functional>
#include <string>

#include "platform/display/weak-ref.h"
#include "platform/files/directory.h"
#include "platform/net/http.h"

namespace plat {

class Files;
class Group;
class Image;

struct RemoteImageEvent {
    bool isError = false;
    Image* target = nullptr;  // the new image, in parent; null on error
    std::string fileName;
    Directory dir = Directory::Temporary;
    std::string errorReason;  // an HttpError text, or kParentGone
};

inline constexpr const char* kParentGone = "parent removed";

struct RemoteImageRequest {
    std::string url;
    std::string fileName;
    Directory dir = Directory::Temporary;
    double width = 0, height = 0;
};

// The completion runs on the UI thread; a parent removed meanwhile gets no image.
void loadRemoteImage(Http& http, const Files& files, Group& parent, RemoteImageRequest request,
                     std::function<void(const RemoteImageEvent&)> onComplete);

}  // namespace plat
