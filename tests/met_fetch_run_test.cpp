// met-fetch end to end against the stand-in archive on 127.0.0.1 (fetch/archive_server.py):
// a whole run of several stations and years and its re-run, which fetches nothing; one
// run in which the server misbehaves in every way it can (a web page, a 500 then the file,
// a 429 with Retry-After, a stall past the time-out, a body cut short, another station's
// file, a 404); a run stopped by SIGTERM, which leaves only whole files and resumes; the
// download script of met-sta-list run with curl against the same server; the connection
// kept alive and the pause between requests; usage errors.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fetch/archive_server.h"
#include "plan.h"
#include "program_run.h"
#include "station_inventory.h"

// posix_spawn takes the child's environment as an argument, and POSIX leaves the declaration of
// this variable to the program that uses it. AStoppedRunLeavesOnlyWholeFilesAndResumes passes it
// on, so that met-fetch runs there with the test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using archive_server::LogLines;
using archive_server::Server;
using archive_server::TodaysCsv;
using program_run::ProgramRun;
using program_run::ReadFile;
using program_run::ScratchDir;

// Stations 101 to 108, Climate IDs 6100001 to 6100008, daily data 1990-2020 but for
// 102 (to 2015) and 103 (from 2016); the snapshot of June 2020.
constexpr int kStations = 8;

// Station 101 gives 6100000 + 101 - 100 = 6100001. Inventory, file names, served files and server
// rules all go through this function, so the numbers agree everywhere; the expected messages spell
// them out as text and must be changed along with it.
std::string ClimateId(int station) {
  return std::to_string(6100000 + station - 100);
}

// Ten lines in all: the date, the titles and one line for each of the eight stations.
// NamesWhatItCannotReadOrFind passes this text as a station list and expects exactly 10 lines to
// be passed over, so a line added here changes that message too.
std::string Inventory() {
  std::string text =
      "Modified Date: 2020-06-01 12:00 UTC\n"
      "Name,Province,Climate ID,Station ID,Latitude (Decimal Degrees),"
      "Longitude (Decimal Degrees),Elevation (m),DLY First Year,DLY Last Year\n";
  for (int station = 101; station < 101 + kStations; ++station) {
    // Station 103 becomes "STATION 103,ONTARIO,6100003,103,44,-76,100,2016,2020". The two odd
    // ranges meet between 2015 and 2016, so a run over these two years leaves out one year of 102
    // and one of 103.
    text += "STATION " + std::to_string(station) + ",ONTARIO," + ClimateId(station) + "," +
            std::to_string(station) + ",44,-76,100," + (station == 103 ? "2016" : "1990") + "," +
            (station == 102 ? "2015" : "2020") + "\n";
  }
  return text;
}

// The station list line of `station`, as met-sta-list writes it.
std::string ListLine(int station) {
  std::string name = "STATION " + std::to_string(station);
  // The line has fixed columns: 40 characters of name, 3 of "ON ", 3 of station number and 9 of "
  // 1990 Y" make 55, the shortest length that passes for a station line. A station number of
  // another length than three digits would change it.
  name.resize(40, ' ');
  return name + "ON " + std::to_string(station) + "   1990 Y\n";
}

// The name under which met-fetch stores a download. The script of met-sta-list uses names of its
// own, such as sta_101_2015.csv, so its test does not call this.
std::string FileName(int station, int year) {
  return "en_climate_daily_ON_" + ClimateId(station) + "_" + std::to_string(year) + "_P1D.csv";
}

// The constructor of FetchTree writes this text for the server and the tests compare the fetched
// files with it, so a download passes only when it is the same byte for byte.
std::string Served(int station, int year) {
  return TodaysCsv(ClimateId(station), year, "STATION " + std::to_string(station));
}

