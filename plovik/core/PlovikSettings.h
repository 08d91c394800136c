#pragma once
// The working settings kept in the settings file (section "Plovik"). Member names are the keys.
// The values here are the ones the program holds before the settings file is read; the
// settings file has its own defaults for missing keys.

#include "plovik/core/FontRecord.h"

#include <string>

namespace plovik {

// The formats a data file is read in, by their numbers under the key "DataMode".
namespace DataFormat {
enum : int { HspiceListing = 0, Spice3Raw = 1, Csv = 2 };
}

struct PlovikSettings {
    int DefSetSaveMode = 1;
    int DefSetSaveModeAtStart = 1; // the value read at start, fixed for the run
    double RatioScr = 1.5;
    int SnmMode = 0;
    int xSetteiWindow = 0;
    int ySetteiWindow = 0;
    std::string DefPath;
    std::string DefFileSpec = "*.xg*";
    std::string DefFileSpecPrm = "*.PRM";
    int DefPriSizeW = 253;
    int DefPriSizeH = 178;
    int DefPriSizeF = 1;
    int DefPriWaku = 1;
    int DefPriIchi = 1;
    int DefColorMode = 1;
    int DefBkMode = 0;
    int DefScrMode = 0;
    int DefDataEnable = 0;
    int DefXScaMode = 0;
    int DefYScaMode = 0;
    int DefYSca2Mode = 0;
    int DefPointDrawMode = 0;
    int DefPointSize = 25;
    int DefPointCycle = 1;
    int DefFrameMode = 0;
    int DefLFrameMode = 1;
    int DefLFrame = 5;
    int DefAutoLineColor = 1;
    int DefAutoLinePoint = 0;
    int DefAutoLineLine = 1;
    int DefLineXNoBack = 0;
    FontRecord TxtSca{165, 66, 0, 0, 0};  // scale labels (keys TxtScaH..TxtScaF)
    FontRecord TxtKou{110, 44, 0, 0, 0};  // curve names
    FontRecord TxtHead{165, 66, 1, 1, 0}; // title
    FontRecord TxtFoot{165, 66, 0, 1, 1}; // footer
    int DataMode = DataFormat::Spice3Raw;
};

} // namespace plovik
