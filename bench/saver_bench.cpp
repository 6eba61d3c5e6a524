// The running saver's own costs on the headless binding, at the three screen sizes: start-up to
// the first attract frame (window creation, the first paint's loading and sizing, the drawing
// tables and the attract set-up), one real attract step, and one page turn of each page scene. Waits run on the virtual clock, so
// the figures are the processor's work alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/preview.h"
#include "core/saver_state.h"
#include "core/scene_director.h"
#include "platform/headless/headless.h"
#include "scenes/attract.h"
#include "scenes/history.h"
#include "scenes/records.h"
#include "scenes/shop.h"
#include "scenes/squad.h"
#include "shell/shell.h"

namespace {

HostWindow StartSaver(int32_t width, int32_t height) {
    HeadlessReset();
    ResetShellState();
    ResetSaverState();
    ResetAttract();
    ResetPreview();
    const auto folder = std::filesystem::temp_directory_path() / "kelvarrow-bench";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "KELVRSS.INI") << "[KELVR SCREEN SAVER]\nStretch=1\n";
    HeadlessSetProfileDirectory(folder.string());
    HeadlessSetScreenSize(width, height);
    const HostWindowClass windowClass{CLASS_STYLE_SAVER, SaverShellProc, nullptr, 100, STOCK_BLACK_BRUSH,
                                      "WindowsScreenSaverClass"};
    HostRegisterClass(&windowClass);
    HostWindow window = HostCreateWindow(WINDOW_EX_TOPMOST, "WindowsScreenSaverClass", "Screen Saver",
                                         WINDOW_STYLE_FULLSCREEN, 0, 0, width, height, nullptr, nullptr);
    // The director sets up the attract scene and stops, as it does when the saver is told to end.
    SaverState.Running = 0;
    HostMessage paint{window, MSG_PAINT, 0, 0};
    HostDispatchMessage(&paint);
    if (SaverState.DirectorThread) HostWaitThread(SaverState.DirectorThread, 10000);
    SaverState.Running = 1;
    return window;
}

void ScreenSizes(benchmark::internal::Benchmark* b) {
    b->Args({800, 600})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
}

void BM_StartUpToFirstAttractFrame(benchmark::State& state) {
    for (auto _ : state) {
        HostWindow window = StartSaver(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
        state.PauseTiming();
        HostDestroyWindow(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstAttractFrame)->Apply(ScreenSizes)->Iterations(5);

void BM_AttractStep(benchmark::State& state) {
    HostWindow window = StartSaver(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    AttractStep();  // the first frame dissolves; the steps measured go straight out
    for (auto _ : state) AttractStep();
    HostDestroyWindow(window);
}
BENCHMARK(BM_AttractStep)->Apply(ScreenSizes);

// One Space on a page scene entered by hand: the refresh, the page's drawing, the present's
// copies and the next page made ready (the squad's includes its 80 ms ball step).
template <Scene scene, void (*step)(int32_t)>
void BM_PageTurn(benchmark::State& state) {
    HostWindow window = StartSaver(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    SetScene(scene);
    for (auto _ : state) {
        SaverState.SpaceRequest = 1;
        step(0);
    }
    HostDestroyWindow(window);
}
BENCHMARK(BM_PageTurn<SCENE_HISTORY, HistoryStep>)->Name("BM_HistoryPageTurn")->Apply(ScreenSizes);
BENCHMARK(BM_PageTurn<SCENE_SQUAD, SquadStep>)->Name("BM_SquadPageTurn")->Apply(ScreenSizes);
BENCHMARK(BM_PageTurn<SCENE_RECORDS, RecordsStep>)->Name("BM_RecordsPageTurn")->Apply(ScreenSizes);
BENCHMARK(BM_PageTurn<SCENE_SHOP, ShopStep>)->Name("BM_ShopPageTurn")->Apply(ScreenSizes);

}  // namespace
