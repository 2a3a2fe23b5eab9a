// Readers of other programs' puzzle files, into ForeignPuzzle:
//  - webpbn's XML: a <puzzleset> (or one <puzzle>) of grid puzzles, each
//    with its <color>s, <clues type="rows|columns"> of <line>s of <count>s
//    and a <solution> whose <image> draws the goal a character a cell;
//  - .non: "width N", "height N", "rows" and "columns" sections of one clue
//    a line ("3,1,2"), an optional goal ("0110…"), title, by, copyright and
//    license lines; in its extended form "color a #ff0000" lines, runs with
//    their colour's letter ("3a,1b") and the goal in those letters.
// Neither loads anything or expands a declared entity (XmlReader.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stagekit/ForeignPuzzle.h"
#include "stagekit/XmlReader.h"

namespace qor::stagekit {

// Every puzzle of the document; false and the fault when it cannot be
// read (Column 0 when only the line is known).  `file` names the places.
bool ReadPbnXml(std::string_view text, const std::string& file, std::vector<ForeignPuzzle>& out, XmlFault& fault);

bool ReadNonText(std::string_view text, const std::string& file, ForeignPuzzle& out, XmlFault& fault);

// Either, chosen by the content (XML starts with "<" after blanks).
bool ReadPuzzleFile(std::string_view text, const std::string& file, std::vector<ForeignPuzzle>& out, XmlFault& fault);

// "FILE: 12 行 5 文字目: REASON", the message of a file that cannot be read.
std::string FaultMessage(const std::string& file, const XmlFault& fault);

}  // namespace qor::stagekit
