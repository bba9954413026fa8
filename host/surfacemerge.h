#pragma once

#include <QList>

class QMenuBar;
class NavigationBar;

// Where an item with order tag newTag goes among items with these tags: right after the last one
// (scanning from the end) whose tag is less than or equal to it; 0 when there is none.
int TagInsertionIndex(const QList<int> &tags, int newTag);
// Moves every group of a module's bar into the host's bar by order tag; returns the moved groups'
// count.
int MergeGroups(NavigationBar &host, NavigationBar &module);
// Moves every top-level menu of a module's menu root into the host's menu bar by order tag.
int MergeMenus(QMenuBar &host, QMenuBar &module);
