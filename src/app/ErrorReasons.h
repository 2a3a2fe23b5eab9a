// The system's reason for a failed file operation, told to the player in
// Japanese.  The reasons a player can meet have their own words; any other
// is the system's own text (strerror), and no reason at all says so.
#pragma once

#include <QString>

QString ErrorReason(int errorNumber);
