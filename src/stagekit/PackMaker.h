// A whole pack of generated stages: the stage file's text, stage by stage,
// with the titles the generator gives (the style's word and the stage
// number).  The stage tool's `generate` and the game's new packs both make
// their files here, so a seed gives the same pack from either.
//
// The stages are made at once on several threads: a large expert stage
// takes the generator a second or more, and a player waits for the pack.
// Each stage draws from its own generator, seeded from the pack's seed and
// its number, so the pack is the same whatever the number of threads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "stagekit/Generator.h"

namespace qor::stagekit {

struct PackRequest {
    GenerateRequest Stage;   // size, grade, style (none: the four in turn), budget
    int Count = 10;
    std::uint64_t Seed = 1;
    bool Narrow = false;
    int Threads = 0;   // 0: one for each of the machine's cores
};

// Told of each stage (number from 1, its UTF-8 title), in the order of the
// numbers, on the calling thread.
using StageMade = std::function<void(int number, const std::string& title, const GeneratedStage& stage)>;
// Told how many stages are ready, as each is, from whichever thread made
// it (never two at once): a progress bar's count.
using StagesReady = std::function<void(int ready)>;

// The stage file's text; nullopt when the request's Cancelled said so.
// Throws ToolError naming `name` when no stage of the kind is found (the
// lowest number of those not found).  Cancelled is asked from every thread.
std::optional<std::string> MakePack(const PackRequest& request, const std::string& name, const StageMade& made = {},
                                    const StagesReady& ready = {});

// The style's word and the number in full-width digits (けしき３): one word,
// so a title with no blank.
std::string GeneratedTitle(Style style, int number);

// "easy" … as Japanese words for the player: かんたん, ふつう, むずかしい, とてもむずかしい.
const char* DifficultyWord(solver::Difficulty level);
// The style's word (すがた, もよう, けしき, かたち).
const char* StyleWord(Style style);

}  // namespace qor::stagekit
