#include "Windows.h"

#include "MainFrm.h"
#include "ui/CommandTags.h"
#include "ui/channels/BatchEdit.h"
#include "ui/channels/ChsEdit.h"
#include "ui/channels/ChsInfo.h"
#include "ui/channels/FreqEdit.h"

void InstallWindows(TfMainFrm& main) {
    main.RegisterEditor(CmdMemoryChannels, [](TfMainFrm& m) { return new TfChsInfo(m); });
    main.RegisterEditor(CmdChannelEdit, [](TfMainFrm& m) { return new TfChsEdit(m); });
    main.RegisterEditor(CmdFreqChannel, [](TfMainFrm&) { return new TfFreqEdit; });
    main.RegisterEditor(CmdBatchEdit, [](TfMainFrm& m) { return new TfBatch(m); });
}
