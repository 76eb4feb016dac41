// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainFrm.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <tuple>

#include "Artwork.h"
#include "CommandTable.h"
#include "FrmAbout.h"
#include "SetLanguageForm.h"
#include "core/ChannelCodec.h"
#include "core/Derivation.h"
#include "core/Globals.h"
#include "files/Backups.h"
#include "files/SetLanguage.h"
#include "files/SettingsFile.h"
#include "link/PortNames.h"
#include "link/PortSearch.h"
#include "ui/transfer/ReadRadio.h"
#include "ui/transfer/SetPort.h"
#include "ui/transfer/TestFrm.h"
#include "ui/transfer/SeveralRadiosDialog.h"
#include "ui/transfer/WriteRadio.h"
#include "ui/ApplyLanguage.h"
#include "ui/ChannelViews.h"
#include "ui/CommandErrors.h"
#include "ui/ImageChanges.h"
#include "ui/PendingEdit.h"
#include "ui/WheelGuard.h"
#include "ui/CommandTags.h"
#include "ui/ModalRunner.h"
#include "ui/MsgBox.h"
#include "ui/QtText.h"
#include "ui/functions/Model.h"

namespace {

// The root node's command is the index of the application icon in the image
// list (16 images with the icon appended), which opens Radio Information.
constexpr int RootNodeTag = 16;
constexpr int TagRole = Qt::UserRole;
constexpr int TreePanelWidth = 185;
const int PanelWidths[] = {50, 80, 120, 120, 120, 800, 100};

}  // namespace

TfMainFrm::TfMainFrm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("fMainFrm");
    setWindowTitle(Q(All().ProductName));
    setWindowIcon(ArtIcon(Art::Application));

    BuildMenu();

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    BuildToolBar();
    column->addWidget(pBar_);

    splitter_ = new QSplitter(Qt::Horizontal, central);
    splitter_->setObjectName("Splitter1");
    BuildTree();
    splitter_->addWidget(pTree_);
    mdi_ = new QMdiArea(splitter_);
    mdi_->setObjectName("ClientArea");
    // A child window larger than the client area (a small screen) is reached by scrolling.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    splitter_->addWidget(mdi_);
    // The grid lies below the editor windows: working in it never hides them.
    connect(
        mdi_, &QMdiArea::subWindowActivated, this,
        [this](QMdiSubWindow* sub) {
            const auto grid = editors_.find(CmdMemoryChannels);
            if (sub && grid != editors_.end() && grid->second == sub) sub->lower();
        },
        Qt::QueuedConnection);  // once the activation has raised it
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({TreePanelWidth, 1000});
    column->addWidget(splitter_, 1);
    setCentralWidget(central);

    BuildStatusBar();

    // Hidden helpers: the localisable "Port: " prefix and the port list.
    lCom_ = new QLabel("Port: ", this);
    lCom_->setObjectName("lCom");
    lCom_->hide();
    cbCom_ = new QComboBox(this);
    cbCom_->setObjectName("cbCom");
    cbCom_->setProperty(ListTagProperty, TagNeverTranslated);
    cbCom_->hide();

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer");
    timer_->setInterval(1000);
    // The clock, and the cable seen live: the port's device is looked for, never opened.
    connect(timer_, &QTimer::timeout, this, [this] {
        panels_[2]->setText(QTime::currentTime().toString("HH:mm:ss"));
        UpdatePortPanel();
    });
    timer_->start();

    InstallCommands();
    listening_ = session_.Listen([this](const DocumentChange& change) { DocumentChanged(change); });
    SetErrorRecovery([this] { session_.RestoreLastState(); });
    InstallWheelGuard(this);
    UpdateUndoActions();
}

