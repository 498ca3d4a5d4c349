// Command line of the colouring-picture maker: builds, checks and previews the pictures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "colour_vision.h"
#include "image_file.h"
#include "pixel_art_maker.h"

namespace fs = std::filesystem;
using namespace glim::pixelart;

namespace {

// Runs one of six commands that build, check or show the colouring pictures, and turns the outcome
// into an exit code: 0 for success, 1 for a failure and 2 for a wrong command line. Building goes
// from an icon through makePixelArt to a saved PNG, which is then checked. The check and vision
// commands read the saved pictures back through forEachPicture, and the two sheet commands collect
// them into rows for drawSheet. The list from lockedItems decides which pictures are expected, so
// a missing file is noticed.
int usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  make_pixelart build ICONS_DIR OUT_DIR [--size N]\n"
                 "      ICONS_DIR/<Kind>/<item>.svg -> OUT_DIR/<category>/<item>.png for every\n"
                 "      item that starts locked, then checks them\n"
                 "  make_pixelart one ICON.svg OUT.png [--size N]\n"
                 "  make_pixelart check OUT_DIR\n"
                 "  make_pixelart sheet OUT_DIR SHEET.png [--scale N]\n"
                 "      contact sheet of every picture, one row per category\n"
                 "  make_pixelart preview SHEET.png PICTURE.png...\n"
                 "  make_pixelart vision OUT_DIR\n"
                 "      the nearest two palette colours of every picture (CIEDE2000), as seen\n"
                 "      normally and with deuteranopia, protanopia and tritanopia; the pictures\n"
                 "      that most need the pattern aid first\n");
    return 2;
}

// The single place that lays out the output folder, so building and reading back agree: category
// 1, item 5 is DIR/1/5.png.
std::string picturePath(const fs::path& dir, const LockedItem& item) {
    return (dir / std::to_string(item.category) / (std::to_string(item.item) + ".png")).string();
}

int paletteSize(const Image& picture) {
    std::vector<ColourKey> keys;
    for (Rgba c : picture.pixels) {
        // The same alpha limit as in gamePalette and checkPixelArt, so the count printed here
        // matches theirs.
        if (c.a < 128) continue;
        ColourKey k = colourKey(c);
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    }
    return static_cast<int>(keys.size());
}

// Prints the problems, if any; true when the picture is fine.
bool report(const std::string& path, const Image& picture) {
    std::vector<std::string> problems = checkPixelArt(picture);
    std::printf("%-32s %2dx%-2d %2d colours%s\n", path.c_str(), picture.width, picture.height,
                paletteSize(picture), problems.empty() ? "" : "  FAIL");
    for (const std::string& p : problems) std::printf("    %s\n", p.c_str());
    return problems.empty();
}

// Takes one icon the whole way and returns true only if the saved picture also passes its checks.
// A picture that fails them stays on disk, where it can be looked at.
bool makeOne(const std::string& iconPath, const std::string& outPath, const MakerOptions& options) {
    std::string error;
    std::optional<Image> icon = loadIcon(iconPath, error);
    if (!icon) {
        std::fprintf(stderr, "cannot read icon %s\n", error.c_str());
        return false;
    }
    Image picture = makePixelArt(*icon, options);
    // makePixelArt returns an empty picture when the icon has no pixel solid enough to give a
    // palette colour.
    if (picture.width == 0) {
        std::fprintf(stderr, "%s: nothing opaque to colour\n", iconPath.c_str());
        return false;
    }
    std::error_code ec;
    // The error code form does not throw, and its result is not looked at: if the folder could not
    // be made, savePng fails next and reports it.
    fs::create_directories(fs::path(outPath).parent_path(), ec);
    if (!savePng(picture, outPath, error)) {
        std::fprintf(stderr, "cannot write %s\n", error.c_str());
        return false;
    }
    return report(outPath, picture);
}

int build(const fs::path& icons, const fs::path& out, const MakerOptions& options) {
    int failures = 0;
    for (const LockedItem& item : lockedItems()) {
        // Icons are filed by kind name and pictures by category number, so category 0, item 3 goes
        // from Dresses/3.svg to 0/3.png.
        fs::path icon = icons / kindFolder(item.category) / (std::to_string(item.item) + ".svg");
        // A failed item is counted and the loop goes on, so one run reports on the full list.
        if (!makeOne(icon.string(), picturePath(out, item), options)) ++failures;
    }
    std::printf("%zu pictures, %d failed\n", lockedItems().size(), failures);
    return failures ? 1 : 0;
}

