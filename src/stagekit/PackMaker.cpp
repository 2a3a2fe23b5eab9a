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

std::uint64_t AttemptSeed(std::uint64_t stageSeed, long attempt) {
    return solver::Random(stageSeed + static_cast<std::uint64_t>(attempt) * 0xD1B54A32D192ED03ULL).Next();
}

int ThreadCount(const PackRequest& r) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(r.Threads > 0 ? r.Threads : cores, 1, std::max(r.Count, 1));
}

// A stage's pictures are attempts numbered from 1, each drawn from a
// generator of its own, seeded from the stage's seed and its number, and
// the stage is its lowest-numbered attempt that fits.  The threads take the
// next attempt of the lowest stage that has one left to give, so that
// near the pack's end every thread works on the last stages (one stage may
// take a hundred pictures, another one); none is begun past an attempt that
// fitted.  Whatever the number of threads, the stages are the same.
class StageMaker {
public:
    StageMaker(const PackRequest& r, std::vector<StagePlan>& plans, const StagesReady& ready)
        : r_(r), plans_(plans), ready_(ready), stages_(plans.size()) {}

    void Run() {
        std::vector<std::thread> threads;
        for (int t = 1; t < ThreadCount(r_); ++t) threads.emplace_back([this] { Work(); });
        Work();
        for (std::thread& t : threads) t.join();
    }

private:
    struct Attempts {
        long Next = 1;                  // the next to give
        long Fitted = 0;                // the lowest that fitted, 0 for none yet
        std::vector<long> Running;      // begun and not ended
        bool Decided = false;
    };

    bool Stopped() const { return stop_.load() || (r_.Stage.Cancelled && r_.Stage.Cancelled()); }

    bool Take(std::size_t& stage, long& attempt) {
        const std::lock_guard<std::mutex> hold(lock_);
        for (stage = 0; stage < stages_.size(); ++stage) {
            Attempts& a = stages_[stage];
            if (a.Fitted || a.Next > r_.Stage.MaxAttempts) continue;
            attempt = a.Next++;
            a.Running.push_back(attempt);
            return true;
        }
        return false;
    }

    void Work() {
        std::size_t stage = 0;
        long attempt = 0;
        while (!Stopped() && Take(stage, attempt)) {
            GenerateRequest request = r_.Stage;
            request.PictureStyle = plans_[stage].PictureStyle;
            solver::Random random(AttemptSeed(plans_[stage].Seed, attempt));
            std::optional<GeneratedStage> made;
            std::exception_ptr failure;
            try {
                made = TryPicture(request, random);
            } catch (...) {
                failure = std::current_exception();
            }
            End(stage, attempt, std::move(made), failure);
        }
    }

    // The attempt's outcome; the stage is decided when an attempt fitted and
    // none below it is still running, or when none is left to try.
    void End(std::size_t stage, long attempt, std::optional<GeneratedStage> made, std::exception_ptr failure) {
        const std::lock_guard<std::mutex> hold(lock_);
        Attempts& a = stages_[stage];
        StagePlan& plan = plans_[stage];
        a.Running.erase(std::find(a.Running.begin(), a.Running.end(), attempt));
        if (failure) {
            plan.Failure = failure;
            stop_ = true;
        }
        if (made && (!a.Fitted || attempt < a.Fitted)) {
            a.Fitted = attempt;
            made->Attempts = attempt;
            plan.Stage = std::move(made);
        }
        if (a.Decided || std::any_of(a.Running.begin(), a.Running.end(), [&](long k) { return !a.Fitted || k < a.Fitted; }))
            return;
        if (!a.Fitted && a.Next <= r_.Stage.MaxAttempts) return;
        a.Decided = true;
        if (!a.Fitted) {
            plan.NotFound = !plan.Failure;
            stop_ = true;
            return;
        }
        ++readyCount_;
        if (ready_) ready_(readyCount_);
    }

    const PackRequest& r_;
    std::vector<StagePlan>& plans_;
    const StagesReady& ready_;
    std::vector<Attempts> stages_;
    std::mutex lock_;
    std::atomic<bool> stop_{false};
    int readyCount_ = 0;
};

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
    StageMaker(r, plans, ready).Run();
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
