// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <map>

#include "ApplyLanguage.h"
#include "QtText.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"

namespace {

// Item data role under which each list item keeps its page's file name (such as "scan.md"), apart
// from the title the item shows.
constexpr int PageRole = Qt::UserRole;

// Reads a whole page as UTF-8. A page that cannot be opened gives an empty string, so a search
// finds nothing in it and Title falls back to the file name.
QString PageText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A page's title: its first heading.
QString Title(const QString& text, const QString& fallback) {
    // The multiline option lets ^ and $ match at every line, so the first line starting with "#"
    // and a space is taken wherever it is: "Intro\n# Scan\n" gives "Scan". "## Sub" does not
    // match, because the "#" must be followed by whitespace.
    const QRegularExpressionMatch m = QRegularExpression("^#\\s+(.+)$", QRegularExpression::MultilineOption).match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : fallback;
}

}  // namespace

// Beside the program (in a build), or in share/rk40cps of its installation.
QString TfHelp::ManualFolder(const QString& language) {
    // ProgramDir has "manual/" appended directly, so it must end with a separator; the
    // executable's folder gets its "/" added here.
    const QString programDir = Q(All().ProgramDir), executableDir = QCoreApplication::applicationDirPath() + "/";
    // The places are tried in this order and the first one holding an index.md wins. cleanPath
    // folds the "..", so "/usr/bin/../share/rk40cps/manual/en" becomes
    // "/usr/share/rk40cps/manual/en".
    for (const QString& place : {programDir + "manual/", executableDir + "manual/", executableDir + "../share/rk40cps/manual/"}) {
        const QString folder = QDir::cleanPath(place + language);
        if (QFileInfo::exists(folder + "/index.md")) return folder;
    }
    // Empty when no place has an index.md for this language; the constructor then tries "en".
    return {};
}

QString TfHelp::PageOf(const QString& windowName) {
    // Built once, on the first call. Several windows share a page: fReadRadio, fWriteRadio and
    // fSeveralRadios all lead to reading-and-writing.md.
    static const std::map<QString, QString> pages = {
        {"fChsInfo", "channel-grid.md"},       {"fChsEdit", "channel-edit.md"},
        {"fFreqEdit", "frequency-mode.md"},    {"fBatch", "batch-edit.md"},
        {"fOptFun", "optional-functions.md"},  {"fVoxFun", "vox.md"},
        {"fFmFun", "fm-radio.md"},             {"fScanFun", "scan.md"},
        {"fDtmfFun", "dtmf.md"},               {"fInfoMsg", "radio-information.md"},
        {"fTestFrm", "power-test.md"},         {"fToneOption", "tone-picker.md"},
        {"fModel", "model.md"},                {"fReadRadio", "reading-and-writing.md"},
        {"fWriteRadio", "reading-and-writing.md"}, {"fSetPort", "connecting.md"},
        {"fImportChannels", "channel-lists.md"}, {"fSortChannels", "channel-grid.md"},
        {"fSeveralRadios", "reading-and-writing.md"},
    };
    const auto it = pages.find(windowName);
    // Any name not in the map, the empty name included, gets the contents page.
    return it == pages.end() ? QString("index.md") : it->second;
}

// The Qt::Window flag makes this a top-level window while the parent still owns it, which is how
// ShowHelp finds it again as a child.
TfHelp::TfHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("fHelp");
    setWindowTitle("Help");
    // Closing destroys the window, so the next ShowHelp builds a new one and rereads the manual
    // folder.
    setAttribute(Qt::WA_DeleteOnClose);
    // The folder in the user's language comes first; when that manual is not installed, the
    // English one is used.
    folder_ = ManualFolder(QString::fromStdString(LanguageCode(All().LanguageName)));
    if (folder_.isEmpty()) folder_ = ManualFolder("en");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* splitter = new QSplitter(this);
    auto* tabs = new QTabWidget(splitter);
    tabs->setObjectName("pcHelp");
    lbContents = new QListWidget;
    lbContents->setObjectName("lbContents");
    // Marks the list for ApplyLanguage, called at the end of the constructor; its items are page
    // titles read from the manual files.
    lbContents->setProperty(ListTagProperty, TagNeverTranslated);
    auto* contentsPage = new QWidget;
    contentsPage->setObjectName("tsContents");
    auto* contentsLayout = new QVBoxLayout(contentsPage);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    contentsLayout->addWidget(lbContents);
    tabs->addTab(contentsPage, "Contents");
    auto* searchPage = new QWidget;
    searchPage->setObjectName("tsSearch");
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    auto* searchLabel = new QLabel("Search for:", searchPage);
    searchLabel->setObjectName("lSearch");
    edSearch = new QLineEdit(searchPage);
    edSearch->setObjectName("edSearch");
    // The buddy lets the label's mnemonic, when it has one, move the focus to the search field.
    searchLabel->setBuddy(edSearch);
    lbResults = new QListWidget(searchPage);
    lbResults->setObjectName("lbResults");
    lbResults->setProperty(ListTagProperty, TagNeverTranslated);
    searchLayout->addWidget(searchLabel);
    searchLayout->addWidget(edSearch);
    searchLayout->addWidget(lbResults, 1);
    tabs->addTab(searchPage, "Search");
    tbPage = new QTextBrowser(splitter);
    tbPage->setObjectName("tbPage");
    tbPage->setOpenExternalLinks(true);
    // Relative links and images inside a page resolve against the manual folder.
    tbPage->setSearchPaths({folder_});
    splitter->addWidget(tabs);
    splitter->addWidget(tbPage);
    // Only the page side grows when the window is resized; the lists start 220 pixels wide beside
    // a 680-pixel page.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 680});
    layout->addWidget(splitter);
    resize(920, 640);

    // An item from the search results also selects the first match of the search text in the page
    // it opens; an item from the contents only opens its page.
    const auto open = [this](QListWidgetItem* item) {
        if (item) ShowPage(item->data(PageRole).toString());
        if (item && !edSearch->text().isEmpty() && item->listWidget() == lbResults) tbPage->find(edSearch->text());
    };
    // Both the activated and the clicked signals are connected, so a single click and Enter or a
    // double click each open the page.
    connect(lbContents, &QListWidget::itemActivated, this, open);
    connect(lbContents, &QListWidget::itemClicked, this, open);
    connect(lbResults, &QListWidget::itemActivated, this, open);
    connect(lbResults, &QListWidget::itemClicked, this, open);
    // The search runs again on every change of the text.
    connect(edSearch, &QLineEdit::textChanged, this, &TfHelp::Search);
    // Needs folder_ and lbContents to be set. ApplyLanguage comes last, so that it sees every
    // caption set above.
    LoadContents();
    ApplyLanguage(this, false);
}