// A scratch folder with the inventory, a station list of `stations`, and the files the
// server serves (all stations, 2015 and 2016) in served/.
class FetchTree {
 public:
  // The list holds only `stations`, while the server's folder gets all 16 files, even 2016 for
  // station 102 and 2015 for 103, which the inventory rules out. A request that should not be made
  // would therefore succeed and show up in the log and in Outputs.
  explicit FetchTree(const std::vector<int>& stations) {
    dir_.Write("Station Inventory EN.csv", Inventory());
    std::string list;
    for (const int station : stations) list += ListLine(station);
    dir_.Write("met_sta_list.txt", list);
    fs::create_directory(dir_.path() / "served");
    for (int station = 101; station < 101 + kStations; ++station) {
      for (const int year : {2015, 2016}) {
        dir_.Write("served/" + ClimateId(station) + "_" + std::to_string(year) + ".csv",
                   Served(station, year));
      }
    }
  }
  const fs::path& path() const { return dir_.path(); }
  fs::path Log() const { return dir_.path() / "requests.log"; }

  // The fetched files of the folder (its names beginning with "en_climate_daily_") and
  // every name that is not an input.
  std::vector<std::string> Outputs() const {
    // Whatever is not named here as an input counts as an output, so a half-written or temporary
    // file left behind makes a comparison fail. A test that puts another input into the folder
    // must add its name to the condition or remove the file first.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      if (name != "Station Inventory EN.csv" && name != "met_sta_list.txt" && name != "served" &&
          !name.starts_with("requests.log") && name != "bin" && name != "get.sh") {
        names.push_back(name);
      }
    }
    // A directory iterator gives the names in no specified order; sorted, they can be compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Runs met-fetch on `server` with `arguments` and short waits: no pause, retries after
  // 0.05 s, time-outs after 0.5 s, unless `arguments` set them.
  ProgramRun Fetch(const Server& server, std::vector<std::string> arguments) const {
    // `arguments` is the function's own copy, so adding to it leaves the caller's list as it was.
    // No --list or --inventory is added: the program finds both files under their usual names
    // because it runs in the tree's folder.
    arguments.insert(arguments.end(), {"--url-template", server.Template()});
    for (const auto& [option, value] :
         {std::pair{"--pause", "0"}, {"--retry-wait", "0.05"}, {"--timeout", "0.5"}}) {
      // A default is added only when the option's exact word is absent. A test that sets --pause
      // to 0.1 keeps it and still gets the other two; an option written as "--pause=0.1" would not
      // be recognised here.
      if (std::find(arguments.begin(), arguments.end(), option) == arguments.end()) {
        arguments.insert(arguments.end(), {option, value});
      }
    }
    return program_run::Run(MET_FETCH_PATH, arguments, {.directory = dir_.path()});
  }

 private:
  // Tests declare the tree before the server that uses it. Objects go in reverse order, so the
  // server is stopped while the folder with its files and its log is still held.
  ScratchDir dir_;
};

