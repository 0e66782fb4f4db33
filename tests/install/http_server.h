#pragma once

#include <winsock2.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace test {

// Serves one file on the loopback address: all of it as /whole, half of it as /broken, and half of
// it and then silence as /stalled. Any other path gets the file as the body of a 404.
class HttpServer {
public:
    explicit HttpServer(std::string file);
    ~HttpServer();

    std::wstring Url(std::wstring_view path) const;

private:
    void Serve();
    void Answer(SOCKET client);

    std::string file_;
    SOCKET listener_;
    int port_ = 0;
    std::vector<SOCKET> stalled_;
    std::thread thread_;
};

}  // namespace test
