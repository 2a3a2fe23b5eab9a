// Telling a held key's repeats from presses, as the window sees the keys
// after HeldKeys: a sequence of key events in, the keys going down and up
// that the window passes on out.
//
// In:  "+65@660" key code 65 going down at 660 ms, "-65@660" going up,
//      a trailing "r" marked as a repeat by the window system, "k32" a key
//      with no code (Qt's key 32); "~" a while without events or a mouse
//      press, "!" the keyboard lost.
// Out: "D" a press, "d" a repeat's press, "U" a release, "u" a repeat's.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "platform/HeldKeys.h"

namespace {
using qor::platform::HeldKeys;
using qor::platform::KeyStroke;

// What the window does with each event (Forms.cpp).
std::string Play(const char* events) {
    HeldKeys keys;
    QStringList out;
    const auto settle = [&] {
        if (keys.Settle()) out << QStringLiteral("U");
    };
    for (const QString& event : QString::fromLatin1(events).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (event == QLatin1String("~")) {
            settle();
            continue;
        }
        if (event == QLatin1String("!")) {
            settle();
            keys.Lost();
            continue;
        }
        KeyStroke stroke;
        QString body = event.mid(1);
        stroke.MarkedRepeat = body.endsWith(QLatin1Char('r'));
        if (stroke.MarkedRepeat) body.chop(1);
        const QString key = body.section(QLatin1Char('@'), 0, 0);
        stroke.Time = body.section(QLatin1Char('@'), 1).toULongLong();
        if (key.startsWith(QLatin1Char('k'))) stroke.Key = key.mid(1).toUInt();
        else stroke.Code = key.toUInt();
        if (event.startsWith(QLatin1Char('+'))) {
            if (!keys.Continues(stroke)) settle();
            out << (keys.Press(stroke) ? QStringLiteral("d") : QStringLiteral("D"));
            continue;
        }
        settle();
        switch (keys.Release(stroke)) {
        case HeldKeys::Up::Repeat: out << QStringLiteral("u"); break;
        case HeldKeys::Up::Now: out << QStringLiteral("U"); break;
        case HeldKeys::Up::Wait: break;
        }
    }
    return out.join(QLatin1Char(' ')).toStdString();
}

struct Case {
    const char* name;
    const char* events;
    const char* seen;
};

TEST(HeldKeys, OnePressPerPressOfAFinger) {
    const Case cases[] = {
        {"X server repeats, unmarked pairs", "+65@0 -65@660 +65@660 -65@700 +65@700 -65@1500 ~", "D d d U"},
        {"X server repeats, pairs marked", "+65@0 -65@660r +65@660r -65@1500 ~", "D u d U"},
        {"detectable auto-repeat: presses only", "+65@0 +65@660 +65@700 -65@900 ~", "D d d U"},
        {"pressed twice quickly", "+65@0 -65@90 +65@120 -65@200 ~", "D U D U"},
        {"another key settles the release first", "+65@0 -65@100 +66@100 -66@150", "D U D"},
        {"a pair's press after its release settled", "+65@0 -65@660 ~ +65@660 -65@700 +65@700", "D U d d"},
        {"held while the keyboard was away", "+65@0 ! -65@900 +65@900 -65@940 +65@940 -65@1200 ~", "D d d U"},
        {"released elsewhere, pressed again", "+65@0 ! +65@2000 -65@2100 ~", "D D U"},
        {"the keyboard lost with a release waiting", "+65@0 -65@100 ! +65@2000", "D U D"},
        {"no code: releases count at once", "+k32@5 -k32@5 +k32@5 -k32@5r +k32@5r -k32@6", "D U D u d U"},
        {"a marked repeat of a key pressed elsewhere", "-65@660r +65@660r -65@700 ~ +65@900", "u d U D"},
        {"another key between repeats", "+65@0 +66@300 -65@660 +65@660 -66@700 ~", "D D d U"},
    };
    for (const Case& c : cases) EXPECT_EQ(Play(c.events), c.seen) << c.name;
}

}  // namespace
