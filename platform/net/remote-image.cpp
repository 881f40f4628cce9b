/*
 * Starts a download and, when it ends, makes an image of the written file in the parent group,
 * reporting success or failure through one event.
 */
#include "platform/net/remote-image.h"

#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/files/files.h"

namespace plat {

void loadRemoteImage(Http& http, const Files& files, Group& parent, RemoteImageRequest request,
                     std::function<void(const RemoteImageEvent&)> onComplete) {
    // Held weakly because the download ends after this call returns: where.get() gives null once
    // the group is gone, where the plain reference would dangle.
    WeakRef<Group> where(&parent);
    const std::filesystem::path dir = files.dir(request.dir);
    http.download(request.url, dir, request.fileName,
                  [where, request, onComplete = std::move(onComplete)](const DownloadResult& r) {
                      RemoteImageEvent ev;
                      ev.fileName = request.fileName;
                      ev.dir = request.dir;
                      if (r.isError) {
                          ev.isError = true;
                          ev.errorReason = r.errorReason;
                      } else if (Group* g = where.get()) {
                          // Both sizes must be above zero to be used; 100 x 0 gives the natural
                          // size.
                          ev.target = request.width > 0 && request.height > 0
                                          ? g->newImageRect(request.fileName, request.dir,
                                                            request.width, request.height)
                                          : g->newImage(request.fileName, request.dir);
                      } else {
                          ev.isError = true;
                          ev.errorReason = kParentGone;
                      }
                      if (onComplete) onComplete(ev);
                  });
}

}  // namespace plat