// Reads every shipped picture in `dir` and hands it on; an unreadable one is reported and
// counted. Returns the count.
int forEachPicture(
    const fs::path& dir,
    const std::function<void(const LockedItem&, const std::string&, const Image&)>& use) {
    int unreadable = 0;
    for (const LockedItem& item : lockedItems()) {
        std::string path = picturePath(dir, item), error;
        std::optional<Image> picture = loadPng(path, error);
        if (!picture) {
            std::printf("%s  FAIL\n    %s\n", path.c_str(), error.c_str());
            ++unreadable;
            continue;
        }
        use(item, path, *picture);
    }
    return unreadable;
}

int check(const fs::path& dir) {
    int failures = 0;
    // The right side of += is evaluated first, so the failures counted inside the callback are
    // already in the total when the unreadable ones are added.
    failures +=
        forEachPicture(dir, [&](const LockedItem&, const std::string& path, const Image& picture) {
            if (!report(path, picture)) ++failures;
        });
    std::printf("%zu pictures, %d failed\n", lockedItems().size(), failures);
    return failures ? 1 : 0;
}

// Blows pictures up without smoothing onto a checkerboard, so clear cells show as clear.
// One row per entry of `rows`; a missing picture leaves its place empty.
int drawSheet(const std::vector<std::vector<std::optional<Image>>>& rows,
              const std::string& outPath, int scale) {
    // Room for the longest allowed side of 48 cells plus a margin of 8 pixels on each edge; at
    // scale 8 a place is 400 pixels square.
    const int cell = 48 * scale + 16;
    // Starts at 1 so the sheet has some width even if no row holds a picture.
    std::size_t columns = 1;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    Image out(static_cast<int>(columns) * cell, static_cast<int>(rows.size()) * cell);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Blue-grey, so white and black cells both stand out from it.
            std::uint8_t v = ((x / 8 + y / 8) % 2) ? 150 : 172;
            out.at(x, y) = {v, static_cast<std::uint8_t>(v + 10), static_cast<std::uint8_t>(v + 30),
                            255};
        }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (!rows[r][c]) continue;
            const Image& p = *rows[r][c];
            // Whole-number enlargement keeps the cells square and equal. At scale 8 a picture of
            // up to 48 cells gets 8, and one of 96 gets 384 / 96 = 4 so that it still fits its
            // place.
            int s = std::min(scale, 48 * scale / std::max(p.width, p.height));
            // Centres the picture by splitting the space left over in its place.
            int ox = static_cast<int>(c) * cell + (cell - p.width * s) / 2;
            int oy = static_cast<int>(r) * cell + (cell - p.height * s) / 2;
            for (int y = 0; y < p.height * s; ++y)
                for (int x = 0; x < p.width * s; ++x) {
                    // Dividing by s repeats each source cell over an s by s block. Cells below
                    // half alpha are skipped and let the checkerboard through.
                    Rgba px = p.at(x / s, y / s);
                    if (px.a >= 128) out.at(ox + x, oy + y) = {px.r, px.g, px.b, 255};
                }
        }
    }
    std::string error;
    if (!savePng(out, outPath, error)) {
        std::fprintf(stderr, "cannot write %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Every locked item's picture, one row per category.
int sheet(const fs::path& dir, const std::string& outPath, int scale) {
    // One row for each category number, 0 to 6, since the category is used directly as the index.
    std::vector<std::vector<std::optional<Image>>> rows(7);
    for (const LockedItem& item : lockedItems()) {
        std::string error;
        // An unreadable picture is stored as an empty entry, so the ones after it keep their
        // columns. It is reported on stderr but does not change the exit code.
        rows[item.category].push_back(loadPng(picturePath(dir, item), error));
        if (!rows[item.category].back()) std::fprintf(stderr, "%s\n", error.c_str());
    }
    return drawSheet(rows, outPath, scale);
}

// The given pictures in one row.
int preview(const std::string& outPath, const std::vector<std::string>& files, int scale) {
    std::vector<std::vector<std::optional<Image>>> rows(1);
    for (const std::string& f : files) {
        std::string error;
        rows[0].push_back(loadPng(f, error));
        if (!rows[0].back()) std::fprintf(stderr, "%s\n", error.c_str());
    }
    return drawSheet(rows, outPath, scale);
}

// Gathers a row for each readable picture, sorts them and prints the table. Only unreadable
// pictures make the command fail; look-alike colours are merely listed.
int vision(const fs::path& dir) {
    struct Row {
        std::string path;
        int colours;
        VisionCheck check;
    };
    std::vector<Row> rows;
    const int failures =
        forEachPicture(dir, [&](const LockedItem& item, const std::string&, const Image& picture) {
            std::vector<Rgba> palette = gamePalette(picture);
            rows.push_back({std::to_string(item.category) + "/" + std::to_string(item.item),
                            static_cast<int>(palette.size()), checkVision(palette)});
        });
    // Smallest worst-case distance first, with ties left in item order. A picture with fewer than
    // two colours has an infinite distance and goes last.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.check.worst().distance < b.check.worst().distance;
    });
    std::printf(
        "Nearest two colours (numbers as on the palette, CIEDE2000); below %.0f they look\n"
        "alike at a glance. Most in need of the pattern aid first.\n\n",
        LookAlike);
    std::printf("%-8s %7s", "picture", "colours");
    for (Vision v : Visions) std::printf("  %-14s", visionName(v));
    std::printf("  %s\n", "look alike with");
    for (const Row& r : rows) {
        std::printf("%-8s %7d", r.path.c_str(), r.colours);
        // The distances are stored in the order of Visions, so these columns line up with the
        // headings printed above. The pair numbers are palette positions, counted from 0.
        for (const NearestPair& n : r.check.nearest) {
            char cell[32];
            std::snprintf(cell, sizeof cell, "%d-%d %5.1f", n.first, n.second, n.distance);
            std::printf("  %-14s", cell);
        }
        std::string alike;
        // Starts at 1 because only the three deficiencies are named in the last column.
        for (std::size_t v = 1; v < Visions.size(); ++v)
            if (r.check.nearest[v].distance < LookAlike)
                alike += (alike.empty() ? "" : ", ") + std::string(visionName(Visions[v]));
        std::printf("  %s\n", alike.empty() ? "-" : alike.c_str());
    }
    std::printf("\n%zu pictures, %d unreadable\n", rows.size(), failures);
    return failures ? 1 : 0;
}