// How many requests the log shows for `station` and `year`, and when each came.
std::vector<double> RequestTimes(const fs::path& log, int station, int year) {
  std::vector<double> times;
  // The blanks on both sides tie the match to whole fields: for station 103 and 2016 the key is "
  // 6100003 2016 ", which cannot match inside a longer number.
  const std::string key = " " + ClimateId(station) + " " + std::to_string(year) + " ";
  for (const std::string& line : LogLines(log)) {
    // std::stod reads the number at the start of the line and stops at the first blank, so the
    // whole line can be passed to it.
    if (line.find(key) != std::string::npos) times.push_back(std::stod(line));
  }
  return times;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave only the helper, and the test would go on without a server.
#define START_SERVER(server) \
  if (!server.listening()) GTEST_SKIP() << archive_server::kPython << " is missing"

// Three stations over two years make 6 station-years. The inventory rules out 2016 for 102 and
// 2015 for 103, which leaves 4 files to fetch and 2 not requested. The log is never cleared, so
// its line count adds up over the four runs.
TEST(MetFetch, FetchesEveryStationYearAndARerunFetchesNothing) {
  const FetchTree tree({101, 102, 103});
  const Server server(tree.path() / "served", tree.Log(), {});
  START_SERVER(server);
  const ProgramRun run = tree.Fetch(server, {"--years", "2015", "2016", "--parallel", "2"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "met-fetch: 4 of 4 files there (4 fetched, 0 already there), none failed; 2 "
            "station-years without daily data in the inventory not requested\n");
  EXPECT_EQ(tree.Outputs(), (std::vector<std::string>{FileName(101, 2015), FileName(101, 2016),
                                                      FileName(102, 2015), FileName(103, 2016)}));
  for (const auto& [station, year] :
       {std::pair{101, 2015}, {101, 2016}, {102, 2015}, {103, 2016}}) {
    EXPECT_EQ(ReadFile(tree.path() / FileName(station, year)), Served(station, year));
  }
  EXPECT_EQ(LogLines(tree.Log()).size(), 4u);

  const ProgramRun again = tree.Fetch(server, {"--years", "2015", "2016"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.err,
            "met-fetch: 4 of 4 files there (0 fetched, 4 already there), none failed; 2 "
            "station-years without daily data in the inventory not requested\n");
  // Still the 4 lines of the first run: the files already there were accepted without asking the
  // server.
  EXPECT_EQ(LogLines(tree.Log()).size(), 4u);

  // A file there that is not whole is fetched again; --refresh fetches them all.
  const std::string cut = Served(101, 2016).substr(0, 400);
  // Opening the stream empties the whole file before the 400 bytes go in. The stream is a
  // temporary, closed at the end of the statement, so the cut file is complete on disk before
  // met-fetch looks at it.
  std::ofstream(tree.path() / FileName(101, 2016), std::ios::binary) << cut;
  const ProgramRun mended = tree.Fetch(server, {"--years", "2015", "2016"});
  EXPECT_EQ(mended.status, 0);
  EXPECT_TRUE(mended.err.starts_with("met-fetch: " + FileName(101, 2016) +
                                     " is there but cut short: its last line has no line end; "
                                     "fetched again\n"))
      << mended.err;
  EXPECT_EQ(ReadFile(tree.path() / FileName(101, 2016)), Served(101, 2016));
  const ProgramRun refreshed = tree.Fetch(server, {"--years", "2015", "2016", "--refresh"});
  EXPECT_TRUE(refreshed.err.starts_with("met-fetch: 4 of 4 files there (4 fetched"))
      << refreshed.err;
  // 4 requests of the first run, none of the second, 1 for the cut file and 4 for --refresh make
  // 9.
  EXPECT_EQ(LogLines(tree.Log()).size(), 9u);
}

// One request at a time goes over one kept-alive connection, each start a pause after the
// one before.
TEST(MetFetch, KeepsItsConnectionAliveAndPausesBetweenRequests) {
  // These three stations have data in both years, so the run makes 3 x 2 = 6 requests with none
  // left out.
  const FetchTree tree({101, 104, 105});
  const Server server(tree.path() / "served", tree.Log(), {});
  START_SERVER(server);
  const ProgramRun run =
      tree.Fetch(server, {"--years", "2015", "2016", "--parallel", "1", "--pause", "0.1"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = LogLines(tree.Log());
  ASSERT_EQ(lines.size(), 6u);
  std::set<std::string> ports;
  double previous = -1.0;
  for (const std::string& line : lines) {
    // The port is the log line's last field. A new connection would normally come from another
    // port, so a set that ends with one element shows that all six requests shared a connection.
    ports.insert(line.substr(line.rfind(' ') + 1));
    const double time = std::stod(line);
    // The first line has no request before it, which the -1.0 marks. The bound is 0.09 and not 0.1
    // because the logged times are rounded and would otherwise fail a correct pause now and then.
    if (previous >= 0.0) {
      EXPECT_GE(time - previous, 0.09) << line;
    }
    previous = time;
  }
  EXPECT_EQ(ports.size(), 1u) << "one connection";
}

// Eight stations for one year make 7 requests, as 102 is left out. 103 gets its file at the second
// attempt and 108 has no rule, so 2 files arrive and 5 fail, each with its own message.
TEST(MetFetch, RetriesWhatMayPassAndRefusesWhatIsNotTheFileAskedFor) {
  const FetchTree tree({101, 102, 103, 104, 105, 106, 107, 108});
  // Builds one rule, such as "6100003_2016=429,ok": the behaviours are used up one per request, so
  // the first request gets the 429 and the second the file.
  const auto rule = [](int station, const std::string& behaviours) {
    return ClimateId(station) + "_2016=" + behaviours;
  };
  const Server server(tree.path() / "served", tree.Log(),
                      {rule(101, "page"), rule(103, "429,ok"), rule(104, "stall"), rule(105, "cut"),
                       rule(106, "other"), rule(107, "404")});
  START_SERVER(server);
  // Station 102's daily data end in 2015: its 2016 is not requested.
  const ProgramRun run = tree.Fetch(server, {"--years", "2016", "2016", "--retries", "1"});
  EXPECT_EQ(run.status, 1);
  // The whole text is compared, so the failures must come in the order of the stations. "(2
  // attempts)" stands only where a retry was made, which --retries 1 allows once: for the stall
  // and the cut body, not for the page, the wrong station or the 404.
  EXPECT_EQ(run.err, "met-fetch: FAILED " + FileName(101, 2016) +
                         " (Climate ID 6100001, 2016): a web page, not a CSV: \"<!DOCTYPE html>\"\n"
                         "met-fetch: FAILED " +
                         FileName(104, 2016) +
                         " (Climate ID 6100004, 2016): no whole answer within 0.5 s (2 attempts)\n"
                         "met-fetch: FAILED " +
                         FileName(105, 2016) +
                         " (Climate ID 6100005, 2016): cut short: the connection ended mid-body (2 "
                         "attempts)\n"
                         "met-fetch: FAILED " +
                         FileName(106, 2016) +
                         " (Climate ID 6100006, 2016): the file of another station: Climate ID "
                         "\"6100001\" (line 2)\n"
                         "met-fetch: FAILED " +
                         FileName(107, 2016) +
                         " (Climate ID 6100007, 2016): HTTP status 404\n"
                         "met-fetch: 2 of 7 files there (2 fetched, 0 already there), 5 failed; 1 "
                         "station-year without daily data in the inventory not requested\n");
  // Only the two good files may be in the folder; a failed download must leave nothing behind
  // under any name.
  EXPECT_EQ(tree.Outputs(), (std::vector<std::string>{FileName(103, 2016), FileName(108, 2016)}));
  EXPECT_EQ(ReadFile(tree.path() / FileName(103, 2016)), Served(103, 2016));
  EXPECT_EQ(RequestTimes(tree.Log(), 101, 2016).size(), 1u);  // a web page is final
  EXPECT_EQ(RequestTimes(tree.Log(), 107, 2016).size(), 1u);  // so is a 404
  EXPECT_EQ(RequestTimes(tree.Log(), 104, 2016).size(), 2u);
  const std::vector<double> limited = RequestTimes(tree.Log(), 103, 2016);
  // This must be an ASSERT: with fewer than two times, the next line would read past the end of
  // the vector.
  ASSERT_EQ(limited.size(), 2u);
  // Fetch sets the program's own wait to 0.05 s, so a gap of 0.9 s can only come from the server's
  // header.
  EXPECT_GE(limited[1] - limited[0], 0.9) << "Retry-After: 1 honoured";
}

// Two failures and then the file make three requests, with --retry-wait as the first wait. The
// program's default number of retries has to allow at least two for this to pass.
TEST(MetFetch, RetriesAfterWaitsThatGrow) {
  const FetchTree tree({102});
  const Server server(tree.path() / "served", tree.Log(), {ClimateId(102) + "_2015=500,500,ok"});
  START_SERVER(server);
  const ProgramRun run = tree.Fetch(server, {"--years", "2015", "2015", "--retry-wait", "0.2"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(tree.path() / FileName(102, 2015)), Served(102, 2015));
  const std::vector<double> times = RequestTimes(tree.Log(), 102, 2015);
  ASSERT_EQ(times.size(), 3u);
  // The log keeps milliseconds: a little under the waits of 0.2 s and 0.4 s.
  EXPECT_GE(times[1] - times[0], 0.18);
  EXPECT_GE(times[2] - times[1], 0.38) << "the wait doubled";
}

// Here the program is spawned directly, since the test needs the process id to send it a signal.
// Six slow downloads, two at a time, leave time to stop the run after some files are done and
// before all are.
TEST(MetFetch, AStoppedRunLeavesOnlyWholeFilesAndResumes) {
  const FetchTree tree({101, 104, 105, 106, 107, 108});
  std::vector<std::string> rules;
  for (const int station : {101, 104, 105, 106, 107, 108}) {
    rules.push_back(ClimateId(station) + "_2015=slow");
  }
  const std::vector<int> stations = {101, 104, 105, 106, 107, 108};
  {
    // The block ends the first server before the second one starts, so the resumed run meets none
    // of the slow rules.
    const Server server(tree.path() / "served", tree.Log(), rules);
    START_SERVER(server);
    const std::string folder = tree.path().string();
    // The child runs in the test's own working folder, not in the tree, so the list, the inventory
    // and the output folder are all given by path. The time-out of 10 s keeps the slow answers
    // from being given up as stalls.
    std::vector<std::string> words = {MET_FETCH_PATH,   "--years",
                                      "2015",           "2015",
                                      "--list",         folder + "/met_sta_list.txt",
                                      "--inventory",    folder + "/Station Inventory EN.csv",
                                      "--directory",    folder,
                                      "--url-template", server.Template(),
                                      "--pause",        "0",
                                      "--parallel",     "2",
                                      "--timeout",      "10"};
    std::vector<char*> argv;
    // argv points into the strings of `words`, which must stay alive and unchanged until
    // posix_spawn has returned. The null pointer after the last one marks the end of the list.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // An ASSERT, so that a failed start ends the test here: `pid` could still be -1, and kill with
    // -1 would signal every process that the user may signal.
    ASSERT_EQ(posix_spawn(&pid, MET_FETCH_PATH, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Stopped while the second pair of requests is half-way.
    for (int i = 0; i < 400 && LogLines(tree.Log()).size() < 3; ++i) {
      // Looks at the log every 10 ms, for about 4 s at most. With two downloads at a time, a third
      // request means that one of the first pair is over, which is why at least one file is
      // expected below.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGTERM);
    int status = 0;
    // Waits until the process is gone, so that no file can still change while the folder is read.
    waitpid(pid, &status, 0);
    // The process must have ended by the signal itself; a handler that tidied up and then exited
    // with a status would not pass.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  }
  const std::vector<std::string> left = tree.Outputs();
  EXPECT_GE(left.size(), 1u);
  EXPECT_LT(left.size(), 6u);
  for (const std::string& name : left) {
    // Stays false for a name that belongs to none of the six downloads, so a leftover temporary
    // file fails here just as a file with part of its content does.
    bool whole = false;
    for (const int station : stations) {
      if (name == FileName(station, 2015))
        whole = ReadFile(tree.path() / name) == Served(station, 2015);
    }
    EXPECT_TRUE(whole) << name;
  }

  // A log of its own, so that the requests of the stopped run are not counted.
  const Server server(tree.path() / "served", tree.path() / "requests.log.2", {});
  START_SERVER(server);
  const ProgramRun resumed = tree.Fetch(server, {"--years", "2015", "2015"});
  EXPECT_EQ(resumed.status, 0) << resumed.err;
  // Each whole file that was left saves one request: with 2 left, the second run asks for the
  // other 4.
  EXPECT_EQ(LogLines(tree.path() / "requests.log.2").size(), 6 - left.size());
  EXPECT_EQ(tree.Outputs().size(), 6u);
}

// No server is started, so the address printed is the program's built-in one. Station 101 gives
// both requests; 102, whose data end in 2015, gives the 2 station-years not requested.
TEST(MetFetch, DryRunPrintsTheRequestsAndSendsNone) {
  const FetchTree tree({101, 102});
  const ProgramRun run = program_run::Run(MET_FETCH_PATH, {"--years", "2016", "2017", "--dry-run"},
                                          {.directory = tree.path()});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string address =
      "https://climate.weather.gc.ca/climate_data/bulk_data_e.html?format=csv&climate_id=6100001";
  EXPECT_EQ(run.out, address + "&Year=2016&Month=1&Day=1&timeframe=2&submit=Download+Data " +
                         FileName(101, 2016) + "\n" + address +
                         "&Year=2017&Month=1&Day=1&timeframe=2&submit=Download+Data " +
                         FileName(101, 2017) + "\n");
  EXPECT_EQ(run.err,
            "met-fetch: dry run: 2 requests not sent, 0 files already there; 2 station-years "
            "without daily data in the inventory not requested\n");
}

TEST(MetFetch, DownloadScriptChecksItsFilesInTheShell) {
  if (access("/usr/bin/curl", X_OK) != 0) GTEST_SKIP() << "curl is missing: the script is not run";
  const FetchTree tree({101, 102, 103});
  // The rules span both runs of the script, because the same server answers them. 101's 2015 and
  // 103's 2016 fail in the first run and get "ok" in the second, while the 500 for 101's 2016 is
  // followed by "ok" within the first.
  const Server server(tree.path() / "served", tree.Log(),
                      {ClimateId(101) + "_2015=page,ok", ClimateId(101) + "_2016=500,ok",
                       ClimateId(103) + "_2016=other,ok"});
  START_SERVER(server);
  const ProgramRun listed = program_run::Run(
      MET_STA_LIST_PATH,
      {"--id", "101", "--id", "102", "--id", "103", "--daily", "2015", "2016", "--download-script",
       "get.sh", "--url-template", server.Template(), "-o", "list.txt"},
      {.directory = tree.path()});
  ASSERT_EQ(listed.status, 0) << listed.err;
  // The list is an output of met-sta-list and would otherwise appear among the names that Outputs
  // returns below.
  fs::remove(tree.path() / "list.txt");
  const ProgramRun run = program_run::Run("/bin/sh", {"get.sh"}, {.directory = tree.path()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "FAILED: Climate ID 6100001, year 2015 (sta_101_2015.csv): a web page, not a CSV\n"
            "FAILED: Climate ID 6100003, year 2016 (sta_103_2016.csv): the file of another "
            "station or year\n"
            "2 of 4 downloads failed\n");
  EXPECT_EQ(tree.Outputs(), (std::vector<std::string>{"sta_101_2016.csv", "sta_102_2015.csv"}));
  EXPECT_EQ(ReadFile(tree.path() / "sta_101_2016.csv"), Served(101, 2016));

  // Run again, the same script fetches only the two files that failed and keeps the others, and
  // its status turns to 0 once all 4 are there.
  const ProgramRun again = program_run::Run("/bin/sh", {"get.sh"}, {.directory = tree.path()});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out,
            "downloaded sta_101_2015.csv\n"
            "kept sta_101_2016.csv (already there)\n"
            "kept sta_102_2015.csv (already there)\n"
            "downloaded sta_103_2016.csv\n"
            "all 4 files are there\n");
}

// Each case breaks one rule, close to its limit where there is one: 17 where 16 is the most, 0
// where the value must be above 0. No folder is prepared, so these errors must be found without
// any input file.
TEST(MetFetch, ReportsUsageErrorsWithStatus2) {
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{}, "met-fetch: --years is required\n"},
      {{"--years", "2016", "2015"}, "met-fetch: --years: FIRST must not exceed LAST\n"},
      {{"--years", "2016", "2016", "--parallel", "17"},
       "met-fetch: --parallel: '17' is not from 1 to 16\n"},
      {{"--years", "2016", "2016", "--timeout", "0"},
       "met-fetch: --timeout: '0' is not a number of seconds above 0\n"},
      {{"--years", "2016", "2016", "--url-template", "http://x/?id={stationid}"},
       "met-fetch: --url-template: unknown placeholder \"{stationid}\"; the placeholders are "
       "{climate_id}, {station_id}, {year}, {month}, {timeframe}\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = program_run::Run(MET_FETCH_PATH, c.arguments);
    EXPECT_EQ(run.status, 2) << c.err;
    EXPECT_EQ(run.err, c.err + "Run with --help for more information.\n");
  }
  const ProgramRun help = program_run::Run(MET_FETCH_PATH, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: met-fetch [OPTIONS]\n")) << help.out;
  for (const char* option :
       {"--years FIRST LAST", "--list FILE", "--inventory FILE", "--directory DIR",
        "--url-template TEMPLATE", "--refresh", "--dry-run", "--parallel N", "--retries N",
        "--timeout SECONDS", "--retry-wait SECONDS", "--pause SECONDS", "--version", "-h,--help"}) {
    // The two blanks in front tie the match to the start of an entry in the option list, not to a
    // mention of the option inside a description.
    EXPECT_NE(help.out.find(std::string("  ") + option), std::string::npos) << option;
  }
}

// What cannot be read ends the run with status 1 before any request; a station that the
// inventory does not hold, and a line that is not a station line, are named and passed over.
TEST(MetFetch, NamesWhatItCannotReadOrFind) {
  const FetchTree tree({101});
  std::ofstream(tree.path() / "empty.txt") << "\n  \n";
  // Each case replaces one input by something unusable while the rest of the tree stays good, so
  // the message can only be about that input. The dry run makes a server unnecessary.
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--list", "none.txt"},
       "met-fetch: \"none.txt\": cannot be opened: No such file or directory\n"},
      {{"--inventory", "met_sta_list.txt"},
       "met-fetch: \"met_sta_list.txt\" is not a station inventory: no title line with a "
       "column \"Station ID\"\n"},
      {{"--directory", "nowhere"}, "met-fetch: \"nowhere\": no such folder\n"},
      {{"--list", "Station Inventory EN.csv"},
       "met-fetch: Station Inventory EN.csv: passed over 10 lines that are not station lines "
       "(55 to 57 characters): lines 1, 2, 3, 4, 5, ...\n"
       "met-fetch: Station Inventory EN.csv: no station line\n"},
      {{"--list", "empty.txt"}, "met-fetch: empty.txt: no station line\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"--years", "2016", "2016", "--dry-run"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgramRun run = program_run::Run(MET_FETCH_PATH, arguments, {.directory = tree.path()});
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // A well-formed station line whose number the inventory lacks, added after 101's line. Unlike
  // the cases above, this does not end the run: 101's request must still be printed.
  std::ofstream(tree.path() / "met_sta_list.txt", std::ios::app) << ListLine(999);
  const ProgramRun run = program_run::Run(MET_FETCH_PATH, {"--years", "2016", "2016", "--dry-run"},
                                          {.directory = tree.path()});
  // The others' requests are still listed; its files cannot be fetched: status 1.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out, "");
  EXPECT_TRUE(run.err.starts_with("met-fetch: Station ID 999: not in the inventory, left out\n"))
      << run.err;
}

// A plan is bounded: 200 stations still reporting over 9000 years are refused.
TEST(MetFetch, RefusesAPlanOfMoreThanAMillionDownloads) {
  // All 200 stations have data from 1990 to 2020, which alone is only 31 x 200 = 6200 downloads.
  // The refusal therefore depends on the years after 2020 being counted: 1990 to 9999 is 8010
  // years, and 8010 x 200 = 1,602,000.
  station_inventory::Inventory inventory;
  std::vector<std::int32_t> ids;
  for (std::int32_t id = 1; id <= 200; ++id) {
    inventory.Add({"STATION", "ONTARIO", std::to_string(6100000 + id), id, 44.0f, -76.0f, 100.0f,
                   1990, 2020});
    ids.push_back(id);
  }
  EXPECT_THROW(met_fetch::MakePlan(ids, inventory, {1000, 9999}, "{climate_id}"),
               met_fetch::RunError);
  // The same stations over two years give 200 x 2 = 400 downloads, which shows that the size of
  // the plan was refused and not the inventory.
  EXPECT_EQ(met_fetch::MakePlan(ids, inventory, {2019, 2020}, "{climate_id}").downloads.size(),
            400u);
}

}  // namespace
