// Pixels between DCs: block copies, and 8-bit device-independent bitmaps converted through
// their own colour tables, as bitmaps (CreateDIBitmap) or straight onto a DC (SetDIBitsToDevice).
#include <algorithm>
#include <cstring>

#include "platform/soft/soft_gdi.h"

namespace {

constexpr uint32_t INFO_HEADER_SIZE = 40;
constexpr uint16_t DIB_BITS = 8;
constexpr uint32_t DIB_UNCOMPRESSED = 0;
constexpr int32_t MAX_DIB_SIDE = 32768;

template <typename T>
T ReadAt(const uint8_t* bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// One axis of a copy: n items from source start s to destination start d, both limited to
// [0, sourceSize) and [0, destSize). Returns the first and one-past-last item index that fit.
struct Span {
    int64_t first;
    int64_t last;
};

Span Clip(int64_t d, int64_t s, int64_t n, int64_t destSize, int64_t sourceSize) {
    const int64_t first = std::max<int64_t>({0, -d, -s});
    const int64_t last = std::min<int64_t>({n, destSize - d, sourceSize - s});
    return Span{first, std::max(first, last)};
}

}  // namespace

int SoftReadDibInfo(const void* bitmapInfo, SoftDibInfo* info) {
    if (!bitmapInfo) return 0;
    const auto* bytes = static_cast<const uint8_t*>(bitmapInfo);
    const uint32_t headerSize = ReadAt<uint32_t>(bytes, 0);
    const int32_t width = ReadAt<int32_t>(bytes, 4);
    const int32_t height = ReadAt<int32_t>(bytes, 8);
    const uint16_t bitCount = ReadAt<uint16_t>(bytes, 14);
    const uint32_t compression = ReadAt<uint32_t>(bytes, 16);
    const uint32_t coloursUsed = ReadAt<uint32_t>(bytes, 32);
    if (headerSize < INFO_HEADER_SIZE || bitCount != DIB_BITS || compression != DIB_UNCOMPRESSED) return 0;
    if (width <= 0 || width > MAX_DIB_SIDE || height == 0 || height < -MAX_DIB_SIDE || height > MAX_DIB_SIDE) return 0;

    info->width = width;
    info->height = height < 0 ? -height : height;
    info->topDown = height < 0;
    info->stride = (width + 3) / 4 * 4;
    // An 8-bit table has at most 256 entries; indices past the table's end stay black.
    const uint32_t count = coloursUsed == 0 || coloursUsed > 256 ? 256 : coloursUsed;
    info->colours.fill(0);
    const uint8_t* table = bytes + headerSize;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = table + 4 * i;
        info->colours[i] = uint32_t{entry[2]} << 16 | uint32_t{entry[1]} << 8 | entry[0];
    }
    return 1;
}

HostObject HostCreateDIBitmap(HostDC dc, const void* bitmapInfo, const uint8_t* bits) {
    SoftDibInfo dib;
    if (!SoftReadDibInfo(bitmapInfo, &dib)) return nullptr;
    std::shared_ptr<SoftSurface> surface = SoftNewSurface(dib.width, dib.height);
    if (bits) {
        for (int64_t y = 0; y < dib.height; ++y) {
            const int64_t memoryRow = dib.topDown ? y : dib.height - 1 - y;
            SoftIndicesToPixels(bits + memoryRow * dib.stride, surface->pixels.data() + y * dib.width,
                                static_cast<size_t>(dib.width), dib.colours.data());
        }
    }
    std::lock_guard<std::mutex> lock(SoftRegistryLock());
    if (!SoftFindDC(dc)) return nullptr;
    return SoftAddObject(SoftNewObject(SoftKind::Bitmap, std::move(surface)));
}

