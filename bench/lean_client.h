#pragma once
// A keep-alive HTTPS client for the benchmark that costs little: each request is written as one
// TLS record (headers and body together, as the game's HTTP client sends a small POST), and
// the answer is read by its Content-Length. It verifies the server against a CA file and the
// address, as any client must.
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace bench {

class LeanClient {
  public:
    LeanClient(int port, const std::string& caFile) {
        ctx_ = SSL_CTX_new(TLS_client_method());
        SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
        // Whole records in one read: this client blocks in SSL_read and never polls the socket.
        SSL_CTX_set_read_ahead(ctx_, 1);
        if (SSL_CTX_load_verify_locations(ctx_, caFile.c_str(), nullptr) != 1) return;
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
        ssl_ = SSL_new(ctx_);
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), "127.0.0.1");
        SSL_set_fd(ssl_, fd_);
        ok_ = SSL_connect(ssl_) == 1;
    }
    ~LeanClient() {
        if (ssl_) SSL_free(ssl_);
        if (fd_ >= 0) ::close(fd_);
        SSL_CTX_free(ctx_);
    }
    LeanClient(const LeanClient&) = delete;
    LeanClient& operator=(const LeanClient&) = delete;
    bool ok() const { return ok_; }

    // POSTs a JSON body; the status (0 when the connection failed) and the answer's body.
    int post(const std::string& path, const std::string& body, const std::string& ticket,
             std::string& answer) {
        if (!ok_) return 0;
        out_ = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
        if (!ticket.empty()) out_ += "X-Session: " + ticket + "\r\n";
        out_ += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        out_ += body;
        if (SSL_write(ssl_, out_.data(), static_cast<int>(out_.size())) <= 0) return fail();
        // The head, then the body by its length.
        size_t end;
        while ((end = in_.find("\r\n\r\n")) == std::string::npos)
            if (!more()) return fail();
        const int status = std::atoi(in_.c_str() + in_.find(' ') + 1);
        size_t length = 0;
        for (size_t at = in_.find("\r\n"); at < end; at = in_.find("\r\n", at + 2))
            if (strncasecmp(in_.c_str() + at + 2, "Content-Length:", 15) == 0)
                length = std::strtoul(in_.c_str() + at + 17, nullptr, 10);
        while (in_.size() < end + 4 + length)
            if (!more()) return fail();
        answer.assign(in_, end + 4, length);
        in_.erase(0, end + 4 + length);
        return status;
    }

  private:
    bool more() {
        char buf[16384];
        const int n = SSL_read(ssl_, buf, sizeof buf);
        if (n <= 0) return false;
        in_.append(buf, static_cast<size_t>(n));
        return true;
    }
    int fail() {
        ok_ = false;
        return 0;
    }

    SSL_CTX* ctx_ = nullptr;
    SSL* ssl_ = nullptr;
    int fd_ = -1;
    bool ok_ = false;
    std::string out_, in_;
};

}  // namespace bench
