/*
 * Encodes a GIF through giflib into the caller's string. The constructor writes the screen
 * description, the shared colour map and the looping extension; put then adds one image at a time,
 * and close ends the stream. When a giflib step fails in the constructor or put, the handle is
 * dropped and later calls return false. giflib holds the string's address, so the string must
 * outlive the writer.
 */
#include "film/GifWriter.h"

#include <algorithm>

#include "film/FilmPalette.h"

namespace film {

namespace {

// giflib calls this for its output; returning the full length reports that everything was written.
int appendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(bytes), std::size_t(length));
    return length;
}

}  // namespace

// Closing can still append bytes to the string, and its error is dropped here; call close() to
// learn the result.
void GifWriter::Closer::operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
}

GifWriter::GifWriter(std::string& out, int side, const std::vector<std::uint32_t>& colours) {
    int error = 0;
    m_gif.reset(EGifOpen(&out, appendBytes, &error));
    if (!m_gif) return;
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    if (!map) {
        fail();
        return;
    }
    for (int i = 0; i < 256; ++i) {
        // Entries beyond the given colours, including the transparent index, are padded with white
        // because a GIF colour map's size is a power of two.
        const std::uint32_t rgb = i < int(colours.size()) ? colours[std::size_t(i)] : 0xFFFFFF;
        map->Colors[i] = {GifByteType(rgb >> 16), GifByteType(rgb >> 8), GifByteType(rgb)};
    }
    // Selects GIF89a, which the extensions need; it must come before the screen description, which
    // writes the header.
    EGifSetGifVersion(m_gif.get(), true);
    const bool described = EGifPutScreenDesc(m_gif.get(), side, side, 8, 0, map) == GIF_OK;
    // The map can be freed at once because giflib keeps its own copy.
    GifFreeMapObject(map);
    static const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loopForever[] = {1, 0, 0};
    if (!described || EGifPutExtensionLeader(m_gif.get(), APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(m_gif.get(), sizeof app, app) != GIF_OK ||
        EGifPutExtensionBlock(m_gif.get(), sizeof loopForever, loopForever) != GIF_OK ||
        EGifPutExtensionTrailer(m_gif.get()) != GIF_OK)
        fail();
}

bool GifWriter::put(const GifFrame& frame, int delayCentiseconds) {
    if (!m_gif) return false;
    GraphicsControlBlock control{};
    // Leaves the earlier image in place, so transparent pixels in this frame show what was there
    // before.
    control.DisposalMode = DISPOSE_DO_NOT;
    // A shorter delay is lengthened to 2, which also makes the film that much longer.
    control.DelayTime = std::max(delayCentiseconds, 2);
    control.TransparentColor = FilmPalette::transparentIndex;
    GifByteType extension[4];
    const auto length = EGifGCBToExtension(&control, extension);
    // The control block applies to the image that follows it, so it is written first.
    if (EGifPutExtension(m_gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK ||
        EGifPutImageDesc(m_gif.get(), frame.rect.x, frame.rect.y, frame.rect.width,
                         frame.rect.height, false, nullptr) != GIF_OK)
        return fail();
    // giflib takes the rows as they lie, one call for the whole rectangle.
    auto* indices = const_cast<GifPixelType*>(frame.indices.data());
    // `indices` must hold at least width × height entries.
    if (EGifPutLine(m_gif.get(), indices, frame.rect.width * frame.rect.height) != GIF_OK)
        return fail();
    return true;
}

// release() gives up the handle first, so the Closer can't close it again; a second call returns
// false.
bool GifWriter::close() {
    if (!m_gif) return false;
    int error = 0;
    return EGifCloseFile(m_gif.release(), &error) == GIF_OK;
}

// Closes the encoder through the Closer, and returns false so that put can return its result
// directly.
bool GifWriter::fail() {
    m_gif.reset();
    return false;
}

}  // namespace film
