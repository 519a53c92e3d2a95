#include "peers.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench_run.h"
#include "grid_geometry/utm_zone.h"
#include "network_tb0.h"
#include "targets.h"

namespace fs = std::filesystem;

namespace bench {
namespace {

// The grids: UTM zone 17 from 300000 E, 4800000 N, 600 km square, as the network's own.
constexpr int kZone = kNetworkZone;
constexpr double kSideMetres = 600000.0;
// The weighting, given to met-grid and the peers alike.
constexpr int kNeighbours = 8;
constexpr double kPower = 2.0;
constexpr double kRadiusKm = 100.0;
constexpr const char* kPython = "/usr/bin/python3";
// met-grid's time per step is that of the steps beyond these first ones: a run of every
// step less a run of these, so that its start, its candidate search and what else a run
// takes once count as little as in the peers' time per step.
constexpr int kMetGridFirstSteps = 2;

struct Size {
  int cells;          // per side
  int met_grid_runs;  // the fastest counts
  int peer_steps;     // the first steps the peers grid (the 13th has cells no station reaches)
};
constexpr Size kSizes[] = {{200, 5, 15}, {1000, 3, 3}};

struct Peer {
  const char* name;
  const char* script;   // in bench/peers
  const char* modules;  // what it imports
  const char* packages;
};
constexpr Peer kPeers[] = {
    {"SciPy cKDTree", "scipy_idw.py", "numpy, scipy.spatial", "python3-numpy python3-scipy"},
    {"GDAL invdistnn", "gdal_invdistnn.py", "numpy, osgeo.gdal", "python3-numpy python3-gdal"},
};

// `x` as printf's "%g" writes it.
std::string Number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", x);
  return text;
}

// The numbers of the tb0's line that starts with `keyword`.
std::vector<double> NumbersAfter(const std::string& line, const std::string& keyword) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  std::vector<double> numbers;
  if (word != keyword) return numbers;
  for (double x = 0; in >> x;) numbers.push_back(x);
  return numbers;
}

struct Network {
  std::vector<double> longitudes;
  std::vector<double> latitudes;
  int steps = 0;
};

Network ReadNetwork(const fs::path& tb0) {
  Network network;
  std::ifstream in(tb0);
  std::string line;
  bool data = false;
  while (std::getline(in, line)) {
    if (data) {
      if (line.find_first_not_of(' ') != std::string::npos) ++network.steps;
      continue;
    }
    if (line.starts_with(":endHeader")) data = true;
    if (auto x = NumbersAfter(line, ":ColumnLocationX"); !x.empty()) network.longitudes = x;
    if (auto y = NumbersAfter(line, ":ColumnLocationY"); !y.empty()) network.latitudes = y;
  }
  return network;
}

// The stations' places in the zone, through the projection met-grid uses, one "x y" line
// per column.
void WritePlaces(const Network& network, const fs::path& path) {
  const grid_geometry::UtmZone zone(kZone);
  std::ofstream out(path);
  char line[96];
  for (std::size_t s = 0; s < network.longitudes.size(); ++s) {
    const auto place = zone.Project(network.longitudes[s], network.latitudes[s]);
    std::snprintf(line, sizeof line, "%.17g %.17g\n", place ? place->easting : 0.0,
                  place ? place->northing : 0.0);
    out << line;
  }
}

// The tb0 `tb0` cut after its first `steps` data lines, written to `path`.
void WriteFirstSteps(const fs::path& tb0, int steps, const fs::path& path) {
  std::ifstream in(tb0);
  std::ofstream out(path);
  std::string line;
  bool data = false;
  for (int left = steps; left > 0 && std::getline(in, line);) {
    out << line << '\n';
    if (data && line.find_first_not_of(' ') != std::string::npos) --left;
    if (line.starts_with(":endHeader")) data = true;
  }
}