// The editor windows go first, while this window can still take their last
// notifications.
TfMainFrm::~TfMainFrm() {
    tearingDown_ = true;
    CloseAllEditors();
    session_.Forget(listening_);
    SetErrorRecovery({});
    // Whatever else listens to the session goes before it does.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void TfMainFrm::BuildMenu() {
    menuBar()->setObjectName("MainMenu");
    for (const Menu& m : MenuTable()) {
        QMenu* menu = menuBar()->addMenu(m.caption);
        menu->setObjectName(QString(m.name) + "Menu");
        menu->menuAction()->setObjectName(m.name);
        menu->menuAction()->setVisible(!m.hidden);
        for (const MenuItem& item : m.items) {
            if (QString(item.name) == "nRecentFiles") {
                AddRecentFileItems(menu);
                continue;
            }
            QAction* action = menu->addAction(item.caption);
            action->setObjectName(item.name);
            action->setProperty("tag", item.tag);
            action->setStatusTip(item.hint);
            action->setToolTip(item.hint);
            if (*item.shortcut) action->setShortcut(QKeySequence(item.shortcut));
            if (item.tag == CmdRedo) action->setShortcuts({QKeySequence(item.shortcut), QKeySequence("Ctrl+Shift+Z")});
            action->setVisible(!item.hidden);
            const QString name = item.name;
            if (name == "nExit") {
                connect(action, &QAction::triggered, this, &QWidget::close);
            } else if (name == "T4") {
                connect(action, &QAction::triggered, this, [this] { pTree_->setVisible(!pTree_->isVisible()); });
            } else if (name == "nCool" || name == "nBar") {
                action->setCheckable(true);
                action->setChecked(true);
                connect(action, &QAction::toggled, this, [this, name](bool on) {
                    (name == "nCool" ? pBar_ : static_cast<QWidget*>(statusBar()))->setVisible(on);
                });
            } else {
                const int tag = item.tag;
                connect(action, &QAction::triggered, this, [this, tag] { ExecuteCommand(tag); });
            }
        }
    }
}

// The recent files sit between their own separators; the items are filled
// in by UpdateRecentFiles and never translated.
void TfMainFrm::AddRecentFileItems(QMenu* menu) {
    recentSeparator_ = menu->addSeparator();
    for (int i = 0; i < static_cast<int>(MaxRecentFiles); ++i) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(QString("nRecent%1").arg(i + 1));
        action->setProperty(ListTagProperty, TagNeverTranslated);
        action->setProperty("tag", CmdRecentFile + i);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, i] { ExecuteCommand(CmdRecentFile + i); });
        recentActions_.push_back(action);
    }
    menu->addSeparator();
}

void TfMainFrm::UpdateRecentFiles() {
    const auto& files = All().RecentFiles;
    for (std::size_t i = 0; i < recentActions_.size(); ++i) {
        QAction* action = recentActions_[i];
        action->setVisible(i < files.size());
        if (i < files.size())
            action->setText(QString("&%1 %2").arg(i + 1).arg(Q(files[i]).replace("&", "&&")));
    }
    recentSeparator_->setVisible(!files.empty());
}

// A file of the list that is gone is dropped from it, with a word.
void TfMainFrm::OpenRecentFile(std::size_t index) {
    auto& files = All().RecentFiles;
    if (index >= files.size()) return;
    const std::string path = files[index];
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        files.erase(files.begin() + static_cast<std::ptrdiff_t>(index));
        UpdateRecentFiles();
        ShowMsgBox(Lang().Confirmation, S(Q(ExtraText("RecentGone")).arg(Q(path))), MsgWarning);
        return;
    }
    if (!OfferToSave()) return;
    OpenFile(path);
}

void TfMainFrm::BuildToolBar() {
    pBar_ = new QWidget(this);
    pBar_->setObjectName("pBar");
    auto* row = new QHBoxLayout(pBar_);
    row->setContentsMargins(2, 2, 2, 2);
    tbar_ = new QToolBar(pBar_);
    tbar_->setObjectName("tbar");
    tbar_->setIconSize(QSize(24, 24));
    for (const ToolItem& t : ToolTable()) {
        if (t.dividerBefore) tbar_->addSeparator();
        auto* button = new QToolButton(tbar_);
        button->setObjectName(t.name);
        button->setToolTip(t.hint);
        button->setIcon(ArtIcon(t.art));
        button->setAutoRaise(true);
        button->setProperty("tag", t.tag);
        const int tag = t.tag;
        connect(button, &QToolButton::clicked, this, [this, tag] { ExecuteCommand(tag); });
        tbar_->addWidget(button);
    }
    row->addWidget(tbar_);
    row->addStretch(1);
}

