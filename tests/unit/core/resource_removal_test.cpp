// Every resource the saver carries, one at a time, missing, empty, cut off at half its length or
// holding another resource's bytes: the saver tours every scene for a virtual hour without a
// fault and answers as it does for a missing resource (a debugger line, the picture left empty,
// or, for the squad animation it checks at start, no saver at all). Each run is one tour of
// every scene; KELVARROW_MATRIX_MINUTES=60 makes it a virtual hour of tours (about 3 s a run).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/saver_state.h"
#include "media/flic.h"
#include "media/resource_checks.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"
#include "support/env_number.h"
#include "support/fresh_world.h"

namespace {

enum class Damage { Missing, Empty, Half, Other };

const char* DamageName(Damage damage) {
    switch (damage) {
    case Damage::Missing: return "Missing";
    case Damage::Empty: return "Empty";
    case Damage::Half: return "Half";
    case Damage::Other: return "Other";
    }
    return "";
}

const char* TypeOf(const ResourceRule& rule) {
    return rule.kind == RESOURCE_PICTURE ? "BITMAP" : rule.kind == RESOURCE_ANIMATION ? "Flic" : "TEXTDATA";
}

std::vector<uint8_t> BuiltIn(const ResourceRule& rule) {
    HostResource found = HostFindResource(nullptr, rule.name, TypeOf(rule));
    if (!found) return {};
    const uint8_t* data = HostLockResource(HostLoadResource(nullptr, found));
    return std::vector<uint8_t>(data, data + HostSizeofResource(nullptr, found));
}

// One tour of every scene, keys as a viewer presses them: the attract scene and its menu bar,
// the history and squad pages to their ends, the records and the shop round, then a quick quiz
// answered at a steady pace, Space now and then for the next question.
struct TourKey {
    uint32_t at;
    uint32_t key;
};

std::vector<TourKey> Tour() {
    std::vector<TourKey> keys = {{0, KEY_F1}, {2500, KEY_ESCAPE}, {6000, KEY_F1 + 1}};
    for (uint32_t page = 0; page < 9; ++page) keys.push_back({7500 + 1500 * page, KEY_SPACE});
    keys.push_back({21000, KEY_F1 + 2});
    for (uint32_t page = 0; page < 28; ++page) keys.push_back({22000 + 1000 * page, KEY_SPACE});
    keys.push_back({50000, KEY_F1 + 3});
    for (uint32_t page = 0; page < 5; ++page) keys.push_back({51000 + 1000 * page, KEY_SPACE});
    keys.push_back({56000, KEY_F1 + 4});
    for (uint32_t page = 0; page < 5; ++page) keys.push_back({57000 + 1000 * page, KEY_SPACE});
    keys.push_back({62000, KEY_F6});
    keys.push_back({63500, KEY_A});
    const uint32_t answers[] = {KEY_B, KEY_C, KEY_A, KEY_B, KEY_SPACE};
    for (uint32_t n = 0; n < 110; ++n) keys.push_back({64400 + 900 * n, answers[n % 5]});
    return keys;
}
constexpr uint32_t TOUR_MS = 165000;

// What the start-up check makes of a damaged squad animation: nothing found (no saver), bytes
// that are not an animation (no saver), or an animation cut short, which the saver plays as far
// as it goes.
enum class SquadOutcome { NotFound, NotAnAnimation, Tours };

SquadOutcome SquadOutcomeOf(Damage damage) {
    switch (damage) {
    case Damage::Missing: return SquadOutcome::NotFound;
    case Damage::Empty: return SquadOutcome::NotFound;
    case Damage::Half: return SquadOutcome::Tours;
    case Damage::Other: return SquadOutcome::NotAnAnimation;  // a photograph's bytes
    }
    return SquadOutcome::Tours;
}

class ResourceRemoval : public FreshWorld, public ::testing::WithParamInterface<std::tuple<int32_t, Damage>> {
protected:
    std::vector<TourKey> tour = Tour();
    uint32_t end = 0;

    // A partner of another kind or size: pictures get animations, texts or other pictures.
    const ResourceRule& OtherResource() const {
        return RESOURCE_RULES[(std::get<0>(GetParam()) + 21) % RESOURCE_RULE_COUNT];
    }

