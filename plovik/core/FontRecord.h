#pragma once

namespace plovik {

// A graph font in page units; face 0 Helv, 1 Times, 2 Courier.
struct FontRecord {
    int Height = 0;
    int Width = 0;
    int Bold = 0;
    int Italic = 0;
    int Face = 0;
    int Vertical = 0; // graph fonts keep 0
    int Kanji = 0;    // graph fonts keep 0
};

} // namespace plovik
