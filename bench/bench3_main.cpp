// The bench of the native 3.x build, x86 or x64 as it is compiled: the
// create-module command through OpenW, answered by a host that serves every
// service in memory, against the floor of the wide file calls the same job
// needs (bench_run.h).
//
//   bench3_host PLUGIN_DLL EMPTY_DLL [--runs N] [--loads N] [--detail]
//               [--licence | --template]
//
// With --licence the options put a licence file of 1 KiB on top of both
// files: the command against a floor that reads the licence file as the job
// must and writes the same bytes, no loads. With --template the options
// choose a template set of the user's, the classic skeleton as files: the
// command against a floor that reads both template files and writes the
// same bytes, no loads.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "bench_licence.h"
#include "bench_run.h"
#include "floor3_job.h"
#include "module_files.h"
#include "plugin3_host.h"

// Beside the scratch folder, so that the runs leave it empty.
static const char LicenceFile[] = "bench_licence.txt";

// The licence as it must stand on top of the file of that name.
static std::string LicenceOnTop(const char *fileName)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return WithCrLf(FilledLicence(fileName, BenchModuleName, now.wYear));
}

static std::string LicencePath()
{
    char path[MAX_PATH];
    DWORD length = GetFullPathNameA((std::string("..\\") + LicenceFile).c_str(), MAX_PATH, path,
                                    nullptr);
    return length && length < MAX_PATH ? std::string(path, length) : LicenceFile;
}

static void WriteWholeFile(const std::string &path, const std::string &text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file != INVALID_HANDLE_VALUE) {
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
    }
}

// In the scratch folder: the licence file beside it, named in the options.
static void PrepareLicence()
{
    std::string path = LicencePath();
    std::string text = LicenceText();
    WriteWholeFile(path, text);
    std::wstring name(path.begin(), path.end());
    StoreHostText(L"LicenceFile", name);
    PrepareFloor3Text(name, text.size());
    PutLicenceOnTop(LicenceOnTop(BenchSourceName), LicenceOnTop(BenchHeaderName));
}

// Beside the scratch folder: the profile the host names in FARPROFILE, with
// the user's set "bench" below it.
static const char TemplateProfile[] = "..\\bench_profile";
static const char *const TemplateFolders[] = {"..\\bench_profile", "..\\bench_profile\\quimbral",
                                              "..\\bench_profile\\quimbral\\templates",
                                              "..\\bench_profile\\quimbral\\templates\\bench"};
static const char TemplateSet[] = "..\\bench_profile\\quimbral\\templates\\bench\\";
static const char *const TemplateFiles[] = {"cpp.source", "cpp.header"};

static std::string FullPath(const std::string &path)
{
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return length && length < MAX_PATH ? std::string(full, length) : path;
}


// The set's files: the classic skeleton with placeholders, LF line ends,
// which the plugin fills into the bytes the built-in skeleton has.
static void PrepareTemplate()
{
    static const std::string Rule =
        "//---------------------------------------------------------------------------\n";
    const std::string texts[] = {Rule + "#include \"%INCLUDE%\"\n\n" + Rule,
                                 Rule + "%GUARD_OPEN%\n" + Rule + Rule + "%GUARD_CLOSE%\n"};
    for (const char *folder : TemplateFolders)
        CreateDirectoryA(folder, nullptr);
    for (int i = 0; i < 2; ++i) {
        std::string path = FullPath(std::string(TemplateSet) + TemplateFiles[i]);
        WriteWholeFile(path, texts[i]);
        PrepareFloor3Text(std::wstring(path.begin(), path.end()), texts[i].size());
    }
    std::string profile = FullPath(TemplateProfile);
    SetEnvironmentVariableA("FARPROFILE", profile.c_str());
    StoreHostText(L"Template", L"bench");
}

static void PrintServiceCalls()
{
    const Service3Calls &calls = Plugin3ServiceCalls;
    printf("    DialogInit %d (one a run), DialogRun %d, DialogFree %d,\n"
           "    SendDlgMessage %d, DefDlgProc %d, GetMsg %d, SettingsControl %d,\n"
           "    PanelControl %d, Message %d (a box: none when all goes right)\n",
           calls.dialogInit, calls.dialogRun, calls.dialogFree, calls.sendDlgMessage,
           calls.defDlgProc, calls.getMsg, calls.settingsControl, calls.panelControl,
           calls.message);
}

static void Prepare()
{
    TakeCurrentFolderForPanel();
    PrepareFloor3Job();
}

static void PrepareWithLicence()
{
    TakeCurrentFolderForPanel();
    PrepareLicence();
    PrepareFloor3Job();
}

