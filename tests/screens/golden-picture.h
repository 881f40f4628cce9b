#pragma once
// Golden pictures of the screen tour: a screenshot is reduced to a small picture (half a
// pixel per content unit) and compared with the one kept in the repository. Anti-aliasing
// and text hinting move single pixels and thin edges; a moved, missing or recoloured element
// changes a solid patch. Only solid patches count.
#include <filesystem>
#include <string>

#include <QImage>

namespace vq::test {

// A pixel differs when one of its channels is off by more than this (of 255).
inline constexpr int kChannelTolerance = 48;
// A differing pixel is part of a patch when this many of the 3 x 3 around it differ.
inline constexpr int kPatchNeighbours = 7;
// More patch pixels than this is a mismatch.
inline constexpr int kPatchPixelsAllowed = 2;

// The screenshot averaged over blocks of factor x factor pixels (exact, so the same on
// every run).
QImage reducePicture(const QImage& shot, int factor);

struct PictureDiff {
    bool sameSize = true;
    int differing = 0;  // pixels off by more than the tolerance
    int patch = 0;      // of those, the ones inside a solid patch
    QImage difference;  // the golden faded, differing pixels orange, patches red
    bool matches() const { return sameSize && patch <= kPatchPixelsAllowed; }
};
PictureDiff comparePictures(const QImage& actual, const QImage& golden);

// Compares the screenshot `full`, read from `shot`, reduced, with `golden`. On a mismatch
// writes NAME.actual.png and NAME.difference.png beside the shot and returns what differs; ""
// on a match. With rewrite set (VQ_REWRITE_GOLDENS=1, tools/rewrite-goldens) writes the golden
// instead.
std::string checkGolden(const QImage& full, const std::filesystem::path& shot,
                        const std::filesystem::path& golden, int factor, bool rewrite);

// Whether the goldens are being rewritten on purpose.
bool rewritingGoldens();

}  // namespace vq::test
