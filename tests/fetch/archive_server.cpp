/*
 * Runs a Python web server on the local machine as a child process, for tests that download
 * climate files. The constructor starts the script and waits until the port number appears in a
 * file beside the log. Template builds its address from that port, so it is of use only after a
 * successful start, and the destructor stops the child. The other two functions need no server:
 * one makes the text of a station's daily file, the other reads a log back.
 */
#include "archive_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace archive_server {

std::string TodaysCsv(const std::string& climate_id, int year, const std::string& name) {
  std::string text =
      "\xEF\xBB\xBF\"Longitude (x)\",\"Latitude (y)\",\"Station Name\",\"Climate ID\","
      "\"Date/Time\",\"Year\",\"Month\",\"Day\",\"Data Quality\",\"Max Temp (\xC2\xB0"
      "C)\","
      "\"Max Temp Flag\",\"Min Temp (\xC2\xB0"
      "C)\",\"Min Temp Flag\",\"Mean Temp (\xC2\xB0"
      "C)\","
      "\"Mean Temp Flag\",\"Heat Deg Days (\xC2\xB0"
      "C)\",\"Heat Deg Days Flag\","
      "\"Cool Deg Days (\xC2\xB0"
      "C)\",\"Cool Deg Days Flag\",\"Total Rain (mm)\","
      "\"Total Rain Flag\",\"Total Snow (cm)\",\"Total Snow Flag\",\"Total Precip (mm)\","
      "\"Total Precip Flag\",\"Snow on Grnd (cm)\",\"Snow on Grnd Flag\","
      "\"Dir of Max Gust (10s deg)\",\"Dir of Max Gust Flag\",\"Spd of Max Gust (km/h)\","
      "\"Spd of Max Gust Flag\"\n";
  // The day has one digit, so a fixed 0 in front is enough for the date; day 2 gets the values
  // 2.5, -2.0 and 2.2.
  for (int day = 1; day <= 3; ++day) {
    char record[400];
    std::snprintf(record, sizeof record,
                  "\"-76.5\",\"44.6\",\"%s\",\"%s\",\"%d-01-0%d\",\"%d\",\"01\",\"0%d\",\"\","
                  "\"%d.5\",\"\",\"-%d.0\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                  "\"%d.2\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\n",
                  name.c_str(), climate_id.c_str(), year, day, year, day, day, day, day);
    text += record;
  }
  return text;
}

Server::Server(const std::filesystem::path& root, const std::filesystem::path& log,
               const std::vector<std::string>& rules, int lifetime) {
  const std::filesystem::path port_file = log.string() + ".port";
  std::vector<std::string> words = {
      kPython,       TARNVALE_TEST_DATA_DIR "/../fetch/archive_server.py",
      root.string(), port_file.string(),
      log.string(),  std::to_string(lifetime)};
  words.insert(words.end(), rules.begin(), rules.end());
  // These pointers lead into the strings of words, which must not change or go away before the
  // spawn.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (access(kPython, X_OK) != 0 ||
      posix_spawn(&pid_, kPython, &actions, nullptr, argv.data(), environ) != 0) {
    pid_ = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  // Waits at most about five seconds, 500 turns of 10 ms. If no number can be read by then, port_
  // stays 0.
  for (int i = 0; pid_ > 0 && i < 500 && port_ == 0; ++i) {
    std::ifstream file(port_file);
    if (!(file >> port_)) {
      port_ = 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
}

Server::~Server() {
  // After a failed start pid_ is -1, and kill with -1 would signal every process the user may
  // signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Collects the ended child so that no zombie stays behind.
  waitpid(pid_, &status, 0);
}

std::string Server::Template() const {
  return "http://127.0.0.1:" + std::to_string(port_) +
         "/climate_data/bulk_data_e.html?format=csv&climate_id={climate_id}&Year={year}"
         "&Month={month}&Day=1&timeframe={timeframe}&submit=Download+Data";
}

std::vector<std::string> LogLines(const std::filesystem::path& log) {
  std::ifstream file(log);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

}  // namespace archive_server
