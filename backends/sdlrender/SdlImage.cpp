// Decoding and saving pictures with SDL2_image.
#include "backends/sdlrender/SdlImage.h"
#if QCHEF_LIBPNG
#include "backends/png/PngDecode.h"
#endif

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace backends {

// Turns encoded pictures into tightly packed RGBA bytes and writes such bytes back out as PNG.
// With QCHEF_LIBPNG set, data that starts with the PNG signature goes to decodePngBytes and its
// result is final, with no second try through SDL2_image; everything else goes through
// decodeWithSdlImage, which hands its surface to imageFromSurface. Failures come back as false or
// as an image of zero size.
bool decodeImageBytes(const std::vector<std::uint8_t>& bytes, engine::ImageData& out) {
#if QCHEF_LIBPNG
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) {
        return decodePngBytes(bytes, out);
    }
#endif
    return decodeWithSdlImage(bytes, out);
}

bool decodeWithSdlImage(const std::vector<std::uint8_t>& bytes, engine::ImageData& out) {
    // SDL_RWFromConstMem takes its length as an int, so a larger size would not survive the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        return false;
    }
    // SDL2_image keeps unguarded state of its own (its format loaders'
    // start-up): one picture at a time, whichever thread asks.
    static std::mutex decoding;
    std::unique_lock<std::mutex> lock(decoding);
    // The 1 has IMG_Load_RW close rw, on failure too, so no path here frees it.
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    lock.unlock();
    if (decoded == nullptr) {
        SDL_ClearError();  // the error text is kept per thread: leave none behind
        return false;
    }
    out = imageFromSurface(decoded);
    SDL_FreeSurface(decoded);
    // A failed conversion leaves the size at 0 x 0, which is reported here as false.
    return out.width > 0 && out.height > 0;
}

// The caller keeps ownership of surface; only the converted copy is freed here.
engine::ImageData imageFromSurface(SDL_Surface* surface) {
    engine::ImageData image;
    if (surface == nullptr) {
        return image;
    }
    // RGBA32 is R, G, B, A in memory whatever the byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied singly because pitch may exceed the packed row: 3 pixels take 12 bytes
        // here, whatever padding the surface has.
        std::memcpy(&image.rgba[row * static_cast<std::size_t>(y)],
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool savePng(const engine::ImageData& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() <
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        return false;
    }
    // The surface borrows the image's pixels, so freeing it leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace backends
