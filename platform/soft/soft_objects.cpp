// Device contexts and the objects selected into them: which handles are alive, what each DC
// holds, selection with GDI's rules, deletion, palettes, and the window DCs of the bindings.
#include <algorithm>
#include <unordered_map>

#include "platform/soft/soft.h"
#include "platform/soft/soft_gdi.h"

namespace {

// Larger bitmaps are refused rather than risking an allocation that cannot succeed.
constexpr int64_t MAX_BITMAP_PIXELS = int64_t{1} << 26;
// Each side is capped too, but the pixel cap binds first: 32768 x 32768 is far past 1 << 26, while
// 8192 x 8192 is exactly at it.
constexpr int32_t MAX_BITMAP_SIDE = 32768;
constexpr uint16_t LOG_PALETTE_VERSION = 0x300;
constexpr uint16_t MAX_PALETTE_ENTRIES = 1024;

// A DC or object is alive exactly while its handle is a key here, and each handle is the address
// of the object it names. Every field of the maps' values is guarded by lock.
struct Registry {
    std::mutex lock;
    std::unordered_map<HostDC, std::unique_ptr<SoftDC>> dcs;
    std::unordered_map<HostObject, std::shared_ptr<SoftObject>> objects;
    // What a fresh DC holds, as in GDI: a 1 x 1 bitmap, the system font, the default palette.
    std::shared_ptr<SoftObject> stockBitmap;
    std::shared_ptr<SoftObject> stockFont;
    std::shared_ptr<SoftObject> stockPalette;

    // The stock objects are registered like any other, so SoftFindObject finds them, and flagged
    // stock so that Select, Unselect and HostDeleteObject leave them alone. The stock font carries
    // no SoftFont; the text code loads a default one in its place.
    Registry() {
        stockBitmap = SoftNewObject(SoftKind::Bitmap, SoftNewSurface(1, 1));
        stockFont = SoftNewObject(SoftKind::Font);
        stockPalette = SoftNewObject(SoftKind::Palette);
        for (const auto& stock : {stockBitmap, stockFont, stockPalette}) {
            stock->stock = true;
            objects[Handle(stock.get())] = stock;
        }
    }

    static HostObject Handle(SoftObject* object) { return reinterpret_cast<HostObject>(object); }
};

// Never destroyed: another thread may still draw while the process ends.
Registry& TheRegistry() {
    // Built on the first call; a function-local static is initialised once even when threads race
    // to it.
    static Registry* registry = new Registry;
    return *registry;
}

// The registry lock must be held. The handle is the SoftDC's address, which does not change when
// the unique_ptr moves into the map. The caller sets the bitmap or the surface; the font and
// palette start as the stock ones.
HostDC AddDC(std::unique_ptr<SoftDC> dc) {
    Registry& r = TheRegistry();
    const HostDC handle = reinterpret_cast<HostDC>(dc.get());
    dc->font = r.stockFont;
    dc->palette = r.stockPalette;
    r.dcs[handle] = std::move(dc);
    return handle;
}

// Undoes Select: a bitmap forgets its DC, and a font or palette drops one from its count. Null and
// stock objects are skipped, so a stock object's count stays 0 however many DCs hold it.
void Unselect(const std::shared_ptr<SoftObject>& object) {
    if (!object || object->stock) return;
    if (object->kind == SoftKind::Bitmap) {
        object->selectedInto = nullptr;
    } else {
        --object->selections;
    }
}

void Select(const std::shared_ptr<SoftObject>& object, HostDC dc) {
    if (object->stock) return;
    if (object->kind == SoftKind::Bitmap) {
        object->selectedInto = dc;
    } else {
        ++object->selections;
    }
}

// The registry lock must be held. Selections are released before the erase, so the objects this DC
// held can be deleted afterwards; erasing destroys the SoftDC and drops its references.
void RemoveDC(HostDC handle) {
    Registry& r = TheRegistry();
    auto it = r.dcs.find(handle);
    if (it == r.dcs.end()) return;
    SoftDC& dc = *it->second;
    Unselect(dc.bitmap);
    Unselect(dc.font);
    Unselect(dc.palette);
    r.dcs.erase(it);
}

// Returns the handle of what the slot held before, as SelectObject does, and previous keeps that
// object alive through the swap. Unselect runs before Select, so selecting the same font again
// leaves its count unchanged: 1 goes to 0 and back to 1.
HostObject SwapInto(std::shared_ptr<SoftObject>* slot, const std::shared_ptr<SoftObject>& object, HostDC dc) {
    std::shared_ptr<SoftObject> previous = *slot;
    Unselect(previous);
    Select(object, dc);
    *slot = object;
    return reinterpret_cast<HostObject>(previous.get());
}

// Swaps the red and blue bytes between 0x00RRGGBB and COLORREF's 0x00BBGGRR: 0x00112233 becomes
// 0x00332211.
uint32_t RgbToColourRef(uint32_t rgb) { return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16; }

}  // namespace

