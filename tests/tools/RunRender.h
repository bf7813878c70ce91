#pragma once

// Runs figure-render as a child process, as a shell would, for the tools' tests.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <csignal>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct TRun {
    int Status;
    QString Out, Err;
    QByteArray OutBytes;  // the standard output as it came, for a picture written there
};

// How the child runs: its standard output (a file instead of the pipe) and its limits.
struct TChildSetup {
    QString StandardOutput;
    rlim_t FileSizeLimit = RLIM_INFINITY;  // bytes any file may grow to; SIGXFSZ is ignored
    rlim_t AddressSpaceLimit = RLIM_INFINITY;
    QString WorkingDirectory;
    int StandardError = -1;  // a handle the child's standard error goes to instead of the pipe
    int StandardOutputHandle = -1;  // the same for its standard output
};

inline TRun RunRender(const QStringList& Arguments, const TChildSetup& Setup = {},
                      const QString& Program = FIGURE_RENDER)
{
    QProcess Process;
    if (!Setup.StandardOutput.isEmpty())
        Process.setStandardOutputFile(Setup.StandardOutput);
    if (!Setup.WorkingDirectory.isEmpty())
        Process.setWorkingDirectory(Setup.WorkingDirectory);
    const rlim_t FileSize = Setup.FileSizeLimit, AddressSpace = Setup.AddressSpaceLimit;
    const int Error = Setup.StandardError, Output = Setup.StandardOutputHandle;
    Process.setChildProcessModifier([FileSize, AddressSpace, Error, Output] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit Files{FileSize, FileSize}, Space{AddressSpace, AddressSpace};
        setrlimit(RLIMIT_FSIZE, &Files);
        setrlimit(RLIMIT_AS, &Space);
        if (Error >= 0)
            dup2(Error, STDERR_FILENO);
        if (Output >= 0)
            dup2(Output, STDOUT_FILENO);
    });
    Process.start(Program, Arguments);
    Process.waitForFinished(120000);
    const QByteArray Out = Process.readAllStandardOutput();
    return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1, QString::fromUtf8(Out),
            QString::fromUtf8(Process.readAllStandardError()), Out};
}

// figure-render with arguments of any bytes, which a QString cannot carry, in Folder; its
// standard output is discarded. Returns the status (-1 for a signal) and the standard error.
inline std::pair<int, std::string> RunRenderWithBytes(const std::vector<std::string>& Arguments,
                                                      const std::string& Folder)
{
    std::vector<char*> Argv{const_cast<char*>(FIGURE_RENDER)};
    for (const std::string& Argument : Arguments)
        Argv.push_back(const_cast<char*>(Argument.c_str()));
    Argv.push_back(nullptr);
    int Pipe[2];
    if (pipe(Pipe) != 0)
        return {-1, "no pipe"};
    const pid_t Child = fork();
    if (Child == 0) {
        const int Null = open("/dev/null", O_WRONLY);
        if (chdir(Folder.c_str()) != 0 || dup2(Null, STDOUT_FILENO) < 0 || dup2(Pipe[1], STDERR_FILENO) < 0)
            _exit(127);
        close(Pipe[0]);
        execv(Argv[0], Argv.data());
        _exit(127);
    }
    close(Pipe[1]);
    std::string Error;
    char Buffer[4096];
    for (ssize_t Got; (Got = read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
        Error.append(Buffer, static_cast<std::size_t>(Got));
    close(Pipe[0]);
    int Status = 0;
    waitpid(Child, &Status, 0);
    return {WIFEXITED(Status) ? WEXITSTATUS(Status) : -1, Error};
}

inline QByteArray Contents(const QString& File)
{
    QFile F(File);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

inline QStringList Entries(const QString& Folder)
{
    return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
