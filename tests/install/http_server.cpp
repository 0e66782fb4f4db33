#include "install/http_server.h"

#include <stdexcept>
#include <utility>

#include "win/strings.h"

namespace test {

HttpServer::HttpServer(std::string file) : file_(std::move(file)) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    auto* name = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener_, name, size) || listen(listener_, SOMAXCONN) ||
        getsockname(listener_, name, &size)) {
        throw std::runtime_error("cannot listen on the loopback address");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

HttpServer::~HttpServer() {
    closesocket(listener_);
    thread_.join();
    for (const SOCKET client : stalled_) {
        closesocket(client);
    }
    WSACleanup();
}

std::wstring HttpServer::Url(std::wstring_view path) const {
    return win::Format(L"http://127.0.0.1:%d%s", port_, path);
}

void HttpServer::Serve() {
    for (SOCKET client; (client = accept(listener_, nullptr, nullptr)) != INVALID_SOCKET;) {
        Answer(client);
    }
}

void HttpServer::Answer(SOCKET client) {
    std::string request;
    for (char c; !request.ends_with("\r\n\r\n") && recv(client, &c, 1, 0) == 1;) {
        request += c;
    }
    const bool stalls = request.starts_with("GET /stalled ");
    const bool half = stalls || request.starts_with("GET /broken ");
    const bool found = half || request.starts_with("GET /whole ");
    const std::string response =
        std::string("HTTP/1.1 ") + (found ? "200 OK" : "404 Not Found") +
        "\r\nConnection: close\r\nContent-Length: " + std::to_string(file_.size()) + "\r\n\r\n" +
        file_.substr(0, half ? file_.size() / 2 : file_.size());
    send(client, response.data(), response.size(), 0);
    if (stalls) {
        stalled_.push_back(client);
    } else {
        closesocket(client);
    }
}

}  // namespace test
