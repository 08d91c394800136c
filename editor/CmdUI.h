#pragma once

#include "platform/CommandTable.h"

using CmdUI = platform::CmdUI;
