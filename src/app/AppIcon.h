// The program's icon, painted here: a 3 x 3 board of red, green and blue
// cells under a large white "2", with the clue numbers 2, 2, 0 in black
// above the board and to its left.
#pragma once

#include <QIcon>
#include <QImage>

// The 32 x 32 picture; larger renditions are it scaled by whole numbers.
QImage ProgramIconImage(int size = 32);
QIcon ProgramIcon();
