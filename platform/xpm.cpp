// Small XPM images ("W H colours charsPerPixel", colour lines, rows) for the bitmap controls.
#include <QLabel>
#include <QPixmap>

#include <map>
#include <sstream>

#include "platform/internal.h"

namespace platform {

namespace {
// Read while an XPM is parsed, so a change here leaves images already converted as they are.
Colour transparentColour = 0xC0C0C0;
std::vector<QImage> bitmaps(1);  // handle 0 is no bitmap; no QPixmap before the application

// Takes exactly "#" and six hex digits; named colours and other digit counts fail, and out is then
// left untouched.
bool parseHex(const std::string& hex, Colour& out) {
    if (hex.size() != 7 || hex[0] != '#') return false;
    unsigned v = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char ch = hex[i];
        const int d = ch >= '0' && ch <= '9' ? ch - '0'
                      : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                      : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                               : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<unsigned>(d);
    }
    // The digits come red first: "#4B1900" passes 0x4B, 0x19 and 0x00.
    out = detail::fromRgb(static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF));
    return true;
}
}  // namespace

void setTransparentColor(Colour colour) { transparentColour = colour; }

// An empty result is the sign of failure: any bad header, colour line or row gives an image
// without rows, which createBitmapFromImage turns into handle 0.
XpmImage xpmToImage(const std::vector<std::string>& xpm) {
    XpmImage image;
    if (xpm.empty()) return image;
    int width = 0, height = 0, colours = 0, cpp = 0;
    std::istringstream values(xpm[0]);
    // The last test lets the loops below index xpm without checks: a "16 16 6 1" header needs 1 +
    // 6 + 16 = 23 strings.
    if (!(values >> width >> height >> colours >> cpp) || width <= 0 || height <= 0 || colours <= 0 || cpp <= 0 ||
        xpm.size() < 1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(height))
        return image;

    std::map<std::string, int> index;
    for (int i = 0; i < colours; ++i) {
        const std::string& line = xpm[1 + static_cast<std::size_t>(i)];
        if (line.size() < static_cast<std::size_t>(cpp)) return {};
        const std::string key = line.substr(0, static_cast<std::size_t>(cpp));
        std::istringstream rest(line.substr(static_cast<std::size_t>(cpp)));
        std::string word, value;
        // Pairs for other visuals are skipped until the "c" key. Without one, value stays empty
        // and parseHex rejects it.
        while (rest >> word)
            if (word == "c" && rest >> value) break;
        Colour colour = 0;
        if (value == "None" || value == "none")
            colour = transparentColour;
        else if (!parseHex(value, colour))
            return {};
        // A repeated key takes the later colour; the earlier one keeps its palette place, so
        // indexes already given stay right.
        index[key] = static_cast<int>(image.palette.size());
        image.palette.push_back(colour);
    }
    for (int y = 0; y < height; ++y) {
        const std::string& line = xpm[1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(y)];
        // Too short a row fails here, before substr could start past its end; characters beyond
        // width * cpp are ignored.
        if (line.size() < static_cast<std::size_t>(width * cpp)) return {};
        std::vector<int> row;
        row.reserve(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x) {
            const auto it = index.find(line.substr(static_cast<std::size_t>(x * cpp), static_cast<std::size_t>(cpp)));
            if (it == index.end()) return {};
            row.push_back(it->second);
        }
        image.rows.push_back(std::move(row));
    }
    return image;
}

// The first row sets the width. A ragged row or an index outside the palette gives 0, and nothing
// is stored.
int createBitmapFromImage(const XpmImage& image) {
    if (image.rows.empty() || image.rows[0].empty()) return 0;
    detail::ensureApp();
    const int h = static_cast<int>(image.rows.size()), w = static_cast<int>(image.rows[0].size());
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const auto& row = image.rows[static_cast<std::size_t>(y)];
        if (static_cast<int>(row.size()) != w) return 0;
        for (int x = 0; x < w; ++x) {
            const int i = row[static_cast<std::size_t>(x)];
            if (i < 0 || static_cast<std::size_t>(i) >= image.palette.size()) return 0;
            img.setPixel(x, y, detail::surfacePixel(image.palette[static_cast<std::size_t>(i)]));
        }
    }
    // The handle is the position in this vector, so entries must not be removed or reordered while
    // handles are in use.
    bitmaps.push_back(img);
    return static_cast<int>(bitmaps.size() - 1);
}

void setBitmap(int id, int bitmapHandle) {
    detail::Control* c = detail::live(id);
    // Handle 0 is ignored, so a failed image leaves the control as it was. The class test also
    // guards the cast below: makeWidget gives BITMAP controls a QLabel.
    if (!c || c->controlClass != BITMAP || bitmapHandle <= 0 ||
        static_cast<std::size_t>(bitmapHandle) >= bitmaps.size())
        return;
    static_cast<QLabel*>(c->widget.data())->setPixmap(QPixmap::fromImage(bitmaps[static_cast<std::size_t>(bitmapHandle)]));
}

}  // namespace platform
