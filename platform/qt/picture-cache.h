#pragma once
// Decoded pictures, shared by every object (and every renderer) that draws the same file
// at the same size. With a post function, decoding runs on worker threads and the UI
// thread hears of each finished picture through onDecoded; without one it runs in the
// caller (tests).
#include <QImage>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace plat::qt {

class PictureCache {
public:
    using Post = std::function<void(std::function<void()>)>;

    explicit PictureCache(Post post = {});
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // nullopt while the picture is being decoded; a null image when it cannot be read.
    std::optional<QImage> get(const std::string& path, QSize size);
    // Runs on the UI thread after a picture has been decoded on a worker.
    std::function<void()> onDecoded;
    // Blocks until every started decode has finished (screenshots), or for at most ms
    // when ms >= 0; returns whether they all have.
    bool finishPending(int ms = -1);
    // Decodes started and not yet handed over to the UI thread's queue; cheap to ask
    // every frame, unlike finishPending(0).
    int pendingDecodes() const { return pendingDecodes_.load(std::memory_order_acquire); }
    // Forgets pictures no object holds any more, least recently used first.
    void trim(std::size_t budgetBytes);
    // Keeps at most spareBytes of pictures that were handed out and are held by no object
    // now (what a scroll back would find), the latest used first. A picture that has landed
    // and was not handed out yet is kept: it was asked for ahead.
    void trimLetGo(std::size_t spareBytes);
    // Decoded pictures, and the pixels of those still decoding (counted from the start,
    // so that what is asked for never outgrows the budget once it lands).
    std::size_t bytes() const;

    struct Decodes {
        int decoded = 0;  // pictures decoded
        int again = 0;    // of those, decoded before and let go since
    };
    Decodes decodes() const;

private:
    struct Entry {
        QImage image;
        bool pending = false;
        std::uint64_t lastUse = 0;
        bool handedOut = false;
    };
    void landed(const std::string& key, QImage image, std::size_t reserved);
    // Drops entries, least recently used first, until what the victims hold is within goal.
    void drop(std::vector<std::pair<std::uint64_t, std::string>> victims, std::size_t held,
              std::size_t goal);

    Post post_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> letGo_;  // keys decoded once and trimmed since
    std::size_t bytes_ = 0;
    std::uint64_t tick_ = 0;
    Decodes decodes_;
    std::atomic<int> pendingDecodes_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    QThreadPool pool_;
};

}  // namespace plat::qt
