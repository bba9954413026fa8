#pragma once

#include <QString>

// The manners every command of the program shares: "--help" (or "-h") prints the command's usage
// and "--version" its name and version, both on standard output with exit code 0. They are read
// from the raw arguments before any application object exists, so that they need no display.

// The name the command was started under: argv[0] without its folder (paxmor-acctset when
// installed, acctset in the build tree).
QString CommandName(const char *argv0);

// The program's version, the same for every command and library of one build.
QString ProgramVersion();

// "<command> <version>", the first line help2man and package tools read.
QString VersionText(const QString &command);

// Whether the help is wanted in Chinese: the locale that names the language of messages (the first
// set of LC_ALL, LC_MESSAGES and LANG) is a Chinese one. Otherwise it is given in English.
bool HelpInChinese();

// Answers --help or --version when one of them is among the arguments (before a "--"): prints
// the usage in the user's language (`english` or `chinese`; %1 stands for the command's name) or
// the version and returns 0. Returns -1 when neither was asked for.
int AnswerHelpOrVersion(int argc, char **argv, const char *english, const char *chinese);
