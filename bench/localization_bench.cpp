// The cost of a language change with every screen of the main scene loaded: the game is
// started headless up to its first laboratory, every object holding a LocalizationText is
// activated (with its parents), and the language then switches between German and Russian.
//   BM_LanguageChange            changeLanguage + LocalizationWraper::UpdateAllTexts()
//   BM_LanguageChangeWithLayout  the same, then every label laid out (and fitted) in its
//                                rectangle, as the next drawn frame would
// Counters: labels = the LocalizationTexts refreshed, texts = the labels laid out.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameSession.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/devtools/Localization/LocalizationText.hpp"
#include "game/devtools/Localization/LocalizationWraper.hpp"
#include "game/flow/Runtime.hpp"
#include "game/publisher/Orvel.hpp"

using namespace splice;

namespace {

std::unique_ptr<app::GameSession> gSession;
std::string gError;

struct Label {
    engine::Text* text;
    const engine::RectTransform* rect;
};

app::GameSession* Session() {
    if (gSession || !gError.empty()) {
        return gSession.get();
    }
    app::Options options;
    options.headless = true;
    options.fixedDt = 1.0f / 60.0f;
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("splice-l10n-bench-" + std::to_string(getpid())))
            .string();
    std::filesystem::remove_all(options.dataDir);
    int code = 0;
    gSession = app::GameSession::Start(options, nullptr, code);
    if (!gSession) {
        gError = "the game did not start (exit code " + std::to_string(code) + ")";
        return nullptr;
    }
    engine::World& world = gSession->world();
    for (int i = 0; i < 240 && !world.FindObjectOfType<Runtime>(); ++i) {
        world.Step(1.0f / 60.0f);
    }
    world.StepFrames(60);
    // Every screen's labels enabled: activate each keyed label and its parents.
    for (LocalizationText* text : world.FindObjectsOfType<LocalizationText>(true)) {
        for (engine::Transform* at = &text->gameObject()->transform(); at; at = at->parent()) {
            at->gameObject()->SetActive(true);
        }
    }
    world.StepFrames(2);
    return gSession.get();
}

std::vector<Label> Labels(engine::World& world) {
    std::vector<Label> labels;
    for (engine::Text* text : world.FindObjectsOfType<engine::Text>()) {
        for (const engine::Transform* at = &text->gameObject()->transform(); at;
             at = at->parent()) {
            if (const auto* rect = at->gameObject()->GetComponent<engine::RectTransform>()) {
                labels.push_back({text, rect});
                break;
            }
        }
    }
    return labels;
}

void Change(benchmark::State& state, bool layout) {
    app::GameSession* session = Session();
    if (!session) {
        state.SkipWithError(gError.c_str());
        return;
    }
    const std::vector<Label> labels = Labels(session->world());
    const size_t listening = LocalizationWraper::OnChangeLanguage.count();
    bool german = true;
    float sink = 0.0f;
    for (auto _ : state) {
        Orvel::Kit().changeLanguage(german ? OrvelLanguage::German : OrvelLanguage::Russian);
        LocalizationWraper::UpdateAllTexts();
        if (layout) {
            for (const Label& label : labels) {
                const engine::UiRect area = label.rect->rect();
                sink += label.text->LaidOutSize(area.width, area.height).x;
            }
        }
        german = !german;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["labels"] = static_cast<double>(listening);
    state.counters["texts"] = static_cast<double>(layout ? labels.size() : 0);
}

void BM_LanguageChange(benchmark::State& state) {
    Change(state, false);
}
void BM_LanguageChangeWithLayout(benchmark::State& state) {
    Change(state, true);
}

}  // namespace

BENCHMARK(BM_LanguageChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LanguageChangeWithLayout)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gSession.reset();
    return 0;
}
