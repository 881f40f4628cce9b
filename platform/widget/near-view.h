#pragma once
// Which parts of a long scrolling list are kept built: a part that comes within
// `buildViews` view heights of the view is made, one beyond `keepViews` is released, and
// one in the band between stays as it is, so a small scroll to and fro at the edge makes
// and releases nothing. The table view's rows and the app's card lists share this rule.
namespace plat {

class NearView {
public:
    enum class Action { Keep, Build, Release };

    // `top`: the content's coordinate at the view's top edge.
    NearView(double top, double viewHeight, double buildViews, double keepViews)
        : buildFrom_(top - buildViews * viewHeight),
          buildTo_(top + viewHeight + buildViews * viewHeight),
          keepFrom_(top - keepViews * viewHeight),
          keepTo_(top + viewHeight + keepViews * viewHeight) {}

    // For the part from y0 to y1 in the content, built or not.
    Action actionFor(double y0, double y1, bool built) const {
        if (built) return y1 < keepFrom_ || y0 > keepTo_ ? Action::Release : Action::Keep;
        return y1 > buildFrom_ && y0 < buildTo_ ? Action::Build : Action::Keep;
    }

private:
    double buildFrom_, buildTo_, keepFrom_, keepTo_;
};

}  // namespace plat
