// The test stand-in for the climate archive (archive_server.py, on Debian's python3):
// started on 127.0.0.1 by a test, serving the daily CSV files of a fixture folder by the
// request's parameters and misbehaving on request, stopped when the object goes (and by
// itself after its lifetime). Also the daily CSV files it serves, in today's layout.
#ifndef TARNVALE_TESTS_FETCH_ARCHIVE_SERVER_H_
#define TARNVALE_TESTS_FETCH_ARCHIVE_SERVER_H_

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace archive_server {

// The Python that runs the server.
inline constexpr char kPython[] = "/usr/bin/python3";

// A daily CSV in today's layout of station `climate_id` named `name`: the titles and the
// records of January 1 to 3 of `year`.
std::string TodaysCsv(const std::string& climate_id, int year, const std::string& name);

class Server {
 public:
  // Serves the files <climate_id>_<year>.csv of `root` with the misbehaviours of `rules`
  // (archive_server.py), logging to `log`, for at most `lifetime` seconds.
  Server(const std::filesystem::path& root, const std::filesystem::path& log,
         const std::vector<std::string>& rules, int lifetime = 30);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Whether it listens (false when it could not be started).
  bool listening() const { return port_ > 0; }
  // The request template of today, on this server.
  std::string Template() const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// The log's lines, one per request: "<seconds> <climate_id> <year> <behaviour> <port>",
// the port the client's connection came from.
std::vector<std::string> LogLines(const std::filesystem::path& log);

}  // namespace archive_server

#endif  // TARNVALE_TESTS_FETCH_ARCHIVE_SERVER_H_
