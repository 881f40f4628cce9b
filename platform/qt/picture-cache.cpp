#include "platform/qt/picture-cache.h"

#include <algorithm>
#include <vector>

#include "platform/qt/image-decode.h"

namespace plat::qt {

PictureCache::PictureCache(Post post) : post_(std::move(post)) {
    pool_.setMaxThreadCount(2);
}

PictureCache::~PictureCache() {
    alive_.reset();
    pool_.waitForDone();
}

std::optional<QImage> PictureCache::get(const std::string& path, QSize size) {
    const std::string key =
        path + '|' + std::to_string(size.width()) + 'x' + std::to_string(size.height());
    std::unique_lock lock(mutex_);
    if (auto it = entries_.find(key); it != entries_.end()) {
        if (it->second.pending) return std::nullopt;
        it->second.lastUse = ++tick_;
        return it->second.image;
    }
    if (!post_) {
        lock.unlock();
        QImage image = decodeImage(path, size);
        lock.lock();
        bytes_ += std::size_t(image.sizeInBytes());
        entries_[key] = {image, false, ++tick_};
        return image;
    }
    entries_[key].pending = true;
    pool_.start([this, key, path, size, alive = std::weak_ptr<int>(alive_)] {
        QImage image = decodeImage(path, size);
        {
            std::lock_guard done(mutex_);
            bytes_ += std::size_t(image.sizeInBytes());
            entries_[key] = {std::move(image), false, ++tick_};
        }
        post_([this, alive] {
            if (alive.lock() && onDecoded) onDecoded();
        });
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
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [use, key] : byAge) {
        if (bytes_ <= budgetBytes * 3 / 4) break;
        auto it = entries_.find(key);
        bytes_ -= std::min(bytes_, std::size_t(it->second.image.sizeInBytes()));
        entries_.erase(it);
    }
}

std::size_t PictureCache::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

}  // namespace plat::qt
