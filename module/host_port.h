// What the command asks of the host it runs in. Each host interface has a
// binding of its own that answers these (plugin/ for 1.x, plugin3/ for 3.x);
// the command itself knows none of them.
#pragma once

#include "portable.h"

#include "dialog_template.h"

enum { DialogTextSize = 512, MaxDialogItems = 8 };

// The text of a message id from the plugin's language file; never null.
const TCHAR *GetMessageText(int id);

// The boxes the command shows, for hosts that name each box.
enum HostBox { ErrorBox, ReplaceQuestion };

// A warning-coloured box: lines[0] is the title, the last `buttons` lines are
// the buttons, a line "\x01" is a separator; the help topic is "Contents".
// The chosen button's index, or -1.
int ShowHostMessage(HostBox box, bool leftAlign, const TCHAR *const *lines, int count,
                    int buttons);

// What a confirmed dialog gave back: the text of its edit item and the
// state of each item (radio buttons: non-zero when selected).
struct DialogAnswer {
    TCHAR editText[DialogTextSize];
    int selected[MaxDialogItems];
};

// Shows a centred dialog of count items (at most MaxDialogItems), laid out
// for a width x height dialog, help topic "Contents". False when cancelled.
bool RunHostDialog(const DialogItemTemplate *templates, int count, int width, int height,
                   DialogAnswer *answer);

// The module kind stored last, or the default when there is none.
int LoadModuleType(int defaultValue);
// Stores the kind; a failure is not reported.
void SaveModuleType(int moduleType);

// What the active panel gives for bare and relative names to land in.
enum PanelFolder {
    // Its folder on disk, in the buffer.
    PanelFolderGiven,
    // None: the host keeps the process's current folder in step with its
    // panel itself, or the panel lists no folder on disk; the current
    // folder serves.
    NoPanelFolder,
    // A folder on disk too long for the build's paths: no name may land
    // there, nor in the current folder instead.
    PanelFolderTooLong,
};
PanelFolder GetPanelFolder(TCHAR (&folder)[MAX_PATH]);
// Lets the host show the files just written, with its cursor on this one.
void ShowWrittenFile(const TCHAR *fileName);

#ifdef QUIMBRAL_MODULE_OPTIONS
struct ModuleOptions;

// The options in force: the stored ones, each missing or unfit one at its
// default.
void LoadModuleOptions(ModuleOptions *options);

// A warning box as ShowHostMessage draws it, with the system's text for the
// error below the lines.
int ShowHostErrorMessage(const TCHAR *const *lines, int count, int buttons, DWORD systemError);

// Opens the file (a full path) in the host's editor as a window of its own,
// the cursor on the line (1-based).
void OpenInEditor(const TCHAR *fileName, int line);
#endif
