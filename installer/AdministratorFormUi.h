#pragma once
// The window's components as generated from AdministratorForm.ui, for tests (TfrmAdministrator::form()).
#include "ui_AdministratorForm.h"
