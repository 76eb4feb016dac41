// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetPort.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QFileInfo>
#include <QHeaderView>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "link/PortMessages.h"
#include "link/PortSearch.h"
#include "link/PortNames.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "ui/ApplyLanguage.h"
#include "ui/QtText.h"

namespace {

// Keeps twenty buttons for COM1 to COM20 and a list of every present port pointed at one choice,
// with picking_ stopping a change made in one from echoing back into the other. The list is filled
// on the first show, refilled when a one-second timer sees the set of port devices change, and
// refilled after Find Radio probes every port and writes what answered into the State column. OK
// writes the choice into the global settings, and a checked button wins over a list row.
constexpr int NameColumn = 0, DeviceColumn = 1, AdapterColumn = 2, StateColumn = 3;

}  // namespace

// The search takes the baud rate as it is configured when the dialog is made.
TfSetPort::TfSetPort(QWidget* parent) : QDialog(parent), search_(All().BaudRate) {
    setObjectName("fSetPort");
    setWindowTitle("Communication Port");
    auto* column = new QVBoxLayout(this);
    cxPort = new QGroupBox("Port", this);
    cxPort->setObjectName("cxPort");
    auto* grid = new QGridLayout(cxPort);
    // Buttons exclusive by hand, so that none is checked for a port above 20.
    for (int n = 1; n <= 20; ++n) {
        auto* button = new QRadioButton(QString("COM%1").arg(n), cxPort);
        button->setObjectName(QString("cxPort%1").arg(n));
        button->setProperty(ListTagProperty, TagNeverTranslated);  // named from lbName in other languages
        // Each button stays disabled until FormShow finds its port present.
        button->setEnabled(false);
        button->setAutoExclusive(false);
        connect(button, &QRadioButton::toggled, this, [this, button, n](bool on) {
            if (!on) return;
            for (QRadioButton* other : buttons_)
                if (other != button) other->setChecked(false);
            // A button checked because the list changed stops here, so the list is not moved back
            // to it.
            if (picking_) return;
            const auto rows = lvPorts->findItems(QString("COM%1").arg(n), Qt::MatchExactly, NameColumn);
            picking_ = true;
            // Setting the row fires PortPicked, which returns at once while picking_ is set; when
            // this port has no row, nothing in the list stays selected.
            lvPorts->setCurrentItem(rows.isEmpty() ? nullptr : rows.first());
            if (rows.isEmpty()) lvPorts->clearSelection();
            picking_ = false;
        });
        // COM7 gives (6 % 5, 6 / 5), so row 1, column 1, both counted from 0.
        grid->addWidget(button, (n - 1) % 5, (n - 1) / 5);  // four columns of five
        buttons_[n - 1] = button;
    }
    column->addWidget(cxPort);

    lvPorts = new QTreeWidget(this);
    lvPorts->setObjectName("lvPorts");
    lvPorts->setRootIsDecorated(false);
    lvPorts->setColumnCount(4);
    lvPorts->setMinimumWidth(520);
    lvPorts->header()->setStretchLastSection(true);
    column->addWidget(lvPorts);
    connect(lvPorts, &QTreeWidget::itemSelectionChanged, this, &TfSetPort::PortPicked);
    // Never shown; FillPortList splits its text at each "|" into the list headers on every fill.
    lHeads = new QLabel("Port|Device|Adapter|State", this);
    lHeads->setObjectName("lHeads");
    lHeads->hide();

    // Hidden; when a language other than id 0 is set, FormShow builds the button labels from its
    // text.
    lbName = new QLabel("Port:", this);
    lbName->setObjectName("lbName");
    lbName->hide();
    cxCom = new QComboBox(this);
    cxCom->setObjectName("cxCom");
    cxCom->setProperty(ListTagProperty, TagNeverTranslated);
    cxCom->hide();

    auto* row = new QHBoxLayout;
    btnFind = new QPushButton("Find Radio", this);
    btnFind->setObjectName("btnFind");
    btnFind->setAutoDefault(false);  // Enter means OK
    btnFind->setProperty(ListTagProperty, TagNeverTranslated);  // its text follows the search, from the message table
    row->addWidget(btnFind);
    connect(btnFind, &QPushButton::clicked, this, &TfSetPort::FindRadio);
    row->addStretch(1);
    btnOk = new QPushButton("&Ok", this);
    btnOk->setObjectName("btnOk");
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    column->addLayout(row);
    connect(btnOk, &QPushButton::clicked, this, &TfSetPort::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A cable plugged in or pulled while the dialog is open shows in the list within a second.
    auto* watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, [this] {
        // Skipped before the first show and while a search runs; otherwise the list is refilled
        // only when the devices differ from those of the last fill.
        if (shown_ && !search_.Running() && ExistingPortDevices() != listedDevices_) FillPortList();
    });
    watch->start(1000);
}

