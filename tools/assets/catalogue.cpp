/*
 * Lists each picture and animation to build, pairing a resource name and size with the painter
 * that renders it. Painters that take an argument are wrapped in lambdas that capture it by value,
 * so each job carries its own action number or text folder. The sizes match the canvases the shown
 * painters make, such as 672 by 151 for QUIZBANNER and 412 by 60 for QUIZTYPE's three 20-pixel
 * strips.
 */
#include "tools/assets/catalogue.h"

#include "tools/assets/art/art.h"
#include "tools/assets/scenes/scenes.h"

const char* const TEXT_RESOURCES[6] = {"QUESTIONDATA", "FIXTURESDATA", "LEAGUERECORDSDATA",
                                       "SCORERSDATA", "MANAGERSDATA", "SQUADDATA"};

std::vector<PictureJob> PictureCatalogue() {
    std::vector<PictureJob> jobs;
    for (int32_t n = 1; n <= ACTION_COUNT; ++n)
        jobs.push_back({"ACTION" + std::to_string(n), ACTION_WIDTH, ACTION_HEIGHT, [n] { return RenderAction(n); }});
    jobs.push_back({"BADGE", 256, 256, RenderBadge});
    jobs.push_back({"BALLANIM", 1600, 80, RenderBallAnim});
    jobs.push_back({"ESCMESS", 368, 24, RenderEscMess});
    jobs.push_back({"MENU", 800, 71, RenderMenu});
    jobs.push_back({"QUIZBANNER", 672, 151, RenderQuizBanner});
    jobs.push_back({"QUIZTYPE", 412, 60, RenderQuizType});
    jobs.push_back({"SHOPPIC", 700, 416, RenderShopPic});
    jobs.push_back({"MERCH", 700, 416, RenderMerch});
    jobs.push_back({"MERCH2", 700, 416, RenderMerch2});
    jobs.push_back({"SHOPINFO", 700, 416, RenderShopInfo});
    jobs.push_back({"PENALTY", PENALTY_WIDTH, PENALTY_HEIGHT, RenderPenalty, Dither::Ordered});
    jobs.push_back({"STAFF", STAFF_WIDTH, STAFF_HEIGHT, RenderStaff});
    for (int32_t n = 1; n <= ACTION_COUNT; ++n) {
        // Only actions with sides get a SIDES job, twice the side width, and these jobs leave the
        // palette unchanged.
        if (ActionHasSides(n))
            jobs.push_back({"ACTION" + std::to_string(n) + "SIDES", 2 * ACTION_SIDE_WIDTH, ACTION_HEIGHT,
                            [n] { return RenderActionSides(n); }, Dither::Diffused, false});
    }
    return jobs;
}

std::vector<AnimationJob> AnimationCatalogue(const std::string& textDir) {
    std::vector<AnimationJob> jobs;
    jobs.push_back({"HISTORYFLIC", 740, 460, 7, 1000, [textDir] { return RenderHistory(textDir); }});
    jobs.push_back({"SQUADFLIC", PORTRAIT_WIDTH, PORTRAIT_HEIGHT, SQUAD_SIZE, 1000, [textDir] { return RenderSquad(textDir); }});
    // Kick animations advance every 70 ms; the history and squad animations hold each frame for
    // 1000.
    jobs.push_back({"GOALFLIC", PENALTY_WIDTH, PENALTY_HEIGHT, KICK_FRAMES, 70,
                    [] { return RenderKick(KickOutcome::Goal); }});
    jobs.push_back({"SAVEFLIC", PENALTY_WIDTH, PENALTY_HEIGHT, KICK_FRAMES, 70,
                    [] { return RenderKick(KickOutcome::Save); }});
    jobs.push_back({"POSTFLIC", PENALTY_WIDTH, PENALTY_HEIGHT, KICK_FRAMES, 70,
                    [] { return RenderKick(KickOutcome::Post); }});
    return jobs;
}
