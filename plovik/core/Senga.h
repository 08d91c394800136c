#pragma once
// A line drawing (line with arrows, arc, fan); member names are its parameter-file keys.
// Points are data values of the X axis and the left Y axis.

namespace plovik {

struct Senga {
    int Dtype = 0; // 0 line, 1 arc or ellipse, 2 fan or ellipse
    float X1 = 0, Y1 = 0;
    float X2 = 0, Y2 = 0;
    float X3 = 0, Y3 = 0;
    float X4 = 0, Y4 = 0;
    float Deg1 = 0, Deg2 = 0;
    int Width = 0; // pen width = 8 x Width
    int Ltype = 0;
    int Arrow = 0; // 0 none, 1 at the end point, 2 at both ends
    int La = 0;    // arrowhead length
    int Wa = 0;    // arrowhead opening angle in degrees
    int Paint = 0; // 1 filled
};

} // namespace plovik
