#pragma once
// Message boxes as QMessageBox. A GUI program installs one at start:
//   platform::QtMessageService box; platform::setMessageService(&box);

#include "platform/core/Messages.h"

namespace platform {

class QtMessageService : public MessageService {
public:
    MsgAnswer show(const MsgRequest& request) override;
};

} // namespace platform
