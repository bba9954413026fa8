#pragma once

#include <QWidget>

// Stand-ins for the delivery and receiving bills of the sales and purchase modules, registered
// under their class names when a test needs those modules present.
class TfdXSHD : public QWidget {
    Q_OBJECT
public:
    explicit TfdXSHD(QWidget *parent = nullptr) : QWidget(parent) { resize(300, 200); }
};

class TfdCSHD : public QWidget {
    Q_OBJECT
public:
    explicit TfdCSHD(QWidget *parent = nullptr) : QWidget(parent) { resize(300, 200); }
};
