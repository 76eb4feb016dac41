// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window asks of its editor windows when it passes on a
// change (RefreshViews) or an undo. The windows implement these; the main
// window does not need to know their classes.

// The main window's notification path between the channel windows.
enum RefreshKind : int {
    RedrawCurrentRow = 0,   // the grid row of the current channel
    ReopenGrid = 1,         // close every editor window and open the grid again (New, Open, Read)
    ReloadChannelEdit = 2,  // the channel edit window shows the current channel again
    RedrawAll = 3,          // every grid row and the channel edit window (after a batch)
};

class ViewNotifier {
public:
    virtual ~ViewNotifier() = default;
    virtual void RefreshViews(int kind) = 0;
};

// An editor widget with this property set opens in a child window without frame.
constexpr const char* FramelessEditorProperty = "framelessEditor";
// An editor widget with this property set opens in a fixed-size child window
// with the system menu and a minimise button only.
constexpr const char* FixedSizeEditorProperty = "fixedSizeEditor";

enum class ClipboardAction { Cut, Copy, Paste, SelectAll };

class ChannelGridView {
public:
    virtual ~ChannelGridView() = default;
    virtual void RefreshChannelRow() = 0;  // the row of CurrentChannel
    virtual void RefreshAllRows() = 0;
    virtual void HideEditors() = 0;        // close in-place lists and end cell editing
    // The Edit menu's Cut, Copy, Paste and Select All while the grid has the focus.
    virtual void Clipboard(ClipboardAction action) = 0;
    // Makes a channel's cell of a column (numbered 1 to 20) the current one.
    virtual void SelectChannel(int channel, int columnNumber) = 0;
};

class ChannelEditView {
public:
    virtual ~ChannelEditView() = default;
    virtual void LoadChannel() = 0;
};