// ---- shared with the other software DC files ----

std::mutex& SoftRegistryLock() { return TheRegistry().lock; }

SoftDC* SoftFindDC(HostDC dc) {
    Registry& r = TheRegistry();
    auto it = r.dcs.find(dc);
    return it == r.dcs.end() ? nullptr : it->second.get();
}

std::shared_ptr<SoftObject> SoftFindObject(HostObject object) {
    Registry& r = TheRegistry();
    auto it = r.objects.find(object);
    return it == r.objects.end() ? nullptr : it->second;
}

// The registry lock must be held; the handle is the object's address, so it is unique while the
// object stays registered.
HostObject SoftAddObject(std::shared_ptr<SoftObject> object) {
    const HostObject handle = reinterpret_cast<HostObject>(object.get());
    TheRegistry().objects[handle] = std::move(object);
    return handle;
}

// A shared_ptr is returned so that the surface stays usable after the lock is released, even if
// the DC is deleted meanwhile. A memory DC always holds a bitmap, at least the stock one, so
// bitmap is not null here.
std::shared_ptr<SoftSurface> SoftTargetOf(HostDC handle) {
    std::lock_guard<std::mutex> lock(SoftRegistryLock());
    const SoftDC* dc = SoftFindDC(handle);
    if (!dc) return nullptr;
    return dc->window ? dc->surface : dc->bitmap->surface;
}

std::shared_ptr<SoftSurface> SoftNewSurface(int32_t width, int32_t height) {
    auto surface = std::make_shared<SoftSurface>();
    surface->width = width;
    surface->height = height;
    // Every pixel starts black (0).
    surface->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return surface;
}

void SoftIndicesToPixels(const uint8_t* __restrict in, uint32_t* __restrict out, size_t count,
                         const uint32_t* colours) {
    for (size_t i = 0; i < count; ++i) out[i] = colours[in[i]];
}

// As many indices are read as there are pixels, so pendingIndices must hold width x height entries
// whenever pending is set.
void SoftSettle(SoftSurface& surface) {
    if (!surface.pending) return;
    SoftIndicesToPixels(surface.pendingIndices.data(), surface.pixels.data(), surface.pixels.size(),
                        surface.pendingColours.data());
    surface.pending = false;
}

namespace {

// Two areas this close are shown as one: the pixels between them cost less than another update.
constexpr int64_t NEAR_PIXELS = 64 * 64;

// Rectangles are half-open: {0,0,10,10} covers 100 pixels.
int64_t AreaOf(const HostRect& r) { return int64_t{r.right - r.left} * (r.bottom - r.top); }

HostRect Union(const HostRect& a, const HostRect& b) {
    return HostRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
}

// How many more pixels showing a and b as one would cost.
int64_t MergeCost(const HostRect& a, const HostRect& b) { return AreaOf(Union(a, b)) - AreaOf(a) - AreaOf(b); }

// The last area is moved into slot i; the order of the areas is not kept.
void RemoveArea(SoftSurface& surface, int32_t i) { surface.dirty[i] = surface.dirty[--surface.dirtyCount]; }

}  // namespace

// The area is clipped to the surface first; one that lies wholly outside or is empty changes
// nothing and does not call onDirty.
void SoftMarkDirty(SoftSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, surface.width);
    bottom = std::min(bottom, surface.height);
    if (right <= left || bottom <= top) return;
    // onDirty fires only for the first area after SoftTakeDirty empties the list, so the driver
    // hears once per batch.
    const bool wasClean = surface.dirtyCount == 0;
    HostRect added{left, top, right, bottom};
    // Takes in every area it is near, and with no room left the one that costs least to join.
    for (bool merged = true; merged;) {
        merged = false;
        int32_t cheapest = -1;
        for (int32_t i = 0; i < surface.dirtyCount; ++i) {
            const int64_t cost = MergeCost(added, surface.dirty[i]);
            // The first near area is joined at once, even if a later one would be cheaper.
            if (cost <= NEAR_PIXELS) {
                cheapest = i;
                break;
            }
            // A join is forced only when the table is full; then every area is a candidate, the
            // cheapest is kept, and cheapest cannot stay -1.
            if (surface.dirtyCount == SOFT_DIRTY_AREAS &&
                (cheapest < 0 || cost < MergeCost(added, surface.dirty[cheapest]))) {
                cheapest = i;
            }
        }
        if (cheapest >= 0) {
            added = Union(added, surface.dirty[cheapest]);
            RemoveArea(surface, cheapest);
            merged = true;
        }
    }
    // There is room here: a full table always lost an area in the loop above.
    surface.dirty[surface.dirtyCount++] = added;
    if (wasClean && surface.onDirty) surface.onDirty(surface.onDirtyContext);
}