void TfMainFrm::BuildTree() {
    pTree_ = new QWidget(splitter_);
    pTree_->setObjectName("pTree");
    pTree_->setMinimumWidth(80);
    auto* column = new QVBoxLayout(pTree_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->addStretch(1);
    auto* hide = new QToolButton(pTree_);
    hide->setObjectName("TreeHide");
    hide->setText("X");
    hide->setAutoRaise(true);
    connect(hide, &QToolButton::clicked, pTree_, &QWidget::hide);
    header->addWidget(hide);
    column->addLayout(header);

    cxTree_ = new QTreeWidget(pTree_);
    cxTree_->setObjectName("cxTree");
    cxTree_->setHeaderHidden(true);
    cxTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxTree_->setExpandsOnDoubleClick(false);
    auto* root = new QTreeWidgetItem(cxTree_);
    root->setIcon(0, ArtIcon(Art::Application));
    root->setData(0, TagRole, RootNodeTag);
    for (const TreeNode& node : TreeTable()) {
        auto* child = new QTreeWidgetItem(root);
        child->setIcon(0, ArtIcon(node.art));
        child->setData(0, TagRole, node.tag);
    }
    connect(cxTree_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { TreeDoubleClicked(item); });
    column->addWidget(cxTree_, 1);
}

void TfMainFrm::BuildStatusBar() {
    statusBar()->setObjectName("MainBar");
    statusBar()->setSizeGripEnabled(false);
    for (int i = 0; i < 7; ++i) {
        auto* panel = new QLabel(statusBar());
        panel->setObjectName(QString("MainBarPanel%1").arg(i));
        panel->setProperty(ListTagProperty, TagNeverTranslated);
        // The wide band panel gives way on a small screen.
        if (PanelWidths[i] > 200) {
            panel->setMinimumWidth(120);
            panel->setMaximumWidth(PanelWidths[i]);
        } else {
            panel->setFixedWidth(PanelWidths[i]);
        }
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(panel, PanelWidths[i] > 200 ? 1 : 0);
        panels_.push_back(panel);
    }
}

void TfMainFrm::InstallCommands() {
    RegisterDialog(CmdLanguage, [](TfMainFrm& w) { w.LanguageCommand(); });
    RegisterDialog(CmdAbout, [](TfMainFrm& w) { w.AboutCommand(); });
    RegisterDialog(CmdReadRadio, [](TfMainFrm& w) { w.ReadCommand(); });
    RegisterDialog(CmdWriteRadio, [](TfMainFrm& w) { RunWriteRadio(w.session_, &w); });
    RegisterDialog(CmdWriteSeveralRadios, [](TfMainFrm& w) {
        TfSeveralRadios dialog(w.session_.Doc(), &w);
        RunModal(dialog);
    });
    RegisterDialog(CmdTestOnline, [](TfMainFrm& w) {
        TfTestFrm dialog(w.session_.Doc(), &w);
        RunModal(dialog);
    });
    RegisterDialog(CmdModel, [](TfMainFrm& w) { w.ModelCommand(); });
    RegisterDialog(CmdPort, [](TfMainFrm& w) {
        TfSetPort dialog(&w);
        RunModal(dialog);
        w.UpdateStatus();
    });
}

void TfMainFrm::RegisterEditor(int tag, EditorFactory factory) { editorFactories_[tag] = std::move(factory); }
void TfMainFrm::RegisterDialog(int tag, DialogCommand command) { dialogs_[tag] = std::move(command); }

QWidget* TfMainFrm::Editor(int tag) const {
    const auto it = editors_.find(tag);
    return it != editors_.end() && it->second ? it->second->widget() : nullptr;
}

QString TfMainFrm::PanelText(int panel) const { return panels_.at(panel)->text(); }

std::vector<std::string> TfMainFrm::ListedPorts() const {
    std::vector<std::string> ports;
    for (int i = 0; i < cbCom_->count(); ++i) ports.push_back(S(cbCom_->itemText(i)));
    return ports;
}

QAction* TfMainFrm::MenuAction(const char* name) const { return findChild<QAction*>(name); }

void TfMainFrm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfMainFrm::FormShow() {
    TALL& all = All();
    mdi_->setBackground(QBrush(BackgroundTile()));
    MenuAction("nLanguage")->setVisible(all.LanguageMenu != 0);
    MenuAction("T1")->setVisible(all.TestMenu != 0);
    session_.Doc().ModelCode = MacList().GetItem(0)->Code;
    DeriveOnFirstShow(session_.Doc());
    CheckConfiguredPort();
    ApplyLanguage(this, false);
    NameTreeNodes();
    UpdateRecentFiles();
    setWindowTitle(Q(all.ProductName));
    cxTree_->expandAll();
    cxTree_->setCurrentItem(cxTree_->topLevelItem(0));
    NewData();  // opens the grid on the new image (once: a grid opened before would be closed again at once)
}

void TfMainFrm::CheckConfiguredPort() {
    TALL& all = All();
    std::vector<std::string> ports;
    ListSerialPorts(&ports);
    cbCom_->clear();
    for (const std::string& p : ports) cbCom_->addItem(Q(p));
    // "com1" is COM1; a device path stays as written.
    if (PortNumber(all.PortName) > 0) all.PortName = S(Q(all.PortName).toUpper());
    // A configured port that is not there now (the cable is not plugged in
    // yet) stays the user's choice: the status bar says it is absent.
    cbCom_->setCurrentText(Q(all.PortName));
}

void TfMainFrm::ExecuteCommand(int tag) {
    emit commandExecuted(tag);
    try {
        // The clipboard commands work on the field being edited itself.
        if (!IsClipboardCommand(tag)) CommitEdits();
        Dispatch(tag);
    } catch (const std::exception& e) {
        ReportCommandError(e.what());
    }
}

// What is being typed in any window counts before the command: the grid's
// cell editors and lists close, and the field with the focus is committed.
void TfMainFrm::CommitEdits() {
    if (auto* grid = dynamic_cast<ChannelGridView*>(Editor(CmdMemoryChannels))) grid->HideEditors();
    CommitFocusedEdit(mdi_);
}

void TfMainFrm::Dispatch(int tag) {
    switch (tag) {
        case CmdNew: NewData(); return;
        case CmdOpen: OpenCommand(); return;
        case CmdOpenBackup: OpenCommand(BackupFolder()); return;
        case CmdCompareWith: CompareCommand(); return;
        case CmdRestoreBackup: RestoreBackupCommand(); return;
        case CmdImportChannels: ImportChannelsCommand(); return;
        case CmdExportChannels: ExportChannelsCommand(); return;
        case CmdCut:
        case CmdCopy:
        case CmdPaste:
        case CmdSelectAll: ClipboardCommand(tag); return;
        case CmdUndo: UndoCommand(true); return;
        case CmdRedo: UndoCommand(false); return;
        case CmdSave: SaveCommand(); return;
        case CmdSaveAs:
            session_.ForgetFileName();
            SaveCommand();
            return;
        case CmdExit: close(); return;
        case CmdCascade: mdi_->cascadeSubWindows(); return;
        case CmdTileHorizontally: TileEditors(Qt::Vertical); return;
        case CmdTileVertically: TileEditors(Qt::Horizontal); return;
        case CmdArrangeIcons: ArrangeIcons(); return;
        case CmdCloseAll: CloseAllEditors(); return;
        default: break;
    }
    if (tag >= CmdRecentFile && tag < CmdRecentFile + static_cast<int>(MaxRecentFiles)) {
        OpenRecentFile(static_cast<std::size_t>(tag - CmdRecentFile));
        return;
    }
    if (editorFactories_.count(tag)) {
        ShowEditor(tag);
    } else if (const auto it = dialogs_.find(tag); it != dialogs_.end()) {
        it->second(*this);
    }
    // The hidden items have no action.
}

// Cut, Copy, Paste and Select All act where the focus is: on the text of a
// field, or on the grid's cells and channels.
void TfMainFrm::ClipboardCommand(int tag) {
    const ClipboardAction action = tag == CmdCut    ? ClipboardAction::Cut
                                   : tag == CmdCopy  ? ClipboardAction::Copy
                                   : tag == CmdPaste ? ClipboardAction::Paste
                                                     : ClipboardAction::SelectAll;
    QWidget* focus = QApplication::focusWidget();
    QWidget* gridWindow = Editor(CmdMemoryChannels);
    if (focus && gridWindow && gridWindow->isAncestorOf(focus) && !qobject_cast<QLineEdit*>(focus)) {
        dynamic_cast<ChannelGridView*>(gridWindow)->Clipboard(action);
        return;
    }
    QLineEdit* edit = qobject_cast<QLineEdit*>(focus);
    if (auto* combo = qobject_cast<QComboBox*>(focus)) edit = combo->lineEdit();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus)) edit = spin->findChild<QLineEdit*>();
    if (!edit) return;
    switch (action) {
        case ClipboardAction::Cut: edit->cut(); break;
        case ClipboardAction::Copy: edit->copy(); break;
        case ClipboardAction::Paste: edit->paste(); break;
        case ClipboardAction::SelectAll: edit->selectAll(); break;
    }
}

