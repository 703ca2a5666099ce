// TWindowValues: the field values held by the window's controls, for the rules of the core.
#pragma once

#include "core/rules/ControlValues.h"

namespace qkw {

class TControlIndex;

// Finds controls by their design names, whatever job's binding names they carry, and greys
// the controls the rules disable.
class TWindowValues : public TControlValues
{
public:
    explicit TWindowValues(const TControlIndex &index) : m_index(index) {}

    void SetEnabled(const QString &control, bool enabled) override;

protected:
    TBoundControl *Control(const QString &designName) const override;

private:
    const TControlIndex &m_index;
};

} // namespace qkw
