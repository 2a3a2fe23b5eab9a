// The pictures the generator draws before it makes a stage of them: each a
// background and a few of the eight colours in connected shapes, in a style
// a player recognises as designed, with detail scaled to the size.
//   figure     a mirror-symmetric creature or face, outlined
//   quilt      square blocks of two or three patterns in a regular layout
//   landscape  sky, sun or moon, mountains with snow, and the ground, in bands
//   shapes     overlapping circles, boxes, triangles and diamonds, outlined
#pragma once

#include <optional>
#include <string>

#include "stagekit/Canvas.h"
#include "solver/Random.h"

namespace qor::stagekit {

enum class Style { Figure, Quilt, Landscape, Shapes };
constexpr Style AllStyles[] = {Style::Figure, Style::Quilt, Style::Landscape, Style::Shapes};

const char* StyleName(Style style);
std::optional<Style> StyleNamed(const std::string& name);

// A width x height picture; every number comes from `random`.  `detail`
// (0 up) adds small marks: about one per 150 cells for each step.
Canvas DrawPicture(Style style, int width, int height, int detail, solver::Random& random);

}  // namespace qor::stagekit