void TfMainFrm::ShowEditor(int tag) {
    const auto factory = editorFactories_.find(tag);
    if (factory == editorFactories_.end()) return;
    QPointer<QMdiSubWindow>& sub = editors_[tag];
    if (!sub) {
        QWidget* editor = factory->second(*this);
        // Editor windows open at (20, 20) of the client area; the grid has no frame.
        Qt::WindowFlags flags;
        if (editor->property(FramelessEditorProperty).toBool()) flags = Qt::FramelessWindowHint;
        if (editor->property(FixedSizeEditorProperty).toBool())
            flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
        sub = mdi_->addSubWindow(editor, flags);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(editor->windowTitle());
        sub->setWindowIcon(editor->windowIcon());
        // Its system menu would take Ctrl+W (Write To Radio) and other keys of the program's own.
        for (QAction* action : sub->systemMenu()->actions()) action->setShortcuts({});
        sub->move(EditorPlace(tag));
    }
    sub->show();
    if (sub->isMinimized()) sub->showNormal();
    mdi_->setActiveSubWindow(sub);
    sub->widget()->setFocus();
}

// The grid fills the client area at (20, 20); every other editor window has
// a place of its own, so no two open on top of each other.
QPoint TfMainFrm::EditorPlace(int tag) const {
    if (tag == CmdMemoryChannels) return {20, 20};
    static const int order[] = {CmdChannelEdit, CmdFreqChannel, CmdBatchEdit, CmdRadioInfo, CmdOptional,
                                CmdVox,         CmdFm,          CmdScan,      CmdDtmf};
    const auto at = std::find(std::begin(order), std::end(order), tag);
    const int slot = static_cast<int>(at - std::begin(order));
    return {60 + 30 * slot, 40 + 24 * slot};
}

