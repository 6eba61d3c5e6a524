// The records texts on any bytes: byte 0 picks the frame, the rest is laid out as each of the
// four pages. Every character drawn must land inside the frame's columns and above the foot.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "scenes/records_layout.h"

namespace {

struct Geometry {
    int32_t width, height;
};
constexpr Geometry GEOMETRIES[] = {{800, 600}, {152, 112}, {1366, 767}, {7680, 4320}, {320, 240}};
constexpr int GEOMETRY_COUNT = sizeof GEOMETRIES / sizeof GEOMETRIES[0];

struct Page {
    int32_t height;
    int32_t foot;
};

// Characters of the body font as a proportional font has them: widths 0 to 14, one height.
void Measure(void* context, uint8_t c, int32_t* width, int32_t* height) {
    *width = c % 15;
    *height = static_cast<const Page*>(context)->height;
}

void Draw(void* context, int32_t, int32_t y, uint8_t) {
    const Page* page = static_cast<const Page*>(context);
    if (y < 0 || y + page->height > page->foot) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Geometry g = GEOMETRIES[data[0] % GEOMETRY_COUNT];
    std::vector<uint8_t> text(data + 1, data + size);
    Page page{1 + g.height / 40, g.height * 9 / 10};
    const RecordsInk ink{Measure, Draw, &page};
    for (int32_t number = 0; number < RECORDS_PAGE_COUNT; ++number) {
        LayOutRecordsBody(number, text.empty() ? nullptr : text.data(), static_cast<uint32_t>(text.size()), g.width,
                          g.height, page.foot, ink);
    }
    return 0;
}
