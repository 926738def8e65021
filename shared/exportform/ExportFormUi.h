#pragma once
// The form class generated from ExportForm.ui, for tests that reach the components.
#include "ui_ExportForm.h"
