// What lets undo steps merge: steps pushed one after the other with equal keys become one (a
// run of typing in a row, of arrow keys, one drag of a window's frame). A key of kind None
// never merges.
#pragma once

namespace panecraft {

struct MergeKey
{
    enum class Kind {
        None,
        Row,       // typing in a control's row: `row`, within one typing `session`
        Caption,   // typing in a window's Caption row, within one typing `session`
        FrameDrag, // one drag of a window's frame: `session` counts the presses
        NudgeMove, // arrow keys moving the selection
        NudgeSize, // arrow keys resizing the selection
    };

    Kind kind = Kind::None;
    int row = -1;
    int session = 0;

    static constexpr MergeKey rowTyping(int row, int session) { return {Kind::Row, row, session}; }
    static constexpr MergeKey captionTyping(int session) { return {Kind::Caption, -1, session}; }
    static constexpr MergeKey frameDrag(int presses) { return {Kind::FrameDrag, -1, presses}; }
    static constexpr MergeKey nudge(bool resize)
    {
        return {resize ? Kind::NudgeSize : Kind::NudgeMove, -1, 0};
    }

    constexpr bool merges() const { return kind != Kind::None; }
    friend constexpr bool operator==(const MergeKey &, const MergeKey &) = default;
};

} // namespace panecraft