// Horizontal tiling stacks the windows one above the other, each as wide as
// the client area; vertical tiling puts them side by side.
void TfMainFrm::TileEditors(Qt::Orientation stacking) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : mdi_->subWindowList())
        if (!w->isMinimized()) windows.append(w);
    if (windows.isEmpty()) return;
    const QRect area = mdi_->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        windows[i]->showNormal();
        if (stacking == Qt::Vertical)
            windows[i]->setGeometry(0, area.height() * i / n, area.width(), area.height() / n);
        else
            windows[i]->setGeometry(area.width() * i / n, 0, area.width() / n, area.height());
    }
}

void TfMainFrm::ArrangeIcons() {
    int x = 0;
    const int bottom = mdi_->viewport()->height();
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
        if (!w->isMinimized()) continue;
        w->move(x, bottom - w->height());
        x += w->width();
    }
}

void TfMainFrm::CloseAllEditors() {
    // The last one first; each is destroyed at once, the editor before its
    // frame, so that it goes away whole (an open cell editor must not commit
    // into a window half destroyed).
    QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    while (!windows.isEmpty()) {
        QMdiSubWindow* sub = windows.takeLast();
        delete sub->widget();
        delete sub;
    }
}

void TfMainFrm::RefreshViews(int kind) {
    if (tearingDown_) return;
    auto* grid = dynamic_cast<ChannelGridView*>(Editor(CmdMemoryChannels));
    auto* edit = dynamic_cast<ChannelEditView*>(Editor(CmdChannelEdit));
    switch (kind) {
        case RedrawCurrentRow:
            if (grid) grid->RefreshChannelRow();
            break;
        case ReopenGrid:
            CloseAllEditors();
            ShowEditor(CmdMemoryChannels);
            break;
        case ReloadChannelEdit:
            if (edit) edit->LoadChannel();
            break;
        case RedrawAll:
            if (grid) {
                grid->RefreshAllRows();
                if (edit) edit->LoadChannel();
            }
            break;
        default: break;
    }
}

