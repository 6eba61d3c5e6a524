#include "tools/assets/catalogue.h"

#include "tools/assets/art/art.h"
#ifdef KELVARROW_HAVE_SCENES
#include "tools/assets/scenes/scenes.h"
#endif

const char* const TEXT_RESOURCES[6] = {"QUESTIONDATA", "FIXTURESDATA", "LEAGUERECORDSDATA",
                                       "SCORERSDATA", "MANAGERSDATA", "SQUADDATA"};

std::vector<PictureJob> PictureCatalogue(const std::string&) {
    std::vector<PictureJob> jobs;
    for (int n = 1; n <= 20; ++n) {
        PictureJob job{"ACTION" + std::to_string(n), 800, 600, {}};
#ifdef KELVARROW_HAVE_SCENES
        job.render = [n] { return RenderAction(n); };
#endif
        jobs.push_back(job);
    }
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
    PictureJob penalty{"PENALTY", 320, 240, {}}, staff{"STAFF", 632, 438, {}};
#ifdef KELVARROW_HAVE_SCENES
    penalty.render = RenderPenalty;
    staff.render = RenderStaff;
#endif
    jobs.push_back(penalty);
    jobs.push_back(staff);
    return jobs;
}

std::vector<AnimationJob> AnimationCatalogue(const std::string& textDir) {
    std::vector<AnimationJob> jobs;
    jobs.push_back({"HISTORYFLIC", 740, 460, 7, 1000, [textDir] { return RenderHistory(textDir); }});
    AnimationJob squad{"SQUADFLIC", 310, 400, 25, 1000, {}};
    AnimationJob goal{"GOALFLIC", 320, 240, 36, 70, {}}, save{"SAVEFLIC", 320, 240, 36, 70, {}},
        post{"POSTFLIC", 320, 240, 36, 70, {}};
#ifdef KELVARROW_HAVE_SCENES
    squad.render = RenderSquad;
    goal.render = [] { return RenderKick(KickOutcome::Goal); };
    save.render = [] { return RenderKick(KickOutcome::Save); };
    post.render = [] { return RenderKick(KickOutcome::Post); };
#endif
    jobs.push_back(squad);
    jobs.push_back(goal);
    jobs.push_back(save);
    jobs.push_back(post);
    return jobs;
}
