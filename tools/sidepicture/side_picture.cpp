#include "side_picture.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace sidepicture {
namespace {

struct Color {
    double r, g, b;
};

Color mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

    template <typename Paint>
    void each(Paint paint) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) at(x, y) = paint(x + 0.5, y + 0.5);
    }

    // Paints the part of the box that the shape covers. Edge pixels are blended by the share of
    // a 4 x 4 grid of sample points inside the shape: hard stair-stepped edges would ring
    // visibly once the picture is JPEG-compressed.
    template <typename Inside, typename Paint>
    void fill(int x0, int y0, int x1, int y1, Inside inside, Paint paint, double opacity = 1.0) {
        constexpr int kGrid = 4;
        for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) {
                int hits = 0;
                for (int sy = 0; sy < kGrid; ++sy)
                    for (int sx = 0; sx < kGrid; ++sx)
                        hits += inside(x + (sx + 0.5) / kGrid, y + (sy + 0.5) / kGrid);
                if (hits == 0) continue;
                const double cover = opacity * hits / (kGrid * kGrid);
                at(x, y) = mix(at(x, y), paint(x + 0.5, y + 0.5), cover);
            }
        }
    }

    Image toImage() const {
        Image image{width_, height_, {}};
        image.rgb.reserve(pixels_.size() * 3);
        for (const Color& c : pixels_)
            for (double v : {c.r, c.g, c.b}) image.rgb.push_back(std::uint8_t(std::clamp(std::lround(v), 0L, 255L)));
        return image;
    }

private:
    Color& at(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }

    int width_, height_;
    std::vector<Color> pixels_;
};

// The emblem is centred on this column line, so the left and right halves mirror each other
// pixel for pixel (pixel x and pixel kWidth - 1 - x).
constexpr double kCentreX = kWidth / 2.0;

// A heraldic shield: straight sides down to 42 % of its height, then curving in to a point,
// under a gently arched top.
struct Shield {
    double halfWidth, top, height;

    bool operator()(double x, double y) const {
        const double u = (x - kCentreX) / halfWidth;
        const double v = (y - top) / height;
        if (std::abs(u) > 1 || v > 1 || v < 0.05 * u * u) return false;
        if (v <= 0.42) return true;
        const double t = (v - 0.42) / 0.58;
        return std::abs(u) <= 1 - t * t;
    }
    Shield inset(double side, double top_, double bottom) const {
        return {halfWidth - side, top + top_, height - top_ - bottom};
    }
};

struct RoundedBox {
    double x0, y0, x1, y1, radius;

    bool operator()(double x, double y) const {
        const double dx = std::max({x0 + radius - x, 0.0, x - (x1 - radius)});
        const double dy = std::max({y0 + radius - y, 0.0, y - (y1 - radius)});
        return dx * dx + dy * dy <= radius * radius;
    }
};

auto solid(Color c) {
    return [c](double, double) { return c; };
}
auto vertical(Color top, Color bottom, double y0, double y1) {
    return [=](double, double y) { return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0, 1.0)); };
}

// 5 x 7 capitals, one string per row, for the only word the picture writes.
struct Glyph {
    char letter;
    std::array<const char*, 7> rows;
};
constexpr std::array<Glyph, 6> kFont{{
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
}};

const Glyph& glyph(char letter) {
    return *std::find_if(kFont.begin(), kFont.end(), [letter](const Glyph& g) { return g.letter == letter; });
}

void writeWord(Canvas& canvas, const char* word, int top, int scale, int gap, Color color) {
    const int count = int(std::char_traits<char>::length(word));
    const int width = count * 5 * scale + (count - 1) * gap;
    int left = (kWidth - width) / 2;
    for (const char* c = word; *c; ++c, left += 5 * scale + gap) {
        const Glyph& g = glyph(*c);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g.rows[row][col] == '#') {
                    const int x = left + col * scale, y = top + row * scale;
                    canvas.fill(x, y, x + scale, y + scale, [](double, double) { return true; }, solid(color));
                }
    }
}

}  // namespace

