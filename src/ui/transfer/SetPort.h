// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The communication port dialog: COM1 to COM20 as radio buttons, enabled for
// the ports present now, and beneath them every port that is there (any
// number), with its device, its USB adapter and whether this user may use
// it; a port picked in either place is the choice.

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "link/PortSearch.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class TfSetPort : public QDialog {
    Q_OBJECT

public:
    explicit TfSetPort(QWidget* parent = nullptr);
    QRadioButton* PortButton(int n) const { return buttons_[n - 1]; }  // cxPort1 .. cxPort20
    QPushButton* FindButton() const { return btnFind; }
    QPushButton* OkButton() const { return btnOk; }
    QTreeWidget* PortList() const { return lvPorts; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void btnOKClick();
    void FillPortList();
    void PortPicked();
    void FindRadio();

    QGroupBox* cxPort = nullptr;
    std::array<QRadioButton*, 20> buttons_{};
    QLabel* lbName = nullptr;
    QComboBox* cxCom = nullptr;
    QTreeWidget* lvPorts = nullptr;
    QLabel* lHeads = nullptr;  // the list's column titles, "|" between them (localisable)
    QPushButton* btnFind = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    bool shown_ = false;
    bool picking_ = false;
    std::vector<std::string> listedDevices_;
    PortSearch search_;  // Find Radio  // the devices there when the list was filled
};
