// PNG decoding with libpng's reader over a memory buffer.
#include "backends/png/PngDecode.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace backends {
namespace {

// Borrows the caller's buffer. `at` never passes `bytes->size()`, so the subtraction in readBytes
// cannot wrap.
struct Reader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at;
};

void readBytes(png_structp png, png_bytep into, png_size_t length) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // Compares with what is left: with 100 bytes and `at` at 90, a request for 12 exceeds 10 and
    // fails. png_error does not return, so the copy below never runs past the end.
    if (length > r->bytes->size() - r->at) {
        png_error(png, "truncated");
    }
    std::memcpy(into, r->bytes->data() + r->at, length);
    r->at += length;
}

void quiet(png_structp /*png*/, png_const_charp /*message*/) {}

// libpng's own error handler prints a line before it jumps back; the game
// says once, its own way, that the picture does not decode.
[[noreturn]] void fail(png_structp png, png_const_charp /*message*/) {
    // libpng requires that an error handler not return; the 1 makes setjmp in decodePngBytes yield
    // nonzero and take its cleanup branch.
    png_longjmp(png, 1);
}

}  // namespace

bool decodePngBytes(const std::vector<std::uint8_t>& bytes, engine::ImageData& out) {
    // The size test comes first because png_sig_cmp reads eight bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, quiet);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    Reader reader{&bytes, 0};
    // Kept outside the setjmp scope: libpng's errors long-jump back here.
    std::vector<png_bytep> rows;
    engine::ImageData image;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readBytes);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // Bounds both sides before they size the pixel buffer.
    if (w == 0 || h == 0 || w > static_cast<png_uint_32>(engine::kPictureMaxSide) ||
        h > static_cast<png_uint_32>(engine::kPictureMaxSide)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    const int type = png_get_color_type(png, info);
    // The transforms requested from here on must precede png_read_update_info, which applies them
    // to the row layout; together they give four bytes per pixel.
    png_set_strip_16(png);
    png_set_packing(png);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
    }
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // opaque where there is no alpha
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) {
        // For a 3 x 2 picture the buffer holds 24 bytes and row 1 starts at byte 12.
        rows[y] = image.rgba.data() + static_cast<std::size_t>(y) * w * 4;
    }
    png_read_image(png, rows.data());
    // Reads the chunks after the pixels, so a file cut off there still fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // Assigned only on success; every failure leaves the caller's `out` untouched.
    out = std::move(image);
    return true;
}

}  // namespace backends