// Reads "--name N" from the arguments after the positional ones.
bool intOption(const std::vector<std::string>& args, std::size_t from, const std::string& name,
               int& value) {
    for (std::size_t i = from; i < args.size(); ++i) {
        // The first match decides. When the option is absent, value keeps its default and the
        // result is true.
        if (args[i] != name) continue;
        if (i + 1 >= args.size()) return false;
        value = std::atoi(args[i + 1].c_str());
        // atoi gives 0 for text that is not a number, so this rejects such text along with zero
        // and negative values.
        return value > 0;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    const std::string& command = args[0];
    MakerOptions options;
    // Three arguments are the command and its two paths, so options are looked for from index 3
    // on.
    if (command == "build" && args.size() >= 3) {
        if (!intOption(args, 3, "--size", options.longestSide)) return usage();
        return build(args[1], args[2], options);
    }
    if (command == "one" && args.size() >= 3) {
        if (!intOption(args, 3, "--size", options.longestSide)) return usage();
        return makeOne(args[1], args[2], options) ? 0 : 1;
    }
    if (command == "check" && args.size() == 2) return check(args[1]);
    if (command == "sheet" && args.size() >= 3) {
        int scale = 8;
        if (!intOption(args, 3, "--scale", scale)) return usage();
        return sheet(args[1], args[2], scale);
    }
    if (command == "vision" && args.size() == 2) return vision(args[1]);
    if (command == "preview" && args.size() >= 3) {
        // Everything after the sheet's name is taken as a picture file, so this command has no
        // options and a fixed scale of 8.
        std::vector<std::string> files(args.begin() + 2, args.end());
        return preview(args[1], files, 8);
    }
    // Reached by an unknown command and by a known one with the wrong number of arguments.
    return usage();
}
