// What `fetch` sends, waits for, prints and keeps besides the record, as its options say. The peer
// is the test itself, or the real stand-in service.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/Descriptor.h"
#include "tests/tools/Files.h"
#include "tests/tools/Process.h"
#include "tests/tools/Server.h"
#include "tests/tools/Socket.h"

namespace {

using tooltest::Arguments;
using tooltest::Contents;
using tooltest::DataPath;
using tooltest::Descriptor;
using tooltest::Envelope;
using tooltest::Outcome;
using tooltest::Port;
using tooltest::Printed;
using tooltest::Refused;
using tooltest::Server;
using tooltest::TempFolder;
using tooltest::Track;

constexpr int kWrongUsage = 2;

const std::string kTrack = Envelope(Track("<trackId>1</trackId>"));
const std::string kTree = "<Track><TrackId>1</TrackId></Track>\n";

std::string Http(const std::string& head, const std::string& body) {
    return "HTTP/1.1 " + head + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

const std::string kGood = Http("200 OK\r\nContent-Type: text/xml", kTrack);

std::string Fault() {
    return Contents(DataPath("bad/fault-1.1.xml"));
}

Arguments FetchFrom(const std::string& endpoint, const Arguments& options) {
    Arguments all = {"fetch", "--endpoint", endpoint};
    all.insert(all.end(), options.begin(), options.end());
    all.insert(all.end(), {"track", "Tra.1"});
    return all;
}

/// What was sent to a peer, and what came of its answers.
struct Exchange {
    std::vector<std::string> requests;
    Outcome outcome;
};

/// Answers one connection after the other.
Exchange Answer(const Arguments& options, const std::vector<std::string>& answers) {
    const Port port;
    port.Listen();
    tooltest::Process fetch(FetchFrom(port.Endpoint(), options));
    Exchange exchange;
    for (const std::string& answer : answers) {
        const Descriptor connection = port.Accept();
        exchange.requests.push_back(tooltest::ReceiveRequest(connection));
        tooltest::Send(connection, answer);
    }
    exchange.outcome = fetch.Finish();
    return exchange;
}

/// The request that is sent with these options.
std::string Request(Arguments options) {
    options.emplace_back("--tree");
    const Exchange exchange = Answer(options, {kGood});
    EXPECT_TRUE(Printed(exchange.outcome, kTree));
    return exchange.requests.front();
}

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

/// A variable of the environment, as long as it lives.
class Variable {
 public:
    Variable(std::string name, const std::string& value) : name_(std::move(name)) {
        setenv(name_.c_str(), value.c_str(), 1);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;
    ~Variable() { unsetenv(name_.c_str()); }

 private:
    std::string name_;
};

// Headers

TEST(FetchHeader, FurtherOnesAreSent) {
    const std::string request =
        Request({"--header", "X-One: 1", "--header", "X-Two:", "--header", "X-Three: a, b: c",
                 "--header", "Authorization: Bearer x"});
    for (const char* const line : {"\r\nX-One: 1\r\n", "\r\nX-Two:\r\n", "\r\nX-Three: a, b: c\r\n",
                                   "\r\nAuthorization: Bearer x\r\n"}) {
        EXPECT_TRUE(Holds(request, line)) << line << request;
    }
}

TEST(FetchHeader, ActionOfSoapCanBeReplaced) {
    const std::string request = Request({"--header", "soapaction: \"urn:get\""});
    EXPECT_TRUE(Holds(request, "\r\nsoapaction: \"urn:get\"\r\n")) << request;
    EXPECT_FALSE(Holds(request, "\r\nSOAPAction:")) << request;
    EXPECT_TRUE(Holds(Request({}), "\r\nSOAPAction: \"\"\r\n"));
}

TEST(FetchHeader, MalformedOneIsRefused) {
    for (const char* const header :
         {"", ":", ": secret", "X", "X secret", "X : secret", " X: secret", "X Y: secret",
          "X: a\r\nY: secret", "X: a\nY: secret", "X: a\rsecret", "X\r\nY: secret", "X: \x1Bsecret",
          "X: a\x7Fsecret", "X\xC3\xA9: secret", "(X): secret"}) {
        const Outcome outcome =
            tooltest::RunTool(FetchFrom("http://127.0.0.1:1", {"--header", header}));
        EXPECT_TRUE(Refused(outcome, kWrongUsage, {"--header"})) << header;
        EXPECT_FALSE(Holds(outcome.errors, ": secret")) << header;
    }
    const std::string longOne = "X: " + std::string(8000, 'x');
    EXPECT_TRUE(Refused(tooltest::RunTool(FetchFrom("http://127.0.0.1:1", {"--header", longOne})),
                        kWrongUsage, {"--header", "\"X\"", "longer than 8000 bytes"}));
}

TEST(FetchHeader, OneThatWouldMakeAnotherRequestIsRefused) {
    for (const std::string name :
         {"Content-Length", "content-length", "Transfer-Encoding", "TRANSFER-ENCODING", "Host",
          "Connection", "Expect", "TE", "Trailer", "Upgrade", "Content-Type", "Content-Encoding",
          "Keep-Alive", "Proxy-Connection", "Proxy-Authorization"}) {
        EXPECT_TRUE(
            Refused(tooltest::RunTool(FetchFrom("http://127.0.0.1:1", {"--header", name + ": 1"})),
                    kWrongUsage, {"--header", "\"" + name + "\""}));
    }
}

// Who asks

TEST(FetchUser, PasswordComesFromTheEnvironment) {
    const Variable password("QUAVERA_PASSWORD", "open: sesame");
    EXPECT_TRUE(
        Holds(Request({"--user", "ali"}), "\r\nAuthorization: Basic YWxpOm9wZW46IHNlc2FtZQ==\r\n"));
}

TEST(FetchUser, PasswordMayBeEmpty) {
    const Variable password("QUAVERA_PASSWORD", "");
    EXPECT_TRUE(Holds(Request({"--user", "ali"}), "\r\nAuthorization: Basic YWxpOg==\r\n"));
}

TEST(FetchUser, NobodyIsNamedUnasked) {
    const Variable password("QUAVERA_PASSWORD", "sesame");
    EXPECT_FALSE(Holds(Request({}), "Authorization"));
}

TEST(FetchUser, PasswordOnTheCommandLineIsRefused) {
    const char kEndpoint[] = "http://127.0.0.1:1";
    const struct {
        std::string endpoint;
        Arguments options;
        std::vector<std::string> message;
    } cases[] = {
        {kEndpoint, {"--user", "ali:sesame"}, {"--user", "password", "QUAVERA_PASSWORD"}},
        {kEndpoint, {"--user", ""}, {"--user"}},
        {kEndpoint, {"--user", "a\nb"}, {"--user"}},
        {"http://ali:sesame@127.0.0.1:1", {}, {"--endpoint", "password", "--user"}},
        {"https://ali:sesame@127.0.0.1:1/", {}, {"--endpoint", "password", "--user"}},
        {"http://ali:ses/ame@127.0.0.1:1/", {}, {"--endpoint", "password", "--user"}},
        {"ali:sesame@127.0.0.1", {}, {"--endpoint", "password", "--user"}},
        {"http://ali@127.0.0.1:1", {}, {"--endpoint", "--user"}},
        {kEndpoint, {"--header", "Authorization: Basic YWxpOnNlc2FtZQ=="}, {"--header", "--user"}},
        {kEndpoint, {"--header", "authorization:basic YWxpOnNlc2FtZQ=="}, {"--header", "--user"}},
        {kEndpoint,
         {"--user", "ali", "--header", "authorization: Bearer x"},
         {"--user", "--header"}},
    };
    for (const auto& each : cases) {
        const Outcome outcome = tooltest::RunTool(FetchFrom(each.endpoint, each.options));
        EXPECT_TRUE(Refused(outcome, kWrongUsage, each.message)) << each.endpoint;
        EXPECT_FALSE(Holds(outcome.errors, "ame@") || Holds(outcome.errors, "sesame") ||
                     Holds(outcome.errors, "YWxp"))
            << outcome.errors;
    }
}

TEST(FetchUser, SignInAPathIsNoUser) {
    const Port port;
    EXPECT_TRUE(
        Refused(tooltest::RunTool(FetchFrom(port.Endpoint() + "/a@b?c@d", {})), 1, {"refused"}));
}

/// Leaves the terminal that the test was started at, if there is one.
void LeaveTerminal() {
    const Descriptor terminal(open("/dev/tty", O_RDWR | O_CLOEXEC));
    if (terminal.IsOpen()) {
        ioctl(terminal.get(), TIOCNOTTY);
    }
}

TEST(FetchUser, WithoutEnvironmentAndTerminalThereIsNoPassword) {
    LeaveTerminal();
    EXPECT_TRUE(Refused(tooltest::RunTool(FetchFrom("http://127.0.0.1:1", {"--user", "ali"})), 1,
                        {"--user ali", "QUAVERA_PASSWORD", "terminal"}));
}

/// The tool at a terminal of its own, which the test reads and types at.
class AtTerminal {
 public:
    explicit AtTerminal(const Arguments& arguments) {
        int terminal = -1;
        session_ = forkpty(&terminal, nullptr, nullptr, nullptr);
        if (session_ == 0) {
            // Who types an interruption means the tool; this is not handed down to it.
            std::signal(SIGINT, [](int) {});
            tooltest::Process tool(arguments);
            std::signal(SIGINT, SIG_IGN);
            const Outcome outcome = tool.Finish();
            // To the terminal, too: what the tool has written to its own outputs.
            std::cout << "\noutput " << outcome.output << outcome.errors << std::flush;
            _exit(outcome.status < 0 ? kSignals - outcome.status : outcome.status);
        }
        EXPECT_GT(session_, 0);
        terminal_ = Descriptor(terminal);
    }
    AtTerminal(const AtTerminal&) = delete;
    AtTerminal& operator=(const AtTerminal&) = delete;
    ~AtTerminal() {
        if (session_ > 0) {
            kill(session_, SIGKILL);
            waitpid(session_, nullptr, 0);
        }
    }

    /// Added to the number of a signal that ended the tool.
    static constexpr int kSignals = 100;

    /// Reads up to a text, or the terminal's end.
    const std::string& ReadTo(const std::string& text) {
        char next = 0;
        while (!Holds(screen_, text) && read(terminal_.get(), &next, 1) == 1) {
            screen_ += next;
        }
        return screen_;
    }

    void Type(const std::string& keys) const {
        EXPECT_EQ(write(terminal_.get(), keys.data(), keys.size()),
                  static_cast<ssize_t>(keys.size()));
    }

    bool ShowsWhatIsTyped() const {
        termios state{};
        EXPECT_EQ(tcgetattr(terminal_.get(), &state), 0);
        return (state.c_lflag & ECHO) != 0;
    }

    int Finish() {
        ReadTo("to the end");
        int status = 0;
        waitpid(std::exchange(session_, -1), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

 private:
    pid_t session_ = -1;
    Descriptor terminal_;
    std::string screen_;
};

TEST(FetchPrompt, PasswordIsAskedForAndNotShown) {
    const Port port;
    port.Listen();
    AtTerminal tool(FetchFrom(port.Endpoint(), {"--user", "ali", "--tree"}));
    EXPECT_TRUE(Holds(tool.ReadTo("Password of ali: "), "Password of ali: "));
    EXPECT_FALSE(tool.ShowsWhatIsTyped());
    tool.Type("open: sesame\n");
    {
        const Descriptor connection = port.Accept();
        const std::string request = tooltest::ReceiveRequest(connection);
        EXPECT_TRUE(Holds(request, "\r\nAuthorization: Basic YWxpOm9wZW46IHNlc2FtZQ==\r\n"));
        tooltest::Send(connection, kGood);
    }
    EXPECT_EQ(tool.Finish(), 0);
    const std::string& screen = tool.ReadTo("all");
    EXPECT_TRUE(Holds(screen, "<TrackId>1</TrackId>")) << screen;
    EXPECT_FALSE(Holds(screen, "sesame")) << screen;
    EXPECT_TRUE(tool.ShowsWhatIsTyped());
}

TEST(FetchPrompt, EnvironmentGoesFirst) {
    const Variable password("QUAVERA_PASSWORD", "sesame");
    const Port port;
    AtTerminal tool(FetchFrom(port.Endpoint(), {"--user", "ali"}));
    EXPECT_EQ(tool.Finish(), 1);
    EXPECT_FALSE(Holds(tool.ReadTo("all"), "Password of")) << tool.ReadTo("all");
}

TEST(FetchPrompt, InterruptionEndsTheToolAndLeavesTheTerminalAsItWas) {
    AtTerminal tool(FetchFrom("http://127.0.0.1:1", {"--user", "ali"}));
    tool.ReadTo("Password of ali: ");
    tool.Type("half\x03");
    EXPECT_EQ(tool.Finish(), AtTerminal::kSignals + SIGINT);
    EXPECT_TRUE(tool.ShowsWhatIsTyped());
}

TEST(FetchPrompt, EndOfInputIsNoPassword) {
    AtTerminal tool(FetchFrom("http://127.0.0.1:1", {"--user", "ali"}));
    tool.ReadTo("Password of ali: ");
    tool.Type("\x04");
    EXPECT_EQ(tool.Finish(), 1);
    EXPECT_TRUE(Holds(tool.ReadTo("all"), "no password")) << tool.ReadTo("all");
}

// Answers as they come

TEST(FetchRaw, PrintsTheBodyWhateverItIs) {
    for (const std::string& body :
         {kTrack, std::string("no XML\0 at all\xFF\r\n", 17), std::string("<a>")}) {
        EXPECT_TRUE(Printed(
            Answer({"--raw"}, {Http("200 OK\r\nContent-Type: text/plain", body)}).outcome, body));
    }
}

TEST(FetchRaw, FaultIsPrintedAndFails) {
    for (const char* const status : {"500 Internal Server Error", "400 Bad Request", "200 OK"}) {
        const Outcome outcome =
            Answer({"--raw"}, {Http(std::string(status) + "\r\nContent-Type: text/xml", Fault())})
                .outcome;
        EXPECT_EQ(outcome.status, 1) << status;
        EXPECT_EQ(outcome.output, Fault()) << status;
        EXPECT_TRUE(Holds(outcome.errors, "the service answered with a fault: ")) << outcome.errors;
        EXPECT_EQ(Count(outcome.errors, "\n"), 1U) << outcome.errors;
    }
}

TEST(FetchRaw, OtherFailuresPrintNothing) {
    EXPECT_TRUE(Refused(
        Answer({"--raw"}, {Http("404 Not Found\r\nContent-Type: text/html", "<p/>")}).outcome, 1,
        {"HTTP status 404"}));
    EXPECT_TRUE(
        Refused(Answer({"--raw"}, {Http("500 No\r\nContent-Type: text/xml", kTrack)}).outcome, 1,
                {"HTTP status 500"}));
    EXPECT_TRUE(Refused(Answer({"--raw"}, {kGood.substr(0, kGood.size() - 1)}).outcome, 1,
                        {"1 bytes remaining"}));
    const Port nobody;
    EXPECT_TRUE(
        Refused(tooltest::RunTool(FetchFrom(nobody.Endpoint(), {"--raw"})), 1, {"refused"}));
}

TEST(FetchRaw, FormsExcludeEachOther) {
    for (const Arguments& forms : {Arguments{"--raw", "--tree"}, Arguments{"--raw", "--text"},
                                   Arguments{"--text", "--tree"}}) {
        EXPECT_TRUE(
            Refused(tooltest::RunTool(FetchFrom("http://127.0.0.1:1", forms)), kWrongUsage, forms));
    }
}

// Recording

std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    if (std::filesystem::exists(folder)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_directory()) {
                files.push_back(entry.path().lexically_relative(folder).string());
            }
        }
    }
    return files;
}

TEST(FetchRecord, AnswersMakeACatalogue) {
    const Server server;
    const TempFolder folder;
    const std::string catalogue = folder.path() + "/new/catalogue";
    const std::vector<Arguments> asked = {
        {"album", "Alb.40013100"}, {"images", "Alb.40013100"}, {"index"}};
    std::vector<std::string> printed;
    for (const Arguments& each : asked) {
        Arguments recording = {"--record-to", catalogue};
        recording.insert(recording.end(), each.begin(), each.end());
        const Outcome outcome = server.Fetch(recording);
        EXPECT_TRUE(Printed(outcome, server.Fetch(each).output));
        EXPECT_NE(outcome.output, "");
        printed.push_back(outcome.output);
    }
    const Server recorded(catalogue);
    for (std::size_t at = 0; at < asked.size(); ++at) {
        EXPECT_TRUE(Printed(recorded.Fetch(asked[at]), printed[at]));
    }
    EXPECT_EQ(FilesBelow(catalogue).size(), asked.size());
    EXPECT_NE(Contents(catalogue + "/index/default.xml"), "");
}

TEST(FetchRecord, AnswerIsKeptAsItCame) {
    const TempFolder folder;
    const std::string body = "<?xml version='1.0'?>\r\n" + kTrack + "\n<!-- end -->";
    const std::string answer = Http("200 OK\r\nContent-Type: text/xml", body);
    const std::string file = folder.Add("track/Tra.1.xml", "what was there");
    const mode_t before = umask(027);
    EXPECT_TRUE(Printed(Answer({"--tree", "--record-to", folder.path()}, {answer}).outcome, kTree));
    umask(before);
    EXPECT_EQ(Contents(file), body);
    EXPECT_EQ(FilesBelow(folder.path()).size(), 1U);
    struct stat status {};
    EXPECT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640U);
}

TEST(FetchRecord, OnlyWhatWasAskedForIsKept) {
    const TempFolder folder;
    const std::string catalogue = folder.path() + "/catalogue";
    for (const std::string& body :
         {Fault(), Contents(DataPath("bad/other-record.xml")), std::string("<a/>"),
          Contents(DataPath("bad/number-is-text.xml")), std::string("no XML")}) {
        const std::string answer = Http("200 OK\r\nContent-Type: text/xml", body);
        EXPECT_TRUE(Refused(Answer({"--record-to", catalogue}, {answer}).outcome, 1, {"http://"}))
            << body;
        const Outcome raw = Answer({"--raw", "--record-to", catalogue}, {answer}).outcome;
        EXPECT_EQ(raw.status, 1) << body;
        EXPECT_EQ(raw.output, body);
        EXPECT_EQ(Count(raw.errors, "\n"), 1U) << raw.errors;
        EXPECT_FALSE(std::filesystem::exists(catalogue)) << body;
    }
}

TEST(FetchRecord, IdentifierThatLeadsElsewhereIsNotAskedFor) {
    const TempFolder folder;
    for (const std::string& id :
         {std::string("../outside"), std::string("/outside"), std::string("sub/Tra.1"),
          std::string("."), std::string(".."), std::string(".hidden"), std::string(252, 'x')}) {
        EXPECT_TRUE(Refused(tooltest::RunTool({"fetch", "--endpoint", "http://127.0.0.1:1",
                                               "--record-to", folder.path(), "track", id}),
                            kWrongUsage, {"--record-to", "no such identifier"}))
            << id;
    }
    EXPECT_TRUE(Refused(tooltest::RunTool(FetchFrom("http://127.0.0.1:1", {"--record-to", ""})),
                        kWrongUsage, {"--record-to"}));
    EXPECT_EQ(FilesBelow(folder.path()), std::vector<std::string>());
}

TEST(FetchRecord, PlaceThatCannotBeWrittenIsNamed) {
    const TempFolder folder;
    const std::string file = folder.Add("file", "");
    EXPECT_TRUE(Refused(Answer({"--record-to", file}, {kGood}).outcome, 1, {file + "/track: "}));
    folder.Add("track/Tra.1.xml/file", "");
    EXPECT_TRUE(Refused(Answer({"--record-to", folder.path()}, {kGood}).outcome, 1,
                        {folder.path() + "/track/Tra.1.xml: "}));
    EXPECT_EQ(FilesBelow(folder.path()).size(), 2U);
}

// What goes over the wire

bool HasPrefix(const std::string& line) {
    for (const char* const prefix : {"* ", "> ", "< "}) {
        if (line.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

TEST(FetchVerbose, ShowsRequestAndAnswer) {
    for (const char* const option : {"-v", "--verbose"}) {
        const Outcome outcome = Answer({option, "--tree"}, {kGood}).outcome;
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.output, kTree);
        std::istringstream lines(outcome.errors);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_TRUE(HasPrefix(line)) << line;
        }
        for (const std::string& line :
             {std::string("> POST / HTTP/1.1\n"), std::string("> SOAPAction: \"\"\n> "),
              std::string("<id>Tra.1</id>"), std::string("< HTTP/1.1 200 OK\n"),
              std::string("< Content-Type: text/xml\n"), "< \n< " + kTrack + "\n"}) {
            EXPECT_TRUE(Holds(outcome.errors, line)) << line << outcome.errors;
        }
    }
}

TEST(FetchVerbose, FailureComesAfterwards) {
    const Port nobody;
    const Outcome outcome = tooltest::RunTool(FetchFrom(nobody.Endpoint(), {"-v"}));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors.rfind("* ", 0), 0U) << outcome.errors;
    EXPECT_TRUE(Holds(outcome.errors, "\nquavera: " + nobody.Endpoint() + ": ")) << outcome.errors;
}

TEST(FetchVerbose, CredentialsAreNotShownEvenIfTheyComeBack) {
    const Variable password("QUAVERA_PASSWORD", "open: sesame");
    const std::string secret = "YWxpOm9wZW46IHNlc2FtZQ==";
    const std::string answer =
        Http("200 OK\r\nContent-Type: text/xml\r\nX-Got: Basic " + secret,
             kTrack + "<!-- " + secret + " -->\n<!-- " + secret + secret + " -->");
    const Exchange exchange = Answer({"-v", "--tree", "--user", "ali"}, {answer});
    EXPECT_TRUE(Holds(exchange.requests.front(), secret));
    EXPECT_EQ(exchange.outcome.output, kTree);
    EXPECT_FALSE(Holds(exchange.outcome.errors, secret)) << exchange.outcome.errors;
    EXPECT_FALSE(Holds(exchange.outcome.errors, "sesame")) << exchange.outcome.errors;
    EXPECT_TRUE(Holds(exchange.outcome.errors, "> Authorization: (not shown)\n"));
    EXPECT_TRUE(Holds(exchange.outcome.errors, "< X-Got: Basic (not shown)\n"));

    const Exchange bearer =
        Answer({"-v", "--tree", "--header", "authorization: Bearer " + secret}, {answer});
    EXPECT_TRUE(Holds(bearer.requests.front(), secret));
    EXPECT_FALSE(Holds(bearer.outcome.errors, secret)) << bearer.outcome.errors;
}

TEST(FetchVerbose, WhatControlsATerminalIsShownAsItsCode) {
    const std::string answer = Http(
        "200 \x1B[2J\r\nContent-Type: text/xml\r\nX: \xC2\x9B"
        "31m\x07",
        kTrack + "<!-- \xFF \r \xC3\xA9\t -->");
    const Outcome outcome = Answer({"-v", "--raw"}, {answer}).outcome;
    for (const char* const part : {"< HTTP/1.1 200 \\x1B[2J\n",
                                   "< X: \\xC2\\x9B"
                                   "31m\\x07\n",
                                   "<!-- \\xFF \\x0D \xC3\xA9\t -->"}) {
        EXPECT_TRUE(Holds(outcome.errors, part)) << part << outcome.errors;
    }
    for (const char* const part : {"\x1B", "\xC2\x9B", "\x07", "\xFF", "\r"}) {
        EXPECT_FALSE(Holds(outcome.errors, part));
    }
}

TEST(FetchVerbose, LongAnswerIsCutWithANote) {
    const std::string body(1000000, 'x');
    const Outcome outcome = Answer({"-v", "--raw"}, {Http("200 OK", body)}).outcome;
    EXPECT_EQ(outcome.output, body);
    EXPECT_TRUE(Holds(outcome.errors, "\n< (983616 more bytes are not shown)\n"));
    EXPECT_TRUE(Holds(outcome.errors, "< " + body.substr(0, 16384) + "\n"));
    EXPECT_LT(outcome.errors.size(), 20000U);
}

// Trying again

TEST(FetchRetry, ServiceThatRecoversIsAskedAgain) {
    const Exchange exchange =
        Answer({"--retry", "3", "--tree"}, {Http("502 Bad Gateway", "sorry"), "", kGood});
    EXPECT_EQ(exchange.outcome.status, 0);
    EXPECT_EQ(exchange.outcome.output, kTree);
    EXPECT_EQ(Count(exchange.outcome.errors, "\n"), 2U) << exchange.outcome.errors;
    EXPECT_TRUE(Holds(exchange.outcome.errors, ": HTTP status 502; trying again in 1 s\n"));
    EXPECT_TRUE(Holds(exchange.outcome.errors, "; trying again in 2 s\n"));
    EXPECT_EQ(exchange.requests[0], exchange.requests[2]);
}

TEST(FetchRetry, ServiceGetsThePauseThatItAsksFor) {
    for (const char* const status : {"503 Busy", "429 Too Many"}) {
        const Exchange exchange =
            Answer({"--retry", "1", "--tree"},
                   {Http(std::string(status) + "\r\nRetry-After: 2", ""), kGood});
        EXPECT_EQ(exchange.outcome.output, kTree);
        EXPECT_TRUE(Holds(exchange.outcome.errors, "; trying again in 2 s\n"))
            << exchange.outcome.errors;
    }
}

TEST(FetchRetry, ServiceThatAsksForTooLongAPauseIsLeft) {
    EXPECT_TRUE(
        Refused(Answer({"--retry", "3"}, {Http("503 Busy\r\nRetry-After: 3600", "")}).outcome, 1,
                {"HTTP status 503", "3600 s"}));
}

TEST(FetchRetry, EndsWithTheLastFailure) {
    const Port nobody;
    const Outcome outcome = tooltest::RunTool(FetchFrom(nobody.Endpoint(), {"--retry", "1"}));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(Count(outcome.errors, "refused (connecting)"), 2U) << outcome.errors;
    EXPECT_EQ(Count(outcome.errors, "; trying again in 1 s\n"), 1U) << outcome.errors;
}

TEST(FetchRetry, SlowServiceIsAskedAgain) {
    const Port port;
    port.Listen();
    tooltest::Process fetch(
        FetchFrom(port.Endpoint(), {"--retry", "1", "--timeout", "1", "--tree"}));
    const Descriptor silent = port.Accept();
    {
        const Descriptor connection = port.Accept();
        tooltest::ReceiveRequest(connection);
        tooltest::Send(connection, kGood);
    }
    const Outcome outcome = fetch.Finish();
    EXPECT_EQ(outcome.output, kTree);
    EXPECT_TRUE(Holds(outcome.errors, "timed out")) << outcome.errors;
}

TEST(FetchRetry, AnswersThatStayAreNotAskedForAgain) {
    for (const std::string& answer :
         {Http("500 Error\r\nContent-Type: text/xml", Fault()),
          Http("503 Busy\r\nContent-Type: text/xml\r\nRetry-After: 1", Fault()),
          Http("200 OK\r\nContent-Type: text/xml", Fault()), Http("404 Not Found", ""),
          Http("401 Unauthorized", ""), Http("301 Moved\r\nLocation: /x", ""),
          Http("200 OK", "no XML"), Http("200 OK", ""), std::string("no HTTP\r\n\r\n")}) {
        EXPECT_TRUE(Refused(Answer({"--retry", "3"}, {answer}).outcome, 1, {"http://"})) << answer;
    }
}

TEST(FetchRetry, NumberIsSmall) {
    for (const char* const retries : {"-1", "11", "x", "", "1.5"}) {
        EXPECT_TRUE(
            Refused(tooltest::RunTool(FetchFrom("http://127.0.0.1:1", {"--retry", retries})),
                    kWrongUsage, {"--retry"}));
    }
}

// Phases

TEST(FetchPhase, IsNamedWithTheReason) {
    const Port nobody;
    EXPECT_TRUE(Refused(tooltest::RunTool(FetchFrom(nobody.Endpoint(), {})), 1,
                        {nobody.Endpoint() + ": ", "refused", "(connecting)"}));
    EXPECT_TRUE(Refused(tooltest::RunTool(FetchFrom("http://host.invalid", {})), 1,
                        {"http://host.invalid: ", "(looking up the host)"}));
    EXPECT_TRUE(Refused(Answer({}, {""}).outcome, 1, {"(waiting for the answer)"}));
    EXPECT_TRUE(
        Refused(Answer({}, {kGood.substr(0, kGood.size() - 1)}).outcome, 1, {"(receiving)"}));
    EXPECT_TRUE(Refused(Answer({}, {"no HTTP\r\n\r\n"}).outcome, 1, {"(receiving)"}));
}

TEST(FetchPhase, SilenceIsOneOfThem) {
    const Port port;
    port.Listen();
    for (const std::string& begin : {std::string(), kGood.substr(0, 100)}) {
        tooltest::Process fetch(FetchFrom(port.Endpoint(), {"--timeout", "1"}));
        const Descriptor connection = port.Accept();
        tooltest::ReceiveRequest(connection);
        tooltest::Send(connection, begin);
        EXPECT_TRUE(
            Refused(fetch.Finish(), 1,
                    {"timed out", begin.empty() ? "(waiting for the answer)" : "(receiving)"}));
    }
}

/// Connections that fill a port's queue: the next one waits, and nobody takes it.
std::vector<Descriptor> Fill(const Port& port) {
    std::vector<Descriptor> connections;
    const sockaddr_in address = {
        AF_INET, htons(static_cast<std::uint16_t>(port.Number())), {htonl(INADDR_LOOPBACK)}, {}};
    for (int count = 0; count < 4; ++count) {
        connections.emplace_back(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        // It is under way; whether it comes to anything is the port's.
        static_cast<void>(connect(connections.back().get(),
                                  reinterpret_cast<const sockaddr*>(&address), sizeof address));
    }
    return connections;
}

TEST(FetchPhase, ConnectingHasABoundOfItsOwn) {
    const Port port;
    port.Listen();
    const std::vector<Descriptor> connections = Fill(port);
    for (const Arguments& bounds :
         {Arguments{"--connect-timeout", "1", "--timeout", "86400"}, Arguments{"--timeout", "1"},
          Arguments{"--timeout", "1", "--connect-timeout", "50"}}) {
        EXPECT_TRUE(Refused(tooltest::RunTool(FetchFrom(port.Endpoint(), bounds)), 1,
                            {port.Endpoint() + ": ", "timed out", "(connecting)"}));
    }
    for (const char* const seconds : {"0", "-1", "x", "86401"}) {
        EXPECT_TRUE(
            Refused(tooltest::RunTool(FetchFrom(port.Endpoint(), {"--connect-timeout", seconds})),
                    kWrongUsage, {"--connect-timeout"}));
    }
}

}  // namespace
