/*
 * Lets web request tests talk to a real socket without leaving the machine. The constructor opens
 * the listener and starts a worker, which accepts a connection, lets Answer read one request and
 * reply by path, closes it and counts it. If set-up fails no thread starts and the port stays 0,
 * so check Running() before using Url(). The two threads share the atomic stop flag and counter;
 * the other fields are set before the worker starts and left alone until it is joined.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the web request tests: one thread, one
// connection at a time, an ephemeral port. It is bounded by itself: it serves at most
// `maxRequests` requests and stops after `lifetimeSeconds`, whatever the test does.
//
// Routes: /ok (200 "hello"), /missing (404), /broken (500), /garbage (bytes that are not
// HTTP), /binary (200 with non-text bytes), /echo (200: method, X-Test header and body),
// /late (200 after 300 ms), /slow (reads the request and never answers, until the server
// stops).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <string>
#include <thread>

namespace platform_test {

class LoopbackHttpServer {
 public:
  // The length is passed because the text begins with a zero byte, at which a plain C string would
  // end.
  static std::string BinaryBody() { return std::string("\x00\xff\x01{not json", 13); }

  explicit LoopbackHttpServer(int maxRequests = 16, double lifetimeSeconds = 20.0)
      : maxRequests_(maxRequests), deadline_(Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(lifetimeSeconds))) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system to pick a free one; getsockname below reads back which it was.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    // Each call depends on the one before, and the first failure ends the chain. The destructor
    // still closes a listener that was opened.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  ~LoopbackHttpServer() {
    // The order matters: the flag ends the worker's waits, the join waits for it to leave, and
    // only then can the listener be closed without the worker still polling it.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
  }

  bool Running() const { return port_ != 0; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Served() const { return served_; }

 private:
  using Clock = std::chrono::steady_clock;

  bool Expired() const { return stop_ || Clock::now() >= deadline_; }

  // Waits up to 50 ms for the descriptor; false when the server should stop.
  bool WaitReadable(int fd) const {
    // Polls in 50 ms slices for as long as the server may run, so a stop or the deadline is
    // noticed within about one slice. A hang-up also counts as readable; the accept or recv that
    // follows sorts it out.
    while (!Expired()) {
      pollfd entry{fd, POLLIN, 0};
      if (poll(&entry, 1, 50) > 0) return true;
    }
    return false;
  }

  void Serve() {
    while (served_ < maxRequests_ && WaitReadable(listener_)) {
      const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      Answer(connection);
      close(connection);
      // A connection counts even if Answer gave up on it early; a failed accept does not.
      ++served_;
    }
  }

  void Answer(int connection) {
    std::string request;
    size_t headerEnd = std::string::npos;
    size_t wanted = 0;
    char buffer[4096];
    // Reads until the blank line is found and the announced body is in. With the blank line at
    // offset 100 and a Content-Length of 10, that means 100 + 4 + 10 = 114 bytes. One recv may
    // bring less than the headers, or headers and body together.
    while (headerEnd == std::string::npos || request.size() < headerEnd + 4 + wanted) {
      if (!WaitReadable(connection)) return;
      const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<size_t>(got));
      if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
        // Without a Content-Length the header text is empty, atol gives 0 and the request ends at
        // the blank line.
        wanted = static_cast<size_t>(std::atol(Header(request, "content-length").c_str()));
      }
    }
    const std::string line = request.substr(0, request.find("\r\n"));
    const std::string method = line.substr(0, line.find(' '));
    const size_t pathStart = line.find(' ') + 1;
    const std::string path = line.substr(pathStart, line.find(' ', pathStart) - pathStart);
    if (path == "/slow") {
      // poll ignores a negative descriptor and simply times out, so this returns once the server
      // is stopping.
      WaitReadable(-1);  // until the server stops
      return;
    }
    if (path == "/garbage") {
      Send(connection, "\x01\x02 this is not an HTTP answer \xff\r\n\r\n");
      return;
    }
    if (path == "/ok") return Reply(connection, 200, "hello");
    if (path == "/late") {
      // This holds up the single worker, so another connection waits until the reply is sent.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      return Reply(connection, 200, "late");
    }
    if (path == "/binary") return Reply(connection, 200, BinaryBody());
    if (path == "/broken") return Reply(connection, 500, "server error page");
    if (path == "/echo") {
      return Reply(connection, 200, method + "|" + Header(request, "x-test") + "|" + request.substr(headerEnd + 4));
    }
    Reply(connection, 404, "not found page");
  }

  // The value of a header, by lower-case name.
  static std::string Header(const std::string& request, const std::string& name) {
    // Cutting at the blank line keeps body text from being taken for a header. Lowering the case
    // keeps the length, so positions found here also fit the original request, from which the
    // value is taken with its case intact.
    std::string lower = request.substr(0, request.find("\r\n\r\n"));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t at = lower.find("\r\n" + name + ":");
    if (at == std::string::npos) return {};
    // The 3 covers the CR, LF and colon around the name. Searching with the line break in front
    // matches a name only at the start of a line.
    size_t start = at + name.size() + 3;
    while (start < request.size() && request[start] == ' ') ++start;
    return request.substr(start, request.find("\r\n", start) - start);
  }

  static void Reply(int connection, int status, const std::string& body) {
    Send(connection, "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
                         "\r\nConnection: close\r\n\r\n" + body);
  }

  static void Send(int connection, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      // send may take just part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that has
      // hung up into an error return instead of a signal that would end the test program.
      const ssize_t n = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  int maxRequests_;
  Clock::time_point deadline_;
  std::atomic<bool> stop_{false};
  std::atomic<int> served_{0};
  std::thread thread_;
};

}  // namespace platform_test
