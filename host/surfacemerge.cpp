/*
 * Moves a module's navigation groups and top-level menus into the host's bars, placing each item
 * by its order tag through TagInsertionIndex.
 */
#include "surfacemerge.h"

#include "functiontag.h"
#include "navigationbar.h"

#include <QAction>
#include <QMenuBar>

int TagInsertionIndex(const QList<int> &tags, int newTag)
{
    // Equal tags put the new item after them: tags 10, 20, 20, 30 with a new tag of 20 give 3, and
    // a new tag of 5 gives 0.
    for (int i = int(tags.size()) - 1; i >= 0; --i)
        if (tags[i] <= newTag)
            return i + 1;
    return 0;
}

int MergeGroups(NavigationBar &host, NavigationBar &module)
{
    int moved = 0;
    while (module.count() > 0) {
        NavigationGroup *group = module.takeGroup(0);
        QList<int> tags;
        // Tags are read afresh for each group, since every insertion changes the host's list.
        for (NavigationGroup *existing : host.groups())
            tags << ObjectTag(existing);
        host.insertGroup(TagInsertionIndex(tags, ObjectTag(group)), group);
        ++moved;
    }
    return moved;
}

int MergeMenus(QMenuBar &host, QMenuBar &module)
{
    int moved = 0;
    const QList<QAction *> menus = module.actions();
    for (QAction *menu : menus) {
        module.removeAction(menu);
        const QList<QAction *> existing = host.actions();
        QList<int> tags;
        for (QAction *a : existing)
            tags << ObjectTag(a);
        const int index = TagInsertionIndex(tags, ObjectTag(menu));
        // At the end position value returns nullptr, and insertAction then appends.
        host.insertAction(existing.value(index, nullptr), menu);
        ++moved;
    }
    return moved;
}