// Every present port probed at once; each row says what answered, and the
// only radio found is picked.
void TfSetPort::FindRadio() {
    // The button stays disabled, with its finding text, until the search calls back.
    btnFind->setEnabled(false);
    btnFind->setText(Q(ExtraText("FindingRadio")));
    search_.Start([this](const std::vector<PortProbe>& results) {
        btnFind->setEnabled(true);
        btnFind->setText(Q(ExtraText("FindRadio")));
        FillPortList();
        for (const PortProbe& probe : results) {
            // MatchFixedString compares names case-insensitively.
            const auto rows = lvPorts->findItems(Q(probe.name), Qt::MatchFixedString, NameColumn);
            if (rows.isEmpty()) continue;
            const std::string text = ProbeText(probe, "");
            // The State column keeps only the probe text after its first "): ".
            rows.first()->setText(StateColumn, Q(text.substr(text.find("): ") + 3)));
        }
        const std::vector<PortProbe> radios = RadiosFound(results);
        // With no radio or with several, no row is picked for the user.
        if (radios.size() != 1) return;
        const auto rows = lvPorts->findItems(Q(radios.front().name), Qt::MatchFixedString, NameColumn);
        if (!rows.isEmpty()) lvPorts->setCurrentItem(rows.first());
    });
}

void TfSetPort::showEvent(QShowEvent* event) {
    // FormShow runs on the first show only, so reopening keeps what the user set.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TfSetPort::FormShow() {
    ApplyLanguage(this, false);
    btnFind->setText(Q(ExtraText("FindRadio")));
    // With a language other than id 0, each button's label becomes lbName's text followed by the
    // button's number.
    if (All().LanguageId > 0)
        for (int n = 1; n <= 20; ++n) buttons_[n - 1]->setText(lbName->text() + QString::number(n));
    cxPort->setTitle(windowTitle());
    std::vector<std::string> ports;
    ListSerialPorts(&ports);
    cxCom->clear();
    for (const std::string& port : ports) {
        cxCom->addItem(Q(port));
        const int n = PortNumber(port);
        // A port numbered outside 1 to 20 enables no button and shows only in the list.
        if (n >= 1 && n <= 20) buttons_[n - 1]->setEnabled(true);
    }
    // The device behind each button, for the user who wonders which cable it is.
    for (int n = 1; n <= 20; ++n)
        buttons_[n - 1]->setToolTip(WithHint(buttons_[n - 1], Q(PortDevicePath("COM" + std::to_string(n)))));
    FillPortList();
    const int configured = PortNumber(All().PortName);
    // Checking the configured button also selects its list row, through the toggled handler.
    if (configured >= 1 && configured <= 20) buttons_[configured - 1]->setChecked(true);
}

// Every port that is there, and the configured one even when it is not.
void TfSetPort::FillPortList() {
    // Recorded first, so the timer compares against the devices of this fill.
    listedDevices_ = ExistingPortDevices();
    const QString configured = Q(All().PortName);
    // A refill keeps the row the user picked.
    const QString wanted = lvPorts->currentItem() ? lvPorts->currentItem()->text(NameColumn) : configured;
    lvPorts->setHeaderLabels(lHeads->text().split('|'));
    lvPorts->clear();
    bool listed = false;
    // `add` notes whether the configured port got a row, and it selects the row matching `wanted`
    // (case-insensitive) under picking_, so the buttons are left as they are.
    auto add = [&](const QString& name, const QString& device, const QString& state, const QString& hint) {
        auto* row = new QTreeWidgetItem(lvPorts, {name, device, Q(AdapterOf(S(device))), state});
        row->setToolTip(StateColumn, hint);
        listed = listed || name.compare(configured, Qt::CaseInsensitive) == 0;
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
            picking_ = true;
            lvPorts->setCurrentItem(row);
            picking_ = false;
        }
    };
    for (const PresentPort& p : PresentSerialPorts()) {
        const bool denied = p.state == PresentPort::Denied;
        // A denied port shows a no-access mark with the port error as its tooltip, a busy one the
        // language table's Close text, and a ready one nothing.
        const QString state = denied ? Q(ExtraText("PortNoAccess")) : p.state == PresentPort::Busy ? Q(Lang().Close) : QString();
        add(Q(p.name), Q(p.device), state, denied ? Q(PortMessageText(LinkMessage::PortError, p.name, "", PortFault::Denied)) : QString());
    }
    // A configured port that is absent still gets a row, marked absent, so the choice survives the
    // refill.
    if (!listed && !configured.isEmpty())
        add(configured, Q(PortDevicePath(All().PortName)), Q(ExtraText("PortAbsentMark")), QString());
    for (int c = 0; c < lvPorts->columnCount(); ++c) lvPorts->resizeColumnToContents(c);
}

// A port picked in the list: its button when it has one.
void TfSetPort::PortPicked() {
    // Changes made by a button or by a refill return here.
    if (picking_) return;
    QTreeWidgetItem* row = lvPorts->currentItem();
    if (!row) return;
    const int n = PortNumber(S(row->text(NameColumn)));
    picking_ = true;
    if (n >= 1 && n <= 20) {
        buttons_[n - 1]->setChecked(true);
    } else {
        // A listed port outside 1 to 20 unchecks every button.
        for (QRadioButton* button : buttons_) button->setChecked(false);
    }
    picking_ = false;
}

void TfSetPort::btnOKClick() {
    QTreeWidgetItem* row = lvPorts->currentItem();
    // A row counts only while it is selected; the buttons are read after it, so a checked button
    // overrides it.
    if (row && row->isSelected()) All().PortName = S(row->text(NameColumn));
    for (int n = 1; n <= 20; ++n)
        if (buttons_[n - 1]->isChecked()) All().PortName = "COM" + std::to_string(n);
    accept();
}
