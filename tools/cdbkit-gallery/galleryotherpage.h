#pragma once

class QWidget;

// The report grid with sample figures.
QWidget *BuildReportGridPage();
// The data-aware edit controls of bill headers.
QWidget *BuildDataControlsPage();
