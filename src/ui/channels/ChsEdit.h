// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel edit window: the current channel as a form. Its controls,
// labels and limits come from the channel field table (core/ChannelFields.h);
// every committed change goes through the same commit of its column as the
// grid's and is encoded into the image at once.

#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "core/ChannelFields.h"
#include "ui/ChannelViews.h"
#include "ui/DocumentListener.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TfChsEdit : public QWidget, public ChannelEditView {
    Q_OBJECT

public:
    TfChsEdit(DocumentSession& session, ViewNotifier& main, QWidget* parent = nullptr);

    void LoadChannel() override;
    void StoreChannel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void StoreInto(RadioDocument& doc, int channel);
    void cxChsPropertiesEditValueChanged();
    void cxRxSvPropertiesEditValueChanged();
    void cxTxSvPropertiesEditValueChanged();
    void cxPwrvPropertiesEditValueChanged();
    QWidget* Make(const ChannelField& field);
    void SetEditable(bool on);
    void ResetToNewChannel();
    // A field's control shows an entry as the column's commit takes it.
    void Show(const ChannelField& field, const std::string& entry);
    // What a field's control holds, as the column's commit takes it.
    std::string Entry(const ChannelField& field) const;
    // False with the frequency to store; true when refused (said, and the fields reloaded).
    bool Refused(const QString& typed, std::string& text);

    DocumentSession& session_;
    ViewNotifier& main_;
    DocumentListener listening_;
    std::vector<std::pair<const ChannelField*, QWidget*>> controls_;  // in the window's order
    QComboBox* cxChs = nullptr;
    QLineEdit* cxRxSv = nullptr;
    QLineEdit* cxTxSv = nullptr;
    QComboBox* cxRxDcts = nullptr;
    QPushButton* btnClose = nullptr;

    bool loading_ = false;
    bool chsGuard_ = false;
    bool rxGuard_ = false;
    bool txGuard_ = false;
    bool shown_ = false;
};
