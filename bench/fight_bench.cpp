// The fight as the player sees it, driven by the self-play (finger events only): the game starts
// at the first fight level of the default list (the 4th; the stored record is set before start),
// the laboratory is played through, then frames are measured while the two fighters trade hits
// (taps three times a second, super hits when their buttons glow, hit effects from the pools).
//   BM_FightFrameHeadless   CPU time of one fight frame on the headless backend
//   BM_FightFrameRendered   one rendered fight frame at 540x960, e.g.
//                           LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen ./fight_bench
#include "SelfPlayGame.hpp"

#include "engine/core/GameObject.hpp"
#include "game/fight/Fighter.hpp"
#include "game/fight/FightingStage.hpp"

using namespace splice;

namespace {

// Frames measured per run: five seconds of one fight, well inside its length.
constexpr int kFightFrames = 300;

// The first fight's laboratory, its hints already seen and two super-hit morphs owned.
constexpr const char* kFirstFightPrefs = R"({
      "items": "{\"m_Version\":\"0.1.0\",\"m_Value\":[{\"name\":\"Frog\",\"isNew\":false},{\"name\":\"Cheetah\",\"isNew\":false},{\"name\":\"Duck\",\"isNew\":false},{\"name\":\"Gecko\",\"isNew\":true},{\"name\":\"Bird\",\"isNew\":true},{\"name\":\"Shark\",\"isNew\":true},{\"name\":\"Gorilla\",\"isNew\":true},{\"name\":\"Crab\",\"isNew\":true}]}",
      "level": "{\"m_Version\":\"0.1.0\",\"m_Value\":4}",
      "tutorials": "{\"m_Version\":\"0.1.0\",\"m_Value\":{\"swipeIngredientsShowed\":true,\"tapIngredientShowed\":true,\"moveInjectorShowed\":false,\"tapScreenSideRoadmapShowed\":false,\"tapToPlayButtonShowed\":true,\"fightingTutorialShowed\":false}}"
    })";

benchgame::GameSlot gGame([](bool headless, std::string& error) {
    return benchgame::StartGame(headless, "splice-fight-bench", kFirstFightPrefs, error);
});

// The stage of a fight in progress (both fighters standing, past the walk-in), or null.
FightingStage* RunningFight(engine::World& world) {
    auto* stage = world.FindObjectOfType<FightingStage>();
    if (!stage || !stage->gameObject()->activeInHierarchy()) {
        return nullptr;
    }
    using State = Fighter::FighterState;
    for (Fighter* fighter : {stage->PlayerFighter(), stage->BotFighter()}) {
        if (!fighter || fighter->State() == State::WalkToOpponent ||
            fighter->State() == State::Dead || fighter->State() == State::Dancing) {
            return nullptr;
        }
    }
    return stage;
}

void FightFrames(benchmark::State& state, bool headless) {
    benchgame::TimeFrames(
        state, gGame.For(headless, state),
        [](engine::World& world) { return RunningFight(world) != nullptr; }, "fight started");
}

void BM_FightFrameHeadless(benchmark::State& state) {
    FightFrames(state, true);
}
void BM_FightFrameRendered(benchmark::State& state) {
    FightFrames(state, false);
}

}  // namespace

BENCHMARK(BM_FightFrameHeadless)->Unit(benchmark::kMicrosecond)->Iterations(kFightFrames);
BENCHMARK(BM_FightFrameRendered)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kFightFrames);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    gGame.Reset();
    benchmark::Shutdown();
    return 0;
}
