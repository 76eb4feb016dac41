#include "Windows.h"

#include "MainFrm.h"
#include "ui/CommandTags.h"
#include "ui/channels/BatchEdit.h"
#include "ui/channels/ChsEdit.h"
#include "ui/channels/ChsInfo.h"
#include "ui/channels/FreqEdit.h"
#include "ui/functions/DtmfFun.h"
#include "ui/functions/FmFun.h"
#include "ui/functions/InfoMsg.h"
#include "ui/functions/OptFun.h"
#include "ui/functions/ScanFun.h"
#include "ui/functions/VoxFun.h"

void InstallWindows(TfMainFrm& main) {
    main.RegisterEditor(CmdMemoryChannels, [](TfMainFrm& m) { return new TfChsInfo(m); });
    main.RegisterEditor(CmdChannelEdit, [](TfMainFrm& m) { return new TfChsEdit(m); });
    main.RegisterEditor(CmdFreqChannel, [](TfMainFrm&) { return new TfFreqEdit; });
    main.RegisterEditor(CmdBatchEdit, [](TfMainFrm& m) { return new TfBatch(m); });
    main.RegisterEditor(CmdOptional, [](TfMainFrm&) { return new TfOptFun; });
    main.RegisterEditor(CmdVox, [](TfMainFrm&) { return new TfVoxFun; });
    main.RegisterEditor(CmdFm, [](TfMainFrm&) { return new TfFmFun; });
    main.RegisterEditor(CmdScan, [](TfMainFrm&) { return new TfScanFun; });
    main.RegisterEditor(CmdDtmf, [](TfMainFrm&) { return new TfDtmfFun; });
    main.RegisterEditor(CmdRadioInfo, [](TfMainFrm&) { return new TfInfoMsg; });
}
