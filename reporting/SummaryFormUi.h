#pragma once
// The summary list's components as generated from SummaryForm.ui, for tests
// (TSummaryForm::form()).
#include "ui_SummaryForm.h"
#include "SummaryForm.h"
