#pragma once
// The page counter of a paged list: raised before every request and set back to 0
// before a refresh's, so a refresh asks for page 1 again. A failed answer puts it back
// on the last page that arrived: the list keeps what it shows, and the next pull or
// "CARREGAR MAIS" asks again for what did not come.
namespace vq {

class PageCounter {
public:
    // The page to ask for next.
    int next(bool reset) {
        if (reset) page_ = 0;
        return ++page_;
    }
    void arrived(bool result) {
        if (result)
            shown_ = page_;
        else
            page_ = shown_;
    }
    // The page last asked for.
    int page() const { return page_; }

private:
    int page_ = 0;
    int shown_ = 0;  // the last page that arrived
};

}  // namespace vq