Image draw() {
    Canvas canvas(kWidth, kHeight);

    // Night-blue panel, lighter at the top, with a soft glow behind the emblem that stays
    // clear of the outer columns.
    const Color skyTop{38, 94, 162}, skyBottom{8, 24, 56}, glow{78, 140, 210};
    const double glowX = kCentreX, glowY = 112, glowRadius = 100;
    canvas.each([&](double x, double y) {
        const Color base = mix(skyTop, skyBottom, y / kHeight);
        const double d = std::hypot(x - glowX, y - glowY) / glowRadius;
        return d < 1 ? mix(base, glow, 0.5 * (1 - d) * (1 - d)) : base;
    });

    const Shield shield{64, 36, 156};
    const Shield shadow{shield.halfWidth, shield.top + 5, shield.height};
    canvas.fill(0, 0, kWidth, kHeight, shadow, solid({4, 12, 30}), 0.45);
    canvas.fill(0, 0, kWidth, kHeight, shield, vertical({236, 241, 248}, {160, 176, 198}, 36, 192));
    const Shield field = shield.inset(6, 6, 9);
    canvas.fill(0, 0, kWidth, kHeight, field, vertical({52, 114, 190}, {18, 52, 110}, 42, 183));

    // The control panel: a display with its status bar, and a 3 x 4 keypad.
    const int keyW = 16, keyH = 11, keyGap = 5, keysLeft = 78, displayTop = 58;
    const int keysRight = keysLeft + 3 * keyW + 2 * keyGap;
    canvas.fill(0, 0, kWidth, kHeight, RoundedBox{keysLeft + 0.0, displayTop + 0.0, keysRight + 0.0, displayTop + 12.0, 3},
                solid({12, 28, 46}));
    canvas.fill(0, 0, kWidth, kHeight, RoundedBox{kCentreX - 15, displayTop + 4.0, kCentreX + 15, displayTop + 8.0, 2},
                solid({84, 222, 124}));
    const int keysTop = displayTop + 20;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            const double x = keysLeft + col * (keyW + keyGap), y = keysTop + row * (keyH + keyGap);
            canvas.fill(0, 0, kWidth, kHeight, RoundedBox{x, y, x + keyW, y + keyH, 2.5},
                        vertical({240, 244, 250}, {196, 208, 226}, y, y + keyH));
        }
    }

    // The name, with a rule under it.
    const Color ink{244, 247, 252};
    const int scale = 4, gap = 4;
    writeWord(canvas, "HOLMAR", kTextTop, scale, gap, ink);
    const int ruleWidth = 6 * 5 * scale + 5 * gap, ruleTop = kTextTop + 7 * scale + 10;
    canvas.fill((kWidth - ruleWidth) / 2, ruleTop, (kWidth + ruleWidth) / 2, ruleTop + 2,
                [](double, double) { return true; }, solid({118, 160, 212}));

    return canvas.toImage();
}

std::string toPpm(const Image& image) {
    std::string out = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    out.append(image.rgb.begin(), image.rgb.end());
    return out;
}

// The square around the shield. Its side is a whole multiple of the icon sizes in use, so each
// icon pixel covers the same number of columns and the icon stays as symmetric as the picture
// (column x mirrors column 213 - x).
constexpr int kShieldSide = 160, kShieldLeft = (kWidth - kShieldSide) / 2, kShieldTop = 40;

Image icon(const Image& picture, int size) {
    Image out{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 3)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Box filter: the mean of the source pixels this icon pixel covers.
            const int x0 = kShieldLeft + x * kShieldSide / size, x1 = kShieldLeft + (x + 1) * kShieldSide / size;
            const int y0 = kShieldTop + y * kShieldSide / size, y1 = kShieldTop + (y + 1) * kShieldSide / size;
            unsigned sum[3] = {0, 0, 0}, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx, ++n)
                    for (int c = 0; c < 3; ++c) sum[c] += picture.at(sx, sy)[c];
            for (int c = 0; c < 3; ++c) out.rgb[(std::size_t(y) * size + x) * 3 + c] = std::uint8_t(sum[c] / n);
        }
    return out;
}

std::string toIco(const Image& image) {
    std::string ico;
    auto put16 = [&](unsigned v) { ico += char(v & 0xFF); ico += char(v >> 8 & 0xFF); };
    auto put32 = [&](unsigned v) { put16(v & 0xFFFF); put16(v >> 16); };
    const unsigned w = unsigned(image.width), h = unsigned(image.height);
    const unsigned maskRow = ((w + 31) / 32) * 4;
    const unsigned bitmapSize = 40 + w * h * 4 + maskRow * h;
    put16(0), put16(1), put16(1);                  // icon directory: one image
    ico += char(w), ico += char(h), ico += '\0', ico += '\0';
    put16(1), put16(32), put32(bitmapSize), put32(6 + 16);
    put32(40), put32(w), put32(h * 2), put16(1), put16(32);  // the bitmap header counts colour and mask
    put32(0), put32(w * h * 4), put32(0), put32(0), put32(0), put32(0);
    for (int y = int(h) - 1; y >= 0; --y)          // bottom-up rows, BGRA, opaque
        for (unsigned x = 0; x < w; ++x) {
            const std::uint8_t* p = image.at(int(x), y);
            ico += char(p[2]), ico += char(p[1]), ico += char(p[0]), ico += char(0xFF);
        }
    ico.append(std::size_t(maskRow) * h, '\0');   // AND mask: every pixel shown
    return ico;
}

}  // namespace sidepicture
