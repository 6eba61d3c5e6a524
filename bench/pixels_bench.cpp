// What one frame of drawing costs at the three screen sizes: panels, backdrops, sprites, the
// badges, animation frames and the copying work of a present (its pacing left out).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/saver_state.h"
#include "draw/frame.h"
#include "draw/ramps.h"
#include "draw/sprites.h"
#include "media/bitmaps.h"
#include "media/flic.h"
#include "platform/headless/headless.h"

namespace {

// Appends the low size bytes of value, least significant first: AddLe(&b, 0xAF12, 2) appends 0x12
// then 0xAF, and bits above size bytes are dropped.
void AddLe(std::vector<uint8_t>* bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A bitmap resource image: a header whose only nonzero field is its leading 40, a zeroed 1024-byte
// colour table, then PHOTO_WIDTH x PHOTO_HEIGHT pixel bytes.
std::vector<uint8_t> Photograph() {
    std::vector<uint8_t> bytes;
    AddLe(&bytes, 40, 4);
    bytes.resize(40 + 1024, 0);
    for (int32_t i = 0; i < PHOTO_WIDTH * PHOTO_HEIGHT; ++i) bytes.push_back(static_cast<uint8_t>(i * 31 % 251));
    return bytes;
}

// A chunk as the animation parts here are built: four bytes of length that count the 6-byte head
// itself, two bytes of type, then the data, so 100 data bytes give a length of 106.
std::vector<uint8_t> Chunk(uint16_t type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> bytes;
    AddLe(&bytes, static_cast<uint32_t>(data.size() + 6), 4);
    AddLe(&bytes, type, 2);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// An 800 x 600 animation of one frame holding one chunk.
std::vector<uint8_t> Animation(const std::vector<uint8_t>& chunk) {
    std::vector<uint8_t> body;
    // The frame's head after its size and type: a chunk count of 1, then zeros up to 10 bytes,
    // before the one chunk.
    AddLe(&body, 1, 2);
    body.resize(10, 0);
    body.insert(body.end(), chunk.begin(), chunk.end());
    std::vector<uint8_t> flic;
    AddLe(&flic, 0, 4);
    AddLe(&flic, 0xAF12, 2);
    AddLe(&flic, 1, 2);
    AddLe(&flic, 800, 2);
    AddLe(&flic, 600, 2);
    // Pads the file header to 128 bytes, the offset CreateSaver gives FlicOffset for reading
    // entries.
    flic.resize(128, 0);
    // The single frame, headed as Chunk heads its chunks: a length that includes the 6 head bytes,
    // then the type.
    AddLe(&flic, static_cast<uint32_t>(body.size() + 6), 4);
    AddLe(&flic, 0xF1FA, 2);
    flic.insert(flic.end(), body.begin(), body.end());
    const auto size = static_cast<uint32_t>(flic.size());
    std::memcpy(flic.data(), &size, 4);
    return flic;
}

// A full frame in runs: literal runs of 100 and repeat runs of 100, line by line.
std::vector<uint8_t> ByteRunFrame() {
    std::vector<uint8_t> data;
    for (int y = 0; y < 600; ++y) {
        // Each line opens with one zero byte, then four blocks of 200 pixels each; 4 x 200 = 800
        // is the animation's width, and the 600 lines are its height.
        data.push_back(0);
        for (int x = 0; x < 800; x += 200) {
            // A negative count, -100 stored as byte 156, heads 100 literal bytes; a positive count
            // such as 100 repeats the single byte after it.
            data.push_back(static_cast<uint8_t>(-100));
            for (int i = 0; i < 100; ++i) data.push_back(static_cast<uint8_t>(x + i + y));
            data.push_back(100);
            data.push_back(static_cast<uint8_t>(y));
        }
    }
    return Chunk(FLIC_BYTE_RUN, data);
}

// A delta changing a 200-pixel stretch on every second line, as a moving head would.
std::vector<uint8_t> DeltaFrame() {
    std::vector<uint8_t> data;
    // The number of lines that carry packets: 300, one for every second line of the 600.
    AddLe(&data, 300, 2);
    for (int line = 0; line < 300; ++line) {
        AddLe(&data, 2, 2);  // packets
        data.push_back(200);
        data.push_back(50);  // 50 words: 100 pixels
        for (int i = 0; i < 100; ++i) data.push_back(static_cast<uint8_t>(i + line));
        data.push_back(0);
        data.push_back(static_cast<uint8_t>(-50));  // a pair repeated 50 times
        data.push_back(7);
        data.push_back(8);
        AddLe(&data, 0xFFFF, 2);  // skip a line
    }
    // Drops the skip word written after the 300th line, so the data ends with that line's packets.
    data.resize(data.size() - 2);
    return Chunk(FLIC_DELTA_FLC, data);
}

HostWindow BenchWindow = nullptr;

// A fresh world with a frame of the benchmark's size, its tables and the device contexts.
void SetUpFrame(const benchmark::State& state) {
    // SaverState outlives each benchmark, so the previous run's window DC, frame DIB and palette
    // block are released before ResetSaverState clears the pointers to them.
    if (SaverState.WindowDC && BenchWindow) HostReleaseDC(BenchWindow, SaverState.WindowDC);
    FreeFrameDib(&SaverState.FrameDib);
    std::free(SaverState.LogPalette);
    HeadlessReset();
    ResetSaverState();
    SaverStateRecord& s = SaverState;
    s.FrameWidth = static_cast<int32_t>(state.range(0));
    s.FrameHeight = static_cast<int32_t>(state.range(1));
    s.LogPalette = static_cast<uint8_t*>(std::calloc(1, LOG_PALETTE_BYTES));
    // These are the same two header bytes StartSaver writes into the palette block before
    // BuildLogPalette.
    s.LogPalette[1] = 0x03;
    s.LogPalette[3] = 0x01;
    for (int i = 0; i < 256; ++i) s.MasterPalette[i][0] = s.MasterPalette[i][1] = s.MasterPalette[i][2] = static_cast<uint8_t>(i);
    BuildLogPalette();
    CreateFrameDib(&s.FrameDib);
    InitDrawTables();
    // Every seventh pixel of the ball strip and every fifth pixel of the badge is KEY_COLOUR; the
    // rest take the low byte of their index.
    for (int32_t i = 0; i < BALLANIM_WIDTH * BALLANIM_HEIGHT; ++i) s.BallAnimImage[i] = static_cast<uint8_t>(i % 7 ? i : KEY_COLOUR);
    for (int32_t i = 0; i < BADGE_SIZE * BADGE_SIZE; ++i) s.BadgeImage[i] = static_cast<uint8_t>(i % 5 ? i : KEY_COLOUR);
    for (int32_t i = 0; i < MENU_WIDTH * MENU_HEIGHT; ++i) s.MenuImage[i] = static_cast<uint8_t>(i);
    // The window has the frame's size, so the client, the frame and both DCs agree and the copies
    // start at 0, 0.
    BenchWindow = HeadlessCreateForeignWindow(s.FrameWidth, s.FrameHeight);
    s.ClientWidth = s.FrameWidth;
    s.ClientHeight = s.FrameHeight;
    s.WindowDC = HostGetDC(BenchWindow);
    s.MemoryDC = HostCreateCompatibleDC(s.WindowDC);
    s.FrameBitmap = HostCreateCompatibleBitmap(s.WindowDC, s.FrameWidth, s.FrameHeight);
    s.SavedMemoryBitmap = HostSelectObject(s.MemoryDC, s.FrameBitmap);
    HeadlessAddResource("BITMAP", "ACTION1", Photograph());
}

void FrameSizes(benchmark::internal::Benchmark* b) {
    // Each benchmark runs at 800 x 600, 1920 x 1080 and 3840 x 2160, read back as range(0) and
    // range(1).
    b->Args({800, 600})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}

void BM_FillRampPanelFullFrame(benchmark::State& state) {
    SetUpFrame(state);
    for (auto _ : state) FillRampPanel(0, 0, SaverState.FrameWidth, SaverState.FrameHeight, RampBackdrop);
}
BENCHMARK(BM_FillRampPanelFullFrame)->Apply(FrameSizes);

void BM_LoadBackdropWhole(benchmark::State& state) {
    SetUpFrame(state);
    std::vector<uint8_t> backdrop(static_cast<size_t>(SaverState.FrameWidth) * SaverState.FrameHeight);
    for (auto _ : state) {
        LoadBackdrop(nullptr, backdrop.data(), SaverState.FrameWidth, SaverState.FrameHeight, "ACTION1", 0, 0);
    }
}
BENCHMARK(BM_LoadBackdropWhole)->Apply(FrameSizes);

void BM_LoadBackdropSlice(benchmark::State& state) {
    SetUpFrame(state);
    std::vector<uint8_t> backdrop(static_cast<size_t>(SaverState.FrameWidth) * SaverState.FrameHeight);
    int32_t slice = 0;
    for (auto _ : state) {
        LoadBackdrop(nullptr, backdrop.data(), SaverState.FrameWidth, SaverState.FrameHeight, "ACTION1", slice, 1);
        // Steps the slice number through 0, 1, ... 31 and back to 0, so each iteration asks for a
        // different slice.
        slice = (slice + 1) % 32;
    }
}
BENCHMARK(BM_LoadBackdropSlice)->Apply(FrameSizes);

void BM_DrawBall(benchmark::State& state) {
    SetUpFrame(state);
    int32_t frame = 0;
    for (auto _ : state) {
        DrawBall(300, 200, frame);
        frame = (frame + 1) % 20;
    }
}
BENCHMARK(BM_DrawBall)->Apply(FrameSizes);

void BM_DrawBadgeScaled(benchmark::State& state) {
    SetUpFrame(state);
    const int32_t w = SaverState.FrameWidth, h = SaverState.FrameHeight;
    // Sizes scale with the frame: at 800 x 600 the badge is 104 pixels square at (668, 37), and at
    // 1920 x 1080 it is 249 pixels square at (1603, 68).
    const auto side = static_cast<int32_t>(w * 0.13);
    for (auto _ : state) DrawBadgeScaled(static_cast<int32_t>(w * 0.835), static_cast<int32_t>(h * 0.063), side, side);
}
BENCHMARK(BM_DrawBadgeScaled)->Apply(FrameSizes);

void BM_DrawBadgeTwisted(benchmark::State& state) {
    SetUpFrame(state);
    int32_t start = 0;
    for (auto _ : state) {
        // Centres the 256-pixel badge; start advances by 3 and wraps at 256, so the twist differs
        // on each iteration.
        DrawBadgeTwisted(SaverState.FrameWidth / 2 - 128, SaverState.FrameHeight / 2 - 128, 1, 1, start, 20);
        start = (start + 3) % 256;
    }
}
BENCHMARK(BM_DrawBadgeTwisted)->Apply(FrameSizes);

void PlayOneFrame(benchmark::State& state, const std::vector<uint8_t>& chunk) {
    SetUpFrame(state);
    // The animation is built from the chunk and registered as a resource, so OpenFlic finds it by
    // name.
    HeadlessAddResource("Flic", "BENCHFLIC", Animation(chunk));
    OpenFlic(nullptr, "BENCHFLIC");
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayFlicFrame(128));
        // Reopening starts the animation at its one frame again; the reset, rebuild and reopen run
        // with timing paused, so only PlayFlicFrame is measured.
        state.PauseTiming();
        HeadlessReset();  // the trace lines would pile up
        HeadlessAddResource("Flic", "BENCHFLIC", Animation(chunk));
        OpenFlic(nullptr, "BENCHFLIC");
        state.ResumeTiming();
    }
}

void BM_PlayFlicByteRunFrame(benchmark::State& state) { PlayOneFrame(state, ByteRunFrame()); }
BENCHMARK(BM_PlayFlicByteRunFrame)->Apply(FrameSizes);

void BM_PlayFlicDeltaFrame(benchmark::State& state) { PlayOneFrame(state, DeltaFrame()); }
BENCHMARK(BM_PlayFlicDeltaFrame)->Apply(FrameSizes);

// RefreshFrameBitmap and every row copy of a full dissolve, without its waits.
void BM_RefreshAndPresentCopying(benchmark::State& state) {
    SetUpFrame(state);
    const SaverStateRecord& s = SaverState;
    for (auto _ : state) {
        RefreshFrameBitmap();
        // Copies the memory DC to the window one row at a time in DissolveOrder, each row placed
        // FrameY rows down, with none of the dissolve's waits.
        for (const int32_t row : DissolveOrder) {
            HostBitBlt(s.WindowDC, s.FrameX, s.FrameY + row, s.FrameWidth, 1, s.MemoryDC, 0, row);
        }
    }
}
BENCHMARK(BM_RefreshAndPresentCopying)->Apply(FrameSizes);

void BM_PresentFrameDirect(benchmark::State& state) {
    SetUpFrame(state);
    for (auto _ : state) PresentFrameDirect();
}
BENCHMARK(BM_PresentFrameDirect)->Apply(FrameSizes);

// All the drawing of one attract frame: the backdrop copy, ten balls, the twisted badge and
// the menu bar.
void BM_AttractFrameDrawing(benchmark::State& state) {
    SetUpFrame(state);
    SaverStateRecord& s = SaverState;
    const size_t bytes = static_cast<size_t>(s.FrameWidth) * s.FrameHeight;
    std::vector<uint8_t> backdrop(bytes, 9);
    int32_t step = 0;
    for (auto _ : state) {
        // Each iteration first restores the whole frame from the backdrop and then draws over it.
        std::memcpy(s.FrameBuffer, backdrop.data(), bytes);
        // Ten balls lie on a diagonal, the tenth at (670, 420), each one on its own animation
        // frame.
        for (int32_t i = 0; i < 10; ++i) DrawBall(40 + 70 * i, 60 + 40 * i, (step + i) % 20);
        DrawBadgeTwisted(s.FrameWidth / 2 - 128, s.FrameHeight / 2 - 128, 1, 1, step % 256, 20);
        DrawMenuBar(MENU_BAR_TOP);
        ++step;
    }
}
BENCHMARK(BM_AttractFrameDrawing)->Apply(FrameSizes);

}  // namespace
