#pragma once
// The dialog's components as generated from OptionsForm.ui, for tests (TOptionsForm::form()).
#include "ui_OptionsForm.h"
