#pragma once
// The dialog's components as generated from SaveDBForm.ui, for the dialog itself and for
// tests (TfrmSaveDB::form()).
#include "ui_SaveDBForm.h"
