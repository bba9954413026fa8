/*
 * Declares the function that returns the engine's version string.
 */
#pragma once

#include <QString>

QString ReportEngineVersion();
