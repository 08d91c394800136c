#pragma once
// A text annotation; member names are its parameter-file keys.

#include <string>

namespace plovik {

struct Moji {
    std::string Text; // at most 49 bytes (a text slot)
    double X = 0;
    double Y = 0;
    int HariMode = 0; // 1: X, Y are data values of the X and left Y axis; 0: page units
    int Hight = 0;
    int Width = 0;
    int Bold = 0;
    int Italic = 0;
    int Font = 0;
    int Length = 0;   // width in page units as last measured
    int KakiMode = 0; // 0 horizontal, 1 vertical
    int KanjiMode = 0;
};

} // namespace plovik
