#pragma once
// Creating, picking, moving, reshaping and deleting texts and line drawings with the mouse,
// and difference marks. Works on the state only: the window draws the work copies (frames,
// handles, guides) over the picture and redraws the picture when a record changed.

#include "plovik/core/PageLayout.h"

namespace plovik {

struct PlovikState;

// The edit dialogs the commands open; each works on the state's work copy (MojiEdit or
// SengaEdit) and returns 1 (OK), 2 (Cancel) or 889 (delete).
class AnnotationDialogs {
public:
    virtual ~AnnotationDialogs() = default;
    virtual int EditText(PlovikState& state) = 0;
    virtual int EditLine(PlovikState& state) = 0;
};

inline constexpr int MaxMoji = 49;  // text records 1..49
inline constexpr int MaxSenga = 50; // line-drawing records 1..50
inline constexpr int DeleteResult = 889;

// How a left press goes on after the annotation cases.
enum class PressFlow {
    Ended,         // the press ended without the pointer-move processing
    EndedWithMove, // the press ended with the pointer-move processing, no region change
    StartRegion,   // the press goes on with the region start
};

// The left-press cases before the region start, for the press at PointerPos.
PressFlow AnnotationLeftPress(PlovikState& state);
// The right-press cases; false when none applied (a plain right press).
bool AnnotationRightPress(PlovikState& state, AnnotationDialogs& dialogs);
// The pointer-move steps: a moving text, difference guides and dragged handles follow.
void AnnotationPointerMove(PlovikState& state);

// Commands 113 (new text), 114 (new line), 121 (new arc) and 124 (new difference mark).
void NewTextCommand(PlovikState& state, AnnotationDialogs& dialogs);
void NewSengaCommand(PlovikState& state, AnnotationDialogs& dialogs, bool arc);
void NewDiffMarkCommand(PlovikState& state);

// The frame of a text at page position (x, y); bounds included.
struct TextFrame {
    int left, bottom, right, top;
    bool Contains(IntPoint p) const {
        return left <= p.x && p.x <= right && bottom <= p.y && p.y <= top;
    }
};
TextFrame TextFrameOf(int x, int y, int length, int height, int writingMode);

// The three guide lines of a difference mark for corners a, b and text point p.
struct GuideLines {
    IntPoint from[3];
    IntPoint to[3];
    bool vertical;
};
GuideLines DifferenceGuides(IntPoint a, IntPoint b, IntPoint p);

} // namespace plovik