    void Drive(uint32_t round, size_t index) {
        const uint32_t at = round * TOUR_MS + tour[index].at;
        if (at >= end) return;
        HeadlessAt(at, [this, round, index] {
            if (HostWindow saver = HeadlessSaverWindow()) HostPostMessage(saver, MSG_KEYDOWN, tour[index].key, 1);
            if (index + 1 < tour.size()) {
                Drive(round, index + 1);
            } else {
                Drive(round + 1, 0);
            }
        });
    }
};

TEST_P(ResourceRemoval, TheSaverToursEveryScene) {
    const ResourceRule& rule = RESOURCE_RULES[std::get<0>(GetParam())];
    const Damage damage = std::get<1>(GetParam());
    const char* type = TypeOf(rule);
    const std::vector<uint8_t> bytes = BuiltIn(rule);
    ASSERT_FALSE(bytes.empty()) << rule.name;
    switch (damage) {
    case Damage::Missing:
        HeadlessHideResource(type, rule.name);
        break;
    case Damage::Empty:
        HeadlessAddResource(type, rule.name, {});
        break;
    case Damage::Half:
        HeadlessAddResource(type, rule.name, std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
        break;
    case Damage::Other: {
        HeadlessAddResource(type, rule.name, BuiltIn(OtherResource()));
        break;
    }
    }

    const uint32_t minutes = EnvNumber("KELVARROW_MATRIX_MINUTES", 0);
    end = minutes ? minutes * 60000u : TOUR_MS;
    // A photograph's side strips show only on a screen wider than 4:3.
    const bool sides = std::string(rule.name).find("SIDES") != std::string::npos;
    HeadlessSetScreenSize(sides ? 480 : 320, 240);
    Drive(0, 0);
    HeadlessAt(end, [] {
        if (HostWindow saver = HeadlessSaverWindow()) HostDestroyWindow(saver);
    });
    const int32_t exitCode = SaverMain(nullptr, nullptr, "/s", 10);
    const std::string debug = HeadlessDebugText();
    EXPECT_FALSE(HeadlessStalled()) << rule.name;
    EXPECT_EQ(HeadlessSaverWindow(), nullptr);

    // The squad animation is checked before the window is made; each damage has one outcome.
    if (std::string(rule.name) == "SQUADFLIC") {
        const SquadOutcome expected = SquadOutcomeOf(damage);
        if (damage == Damage::Other) {
            ASSERT_NE(OtherResource().kind, RESOURCE_ANIMATION) << OtherResource().name;
        }
        switch (expected) {
        case SquadOutcome::NotFound:
        case SquadOutcome::NotAnAnimation:
            EXPECT_LT(HeadlessNow(), end) << "the saver ran with a squad animation it should refuse";
            EXPECT_NE(debug.find(expected == SquadOutcome::NotFound ? FLC_INIT_FAILED : "Not an 'official' .FLC file"),
                      std::string::npos)
                << debug.substr(0, 200);
            break;
        case SquadOutcome::Tours:
            EXPECT_EQ(exitCode, 0);
            EXPECT_GE(HeadlessNow(), end) << "a squad animation cut short still plays what it holds";
            break;
        }
    } else {
        EXPECT_EQ(exitCode, 0) << rule.name;
        EXPECT_GE(HeadlessNow(), end) << rule.name;
    }
    // Pictures loaded at the first paint and the animations every tour plays say when they are missing.
    const std::string name = rule.name;
    const bool alwaysUsed = rule.kind == RESOURCE_PICTURE ? name.rfind("ACTION", 0) != 0
                                                          : name == "SQUADFLIC" || name == "HISTORYFLIC";
    if (damage == Damage::Missing && alwaysUsed) {
        EXPECT_NE(debug.find("\nFindResource failed."), std::string::npos) << rule.name;
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int32_t, Damage>>& info) {
    return std::string(RESOURCE_RULES[std::get<0>(info.param)].name) + DamageName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryResource, ResourceRemoval,
                         ::testing::Combine(::testing::Range(0, RESOURCE_RULE_COUNT),
                                            ::testing::Values(Damage::Missing, Damage::Empty, Damage::Half,
                                                              Damage::Other)),
                         CaseName);

}  // namespace
