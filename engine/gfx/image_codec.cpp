// PNG through libpng's simplified API, JPEG through libjpeg with a longjmp error handler.
#include "engine/gfx/image_codec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <png.h>

#include "engine/core/log.h"

namespace glim::image_codec {

// Decodes PNG and JPEG bytes into RGBA pixels and encodes them back, with the bottom row first in
// memory although both formats store the top row first. The leading bytes choose the decoder. PNG
// work checks the return value of each libpng call, while JPEG work runs inside a setjmp frame
// that libjpeg errors jump back to. Failures are logged and come back as nullopt or an empty
// vector, so callers need no exception handling for a bad file.
bool isPNG(std::span<const std::uint8_t> bytes) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), sig, 8) == 0;
}

// The size test comes first, so a span shorter than three bytes is never indexed.
bool isJPEG(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

namespace {

// Reads in two stages: the header gives the declared size, which is checked, and then the pixels
// are decoded straight into the result. Each exit frees the libpng state, and the message is
// logged before that.
std::optional<Image> decodePNG(std::span<const std::uint8_t> bytes, std::string_view what,
                               int maxSize) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        log::warning("Cannot read PNG {}: {}", what, img.message);
        png_image_free(&img);
        return std::nullopt;
    }
    // Refuse before allocating: a tiny file can declare a gigantic picture.
    if (img.width == 0 || img.height == 0 || img.width > static_cast<png_uint_32>(maxSize) ||
        img.height > static_cast<png_uint_32>(maxSize)) {
        log::warning("PNG {} declares {} x {} pixels; pictures above {} x {} are refused", what,
                     img.width, img.height, maxSize, maxSize);
        png_image_free(&img);
        return std::nullopt;
    }
    // This must follow the header read, which fills in the file's own format, and precede the
    // stride, which is computed from it. libpng then converts palette, grey and 16-bit files to
    // 8-bit RGBA.
    img.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    // Widening before the multiplication keeps the pixel count from being computed in int.
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    // A negative stride makes libpng write the file's top row last, i.e. bottom row first.
    png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(img));
    if (!png_image_finish_read(&img, nullptr, out.pixels.data(), stride, nullptr)) {
        log::warning("Cannot read PNG {}: {}", what, img.message);
        png_image_free(&img);
        return std::nullopt;
    }
    png_image_free(&img);
    return out;
}

// Extends libjpeg's error manager. mgr has to stay the first member, because the callbacks receive
// a pointer to it and cast that back to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    int warnings = 0;
};

// libjpeg requires that this handler never returns, and its default one ends the process. The text
// is formatted before the jump, so the setjmp branch can log it.
void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Negative levels are warnings about damaged data, and the others are trace output, which is
// dropped. Just the first warning is formatted, since later ones often follow from it, but all are
// counted.
void jpegEmitMessage(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    if (level < 0) {
        if (err->warnings++ == 0) (*cinfo->err->format_message)(cinfo, err->message);
    }
}

// Everything libjpeg touches between setjmp and longjmp lives in this struct, so no local of the
// calling frame is left indeterminate by the jump.
struct JpegDecode {
    jpeg_decompress_struct cinfo;
    JpegError err;
    Image out;
    std::vector<std::uint8_t> row;
};

