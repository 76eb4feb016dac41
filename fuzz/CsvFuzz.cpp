// SPDX-License-Identifier: GPL-3.0-or-later
// A channel list as anyone may hand the program one: read as CSV, written
// and read again (the same rows), and planned and applied in a placement the
// input picks on a fresh image; a column left unused is named on the header's
// row and refuses nothing. What the program then exports it imports without
// a note.

#include "FuzzSupport.h"
#include "core/BitCodec.h"
#include "core/ChannelList.h"
#include "core/ImageLayout.h"
#include "files/Csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CsvTable table = ReadCsv(text);
    const CsvTable again = ReadCsv(WriteCsv(table.rows, table.separator));
    FUZZ_ASSERT(again.rows == table.rows);

    // One placement and one export layout per input keeps the runs quick.
    const Placement placement = static_cast<Placement>(size % 3);
    const ListLayout layout = size / 3 % 2 ? ListLayout::Interchange : ListLayout::Native;
    FreshProgram(ScratchFolder());
    const auto before = FuzzDocument().Image;
    const ImportPlan plan = PlanImport(FuzzDocument(), table.rows, placement, 120);
    FUZZ_ASSERT(FuzzDocument().Image == before);
    for (const ImportNote& n : plan.notes) FUZZ_ASSERT(!n.ignored || (n.row == 1 && !n.refused));
    ApplyImport(FuzzDocument(), plan);
    for (const ImportPlan::Channel& c : plan.channels) {
        FUZZ_ASSERT(c.number >= 1 && c.number <= FuzzDocument().ChannelCount);
        FUZZ_ASSERT(IsFlagClear(FuzzDocument().Image, Layout::PresentBitmap, c.number) == !c.empty);
    }
    const std::vector<TextRow> out = ExportChannels(FuzzDocument(), layout, 1, FuzzDocument().ChannelCount);
    const ImportPlan back = PlanImport(FuzzDocument(), ReadCsv(WriteCsv(out)).rows, Placement::ByNumber);
    FUZZ_ASSERT(back.notes.empty());
    return 0;
}