// ---- device contexts ----

HostDC HostCreateCompatibleDC(HostDC dc) {
    std::lock_guard<std::mutex> lock(SoftRegistryLock());
    // A null dc asks for a DC with no parent, as in GDI; a non-null handle that is not alive
    // fails.
    if (dc && !SoftFindDC(dc)) return nullptr;
    auto created = std::make_unique<SoftDC>();
    created->bitmap = TheRegistry().stockBitmap;
    return AddDC(std::move(created));
}

void HostDeleteDC(HostDC dc) {
    std::lock_guard<std::mutex> lock(SoftRegistryLock());
    const SoftDC* found = SoftFindDC(dc);
    if (found && !found->window) RemoveDC(dc);  // a window's DC goes with its window
}

// The pixels are allocated before the registry lock is taken, so a large allocation does not hold
// up other threads. The dc only has to be alive; the new bitmap is not selected into it.
HostObject HostCreateCompatibleBitmap(HostDC dc, int32_t width, int32_t height) {
    if (width < 0 || height < 0 || width > MAX_BITMAP_SIDE || height > MAX_BITMAP_SIDE ||
        int64_t{width} * height > MAX_BITMAP_PIXELS) {
        return nullptr;
    }
    // GDI's answer to an empty size is a 1 x 1 bitmap.
    if (width == 0 || height == 0) width = height = 1;
    std::shared_ptr<SoftSurface> surface = SoftNewSurface(width, height);
    std::lock_guard<std::mutex> lock(SoftRegistryLock());
    if (!SoftFindDC(dc)) return nullptr;
    return SoftAddObject(SoftNewObject(SoftKind::Bitmap, std::move(surface)));
}

HostObject HostSelectObject(HostDC dc, HostObject object) {
    std::lock_guard<std::mutex> lock(SoftRegistryLock());
    SoftDC* target = SoftFindDC(dc);
    std::shared_ptr<SoftObject> selected = SoftFindObject(object);
    if (!target || !selected) return nullptr;
    switch (selected->kind) {
    case SoftKind::Bitmap:
        // Only memory DCs hold bitmaps, and a bitmap sits in one DC at a time.
        if (target->window) return nullptr;
        // Selecting the bitmap the DC already holds changes nothing and returns its own handle.
        if (target->bitmap == selected) return object;
        // Stock bitmaps are never marked with selectedInto, so the stock one may sit in many DCs
        // at once.
        if (!selected->stock && selected->selectedInto) return nullptr;
        return SwapInto(&target->bitmap, selected, dc);
    case SoftKind::Font:
        return SwapInto(&target->font, selected, dc);
    case SoftKind::Palette:
        return nullptr;  // palettes go through HostSelectPalette
    }
    return nullptr;
}

int HostDeleteObject(HostObject object) {
    std::lock_guard<std::mutex> lock(SoftRegistryLock());
    std::shared_ptr<SoftObject> found = SoftFindObject(object);
    if (!found) return 0;
    if (found->stock) return 1;  // stock objects need no deleting
    // An object still selected into a DC stays alive, so the DC never draws with a freed one.
    if (found->selectedInto || found->selections > 0) return 0;
    // This drops the registry's reference; a shared_ptr copy taken earlier keeps the object until
    // that copy is released.
    TheRegistry().objects.erase(object);
    return 1;
}

// ---- palettes: kept with the DC; true-colour surfaces map nothing through them ----

HostObject HostCreatePalette(const void* logPalette) {
    // The buffer is read as a LOGPALETTE in little-endian order: a 16-bit version, a 16-bit count,
    // then count 4-byte entries that are copied unchanged. It must hold 4 + 4 x count bytes.
    if (!logPalette) return nullptr;
    const auto* bytes = static_cast<const uint8_t*>(logPalette);
    const uint16_t version = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    const uint16_t count = static_cast<uint16_t>(bytes[2] | bytes[3] << 8);
    if (version != LOG_PALETTE_VERSION || count == 0 || count > MAX_PALETTE_ENTRIES) return nullptr;
    auto palette = SoftNewObject(SoftKind::Palette);
    palette->entries.resize(count);
    for (uint16_t i = 0; i < count; ++i) std::copy_n(bytes + 4 + 4 * i, 4, palette->entries[i].begin());
    std::lock_guard<std::mutex> lock(SoftRegistryLock());
    return SoftAddObject(std::move(palette));
}