// Returns false after logging and destroying the decompressor. On true, d.out is filled, but
// d.err.warnings still has to be looked at, because damaged data can get this far.
bool runJpegDecode(JpegDecode& d, std::span<const std::uint8_t> bytes, std::string_view what,
                   int maxSize) {
    // The error manager is installed before the decompressor is created, since creation can itself
    // raise an error.
    d.cinfo.err = jpeg_std_error(&d.err.mgr);
    d.err.mgr.error_exit = jpegErrorExit;
    d.err.mgr.emit_message = jpegEmitMessage;
    // setjmp returns 0 on the direct call and 1 when jpegErrorExit jumps here, so this branch
    // handles fatal errors from any libjpeg call below.
    if (setjmp(d.err.jump)) {
        log::warning("Cannot read JPEG {}: {}", what, d.err.message);
        jpeg_destroy_decompress(&d.cinfo);
        return false;
    }
    jpeg_create_decompress(&d.cinfo);
    jpeg_mem_src(&d.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d.cinfo, TRUE);
    // Checked before the output is allocated. A side equal to maxSize passes: with 4096, a 4096 x
    // 10 picture is read and a 4097 x 10 one is refused.
    if (d.cinfo.image_width == 0 || d.cinfo.image_height == 0 ||
        d.cinfo.image_width > static_cast<JDIMENSION>(maxSize) ||
        d.cinfo.image_height > static_cast<JDIMENSION>(maxSize)) {
        log::warning("JPEG {} declares {} x {} pixels; pictures above {} x {} are refused", what,
                     d.cinfo.image_width, d.cinfo.image_height, maxSize, maxSize);
        jpeg_destroy_decompress(&d.cinfo);
        return false;
    }
    // Reading the header sets a default output colour space, so the override belongs between that
    // call and the start of decompression. With RGB, greyscale files also yield three bytes per
    // pixel.
    d.cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.cinfo);
    int w = static_cast<int>(d.cinfo.output_width), h = static_cast<int>(d.cinfo.output_height);
    d.out.width = w;
    d.out.height = h;
    d.out.pixels.resize(static_cast<std::size_t>(w) * h);
    d.row.resize(static_cast<std::size_t>(w) * 3);
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        int fileRow = static_cast<int>(d.cinfo.output_scanline);
        JSAMPROW rowPtr = d.row.data();
        jpeg_read_scanlines(&d.cinfo, &rowPtr, 1);
        // Flips the rows: with h = 4, file row 0 goes to memory row 3 and file row 3 to memory row
        // 0.
        Color32* dst = &d.out.pixels[static_cast<std::size_t>(h - 1 - fileRow) * w];
        for (int x = 0; x < w; ++x)
            dst[x] = {d.row[x * 3], d.row[x * 3 + 1], d.row[x * 3 + 2], 255};
    }
    jpeg_finish_decompress(&d.cinfo);
    jpeg_destroy_decompress(&d.cinfo);
    return true;
}

std::optional<Image> decodeJPEG(std::span<const std::uint8_t> bytes, std::string_view what,
                                int maxSize) {
    // make_unique value-initialises the struct, so cinfo starts zeroed and the warning count at 0.
    auto d = std::make_unique<JpegDecode>();
    if (!runJpegDecode(*d, bytes, what, maxSize)) return std::nullopt;
    // libjpeg fills a cut-off file with grey and only warns; the player would see a broken
    // picture, so treat it as unreadable.
    if (d->err.warnings > 0) {
        log::warning("Cannot read JPEG {}: {}", what, d->err.message);
        return std::nullopt;
    }
    // The explicit move is needed because a member of *d is not moved implicitly on return, and
    // the pixels would be copied.
    return std::move(d->out);
}

}  // namespace

// The content decides the format, not a file name; `what` serves just for the log messages.
std::optional<Image> decode(std::span<const std::uint8_t> bytes, std::string_view what,
                            int maxSize) {
    if (isPNG(bytes)) return decodePNG(bytes, what, maxSize);
    if (isJPEG(bytes)) return decodeJPEG(bytes, what, maxSize);
    log::warning("Cannot read picture {}: not a PNG or JPEG file", what);
    return std::nullopt;
}

