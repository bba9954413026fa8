#pragma once

class QObject;

// For the destructor of a window (or any object whose children's signals reach it): cuts every
// connection from a descendant of receiver to receiver, lambdas with receiver as their context
// included. Qt cuts them only in ~QObject, after ~QWidget has destroyed the children, so a child
// that signals while it goes (an editor losing the focus, a list clearing) would otherwise call
// into a window whose own part is already destroyed.
void DisconnectChildrenFrom(QObject *receiver);
