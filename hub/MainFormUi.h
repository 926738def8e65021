#pragma once
// The window's components as generated from MainForm.ui, for the window's concerns and
// for tests (TfrmMainForm::form()).
#include "ui_MainForm.h"
