// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyboardPaths.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QTreeWidget>

#include "MainFrm.h"
#include "ui/CommandTags.h"

namespace {

// The grid's widget lives inside its sub-window; null when the grid is not open.
QMdiSubWindow* GridWindow(TfMainFrm& main) {
    QWidget* grid = main.Editor(CmdMemoryChannels);
    return grid ? qobject_cast<QMdiSubWindow*>(grid->parentWidget()) : nullptr;
}

// The editor window most recently active other than the grid.
QMdiSubWindow* OtherEditor(TfMainFrm& main) {
    // The activation history lists the most recent last, so walking it backwards finds the latest
    // visible window that is not the grid.
    const auto windows = main.ClientArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (*it != GridWindow(main) && (*it)->isVisible()) return *it;
    return nullptr;
}

void FocusEditor(TfMainFrm& main, QMdiSubWindow* editor) {
    main.ClientArea()->setActiveSubWindow(editor);
    // The field that last had the focus inside the editor is preferred; without one the first Tab
    // field is taken.
    QWidget* inside = editor->widget()->focusWidget();
    (inside && inside != editor->widget() ? inside : FirstField(editor->widget()))->setFocus(Qt::OtherFocusReason);
}

// Tree, grid, editor window, and round again; the parts not showing are passed over.
void NextPart(TfMainFrm& main) {
    auto* tree = main.findChild<QTreeWidget*>("cxTree");
    QWidget* focus = QApplication::focusWidget();
    QMdiSubWindow* grid = GridWindow(main);
    QMdiSubWindow* other = OtherEditor(main);
    // Focus on a child of the tree, such as its viewport, counts as being in the tree.
    const bool inTree = focus && tree && (focus == tree || tree->isAncestorOf(focus));
    const bool inGrid = focus && grid && grid->isAncestorOf(focus);
    const bool treeShown = tree && tree->isVisible();
    // From the tree to the grid; from the grid to the other editor, else the tree; from anywhere
    // else to the tree, else the grid. With no grid open, F6 in the tree does nothing.
    if (inTree) {
        if (grid) FocusGrid(main);
    } else if (inGrid) {
        if (other)
            FocusEditor(main, other);
        else if (treeShown)
            tree->setFocus(Qt::OtherFocusReason);
    } else if (treeShown) {
        tree->setFocus(Qt::OtherFocusReason);
    } else if (grid) {
        FocusGrid(main);
    }
}

}  // namespace

QWidget* FirstField(QWidget* window) {
    // One round of the focus chain, stopping back at the window: the first descendant that takes
    // Tab focus, is visible within the window and is enabled.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled())
            return w;
    return window;
}

void FocusGrid(TfMainFrm& main) {
    QMdiSubWindow* grid = GridWindow(main);
    if (!grid) return;
    main.ClientArea()->setActiveSubWindow(grid);
    FirstField(grid->widget())->setFocus(Qt::OtherFocusReason);
}

void InstallKeyboardPaths(TfMainFrm& main) {
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), &main);
    // The window context makes F6 work in every sub-window of the main window.
    f6->setContext(Qt::WindowShortcut);
    QObject::connect(f6, &QShortcut::activated, &main, [&main] { NextPart(main); });
}

void CloseOnEscape(TfMainFrm& main, QMdiSubWindow& editor) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &editor);
    // Escape acts only while the focus is inside this editor; when close() is refused the focus
    // stays where it is.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, &main, [&main, window = &editor] {
        if (window->close()) FocusGrid(main);
    });
}
