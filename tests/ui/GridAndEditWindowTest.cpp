// SPDX-License-Identifier: GPL-3.0-or-later
// The grid and the channel edit window commit every column alike: the same
// entries typed (or picked) into a grid cell of one fresh document and into
// the edit window's control for the same column of another leave the same
// bytes, bad entries refused or repaired alike.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "support/TestMain.h"
#include "core/BitCodec.h"
#include "core/ChannelCodec.h"
#include "core/Globals.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"
#include "ui/channels/ChsEdit.h"
#include "ui/channels/ChsInfo.h"

namespace {

struct Entry {
    const char* what;
    int column;
    QString typed;        // list columns: the item index
    bool existing = true;  // the channel is made first by typing its receive frequency
};

// Channel n takes entry n - 1.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> e = {
            {"rx into an empty channel", ColRxFreq, "145.5", false},
            {"rx off the step", ColRxFreq, "435.0063", false},
            {"rx with a comma and a letter", ColRxFreq, "14x5,5", false},
            {"rx too long", ColRxFreq, "145.123456789", false},
            {"rx outside the bands, empty channel", ColRxFreq, "50", false},
            {"rx outside the bands", ColRxFreq, "999"},
            {"rx two points", ColRxFreq, "14.5.5"},
            {"rx moved", ColRxFreq, "438.0"},
            {"rx cleared", ColRxFreq, ""},
            {"tx", ColTxFreq, "146.0"},
            {"tx other band", ColTxFreq, "430.0125"},
            {"tx cleared", ColTxFreq, ""},
            {"tx outside the bands", ColTxFreq, "999"},
            {"tx letters only", ColTxFreq, "abc"},
            {"rx tone CTCSS", ColRxTone, "88.5"},
            {"rx tone short DCS", ColRxTone, "d23"},
            {"rx tone below the range", ColRxTone, "8"},
            {"rx tone above the range", ColRxTone, "1000"},
            {"rx tone inverted DCS", ColRxTone, "D754I"},
            {"rx tone cleared", ColRxTone, ""},
            {"tx tone whole number", ColTxTone, "67"},
            {"tx tone DCS", ColTxTone, "D023N"},
            {"tx tone no number", ColTxTone, "n"},
            {"name", ColName, "abc"},
            {"name too long", ColName, "ABCDEFGHIJ"},
            {"name with blanks", ColName, "A B  "},
            {"name beyond z", ColName, "{~}AB"},
            {"name cleared", ColName, ""},
            {"ID code short", ColIdCode, "5"},
            {"ID code full", ColIdCode, "123456"},
            {"ID code too long", ColIdCode, "1234567"},
            {"ID code letters", ColIdCode, "12ab"},
            {"ID code cleared", ColIdCode, ""},
        };
        for (int column : {ColPower, ColWide, ColScan, ColBusyLock, ColVox, ColEpilogue, ColPttId, ColDtmf})
            for (std::size_t item = 0; item < FindChannelField(column)->items.size(); ++item)
                e.push_back({"list item", column, QString::number(item)});
        return e;
    }();
    return entries;
}

constexpr const char* MadeWith = "145.0";

// A channel's record and its bits in the channel-present and scan bitmaps.
std::vector<std::uint8_t> Stored(int channel) {
    const auto at = TestDocument().Image.begin() + static_cast<std::ptrdiff_t>(Layout::ChannelOffset(channel));
    std::vector<std::uint8_t> bytes(at, at + Layout::RecordSize);
    bytes.push_back(IsFlagClear(TestDocument().Image, Layout::PresentBitmap, channel));
    bytes.push_back(IsFlagClear(TestDocument().Image, Layout::ScanBitmap, channel));
    return bytes;
}

}  // namespace

class GridAndEditWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<MainWindowFixture> app;
    qsizetype said = 0;  // messages shown while typing

    void Start() {
        app.reset();
        messages.reset();  // before the next answers the boxes: its end would stop them
        messages = std::make_unique<ScriptedMessages>();
        app = std::make_unique<MainWindowFixture>();
    }

    // The grid: a typed cell is typed into (the first key opens its editor,
    // F2 and Backspace clear it) and committed with Enter; a list cell's item
    // is picked from its list.
    void IntoGrid(int channel, int column, const QString& typed) {
        auto* grid = dynamic_cast<TfChsInfo*>(app->main->Editor(CmdMemoryChannels));
        QVERIFY(grid);
        TChannelTable* table = grid->Grid();
        table->setCurrentCell(channel - 1, grid->GridColumn(column));
        table->setFocus();
        if (!FindChannelField(column)->Typed()) {
            QTest::keyClick(table, Qt::Key_F4);
            QComboBox* list = grid->ListOf(column);
            QVERIFY(list && list->isVisible());
            list->view()->setCurrentIndex(list->model()->index(typed.toInt(), 0));
            QTest::keyClick(list->view(), Qt::Key_Return);
            QCoreApplication::processEvents();
            return;
        }
        if (typed.isEmpty())
            QTest::keyClick(table, Qt::Key_F2);
        else
            QTest::keyClick(table, typed[0].toLatin1());
        QLineEdit* editor = table->OpenEditor();
        if (!editor) {
            // In case a first key opens no editor: F2 does.
            QTest::keyClick(table, Qt::Key_F2);
            editor = table->OpenEditor();
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClicks(editor, typed);
        } else if (typed.isEmpty()) {
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(editor, typed.mid(1));
        }
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // The channel edit window: the channel chosen in its selector, a text
    // typed into its field and left with Enter, a list item chosen, a check
    // box ticked as the item's record value says.
    void IntoEditWindow(int channel, int column, const QString& typed) {
        QWidget* edit = app->main->Editor(CmdChannelEdit);
        QVERIFY(edit);
        ControlOf<QComboBox>(edit, "cxChs")->setCurrentIndex(channel - 1);
        const ChannelField& field = *FindChannelField(column);
        QWidget* control = ControlOf<QWidget>(edit, field.edit.control.c_str());
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            box->setChecked(typed.toInt() == field.checkedValue);
        } else if (auto* list = qobject_cast<QComboBox*>(control); list && !list->isEditable()) {
            list->setCurrentIndex(typed.toInt());
        } else {
            auto* line = list ? list->lineEdit() : qobject_cast<QLineEdit*>(control);
            QVERIFY(line);
            TypeInto(line, typed);
        }
    }

    std::vector<std::vector<std::uint8_t>> Typed(bool intoGrid) {
        Start();
        if (!intoGrid) app->main->ExecuteCommand(CmdChannelEdit);
        const std::vector<Entry>& entries = Entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int channel = static_cast<int>(i) + 1;
            const Entry& e = entries[i];
            if (e.existing) {
                if (intoGrid)
                    IntoGrid(channel, ColRxFreq, MadeWith);
                else
                    IntoEditWindow(channel, ColRxFreq, MadeWith);
                if (!IsFlagClear(TestDocument().Image, Layout::PresentBitmap, channel)) return {};
            }
            if (intoGrid)
                IntoGrid(channel, e.column, e.typed);
            else
                IntoEditWindow(channel, e.column, e.typed);
        }
        std::vector<std::vector<std::uint8_t>> stored;
        for (std::size_t i = 0; i < entries.size(); ++i) stored.push_back(Stored(static_cast<int>(i) + 1));
        stored.emplace_back(TestDocument().Image.begin(), TestDocument().Image.end());
        said = messages->shown.size();
        return stored;
    }

private slots:
    void cleanup() {
        app.reset();
        messages.reset();
    }

    void bothStoreTheSameBytes() {
        QVERIFY(Entries().size() <= 128);
        const auto grid = Typed(true);
        QVERIFY(!grid.empty());
        const qsizetype refusedInGrid = said;
        const auto edit = Typed(false);
        QVERIFY(!edit.empty());
        QCOMPARE(said, refusedInGrid);
        QCOMPARE(refusedInGrid, qsizetype(4));  // each frequency outside the bands, said once
        for (std::size_t i = 0; i < Entries().size(); ++i) {
            if (grid[i] == edit[i]) continue;
            QFAIL(qPrintable(QString("%1 (\"%2\" into column %3): the windows stored different bytes")
                                 .arg(Entries()[i].what, Entries()[i].typed)
                                 .arg(Entries()[i].column)));
        }
        // Each fresh document has the time it was made.
        const auto made = [](std::size_t at) { return at >= Layout::WriteTime && at < Layout::WriteTime + 7; };
        for (std::size_t at = 0; at < grid.back().size(); ++at)
            if (grid.back()[at] != edit.back()[at] && !made(at))
                QFAIL(qPrintable(QString("image byte %1: %2 from the grid, %3 from the edit window")
                                     .arg(at)
                                     .arg(grid.back()[at])
                                     .arg(edit.back()[at])));
        // The entries reached the records.
        const auto entry = [&grid](const char* what) {
            for (std::size_t i = 0; i < Entries().size(); ++i)
                if (QString(Entries()[i].what) == what) return grid[i];
            return std::vector<std::uint8_t>{};
        };
        QCOMPARE(int(entry("name")[18]), 'a' - 32);
        QCOMPARE(int(entry("ID code short")[15]), 0x50);
        QCOMPARE(int(entry("rx cleared")[32]), 0);  // no longer present
        QCOMPARE(int(entry("rx outside the bands, empty channel")[32]), 0);
        QCOMPARE(int(entry("tx cleared")[7]), 0xFF);
    }
};

RK40_TEST_MAIN(GridAndEditWindowTest)
#include "GridAndEditWindowTest.moc"
