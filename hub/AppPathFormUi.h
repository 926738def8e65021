#pragma once
// The path dialog's components as generated from AppPathForm.ui, for tests
// (TfrmAppPath::form()).
#include "ui_AppPathForm.h"
