#pragma once
// The window's components as generated from JoinForm.ui, for tests (TJoinForm::form()).
#include "ui_JoinForm.h"
