#include "stagekit/PackMaker.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "puzzle/StageWriter.h"
#include "stagekit/StageTitle.h"
#include "stagekit/ToolError.h"

namespace qor::stagekit {
namespace {

// Without a style asked, each run of four stages has the four styles in a
// random order: a pack of any length shows them all, about equally often.
Style NextStyle(std::vector<Style>& left, solver::Random& random) {
    if (left.empty()) left.assign(std::begin(AllStyles), std::end(AllStyles));
    const int i = random.Below(static_cast<int>(left.size()));
    const Style style = left[i];
    left.erase(left.begin() + i);
    return style;
}

std::string NotFound(const PackRequest& r, int number) {
    const GenerateRequest& q = r.Stage;
    return "no " + std::string(q.Level ? solver::DifficultyName(*q.Level) : "unique") + " " +
           (q.PictureStyle ? std::string(StyleName(*q.PictureStyle)) + " " : std::string()) +
           std::to_string(q.Width) + " x " + std::to_string(q.Height) + " stage found in " +
           std::to_string(q.MaxAttempts) + " attempts (stage " + std::to_string(number) + ")";
}


// One stage of the pack: its style and seed, drawn in number order from the
// pack's seed before any stage is made, and then what its thread made.
struct StagePlan {
    std::optional<Style> PictureStyle;
    std::uint64_t Seed = 0;
    std::optional<GeneratedStage> Stage;
    bool NotFound = false;        // MaxAttempts passed without one
    std::exception_ptr Failure;   // anything else a thread met
};

std::vector<StagePlan> PlanStages(const PackRequest& r) {
    solver::Random random(r.Seed);
    std::vector<Style> styles;
    std::vector<StagePlan> plans(static_cast<std::size_t>(std::max(r.Count, 0)));
    for (StagePlan& plan : plans) {
        plan.PictureStyle = r.Stage.PictureStyle ? r.Stage.PictureStyle : NextStyle(styles, random);
        plan.Seed = random.Next();
    }
    return plans;
}

int ThreadCount(const PackRequest& r) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(r.Threads > 0 ? r.Threads : cores, 1, std::max(r.Count, 1));
}

// The threads take the stages in number order, one at a time, until none
// is left; a stage not found stops the others, as the pack is lost anyway.
void MakeStages(const PackRequest& r, std::vector<StagePlan>& plans, const StagesReady& ready) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex readyLock;
    int readyCount = 0;
    GenerateRequest request = r.Stage;
    request.Cancelled = [&] { return stop.load() || (r.Stage.Cancelled && r.Stage.Cancelled()); };
    auto work = [&] {
        for (std::size_t i; !request.Cancelled() && (i = next++) < plans.size();) {
            StagePlan& plan = plans[i];
            GenerateRequest stageRequest = request;
            stageRequest.PictureStyle = plan.PictureStyle;
            solver::Random random(plan.Seed);
            try {
                plan.Stage = GenerateStage(stageRequest, random);
            } catch (...) {
                plan.Failure = std::current_exception();
            }
            if (!plan.Stage) {
                plan.NotFound = !plan.Failure && !request.Cancelled();
                stop = true;
                return;
            }
            const std::lock_guard<std::mutex> hold(readyLock);
            ++readyCount;
            if (ready) ready(readyCount);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < ThreadCount(r); ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
}

}  // namespace

const char* StyleWord(Style style) {
    switch (style) {
        case Style::Figure: return "すがた";
        case Style::Quilt: return "もよう";
        case Style::Landscape: return "けしき";
        case Style::Shapes: return "かたち";
    }
    return "";
}

const char* DifficultyWord(solver::Difficulty level) {
    switch (level) {
        case solver::Difficulty::Easy: return "かんたん";
        case solver::Difficulty::Medium: return "ふつう";
        case solver::Difficulty::Hard: return "むずかしい";
        case solver::Difficulty::Expert: return "とてもむずかしい";
    }
    return "";
}

std::string GeneratedTitle(Style style, int number) {
    static const char* const digits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    std::string title = StyleWord(style);
    for (char digit : std::to_string(number)) title += digits[digit - '0'];
    return title;
}

std::optional<std::string> MakePack(const PackRequest& r, const std::string& name, const StageMade& made,
                                    const StagesReady& ready) {
    const GenerateRequest& q = r.Stage;
    std::vector<StagePlan> plans = PlanStages(r);
    MakeStages(r, plans, ready);
    if (q.Cancelled && q.Cancelled()) return std::nullopt;
    for (int n = 1; n <= r.Count; ++n) {
        if (plans[n - 1].Failure) std::rethrow_exception(plans[n - 1].Failure);
        if (plans[n - 1].NotFound) FailOn(name, NotFound(r, n));
    }
    std::string text = puzzle::FormatStageHeader(q.Width / 5, q.Height / 5, r.Narrow ? 1 : 0);
    for (int n = 1; n <= r.Count; ++n) {
        const StagePlan& plan = plans[n - 1];
        const std::string title = GeneratedTitle(plan.Stage->PictureStyle, n);
        text += puzzle::FormatStageRecord(n, StageTitleBytes(title, name), plan.Stage->Picture.ToStagePicture());
        if (made) made(n, title, *plan.Stage);
    }
    return text;
}

}  // namespace qor::stagekit