void TfMainFrm::UpdatePortPanel() {
    const std::string& port = All().PortName;
    const bool absent = !PortDeviceExists(PortDevicePath(port));
    const QString text = lCom_->text() + Q(port) + (absent ? " " + Q(ExtraText("PortAbsentMark")) : QString());
    if (panels_[3]->text() == text) return;
    panels_[3]->setText(text);
    // A device path or the absent mark is longer than "Port: COM1": the panel grows, never cuts it.
    const int portWidth = panels_[3]->fontMetrics().horizontalAdvance(text) + 12;
    panels_[3]->setFixedWidth(std::max(PanelWidths[3], portWidth));
}

void TfMainFrm::FindPortForThisRun(PortSearch& search) {
    panels_[0]->setText(Q(ExtraText("FindingRadio")));
    search.Start([this](const std::vector<PortProbe>& results) {
        panels_[0]->clear();
        const std::vector<PortProbe> radios = RadiosFound(results);
        if (radios.size() == 1) {
            All().PortName = All().CommandLinePort = radios.front().name;
            UpdateStatus();
            return;
        }
        std::string text = radios.empty() ? ExtraText("NoRadioFound") + "\n" + ExtraText("FaultNoAnswer")
                                           : ExtraText("SeveralRadiosWindow");
        for (const PortProbe& p : radios.empty() ? results : radios) text += "\n  " + ProbeText(p, AdapterOf(p.device));
        ShowMsgBox(Lang().Confirmation, text, MsgWarning);
    });
}

void TfMainFrm::UpdateStatus() {
    panels_[0]->clear();
    panels_[1]->setText(QDate::currentDate().toString("yyyy/MM/dd"));
    panels_[2]->setText(QTime::currentTime().toString("HH:mm:ss"));
    UpdatePortPanel();
    panels_[4]->setText(Q(session_.Doc().ModelName));
    panels_[5]->setText(Q(session_.Doc().BandText));
    UpdateTitle();
}

// The product, the file, and "*" while there are unsaved changes.
void TfMainFrm::UpdateTitle() {
    const TALL& all = All();
    const std::string& file = FileName();
    setWindowTitle((file.empty() ? Q(all.ProductName) : Q(all.ProductName + " [" + file + "]")) +
                   (session_.Modified() ? " *" : ""));
}

// New, Open, a read and an undo across one reopen the windows on the other
// document; every change may change what Undo, Redo and the title say.
void TfMainFrm::DocumentChanged(const DocumentChange& change) {
    if (tearingDown_) return;
    if (change.kind == DocumentChange::Kind::Replaced) {
        UpdateStatus();
        RefreshViews(ReopenGrid);
    }
    UpdateUndoActions();
    UpdateTitle();
}

