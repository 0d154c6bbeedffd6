/*
 * Sets up the main window's object name, title and starting size.
 */
#include "core/MainWindow.h"

using namespace Qt::StringLiterals;

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(u"frmmain"_s);
    setWindowTitle(u"干部任免审批表"_s);
    resize(1024, 700);
}
