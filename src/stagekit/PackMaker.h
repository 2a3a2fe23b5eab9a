// A whole pack of generated stages: the stage file's text, stage by stage,
// with the titles the generator gives (the style's word and the stage
// number).  The stage tool's `generate` and the game's new packs both make
// their files here, so a seed gives the same pack from either.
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
};

// Told of each stage as it is made (number from 1, its UTF-8 title).
using StageMade = std::function<void(int number, const std::string& title, const GeneratedStage& stage)>;

// The stage file's text; nullopt when the request's Cancelled said so.
// Throws ToolError naming `name` when no stage of the kind is found.
std::optional<std::string> MakePack(const PackRequest& request, const std::string& name, const StageMade& made = {});

// The style's word and the number in full-width digits (けしき３): one word,
// so a title with no blank.
std::string GeneratedTitle(Style style, int number);

// "easy" … as Japanese words for the player: かんたん, ふつう, むずかしい, とてもむずかしい.
const char* DifficultyWord(solver::Difficulty level);
// The style's word (すがた, もよう, けしき, かたち).
const char* StyleWord(Style style);

}  // namespace qor::stagekit