// The image goes back (or forward) one user action; every open window shows it.
void TfMainFrm::UndoCommand(bool undo) {
    if (undo)
        session_.Undo();
    else
        session_.Redo();
}

void TfMainFrm::UpdateUndoActions() {
    QAction* undo = MenuAction("nUndo");
    QAction* redo = MenuAction("nRedo");
    const ImageHistory& history = session_.History();
    undo->setEnabled(history.CanUndo());
    redo->setEnabled(history.CanRedo());
    undo->setText(history.CanUndo() ? Q(ExtraText("UndoName")).arg(Q(history.UndoName())) : Q(ExtraText("Undo")));
    redo->setText(history.CanRedo() ? Q(ExtraText("RedoName")).arg(Q(history.RedoName())) : Q(ExtraText("Redo")));
}

void TfMainFrm::NameTreeNodes() {
    QTreeWidgetItem* root = cxTree_->topLevelItem(0);
    root->setText(0, Q(All().ProductName));
    for (int i = 0; i < root->childCount(); ++i)
        root->child(i)->setText(0, MenuAction(TreeTable()[static_cast<std::size_t>(i)].menuItem)->statusTip());
}

void TfMainFrm::TreeDoubleClicked(QTreeWidgetItem* item) {
    if (item && item == cxTree_->currentItem()) ExecuteCommand(item->data(0, TagRole).toInt());
}

// The radio's memory becomes the document, and is kept as a backup whatever
// the user does next.
void TfMainFrm::ReadCommand() {
    TfReadRadio dialog(session_.Doc(), this);
    RunModal(dialog);
    if (!dialog.Completed()) return;
    // What the radio holds is in no file yet.
    session_.Replace(StepName("R1"), [&](RadioDocument& doc) { doc = std::move(dialog.Read()); }, {}, false);
    try {
        SaveBackup(session_.Doc(), BackupFolder());
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());
    }
}

void TfMainFrm::LanguageCommand() {
    TfSetLanguage dialog(this);
    RunModal(dialog);
    if (!dialog.Changed()) return;
    LoadMessageTable(All().LanguageName);
    ApplyLanguage(this, true);
    UpdateStatus();
    UpdateUndoActions();
    CloseAllEditors();
    NameTreeNodes();
    ShowEditor(CmdMemoryChannels);
    // Unsaved edits stay marked as unsaved: a language change does not save them.
}

void TfMainFrm::AboutCommand() {
    TfFrmAbout about(this);
    RunModal(about);
}

void TfMainFrm::EndSession() {
    sessionEnding_ = true;
    close();
}

void TfMainFrm::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // No message box when the session ends: nobody would answer it.
    const auto report = [this](const std::string& text) {
        if (sessionEnding_)
            std::fprintf(stderr, "%s\n", text.c_str());
        else
            ShowErrorBox(text);
    };
    if (sessionEnding_) {
        try {
            if (session_.Modified())
                std::fprintf(stderr, "The changes are kept as %s\n",
                             SaveBackup(session_.Doc(), BackupFolder(), "unsaved").c_str());
        } catch (const std::exception& e) {
            report(std::string("The changes could not be kept: ") + e.what());
        }
    } else {
        // Nothing closes until every question is answered (or if committing fails).
        event->ignore();
        // What is being typed counts before the questions.
        CommitEdits();
        const TLanguage& lang = Lang();
        if (ShowMsgBox(lang.Confirmation, lang.ExitProgram, MsgYesNo) != MsgYes) return;
        try {
            // Cancel, or a save that did not happen, keeps the program and the changes.
            if (!OfferToSave()) return;
        } catch (const std::exception& e) {
            // The save failed (disk full, folder gone): stay open so the data is not lost.
            ShowErrorBox(e.what());
            return;
        }
    }
    closing_ = true;
    try {
        SaveSettings();
    } catch (const std::exception& e) {
        report(e.what());
    }
    event->accept();
}
