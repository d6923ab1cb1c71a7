#pragma once
// A mail server for the tests: aiosmtpd under Debian's own Python on a free loopback port, with
// the test certificate for 127.0.0.1. It wants STARTTLS and a login, or (plain) offers no
// STARTTLS. The messages it accepted are read back from its folder.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace servicetest {

class SmtpProcess {
  public:
    struct Options {
        bool starttls = true;
        std::string user = "mailer", password = "right-horse-battery";
    };
    explicit SmtpProcess(Options o);
    SmtpProcess() : SmtpProcess(Options{}) {}
    ~SmtpProcess();
    bool ok() const { return ready_; }
    int port() const { return port_; }
    // The accepted messages, in the order they arrived.
    std::vector<std::string> messages() const;

    // Why no mail server can run here (empty when one can): Debian's python3 with aiosmtpd.
    static std::string unavailable();

  private:
    void start(const Options& o);

    pid_t pid_ = -1;
    int port_ = 0;
    bool ready_ = false;
    std::filesystem::path dir_;
};

}  // namespace servicetest
