#pragma once
// One item record of the item table: item 0 names the X variable, items 1 to 2000 are curves.

#include <cstdint>
#include <string>
#include <string_view>

namespace plovik {

// A name slot holds at most 49 bytes and the terminating zero.
inline constexpr int NameSlotBytes = 50;
inline constexpr std::size_t MaxNameBytes = NameSlotBytes - 1;

struct Koumoku {
    std::string Name; // at most MaxNameBytes bytes; use SetName
    // Byte offset of point 1 in the data memory; 64 bits so offsets stay right past 2 GiB.
    std::int64_t DataOffset = 0;
    int Stride = 0; // items sharing the read block; points of one row lie side by side
    int Count = 0;  // points stored
    float Xmin = 0, Xmax = 0;
    float Ymin = 0, Ymax = 0;
    float Yavg = 0;
    float AvgXmin = 0, AvgXmax = 0; // X range over which the drawing took Yavg
    int Select = 0;                 // 1 drawn
    int Color = 0;                  // 0..7 into the line colour table
    int Line = 0;                   // pen style 0..5
    int Point = 0;                  // marker 0..12
    int Width = 0;                  // 0 thin, 1 standard, 2 thick
    int Yaxe = 0;                   // 1 left axis, 2 right axis
    float Xoff = 0, Yoff = 0;
    // X never falls from one point to the next and is never NaN, so a walk over the points
    // may find an X range by bisection. Set by ComputeItemStats.
    bool XAscending = false;

    // Cuts the name to the slot size without splitting a UTF-8 character.
    void SetName(std::string_view name);
};

} // namespace plovik
