#include "platform/qt/picture-cache.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/qt/image-decode.h"

namespace plat::qt {

namespace {
std::size_t pixelBytes(QSize size) {
    return size.isValid() ? std::size_t(size.width()) * std::size_t(size.height()) * 4 : 0;
}
}  // namespace

PictureCache::PictureCache(Post post) : post_(std::move(post)) {
    // One worker: decodes stay off the frame's core on a machine of two, and pictures
    // land in the order they were asked for (nearest first).
    pool_.setMaxThreadCount(1);
}

PictureCache::~PictureCache() {
    alive_.reset();
    pool_.waitForDone();
}

void PictureCache::landed(const std::string& key, QImage image, std::size_t reserved) {
    bytes_ -= std::min(bytes_, reserved);
    bytes_ += std::size_t(image.sizeInBytes());
    ++decodes_.decoded;
    if (letGo_.erase(key)) ++decodes_.again;
    entries_[key] = {std::move(image), false, ++tick_};
}

std::optional<QImage> PictureCache::get(const std::string& path, QSize size) {
    const std::string key =
        path + '|' + std::to_string(size.width()) + 'x' + std::to_string(size.height());
    std::unique_lock lock(mutex_);
    if (auto it = entries_.find(key); it != entries_.end()) {
        if (it->second.pending) return std::nullopt;
        it->second.lastUse = ++tick_;
        it->second.handedOut = true;
        return it->second.image;
    }
    if (!post_) {
        lock.unlock();
        QImage image = decodeImage(path, size);
        lock.lock();
        landed(key, image, 0);
        entries_[key].handedOut = true;
        return image;
    }
    const std::size_t reserved = pixelBytes(size);
    bytes_ += reserved;
    entries_[key].pending = true;
    pendingDecodes_.fetch_add(1, std::memory_order_acq_rel);
    pool_.start([this, key, path, size, reserved, alive = std::weak_ptr<int>(alive_)] {
        // Below the frame's thread: on a shared core the frame goes first, the decode
        // takes the time between frames.
        static thread_local const bool lowered = setpriority(PRIO_PROCESS, gettid(), 10) == 0;
        (void)lowered;
        QImage image = decodeImage(path, size);
        {
            std::lock_guard done(mutex_);
            landed(key, std::move(image), reserved);
        }
        post_([this, alive] {
            if (alive.lock() && onDecoded) onDecoded();
        });
        // After the post: whoever sees no decode pending finds the news in the queue.
        pendingDecodes_.fetch_sub(1, std::memory_order_acq_rel);
    });
    return std::nullopt;
}

bool PictureCache::finishPending(int ms) {
    return pool_.waitForDone(ms);
}

void PictureCache::trim(std::size_t budgetBytes) {
    std::lock_guard lock(mutex_);
    if (bytes_ <= budgetBytes) return;
    std::vector<std::pair<std::uint64_t, std::string>> byAge;
    for (const auto& [key, e] : entries_)
        // Detached: only the cache holds the pixels, so dropping them frees memory.
        if (!e.pending && e.image.isDetached()) byAge.emplace_back(e.lastUse, key);
    drop(std::move(byAge), bytes_, budgetBytes * 3 / 4);
}

void PictureCache::trimLetGo(std::size_t spareBytes) {
    std::lock_guard lock(mutex_);
    // Called every frame: the list of victims is made only once there is one.
    const auto isLetGo = [](const Entry& e) { return e.handedOut && e.image.isDetached(); };
    std::size_t held = 0;
    for (const auto& [key, e] : entries_)
        if (isLetGo(e)) held += std::size_t(e.image.sizeInBytes());
    if (held <= spareBytes) return;
    std::vector<std::pair<std::uint64_t, std::string>> letGo;
    for (const auto& [key, e] : entries_)
        if (isLetGo(e)) letGo.emplace_back(e.lastUse, key);
    drop(std::move(letGo), held, spareBytes);
}

void PictureCache::drop(std::vector<std::pair<std::uint64_t, std::string>> victims,
                        std::size_t held, std::size_t goal) {
    std::sort(victims.begin(), victims.end());
    std::vector<QImage> gone;
    for (const auto& [use, key] : victims) {
        if (held <= goal) break;
        auto it = entries_.find(key);
        const auto size = std::size_t(it->second.image.sizeInBytes());
        held -= std::min(held, size);
        bytes_ -= std::min(bytes_, size);
        gone.push_back(std::move(it->second.image));
        entries_.erase(it);
        letGo_.insert(key);
    }
    // A picture's pages go back to the system as it is freed, which takes a while for a
    // large one: the decode worker does it, not the frame that trims.
    if (post_ && !gone.empty()) pool_.start([gone = std::move(gone)] {});
}

std::size_t PictureCache::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

PictureCache::Decodes PictureCache::decodes() const {
    std::lock_guard lock(mutex_);
    return decodes_;
}

}  // namespace plat::qt
