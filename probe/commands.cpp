/*
 * Runs the calculation library's exports from one table that holds, for each command, the status
 * texts, the defaults and a small function that passes the arguments on. RunLibraryCommand finds
 * the row, replaces a zero parameter by the defaults, splits it into id and flags and makes the
 * call between two status changes. A new library command needs a row here and a number in the
 * enum.
 */
#include "commands.h"

#include <algorithm>
#include <array>

#include "entry/qordll.h"

namespace probe {
namespace {

// Packs defaults in the same layout as a parameter from outside: Parameter(50, 3) is 3 * 65536 +
// 50 = 196658.
std::uint32_t Parameter(std::uint16_t id, std::uint16_t flags) { return std::uint32_t{flags} << 16 | id; }

// The parameter split as the exports take it.
struct Arguments {
  std::int32_t lo;  // the id
  std::int32_t hi;  // the flag word, or the section word of a report
  // Gives 0 or 1; a flag word of 5 has bits 0 and 2 set and bit 1 clear.
  std::int32_t Bit(int n) const { return (hi >> n) & 1; }
  // The report sections and full-grid flag of the solar-absorption tables: 8192 added to the
  // section word asks for the grid of 19 angles.
  std::int32_t Sections() const { return hi >= 8192 ? hi - 8192 : hi; }
  // A word of 8195 means sections 3 with the full grid; 8191 is still all sections, without it.
  std::int32_t FullGrid() const { return hi >= 8192 ? 1 : 0; }
};

// Unchanged leaves the text set before the call standing.
enum class After { Ready, Empty, Unchanged };

struct LibraryCommand {
  int command;
  const char* statusBefore;
  After statusAfter;
  // With 0 here a zero parameter goes through as it is, and the export gets id 0 and flags 0.
  std::uint32_t defaultParameter;  // what a parameter of 0 stands for; 0 when the command has no defaults
  void (*call)(const Arguments&);
};

// The size has to match the rows: with too few, the array ends in entries with command 0 and a
// null call. The lambdas capture nothing, which lets them convert to plain function pointers.
// kAbout and kExit have no row, so CallsLibrary is false for them.
const std::array<LibraryCommand, 15> kLibraryCommands = {{
    {kCalcRCLayer, "calculating layer properties", After::Ready, Parameter(1, 5),
     [](const Arguments& a) { CalcRCLayer(a.lo, a.hi); }},
    {kCalcRCPane, "calculating pane properties", After::Ready, Parameter(1, 0),
     [](const Arguments& a) { CalcRCPane(a.lo); }},
    {kCreateGraphPane, "preparing graphics", After::Empty, 0,
     [](const Arguments& a) { CreateGraphPane(a.lo, a.Bit(0), a.Bit(1)); }},
    {kCreateTablePane, "creating tabular output", After::Empty, 0,
     [](const Arguments& a) { CreateTablePane(a.lo, a.Bit(0), a.Bit(1)); }},
    {kCreateReportPane, "creating report output", After::Unchanged, 0,
     [](const Arguments& a) { CreateReportPane(a.lo, a.hi); }},
    {kCalcAllTranspSys, "calculating transparent system", After::Ready, Parameter(50, 3),
     [](const Arguments& a) { CalcAllTransp_sys(a.lo, a.Bit(0), a.Bit(1), a.Bit(2)); }},
    {kCreateGraphTranspSys, "preparing graphics", After::Empty, Parameter(5, 3),
     [](const Arguments& a) { CreateGraphTranspSys(a.lo, a.Bit(0), a.Bit(1), a.Bit(2)); }},
    {kCreateTableTranspSys, "creating tabular output", After::Empty, Parameter(5, 3),
     [](const Arguments& a) { CreateTableTranspSys(a.lo, a.Bit(0), a.Bit(1), a.Bit(2)); }},
    {kCreateTableTranspSysSolAbs, "creating report output", After::Empty, Parameter(5, 3),
     [](const Arguments& a) { CreateTableTranspSysSolAbs(a.lo, a.Sections(), a.FullGrid()); }},
    {kCreateTableWindowSysSolAbs, "creating report output", After::Empty, Parameter(5, 3),
     [](const Arguments& a) { CreateTableWindowSysSolAbs(a.lo, a.Sections(), a.FullGrid()); }},
    {kCalcRCShading, "calculating shading properties", After::Ready, Parameter(1, 0),
     [](const Arguments& a) { CalcRCShading(a.lo); }},
    {kCreateGraphShading, "preparing graphics", After::Empty, 0,
     [](const Arguments& a) { CreateGraphShading(a.lo, a.Bit(0), a.Bit(1)); }},
    {kCreateTableShading, "creating tabular output", After::Empty, 0,
     [](const Arguments& a) { CreateTableShading(a.lo, a.Bit(0), a.Bit(1)); }},
    {kCreateReportShading, "creating report output", After::Unchanged, 0,
     [](const Arguments& a) { CreateReportShading(a.lo, a.hi); }},
    {kCalcAllWindowSystem, "calculating window system", After::Ready, Parameter(10, 5),
     [](const Arguments& a) { CalcAllWindow_system(a.lo, a.Bit(0), a.Bit(1), a.Bit(2)); }},
}};

const LibraryCommand* Find(int command) {
  const auto it = std::find_if(kLibraryCommands.begin(), kLibraryCommands.end(),
                               [command](const LibraryCommand& c) { return c.command == command; });
  return it == kLibraryCommands.end() ? nullptr : &*it;
}

}  // namespace

bool CallsLibrary(int command) { return Find(command) != nullptr; }

void RunLibraryCommand(int command, std::uint32_t parameter,
                       const std::function<void(const std::string&)>& setStatus) {
  const LibraryCommand* entry = Find(command);
  if (!entry) return;
  // Defaults replace the parameter only as a whole: id 7 with flags 0 keeps its zero flags, also
  // for kCalcRCLayer, whose default flags are 5.
  if (parameter == 0) parameter = entry->defaultParameter;
  setStatus(entry->statusBefore);
  // The shift is unsigned, so both halves arrive as 0 to 65535 and never negative. The default of
  // kCalcAllTranspSys splits into 50 and 3 and calls CalcAllTransp_sys(50, 1, 1, 0).
  entry->call({static_cast<std::int32_t>(parameter & 0xFFFF), static_cast<std::int32_t>(parameter >> 16)});
  if (entry->statusAfter == After::Ready) setStatus("ready calculating");
  if (entry->statusAfter == After::Empty) setStatus("");
}

}  // namespace probe
