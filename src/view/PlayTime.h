// Times of play as the player reads them: "m:ss" below an hour, "h:mm:ss"
// from an hour on, whole seconds (a part of a second is not shown).
#pragma once

#include <QString>
#include <cstdint>

namespace qor::view {

inline QString PlayTimeText(std::int64_t ms) {
    const std::int64_t seconds = ms < 0 ? 0 : ms / 1000;
    const std::int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h == 0) return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

}  // namespace qor::view