static Job FloorJob(const char *name, Floor3Steps steps)
{
    Job job;
    job.name = name;
    job.run = [steps] { return RunFloor3Job(steps); };
    job.writesFiles = steps.writeFiles;
    return job;
}

// Steps: check, write, full paths, search, opened to replace, the texts
// the options name (a licence, templates), the names judged in the dialog.
static std::vector<Job> FloorJobsFor(bool detail, bool licence)
{
    std::vector<Job> jobs;
    jobs.push_back(FloorJob("floor", {true, true, true, false, false, licence, true}));
    jobs.push_back(
        FloorJob("floor without the check", {false, true, true, false, false, licence, true}));
    if (!detail)
        return jobs;
    jobs.push_back(
        FloorJob("floor, no full paths", {true, true, false, false, false, licence, true}));
    jobs.push_back(
        FloorJob("floor, a search per file", {true, true, true, true, false, licence, true}));
    jobs.push_back(FloorJob("floor, files opened to replace",
                            {true, true, true, false, true, licence, true}));
    jobs.push_back(FloorJob("floor, the names not judged in the dialog",
                            {true, true, true, false, false, licence, false}));
    jobs.push_back(FloorJob("check alone", {true, false, false, false, false, false, false}));
    jobs.push_back(FloorJob("files alone, a search per file",
                            {false, true, true, true, false, false, false}));
    if (licence) {
        jobs.push_back(FloorJob("floor, the texts not read",
                                {true, true, true, false, false, false, true}));
        jobs.push_back(
            FloorJob("texts read alone", {false, false, false, false, false, true, false}));
    }
    return jobs;
}

static std::vector<Job> FloorJobs(bool detail)
{
    return FloorJobsFor(detail, false);
}

// The floor reads what the options name: the licence, or the templates.
static std::vector<Job> FloorJobsWithTexts(bool detail)
{
    return FloorJobsFor(detail, true);
}

static void NothingLeftOutside()
{
}

static void RemoveLicence()
{
    DeleteFileA(LicenceFile);
}

static void PrepareWithTemplate()
{
    TakeCurrentFolderForPanel();
    PrepareTemplate();
    PrepareFloor3Job();
}

static void RemoveTemplate()
{
    for (const char *file : TemplateFiles)
        DeleteFileA((std::string(TemplateSet) + file).c_str());
    for (int i = 3; i >= 0; --i)
        RemoveDirectoryA(TemplateFolders[i]);
}

static const BenchedPlugin Plugin3 = {
    "bench3_host",
    "plugin: OpenW",
    "GetGlobalInfoW, SetStartupInfoW, GetPluginInfoW",
    "bench_imports3.dll",
    "(the kind and the options go through the host's SettingsControl:\n"
    "  no system call, so no floor step)",
    2,  // the floor, and the floor without the check
    StartPlugin3,
    RunPlugin3Command,
    LastPlugin3RunRight,
    ClearPlugin3ServiceCalls,
    PrintServiceCalls,
    Prepare,
    FloorJobs,
    NothingLeftOutside,
    1.03,
    false,
};

static const BenchedPlugin Plugin3WithLicence = {
    "bench3_host",
    "plugin: OpenW, a 1 KiB licence",
    "GetGlobalInfoW, SetStartupInfoW, GetPluginInfoW",
    "bench_imports3.dll",
    "(the floor reads the licence file, and writes the same bytes, licence\n"
    "  included)",
    2,
    StartPlugin3,
    RunPlugin3Command,
    LastPlugin3RunRight,
    ClearPlugin3ServiceCalls,
    PrintServiceCalls,
    PrepareWithLicence,
    FloorJobsWithTexts,
    RemoveLicence,
    1.05,
    true,
};

static const BenchedPlugin Plugin3WithTemplate = {
    "bench3_host",
    "plugin: OpenW, a template set",
    "GetGlobalInfoW, SetStartupInfoW, GetPluginInfoW",
    "bench_imports3.dll",
    "(the floor reads both template files, and writes the same bytes)",
    2,
    StartPlugin3,
    RunPlugin3Command,
    LastPlugin3RunRight,
    ClearPlugin3ServiceCalls,
    PrintServiceCalls,
    PrepareWithTemplate,
    FloorJobsWithTexts,
    RemoveTemplate,
    1.05,
    true,
};

int main(int argc, char **argv)
{
    std::vector<char *> arguments;
    const BenchedPlugin *benched = &Plugin3;
    for (int i = 0; i < argc; ++i) {
        if (strcmp(argv[i], "--licence") == 0)
            benched = &Plugin3WithLicence;
        else if (strcmp(argv[i], "--template") == 0)
            benched = &Plugin3WithTemplate;
        else
            arguments.push_back(argv[i]);
    }
    return RunBench(*benched, static_cast<int>(arguments.size()), arguments.data());
}
