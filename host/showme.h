#pragma once

class QWidget;

// The about box: program name, version and the account set in use.
void ShowAboutBox(QWidget *parent);