// Encodes twice: the first pass measures the compressed size, the second writes into a buffer of
// that size.
std::vector<std::uint8_t> encodePNG(const Color32* pixels, int width, int height) {
    if (width <= 0 || height <= 0) {
        log::warning("Cannot encode an empty picture as PNG");
        return {};
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width);
    img.height = static_cast<png_uint_32>(height);
    img.format = PNG_FORMAT_RGBA;
    // The negative stride makes the last row in memory the first in the file. The pointer passed
    // along still names the start of the buffer, as libpng finds the last row itself.
    png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(img));
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(img, size, 0, pixels, stride, nullptr)) {
        log::warning("Cannot encode PNG: {}", img.message);
        png_image_free(&img);
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, pixels, stride, nullptr)) {
        log::warning("Cannot encode PNG: {}", img.message);
        png_image_free(&img);
        return {};
    }
    png_image_free(&img);
    // size goes in as the capacity and comes back as the number of bytes written, so the vector is
    // trimmed to it.
    out.resize(size);
    return out;
}

namespace {
// Keeps the encoder's state outside the frame that calls setjmp, as JpegDecode does for reading.
struct JpegEncode {
    jpeg_compress_struct cinfo;
    JpegError err;
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    std::vector<std::uint8_t> row;
};

bool runJpegEncode(JpegEncode& e, const Color32* pixels, int width, int height, int quality) {
    e.cinfo.err = jpeg_std_error(&e.err.mgr);
    e.err.mgr.error_exit = jpegErrorExit;
    e.err.mgr.emit_message = jpegEmitMessage;
    if (setjmp(e.err.jump)) {
        log::warning("Cannot encode JPEG: {}", e.err.message);
        jpeg_destroy_compress(&e.cinfo);
        return false;
    }
    jpeg_create_compress(&e.cinfo);
    // With a null pointer and size 0, libjpeg allocates the output itself and enlarges it as
    // needed. mem and memSize describe the complete file once jpeg_finish_compress has run.
    jpeg_mem_dest(&e.cinfo, &e.mem, &e.memSize);
    e.cinfo.image_width = static_cast<JDIMENSION>(width);
    e.cinfo.image_height = static_cast<JDIMENSION>(height);
    // The input layout must be set before jpeg_set_defaults, which picks the file's colour space
    // from it.
    e.cinfo.input_components = 3;
    e.cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&e.cinfo);
    jpeg_set_quality(&e.cinfo, quality, TRUE);
    jpeg_start_compress(&e.cinfo, TRUE);
    e.row.resize(static_cast<std::size_t>(width) * 3);
    while (e.cinfo.next_scanline < e.cinfo.image_height) {
        int fileRow = static_cast<int>(e.cinfo.next_scanline);
        // Mirrors the flip in decoding: file row 0 is taken from memory row height - 1. JPEG has
        // no alpha, so the loop below drops it.
        const Color32* src = pixels + static_cast<std::size_t>(height - 1 - fileRow) * width;
        for (int x = 0; x < width; ++x) {
            e.row[x * 3] = src[x].r;
            e.row[x * 3 + 1] = src[x].g;
            e.row[x * 3 + 2] = src[x].b;
        }
        JSAMPROW rowPtr = e.row.data();
        jpeg_write_scanlines(&e.cinfo, &rowPtr, 1);
    }
    jpeg_finish_compress(&e.cinfo);
    jpeg_destroy_compress(&e.cinfo);
    return true;
}
}  // namespace

std::vector<std::uint8_t> encodeJPEG(const Color32* pixels, int width, int height, int quality) {
    if (width <= 0 || height <= 0) {
        log::warning("Cannot encode an empty picture as JPEG");
        return {};
    }
    // Out-of-range values are pulled in rather than refused: 0 becomes 1 and 250 becomes 100.
    quality = std::clamp(quality, 1, 100);
    auto e = std::make_unique<JpegEncode>();
    bool ok = runJpegEncode(*e, pixels, width, height, quality);
    std::vector<std::uint8_t> out;
    // Copies the bytes into a vector so that the caller never handles memory allocated by libjpeg.
    if (ok && e->mem) out.assign(e->mem, e->mem + e->memSize);
    std::free(e->mem);
    return out;
}

}  // namespace glim::image_codec
