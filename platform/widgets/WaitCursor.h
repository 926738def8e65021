#pragma once

namespace vandrel {

// The wait cursor over the whole application for the life of a scope: set when made and
// restored when destroyed, however the scope ends (an exception included). Scopes nest:
// each one restores the cursor that showed before it.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace vandrel
