#pragma once
// The window's components as generated from SQLForm.ui, for the window's concerns and for
// tests (TSQLForm::form()).
#include "ui_SQLForm.h"