// `argv` run so that its standard error goes where its standard output goes.
std::vector<std::string> ErrorsWithOutput(std::vector<std::string> argv) {
  argv.insert(argv.begin(), {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1"});
  return argv;
}

bool PythonHas(const char* modules, const fs::path& root) {
  if (!fs::exists(kPython)) return false;
  const std::vector<std::string> command = {kPython, "-c", std::string("import ") + modules};
  return RunCommand(ErrorsWithOutput(command), root, "/dev/null").status == 0;
}

// The result file of a peer: "key value" lines; the notes in their order.
struct PeerResult {
  std::map<std::string, double> figures;
  std::vector<std::string> notes;
};

std::optional<PeerResult> ReadResult(const fs::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  PeerResult result;
  std::string key;
  while (in >> key) {
    std::string rest;
    std::getline(in, rest);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    if (key == "note") {
      result.notes.push_back(rest);
    } else {
      result.figures[key] = std::stod(rest);
    }
  }
  return result;
}

void RunPeer(const Peer& peer, const Size& size, const fs::path& root, const fs::path& tb0,
             const fs::path& places, const fs::path& grid, const fs::path& r2c,
             double met_grid_per_step, Targets& targets) {
  std::printf("    %-15s ", peer.name);
  if (!PythonHas(peer.modules, root)) {
    std::printf("skipped: %s cannot import %s (apt-get install %s)\n", kPython, peer.modules,
                peer.packages);
    return;
  }
  const fs::path result_path = root / "peer_result.txt";
  fs::remove(result_path);
  const fs::path log = root / "peer_log.txt";
  const std::vector<std::string> command = {
      kPython,        (fs::path(TARNVALE_PEERS_DIR) / peer.script).string(),
      "--tb0",        tb0.string(),
      "--places",     places.string(),
      "--grid",       grid.string(),
      "--r2c",        r2c.string(),
      "--steps",      std::to_string(size.peer_steps),
      "--neighbours", std::to_string(kNeighbours),
      "--power",      Number(kPower),
      "--radius",     Number(kRadiusKm),
      "--result",     result_path.string()};
  const Measure m = RunCommand(ErrorsWithOutput(command), root, log.string());
  const std::optional<PeerResult> result = ReadResult(result_path);
  if (m.status != 0 || !result) {
    std::printf("failed with status %d (its output: %s)\n", m.status, log.c_str());
    return;
  }
  const auto& f = result->figures;
  const double per_step = f.at("seconds_per_step");
  std::printf(
      "%8.2f ms per step, the first %.0f steps (%.1f s wall in all, with Python's start "
      "and the reading of the tb0 and r2c)\n",
      1000.0 * per_step, f.at("steps"), m.seconds);
  const std::string what = std::string(peer.name) + " at " + std::to_string(size.cells) + " x " +
                           std::to_string(size.cells);
  std::printf(
      "      values: %.0f cell-steps compared, %.0f differ from met-grid's by more than 0.001 "
      "(%s; largest difference %.4f)",
      f.at("compared"), f.at("differing"),
      targets.AtMost(what + ": values differing by more than 0.001", f.at("differing"), 0).c_str(),
      f.at("largest"));
  if (f.at("empty") > 0) std::printf(", %.0f without a value in both", f.at("empty"));
  if (f.at("excluded") > 0) std::printf(", %.0f left out", f.at("excluded"));
  const double ratio = per_step / met_grid_per_step;
  std::printf("\n      %s / met-grid per step: %.1f (%s)\n", peer.name, ratio,
              targets.AtLeast(what + ": peer / met-grid per step", ratio, 50).c_str());
  for (const std::string& note : result->notes) std::printf("      note: %s\n", note.c_str());
}

// The fastest of size.met_grid_runs runs of met-grid on `tb0` onto `grid`, writing `r2c`;
// none, with a note, when it fails.
std::optional<Measure> FastestMetGrid(const fs::path& met_grid, const fs::path& tb0,
                                      const fs::path& grid, const fs::path& r2c,
                                      const fs::path& root, const Size& size) {
  // Its warning of the cell-steps that no station reaches goes with its console output.
  const std::vector<std::string> command = ErrorsWithOutput(
      {met_grid.string(), tb0.string(), "--grid", grid.string(), "-o", r2c.string(), "--neighbours",
       std::to_string(kNeighbours), "--power", Number(kPower), "--radius", Number(kRadiusKm)});
  Measure best;
  for (int run = 0; run < size.met_grid_runs; ++run) {
    fs::remove(r2c);
    const Measure m = RunCommand(command, root, (root / "console.txt").string());
    if (m.status != 0) {
      std::printf("    met-grid failed with status %d (its output: %s)\n", m.status,
                  (root / "console.txt").c_str());
      return std::nullopt;
    }
    if (run == 0 || m.seconds < best.seconds) best = m;
  }
  return best;
}

}  // namespace

void PeersCase(const fs::path& met_grid, const fs::path& root, const fs::path& tb0,
               Targets& targets) {
  const Network network = ReadNetwork(tb0);
  const fs::path places = root / "peer_places.txt";
  WritePlaces(network, places);
  const fs::path first_steps = root / "peer_first_steps.tb0";
  WriteFirstSteps(tb0, kMetGridFirstSteps, first_steps);
  std::printf(
      "Peers: the network with gaps (%zu stations, %d steps) onto UTM zone %d grids of 600 km, "
      "N %d, power %g, radius %g km. Per step: met-grid's steps beyond step %d (the wall time of "
      "its run of all %d steps less that of its run of the first %d, on %d processors) against "
      "the peers' gridding of a step (values to frame, timed inside the script) on the first "
      "steps:\n",
      network.longitudes.size(), network.steps, kZone, kNeighbours, kPower, kRadiusKm,
      kMetGridFirstSteps, network.steps, kMetGridFirstSteps, kProcessors);
  for (const Size& size : kSizes) {
    const fs::path grid = root / "peer_grid.r2c";
    const fs::path r2c = root / "peer_met_grid.r2c";
    WriteNetworkGrid(grid, size.cells, kSideMetres / size.cells);
    std::printf("  %d x %d cells:\n", size.cells, size.cells);
    const std::optional<Measure> whole = FastestMetGrid(met_grid, tb0, grid, r2c, root, size);
    const std::optional<Measure> first =
        FastestMetGrid(met_grid, first_steps, grid, root / "peer_met_grid_first.r2c", root, size);
    if (!whole || !first) continue;
    const double per_step =
        (whole->seconds - first->seconds) / (network.steps - kMetGridFirstSteps);
    std::printf(
        "    %-15s %8.2f ms per step: steps %d to %d (%.3f s wall for all %d steps less %.3f s "
        "for the first %d; the fastest of %d runs each)\n",
        "met-grid", 1000.0 * per_step, kMetGridFirstSteps + 1, network.steps, whole->seconds,
        network.steps, first->seconds, kMetGridFirstSteps, size.met_grid_runs);
    std::printf(
        "    %-15s %8.2f ms per step: its whole run / %d steps, for the record (%.2f s "
        "processor, %.1f ns per cell-step)\n",
        "", 1000.0 * whole->seconds / network.steps, network.steps, whole->cpu_seconds,
        1e9 * whole->cpu_seconds / (static_cast<double>(size.cells) * size.cells * network.steps));
    for (const Peer& peer : kPeers) {
      RunPeer(peer, size, root, tb0, places, grid, r2c, per_step, targets);
    }
    fs::remove(r2c);
  }
}

}  // namespace bench
