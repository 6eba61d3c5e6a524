/*
 * Scene switching: SetScene clears every pending key request, stores the new scene with ScenePage
 * at 0, then runs that scene's set-up, which draws its first page. StepScene reads CurrentScene
 * and advances the scene now showing by one step.
 */
#include "scenes/scenes.h"

#include "scenes/attract.h"
#include "scenes/history.h"
#include "scenes/quiz.h"
#include "scenes/records.h"
#include "scenes/shop.h"
#include "scenes/squad.h"

namespace {

void EnterScene(Scene scene) {
    SaverStateRecord& s = SaverState;
    // Cleared before the set-up runs, so a key pressed in the old scene cannot turn the new
    // scene's first page.
    for (auto& request : s.SceneRequest) request = 0;
    for (auto& answer : s.AnswerRequest) answer = 0;
    s.EscRequest = 0;
    s.SpaceRequest = 0;
    s.CurrentScene = static_cast<int32_t>(scene);
    s.ScenePage = 0;
}

}  // namespace

void SetScene(Scene scene) {
    EnterScene(scene);
    switch (scene) {
    case SCENE_ATTRACT:
        SetUpAttract();
        break;
    case SCENE_HISTORY:
        SetUpHistory();
        break;
    case SCENE_SQUAD:
        SetUpSquad();
        break;
    case SCENE_RECORDS:
        SetUpRecords();
        break;
    case SCENE_SHOP:
        SetUpShop();
        break;
    case SCENE_QUIZ:
        SetUpQuiz();
        break;
    default:
        break;
    }
}

// An unknown scene value does nothing. Records and shop are stepped with first 0, so they return
// at once unless Space was requested.
void StepScene() {
    switch (static_cast<Scene>(SaverState.CurrentScene.load())) {
    case SCENE_ATTRACT:
        AttractStep();
        break;
    case SCENE_HISTORY:
        HistoryStep(0);
        break;
    case SCENE_SQUAD:
        SquadStep(0);
        break;
    case SCENE_RECORDS:
        RecordsStep(0);
        break;
    case SCENE_SHOP:
        ShopStep(0);
        break;
    case SCENE_QUIZ:
        QuizStep();
        break;
    default:
        break;
    }
}
