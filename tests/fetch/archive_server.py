"""A stand-in for the climate archive's bulk download, for the tests of met-fetch and
of met-sta-list's download script: it serves the fixture files of a folder by the
request's parameters, and misbehaves on request, on 127.0.0.1 only, for a bounded time.

    archive_server.py ROOT PORT_FILE LOG_FILE LIFETIME [RULE ...]

ROOT holds one file per station-year, named <climate_id>_<year>.csv; the request names
them by climate_id= (or stationID=, as the request before March 2026 did) and Year=.
The port the server listens on is written to PORT_FILE once it listens; every request
adds a line "<seconds since start> <climate_id> <year> <behaviour> <client port>" to
LOG_FILE (requests from one client port came over one kept-alive connection). The
server stops by itself after LIFETIME seconds.

A RULE is <climate_id>_<year>=<behaviour>[,<behaviour>...]: the n-th request for that
station-year gets the n-th behaviour (the last one for every later request); the others
get "ok". Behaviours:
  ok      the file, status 200
  page    a web page, status 200
  500     status 500
  429     status 429 with Retry-After: 1
  stall   nothing for 5 seconds, then the file
  slow    half the file, 1.5 seconds of nothing, the rest
  cut     a Content-Length of the whole file, half of it, and the connection closed
  other   the file of another station of ROOT, status 200
  404     status 404
"""
import http.server
import os
import sys
import threading
import time
import urllib.parse


def main():
    root, port_file, log_file, lifetime = sys.argv[1:5]
    rules = {}
    for rule in sys.argv[5:]:
        key, behaviours = rule.split("=", 1)
        rules[key] = behaviours.split(",")
    counts = {}
    lock = threading.Lock()
    start = time.monotonic()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def send(self, status, body, headers=()):
            self.send_response(status)
            self.send_header("Content-Type", "text/csv" if status == 200 else "text/html")
            self.send_header("Content-Length", str(len(body)))
            for name, value in headers:
                self.send_header(name, value)
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            query = urllib.parse.parse_qs(urllib.parse.urlparse(self.path).query)
            station = (query.get("climate_id") or query.get("stationID") or [""])[0]
            year = (query.get("Year") or [""])[0]
            key = station + "_" + year
            with lock:
                n = counts.get(key, 0)
                counts[key] = n + 1
                behaviours = rules.get(key, ["ok"])
                behaviour = behaviours[min(n, len(behaviours) - 1)]
                with open(log_file, "a") as log:
                    log.write("%.3f %s %s %s %d\n" % (time.monotonic() - start, station, year,
                                                      behaviour, self.client_address[1]))
            path = os.path.join(root, key + ".csv")
            if behaviour == "other":
                others = sorted(f for f in os.listdir(root) if not f.startswith(station + "_"))
                path = os.path.join(root, others[0])
            if behaviour == "404" or not os.path.exists(path):
                self.send(404, b"<html><body>Not found</body></html>\n")
                return
            with open(path, "rb") as f:
                body = f.read()
            if behaviour == "page":
                self.send(200, b"<!DOCTYPE html>\n<html><body>The service is busy.</body></html>\n")
            elif behaviour == "500":
                self.send(500, b"<html><body>Internal error</body></html>\n")
            elif behaviour == "429":
                self.send(429, b"<html><body>Slow down</body></html>\n", [("Retry-After", "1")])
            elif behaviour == "cut":
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
                self.close_connection = True
            elif behaviour in ("stall", "slow"):
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                half = 0 if behaviour == "stall" else len(body) // 2
                self.wfile.write(body[:half])
                self.wfile.flush()
                time.sleep(5 if behaviour == "stall" else 1.5)
                self.wfile.write(body[half:])
            else:
                self.send(200, body)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Timer(float(lifetime), server.shutdown).start()
    with open(port_file + ".part", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(port_file + ".part", port_file)
    server.serve_forever()


main()
