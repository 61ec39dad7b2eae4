// PictureQuality: how far a stored picture is from the picture as painted, for the
// pictures kept lossy. PSNR over the colour channels (premultiplied by alpha, so an
// invisible pixel's colour counts for nothing) and SSIM over their luma with the usual
// 11 x 11 Gaussian window (sigma 1.5, constants of 0.01 and 0.03 of the range).
#pragma once

#include "engine/pictures/Pictures.h"

namespace eng {

struct PictureDifference {
    double psnr = 0;  // dB; infinity when the two are the same
    double ssim = 0;  // 1 when the two are the same
};

// The two pictures must be of one size (a picture of another size compares as
// nothing alike: psnr 0, ssim 0).
PictureDifference ComparePictures(const PictureImage& painted, const PictureImage& stored);

// The least a lossy picture may be, chosen by looking at the scenes side by side at
// every scale: between 36 and 38 dB only the finest paper and wood grain is smoothed,
// the outlines, lanterns and sparkles stay; SSIM stays above 0.98. A scene below it
// is stored finer, or exact. (The map's coloured parchment grain stays under 38 dB at
// any quality, the colour being stored at half resolution.)
inline constexpr double kLossyPsnrFloor = 36.0;
inline constexpr double kLossySsimFloor = 0.97;

}  // namespace eng
