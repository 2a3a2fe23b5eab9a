#include "stagekit/PackMaker.h"

#include <iterator>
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

std::optional<std::string> MakePack(const PackRequest& r, const std::string& name, const StageMade& made) {
    const GenerateRequest& q = r.Stage;
    solver::Random random(r.Seed);
    std::string text = puzzle::FormatStageHeader(q.Width / 5, q.Height / 5, r.Narrow ? 1 : 0);
    std::vector<Style> styles;
    for (int n = 1; n <= r.Count; ++n) {
        GenerateRequest request = q;
        if (!q.PictureStyle) request.PictureStyle = NextStyle(styles, random);
        const auto stage = GenerateStage(request, random);
        if (q.Cancelled && q.Cancelled()) return std::nullopt;
        if (!stage) FailOn(name, NotFound(r, n));
        const std::string title = GeneratedTitle(stage->PictureStyle, n);
        text += puzzle::FormatStageRecord(n, StageTitleBytes(title, name), stage->Picture.ToStagePicture());
        if (made) made(n, title, *stage);
    }
    return text;
}

}  // namespace qor::stagekit
