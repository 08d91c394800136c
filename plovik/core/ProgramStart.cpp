/*
 * Puts the program state into its start form in a fixed order: unit axis ranges, the page layout,
 * the settings file's values, the data memory, and then the templates that new texts and line
 * drawings copy.
 */
#include "plovik/core/ProgramStart.h"

#include "platform/core/IniProfile.h"
#include "plovik/core/GraphPage.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/SettingsFile.h"

namespace plovik {

bool StartProgramState(PlovikState& s) {
    for (AxisRange* r : {&s.XRange, &s.Y1Range, &s.Y2Range}) {
        r->Min = 0;
        r->Max = 1;
        r->Div = 0.5;
    }
    LayoutPage(s.Page, s.YAxe2Mode() != -1, s.Settings.RatioScr, false);
    s.ItemCount = 0;
    s.GraphShown = 0;

    platform::IniProfile ini(s.IniPath);
    SettingsFile::CheckVersion(ini);
    SettingsFile::LoadIniDefaults(s.Settings, ini);

    // Memory already held is kept; when it cannot be had the templates stay unset.
    if (!s.Data.IsAllocated() && !s.Data.Allocate())
        return false;

    // The text template copies the curve-name font, so it must come after the settings are read
    // above.
    const FontRecord& f = s.Settings.TxtKou;
    Moji& textTemplate = s.MojiTable[0];
    textTemplate.Hight = f.Height;
    textTemplate.Width = f.Width;
    textTemplate.Bold = f.Bold;
    textTemplate.Italic = f.Italic;
    textTemplate.Font = f.Face;
    textTemplate.HariMode = 0;

    Senga& lineTemplate = s.SengaTable[0];
    lineTemplate.Dtype = 0;
    lineTemplate.Width = 1;
    lineTemplate.Ltype = 0;
    lineTemplate.Arrow = 1;
    lineTemplate.La = 85;
    lineTemplate.Wa = 30;
    lineTemplate.Paint = 0;
    return true;
}

} // namespace plovik
