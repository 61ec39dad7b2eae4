/*
 * Scores a stored picture against its painting in two passes over premultiplied values.
 * ComparePictures first sums squared channel errors for PSNR, then has Blur average five luma
 * planes, from which it takes the mean, variance and covariance of each window for SSIM. No state
 * outlives a call.
 */
#include "engine/pictures/PictureQuality.h"

#include <cmath>
#include <limits>
#include <vector>

namespace eng {

namespace {

// A colour channel premultiplied by its alpha, 0-255.
double Channel(const PictureImage& img, std::size_t pixel, int c)
{
    const std::uint8_t* p = &img.rgba[pixel * 4];
    return p[c] * (p[3] / 255.0);
}

// The weights sum to 1, so luma stays within 0-255, the range c1 and c2 are scaled to.
double Luma(const PictureImage& img, std::size_t pixel)
{
    return 0.299 * Channel(img, pixel, 0) + 0.587 * Channel(img, pixel, 1) + 0.114 * Channel(img, pixel, 2);
}

// The plane blurred by the 11-tap Gaussian, kept only where the whole window fits.
std::vector<double> Blur(const std::vector<double>& in, int w, int h, int& ow, int& oh)
{
    constexpr int kRadius = 5;
    double kernel[2 * kRadius + 1];
    double sum = 0;
    for (int i = -kRadius; i <= kRadius; ++i) sum += kernel[i + kRadius] = std::exp(-(i * i) / (2 * 1.5 * 1.5));
    // Normalised to a sum of 1, so a flat plane keeps its value through the blur.
    for (double& k : kernel) k /= sum;
    // Five pixels go on each side: 64 x 48 becomes 54 x 38. Both sides must be at least 11, which
    // the caller checks.
    ow = w - 2 * kRadius;
    oh = h - 2 * kRadius;
    // The Gaussian separates into a row pass and a column pass, 22 products a pixel instead of
    // 121. rows keeps the full height because the column pass reads 10 rows further down.
    std::vector<double> rows(static_cast<std::size_t>(ow) * h), out(static_cast<std::size_t>(ow) * oh);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < ow; ++x) {
            double v = 0;
            for (int k = 0; k <= 2 * kRadius; ++k) v += kernel[k] * in[static_cast<std::size_t>(y) * w + x + k];
            rows[static_cast<std::size_t>(y) * ow + x] = v;
        }
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            double v = 0;
            for (int k = 0; k <= 2 * kRadius; ++k) v += kernel[k] * rows[static_cast<std::size_t>(y + k) * ow + x];
            out[static_cast<std::size_t>(y) * ow + x] = v;
        }
    return out;
}

}  // namespace

PictureDifference ComparePictures(const PictureImage& painted, const PictureImage& stored)
{
    PictureDifference d;
    if (painted.width != stored.width || painted.height != stored.height || painted.width <= 0 ||
        painted.height <= 0 || painted.rgba.size() != stored.rgba.size())
        return d;
    const int w = painted.width, h = painted.height;
    const std::size_t count = static_cast<std::size_t>(w) * h;

    double squared = 0;
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c) {
            const double e = Channel(painted, i, c) - Channel(stored, i, c);
            squared += e * e;
        }
    const double mse = squared / (3.0 * count);
    // An error of 1 gives about 48.1 dB; the 36 dB floor is an error of about 16.3. Zero is
    // handled apart, as it would divide by zero.
    d.psnr = mse == 0 ? std::numeric_limits<double>::infinity() : 10 * std::log10(255.0 * 255.0 / mse);

    // Too small for one window: alike as far as the error says.
    if (w < 11 || h < 11) {
        // An error of 1 gives 0.5, so reaching the 0.97 floor takes an error below about 0.031.
        d.ssim = mse == 0 ? 1 : 1 / (1 + mse);
        return d;
    }
    std::vector<double> x(count), y(count), xx(count), yy(count), xy(count);
    for (std::size_t i = 0; i < count; ++i) {
        x[i] = Luma(painted, i);
        y[i] = Luma(stored, i);
        xx[i] = x[i] * x[i];
        yy[i] = y[i] * y[i];
        xy[i] = x[i] * y[i];
    }
    int ow = 0, oh = 0;
    const std::vector<double> mx = Blur(x, w, h, ow, oh), my = Blur(y, w, h, ow, oh), sxx = Blur(xx, w, h, ow, oh),
                              syy = Blur(yy, w, h, ow, oh), sxy = Blur(xy, w, h, ow, oh);
    constexpr double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    double total = 0;
    for (std::size_t i = 0; i < mx.size(); ++i) {
        // Variance is the mean of the squares less the square of the mean, and covariance
        // likewise, which is why the products were blurred too.
        const double vx = sxx[i] - mx[i] * mx[i], vy = syy[i] - my[i] * my[i], cov = sxy[i] - mx[i] * my[i];
        // c1 and c2 keep flat black windows from dividing 0 by 0; equal windows give 1.
        total += ((2 * mx[i] * my[i] + c1) * (2 * cov + c2)) /
                 ((mx[i] * mx[i] + my[i] * my[i] + c1) * (vx + vy + c2));
    }
    d.ssim = total / static_cast<double>(mx.size());
    return d;
}

}  // namespace eng
