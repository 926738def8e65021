#include "options/OptionsRec.h"

// The workbench's option record, read by the window and the shared units for the whole run.
hub::OptionsRec hub::Options;
