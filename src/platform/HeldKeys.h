// Which keys of the keyboard are held down, told from the key events one
// window gets, so that a window sees one press per press of a finger however
// the window system reports a key held down.
//
// The ways a held key comes:
//   - An X server without detectable auto-repeat sends each repeat as a
//     release and a press with the same timestamp.  Qt marks the pair as a
//     repeat only when the press has already reached it as it handles the
//     release; often it has not, and the pair comes unmarked.  So a release
//     the window system reports with the key's code waits: a press of the
//     same key with the same timestamp makes both a repeat; any other key
//     event, a mouse press, the keyboard lost or a while without events
//     makes it a real release (Settle).
//   - An X server with detectable auto-repeat, and a window system that
//     reports a held key as further presses: a press of a key already down
//     is a repeat.
//   - Qt's own repeats (Wayland) come marked, and are taken as marked.
//   - A key held while another window had the keyboard: its repeats come as
//     the pairs above once the window has the keyboard back, and are repeats.
//
// Key events made up by software without a key code (test tools, input
// methods) have no reliable timestamps to pair; their releases count at
// once.  Plain C++, so that the rules can be tested without a display.
#pragma once

#include <cstdint>
#include <optional>
#include <set>

namespace qor::platform {

// One key event as the window system reported it.
struct KeyStroke {
    std::uint32_t Code = 0;       // the key's code on the keyboard, 0 when none was reported
    std::uint32_t Key = 0;        // the key by Qt's name, for a stroke without a code
    std::uint64_t Time = 0;       // the window system's timestamp, in milliseconds
    bool MarkedRepeat = false;    // the window system marked it as a repeat
};

class HeldKeys {
public:
    enum class Up { Repeat, Wait, Now };

    // A key going down: true when it is a repeat of a key held down.  A
    // release still waiting is first dropped as a repeat's when this press
    // is its pair; otherwise the caller settles it before (Continues).
    bool Press(const KeyStroke& stroke);
    // A key going up, after any release waiting was settled: Repeat between
    // two repeats of a held key, Now for a release that counts at once, Wait
    // for one that waits for the press that would make it a repeat's.
    Up Release(const KeyStroke& stroke);
    // Whether the press is the pair of the release waiting (that release and
    // this press are a repeat).
    bool Continues(const KeyStroke& press) const;
    // Makes the release waiting a real one; true when there was one.
    bool Settle();
    bool Waiting() const { return waiting_.has_value(); }
    // The window lost the keyboard: the keys held go up elsewhere.
    void Lost();

private:
    static std::uint64_t Id(const KeyStroke& stroke);
    static bool SameEvent(const KeyStroke& a, const KeyStroke& b);

    std::set<std::uint64_t> down_;
    std::optional<KeyStroke> waiting_;
    std::optional<KeyStroke> lastRelease_;   // the last release that counted
};

}  // namespace qor::platform
