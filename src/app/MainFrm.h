// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: a multiple-document frame with menu, tool bar, the tree of
// editor windows, the status bar, and the one command dispatcher.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/DocumentSession.h"
#include "ui/ChannelViews.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class PortSearch;
class QMdiArea;
class QMdiSubWindow;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class TfMainFrm : public QMainWindow, public ViewNotifier {
    Q_OBJECT

public:
    explicit TfMainFrm(QWidget* parent = nullptr);
    ~TfMainFrm() override;

    void ExecuteCommand(int tag);
    void RefreshViews(int kind) override;
    void UpdateStatus();
    void UpdatePortPanel();  // the port, marked when its device is not there
    // --port auto: `search` probes every present port; the only radio found is
    // this run's port, otherwise a message says what was found.
    void FindPortForThisRun(PortSearch& search);
    void NameTreeNodes();
    void CloseAllEditors();

    // The document every window shows: made here, given to each window.
    DocumentSession& Session() { return session_; }

    // File commands. SaveCommand reports whether the image was written.
    bool NewData();  // false when the user's answer kept the current image
    // A new image for a model and bands the model dialog chose.
    bool NewData(const std::string& modelCode, std::uint8_t bandMask, const std::array<TBand, Layout::Bands>& bands);
    void OpenCommand(const std::string& folder = {});  // the open dialog starts in `folder`
    // The data in the window against a file (a backup, say): the Compare window.
    void CompareCommand();
    // A backup into the radio: opened, then written after the radio is read
    // and what the write changes is shown.
    void RestoreBackupCommand();
    void OpenFile(const std::string& path);  // Open without the dialog (a file given at start)
    bool SaveCommand();
    void ImportChannelsCommand();
    void ExportChannelsCommand();

    void UndoCommand(bool undo);  // false: redo
    const ImageHistory& History() const { return session_.History(); }
    // The current data file, empty when none.
    const std::string& FileName() const { return session_.FileName(); }

    // Editor windows (tags 9 to 16, 18, 19) and modal dialogs register how
    // they are made; a tag without one does nothing.
    using EditorFactory = std::function<QWidget*(TfMainFrm&)>;
    using DialogCommand = std::function<void(TfMainFrm&)>;
    void RegisterEditor(int tag, EditorFactory factory);
    void RegisterDialog(int tag, DialogCommand command);
    QWidget* Editor(int tag) const;  // the open instance, or null
    void ShowEditor(int tag);        // opens it, or brings it to the front
    QMdiArea* ClientArea() const { return mdi_; }
    QString PanelText(int panel) const;
    std::vector<std::string> ListedPorts() const;

    // The desktop session ends (SIGTERM): the window closes as on Exit, but
    // asks nothing, as nobody is there to answer. The settings are saved, and
    // modified data is kept as a backup ("…_unsaved.dat") instead of being lost.
    void EndSession();

signals:
    void commandExecuted(int tag);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void BuildToolBar();
    void BuildTree();
    void BuildStatusBar();
    void InstallCommands();
    void FormShow();
    void Dispatch(int tag);
    void AddRecentFileItems(QMenu* menu);
    void UpdateRecentFiles();
    void OpenRecentFile(std::size_t index);
    QPoint EditorPlace(int tag) const;
    void ClipboardCommand(int tag);
    void TileEditors(Qt::Orientation stacking);
    void ArrangeIcons();
    bool OfferToSave();
    void LanguageCommand();
    void AboutCommand();
    void ModelCommand();
    void TreeDoubleClicked(QTreeWidgetItem* item);
    void CheckConfiguredPort();
    QAction* MenuAction(const char* name) const;
    // A menu item's caption as the name of the step it makes.
    std::string StepName(const char* item) const;
    void ReadCommand();
    void DocumentChanged(const DocumentChange& change);
    void Saved(const std::string& path);  // the document is in the file `path` now
    void UpdateUndoActions();
    void UpdateTitle();
    void CommitEdits();

    QMdiArea* mdi_ = nullptr;
    QWidget* pBar_ = nullptr;
    QToolBar* tbar_ = nullptr;
    QWidget* pTree_ = nullptr;
    QTreeWidget* cxTree_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QLabel* lCom_ = nullptr;
    QComboBox* cbCom_ = nullptr;
    QTimer* timer_ = nullptr;
    std::vector<QLabel*> panels_;
    bool shown_ = false;
    bool closing_ = false;
    bool sessionEnding_ = false;
    bool tearingDown_ = false;

    DocumentSession session_;
    DocumentSession::ListenerId listening_ = 0;

    QAction* recentSeparator_ = nullptr;
    std::vector<QAction*> recentActions_;
    std::map<int, EditorFactory> editorFactories_;
    std::map<int, QPointer<QMdiSubWindow>> editors_;
    std::map<int, DialogCommand> dialogs_;
};
