/*
 * Resolves design names through the shared control index and toggles widgets' enabled state for
 * the rules.
 */
#include "gui/window/WindowValues.h"

#include "gui/window/BoundControls.h"

namespace qkw {

TBoundControl *TWindowValues::Control(const QString &designName) const
{
    return m_index.ByDesignName(designName);
}

void TWindowValues::SetEnabled(const QString &control, bool enabled)
{
    const TBoundAdapter *adapter = m_index.ByDesignName(control);
    QWidget *widget = adapter ? adapter->Widget() : nullptr;
    // Unknown names are ignored; setEnabled runs only when the state actually changes.
    if (widget && widget->isEnabled() != enabled)
        widget->setEnabled(enabled);
}

} // namespace qkw
