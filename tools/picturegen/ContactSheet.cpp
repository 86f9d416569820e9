/*
 * Draws finished pages onto one PNG, nine to a row, each shrunk to a thumbnail with its name and
 * seed count beneath. A page is first copied from its grey bytes into a temporary Cairo surface,
 * which is scaled onto the sheet and released before the next one is made. The two input lists run
 * in parallel, so pages needs an entry for each picture.
 */
#include "ContactSheet.h"

#include <cairo.h>

namespace picturegen {

namespace {

constexpr int kColumns = 9;
constexpr int kThumb = 230;
constexpr int kGap = 12;
constexpr int kLabel = 26;

cairo_surface_t* pageSurface(const Page& page) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageSize, kPageSize);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kPageSize; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < kPageSize; ++x) {
            const std::uint32_t v = page.grey[size_t(y) * kPageSize + x];
            row[x] = (v << 16) | (v << 8) | v;
        }
    }
    // Cairo has to be told that the pixels were written directly, or it may go on using stale
    // content.
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace

bool writeContactSheet(const std::string& path, const std::vector<PictureEntry>& pictures,
                       const std::vector<Page>& pages) {
    // Rounds up so that a part-filled last row still gets its space: 20 pictures give 28 / 9 = 3
    // rows.
    const int rows = int(pictures.size() + kColumns - 1) / kColumns;
    const int cellW = kThumb + kGap, cellH = kThumb + kLabel + kGap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * cellW + kGap,
                                                        rows * cellH + kGap);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.82, 0.84, 0.88);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 17);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const double x = kGap + double(i % kColumns) * cellW;
        const double y = kGap + double(i / kColumns) * cellH;
        cairo_surface_t* thumb = pageSurface(pages[i]);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, double(kThumb) / kPageSize, double(kThumb) / kPageSize);
        cairo_set_source_surface(cr, thumb, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        // Drops the thumbnail scale again, so the label below is placed and sized in sheet pixels.
        cairo_restore(cr);
        cairo_surface_destroy(thumb);
        const std::string label = pictures[i].name + " (" + std::to_string(pages[i].seeds.size()) +
                                  ")" + (pages[i].error.empty() ? "" : " !");
        // A page with an error gets a red label: its red channel rises from 0.1 to 0.8.
        cairo_set_source_rgb(cr, pages[i].error.empty() ? 0.1 : 0.8, 0.1, 0.1);
        cairo_move_to(cr, x + 2, y + kThumb + 19);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace picturegen
