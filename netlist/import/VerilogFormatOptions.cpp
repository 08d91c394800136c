#include "netlist/import/VerilogFormatOptions.h"

#include "model/EditorProfile.h"
#include "model/EditorSettings.h"

namespace netlist {

VerilogFormatOptions VerilogFormatOptions::From(const EditorSettings& settings) {
    return {settings.bNodeUpperCase, settings.InstanceHeader};
}

bool VerilogFormatOptions::Store(EditorSettings& settings, EditorProfile& profile) const {
    settings.bNodeUpperCase = bNodeUpperCase;
    settings.InstanceHeader = InstanceHeader;
    const bool upper = profile.WriteSetting(settings, &EditorSettings::bNodeUpperCase);
    const bool header = profile.WriteSetting(settings, &EditorSettings::InstanceHeader);
    return upper && header;
}

} // namespace netlist
