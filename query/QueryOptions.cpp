#include "options/OptionsRec.h"

// The query editor's option record, read by the window and the shared units for the whole run.
query::OptionsRec query::Options;
