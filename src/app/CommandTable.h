// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's commands as the user reaches them: the menus with their
// items, captions, shortcuts and hints, the tool bar and the tree of editor
// windows, each item with its command tag.

#include <vector>

#include "Artwork.h"

struct MenuItem {
    const char* name;
    const char* caption;
    int tag;
    const char* shortcut;
    const char* hint;
    bool hidden;
};

struct Menu {
    const char* name;
    const char* caption;
    bool hidden;
    std::vector<MenuItem> items;
};

const std::vector<Menu>& MenuTable();

struct ToolItem {
    const char* name;
    const char* hint;
    int tag;
    Art art;
    bool dividerBefore;
};

const std::vector<ToolItem>& ToolTable();

struct TreeNode {
    const char* menuItem;  // its hint names the node
    int tag;
    Art art;
};

const std::vector<TreeNode>& TreeTable();
