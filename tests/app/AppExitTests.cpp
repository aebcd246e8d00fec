/*
 * Starts the real executable as a child process, drives it through a script on its standard input
 * and judges it by exit status, output and the record file left behind. Child owns the process and
 * its pipes, and the fixture owns a temporary save folder. A test sends its commands, may wait for
 * a certain output, then calls Wait before it looks at the exit status or the collected text.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The dragrace executable run as a player's desktop runs it: every orderly way out commits the record,
// a second game on the same folder is turned away, and a commit the disk refuses is not a success.
namespace
{
namespace fs = std::filesystem;

struct Options
{
    // Without the program name, which Child puts in front.
    std::vector<std::string> args;
    std::vector<std::string> env; // "NAME=value"
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

// One run of the game with its three standard streams on pipes. The destructor closes the pipes
// and kills a process that was not waited for, so a test that stops early leaves none running.
class Child
{
public:
    explicit Child(const Options& _options)
    {
        int in[2], out[2], err[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0)
            return;
        pid = ::fork();
        if (pid == 0)
        {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            // The child must drop its spare pipe ends: holding the write end of its own input, it
            // would never see that input end.
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
                ::close(fd);
            if (_options.fileSizeLimit != RLIM_INFINITY)
            {
                rlimit limit{_options.fileSizeLimit, _options.fileSizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing
            }
            // putenv keeps the pointer and not a copy; the strings belong to _options, which stays
            // alive in the child until execv.
            for (const std::string& pair : _options.env)
                ::putenv(const_cast<char*>(pair.c_str()));
            std::vector<char*> argv{const_cast<char*>(DRAGRACE_APP)};
            for (const std::string& arg : _options.args)
                argv.push_back(const_cast<char*>(arg.c_str()));
            // execv needs the closing null and returns only when it fails; the 127 then reaches
            // Wait as the exit status.
            argv.push_back(nullptr);
            ::execv(DRAGRACE_APP, argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        input = in[1];
        output = out[0];
        errors = err[0];
    }
    ~Child()
    {
        for (int fd : {input, output, errors})
            if (fd >= 0)
                ::close(fd);
        if (pid > 0 && !waited)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    void Send(const std::string& _text)
    {
        // A failed assertion here leaves only Send, not the test that called it.
        ASSERT_EQ(::write(input, _text.data(), _text.size()), static_cast<ssize_t>(_text.size()));
    }
    void CloseInput()
    {
        ::close(input);
        // Marks the descriptor as closed, so that neither Wait nor the destructor closes the same
        // number again.
        input = -1;
    }
    // Reads the output until it holds _text. Only a hang ends this early (five minutes); a slow
    // machine just takes longer.
    bool WaitForOutput(const std::string& _text)
    {
        // The text read so far is kept in out, so something that arrived with an earlier read is
        // found without reading more.
        while (out.find(_text) == std::string::npos)
            if (!ReadSome(output, out))
                return false;
        return true;
    }
    // The exit status, with everything the child still wrote.
    int Wait()
    {
        // Ending the input comes first, because a game still waiting for script lines would not
        // finish and the reads below would wait with it.
        if (input >= 0)
            CloseInput();
        // Output is drained before waitpid, since a child stuck on a full pipe could not exit.
        while (ReadSome(output, out))
        {
        }
        while (ReadSome(errors, err))
        {
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        waited = true;
        // Death by signal n is reported as 128 + n, as shells do, so SIGTERM (15) gives 143 and
        // cannot pass for a clean exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    void Signal(int _signal) { ::kill(pid, _signal); }

    std::string out;
    std::string err;

private:
    static bool ReadSome(int _fd, std::string& _into)
    {
        pollfd p{_fd, POLLIN, 0};
        if (::poll(&p, 1, 300000) <= 0)
            return false;
        char buffer[4096];
        ssize_t got = ::read(_fd, buffer, sizeof buffer);
        // Zero means that the write end is closed. It returns false just like a timeout or an
        // error, so callers cannot tell these apart.
        if (got <= 0)
            return false;
        _into.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid = -1;
    int input = -1, output = -1, errors = -1;
    bool waited = false;
};

class AppExitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "dragrace-app-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
    }
    void TearDown() override
    {
        std::error_code ec;
        // The error code overload keeps a failed cleanup from throwing.
        fs::remove_all(dir, ec);
    }

    Options Headless() const
    {
        return Options{{"--headless", "--save-dir", dir.string(), "--script", "-"}, {}, RLIM_INFINITY};
    }

    // The GameOpens count in the committed record, or no value when the file is missing, cannot be
    // parsed or lacks the entry.
    std::optional<int> GameOpens() const
    {
        std::ifstream in(dir / "prefs.json");
        if (!in)
            return std::nullopt;
        // With exceptions off, bad text gives a discarded value, which fails the is_object test
        // below.
        nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
        const nlohmann::json* opens =
            record.is_object() && record.contains("entries") ? &record["entries"] : nullptr;
        if (!opens || !opens->contains("GameOpens"))
            return std::nullopt;
        return (*opens)["GameOpens"]["value"].get<int>();
    }

    fs::path dir;
};

// Ten seconds of game time carry a first start into the menu scene, whose root saves on the way out.
constexpr const char* kIntoTheMenuScene = "frames 600\n";

TEST_F(AppExitTest, EveryOrderlyWayOutOfAHeadlessRunCommitsTheRecord)
{
    enum class End
    {
        QuitCommand,
        EndOfScript,
        Terminate,
        Interrupt
    };
    const std::pair<const char*, End> cases[] = {{"quit", End::QuitCommand},
                                                 {"end of the script", End::EndOfScript},
                                                 {"SIGTERM", End::Terminate},
                                                 {"SIGINT", End::Interrupt}};
    for (const auto& [name, end] : cases)
    {
        SCOPED_TRACE(name);
        // The fixture sets up once per test, so each case swaps in a fresh folder; a record left
        // by the previous case would break the check that none exists yet.
        TearDown();
        SetUp();
        Child game(Headless());
        game.Send(kIntoTheMenuScene);
        // Waiting for this frame makes sure that a signal does not arrive while the game is still
        // starting.
        ASSERT_TRUE(game.WaitForOutput("frame 600")) << game.out;
        ASSERT_FALSE(fs::exists(dir / "prefs.json")) << "nothing is committed before the way out";
        // EndOfScript has no branch: Wait closes the input, and that is the end of the script.
        if (end == End::QuitCommand)
            game.Send("quit\n");
        else if (end == End::Terminate)
            game.Signal(SIGTERM);
        else if (end == End::Interrupt)
            game.Signal(SIGINT);
        EXPECT_EQ(game.Wait(), 0) << game.out << game.err;
        EXPECT_EQ(GameOpens(), 1) << game.out << game.err;
    }
}

#if DRAGRACE_APP_HAS_WINDOW
// Here the frame limit ends the run and no script is given.
TEST_F(AppExitTest, AWindowRunThatEndsCommitsTheRecord)
{
    Options window{
        {"--save-dir", dir.string(), "--frames", "600", "--screenshot", (dir / "shot.png").string()},
        // The system's graphics libraries keep allocations to the end, as in the window's
        // own tests; leaks of ours are looked for by every other test.
        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=detect_leaks=0"},
        RLIM_INFINITY};
    Child game(window);
    EXPECT_EQ(game.Wait(), 0) << game.err;
    EXPECT_EQ(GameOpens(), 1) << game.err;
}
#endif

TEST_F(AppExitTest, ASecondGameOnTheSameSaveFolderIsTurnedAway)
{
    // The test itself holds the lock in place of a first game. LOCK_NB fails at once instead of
    // waiting, and O_CLOEXEC keeps the descriptor out of the game started below.
    int held = ::open((dir / "dragrace.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    {
        Child second(Headless());
        second.Send("prefs set Coins int 5\nprefs commit\n");
        EXPECT_EQ(second.Wait(), 3);
        EXPECT_NE(second.err.find("another game is running on the save folder"), std::string::npos)
            << second.err;
        EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    }
    ::close(held);
    // The same commands must succeed once the lock is released, which shows that the lock caused
    // the refusal and not the script.
    Child alone(Headless());
    alone.Send("prefs set Coins int 5\nprefs commit\n");
    EXPECT_EQ(alone.Wait(), 0) << alone.out << alone.err;
    EXPECT_TRUE(fs::exists(dir / "prefs.json"));
}

TEST_F(AppExitTest, ACommitTheDiskRefusesIsAnErrorAndTheExitStatusSaysSo)
{
    Options full = Headless();
    // Child ignores SIGXFSZ under a limit, so the oversized write returns an error to the game
    // instead of ending it.
    full.fileSizeLimit = 4096; // the game's record is far larger
    Child game(full);
    game.Send(std::string(kIntoTheMenuScene) + "prefs commit\nquit\n");
    EXPECT_EQ(game.Wait(), 1) << game.out << game.err;
    EXPECT_NE(game.out.find("error: line 2: the commit to"), std::string::npos) << game.out;
    EXPECT_EQ(game.out.find("committed"), std::string::npos) << game.out;
    EXPECT_NE(game.err.find("could not be written"), std::string::npos) << game.err;
    // Holds whether the file is absent or was cut short and cannot be parsed.
    EXPECT_FALSE(GameOpens().has_value());
}
} // namespace
