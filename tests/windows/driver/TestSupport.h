#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Pumps the thread's messages until done() holds or the time is up; true when it held.
bool waitFor(const std::function<bool()>& done, DWORD timeoutMs = 20000);
// Handles every message already queued.
void pumpPending();

// A fresh folder under the temporary folder, named for the test.
std::wstring makeTempFolder(const std::wstring& name);
std::wstring driverFolder();

std::vector<std::string> readLines(const std::wstring& path);
// Index of the first line equal to text at or after from; -1 when there is none.
int findLine(const std::vector<std::string>& lines, const std::string& text, int from = 0);
int countLines(const std::vector<std::string>& lines, const std::string& prefix);

std::string narrow(const std::wstring& text);

// Sets an environment variable for this process and the processes it starts; empty value removes it.
void setEnvironment(const wchar_t* name, const std::wstring& value);

struct ProcessResult
{
    bool started = false;
    bool finished = false;
    DWORD exitCode = 0;
    std::string output; // stdout and stderr together
};

// Runs commandLine (inheriting this process's environment) in folder and waits for it to end.
ProcessResult runProcess(const std::wstring& commandLine, const std::wstring& folder);