// The background flag is ignored; the palette is kept on the DC and counted as selected.
HostObject HostSelectPalette(HostDC dc, HostObject palette, int /*background*/) {
    std::lock_guard<std::mutex> lock(SoftRegistryLock());
    SoftDC* target = SoftFindDC(dc);
    std::shared_ptr<SoftObject> selected = SoftFindObject(palette);
    if (!target || !selected || selected->kind != SoftKind::Palette) return nullptr;
    return SwapInto(&target->palette, selected, dc);
}

// A true-colour surface has no system palette to map entries into.
uint32_t HostRealizePalette(HostDC) { return 0; }

// ---- text attributes: the background is always transparent and the alignment top-left ----

void HostSetTextColor(HostDC dc, uint32_t colour) {
    std::lock_guard<std::mutex> lock(SoftRegistryLock());
    // Only the low 24 bits (0x00BBGGRR) are kept, and an unknown DC is ignored.
    if (SoftDC* target = SoftFindDC(dc)) target->textColour = colour & 0xFFFFFF;
}

void HostSetBkModeTransparent(HostDC) {}
void HostSetTextAlignTopLeft(HostDC) {}

// ---- what the bindings need ----

HostDC SoftCreateWindowDC(int32_t width, int32_t height, void (*onDirty)(void* context), void* context) {
    // Zero or negative sizes fail, as do sizes past the pixel cap. The surface is built before the
    // registry lock is taken.
    if (width <= 0 || height <= 0 || int64_t{width} * height > MAX_BITMAP_PIXELS) return nullptr;
    auto created = std::make_unique<SoftDC>();
    created->window = true;
    created->surface = SoftNewSurface(width, height);
    // The callback lives on the surface, so it runs on whichever thread writes, with the surface
    // lock held.
    created->surface->onDirty = onDirty;
    created->surface->onDirtyContext = context;
    std::lock_guard<std::mutex> lock(SoftRegistryLock());
    return AddDC(std::move(created));
}

// Only window DCs are removed here and HostDeleteDC removes only the others, so each kind has its
// own deleting call.
void SoftDeleteWindowDC(HostDC dc) {
    std::lock_guard<std::mutex> lock(SoftRegistryLock());
    const SoftDC* found = SoftFindDC(dc);
    if (found && found->window) RemoveDC(dc);
}

int SoftDCSize(HostDC dc, int32_t* width, int32_t* height) {
    const std::shared_ptr<SoftSurface> surface = SoftTargetOf(dc);
    if (!surface) return 0;
    *width = surface->width;
    *height = surface->height;
    return 1;
}

// Any pending frame is settled first, so the read is current. The result is a COLORREF, and 0 for
// a bad handle or a point off the surface.
uint32_t SoftGetPixel(HostDC dc, int32_t x, int32_t y) {
    const std::shared_ptr<SoftSurface> surface = SoftTargetOf(dc);
    if (!surface) return 0;
    std::lock_guard<std::mutex> lock(surface->lock);
    SoftSettle(*surface);
    if (x < 0 || y < 0 || x >= surface->width || y >= surface->height) return 0;
    return RgbToColourRef(surface->pixels[static_cast<size_t>(y) * surface->width + x]);
}

// Each dirty area is copied into the caller's buffer at the same coordinates: row y starts y x
// pitch bytes into pixels, so the buffer must cover the whole surface. The count of areas taken is
// returned and the list emptied, so the next write calls onDirty again.
int SoftTakeDirty(HostDC dc, HostRect areas[SOFT_DIRTY_AREAS], void* pixels, int32_t pitch) {
    const std::shared_ptr<SoftSurface> surface = SoftTargetOf(dc);
    if (!surface) return 0;
    std::lock_guard<std::mutex> lock(surface->lock);
    const int32_t taken = surface->dirtyCount;
    for (int32_t i = 0; i < taken; ++i) {
        const HostRect& area = surface->dirty[i];
        const auto count = static_cast<size_t>(area.right - area.left);
        for (int32_t y = area.top; y < area.bottom; ++y) {
            const size_t offset = static_cast<size_t>(y) * surface->width + area.left;
            auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch) +
                        area.left;
            if (surface->pending) {
                // Straight from the 8-bit picture: the surface's own pixels wait until needed.
                SoftIndicesToPixels(surface->pendingIndices.data() + offset, out, count, surface->pendingColours.data());
            } else {
                std::copy_n(surface->pixels.data() + offset, count, out);
            }
        }
        areas[i] = area;
    }
    surface->dirtyCount = 0;
    return taken;
}

// Any existing area joins the whole-surface area at a negative cost, so this leaves a single area
// that covers everything.
void SoftMarkAllDirty(HostDC dc) {
    const std::shared_ptr<SoftSurface> surface = SoftTargetOf(dc);
    if (!surface) return;
    std::lock_guard<std::mutex> lock(surface->lock);
    SoftMarkDirty(*surface, 0, 0, surface->width, surface->height);
}