// The pages in the order the contents page links them, then any other.
void TfHelp::LoadContents() {
    // index.md always comes first, whatever the contents page links.
    QStringList order{"index.md"};
    // Matches Markdown links of the form "](name.md)" made only of lower-case letters, digits and
    // hyphens. A link with an anchor ("scan.md#x") does not match here, so such a page only joins
    // in the name-sorted pass below.
    const QRegularExpression link("\\]\\(([a-z0-9-]+\\.md)\\)");
    for (auto it = link.globalMatch(PageText(folder_ + "/index.md")); it.hasNext();) {
        const QString page = it.next().captured(1);
        if (!order.contains(page)) order << page;
    }
    // The remaining .md files follow in name order; contains() keeps any page from being listed
    // twice.
    for (const QString& page : QDir(folder_).entryList({"*.md"}, QDir::Files, QDir::Name))
        if (!order.contains(page)) order << page;
    for (const QString& page : order) {
        // A page that the contents link but that does not exist gets no item.
        if (!QFileInfo::exists(folder_ + "/" + page)) continue;
        // The item shows the page's first heading, or its file name when it has none.
        auto* item = new QListWidgetItem(Title(PageText(folder_ + "/" + page), page), lbContents);
        item->setData(PageRole, page);
    }
}

void TfHelp::ShowPage(const QString& page) {
    // "scan.md#scan-mode" splits into "scan.md" and "scan-mode". A bare "#top" gives an empty file
    // and opens index.md at that anchor.
    const QString file = page.section('#', 0, 0), anchor = page.section('#', 1);
    QUrl url = QUrl::fromLocalFile(folder_ + "/" + (file.isEmpty() ? "index.md" : file));
    if (!anchor.isEmpty()) url.setFragment(anchor);
    // The Markdown resource type makes the browser render the .md file as Markdown, not as plain
    // text.
    tbPage->setSource(url, QTextDocument::MarkdownResource);
    // Selects the contents row of the file now shown, so the list follows pages opened through
    // ShowPage.
    for (int i = 0; i < lbContents->count(); ++i)
        if (lbContents->item(i)->data(PageRole).toString() == CurrentPage()) lbContents->setCurrentRow(i);
}

// Only the file name of the browser's source, without its folder or fragment: "scan.md" for
// ".../manual/en/scan.md#scan-mode".
QString TfHelp::CurrentPage() const { return QFileInfo(tbPage->source().toLocalFile()).fileName(); }

// Every page that holds the text, by its title.
void TfHelp::Search(const QString& text) {
    // The old results go first, so blank text leaves the list empty.
    lbResults->clear();
    if (text.trimmed().isEmpty()) return;
    // Only pages in the contents list are searched, and the results keep that order and its
    // titles. Every page is read from disk again on each change of the text.
    for (int i = 0; i < lbContents->count(); ++i) {
        const QString page = lbContents->item(i)->data(PageRole).toString();
        // The raw Markdown is searched, ignoring case, for the trimmed text, so " Scan " matches
        // "scan" and markup characters count as text.
        if (!PageText(folder_ + "/" + page).contains(text.trimmed(), Qt::CaseInsensitive)) continue;
        auto* item = new QListWidgetItem(lbContents->item(i)->text(), lbResults);
        item->setData(PageRole, page);
    }
}

TfHelp* ShowHelp(QWidget* owner, const QString& windowName) {
    // Only a direct child named fHelp is reused, so a dialog passed as the owner by RunModal gets
    // a help window of its own.
    auto* help = owner->findChild<TfHelp*>("fHelp", Qt::FindDirectChildrenOnly);
    if (!help) help = new TfHelp(owner);
    // An open help window is moved to the asked page as well, before it is brought to the front.
    help->ShowPage(TfHelp::PageOf(windowName));
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}