int HostBitBlt(HostDC dest, int32_t x, int32_t y, int32_t width, int32_t height, HostDC source, int32_t sourceX,
               int32_t sourceY) {
    if (width < 0 || height < 0) return 0;
    const std::shared_ptr<SoftSurface> to = SoftTargetOf(dest);
    const std::shared_ptr<SoftSurface> from = SoftTargetOf(source);
    if (!to || !from) return 0;

    std::unique_lock<std::mutex> lockTo(to->lock, std::defer_lock);
    std::unique_lock<std::mutex> lockFrom(from->lock, std::defer_lock);
    if (to == from) {
        lockTo.lock();
    } else {
        std::lock(lockTo, lockFrom);
    }
    SoftSettle(*to);
    SoftSettle(*from);
    // Pixels whose source or destination lies outside its surface are not copied.
    const Span columns = Clip(x, sourceX, width, to->width, from->width);
    const Span rows = Clip(y, sourceY, height, to->height, from->height);
    const int64_t count = columns.last - columns.first;
    if (count == 0 || rows.last == rows.first) return 1;

    // A copy within one surface may overlap itself: take the source rows first.
    std::vector<uint32_t> staged;
    if (to == from) staged.resize(static_cast<size_t>(count * (rows.last - rows.first)));
    for (int64_t r = rows.first; r < rows.last; ++r) {
        const uint32_t* in = from->pixels.data() + (sourceY + r) * from->width + sourceX + columns.first;
        if (to == from) {
            std::copy_n(in, count, staged.data() + (r - rows.first) * count);
        } else {
            std::copy_n(in, count, to->pixels.data() + (y + r) * to->width + x + columns.first);
        }
    }
    if (to == from) {
        for (int64_t r = rows.first; r < rows.last; ++r) {
            std::copy_n(staged.data() + (r - rows.first) * count, count,
                        to->pixels.data() + (y + r) * to->width + x + columns.first);
        }
    }
    SoftMarkDirty(*to, static_cast<int32_t>(x + columns.first), static_cast<int32_t>(y + rows.first),
                  static_cast<int32_t>(x + columns.last), static_cast<int32_t>(y + rows.last));
    return 1;
}

// The bits hold `scanLines` rows of the image starting at scan line `startScan`. Source
// coordinates count from the image's bottom edge, as GDI counts them for both row orders: the
// source rectangle's top row lies startScan + scanLines - (sourceY + height) rows below the top
// of the rows given. Returns the number of rows given that belong to the image.
int HostSetDIBitsToDevice(HostDC dc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                          int32_t sourceY, int32_t startScan, int32_t scanLines, const uint8_t* bits,
                          const void* bitmapInfo) {
    SoftDibInfo dib;
    if (!bits || width < 0 || height < 0 || scanLines <= 0 || !SoftReadDibInfo(bitmapInfo, &dib)) return 0;
    int64_t lines = scanLines;
    if (dib.topDown) {
        lines = std::min<int64_t>(lines, dib.height);
    } else {
        if (startScan < 0 || startScan >= dib.height) return 0;
        lines = std::min<int64_t>(lines, dib.height - startScan);
    }
    const std::shared_ptr<SoftSurface> surface = SoftTargetOf(dc);
    if (!surface) return 0;

    const int64_t bandTop = int64_t{startScan} + lines - (int64_t{sourceY} + height);
    std::lock_guard<std::mutex> lock(surface->lock);
    // Clip against the rows given, the image's width and the destination together.
    const Span columns = Clip(x, sourceX, width, surface->width, dib.width);
    const Span rows = Clip(y, bandTop, height, surface->height, lines);
    const int64_t count = columns.last - columns.first;
    // A picture over the whole surface is kept as it is, 8 bits a pixel, until it is needed.
    if (x == 0 && y == 0 && columns.first == 0 && count == surface->width && rows.first == 0 &&
        rows.last == surface->height) {
        surface->pendingIndices.resize(surface->pixels.size());
        for (int64_t r = 0; r < rows.last; ++r) {
            const int64_t bandRow = bandTop + r;
            const int64_t memoryRow = dib.topDown ? bandRow : lines - 1 - bandRow;
            std::copy_n(bits + memoryRow * dib.stride + sourceX, count, surface->pendingIndices.data() + r * count);
        }
        surface->pendingColours = dib.colours;
        surface->pending = true;
        SoftMarkDirty(*surface, 0, 0, surface->width, surface->height);
        return static_cast<int>(lines);
    }
    SoftSettle(*surface);
    for (int64_t r = rows.first; r < rows.last; ++r) {
        const int64_t bandRow = bandTop + r;
        const int64_t memoryRow = dib.topDown ? bandRow : lines - 1 - bandRow;
        SoftIndicesToPixels(bits + memoryRow * dib.stride + sourceX + columns.first,
                            surface->pixels.data() + (y + r) * surface->width + x + columns.first,
                            static_cast<size_t>(count), dib.colours.data());
    }
    if (columns.last > columns.first) {
        SoftMarkDirty(*surface, static_cast<int32_t>(x + columns.first), static_cast<int32_t>(y + rows.first),
                      static_cast<int32_t>(x + columns.last), static_cast<int32_t>(y + rows.last));
    }
    return static_cast<int>(lines);
}
