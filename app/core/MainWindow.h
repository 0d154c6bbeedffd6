#pragma once

#include <QMainWindow>

// The main window frmmain. Its regions are filled in by the controllers of
// each area.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};
