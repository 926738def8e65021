#pragma once
// The window's components as generated from ReportingVandrel.ui, for the window's
// concerns and for tests (TReportingVandrel::form()).
#include "ui_ReportingVandrel.h"
#include "ReportingVandrel.h"
