/*
 * Copies the two Verilog options between this struct and EditorSettings; Store also writes each
 * one to the profile.
 */
#include "netlist/import/VerilogFormatOptions.h"

#include "model/EditorProfile.h"
#include "model/EditorSettings.h"

namespace netlist {

VerilogFormatOptions VerilogFormatOptions::From(const model::EditorSettings& settings) {
    return {settings.bNodeUpperCase, settings.InstanceHeader};
}

bool VerilogFormatOptions::Store(model::EditorSettings& settings,
                                 model::EditorProfile& profile) const {
    settings.bNodeUpperCase = bNodeUpperCase;
    settings.InstanceHeader = InstanceHeader;
    // Both writes are made before the results are combined, so a failed first write does not skip
    // the second.
    const bool upper = profile.WriteSetting(settings, &model::EditorSettings::bNodeUpperCase);
    const bool header = profile.WriteSetting(settings, &model::EditorSettings::InstanceHeader);
    return upper && header;
}

} // namespace netlist
