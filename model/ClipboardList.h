#pragma once

#include "model/CCirvoElement.h"

namespace model {

// The copy-and-paste store of circuit data, shared by all documents; owns its element copies.
class ClipboardList {
public:
    ElementList& Elements() { return m_listElements; }
    const ElementList& Elements() const { return m_listElements; }
    void RemoveAll() { m_listElements.clear(); }
    bool IsEmpty() const { return m_listElements.empty(); }

private:
    ElementList m_listElements;
};

} // namespace model
