// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user manual: the Markdown pages of docs/manual in the user's language
// (installed with the program) in a text browser, with their contents, a
// search over every page and the links between them. One window, opened by
// Help Topics, the "?" button and F1, each time at the page asked for.

#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

class TfHelp : public QWidget {
    Q_OBJECT

public:
    explicit TfHelp(QWidget* parent = nullptr);

    // The folder of the manual in `language` ("en", "zh"); "" when not installed.
    static QString ManualFolder(const QString& language);
    // The page that explains a window, by the window's object name ("fChsInfo"
    // is channel-grid.md); the contents page for any other.
    static QString PageOf(const QString& windowName);

    void ShowPage(const QString& page);  // "channel-grid.md", "scan.md#scan-mode"
    QString CurrentPage() const;          // the file name shown
    QTextBrowser* Browser() const { return tbPage; }
    QListWidget* Contents() const { return lbContents; }
    QListWidget* Results() const { return lbResults; }
    QLineEdit* SearchField() const { return edSearch; }
    void Search(const QString& text);

private:
    void LoadContents();

    QString folder_;
    QTextBrowser* tbPage = nullptr;
    QListWidget* lbContents = nullptr;
    QLineEdit* edSearch = nullptr;
    QListWidget* lbResults = nullptr;
};

// Opens (or raises) the manual at the page of the window `windowName`.
TfHelp* ShowHelp(QWidget* owner, const QString& windowName);
