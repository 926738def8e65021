#pragma once
// The dialog's components as generated from MultiOrgForm.ui, for tests (TMultiOrgForm::form()).
#include "ui_MultiOrgForm.h"
