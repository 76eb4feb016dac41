// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt program of the desktop program's shape, the yardstick for its
// start-up: a main window with a menu of 70 items, a tool bar, a tree, an
// MDI area holding a 128 x 19 table and a status bar; it quits once shown
// and painted, as the desktop program's self-check does.
// scripts/bench-grid times it beside RK40Cps --self-check.

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

class QuitAfterPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    for (int m = 0; m < 7; ++m) {
        QMenu* menu = window.menuBar()->addMenu(QString("Menu %1").arg(m));
        for (int i = 0; i < 10; ++i) menu->addAction(QString("Item %1").arg(i));
    }
    QToolBar* tools = window.addToolBar("Tools");
    for (int i = 0; i < 12; ++i) tools->addAction(QString::number(i));
    auto* tree = new QTreeWidget;
    for (int i = 0; i < 12; ++i) new QTreeWidgetItem(tree, QStringList{QString("Window %1").arg(i)});
    auto* dock = new QDockWidget("Windows");
    dock->setWidget(tree);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    auto* table = new QTableWidget(128, 19);
    for (int r = 0; r < 128; ++r)
        for (int c = 0; c < 19; ++c) table->setItem(r, c, new QTableWidgetItem(QString::number(r * 19 + c)));
    area->addSubWindow(table)->showMaximized();
    window.statusBar()->showMessage("Ready");
    window.showMaximized();
    // Shown means painted: the first paint of the table ends it.
    QuitAfterPaint quit;
    table->viewport()->installEventFilter(&quit);
    return app.exec();
}
