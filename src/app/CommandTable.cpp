// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"

#include "ui/CommandTags.h"

// Each menu holds a name, a caption, a hidden flag and its items. Each item holds a name, a
// caption, a command tag, a shortcut, a hint and a hidden flag. In captions, "&" marks the
// mnemonic letter.
const std::vector<Menu>& MenuTable() {
    // The table is built once on the first call and returned by reference, so callers may keep the
    // reference. The "nRecentFiles" entry has no caption and tag 0, so no command is bound to it.
    // The whole Window menu is hidden, as are Key Function, Test Frequency, Test Online and
    // Language File Setup. Every shortcut in the table is distinct, and a new one should stay so.
    static const std::vector<Menu> menus = {
        {"mFile", "&File", false,
         {{"N1", "&New", CmdNew, "Ctrl+N", "", false},
          {"O1", "&Open", CmdOpen, "Ctrl+O", "", false},
          {"nOpenBackup", "Open &Backup...", CmdOpenBackup, "", "", false},
          {"nCompare", "Compare &With...", CmdCompareWith, "", "", false},
          {"nRestore", "&Restore a Backup...", CmdRestoreBackup, "", "", false},
          {"nImport", "&Import Channels...", CmdImportChannels, "", "", false},
          {"nExport", "E&xport Channels...", CmdExportChannels, "", "", false},
          {"S2", "&Save", CmdSave, "Ctrl+S", "", false},
          {"A1", "Save &As", CmdSaveAs, "Ctrl+Shift+S", "", false},
          {"P2", "&Print", CmdPrint, "Ctrl+P", "", false},
          {"V2", "Print Pre&view", CmdPrintPreview, "Ctrl+T", "", false},
          {"nExportPdf", "Export P&DF...", CmdExportPdf, "", "", false},
          {"nRecentFiles", "", 0, "", "", false},
          {"nExit", "&Exit", CmdExit, "Ctrl+Q", "", false}}},
        {"mEdit", "&Edit", false,
         {{"nUndo", "&Undo", CmdUndo, "Ctrl+Z", "", false},
          {"nRedo", "&Redo", CmdRedo, "Ctrl+Y", "", false},
          {"nCut", "Cu&t", CmdCut, "Ctrl+X", "", false},
          {"nCopy", "&Copy", CmdCopy, "Ctrl+C", "", false},
          {"nPaste", "&Paste", CmdPaste, "Ctrl+V", "", false},
          {"nSelectAll", "Select &All", CmdSelectAll, "Ctrl+A", "", false},
          {"nFind", "&Find...", CmdFind, "Ctrl+F", "", false},
          {"nFindNext", "Find &Next", CmdFindNext, "F3", "", false},
          {"nFindPrevious", "Find Pre&vious", CmdFindPrevious, "Shift+F3", "", false},
          {"nSort", "S&ort Channels...", CmdSortChannels, "", "", false},
          {"nInfo", "Radio &Information", CmdRadioInfo, "", "Radio Information", false},
          {"nFreq", "F&req. Channel", CmdFreqChannel, "", "Freq. Information", false},
          {"nChInfo", "Memory C&hannel", CmdMemoryChannels, "", "Channel Information", false},
          {"nChEdit", "&Channel Edit", CmdChannelEdit, "", "", false},
          {"nBatch", "&Batch Channel Edit", CmdBatchEdit, "", "", false},
          {"nFm", "&Fm Information", CmdFm, "", "Fm Information", false},
          {"nVox", "&Vox Function", CmdVox, "", "Vox Function", false},
          {"nScan", "&Scan Information", CmdScan, "", "Scan Information", false},
          {"nOpt", "&Optional Function", CmdOptional, "", "Optional Function", false},
          {"nKey", "&Key Function", CmdKeyFunction, "", "", true},
          {"nDTMF", "&DTMF Function", CmdDtmf, "", "DTMF Function", false},
          {"E10", "&Test Frequency", CmdTestFrequency, "", "", true}}},
        {"mProgram", "&Program", false,
         {{"R1", "&Read From Radio", CmdReadRadio, "Ctrl+R", "", false},
          {"W2", "&Write To Radio", CmdWriteRadio, "Ctrl+W", "", false},
          {"W3", "Write To &Several Radios…", CmdWriteSeveralRadios, "", "", false},
          {"T1", "&Test Online", CmdTestOnline, "", "", true}}},
        {"mSetup", "&Setup", false,
         {{"N4", "&Model Information", CmdModel, "", "", false},
          {"C2", "&Communication Port", CmdPort, "", "", false},
          {"nLanguage", "Language File Setup", CmdLanguage, "", "", true}}},
        {"mView", "&View", false,
         {{"T4", "Tree &View", CmdTreeView, "", "", false},
          {"nCool", "&Toolbar", CmdToolbar, "", "", false},
          {"nBar", "&Status bar", CmdStatusBar, "", "", false}}},
        {"mWindow", "&Window", true,
         {{"nC", "&Cascade", CmdCascade, "", "", false},
          {"nH", "Tile Windows &Horizontally", CmdTileHorizontally, "", "", false},
          {"nV", "Tile Windows &Vertically", CmdTileVertically, "", "", false},
          {"npl", "&Arrange Icons", CmdArrangeIcons, "", "", false},
          {"nCloseAll", "Close All &Windows", CmdCloseAll, "", "", false}}},
        {"mHelp", "&Help", false,
         {{"nHelpTopics", "&Help Topics", CmdHelpTopics, "F1", "", false},
          {"nAbout", "About...", CmdAbout, "", "", false}}},
    };
    // Several tags appear in more than one table; CmdNew, for example, is both a File item and a
    // tool button. One command is therefore reachable from a menu, the tool bar and the tree.
    return menus;
}

const std::vector<ToolItem>& ToolTable() {
    // The fields are name, hint, command tag, picture and `dividerBefore`, which is set on four
    // buttons. This splits the tools into file, editing and printing, port and transfer, and help
    // groups.
    static const std::vector<ToolItem> tools = {
        {"tbNew", "New", CmdNew, Art::New, false},
        {"tbOpen", "Open", CmdOpen, Art::Open, false},
        {"tbSave", "Save", CmdSave, Art::Save, false},
        {"ToolButton3", "Channel Edit", CmdChannelEdit, Art::ChannelEdit, true},
        {"tbPrint", "Print", CmdPrint, Art::Print, true},
        {"tbCom", "Com", CmdPort, Art::Port, true},
        {"tbRead", "Read", CmdReadRadio, Art::Read, false},
        {"tbWrite", "Write", CmdWriteRadio, Art::Write, false},
        {"tbHelp", "Help", CmdHelpTopics, Art::Help, true},
    };
    return tools;
}

const std::vector<TreeNode>& TreeTable() {
    // Each node's `menuItem` must name a menu item whose hint is not empty, because that hint
    // names the node. All eight names here match Edit items with hints, such as "nInfo" with
    // "Radio Information".
    static const std::vector<TreeNode> nodes = {
        {"nInfo", CmdRadioInfo, Art::RadioInfo}, {"nFreq", CmdFreqChannel, Art::FreqChannel},
        {"nChInfo", CmdMemoryChannels, Art::Channels}, {"nFm", CmdFm, Art::Fm},
        {"nVox", CmdVox, Art::Vox},                {"nScan", CmdScan, Art::Scan},
        {"nOpt", CmdOptional, Art::Optional},      {"nDTMF", CmdDtmf, Art::Dtmf},
    };
    // Each node's tag matches the tag of the menu item it names, so a node and its menu item open
    // the same editor window.
    return nodes;
}

